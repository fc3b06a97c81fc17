/*
 * Asks the process for its language classes and returns the code of a lone one, or the caller's
 * fallback as soon as a step yields nothing.
 */
#include "foundation/LanguageLookup.h"

#include <vector>

#include "foundation/ComUtilities.h"

namespace drafel {

orsa::BasicString soleLanguageCode(const orsa::BasicString& fallback) {
    TIKO_Process* process = tavo::current_process();
    if (!process) return fallback;
    std::vector<GUID> classes;
    process->findClasses(classes, ILanguageInfo::iid);
    // This also keeps front() below from running on an empty vector.
    if (classes.size() != 1) return fallback;
    tavo::InterfacePtr<ILanguageInfo> info;
    createLanguageInfo(info, classes.front());
    if (!info) return fallback;
    orsa::BasicString code;
    info->getLanguageCode(code);
    return code.empty() ? fallback : code;
}

}  // namespace drafel
