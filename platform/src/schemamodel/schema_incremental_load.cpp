// The incremental load of a schema: the stored form is read as the whole load reads
// it, but each element's stored form is first passed over as text and compared with
// the one the schema's own stored form holds for its id. An element whose text is
// the same stays the object it is (with its view); only the others are parsed and
// made anew. The new content is swapped in whole, so damaged input changes nothing.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

// The elements of the schema's own stored form in order, each with its text. They are
// looked up by id, first at the place that follows the last one found, where they
// stand unless elements were added, removed or moved.
class PresentElements {
  public:
    // Empty when the form does not list the schema's elements in order.
    PresentElements(tavo::ListInStream& in, const SchemaContent& content) {
        if (!enterElements(in, nullptr)) return;
        elements_.reserve(static_cast<std::size_t>(content.size()));
        while (!in.atEndOfList()) {
            const StoredElement element = passElement(in);
            const auto index = static_cast<std::int32_t>(elements_.size());
            if (!content.inRange(index) || content.at(index).id() != element.id) {
                elements_.clear();
                return;
            }
            elements_.push_back(element);
        }
        if (static_cast<std::int32_t>(elements_.size()) != content.size()) elements_.clear();
        taken_.assign(elements_.size(), false);
    }

    // The index of the present element of `id` whose text is `text`, once; -1 for none.
    std::int32_t take(std::int32_t id, std::string_view text) {
        std::size_t at = next_;
        if (at >= elements_.size() || elements_[at].id != id) {
            if (byId_.empty())
                for (std::size_t i = 0; i < elements_.size(); ++i) byId_.emplace(elements_[i].id, i);
            const auto found = byId_.find(id);
            if (found == byId_.end()) return -1;
            at = found->second;
        }
        if (elements_[at].text != text || taken_[at]) return -1;
        taken_[at] = true;
        next_ = at + 1;
        return static_cast<std::int32_t>(at);
    }
    // Whether the present element at `index` was taken.
    bool taken(std::int32_t index) const {
        return index >= 0 && static_cast<std::size_t>(index) < taken_.size() && taken_[static_cast<std::size_t>(index)];
    }

  private:
    std::vector<StoredElement> elements_;
    std::unordered_map<std::int32_t, std::size_t> byId_;
    std::vector<bool> taken_;
    std::size_t next_ = 0;
};

}  // namespace

void GraphicalSchema::loadIncrementally(IListInStreamHolder* reader, IListInStreamHolder* present,
                                        SchemaLoadChanges& changes) {
    if (!reader || !present)
        throw tavo::Exception(tavo::kArgumentExceptionId, u"a schema is loaded without a reader");
    PresentElements kept(present->getStream(), content_);

    tavo::ListInStream& in = reader->getStream();
    SchemaContent loaded;
    SchemaLoadChanges made;
    if (enterElements(in, &loaded)) {
        while (!in.atEndOfList()) {
            const StoredElement element = passElement(in);
            tavo::InterfacePtr<IItemModel> model;
            if (const std::int32_t same = kept.take(element.id, element.text); same >= 0) {
                model.assign(content_.modelAt(same));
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
    applyStoredView(loaded);
    for (std::int32_t i = 0; i < content_.size(); ++i)
        if (!kept.taken(i)) made.droppedIds.push_back(content_.at(i).id());
    SchemaContent previous = std::move(content_);
    content_ = std::move(loaded);
    // The kept elements leave with the previous content and join again.
    release(previous);
    for (std::int32_t i = 0; i < content_.size(); ++i) content_.at(i).joinOwner(this);
    changes = std::move(made);
}

}  // namespace schemamodel
