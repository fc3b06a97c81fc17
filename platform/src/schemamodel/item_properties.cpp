/*
 * Stores the properties common to elements as one list and reads them back. This code writes no
 * field names, so a value is known only by its place: save and load must visit the same fields in
 * the same order, and a field added to one has to be added at the same place in the other.
 */
#include "item_properties.h"

#include "stored_values.h"

namespace schemamodel {

void ItemProperties::save(tavo::ListOutStream& out) const {
    out.putBeginOfList();
    stored::writeLocal(out, title);
    stored::writeLocal(out, toolTip);
    out.put(name);
    out.put(boundLanguage);
    stored::writeRect(out, rect);
    stored::writeFont(out, font);
    // No count is written with the colours: load reads as many as the array holds, so a change of
    // kItemColorCount shifts the place of each value after them.
    for (const auto& c : colors) stored::writeColor(out, c);
    out.put(tabIndex);
    out.put(pictureStretch);
    out.put(vAlign);
    out.put(hAlign);
    out.put(groupId);
    out.put(zOrder);
    out.put(picturePlacement);
    out.put(transparent);
    out.put(hyperlink);
    out.putEndOfList();
}

ItemProperties ItemProperties::load(tavo::ListInStream& in) {
    in.getBeginOfList();
    ItemProperties p;
    p.title = stored::readLocal(in);
    p.toolTip = stored::readLocal(in);
    p.name = in.getString();
    p.boundLanguage = in.getString();
    p.rect = stored::readRect(in);
    p.font = stored::readFont(in);
    for (auto& c : p.colors) c = stored::readColor(in);
    p.tabIndex = in.getInt32();
    p.pictureStretch = in.getInt32();
    p.vAlign = in.getInt32();
    p.hAlign = in.getInt32();
    p.groupId = in.getInt32();
    p.zOrder = in.getInt32();
    p.picturePlacement = in.getInt32();
    p.transparent = in.getBool();
    p.hyperlink = in.getBool();
    in.finishList();
    return p;
}

}  // namespace schemamodel
