// SchemaDocumentWindow: the editor window of a schema document, a form controller
// whose form "MainForm.f" gets one flowchart control that fills it and edits the
// document's schema. The window gives the platform the document's presentation as its
// title and the document's question as its close permission, handles the standard
// commands close (3), save (4), save as (5, 8), save a copy (6), help (300) and the
// hosted document's command (72), and zooms through the control. Only the document
// makes it; it holds the document counted.
#pragma once

#include <cstdint>

#include "com/connection_point.h"
#include "editing/forms/FormDialogBase.h"
#include "foundation/ConnectionPoint.h"
#include "interfaces/ItemInterfaces.h"
#include "quent/document.h"
#include "quent/form_control.h"
#include "services/notification_service.h"
#include "services/platform_objects.h"
#include "tavo/interface_ptr.h"

struct ICommandUIState;

namespace drafel {

class SchemaDocument;
struct ISchemaOwner;

class SchemaDocumentWindow : public FormDialogBase {
  public:
    // The window of `document` with its form loaded; null when the form cannot be.
    static SchemaDocumentWindow* make(SchemaDocument& document);

    // What the hooks are asked to do with a command.
    enum CommandKind : std::int32_t { kExecute = 0, kQueryHandled = 1, kUpdateState = 2 };
    // The window's element commands: none.
    virtual bool handleElementCommand(std::int32_t elementId, std::int32_t kind, const tavo::CompositeID& command,
                                      ICommandUIState* state);
    // The standard commands of the window; true when it handled the command (kind 2 of
    // close answers false).
    virtual bool handleCommand(std::int32_t kind, const tavo::CompositeID& command, ICommandUIState* state);

    // --- IFormHandler: adapters onto the two hooks ---
    bool onElementChanged(IUnknown*) override { return true; }
    void exchangeData(quent::DataExchangeContext&) override {}
    bool executeCommand(const tavo::CompositeID& command) override;
    bool updateCommandState(ICommandUIState* state) override;
    bool canHandleCommand(const tavo::CompositeID& command) override;
    bool executeElementCommand(std::int32_t elementId, const tavo::CompositeID& command) override;
    bool updateElementCommandState(std::int32_t elementId, ICommandUIState* state) override;
    bool canHandleElementCommand(std::int32_t elementId, const tavo::CompositeID& command) override;

    // --- IFormWindow ---
    void adjustWindowFlags(IUnknown* first, IUnknown* second, std::int32_t* flags) override;
    orsa::BasicString& getTitle(orsa::BasicString& title) override;
    tavo::TqPicture& getPicture(tavo::TqPicture& picture) override;
    void onStateChanged(std::int32_t state, IUnknown* argument) override;
    void windowCallE() override {}
    std::int32_t windowQueryI() override { return 0; }
    bool canClose() override;

    // The zoom of the control; 100 without it.
    std::int32_t getZoom();
    void setZoom(std::int32_t percent);

    // The control of the window (not counted); null before the form was set up or
    // when the element is no schema owner.
    ISchemaOwner* control();

  protected:
    void* findOwnInterface(const GUID& iid) override;
    bool prepareForm() override { return setUpControl(); }
    void handleElementCommand(std::int32_t, std::int32_t, IUnknown*) override {}

  private:
    // The window's IDocumentWindow: its form window operations and the document.
    class DocumentWindowFace : public IDocumentWindow {
      public:
        explicit DocumentWindowFace(SchemaDocumentWindow& window) : window_(window) {}
        HRESULT QueryInterface(const GUID& iid, void** out) override { return window_.QueryInterface(iid, out); }
        ULONG AddRef() override { return window_.AddRef(); }
        ULONG Release() override { return window_.Release(); }
        void windowCallA(IUnknown* argument) override { window_.windowCallA(argument); }
        const GUID* getWindowId() override { return window_.getWindowId(); }
        std::int32_t windowQueryB() override { return window_.windowQueryB(); }
        void adjustWindowFlags(IUnknown* a, IUnknown* b, std::int32_t* flags) override {
            window_.adjustWindowFlags(a, b, flags);
        }
        orsa::BasicString& getTitle(orsa::BasicString& title) override { return window_.getTitle(title); }
        tavo::TqPicture& getPicture(tavo::TqPicture& picture) override { return window_.getPicture(picture); }
        void onStateChanged(std::int32_t state, IUnknown* argument) override { window_.onStateChanged(state, argument); }
        void windowCallC() override { window_.windowCallC(); }
        bool initializeForm() override { return window_.initializeForm(); }
        void windowCallD() override { window_.windowCallD(); }
        void windowCallE() override { window_.windowCallE(); }
        void windowCallF() override { window_.windowCallF(); }
        bool queryClose() override { return window_.queryClose(); }
        void windowCallG(IUnknown* argument) override { window_.windowCallG(argument); }
        tavo::Value& windowQueryH(tavo::Value& value) override { return window_.windowQueryH(value); }
        std::int32_t windowQueryI() override { return window_.windowQueryI(); }
        void windowCallJ(IUnknown* argument) override { window_.windowCallJ(argument); }
        void windowCallK(IUnknown* argument) override { window_.windowCallK(argument); }
        void windowCallL() override { window_.windowCallL(); }
        void getDocument(IDocument** document) override;

      private:
        SchemaDocumentWindow& window_;
    };

    // The window's further interfaces, answered by one part whose identity is the
    // window's.
    class Parts : public IAttachedObjects,
                  public IPropertyProvider,
                  public IConnectionPointContainer,
                  public INotificationSink,
                  public IWindowAcceptor,
                  public IZoomable {
      public:
        explicit Parts(SchemaDocumentWindow& window) : window_(window) {}
        HRESULT QueryInterface(const GUID& iid, void** out) override { return window_.QueryInterface(iid, out); }
        ULONG AddRef() override { return window_.AddRef(); }
        ULONG Release() override { return window_.Release(); }

        // --- IAttachedObjects, INotificationSink, IWindowAcceptor: nothing to take ---
        void attachObject(IUnknown*, const GUID&) override {}
        void onNotify(const GUID&, std::int32_t, IUnknown*) override {}
        bool accepts(IUnknown*) override { return true; }

        // --- IPropertyProvider: an empty list under the window's title ---
        void getTypeName(orsa::BasicString& name) override;
        std::int32_t getPropertyCount() override { return 0; }
        std::int32_t checkPropertyIndex(std::int32_t index) override { return index < 0 ? index : -1; }
        void getPropertyDescriptor(std::int32_t, PaletteRecord&) override {}
        void getPropertyType(std::int32_t, GUID&) override {}
        void getPropertyValueList(std::int32_t, IUnknown*) override {}
        std::int32_t getPropertyAccess(std::int32_t) override { return 0; }
        void getPropertyValue(std::int32_t, tavo::GenericValue&) override {}
        bool setPropertyValue(std::int32_t, const tavo::GenericValue&) override { return false; }
        void getPropertyNote(tavo::LocalWString& note) override;

        // --- IConnectionPointContainer: IItemPropertyEvents, which nothing fires ---
        HRESULT EnumConnectionPoints(IEnumConnectionPoints** out) override;
        HRESULT FindConnectionPoint(const GUID& iid, IConnectionPoint** out) override;

        // --- IZoomable ---
        std::int32_t getZoom() override { return window_.getZoom(); }
        void setZoom(std::int32_t percent) override { window_.setZoom(percent); }

      private:
        SchemaDocumentWindow& window_;
    };

    explicit SchemaDocumentWindow(SchemaDocument& document);
    ~SchemaDocumentWindow() override;
    friend class FormDialogBase;

    // Adds the control element, lays it out and gives it the document; false without a view.
    bool setUpControl();
    void saveAs();
    // Whether the save commands are enabled: the schema's output setting, the
    // platform's default for the automatic setting.
    bool canSave();
    // The first help viewer class of the process, made; null without one.
    tavo::InterfacePtr<IHelpViewer> makeHelpViewer();
    // Whether the view's owner is a window that ends forms (the palette is then its own).
    bool ownerEndsForms();

    DocumentWindowFace face_{*this};
    Parts parts_{*this};
    ConnectionPoint propertyEvents_;
    tavo::InterfacePtr<IUnknown> documentObject_;
    SchemaDocument& document_;
    std::int32_t controlElementId_ = -1;
};

}  // namespace drafel
