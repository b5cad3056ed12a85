#include "Meter.h"
#include "Graph.h"
#include "Frame.h"
