/*
 * Keeps a schema's elements in one content object and settles their ids and names before they
 * enter it. An element is made by newElement and enters through addElement, while createElement
 * does both. From then on it holds a plain pointer to the schema as its owner, which must be
 * cleared before the element is taken out or the schema goes. Saving writes the content with the
 * view settings, and loading builds a second content beside the present one and swaps them.
 */
#include "graphical_schema.h"

#include <string>

#include "element_factory.h"
#include "element_kinds.h"
#include "platform/catalog.h"
#include "route_map_check.h"
#include "schema_codec.h"
#include "schemamodel/class_ids.h"
#include "tavo/exception.h"
#include "tavo/text.h"
#include "view_properties.h"

namespace schemamodel {

namespace {
platform::PlatformClassRegistration graphicalSchemaClass{kGraphicalSchemaClass, &com::createInstance<GraphicalSchema>,
                                                         {}, "GraphicalSchema"};

template <class I>
void give(I* held, I** out) {
    if (!out) return;
    *out = held;
    if (held) held->AddRef();
}
}  // namespace

const com::InterfaceEntry* GraphicalSchema::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<GraphicalSchema, IGraphicalSchema>(),
                                              com::entry<GraphicalSchema, IListStreamPersist>(),
                                              com::entry<GraphicalSchema, ISchemaIncrementalLoad>(), com::endOfMap()};
    return map;
}

GraphicalSchema::GraphicalSchema() : extension_(makeViewProperties()) {}

GraphicalSchema::~GraphicalSchema() { release(content_); }

// Works in two steps: first each element forgets its owner, then the content is moved into a
// local. The caller's content is thus already empty when the last references go at the end of the
// function, and an element that outlives this holds no pointer to a dead schema.
void GraphicalSchema::release(SchemaContent& content) {
    for (std::int32_t i = 0; i < content.size(); ++i) content.at(i).leaveOwner();
    SchemaContent gone = std::move(content);
    content = SchemaContent();
}

// --- Elements ------------------------------------------------------------------------

bool GraphicalSchema::newElement(IItemModel** element, std::int32_t kind) {
    if (!element) return false;
    *element = nullptr;
    if (!isElementKind(kind)) return false;
    // The id and name are picked against the present content, but the element is not in it yet.
    // Other elements may be added before this one is, which is why addElement checks both again.
    const std::int32_t id = content_.freshId();
    if (id == 0) return false;  // every id is held
    tavo::InterfacePtr<IItemModel> model = makeElement(kind, id);
    ElementModel* made = ElementModel::from(model.get());
    orsa::BasicString name = kindName(kind);
    // The name starts as the kind's name with the id behind it, so id 7 gives the kind's name
    // ending in 7; freshName then has the last word.
    name.append(tavo::widen(std::to_string(id).c_str()));
    made->assignName(content_.freshName(name));
    made->makeView();
    *element = model.detach();
    return true;
}

bool GraphicalSchema::addElement(IItemModel* model, std::int32_t designAlias, bool decorative) {
    ElementModel* element = model ? ElementModel::from(model) : nullptr;
    // Refuses a null model, a foreign object and an element that already has an owner, since it
    // has room for one owner pointer. A false result leaves the element unchanged.
    if (!element || element->owner()) return false;
    // An element keeps a usable id of its own. One that comes with id 5 into a schema already
    // holding 5, or with id 0, gets a fresh one.
    if (element->id() < 1 || content_.holdsId(element->id())) {
        const std::int32_t id = content_.freshId();
        if (id == 0) return false;  // every id is held
        element->assignId(id);
    }
    element->assignName(content_.freshName(element->properties().name));
    if (auto line = tavo::queryInterface<ILineModel>(model)) line->setDecorative(decorative);
    element->recordDesignAlias(designAlias);
    content_.append(tavo::InterfacePtr<IItemModel>(model));
    // Joined last, once the id and name are settled and the content holds the element.
    element->joinOwner(this);
    return true;
}

bool GraphicalSchema::createElement(IItemModel** element, std::int32_t kind, std::int32_t designAlias,
                                    std::int32_t flag) {
    // A local takes the element because newElement refuses a null out pointer, while here null is
    // allowed: the element is still added, and the caller just gets no reference.
    tavo::InterfacePtr<IItemModel> model;
    if (!newElement(model.put(), kind)) {
        if (element) *element = nullptr;
        return false;
    }
    addElement(model.get(), designAlias, flag == 1);
    ElementModel::from(model.get())->recordCreation(flag, designAlias);
    if (element) *element = model.detach();
    return true;
}

bool GraphicalSchema::getElement(IItemModel** element, std::int32_t index) {
    if (!element) return false;
    *element = nullptr;
    if (!content_.inRange(index)) return false;
    give(content_.modelAt(index), element);
    return true;
}

bool GraphicalSchema::removeElement(std::int32_t index) {
    if (!content_.inRange(index)) return false;
    // Must come before removeAt, after which the element may no longer exist.
    content_.at(index).leaveOwner();
    content_.removeAt(index);  // the last reference may go here; a referenced view keeps it
    return true;
}

bool GraphicalSchema::changeElementId(ElementModel& element, std::int32_t id) {
    if (id < 1 || content_.holdsId(id)) return false;
    content_.changeId(element, id);
    return true;
}

bool GraphicalSchema::changeElementName(ElementModel& element, const orsa::BasicString& name) {
    if (content_.holdsName(name)) return false;
    content_.changeName(element, name);
    return true;
}

// --- Surroundings --------------------------------------------------------------------

void GraphicalSchema::getViewProperties(IUnknown** viewProperties) { give(extension_.get(), viewProperties); }

void GraphicalSchema::getOwnerObject(IUnknown** owner) { give(owner_.get(), owner); }

// True means no errors; what the caller's list held before is replaced.
bool GraphicalSchema::collectRouteMapErrors(std::vector<RouteMapError>& errors) {
    errors = findRouteMapErrors(content_);
    return errors.empty();
}

bool GraphicalSchema::isSameSchema(IUnknown* object) {
    if (!object) return false;
    auto identity = tavo::queryInterface<IUnknown>(object);
    // Each interface base brings its own IUnknown, so the cast has to name one. It must be the one
    // QueryInterface answers for IUnknown, or the schema would not recognise itself.
    return identity.get() == static_cast<IUnknown*>(static_cast<IGraphicalSchema*>(this));
}

// --- Stored form ---------------------------------------------------------------------

const GUID& GraphicalSchema::getClassId() { return kGraphicalSchemaClass; }

void GraphicalSchema::save(IListOutStreamHolder* writer) {
    if (!writer) throw tavo::Exception(tavo::kArgumentExceptionId, u"a schema is saved without a writer");
    // Null when the extension set from outside is no IViewProperties; writeSchema is then called
    // without view settings.
    auto view = tavo::queryInterface<IViewProperties>(extension_.get());
    writeSchema(writer->getStream(), content_, view.get());
}

void GraphicalSchema::applyStoredView(SchemaContent& loaded) {
    // Input without view settings leaves the extension alone. With them, an extension that cannot
    // take them is replaced by new view properties.
    if (!loaded.storedView) return;
    auto view = tavo::queryInterface<IViewProperties>(extension_.get());
    if (!view) {
        extension_ = makeViewProperties();
        view = tavo::queryInterface<IViewProperties>(extension_.get());
    }
    loaded.storedView->applyTo(*view);
    loaded.storedView.reset();
}

void GraphicalSchema::load(IListInStreamHolder* reader) {
    if (!reader) throw tavo::Exception(tavo::kArgumentExceptionId, u"a schema is loaded without a reader");
    SchemaContent loaded = readSchema(reader->getStream());

    // The whole input has been read: build the rest, then swap.
    applyStoredView(loaded);
    // The old elements are set aside and let go last, after the new ones have joined. Throws from
    // the reading or the view settings come before this point, so content_ still holds the old
    // elements then.
    SchemaContent previous = std::move(content_);
    content_ = std::move(loaded);
    for (std::int32_t i = 0; i < content_.size(); ++i) content_.at(i).joinOwner(this);
    release(previous);
}

}  // namespace schemamodel
