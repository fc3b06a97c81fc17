// The clipboard's data object and the copy and cut of the selection: the answers of
// the data object and its enumerator, the private stream's entries, the texts, the
// clipboard that will not open, and a cut that deletes only what the clipboard took.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../../control/flowchart/PaintFixture.h"
#include "editing/clipboard/ClipboardService.h"
#include "editing/clipboard/FlowchartDataObject.h"
#include "foundation/ClipboardFormat.h"
#include "interfaces/CommandIds.h"
#include "interfaces/ILineItem.h"
#include "schemamodel/item_interfaces.h"
#include "services/ui_script.h"
#include "tavo/global_file.h"
#include "tavo/list_stream.h"
#include "win/clipboard.h"
#include "win/system_bitmap.h"

namespace drafel::testing {
namespace {

// Copies and cuts real items through the ClipboardService and reads the result back from a
// simulated clipboard, and also tests the data object and its enumerator on their own. A copy can
// place up to four entries: two texts, the private stream and a bitmap. The returned bool speaks
// for the private stream, not for the clipboard as a whole. Global memory is counted before and
// after each test, so every path must hand over or free its blocks. Refusals set on the clipboard
// persist until they are lifted.
class CopyTest : public PaintFixture {
  protected:
    void SetUp() override {
        PaintFixture::SetUp();
        win::resetClipboard();
        clipboard = control->editingServices.find<ClipboardService>();
        ASSERT_NE(clipboard, nullptr);
        ui = platform::UIService::current();
        // The baseline is taken after the reset; blocks still held by an older clipboard would
        // otherwise be counted in it.
        blocksBefore = platform::liveGlobalBlocks();
    }
    void TearDown() override {
        // The clipboard owns the blocks placed on it, so it has to be emptied before the count is
        // compared.
        win::resetClipboard();
        EXPECT_EQ(platform::liveGlobalBlocks(), blocksBefore) << "every block is freed";
        PaintFixture::TearDown();
    }
    // A connection line from one item to another.
    ISchemaItem* connect(ISchemaItem* from, ISchemaItem* to) {
        ISchemaItem* line = addElement(schemamodel::kLine, {0, 0, 10, 10}, u"");
        auto ends = tavo::queryInterface<ILineItem>(line);
        // End 0 is the item the line leaves and end 1 the item it reaches. This alone decides
        // whether a line is outgoing for a given item.
        ends->setEndItem(0, from->getId());
        ends->setEndItem(1, to->getId());
        return line;
    }
    std::string clipboardBytes(UINT format) {
        // The handle stays the clipboard's property: it is locked, copied and unlocked, but never
        // freed here.
        HGLOBAL block = GetClipboardData(format);
        const void* bytes = GlobalLock(block);
        // For a format that is not there the handle is null, the lock fails and the result is an
        // empty string.
        if (!bytes) return {};
        std::string copy(static_cast<const char*>(bytes), GlobalSize(block));
        GlobalUnlock(block);
        return copy;
    }
    struct Stream {
        long scrollX = 0, scrollY = 0;
        std::vector<std::int32_t> kinds;
    };
    // Reads one outer list: the scroll position as two 64-bit numbers, a 32-bit count, then for
    // each entry its kind followed by a nested list. The reads must keep this order, since the
    // values carry no names.
    Stream readPrivateStream() {
        const std::string bytes = clipboardBytes(flowchartClipboardFormat());
        tavo::ListInStream in(bytes);
        Stream stream;
        in.getBeginOfList();
        stream.scrollX = static_cast<long>(in.getInt64());
        stream.scrollY = static_cast<long>(in.getInt64());
        const std::int32_t count = in.getInt32();
        for (std::int32_t i = 0; i < count; ++i) {
            stream.kinds.push_back(in.getInt32());
            in.getBeginOfList();
            // The item's own content is skipped, so the tests depend on the framing and the kinds
            // but not on the properties an item stores.
            in.skipListContent();
            in.getEndOfList();
        }
        in.getEndOfList();
        // Data after the closing bracket would mean that the count and the entries disagree.
        EXPECT_TRUE(in.atEnd());
        return stream;
    }

    ClipboardService* clipboard = nullptr;
    platform::UIService* ui = nullptr;
    std::size_t blocksBefore = 0;
};

// --- the data object ---------------------------------------------------------------------------------

TEST_F(CopyTest, TheDataObjectAnswersThePrivateContentAsGlobalMemoryWhateverMediumIsAsked) {
    auto data = tavo::InterfacePtr<IDataObject>::adopt(com::makeObject<FlowchartDataObject>());
    // The two calls test different things. GetData looks at aspect and format and ignores the
    // medium, so a request for a stream still gets global memory. QueryGetData looks at format and
    // medium and ignores the aspect, so the icon row is accepted there although GetData refuses
    // it.
    const struct {
        DWORD aspect;
        DWORD tymed;
        UINT format;
        HRESULT get;
        HRESULT query;
    } cases[] = {
        {DVASPECT_ICON, TYMED_HGLOBAL, flowchartClipboardFormat(), DV_E_FORMATETC, S_OK},
        {DVASPECT_CONTENT, TYMED_ISTREAM, flowchartClipboardFormat(), S_OK, DV_E_TYMED},
        {DVASPECT_CONTENT, TYMED_HGLOBAL, CF_TEXT, DV_E_FORMATETC, DV_E_FORMATETC},
    };
    for (const auto& c : cases) {
        FORMATETC format{static_cast<CLIPFORMAT>(c.format), nullptr, c.aspect, -1, c.tymed};
        STGMEDIUM medium;
        EXPECT_EQ(data->GetData(&format, &medium), c.get);
        if (c.get == S_OK) {
            EXPECT_EQ(medium.tymed, TYMED_HGLOBAL);
        }
        // The caller owns the medium that GetData filled; without this release the block count in
        // TearDown would be off.
        ReleaseStgMedium(&medium);
        EXPECT_EQ(data->QueryGetData(&format), c.query);
    }
    FORMATETC out{};
    EXPECT_EQ(data->GetCanonicalFormatEtc(nullptr, &out), DATA_S_SAMEFORMATETC);
    // A missing input format is accepted, a missing output is not.
    EXPECT_EQ(data->GetCanonicalFormatEtc(nullptr, nullptr), E_INVALIDARG);
    STGMEDIUM empty;
    EXPECT_EQ(data->SetData(nullptr, &empty, TRUE), E_INVALIDARG);
    // TRUE hands the block over to the data object. The test does not free it, and the count in
    // TearDown shows that the object did.
    STGMEDIUM given{TYMED_HGLOBAL, GlobalAlloc(GMEM_MOVEABLE, 4), nullptr};
    EXPECT_EQ(data->SetData(nullptr, &given, TRUE), S_OK) << "the object frees what it keeps";
    // The pointer starts as a non-null value to prove that the refusal itself sets it to null.
    IEnumFORMATETC* formats = reinterpret_cast<IEnumFORMATETC*>(1);
    EXPECT_EQ(data->EnumFormatEtc(DATADIR_SET, &formats), E_NOTIMPL);
    EXPECT_EQ(formats, nullptr);
}

TEST_F(CopyTest, TheEnumeratorHandsOutItsOneEntryOnce) {
    auto data = tavo::InterfacePtr<IDataObject>::adopt(com::makeObject<FlowchartDataObject>());
    IEnumFORMATETC* raw = nullptr;
    ASSERT_EQ(data->EnumFormatEtc(DATADIR_GET, &raw), S_OK);
    auto formats = tavo::InterfacePtr<IEnumFORMATETC>::adopt(raw);
    FORMATETC entries[2];
    ULONG fetched = 9;
    // Two entries are asked for and one exists: the entry is delivered, fetched says 1, and
    // S_FALSE reports the shortfall.
    EXPECT_EQ(formats->Next(2, entries, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 1u);
    EXPECT_EQ(entries[0].cfFormat, flowchartClipboardFormat());
    EXPECT_EQ(entries[0].tymed, TYMED_HGLOBAL);
    EXPECT_EQ(entries[0].lindex, -1);
    // At the end fetched must be written as 0, not left at the earlier 1.
    EXPECT_EQ(formats->Next(1, entries, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
    IEnumFORMATETC* cloneRaw = nullptr;
    // A clone takes over the current position but moves on its own afterwards, which the next
    // calls check in both directions.
    ASSERT_EQ(formats->Clone(&cloneRaw), S_OK);
    auto clone = tavo::InterfacePtr<IEnumFORMATETC>::adopt(cloneRaw);
    EXPECT_EQ(clone->Next(1, entries, &fetched), S_FALSE) << "a clone at the end is at the end";
    EXPECT_EQ(clone->Reset(), S_OK);
    EXPECT_EQ(formats->Next(1, entries, &fetched), S_FALSE) << "resetting the clone leaves its source";
    EXPECT_EQ(formats->Reset(), S_OK);
    EXPECT_EQ(formats->Next(1, entries, &fetched), S_OK);
    formats->Reset();
    // Skip follows the same rule as Next: S_OK while it can pass the full number, S_FALSE once the
    // single entry is behind it.
    EXPECT_EQ(formats->Skip(1), S_OK);
    EXPECT_EQ(formats->Skip(1), S_FALSE);
}

TEST_F(CopyTest, GlobalMemoryAndTheFileAreExactInverses) {
    // The length is given because of the zero in the middle: 9 characters, the zero and 4 more
    // make 14. A copy that stopped at the zero would lose the tail.
    const std::string bytes("{1,2,\"x\"}\0tail", 14);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    auto file = tavo::hglobal_to_file(block);
    // The source block is freed before the file is read, so the file has to hold its own copy of
    // the bytes.
    GlobalFree(block);
    ASSERT_TRUE(file);
    HGLOBAL back = tavo::file_to_hglobal(file.get());
    ASSERT_EQ(GlobalSize(back), bytes.size());
    EXPECT_EQ(std::memcmp(GlobalLock(back), bytes.data(), bytes.size()), 0);
    GlobalUnlock(back);
    GlobalFree(back);
}

// --- copy and cut ----------------------------------------------------------------------------------------

TEST_F(CopyTest, ARoutePointCopiesWithItsOutgoingLinesInAscendingIdsAndNotItsIncomingOne) {
    ISchemaItem* point = addElement(kRoutePointKind, {100, 100, 160, 140}, u"A");
    ISchemaItem* next = addElement(kRoutePointKind, {300, 100, 360, 140}, u"B");
    ISchemaItem* other = addElement(kRoutePointKind, {100, 300, 160, 340}, u"C");
    ISchemaItem* out1 = connect(point, next);
    ISchemaItem* out2 = connect(point, other);
    // This line ends at the point and must stay out, so three entries are expected and not four.
    connect(other, point);
    ASSERT_LT(out1->getId(), out2->getId());
    // Two different values, so that a swap of x and y in the stream would show.
    control->scrollPos = {30, 40};
    // Only the point is selected; the copy itself adds the lines that leave it.
    select({point});
    EXPECT_TRUE(clipboard->copySelectionToClipboard());
    const Stream stream = readPrivateStream();
    EXPECT_EQ(stream.scrollX, 30);
    EXPECT_EQ(stream.scrollY, 40);
    EXPECT_EQ(stream.kinds, (std::vector<std::int32_t>{kRoutePointKind, schemamodel::kLine, schemamodel::kLine}));
    EXPECT_EQ(clipboard->selectionText(), point->getName()) << "an item without a title gives its name";
}

TEST_F(CopyTest, ALoneConnectionLinePutsOnlyABitmapOfItsBounds) {
    ISchemaItem* a = addElement(kRoutePointKind, {100, 100, 160, 140}, u"A");
    ISchemaItem* b = addElement(kRoutePointKind, {300, 100, 360, 140}, u"B");
    ISchemaItem* line = addLine({{160, 120}, {300, 130}}, a->getId(), b->getId(), false, u"");
    select({line});
    // False although something was placed: a line tied to items at both ends is not copied as an
    // item, only as a picture.
    EXPECT_FALSE(clipboard->copySelectionToClipboard());
    ASSERT_EQ(win::clipboardEntryCount(), 1u);
    EXPECT_EQ(win::clipboardFormatAt(0), CF_BITMAP);
    const win::SystemBitmap* bitmap = win::systemBitmap(win::clipboardBitmap());
    ASSERT_NE(bitmap, nullptr);
    tavo::Rect bounds{};
    tavo::queryInterface<ILineItem>(line)->getLineBounds(bounds);
    // The expected size comes from the line's own bounds, not from the items at its ends.
    EXPECT_EQ(bitmap->size, (SIZE{bounds.right - bounds.left, bounds.bottom - bounds.top}));
    EXPECT_FALSE(IsClipboardFormatAvailable(flowchartClipboardFormat()));
}

TEST_F(CopyTest, TheBitmapStartsAtTheSelectionsOwnCornerAndKeepsItsSizeAtAnyZoom) {
    ISchemaItem* far = addElement(kRoutePointKind, {300100, 300200, 300160, 300240}, u"A");
    ISchemaItem* near = addElement(kRoutePointKind, {300300, 300250, 300400, 300300}, u"B");
    select({far, near});
    // Left and top come from the first item, right and bottom from the second. A search for the
    // minimum that began at 300000 would never reach these corners.
    EXPECT_EQ(clipboard->bitmapBounds(), (tavo::Rect{300100, 300200, 300400, 300300}))
        << "items beyond 300000 keep their own corner";
    select({});
    // Without a selection the area starts at the origin instead of at the nearest item.
    EXPECT_EQ(clipboard->bitmapBounds(), (tavo::Rect{0, 0, 300400, 300300})) << "nothing selected: the whole extent";

    select({far});
    const std::size_t bitmapsBefore = win::liveSystemBitmaps();
    // At this zoom a scaled bitmap would measure 120 by 80 instead of 60 by 40.
    control->zoomNumerator = 200;
    EXPECT_TRUE(clipboard->copySelectionToClipboard());
    const win::SystemBitmap* bitmap = win::systemBitmap(win::clipboardBitmap());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->size, (SIZE{60, 40})) << "the bitmap is drawn at zoom 100";
    EXPECT_FALSE(bitmap->drawing.empty());
    // The clipboard owns the bitmap, so the pointer above must not be read after this reset.
    win::resetClipboard();
    EXPECT_EQ(win::liveSystemBitmaps(), bitmapsBefore) << "the clipboard frees its bitmap";
}

TEST_F(CopyTest, TheTextsJoinThePiecesWithASeparatorAndTheSingleByteTextReplacesWhatItCannotHold) {
    ISchemaItem* a = addElement(kRoutePointKind, {100, 100, 160, 140}, u"");
    ISchemaItem* b = addElement(kRoutePointKind, {300, 100, 360, 140}, u"");
    ASSERT_TRUE(itemModel(a)->setName(orsa::BasicString(u"A")));
    // U+0411 is a Cyrillic letter that the single-byte text cannot hold here; it becomes a
    // question mark.
    ASSERT_TRUE(itemModel(b)->setName(orsa::BasicString(u"\u0411")));
    select({a, b});
    EXPECT_TRUE(clipboard->copySelectionToClipboard());
    EXPECT_EQ(orsa::toUtf8(clipboard->selectionText()), "A; \u0411");
    // Five bytes: four characters and the closing zero, which belongs to the block.
    EXPECT_EQ(clipboardBytes(CF_TEXT), std::string("A; ?\0", 5));
    const std::string unicode = clipboardBytes(CF_UNICODETEXT);
    // Four UTF-16 units of two bytes and a two-byte terminator make 10. The Cyrillic letter is the
    // fourth unit, so it starts at byte 6, low byte first: 11 04.
    ASSERT_EQ(unicode.size(), 2u * 4 + 2);
    EXPECT_EQ(unicode.substr(6, 2), std::string("\x11\x04", 2)) << "the Unicode text keeps the character";
    EXPECT_EQ(win::clipboardEntryCount(), 4u) << "the texts, the private format and the bitmap";
}

TEST_F(CopyTest, AClipboardThatWillNotOpenIsSaidAndNothingIsPlaced) {
    select({addElement(kRoutePointKind, {100, 100, 160, 140}, u"A")});
    win::setClipboardRefusals(true);
    EXPECT_FALSE(clipboard->copySelectionToClipboard());
    // The refusal is lifted at once, since it would otherwise outlast this test.
    win::setClipboardRefusals(false);
    // The user is told exactly once, with the text from the module's resources.
    const auto messages = ui->log().lines("message");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(orsa::toUtf8(loadModuleText("IDS_UNABLEOPENCLIPBOARD"))), std::string::npos);
    EXPECT_EQ(win::clipboardEntryCount(), 0u);
}

TEST_F(CopyTest, CutDeletesOnlyAfterACopyThatPlacedThePrivateFormat) {
    ISchemaItem* a = addElement(kRoutePointKind, {100, 100, 160, 140}, u"A");
    select({a});
    // Here the clipboard opens and refuses only the private format. Other formats may still get
    // through, so a cut that took any placed entry for success would lose the item.
    win::setClipboardRefusals(false, flowchartClipboardFormat());
    clipboard->cutSelection();
    EXPECT_EQ(control->items.size(), 1u) << "the clipboard refused the items: nothing is deleted";
    // Leaving out the second argument also lifts the refusal of the single format.
    win::setClipboardRefusals(false);
    // The selection is not set again: the failed cut must have left it usable.
    clipboard->cutSelection();
    EXPECT_TRUE(IsClipboardFormatAvailable(flowchartClipboardFormat()));
    EXPECT_EQ(control->items.size(), 0u);
}

TEST_F(CopyTest, WithOutputDisabledCopyDoesNothing) {
    select({addElement(kRoutePointKind, {100, 100, 160, 140}, u"A")});
    control->useOutput = 2;
    EXPECT_FALSE(clipboard->copySelectionToClipboard());
    EXPECT_EQ(win::clipboardEntryCount(), 0u);
    // Disabled output is a silent refusal, unlike a clipboard that will not open.
    EXPECT_TRUE(ui->log().lines("message").empty());
}

}  // namespace
}  // namespace drafel::testing
