// The clipboard contents as a data object.
#pragma once

#include "com/object.h"
#include "process/process.h"
#include "tavo/interface_ptr.h"

struct IClipboardService : IUnknown {
    static constexpr GUID iid = com::guid("6FB9F475-F6B5-4E54-8390-B31E985D67B2");
    // *out gets a new reference to the clipboard's data object, or null when it is empty.
    // Without a data object of its own the service answers one over the system's
    // clipboard while that holds data: GetData gives a copy of the block of a format
    // the clipboard holds (the caller owns it), DV_E_FORMATETC for any other.
    virtual void getDataObject(IUnknown** out) = 0;  // 3
    // The clipboard holds `data` (counted) in place of what it held; null empties it.
    virtual void setDataObject(IUnknown* data) = 0;  // 4
};

namespace platform {

class TIKO_API ClipboardService : public com::ComObjectRoot, public IClipboardService {
  public:
    static const com::InterfaceEntry* interfaceMap();
    static ClipboardService* from(IUnknown* service);

    IUnknown* held() const { return data_.get(); }

    void getDataObject(IUnknown** out) override;
    void setDataObject(IUnknown* data) override { data_.assign(data); }

  protected:
    ClipboardService() = default;
    ~ClipboardService() override = default;

  private:
    tavo::InterfacePtr<IUnknown> data_;
};

}  // namespace platform
