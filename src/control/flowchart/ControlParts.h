// The interface parts of the flowchart control: each implements one interface of
// the control on the control's behalf (see ControlPart). Their bodies live with
// the subject they serve.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "control/flowchart/ControlPart.h"
#include "interfaces/ISchemaOwner.h"
#include "interfaces/ISchemaViewState.h"
#include "interfaces/IItemSelection.h"  // --- selection by ids for outside drivers ---
#include "interfaces/IItemUndoSnapshot.h"
#include "control/undo/ItemStateSource.h"
#include "interfaces/ISearchableTexts.h"
#include "interfaces/ItemInterfaces.h"
#include "quent/event_container.h"
#include "services/command_handler.h"
#include "services/printable.h"
#include "control/flowchart/services/PrintJobHandler.h"
#include "tavo/mutex.h"
#include "tavo/value_type.h"

namespace drafel {

// What items, route points, documents and the script field call on the control.
class OwnerPart final : public ControlPart<ISchemaOwner> {
  public:
    using ControlPart::ControlPart;

    bool checkSchema() override;
    void setDocumentLink(ISchemaDocumentLink* link) override;
    void setSchema(IGraphicalSchema* schema) override;
    void setHostContext(IUnknown* ownerObject, ISchemaHostContext* context) override;
    void setMetadataObject(IUnknown* object) override;
    void goToItemByReference(const orsa::BasicString& reference) override;
    void pushUndoSnapshot(const orsa::BasicString& stepName) override;
    void onSelectionChanged(bool force) override;
    void redraw() override;
    void getSchemaExtent(tavo::Size& extent) override;
    void getItemsExtent(tavo::Size& extent) override;
    void drawAtFullScale(pixan::_VDC device, const tavo::Rect& target, const tavo::Rect& area) override;
    void setReadOnly(bool readOnly) override;
    bool isReadOnly() override;
    void setDocumentMode(bool documentMode) override;
    void refreshRoutePoints() override;
    void showSelectionProperties() override;
    void getSelectedItemScreenRect(tavo::Rect& rect) override;
    void setFlowchartMode(bool flowchartMode) override;
    bool isFlowchartMode() override;
    void setModelContext(IUnknown* context) override;
    void getModuleContext(IUnknown** first, IUnknown** second, IUnknown** third, IUnknown** fourth,
                          IUnknown** fifth) override;
    IUnknown** findItemObject(IUnknown** item, std::int32_t id) override;
    bool isNameUsed(const orsa::BasicString& name, std::int32_t elementId, std::int32_t eventIndex) override;
    void getViewScale(ViewScale& scale) override;
    void setSchemaValue(const tavo::Value& value) override;
    void getSchemaValue(IGraphicalSchemaValue** value) override;
    void setReadOnlyFlag(bool readOnly) override;
    bool getReadOnlyFlag() override;
    std::int32_t getUseOutput() override;
    void setUseOutput(std::int32_t useOutput) override;
    void setCurrentItemValue(const tavo::GenericValue& value) override;
    void getCurrentItemValue(tavo::GenericValue& value) override;
    void print(bool withoutDialog) override;
    void setSchemaPropertiesOnEmptySelection(bool on) override;
    void setSchemaPropertiesOnFocusOnly(bool on) override;
    void setZoom(std::int32_t percent) override;
    std::int32_t getZoom() override;
    orsa::BasicString& getSchemaFileName(orsa::BasicString& name) override;
    void setSchemaFileName(const orsa::BasicString& name) override;
    void setDefaultFileName(const orsa::BasicString& name) override;
};

// What the schema's model objects ask of the control.
class ViewStatePart final : public ControlPart<ISchemaViewState> {
  public:
    using ControlPart::ControlPart;
    bool isReadOnly() override;
    IUnknown** getModelContext(IUnknown** out) override;
    bool isDocumentMode() override;
};

// Command bands reach the dispatcher through this part.
class CommandHandlerPart final : public ControlPart<ICommandHandler> {
  public:
    using ControlPart::ControlPart;
    bool executeCommand(const CommandInvocation& command) override;
    bool updateCommandState(ICommandUIState* state) override;
    bool canHandleCommand(const tavo::CompositeID& command) override;
};

// Find and replace reach the schema's texts through this part.
// Every call but showLocation goes to the control's search provider, made on first use;
// showLocation is the control's own navigation.
class SearchablePart final : public ControlPart<ISearchableTexts> {
  public:
    using ControlPart::ControlPart;
    void collectResults(const SearchParameters& parameters, ISearchResultSink* sink) override;
    bool nextLocation(const SearchParameters& parameters, orsa::BasicString& location) override;
    bool matchAt(const SearchParameters& parameters, const orsa::BasicString& location,
                 orsa::BasicString& next) override;
    void replaceAt(const SearchParameters& parameters, const orsa::BasicString& location,
                   const orsa::BasicString& replacement, std::int32_t mode) override;
    bool replaceAndMatch(const SearchParameters& parameters, const orsa::BasicString& location,
                         const orsa::BasicString& replacement, orsa::BasicString& next, std::int32_t mode) override;
    void showLocation(const orsa::BasicString& location) override;
    void describeLocation(IUnknown* context, ILocalTextSink* sink) override;
    void setTextAt(IUnknown* context, const orsa::BasicString& location, const tavo::LocalWString& text,
                   IUnknown* extra) override;
    bool getTextAt(IUnknown* context, const orsa::BasicString& location, tavo::LocalWString& text) override;

  private:
    // The provider's ISearchableTexts, after the control made sure of its provider;
    // null without one.
    tavo::InterfacePtr<ISearchableTexts> provider();
};

// The field's two script events and the handlers the form binds to them.
class EventContainerPart final : public ControlPart<IEventContainer> {
  public:
    using ControlPart::ControlPart;
    std::int32_t getEventCount() override { return 2; }
    std::uint32_t getEventId(std::int32_t index) override;
    void getEventInfo(std::int32_t index, quent::ControlEventInfo& info) override;
    void setEventHandler(std::uint32_t id, IUnknown* handler) override;
    IUnknown** getEventHandler(IUnknown** out, std::uint32_t id) override;
    void enumEventHandlers(std::vector<EventHandlerPair>& pairs) override;
};

// The print service's callbacks.
// The print-job callbacks: the control's print service answers them; without one
// nothing is printed.
class PrintablePart final : public ControlPart<IPrintable> {
  public:
    using ControlPart::ControlPart;
    bool preparePrinting(PrintJob& job) override;
    void beginPrinting(PrintJob& job) override;
    bool preparePrintPages(PrintJob& job) override;
    std::int32_t readPrintCopies(PrintJob& job) override;
    void reservedPrint7(IUnknown*, IUnknown*) override {}
    void printPage(pixan::_VDC device, PrintJob& job) override;
    void reservedPrint9(IUnknown*) override {}
    orsa::BasicString getPrintTitle() override;
    bool pageSetupFromPrint(bool fromPrint) override;
    pelta::Window* getPrintWindow() override;
    bool applyPrintSettingsToDevice(IUnknown* pageSetupRecord) override;

  private:
    PrintJobHandler* handler();
};

// The ten standard texts, the same list the items offer.
class StandardTextsPart final : public ControlPart<IStandardTextList> {
  public:
    using ControlPart::ControlPart;
    std::int32_t getCount() override { return 10; }
    void getText(std::int32_t index, orsa::BasicString& text) override;
};

// --- script value ---
// The control as a script value: its type is the field type that made it.
class ValuePart final : public ControlPart<tavo::ValueImplBase> {
  public:
    using ControlPart::ControlPart;
    const GUID* getTypeId() override;
};

// Serialises drawing against the replacement of the host context. Drawing re-enters
// on the same thread (a paint inside the drag loop), hence recursive.
class DrawingLockPart final : public ControlPart<tavo::IMutexImpl> {
  public:
    using ControlPart::ControlPart;
    void lock() override { mutex_.lock(); }
    void unlock() override { mutex_.unlock(); }

  private:
    std::recursive_mutex mutex_;
};

// --- selection by ids for outside drivers ---
// The selection as a host or a script bridge sets it (see IItemSelection).
class SelectionPart final : public ControlPart<IItemSelection> {
  public:
    using ControlPart::ControlPart;
    void selectItems(const std::vector<std::uint32_t>& ids) override;
    void clearSelection() override;
    void getSelectedItemIds(std::vector<std::uint32_t>& ids) override;
    std::int32_t getCurrentItemId() override;
};
// --- end of selection by ids for outside drivers ---

// Undo steps that keep one element, and what they take from the control and give
// back (FlowchartControlItemUndo.cpp).
class ItemUndoPart final : public ControlPart<IItemUndoSnapshot>, public ItemStateSource {
  public:
    using ControlPart::ControlPart;
    void pushItemUndoSnapshot(const orsa::BasicString& stepName, std::uint32_t itemId) override;
    bool saveItemState(std::uint32_t id, IListOutStreamHolder& out) override;
    bool restoreItemState(std::uint32_t id, IMemoryBlock& stored) override;
    void checkItemState(IMemoryBlock& stored) override;
    // Off: every such step is a snapshot of the whole state, the reference the steps
    // that keep one element are held to.
    void setUsed(bool on) noexcept { used_ = on; }

  private:
    bool used_ = true;
};

}  // namespace drafel
