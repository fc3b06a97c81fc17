// The schema and its companions: the graphical schema (one interface, also named
// ISchemaModel), its extension and view properties, the schema context and the
// script value of a schema. Operations stand in slot order after IUnknown's three;
// `reservedSlotN` keeps a slot that no caller uses, so that later slots keep their
// numbers.
#pragma once

#include <cstdint>
#include <vector>

#include "com/unknown.h"
#include "orsa/string.h"
#include "tavo/base_values.h"
#include "schemamodel/records.h"
#include "tavo/geometry.h"
#include "tavo/value.h"

struct IItemModel;

// A graphical schema: an ordered list of element models with unique int32 ids
// (from 1 up), the schema's own settings and its view properties. The same object
// answers IListStreamPersist for its whole stored form.
struct IGraphicalSchema : IUnknown {
    static constexpr GUID iid = com::guid("1E21E633-A2F9-4BB7-8AAA-CC63BC4354B5");

    // 3
    virtual std::int32_t getElementCount() = 0;
    // 4: a new element of `kind` (0-10) with a fresh id and its bound view, appended
    // to the schema. `flag` 1 (the line tool) makes a line decorative; the element
    // records it (IItemModel::getCreationFlag). False, with *element null, for an
    // unknown kind.
    virtual bool createElement(IItemModel** element, std::int32_t kind, std::int32_t designAlias,
                               std::int32_t flag) = 0;
    // 5: a free element (fresh id, bound view) that is not part of the schema yet.
    virtual bool newElement(IItemModel** element, std::int32_t kind) = 0;
    // 6: appends a free element of this module. It keeps its id unless the schema
    // holds that id already (then it gets a fresh one) and gets a fresh name when its
    // name is taken. A line takes `decorative` as its decorative flag. False for an
    // element that already belongs to a schema or is not this module's.
    virtual bool addElement(IItemModel* element, std::int32_t designAlias, bool decorative) = 0;
    // 7, 8: a value the schema keeps for its owner, stored with it.
    virtual void getTag(tavo::Value& tag) = 0;
    virtual void setTag(const tavo::Value& tag) = 0;
    // 9: the element at `index` (counted); false and null outside 0..count-1.
    virtual bool getElement(IItemModel** element, std::int32_t index) = 0;
    // 10: takes the element out of the schema; it lives on while its view is
    // referenced, without a schema. False outside 0..count-1.
    virtual bool removeElement(std::int32_t index) = 0;
    // 11: the index of the element with `id`, or -1.
    virtual std::int32_t findElementIndex(std::int32_t id) = 0;
    // 12: replaces the extension object, which also serves as the view properties
    // (IViewProperties, ISchemaExtension); null drops it.
    virtual void setExtension(IUnknown* extension) = 0;
    // 13: the view-properties object (counted), null when the schema has none.
    virtual void getViewProperties(IUnknown** viewProperties) = 0;
    // 14, 16: the object the schema belongs to (not stored).
    virtual void getOwnerObject(IUnknown** owner) = 0;
    // 15
    virtual bool isFlowchartMode() = 0;
    // 16
    virtual void setOwnerObject(IUnknown* owner) = 0;
    // 17: the drawing notices received so far.
    virtual void getDrawNotices(schemamodel::DrawNoticeCounts& counts) = 0;
    // 18: fills `errors` with the route-map errors the model finds, each with its
    // element's id and a message; true when there are none. In the order reported:
    // every connection line with a free end or an end at an id the schema lacks (in
    // schema order); the map without an entry point (id 0xFFFFFFFF); then, in schema
    // order, every end point that a connection line leaves and every other route
    // point that none leaves. Decorative lines and decorations take no part.
    virtual bool collectRouteMapErrors(std::vector<schemamodel::RouteMapError>& errors) = 0;
    // 19: told after a document has read the schema from its file.
    virtual void afterOpen() = 0;
    // 20: the key by which a document editor of this schema is found (stored).
    virtual void getEditorKey(GUID& key) = 0;
    // 21: the schema's own output setting: 0 automatic, 1 allowed, 2 forbidden.
    virtual std::int32_t getOutputMode() = 0;
    // 22: stored as given.
    virtual void setUseOutput(std::int32_t mode) = 0;
    // 23
    virtual void setEditorKey(const GUID& key) = 0;
    virtual void reservedSlot24() = 0;
    virtual void reservedSlot25() = 0;
    virtual void reservedSlot26() = 0;
    // 27 to 30: notices around every drawing (enterDraw, prepareDraw before;
    // leaveDraw, finishDraw after); they are counted.
    virtual void enterDraw() = 0;
    virtual void leaveDraw() = 0;
    virtual void prepareDraw() = 0;
    virtual void finishDraw() = 0;
    virtual void reservedSlot31() = 0;
    virtual void reservedSlot32() = 0;
    virtual void reservedSlot33() = 0;
    virtual void reservedSlot34() = 0;
    virtual void reservedSlot35() = 0;
    virtual void reservedSlot36() = 0;
    // 37, 38: the schema waits to be printed (not stored).
    virtual bool isPrintRequested() = 0;
    virtual void setPrintRequested(bool requested) = 0;
    // 39: whether `object` is this schema (by identity).
    virtual bool isSameSchema(IUnknown* object) = 0;
    // 40: set by the control that shows the schema (not stored).
    virtual void setFlowchartMode(bool flowchart) = 0;
};

// What the editor calls on a schema and what IItemModel::getSchema gives: the same
// interface of the same object.
using ISchemaModel = IGraphicalSchema;

// Another module's extension attached to a schema.
struct ISchemaExtension : IUnknown {
    static constexpr GUID iid = com::guid("C97AF3F5-AFFF-4EBB-8BC5-247944A5987B");
    // 3: the schema the extension belongs to (not counted).
    virtual void setSchema(IUnknown* schema) = 0;
    // 4, 5: around a document's save of the schema.
    virtual void beginSave() = 0;
    virtual void endSave() = 0;
};

// The view settings of a schema, stored with it.
struct IViewProperties : IUnknown {
    static constexpr GUID iid = com::guid("937FD52A-F927-40D1-AB5A-9EDDCD57AA3E");
    // 3, 4: grid step in model units (width horizontal, height vertical), kept as given.
    virtual void getGridStep(tavo::Size& step) = 0;
    virtual void setGridStep(const tavo::Size& step) = 0;
    // 5, 6: grid shown and snapping on (on by default).
    virtual bool isGridEnabled() = 0;
    virtual void setGridEnabled(bool enabled) = 0;
    // 7, 8: 0 none, 1 points, 2 chess, 3 lines.
    virtual std::int32_t getDrawGridMode() = 0;
    virtual void setDrawGridMode(std::int32_t mode) = 0;
    // 9, 10: colours by index, 0 the schema's back colour (0 to 3 are kept).
    virtual void getColor(std::int32_t index, tavo::Color& colour) = 0;
    virtual void setColor(std::int32_t index, const tavo::Color& colour) = 0;
    // 11, 12: print settings 0 to 18 (0 paper size, 1 orientation, 2 scale, 3 collate,
    // 4 copies, 15 default source, 17 duplex); numbers are number values. An index
    // outside gives the empty value and is not stored.
    virtual tavo::Value getPrintSetting(std::int32_t index) = 0;
    virtual void setPrintSetting(std::int32_t index, const tavo::Value& value) = 0;
    // 13, 14: z-order mode, 0 by position, 1 by value.
    virtual std::int32_t getZOrderMode() = 0;
    virtual void setZOrderMode(std::int32_t mode) = 0;
};

// The stand-in's view-properties object reports the extension notices it received.
struct IExtensionNotices : IUnknown {
    static constexpr GUID iid = com::guid("8BA2D748-EE8E-4F8F-8811-AE5873B2E357");
    virtual void getNoticeCounts(schemamodel::ExtensionNoticeCounts& counts) = 0;
};

// The context of a control or a document: languages and the design alias.
struct ISchemaContext : IUnknown {
    static constexpr GUID iid = com::guid("3B095890-1DDE-47E8-A225-FD77D7B31310");
    // 3: the main language code ("en"; "#" for a schema without languages).
    virtual orsa::BasicString getMainLanguage() = 0;
    // 4
    virtual orsa::BasicString getSecondText() = 0;
    // 5: the value handed to new elements (the script variant: 0 English, 1 Russian).
    virtual std::int32_t getDesignAlias() = 0;
    // 6: replaces `languages` with copies of the context's entries.
    virtual void getLanguages(std::vector<schemamodel::LanguageEntry>& languages) = 0;
    // 7, 8
    virtual void setSecondText(const orsa::BasicString& text) = 0;
    virtual void setMainLanguage(const orsa::BasicString& code) = 0;
};

// What the platform's own schema context lets its maker set besides.
struct ISchemaContextSetup : IUnknown {
    static constexpr GUID iid = com::guid("CCDA50F1-E706-4058-A942-DC5C6E9A5F37");
    virtual void setLanguages(const std::vector<schemamodel::LanguageEntry>& languages) = 0;
    virtual void setDesignAlias(std::int32_t alias) = 0;
};

// The script value of a graphical schema. The same object is a script object
// (IScriptContext, IMemberInfo) with the members of schemamodel/schema_value_members.h.
struct IGraphicalSchemaValue : IUnknown {
    static constexpr GUID iid = com::guid("5BAEFCCD-E329-46C3-A177-FF48A10A25F5");
    // 3, 4: the held schema (counted both ways).
    virtual void setSchema(IGraphicalSchema* schema) = 0;
    virtual void getSchema(IGraphicalSchema** schema) = 0;
    // 5, 6: the object the schema belongs to; kept only when it answers the
    // platform's metadata-object interface (null otherwise).
    virtual void setLinkedObject(IUnknown* object) = 0;
    virtual void getLinkedObject(IUnknown** object) = 0;
    // 7: the schema context (counted).
    virtual void setSchemaContext(IUnknown* context) = 0;
    // 8, 9
    virtual orsa::BasicString getFileName() = 0;
    virtual void setFileName(const orsa::BasicString& name) = 0;
    // 10 to 12: no effect; the last answers true.
    virtual void reservedNotice(IUnknown* object) = 0;
    virtual void reservedReset() = 0;
    virtual bool reservedCheck(IUnknown* object) = 0;
};

namespace schemamodel {
// The platform's metadata-object interface, which linked objects must answer.
inline constexpr GUID kMetadataObjectIid = com::guid("14192B81-B036-49F7-941A-D337D618387A");
}  // namespace schemamodel
