// The one language of the configuration, for texts that enter or leave a schema
// without a schema context to name its main language.
#pragma once

#include "orsa/string.h"

namespace drafel {

// The code that the process's language class gives when exactly one class is
// registered for ILanguageInfo; `fallback` when none or several are, or when the one
// class cannot be made or gives no code. With several the choice would be a guess.
orsa::BasicString soleLanguageCode(const orsa::BasicString& fallback);

}  // namespace drafel
