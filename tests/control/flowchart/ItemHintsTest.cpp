// The hint areas the control hands to the platform's hint display, and the refresh
// of its window's commands.
#include <string>
#include <vector>

#include "LookupFixture.h"
#include "services/ui_script.h"

namespace drafel::testing {
namespace {

// An item with one hint area, its text the item's name.
class HintItem : public ScriptedShape {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::chain<HintItem, ScriptedShape>(), com::endOfMap()};
        return map;
    }
    // Appends to the list and leaves what is there, since one list passes through all items and
    // its order is what the tests compare.
    void collectToolTipAreas(std::vector<ToolTipArea>& areas) override {
        ToolTipArea area;
        area.rect = rect;
        area.text = orsa::fromUtf8(name);
        areas.push_back(area);
    }
};

class HintLine : public ScriptedLine {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::chain<HintLine, ScriptedLine>(), com::endOfMap()};
        return map;
    }
    // The area's rectangle keeps its default, because the tests look only at the texts of lines.
    void collectToolTipAreas(std::vector<ToolTipArea>& areas) override {
        ToolTipArea area;
        area.text = orsa::fromUtf8(name);
        areas.push_back(area);
    }
};

class ItemHintsTest : public LookupFixture {
  protected:
    platform::UIService& ui() { return *platform::UIService::current(); }
    // Reads the list last handed to the platform. Each showing replaces it: the second one in the
    // next test yields three texts again, not six.
    std::vector<std::string> hintTexts() {
        std::vector<std::string> texts;
        for (const ToolTipArea& area : ui().toolTips()) texts.push_back(orsa::toUtf8(area.text));
        return texts;
    }
};

// All three items cover the same rectangle, so only the paint order can decide the order of the
// texts.
TEST_F(ItemHintsTest, ItemsHigherInPaintOrderAddTheirAreasAfterThoseBelowThem) {
    make<HintItem>("bottom", 1, {0, 0, 10, 10});
    make<HintItem>("point", 2, {0, 0, 10, 10});
    make<HintLine>("decorative line", 3, {0, 0, 10, 10}).decorative = true;
    EXPECT_TRUE(control->onShowItemHints());
    EXPECT_EQ(hintTexts(), (std::vector<std::string>{"bottom", "point", "decorative line"})) << "flowchart: z-order";
    // A route map paints decorative lines below its points.
    control->flowchartMode = false;
    EXPECT_TRUE(control->onShowItemHints());
    EXPECT_EQ(hintTexts(), (std::vector<std::string>{"decorative line", "bottom", "point"})) << "route map";
    // The mode is set back so that the fixture takes down the control in the state it was made in.
    control->flowchartMode = true;
}

TEST_F(ItemHintsTest, WhileATitleIsEditedTheHintDisplayGetsAnEmptyList) {
    HintItem& shape = make<HintItem>("shape", 1, {0, 0, 10, 10});
    shape.zOrder = 1;
    ASSERT_TRUE(control->onShowItemHints());
    // One area must be there first; otherwise the empty list during the edit would prove nothing.
    ASSERT_EQ(hintTexts().size(), 1u);
    control->selection.assign(1, tavo::InterfacePtr<ISchemaItem>(face(shape)));
    ASSERT_TRUE(control->beginEdit());
    EXPECT_TRUE(control->onShowItemHints()) << "the display's answer, the list handed over empty";
    EXPECT_TRUE(hintTexts().empty());
    // This fixture has no step of its own for ending an edit, so it is closed here while item and
    // control still exist.
    control->titleEditing.inplaceEditor()->close();
}

TEST_F(ItemHintsTest, EveryRefreshOfTheWindowsCommandsReachesThePlatform) {
    // Counted as a difference, since making the control may already have caused refreshes. The
    // control's own method and the call through ItemHost must each add exactly one, hence the 2.
    const std::int32_t before = ui().commandRefreshes();
    control->refreshWindowCommandState();
    static_cast<ItemHost*>(control)->updateFrameCommands();
    EXPECT_EQ(ui().commandRefreshes(), before + 2);
}

}  // namespace
}  // namespace drafel::testing
