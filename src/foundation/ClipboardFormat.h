// The module's private clipboard format, "Orvel:LUMEQ Flowchart": copied items travel
// in it, paste reads it, and the paste command is enabled while the clipboard offers
// it. The id is registered once, when the module is loaded, and never changes.
#pragma once

#include <cstdint>

namespace drafel {

// The registered id, kept to 16 bits as clipboard formats are.
std::uint16_t flowchartClipboardFormat();

// Registers the format's name with the system; the module's load does it once.
std::uint16_t registerFlowchartClipboardFormat();

}  // namespace drafel
