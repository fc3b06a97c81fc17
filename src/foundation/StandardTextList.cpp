/*
 * Maps a list index to a platform text number by a fixed offset and fetches that text.
 */
#include "foundation/StandardTextList.h"

#include "foundation/ComUtilities.h"

namespace drafel {

namespace {
constexpr std::int32_t kFirstListedText = 41;
}

void standardListText(std::int32_t index, orsa::BasicString& text) {
    // Checked before the offset is added, so index 10 cannot reach text 51.
    if (index < 0 || index >= kStandardListTextCount) return;
    tavo::InterfacePtr<IStandardTexts> texts;
    createStandardTexts(texts);
    if (texts) texts->getText(kFirstListedText + index, text);
}

}  // namespace drafel
