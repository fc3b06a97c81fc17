// The value types the model's interfaces carry live in the base library.
#pragma once

#include "tavo/base_values.h"
