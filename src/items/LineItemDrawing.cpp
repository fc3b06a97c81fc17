// LineItem: what the editor draws over a selected line (end squares, segment and
// vertex marks, the label), where the label goes, the hint areas, the hit tests,
// the distance to a point and the cursor over a line.
//
// The model draws the line's body; these marks are the editor's and are sized in
// device pixels, except the vertex diamonds, which grow with the zoom.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "interfaces/ISchemaOwner.h"
#include "view/ViewScale.h"
#include "foundation/Module.h"
#include "gdi/device_text.h"
#include "gdi/text_metrics.h"
#include "gdi/virtual_gdi.h"
#include "schemamodel/schema_interfaces.h"
#include "pelta/base_window.h"
#include "pelta/metrics.h"
#include "win/system_colors.h"
#include "win/user.h"

#include "items/Cursors.h"
#include "items/LineItem.h"
#include "items/geometry/LineGeometry.h"

namespace drafel {

namespace {

// The label is one line at the top-left of the rectangle laid out for it.
constexpr platform::TextOptions kLabelTextOptions{0, 0, 1, 1, 0, 0, 4};

// The model units that the end marks and vertex diamonds are measured from.
constexpr std::int32_t kEndMarkBase = 28;
constexpr std::int32_t kVertexMarkBase = 12;
// Half size of the 7 x 7 end squares of the hit test, in model units.
constexpr std::int32_t kEndHitHalf = 3;
// How far across its direction a segment counts for the pointer.
constexpr std::int32_t kSegmentTolerance = 10;
// The distance answered when nothing of the line counts.
constexpr std::int32_t kFarAway = 1'000'000;

bool inSquare(const tavo::Point& p, const tavo::Point& centre, std::int32_t half) {
    return p.x >= centre.x - half && p.x < centre.x + half + 1 && p.y >= centre.y - half && p.y < centre.y + half + 1;
}

// The end's hit code from the direction in which its segment arrives at it: an
// axis-parallel segment names the side the end sticks out of; a zero-length or
// slanted one gives none.
std::int32_t endHitCode(const tavo::Point& d) {
    if (d.y == 0 && d.x != 0) return d.x < 0 ? kHitLeft : kHitRight;
    if (d.x == 0 && d.y != 0) return d.y < 0 ? kHitTop : kHitBottom;
    return kHitNothing;
}

tavo::Rect pixelRect(const tavo::Point& p) { return {p.x, p.y, p.x + 1, p.y + 1}; }

bool rectangle(IVirtualGdi& gdi, pixan::_VDC dc, const tavo::Rect& r) {
    return gdi.rectangle(dc, r.left, r.top, r.right, r.bottom);
}

// The pen and brush of a mark: dark on light normally, light on dark for the
// current item.
struct MarkColours {
    COLORREF fill;
    COLORREF outline;
};
MarkColours markColours(bool highlighted) {
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    return highlighted ? MarkColours{window, text} : MarkColours{text, window};
}

// The item font as a device font at the view's zoom.
LOGFONT deviceFont(const tavo::Font& font, const ViewScale& scale) {
    LOGFONT logical{};
    const std::int32_t height = font.height ? font.height : platform::FontMetrics::of(LOGFONT{}).height;
    logical.lfHeight = scale.lengthToDevice(height);
    logical.lfWeight = font.weight;
    const std::size_t length = std::min<std::size_t>(font.faceName.size(), LF_FACESIZE - 1);
    std::copy_n(font.faceName.c_str(), length, logical.lfFaceName);
    return logical;
}

// The size of a single-line text with the font selected into the device.
tavo::Size measure(IVirtualGdi& gdi, pixan::_VDC dc, const orsa::BasicString& text) {
    SIZE size{};
    if (!gdi.getTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size)) return {};
    return {size.cx, size.cy};
}

bool ownerIsReadOnly(ItemHost* host) {
    ISchemaOwner* owner = host ? host->schemaOwner() : nullptr;
    return owner && owner->isReadOnly();
}

}  // namespace

// --- Label ------------------------------------------------------------------------------

namespace {

// The label layout of a line, in device pixels, shared by the overlay, the title
// editor and the distance measure.
class LineLabelLayout {
  public:
    LineLabelLayout(const std::vector<tavo::Point>& points, const ViewScale& scale) : points_(points), scale_(scale) {}

    // Half-way along the line (its length measured along the axes), in device
    // pixels; `direction` gets that segment's device direction. None for fewer than
    // two points.
    std::optional<tavo::Point> midpoint(tavo::Point& direction) const {
        if (points_.size() < 2) return std::nullopt;
        std::int64_t length = 0;
        for (std::size_t i = 0; i + 1 < points_.size(); ++i) length += manhattan(points_[i], points_[i + 1]);
        const std::int64_t half = length / 2;
        std::int64_t before = 0;
        for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
            const std::int64_t own = manhattan(points_[i], points_[i + 1]);
            if (before < half && half <= before + own) {
                const tavo::Point a = scale_.devicePoint(points_[i]);
                const tavo::Point b = scale_.devicePoint(points_[i + 1]);
                direction = b - a;
                const auto rest = static_cast<std::int32_t>(half - before);
                const tavo::Point origin = scale_.devicePoint({0, 0});
                if (a.x == b.x) {
                    const std::int32_t r = scale_.devicePoint({0, rest}).y - origin.y;
                    return tavo::Point{a.x, a.y < b.y ? a.y + r : a.y - r};
                }
                const std::int32_t r = scale_.devicePoint({rest, 0}).x - origin.x;
                return tavo::Point{a.x < b.x ? a.x + r : a.x - r, a.y};
            }
            before += own;
        }
        return tavo::Point{0, 0};
    }

    // The label rectangle for a text of this size at `location` (0 on the first
    // segment, 1 at the middle of the line).
    tavo::Rect rect(const tavo::Size& text, std::int32_t location, bool forEditor) const {
        const std::int32_t w = text.cx, t = text.cy;
        tavo::Point anchor{0, 0};
        std::int32_t across = 0;
        if (location == 1) {
            tavo::Point direction{};
            if (auto mid = midpoint(direction)) anchor = *mid;
            across = direction.x;
        } else if (points_.size() >= 2) {
            anchor = firstSegmentAnchor(w, t);
            across = points_[1].x - points_[0].x;
        }
        tavo::Rect r = across == 0
                           ? tavo::Rect{anchor.x - w / 2, anchor.y - t / 2, anchor.x + w / 2 + 1, anchor.y + t / 2 + 1}
                           : tavo::Rect{anchor.x - w / 2, anchor.y - t - 1, anchor.x + w / 2 + 1, anchor.y};
        if (forEditor) r = {r.left - 1, r.top - 1, r.right + 1, r.bottom + 1};
        return r;
    }

  private:
    static std::int64_t manhattan(const tavo::Point& a, const tavo::Point& b) {
        return std::llabs(std::int64_t{b.x} - a.x) + std::llabs(std::int64_t{b.y} - a.y);
    }

    // The middle of the first segment, moved on so that the label does not reach
    // back over the line's start.
    tavo::Point firstSegmentAnchor(std::int32_t w, std::int32_t t) const {
        const tavo::Point p = scale_.devicePoint(points_[0]);
        const tavo::Point q = scale_.devicePoint(points_[1]);
        tavo::Point m{(p.x + q.x) / 2, (p.y + q.y) / 2};
        if (points_[1].x == points_[0].x) {
            const std::int32_t t2 = t / 2;
            if (p.y < q.y) {
                if (m.y - t2 < p.y) m.y = p.y + 1 + t2;
            } else if (m.y + t2 + 1 > p.y) {
                m.y = p.y - t2;
            }
        } else {
            const std::int32_t w2 = w / 2;
            if (p.x < q.x) {
                if (m.x - w2 < p.x) m.x = p.x + 1 + w2;
            } else if (m.x + w2 + 1 > p.x) {
                m.x = p.x - w2;
            }
        }
        return m;
    }

    const std::vector<tavo::Point>& points_;
    const ViewScale& scale_;
};

}  // namespace

// The label's rectangle on `dc` at `scale`, measured with the item font; an empty
// text in the editor is given the room of a short word.
static tavo::Rect layoutLabel(LineItem& line, const ViewScale& scale, pixan::_VDC dc,
                              const orsa::BasicString& text, bool forEditor) {
    tavo::Size size{};
    if (IVirtualGdi* gdi = moduleVirtualGdi) {
        tavo::Font font;
        line.getFont(font);
        const pixan::HFONT deviceHandle = gdi->createFontIndirect(deviceFont(font, scale));
        const pixan::HGDIOBJ previous = gdi->selectObject(dc, deviceHandle);
        size = measure(*gdi, dc, text);
        if ((size.cx == 0 || size.cy == 0) && forEditor) size = {50, measure(*gdi, dc, u"X").cy};
        gdi->selectObject(dc, previous);
        gdi->deleteObject(deviceHandle);
    }
    const std::vector<tavo::Point> points = line.points();
    return LineLabelLayout(points, scale).rect(size, line.getTextLocation(), forEditor);
}

// The title shown along the line, when it has one.
static std::optional<orsa::BasicString> labelText(LineItem& line) {
    tavo::InterfacePtr<ISchemaContext> context;
    line.getSchemaContext(context);
    if (!context || line.points().size() < 2) return std::nullopt;
    orsa::BasicString title;
    line.getTitleText(title);
    if (title.empty()) return std::nullopt;
    return title;
}

// --- Overlay ----------------------------------------------------------------------------

void LineItem::drawOverlay(const ViewScale& scale, pixan::_VDC dc, const tavo::Rect&, bool highlighted, bool) {
    IVirtualGdi* gdi = moduleVirtualGdi;
    if (!gdi) return;
    const std::vector<tavo::Point> line = points();
    if (line.size() < 2) return;
    const MarkColours colours = markColours(highlighted);

    // End squares; a free end of a connection line shows red, as it still waits
    // for an item.
    const pixan::HBRUSH red = gdi->createSolidBrush(RGB(255, 0, 0));
    const pixan::HBRUSH markBrush = gdi->createSolidBrush(colours.fill);
    const pixan::HPEN markPen = gdi->createPen(PS_SOLID, 0, colours.outline);
    const pixan::HGDIOBJ previousBrush = gdi->selectObject(dc, markBrush);
    const pixan::HGDIOBJ previousPen = gdi->selectObject(dc, markPen);
    tavo::Point base{kEndMarkBase, 0};
    scale.toDeviceSize(base);
    const std::int32_t h = (base.x / 5) / 2;
    const bool decorative = isDecorative();
    for (std::int32_t end = 0; end < 2; ++end) {
        const tavo::Point p = scale.devicePoint(end == 0 ? line.front() : line.back());
        gdi->selectObject(dc, !decorative && getEndItemId(end) == -1 ? red : markBrush);
        rectangle(*gdi, dc, {p.x - h, p.y - h, p.x + 1 + h, p.y + 1 + h});
    }
    gdi->selectObject(dc, previousBrush);
    gdi->selectObject(dc, previousPen);
    gdi->deleteObject(red);
    gdi->deleteObject(markBrush);
    gdi->deleteObject(markPen);

    // Squares at the middles of the inner segments, diamonds at the inner vertices.
    const pixan::HBRUSH vertexBrush = gdi->createSolidBrush(GetSysColor(COLOR_WINDOW));
    tavo::Point vertexBase{kVertexMarkBase, 0};
    scale.toDeviceSize(vertexBase);
    const auto last = static_cast<std::int32_t>(line.size()) - 2;
    for (std::int32_t i = 0; i <= last; ++i) {
        const tavo::Point& a = line[static_cast<std::size_t>(i)];
        const tavo::Point& b = line[static_cast<std::size_t>(i) + 1];
        if (i != 0 && i != last) {
            const tavo::Point middle =
                scale.devicePoint(a.x != b.x ? tavo::Point{(a.x + b.x) / 2, a.y} : tavo::Point{a.x, (a.y + b.y) / 2});
            const pixan::HBRUSH brush = gdi->createSolidBrush(colours.fill);
            const pixan::HPEN pen = gdi->createPen(PS_SOLID, 0, colours.outline);
            const pixan::HGDIOBJ oldBrush = gdi->selectObject(dc, brush);
            const pixan::HGDIOBJ oldPen = gdi->selectObject(dc, pen);
            rectangle(*gdi, dc, {middle.x - 2, middle.y - 2, middle.x + 3, middle.y + 3});
            gdi->selectObject(dc, oldBrush);
            gdi->selectObject(dc, oldPen);
            gdi->deleteObject(brush);
            gdi->deleteObject(pen);
        }
        const pixan::HGDIOBJ oldPen = gdi->selectObject(dc, gdi->getStockObject(BLACK_PEN));
        const pixan::HGDIOBJ oldBrush = gdi->selectObject(dc, vertexBrush);
        for (const tavo::Point* vertex : {i != 0 ? &a : nullptr, i != last ? &b : nullptr}) {
            if (!vertex) continue;
            const auto diamond = vertexMarkerPolygon(scale.devicePoint(*vertex), vertexBase.x);
            std::array<POINT, 4> corners{};
            for (std::size_t k = 0; k < diamond.size(); ++k) corners[k] = {diamond[k].x, diamond[k].y};
            gdi->polygon(dc, corners.data(), static_cast<int>(corners.size()));
        }
        gdi->selectObject(dc, oldBrush);
        gdi->selectObject(dc, oldPen);
    }
    gdi->deleteObject(vertexBrush);

    // The label over the marks, single-line in its rectangle.
    const std::optional<orsa::BasicString> text = labelText(*this);
    if (!text) return;
    const pixan::_VDC reference = owner() ? owner()->getReferenceDevice() : pixan::_VDC{};
    RECT place{};
    const tavo::Rect r = layoutLabel(*this, scale, reference ? reference : dc, *text, false);
    place = {r.left, r.top, r.right, r.bottom};
    tavo::Font font;
    getFont(font);
    const pixan::HFONT deviceHandle = gdi->createFontIndirect(deviceFont(font, scale));
    const pixan::HGDIOBJ previousFont = gdi->selectObject(dc, deviceHandle);
    const COLORREF colour = scale.printBlack ? pelta::kPrintBlackColor : resolveColor(schemamodel::kTextColor);
    const platform::ArgbColorSource colourSource = platform::ArgbColorSource::opaque(colour);
    platform::drawTextInRect(dc, text->c_str(), static_cast<int>(text->size()), place, colourSource,
                             kLabelTextOptions);
    gdi->selectObject(dc, previousFont);
    gdi->deleteObject(deviceHandle);
}

// --- Title editor ----------------------------------------------------------------------------

bool LineItem::getTitleEditLayout(TitleEditLayout& layout) {
    getTitleText(layout.titleText);
    const ViewScale fullSize;
    const pixan::_VDC reference = owner() ? owner()->getReferenceDevice() : pixan::_VDC{};
    tavo::Rect r = layoutLabel(*this, fullSize, reference, layout.titleText, true);
    r.right += 2;  // room for the caret
    layout.titleRect = r;
    layout.horizontalAlignment = 0;
    layout.verticalAlignment = 0;
    layout.textColorValue = resolveColor(schemamodel::kTextColor);
    layout.backColorValue = owner() ? owner()->getResolvedBackColor() : GetSysColor(COLOR_WINDOW);
    layout.multiLine = true;
    layout.layoutMode = 1;
    layout.borderValue = 1;
    return true;
}

// --- Hint areas --------------------------------------------------------------------------------

void LineItem::collectToolTipAreas(std::vector<ToolTipArea>& areas) {
    const std::vector<tavo::Point> line = points();
    if (line.size() < 2) return;
    orsa::BasicString text;
    getPresentationText(text);
    ItemHost* host = owner();
    const std::int32_t beginId = getEndItemId(0), endId = getEndItemId(1);
    if (host && !ownerIsReadOnly(host) && beginId != -1 && endId != -1) {
        auto begin = host->findItemById(beginId);
        auto end = host->findItemById(endId);
        if (begin && end) text.append(u" (").append(begin->getName()).append(u" --> ").append(end->getName()).append(u")");
    }
    ViewScale scale;
    if (ISchemaOwner* owner = host ? host->schemaOwner() : nullptr) owner->getViewScale(scale);
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const tavo::Point& a = line[i];
        const tavo::Point& b = line[i + 1];
        tavo::Rect r = a.x == b.x ? tavo::Rect{a.x - kSegmentTolerance, a.y, b.x + kSegmentTolerance, b.y}
                                  : tavo::Rect{a.x, a.y - kSegmentTolerance, b.x, b.y + kSegmentTolerance};
        r.normalize();
        scale.toDeviceRect(r);
        areas.push_back({r, text, tavo::Point{0, 0}, 0});
    }
}

// --- Hit tests -----------------------------------------------------------------------------------

std::int32_t LineItem::hitTest(pixan::_VDC device, const tavo::Point& point) {
    const std::vector<tavo::Point> line = points();
    if (line.size() >= 2) {
        std::int32_t code = kHitNothing;
        if (inSquare(point, line.back(), kEndHitHalf)) code = endHitCode(line.back() - line[line.size() - 2]);
        else if (inSquare(point, line.front(), kEndHitHalf)) code = endHitCode(line[1] - line.front());
        if (code != kHitNothing) return code;
    }
    ItemHost* host = owner();
    if (host && host->isItemSelected(static_cast<std::uint32_t>(getId())) && hitTestMovableSegment(point.x, point.y))
        return kHitBody;
    return intersectsRect(device, pixelRect(point)) ? kHitBody : kHitNothing;
}

std::int32_t LineItem::hitTestFrame(pixan::_VDC device, const tavo::Point& point) {
    const std::int32_t code = hitTest(device, point);
    return code == kHitBody ? kHitNothing : code;
}

bool LineItem::hitTestMovableSegment(std::int32_t x, std::int32_t y) {
    ItemHost* host = owner();
    if (!host) return false;
    bool onEnd = false, onMovableSegment = false;
    tavo::Point direction;
    std::int32_t segment = 0;
    return lineTouchesRect(host->getReferenceDevice(), pixelRect({x, y}), onEnd, direction, onMovableSegment,
                           segment, kSegmentTolerance) &&
           onMovableSegment && host->isItemSelected(static_cast<std::uint32_t>(getId()));
}

std::int32_t LineItem::distanceToPoint(const tavo::Point& point) {
    const std::vector<tavo::Point> line = points();
    std::int32_t best = kFarAway;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        tavo::Rect r{line[i].x, line[i].y, line[i + 1].x, line[i + 1].y};
        r.normalize();
        if (line[i].x == line[i + 1].x) {
            if (r.top <= point.y && point.y < r.bottom) best = std::min(best, std::abs(point.x - r.left));
        } else if (r.left <= point.x && point.x < r.right) {
            best = std::min(best, std::abs(point.y - r.top));
        }
    }
    if (const std::optional<orsa::BasicString> text = labelText(*this)) {
        const ViewScale fullSize;
        const pixan::_VDC reference = owner() ? owner()->getReferenceDevice() : pixan::_VDC{};
        tavo::Rect label = layoutLabel(*this, fullSize, reference, *text, false);
        fullSize.toModelRect(label);
        if (label.left <= point.x && point.x < label.right) best = std::min(best, std::abs(point.y - label.top));
        if (label.top <= point.y && point.y < label.bottom) best = std::min(best, std::abs(point.x - label.left));
    }
    return best;
}

// --- Cursor ----------------------------------------------------------------------------------------

bool LineItem::updateCursor(pixan::_VDC device, WPARAM, LPARAM) {
    ItemHost* host = owner();
    if (!host) return false;
    POINT pointer{};
    GetCursorPos(&pointer);
    if (pelta::BaseWindow* window = host->getWindow()) window->ScreenToClient(&pointer);
    tavo::Point point{pointer.x, pointer.y};
    host->clientToModelPoint(point);
    const bool selected = host->isItemSelected(static_cast<std::uint32_t>(getId()));

    if (selected) {
        const std::int32_t code = hitTest(device, point);
        if (code != kHitNothing && code != kHitBody) {
            // An end is moved freely in any direction, hence the cross for its codes.
            const bool endCode = code == kHitTop || code == kHitLeft || code == kHitRight || code == kHitBottom;
            const HCURSOR cursor = loadStandardCursor(endCode ? IDC_CROSS : cursorIdForHitCode(code));
            if (cursor) SetCursor(cursor);
            return true;
        }
    }
    bool onEnd = false, onMovableSegment = false;
    tavo::Point direction;
    std::int32_t segment = 0;
    if (!lineTouchesRect(device, pixelRect(point), onEnd, direction, onMovableSegment, segment, kSegmentTolerance))
        return false;
    int id = kMoveCursorId;
    // A movable segment moves only across its direction.
    if (onMovableSegment && selected) {
        if (direction.y == 0 && direction.x != 0) id = IDC_SIZENS;
        else if (direction.x == 0 && direction.y != 0) id = IDC_SIZEWE;
    }
    if (const HCURSOR cursor = loadStandardCursor(id)) SetCursor(cursor);
    return true;
}

}  // namespace drafel
