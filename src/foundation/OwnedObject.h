// The module's one implementation of the platform's owner interface, mixed into a
// class as the interface and its one field: the owner, counted. Setting takes the new
// owner before it lets the old one go, so setting the same owner again keeps it alive;
// the owner is let go with the object.
#pragma once

#include "services/platform_objects.h"
#include "tavo/interface_ptr.h"

namespace drafel {

class OwnedObject : public IOwned {
  public:
    void setOwner(IUnknown* owner) override { owner_.assign(owner); }
    // Not counted: the caller must not release it.
    IUnknown* getOwner() override { return owner_.get(); }

  protected:
    OwnedObject() = default;
    ~OwnedObject() = default;

  private:
    tavo::InterfacePtr<IUnknown> owner_;
};

}  // namespace drafel
