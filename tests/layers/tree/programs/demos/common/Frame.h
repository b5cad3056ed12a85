#pragma once
#include "Graph.h"
