/*
 * Shows a schema document in a form window built around one flowchart control. `setUpControl` adds
 * the control to the form's view and connects it to the document; later calls find it again
 * through `control` by the stored element id. Other interfaces of the window are served by the
 * members `face_` and `parts_`, which `findOwnInterface` hands out. Commands arrive through
 * separate entry points for execute, state and query, and meet in `handleCommand`, which passes
 * the real work to the document.
 */
#include "documents/window/SchemaDocumentWindow.h"

#include "documents/document/SchemaDocument.h"
#include "foundation/ComUtilities.h"
#include "foundation/ConnectionPointEnumerator.h"
#include "foundation/Module.h"
#include "foundation/ServiceGetters.h"
#include "interfaces/ClassIds.h"
#include "interfaces/CommandIds.h"
#include "interfaces/ISchemaOwner.h"
#include "quent/form_control.h"
#include "services/appearance_service.h"
#include "services/boolean_switch.h"
#include "services/command_handler.h"
#include "services/item_property_events.h"
#include "services/output_mode_setting.h"
#include "services/picture_service.h"
#include "services/property_palette.h"
#include "services/ui_service.h"
#include "tavo/local_string.h"

namespace drafel {
namespace {

// The flowchart control's class, which the form's view makes by class id.
constexpr GUID kFlowchartControlClass = com::guid("42248403-7748-49DA-B782-E4438FD7BFF3");

// The window's standard commands: close, save a copy, the host's command, help.
constexpr const tavo::CompositeID& kCmdClose = kStdCommand3;
constexpr const tavo::CompositeID& kCmdSaveCopy = kStdCommand6;
constexpr const tavo::CompositeID& kCmdHostCommand = kStdCommand72;
constexpr const tavo::CompositeID& kCmdHelp = kStdCommand300;

constexpr std::int32_t kStateActivated = 0;
constexpr std::int32_t kStateDeactivated = 1;

// Set for a first object, and while the platform's boolean switch is on.
constexpr std::int32_t kFlagWithFirstObject = 0x80;
constexpr std::int32_t kFlagSwitched = 0x100;

// Equal commands: the number first, then the group.
bool isStandard(const tavo::CompositeID& command, const tavo::CompositeID& standard) {
    return command.number == standard.number && command.group == standard.group;
}

}  // namespace

SchemaDocumentWindow* SchemaDocumentWindow::make(SchemaDocument& document) {
    return FormDialogBase::create<SchemaDocumentWindow>(document);
}

SchemaDocumentWindow::SchemaDocumentWindow(SchemaDocument& document)
    : FormDialogBase(u"MainForm.f"),
      propertyEvents_(static_cast<IFormHandler*>(this), static_cast<IConnectionPointContainer*>(&parts_),
                      IItemPropertyEvents::iid),
      documentObject_(static_cast<IDocument*>(&document)),
      document_(document) {}

// The document learns of the window's going while it still holds the window's control.
SchemaDocumentWindow::~SchemaDocumentWindow() {
    document_.removeWindow(*this, control());
}

// Each cast picks the base that belongs to the id before the pointer becomes a `void*`; without it
// the caller could get the address of another interface's table. No reference is added here, and
// ids not listed go on to the base class.
void* SchemaDocumentWindow::findOwnInterface(const GUID& iid) {
    if (iid == IDocumentWindow::iid) return static_cast<IDocumentWindow*>(&face_);
    if (iid == IAttachedObjects::iid) return static_cast<IAttachedObjects*>(&parts_);
    if (iid == IPropertyProvider::iid) return static_cast<IPropertyProvider*>(&parts_);
    if (iid == IConnectionPointContainer::iid) return static_cast<IConnectionPointContainer*>(&parts_);
    if (iid == INotificationSink::iid) return static_cast<INotificationSink*>(&parts_);
    if (iid == IWindowAcceptor::iid) return static_cast<IWindowAcceptor*>(&parts_);
    if (iid == IZoomable::iid) return static_cast<IZoomable*>(&parts_);
    return FormDialogBase::findOwnInterface(iid);
}

// The caller gets a reference of its own and must release it; a null `document` is ignored.
void SchemaDocumentWindow::DocumentWindowFace::getDocument(IDocument** document) {
    if (!document) return;
    *document = static_cast<IDocument*>(&window_.document_);
    (*document)->AddRef();
}

// --- the control ------------------------------------------------------------------------------------

bool SchemaDocumentWindow::setUpControl() {
    // Without a view nothing can be built, and this is the one case that returns false. A control
    // or layout that can't be found is skipped and the result is still true.
    IFormView* formView = view();
    if (!formView) return false;
    const tavo::Size size = formView->getClientSize(1);
    // The id is kept because the control is looked up by it each time; `control` treats a negative
    // id as no control.
    controlElementId_ = formView->addElement(kFlowchartControlClass, 1, -1, -1, -1);
    tavo::InterfacePtr<IFormElementLayout> layout;
    if (formView->findElement(reinterpret_cast<IUnknown**>(layout.put()), controlElementId_, IFormElementLayout::iid) &&
        layout) {
        // The rectangle starts at 0, 0 and takes the client size measured above, so the control
        // fills the form from the start.
        layout->setRect({0, 0, size.cx, size.cy});
        layout->setAnchor(1, 0, 0, 1);
        layout->setAnchor(3, 0, 0, 3);
    }
    ISchemaOwner* owner = control();
    // The control takes its read-only state, schema, link and context from the document, so these
    // must be ready in the document before the window is set up. The default zoom is set last, and
    // only when the UI service is there; otherwise the control keeps its own.
    if (owner) {
        owner->setReadOnly(document_.isReadOnly());
        owner->setDocumentMode(true);
        owner->setFlowchartMode(true);
        owner->setSchema(document_.schema());
        owner->setDocumentLink(static_cast<ISchemaDocumentLink*>(&document_));
        owner->setModelContext(document_.schemaContext());
        if (IUIService* ui = getUIService()) owner->setZoom(ui->getDefaultZoom(ZoomQuery{0, 0, GUID{}, true, nullptr}));
    }
    tavo::InterfacePtr<IControlAppearance> appearance;
    if (formView->findElement(reinterpret_cast<IUnknown**>(appearance.put()), controlElementId_,
                              IControlAppearance::iid) &&
        appearance) {
        if (IAppearanceService* service = getAppearanceService())
            appearance->setClientInterfaceVariant(service->getInterfaceVariant());
    }
    // `owner` may be null here, in which case the document is told that it has no active control.
    document_.setActiveControl(owner);
    return true;
}

// Returns a borrowed pointer: callers must not release it or keep it beyond the life of the view's
// element. The result is null before the element exists or when it doesn't offer `ISchemaOwner`,
// so callers test it.
ISchemaOwner* SchemaDocumentWindow::control() {
    IFormView* formView = view();
    if (!formView || controlElementId_ < 0) return nullptr;
    tavo::InterfacePtr<ISchemaOwner> owner;
    if (!formView->findElement(reinterpret_cast<IUnknown**>(owner.put()), controlElementId_, ISchemaOwner::iid))
        return nullptr;
    return owner.get();  // the view's element keeps the control alive
}

// Without a control the answer is 100, so a caller always gets a usable percentage, while
// `setZoom` then drops the new value.
std::int32_t SchemaDocumentWindow::getZoom() {
    ISchemaOwner* owner = control();
    return owner ? owner->getZoom() : 100;
}

void SchemaDocumentWindow::setZoom(std::int32_t percent) {
    if (ISchemaOwner* owner = control()) owner->setZoom(percent);
}

// --- the form window -------------------------------------------------------------------------------

void SchemaDocumentWindow::adjustWindowFlags(IUnknown* first, IUnknown*, std::int32_t* flags) {
    // Bits are only added, so flags set by the caller survive: 0 with a first object and the
    // switch on becomes 0x180, and 0x1 becomes 0x181.
    if (!flags) return;
    if (first) *flags |= kFlagWithFirstObject;
    if (IBooleanSwitch* booleanSwitch = getBooleanSwitch(); booleanSwitch && booleanSwitch->getValue())
        *flags |= kFlagSwitched;
}

orsa::BasicString& SchemaDocumentWindow::getTitle(orsa::BasicString& title) { return document_.getPresentation(title); }

tavo::TqPicture& SchemaDocumentWindow::getPicture(tavo::TqPicture& picture) {
    // The stored-schema file type's picture, as the picture service gives its image at
    // 100 %; empty when the service gives none.
    picture = tavo::TqPicture();
    tavo::InterfacePtr<IUnknown> image;
    if (IPictureService* pictures = getPictureService())
        pictures->getImage(image.put(), tavo::TqPicture(tavo::URL(u"tqres", u"kelda/_fileTypeQSH.zip")), 0, 100, 0, 0,
                           0, 0, 0, 0, 0);
    // The image is an `IUnknown` and holds a picture only if it also offers `IPictureImage`;
    // otherwise the empty picture set at the start is returned.
    if (auto shown = tavo::queryInterface<IPictureImage>(image.get())) picture = shown->getPicture();
    return picture;
}

bool SchemaDocumentWindow::canClose() { return document_.queryClose(); }

// True when the view has an owner that is itself an `IFormOwnerWindow`. `onStateChanged` then
// leaves the property palette alone, both on activation and on deactivation.
bool SchemaDocumentWindow::ownerEndsForms() {
    auto owned = tavo::queryInterface<IOwned>(view());
    return owned && tavo::queryInterface<IFormOwnerWindow>(owned->getOwner());
}

void SchemaDocumentWindow::onStateChanged(std::int32_t state, IUnknown* argument) {
    FormDialogBase::onStateChanged(state, argument);
    IPropertyPalette* palette = getPropertyPalette();
    // On activation the palette shows this window's properties through `parts_`. The selection
    // notice goes to the document's active control and doesn't depend on the palette, so it is
    // sent even when an owner window keeps the palette from being touched.
    if (state == kStateActivated) {
        if (palette && !ownerEndsForms()) palette->setProvider(static_cast<IPropertyProvider*>(&parts_));
        if (ISchemaOwner* active = document_.activeControl()) active->onSelectionChanged(true);
    } else if (state == kStateDeactivated) {
        // Uses the same test as activation, so a palette this window did not take over is not
        // reset by it.
        if (palette && !ownerEndsForms()) palette->reset();
    }
}

void SchemaDocumentWindow::Parts::getTypeName(orsa::BasicString& name) { name = loadModuleText("IDS_PROP_TITLE"); }
void SchemaDocumentWindow::Parts::getPropertyNote(tavo::LocalWString& note) { note = tavo::LocalWString(); }

HRESULT SchemaDocumentWindow::Parts::EnumConnectionPoints(IEnumConnectionPoints** out) {
    return enumerateConnectionPoints({&window_.propertyEvents_}, out);
}

// The window has a single connection point, for `IItemPropertyEvents`. The output is cleared
// before the id is compared, so a caller that asks for another id gets null along with the error,
// and on success a reference it must release.
HRESULT SchemaDocumentWindow::Parts::FindConnectionPoint(const GUID& iid, IConnectionPoint** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!(iid == IItemPropertyEvents::iid)) return CONNECT_E_NOCONNECTION;
    *out = &window_.propertyEvents_;
    window_.propertyEvents_.AddRef();
    return S_OK;
}

// --- commands ------------------------------------------------------------------------------------------

bool SchemaDocumentWindow::executeCommand(const tavo::CompositeID& command) {
    return handleCommand(kExecute, command, nullptr);
}
// The command is read from the state object itself, so a null state can't be answered and gives
// false.
bool SchemaDocumentWindow::updateCommandState(ICommandUIState* state) {
    return state && handleCommand(kUpdateState, state->getCommand(), state);
}
bool SchemaDocumentWindow::canHandleCommand(const tavo::CompositeID& command) {
    return handleCommand(kQueryHandled, command, nullptr);
}
bool SchemaDocumentWindow::executeElementCommand(std::int32_t elementId, const tavo::CompositeID& command) {
    return handleElementCommand(elementId, kExecute, command, nullptr);
}
bool SchemaDocumentWindow::updateElementCommandState(std::int32_t elementId, ICommandUIState* state) {
    return state && handleElementCommand(elementId, kUpdateState, state->getCommand(), state);
}
bool SchemaDocumentWindow::canHandleElementCommand(std::int32_t elementId, const tavo::CompositeID& command) {
    return handleElementCommand(elementId, kQueryHandled, command, nullptr);
}

// The window has no commands for single form elements, so the three element entry points above
// report them as not handled.
bool SchemaDocumentWindow::handleElementCommand(std::int32_t, std::int32_t, const tavo::CompositeID&, ICommandUIState*) {
    return false;
}

// Output mode 1 allows saving and 0 leaves the choice to the platform's setting; any other value,
// such as 2, forbids it. A missing schema counts as mode 0, and a missing setting as not enabled.
bool SchemaDocumentWindow::canSave() {
    IGraphicalSchema* schema = document_.schema();
    const std::int32_t output = schema ? schema->getOutputMode() : 0;
    if (output == 1) return true;
    if (output != 0) return false;
    IOutputModeSetting* setting = getOutputModeSetting();
    return setting && setting->isOutputEnabled();
}

void SchemaDocumentWindow::saveAs() {
    // The file name follows the document's URL only after `save` returned true, and the URL is
    // read after the save; otherwise the old name stays.
    if (document_.save(SchemaDocument::kSaveAs)) document_.setFileName(document_.getUrl().fullPathName());
}

// Makes a viewer of the first class registered in the current process for `IHelpViewer`. The
// result is empty without a process or a class, which callers take to mean that help is
// unavailable.
tavo::InterfacePtr<IHelpViewer> SchemaDocumentWindow::makeHelpViewer() {
    tavo::InterfacePtr<IHelpViewer> viewer;
    TIKO_Process* process = tavo::current_process();
    if (!process) return viewer;
    std::vector<GUID> classes;
    process->findClasses(classes, IHelpViewer::iid);
    if (!classes.empty()) createHelpViewer(viewer, classes.front());
    return viewer;
}

// True means that the command is known here, not that the work succeeded: a save that returns
// false is still reported as handled. A query must have no effect, so work is done only when
// `kind` is `kExecute`.
bool SchemaDocumentWindow::handleCommand(std::int32_t kind, const tavo::CompositeID& command, ICommandUIState* state) {
    if (kind != kExecute && kind != kQueryHandled && kind != kUpdateState) return false;
    // The window may go while a command runs (close).
    const tavo::InterfacePtr<IUnknown> keep(static_cast<IFormHandler*>(this));
    const bool execute = kind == kExecute;
    // Returns true so that a state branch can set the state and report the command as handled in
    // one step; a null state is skipped.
    const auto setEnabled = [state](bool enabled) {
        if (state) state->setEnabled(enabled);
        return true;
    };
    if (isStandard(command, kCmdClose)) {
        if (kind == kUpdateState) return false;
        // The document is asked first, and its windows close only if it agrees. A refusal still
        // counts as handled, so the command is not offered elsewhere.
        if (execute && document_.queryClose()) document_.closeWindows();
        return true;
    }
    // Two command ids lead to the same save-as; they are tested apart from save and save-copy
    // because only `saveAs` updates the file name afterwards.
    const bool saveAsCommand = isStandard(command, kCmdSaveAs) || isStandard(command, kCmdSaveAsOther);
    if (saveAsCommand || isStandard(command, kCmdSave) || isStandard(command, kCmdSaveCopy)) {
        if (kind == kUpdateState) return setEnabled(canSave());
        if (!execute) return true;
        if (saveAsCommand)
            saveAs();
        else
            document_.save(isStandard(command, kCmdSave) ? SchemaDocument::kSave : SchemaDocument::kSaveCopy);
        return true;
    }
    if (isStandard(command, kCmdHelp)) {
        // A viewer is made just to learn whether one can be had and is dropped at once; executing
        // the command makes its own.
        if (kind == kUpdateState) return setEnabled(static_cast<bool>(makeHelpViewer()));
        if (!execute) return true;
        if (auto viewer = makeHelpViewer())
            viewer->show(nullptr, {tavo::URL(u"tqhelp", orsa::fromUtf8(std::string(kModuleName) + "/FlowchartEditorInfo"))});
        return true;
    }
    if (isStandard(command, kCmdHostCommand)) {
        // The command is enabled only while the document is hosted.
        if (kind == kUpdateState) return setEnabled(document_.isHosted());
        if (execute) document_.fireHostCommand();
        return true;
    }
    return false;
}

}  // namespace drafel
