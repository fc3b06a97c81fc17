// What a schema holds and stores: its elements in order, with their ids and names
// indexed so that both stay unique, and the schema's own settings. A load builds a
// whole new content and swaps it in, so that damaged input changes nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "element_model.h"
#include "orsa/flat_set.h"
#include "tavo/interface_ptr.h"
#include "tavo/value.h"
#include "view_settings.h"

namespace schemamodel {

struct SchemaSettings {
    std::int32_t outputMode = 0;
    tavo::Value tag;
    GUID editorKey{};
};

class SchemaContent {
  public:
    SchemaContent() = default;
    SchemaContent(SchemaContent&&) = default;
    SchemaContent& operator=(SchemaContent&&) = default;

    std::int32_t size() const { return static_cast<std::int32_t>(elements_.size()); }
    bool inRange(std::int32_t index) const { return index >= 0 && index < size(); }
    ElementModel& at(std::int32_t index) const { return *elements_[static_cast<std::size_t>(index)].element; }
    IItemModel* modelAt(std::int32_t index) const { return elements_[static_cast<std::size_t>(index)].model.get(); }
    // The index of the element with `id`, or -1.
    std::int32_t indexOfId(std::int32_t id) const;
    bool holdsId(std::int32_t id) const { return ids_.contains(id); }
    bool holdsName(const orsa::BasicString& name) const { return !name.empty() && names_.contains(name); }

    // An id above every id given or held so far; once the counter has reached the
    // top of the int32 range, the lowest id no element holds. 0 when every id from 1
    // to the top is held.
    std::int32_t freshId();
    // `wanted` when no element has it, else its stem (without trailing digits)
    // followed by the first free number.
    orsa::BasicString freshName(const orsa::BasicString& wanted);
    // Lets fresh ids start above `id` (stored schemas keep their counter).
    void reserveIdsUpTo(std::int32_t id);
    std::int32_t lastId() const { return lastId_; }

    // Makes room for `count` elements in all, so that appending them grows nothing.
    void reserve(std::size_t count);
    // Appends an element whose id is free and above 0 and whose name is free.
    void append(tavo::InterfacePtr<IItemModel> model);
    // What another element already holds, of an element's id and name.
    enum class Held { Nothing, Id, Name };
    // Appends `element` (the element behind `model`, its id above 0), taking the
    // model, when no element holds its id or its (non-empty) name; else changes
    // nothing, the model included, and tells which is held, the id first.
    Held appendUnlessHeld(tavo::InterfacePtr<IItemModel>&& model, ElementModel& element);
    tavo::InterfacePtr<IItemModel> removeAt(std::int32_t index);

    // One element of a content loaded over this one: this content's element at
    // `keptIndex`, or, where that is -1, the new element `made`.
    struct Reloaded {
        std::int32_t keptIndex;
        tavo::InterfacePtr<IItemModel> made;
    };
    // Becomes the content of these elements in this order, as a fresh content that
    // appended them after reserving ids up to `storedLastId` would be: the ids and
    // names of the elements not kept leave the indices and those of the new ones come,
    // and no name search is remembered. Unchecked: the caller has made sure that every
    // id is above 0 and ids and names stay unique, and that every element of this
    // content is kept once at most. Gives back the elements that left, in their order.
    std::vector<tavo::InterfacePtr<IItemModel>> reloadWith(std::vector<Reloaded>&& elements,
                                                           std::int32_t storedLastId);
    void changeId(ElementModel& element, std::int32_t id);
    void changeName(ElementModel& element, const orsa::BasicString& name);

    SchemaSettings settings;
    // The view settings a stored schema carried (only a loaded content has them).
    std::optional<ViewSettings> storedView;

  private:
    struct Entry {
        tavo::InterfacePtr<IItemModel> model;
        ElementModel* element;
    };

    std::vector<Entry> elements_;
    // Ids above 0 and names not empty.
    orsa::FlatSet<std::int32_t> ids_;
    orsa::FlatSet<orsa::BasicString> names_;
    std::unordered_map<orsa::BasicString, std::int32_t> nextSuffix_;
    std::int32_t lastId_ = 0;
};

}  // namespace schemamodel
