// A memory device of the platform's drawing interface with a bitmap of its own, as a
// picture of the schema is drawn into it, and the system bitmap made from such a
// bitmap for the clipboard.
#pragma once

#include "gdi/virtual_gdi.h"
#include "pelta/api.h"
#include "pixan/handles.h"
#include "win/system_bitmap.h"

namespace pelta {

class PELTA_API MemDcWrapper {
  public:
    MemDcWrapper() = default;
    ~MemDcWrapper();
    MemDcWrapper(const MemDcWrapper&) = delete;
    MemDcWrapper& operator=(const MemDcWrapper&) = delete;

    // A memory device on the screen with a new width x height bitmap selected; false,
    // with no device, when the size is not positive or the drawing interface refuses.
    // Preparing again frees the device and bitmap of before.
    bool prepare(int width, int height);
    // The device; null until prepared.
    pixan::_VDC dc() const { return dc_; }

  private:
    void release();

    pixan::_VDC dc_;
    pixan::HBITMAP bitmap_;
    pixan::HGDIOBJ previous_;
};

// A new system bitmap of the bitmap's size holding what was drawn into it so far;
// null for a handle the process's drawing interface does not know as a bitmap.
PELTA_API HBITMAP VBITMAP_2_HBITMAP(pixan::HBITMAP bitmap);

}  // namespace pelta
