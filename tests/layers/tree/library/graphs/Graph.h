#pragma once
#include "Vandor.h"
