// Whether a pasted item would stand on an item that looks the same, so that the
// paste steps it away: same element kind, title, rectangle, colours, font and tooltip.
#pragma once

#include <vector>

#include "interfaces/ISchemaItem.h"
#include "tavo/interface_ptr.h"

namespace drafel {

// True only when both items have a model, their element kinds are equal, and their
// titles in the main language, rectangles, back, line and text colours, fonts and
// tooltips in the main language are equal, tested in that order. An item without a
// schema context has an empty tooltip.
bool itemsLookAlike(ISchemaItem* a, ISchemaItem* b);

// True when an item of `items` that is no line and has another name than `probe`
// looks like it; false for a probe without a model or that is a line.
bool hasLookAlikeItem(ISchemaItem* probe, const std::vector<tavo::InterfacePtr<ISchemaItem>>& items);

}  // namespace drafel
