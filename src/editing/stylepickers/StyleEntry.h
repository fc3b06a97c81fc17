// One entry of a style picker: a line or border style with its 15 x 15 picture and
// its caption.
#pragma once

#include "orsa/string.h"
#include "tavo/base_values.h"
#include "tavo/interface_ptr.h"

namespace drafel {

template <class Style>
struct StyleEntry {
    Style style{};
    // The image's picture interface {1646CCC0-...}; null when none was made.
    tavo::InterfacePtr<IUnknown> picture;
    orsa::BasicString caption;
};

using LineStyleEntry = StyleEntry<tavo::TqLine>;
using BorderStyleEntry = StyleEntry<tavo::TqBorder>;

// The picture side of a picture button: 15 pixels.
inline constexpr std::int32_t kStylePictureSide = 15;

// Draws the entry's picture (the background, then a sample of the style across the
// middle of (1, 2)-(14, 14)) and names it. A line sample is drawn by the connector
// line class and named by its presentation; a border by the platform's class of
// control borders, named by its type and width or by its style entry.
void renderLineStyleEntry(LineStyleEntry& entry);
void renderBorderStyleEntry(BorderStyleEntry& entry);

}  // namespace drafel
