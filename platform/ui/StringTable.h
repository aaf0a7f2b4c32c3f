#pragma once
// The string table lives below the windows; window code keeps including it by this name.
#include "ResString.h"
