// The headless system's clipboard formats and the size query of its printer list.
#include <gtest/gtest.h>

#include "pelta/printing.h"
#include "win/clipboard.h"
#include "win/printer_enumeration.h"

namespace {

TEST(ClipboardFormatTest, ANameKeepsOnePrivateIdWhateverItsCase) {
    const UINT first = RegisterClipboardFormatW(u"Test:First Format");
    const UINT second = RegisterClipboardFormatW(u"Test:Second Format");
    EXPECT_GE(first, 0xC000u);
    EXPECT_GE(second, 0xC000u);
    EXPECT_NE(first, second);
    EXPECT_EQ(RegisterClipboardFormatW(u"Test:First Format"), first);
    EXPECT_EQ(RegisterClipboardFormatW(u"TEST:first format"), first);
    EXPECT_EQ(RegisterClipboardFormatW(u""), 0u);
    EXPECT_EQ(RegisterClipboardFormatW(nullptr), 0u);
}

TEST(ClipboardFormatTest, OnlyAnOfferedFormatIsAvailable) {
    const UINT format = RegisterClipboardFormatW(u"Test:Offered");
    win::clearClipboardFormats();
    EXPECT_FALSE(IsClipboardFormatAvailable(format));
    win::offerClipboardFormat(format);
    EXPECT_TRUE(IsClipboardFormatAvailable(format));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    win::offerClipboardFormat(format, false);
    EXPECT_FALSE(IsClipboardFormatAvailable(format));
    win::offerClipboardFormat(format);
    win::clearClipboardFormats();
    EXPECT_FALSE(IsClipboardFormatAvailable(format));
}

class PrinterEnumerationTest : public ::testing::Test {
  protected:
    void TearDown() override { pelta::Printers::instance().clear(); }
    static void install(const char16_t* name) {
        pelta::PrinterEntry entry;
        entry.name = name;
        pelta::Printers::instance().install(entry);
    }
    BOOL sizeQuery(DWORD level) {
        SetLastError(ERROR_SUCCESS);
        return EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, level, nullptr, 0, &needed,
                             &returned);
    }
    DWORD needed = 99;
    DWORD returned = 99;
};

TEST_F(PrinterEnumerationTest, WithoutPrintersTheQuerySucceedsWithNothingNeeded) {
    EXPECT_TRUE(sizeQuery(2));
    EXPECT_EQ(needed, 0u);
    EXPECT_EQ(returned, 0u);
}

TEST_F(PrinterEnumerationTest, WithPrintersTheQueryAsksForRoomForEachRecord) {
    install(u"First");
    install(u"Second");
    EXPECT_FALSE(sizeQuery(2));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(needed, 2 * kPrinterInfo2Size);
    EXPECT_EQ(returned, 0u);
}

TEST_F(PrinterEnumerationTest, AnotherLevelFailsWithItsOwnError) {
    install(u"First");
    EXPECT_FALSE(sizeQuery(1));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_LEVEL);
    EXPECT_EQ(needed, 0u);
}

}  // namespace
