// The style pickers: the recently used line styles loaded once from the settings or
// the defaults, reordered and written back, the dialog's styles, the palette's and
// the button's states, the pictures, the border twin's defaults, and the styles
// applied to the selection as one undo step.
#include <string>
#include <vector>

#include "../ServiceFixture.h"
#include "editing/stylepickers/StylePickerService.h"
#include "foundation/ComUtilities.h"
#include "foundation/ServiceGetters.h"
#include "foundation/StyleSettings.h"
#include "interfaces/CommandIds.h"
#include "interfaces/IRoutePointItem.h"
#include "items/LineInterfaces.h"
#include "schemamodel/class_ids.h"
#include "services/platform_objects.h"
#include "services/recent_style_list.h"
#include "services/settings_storage.h"
#include "../../items/fakes/TestItem.h"

namespace drafel::testing {
namespace {

// A route point of the tests: it keeps the outline it is given.
class OutlineRoutePoint : public TestItem, public IRoutePointItem {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        // The class's own interface is listed first and the rest is left to TestItem's map, so the
        // item still answers as an ordinary schema item.
        static const com::InterfaceEntry map[] = {com::entry<OutlineRoutePoint, IRoutePointItem>(),
                                                  com::chain<OutlineRoutePoint, TestItem>(), com::endOfMap()};
        return map;
    }
    void setPointKind(std::int32_t) override {}
    // Agrees with the view class under which the test registers this type.
    std::int32_t getPointKind() override { return schemamodel::kActionPoint; }
    void getBorder(tavo::TqLine& border) override { border = outline; }
    void setBorder(const tavo::TqLine& border) override { outline = border; }
    void refresh() override {}
    bool getGroupAddressing() override { return false; }
    void setGroupAddressing(bool) override {}
    void getTaskDescription(orsa::BasicString&) override {}
    void setTaskDescription(const orsa::BasicString&) override {}

    // {9, 9} is not among the default lines, so an outline that was not set is easy to tell from
    // one that was.
    tavo::TqLine outline{9, 9};
};

// The state of one palette entry, asked of a state object that has no list size.
class EntryState : public com::ComObjectRoot, public ICommandUIState {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<EntryState, ICommandUIState>(), com::endOfMap()};
        return map;
    }
    tavo::CompositeID getCommand() override { return kCmdStylePalette; }
    // The test writes index to choose the palette entry that the service describes next.
    std::int32_t getListIndex() override { return index; }
    void setEnabled(bool) override {}
    void setChecked(bool) override {}
    void setText(const orsa::BasicString&) override {}
    void setDescription(const orsa::BasicString&) override {}
    void setSecondText(const orsa::BasicString&) override {}
    // Kept without a reference, which is enough because the tests just compare it with null and do
    // not use the picture.
    void setPicture(IUnknown* image) override { picture = image; }
    void setCaption(const orsa::BasicString& text) override { caption = orsa::toUtf8(text); }

    std::int32_t index = 0;
    IUnknown* picture = nullptr;
    // A marker that tells a caption that was not set from one set to an empty text.
    std::string caption = "(none)";
};

std::vector<tavo::TqLine> linesOf(const RecentStyles<tavo::TqLine>& styles) {
    // Takes the styles alone, so lists can be compared without their pictures and captions.
    std::vector<tavo::TqLine> lines;
    for (const auto& entry : styles.entries()) lines.push_back(entry.style);
    return lines;
}

// Each pair is a line type and a width. The order matters: in a fresh list a position here is also
// the palette index, and index 8, just past the end, is the dialog entry.
const std::vector<tavo::TqLine> kDefaultLines = {{0, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 1}, {3, 1}, {4, 1}, {5, 1}};

class StylePickersTest : public ServiceFixture {
  protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        // Both commands depend on a line or route point being selected. The fake reports one from
        // the start, and a test that wants the opposite sets 0.
        context.lineOrRoutePoint = 1;
    }
    // The lines stored under the line key, in order; empty when nothing was written.
    std::vector<tavo::TqLine> storedLines() {
        std::vector<tavo::TqLine> lines;
        ISettingsStorage* storage = getSettingsStorage();
        for (const auto& [key, value] : platform::storedSettings(storage)) {
            if (key != orsa::BasicString(kLineStylesSettingKey)) continue;
            // A stored value of another kind gives a null list, which ends the loop below at its
            // first test.
            auto list = tavo::queryInterface<IRecentStyleList>(value.getObject());
            for (std::int32_t at = 0; list && at < list->count(); ++at) {
                tavo::Value held;
                // Two layers are unpacked: the list element holds a choice, and the choice's value
                // holds the picture provider that knows the line.
                tavo::queryInterface<IStyleChoiceList>(list->getItem(at))->getValue(held);
                tavo::TqLine line;
                tavo::queryInterface<IPictureProvider>(held.getObject())->getLine(line);
                lines.push_back(line);
            }
        }
        return lines;
    }
    // The qualified name is needed, since the plain one would find this member and call itself
    // without end.
    static ISettingsStorage* getSettingsStorage() { return drafel::getSettingsStorage(); }
    void choose(std::int32_t index) { service.execute(CommandInvocation{kCmdStylePalette, index}); }

    // The context belongs to the base class and so exists before the service takes it.
    // Constructing the service loads no styles; that waits for the first use.
    StylePickerService service{context};
};

TEST_F(StylePickersTest, FirstUseListsTheEightDefaultLinesAndTheDialogEntry) {
    HeldState count = newState(kCmdStylePalette);
    service.updateState(*count);
    // Eight styles and the dialog entry make nine.
    EXPECT_EQ(count->itemCount(), 9);
    EXPECT_EQ(linesOf(service.lineStyles()), kDefaultLines);
    EXPECT_TRUE(storedLines().empty()) << "the defaults are not written by a look";

    // Then item by item.
    auto* entry = com::makeObject<EntryState>();
    tavo::InterfacePtr<ICommandUIState> held(entry);
    // The holder has its own reference, so giving back makeObject's leaves exactly one, and the
    // object lives until the holder goes.
    entry->Release();
    service.describeLineStyleItem(*entry);
    EXPECT_EQ(entry->caption, "IDS_LINETYPE_NONE");
    EXPECT_NE(entry->picture, nullptr);
    entry->index = 8;
    // Reset so that the picture of entry 0 cannot pass for one given to the dialog entry.
    entry->picture = nullptr;
    service.describeLineStyleItem(*entry);
    EXPECT_EQ(entry->caption, "IDS_STRING_ADDITIONALLY");
    EXPECT_EQ(entry->picture, nullptr);
    // 9 is the first index past the dialog entry and -1 the last before the list. The caption goes
    // back to its marker each time, as it would otherwise still hold the previous text.
    for (std::int32_t outside : {9, -1}) {
        entry->index = outside;
        entry->caption = "(none)";
        service.describeLineStyleItem(*entry);
        EXPECT_EQ(entry->caption, "(none)") << "index " << outside;
    }

    HeldState button = newState(kCmdApplyCurrentStyle);
    service.updateState(*button);
    EXPECT_TRUE(button->enabled());
    EXPECT_EQ(orsa::toUtf8(button->text()), "IDS_LINECONTROL");
    EXPECT_NE(button->picture(), nullptr);
    // Starts from a line that is not in the list, so a getter that leaves it alone would be
    // noticed.
    tavo::TqLine current{7, 7};
    service.getCurrentLineStyle(current);
    EXPECT_EQ(current, (tavo::TqLine{0, 0}));
}

TEST_F(StylePickersTest, AChosenEntryMovesToTheFrontAndIsStoredForTheNextControl) {
    choose(3);
    // Entry 3 goes to the front, entries 0 to 2 each move down one place, and 4 to 7 stay where
    // they were.
    const std::vector<tavo::TqLine> expected = {kDefaultLines[3], kDefaultLines[0], kDefaultLines[1], kDefaultLines[2],
                                                kDefaultLines[4], kDefaultLines[5], kDefaultLines[6], kDefaultLines[7]};
    EXPECT_EQ(linesOf(service.lineStyles()), expected);
    EXPECT_EQ(storedLines(), expected);

    // A second service with its own context shares just the settings storage with the first, so
    // what it lists must come from there.
    FakeEditContext other;
    StylePickerService next{other};
    tavo::TqLine current;
    next.getCurrentLineStyle(current);
    // The stored list begins with {1, 3}. Getting a default line instead shows that asking for the
    // current style does not load the list.
    EXPECT_EQ(current, (tavo::TqLine{}));
    HeldState count = newState(kCmdStylePalette);
    // Describing an entry is what loads the list here.
    next.describeLineStyleItem(*count);
    EXPECT_EQ(linesOf(next.lineStyles()), expected);
}

TEST_F(StylePickersTest, DialogStylesMoveAKnownEntryFirstOrPushTheLastOut) {
    // The dialog answers a line type and keeps the current style's width: after entry
    // 1 (solid, 1) is current, type 3 gives entry 5's style.
    choose(1);
    // Queued before the command, because the dialog takes its answer while choose(8) runs.
    ui->script().push(platform::UIAnswer::line(kDefaultLines[5].type));
    choose(8);
    // After choose(1) the order was 1, 0, 2, 3, 4, 5, 6, 7. The style {3, 1} is already entry 5,
    // so it moves to the front instead of being listed twice.
    EXPECT_EQ(linesOf(service.lineStyles()),
              (std::vector<tavo::TqLine>{kDefaultLines[5], kDefaultLines[1], kDefaultLines[0], kDefaultLines[2],
                                         kDefaultLines[3], kDefaultLines[4], kDefaultLines[6], kDefaultLines[7]}));

    // Type 42 is in no entry. With the width 1 of the current {3, 1} it becomes {42, 1}, goes in
    // front and pushes out the former last entry, {5, 1}, so the length stays eight.
    ui->script().push(platform::UIAnswer::line(42));
    choose(8);
    const std::vector<tavo::TqLine> lines = linesOf(service.lineStyles());
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines.front(), (tavo::TqLine{42, 1}));
    EXPECT_EQ(lines[1], kDefaultLines[5]);
    EXPECT_EQ(lines.back(), kDefaultLines[6]) << "the last entry went";
    EXPECT_EQ(storedLines(), lines);

    ui->script().push(platform::UIAnswer::button(platform::UIAnswer::Kind::cancel));
    // A cancelled dialog must leave the order as it was, with nothing moved to the front.
    choose(8);
    EXPECT_EQ(linesOf(service.lineStyles()), lines);
}

TEST_F(StylePickersTest, EntryZeroAppliesTheCurrentStyleAndIndexesOutsideThePaletteDoNothing) {
    // The last argument asks for an item that is a line; ILinePoints is queried from it below.
    ISchemaItem* line = addItem({0, 0, 50, 50}, true);
    selectInContext({line});
    choose(0);
    // Preset to a value other than the expected {0, 0}, so the comparison cannot pass without the
    // getter writing.
    tavo::TqLine style{5, 5};
    tavo::queryInterface<ILinePoints>(line)->getLineStyle(style);
    EXPECT_EQ(style, kDefaultLines[0]);
    EXPECT_TRUE(storedLines().empty()) << "entry 0 leaves the list unwritten";
    // Applying entry 0 has recorded calls of its own, which must not count against the indexes
    // tried next.
    context.calls.clear();
    for (std::int32_t index : {9, -1, 1000}) {
        tavo::TqLine untouched{5, 5};
        EXPECT_FALSE(service.chooseLineStyle(index, untouched)) << "index " << index;
        // On a refused index the caller's line keeps its value, so the result has to be checked
        // before the line is used.
        EXPECT_EQ(untouched, (tavo::TqLine{5, 5}));
        choose(index);
    }
    EXPECT_TRUE(context.calls.empty());
    EXPECT_EQ(linesOf(service.lineStyles()), kDefaultLines);
}

TEST_F(StylePickersTest, LinesAndRoutePointOutlinesTakeTheStyleInOneStepAndDecorationsNot) {
    // The module's route points cannot be made here: a test class is the action point.
    for (const ClassRegistration& record : process->registrations())
        if (record.clsid == schemamodel::viewClassOf(schemamodel::kActionPoint)) process->revokeClass(record.cookie);
    // Follows the revoking of the module's own registration, so that the element created below
    // gets this class as its view.
    registerTestItemAs<OutlineRoutePoint>(*process, schemamodel::viewClassOf(schemamodel::kActionPoint));
    ISchemaItem* first = addItem({0, 0, 50, 50}, true);
    ISchemaItem* second = addItem({0, 60, 50, 90}, true);
    ISchemaItem* decoration = addItem({100, 0, 150, 40});
    tavo::InterfacePtr<IItemModel> pointModel = createSchemaElement(*control->getCurrentSchema(), schemamodel::kActionPoint);
    auto point = tavo::queryInterface<IRoutePointItem>(static_cast<ISchemaItem*>(itemViewOf(*pointModel)));
    ASSERT_TRUE(point);
    models.push_back(pointModel);
    // The decoration stands in the middle of the selection: passing over it must not end the walk,
    // or the point and the second line would keep their old style.
    selectInContext({first, decoration, tavo::queryInterface<ISchemaItem>(point.get()).get(), second});
    choose(2);
    for (ISchemaItem* line : {first, second}) {
        tavo::TqLine style;
        tavo::queryInterface<ILinePoints>(line)->getLineStyle(style);
        EXPECT_EQ(style, kDefaultLines[2]);
    }
    tavo::TqLine outline;
    point->getBorder(outline);
    // The outline began as {9, 9}, so {1, 2} can have come from the service alone.
    EXPECT_EQ(outline, kDefaultLines[2]);
    // Three items changed, yet there is one undo step, so a single undo takes back the whole
    // choice.
    EXPECT_EQ(std::count(context.calls.begin(), context.calls.end(), "undo IDS_UNDO_CHANGE_LINE_STYLE"), 1);
}

TEST_F(StylePickersTest, TheButtonAppliesEntryZeroAndLeavesTheList) {
    ISchemaItem* line = addItem({0, 0, 50, 50}, true);
    selectInContext({line});
    // Moves entry 4 to the front, which makes it the style that the button applies next.
    choose(4);
    service.execute(CommandInvocation{kCmdApplyCurrentStyle});
    tavo::TqLine style;
    tavo::queryInterface<ILinePoints>(line)->getLineStyle(style);
    EXPECT_EQ(style, kDefaultLines[4]);
    EXPECT_EQ(linesOf(service.lineStyles()).front(), kDefaultLines[4]);
    // One step comes from choose(4) and one from the button, although the line already has the
    // style the button gives it.
    EXPECT_EQ(std::count(context.calls.begin(), context.calls.end(), "undo IDS_UNDO_CHANGE_LINE_STYLE"), 2);
}

TEST_F(StylePickersTest, WithoutALineOrRoutePointNeitherCommandDoesAnything) {
    context.lineOrRoutePoint = 0;
    selectInContext({addItem({0, 0, 50, 50})});
    choose(3);
    service.execute(CommandInvocation{kCmdApplyCurrentStyle});
    EXPECT_TRUE(context.calls.empty());
    // The command stops before the list is loaded, so it reads no settings either.
    EXPECT_FALSE(service.lineStyles().loaded());
    HeldState button = newState(kCmdApplyCurrentStyle);
    service.updateState(*button);
    EXPECT_FALSE(button->enabled());
    HeldState palette = newState(kCmdStylePalette);
    service.updateState(*palette);
    // The two commands differ here: the button is explicitly disabled, while nothing at all is set
    // on the palette's state.
    EXPECT_TRUE(palette->untouched());
}

TEST_F(StylePickersTest, TheBorderDefaultsAndADamagedStoredListGivesThem) {
    // A stored value of another kind under the border key.
    tavo::InterfacePtr<IColorValue> other;
    createColorValue(other);
    // Stored before the first use, because a list is loaded once and a later change to the
    // settings would not reach this service.
    getSettingsStorage()->setSetting(kBorderStylesSettingKey, tavo::Value(other.get()));
    HeldState count = newState(kCmdStylePalette);
    service.describeBorderStyleItem(*count);
    // Nine border styles and the dialog entry make ten.
    EXPECT_EQ(count->itemCount(), 10);
    const auto& entries = service.borderStyles().entries();
    ASSERT_EQ(entries.size(), 9u);
    EXPECT_EQ(entries[0].style.kind, tavo::TqBorder::kStyle);
    EXPECT_EQ(entries[0].style.styleId.number, -18);
    // Kind and variant of entries 1 to 8, in list order and not by number: 200 stands between 1
    // and 2. Entry 0 is given by a style id instead, hence the at + 1 below.
    const std::pair<std::int32_t, std::int32_t> direct[] = {{0, 1}, {1, 1}, {200, 1}, {2, 1},
                                                            {3, 1}, {4, 1}, {5, 1}, {7, 1}};
    for (std::size_t at = 0; at < std::size(direct); ++at) {
        EXPECT_EQ(entries[at + 1].style.kind, tavo::TqBorder::kDescribed);
        EXPECT_EQ(entries[at + 1].style.descriptor.kind, direct[at].first) << "entry " << at + 1;
        EXPECT_EQ(entries[at + 1].style.descriptor.variant, direct[at].second) << "entry " << at + 1;
    }
}

TEST_F(StylePickersTest, AStoredListWithAnElementOfAnotherKindKeepsADefaultLineThere) {
    tavo::InterfacePtr<IRecentStyleList> list;
    createRecentStyleList(list, process.get());
    // Just the second element is filled in below; the first stays without a usable choice.
    list->resize(2);
    tavo::InterfacePtr<IStyleChoiceList> good;
    createStyleChoiceList(good);
    tavo::InterfacePtr<IPictureProvider> line;
    createPictureProvider(line);
    line->setLine({3, 4});
    // Packs the line the way storedLines() unpacks it: the line in a provider, the provider in a
    // choice, the choice in the list.
    good->setValue(tavo::Value(line.get()));
    list->setItem(1, good.get());
    getSettingsStorage()->setSetting(kLineStylesSettingKey, tavo::Value(list.get()));
    HeldState count = newState(kCmdStylePalette);
    service.describeLineStyleItem(*count);
    // The unreadable element keeps its place as a default line, so the good one stays at index 1
    // and does not move up.
    ASSERT_EQ(linesOf(service.lineStyles()), (std::vector<tavo::TqLine>{{}, {3, 4}}));
    // No picture is made for the stand-by line, so code that draws the entries has to accept a
    // null picture.
    EXPECT_EQ(service.lineStyles().entries()[0].picture, nullptr);
    EXPECT_NE(service.lineStyles().entries()[1].picture, nullptr);
}

TEST_F(StylePickersTest, APictureFillsItsSquareAndDrawsTheSampleInsideItsMargins) {
    // One pixel wide, so that the line class pushes no end past the rectangle.
    LineStyleEntry entry;
    entry.style = {1, 1};
    renderLineStyleEntry(entry);
    // The picture is a cell of an image strip, so the bitmap is reached through the cell's source
    // image.
    auto cell = tavo::queryInterface<IStripCell>(entry.picture.get());
    ASSERT_TRUE(cell);
    auto image = tavo::queryInterface<IBitmapImage>(cell->getSourceImage());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getSize(), (tavo::Size{15, 15}));
    const std::vector<platform::GdiCall> calls = platform::processGdi().displayList(image->getSurface());
    bool filled = false;
    bool sampled = false;
    for (const platform::GdiCall& call : calls) {
        if (call.operation == "patBlt") {
            // The arguments are x, y, width, height and the raster operation: one fill over the
            // whole 15 by 15 square.
            EXPECT_EQ(call.arguments, (std::vector<std::int64_t>{0, 0, 15, 15, PATCOPY}));
            filled = true;
        } else if (call.drawnWith) {
            // Coordinates come as x, y pairs. The test on at + 1 leaves out a last number that has
            // no partner.
            for (std::size_t at = 0; at + 1 < call.arguments.size(); at += 2) {
                // The pixels run from 0 to 14, so the sample stays one pixel off the left edge
                // and, by the checks on y, two off the top.
                EXPECT_GE(call.arguments[at], 1);
                EXPECT_LE(call.arguments[at], 14);
                EXPECT_GE(call.arguments[at + 1], 2);
                EXPECT_LE(call.arguments[at + 1], 14);
            }
            sampled = true;
        }
    }
    // The checks in the loop would pass on an empty display list; the two flags make sure that
    // both a fill and a sample were seen.
    EXPECT_TRUE(filled);
    EXPECT_TRUE(sampled);
    EXPECT_EQ(orsa::toUtf8(entry.caption), "IDS_LINETYPE_SOLID");

    BorderStyleEntry border;
    // The same kind and variant as entry 4 of the default borders.
    border.style = tavo::TqBorder(tavo::TqBorder::kDescribed, {}, {2, 1, tavo::kControlsBordersClass}, 0);
    renderBorderStyleEntry(border);
    EXPECT_NE(border.picture, nullptr);
}

}  // namespace
}  // namespace drafel::testing
