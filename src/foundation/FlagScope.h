// FlagScope: sets a flag for the length of a scope and clears it on every way out,
// also when the scope is left by an exception.
#pragma once

namespace drafel {

class FlagScope {
  public:
    explicit FlagScope(bool& flag) noexcept : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

  private:
    bool& flag_;
};

}  // namespace drafel
