#include "Graph.h"
#include "Meter.h"
#include "TestSupport.h"
