// The print service of a control: its own copies of the printer records, made once and
// reused, the print settings written into them and into the dialog record, the printer
// device and the page layout in model units, and the page lines the screen shows from it.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "PrintSettingsFixture.h"
#include "editing/print/PrintService.h"
#include "pelta/printing.h"
#include "schemamodel/schema_interfaces.h"
#include "win/global_memory.h"

namespace drafel::testing {
namespace {

using platform::GdiCall;

// Checks how the print service turns stored settings and an installed printer into DEVMODE and
// DEVNAMES blocks, a dialog record and a printer device, and from there into the page size that
// the screen's page lines follow. The first successful setup creates the service's own blocks and
// later setups rewrite those same blocks, so tests that loop over cases share them and must clear
// earlier settings. Global memory is counted against a baseline to show who frees what. Each test
// installs the printers it needs, and teardown empties the process-wide list.
class PrinterSetupTest : public PrintSettingsFixture {
  protected:
    void SetUp() override {
        PaintFixture::SetUp();
        print = control->editingServices.find<PrintService>();
        ASSERT_NE(print, nullptr) << "every control holds the print service";
        // Taken after the control exists, so the control's own start-up allocations are not
        // counted as the print service's.
        blocksBefore = platform::liveGlobalBlocks();
    }
    void TearDown() override {
        pelta::Printers::instance().clear();
        PaintFixture::TearDown();
    }
    using PrintSettingsFixture::setPrintSetting;
    // Lets tests pass plain numbers. The using-declaration above is needed because this overload
    // would otherwise hide the fixture's, and the call inside it, which passes a Value, depends on
    // that one.
    void setPrintSetting(std::int32_t index, double value) { setPrintSetting(index, tavo::Value(value)); }
    // A schema starts with the printer fields and the duplex mode set; none of them now.
    void clearPrinterFieldSettings() {
        // Emptied settings leave their DEVMODE fields unmarked, so a test sees just the fields it
        // sets afterwards.
        for (std::int32_t index : {0, 1, 2, 3, 4, 15, 17}) setPrintSetting(index, tavo::Value());
    }
    // Gives a device whose dialog record is already prepared, so that tests can read or change it
    // before the service does. The result is null when the object can't be created.
    tavo::InterfacePtr<IPrinterDevice> newPrinterDevice() {
        tavo::InterfacePtr<IPrinterDevice> device;
        process->createObject(com::guid("5DBBFF25-0EDE-432C-83B0-AF6D17992A8D"), IPrinterDevice::iid,
                              device.putVoid());
        if (device) device->preparePrintDialog();
        return device;
    }
    // Returns a copy, which stays valid after the block is unlocked, rewritten by a later setup or
    // freed.
    static DEVMODEW devModeOf(HGLOBAL block) {
        DEVMODEW copy;
        if (const void* bytes = GlobalLock(block)) {
            std::memcpy(&copy, bytes, sizeof(copy));
            GlobalUnlock(block);
        }
        return copy;
    }
    // DEVNAMES holds offsets counted in characters from the start of its block, not pointers, so
    // the name has to be read through the block itself.
    static std::u16string deviceNameOf(HGLOBAL devNames) {
        DEVNAMES header;
        if (const void* bytes = GlobalLock(devNames)) {
            std::memcpy(&header, bytes, sizeof(header));
            GlobalUnlock(devNames);
        }
        return pelta::devNamesString(devNames, header.wDeviceOffset);
    }

    PrintService* print = nullptr;
    std::size_t blocksBefore = 0;
};

// Nothing is allocated until a setup or a paint asks for it: a new control has a usable scale at
// 96 DPI but neither a printer device nor a DEVMODE.
TEST_F(PrinterSetupTest, ANewControlsPrintScaleIsAFixedFactorMappingAtTheScreensDpi) {
    EXPECT_EQ(print->printCopies(), 1);
    EXPECT_TRUE(print->printScale().printMode);
    EXPECT_EQ(print->printScale().zoomPercent, 100);
    EXPECT_EQ(print->printScale().deviceDpiX, 96);
    EXPECT_FALSE(print->printerDevice());
    EXPECT_FALSE(print->printerDevMode());
}

TEST_F(PrinterSetupTest, TheFirstSetupCopiesTheDefaultPrintersRecordsAndLaterOnesReuseThem) {
    pelta::Printers::instance().install(printer(u"Office"));
    pelta::Printers::instance().install(printer(u"Plotter"));
    auto device = newPrinterDevice();
    // No name is given, so the first printer installed serves as the default.
    ASSERT_TRUE(print->preparePrinterSetup(device.get(), orsa::BasicString()));
    const HGLOBAL devMode = print->printerDevMode().handle;
    const HGLOBAL devNames = print->printerDevNames().handle;
    EXPECT_EQ(deviceNameOf(devNames), u"Office");
    EXPECT_EQ(std::u16string(devModeOf(devMode).dmDeviceName), u"Office");

    // No printer is asked again, whatever the name: even one that no longer exists.
    pelta::Printers::instance().clear();
    auto second = newPrinterDevice();
    ASSERT_TRUE(print->preparePrinterSetup(second.get(), u"Plotter"));
    EXPECT_EQ(print->printerDevMode().handle, devMode);
    EXPECT_EQ(print->printerDevNames().handle, devNames);
    EXPECT_EQ(deviceNameOf(second->getPrintDialog()->hDevNames), u"Office");
}

// The named printer is deliberately not the default, and this is the control's first setup, the
// one time a name is used.
TEST_F(PrinterSetupTest, ANamedPrinterGivesItsOwnRecords) {
    pelta::Printers::instance().install(printer(u"Office"));
    pelta::Printers::instance().install(printer(u"Plotter"));
    auto device = newPrinterDevice();
    ASSERT_TRUE(print->preparePrinterSetup(device.get(), u"Plotter"));
    EXPECT_EQ(deviceNameOf(print->printerDevNames().handle), u"Plotter");
}

TEST_F(PrinterSetupTest, WithoutThePrinterThereIsNoSetupAndNoDevice) {
    struct Case {
        const char* name;
        bool installed;
        const char16_t* printerName;
    };
    // Both cases use one control. A failed setup must keep no half-made record, or the second case
    // would find it, reuse it and succeed.
    for (const Case& c : {Case{"no printer at all", false, u""}, Case{"an unknown name", true, u"Nowhere"}}) {
        SCOPED_TRACE(c.name);
        pelta::Printers::instance().clear();
        if (c.installed) pelta::Printers::instance().install(printer(u"Office"));
        // Made inside the loop so that it is released on each pass, and its dialog blocks are gone
        // before the count at the end.
        auto device = newPrinterDevice();
        EXPECT_FALSE(print->preparePrinterSetup(device.get(), c.printerName));
        EXPECT_FALSE(print->createPrinterDevice(c.printerName));
        EXPECT_FALSE(print->printerDevice());
        EXPECT_FALSE(print->printerDevMode());
    }
    EXPECT_EQ(platform::liveGlobalBlocks(), blocksBefore + 0) << "the dialog's and holders' blocks are freed";
}

TEST_F(PrinterSetupTest, OnlyNumericSettingsReachTheDevModeAndTheRecordTakesCopiesOfIt) {
    pelta::Printers::instance().install(printer(u"Office"));
    clearPrinterFieldSettings();
    setPrintSetting(1, 2);  // landscape, and nothing else
    auto device = newPrinterDevice();
    VPRINTDLG* record = device->getPrintDialog();
    // Set by hand so that its clearing can be seen; a flag that was never on would prove nothing.
    record->Flags |= PD_COLLATE;
    ASSERT_TRUE(print->preparePrinterSetup(device.get(), orsa::BasicString()));

    const DEVMODEW own = devModeOf(print->printerDevMode().handle);
    EXPECT_EQ(own.dmFields, DM_ORIENTATION);
    EXPECT_EQ(own.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(record->Flags & (PD_COLLATE | PD_RETURNDC | PD_RETURNIC | PD_USEDEVMODECOPIESANDCOLLATE), 0u)
        << "a DEVMODE that does not collate clears the record's collate flag";
    // With one shared handle, freeing or replacing the record's block would leave the control with
    // a dangling one, hence equal contents in separate blocks.
    EXPECT_NE(record->hDevMode, print->printerDevMode().handle) << "the record never shares the control's block";
    EXPECT_EQ(devModeOf(record->hDevMode).dmOrientation, DMORIENT_LANDSCAPE);

    // Collate on, three copies and duplex value 2, which is DMDUP_VERTICAL.
    setPrintSetting(3, 1);
    setPrintSetting(4, 3);
    setPrintSetting(17, 2);
    // The same dialog record goes through a second setup, which must refresh its copy and flags.
    // Landscape is still stored, so its field stays marked beside the three new ones.
    ASSERT_TRUE(print->preparePrinterSetup(device.get(), orsa::BasicString()));
    const DEVMODEW again = devModeOf(print->printerDevMode().handle);
    EXPECT_EQ(again.dmFields, DM_ORIENTATION | DM_COPIES | DM_COLLATE | DM_DUPLEX);
    EXPECT_EQ(again.dmCopies, 3);
    EXPECT_EQ(again.dmDuplex, DMDUP_VERTICAL);
    EXPECT_NE(record->Flags & PD_COLLATE, 0u);
}

TEST_F(PrinterSetupTest, EachPrinterSettingMarksItsOwnFieldOfTheDevMode) {
    pelta::Printers::instance().install(printer(u"Office"));
    struct Case {
        const char* name;
        std::int32_t setting;
        double value;
        DWORD field;
        // A pointer to member lets one loop check a different field for each row.
        SHORT DEVMODEW::*member;
    };
    const Case cases[] = {
        {"paper size", 0, DMPAPER_A4, DM_PAPERSIZE, &DEVMODEW::dmPaperSize},
        {"orientation", 1, DMORIENT_LANDSCAPE, DM_ORIENTATION, &DEVMODEW::dmOrientation},
        {"scale", 2, 75, DM_SCALE, &DEVMODEW::dmScale},
        {"collate", 3, DMCOLLATE_TRUE, DM_COLLATE, &DEVMODEW::dmCollate},
        {"copies", 4, 3, DM_COPIES, &DEVMODEW::dmCopies},
        {"paper source", 15, 7, DM_DEFAULTSOURCE, &DEVMODEW::dmDefaultSource},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The DEVMODE block is reused from pass to pass, so this also shows that the field mask is
        // rebuilt at each setup: bits that piled up would leave paper size marked in the
        // orientation case.
        clearPrinterFieldSettings();
        setPrintSetting(c.setting, c.value);
        auto device = newPrinterDevice();
        ASSERT_TRUE(print->preparePrinterSetup(device.get(), orsa::BasicString()));
        const DEVMODEW own = devModeOf(print->printerDevMode().handle);
        EXPECT_EQ(own.dmFields, c.field) << "the one setting given marks its own field and no other";
        EXPECT_EQ(own.*c.member, static_cast<SHORT>(c.value));
    }
}

// Stored settings beyond the range of the record's 16-bit fields stop at its edge, as
// the palette narrows a number; NaN is 0.
TEST_F(PrinterSetupTest, SettingsBeyondTheFieldsRangeStopAtItsEdge) {
    pelta::Printers::instance().install(printer(u"Office"));
    struct Case {
        double copies;
        SHORT field;
    } const cases[] = {
        {1e10, 32767}, {-1e10, -32768}, {70000, 32767}, {-40000, -32768}, {std::nan(""), 0}, {12.9, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copies);
        clearPrinterFieldSettings();
        setPrintSetting(4, c.copies);
        auto device = newPrinterDevice();
        ASSERT_TRUE(print->preparePrinterSetup(device.get(), orsa::BasicString()));
        EXPECT_EQ(devModeOf(print->printerDevMode().handle).dmCopies, c.field);
    }
}

// Creating a device also runs the setup, so no separate call to prepare it is needed here.
TEST_F(PrinterSetupTest, ThePrinterDeviceIsReplacedAndItsPageIsMeasuredInModelUnits) {
    pelta::Printers::instance().install(printer(u"Office"));
    ASSERT_TRUE(print->createPrinterDevice(orsa::BasicString()));
    const pixan::_VDC first = print->printerDevice();
    EXPECT_EQ(platform::processGdi().deviceState(first)->device, platform::GdiDeviceKind::printer);
    // An A4 sheet at 600 DPI with a 100-pixel unprintable edge.
    EXPECT_EQ(print->printableArea(), (tavo::Rect{0, 0, 4760, 6816}));
    // The factor is the ratio of printer to screen DPI in percent: 600 / 96 = 6.25.
    EXPECT_EQ(print->printScale().printFactor, 625);
    EXPECT_EQ(print->printScale().deviceDpiX, 600);
    // Printable pixels divided by that factor and rounded: 4760 / 6.25 = 761.6 gives 762, and 6816
    // / 6.25 = 1090.56 gives 1091.
    EXPECT_EQ(print->pageRect(), (tavo::Rect{0, 0, 762, 1091}));

    // A second call replaces the device even though the printer is the same, so a caller must
    // fetch the handle again and not keep the old one.
    ASSERT_TRUE(print->createPrinterDevice(orsa::BasicString()));
    EXPECT_NE(print->printerDevice(), first);
    EXPECT_FALSE(platform::processGdi().deviceState(first)) << "the old device is deleted";
}

TEST_F(PrinterSetupTest, ThePageShrinksWithTheMarginsAndGrowsWhenTheGridFitsTheSchemaSmaller) {
    pelta::Printers::instance().install(printer(u"Office"));
    struct Case {
        const char* name;
        double margin;
        double fitMode;
        tavo::Rect pageRect;
        std::int32_t percent;
    };
    // Margins count from the sheet's edge. 20 mm at 600 DPI is 472 pixels, of which 100 are
    // unprintable already, so the width is 4760 - 2 * 372 = 4016 pixels, or 643 units. A margin
    // smaller than the unprintable edge can't widen the page past the printable area, so 0 gives
    // the full 762.
    const Case cases[] = {
        {"no margins", 0, 0, {0, 0, 762, 1091}, 100},
        {"20 mm margins", 20, 0, {0, 0, 643, 972}, 100},
        {"fit to the page's width", 0, 1, {0, 0, 1620, 2320}, 47},
        // Pixels just inside the 32-bit range, beyond it once the sheet is added.
        {"margins far below zero", -90910000, 0, {0, 0, 762, 1091}, 100},
    };
    // 1600 units are 10000 printer pixels, and 4760 of 10000 is 47.6 %, cut to 47. At that scale a
    // page holds 4760 / (6.25 * 0.47), or about 1620 units.
    addDecoration({0, 0, 1600, 200}, u"wide");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All four margins and the fit mode are written on each pass, since the schema keeps the
        // values of the case before.
        for (std::int32_t index : {6, 7, 8, 9}) setPrintSetting(index, c.margin);
        setPrintSetting(16, c.fitMode);
        ASSERT_TRUE(print->createPrinterDevice(orsa::BasicString()));
        EXPECT_EQ(print->pageRect(), c.pageRect);
        EXPECT_EQ(print->printScale().printPercent, c.percent);
    }
}

TEST_F(PrinterSetupTest, PageLinesRunDarkBlueAlongTheFarEdgeOfEveryPage) {
    pelta::Printers::instance().install(printer(u"Office"));
    addDecoration({0, 0, 900, 100}, u"two pages wide");
    // The lines need a page size and no printer device exists yet, so turning them on makes the
    // paint create one.
    control->showPageBreaks = true;
    draw(FlowchartControl::kDrawScreen);
    ASSERT_TRUE(print->printerDevice()) << "the paint makes the device it needs";
    EXPECT_EQ(print->printScale().pagesAcross, 2);
    EXPECT_EQ(print->printScale().pagesDown, 1);

    std::vector<std::vector<std::int64_t>> lines;
    for (const GdiCall& call : calls())
        if (call.operation == "patBlt" && call.drawnWith && call.drawnWith->textColour == 0x800000)
            lines.push_back(call.arguments);
    // Pages of 762 x 1091 units: lines at x = 761 and 1523 down both pages' height,
    // and at y = 1090 across both pages.
    EXPECT_EQ(lines, (std::vector<std::vector<std::int64_t>>{
                         {761, 0, 1, 1091, PATCOPY}, {1523, 0, 1, 1091, PATCOPY}, {0, 1090, 1524, 1, PATCOPY}}));
}

TEST_F(PrinterSetupTest, TheControlFreesItsRecordsWhenItGoes) {
    pelta::Printers::instance().install(printer(u"Office"));
    ASSERT_TRUE(print->createPrinterDevice(orsa::BasicString()));
    // The two blocks are the service's DEVMODE and DEVNAMES; whatever was allocated on the way to
    // the device has been freed by now.
    EXPECT_EQ(platform::liveGlobalBlocks(), blocksBefore + 2);
    // Cleared before the object goes, because the pointer would dangle afterwards. The service
    // pointer dies with the control too and must not be used past this point.
    control = nullptr;
    object.reset();
    EXPECT_EQ(platform::liveGlobalBlocks(), blocksBefore);
}

}  // namespace
}  // namespace drafel::testing
