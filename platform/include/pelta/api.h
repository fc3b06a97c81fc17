// Symbols of the window library seen from other libraries.
#pragma once

#define PELTA_API __attribute__((visibility("default")))
