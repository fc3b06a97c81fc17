// Committing an edited title, the presentation text, the name and the tab badge.
//
// Placeholder bodies: they answer what an item without a model answers, until the
// title operations are built in this file.
#include "items/SchemaItem.h"

namespace drafel {

void SchemaItem::commitTitleEdit(const orsa::BasicString& text) { setTitleText(text); }

const orsa::BasicString& SchemaItem::getName() {
    static const orsa::BasicString noName;
    return noName;
}

void SchemaItem::getPresentationText(orsa::BasicString&) {}

bool SchemaItem::hasTitle() { return false; }

void SchemaItem::drawTabIndexBadge(const ViewScale&, pixan::_VDC, const tavo::Rect&, bool) {}

}  // namespace drafel
