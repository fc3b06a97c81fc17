// The body of a switch point: one horizontal band of kTransitionBandHeight units per
// transition at the bottom of its rectangle, in transition order, the last ending at
// the bottom edge, each filled with its back colour and showing its title; the
// point's own title goes into the area above the bands.
#pragma once

#include <cstdint>
#include <vector>

#include "body_painter.h"
#include "schemamodel/records.h"
#include "tavo/geometry.h"

namespace schemamodel {

inline constexpr std::int32_t kTransitionBandHeight = 18;

// The band of transition `index` of `count` in model units (`frame` normalised).
tavo::Rect transitionBand(const tavo::Rect& frame, std::int32_t index, std::int32_t count);

// The area above the bands.
tavo::Rect switchTitleArea(const tavo::Rect& frame, std::int32_t count);

struct TransitionBandStyle {
    tavo::Font font;
    orsa::BasicString language;  // the bound language; "#" and the first text stand in
    COLORREF lineColour = 0;
    COLORREF textColour = 0;
    tavo::TqLine border;
};

void drawTransitionBands(BodyPainter& painter, const tavo::Rect& frame,
                         const std::vector<SwitchTransition>& transitions, const TransitionBandStyle& style);

}  // namespace schemamodel
