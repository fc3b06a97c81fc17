// Reporting the selection to the property palette: what it is filled with, when it
// is only refreshed, where it is put, and the style context it is handed.
#include "CountingSite.h"
#include "SelectionFixture.h"
#include "services/appearance_service.h"
#include "services/property_palette.h"
#include "services/ui_script.h"
#include "support/ComFakes.h"

namespace drafel::testing {
namespace {

using testing_support::refCount;

// An object to be recognised by its address and counted by its references; it adds no behaviour to
// the interface.
class StyleContext : public com::ComObjectRoot, public IStyleContext {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<StyleContext, IStyleContext>(), com::endOfMap()};
        return map;
    }
};

// Each test changes the selection and then calls report itself, reading the effect from the
// palette's counters and its list of providers. Both items exist beforehand, so creating them does
// not disturb those counts.
class SelectionReportTest : public SelectionFixture {
  protected:
    void SetUp() override {
        SelectionFixture::SetUp();
        add("A");
        add("B");
        palette = platform::PropertyPalette::from(static_cast<IUnknown*>(process->getService(IPropertyPalette::iid)));
        ASSERT_NE(palette, nullptr);
    }
    // Goes the way a selection change takes through the control's owner part; force asks for the
    // providers to be sent even if the selection is the same.
    void report(bool force = false) { control->owner().onSelectionChanged(force); }
    drafel::IPropertyProvider* providerOf(const std::string& name) {
        return static_cast<drafel::IPropertyProvider*>(queryRaw(item(name), IPropertyProvider::iid));
    }
    ::IPropertyProvider* ownProvider() { return static_cast<drafel::IPropertyProvider*>(control); }

    // Belongs to the process's services and is not released here.
    platform::PropertyPalette* palette = nullptr;
};

TEST_F(SelectionReportTest, TheSameSelectionAgainIsOnlyRefreshedUnlessForced) {
    control->addToSelection(item("A"));
    control->addToSelection(item("B"));
    report();
    EXPECT_EQ(palette->shown(), (std::vector<::IPropertyProvider*>{providerOf("A"), providerOf("B")}));
    // Counts are compared with a starting value, since the first report has already filled the
    // palette.
    const int fills = palette->fillCount();
    const int refreshes = palette->refreshCount();
    report();
    EXPECT_EQ(palette->fillCount(), fills);
    EXPECT_EQ(palette->refreshCount(), refreshes + 1);
    EXPECT_FALSE(palette->lastRefreshWasFull());
    report(true);
    EXPECT_EQ(palette->fillCount(), fills + 1) << "forced, the providers are sent again";
}

TEST_F(SelectionReportTest, AFirstItemAfterAnEmptySelectionPutsThePaletteOnItsFirstProperty) {
    // Reporting the empty selection first makes the step from nothing to one item a real change;
    // the jump to the first property depends on it.
    report();
    EXPECT_EQ(palette->shown(), std::vector<::IPropertyProvider*>{ownProvider()})
        << "nothing selected: the schema's own properties";

    control->addToSelection(item("A"));
    report();
    PaletteRecord first;
    // The expected title and category come from the item's own descriptor at index 0, so the check
    // does not depend on how that property is called.
    providerOf("A")->getPropertyDescriptor(0, first);
    ASSERT_NE(palette->currentEntry(), nullptr);
    EXPECT_EQ(palette->currentEntry()->title, first.title);
    EXPECT_EQ(palette->currentEntry()->category, first.category);
    EXPECT_FALSE(palette->isActive()) << "only a placed item brings the palette up";

    control->addToSelection(item("B"));
    report();
    EXPECT_EQ(palette->currentEntry(), nullptr) << "a second item leaves the palette where the user put it";
}

TEST_F(SelectionReportTest, APlacedItemBringsThePaletteUpWhenThePaletteAgrees) {
    for (bool agrees : {false, true}) {
        control->clearSelection();
        // Each round starts from a reported empty selection and an inactive palette, or the result
        // of the round before could pass for this one.
        report();
        palette->activate(false);
        palette->setCanActivate(agrees);
        control->addToSelection(agrees ? item("A") : item("B"));
        control->showNewItemProperties = true;
        report();
        // The flag works once: it is cleared even in the round where the palette refuses to come
        // up.
        EXPECT_FALSE(control->showNewItemProperties);
        EXPECT_EQ(palette->isActive(), agrees);
    }
}

TEST_F(SelectionReportTest, AnEmptySelectionGoesToTheSiteOrThePaletteOrNowhere) {
    auto* site = com::makeObject<CountingSite>();
    control->setOwner(site);
    struct Case {
        const char* what;
        std::int32_t mode;
        bool schemaOnEmpty, focusOnly;
        int siteCalls;
        bool paletteFilled;
    };
    // The mode, the two property switches, then the expected calls to the site and whether the
    // palette is filled. The last row expects neither, because the control does not have the
    // focus.
    const Case cases[] = {
        {"mode 0: the site decides", 0, false, false, 1, false},
        {"mode 0, schema properties wanted", 0, true, false, 0, true},
        {"mode 1", 1, false, false, 0, true},
        {"only with the focus, which is elsewhere", 1, false, true, 0, false},
    };
    for (const auto& c : cases) {
        control->setMode(c.mode);
        control->schemaPropertiesOnEmptySelection = c.schemaOnEmpty;
        control->schemaPropertiesOnFocusOnly = c.focusOnly;
        control->addToSelection(item("A"));
        // Reporting A first makes the empty selection differ from what was last reported;
        // otherwise the report would only refresh and the fill count would stay put.
        report();
        control->clearSelection();
        // Reset just before the report under test, so calls from the earlier steps of the row are
        // not counted.
        site->cleared = 0;
        const int fills = palette->fillCount();
        report();
        EXPECT_EQ(site->cleared, c.siteCalls) << c.what;
        EXPECT_EQ(palette->fillCount() > fills, c.paletteFilled) << c.what;
    }
    // The control gives up its site first, which leaves the creating reference as the last one.
    control->setOwner(nullptr);
    EXPECT_EQ(site->Release(), 0u);
}

TEST_F(SelectionReportTest, TheStyleContextIsHandedOnAndGivenBackOnEveryPath) {
    auto* style = com::makeObject<StyleContext>();
    control->attachObject(style, kStyleContextObjectKind);
    report();
    // Taken after a first report, so the references that the control and the UI service keep for
    // good are included. Each path below has to return to this number: a higher one means a leaked
    // reference, a lower one a release too many.
    const ULONG steady = refCount(style);
    auto* ui = platform::UIService::from(static_cast<IUnknown*>(process->getService(IUIService::iid)));
    ASSERT_NE(ui, nullptr);
    for (std::int32_t kind = 0; kind < 3; ++kind) EXPECT_EQ(ui->colorChoice(kind), style);

    report();  // the same empty selection: the early stop
    EXPECT_EQ(refCount(style), steady) << "early stop";
    control->addToSelection(item("A"));
    report();
    EXPECT_EQ(refCount(style), steady) << "something selected";
    control->clearSelection();
    // Together with the cleared selection this takes the path where the site decides, which ends
    // without filling the palette.
    control->setMode(0);
    report();
    EXPECT_EQ(refCount(style), steady) << "empty selection in mode 0";

    control->attachObject(nullptr, kStyleContextObjectKind);
    // Forced, because the selection is again the one last reported and the style must still be
    // replaced everywhere before the final count.
    report(true);
    EXPECT_EQ(style->Release(), 0u);
}

TEST_F(SelectionReportTest, ShowingTheSelectionsPropertiesReplacesWhatThePaletteShows) {
    control->owner().showSelectionProperties();
    EXPECT_EQ(palette->shown(), std::vector<::IPropertyProvider*>{ownProvider()});
    // B is selected before A, so the expected list shows that the providers follow the order of
    // selection and not that of creation.
    control->addToSelection(item("B"));
    control->addToSelection(item("A"));
    // Showing the properties changes the list without raising this counter, unlike a report of a
    // changed selection.
    const int fills = palette->fillCount();
    control->owner().showSelectionProperties();
    EXPECT_EQ(palette->shown(), (std::vector<::IPropertyProvider*>{providerOf("B"), providerOf("A")}));
    EXPECT_EQ(palette->fillCount(), fills) << "nothing else is refreshed";
}

}  // namespace
}  // namespace drafel::testing
