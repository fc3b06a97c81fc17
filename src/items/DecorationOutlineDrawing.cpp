/*
 * Replays the stroked paths of an outline already laid out as GDI calls on a device context.
 * drawStrokedPaths hands the outline's points to drawOutlinePath, whose calls each continue from
 * the context's current position, so the elements must be drawn in order.
 */
#include "items/DecorationOutlineDrawing.h"

#include <optional>

namespace drafel {

namespace {

std::optional<POINT> pointAt(std::span<const tavo::Point> points, std::int32_t index) {
    if (index < 0 || std::size_t(index) >= points.size()) return std::nullopt;
    const tavo::Point& p = points[std::size_t(index)];
    return POINT{p.x, p.y};
}

}  // namespace

void drawOutlinePath(IVirtualGdi& gdi, pixan::_VDC dc, const OutlinePath& path, std::span<const tavo::Point> points) {
    const std::span<const PathElement> elements = path.elements();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const PathElement& e = elements[i];
        if (e.op == kPathBezier) {
            if (i + 2 < elements.size()) {
                const auto a = pointAt(points, e.point), b = pointAt(points, elements[i + 1].point),
                           c = pointAt(points, elements[i + 2].point);
                if (a && b && c) {
                    // The start point is not passed: as in GDI, the curve begins at the current
                    // position.
                    const POINT curve[] = {*a, *b, *c};
                    gdi.polyBezierTo(dc, curve, 3);
                }
            }
            // With the loop's own step this passes all three elements, even when the curve was
            // left out.
            i += 2;
            continue;
        }
        const auto p = pointAt(points, e.point);
        if (!p) continue;
        if (e.op == kPathMove)
            gdi.moveToEx(dc, p->x, p->y, nullptr);
        else if (e.op == kPathLine)
            gdi.polylineTo(dc, &*p, 1);
    }
}

void drawStrokedPaths(IVirtualGdi& gdi, pixan::_VDC dc, const DecorationShapeOutline& outline) {
    for (const OutlinePath& path : outline.paths())
        if (path.isStroked()) drawOutlinePath(gdi, dc, path, outline.points());
}

}  // namespace drafel
