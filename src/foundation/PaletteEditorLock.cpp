/*
 * Makes an editor read-only by trying three questions in a fixed order and stopping at the first
 * that fits. A choice editor takes the flag itself; an editor that answers kUnlockableEditor is
 * left as it is; any other is locked through IFormControl, if it has one.
 */
#include "foundation/PaletteEditorLock.h"

#include "quent/form_control.h"
#include "services/property_editors.h"
#include "tavo/interface_ptr.h"

namespace drafel {

namespace {

// Editors that answer this id are not locked through their form control.
constexpr GUID kUnlockableEditor = com::guid("6EF2CFA1-A730-41DA-AD8F-DE1CAE96B0A3");

}  // namespace

void lockPaletteEditor(IUnknown* editor) {
    if (!editor) return;
    if (auto choice = tavo::queryInterface<IChoiceEditor>(editor)) {
        choice->setReadOnly(true);
        return;
    }
    void* unlockable = nullptr;
    if (SUCCEEDED(editor->QueryInterface(kUnlockableEditor, &unlockable)) && unlockable) {
        // Only the answer matters here, so the reference that a successful QueryInterface adds is
        // given back at once.
        static_cast<IUnknown*>(unlockable)->Release();
        return;
    }
    if (auto control = tavo::queryInterface<IFormControl>(editor)) control->setReadOnly(true);
}

}  // namespace drafel
