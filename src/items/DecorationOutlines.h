// Outlines of the thirteen decoration shapes, laid out in a frame.
//
// Each shape is a template: design points in a design box, anchor tables whose rules
// carry the points into the frame when it is resized (a corner keeps its size, a
// side stays proportional, a point sits midway between two others), paths over the
// points, and for most shapes the points that serve as handles. A
// DecorationShapeOutline copies one shape's template, lays it out in a rectangle
// (mirrored by the shape option, turned about the rectangle's centre) and
// hit-tests its handles. The decoration draws its drag outline from the stroked
// paths and finds its shape handles through it.
//
// Integer model (or device) units, x to the right, y downward. The outline runs on
// the rectangle's last row and column: a rectangle {l, t, r, b} is laid out in the
// box from (l, t) to (r - 1, b - 1).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "tavo/geometry.h"

namespace drafel {

// Shape codes as a decoration stores them; 0 draws the frame itself and has no outline.
enum DecorationShapeCode : std::int32_t {
    kShapeNone = 0,
    kShapeFile = 1,
    kShapeFolder = 2,
    kShapeArrowRight = 3,
    kShapeArrowLeft = 4,
    kShapeArrowUp = 5,
    kShapeArrowDown = 6,
    kShapeArrowLeftRight = 7,
    kShapeArrowUpDown = 8,
    kShapeBracketsVert = 9,
    kShapeDocument = 10,
    kShapeBlock = 11,
    kShapeBracketsHor = 12,
    kShapeEllipse = 13,
};

// Bits of a decoration's shape option.
inline constexpr std::int32_t kMirrorHorizontal = 1;  // x reflected about the outline's middle
inline constexpr std::int32_t kMirrorVertical = 2;    // y reflected about the outline's middle

// How an anchor record places its point; (tx, ty) is the design point, (DW, DH) the
// design box, (W, H) the layout box and k = min(W/DW, H/DH).
enum AnchorRule : std::int32_t {
    kAnchorKeep = 0,                // not placed; the record only widens the table's bounds
    kAnchorProportional = 1,        // (W/DW·tx, H/DH·ty)
    kAnchorUniform = 2,             // (k·tx, k·ty)
    kAnchorUniformFromRight = 10,   // (W − k·(DW − tx), H/DH·ty)
    kAnchorUniformFromLeft = 11,    // (k·tx, H/DH·ty)
    kAnchorUniformFromTop = 12,     // (W/DW·tx, k·ty)
    kAnchorUniformFromBottom = 13,  // (W/DW·tx, H − k·(DH − ty))
    kAnchorLimitedFromBottom = 20,  // (W/DW·tx, H − min(H/DH, DW/DH)·(DH − ty))
    kAnchorFixedTopLeft = 30,       // (tx, ty)
    kAnchorFixedTopRight = 31,      // (W − (DW − tx), ty)
    kAnchorFixedBottomLeft = 32,    // (tx, H − (DH − ty))
    kAnchorFixedBottomRight = 33,   // (W − (DW − tx), H − (DH − ty))
    kAnchorMidpoint = 100,          // midway between two points as laid out so far
};

// Added to a handle record's hit code to flag the handle.
inline constexpr std::int32_t kFlaggedHandle = 128;

struct AnchorRecord {
    std::int32_t point = 0;    // the point the record places
    std::int32_t code = 0;     // an AnchorRule
    std::int32_t first = -1;   // midpoint sources; -1 for the other rules
    std::int32_t second = -1;
    std::int32_t handle = 0;   // handle tables: hit code 1 to 9, plus kFlaggedHandle; 0 elsewhere
    std::uint8_t reserved = 0; // non-zero withholds the handle's flag
};

struct OutlineBounds {
    std::int32_t minX = 0;
    std::int32_t minY = 0;
    std::int32_t maxX = 0;
    std::int32_t maxY = 0;
    friend bool operator==(const OutlineBounds&, const OutlineBounds&) = default;
};

// What the anchor rules read besides the points.
struct AnchorContext {
    double width = 0.0;             // W: the layout rectangle's width less one
    double height = 0.0;            // H: its height less one
    tavo::Size designBox{};         // (DW, DH) before scaling
    std::int32_t scalePercent = 100;
};

class AnchorTable {
  public:
    constexpr explicit AnchorTable(std::span<const AnchorRecord> records) : records_(records) {}

    constexpr std::span<const AnchorRecord> records() const { return records_; }

    // Bounds of the design points that the records name; none for an empty table.
    std::optional<OutlineBounds> computeBounds(std::span<const tavo::Point> designPoints) const;
    // Places the points of the records in order, each rounded half away from zero.
    // Records that name a point outside the spans are skipped.
    void apply(std::span<const tavo::Point> designPoints, std::span<tavo::Point> points,
               const AnchorContext& context) const;

  private:
    std::span<const AnchorRecord> records_;
};

enum PathOp : std::int32_t {
    kPathMove = 0,
    kPathLine = 1,
    // A cubic Bézier curve: this element's point and those of the next two elements
    // are the two control points and the end point.
    kPathBezier = 2,
};

struct PathElement {
    std::int32_t point = 0;
    std::int32_t op = kPathMove;
};

// Bits of a path's flags.
inline constexpr std::int32_t kPathStroked = 1;  // drawn as the outline
inline constexpr std::int32_t kPathContour = 2;  // the shape's closed contour

class OutlinePath {
  public:
    constexpr OutlinePath(std::span<const PathElement> elements, std::int32_t flags)
        : elements_(elements), flags_(flags) {}

    constexpr std::span<const PathElement> elements() const { return elements_; }
    constexpr std::int32_t flags() const { return flags_; }
    constexpr bool isStroked() const { return (flags_ & kPathStroked) != 0; }
    constexpr bool isContour() const { return (flags_ & kPathContour) != 0; }

    // Calls visit(from, to) for each straight segment of the path over the laid-out
    // points; curves are left out, and the segment after a curve starts at the
    // curve's end.
    template <class Visit>
    void forEachSegment(std::span<const tavo::Point> points, Visit&& visit) const;

  private:
    std::span<const PathElement> elements_;
    std::int32_t flags_;
};

// The handle under a point: its hit code (0 none) and whether it is flagged.
struct HandleHit {
    std::int32_t code = 0;
    bool flagged = false;
    friend bool operator==(const HandleHit&, const HandleHit&) = default;
};

class DecorationShapeOutline {
  public:
    static constexpr std::size_t kMaxPoints = 21;
    static constexpr std::size_t kMaxHandles = 9;
    // A point hits a handle when it lies in the 6 × 6 square from (hx − 3, hy − 3).
    static constexpr std::int32_t kHandleReach = 3;

    // The outline of one shape code; empty for a code outside 1 to 13.
    DecorationShapeOutline(std::int32_t shape, std::int32_t mirror);

    std::int32_t shape() const { return shape_; }
    std::int32_t mirror() const { return mirror_; }
    bool isEmpty() const { return pointCount_ == 0; }

    // Radians about the layout rectangle's centre; set before layout. Only exactly
    // 0.0 leaves the outline unturned.
    void setAngle(double radians) { angle_ = radians; }
    double angle() const { return angle_; }

    // Lays the points out in the rectangle at the given scale (percent of the design
    // size that fixed offsets keep). Each call starts afresh.
    void layout(const tavo::Rect& rect, std::int32_t scalePercent = 100);

    // The first handle, in table order, whose square holds the point.
    HandleHit hitTestHandle(const tavo::Point& p) const;

    // Bounds of the laid-out points; none for an empty outline.
    std::optional<OutlineBounds> getBounds() const;

    std::span<const tavo::Point> points() const { return {points_.data(), pointCount_}; }
    std::span<const tavo::Point> designPoints() const { return {designPoints_.data(), pointCount_}; }
    std::span<const AnchorTable> anchorTables() const { return anchorTables_; }
    std::span<const OutlinePath> paths() const { return paths_; }
    std::span<const AnchorRecord> handles() const { return {handles_.data(), handleCount_}; }
    const AnchorTable* extentTable() const { return extentTable_; }

    // Found by layout: the design width and height, the rectangle's top-left corner
    // and its centre (each sum halved toward zero).
    tavo::Size designBox() const { return designBox_; }
    tavo::Point origin() const { return origin_; }
    tavo::Point centre() const { return centre_; }
    std::int32_t scalePercent() const { return scale_; }

  private:
    tavo::Size findDesignBox() const;
    void mirrorPoints();

    std::int32_t shape_;
    std::array<tavo::Point, kMaxPoints> designPoints_{};
    std::array<tavo::Point, kMaxPoints> points_{};
    std::size_t pointCount_ = 0;
    std::span<const AnchorTable> anchorTables_;
    std::span<const OutlinePath> paths_;
    std::array<AnchorRecord, kMaxHandles> handles_{};
    std::size_t handleCount_ = 0;
    const AnchorTable* extentTable_ = nullptr;
    tavo::Point origin_{};
    tavo::Size designBox_{};
    std::int32_t scale_ = 100;
    double angle_ = 0.0;
    tavo::Point centre_{};
    std::int32_t mirror_;
};

template <class Visit>
void OutlinePath::forEachSegment(std::span<const tavo::Point> points, Visit&& visit) const {
    const auto at = [&](std::int32_t index) -> const tavo::Point* {
        return index >= 0 && std::size_t(index) < points.size() ? &points[std::size_t(index)] : nullptr;
    };
    const tavo::Point* from = nullptr;
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        const PathElement& e = elements_[i];
        if (e.op == kPathBezier) {
            i += 2;  // the curve's end point is the next element but one
            if (i < elements_.size()) from = at(elements_[i].point);
            continue;
        }
        const tavo::Point* to = at(e.point);
        if (e.op == kPathLine && from && to) visit(*from, *to);
        from = to;
    }
}

}  // namespace drafel
