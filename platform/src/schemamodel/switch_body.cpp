/*
 * Computes and paints the stacked bands of a switch point. drawTransitionBands takes each
 * rectangle from transitionBand, fills it, then picks the title with displayedText and places it
 * with layOutTitleText. The title is laid out in model units and converted to device units just
 * before it is drawn.
 */
#include "switch_body.h"

#include "color_table.h"
#include "title_layout.h"

namespace schemamodel {

tavo::Rect transitionBand(const tavo::Rect& frame, std::int32_t index, std::int32_t count) {
    // Counts up from the bottom edge: with bottom 100 and three bands, index 0 spans 46 to 64 and
    // index 2 spans 82 to 100.
    const std::int32_t top = frame.bottom - (count - index) * kTransitionBandHeight;
    return {frame.left, top, frame.right, top + kTransitionBandHeight};
}

tavo::Rect switchTitleArea(const tavo::Rect& frame, std::int32_t count) {
    tavo::Rect area = frame;
    // Bands taller than the frame leave an area of zero height at the top edge, not an inverted
    // one.
    area.bottom = std::max(area.top, area.bottom - count * kTransitionBandHeight);
    return area;
}

void drawTransitionBands(BodyPainter& painter, const tavo::Rect& frame,
                         const std::vector<SwitchTransition>& transitions, const TransitionBandStyle& style) {
    const auto count = static_cast<std::int32_t>(transitions.size());
    for (std::int32_t i = 0; i < count; ++i) {
        const tavo::Rect band = transitionBand(frame, i, count);
        const SwitchTransition& transition = transitions[static_cast<std::size_t>(i)];
        painter.usePen(style.lineColour, style.border);
        painter.useBrush(resolveColor(transition.backColor, kBackColor));
        painter.fill({{band.left, band.top}, {band.right, band.top}, {band.right, band.bottom}, {band.left, band.bottom}});
        const orsa::BasicString title = displayedText(transition.title, style.language);
        // The band is already filled here, so an untitled transition still shows its colour.
        if (title.empty()) continue;
        // The title sits left in its band, two units in from the sides.
        const tavo::Rect area{band.left + 2, band.top, band.right - 2, band.bottom};
        painter.text(title, painter.transform().toDevice(layOutTitleText(title, style.font, area, 0, 1)), style.font,
                     style.textColour, 0, true);
    }
}

}  // namespace schemamodel
