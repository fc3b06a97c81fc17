// Display lists to SVG: each call that drew becomes the elements that show it.
#include "gdi/svg_writer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "gdi/text_metrics.h"
#include "svg_document.h"
#include "svg_raster_ops.h"

namespace platform {

namespace {

using svg::Blend;
using svg::Pass;
using svg::Tint;
using svg::number;

// Blits nest the drawing of their source; a bitmap copied into itself is cut off here.
constexpr int kMaxNesting = 8;

// A pen worked out in device pixels, before any raster operation. The defaults describe a solid
// cosmetic pen; penStroke changes the width, cap and join for wide pens alone.
struct Stroke {
    COLORREF colour = 0;
    double width = 1;
    std::vector<double> dashes;
    // A cosmetic pen stays one pixel wide at any scale, and lines drawn with it leave out their
    // last pixel.
    bool cosmetic = true;
    std::string cap = "butt";
    std::string join = "miter";
    // When set, shape draws the geometry a second time in the background colour, with the dashes
    // of gapsOf.
    bool gapsInBackground = false;
};

std::string joined(const std::vector<double>& values) {
    std::string out;
    for (double v : values) {
        if (!out.empty()) out += ' ';
        out += number(v);
    }
    return out;
}

// The dashes of the gaps: the same period, on where the pattern is off.
std::vector<double> gapsOf(const std::vector<double>& dashes) {
    // The leading dash of length 0 swaps the roles of dashes and gaps. {18, 6} becomes {0, 18, 6,
    // 0}: nothing, a gap of 18, a dash of 6 and no gap, which again repeats every 24.
    std::vector<double> out{0};
    out.insert(out.end(), dashes.begin(), dashes.end());
    // SVG repeats a list of odd length to make it even, so the same is done here: {5} means 5 on
    // and 5 off, and its gaps are {0, 5, 5, 0}.
    if (dashes.size() % 2) out.insert(out.end(), dashes.begin(), dashes.end());
    out.push_back(0);
    return out;
}

// Lengths alternate between on and off. Cosmetic patterns are fixed in pixels, the others are
// multiples of the pen's width, so a dashed pen 4 wide gives {12, 4}. An empty list means an
// unbroken line, which is also what styles without a pattern of their own get.
std::vector<double> styleDashes(DWORD style, double unit, bool cosmetic) {
    if (cosmetic) {
        switch (style) {
            case PS_DASH: return {18, 6};
            case PS_DOT: return {3, 3};
            case PS_DASHDOT: return {9, 6, 3, 6};
            case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
            case PS_ALTERNATE: return {1, 1};
            default: return {};
        }
    }
    const double w = unit;
    switch (style) {
        case PS_DASH: return {3 * w, w};
        case PS_DOT: return {w, w};
        case PS_DASHDOT: return {3 * w, w, w, w};
        case PS_DASHDOTDOT: return {3 * w, w, w, w, w, w};
        default: return {};
    }
}

struct DevicePoint {
    double x;
    double y;
};

std::string attribute(const char* name, const std::string& value) { return std::string(" ") + name + "=\"" + value + "\""; }

// The geometry helpers return an element's name and attributes without the angle brackets, so that
// callers can append fill, blend and clip before closing it. Negative sizes become 0, because
// boxShape may take more off a small box than it has.
std::string rectGeometry(double x, double y, double width, double height) {
    return "rect" + attribute("x", number(x)) + attribute("y", number(y)) + attribute("width", number(std::max(width, 0.0))) +
           attribute("height", number(std::max(height, 0.0)));
}

std::string rectGeometry(const RECT& r) { return rectGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top); }

std::string pathGeometry(const std::string& d, const char* fillRule = nullptr) {
    return "path" + attribute("d", d) + (fillRule ? attribute("fill-rule", fillRule) : std::string());
}

RECT normalised(RECT r) {
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    return r;
}

// Arguments are kept as 64-bit integers and narrowed here. The caller must know that both index
// and index + 1 exist.
POINT pointAt(const GdiCall& call, std::size_t index) {
    return POINT{static_cast<LONG>(call.arguments[index]), static_cast<LONG>(call.arguments[index + 1])};
}

RECT rectAt(const GdiCall& call, std::size_t index) {
    return RECT{static_cast<LONG>(call.arguments[index]), static_cast<LONG>(call.arguments[index + 1]),
                static_cast<LONG>(call.arguments[index + 2]), static_cast<LONG>(call.arguments[index + 3])};
}

// The points of an array argument (count at `index`, then x, y pairs).
std::vector<POINT> pointsAt(const GdiCall& call, std::size_t index) {
    std::vector<POINT> out;
    const std::size_t count = static_cast<std::size_t>(call.arguments[index]);
    for (std::size_t i = 0; i < count && index + 2 + 2 * i <= call.arguments.size(); ++i)
        out.push_back(pointAt(call, index + 1 + 2 * i));
    return out;
}

// Text is laid out at the fixed advance of the deterministic text metrics, about
// three fifths of the cell height per character, which is the advance of a
// monospace face. Every text is therefore written in the generic monospace family,
// whatever face and family the logical font names: in a proportional face the
// glyphs would not fill their cells and words would show gaps.
constexpr const char* kTextFamily = "monospace";

// Replays recorded calls into a document. A call goes from draw through drawCall to the handler
// for its operation; most handlers work out a geometry and leave colours, passes and clipping to
// shape, while text, copies and inversions add their markup themselves. Elements are added in call
// order, since later ones paint over earlier ones. Definitions go to the shared document even when
// the drawing is nested.
class Renderer {
  public:
    Renderer(const RecordingGdi& gdi, svg::Document& document) : gdi_(gdi), doc_(document) {}

    // Calls that drew nothing, such as state changes, carry no drawing state and are passed over.
    // The others are drawn with the state kept in the call, not with what the context holds now.
    void draw(const std::vector<GdiCall>& calls, int depth) {
        for (const GdiCall& call : calls)
            if (call.drawnWith) drawCall(call, *call.drawnWith, depth);
    }

    // A bitmap's pixels as rectangles of runs of one colour; monochrome bits 0
    // and 1 take the two given colours.
    void pixels(const BitmapPixels& pixels, COLORREF zero, COLORREF one) {
        std::string d;
        // One path per colour holds that colour's runs. They never overlap, so the order of the
        // paths does not matter for the picture, and the sorted map makes it the same each time.
        std::map<COLORREF, std::string> runs;
        for (LONG y = 0; y < pixels.height; ++y) {
            LONG x = 0;
            while (x < pixels.width) {
                const COLORREF c = pixelColour(pixels, x, y, zero, one);
                // A run has at least one pixel, so the loop always moves on. Pixels 2 to 4 of row
                // 1 become "M2 1h3v1h-3z".
                LONG end = x + 1;
                while (end < pixels.width && pixelColour(pixels, end, y, zero, one) == c) ++end;
                runs[c] += 'M' + std::to_string(x) + " " + std::to_string(y) + "h" + std::to_string(end - x) +
                           "v1h-" + std::to_string(end - x) + "z";
                x = end;
            }
        }
        for (const auto& [c, path] : runs) doc_.add("<path d=\"" + path + "\" fill=\"" + svg::colourText(c) + "\"/>\n");
    }

  private:
    static COLORREF pixelColour(const BitmapPixels& p, LONG x, LONG y, COLORREF zero, COLORREF one) {
        // Monochrome bits have no colour of their own. The caller supplies the two, so one bitmap
        // can look different in each place it is drawn.
        if (p.monochrome()) return p.bit(x, y) ? one : zero;
        return p.colour(x, y);
    }

    const GdiObjectDescription* object(pixan::HandleId id) {
        // Missing objects are remembered too and give null. The pointers stay valid while further
        // objects are looked up, because a map does not move its entries; boxShape relies on this
        // when it holds the pen and then asks for the brush.
        auto it = objects_.find(id);
        if (it == objects_.end()) it = objects_.emplace(id, gdi_.describeObject(pixan::HGDIOBJ{id})).first;
        return it->second ? &*it->second : nullptr;
    }

    // --- Clipping -----------------------------------------------------------------

    std::string clipAttribute(const GdiDrawingState& s, const std::optional<RectRegion>& extra) {
        // Works on a copy, so the limit of a single call, such as a text rectangle, does not
        // change the recorded state.
        std::optional<RectRegion> clip = s.clip;
        if (extra) clip = clip ? clip->intersected(*extra) : *extra;
        if (!clip) return "";
        // A clip without rectangles still gets its definition, and an empty clip path hides the
        // element completely. That differs from having no clip, where the attribute is left out
        // and everything shows.
        std::string content;
        for (const RECT& r : clip->rects()) content += '<' + rectGeometry(r) + "/>";
        return attribute("clip-path", "url(#" + doc_.define("clipPath", "clipPathUnits=\"userSpaceOnUse\"", content) + ")");
    }

    // --- Paints ---------------------------------------------------------------------

    // An 8 x 8 hatch, its lines one pixel wide through the tile's first row, column
    // or diagonal.
    std::string hatchPattern(ULONG_PTR hatch, COLORREF colour, std::optional<COLORREF> gaps, POINT origin) {
        // The cells carry no colour; the group around them gives it once for the whole tile.
        std::string cells;
        auto cell = [&cells](int x, int y, int w, int h) { cells += "<" + rectGeometry(x, y, w, h) + "/>"; };
        const bool horizontal = hatch == HS_HORIZONTAL || hatch == HS_CROSS;
        const bool vertical = hatch == HS_VERTICAL || hatch == HS_CROSS;
        if (horizontal) cell(0, 0, 8, 1);
        if (vertical) cell(0, 0, 1, 8);
        for (int i = 0; i < 8; ++i) {
            // The forward diagonal runs down to the right through (0,0) and (7,7), the other
            // through (7,0) and (0,7). As both end at the tile's corners, the lines continue
            // unbroken into the next tile.
            if (hatch == HS_FDIAGONAL || hatch == HS_DIAGCROSS) cell(i, i, 1, 1);
            if (hatch == HS_BDIAGONAL || hatch == HS_DIAGCROSS) cell(7 - i, i, 1, 1);
        }
        std::string content;
        // The gaps lie beneath the lines inside the same tile, so a raster operation meets one
        // finished colour per pixel. Without them the destination shows between the lines.
        if (gaps) content += "<rect width=\"8\" height=\"8\" fill=\"" + svg::colourText(*gaps) + "\"/>";
        content += "<g fill=\"" + svg::colourText(colour) + "\">" + cells + "</g>";
        return tile(8, 8, origin, content);
    }

    std::string bitmapPattern(const BitmapPixels& p, const GdiDrawingState& s, Tint tint, POINT origin) {
        std::map<COLORREF, std::string> runs;
        for (LONG y = 0; y < p.height; ++y)
            for (LONG x = 0; x < p.width; ++x) {
                // The tint is applied to the pixels before they are grouped, so the pattern itself
                // can be inverted and shape needs no extra white pass. Monochrome bits 0 take the
                // text colour and bits 1 the background colour.
                const COLORREF c = svg::tinted(pixelColour(p, x, y, s.textColour, s.bkColour), tint);
                runs[c] += 'M' + std::to_string(x) + " " + std::to_string(y) + "h1v1h-1z";
            }
        std::string content;
        for (const auto& [c, d] : runs) content += "<path d=\"" + d + "\" fill=\"" + svg::colourText(c) + "\"/>";
        return tile(p.width, p.height, origin, content);
    }

    std::string tile(LONG width, LONG height, POINT origin, const std::string& content) {
        // The tile repeats in both directions from the origin, in the coordinates of the drawing
        // and not of the filled shape, so neighbouring shapes with one origin join without a seam.
        // Another origin makes another definition.
        const std::string attributes = "x=\"" + std::to_string(origin.x) + "\" y=\"" + std::to_string(origin.y) +
                                       "\" width=\"" + std::to_string(width) + "\" height=\"" +
                                       std::to_string(height) + "\" patternUnits=\"userSpaceOnUse\"";
        return "url(#" + doc_.define("pattern", attributes, content) + ")";
    }

    // The fill of a brush in one pass, or "none".
    std::string brushFill(const GdiObjectDescription* brush, const GdiDrawingState& s, Tint tint) {
        // The answer "none" covers a missing brush, an object of another kind and styles that
        // paint nothing. Callers take it as a sign to add no element.
        if (!brush || brush->kind != GdiObjectKind::brush) return "none";
        const LOGBRUSH& b = brush->brush;
        switch (b.style) {
            case BS_SOLID: return svg::colourText(svg::tinted(b.color, tint));
            case BS_HATCHED: {
                std::optional<COLORREF> gaps;
                if (s.bkMode == OPAQUE) gaps = svg::tinted(s.bkColour, tint);
                return hatchPattern(b.hatch, svg::tinted(b.color, tint), gaps, s.brushOrigin);
            }
            case BS_PATTERN: return bitmapPattern(brush->pixels, s, tint, s.brushOrigin);
            default: return "none";
        }
    }

    // No stroke is returned for a missing object, one that is not a pen, and a null pen. Callers
    // treat that as a shape without outline, or as a line that does not show.
    std::optional<Stroke> penStroke(const GdiObjectDescription* pen, const GdiDrawingState& s) {
        if (!pen || pen->kind != GdiObjectKind::pen) return std::nullopt;
        const DWORD style = pen->dashStyle();
        if (style == PS_NULL || (pen->extended && pen->brush.style == BS_NULL)) return std::nullopt;
        Stroke stroke;
        stroke.colour = pen->extended ? pen->brush.color : pen->penColour;
        // The horizontal scale stands for both directions, and its sign is dropped because a
        // mirrored axis must not make a width negative.
        const double scale = std::fabs(s.mapping.scaleX());
        stroke.cosmetic = pen->extended ? !pen->isGeometricPen() : pen->penWidth <= 1;
        if (!stroke.cosmetic) {
            // A wide pen never gets thinner than a pixel: width 3 at scale 0.25 would be 0.75 and
            // is drawn as 1.
            stroke.width = std::max(1.0, pen->penWidth * scale);
            // A plain pen stores no cap or join, and wide ones are drawn round. Extended pens
            // carry both in their style bits.
            const DWORD cap = pen->extended ? pen->penStyle & PS_ENDCAP_MASK : PS_ENDCAP_ROUND;
            const DWORD join = pen->extended ? pen->penStyle & PS_JOIN_MASK : PS_JOIN_ROUND;
            stroke.cap = cap == PS_ENDCAP_SQUARE ? "square" : cap == PS_ENDCAP_FLAT ? "butt" : "round";
            stroke.join = join == PS_JOIN_BEVEL ? "bevel" : join == PS_JOIN_MITER ? "miter" : "round";
        }
        if (style == PS_USERSTYLE) {
            // The entries are on and off lengths given with the pen. They scale with a geometric
            // pen, while a cosmetic pen takes them as pixels.
            for (DWORD entry : pen->styleEntries) stroke.dashes.push_back(entry * (stroke.cosmetic ? 1.0 : scale));
        } else if (stroke.cosmetic || pen->extended) {
            // Wide plain pens draw solid, whatever their style.
            stroke.dashes = styleDashes(style, stroke.width, stroke.cosmetic);
        }
        // In opaque mode the gaps of a cosmetic dashed line show the background colour. An
        // unbroken line has no gaps, so its second element is spared.
        stroke.gapsInBackground = stroke.cosmetic && !stroke.dashes.empty() && s.bkMode == OPAQUE;
        return stroke;
    }

    // Colour and dashes are separate parameters so that one stroke can be written for its dashes
    // and again for its gaps. The fill is switched off explicitly, because SVG would otherwise
    // fill the path black.
    static std::string strokeAttributes(const Stroke& stroke, COLORREF colour, const std::vector<double>& dashes) {
        std::string out = attribute("fill", "none") + attribute("stroke", svg::colourText(colour)) +
                          attribute("stroke-width", number(stroke.width)) + attribute("stroke-linecap", stroke.cap) +
                          attribute("stroke-linejoin", stroke.join);
        if (!dashes.empty()) out += attribute("stroke-dasharray", joined(dashes));
        return out;
    }

    static std::string blendStyle(Blend blend) {
        return blend == Blend::normal ? "" : attribute("style", std::string("mix-blend-mode:") + svg::blendName(blend));
    }

    // A shape with its fill and its outline, by a raster operation's table. The
    // fill and the outline are separate elements, so that a pixel under both is
    // combined once with each, as on the device. Without a stroke (a null pen) the
    // shape has no outline.
    void shape(const std::string& fillGeometry, const std::string& strokeGeometry, const GdiDrawingState& s,
               const GdiObjectDescription* brush, const Stroke* stroke, int table,
               const std::optional<RectRegion>& extraClip = {}) {
        // The clip is the same for all passes, so it is worked out once before them.
        const std::string clip = clipAttribute(s, extraClip);
        // The order must be kept, since a pass may invert what an earlier one painted. Table 10,
        // which keeps the destination, has no passes and adds nothing.
        for (const Pass& pass : svg::passesFor(table, true)) {
            const std::string blend = blendStyle(pass.blend);
            // An empty geometry means that part is absent: lines pass no fill, and fills such as
            // fillRect pass no outline.
            if (!fillGeometry.empty()) {
                const std::string fill = brushFill(brush, s, pass.tint);
                if (fill != "none") doc_.add("<" + fillGeometry + attribute("fill", fill) + blend + clip + "/>\n");
            }
            if (stroke && !strokeGeometry.empty()) {
                doc_.add("<" + strokeGeometry +
                         strokeAttributes(*stroke, svg::tinted(stroke->colour, pass.tint), stroke->dashes) + blend +
                         clip + "/>\n");
                // Dashes and gaps together cover the line without overlapping, so with a blend a
                // pixel of the line meets one of the two colours.
                if (stroke->gapsInBackground)
                    doc_.add("<" + strokeGeometry +
                             strokeAttributes(*stroke, svg::tinted(s.bkColour, pass.tint), gapsOf(stroke->dashes)) +
                             blend + clip + "/>\n");
            }
        }
    }

    // --- Geometry -------------------------------------------------------------------

    // A device point as the centre of its pixel, where one-pixel strokes run.
    static DevicePoint centre(const GdiDrawingState& s, POINT logical) {
        // Device pixel (10, 20) covers 10 to 11 and 20 to 21, so a stroke of width 1 through
        // (10.5, 20.5) fills exactly that pixel's row or column.
        const POINT p = s.mapping.toDevice(logical);
        return DevicePoint{p.x + 0.5, p.y + 0.5};
    }

    // A path of lines through the points' pixel centres. A cosmetic pen leaves the
    // last point out, as on the device: the path ends half a pixel short of it and
    // starts half a pixel before the first.
    static std::string linePath(const GdiDrawingState& s, const std::vector<POINT>& points, bool cosmetic) {
        std::vector<DevicePoint> p;
        for (POINT point : points) p.push_back(centre(s, point));
        // A line from (0,0) to (10,0) has centres at 0.5 and 10.5. Moving both ends back by half a
        // pixel gives 0 to 10, which covers pixels 0 to 9 and leaves pixel 10 out.
        if (cosmetic && p.size() >= 2) {
            auto pull = [](DevicePoint& end, const DevicePoint& toward, double by) {
                const double dx = toward.x - end.x, dy = toward.y - end.y;
                const double length = std::hypot(dx, dy);
                // Two equal points have no direction; the test leaves them where they are and
                // avoids dividing by zero.
                if (length > 0) end = DevicePoint{end.x + dx / length * by, end.y + dy / length * by};
            };
            // A negative distance moves away from the next point, so the line grows by half a
            // pixel at its start.
            pull(p.front(), p[1], -0.5);
            pull(p.back(), p[p.size() - 2], 0.5);
        }
        std::string d;
        for (std::size_t i = 0; i < p.size(); ++i) d += (i ? 'L' : 'M') + number(p[i].x) + " " + number(p[i].y);
        return d;
    }

    static std::string bezierPath(const GdiDrawingState& s, const std::vector<POINT>& points) {
        std::string d;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const DevicePoint p = centre(s, points[i]);
            // Point 0 starts the path, and points 1, 4, 7 and so on begin a curve of two control
            // points and an end. The curve's ends stay at the pixel centres, without the
            // shortening that linePath does.
            d += (i == 0 ? 'M' : (i % 3 == 1 ? 'C' : ' ')) + number(p.x) + " " + number(p.y);
        }
        return d;
    }

    double penWidthOf(const std::optional<Stroke>& stroke) const { return stroke ? stroke->width : 0; }

    bool insideFrame(const GdiObjectDescription* pen) const {
        return pen && pen->kind == GdiObjectKind::pen && pen->dashStyle() == PS_INSIDEFRAME;
    }

    // The outline and fill geometries of a box shape: `make` builds the element
    // for a box given as left, top, width, height in device pixels.
    void boxShape(const GdiCall& call, const GdiDrawingState& s,
                  const std::function<std::string(double, double, double, double)>& make) {
        // The corners are mapped first, so that the insets below are device pixels whatever the
        // scale.
        const RECT box = s.mapping.toDevice(rectAt(call, 0));
        const GdiObjectDescription* pen = object(s.pen.id);
        const std::optional<Stroke> stroke = penStroke(pen, s);
        const double w = box.right - box.left, h = box.bottom - box.top;
        std::string fill, outline;
        if (!stroke) {
            fill = make(box.left, box.top, w - 1, h - 1);  // one pixel smaller without a pen
        } else {
            // A box of 10 x 10 at (0,0) with a pen of 1 gets its outline at 0.5 with size 9,
            // covering pixels 0 to 9, and its fill at 1 with size 8. With PS_INSIDEFRAME and a pen
            // of 4 the outline is at 2 with size 6, so its outer edge is the box, and the fill is
            // 2 x 2 at 4.
            const double pw = penWidthOf(stroke);
            // The outline runs through the edge pixels' centres, or inside the box
            // for PS_INSIDEFRAME; the fill starts where the outline ends.
            const double inset = insideFrame(pen) ? pw / 2 : 0.5;
            outline = make(box.left + inset, box.top + inset, w - 2 * inset, h - 2 * inset);
            fill = make(box.left + inset + pw / 2, box.top + inset + pw / 2, w - 2 * inset - pw, h - 2 * inset - pw);
        }
        // The binary raster operation applies to fill and outline alike; R2_COPYPEN, code 13,
        // becomes table 12, a plain copy.
        shape(fill, outline, s, object(s.brush.id), stroke ? &*stroke : nullptr, svg::tableOfRop2(s.rop2));
    }

    // --- Calls ------------------------------------------------------------------------

    void drawCall(const GdiCall& call, const GdiDrawingState& s, int depth) {
        using Handler = void (Renderer::*)(const GdiCall&, const GdiDrawingState&, int);
        // Built once for all renderers. The keys must equal the operation names in the recorded
        // calls. Handlers share one signature, though blit alone uses the depth.
        static const std::map<std::string, Handler> handlers = {
            {"lineTo", &Renderer::lines},         {"polyline", &Renderer::lines},
            {"polylineTo", &Renderer::lines},     {"polyBezier", &Renderer::bezier},
            {"polyBezierTo", &Renderer::bezier},  {"rectangle", &Renderer::rectangle},
            {"roundRect", &Renderer::roundRect},  {"ellipse", &Renderer::ellipse},
            {"polygon", &Renderer::polygon},      {"fillRect", &Renderer::fillRect},
            {"frameRect", &Renderer::frameRect},  {"invertRect", &Renderer::invertRect},
            {"drawFocusRect", &Renderer::focusRect}, {"fillRgn", &Renderer::fillRgn},
            {"setPixel", &Renderer::setPixel},    {"patBlt", &Renderer::patBlt},
            {"bitBlt", &Renderer::blit},          {"stretchBlt", &Renderer::blit},
            {"textOut", &Renderer::textOut},      {"extTextOut", &Renderer::extTextOut},
            {"drawText", &Renderer::drawText},
        };
        // An operation without a handler is passed over without an error, so a new kind of drawing
        // call needs an entry in the table to show.
        auto it = handlers.find(call.operation);
        if (it != handlers.end()) (this->*(it->second))(call, s, depth);
    }

    void lines(const GdiCall& call, const GdiDrawingState& s, int) {
        std::vector<POINT> points;
        // The two forms that continue from the current position do not list it among their
        // arguments; the call kept it as its start, and it becomes the first point.
        if (call.operation == "lineTo") {
            points = {call.start, pointAt(call, 0)};
        } else if (call.operation == "polylineTo") {
            points = pointsAt(call, 0);
            points.insert(points.begin(), call.start);
        } else {
            points = pointsAt(call, 0);
        }
        const std::optional<Stroke> stroke = penStroke(object(s.pen.id), s);
        if (!stroke || points.size() < 2) return;
        shape("", pathGeometry(linePath(s, points, stroke->cosmetic)), s, nullptr, &*stroke, svg::tableOfRop2(s.rop2));
    }

    void bezier(const GdiCall& call, const GdiDrawingState& s, int) {
        std::vector<POINT> points = pointsAt(call, 0);
        if (call.operation == "polyBezierTo") points.insert(points.begin(), call.start);
        const std::optional<Stroke> stroke = penStroke(object(s.pen.id), s);
        // One curve takes four points: a start, two controls and an end. For polyBezierTo the
        // start was added above, so three recorded points are enough.
        if (!stroke || points.size() < 4) return;
        shape("", pathGeometry(bezierPath(s, points)), s, nullptr, &*stroke, svg::tableOfRop2(s.rop2));
    }

    void rectangle(const GdiCall& call, const GdiDrawingState& s, int) {
        boxShape(call, s, [](double x, double y, double w, double h) { return rectGeometry(x, y, w, h); });
    }

    void roundRect(const GdiCall& call, const GdiDrawingState& s, int) {
        // The call gives the full width and height of the corner ellipse, while SVG wants radii:
        // 16 at scale 1 becomes 8. Outline and fill use the same radii although the fill is the
        // smaller box.
        const double rx = std::fabs(call.arguments[4] * s.mapping.scaleX()) / 2;
        const double ry = std::fabs(call.arguments[5] * s.mapping.scaleY()) / 2;
        boxShape(call, s, [rx, ry](double x, double y, double w, double h) {
            return rectGeometry(x, y, w, h) + attribute("rx", number(rx)) + attribute("ry", number(ry));
        });
    }

    void ellipse(const GdiCall& call, const GdiDrawingState& s, int) {
        boxShape(call, s, [](double x, double y, double w, double h) {
            // The box is turned into centre and radii here; a box used up by the pen's width gets
            // radius 0.
            return "ellipse" + attribute("cx", number(x + w / 2)) + attribute("cy", number(y + h / 2)) +
                   attribute("rx", number(std::max(w, 0.0) / 2)) + attribute("ry", number(std::max(h, 0.0) / 2));
        });
    }

    void polygon(const GdiCall& call, const GdiDrawingState& s, int) {
        const std::vector<POINT> points = pointsAt(call, 0);
        std::string d;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const DevicePoint p = centre(s, points[i]);
            d += (i ? 'L' : 'M') + number(p.x) + " " + number(p.y);
        }
        // The closed outline has no last point to leave out, so cosmetic pens use the plain
        // centres here instead of linePath.
        d += "Z";
        // The rule decides about areas the outline goes round more than once: the middle of a
        // five-pointed star is filled with WINDING and left open otherwise. Only the fill needs
        // it.
        const char* rule = s.polyFillMode == WINDING ? "nonzero" : "evenodd";
        const std::optional<Stroke> stroke = penStroke(object(s.pen.id), s);
        shape(pathGeometry(d, rule), pathGeometry(d), s, object(s.brush.id), stroke ? &*stroke : nullptr,
              svg::tableOfRop2(s.rop2));
    }

    void fillRect(const GdiCall& call, const GdiDrawingState& s, int) {
        const RECT r = s.mapping.toDevice(rectAt(call, 0));
        // The brush comes from the call and not from the selection. Table 12 copies the paint, so
        // the current binary raster operation has no effect here.
        shape(rectGeometry(r), "", s, object(static_cast<pixan::HandleId>(call.arguments[4])), nullptr, 12);
    }

    void frameRect(const GdiCall& call, const GdiDrawingState& s, int) {
        const RECT r = s.mapping.toDevice(rectAt(call, 0));
        if (r.right <= r.left || r.bottom <= r.top) return;
        // The even-odd rule keeps the inside of the ring open; the frame is painted as a fill with
        // the brush given in the call, and no pen takes part.
        shape(pathGeometry(ringPath(r), "evenodd"), "", s, object(static_cast<pixan::HandleId>(call.arguments[4])),
              nullptr, 12);
    }

    void inverted(const std::string& geometry, const GdiDrawingState& s) {
        // White by difference inverts what lies beneath. Doing it twice gives 255 - (255 - D) = D,
        // so a second identical call restores the picture.
        doc_.add("<" + geometry + attribute("fill", "#ffffff") + blendStyle(Blend::difference) +
                 clipAttribute(s, std::nullopt) + "/>\n");
    }

    void invertRect(const GdiCall& call, const GdiDrawingState& s, int) {
        inverted(rectGeometry(s.mapping.toDevice(rectAt(call, 0))), s);
    }

    // The one-pixel ring just inside a rectangle.
    static std::string ringPath(const RECT& r) {
        std::string d = "M" + std::to_string(r.left) + " " + std::to_string(r.top) + "H" + std::to_string(r.right) +
                        "V" + std::to_string(r.bottom) + "H" + std::to_string(r.left) + "Z";
        // A rectangle 2 or less wide or high is all ring and gets no hole. One of 10 x 6 at (0,0)
        // gets a hole from (1,1) to (9,5).
        if (r.right - r.left > 2 && r.bottom - r.top > 2)
            d += "M" + std::to_string(r.left + 1) + " " + std::to_string(r.top + 1) + "V" +
                 std::to_string(r.bottom - 1) + "H" + std::to_string(r.right - 1) + "V" + std::to_string(r.top + 1) +
                 "Z";
        return d;
    }

    // Every other pixel of the ring inverted, from the top-left corner on.
    void focusRect(const GdiCall& call, const GdiDrawingState& s, int) {
        const RECT r = s.mapping.toDevice(rectAt(call, 0));
        if (r.right <= r.left || r.bottom <= r.top) return;
        // The 2 x 2 tile has white at (0,0) and (1,1) and nothing at the other two. Anchored at
        // the rectangle's corner, it makes the dots move with the rectangle instead of following a
        // fixed grid.
        const std::string dots = tile(2, 2, POINT{r.left, r.top},
                                      "<rect width=\"1\" height=\"1\" fill=\"#ffffff\"/>"
                                      "<rect x=\"1\" y=\"1\" width=\"1\" height=\"1\" fill=\"#ffffff\"/>");
        doc_.add("<" + pathGeometry(ringPath(r), "evenodd") + attribute("fill", dots) + blendStyle(Blend::difference) +
                 clipAttribute(s, std::nullopt) + "/>\n");
    }

    void fillRgn(const GdiCall& call, const GdiDrawingState& s, int) {
        std::string d;
        // The rectangles follow their count inside the call, so the region itself is not looked
        // up. A call without a count is read as having none.
        const std::size_t count = call.arguments.size() > 2 ? static_cast<std::size_t>(call.arguments[2]) : 0;
        // Rectangle i takes arguments 3 + 4i to 6 + 4i, and the second test ends the loop when the
        // list is shorter than the count says. They enter the path as recorded, without the
        // mapping.
        for (std::size_t i = 0; i < count && 3 + 4 * i + 4 <= call.arguments.size(); ++i) {
            const RECT r = rectAt(call, 3 + 4 * i);
            d += 'M' + std::to_string(r.left) + " " + std::to_string(r.top) + "H" + std::to_string(r.right) + "V" +
                 std::to_string(r.bottom) + "H" + std::to_string(r.left) + "Z";
        }
        if (d.empty()) return;
        shape(pathGeometry(d), "", s, object(static_cast<pixan::HandleId>(call.arguments[1])), nullptr, 12);
    }

    void setPixel(const GdiCall& call, const GdiDrawingState& s, int) {
        const POINT p = s.mapping.toDevice(pointAt(call, 0));
        // One device pixel is set at any scale, in the colour of the call and without a raster
        // operation.
        doc_.add("<" + rectGeometry(p.x, p.y, 1, 1) +
                 attribute("fill", svg::colourText(static_cast<COLORREF>(call.arguments[2]))) +
                 clipAttribute(s, std::nullopt) + "/>\n");
    }

    static RECT blitArea(const GdiCall& call, const GdiDrawingState& s) {
        const POINT at = pointAt(call, 0);
        // Both corners are mapped before they are sorted, because a negative size or a mirrored
        // axis can swap them, and SVG accepts no negative width. Patterns and copies share this,
        // as both have position and size in arguments 0 to 3.
        return normalised(s.mapping.toDevice(RECT{at.x, at.y, at.x + static_cast<LONG>(call.arguments[2]),
                                                  at.y + static_cast<LONG>(call.arguments[3])}));
    }

    void patBlt(const GdiCall& call, const GdiDrawingState& s, int) {
        const std::optional<int> table = svg::tableOfBrushRop(static_cast<DWORD>(call.arguments[4]));
        // A code that needs a source has none in this call, so nothing is drawn.
        if (!table) return;
        const GdiObjectDescription* brush = object(s.brush.id);
        const bool noBrush = !brush || brush->brush.style == BS_NULL;
        if (noBrush && svg::usesPaint(*table)) return;  // nothing to paint with
        // Operations that ignore the paint, such as BLACKNESS or DSTINVERT, still need a shape to
        // fill, and without a brush shape would add nothing. The white brush serves for that; its
        // colour never shows, because the passes of those tables use their own white or black.
        shape(rectGeometry(blitArea(call, s)), "", s, noBrush ? &whiteBrush() : brush, nullptr, *table);
    }

    const GdiObjectDescription& whiteBrush() {
        static const GdiObjectDescription white = [] {
            GdiObjectDescription d;
            d.kind = GdiObjectKind::brush;
            d.brush = LOGBRUSH{BS_SOLID, RGB(255, 255, 255), 0};
            return d;
        }();
        return white;
    }

    // The source bitmap's picture, scaled from its area onto the destination.
    std::string sourcePicture(const GdiCall& call, const GdiDrawingState& s, const RECT& to, int depth) {
        // The caller must have checked that the call has a source. A bitmap that can no longer be
        // described gives an empty picture.
        const GdiBlitSource& source = *call.source;
        const GdiObjectDescription* bitmap = object(source.bitmap.id);
        if (!bitmap) return "";
        const RECT& from = source.area;
        // The markup made inside is taken out of the document's body and returned as text, while
        // patterns and clips defined on the way stay in the shared definitions, where the nested
        // elements can refer to them.
        const std::string content = doc_.capture([&] {
            // A monochrome bitmap shows in the destination's text and background colours.
            const bool mono = bitmap->pixels.monochrome();
            // The stored pixels come first, and the calls that drew into the bitmap go over them.
            pixels(bitmap->pixels, mono ? s.textColour : RGB(0, 0, 0), mono ? s.bkColour : RGB(255, 255, 255));
            // At the deepest level the pixels still show, but the bitmap's own calls are no longer
            // followed.
            if (depth < kMaxNesting) {
                std::vector<GdiCall> drawing = gdi_.bitmapDrawing(source.bitmap);
                // Only as many calls as the copy recorded are replayed, so drawing added to the
                // bitmap afterwards does not show in an earlier copy. The minimum keeps the list
                // from growing with empty calls.
                drawing.resize(std::min(drawing.size(), source.drawnCalls));
                draw(drawing, depth + 1);
            }
        });
        // The view box selects the source area and the nested viewport stretches it: 16 x 16 into
        // 32 x 32 doubles it. Width and height may stretch differently, hence no kept aspect
        // ratio, and what lies outside the area is cut off.
        return "<svg" + attribute("x", std::to_string(to.left)) + attribute("y", std::to_string(to.top)) +
               attribute("width", std::to_string(to.right - to.left)) +
               attribute("height", std::to_string(to.bottom - to.top)) +
               attribute("viewBox", std::to_string(from.left) + " " + std::to_string(from.top) + " " +
                                        std::to_string(from.right - from.left) + " " +
                                        std::to_string(from.bottom - from.top)) +
               attribute("preserveAspectRatio", "none") + attribute("overflow", "hidden") + ">" + content +
               "</svg>";
    }

    void blit(const GdiCall& call, const GdiDrawingState& s, int depth) {
        // The operation is the last argument of both bitBlt and stretchBlt, which have different
        // numbers of arguments before it.
        const DWORD rop = static_cast<DWORD>(call.arguments.back());
        const RECT to = blitArea(call, s);
        if (const std::optional<int> brushTable = svg::tableOfBrushRop(rop)) {
            // No source in it: a pattern fill.
            const GdiObjectDescription* brush = object(s.brush.id);
            if (svg::usesPaint(*brushTable) && (!brush || brush->brush.style == BS_NULL)) return;
            shape(rectGeometry(to), "", s, brush, nullptr, *brushTable);
            return;
        }
        if (!call.source) return;  // a copy from the screen or a printer shows nothing here
        const std::string clip = clipAttribute(s, std::nullopt);
        // A picture cannot be recoloured the way a brush can, so inversions are separate passes.
        // NOTSRCCOPY, table 3, draws the picture and then a white rectangle by difference.
        for (const Pass& pass : svg::passesFor(svg::tableOfSourceRop(rop), false)) {
            const std::string blend = blendStyle(pass.blend);
            if (pass.tint == Tint::same) {
                // The blend sits on the group, so the picture is put together first and then
                // combined with the destination as a whole.
                doc_.add("<g" + blend + clip + ">" + sourcePicture(call, s, to, depth) + "</g>\n");
            } else {
                // The passes chosen here are tinted the same, white or black, so the colour 0
                // given to the tint is never used itself.
                doc_.add("<" + rectGeometry(to) + attribute("fill", svg::colourText(svg::tinted(0, pass.tint))) +
                         blend + clip + "/>\n");
            }
        }
    }

    // --- Text -----------------------------------------------------------------------

    struct Font {
        LOGFONT logical;
        FontMetrics metrics;
    };

    Font fontOf(const GdiDrawingState& s) {
        const GdiObjectDescription* font = object(s.font.id);
        // A font that cannot be found becomes a zeroed LOGFONT, and the metrics are still worked
        // out from that.
        const LOGFONT logical = font ? font->font : LOGFONT{};
        return Font{logical, FontMetrics::of(logical)};
    }

    // One run of text whose cell's top-left corner is (left, top) in logical units;
    // each character at its advance (tabs expanded when `tabs`).
    void textRun(const GdiDrawingState& s, const Font& font, std::u16string_view text, POINT topLeft, bool tabs,
                 bool background, const std::optional<RectRegion>& extraClip, const int* dx = nullptr) {
        const DeviceMapping& m = s.mapping;
        const double sx = std::fabs(m.scaleX()), sy = std::fabs(m.scaleY());
        // Only the corner goes through the mapping. Advances and heights are multiplied by the
        // size of the scale, so text reads left to right and upright even when an axis is
        // mirrored.
        const POINT origin = m.toDevice(topLeft);
        const double top = origin.y, left = origin.x;
        const LONG width = dx ? 0 : (tabs ? font.metrics.widthExpandingTabs(text) : font.metrics.width(text));
        const std::string clip = clipAttribute(s, extraClip);
        // Explicit advances replace the font's own, and there must be one for each UTF-16 unit of
        // the text.
        LONG totalDx = 0;
        if (dx)
            for (std::size_t i = 0; i < text.size(); ++i) totalDx += dx[i];
        // An empty run covers nothing: its background cell has no width.
        if (background && !text.empty())
            doc_.add("<" + rectGeometry(left, top, (dx ? totalDx : width) * sx, font.metrics.height * sy) +
                     attribute("fill", svg::colourText(s.bkColour)) + clip + "/>\n");
        std::string xs;
        std::u16string shown;
        LONG x = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char16_t c = text[i];
            // Both halves of a pair get one position, but the advances of both are added, which
            // agrees with advances given per unit.
            const bool pairStart = c >= 0xD800 && c < 0xDC00 && i + 1 < text.size();
            if (!xs.empty()) xs += ' ';
            // Each character is placed on its own, so the widths of the viewer's font do not add
            // up along the line. With left 10, advance 8 and scale 2 the positions are 10, 26, 42.
            xs += number(left + x * sx);
            shown += c == u'\t' ? u' ' : c;
            LONG advance = dx ? dx[i] : font.metrics.advance;
            if (pairStart) {
                shown += text[++i];
                advance += dx ? dx[i] : font.metrics.advance;
            }
            // A tab's width depends on where it stands, so the position after it is found by
            // measuring the run from its beginning. The tab itself is shown as a space, which
            // keeps characters and positions in step.
            x = (c == u'\t' && tabs && !dx) ? font.metrics.widthExpandingTabs(text.substr(0, i + 1)) : x + advance;
        }
        if (shown.empty()) return;
        const LOGFONT& f = font.logical;
        std::string decoration;
        if (f.lfUnderline) decoration = "underline";
        if (f.lfStrikeOut) decoration += std::string(decoration.empty() ? "" : " ") + "line-through";
        // Weights are rounded to hundreds: 649 becomes 600 and 650 becomes 700. The unspecified
        // weight counts as normal, and normal is not written.
        const LONG weight = f.lfWeight == FW_DONTCARE ? FW_NORMAL : (f.lfWeight + 50) / 100 * 100;
        // SVG places text by its baseline, so the ascent is added to the top of the cell. Spaces
        // must be preserved, because collapsed ones would shift the later characters to the wrong
        // positions.
        doc_.add("<text" + attribute("x", xs) + attribute("y", number(top + font.metrics.ascent * sy)) +
                 attribute("font-family", kTextFamily) + attribute("font-size", number(font.metrics.height * sy)) +
                 (weight != FW_NORMAL ? attribute("font-weight", std::to_string(weight)) : "") +
                 (f.lfItalic ? attribute("font-style", "italic") : "") +
                 (decoration.empty() ? "" : attribute("text-decoration", decoration)) +
                 attribute("fill", svg::colourText(s.textColour)) + " xml:space=\"preserve\"" + clip + ">" +
                 svg::escaped(std::u16string_view(shown)) + "</text>\n");
    }

    // The top-left corner of a text's cell from its reference point and the text alignment.
    static POINT cellCorner(POINT reference, UINT align, LONG width, const FontMetrics& metrics) {
        POINT p = reference;
        // The alignments are fields and not single bits: TA_CENTER contains the bit of TA_RIGHT,
        // and TA_BASELINE that of TA_BOTTOM, so the masked value is compared as a whole.
        switch (align & TA_HORIZONTAL_MASK) {
            case TA_RIGHT: p.x -= width; break;
            case TA_CENTER: p.x -= width / 2; break;
            default: break;
        }
        switch (align & TA_VERTICAL_MASK) {
            case TA_BOTTOM: p.y -= metrics.height; break;
            // Taking the ascent off here and adding it again in textRun puts the baseline on the
            // reference point.
            case TA_BASELINE: p.y -= metrics.ascent; break;
            default: break;
        }
        return p;
    }

    void textOut(const GdiCall& call, const GdiDrawingState& s, int) {
        const Font font = fontOf(s);
        // With TA_UPDATECP the text starts at the current position and the coordinates of the call
        // are ignored.
        const POINT reference = (s.textAlign & TA_UPDATECP) ? call.start : pointAt(call, 0);
        const POINT corner = cellCorner(reference, s.textAlign, font.metrics.width(call.text), font.metrics);
        textRun(s, font, call.text, corner, false, s.bkMode == OPAQUE, std::nullopt);
    }

    void extTextOut(const GdiCall& call, const GdiDrawingState& s, int) {
        const Font font = fontOf(s);
        // The arguments are the point, the options, a flag for the rectangle, its four edges, the
        // number of advances and then the advances. The edges are read even without the flag, but
        // have no effect then.
        const UINT options = static_cast<UINT>(call.arguments[2]);
        const bool hasRect = call.arguments[3] != 0;
        const RECT rect = s.mapping.toDevice(rectAt(call, 4));
        const std::size_t count = static_cast<std::size_t>(call.arguments[8]);
        std::vector<int> dx;
        for (std::size_t i = 9; i < call.arguments.size() && dx.size() < count; ++i)
            dx.push_back(static_cast<int>(call.arguments[i]));
        // The rectangle is filled before the text and whatever the background mode is; that mode
        // governs just the cell behind the characters.
        if (hasRect && (options & ETO_OPAQUE))
            doc_.add("<" + rectGeometry(rect) + attribute("fill", svg::colourText(s.bkColour)) +
                     clipAttribute(s, std::nullopt) + "/>\n");
        std::optional<RectRegion> clip;
        if (hasRect && (options & ETO_CLIPPED)) clip = RectRegion(rect);
        LONG width = font.metrics.width(call.text);
        // Advances count only when there is exactly one per unit of the text; otherwise the font's
        // own are used. With {10, 12, 8} the width is 30, and right-aligned text moves left by 30.
        if (dx.size() == call.text.size() && !dx.empty()) {
            width = 0;
            for (int d : dx) width += d;
        }
        const POINT reference = (s.textAlign & TA_UPDATECP) ? call.start : pointAt(call, 0);
        const POINT corner = cellCorner(reference, s.textAlign, width, font.metrics);
        textRun(s, font, call.text, corner, false, s.bkMode == OPAQUE, clip,
                dx.size() == call.text.size() && !dx.empty() ? dx.data() : nullptr);
    }

    void drawText(const GdiCall& call, const GdiDrawingState& s, int) {
        const Font font = fontOf(s);
        const RECT rect = rectAt(call, 1);
        const UINT format = static_cast<UINT>(call.arguments[5]);
        // Lines are laid out in logical units and mapped one at a time by textRun. The format
        // places them, and the text alignment of the state plays no part.
        const TextLayout layout = layOutText(font.metrics, call.text, rect, format);
        std::optional<RectRegion> clip;
        // Text is cut at the rectangle unless DT_NOCLIP asks for it to run over.
        if (!(format & DT_NOCLIP)) clip = RectRegion(s.mapping.toDevice(rect));
        for (const TextLine& line : layout.lines)
            textRun(s, font, line.text, POINT{line.box.left, line.box.top}, format & DT_EXPANDTABS,
                    s.bkMode == OPAQUE, clip);
    }

    const RecordingGdi& gdi_;
    svg::Document& doc_;
    // Descriptions by handle, fetched at first use and kept for the life of the renderer; an empty
    // entry stands for a handle without an object.
    std::map<pixan::HandleId, std::optional<GdiObjectDescription>> objects_;
};

}  // namespace

std::string SvgWriter::write(const std::vector<GdiCall>& calls, const SvgCanvas& canvas) const {
    // Each document starts afresh, so ids count from 1 and the same calls give the same text.
    // Drawing has to come before finishing, as it collects the definitions that are written ahead
    // of the body.
    svg::Document document;
    Renderer(gdi_, document).draw(calls, 0);
    return document.finish(canvas);
}

std::string SvgWriter::writeContext(pixan::_VDC dc) const {
    const std::optional<SIZE> size = gdi_.surfaceSize(dc);
    // A context without a known surface size gives an empty string and not an empty document.
    if (!size) return "";
    return write(gdi_.displayList(dc), SvgCanvas{size->cx, size->cy});
}

std::string SvgWriter::writePage(const GdiPrintJob& job, std::size_t page) const {
    // Pages count from 0, and a number past the last gives an empty string.
    if (page >= job.pages.size()) return "";
    return write(job.pages[page], SvgCanvas{job.pageSize.cx, job.pageSize.cy});
}

std::string SvgWriter::writeBitmap(pixan::HBITMAP bitmap) const {
    const std::optional<GdiObjectDescription> d = gdi_.describeObject(bitmap);
    if (!d || d->kind != GdiObjectKind::bitmap) return "";
    svg::Document document;
    Renderer renderer(gdi_, document);
    // With no destination to supply colours, monochrome bits 0 show black and bits 1 white. The
    // pixels must go in before the calls that drew over them.
    renderer.pixels(d->pixels, RGB(0, 0, 0), RGB(255, 255, 255));
    renderer.draw(gdi_.bitmapDrawing(bitmap), 0);
    // No background is given, so nothing is painted beneath the bitmap's own pixels.
    return document.finish(SvgCanvas{d->pixels.width, d->pixels.height, std::nullopt});
}

}  // namespace platform
