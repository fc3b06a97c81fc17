/*
 * Makes the configuration support object, either from the fixed platform class or from the single
 * class the process lists, and answers each failure with an empty pointer.
 */
#include "foundation/ConfigurationSupport.h"

#include <vector>

#include "foundation/ComUtilities.h"

namespace drafel {

tavo::InterfacePtr<IConfigurationSupport> platformConfigurationSupport() {
    tavo::InterfacePtr<IConfigurationSupport> support;
    createConfigurationSupport(support, kConfigurationSupportClass);
    return support;
}

tavo::InterfacePtr<IConfigurationSupport> soleConfigurationSupport() {
    tavo::InterfacePtr<IConfigurationSupport> support;
    TIKO_Process* process = tavo::current_process();
    if (!process) return support;
    std::vector<GUID> classes;
    process->findClasses(classes, IConfigurationSupport::iid);
    // With several classes nothing tells which is meant, so two are treated like none.
    if (classes.size() == 1) createConfigurationSupport(support, classes.front());
    return support;
}

}  // namespace drafel
