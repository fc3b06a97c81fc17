#include "foundation/ClipboardFormat.h"

#include "win/clipboard.h"

namespace drafel {

namespace {

// Set while the module loads, before any control exists.
const std::uint16_t registeredFormat = registerFlowchartClipboardFormat();

}  // namespace

std::uint16_t registerFlowchartClipboardFormat() {
    return static_cast<std::uint16_t>(RegisterClipboardFormatW(u"Orvel:LUMEQ Flowchart"));
}

std::uint16_t flowchartClipboardFormat() { return registeredFormat; }

}  // namespace drafel
