// The print service's commands: the save commands with their events, and the state
// of the output commands.
#include <vector>

#include "editing/print/PageSetupDialog.h"
#include "editing/print/PrintService.h"
#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "foundation/PrinterCheck.h"
#include "foundation/ServiceGetters.h"
#include "interfaces/CommandIds.h"
#include "schemamodel/schema_interfaces.h"
#include "services/file_service.h"
#include "services/ui_service.h"
#include "tavo/list_stream.h"
#include "tavo/resource_bundle.h"
#include "tavo/stream_objects.h"
#include "tavo/value_objects.h"

namespace drafel {

namespace {

// The control's script event before a print or preview.
constexpr std::int32_t kBeforePrintEvent = 5;
// The control's script events around a save.
constexpr std::int32_t kBeforeSaveEvent = 3;
constexpr std::int32_t kAfterSaveEvent = 4;
// The save dialog: a file to save to, with the overwrite prompt, the path-must-exist
// check and hidden read-only box.
constexpr std::uint32_t kSaveDialogFlags = 0x1a;
// The class of the list-stream writer.
constexpr GUID kListStreamWriterClass = com::guid("E3DDF5CD-4150-41B9-9D92-8B2E7CF39DD5");

using Family = CommandFamily<PrintService>;

// The flag sits at index 1 of the same vector that went to raiseControlEvent, so a handler's
// answer can be read once that call has returned. A vector with fewer than two values counts as
// not cancelled.
bool cancelled(const std::vector<tavo::Value>& values) { return values.size() > 1 && values[1].getBoolean(); }

}  // namespace

const std::vector<Family>& PrintService::commandFamilies() const {
    // Built on the first call and shared by all instances of the service. The handlers capture
    // nothing and receive the service as a parameter, so the shared table holds no pointer to any
    // one of them.
    static const std::vector<Family> families = {
        {{kCmdPrint, kCmdPrintPreview}, CommandGate::always,
         [](PrintService& s, const CommandInvocation& command) { s.executePrintCommand(command); },
         [](PrintService& s, ICommandUIState& state) { s.updateOutputCommandState(state); }},
        {{kStdCommand22}, CommandGate::always, [](PrintService& s, const CommandInvocation&) { s.executePrintSetup(); },
         [](PrintService& s, ICommandUIState& state) { s.updateOutputCommandState(state); }},
        {{kStdCommand23}, CommandGate::always, [](PrintService& s, const CommandInvocation&) { s.showPageSetupDialog(false); },
         [](PrintService& s, ICommandUIState& state) { s.updateOutputCommandState(state); }},
        {{kCmdSave, kCmdSaveAs, kCmdSaveAsOther}, CommandGate::always,
         [](PrintService& s, const CommandInvocation& command) { s.executeSaveCommand(command); },
         [](PrintService& s, ICommandUIState& state) { s.updateOutputCommandState(state); }},
    };
    return families;
}

void PrintService::updateOutputCommandState(ICommandUIState& state) { state.setEnabled(context_.isOutputEnabled()); }

// The event comes before the printer check, so a script handler runs, and can cancel, even where
// no printer is installed.
void PrintService::executePrintCommand(const CommandInvocation& command) {
    const bool preview = command.command == kCmdPrintPreview;
    // The position of the values matters: the mode comes first, and cancelled() reads the flag
    // from the second place. The flag starts as false, so an event that nobody answers lets the
    // print go on.
    std::vector<tavo::Value> values{enumerationValue(tavo::kPrintModeTypeId, tavo::kPrintModeTypeId, preview ? 1 : 0),
                                    tavo::Value(false)};
    context_.raiseControlEvent(kBeforePrintEvent, values);
    if (cancelled(values)) return;
    if (!checkPrintersInstalled()) return;
    if (IUIService* ui = getUIService()) ui->print(context_.printable(), preview, false);
}

void PrintService::executePrintSetup() {
    if (!checkPrintersInstalled()) return;
    if (IUIService* ui = getUIService()) ui->printSetup(context_.printable());
}

void PrintService::executeSaveCommand(const CommandInvocation& command) {
    std::vector<tavo::Value> values{tavo::Value(command.command == kCmdSaveAs), tavo::Value(false)};
    context_.raiseControlEvent(kBeforeSaveEvent, values);
    if (cancelled(values)) return;
    // Both 'save as' commands ask for a path, but the event's first value is true for kCmdSaveAs
    // alone. A handler therefore sees false for kCmdSaveAsOther although a dialog follows.
    const bool ask = command.command == kCmdSaveAs || command.command == kCmdSaveAsOther;
    // False covers a closed dialog, a refused path and a missing service or interface alike; in
    // all these cases the closing event is left out.
    if (!saveSchemaToFile(ask)) return;
    std::vector<tavo::Value> none;
    context_.raiseControlEvent(kAfterSaveEvent, none);
}

bool PrintService::saveSchemaToFile(bool askForPath) {
    IGraphicalSchema* schema = context_.flowchartSchema();
    if (!schema) return false;
    const orsa::BasicString schemaFile = context_.schemaFileName();
    tavo::URL target;
    // A plain save goes straight to the known file under the scheme "sfile". A schema that has no
    // file name yet takes the dialog route even when the caller did not ask for one, and its
    // target then has the scheme "file".
    if (!askForPath && !schemaFile.empty()) {
        target = tavo::URL(orsa::BasicString(u"sfile"), schemaFile);
    } else {
        IUIService* ui = getUIService();
        if (!ui) return false;
        FileDialogParams request(kSaveDialogFlags);
        request.filters.push_back({loadModuleText("IDS_FLOWCHART_FORMAT_INTERNAL"), orsa::BasicString(u"*.qsh")});
        request.title = tavo::load_module_wstring("dorvo", "IDS_FILEDLG_SAVE");
        request.initialPath = schemaFile.empty() ? context_.defaultFileName() : schemaFile;
        // Leaving here on a closed dialog or an empty choice comes before the stream is opened, so
        // the chosen target has not been touched.
        if (!ui->fileDialog(request, 0, 0) || request.chosenFiles.empty()) return false;
        target = tavo::URL(orsa::BasicString(u"file"), request.chosenFiles.front());
    }

    IFileService* files = getFileService();
    if (!files) return false;
    tavo::InterfacePtr<IUnknown> opened;
    try {
        // The try block encloses the opening alone: a tavo::Exception thrown later, while the
        // schema is being written, goes on to the caller.
        opened = tavo::InterfacePtr<IUnknown>::adopt(files->openStream(target, kOpenForWriting));
    } catch (const tavo::Exception& error) {
        // A refused or unwritable path: the user hears why, and nothing was saved.
        if (IUIService* ui = getUIService()) ui->reportException(error, 0, true, 0, ExceptionReportOptions{});
        return false;
    }
    auto stream = tavo::queryInterface<IMemoryBlock>(opened.get());
    if (!stream) return false;

    tavo::InterfacePtr<IStreamBinding> binding;
    createStreamBinding(binding, kListStreamWriterClass);
    auto writer = tavo::queryInterface<IListOutStreamHolder>(binding.get());
    auto persist = tavo::queryInterface<IListStreamPersist>(schema);
    // The writer is a second interface of the binding, and the binding writes into the opened
    // stream. All parts are checked and bound before beginSave, so a missing one ends the save
    // before the schema's extension has been told of it.
    if (!binding || !writer || !persist || !binding->bind(stream.get())) return false;
    tavo::InterfacePtr<IUnknown> properties;
    schema->getViewProperties(properties.put());
    auto extension = tavo::queryInterface<ISchemaExtension>(properties.get());
    // The extension is optional. When present, its two calls enclose both the writing and the
    // closing of the binding, so keep new writing steps between them.
    if (extension) extension->beginSave();
    persist->save(writer.get());
    // Keep this order: save into the writer, close the binding, then flush the file stream beneath
    // it. Anything the binding still held at the flush would miss it.
    binding->close();
    if (extension) extension->endSave();
    // A stream that does not offer IFileStream is simply not flushed, and the save still counts as
    // done.
    if (auto written = tavo::queryInterface<IFileStream>(opened.get())) written->flush();

    tavo::InterfacePtr<IDocumentOpener> opener;
    createDocumentOpener(opener);
    if (opener) opener->noteSavedFile(target, 2);
    // The context hears of the path after the writing, so none of the early returns above reports
    // a file to it.
    context_.noteSavedFile(target.path());
    return true;
}

}  // namespace drafel
