/*
 * Joins a controller and a platform form object into one COM object, with the controller outside
 * and the form object aggregated inside. loadForm creates the inner object, borrows its form and
 * view as uncounted pointers, and attaches the controller as the handler. After that, element
 * commands reach the derived class through onElementCommand, and window calls go on to the inner
 * object's IFormWindow. Opening runs through initializeForm, closing through closeForm. Because
 * form_ and view_ are not counted, formObject_ has to be held as long as they are used.
 */
#include "editing/forms/FormDialogBase.h"

#include <string>

#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "foundation/ServiceGetters.h"
#include "quent/form_control.h"
#include "services/command_handler.h"
#include "tavo/text.h"

namespace drafel {

namespace {

// The id under which the style context of a form's view is attached; the variant
// marker goes there.
constexpr GUID kVariantMarkerKind = com::guid("31657E84-1363-4B5A-ADD2-0A76772D4FE8");

// A name ends in ".f", the case of the letter aside.
bool hasFormSuffix(const std::u16string& name) {
    // A bare ".f" has size 2 and is refused, so cutting the suffix cannot leave an empty name;
    // "a.f" has size 3 and passes.
    if (name.size() <= 2) return false;
    const char16_t point = name[name.size() - 2];
    const char16_t letter = name[name.size() - 1];
    return point == u'.' && (letter == u'f' || letter == u'F');
}

}  // namespace

FormDialogBase::FormDialogBase(const char16_t* defaultFormFile) : defaultFormFile_(defaultFormFile) {
    ++com::liveObjectCount;
}

FormDialogBase::~FormDialogBase() {
    // Released by hand while the members of this class still exist: the form object's interfaces
    // count on the controller, so its end can call AddRef and Release here, where the guard count
    // set in Release absorbs them.
    formObject_.reset();
    --com::liveObjectCount;
}

// --- IUnknown -----------------------------------------------------------------------------------------

void* FormDialogBase::findOwnInterface(const GUID& iid) {
    // Interfaces of derived classes are not in this table; they are answered in the overrides,
    // which then call this one.
    static const com::InterfaceEntry map[] = {com::entry<FormDialogBase, IFormHandler>(),
                                              com::entry<FormDialogBase, IFormWindow>(),
                                              com::entry<FormDialogBase, IFormController>(), com::endOfMap()};
    return com::findInterface(this, map, iid);
}

HRESULT FormDialogBase::QueryInterface(const GUID& iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // The controller's own interfaces must come first. Both objects offer IFormWindow, and if the
    // form object were asked first, callers would get its window and pass by initializeForm and
    // queryClose of the controller.
    if (void* own = findOwnInterface(iid)) {
        *out = own;
        AddRef();
        return S_OK;
    }
    // Blind aggregation: what the controller does not know, its form object answers.
    return formObject_ ? formObject_->QueryInterface(iid, out) : E_NOINTERFACE;
}

ULONG FormDialogBase::AddRef() { return ++refCount_; }

ULONG FormDialogBase::Release() {
    const ULONG count = --refCount_;
    if (count == 0) {
        // A guard count, so that references handed out and taken back while the
        // controller goes cannot destroy it twice.
        refCount_ = 1;
        delete this;
    }
    // The local copy is needed: after the delete the member is gone, and the last release still
    // has to report 0 rather than the guard count.
    return count;
}

// --- loading -------------------------------------------------------------------------------------------

bool FormDialogBase::loadForm() {
    TIKO_Process* process = tavo::current_process();
    if (!process) return false;
    if (!process->createAggregated(quent::kFormObjectClass, ownWindow(), formObject_.put()) || !formObject_)
        return false;
    // The inner object's interfaces count on the controller: the reference is given back
    // at once, or the controller would keep itself alive.
    IForm* form = nullptr;
    if (FAILED(formObject_->QueryInterface(IForm::iid, reinterpret_cast<void**>(&form))) || !form) return false;
    // The pointer stays usable after the Release below because formObject_ keeps the form object
    // itself alive.
    form_ = form;
    form->Release();

    // formName is virtual, and a call from the constructor would not reach the derived class.
    // loadForm runs from create, once the whole object exists, so the derived choice counts.
    const char16_t* chosen = formName();
    const std::u16string fileName = chosen ? chosen : defaultFormFile_;
    std::u16string path = tavo::widen(kModuleName).c_str();
    // Copied before the file name is appended, because the help path below starts from the module
    // name alone.
    const std::u16string module = path;
    path += u"/";
    path += fileName;
    form_->attachHandler(this, tavo::URL(orsa::BasicString(u"tqres"), orsa::BasicString(path.c_str())));

    // A form without a view still counts as loaded; only its name and help topic are left out, and
    // later uses of the view test it for null.
    view_ = form_->getView();
    if (view_) {
        view_->setFormName(orsa::BasicString(fileName.c_str()));
        // The help topic always comes from the default name, without its ".f".
        std::u16string topic = defaultFormFile_;
        // With the default "LUMEQPageSetupDialog.f" the help path ends in
        // "/form_LUMEQPageSetupDialog", also when formName chose the large file, so both forms
        // share one topic.
        if (hasFormSuffix(topic)) topic.resize(topic.size() - 2);
        const std::u16string helpPath = module + u"/form_" + topic;
        view_->setHelpUrl(tavo::URL(orsa::BasicString(u"tqhelp"), orsa::BasicString(helpPath.c_str())));
    }
    return true;
}

// --- IFormHandler ------------------------------------------------------------------------------------------

bool FormDialogBase::onElementCommand(std::int32_t elementId, std::int32_t event, IUnknown* argument) {
    AddRef();
    try {
        handleElementCommand(elementId, event, argument);
    } catch (...) {
        // Gives back the reference taken above also when the handler throws, as a failed exchange
        // does; otherwise the controller would never be destroyed.
        Release();
        throw;
    }
    Release();
    return false;
}

bool FormDialogBase::updateCommandState(ICommandUIState* state) {
    if (state) (void)state->getCommand();
    return false;
}

// --- IFormWindow ----------------------------------------------------------------------------------------------

tavo::InterfacePtr<IFormWindow> FormDialogBase::innerWindow() {
    // Asks formObject_ directly. The controller's own QueryInterface would answer with the
    // controller's IFormWindow, and each forwarded call would then call itself without end.
    return formObject_ ? tavo::queryInterface<IFormWindow>(formObject_.get()) : tavo::InterfacePtr<IFormWindow>();
}

void FormDialogBase::windowCallA(IUnknown* argument) {
    if (auto inner = innerWindow()) inner->windowCallA(argument);
}
// Null without a form object; closeForm takes that as having no window to close.
const GUID* FormDialogBase::getWindowId() {
    auto inner = innerWindow();
    return inner ? inner->getWindowId() : nullptr;
}
std::int32_t FormDialogBase::windowQueryB() {
    auto inner = innerWindow();
    return inner ? inner->windowQueryB() : 0;
}
void FormDialogBase::adjustWindowFlags(IUnknown* first, IUnknown* second, std::int32_t* flags) {
    if (auto inner = innerWindow()) inner->adjustWindowFlags(first, second, flags);
}
// Without a form object the caller's own title comes back unchanged, so the returned reference is
// valid either way. getPicture and windowQueryH follow the same rule.
orsa::BasicString& FormDialogBase::getTitle(orsa::BasicString& title) {
    auto inner = innerWindow();
    return inner ? inner->getTitle(title) : title;
}
tavo::TqPicture& FormDialogBase::getPicture(tavo::TqPicture& picture) {
    auto inner = innerWindow();
    return inner ? inner->getPicture(picture) : picture;
}
void FormDialogBase::onStateChanged(std::int32_t state, IUnknown* argument) {
    if (auto inner = innerWindow()) inner->onStateChanged(state, argument);
}
void FormDialogBase::windowCallC() {
    if (auto inner = innerWindow()) inner->windowCallC();
}
// The members go to the fields last because prepareForm may still change them: the page setup
// chooses a printer there and can take new values from its device mode. A failure in an earlier
// step leaves the fields unwritten.
bool FormDialogBase::initializeForm() {
    auto inner = innerWindow();
    if (!inner || !inner->initializeForm()) return false;
    if (!prepareForm()) return false;
    return form_ && form_->updateData(false, -1);
}
void FormDialogBase::windowCallD() {
    if (auto inner = innerWindow()) inner->windowCallD();
}
void FormDialogBase::windowCallE() {
    if (auto inner = innerWindow()) inner->windowCallE();
}
void FormDialogBase::windowCallF() {
    if (auto inner = innerWindow()) inner->windowCallF();
}
void FormDialogBase::windowCallG(IUnknown* argument) {
    if (auto inner = innerWindow()) inner->windowCallG(argument);
}
tavo::Value& FormDialogBase::windowQueryH(tavo::Value& value) {
    auto inner = innerWindow();
    return inner ? inner->windowQueryH(value) : value;
}
std::int32_t FormDialogBase::windowQueryI() {
    auto inner = innerWindow();
    return inner ? inner->windowQueryI() : 0;
}
void FormDialogBase::windowCallJ(IUnknown* argument) {
    if (auto inner = innerWindow()) inner->windowCallJ(argument);
}
void FormDialogBase::windowCallK(IUnknown* argument) {
    if (auto inner = innerWindow()) inner->windowCallK(argument);
}
void FormDialogBase::windowCallL() {
    if (auto inner = innerWindow()) inner->windowCallL();
}

// --- the family's operations ------------------------------------------------------------------------------------

bool FormDialogBase::canClose() {
    if (view_) view_->beforeClose();
    return true;
}

void FormDialogBase::applyInterfaceVariant(std::int32_t variant) {
    if (!view_) return;
    tavo::InterfacePtr<IUnknown> client;
    if (view_->findElement(client.put(), 0, quent::kFormClientElementId) && client) {
        if (auto appearance = tavo::queryInterface<IControlAppearance>(client.get()))
            appearance->setClientInterfaceVariant(variant);
    }
    // Variant 4 is tested apart since isLargeVariant covers only 8, 16 and 32: it gets the marker,
    // yet a class choosing its file by isLargeVariant keeps the normal form.
    if (variant == 4 || isLargeVariant(variant)) {
        tavo::InterfacePtr<IUnknown> marker;
        createObjectOf(marker, quent::kInterfaceVariantMarkerClass);
        auto attached = tavo::queryInterface<IAttachedObjects>(view_);
        if (marker && attached) attached->attachObject(marker.get(), kVariantMarkerKind);
    }
}

void FormDialogBase::closeForm() {
    // canClose comes first because it also tells the view about the closing, which has to happen
    // before the window is ended.
    if (!canClose() || !view_) return;
    auto owned = tavo::queryInterface<IOwned>(view_);
    IUnknown* owner = owned ? owned->getOwner() : nullptr;
    if (auto ownerWindow = tavo::queryInterface<IFormOwnerWindow>(owner)) {
        // Ends with 2, whereas PageSetupDialog::accept ends the form with 1, the one result its
        // run counts as accepted.
        ownerWindow->endFormWindow(2, 0);
        return;
    }
    // Reached when the view has no owner window to end the form. A null pointer or the null id
    // names no window, so nothing is closed then.
    const GUID* id = getWindowId();
    if (!id || *id == tavo::kUUIDNull) return;
    if (IUIService* ui = getUIService()) ui->closeWindow(*id, 0);
}

}  // namespace drafel
