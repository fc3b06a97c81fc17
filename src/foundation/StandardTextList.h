// The ten standard texts that items and the flowchart control both offer through
// IStandardTextList: one implementation, so that the two lists cannot drift apart.
#pragma once

#include <cstdint>

#include "orsa/string.h"

namespace drafel {

inline constexpr std::int32_t kStandardListTextCount = 10;

// Text `index` of the list: for 0 to 9 the platform's standard text numbered 41 + index.
// Any other index, or no text service, leaves `text` as it was.
void standardListText(std::int32_t index, orsa::BasicString& text);

}  // namespace drafel
