// Paints element bodies through the process's drawing interface: outlines with a
// pen made from a colour and a line style, fills with a solid brush (or none), and
// titles in their font. Points come in model units and are mapped to the device.
// What the painter selects is selected back and deleted when the painter goes.
#pragma once

#include <vector>

#include "gdi/virtual_gdi.h"
#include "orsa/string.h"
#include "tavo/base_values.h"
#include "schemamodel/records.h"
#include "tavo/geometry.h"

namespace schemamodel {

// The drawing interface of the current process; null when it has none.
IVirtualGdi* processDrawing();

class BodyPainter {
  public:
    BodyPainter(IVirtualGdi& gdi, pixan::_VDC dc, const IViewTransform& transform);
    ~BodyPainter();
    BodyPainter(const BodyPainter&) = delete;
    BodyPainter& operator=(const BodyPainter&) = delete;

    const IViewTransform& transform() const { return transform_; }

    // The line type gives the dash style (0 solid, 1 dash, 2 dot, 3 dash-dot,
    // 4 dash-dot-dot, 5 none); the width is mapped.
    void usePen(COLORREF colour, const tavo::TqLine& style);
    void useBrush(COLORREF colour);
    void useNoBrush();

    // An open polyline.
    void stroke(const std::vector<tavo::Point>& points);
    // A closed polygon, outlined with the pen and filled with the brush.
    void fill(const std::vector<tavo::Point>& points);
    // A title in `deviceRect` (already laid out to fit it) in `font`, whose height is
    // given in model units; its lines are aligned by `hAlign` (0 left, 1 centre,
    // 2 right) and `clip` cuts it to the rectangle.
    void text(const orsa::BasicString& text, const tavo::Rect& deviceRect, const tavo::Font& font, COLORREF colour,
              std::int32_t hAlign, bool clip);

  private:
    std::vector<POINT> toDevice(const std::vector<tavo::Point>& points) const;
    // Selects `object`, keeping the first object it replaced for the end.
    void select(pixan::HGDIOBJ object, pixan::HGDIOBJ& original, bool& selected);

    IVirtualGdi& gdi_;
    pixan::_VDC dc_;
    const IViewTransform& transform_;
    std::vector<pixan::HGDIOBJ> made_;
    pixan::HGDIOBJ originalPen_, originalBrush_;
    bool penSelected_ = false, brushSelected_ = false;
};

}  // namespace schemamodel
