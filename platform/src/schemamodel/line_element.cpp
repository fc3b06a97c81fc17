#include "line_element.h"

#include <algorithm>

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

std::function<void()> LineElement::readPart(tavo::ListInStream& in, std::int32_t storedKind) {
    if (storedKind != kLine) throw tavo::StreamException(u"the stored element is not a line");
    LineData read = LineData::load(in);
    return [this, read] { data_ = read; };
}

bool LineElement::hitTestSegment(pixan::_VDC, const tavo::Rect& rect, bool& onEnd, tavo::Point& direction,
                                 bool& onMovableSegment, std::int32_t& segmentIndex, std::int32_t tolerance) {
    onEnd = false;
    onMovableSegment = false;
    direction = {};
    segmentIndex = -1;
    const geometry::SegmentHit hit = geometry::hitTestSegments(data_.points, rect, tolerance, data_.movableRule);
    if (!hit.hit) return false;
    onEnd = hit.onEnd;
    direction = hit.direction;
    onMovableSegment = hit.movable;
    segmentIndex = hit.index;
    return true;
}

tavo::Rect LineElement::lineBounds() const {
    const bool arrows = data_.beginArrow != 0 || data_.endArrow != 0;
    const std::int32_t margin = std::max(std::max(data_.style.width, 0) / 2, arrows ? geometry::kArrowLength : 0);
    return geometry::polylineBounds(data_.points, margin);
}

bool LineElement::bodyMeets(const tavo::Rect& rect) {
    return geometry::polylineMeetsRect(data_.points, rect, kLineBodyTolerance);
}

tavo::Rect LineElement::titleArea() {
    // A label of one line centred on its anchor, as wide as the line's frame.
    const tavo::Point anchor = geometry::labelAnchor(data_.points, data_.textLocation);
    const std::int32_t h = titleHeightOf(properties().font);
    return {anchor.x, anchor.y - h / 2, anchor.x, anchor.y - h / 2 + h};
}

tavo::Rect LineElement::boundingRect() {
    tavo::Rect bounds = lineBounds();
    const orsa::BasicString title = displayedTitle();
    if (title.empty() || data_.points.empty()) return bounds;
    const tavo::Rect label = layOutTitleText(title, properties().font, titleArea(), 1, 1, false);
    return geometry::unite(bounds, label);
}

void LineElement::drawBody(BodyPainter& painter) {
    painter.usePen(resolveColor(kLineColor), data_.style);
    painter.stroke(data_.points, false);
    if (data_.points.size() < 2) return;
    // A filled arrowhead is drawn closed, an unfilled one as two strokes.
    auto head = [&](std::int32_t arrow, const tavo::Point& tip, const tavo::Point& from) {
        if (arrow != 1 && arrow != 2) return;
        painter.usePen(resolveColor(kLineColor), tavo::TqLine{});
        painter.stroke(geometry::arrowHead(tip, from, geometry::kArrowLength, geometry::kArrowHalfWidth), arrow == 1);
    };
    const auto& p = data_.points;
    head(data_.beginArrow, p.front(), p[1]);
    head(data_.endArrow, p.back(), p[p.size() - 2]);
}

}  // namespace schemamodel
