// The form of the variable cache and of the defaults arrays.
#pragma once

#include <vector>

#include "platform/memory.h"

// The value of one variable; empty when it has none.
using VARIABLE_CACHE_ENTRY = PoolBuffer;

// One entry for each record of the variable table. An array that has not been built is empty.
using VariableCache = std::vector<VARIABLE_CACHE_ENTRY>;
