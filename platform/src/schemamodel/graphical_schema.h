// The platform's graphical schema: elements with unique ids and names, the schema's
// settings, its extension (the view properties) and its stored form. A load reads a
// whole new content first and swaps it in, so that the schema object keeps its
// identity and damaged input leaves it as it was.
#pragma once

#include "com/object.h"
#include "element_model.h"
#include "schema_content.h"
#include "schemamodel/schema_incremental_load.h"
#include "schemamodel/schema_interfaces.h"
#include "tavo/interface_ptr.h"
#include "tavo/stream_objects.h"

namespace schemamodel {

// What a load replaces lies in content_; the owner object, the draw counts and the two flags lie
// outside it and outlive a load. ElementOwner is a private base, so outside code cannot reach the
// id and name changes through the schema and has to go through an element.
class GraphicalSchema : public com::ComObjectRoot, public IGraphicalSchema, public IListStreamPersist,
                        public ISchemaIncrementalLoad, private ElementOwner {
  public:
    static const com::InterfaceEntry* interfaceMap();
    GraphicalSchema();
    ~GraphicalSchema() override;

    std::int32_t getElementCount() override { return content_.size(); }
    bool createElement(IItemModel** element, std::int32_t kind, std::int32_t designAlias, std::int32_t flag) override;
    bool newElement(IItemModel** element, std::int32_t kind) override;
    bool addElement(IItemModel* element, std::int32_t designAlias, bool decorative) override;
    // The tag, editor key and output mode sit in the content's settings, so a load replaces them
    // together with the elements.
    void getTag(tavo::Value& tag) override { tag = content_.settings.tag; }
    void setTag(const tavo::Value& tag) override { content_.settings.tag = tag; }
    bool getElement(IItemModel** element, std::int32_t index) override;
    bool removeElement(std::int32_t index) override;
    // Gives a position for getElement and removeElement, which take an index and not an id.
    std::int32_t findElementIndex(std::int32_t id) override { return content_.indexOfId(id); }
    // Takes any object, null included. Saving and loading ask it for IViewProperties when they
    // need it, so nothing is checked here.
    void setExtension(IUnknown* extension) override { extension_.assign(extension); }
    void getViewProperties(IUnknown** viewProperties) override;
    void getOwnerObject(IUnknown** owner) override;
    bool isFlowchartMode() override { return flowchartMode_; }
    void setOwnerObject(IUnknown* owner) override { owner_.assign(owner); }
    void getDrawNotices(DrawNoticeCounts& counts) override { counts = drawNotices_; }
    bool collectRouteMapErrors(std::vector<RouteMapError>& errors) override;
    void afterOpen() override {}
    void getEditorKey(GUID& key) override { key = content_.settings.editorKey; }
    std::int32_t getOutputMode() override { return content_.settings.outputMode; }
    void setUseOutput(std::int32_t mode) override { content_.settings.outputMode = mode; }
    void setEditorKey(const GUID& key) override { content_.settings.editorKey = key; }
    void reservedSlot24() override {}
    void reservedSlot25() override {}
    void reservedSlot26() override {}
    // The four draw notices only count calls, and leaving does not undo entering: after two
    // complete draws enterDraw and leaveDraw both stand at 2. getDrawNotices hands out a copy of
    // the totals.
    void enterDraw() override { ++drawNotices_.enterDraw; }
    void leaveDraw() override { ++drawNotices_.leaveDraw; }
    void prepareDraw() override { ++drawNotices_.prepareDraw; }
    void finishDraw() override { ++drawNotices_.finishDraw; }
    void reservedSlot31() override {}
    void reservedSlot32() override {}
    void reservedSlot33() override {}
    void reservedSlot34() override {}
    void reservedSlot35() override {}
    void reservedSlot36() override {}
    bool isPrintRequested() override { return printRequested_; }
    void setPrintRequested(bool requested) override { printRequested_ = requested; }
    bool isSameSchema(IUnknown* object) override;
    void setFlowchartMode(bool flowchart) override { flowchartMode_ = flowchart; }

    const GUID& getClassId() override;
    void save(IListOutStreamHolder* writer) override;
    void load(IListInStreamHolder* reader) override;
    void loadIncrementally(IListInStreamHolder* reader, IListInStreamHolder* present,
                           SchemaLoadChanges& changes) override;

  private:
    // The pointer is not counted; whoever hands it on to a caller must add the reference.
    IGraphicalSchema* schemaInterface() override { return this; }
    bool changeElementId(ElementModel& element, std::int32_t id) override;
    bool changeElementName(ElementModel& element, const orsa::BasicString& name) override;
    // The elements leave the schema; those still referenced live on without it.
    static void release(SchemaContent& content);
    // The view settings a loaded schema stored become the schema's own.
    void applyStoredView(SchemaContent& loaded);

    // Elements in here have this schema as their owner. Code that takes one out must call
    // leaveOwner on it first, and code that puts one in must call joinOwner.
    SchemaContent content_;
    // Begins as the object from makeViewProperties, so a new schema has view settings before
    // anyone sets an extension.
    tavo::InterfacePtr<IUnknown> extension_;
    // The object the schema itself belongs to, only kept and handed back; it has no part in
    // ElementOwner, where the schema is the owner.
    tavo::InterfacePtr<IUnknown> owner_;
    DrawNoticeCounts drawNotices_;
    // This flag and the next are plain switches that are kept for callers; setting them changes
    // nothing else in the schema.
    bool printRequested_ = false;
    bool flowchartMode_ = false;
};

}  // namespace schemamodel
