// The host's session scripts: any text parses whole or fails with a SessionError
// naming a line of the script.
#include <string>

#include "FuzzSupport.h"
#include "SessionScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string script(fuzz::textOf(data, size));
    try {
        for (const host::SessionAction& action : host::parseSession(script))
            fuzz::require(action.line >= 1, "every action names its line");
    } catch (const host::SessionError& error) {
        fuzz::require(error.line() >= 1, "an error names a line of the script");
    }
    return 0;
}
