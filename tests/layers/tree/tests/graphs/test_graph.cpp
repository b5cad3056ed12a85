#include "Graph.h"
#include "TestSupport.h"
#include "Meter.h"
