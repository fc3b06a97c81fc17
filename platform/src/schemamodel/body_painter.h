// Strokes element bodies through the process's drawing interface: polylines in
// model units, mapped to the device, with a pen made from a colour and a line style.
// The pen selected before is selected again and the painter's pen deleted when the
// painter goes.
#pragma once

#include <vector>

#include "gdi/virtual_gdi.h"
#include "schemamodel/base_values.h"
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

    // Replaces the painter's pen: the line type gives the dash style (0 solid,
    // 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none), the width is mapped.
    void usePen(COLORREF colour, const tavo::TqLine& style);
    // Strokes the points in order; `closed` returns to the first.
    void stroke(const std::vector<tavo::Point>& points, bool closed);
    void strokeAll(const std::vector<std::vector<tavo::Point>>& polylines, bool closed);

  private:
    IVirtualGdi& gdi_;
    pixan::_VDC dc_;
    const IViewTransform& transform_;
    pixan::HPEN pen_;
    pixan::HGDIOBJ previousPen_;
    bool penSelected_ = false;
};

}  // namespace schemamodel
