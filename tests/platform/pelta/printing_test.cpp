// The headless system's printing pieces: global memory blocks with their lock counts,
// the printer list, and the print dialog that answers from it.
#include <gtest/gtest.h>

#include <cstring>

#include "gdi/recording_gdi.h"
#include "pelta/printing.h"
#include "win/global_memory.h"

namespace {

// The printer list is one instance for the whole process, so it is emptied after each test;
// otherwise the default printer of one test would leak into the next.
class PrintingTest : public ::testing::Test {
  protected:
    void TearDown() override { pelta::Printers::instance().clear(); }

    static pelta::PrinterEntry printer(const char16_t* name) {
        pelta::PrinterEntry entry;
        entry.name = name;
        return entry;
    }
    // Starts from an all-zero record, so the handles are null until the test or the dialog sets
    // them. The size field must hold exactly kPrintDlgRecordSize, or the dialog refuses the
    // record.
    static VPRINTDLG record(DWORD flags) {
        VPRINTDLG dialog{};
        dialog.lStructSize = pelta::kPrintDlgRecordSize;
        dialog.Flags = flags;
        return dialog;
    }
    // Blocks and device in a record belong to the caller, whether the dialog succeeded or not.
    // Null handles are skipped, so this also suits a record that was never filled.
    static void freeBlocks(VPRINTDLG& dialog) {
        if (dialog.hDevMode) GlobalFree(dialog.hDevMode);
        if (dialog.hDevNames) GlobalFree(dialog.hDevNames);
        if (dialog.hDC) platform::processGdi().deleteDC(dialog.hDC);
    }
    // Copies the header out while the block is locked and unlocks it at once; the name is then
    // looked up through the handle, not through a kept pointer.
    static std::u16string deviceOf(HGLOBAL devNames) {
        DEVNAMES header;
        std::memcpy(&header, GlobalLock(devNames), sizeof(header));
        GlobalUnlock(devNames);
        return pelta::devNamesString(devNames, header.wDeviceOffset);
    }
};

TEST_F(PrintingTest, AGlobalBlockCountsItsLocksAndIsUnknownOnceFreed) {
    // Compared again at the end, so blocks already alive elsewhere do not disturb the check.
    const std::size_t live = platform::liveGlobalBlocks();
    const HGLOBAL block = GlobalAlloc(GHND, 16);
    ASSERT_TRUE(block);
    EXPECT_EQ(GlobalSize(block), 16u);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[15], 0) << "zeroed";
    // Together with the lock above this makes two. Each unlock takes one off and returns true
    // while any remain: true at 1, false at 0.
    GlobalLock(block);
    EXPECT_EQ(GlobalFlags(block) & GMEM_LOCKCOUNT, 2u);
    EXPECT_TRUE(GlobalUnlock(block)) << "still locked once";
    EXPECT_FALSE(GlobalUnlock(block));
    // GlobalFree answers a null handle on success and the handle itself on failure, so false here
    // means the block is gone.
    EXPECT_FALSE(GlobalFree(block));
    EXPECT_EQ(GlobalFlags(block), GMEM_INVALID_HANDLE);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalFree(block), block) << "a second free fails";
    EXPECT_FALSE(GlobalAlloc(GHND, 0));
    EXPECT_EQ(platform::liveGlobalBlocks(), live);
}

TEST_F(PrintingTest, TheDialogAnswersFromThePrinterList) {
    struct Case {
        const char* name;
        bool installed;
        DWORD flags;
        bool bringsRecords;  // the record comes with blocks of its own
        BOOL result;
        DWORD error;
    };
    // Asking for the default requires the record's handles to be null; a block brought along is
    // refused even though a printer is installed. An empty list gives the same error with or
    // without the dialog.
    const Case cases[] = {
        {"default asked, none installed", false, PD_RETURNDEFAULT, false, FALSE, PDERR_NODEFAULTPRN},
        {"default asked", true, PD_RETURNDEFAULT, false, TRUE, 0},
        {"default asked with records", true, PD_RETURNDEFAULT, true, FALSE, PDERR_RETDEFFAILURE},
        {"dialog confirmed", true, PD_RETURNDC, false, TRUE, 0},
        {"dialog without printers", false, 0, false, FALSE, PDERR_NODEFAULTPRN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Printers stay installed across cases, so each case must begin with an empty list.
        pelta::Printers::instance().clear();
        if (c.installed) {
            pelta::Printers::instance().install(printer(u"Office"));
            pelta::Printers::instance().install(printer(u"Plotter"));
        }
        VPRINTDLG dialog = record(c.flags);
        if (c.bringsRecords) dialog.hDevNames = GlobalAlloc(GHND, 8);
        EXPECT_EQ(PrintDlgW(&dialog), c.result);
        EXPECT_EQ(CommDlgExtendedError(), c.error);
        if (c.result) {
            EXPECT_EQ(deviceOf(dialog.hDevNames), u"Office") << "the first installed is the default";
            EXPECT_EQ(dialog.nCopies, 1);
            // A device context comes back only if PD_RETURNDC was set.
            EXPECT_EQ(static_cast<bool>(dialog.hDC), (c.flags & PD_RETURNDC) != 0);
        }
        freeBlocks(dialog);
    }
    VPRINTDLG wrongSize = record(PD_RETURNDEFAULT);
    // The list is empty after the last case, yet the error concerns the size: that check comes
    // before the search for a printer.
    wrongSize.lStructSize = sizeof(VPRINTDLG) + 1;
    EXPECT_FALSE(PrintDlgW(&wrongSize));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
}

TEST_F(PrintingTest, TheDialogKeepsThePrinterItsRecordNames) {
    pelta::Printers::instance().install(printer(u"Office"));
    pelta::PrinterEntry plotter = printer(u"Plotter");
    plotter.settings.dmOrientation = DMORIENT_LANDSCAPE;
    pelta::Printers::instance().install(plotter);

    VPRINTDLG dialog = record(PD_RETURNDC);
    // Plotter was installed second and so is not the default; only this block can make the dialog
    // choose it. hDevMode stays null, and the dialog fills it from the printer's own settings,
    // landscape included.
    dialog.hDevNames = pelta::Printers::makeDevNames(plotter, false);
    ASSERT_TRUE(PrintDlgW(&dialog));
    EXPECT_EQ(deviceOf(dialog.hDevNames), u"Plotter");
    DEVMODEW settings;
    std::memcpy(&settings, GlobalLock(dialog.hDevMode), sizeof(settings));
    GlobalUnlock(dialog.hDevMode);
    EXPECT_EQ(settings.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(std::u16string(settings.dmDeviceName), u"Plotter");
    EXPECT_EQ(platform::processGdi().deviceState(dialog.hDC)->device, platform::GdiDeviceKind::printer);
    freeBlocks(dialog);

    // This printer is never installed. The dialog reports it as not found rather than falling back
    // to Office, and the block stays in the record for the caller to free.
    pelta::PrinterEntry gone = printer(u"Gone");
    VPRINTDLG missing = record(0);
    missing.hDevNames = pelta::Printers::makeDevNames(gone, false);
    EXPECT_FALSE(PrintDlgW(&missing));
    EXPECT_EQ(CommDlgExtendedError(), PDERR_PRINTERNOTFOUND);
    freeBlocks(missing);
}

}  // namespace
