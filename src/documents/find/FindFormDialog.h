// What the find form and the replace form share: the normal or the large form file by
// the interface variant, the window flag 0x80, the preparation of the form (the
// window host learns the form file, the form its interface variant) and the
// notifications posted to the platform.
#pragma once

#include <cstdint>

#include "editing/forms/FormDialogBase.h"
#include "quent/form.h"
#include "tavo/interface_ptr.h"

namespace drafel {

// Posted after the find form's accept and before every action of the replace form.
inline constexpr GUID kFindStartedNotification = com::guid("6B9F9A05-2B14-4A01-809C-FDBDD9998FCA");
// Posted before every action of the replace form, after the first notification.
inline constexpr GUID kReplaceStartedNotification = com::guid("FDC0BD2F-E67C-4B86-B16D-1F4B78E183EA");

class FindFormDialog : public FormDialogBase {
  public:
    // The large form file for the interface variants 8, 16 and 32, else the normal one.
    const char16_t* formName() override;
    // Adds 0x80 to the flags when the first argument is given; not forwarded.
    void adjustWindowFlags(IUnknown* first, IUnknown* second, std::int32_t* flags) override;

  protected:
    FindFormDialog(const char16_t* normalFile, const char16_t* largeFile);

    // The window host that shows the form (the owner of its view); null without one.
    tavo::InterfacePtr<IWindowHost> windowHost();
    // The form's fields into the members; false when the exchange failed.
    bool readForm();
    static void post(const GUID& notification);
    // The class's own part of the preparation, after the shared one.
    virtual void prepareFindForm() {}

  private:
    bool prepareForm() final;

    const char16_t* normalFile_;
    const char16_t* largeFile_;
};

}  // namespace drafel
