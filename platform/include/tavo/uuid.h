// tavo::create_UUID: a new id, different from every id made before in the process
// (random, version 4).
#pragma once

#include "com/guid.h"

#define TAVO_UUID_API __attribute__((visibility("default")))

namespace tavo {

TAVO_UUID_API GUID create_UUID();

}  // namespace tavo
