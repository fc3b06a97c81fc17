// What the property rows of the item classes share: the row type over the item base,
// the owner's side of a change, the palette's access rules by the owner's mode, the
// setter of a change that is one undo step, and the platform's standard properties.
// The item base lists the sixteen common rows; a class lists its own after them.
#pragma once

#include <cstdint>

#include "tavo/generic_value.h"

#include "foundation/PropertyRow.h"

namespace drafel {

class ItemHost;
class SchemaItem;

using ItemPropertyRow = PropertyRow<SchemaItem>;
using ItemPropertyList = PropertyList<SchemaItem>;

// The owner's side of one change of an item's property: the undo step before it and
// the refreshes after it. Every step is skipped when the item has no owner.
class ItemChange {
  public:
    ItemChange(SchemaItem& item, const char* undoKey);

    // Records the row's undo step (the owner takes a snapshot of the schema as it is).
    void recordUndo() const { recordUndo(undoKey_); }
    // Records the step named by `key` instead.
    void recordUndo(const char* key) const;
    // The owner hears that the item changed and repaints.
    void redraw() const;
    void updateCommandState() const;
    void refreshFormatState() const;
    void updateFrameCommands() const;
    void noteSelectedItemChanged() const;
    // Repaint, then the command state.
    void refresh() const;

  private:
    SchemaItem& item_;
    ItemHost* host_;
    const char* undoKey_;
};

// --- access rules (PropertyAccess codes) ------------------------------------------------
// 3 without an owner, in a flowchart (the owner interface's mode) or in the owner's
// document mode, else 2: the colours, font, tooltip, transparency and hyperlink, and
// a decoration's own properties.
std::int32_t appearanceAccess(SchemaItem& item);
// 3 without an owner, in a flowchart (the owner interface's mode) or when the owner
// is in flowchart or document mode, else 2: a line's style and label place.
std::int32_t styleAccess(SchemaItem& item);
// Not offered for an item without a frame to edit (a line), else as styleAccess:
// Left, Top, Width and Height.
std::int32_t positionAccess(SchemaItem& item);
// 3 without an owner or when the owner is in flowchart or document mode, else 2: the
// alignments and the picture placement.
std::int32_t alignmentAccess(SchemaItem& item);

// The setter of a property whose every change is one undo step: the row's step first,
// then `store`, then the owner repaints and refreshes its command state. The answer
// is true whether or not the value could be used.
template <void (*store)(SchemaItem& item, const tavo::GenericValue& value)>
bool storeAsOneStep(SchemaItem& item, const tavo::GenericValue& value, const char* undoKey) {
    const ItemChange change(item, undoKey);
    change.recordUndo();
    store(item, value);
    change.refresh();
    return true;
}

// --- the platform's standard properties -------------------------------------------------
// Its value list describes, types and prepares the editors of the properties it knows
// by code; without a value list nothing is done.
void describeStandardProperty(std::int32_t code, PaletteRecord& record);
void getStandardPropertyType(std::int32_t code, GUID& type);
// `context` and `object` go to the list's editor set-up as they are (either may be null).
void setupStandardEditor(std::int32_t code, IUnknown* editor, IUnknown* context, IUnknown* object);

template <std::int32_t code>
void describedByPlatform(PaletteRecord& record) {
    describeStandardProperty(code, record);
}

template <std::int32_t code>
void typedByPlatform(GUID& type) {
    getStandardPropertyType(code, type);
}

// --- the picture properties of route points and decorations -----------------------------
// The platform's own picture-stretch property, listed among the appearance ones.
void pictureStretchRecord(PaletteRecord& record);
// The item's picture as a picture value; the value is left as it was when none can
// be made.
void getPictureProperty(SchemaItem& item, tavo::GenericValue& value);
// A value that is no picture leaves the picture as it was.
void storePictureProperty(SchemaItem& item, const tavo::GenericValue& value);

}  // namespace drafel
