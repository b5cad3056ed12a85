#include "Meter.h"
#include "Graphics.h"
