// The page setup dialog run by the print service over the stand-in's form and printer
// list: the printer it selects and the DEVNAMES it builds, the choice lists, what the
// form's answers write into the device mode, and what OK and Cancel leave in the
// schema's print settings.
#include <string>
#include <vector>

#include "PrintSettingsFixture.h"
#include "../FakeEditContext.h"
#include "editing/print/FlowchartPageSetupDialog.h"
#include "editing/print/PrintRecords.h"
#include "editing/print/PrintService.h"
#include "interfaces/UndoInterfaces.h"
#include "pelta/printing.h"
#include "quent/form.h"
#include "quent/form_control.h"
#include "schemamodel/schema_interfaces.h"
#include "services/ui_script.h"
#include "tavo/os_detail.h"
#include "tavo/value_objects.h"

namespace drafel::testing {
namespace {

// The dialog is tested in two ways. runDialog() builds a FlowchartPageSetupDialog by hand and
// keeps it in dialog, so that its lists, device mode and DEVNAMES can be read after the form has
// ended; other tests call PrintService and look at the stored settings and the undo name. In both
// cases the answers are queued first, the form's before those of the messages, and are used up
// while the dialog runs. The printer list is one shared instance, filled by each test and cleared
// in TearDown.
class PageSetupTest : public PrintSettingsFixture {
  protected:
    void SetUp() override {
        PaintFixture::SetUp();
        print = control->editingServices.find<PrintService>();
        ASSERT_NE(print, nullptr);
        ui = platform::UIService::current();
        // Settings 0 to 18 start empty, so a test can tell from isNumber() whether a setting was
        // written at all.
        for (std::int32_t index = 0; index <= 18; ++index) setPrintSetting(index, tavo::Value());
    }
    void TearDown() override {
        // The dialog was given the control's printable, so it is released before the base takes
        // the control down.
        dialog.reset();
        // The list outlives the test. A printer left in it would shift the indexes and the default
        // printer of the next one.
        pelta::Printers::instance().clear();
        PaintFixture::TearDown();
    }
    static void install(const pelta::PrinterEntry& entry) { pelta::Printers::instance().install(entry); }
    void answer(const std::string& words) {
        std::string error;
        auto parsed = platform::UIAnswer::parse(words, &error);
        ASSERT_TRUE(parsed) << error;
        ui->script().push(*parsed);
    }
    // A dialog of the control, prepared as the service prepares it, run with the form's
    // answer and then the answers of the messages it shows.
    bool runDialog(const std::string& formAnswer, const orsa::BasicString& printerName = {},
                   const std::vector<std::string>& later = {}) {
        // adopt takes over the reference from create. Assigning here also lets go of the dialog of
        // an earlier run, so controller(), element() and devMode() speak of the latest one.
        dialog = tavo::InterfacePtr<IPageSetupRecord>::adopt(FormDialogBase::create<FlowchartPageSetupDialog>(
            PageSetupChoices{}, FlowchartPageSetupDialog::printerDependentElements()));
        if (!dialog) return false;
        dialog->setPrintable(tavo::queryInterface<IPrintable>(control->editContext.printable()).get());
        // The name must be set before run(), because the printer is selected while the form is
        // being initialised. An empty name selects the first printer.
        controller().setPrinterName(printerName);
        answer(formAnswer);
        for (const std::string& words : later) answer(words);
        // Returns after the form has ended, so the answers have to be in the queue by now. False
        // stands for a cancelled form as well as for one that did not open.
        return dialog->run();
    }
    // The downcast holds because this fixture puts nothing but a FlowchartPageSetupDialog into
    // dialog. One must have been created before this is called.
    FlowchartPageSetupDialog& controller() { return *static_cast<FlowchartPageSetupDialog*>(dialog.get()); }
    // The result is written through an IUnknown** and then used as an Interface pointer, so the id
    // asked for has to be that of the template argument.
    template <class Interface>
    tavo::InterfacePtr<Interface> element(std::int32_t id) {
        tavo::InterfacePtr<Interface> found;
        controller().view()->findElement(reinterpret_cast<IUnknown**>(found.put()), id, Interface::iid);
        return found;
    }
    // Returns a copy, which stays valid after the block is unlocked. Without a block the result is
    // all zeros and not a failure.
    DEVMODEW devMode() {
        const LockedBlock<DEVMODEW> locked(dialog->getPageSetupDlg()->hDevMode);
        return locked.get() ? *locked.get() : DEVMODEW{};
    }
    // An empty name means that there is no step to undo.
    std::string undoName() {
        orsa::BasicString name;
        control->getUndoName(name);
        return orsa::toUtf8(name);
    }

    PrintService* print = nullptr;
    platform::UIService* ui = nullptr;
    tavo::InterfacePtr<IPageSetupRecord> dialog;
};

TEST_F(PageSetupTest, ThePrinterNameMatchesExactlyElseTheFirstPrinterIsSelected) {
    // The order of installation gives the index: Alpha 0, Beta 1, Gamma 2. "beta" and "Bet" end at
    // 0, so case counts and a prefix is not enough.
    for (const char16_t* name : {u"Alpha", u"Beta", u"Gamma"}) install(printer(name));
    const struct {
        const char16_t* name;
        std::int32_t selected;
    } cases[] = {{u"Beta", 1}, {u"Gamma", 2}, {u"beta", 0}, {u"Bet", 0}, {u"Zeta", 0}, {u"", 0}};
    for (const auto& c : cases) {
        // The result is ignored, since a cancelled form answers false; the selection can still be
        // read from the controller.
        runDialog("form Cancel", orsa::BasicString(c.name));
        EXPECT_EQ(controller().currentPrinter(), c.selected) << orsa::toUtf8(orsa::BasicString(c.name));
    }
}

TEST_F(PageSetupTest, TheDevNamesHoldsTheThreeNamesAtTheirOffsetsAndIsTwiceTheLengthsPlus14Bytes) {
    // Without default records the DEVNAMES built from the enumeration stays.
    pelta::PrinterEntry entry = printer(u"Plotter");
    entry.driver = u"drv";
    entry.port = u"USB2:";
    // Missing default records also raise a message, which is what the later "ok" answers.
    entry.defaultsAvailable = false;
    install(printer(u"Office"));
    install(entry);
    // With two printers the last index is 1, so a choice of 5 becomes 1.
    runDialog("form Cancel choose.2=5", {}, {"ok"});  // one beyond the last selects the last
    EXPECT_EQ(controller().currentPrinter(), 1);
    HGLOBAL names = dialog->getPageSetupDlg()->hDevNames;
    // The names have 3, 7 and 5 characters, 30 bytes in UTF-16. The 14 bytes more are the four
    // 16-bit members of DEVNAMES and three closing nulls of two bytes, 44 in all.
    EXPECT_EQ(GlobalSize(names), 2u * (3 + 7 + 5) + 14);
    const LockedBlock<DEVNAMES> locked(names);
    ASSERT_NE(locked.get(), nullptr);
    // Offsets count characters and not bytes: the 8 bytes of the header are 4 characters, so the
    // first string starts at 4.
    EXPECT_EQ(locked.get()->wDriverOffset, 4);
    EXPECT_EQ(locked.stringAt(locked.get()->wDriverOffset), u"drv");
    EXPECT_EQ(locked.stringAt(locked.get()->wDeviceOffset), u"Plotter");
    EXPECT_EQ(locked.stringAt(locked.get()->wOutputOffset), u"USB2:");
    EXPECT_EQ(locked.get()->wDefault, 0) << "the first printer installed is the default";
}

TEST_F(PageSetupTest, APrinterWithoutDefaultRecordsIsReportedAndDisablesItsElements) {
    pelta::PrinterEntry broken = printer(u"Broken");
    broken.defaultsAvailable = false;
    install(broken);
    // The "ok" acknowledges the message and does not confirm the form; the false comes from the
    // form's Cancel.
    EXPECT_FALSE(runDialog("form Cancel", {}, {"ok"}));
    const auto messages = ui->log().lines("message");
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.front().find("IDS_PRINTERROR_SELECTOTHERPRINTER"), std::string::npos);
    for (std::int32_t id : FlowchartPageSetupDialog::printerDependentElements())
        EXPECT_FALSE(element<IControlAppearance>(id)->isEnabled()) << "element " << id;
    // The printer list must stay usable, or no other printer could be chosen after the message.
    EXPECT_TRUE(element<IControlAppearance>(PageSetupDialog::kPrinterList)->isEnabled());
}

TEST_F(PageSetupTest, ANegativeSelectionChangesNothingAndTheListReturnsToTheCurrentPrinter) {
    for (const char16_t* name : {u"Alpha", u"Beta"}) install(printer(name));
    // The name selects Alpha at 0, the first choice moves to Beta at 1, and -1 is turned down. The
    // list has to show 1 again, or it would disagree with the current printer.
    runDialog("form Cancel choose.2=1 choose.2=-1", orsa::BasicString(u"Alpha"));
    EXPECT_EQ(controller().currentPrinter(), 1);
    EXPECT_EQ(element<IListElement>(PageSetupDialog::kPrinterList)->getCurrentIndex(), 1);
    // The same refusal without the form: the method itself answers false and keeps the printer.
    EXPECT_FALSE(controller().selectPrinter(-1));
    EXPECT_EQ(controller().currentPrinter(), 1);
}

TEST_F(PageSetupTest, TheDuplexListReadsSimplexShortEdgeLongEdgeAsThePrinter) {
    install(printer(u"Office"));
    runDialog("form Cancel");
    auto list = element<IListElement>(PageSetupDialog::kDuplexList);
    std::vector<std::int32_t> codes;
    for (std::int32_t i = 0; i < list->getItems()->count(); ++i) {
        // Starts at a value that is no duplex code, so an entry that could not be converted would
        // show in the comparison.
        std::int32_t code = -1;
        EXPECT_TRUE(enumerationCode(list->getItems()->item(i).value, code));
        codes.push_back(code);
    }
    // The codes are those of dmDuplex, where 2 is the long edge and 3 the short edge. A row is
    // therefore not its code: row 1 holds 3 and row 2 holds 2. The last entry, 4, leaves the
    // duplex to the printer.
    EXPECT_EQ(codes, (std::vector<std::int32_t>{1, 3, 2, 4}));
}

TEST_F(PageSetupTest, PapersAndSourcesFollowTheDeviceModeAndAPrinterWithoutSourcesHasAnEmptyList) {
    pelta::PrinterEntry entry = printer(u"Office");
    // Windows hands out paper names in slots of 64 characters, and a name that fills its slot has
    // no closing null. Reading on to a null would run into the next name.
    const std::u16string full(64, u'x');
    // A4 appears in rows 0 and 2, so the index shows which of two equal ids wins.
    entry.papers = {{DMPAPER_A4, u"A4"}, {DMPAPER_LETTER, full}, {DMPAPER_A4, u"A4 wide"}};
    entry.bins.clear();
    install(entry);
    runDialog("form Cancel");
    auto papers = element<IListElement>(PageSetupDialog::kPaperList);
    EXPECT_EQ(papers->getCurrentIndex(), 2) << "the later of two papers with the device mode's id";
    EXPECT_EQ(std::u16string(papers->getItems()->item(1).text.view()), full) << "64 units whole, no overrun";
    EXPECT_EQ(controller().binCount(), 0);
    EXPECT_EQ(element<IListElement>(PageSetupDialog::kSourceList)->getItems()->count(), 0);
    // A printer without sources is an ordinary case and must not be reported as an error.
    EXPECT_TRUE(ui->log().lines("exception").empty());

    // A choice outside the lists writes nothing.
    ASSERT_TRUE(runDialog("form OK choose.5=-1 choose.5=3 choose.7=0"));
    // With three papers, -1 and 3 both lie outside rows 0 to 2, and row 0 does not exist in the
    // empty source list. The device mode keeps the paper and source it had.
    EXPECT_EQ(devMode().dmPaperSize, DMPAPER_A4);
    EXPECT_EQ(devMode().dmDefaultSource, DMBIN_AUTO);
}

TEST_F(PageSetupTest, LandscapeWritesTheOrientationAloneAndDuplexFourIsNeverWritten) {
    pelta::PrinterEntry entry = printer(u"Office");
    // Flags and duplex start at zero, so whatever the dialog writes into them can be seen.
    entry.settings.dmFields = 0;
    entry.settings.dmDuplex = 0;
    install(entry);
    // Row 3 of the duplex list is code 4. It is kept in the choices, but dmDuplex stays 0 and its
    // flag stays clear.
    ASSERT_TRUE(runDialog("form OK option.9=1 choose.23=3"));
    EXPECT_EQ(devMode().dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(devMode().dmFields, 0u) << "neither the orientation nor the duplex flag";
    EXPECT_EQ(devMode().dmDuplex, 0);
    EXPECT_EQ(controller().getChoices()->duplex, 4);

    // Row 2 is code 2, a real duplex mode, so this time both the value and its flag are written.
    // The run uses a new dialog, so nothing of the landscape choice is carried over.
    ASSERT_TRUE(runDialog("form OK choose.23=2"));
    EXPECT_EQ(devMode().dmDuplex, 2) << "long edge";
    EXPECT_EQ(devMode().dmFields, DM_DUPLEX);
}

TEST_F(PageSetupTest, MarginsShowAsWholeMillimetresAndAnUnknownFitModeAsZero) {
    install(printer(u"Office"));
    // Setting 7 is the left margin in millimetres and setting 16 the fit mode; the record counts
    // in hundredths of a millimetre.
    setPrintSetting(7, tavo::Value(12.0));
    setPrintSetting(16, tavo::Value(5.0));
    ASSERT_TRUE(runDialog("form OK 15=7.9"));
    const PAGESETUPDLGW& record = *dialog->getPageSetupDlg();
    EXPECT_EQ(record.rtMargin.left, 1200) << "12 mm show as 1200 hundredths";
    EXPECT_EQ(record.rtMargin.top, 700) << "a form's 7.9 mm is taken as 7";
    EXPECT_EQ(controller().getChoices()->fitMode, 0) << "fit mode 5 shows as 0 and is taken back as 0";

    // Written into the record after the form has ended, because the form gives whole millimetres.
    // Storing reads the record, and 1234 divided by 100 is cut to 12.
    dialog->getPageSetupDlg()->rtMargin.right = 1234;
    print->storePageSetupResult(*dialog);
    EXPECT_EQ(printSetting(9).getNumber(), 12.0) << "1234 hundredths store as 12";
    // The 7.9 typed for the top margin was cut to 7 on its way into the record, 700 hundredths,
    // and comes back as 7.
    EXPECT_EQ(printSetting(6).getNumber(), 7.0);
}

TEST_F(PageSetupTest, ARecordWithoutPrinterRecordsIsNotFilled) {
    install(printer(u"Office"));
    setPrintSetting(7, tavo::Value(12.0));
    dialog = tavo::InterfacePtr<IPageSetupRecord>::adopt(FormDialogBase::create<FlowchartPageSetupDialog>(
        PageSetupChoices{}, FlowchartPageSetupDialog::printerDependentElements()));
    // The dialog was created but not run, so no printer has been selected and no printer records
    // exist. The call gives up before the 12 mm of setting 7 reach the record, and the left margin
    // stays 0.
    EXPECT_FALSE(print->applyPrintSettingsToDevice(dialog.get()));
    EXPECT_EQ(dialog->getPageSetupDlg()->rtMargin.left, 0);
    EXPECT_EQ(dialog->getPageSetupDlg()->lStructSize, 84u);
}

TEST_F(PageSetupTest, OkIsOneUndoStepWithTheDialogsChoicesAndCancelChangesNothing) {
    install(printer(u"Office"));
    // The form is filled in before it is cancelled, so the empty settings below show that the
    // entries were dropped.
    answer("form Cancel 12=30 33=2");
    EXPECT_FALSE(print->showPageSetupDialog(false));
    for (std::int32_t index : {7, 16, 17}) EXPECT_FALSE(printSetting(index).isNumber()) << "setting " << index;
    EXPECT_EQ(undoName(), "");

    // Fields 12, 15, 17 and 19 are the four margins. The duplex list is left alone, so its code 4
    // is what setting 17 receives.
    answer("form OK 12=10 15=10 17=10 19=10 33=1 option.9=1 36=true");
    EXPECT_TRUE(print->showPageSetupDialog(false));
    for (std::int32_t index : {6, 7, 8, 9}) EXPECT_EQ(printSetting(index).getNumber(), 10.0) << "margin " << index;
    EXPECT_EQ(printSetting(16).getNumber(), 1.0);
    EXPECT_EQ(printSetting(1).getNumber(), 2.0) << "landscape";
    EXPECT_EQ(printSetting(13).getNumber(), 1.0);
    EXPECT_EQ(printSetting(17).getNumber(), 4.0) << "the duplex of the printer";
    EXPECT_EQ(undoName(), "IDS_UNDO_CHANGE_PRINT_PARAMS");
    // One undo must empty the history. If each setting had been a step of its own, a name would
    // remain.
    control->undo();
    EXPECT_EQ(undoName(), "") << "one step";
    EXPECT_FALSE(printSetting(7).isNumber()) << "the undo restores the settings";
}

TEST_F(PageSetupTest, OpenedFromPrintTheFirstSelectionAsksAndCancelClosesTheForm) {
    install(printer(u"Office"));
    answer("form OK");
    // The second answer goes to the message that the first printer selection shows. Cancelling it
    // closes the form, so the call is false although the form's own answer is OK.
    answer("cancel");
    EXPECT_FALSE(print->pageSetupFromPrint(true));
    const auto messages = ui->log().lines("message");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("IDS_PRINTERROR_ERRORLOADPRINTER_CHARACTERISTICS"), std::string::npos);
}

TEST_F(PageSetupTest, ThePrinterPropertiesKeepTheDeviceModeWhenCancelledAndReplaceItOnOk) {
    install(printer(u"Office"));
    // This answers the first properties dialog only. The second finds no such answer and counts as
    // confirmed.
    pelta::Printers::instance().answerPropertiesDialog(IDCANCEL);
    runDialog("form Cancel");
    // The handles are compared, not the contents: a cancelled dialog has to leave the very same
    // block in place.
    const HGLOBAL before = dialog->getPageSetupDlg()->hDevMode;
    // The form has already ended, so the button's command is given straight to the controller.
    controller().onElementCommand(PageSetupDialog::kPropertiesButton, 0, nullptr);
    EXPECT_EQ(dialog->getPageSetupDlg()->hDevMode, before);
    controller().onElementCommand(PageSetupDialog::kPropertiesButton, 0, nullptr);
    EXPECT_NE(dialog->getPageSetupDlg()->hDevMode, before);
    // The new block must be a readable device mode too, not merely another handle.
    EXPECT_EQ(devMode().dmPaperSize, DMPAPER_A4);
}

TEST_F(PageSetupTest, AFailedEnumerationIsShownWithTheSystemsTextAndWithoutPrintersTheFormDoesNotOpen) {
    install(printer(u"Office"));
    // The text is registered under the same code that the enumeration then fails with, so the
    // message shown can be recognised.
    tavo::set_os_detail(1722, orsa::BasicString(u"The spooler is not running."));
    pelta::Printers::instance().failEnumeration(1722);
    EXPECT_FALSE(runDialog("form OK"));
    const auto shown = ui->log().lines("exception");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("The spooler is not running."), std::string::npos) << shown[0];
    // Without a printer the initialisation fails, so the result is false and the OK in the queue
    // has no effect.
    EXPECT_EQ(ui->log().lines("form").back(), "form: initialisation failed");
}

// The service against a fake context: on OK the undo step comes first, then the redraw
// and the host's command state; a cancelled dialog asks the context nothing.
TEST_F(PageSetupTest, OnOkTheServiceRecordsItsStepThenRedrawsAndRefreshesTheCommands) {
    install(printer(u"Office"));
    FakeEditContext fake;
    // A second service on the recording context, apart from the control's own, so that the list of
    // calls holds nothing but what this dialog caused.
    PrintService service(fake);
    answer("form Cancel");
    EXPECT_FALSE(service.showPageSetupDialog(false));
    EXPECT_TRUE(fake.calls.empty());
    answer("form OK 12=5");
    EXPECT_TRUE(service.showPageSetupDialog(false));
    // The whole list is compared, so an extra call or another order would fail as well.
    EXPECT_EQ(fake.calls,
              (std::vector<std::string>{"undo IDS_UNDO_CHANGE_PRINT_PARAMS", "redraw", "command state"}));
    EXPECT_EQ(service.printerDevice(), pixan::_VDC{}) << "the printer device is made again when next used";
}

}  // namespace
}  // namespace drafel::testing
