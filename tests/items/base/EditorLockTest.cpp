// Palette editors an item hands out become read-only in a read-only or locked control.
#include "quent/form_control.h"
#include "services/property_editors.h"

#include "ItemFixture.h"

namespace drafel::testing {
namespace {

// Checks how an item's lockEditorIfReadOnly carries the state of its owner over to an editor. The
// two inputs are the read-only flag and the lock flag of the fake host, and the item sees them
// only after setOwner. A platform property editor is asked for its own read-only state afterwards.
// Any other editor is stood in for by a form control that counts setReadOnly calls and can be
// switched to answer this id, which must keep the item from calling it.
const GUID kUnlockableEditor = com::guid("6EF2CFA1-A730-41DA-AD8F-DE1CAE96B0A3");

// An editor that is a form control and no choice editor; it may also answer the id
// of editors that keep their own read-only state.
class FormControlEditor : public com::ComObjectRoot, public IFormControl {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<FormControlEditor, IFormControl>(),
                                                  com::entryAs<FormControlEditor, IFormControl, kUnlockableEditor>(),
                                                  com::endOfMap()};
        return map;
    }
    bool answersUnlockable = false;
    // Counted apart from the value, so a test can tell "never called" from "called with false".
    int readOnlyCalls = 0;
    bool readOnly = false;

    HRESULT QueryInterface(const GUID& iid, void** out) override {
        // The map lists this id unconditionally, so the switch has to be checked before the map is
        // searched. A refusal also clears the out pointer, as COM requires.
        if (iid == kUnlockableEditor && !answersUnlockable) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        return com::queryOwn(this, iid, out);
    }
    ULONG AddRef() override { return internalAddRef(); }
    ULONG Release() override {
        // The count is copied first because no member may be read once the object has deleted
        // itself.
        ULONG n = internalRelease();
        if (n == 0) delete this;
        return n;
    }
    void initialize() override {}
    void setInitFlag() override {}
    bool activate(std::int32_t) override { return false; }
    bool canActivate() override { return false; }
    void setActive(bool) override {}
    void setFocused(bool) override {}
    bool isExpanded() override { return false; }
    void getExtraState(std::int32_t, std::uint8_t&) override {}
    void refreshHostText() override {}
    bool reservedFormQuery12(std::int32_t) override { return false; }
    void setReadOnly(bool value) override {
        ++readOnlyCalls;
        readOnly = value;
    }
    bool isReadOnly() override { return readOnly; }
    std::int32_t reservedFormValue15(std::int32_t) override { return 0; }
    void getContextCommandBand(IUnknown** band, std::int32_t) override { *band = nullptr; }
};

class EditorLockTest : public ItemFixture {
  protected:
    Element point = addElement(kProcessingPointKind);
    tavo::InterfacePtr<IUnknown> editor = platform::PropertyEditor::make(platform::PropertyEditor::kAllFacets);
    bool locked() { return platform::PropertyEditor::from(editor.get())->isReadOnly(); }
};

TEST_F(EditorLockTest, AChoiceEditorIsLockedWhenTheOwnerIsReadOnlyOrLocked) {
    struct Case {
        bool readOnly;
        bool formLocked;
        bool expected;
    };
    // The full truth table: either flag alone is enough to lock, and only two false flags leave
    // the editor open.
    const Case cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    for (const Case& c : cases) {
        // Each row needs a fresh editor. The lock set by row two would otherwise stay, and rows
        // three and four would pass even if the item did nothing.
        editor = platform::PropertyEditor::make(platform::PropertyEditor::kAllFacets);
        host.owner.readOnly = c.readOnly;
        host.locked = c.formLocked;
        point.item->setOwner(&host);
        point.item->lockEditorIfReadOnly(editor.get());
        EXPECT_EQ(locked(), c.expected) << c.readOnly << c.formLocked;
    }
}

TEST_F(EditorLockTest, WithoutAnOwnerTheEditorIsLeftAlone) {
    point.item->lockEditorIfReadOnly(editor.get());
    EXPECT_FALSE(locked());
    // An unlocked editor alone could also mean setReadOnly(false) was called; the empty call list
    // rules that out.
    EXPECT_TRUE(platform::PropertyEditor::from(editor.get())->calls().empty());
}

TEST_F(EditorLockTest, AnotherEditorIsLockedThroughItsFormControl) {
    host.owner.readOnly = true;
    point.item->setOwner(&host);
    auto* control = new FormControlEditor();
    // The raw pointer stays usable for the checks below only while this pointer holds the object,
    // since the last Release deletes it.
    tavo::InterfacePtr<IUnknown> held(static_cast<IFormControl*>(control));
    point.item->lockEditorIfReadOnly(held.get());
    EXPECT_EQ(control->readOnlyCalls, 1);
    EXPECT_TRUE(control->readOnly);
}

TEST_F(EditorLockTest, AnEditorThatKeepsItsOwnStateIsNotLockedThroughItsFormControl) {
    // The form lock alone locks a choice editor in the table above, so the zero calls here come
    // from the answered id and not from an open owner.
    host.locked = true;
    point.item->setOwner(&host);
    auto* control = new FormControlEditor();
    control->answersUnlockable = true;
    tavo::InterfacePtr<IUnknown> held(static_cast<IFormControl*>(control));
    point.item->lockEditorIfReadOnly(held.get());
    EXPECT_EQ(control->readOnlyCalls, 0);
}

}  // namespace
}  // namespace drafel::testing
