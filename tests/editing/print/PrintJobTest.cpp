// The print job of the print service, run by the stand-in's print service: the page
// grid and its fitted scale, the page range the dialog gives, the copies and what a
// preview leaves alone, the model region of each page, and the pages written.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../FakeEditContext.h"
#include "PrintSettingsFixture.h"
#include "editing/print/PrintService.h"
#include "interfaces/CommandIds.h"
#include "pelta/printing.h"
#include "schemamodel/schema_interfaces.h"
#include "services/configuration_support.h"
#include "services/printable.h"
#include "services/ui_script.h"
#include "win/muldiv.h"

namespace drafel::testing {
namespace {

namespace fs = std::filesystem;

// Drives the control's print service from the command down to its logged result. A test places
// items sized in whole printer pages, queues the dialog's answer as words, runs the print or
// preview command, and then reads the print and message lines the UI service logged, or the scale
// the service kept. The answer must be queued before the command that consumes it. The printer
// list and the UI service are shared by the whole process, so what a test installs there is undone
// in teardown. The title test also builds services of its own over a fake context.
class PrintJobTest : public PrintSettingsFixture {
  protected:
    // The service belongs to the control, so it can be looked up once the base setup has run. One
    // printer is installed, which makes it the default. The printer-field settings are emptied
    // because a new schema starts with them set, and the copies test needs setting 4 to hold no
    // number until a print stores one.
    void SetUp() override {
        PaintFixture::SetUp();
        print = control->editingServices.find<PrintService>();
        ASSERT_NE(print, nullptr);
        ui = platform::UIService::current();
        pelta::PrinterEntry office;
        office.name = u"Office";
        pelta::Printers::instance().install(office);
        for (std::int32_t index : {0, 1, 2, 3, 4, 15, 17}) setPrintSetting(index, tavo::Value());
    }
    // Without this the printer and the print folder would carry over into later tests in the same
    // process.
    void TearDown() override {
        pelta::Printers::instance().clear();
        ui->setPrintFolder("");
        PaintFixture::TearDown();
    }
    // The items' extent in printer pixels at 100 %, at the default print factor.
    tavo::Size deviceExtent() {
        // Extents are model units and the factor is a percentage, so 320 units at a factor of 625
        // become 2000 pixels. MulDiv rounds to nearest and keeps the product in 64 bits.
        tavo::Size extent{};
        control->owner().getItemsExtent(extent);
        return {MulDiv(extent.cx, print->printScale().printFactor, 100),
                MulDiv(extent.cy, print->printScale().printFactor, 100)};
    }
    // Queues one reply for the next print dialog. The words must be ones the parser accepts, since
    // its result is dereferenced at once.
    void answer(const std::string& words) { ui->script().push(*platform::UIAnswer::parse(words)); }
    std::vector<std::string> printLog() const { return ui->log().lines("print"); }
    // Gives an empty string when nothing was logged, so a comparison fails with a readable message
    // where back() on an empty vector would be undefined.
    std::string lastPrintLine() const {
        const auto lines = printLog();
        return lines.empty() ? std::string() : lines.back();
    }
    // An item as wide as `pages` printable widths of the default printer, less a little.
    void addItemPagesWide(std::int32_t pages) {
        // The printable width: the sheet less the unprintable margin on both sides.
        const std::int32_t pageWidth = platform::RecordingGdi::kPrinterPhysicalWidth -
                                       2 * platform::RecordingGdi::kPrinterMargin;
        // The last page is half filled, so rounding can't tip the grid to another count. With a
        // 4760-pixel page, four pages give 3 * 4760 + 2380 = 16660 pixels, or 2666 units at 625 %;
        // scaled back that is about 16663 pixels, clear of both the 14280 of three pages and the
        // 19040 of four.
        const std::int32_t modelWidth = MulDiv((pages - 1) * pageWidth + pageWidth / 2, 100, 625);
        addElement(kRoutePointKind, {0, 0, modelWidth, 40}, u"Wide");
    }

    PrintService* print = nullptr;
    platform::UIService* ui = nullptr;
};

// The area passed in is the size of one page in pixels, so the tests shape the page around the
// item and not the item around the page.
TEST_F(PrintJobTest, TheGridCountsPagesAcrossAndDownAndFitsTheWidthOrThePage) {
    EXPECT_EQ(print->computePrintPageGrid({0, 0, 1000, 1000}), 1) << "an empty schema is one page";
    EXPECT_EQ(print->printScale().pagesAcross, 1);
    addElement(kRoutePointKind, {0, 0, 320, 80}, u"A");
    const tavo::Size e = deviceExtent();
    // An even width makes e.cx / 2 below an exact half, with no pixel lost to integer division.
    ASSERT_EQ(e.cx % 2, 0);
    EXPECT_EQ(print->computePrintPageGrid({0, 0, e.cx, e.cy}), 1) << "exactly as wide as the page";
    // The area is one pixel too narrow for the item, which spills over: the page count rounds up,
    // so a single pixel costs a whole second page.
    EXPECT_EQ(print->computePrintPageGrid({0, 0, e.cx - 1, e.cy}), 2) << "one pixel wider";
    EXPECT_EQ(print->printScale().pagesAcross, 2);
    EXPECT_EQ(print->printScale().pagesDown, 1);

    // Setting 16 picks the fit mode, and 1 fits the width. The scale then shrinks until one page
    // across is enough, and the expected 49 lies just under the exact half.
    setPrintSetting(16, tavo::Value(1.0));
    print->computePrintPageGrid({0, 0, e.cx / 2, e.cy});
    EXPECT_EQ(print->printScale().printPercent, 49) << "fit width at twice the width";
    EXPECT_EQ(print->printScale().pagesAcross, 1);
}

TEST_F(PrintJobTest, AZeroAreaHoldsNoPageAndAFittedScaleNeverFallsBelowOnePercent) {
    addElement(kRoutePointKind, {0, 0, 320, 80}, u"A");
    // No width, no height, and a right edge left of the left one (5 - 10 = -5). The counts must be
    // reset to 0 as well as the result, or a caller reading the scale would see the grid of an
    // earlier call.
    for (const tavo::Rect& area : {tavo::Rect{0, 0, 0, 500}, tavo::Rect{0, 0, 500, 0}, tavo::Rect{10, 10, 5, 500}}) {
        EXPECT_EQ(print->computePrintPageGrid(area), 0);
        EXPECT_EQ(print->printScale().pagesAcross, 0);
        EXPECT_EQ(print->printScale().pagesDown, 0);
    }
    // A million units against a 10-pixel page calls for far less than 1 %, which whole percents
    // would turn into 0 and leave nothing to draw or divide by.
    addElement(kRoutePointKind, {0, 0, 1000000, 80}, u"Huge");
    for (double mode : {1.0, 2.0}) {
        setPrintSetting(16, tavo::Value(mode));
        print->computePrintPageGrid({0, 0, 10, 10});
        EXPECT_EQ(print->printScale().printPercent, 1) << "fit mode " << mode;
    }
}

// Four pages exist. A reversed range is swapped, an end past the grid is cut to 4, and a print
// without a range takes all four.
TEST_F(PrintJobTest, ThePageRangeIsOrderedAndCutToTheGridAndOneBeyondItPrintsNothing) {
    addItemPagesWide(4);
    const struct {
        const char* answer;
        const char* printed;
    } cases[] = {
        {"print from 4 to 2", "printed pages 2 to 4 of 4, 1 copy"},
        {"print from 2 to 9", "printed pages 2 to 4 of 4, 1 copy"},
        {"print", "printed pages 1 to 4 of 4, 1 copy"},
    };
    for (const auto& c : cases) {
        answer(c.answer);
        print->executePrintCommand(CommandInvocation{kCmdPrint, 0});
        EXPECT_EQ(lastPrintLine(), std::string("print: ") + c.printed) << c.answer;
    }
    // Both ends lie past page 4. Cutting them to the grid would print page 4, which the user did
    // not ask for, so the job ends with a message instead.
    answer("print from 6 to 9");
    print->executePrintCommand(CommandInvocation{kCmdPrint, 0});
    EXPECT_EQ(lastPrintLine(), "print: nothing to print");
    const auto messages = ui->log().lines("message");
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.back().find(orsa::toUtf8(loadModuleText("IDS_NOTHING_TO_PRINT"))), std::string::npos);
}

TEST_F(PrintJobTest, APrintStoresTheDialogsCopiesAndAPreviewKeepsOneCopyAndStoresNothing) {
    addItemPagesWide(1);
    // The preview runs first, while setting 4 is still empty; after the print has stored its 3
    // copies, the check for a missing number could no longer hold.
    print->executePrintCommand(CommandInvocation{kCmdPrintPreview, 0});
    EXPECT_EQ(lastPrintLine(), "print: previewed pages 1 to 1 of 1, 1 copy");
    EXPECT_FALSE(printSetting(4).isNumber()) << "a preview stores nothing";
    EXPECT_EQ(print->printCopies(), 1);

    answer("print copies 3");
    print->executePrintCommand(CommandInvocation{kCmdPrint, 0});
    EXPECT_EQ(lastPrintLine(), "print: printed pages 1 to 1 of 1, 3 copies");
    // The count lands in two places, the schema's setting and the service's own value, and both
    // have to agree.
    EXPECT_EQ(printSetting(4).getNumber(), 3.0);
    EXPECT_EQ(print->printCopies(), 3);
}

TEST_F(PrintJobTest, EachPageShowsTheModelRegionOfItsGridCell) {
    // Three pages across and two down; page 5 is row 1, column 1.
    const std::int32_t pageWidth = platform::RecordingGdi::kPrinterPhysicalWidth - 2 * platform::RecordingGdi::kPrinterMargin;
    const std::int32_t pageHeight = platform::RecordingGdi::kPrinterPhysicalHeight - 2 * platform::RecordingGdi::kPrinterMargin;
    // Two and a half pages wide and one and a half high, which rounds up to a grid of 3 by 2 with
    // six pages.
    addElement(kRoutePointKind, {0, 0, MulDiv(2 * pageWidth + pageWidth / 2, 100, 625),
                                 MulDiv(pageHeight + pageHeight / 2, 100, 625)}, u"Big");
    answer("print from 5 to 5");
    print->executePrintCommand(CommandInvocation{kCmdPrint, 0});
    EXPECT_EQ(lastPrintLine(), "print: printed pages 5 to 5 of 6, 1 copy");
    EXPECT_EQ(print->printScale().pagesAcross, 3);
    // Pages run along the rows: page 5 has index 4, so its row is 4 / 3 = 1 and its column 4 % 3 =
    // 1. The offset is therefore one page width and one page height, in printer pixels, and it
    // stays in the scale after the job.
    EXPECT_EQ(print->printScale().printOffset, (tavo::Point{pageWidth, pageHeight}));
}

TEST_F(PrintJobTest, WithoutAPrinterNothingIsPrintedAndTheUserHearsSo) {
    // Removes the printer that setup installed. No answer is queued, and the empty print log shows
    // that the command stopped before any job.
    pelta::Printers::instance().clear();
    print->executePrintCommand(CommandInvocation{kCmdPrint, 0});
    EXPECT_TRUE(printLog().empty());
    const auto messages = ui->log().lines("message");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(orsa::toUtf8(loadModuleText("IDS_NO_PRINTERS_INSTALLED"))), std::string::npos);
}

TEST_F(PrintJobTest, TheJobWritesEachPageAsAnSvgOfThePrintableArea) {
    addItemPagesWide(2);
    // The process id keeps test processes running side by side out of one another's folder.
    const fs::path folder = fs::temp_directory_path() / ("drafel-print-" + std::to_string(::getpid()));
    ui->setPrintFolder(folder.string());
    print->executePrintCommand(CommandInvocation{kCmdPrint, 0});
    EXPECT_TRUE(fs::exists(folder / "page-1.svg"));
    EXPECT_TRUE(fs::exists(folder / "page-2.svg"));
    // The item covers one and a half pages, so a third file would mean the job ran past its grid.
    EXPECT_FALSE(fs::exists(folder / "page-3.svg"));
    std::error_code ec;
    // The error_code overload keeps a failed cleanup from throwing and failing the test.
    fs::remove_all(folder, ec);
}

// The job's title: the platform's presentation of the object the route map belongs to,
// else empty for a flowchart and the default title for a route map.
TEST_F(PrintJobTest, TheTitleIsThePresentationOfTheMetadataObjectElseTheDefault) {
    auto& support = platform::ConfigurationSupportRecorder::instance();
    support.reset();
    support.presentation = u"Order processing";
    // Held for the whole test, because the cases below carry the bare pointer.
    const auto metadata = tavo::InterfacePtr<IUnknown>::adopt(platform::createMetadataOwner(com::guid("6C1B6E58-2F0D-4B0A-9E77-3D5A1F8C2B41")));
    const std::string fallback = orsa::toUtf8(loadModuleText("IDS_DEFAULT_PRINT_TITLE"));
    ASSERT_FALSE(fallback.empty());
    const struct {
        const char* what;
        IUnknown* metadata;
        bool supportAvailable;
        bool flowchartMode;
        std::string title;
        // How often the platform must be asked; 0 shows that the title was settled without a call,
        // which the text alone can't prove.
        std::size_t presentationCalls;
    } cases[] = {
        {"no metadata object", nullptr, true, false, fallback, 0},
        {"no metadata object, flowchart mode", nullptr, true, true, "", 0},
        {"a metadata object", metadata.get(), true, false, "Order processing", 1},
        {"a metadata object, flowchart mode", metadata.get(), true, true, "Order processing", 1},
        {"no configuration support", metadata.get(), false, false, fallback, 0},
    };
    for (const auto& c : cases) {
        // Clearing per case lets the count below stand for this case alone.
        support.calls.clear();
        support.available = c.supportAvailable;
        FakeEditContext fake;
        fake.metadata = c.metadata;
        fake.ownerFake.flowchartMode = c.flowchartMode;
        // Declared after the fake it refers to, so it is destroyed first.
        PrintService service(fake);
        EXPECT_EQ(orsa::toUtf8(service.getPrintTitle()), c.title) << c.what;
        const auto asked = support.callsOf("getPresentation");
        // Stops the test on a wrong count before the first call's objects are read.
        ASSERT_EQ(asked.size(), c.presentationCalls) << c.what;
        if (!asked.empty()) {
            EXPECT_EQ(asked[0]->objects.at(0).get(), c.metadata) << "the object presented";
        }
    }
    // The last case left the support unavailable. It is reset and given its presentation again, or
    // the control would fall back to the default title below.
    support.reset();
    support.presentation = u"Order processing";

    // The control's own print callbacks reach the object the host gave it.
    auto printable = tavo::queryInterface<IPrintable>(object.get());
    ASSERT_TRUE(printable);
    control->owner().setFlowchartMode(false);
    EXPECT_EQ(orsa::toUtf8(printable->getPrintTitle()), fallback);
    // The same printable is asked after each change, so the title has to be worked out anew on
    // every call and can't be cached.
    control->owner().setMetadataObject(metadata.get());
    EXPECT_EQ(orsa::toUtf8(printable->getPrintTitle()), "Order processing");
    control->owner().setFlowchartMode(true);
    EXPECT_EQ(orsa::toUtf8(printable->getPrintTitle()), "Order processing") << "in flowchart mode too";
    control->owner().setMetadataObject(nullptr);
    EXPECT_EQ(orsa::toUtf8(printable->getPrintTitle()), "") << "a flowchart without one has no title";
    support.reset();
}

}  // namespace
}  // namespace drafel::testing
