// Texts of errors the module reports: the operating system's text of an error code,
// and the platform's standard text for a printer that cannot be queried or opened.
#pragma once

#include <cstdint>

#include "orsa/string.h"

namespace drafel {

// The system's text of a system error code; empty when the system has none.
orsa::BasicString osErrorText(std::uint32_t code);
// The platform's standard text number 51; empty without the standard texts.
orsa::BasicString printErrorText();

}  // namespace drafel
