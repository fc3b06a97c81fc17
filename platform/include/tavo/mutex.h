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

// The base library's lock: a plain mutex, held by one caller at a time, for an
// object that offers IMutexImpl as a part of itself.
class MutexBase : public IMutexImpl {
  public:
    void lock() override { mutex_.lock(); }
    void unlock() override { mutex_.unlock(); }

  private:
    std::mutex mutex_;
};

}  // namespace tavo
