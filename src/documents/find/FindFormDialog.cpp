/*
 * Supplies the find forms with their form file, window host and shared preparation. The interface
 * variant is asked for again at each use, so a changed variant shows in the next form name.
 */
#include "documents/find/FindFormDialog.h"

#include "foundation/ServiceGetters.h"
#include "services/appearance_service.h"
#include "services/notification_service.h"
#include "services/platform_objects.h"

namespace drafel {
namespace {

std::int32_t interfaceVariant() {
    IAppearanceService* appearance = getAppearanceService();
    return appearance ? appearance->getInterfaceVariant() : 0;
}

}  // namespace

FindFormDialog::FindFormDialog(const char16_t* normalFile, const char16_t* largeFile)
    : FormDialogBase(normalFile), normalFile_(normalFile), largeFile_(largeFile) {}

const char16_t* FindFormDialog::formName() {
    return isLargeVariant(interfaceVariant()) ? largeFile_ : normalFile_;
}

void FindFormDialog::adjustWindowFlags(IUnknown* first, IUnknown*, std::int32_t* flags) {
    if (first && flags) *flags |= 0x80;
}

tavo::InterfacePtr<IWindowHost> FindFormDialog::windowHost() {
    // The path runs from the view to its owner and from there to the host interface; a gap at
    // either step gives null.
    const auto owned = tavo::queryInterface<IOwned>(view());
    return tavo::queryInterface<IWindowHost>(owned ? owned->getOwner() : nullptr);
}

// The arguments ask for the direction from form to members and, with -1, for every field.
bool FindFormDialog::readForm() { return form() && form()->updateData(true, -1); }

void FindFormDialog::post(const GUID& notification) {
    if (INotificationService* notifications = getNotificationService()) notifications->post(notification, 0, nullptr);
}

bool FindFormDialog::prepareForm() {
    // The host learns the file before the variant is applied, and the derived form's own part
    // comes last.
    if (const auto host = windowHost()) host->setFormFileName(formName(), 0);
    applyInterfaceVariant(interfaceVariant());
    prepareFindForm();
    return true;
}

}  // namespace drafel
