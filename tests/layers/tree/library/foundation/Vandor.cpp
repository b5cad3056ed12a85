#include "Vandor.h"
#include "Meter.h"
