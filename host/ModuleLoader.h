// Loads the module library and calls its entry as the platform does.
#pragma once

#include <string>

#include "process/module.h"

namespace host {

class ModuleLoader {
  public:
    using EntryFunction = void (*)(TIKO_Process*, TIKO_ClassRegistrar*, int);

    ModuleLoader() = default;
    ~ModuleLoader();
    ModuleLoader(const ModuleLoader&) = delete;
    ModuleLoader& operator=(const ModuleLoader&) = delete;

    // Opens the library and finds TIKO_Main; false with `error()` set on failure.
    bool open(const std::string& path);
    // Calls TIKO_Main with the process, this loader's registrar and `mode`.
    void callEntry(TIKO_Process* process, int mode);
    const std::string& error() const { return error_; }
    // Closes the library; the process must no longer hold objects of the module.
    void close();

  private:
    void* handle_ = nullptr;
    EntryFunction entry_ = nullptr;
    TIKO_ClassRegistrar registrar_;
    std::string error_;
};

}  // namespace host
