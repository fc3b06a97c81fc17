/*
 * Keeps at most one library loaded: open closes the previous one first, callEntry does nothing
 * until open has found the entry, and close clears both pointers, so calling it again or from the
 * destructor after a failed open is harmless.
 */
#include "ModuleLoader.h"

#include <dlfcn.h>

namespace host {

ModuleLoader::~ModuleLoader() { close(); }

bool ModuleLoader::open(const std::string& path) {
    close();
    // RTLD_NOW makes unresolved symbols fail here, where the reason can be reported.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        error_ = why ? why : "cannot open the module";
        return false;
    }
    entry_ = reinterpret_cast<EntryFunction>(dlsym(handle_, "TIKO_Main"));
    if (!entry_) {
        error_ = "the module exports no TIKO_Main";
        close();
        return false;
    }
    return true;
}

void ModuleLoader::callEntry(TIKO_Process* process, int mode) {
    if (entry_) entry_(process, &registrar_, mode);
}

void ModuleLoader::close() {
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
    entry_ = nullptr;
}

}  // namespace host
