// The one property mechanism behind every property list the palette shows. A
// property is a row: its index, script names, title and category keys, palette
// codes, value type, access rule, getter, setter, undo step and editor set-up. A
// class lists its rows in index order, and a PropertyList runs them for the class's
// IPropertyProvider, so that every list answers an index it does not hold alike:
// the record, the type and the value untouched, no editor set-up, not offered, and
// a setter that answers false.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "com/guid.h"
#include "com/unknown.h"
#include "services/property_palette.h"
#include "tavo/generic_value.h"
#include "tavo/text.h"

#include "foundation/Module.h"
#include "foundation/PropertyDescriptorBuilder.h"

namespace drafel {

// What IPropertyProvider::getPropertyAccess answers, in the palette's codes: not
// offered; offered but not editable (the control's code for it); shown but not
// editable (the items' code for it); editable.
enum PropertyAccess : std::int32_t {
    kPropertyHidden = 0,
    kPropertyReadOnly = 1,
    kPropertyShown = 2,
    kPropertyEditable = 3,
};

// One property of the lists of `Owner`, the object whose property it is. Rows live
// as long as the module (the palette keeps a pointer to their script names).
template <class Owner>
struct PropertyRow {
    // The property's index; a list holds its rows in index order from 0.
    std::int32_t id = 0;
    // The script names, English first; unnamed for a property that the platform
    // describes.
    tavo::TermPair names{};
    // The text keys of the title (its first line; the rest is the description) and of
    // the category. Without a title key the record is left to `describe` alone.
    const char* titleKey = nullptr;
    const char* categoryKey = nullptr;
    // The row's own palette codes, written after the shared builder's (or the whole
    // record); null: the builder's alone.
    void (*describe)(PaletteRecord& record) = nullptr;
    // Writes the value type id; null: the id is left untouched.
    void (*type)(GUID& type) = nullptr;
    // Who may edit the property now, a PropertyAccess code; null: not offered.
    std::int32_t (*access)(Owner& owner) = nullptr;
    // Writes the current value; null: the value is left as it was.
    void (*get)(Owner& owner, tavo::GenericValue& value) = nullptr;
    // Applies a value and answers the palette's result. It is handed `undoKey` and
    // records that step itself, before it changes anything, when the change calls for
    // one. Null: the value is refused (false).
    bool (*set)(Owner& owner, const tavo::GenericValue& value, const char* undoKey) = nullptr;
    // The text key of the undo step the setter records; null when it records none.
    const char* undoKey = nullptr;
    // Prepares the palette's editor and answers whether the owner then locks it (makes
    // it read-only when the owner is); null: nothing of its own, and locked.
    bool (*prepareEditor)(Owner& owner, IUnknown* editor) = nullptr;
};

// Writes the fixed value type `id`.
template <GUID id>
void typeIs(GUID& type) {
    type = id;
}

template <class Owner>
std::int32_t alwaysEditable(Owner&) {
    return kPropertyEditable;
}

template <class Owner>
std::int32_t neverOffered(Owner&) {
    return kPropertyHidden;
}

// True when the ids of `rows` count up by one from `first`.
template <class Owner>
constexpr bool isInIndexOrder(std::span<const PropertyRow<Owner>> rows, std::int32_t first = 0) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].id != first + static_cast<std::int32_t>(i)) return false;
    return true;
}

// Runs the rows of one list for the operations of IPropertyProvider.
template <class Owner>
class PropertyList {
  public:
    using Row = PropertyRow<Owner>;

    constexpr explicit PropertyList(std::span<const Row> rows) : rows_(rows) {}

    std::int32_t count() const { return static_cast<std::int32_t>(rows_.size()); }
    // The row of `index`, or null; compared unsigned, so that a negative index names none.
    const Row* find(std::int32_t index) const {
        return static_cast<std::uint32_t>(index) < rows_.size() ? &rows_[static_cast<std::size_t>(index)] : nullptr;
    }
    // The index when it names a row, else -1.
    std::int32_t check(std::int32_t index) const { return find(index) ? index : -1; }

    void describe(std::int32_t index, PaletteRecord& record) const {
        const Row* row = find(index);
        if (!row) return;
        if (row->titleKey)
            buildPropertyDescriptor(record, loadModuleText(row->titleKey), loadModuleText(row->categoryKey),
                                    row->names.english ? &row->names : nullptr);
        if (row->describe) row->describe(record);
    }
    void getType(std::int32_t index, GUID& type) const {
        const Row* row = find(index);
        if (row && row->type) row->type(type);
    }
    // Prepares `editor` and answers whether the owner locks it now; false without a row.
    bool prepareEditor(Owner& owner, std::int32_t index, IUnknown* editor) const {
        const Row* row = find(index);
        if (!row) return false;
        return !row->prepareEditor || row->prepareEditor(owner, editor);
    }
    std::int32_t access(Owner& owner, std::int32_t index) const {
        const Row* row = find(index);
        return row && row->access ? row->access(owner) : kPropertyHidden;
    }
    void getValue(Owner& owner, std::int32_t index, tavo::GenericValue& value) const {
        const Row* row = find(index);
        if (row && row->get) row->get(owner, value);
    }
    bool setValue(Owner& owner, std::int32_t index, const tavo::GenericValue& value) const {
        const Row* row = find(index);
        return row && row->set && row->set(owner, value, row->undoKey);
    }

  private:
    std::span<const Row> rows_;
};

}  // namespace drafel
