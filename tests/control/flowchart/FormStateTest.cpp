// The control's answer to its form's edit state: leaving editing drops the
// selection and tells the form's site.
#include <vector>

#include "CountingSite.h"
#include "KeyboardFixture.h"

namespace drafel::testing {
namespace {

class FormStateTest : public SelectionFixture {
  protected:
    void SetUp() override {
        SelectionFixture::SetUp();
        add("A");
        site = com::makeObject<CountingSite>();
        control->setOwner(site);
    }
    void TearDown() override {
        control->setOwner(nullptr);
        site->Release();
        SelectionFixture::TearDown();
    }
    CountingSite* site = nullptr;
};

TEST_F(FormStateTest, LeavingEditingDropsTheSelectionAndTellsTheSiteOnce) {
    control->addToSelection(item("A"));
    ASSERT_EQ(control->currentItemId, item("A")->getId());
    // Being edited, as the form's layout puts it.
    KeyboardFormState::editStateOf(*control) = 1;

    control->setEditState(0);
    EXPECT_EQ(control->getEditState(), 0);
    EXPECT_TRUE(control->selection.empty());
    EXPECT_EQ(control->currentItemId, -1);
    EXPECT_EQ(site->cleared, 1);

    // The state it already has changes nothing.
    control->selection.emplace_back(item("A"));
    control->setEditState(0);
    EXPECT_EQ(control->selection.size(), 1u);
    EXPECT_EQ(site->cleared, 1);
}

}  // namespace
}  // namespace drafel::testing
