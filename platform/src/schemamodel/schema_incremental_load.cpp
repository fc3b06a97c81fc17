// The incremental load of a schema: the stored form is read as the whole load reads
// it, but each element's stored form is first compared, as text, with the present
// one of its id: the text the schema's given stored form holds for it, or the
// element's own kept text. An element whose text is the same stays the object it is
// (with its view); only the others are parsed and made anew. An element that stands
// where the last one taken left off is compared in place, byte for byte, without
// passing over its text first. The new content is swapped in whole, so damaged input
// changes nothing.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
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
    in.finishList();

    in.getBeginOfList();
    if (content && in.getBool()) content->storedView = ViewSettings::load(in);
    in.finishList();

    in.getBeginOfList();
    return true;
}

// The positions of the elements of a content by id: in a vector while the ids are
// about as many as the elements (ids are numbered from 1 as elements are made), in a
// map for the rest.
class PositionsById {
  public:
    explicit PositionsById(const SchemaContent& content) {
        const std::int32_t count = content.size();
        std::int32_t largest = 0;
        for (std::int32_t i = 0; i < count; ++i) largest = std::max(largest, content.at(i).id());
        const bool dense = largest <= 4 * std::int64_t{count} + 64;
        if (dense) dense_.assign(static_cast<std::size_t>(largest) + 1, -1);
        for (std::int32_t i = 0; i < count; ++i) {
            const std::int32_t id = content.at(i).id();
            if (dense) dense_[static_cast<std::size_t>(id)] = i;
            else sparse_.emplace(id, i);
        }
    }
    // The position of the element of `id`; -1 for none.
    std::int32_t find(std::int32_t id) const {
        if (!dense_.empty()) return id >= 0 && static_cast<std::size_t>(id) < dense_.size() ? dense_[static_cast<std::size_t>(id)] : -1;
        const auto found = sparse_.find(id);
        return found == sparse_.end() ? -1 : found->second;
    }

  private:
    std::vector<std::int32_t> dense_;
    std::unordered_map<std::int32_t, std::int32_t> sparse_;
};

// The elements the schema holds, each with the stored form a loaded element is
// compared with: the text a given present form holds for it, or the element's own
// kept text. They are looked up by id, first at the place that follows the last one
// taken, where they stand unless elements were added, removed or moved.
class PresentElements {
  public:
    // From the schema's own stored form; none when the form does not list the
    // schema's elements in order.
    PresentElements(tavo::ListInStream& in, const SchemaContent& content) : content_(content) {
        if (!enterElements(in, nullptr)) return;
        texts_.reserve(static_cast<std::size_t>(content.size()));
        while (!in.atEndOfList()) {
            const StoredElement element = passElement(in);
            const auto index = static_cast<std::int32_t>(texts_.size());
            if (!content.inRange(index) || content.at(index).id() != element.id) {
                texts_.clear();
                return;
            }
            texts_.push_back(element.text);
        }
        if (static_cast<std::int32_t>(texts_.size()) != content.size()) texts_.clear();
        count_ = texts_.size();
        taken_.assign(count_, false);
    }
    // From each element's own stored form.
    explicit PresentElements(const SchemaContent& content)
        : content_(content), ownTexts_(true), count_(static_cast<std::size_t>(content.size())), taken_(count_, false) {}

    // Passes over the next stored element of `in` when it is, byte for byte, the
    // present element that follows the last one taken, and gives that element's
    // index; -1, with nothing read, for any other.
    std::int32_t takeNext(tavo::ListInStream& in) {
        if (next_ >= count_ || taken_[next_] || !in.passListIf(textAt(next_))) return -1;
        return takeAt(next_);
    }
    // The index of the present element of `id` whose text is `text`, once; -1 for none.
    std::int32_t take(std::int32_t id, std::string_view text) {
        std::size_t at = next_;
        if (at >= count_ || content_.at(static_cast<std::int32_t>(at)).id() != id) {
            if (count_ == 0) return -1;
            if (!byId_) byId_.emplace(content_);
            const std::int32_t found = byId_->find(id);
            if (found < 0) return -1;
            at = static_cast<std::size_t>(found);
        }
        if (taken_[at] || textAt(at) != text) return -1;
        return takeAt(at);
    }
    // Whether a present element of this id was taken.
    bool takenElementOf(std::int32_t id) {
        if (!content_.holdsId(id)) return false;
        if (!byId_) byId_.emplace(content_);
        return taken(byId_->find(id));
    }
    // Whether a present element with this name was taken; `id` is that of the element
    // that asks, which often holds the name.
    bool takenElementNamed(const orsa::BasicString& name, std::int32_t id) {
        if (!content_.holdsName(name)) return false;
        if (!byId_) byId_.emplace(content_);
        if (const std::int32_t same = byId_->find(id); same >= 0 && content_.at(same).properties().name == name)
            return taken(same);
        if (byName_.empty())
            for (std::int32_t i = 0; i < content_.size(); ++i) byName_.emplace(content_.at(i).properties().name, i);
        const auto found = byName_.find(name);
        return found != byName_.end() && taken(found->second);
    }
    // Whether the present element at `index` was taken.
    bool taken(std::int32_t index) const {
        return index >= 0 && static_cast<std::size_t>(index) < count_ && taken_[static_cast<std::size_t>(index)];
    }

  private:
    std::string_view textAt(std::size_t index) const {
        return ownTexts_ ? std::string_view(content_.at(static_cast<std::int32_t>(index)).storedText()) : texts_[index];
    }
    std::int32_t takeAt(std::size_t index) {
        taken_[index] = true;
        next_ = index + 1;
        return static_cast<std::int32_t>(index);
    }

    const SchemaContent& content_;
    bool ownTexts_ = false;
    std::vector<std::string_view> texts_;
    std::size_t count_ = 0;
    std::vector<bool> taken_;
    std::optional<PositionsById> byId_;
    std::unordered_map<orsa::BasicString, std::int32_t> byName_;
    std::size_t next_ = 0;
};

// An element the load read anew: where it stands among the loaded elements, and the
// input offset after it, for the error texts.
struct MadeElement {
    ElementModel* element;
    std::int32_t index;
    std::size_t end;
};

[[noreturn]] void refuseAt(std::size_t offset, const std::string& what) {
    throw tavo::StreamException(orsa::fromUtf8("stored schema, before offset " + std::to_string(offset) + ": " + what));
}

// Fails when an element read anew holds the id or the (non-empty) name of another
// loaded element: one read anew, or a present element kept. Kept elements are present
// elements, whose ids and names are unique already.
void checkMadeElements(const std::vector<MadeElement>& made, PresentElements& kept) {
    if (made.empty()) return;
    std::unordered_set<std::int32_t> madeIds;
    std::unordered_set<orsa::BasicString> madeNames;
    for (const MadeElement& element : made) {
        const std::int32_t id = element.element->id();
        if (!madeIds.insert(id).second || kept.takenElementOf(id))
            refuseAt(element.end, "id " + std::to_string(id) + " is held twice");
        const orsa::BasicString& name = element.element->properties().name;
        if (!name.empty() && (!madeNames.insert(name).second || kept.takenElementNamed(name, id)))
            refuseAt(element.end, "name \"" + orsa::toUtf8(name) + "\" is held twice");
    }
}

}  // namespace

void GraphicalSchema::loadIncrementally(IListInStreamHolder* reader, IListInStreamHolder* present,
                                        SchemaLoadChanges& changes) {
    if (!reader) throw tavo::Exception(tavo::kArgumentExceptionId, u"a schema is loaded without a reader");
    std::optional<PresentElements> kept;
    if (present) kept.emplace(present->getStream(), content_);
    else kept.emplace(content_);

    tavo::ListInStream& in = reader->getStream();
    SchemaContent header;
    std::vector<SchemaContent::Reloaded> elements;
    std::vector<MadeElement> made;
    if (enterElements(in, &header)) {
        elements.reserve(static_cast<std::size_t>(content_.size()));
        while (!in.atEndOfList()) {
            if (const std::int32_t same = kept->takeNext(in); same >= 0) {
                elements.push_back({same, {}});
                continue;
            }
            const StoredElement element = passElement(in);
            if (const std::int32_t other = kept->take(element.id, element.text); other >= 0) {
                elements.push_back({other, {}});
                continue;
            }
            tavo::InterfacePtr<IItemModel> model = makeElementToRead(element.kind);
            if (!model) refuse(in, "an element of unknown kind " + std::to_string(element.kind));
            tavo::ListInStream body(element.text);
            body.getBeginOfList();
            body.getInt32();
            ElementModel& read = *ElementModel::from(model.get());
            read.readStoredBody(body, element.kind);
            if (read.id() < 1) refuse(in, "an element with id " + std::to_string(read.id()));
            made.push_back({&read, static_cast<std::int32_t>(elements.size()), in.position()});
            elements.push_back({-1, std::move(model)});
        }
        in.getEndOfList();
        in.finishList();
    }
    checkMadeElements(made, *kept);

    // The whole input has been read: build the rest, then take the elements over.
    SchemaLoadChanges result;
    for (const MadeElement& element : made) {
        element.element->makeView();
        result.madeIndices.push_back(element.index);
    }
    applyStoredView(header);
    for (std::int32_t i = 0; i < content_.size(); ++i)
        if (!kept->taken(i)) {
            result.droppedIds.push_back(content_.at(i).id());
            content_.at(i).leaveOwner();
        }
    kept.reset();
    content_.settings = std::move(header.settings);
    // The elements that leave are released last, when the schema is whole again.
    const std::vector<tavo::InterfacePtr<IItemModel>> gone = content_.reloadWith(std::move(elements), header.lastId());
    for (const MadeElement& element : made) element.element->joinOwner(this);
    changes = std::move(result);
}

}  // namespace schemamodel
