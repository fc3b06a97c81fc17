// The headless system's clipboard formats and the size query of its printer list.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pelta/printing.h"
#include "win/clipboard.h"
#include "win/printer_enumeration.h"

namespace {

// Registered formats start at 0xC000, which keeps them apart from predefined ones such as CF_TEXT.
// Asking again for a known name returns its id, compared without regard to case. An empty or null
// name yields 0, the failure value.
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

// Registering a name does not put data on the clipboard; a format becomes available when it is
// offered. It goes away either by being offered with false or by clearing the whole list. The
// clear at the start removes whatever an earlier test may have left.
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

// The printer list is one shared instance, so it is emptied after each test; otherwise the next
// test would count printers it never installed.
class PrinterEnumerationTest : public ::testing::Test {
  protected:
    void TearDown() override { pelta::Printers::instance().clear(); }
    // Sets just the name. Driver, port and bins keep the entry's defaults, which the tests below
    // rely on.
    static void install(const char16_t* name) {
        pelta::PrinterEntry entry;
        entry.name = name;
        pelta::Printers::instance().install(entry);
    }
    // Passes no buffer and a size of 0, so the call can only report how many bytes it would need.
    // The last error is reset first so that a code left by an earlier call cannot be mistaken for
    // this one's.
    BOOL sizeQuery(DWORD level) {
        SetLastError(ERROR_SUCCESS);
        return EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, level, nullptr, 0, &needed,
                             &returned);
    }
    // Both start at a value no test expects, so a 0 found later must have been written by the
    // call.
    DWORD needed = 99;
    DWORD returned = 99;
};

// Zero bytes fit even into no buffer, hence success here and failure as soon as a printer exists.
TEST_F(PrinterEnumerationTest, WithoutPrintersTheQuerySucceedsWithNothingNeeded) {
    EXPECT_TRUE(sizeQuery(2));
    EXPECT_EQ(needed, 0u);
    EXPECT_EQ(returned, 0u);
}

// Lengths count the terminating zero: "First" is 6 units and "Second" 7. With 9 for the driver and
// 6 for the port that makes 21 + 22 units, or 86 bytes of text at two bytes a unit, on top of the
// two records.
TEST_F(PrinterEnumerationTest, WithPrintersTheQueryAsksForRoomForEachRecord) {
    install(u"First");
    install(u"Second");
    EXPECT_FALSE(sizeQuery(2));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    // Each record and its three texts: "First", "winspool", "LPT1:" and "Second", ... .
    EXPECT_EQ(needed, 2 * kPrinterInfo2Size + 2 * ((6 + 9 + 6) + (7 + 9 + 6)));
    EXPECT_EQ(returned, 0u);
}

TEST_F(PrinterEnumerationTest, ABufferOfTheSizeNeededGetsEachPrinterWithItsTextsAndTheDefaultMarked) {
    install(u"First");
    install(u"Second");
    sizeQuery(2);
    // Elements of 64 bits keep the records aligned for their pointers. Adding one after the
    // division rounds up, so the buffer is never smaller than needed.
    std::vector<std::uint64_t> buffer(needed / 8 + 1);
    const auto bytes = reinterpret_cast<LPBYTE>(buffer.data());
    // The failing call writes needed again, and the next call passes that value as its buffer
    // size.
    EXPECT_FALSE(EnumPrintersW(6, nullptr, 2, bytes, needed - 1, &needed, &returned)) << "one byte short";
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    ASSERT_TRUE(EnumPrintersW(6, nullptr, 2, bytes, needed, &needed, &returned));
    ASSERT_EQ(returned, 2u);
    // The records stand one after another at the start of the buffer, kPrinterInfo2Size bytes
    // apart, so the step is taken in bytes and not in elements of the struct.
    const auto entry = [&](int i) { return reinterpret_cast<const PRINTER_INFO_2W*>(bytes + i * kPrinterInfo2Size); };
    EXPECT_EQ(std::u16string(entry(0)->pPrinterName), u"First");
    EXPECT_EQ(std::u16string(entry(1)->pPrinterName), u"Second");
    EXPECT_EQ(std::u16string(entry(1)->pDriverName), u"winspool");
    EXPECT_EQ(std::u16string(entry(1)->pPortName), u"LPT1:");
    // The printer installed first carries the default mark, although the test never asks for it.
    EXPECT_EQ(entry(0)->Attributes, PRINTER_ATTRIBUTE_DEFAULT);
    EXPECT_EQ(entry(1)->Attributes, 0u);

    pelta::Printers::instance().failEnumeration(1722);
    EXPECT_FALSE(sizeQuery(2));
    EXPECT_EQ(GetLastError(), 1722u);
}

TEST_F(PrinterEnumerationTest, DeviceCapabilitiesCountPapersAndBinsAndFillFixedWidthNames) {
    pelta::PrinterEntry entry;
    entry.name = u"Office";
    entry.papers = {{DMPAPER_A4, std::u16string(64, u'a')}, {DMPAPER_LETTER, u"Letter"}};
    pelta::Printers::instance().install(entry);
    // Each name has a slot of 64 units, so the second begins at index 64. The filler makes the
    // zero after "Letter" at index 70 proof that the call wrote it.
    std::vector<char16_t> names(2 * 64, u'?');
    EXPECT_EQ(DeviceCapabilitiesW(u"Office", nullptr, DC_PAPERNAMES, names.data(), nullptr), 2);
    EXPECT_EQ(std::u16string(names.data() + 64, 6), u"Letter");
    EXPECT_EQ(names[64 + 6], u'\0');
    EXPECT_EQ(names[63], u'a') << "a full name has no terminating zero";
    SHORT ids[2] = {};
    // Paper ids are 16-bit numbers, but they go out through the same text pointer as the names,
    // hence the cast.
    EXPECT_EQ(DeviceCapabilitiesW(u"Office", nullptr, DC_PAPERS, reinterpret_cast<LPWSTR>(ids), nullptr), 2);
    EXPECT_EQ(ids[1], DMPAPER_LETTER);
    // Without an output buffer the call just counts. The single bin comes from the entry's
    // defaults.
    EXPECT_EQ(DeviceCapabilitiesW(u"Office", nullptr, DC_BINNAMES, nullptr, nullptr), 1);
    EXPECT_EQ(DeviceCapabilitiesW(u"Nobody", nullptr, DC_PAPERS, nullptr, nullptr), -1);
    entry.bins.clear();
    // The entry still lists two papers, yet the answer becomes -1: this flag outweighs the lists.
    entry.capabilitiesAvailable = false;
    pelta::Printers::instance().install(entry);
    EXPECT_EQ(DeviceCapabilitiesW(u"Office", nullptr, DC_BINNAMES, nullptr, nullptr), -1);
    EXPECT_EQ(DeviceCapabilitiesW(u"Office", nullptr, DC_PAPERNAMES, nullptr, nullptr), -1);
}

TEST_F(PrinterEnumerationTest, AnotherLevelFailsWithItsOwnError) {
    install(u"First");
    EXPECT_FALSE(sizeQuery(1));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_LEVEL);
    // The level is refused before any size is worked out, so needed is 0 although a printer is
    // installed.
    EXPECT_EQ(needed, 0u);
}

}  // namespace
