// SchemaDocument: the platform document of one stored schema. It owns the schema, the
// schema context that goes with it (a SettingsHolder until the platform attaches
// another), the state the platform shows and asks for (URL, key, name, title,
// modified, hosted and read-only) and its listeners. Scripts and list streams see it
// as the graphical-schema value it feeds with its schema.
#pragma once

#include <cstdint>
#include <vector>

#include "com/object.h"
#include "documents/document/ScriptValueForwarding.h"
#include "documents/search/SearchableTextsRelay.h"
#include "foundation/ConnectionPoint.h"
#include "interfaces/ISchemaDocumentLink.h"
#include "interfaces/ISearchLocationCodec.h"
#include "interfaces/ItemInterfaces.h"
#include "quent/document.h"
#include "quent/form_control.h"
#include "schemamodel/schema_interfaces.h"
#include "services/platform_objects.h"
#include "tavo/interface_ptr.h"
#include "tavo/stream_objects.h"

namespace drafel {

class SchemaDocumentWindow;
struct ISchemaOwner;

// The stored-schema document type.
inline constexpr GUID kSchemaDocumentTypeId = com::guid("AA00F031-2C20-4B38-8D9C-80F811F0DA74");

class SchemaDocument : public com::ComObjectRoot,
                       public IDocument,
                       public ISchemaDocumentLink,
                       public IOwned,
                       public IConnectionPointContainer,
                       public IAttachedObjects,
                       public IDocumentOutput,
                       public IGraphicalSchemaValue,
                       public IListStreamPersist,
                       public IComparable,
                       public IDifferenceLister,
                       private SearchableTextsRelay::Holder {
  public:
    static const com::InterfaceEntry* interfaceMap();

    SchemaDocument();
    ~SchemaDocument();
    // The schema, its extension, the schema context and the inner value; always
    // succeeds (a process that cannot make them leaves a document without them, whose
    // operations then do nothing).
    HRESULT finalConstruct();

    // --- IDocument ---
    void saveTo(IUnknown* stream) override;
    // Reads into a new schema; only a read that succeeds replaces the schema, the
    // value's schema, the URL, key, title and the modified flag. Damaged content
    // throws quent::DocumentException and leaves the document as it was.
    void loadFrom(IUnknown* stream) override;
    void createWindow(IUnknown** window) override;
    void getWindows(std::vector<IUnknown*>& windows) override;
    bool reservedTest() override { return false; }
    bool isModified() override { return modified_; }
    bool queryClose() override;
    void closeWindows() override;
    void setName(const orsa::BasicString& name) override { name_ = name; }
    const orsa::BasicString& getNameRef() override { return name_; }
    orsa::BasicString& getPresentation(orsa::BasicString& text) override;
    void setTitle(const orsa::BasicString& title) override;
    void setHosted(bool hosted) override { hosted_ = hosted; }
    bool isHosted() override { return hosted_; }
    void getKey(orsa::BasicString& key) override { key = key_; }
    const tavo::URL& getUrl() override { return url_; }
    void setUrl(const tavo::URL& url) override { url_ = url; }
    const GUID& getTypeId() override { return kSchemaDocumentTypeId; }
    void setReadOnly(bool readOnly) override;
    bool isReadOnly() override { return readOnly_; }

    // --- ISchemaDocumentLink ---
    void markModified() override;
    void refreshTitle() override;
    // Reads the file of `file` into the document; URL, key, title and the modified
    // flag stay.
    void openFromFile(const tavo::URL& file) override;

    // --- IOwned ---
    void setOwner(IUnknown* owner) override { owner_.assign(owner); }
    IUnknown* getOwner() override { return owner_.get(); }

    // --- IConnectionPointContainer: IDocumentEvents ---
    HRESULT EnumConnectionPoints(IEnumConnectionPoints** out) override;
    HRESULT FindConnectionPoint(const GUID& iid, IConnectionPoint** out) override;

    // --- IAttachedObjects: a schema context takes the holder's place ---
    void attachObject(IUnknown* object, const GUID& kind) override;

    // --- IDocumentOutput: the schema's own setting ---
    std::int32_t getUseOutput() override { return schema_ ? schema_->getOutputMode() : 0; }
    void setUseOutput(std::int32_t mode) override {
        if (schema_) schema_->setUseOutput(mode);
    }

    // --- IGraphicalSchemaValue: the inner value ---
    void setSchema(IGraphicalSchema* schema) override {
        if (schemaValue_) schemaValue_->setSchema(schema);
    }
    void getSchema(IGraphicalSchema** schema) override {
        if (schemaValue_) schemaValue_->getSchema(schema);
    }
    void setLinkedObject(IUnknown* object) override {
        if (schemaValue_) schemaValue_->setLinkedObject(object);
    }
    void getLinkedObject(IUnknown** object) override {
        if (schemaValue_) schemaValue_->getLinkedObject(object);
    }
    void setSchemaContext(IUnknown* context) override {
        if (schemaValue_) schemaValue_->setSchemaContext(context);
    }
    orsa::BasicString getFileName() override { return schemaValue_ ? schemaValue_->getFileName() : orsa::BasicString(); }
    void setFileName(const orsa::BasicString& name) override {
        if (schemaValue_) schemaValue_->setFileName(name);
    }
    void reservedNotice(IUnknown* object) override {
        if (schemaValue_) schemaValue_->reservedNotice(object);
    }
    void reservedReset() override {
        if (schemaValue_) schemaValue_->reservedReset();
    }
    bool reservedCheck(IUnknown* object) override { return !schemaValue_ || schemaValue_->reservedCheck(object); }

    // --- IListStreamPersist: the inner value's stored form ---
    const GUID& getClassId() override;
    void save(IListOutStreamHolder* writer) override;
    void load(IListInStreamHolder* reader) override;

    // --- IComparable, IDifferenceLister: with another stored schema ---
    bool isEqualTo(IUnknown* other, IUnknown* comparer, const tavo::LocaleKeySet& languages) override;
    void listDifferences(IUnknown* other, IUnknown* comparer, IUnknown* report, const tavo::LocaleKeySet& languages,
                         std::vector<DifferenceLine>& lines) override;

    // The schema (not counted) and the schema context, for the factory and tests.
    IGraphicalSchema* schema() const noexcept { return schema_.get(); }
    ISchemaContext* schemaContext() const noexcept { return schemaContext_.get(); }
    // The schema the document edits from now on, handed to its value with the schema
    // context; the schema it had goes.
    void takeSchema(tavo::InterfacePtr<IGraphicalSchema> schema) { adoptSchema(std::move(schema)); }
    // A new document's state: its key and title, not modified.
    void makeUntitled(const orsa::BasicString& key, const orsa::BasicString& title);

    // Saving modes: in place when the document has a file the file service does not
    // mark read-only (else as save as), save as (always asks for the file), and a
    // copy (asks; the document keeps its file, title and modified flag).
    enum SaveMode : std::int32_t { kSave = 0, kSaveAs = 1, kSaveCopy = 2 };
    // True when the document was written or handed to its host; false when the dialog
    // was cancelled, writing failed or a hosted document cannot leave its host.
    bool save(std::int32_t mode);
    // The file name the save dialog proposes for a document without a file.
    orsa::BasicString proposedFileName();
    // Set by the platform that disposes of the document; a hosted document leaves its
    // host only when it has one.
    void setDisposalOwner(IUnknown* owner) { disposalOwner_.assign(owner); }

    // The control of the window set up last (not counted); null until one was, and
    // again when the windows whose controls it named have gone.
    ISchemaOwner* activeControl() const noexcept { return activeControl_; }
    // The search provider is bound to it from now on.
    void setActiveControl(ISchemaOwner* control);
    // A window that goes leaves the list; when it showed the active control, the
    // control of the last remaining window becomes the active one (null without one),
    // and the search provider is bound to it. The last window's going tells the
    // listeners.
    void removeWindow(SchemaDocumentWindow& window, ISchemaOwner* windowControl);
    // The window's command for the host of a hosted document.
    void fireHostCommand() { fireEvent(&IDocumentEvents::onHostCommand); }

  private:
    // --- find and replace: the document's own search provider, which leaves task
    // descriptions out; made on first use, bound to the control of the window set up
    // last and to the schema, and bound again whenever the schema is replaced.
    IUnknown* identity() override { return static_cast<IDocument*>(this); }
    tavo::InterfacePtr<ISearchableTexts> searchProvider() override;
    void bindSearchProvider();

    // The state after writing to or reading from `url`.
    void takeLocation(const tavo::URL& url);
    // A new schema read from the stream, with its extension connected.
    tavo::InterfacePtr<IGraphicalSchema> readSchema(IUnknown* stream);
    void adoptSchema(tavo::InterfacePtr<IGraphicalSchema> schema);
    void notifyWindows();
    // Asks for the file of a save; false when the dialog was cancelled.
    bool askForTarget(tavo::URL& target);
    bool writeToUrl(const tavo::URL& target, std::int32_t mode);
    void writeSchema(IUnknown* stream);
    void fireEvent(void (IDocumentEvents::*event)());
    // The disposal owner is told that the document leaves it, and let go.
    void leaveDisposalOwner();

    tavo::InterfacePtr<IUnknown> owner_;
    tavo::InterfacePtr<IUnknown> disposalOwner_;
    // The open windows in the order they were made; each holds the document.
    std::vector<SchemaDocumentWindow*> windows_;
    ISchemaOwner* activeControl_ = nullptr;
    ConnectionPoint events_;
    bool modified_ = false;
    tavo::URL url_;
    orsa::BasicString key_;
    orsa::BasicString name_;
    orsa::BasicString title_;
    bool hosted_ = false;
    bool readOnly_ = false;
    tavo::InterfacePtr<IGraphicalSchema> schema_;
    tavo::InterfacePtr<ISchemaContext> schemaContext_;
    tavo::InterfacePtr<IGraphicalSchemaValue> schemaValue_;
    tavo::InterfacePtr<ISearchLocationCodec> searchProvider_;
    SearchableTextsRelay searchable_{*this};

    // The disposal owner's part: IOwnedDisposable, whose setOwner is not IOwned's.
    class DisposablePart : public IOwnedDisposable {
      public:
        explicit DisposablePart(SchemaDocument& document) : document_(document) {}
        HRESULT QueryInterface(const GUID& iid, void** out) override;
        ULONG AddRef() override;
        ULONG Release() override;
        void setOwner(IUnknown* owner) override { document_.setDisposalOwner(owner); }
        // The document leaves its owners and closes its windows; it goes itself with
        // its last reference.
        void dispose() override;

      private:
        SchemaDocument& document_;
    };

  public:
    DisposablePart disposablePart{*this};
    ScriptValueForwarding scriptPart{*static_cast<IDocument*>(this), schemaValue_};
};

}  // namespace drafel
