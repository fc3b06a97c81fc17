// Paste against a fake edit context: the clipboard's private bytes are outside data.
// An entry that cannot be read or made ends the reading with the reason shown; the
// items inserted before it stay and are placed and selected, the undo step stays.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../ServiceFixture.h"
#include "editing/clipboard/ClipboardService.h"
#include "foundation/ClipboardFormat.h"
#include "win/clipboard.h"

namespace drafel::testing {
namespace {

// Builds clipboard texts by hand around one valid entry, pastes them through a ClipboardService
// bound to the fake context, and counts what arrived. A real control supplies the valid entry:
// storedDecoration copies one item and cuts its stored form out of the private bytes.
// putOnClipboard then places one whole text per case. The context works on the control's schema,
// so that schema's element count shows whether a failed reading left an element behind.
class PasteDataTest : public ServiceFixture {
  protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        win::resetClipboard();
        context.schema = control->getCurrentSchema();
    }
    void TearDown() override {
        win::resetClipboard();
        ServiceFixture::TearDown();
    }
    // The stored form of one decoration, as a copy writes it after its kind.
    std::string storedDecoration() {
        ISchemaItem* item = addToControl({40, 40, 100, 80});
        control->selection.clear();
        control->selection.emplace_back(item);
        auto* copier = control->editingServices.find<ClipboardService>();
        EXPECT_TRUE(copier && copier->copySelectionToClipboard());
        const std::string bytes = clipboardText();
        control->selection.clear();
        control->items.clear();
        context.itemList.clear();
        // The third number is the count of entries and the fourth is the first entry's kind, so
        // this opens a list of one entry of kind 0.
        const std::string prefix = "{0,0,1,0,";
        EXPECT_EQ(bytes.substr(0, prefix.size()), prefix);
        // The prefix takes 9 characters and the closing brace 1, so a stored text of 50 bytes
        // would give an entry of 40.
        return bytes.substr(prefix.size(), bytes.size() - prefix.size() - 1);
    }
    static std::string clipboardText() {
        HGLOBAL block = GetClipboardData(flowchartClipboardFormat());
        const void* bytes = GlobalLock(block);
        std::string text(static_cast<const char*>(bytes), GlobalSize(block));
        GlobalUnlock(block);
        return text;
    }
    static void putOnClipboard(const std::string& bytes) {
        win::resetClipboard();
        OpenClipboard(HWND{});
        EmptyClipboard();
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        // The block is unlocked before it is handed over. Once SetClipboardData takes it the
        // clipboard owns it, so it is not freed here.
        GlobalUnlock(block);
        SetClipboardData(flowchartClipboardFormat(), block);
        CloseClipboard();
    }
};

TEST_F(PasteDataTest, DamagedClipboardDataEndsTheReadingKeepsWhatCameBeforeAndSaysWhy) {
    const std::string entry = storedDecoration();
    // A count larger than the list fails only when the missing entry is asked for: 2147483647 with
    // one entry behind it still inserts 1 and then reports.
    const struct {
        const char* what;
        std::string bytes;
        std::size_t inserted;
        bool reported;
    } cases[] = {
        {"intact", "{0,0,1,0," + entry + "}", 1, false},
        {"truncated", "{0,0,2,0," + entry + ",0," + entry.substr(0, entry.size() / 2), 1, true},
        {"a kind no element has", "{0,0,2,0," + entry + ",42," + entry + "}", 1, true},
        {"a negative kind", "{0,0,1,-1," + entry + "}", 0, true},
        {"a huge count", "{0,0,2147483647,0," + entry + "}", 1, true},
        {"a negative count, read as unsigned", "{0,0,-1,0," + entry + "}", 1, true},
        {"an element that does not load", "{0,0,2,0," + entry + ",0,{\"x\"}}", 1, true},
        {"no list at all", "17", 0, true},
    };
    for (const auto& c : cases) {
        putOnClipboard(c.bytes);
        context.itemList.clear();
        context.selected.clear();
        ui->log().clear();
        // The schema is not emptied between cases and keeps what earlier ones inserted, so each
        // case measures from its own starting count.
        const std::size_t before = static_cast<std::size_t>(context.schema->getElementCount());
        takeCalls();
        ClipboardService service(context);
        service.pasteFromClipboard();

        const auto calls = takeCalls();
        // Stops the test on an empty list, because front() below would be undefined there.
        ASSERT_FALSE(calls.empty()) << c.what;
        EXPECT_EQ(calls.front(), "undo IDS_UNDO_COPY_ITEMS") << c.what << ": the undo step is recorded first";
        EXPECT_EQ(context.itemList.size(), c.inserted) << c.what;
        EXPECT_EQ(static_cast<std::size_t>(context.schema->getElementCount()), before + c.inserted)
            << c.what << ": a discarded element is not in the schema";
        EXPECT_EQ(context.selected.size(), c.inserted) << c.what << ": what was inserted is selected";
        EXPECT_EQ(ui->log().lines("exception").size(), c.reported ? 1u : 0u) << c.what;
        // Expected after failed readings too, so an early end must not skip the release.
        EXPECT_NE(std::find(calls.begin(), calls.end(), "release events"), calls.end()) << c.what;
    }
}

}  // namespace
}  // namespace drafel::testing
