// schema-host: a headless process of the platform that loads the module and drives it.
//
//   schema-host --registrations          list what the module registered
//   schema-host --session FILE           run a session script (FILE "-" reads standard input)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>

#include "ModuleLoader.h"
#include "RegistrationListing.h"
#include "SessionLog.h"
#include "SessionRunner.h"
#include "SessionScript.h"
#include "HostTarget.h"
#include "pelta/input_state.h"
#include "platform/catalog.h"
#include "platform/input.h"
#include "services/ui_script.h"
#include "win/user.h"
#include "tavo/resource_bundle.h"

namespace {

void usage() {
    std::cerr << "usage: schema-host [--module PATH] [--texts FILE] (--registrations | --session FILE)\n";
}

// The file at `relative` to the folder of this executable when it exists there (an
// installed host finds the module and its texts so), else `buildPath`.
std::string besideExecutable(const char* relative, const char* buildPath) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return buildPath;
    const std::filesystem::path beside = (self.parent_path() / relative).lexically_normal();
    return std::filesystem::exists(beside, error) ? beside.string() : buildPath;
}

bool readScript(const std::string& path, std::string& script) {
    std::ostringstream text;
    if (path == "-") {
        text << std::cin.rdbuf();
    } else {
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        text << in.rdbuf();
    }
    script = text.str();
    return true;
}

// Runs the session; 0 when every line was carried out. Stored schemas that the
// session opens by a relative path lie beside the session file.
int runSession(const std::vector<host::SessionAction>& actions, TIKO_Process& process,
               const std::filesystem::path& inputFolder) {
    host::SessionLog log(std::cout);
    platform::UIService* ui = platform::UIService::current();
    if (ui) ui->log().setListener([&](const platform::UILogEntry& entry) { log.write(entry.kind, entry.text); });
    platform::setBeepListener([&](UINT type) {
        char text[16];
        std::snprintf(text, sizeof(text), "0x%X", type);
        log.write("beep", text);
    });
    int status = 0;
    {
        host::HostTarget target(log, process, inputFolder);
        try {
            host::SessionRunner(target, log).run(actions);
        } catch (const host::SessionError& e) {
            std::cout << "error: " << e.what() << "\n";
            status = 1;
        }
        log.close();
    }
    if (ui) ui->log().setListener({});
    platform::setBeepListener({});
    pelta::resetInputState();
    platform::resetVirtualClock();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::string modulePath = besideExecutable(DRAFEL_MODULE_BESIDE, DRAFEL_MODULE_PATH);
    std::string textsPath = besideExecutable(DRAFEL_TEXTS_BESIDE, DRAFEL_TEXTS_PATH);
    std::string sessionPath;
    bool listRegistrations = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--registrations") {
            listRegistrations = true;
        } else if ((arg == "--module" || arg == "--texts" || arg == "--session") && i + 1 < argc) {
            (arg == "--module" ? modulePath : arg == "--texts" ? textsPath : sessionPath) = argv[++i];
        } else {
            std::cerr << "schema-host: unknown argument \"" << arg << "\"\n";
            usage();
            return 2;
        }
    }
    if (listRegistrations == !sessionPath.empty()) {
        usage();
        return 2;
    }

    // A script is read and parsed whole before the module loads: a bad line stops the
    // run before anything happened.
    std::vector<host::SessionAction> actions;
    if (!sessionPath.empty()) {
        std::string script;
        if (!readScript(sessionPath, script)) {
            std::cerr << "schema-host: cannot read the session " << sessionPath << "\n";
            return 2;
        }
        try {
            actions = host::parseSession(script);
        } catch (const host::SessionError& e) {
            std::cout << "error: " << e.what() << "\n";
            return 1;
        }
    }

    if (!textsPath.empty() && !tavo::TextTable::loadFile("drafel", textsPath))
        std::cerr << "schema-host: cannot read the texts in " << textsPath << "; keys stand for themselves\n";

    host::ModuleLoader module;
    if (!module.open(modulePath)) {
        std::cerr << "schema-host: " << module.error() << "\n";
        return 1;
    }
    int status = 0;
    {
        auto process = platform::createStandardProcess();
        module.callEntry(process.get(), 0);
        if (listRegistrations) host::writeRegistrations(std::cout, *process);
        else
            status = runSession(actions, *process,
                                sessionPath == "-" ? std::filesystem::path() : std::filesystem::path(sessionPath).parent_path());
        module.callEntry(process.get(), 1);
        // The process's services still hold objects of the module (its line class),
        // so the process goes before the library.
        tavo::set_current_process(nullptr);
    }
    module.close();
    return status;
}
