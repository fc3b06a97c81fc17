// schema-host: a headless process of the platform that loads the module and drives it.
#include <cstring>
#include <iostream>
#include <string>

#include "ModuleLoader.h"
#include "RegistrationListing.h"
#include "platform/catalog.h"
#include "tavo/resource_bundle.h"

namespace {

void usage() {
    std::cerr << "usage: schema-host [--module PATH] [--texts FILE] --registrations\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::string modulePath = DRAFEL_MODULE_PATH;
    std::string textsPath = DRAFEL_TEXTS_PATH;
    bool listRegistrations = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--registrations") {
            listRegistrations = true;
        } else if ((arg == "--module" || arg == "--texts") && i + 1 < argc) {
            (arg == "--module" ? modulePath : textsPath) = argv[++i];
        } else {
            std::cerr << "schema-host: unknown argument \"" << arg << "\"\n";
            usage();
            return 2;
        }
    }
    if (!listRegistrations) {
        usage();
        return 2;
    }

    if (!textsPath.empty() && !tavo::TextTable::loadFile("drafel", textsPath))
        std::cerr << "schema-host: cannot read the texts in " << textsPath << "; keys stand for themselves\n";

    host::ModuleLoader module;
    if (!module.open(modulePath)) {
        std::cerr << "schema-host: " << module.error() << "\n";
        return 1;
    }
    {
        auto process = platform::createStandardProcess();
        module.callEntry(process.get(), 0);
        host::writeRegistrations(std::cout, *process);
        module.callEntry(process.get(), 1);
        // The process's services still hold objects of the module (its line class),
        // so the process goes before the library.
        tavo::set_current_process(nullptr);
    }
    module.close();
    return 0;
}
