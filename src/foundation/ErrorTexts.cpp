#include "foundation/ErrorTexts.h"

#include "foundation/ComUtilities.h"
#include "tavo/os_detail.h"
#include "tavo/value_objects.h"

namespace drafel {

namespace {
// The number of the standard text that names a failed printer operation.
constexpr std::int32_t kPrintErrorTextNumber = 51;
}  // namespace

orsa::BasicString osErrorText(std::uint32_t code) { return tavo::os_detail(code, 0); }

orsa::BasicString printErrorText() {
    orsa::BasicString text;
    tavo::InterfacePtr<IStandardTexts> texts;
    createStandardTexts(texts);
    if (texts) texts->getText(kPrintErrorTextNumber, text);
    return text;
}

}  // namespace drafel
