/*
 * Keeps the elements of a schema in order, along with sets of the ids and names in use, a counter
 * for new ids and a memory for new names. Every change to the list updates the sets in the same
 * call, since lookups and duplicate checks rely on them. A caller that adds an element usually
 * takes a fresh id and name first. Empty names stay out of the set, so many elements may be
 * unnamed.
 */
#include "schema_content.h"

#include <algorithm>
#include <limits>
#include <string>

#include "tavo/text.h"

namespace schemamodel {

std::int32_t SchemaContent::indexOfId(std::int32_t id) const {
    // The set answers for a missing id at once; the list is searched only for an id in use.
    if (!holdsId(id)) return -1;
    for (std::int32_t i = 0; i < size(); ++i)
        if (at(i).id() == id) return i;
    return -1;
}

std::int32_t SchemaContent::freshId() {
    constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
    while (lastId_ < top) {
        ++lastId_;
        // With the counter at 7 and id 8 in use, this gives 9. The id is not entered in the set
        // until an element with it is added.
        if (!holdsId(lastId_)) return lastId_;
    }
    // Past the top the counter stays there, and the lowest free id is given.
    for (std::int32_t id = 1;; ++id) {
        if (!holdsId(id)) return id;
        // Zero means that every id is taken; testing before the increment also keeps it from
        // overflowing.
        if (id == top) return 0;
    }
}

// The counter can only rise here, so ids below it are not handed out again while it is short of
// the top.
void SchemaContent::reserveIdsUpTo(std::int32_t id) { lastId_ = std::max(lastId_, id); }

orsa::BasicString SchemaContent::freshName(const orsa::BasicString& wanted) {
    if (!holdsName(wanted)) return wanted;
    std::size_t stemLength = wanted.length();
    while (stemLength > 0 && wanted[stemLength - 1] >= u'0' && wanted[stemLength - 1] <= u'9') --stemLength;
    // Digits at the end are dropped: if "Step12" is in use, the search starts from "Step1" and not
    // "Step121".
    const orsa::BasicString stem = wanted.substr(0, stemLength);
    // Remember where the last search for this stem ended, so that many copies of
    // one element are named in linear time.
    std::int32_t& next = nextSuffix_[stem];
    // A new stem starts at 0 and is raised to 1. The number found stays stored, so if Step5 was
    // given and then used, the next call tries 5 and returns Step6.
    for (next = std::max(next, 1);; ++next) {
        orsa::BasicString candidate = stem;
        candidate.append(tavo::widen(std::to_string(next).c_str()));
        if (!holdsName(candidate)) return candidate;
    }
}

void SchemaContent::reserve(std::size_t count) {
    elements_.reserve(count);
    ids_.reserve(count);
    names_.reserve(count);
}

// Does not test for duplicates: the id and name must be free, as they are after freshId and
// freshName.
void SchemaContent::append(tavo::InterfacePtr<IItemModel> model) {
    ElementModel* element = ElementModel::from(model.get());
    ids_.insert(element->id());
    reserveIdsUpTo(element->id());
    if (!element->properties().name.empty()) names_.insert(element->properties().name);
    elements_.push_back(Entry{std::move(model), element});
}

SchemaContent::Held SchemaContent::appendUnlessHeld(tavo::InterfacePtr<IItemModel>&& model, ElementModel& element) {
    const std::int32_t id = element.id();
    if (!ids_.insert(id)) return Held::Id;
    const orsa::BasicString& name = element.properties().name;
    if (!name.empty() && !names_.insert(name)) {
        // The id was already entered, so it is taken back; otherwise it would stay blocked with no
        // element behind it.
        ids_.erase(id);
        return Held::Name;
    }
    reserveIdsUpTo(id);
    elements_.push_back(Entry{std::move(model), &element});
    return Held::Nothing;
}

tavo::InterfacePtr<IItemModel> SchemaContent::removeAt(std::int32_t index) {
    // The entry is taken out first and keeps the element alive while its id and name are read
    // below. The index must be in range.
    Entry entry = std::move(elements_[static_cast<std::size_t>(index)]);
    elements_.erase(elements_.begin() + index);
    ids_.erase(entry.element->id());
    names_.erase(entry.element->properties().name);
    return std::move(entry.model);
}

// Replaces the list by a mix of kept and newly made elements, in the given order, and returns
// those that left. A kept index may occur only once, since its entry is moved out.
std::vector<tavo::InterfacePtr<IItemModel>> SchemaContent::reloadWith(std::vector<Reloaded>&& elements,
                                                                      std::int32_t storedLastId) {
    std::vector<Entry> next;
    next.reserve(elements.size());
    std::vector<bool> kept(elements_.size(), false);
    for (Reloaded& element : elements) {
        if (element.keptIndex >= 0) {
            const auto index = static_cast<std::size_t>(element.keptIndex);
            kept[index] = true;
            next.push_back(std::move(elements_[index]));
        } else {
            ElementModel* made = ElementModel::from(element.made.get());
            next.push_back(Entry{std::move(element.made), made});
        }
    }
    // Those that leave go first: an element read anew may take over an id or name.
    std::vector<tavo::InterfacePtr<IItemModel>> gone;
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        if (kept[i]) continue;
        ids_.erase(elements_[i].element->id());
        names_.erase(elements_[i].element->properties().name);
        gone.push_back(std::move(elements_[i].model));
    }
    // Starts from the stored counter, so it may fall: from 20 to 12 when 12 is stored and the
    // highest id is 9.
    lastId_ = std::max(storedLastId, 0);
    for (std::size_t i = 0; i < next.size(); ++i) {
        const ElementModel& element = *next[i].element;
        lastId_ = std::max(lastId_, element.id());
        // Kept elements never left the sets, so only new ones are entered.
        if (elements[i].keptIndex >= 0) continue;
        ids_.insert(element.id());
        if (!element.properties().name.empty()) names_.insert(element.properties().name);
    }
    elements_ = std::move(next);
    // Numbers remembered for the old names may be free again, so the search starts over.
    nextSuffix_.clear();
    return gone;
}

void SchemaContent::changeId(ElementModel& element, std::int32_t id) {
    // The old id is read from the element, so the set must be updated before assignId. The caller
    // makes sure that the new id is free.
    ids_.erase(element.id());
    ids_.insert(id);
    reserveIdsUpTo(id);
    element.assignId(id);
}

void SchemaContent::changeName(ElementModel& element, const orsa::BasicString& name) {
    // As with ids, the old name must leave the set before assignName overwrites it.
    names_.erase(element.properties().name);
    if (!name.empty()) names_.insert(name);
    element.assignName(name);
}

}  // namespace schemamodel
