/*
 * Holds the constant geometry from which DecorationShapeOutline builds its shapes, one namespace
 * per shape. Anchor tables and paths refer to a shape's design points by index, and a
 * ShapeTemplate ties the three together for findShapeTemplate to hand out by shape code. Layout
 * runs the tables in array order, and a midpoint reads points already laid out, so the order of
 * tables and of records matters. Renumbering a point means changing the records and paths that
 * name it. The arrays have static storage, so the views an outline keeps of them stay valid.
 */
#include "items/DecorationShapeTemplates.h"

namespace drafel {

namespace {

using P = tavo::Point;

// A record placing `point` by `rule`; `handle` in handle tables.
constexpr AnchorRecord at(std::int32_t point, std::int32_t rule, std::int32_t handle = 0) {
    // The sources stay at -1, and the closing zero is the reserved field, which lets a flagged
    // handle report its flag.
    return {point, rule, -1, -1, handle, 0};
}
// A record placing `point` midway between `first` and `second`.
constexpr AnchorRecord mid(std::int32_t point, std::int32_t first, std::int32_t second, std::int32_t handle = 0) {
    // Both sources must be placed by an earlier record, or the midpoint is taken from cleared
    // points.
    return {point, kAnchorMidpoint, first, second, handle, 0};
}
// The flag is a bit above the codes 1 to 9, so adding it leaves the code intact: 9 becomes 137,
// which hitTestHandle splits again.
constexpr std::int32_t flagged(std::int32_t code) { return code + kFlaggedHandle; }

constexpr PathElement M(std::int32_t point) { return {point, kPathMove}; }
constexpr PathElement L(std::int32_t point) { return {point, kPathLine}; }
// One element of a curve; a curve is three of them in a row.
constexpr PathElement C(std::int32_t point) { return {point, kPathBezier}; }

// Hit codes of the handles.
constexpr std::int32_t kTopLeft = 1, kTop = 2, kTopRight = 3, kLeft = 4, kRight = 5, kBottomLeft = 6,
                       kBottom = 7, kBottomRight = 8, kBody = 9;

// Rule names, short enough for the tables to read as rows.
constexpr std::int32_t keep = kAnchorKeep, prop = kAnchorProportional, fromRight = kAnchorUniformFromRight,
                       fromLeft = kAnchorUniformFromLeft, fromTop = kAnchorUniformFromTop,
                       fromBottom = kAnchorUniformFromBottom, limitedBottom = kAnchorLimitedFromBottom,
                       topLeft = kAnchorFixedTopLeft, topRight = kAnchorFixedTopRight,
                       bottomLeft = kAnchorFixedBottomLeft, bottomRight = kAnchorFixedBottomRight;

// File: a page with its top-right corner folded; the fold keeps its size.
namespace file {
// The design box is 70 × 90, the largest x and y that the records name. Point 7 is zero because
// the handle table computes it.
constexpr P design[] = {{0, 0}, {50, 0}, {50, 20}, {70, 20}, {70, 90}, {0, 90},
                        {35, 0}, {0, 0}, {70, 45}, {35, 90}, {0, 45}};
// Points 1 and 3 are only kept, since the fold table places them next. Point 4 has no offset from
// the design box's corner, so it lands on (W, H) at any scale.
constexpr AnchorRecord page[] = {at(0, prop), at(1, keep), at(3, keep), at(4, bottomRight), at(5, bottomLeft),
                                 at(0, prop), at(6, prop), at(8, prop), at(9, prop), at(10, prop)};
// The fold's width follows k and its height follows H/DH. With W = 140 and H = 90, k = min(2, 1) =
// 1, so points 1 and 3 land on (120, 0) and (140, 20).
constexpr AnchorRecord fold[] = {at(1, fromRight), at(2, fromRight), at(3, fromRight)};
// Keep records move nothing; such a table only adds its points to the search for the design box.
constexpr AnchorRecord corners[] = {at(3, keep), at(5, keep)};
// Point 7 is the middle of the fold's slope, so this table must follow the fold table: (120, 0)
// and (140, 20) give (130, 10).
constexpr AnchorRecord handles[] = {at(0, keep, kTopLeft), mid(7, 1, 3, kTopRight), at(4, keep, kBottomRight),
                                    at(5, keep, kBottomLeft), at(6, keep, kTop), at(8, keep, kRight),
                                    at(9, keep, kBottom), at(10, keep, kLeft)};
constexpr AnchorTable tables[] = {AnchorTable(page), AnchorTable(fold), AnchorTable(corners), AnchorTable(handles)};
constexpr PathElement contour[] = {M(0), L(1), L(3), L(4), L(5), L(0)};
// The contour runs straight from 1 to 3; the inner corner, point 2, is drawn by this path alone.
constexpr PathElement foldLine[] = {M(1), L(2), L(3)};
constexpr OutlinePath paths[] = {{contour, kPathStroked | kPathContour}, {foldLine, kPathStroked}};
// The handle table serves twice: as the last anchor table it places its midpoints, and through the
// pointer its records are copied for hit testing.
constexpr ShapeTemplate shape{design, tables, paths, &tables[3], nullptr};
}  // namespace file

// Folder: a body with a tab on the top-left and a notch on the right side.
namespace folder {
// Points 9 to 13 are zero because the handle table computes them. The box is 180 × 110.
constexpr P design[] = {{10, 0}, {50, 0}, {60, 10}, {160, 10}, {160, 55}, {180, 55}, {160, 110},
                        {0, 110}, {0, 10}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
// Tab and notch stretch with the frame: with W = 360 and H = 110, point 2 goes from (60, 10) to
// (120, 10).
constexpr AnchorRecord body[] = {at(0, prop), at(1, prop), at(2, prop), at(3, prop), at(4, prop),
                                 at(5, prop), at(6, prop), at(7, prop), at(8, prop)};
constexpr AnchorRecord corners[] = {at(8, keep), at(6, keep)};
// Point 13 is a midpoint of midpoints, so its record must come after those of 9 and 10. At design
// size these are (80, 10) and (80, 110), which puts the body handle at (80, 60).
constexpr AnchorRecord handles[] = {mid(12, 8, 0, kTopLeft), at(3, keep, kTopRight), at(6, keep, kBottomRight),
                                    at(7, keep, kBottomLeft), mid(9, 8, 3, kTop), at(5, keep, kRight),
                                    mid(10, 7, 6, kBottom), mid(11, 7, 8, kLeft), mid(13, 9, 10, flagged(kBody))};
constexpr AnchorTable tables[] = {AnchorTable(body), AnchorTable(corners), AnchorTable(handles)};
constexpr PathElement contour[] = {M(0), L(1), L(2), L(3), L(4), L(5), L(6), L(7), L(8), L(0)};
// Separates the triangle of points 4, 5 and 6 from the body; it is stroked but not part of the
// closed contour.
constexpr PathElement edge[] = {M(4), L(6)};
constexpr OutlinePath paths[] = {{contour, kPathStroked | kPathContour}, {edge, kPathStroked}};
constexpr ShapeTemplate shape{design, tables, paths, &tables[2], nullptr};
}  // namespace folder

// ArrowRight: the head keeps its proportions and sits at the right edge.
namespace arrowRight {
constexpr P design[] = {{100, 30}, {100, 0}, {160, 60}, {100, 120}, {100, 90}, {0, 90},
                        {0, 30}, {0, 60}, {50, 30}, {50, 90}, {0, 0}, {0, 0}};
// With W = 320 and H = 120, k = min(2, 1) = 1, so the head's base stands at x = 320 - 60 = 260 and
// the tip at 320. As k is at most W/160, the head takes no more than 3/8 of the width.
constexpr AnchorRecord head[] = {at(0, fromRight), at(1, fromRight), at(2, fromRight), at(3, fromRight),
                                 at(4, fromRight)};
// Only the tail is placed here; 0 and 4 already have their places from the head table.
constexpr AnchorRecord shaft[] = {at(0, keep), at(6, prop), at(5, prop), at(4, keep)};
// Points 10 and 11 are the middles of the head's slanted edges, such as (290, 30) between (260, 0)
// and (320, 60). No path or handle uses them.
constexpr AnchorRecord slopes[] = {at(6, keep), mid(10, 1, 2), mid(11, 3, 2), at(5, keep)};
// The flagged tip and tail come first, so they win where handle squares overlap in a small frame.
constexpr AnchorRecord handles[] = {at(2, keep, flagged(kRight)), mid(7, 6, 5, flagged(kLeft)), mid(8, 6, 0, kTop),
                                    mid(9, 5, 4, kBottom), at(1, keep, kTopRight), at(3, keep, kBottomRight),
                                    at(6, keep, kTopLeft), at(5, keep, kBottomLeft)};
constexpr AnchorTable tables[] = {AnchorTable(head), AnchorTable(shaft), AnchorTable(slopes), AnchorTable(handles)};
constexpr PathElement contour[] = {M(0), L(1), L(2), L(3), L(4), L(5), L(6), L(0)};
constexpr OutlinePath paths[] = {{contour, kPathStroked | kPathContour}};
constexpr ShapeTemplate shape{design, tables, paths, &tables[3], nullptr};
}  // namespace arrowRight

// ArrowLeft: the head keeps its proportions and sits at the left edge.
namespace arrowLeft {
// No record places points 7 to 9, so they stay at (0, 0) until mirroring. The head already reaches
// x = 0 and y = 0, so they do not shift the mirror axis.
constexpr P design[] = {{60, 30}, {60, 0}, {0, 60}, {60, 120}, {60, 90}, {160, 90},
                        {160, 30}, {160, 60}, {110, 30}, {110, 90}, {0, 0}, {0, 0}};
// Here x is k·tx, counted from the left edge. With W = 320 and H = 60, k = min(2, 0.5) = 0.5,
// which puts the head's base at x = 30.
constexpr AnchorRecord head[] = {at(0, fromLeft), at(1, fromLeft), at(2, fromLeft), at(3, fromLeft),
                                 at(4, fromLeft)};
constexpr AnchorRecord shaft[] = {at(0, keep), at(6, prop), at(5, prop), at(4, keep)};
constexpr AnchorRecord slopes[] = {at(6, keep), mid(10, 1, 2), mid(11, 3, 2), at(5, keep)};
constexpr AnchorTable tables[] = {AnchorTable(head), AnchorTable(shaft), AnchorTable(slopes)};
constexpr PathElement contour[] = {M(0), L(1), L(2), L(3), L(4), L(5), L(6), L(0)};
constexpr OutlinePath paths[] = {{contour, kPathStroked | kPathContour}};
// Without a handle table nothing is copied for hit testing, and hitTestHandle reports code 0 for
// every point.
constexpr ShapeTemplate shape{design, tables, paths, nullptr, nullptr};
}  // namespace arrowLeft

// ArrowUp: the head keeps its proportions and sits at the top edge.
namespace arrowUp {
constexpr P design[] = {{30, 60}, {0, 60}, {60, 0}, {120, 60}, {90, 60}, {90, 160}, {30, 160}};
// Width stretches and height follows k. With W = 120 and H = 320, k = min(1, 2) = 1: the head
// stays 60 high and the shaft takes the other 260.
constexpr AnchorRecord head[] = {at(0, fromTop), at(1, fromTop), at(2, fromTop), at(3, fromTop), at(4, fromTop)};
constexpr AnchorRecord shaft[] = {at(0, keep), at(6, prop), at(5, prop), at(4, keep)};
constexpr AnchorRecord ends[] = {at(4, keep), at(5, keep), at(6, keep), at(0, keep)};
constexpr AnchorTable tables[] = {AnchorTable(head), AnchorTable(shaft), AnchorTable(ends)};
constexpr PathElement contour[] = {M(0), L(1), L(2), L(3), L(4), L(5), L(6), L(0)};
constexpr OutlinePath paths[] = {{contour, kPathStroked | kPathContour}};
constexpr ShapeTemplate shape{design, tables, paths, nullptr, nullptr};
}  // namespace arrowUp

// ArrowDown: the head keeps its proportions and sits at the bottom edge.
namespace arrowDown {
constexpr P design[] = {{90, 100}, {120, 100}, {60, 160}, {0, 100}, {30, 100}, {30, 0}, {90, 0}};
// Counted from the bottom edge: with W = 120 and H = 320 the base is at y = 320 - (160 - 100) =
// 260 and the tip at 320.
constexpr AnchorRecord head[] = {at(0, fromBottom), at(1, fromBottom), at(2, fromBottom), at(3, fromBottom),
                                 at(4, fromBottom)};
// Points 5 and 6 have a design y of 0 and so stay on the top edge at any height.
constexpr AnchorRecord shaft[] = {at(0, keep), at(6, prop), at(5, prop), at(4, keep)};
constexpr AnchorRecord ends[] = {at(0, keep), at(4, keep), at(5, keep), at(6, keep)};
constexpr AnchorTable tables[] = {AnchorTable(head), AnchorTable(shaft), AnchorTable(ends)};
constexpr PathElement contour[] = {M(0), L(1), L(2), L(3), L(4), L(5), L(6), L(0)};
constexpr OutlinePath paths[] = {{contour, kPathStroked | kPathContour}};
constexpr ShapeTemplate shape{design, tables, paths, nullptr, nullptr};
}  // namespace arrowDown

// ArrowLeftRight: two heads that keep their proportions at the left and right edges.
namespace arrowLeftRight {
constexpr P design[] = {{60, 30}, {60, 0}, {0, 60}, {60, 120}, {60, 90}, {180, 30},
                        {180, 0}, {240, 60}, {180, 120}, {180, 90}, {12, 3}, {12, 9}};
constexpr AnchorRecord leftHead[] = {at(0, fromLeft), at(1, fromLeft), at(2, fromLeft), at(3, fromLeft),
                                     at(4, fromLeft)};
// As k is at most W/240, each head is at most W/4 wide and the two cannot meet. With W = 480 and H
// = 120 their bases are at x = 60 and x = 420.
constexpr AnchorRecord rightHead[] = {at(5, fromRight), at(6, fromRight), at(7, fromRight), at(8, fromRight),
                                      at(9, fromRight)};
constexpr AnchorRecord shaft[] = {at(0, keep), at(5, keep), at(9, keep), at(4, keep)};
// The design positions of 10 and 11 are not used for placing; the midpoints overwrite them with
// the middles of the shaft's long sides.
constexpr AnchorRecord handles[] = {at(7, keep, flagged(kRight)), at(2, keep, flagged(kLeft)),
                                    at(1, keep, kTopLeft), at(6, keep, kTopRight),
                                    at(8, keep, kBottomRight), at(3, keep, kBottomLeft),
                                    mid(10, 0, 5, kTop), mid(11, 4, 9, kBottom)};
constexpr AnchorTable tables[] = {AnchorTable(leftHead), AnchorTable(rightHead), AnchorTable(shaft),
                                  AnchorTable(handles)};
// Both heads number their points from top to bottom, so the right one is walked backwards, from 9
// to 5, to keep the contour from crossing itself.
constexpr PathElement contour[] = {M(0), L(1), L(2), L(3), L(4), L(9), L(8), L(7), L(6), L(5), L(0)};
constexpr OutlinePath paths[] = {{contour, kPathStroked | kPathContour}};
constexpr ShapeTemplate shape{design, tables, paths, &tables[3], nullptr};
}  // namespace arrowLeftRight

// ArrowUpDown: two heads that keep their proportions at the top and bottom edges.
namespace arrowUpDown {
constexpr P design[] = {{30, 60}, {0, 60}, {60, 0}, {120, 60}, {90, 60},
                        {90, 180}, {120, 180}, {60, 240}, {0, 180}, {30, 180}};
constexpr AnchorRecord topHead[] = {at(0, fromTop), at(1, fromTop), at(2, fromTop), at(3, fromTop),
                                    at(4, fromTop)};
// With W = 120 and H = 480, k = 1 puts the two bases at y = 60 and y = 420. Each head is at most
// H/4 high.
constexpr AnchorRecord bottomHead[] = {at(5, fromBottom), at(6, fromBottom), at(7, fromBottom),
                                       at(8, fromBottom), at(9, fromBottom)};
constexpr AnchorRecord shaft[] = {at(0, keep), at(4, keep), at(5, keep), at(9, keep)};
constexpr AnchorTable tables[] = {AnchorTable(topHead), AnchorTable(bottomHead), AnchorTable(shaft)};
// Here the bottom head is numbered onward around the shape, so the contour simply counts up.
constexpr PathElement contour[] = {M(0), L(1), L(2), L(3), L(4), L(5), L(6), L(7), L(8), L(9), L(0)};
constexpr OutlinePath paths[] = {{contour, kPathStroked | kPathContour}};
constexpr ShapeTemplate shape{design, tables, paths, nullptr, nullptr};
}  // namespace arrowUpDown

// BracketsVert: brackets on the left and right edges whose serifs keep their length.
namespace bracketsVert {
constexpr P design[] = {{5, 0}, {0, 0}, {0, 100}, {5, 100}, {85, 0}, {90, 0},
                        {90, 100}, {85, 100}, {45, 0}, {90, 50}, {45, 100}, {0, 50}};
// A serif's length depends on the scale, not on the frame. With W = 199, point 4 lies at 199 - 5 =
// 194 at 100 percent and at 189 at 200 percent.
constexpr AnchorRecord serifs[] = {at(0, topLeft),  at(1, topLeft),  at(2, bottomLeft),  at(3, bottomLeft),
                                   at(4, topRight), at(5, topRight), at(6, bottomRight), at(7, bottomRight)};
constexpr AnchorRecord diagonal[] = {at(1, keep), at(6, keep)};
constexpr AnchorRecord corners[] = {at(1, keep), at(5, keep), at(6, keep), at(2, keep)};
constexpr AnchorRecord handles[] = {at(1, keep, kTopLeft), at(5, keep, kTopRight), at(6, keep, kBottomRight),
                                    at(2, keep, kBottomLeft), mid(8, 1, 5, kTop), mid(9, 5, 6, kRight),
                                    mid(10, 2, 6, kBottom), mid(11, 1, 2, kLeft)};
constexpr AnchorTable tables[] = {AnchorTable(serifs), AnchorTable(diagonal), AnchorTable(corners),
                                  AnchorTable(handles)};
// The second move starts the right bracket without a line from the left one. The figure is open,
// so its path lacks the contour bit.
constexpr PathElement strokes[] = {M(0), L(1), L(2), L(3), M(4), L(5), L(6), L(7)};
constexpr OutlinePath paths[] = {{strokes, kPathStroked}};
constexpr ShapeTemplate shape{design, tables, paths, &tables[3], nullptr};
}  // namespace bracketsVert

// Document: a page whose bottom edge is a wave; the wave's depth follows the height
// only as far as the design's own proportions. Point 4 lies below the design box,
// so only the extent table sets the box.
namespace document {
constexpr P design[] = {{0, 0},   {80, 0},  {80, 80}, {40, 65},  {40, 95}, {0, 80},  {20, 80},
                        {60, 60}, {40, 0},  {80, 40}, {40, 80},  {0, 40},  {40, 40}};
// Points 2 and 5 are left to the wave table, which ties the page's lower corners to the bottom
// edge.
constexpr AnchorRecord top[] = {at(5, keep), at(0, prop), at(1, prop), at(2, keep)};
// The factor is min(H/80, 80/80), so the wave stops deepening at H = 80. With H = 160 it is 1 and
// points 3 and 4 lie at y = 145 and 175; with H = 40 it is 0.5 and they lie at 33 and 48 after
// rounding.
constexpr AnchorRecord wave[] = {at(2, limitedBottom), at(3, limitedBottom), at(4, limitedBottom),
                                 at(5, limitedBottom)};
constexpr AnchorRecord inner[] = {at(0, prop), at(1, prop), at(7, limitedBottom)};
// These records give a box of 80 × 80. If point 4 counted, the height would be 95 and the page's
// lower corners would end above the frame's bottom.
constexpr AnchorRecord extent[] = {at(0, keep), at(1, keep), at(2, keep), at(6, prop)};
// Point 10 must follow the wave table. With H = 160, the middle of 145 and 175 is 160, which lies
// on the curve halfway along it.
constexpr AnchorRecord handles[] = {at(0, keep, kTopLeft),    at(1, keep, kTopRight), at(2, keep, kBottomRight),
                                    at(5, keep, kBottomLeft), at(8, prop, kTop),      at(9, prop, kRight),
                                    mid(10, 4, 3, kBottom),   at(11, prop, kLeft),    at(12, prop, flagged(kBody))};
constexpr AnchorTable tables[] = {AnchorTable(top), AnchorTable(wave), AnchorTable(inner), AnchorTable(extent),
                                  AnchorTable(handles)};
// Points 3 and 4 are control points, so the curve bends toward them without reaching them; it ends
// at point 5, from where the last line closes the page.
constexpr PathElement contour[] = {M(0), L(1), L(2), C(3), C(4), C(5), L(0)};
constexpr OutlinePath paths[] = {{contour, kPathStroked | kPathContour}};
// The last two entries are the handle table and the extent table. Both also stand in tables,
// because layout has to place their points.
constexpr ShapeTemplate shape{design, tables, paths, &tables[4], &tables[3]};
}  // namespace document

// Block: a rectangle on the frame.
namespace block {
constexpr P design[] = {{0, 0}, {60, 0}, {60, 40}, {0, 40}, {30, 0}, {60, 20}, {30, 40}, {0, 20}, {30, 20}};
// Each corner is fixed to the frame corner it coincides with, so its offset is zero and the block
// fills the frame at any scale.
constexpr AnchorRecord corners[] = {at(0, topLeft), at(1, topRight), at(2, bottomRight), at(3, bottomLeft)};
constexpr AnchorRecord box[] = {at(0, keep), at(1, keep), at(2, keep), at(3, keep)};
// The body handle comes last, so in a small frame the edge handles win where their squares overlap
// its own.
constexpr AnchorRecord handles[] = {at(0, keep, kTopLeft),    at(1, keep, kTopRight), at(2, keep, kBottomRight),
                                    at(3, keep, kBottomLeft), mid(4, 0, 1, kTop),     mid(5, 1, 2, kRight),
                                    mid(6, 3, 2, kBottom),    mid(7, 3, 0, kLeft),    at(8, prop, flagged(kBody))};
constexpr AnchorTable tables[] = {AnchorTable(corners), AnchorTable(box), AnchorTable(handles)};
constexpr PathElement contour[] = {M(0), L(1), L(2), L(3), L(0)};
constexpr OutlinePath paths[] = {{contour, kPathStroked | kPathContour}};
constexpr ShapeTemplate shape{design, tables, paths, &tables[2], nullptr};
}  // namespace block

// BracketsHor: brackets on the top and bottom edges whose serifs keep their length.
namespace bracketsHor {
constexpr P design[] = {{0, 5}, {0, 0}, {100, 0}, {100, 5}, {0, 85}, {0, 90}, {100, 90}, {100, 85}};
// The same rules as for the upright brackets, turned to y: point 4 lies at H - 5 at 100 percent,
// point 0 at 5.
constexpr AnchorRecord serifs[] = {at(0, topLeft),    at(1, topLeft),    at(2, topRight),    at(3, topRight),
                                   at(4, bottomLeft), at(5, bottomLeft), at(6, bottomRight), at(7, bottomRight)};
constexpr AnchorRecord ends[] = {at(0, keep), at(3, keep), at(4, keep), at(7, keep)};
constexpr AnchorRecord corners[] = {at(1, keep), at(5, keep), at(6, keep), at(2, keep)};
constexpr AnchorTable tables[] = {AnchorTable(serifs), AnchorTable(ends), AnchorTable(corners)};
constexpr PathElement strokes[] = {M(0), L(1), L(2), L(3), M(4), L(5), L(6), L(7)};
constexpr OutlinePath paths[] = {{strokes, kPathStroked}};
constexpr ShapeTemplate shape{design, tables, paths, nullptr, nullptr};
}  // namespace bracketsHor

// Ellipse: four Bézier quarters through the side middles, stretched to the frame.
namespace ellipse {
// The 21 points fill kMaxPoints and the nine handles fill kMaxHandles; the outline would cut off
// one more of either. Control points lie 55 from the side middles, close to the 0.5523 of the
// radius that approximates a quarter circle.
constexpr P design[] = {{0, 100},    {0, 45},    {45, 0},    {100, 0},   {155, 0},  {200, 45},  {200, 100},
                        {200, 155},  {155, 200}, {100, 200}, {45, 200},  {0, 155},  {100, 100}, {30, 30},
                        {170, 30},   {170, 170}, {30, 170},  {20, 20},   {180, 20}, {180, 180}, {20, 180}};
constexpr AnchorRecord inner[] = {at(13, prop), at(14, prop), at(15, prop), at(16, prop)};
// The points of the inner table are placed again here with the same rule and result. Points 13 to
// 16 lie close to the curve, 17 to 20 just outside it as corner handles.
constexpr AnchorRecord all[] = {at(0, prop),  at(1, prop),  at(2, prop),  at(3, prop),  at(4, prop),  at(5, prop),
                                at(6, prop),  at(7, prop),  at(8, prop),  at(9, prop),  at(10, prop), at(11, prop),
                                at(12, prop), at(13, prop), at(14, prop), at(15, prop), at(16, prop), at(17, prop),
                                at(18, prop), at(19, prop), at(20, prop)};
// Unlike in the block, the body handle is tested first and wins where squares overlap.
constexpr AnchorRecord handles[] = {at(12, keep, flagged(kBody)), at(3, keep, kTop),        at(6, keep, kRight),
                                    at(9, keep, kBottom),         at(0, keep, kLeft),       at(17, keep, kTopLeft),
                                    at(18, keep, kTopRight),      at(19, keep, kBottomRight), at(20, keep, kBottomLeft)};
constexpr AnchorTable tables[] = {AnchorTable(inner), AnchorTable(all), AnchorTable(handles)};
// One move and twelve curve elements make four curves of three; the last one ends on point 0 and
// closes the contour. A missing element would shift the grouping of those after it.
constexpr PathElement contour[] = {M(0),  C(1), C(2), C(3), C(4), C(5),  C(6),
                                   C(7),  C(8), C(9), C(10), C(11), C(0)};
constexpr OutlinePath paths[] = {{contour, kPathStroked | kPathContour}};
constexpr ShapeTemplate shape{design, tables, paths, &tables[2], nullptr};
}  // namespace ellipse

// The position is the shape code, so the order must match DecorationShapeCode: entry 10 is the
// document, as kShapeDocument is 10.
constexpr const ShapeTemplate* kTemplates[] = {
    nullptr,         &file::shape,        &folder::shape,      &arrowRight::shape,     &arrowLeft::shape,
    &arrowUp::shape, &arrowDown::shape,   &arrowLeftRight::shape, &arrowUpDown::shape, &bracketsVert::shape,
    &document::shape, &block::shape,      &bracketsHor::shape, &ellipse::shape,
};

}  // namespace

const ShapeTemplate* findShapeTemplate(std::int32_t shape) {
    // Code 0 passes this test and yields the null entry, so callers see null for the plain frame
    // and for unknown codes alike.
    if (shape < 0 || shape >= std::int32_t(std::size(kTemplates))) return nullptr;
    return kTemplates[shape];
}

}  // namespace drafel
