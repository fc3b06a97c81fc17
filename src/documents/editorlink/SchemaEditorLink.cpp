/*
 * Opens a held schema for editing and passes on requests to print it. For editing, the schema is
 * saved to a scratch block and loaded into a new one; the platform's opener is then asked first,
 * and the module builds its own document and window around the copy when the opener declines.
 * Printing works on the held schema itself, through a flag and a notification.
 */
#include "documents/editorlink/SchemaEditorLink.h"

#include <memory>

#include "control/base/StateBlocks.h"
#include "control/flowchart/FlowchartControl.h"
#include "documents/document/SchemaDocument.h"
#include "foundation/ComUtilities.h"
#include "foundation/ServiceGetters.h"
#include "quent/form_exceptions.h"
#include "schemamodel/item_interfaces.h"
#include "services/notification_service.h"
#include "services/ui_service.h"
#include "tavo/context_exception.h"
#include "tavo/stream_objects.h"

namespace drafel {
namespace {

// A stored schema's document kind for the platform's document opener.
constexpr std::int32_t kSchemaDocumentKind = 2;

// The window rectangle the platform chooses itself.
constexpr tavo::Rect kDefaultWindowRect{-2147483647 - 1, -2147483647 - 1, 0, 0};

// These parameters serve the module's own window; a request that the platform's opener takes over
// does not use them.
WindowOpenParams editorWindowParams() {
    WindowOpenParams params;
    params.kind = 4;
    params.state = 1;
    params.modal = false;
    params.documentKind = 2;
    params.minimumSize = tavo::kEmptySize;
    params.resizable = true;
    params.rect = kDefaultWindowRect;
    params.restoredRect = kDefaultWindowRect;
    params.maximized = false;
    params.iconIndex = 23;
    params.style = 15;
    params.showCaption = true;
    params.frameRect = tavo::Rect{};
    params.frameSize = tavo::kEmptySize;
    return params;
}

}  // namespace

const com::InterfaceEntry* SchemaEditorLink::interfaceMap() {
    // The table is static, so the returned pointer stays valid after the call. New entries belong
    // before endOfMap, which ends the list.
    static const com::InterfaceEntry map[] = {com::entry<SchemaEditorLink, IGraphicalSchemaValue>(),
                                              com::entry<SchemaEditorLink, ISchemaEditorLink>(), com::endOfMap()};
    return map;
}

void SchemaEditorLink::getSchema(IGraphicalSchema** schema) {
    if (!schema) return;
    *schema = schema_.get();
    // The caller receives a reference of its own and has to release it; without a held schema it
    // receives null.
    if (*schema) (*schema)->AddRef();
}

void SchemaEditorLink::setLinkedObject(IUnknown* object) {
    // The old object goes first, so a null argument, or an object that does not answer the
    // metadata interface, leaves the link empty rather than on the old object.
    linkedObject_.reset();
    if (object) object->QueryInterface(schemamodel::kMetadataObjectIid, linkedObject_.putVoid());
}

void SchemaEditorLink::getLinkedObject(IUnknown** object) {
    if (!object) return;
    *object = nullptr;
    // Asking for IUnknown gives the caller the object's identity pointer with its own reference,
    // whatever interface is held here.
    if (linkedObject_) linkedObject_->QueryInterface(IUnknown::iid, reinterpret_cast<void**>(object));
}

// The held schema through its stored form, without a schema extension.
tavo::InterfacePtr<IGraphicalSchema> SchemaEditorLink::copyOfSchema() {
    tavo::InterfacePtr<IGraphicalSchema> copy;
    createGraphicalSchema(copy);
    auto from = tavo::queryInterface<IListStreamPersist>(schema_.get());
    auto to = tavo::queryInterface<IListStreamPersist>(copy.get());
    // A missing schema on either side also ends here, which makes the later use of schema_ and
    // copy valid.
    if (!from || !to) return {};
    auto block = stateblocks::newBlock(platform::kScratchMemoryBlockClass);
    stateblocks::writeTo(*block, [&](IListOutStreamHolder* writer) { from->save(writer); });
    stateblocks::readFrom(*block, [&](IListInStreamHolder* reader) { to->load(reader); });
    // The output mode is carried over separately, once the load is complete.
    copy->setUseOutput(schema_->getOutputMode());
    return copy;
}

void SchemaEditorLink::openEditorWindow(const orsa::BasicString& title, const tavo::URL& file) {
    if (!schema_) return;
    IUIService* ui = getUIService();
    if (ui) ui->beforeOpenWindow();
    // The name is taken over before the copy is made, so it changes even when no window opens
    // afterwards.
    fileName_ = file.fullPathName();
    tavo::InterfacePtr<IGraphicalSchema> copy = copyOfSchema();
    if (!copy) return;
    tavo::InterfacePtr<IDocumentOpener> opener;
    createDocumentOpener(opener);
    GUID editorKey{};
    schema_->getEditorKey(editorKey);
    // The opener receives the key, title and file name but not the copy, which is simply released
    // when the opener accepts.
    if (opener && opener->tryOpen(kSchemaDocumentKind, editorKey, title, fileName_, 0)) return;

    void* made = nullptr;
    if (FAILED(com::createInstance<SchemaDocument>(nullptr, IDocument::iid, &made)) || !made) return;
    // The new instance arrives with one reference; adopt takes it over without adding another, so
    // the pointer's end releases it.
    auto document = tavo::InterfacePtr<IDocument>::adopt(static_cast<IDocument*>(made));
    document->setUrl(file);
    document->setTitle(title);
    static_cast<SchemaDocument*>(document.get())->takeSchema(copy);
    tavo::InterfacePtr<IUnknown> window;
    document->createWindow(window.put());
    // A window the user-interface service cannot show reaches a script caller as a
    // script error that carries the service's exception.
    try {
        // Titles and tooltips stored under the main language go back to the language-less key.
        for (std::int32_t at = 0; at < copy->getElementCount(); ++at) {
            tavo::InterfacePtr<IItemModel> element;
            // An element that cannot be fetched is skipped and the walk goes on with the next
            // index.
            if (!copy->getElement(element.put(), at) || !element) continue;
            tavo::InterfacePtr<IUnknown> view;
            element->getView(view.put());
            if (auto binding = tavo::queryInterface<IItemModelBinding>(view.get()))
                binding->unbindTextsFromMainLanguage();
        }
        if (ui && window) ui->openDocumentWindow(window.get(), editorWindowParams(), 0, 1, tavo::Rect{});
    } catch (const quent::UIServiceException& raised) {
        // The exception is copied into shared ownership because `raised` ends with this handler.
        throw tavo::ContextException(std::make_shared<quent::UIServiceException>(raised));
    }
}

void SchemaEditorLink::printSchema(bool withDialog) {
    if (!schema_) return;
    // The flag is set before the notification goes out, so a control that reacts at once already
    // finds it.
    schema_->setPrintRequested(true);
    if (INotificationService* notifications = getNotificationService())
        notifications->post(kPrintNotificationId, withDialog ? 1 : 0, schema_.get());
}

}  // namespace drafel
