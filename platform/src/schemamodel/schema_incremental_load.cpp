// The incremental load of a schema: the stored form is read as the whole load reads
// it, but each element's stored form is first passed over as text and compared with
// the one the schema's own stored form holds for its id. An element whose text is
// the same stays the object it is (with its view); only the others are parsed and
// made anew. The new content is swapped in whole, so damaged input changes nothing.
#include <string>
#include <string_view>
#include <unordered_map>

#include "element_factory.h"
#include "graphical_schema.h"
#include "stored_values.h"
#include "tavo/exception.h"
#include "view_properties.h"

namespace schemamodel {

namespace {

[[noreturn]] void refuse(const tavo::ListInStream& in, const std::string& what) {
    throw tavo::StreamException(orsa::fromUtf8("stored schema, before offset " + std::to_string(in.position()) +
                                               ": " + what));
}

// One element's stored form as it stands in the input: {kind, id, {common}, {kind data}}.
struct StoredElement {
    std::int32_t kind = 0;
    std::int32_t id = 0;
    std::string_view text;
};

// Passes over the next element of the current list, decoding only its kind and id.
StoredElement passElement(tavo::ListInStream& in) {
    StoredElement element;
    element.text = in.passList();
    tavo::ListInStream head(element.text);
    head.getBeginOfList();
    element.kind = head.getInt32();
    element.id = head.getInt32();
    return element;
}

// Opens a stored schema up to its list of elements; false for an empty schema.
bool enterElements(tavo::ListInStream& in, SchemaContent* content) {
    if (in.atEnd()) return false;
    in.getBeginOfList();
    if (in.atEndOfList()) {
        in.getEndOfList();
        return false;
    }
    in.getUInt32();  // the version: every version so far reads the same way

    in.getBeginOfList();
    if (content) {
        content->settings.outputMode = in.getInt32();
        content->settings.tag = stored::readValue(in);
        content->settings.editorKey = in.getGuid();
        content->reserveIdsUpTo(in.getInt32());
    }
    stored::endList(in);

    in.getBeginOfList();
    if (content && in.getBool()) content->storedView = ViewSettings::load(in);
    stored::endList(in);

    in.getBeginOfList();
    return true;
}

// The element texts of the schema's own stored form, by id, each with the element
// the schema holds at its place. Empty when the form does not list the schema's
// elements in order.
std::unordered_map<std::int32_t, std::pair<std::string_view, std::int32_t>> presentElements(
    tavo::ListInStream& in, const SchemaContent& content) {
    std::unordered_map<std::int32_t, std::pair<std::string_view, std::int32_t>> present;
    if (!enterElements(in, nullptr)) return present;
    present.reserve(static_cast<std::size_t>(content.size()));
    std::int32_t index = 0;
    while (!in.atEndOfList()) {
        const StoredElement element = passElement(in);
        if (!content.inRange(index) || content.at(index).id() != element.id) return {};
        present.emplace(element.id, std::pair{element.text, index});
        ++index;
    }
    if (index != content.size()) return {};
    return present;
}

}  // namespace

void GraphicalSchema::loadIncrementally(IListInStreamHolder* reader, IListInStreamHolder* present,
                                        SchemaLoadChanges& changes) {
    if (!reader || !present)
        throw tavo::Exception(tavo::kArgumentExceptionId, u"a schema is loaded without a reader");
    auto kept = presentElements(present->getStream(), content_);

    tavo::ListInStream& in = reader->getStream();
    SchemaContent loaded;
    SchemaLoadChanges made;
    std::vector<bool> keptAt(static_cast<std::size_t>(content_.size()), false);
    if (enterElements(in, &loaded)) {
        while (!in.atEndOfList()) {
            const StoredElement element = passElement(in);
            tavo::InterfacePtr<IItemModel> model;
            const auto same = kept.find(element.id);
            if (same != kept.end() && same->second.first == element.text) {
                model.assign(content_.modelAt(same->second.second));
                keptAt[static_cast<std::size_t>(same->second.second)] = true;
                kept.erase(same);
            } else {
                model = makeElement(element.kind, 0);
                if (!model) refuse(in, "an element of unknown kind " + std::to_string(element.kind));
                tavo::ListInStream body(element.text);
                body.getBeginOfList();
                body.getInt32();
                ElementModel::from(model.get())->readStoredBody(body, element.kind);
                made.madeIndices.push_back(loaded.size());
            }
            const ElementModel& read = *ElementModel::from(model.get());
            if (read.id() < 1) refuse(in, "an element with id " + std::to_string(read.id()));
            if (loaded.holdsId(read.id())) refuse(in, "id " + std::to_string(read.id()) + " is held twice");
            if (loaded.holdsName(read.properties().name))
                refuse(in, "name \"" + orsa::toUtf8(read.properties().name) + "\" is held twice");
            loaded.append(std::move(model));
        }
        in.getEndOfList();
        stored::endList(in);
    }

    // The whole input has been read: build the rest, then swap.
    for (std::int32_t index : made.madeIndices) loaded.at(index).makeView();
    if (loaded.storedView) {
        auto view = tavo::queryInterface<IViewProperties>(extension_.get());
        if (!view) {
            extension_ = makeViewProperties();
            view = tavo::queryInterface<IViewProperties>(extension_.get());
        }
        loaded.storedView->applyTo(*view);
        loaded.storedView.reset();
    }
    for (std::int32_t i = 0; i < content_.size(); ++i)
        if (!keptAt[static_cast<std::size_t>(i)]) made.droppedIds.push_back(content_.at(i).id());
    SchemaContent previous = std::move(content_);
    content_ = std::move(loaded);
    // The kept elements leave with the previous content and join again.
    release(previous);
    for (std::int32_t i = 0; i < content_.size(); ++i) content_.at(i).joinOwner(this);
    changes = std::move(made);
}

}  // namespace schemamodel
