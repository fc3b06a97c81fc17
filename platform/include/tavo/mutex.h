// tavo::IMutexImpl: a lock an object offers to the code that must not run beside
// one of its operations.
#pragma once

#include <mutex>

#include "com/unknown.h"

namespace tavo {

struct IMutexImpl : IUnknown {
    static constexpr GUID iid = com::guid("DC58CCB0-0F6B-11D4-9853-008048DA1252");
    virtual void lock() = 0;    // 3
    virtual void unlock() = 0;  // 4
};

}  // namespace tavo
