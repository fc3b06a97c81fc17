// The save commands of the print service: where they write (the host's file without a
// dialog, or the file the dialog gives), what the dialog proposes, the file's bytes,
// the events around a save and their cancel, and a route map, which is not saved.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../control/flowchart/PaintFixture.h"
#include "EventRecordingContext.h"
#include "editing/print/PrintService.h"
#include "interfaces/CommandIds.h"
#include "pelta/printing.h"
#include "services/command_handler.h"
#include "services/command_state_script.h"
#include "com/connection_point.h"
#include "quent/form_control.h"
#include "services/document_opener.h"
#include "services/file_service.h"
#include "services/ui_script.h"
#include "tavo/list_stream.h"
#include "tavo/stream_objects.h"
#include "tavo/value_objects.h"

namespace drafel::testing {
namespace {

namespace fs = std::filesystem;

// Gives each test the control's own PrintService and an empty working directory that serves as the
// file service's base, so a relative name such as "host.qsh" ends up where read() looks for it.
// Dialogs are answered from the scripted UI and logged there, which lets a test check both the
// written bytes and whether anything was asked.
class SaveCommandsTest : public PaintFixture {
  protected:
    void SetUp() override {
        PaintFixture::SetUp();
        print = control->editingServices.find<PrintService>();
        ASSERT_NE(print, nullptr);
        // The process id keeps test processes that run side by side apart. Tests within one
        // process share the name, so TearDown has to empty the place for the next one.
        work = fs::temp_directory_path() / ("drafel-save-" + std::to_string(::getpid()));
        fs::create_directories(work);
        platform::FileService::from(static_cast<IFileService*>(process->getService(IFileService::iid)))->setBaseDirectory(work);
        ui = platform::UIService::current();
        // The noted files are static and outlive a test. Without the clear, the checks for exactly
        // one entry or for none would count an earlier test's saves.
        platform::DocumentOpener::notedFiles().clear();
        addElement(kRoutePointKind, {10, 10, 110, 60}, u"A");
    }
    void TearDown() override {
        // The overload with an error code does not throw on a failed removal, so the base class's
        // TearDown still runs.
        std::error_code ec;
        fs::remove_all(work, ec);
        PaintFixture::TearDown();
    }

    // Queues one answer for the next file dialog. A dialog that finds no answer queued counts as
    // cancelled, and several tests rely on that.
    void answerFile(const std::string& path) { ui->script().push(platform::UIAnswer::file(path)); }
    std::string read(const std::string& name) const {
        // Binary mode keeps the bytes as they are on disk. A missing file gives an empty string,
        // because the iterators of an unopened stream are at the end at once.
        std::ifstream in(work / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The schema's stored form, as its own save writes it.
    std::string storedForm() {
        tavo::InterfacePtr<IMemoryBlock> block;
        process->createObject(platform::kMemoryBlockClass, IMemoryBlock::iid, block.putVoid());
        tavo::InterfacePtr<IStreamBinding> writer;
        process->createObject(com::guid("E3DDF5CD-4150-41B9-9D92-8B2E7CF39DD5"), IStreamBinding::iid,
                              writer.putVoid());
        // The writer needs its target before the schema is saved through it, so the order is bind,
        // save, close.
        writer->bind(block.get());
        tavo::queryInterface<IListStreamPersist>(&schema())->save(
            tavo::queryInterface<IListOutStreamHolder>(writer.get()).get());
        // Closed before the size is taken, so that anything the writer holds until then is
        // counted.
        writer->close();
        std::string bytes(static_cast<std::size_t>(block->getSize()), '\0');
        // The save has moved the block's position, and the read below must start at the first
        // byte.
        block->rewind();
        block->read(bytes.data(), bytes.size());
        return bytes;
    }
    std::vector<std::string> dialogs() const { return ui->log().lines("dialog"); }

    // Both pointers are borrowed: the control's services and the platform hold the objects, and
    // the fixture frees neither.
    PrintService* print = nullptr;
    platform::UIService* ui = nullptr;
    fs::path work;
};

TEST_F(SaveCommandsTest, SaveWithAHostFileWritesItThroughSfileWithoutADialogAndKeepsTheSchemaFileName) {
    control->owner().setSchemaFileName(orsa::BasicString(u"host.qsh"));
    print->executeSaveCommand(CommandInvocation{kCmdSave, 0});
    EXPECT_TRUE(dialogs().empty());
    EXPECT_EQ(read("host.qsh"), storedForm()) << "the file is the schema's stored form, byte for byte";
    ASSERT_EQ(platform::DocumentOpener::notedFiles().size(), 1u);
    EXPECT_EQ(orsa::toUtf8(platform::DocumentOpener::notedFiles()[0].first.text()), "sfile://host.qsh");
    EXPECT_EQ(platform::DocumentOpener::notedFiles()[0].second, 2);
    EXPECT_EQ(orsa::toUtf8(control->schemaFileName), "host.qsh");
    // The save also sets the default name, which was empty until here, so a later dialog can
    // propose it.
    EXPECT_EQ(orsa::toUtf8(control->defaultFileName), "host.qsh");
}

TEST_F(SaveCommandsTest, SaveAsAsksWithTheSchemaFileFormatAndProposesTheSchemaFileNameElseTheDefault) {
    // The first case has both names and the schema's wins, the second falls back to the default,
    // and the third has neither and proposes an empty path.
    const struct {
        const char16_t* schemaFile;
        const char16_t* defaultFile;
        const char* proposed;
    } cases[] = {{u"host.qsh", u"last.qsh", "host.qsh"}, {u"", u"last.qsh", "last.qsh"}, {u"", u"", ""}};
    for (const auto& c : cases) {
        control->owner().setSchemaFileName(orsa::BasicString(c.schemaFile));
        // Set anew in each round, because every save leaves "chosen.qsh" as the default name.
        // Without this the third case would propose "chosen.qsh" instead of nothing.
        control->owner().setDefaultFileName(orsa::BasicString(c.defaultFile));
        // One answer serves one dialog, so each round queues its own.
        answerFile("chosen.qsh");
        print->executeSaveCommand(CommandInvocation{kCmdSaveAs, 0});
        const FileDialogParams* request = ui->lastFileRequest();
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(request->flags, 0x1au);
        ASSERT_EQ(request->filters.size(), 1u);
        EXPECT_EQ(orsa::toUtf8(request->filters[0].description), orsa::toUtf8(loadModuleText("IDS_FLOWCHART_FORMAT_INTERNAL")));
        EXPECT_EQ(orsa::toUtf8(request->filters[0].mask), "*.qsh");
        EXPECT_EQ(orsa::toUtf8(request->initialPath), c.proposed);
        EXPECT_EQ(orsa::toUtf8(control->defaultFileName), "chosen.qsh");
        EXPECT_EQ(orsa::toUtf8(control->schemaFileName), orsa::toUtf8(orsa::BasicString(c.schemaFile)))
            << "the save never changes the schema file name";
    }
    // All three rounds write the same file, so this reads what the last one left.
    EXPECT_EQ(read("chosen.qsh"), storedForm());
}

TEST_F(SaveCommandsTest, APlainSaveWithoutAHostFileAsksAndACancelledDialogWritesNothing) {
    // No schema file name is set and no answer is queued: the save has to ask, and the dialog
    // counts as cancelled.
    print->executeSaveCommand(CommandInvocation{kCmdSave, 0});
    EXPECT_EQ(dialogs().size(), 1u);
    EXPECT_TRUE(platform::DocumentOpener::notedFiles().empty());
    EXPECT_TRUE(control->defaultFileName.empty());
    // Not even an empty file may remain, so the target must not be opened before the dialog has
    // given a name.
    EXPECT_TRUE(fs::is_empty(work));
}

TEST_F(SaveCommandsTest, ARefusedPathShowsItsErrorAndChangesNothing) {
    // A name set beforehand shows whether the failed save touches it.
    control->owner().setDefaultFileName(orsa::BasicString(u"kept.qsh"));
    // The path climbs out of the base directory chosen in SetUp, which is what gets it refused.
    answerFile("../outside.qsh");
    // Called directly because the test needs the returned bool. The failure comes back as false
    // and one logged "exception" line, not as an exception thrown at the caller.
    EXPECT_FALSE(print->saveSchemaToFile(true));
    EXPECT_EQ(ui->log().lines("exception").size(), 1u);
    EXPECT_EQ(orsa::toUtf8(control->defaultFileName), "kept.qsh");
    EXPECT_TRUE(platform::DocumentOpener::notedFiles().empty());
}

TEST_F(SaveCommandsTest, ARouteMapIsNotSavedNothingIsAskedOrOpenedAndNoNameChanges) {
    showRouteMap();
    // With a host name the plain save would need no dialog, so the loop covers both ways: kCmdSave
    // would write at once and the other two would ask.
    control->owner().setSchemaFileName(orsa::BasicString(u"host.qsh"));
    for (const auto& command : {kCmdSave, kCmdSaveAs, kCmdSaveAsOther})
        print->executeSaveCommand(CommandInvocation{command, 0});
    EXPECT_TRUE(dialogs().empty());
    EXPECT_TRUE(fs::is_empty(work)) << "the host's file is not even opened";
    EXPECT_TRUE(control->defaultFileName.empty());
    EXPECT_TRUE(platform::DocumentOpener::notedFiles().empty());
}

TEST_F(SaveCommandsTest, TheSaveCommandsAreEnabledExactlyWhileOutputIs) {
    // Of the three output values just 2 disables the commands; 0 and 1 both leave them enabled.
    for (std::int32_t output : {0, 1, 2}) {
        control->useOutput = output;
        for (const auto& command : {kCmdSave, kCmdSaveAs, kCmdSaveAsOther}) {
            // makeObject hands over one reference, which the Release at the end of the round gives
            // back.
            auto* state = com::makeObject<platform::ScriptedCommandState>();
            state->setCommand(command);
            // Asserted first, so that a command without a gate is told apart from one whose state
            // is computed wrongly.
            ASSERT_TRUE(print->gateOf(command));
            print->updateState(*state);
            EXPECT_EQ(state->enabled(), output != 2) << "output " << output << ", command " << command.number;
            static_cast<ICommandUIState*>(state)->Release();
        }
    }
}

// The events through a fake context whose handler may cancel.
TEST_F(SaveCommandsTest, Event3SaysWhetherTheCommandIsSaveAsAndEvent4FollowsOnlyASaveThatWrote) {
    // The fake context wraps the control's own, so this second service works on the same control
    // while its events land in events.raised.
    EventRecordingContext events(control->editContext);
    PrintService service(events);
    control->owner().setSchemaFileName(orsa::BasicString(u"host.qsh"));
    const struct {
        tavo::CompositeID command;
        // kCmdSaveAsOther opens a dialog too but reports false: the flag tells which command ran,
        // not whether the user was asked.
        bool saveAs;
    } cases[] = {{kCmdSave, false}, {kCmdSaveAs, true}, {kCmdSaveAsOther, false}};
    for (const auto& c : cases) {
        events.raised.clear();
        // The plain save goes to the host file and takes no answer. One queued for it would stay
        // behind and be used by the last save below, which needs an empty queue to be cancelled.
        if (c.command != kCmdSave) answerFile("chosen.qsh");
        service.executeSaveCommand(CommandInvocation{c.command, 0});
        ASSERT_EQ(events.raised.size(), 2u) << c.command.number;
        EXPECT_EQ(events.raised[0].id, 3);
        ASSERT_EQ(events.raised[0].values.size(), 2u);
        EXPECT_EQ(events.raised[0].values[0].getBoolean(), c.saveAs) << c.command.number;
        EXPECT_FALSE(events.raised[0].values[1].getBoolean()) << "the cancel flag starts false";
        EXPECT_EQ(events.raised[1].id, 4);
        EXPECT_TRUE(events.raised[1].values.empty());
    }
    events.raised.clear();
    service.executeSaveCommand(CommandInvocation{kCmdSaveAs, 0});  // the dialog is cancelled
    // Event 3 remains because it is raised before the dialog opens; event 4 waits for a written
    // file.
    ASSERT_EQ(events.raised.size(), 1u) << "no event 4 after a cancelled dialog";
}

TEST_F(SaveCommandsTest, AHandlerThatCancelsStopsTheSaveAndEvent4) {
    EventRecordingContext events(control->editContext);
    events.handler = [](std::int32_t, std::vector<tavo::Value>& values) {
        // Handlers cancel by changing the second value in place. The size check is needed because
        // event 4 comes with no values at all.
        if (values.size() > 1) values[1] = tavo::Value(true);
    };
    PrintService service(events);
    // With a host file there is no dialog to fail, so the handler's flag is the one thing that can
    // stop this save.
    control->owner().setSchemaFileName(orsa::BasicString(u"host.qsh"));
    service.executeSaveCommand(CommandInvocation{kCmdSave, 0});
    EXPECT_EQ(events.raised.size(), 1u);
    EXPECT_TRUE(fs::is_empty(work));
    EXPECT_TRUE(control->defaultFileName.empty());
}

TEST_F(SaveCommandsTest, Event5HasCode1ForThePreviewAnd0ForPrintAndACancelStopsThePrint) {
    pelta::PrinterEntry office;
    office.name = u"Office";
    // The printer list is a single shared instance, so the test clears it at its end to leave no
    // printer for the tests that follow.
    pelta::Printers::instance().install(office);
    EventRecordingContext events(control->editContext);
    PrintService service(events);
    service.executePrintCommand(CommandInvocation{kCmdPrintPreview, 0});
    service.executePrintCommand(CommandInvocation{kCmdPrint, 0});
    ASSERT_EQ(events.raised.size(), 2u);
    EXPECT_EQ(events.raised[0].id, 5);
    // The first value is the print-mode enumeration's, made by its value factory.
    const auto printMode = [](const tavo::Value& value) {
        // The object must answer both interfaces: one gives the code, the other the type id that
        // shows which enumeration it belongs to. A preview reads as the type id followed by " 1".
        // Any other object gives a plain sentence, so a failed comparison explains itself.
        auto enumeration = tavo::queryInterface<IEnumerationValue>(value.getObject());
        auto asValue = tavo::queryInterface<tavo::IValue>(value.getObject());
        if (!enumeration || !asValue || !asValue->getTypeId()) return std::string("not an enumeration value");
        return com::toString(*asValue->getTypeId()) + " " + std::to_string(enumeration->getCode());
    };
    const std::string mode = com::toString(tavo::kPrintModeTypeId);
    EXPECT_EQ(printMode(events.raised[0].values[0]), mode + " 1") << "a preview";
    EXPECT_EQ(printMode(events.raised[1].values[0]), mode + " 0") << "a print";
    const auto asked = ui->log().lines("print");
    EXPECT_NE(std::find(asked.begin(), asked.end(), "print: preview with dialog"), asked.end());
    EXPECT_NE(std::find(asked.begin(), asked.end(), "print: print with dialog"), asked.end());

    // The lines of the two runs above would otherwise make the check for an empty print log fail.
    ui->log().clear();
    events.handler = [](std::int32_t, std::vector<tavo::Value>& values) {
        if (values.size() > 1) values[1] = tavo::Value(true);
    };
    service.executePrintCommand(CommandInvocation{kCmdPrint, 0});
    EXPECT_TRUE(ui->log().lines("print").empty()) << "a cancelled print asks the platform nothing";
    pelta::Printers::instance().clear();
}

// A script handler advised on the control itself: it cancels the events it is told to.
class CancellingHandler : public com::ComObjectRoot, public IControlEvents {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<CancellingHandler, IControlEvents>(), com::endOfMap()};
        return map;
    }
    bool fireEvent(std::int32_t eventIndex, std::vector<tavo::Value>& values) override {
        // Recorded before the cancel, so cancelled events appear in the list as well.
        seen.push_back(eventIndex);
        if (cancel && values.size() > 1) values[1] = tavo::Value(true);
        // The result is the same whether or not the event is cancelled; the decision travels back
        // in the values alone.
        return true;
    }
    std::vector<std::int32_t> seen;
    bool cancel = true;
};

TEST_F(SaveCommandsTest, AHandlerOfTheControlCancelsItsSaveAndItsPrint) {
    pelta::PrinterEntry office;
    office.name = u"Office";
    pelta::Printers::instance().install(office);
    control->setMode(1);
    // The pointer carries makeObject's reference until the Release at the end, so the test can
    // read seen and switch cancel while the control calls the handler.
    auto* handler = com::makeObject<CancellingHandler>();
    auto container = tavo::queryInterface<IConnectionPointContainer>(object.get());
    tavo::InterfacePtr<IConnectionPoint> point;
    ASSERT_EQ(container->FindConnectionPoint(IControlEvents::iid, point.put()), S_OK);
    // Advise fills the cookie, and Unadvise needs it to find this connection again.
    std::uint32_t cookie = 0;
    ASSERT_EQ(point->Advise(static_cast<IControlEvents*>(handler), &cookie), S_OK);
    // The commands enter through the control's own handler interface, so the whole way from
    // command to advised handler is covered, not just the service.
    auto commands = tavo::queryInterface<ICommandHandler>(object.get());
    control->owner().setSchemaFileName(orsa::BasicString(u"host.qsh"));

    commands->executeCommand(CommandInvocation{kCmdSave, 0});
    commands->executeCommand(CommandInvocation{kCmdPrint, 0});
    // 3 comes from the save and 5 from the print. There is no 4, since nothing was written.
    EXPECT_EQ(handler->seen, (std::vector<std::int32_t>{3, 5}));
    EXPECT_TRUE(fs::is_empty(work)) << "the save was cancelled";
    EXPECT_TRUE(ui->log().lines("print").empty()) << "the print was cancelled";

    handler->cancel = false;
    commands->executeCommand(CommandInvocation{kCmdSave, 0});
    // The list is not cleared in between: the first two numbers are the cancelled commands, and 3
    // and 4 belong to the save that went through.
    EXPECT_EQ(handler->seen, (std::vector<std::int32_t>{3, 5, 3, 4}));
    EXPECT_TRUE(fs::exists(work / "host.qsh"));
    point->Unadvise(cookie);
    handler->Release();
    pelta::Printers::instance().clear();
}

}  // namespace
}  // namespace drafel::testing
