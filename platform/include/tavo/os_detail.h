// The operating system's texts of its error codes. The stand-in knows the texts a
// test or the host sets, and a few common ones from the start.
#pragma once

#include <cstdint>

#include "orsa/string.h"

#define TAVO_OS_API __attribute__((visibility("default")))

namespace tavo {

// The text of an error code of a type (0: the system's own codes); empty when there
// is none.
TAVO_OS_API orsa::BasicString os_detail(std::uint32_t code, int type);

// Sets (or, with an empty text, removes) the system text of a code of type 0.
TAVO_OS_API void set_os_detail(std::uint32_t code, const orsa::BasicString& text);

}  // namespace tavo
