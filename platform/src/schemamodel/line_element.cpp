/*
 * Gives a line element its loading, hit testing, bounds and drawing. The work on coordinates is
 * left to the geometry functions, which get the points held in data_, while the font, colours and
 * title come from the common element. Bounds, title area and drawing are worked out from the
 * current state at each call, so nothing here needs refreshing after a setter.
 */
#include "line_element.h"

#include <algorithm>
#include <utility>

#include "body_painter.h"
#include "line_geometry.h"
#include "schemamodel/class_ids.h"
#include "tavo/exception.h"
#include "title_layout.h"

namespace schemamodel {

const com::InterfaceEntry* LineElement::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<LineElement, ILineModel>(),
                                              com::chain<LineElement, ElementModel>(), com::endOfMap()};
    return map;
}

void LineElement::readPart(tavo::ListInStream& in, std::int32_t storedKind, ReadCommon& common) {
    // The kind is checked before any line data is read from the stream.
    if (storedKind != kLine) throw tavo::StreamException(u"the stored element is not a line");
    LineData read = LineData::load(in);
    takeCommon(in, common);
    // The line data goes in last: if its reading or takeCommon throws, data_ still holds the old
    // state and not half of a new one.
    data_.replace(std::move(read));
}

bool LineElement::hitTestSegment(pixan::_VDC, const tavo::Rect& rect, bool& onEnd, tavo::Point& direction,
                                 bool& onMovableSegment, std::int32_t& segmentIndex, std::int32_t tolerance) {
    // The outputs are reset first, so a miss leaves them at fixed values, with index -1, and not
    // at what the caller passed in.
    onEnd = false;
    onMovableSegment = false;
    direction = {};
    segmentIndex = -1;
    const geometry::SegmentHit hit = geometry::hitTestSegments(data_->points, rect, tolerance, data_->movableRule);
    if (!hit.hit) return false;
    onEnd = hit.onEnd;
    direction = hit.direction;
    onMovableSegment = hit.movable;
    segmentIndex = hit.index;
    return true;
}

tavo::Rect LineElement::lineBounds() const {
    const bool arrows = data_->beginArrow != 0 || data_->endArrow != 0;
    // The margin is the larger of half the pen width and the arrow length. Width 20 gives 10 with
    // or without arrows; width 5 gives 2 without arrows and 8 with one. A negative width counts as
    // zero.
    const std::int32_t margin = std::max(std::max(data_->style.width, 0) / 2, arrows ? geometry::kArrowLength : 0);
    return geometry::polylineBounds(data_->points, margin);
}

bool LineElement::bodyMeets(const tavo::Rect& rect) {
    return geometry::polylineMeetsRect(data_->points, rect, kLineBodyTolerance);
}

tavo::Rect LineElement::titleArea() {
    // A label of one line centred on its anchor, as wide as the line's frame.
    const tavo::Point anchor = geometry::labelAnchor(data_->points, data_->textLocation);
    const std::int32_t h = titleHeightOf(properties().font);
    // The area has no width, only a centre. Adding h back after the halving keeps odd heights
    // whole: h = 15 runs from y - 7 to y + 8.
    return {anchor.x, anchor.y - h / 2, anchor.x, anchor.y - h / 2 + h};
}

tavo::Rect LineElement::titleTextRect() {
    return layOutTitleText(displayedTitle(), properties().font, titleArea(), 1, 1, false);
}

tavo::Rect LineElement::boundingRect() {
    tavo::Rect bounds = lineBounds();
    // Without points the label's anchor is a default point and no place on the line, so the title
    // must not stretch the bounds.
    if (displayedTitle().empty() || data_->points.empty()) return bounds;
    return geometry::unite(bounds, titleTextRect());
}

void LineElement::drawBody(BodyPainter& painter) {
    painter.usePen(resolveColor(kLineColor), data_->style);
    painter.stroke(data_->points);
    // Each head takes its direction from a neighbouring point, and p[1] and p[size - 2] exist only
    // from two points on.
    if (data_->points.size() < 2) return;
    // A filled arrowhead is a triangle in the line colour, an unfilled one two strokes.
    auto head = [&](std::int32_t arrow, const tavo::Point& tip, const tavo::Point& from) {
        if (arrow != 1 && arrow != 2) return;
        // The head gets a default pen, so the line's own style does not shape its outline.
        painter.usePen(resolveColor(kLineColor), tavo::TqLine{});
        const auto corners = geometry::arrowHead(tip, from, geometry::kArrowLength, geometry::kArrowHalfWidth);
        if (arrow == 1) {
            painter.useBrush(resolveColor(kLineColor));
            painter.fill(corners);
        } else {
            painter.stroke(corners);
        }
    };
    const auto& p = data_->points;
    head(data_->beginArrow, p.front(), p[1]);
    head(data_->endArrow, p.back(), p[p.size() - 2]);
}

}  // namespace schemamodel
