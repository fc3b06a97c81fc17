/*
 * Keeps one graphical schema as a document: it loads and saves it, opens windows on it and tells
 * others when it changes. finalConstruct() prepares a schema, a context and a value that is given
 * both. Loading fills a separate schema first and then swaps it in through adoptSchema(), which
 * also points the search provider at it. Windows enter the list in createWindow() and leave it in
 * removeWindow(), which picks the next active control. Changes of state reach the window hosts
 * through notifyWindows() and outside listeners through the connection point.
 */
#include "documents/document/SchemaDocument.h"

#include <memory>
#include <utility>

#include "documents/settings/SettingsHolder.h"
#include "documents/window/SchemaDocumentWindow.h"
#include "foundation/ComUtilities.h"
#include "foundation/ConnectionPointEnumerator.h"
#include "foundation/ServiceGetters.h"
#include "interfaces/InterfaceQueries.h"
#include "quent/document_exception.h"
#include "services/file_service.h"
#include "services/output_mode_setting.h"
#include "services/ui_service.h"

namespace drafel {
namespace {

// How the document reads a file it opens itself.
constexpr std::uint32_t kOpenForReading = 0x108;
constexpr std::uint32_t kYesNoCancel = 3;
constexpr std::int32_t kAnswerCancel = 2;
constexpr std::int32_t kAnswerYes = 6;

// Connects the first schema extension class of the process to `schema`; nothing
// without one.
void connectExtension(IGraphicalSchema& schema) {
    TIKO_Process* process = tavo::current_process();
    if (!process) return;
    std::vector<GUID> classes;
    process->findClasses(classes, ISchemaExtension::iid);
    if (classes.empty()) return;
    tavo::InterfacePtr<ISchemaExtension> extension;
    createObjectOf(extension, classes.front(), process);
    if (!extension) return;
    // The link is made in both directions, so each side can reach the other.
    schema.setExtension(extension.get());
    extension->setSchema(&schema);
}

// The extension is sought on the object that the schema returns as its view properties. The result
// can be null, and writeSchema() then saves without the two notices.
tavo::InterfacePtr<ISchemaExtension> extensionOf(IGraphicalSchema& schema) {
    tavo::InterfacePtr<IUnknown> view;
    schema.getViewProperties(view.put());
    return tavo::queryInterface<ISchemaExtension>(view.get());
}

}  // namespace

const com::InterfaceEntry* SchemaDocument::interfaceMap() {
    using D = SchemaDocument;
    // A memberEntry hands out an inner part in place of the document itself. By the rules of COM
    // such a part must send QueryInterface back to the document, as DisposablePart does, or
    // callers would see two different objects.
    static const com::InterfaceEntry map[] = {com::entry<D, IDocument>(),
                                              com::entryAs<D, IDocument, IDocument::secondIid>(),
                                              com::entry<D, ISchemaDocumentLink>(),
                                              com::entry<D, IOwned>(),
                                              com::memberEntry<D, IOwnedDisposable, &D::disposablePart>(),
                                              com::entry<D, IConnectionPointContainer>(),
                                              com::memberEntry<D, ISearchableTexts, &D::searchable_>(),
                                              com::entry<D, IAttachedObjects>(),
                                              com::entry<D, IDocumentOutput>(),
                                              com::memberEntry<D, IScriptContext, &D::scriptPart>(),
                                              com::memberEntry<D, tavo::IValue, &D::scriptPart>(),
                                              com::entry<D, IGraphicalSchemaValue>(),
                                              com::entry<D, IComparable>(),
                                              com::entry<D, IDifferenceLister>(),
                                              com::entry<D, IListStreamPersist>(),
                                              com::endOfMap()};
    return map;
}

SchemaDocument::SchemaDocument()
    : events_(static_cast<IDocument*>(this), static_cast<IConnectionPointContainer*>(this), IDocumentEvents::iid) {}

// The schema and what goes with it go first; the disposal owner hears of the going
// before it is let go, and the owner goes last.
SchemaDocument::~SchemaDocument() {
    schemaValue_.reset();
    searchProvider_.reset();
    schemaContext_.reset();
    schema_.reset();
    leaveDisposalOwner();
    owner_.reset();
}

// Both dispose() and the destructor come here. The first call empties disposalOwner_, so the
// second has nobody left to tell.
void SchemaDocument::leaveDisposalOwner() {
    // Cleared before the call: an owner that reaches back finds the document without it.
    const tavo::InterfacePtr<IUnknown> owner = std::move(disposalOwner_);
    if (auto told = tavo::queryInterface<IDisposalOwner>(owner.get())) told->onOwnedObjectLeft();
}

// Answers S_OK even when no schema or value could be made, which is why later code tests schema_
// and schemaValue_. The context comes before the value because the value is handed it.
HRESULT SchemaDocument::finalConstruct() {
    createGraphicalSchema(schema_);
    if (schema_) connectExtension(*schema_);
    schemaContext_ = SettingsHolder::create();  // made by the module itself: always there
    tavo::InterfacePtr<ISchemaContext> platformContext;
    createSchemaContext(platformContext);
    // Two settings are copied out of the platform's context; the document goes on with a context
    // object of its own.
    if (platformContext) {
        schemaContext_->setSecondText(platformContext->getSecondText());
        schemaContext_->setMainLanguage(platformContext->getMainLanguage());
    }
    createGraphicalSchemaValue(schemaValue_);
    if (schemaValue_) {
        schemaValue_->setSchema(schema_.get());
        schemaValue_->setSchemaContext(schemaContext_.get());
    }
    return S_OK;
}

// The part has no reference count of its own: a reference taken on it keeps the whole document
// alive.
HRESULT SchemaDocument::DisposablePart::QueryInterface(const GUID& iid, void** out) {
    return static_cast<IDocument&>(document_).QueryInterface(iid, out);
}
ULONG SchemaDocument::DisposablePart::AddRef() { return static_cast<IDocument&>(document_).AddRef(); }
ULONG SchemaDocument::DisposablePart::Release() { return static_cast<IDocument&>(document_).Release(); }

void SchemaDocument::DisposablePart::dispose() {
    // Closing the windows or leaving the owners may drop the last outside reference. This one
    // keeps the document alive until the final line has run.
    const tavo::InterfacePtr<IUnknown> keep(static_cast<IDocument*>(&document_));
    document_.closeWindows();
    document_.leaveDisposalOwner();
    document_.owner_.reset();
}

void SchemaDocument::makeUntitled(const orsa::BasicString& key, const orsa::BasicString& title) {
    key_ = key;
    title_ = title;
    modified_ = false;
}

// --- reading and writing ------------------------------------------------------------------------

void SchemaDocument::takeLocation(const tavo::URL& url) {
    url_ = url;
    // The key comes from the normalised address, while the title is a text for display. A hosted
    // document keeps the title it was given.
    key_ = url.normalize().text();
    if (!hosted_) title_ = url.securePresentation();
}

tavo::InterfacePtr<IGraphicalSchema> SchemaDocument::readSchema(IUnknown* stream) {
    tavo::InterfacePtr<IStreamBinding> binding;
    createStreamBinding(binding, classes::kListInStreamHolder);
    auto reader = tavo::queryInterface<IListInStreamHolder>(binding.get());
    tavo::InterfacePtr<IGraphicalSchema> read;
    createGraphicalSchema(read);
    auto persist = tavo::queryInterface<IListStreamPersist>(read.get());
    if (!binding || !reader || !persist || !binding->bind(stream))
        throw tavo::Exception(tavo::kGeneralExceptionId, u"the document cannot read its stream");
    // Connected before the load, so that the extension is already in place while the schema reads
    // its content.
    connectExtension(*read);
    try {
        persist->load(reader.get());
    } catch (const tavo::StreamException& e) {
        binding->close();
        // A stream error leaves as a document error that carries the original as its cause, so
        // callers can report the document and still reach the detail.
        throw quent::DocumentException(e.text(), std::make_shared<tavo::StreamException>(e));
    }
    binding->close();
    return read;
}

void SchemaDocument::adoptSchema(tavo::InterfacePtr<IGraphicalSchema> schema) {
    // schema_ has to be replaced first, since the calls below pass on whatever it holds.
    schema_ = std::move(schema);
    setSchema(schema_.get());
    setSchemaContext(schemaContext_.get());
    bindSearchProvider();
}

// The provider is made on first demand. Earlier calls of bindSearchProvider() did nothing without
// it, so it is bound at once to the present control and schema. If it cannot be made, the result
// is empty and the next call tries again.
tavo::InterfacePtr<ISearchableTexts> SchemaDocument::searchProvider() {
    if (!searchProvider_) {
        createSearchLocationCodec(searchProvider_);
        if (!searchProvider_) return {};
        bindSearchProvider();
        searchProvider_->setSkipFlag();
    }
    return tavo::queryInterface<ISearchableTexts>(searchProvider_.get());
}

void SchemaDocument::setActiveControl(ISchemaOwner* control) {
    activeControl_ = control;
    bindSearchProvider();
}

void SchemaDocument::bindSearchProvider() {
    if (searchProvider_) searchProvider_->setContext(activeControl_, schema_.get());
}

void SchemaDocument::saveTo(IUnknown* stream) {
    // Writing comes first: if it throws, the document keeps its old location and its modified
    // mark.
    writeSchema(stream);
    // Only a file stream has an address to take over; after saving to another kind of stream the
    // key and title stay as they were.
    if (auto file = tavo::queryInterface<IFileStream>(stream)) takeLocation(file->getUrl());
    modified_ = false;
    notifyWindows();
}

void SchemaDocument::writeSchema(IUnknown* stream) {
    tavo::InterfacePtr<IStreamBinding> binding;
    createStreamBinding(binding, classes::kListOutStreamHolder);
    auto writer = tavo::queryInterface<IListOutStreamHolder>(binding.get());
    auto persist = tavo::queryInterface<IListStreamPersist>(schema_.get());
    if (!binding || !writer || !persist || !binding->bind(stream))
        throw tavo::Exception(tavo::kGeneralExceptionId, u"the document cannot write its stream");
    auto extension = extensionOf(*schema_);  // persist answered: there is a schema
    // The extension hears of the save before the schema writes anything, and again once the
    // binding has been closed.
    if (extension) extension->beginSave();
    persist->save(writer.get());
    binding->close();
    if (extension) extension->endSave();
}

void SchemaDocument::loadFrom(IUnknown* stream) {
    // Nothing in the document changes until the read has succeeded, so an exception leaves the
    // present schema in use.
    tavo::InterfacePtr<IGraphicalSchema> read = readSchema(stream);
    adoptSchema(std::move(read));
    if (auto file = tavo::queryInterface<IFileStream>(stream)) takeLocation(file->getUrl());
    modified_ = false;
    notifyWindows();
}

// Unlike loadFrom(), this leaves the location, the title and the modified mark alone and notifies
// no window; in exchange, the schema gets its afterOpen() call.
void SchemaDocument::openFromFile(const tavo::URL& file) {
    IFileService* files = getFileService();
    if (!files) throw tavo::Exception(tavo::kGeneralExceptionId, u"the process has no file service");
    const tavo::URL url(u"file", file.fullPathName());
    auto stream = tavo::InterfacePtr<IUnknown>::adopt(files->openStream(url, kOpenForReading));
    if (!stream) throw quent::DocumentException(url.fullPathName(), nullptr);
    tavo::InterfacePtr<IGraphicalSchema> read = readSchema(stream.get());
    adoptSchema(std::move(read));
    if (schema_) schema_->afterOpen();
}

// --- windows, titles and listeners -----------------------------------------------------------------

void SchemaDocument::createWindow(IUnknown** window) {
    if (window) *window = nullptr;
    SchemaDocumentWindow* made = SchemaDocumentWindow::make(*this);
    if (!made) return;
    // The list holds bare pointers and counts no reference, so a window has to be taken out
    // through removeWindow() before it is destroyed.
    windows_.push_back(made);
    if (window) made->QueryInterface(IDocumentWindow::iid, reinterpret_cast<void**>(window));
    // Gives back the reference that came with make(); a caller who passed `window` holds one of
    // its own from QueryInterface.
    made->Release();
}

void SchemaDocument::getWindows(std::vector<IUnknown*>& windows) {
    for (SchemaDocumentWindow* window : windows_) {
        void* face = nullptr;
        // Each pointer added carries a reference from QueryInterface, which the receiver of the
        // list has to release.
        if (SUCCEEDED(window->QueryInterface(IDocumentWindow::iid, &face))) windows.push_back(static_cast<IDocumentWindow*>(face));
    }
}

void SchemaDocument::closeWindows() {
    IUIService* ui = getUIService();
    if (!ui) return;
    const std::vector<SchemaDocumentWindow*> open = windows_;  // closing changes the list
    std::vector<GUID> ids;
    // The ids are gathered before anything closes, because a window may be gone by the time its
    // turn comes. For the same reason the loop below asks hasWindow() first.
    for (SchemaDocumentWindow* window : open) ids.push_back(*window->getWindowId());
    for (const GUID& id : ids)
        if (ui->hasWindow(id)) ui->closeWindow(id, 0);
}

void SchemaDocument::removeWindow(SchemaDocumentWindow& window, ISchemaOwner* windowControl) {
    // Erased before the next control is chosen, so the last entry cannot be the leaving window.
    // With windows A and B and B active, removing B makes A's control active, while removing A
    // leaves B's in place. Removing the last active one sets null.
    std::erase(windows_, &window);
    if (windowControl && activeControl_ == windowControl)
        setActiveControl(windows_.empty() ? nullptr : windows_.back()->control());
    if (windows_.empty()) fireEvent(&IDocumentEvents::onLastWindowClosed);
    notifyWindows();
}

// The host is reached from the window's view through its owner. A window whose view has no owner
// interface, or whose owner is no window host, is passed over.
void SchemaDocument::notifyWindows() {
    for (SchemaDocumentWindow* window : windows_) {
        auto owned = tavo::queryInterface<IOwned>(window->view());
        if (!owned) continue;
        if (auto host = tavo::queryInterface<IWindowHost>(owned->getOwner())) host->update(0);
    }
}

void SchemaDocument::fireEvent(void (IDocumentEvents::*event)()) {
    // The cast relies on the connection point having been set up for IDocumentEvents, so that each
    // sink is a pointer to that interface.
    events_.forEachSink([event](IUnknown* sink) { (static_cast<IDocumentEvents*>(sink)->*event)(); });
}

orsa::BasicString& SchemaDocument::getPresentation(orsa::BasicString& text) {
    text = title_;
    // A modified, read-only document titled Plan with the mark "locked" shows as "Plan *
    // [locked]". The star is left out for a hosted document.
    if (modified_ && !hosted_) text.append(u" *");
    if (readOnly_) {
        orsa::BasicString mark;
        tavo::InterfacePtr<IDocumentPresentation> presentation;
        createDocumentPresentation(presentation);
        if (presentation) presentation->getReadOnlyMark(mark);
        text.append(u" [").append(mark).append(u"]");
    }
    return text;
}

void SchemaDocument::setTitle(const orsa::BasicString& title) {
    title_ = title;
    notifyWindows();
}

void SchemaDocument::setReadOnly(bool readOnly) {
    if (readOnly == readOnly_) return;
    readOnly_ = readOnly;
    notifyWindows();
}

// Reports on each call, even if the mark was already set, whereas setReadOnly() stays silent when
// nothing changes.
void SchemaDocument::markModified() {
    modified_ = true;
    notifyWindows();
    fireEvent(&IDocumentEvents::onPresentationChanged);
}

void SchemaDocument::refreshTitle() { fireEvent(&IDocumentEvents::onPresentationChanged); }

// True means the document may close. With output switched off, without changes, for a hosted
// document or without a UI service, no question is asked.
bool SchemaDocument::queryClose() {
    IOutputModeSetting* output = getOutputModeSetting();
    if (output && !output->isOutputEnabled()) return true;
    if (!modified_ || hosted_) return true;
    IUIService* ui = getUIService();
    if (!ui) return true;
    orsa::BasicString question;
    tavo::InterfacePtr<IDocumentPresentation> presentation;
    createDocumentPresentation(presentation);
    if (presentation) presentation->getSaveQuestion(question);
    question.append(u" ").append(title_).append(u"?");
    const std::int32_t answer = ui->messageBox(question, kYesNoCancel, orsa::BasicString(), MessageButtonTexts{}, 0);
    if (answer == kAnswerCancel) return false;
    // The result of the save decides: if it answers false, the document stays open.
    if (answer == kAnswerYes) return save(kSave);
    // Any answer other than cancel or yes closes the document without saving.
    return true;
}

HRESULT SchemaDocument::EnumConnectionPoints(IEnumConnectionPoints** out) {
    return enumerateConnectionPoints({&events_}, out);
}

HRESULT SchemaDocument::FindConnectionPoint(const GUID& iid, IConnectionPoint** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // The document offers a single connection point; a request for another interface ends with
    // null in `out`.
    if (!(iid == IDocumentEvents::iid)) return CONNECT_E_NOCONNECTION;
    *out = &events_;
    // The caller receives a counted reference, as COM requires for a returned interface pointer.
    events_.AddRef();
    return S_OK;
}

// Replaces the context made in finalConstruct() and leaves the schema as it is. Objects of another
// kind are ignored.
void SchemaDocument::attachObject(IUnknown* object, const GUID& kind) {
    if (!(kind == kSchemaContextObjectKind)) return;
    schemaContext_ = tavo::queryInterface<ISchemaContext>(object);
    setSchemaContext(schemaContext_.get());
}

// --- the inner value's stored form ---------------------------------------------------------------

const GUID& SchemaDocument::getClassId() {
    // Static because the method returns a reference, which has to stay valid after the call. It
    // stands for a value that is missing or cannot be stored.
    static constexpr GUID kNone{};
    auto persist = tavo::queryInterface<IListStreamPersist>(schemaValue_.get());
    return persist ? persist->getClassId() : kNone;
}

// The stored form is that of the inner value, whereas writeSchema() stores the schema itself.
// Without a storable value nothing is written, and the modified mark is not touched.
void SchemaDocument::save(IListOutStreamHolder* writer) {
    if (auto persist = tavo::queryInterface<IListStreamPersist>(schemaValue_.get())) persist->save(writer);
}

void SchemaDocument::load(IListInStreamHolder* reader) {
    if (auto persist = tavo::queryInterface<IListStreamPersist>(schemaValue_.get())) persist->load(reader);
}

}  // namespace drafel
