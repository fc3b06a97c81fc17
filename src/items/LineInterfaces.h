// The line interfaces besides ILineItem: the polyline and style, the end link that
// the platform reads, and the category marker. ILinePoints and ILineItem both name
// an operation `setPoints` with one signature but different meanings (ILinePoints
// also redraws), so the parts below hand each on under a name of its own.
#pragma once

#include <vector>

#include "com/unknown.h"
#include "tavo/base_values.h"
#include "tavo/geometry.h"

#include "interfaces/ILineItem.h"

namespace drafel {

// The category of lines; answered by every line as a bare interface.
inline constexpr GUID kLineCategory = com::guid("77102C46-A4BC-4988-9777-722FA2D34C35");

struct ILinePoints : IUnknown {
    static constexpr GUID iid = com::guid("4363C226-B55C-4677-8F21-FA56D28EE785");
    // 3, 4: the model's polyline; setPoints also redraws the owner.
    virtual void getPoints(std::vector<tavo::Point>& points) = 0;
    virtual void setPoints(const std::vector<tavo::Point>& points) = 0;
    // 5, 6: the line style; no redraw.
    virtual void getLineStyle(tavo::TqLine& style) = 0;
    virtual void setLineStyle(const tavo::TqLine& style) = 0;
};

// The end end's link, for the platform (the same operations as ILineItem's).
struct ILineEnds : IUnknown {
    static constexpr GUID iid = com::guid("B92961CD-FF1E-4E2A-BAE2-D840FF9D8C3C");
    virtual LineEndLink& getEndLink(LineEndLink& link) = 0;  // 3
    virtual void setEndLink(const LineEndLink& link) = 0;    // 4
};

struct LineItemPart : ILineItem {
    void setPoints(const std::vector<tavo::Point>& points) final { replacePoints(points); }
    // ILineItem::setPoints: the model's polyline, nothing else.
    virtual void replacePoints(const std::vector<tavo::Point>& points) = 0;
};

struct LinePointsPart : ILinePoints {
    void setPoints(const std::vector<tavo::Point>& points) final { setPointsAndRedraw(points); }
    // ILinePoints::setPoints: the model's polyline, then the owner's redraw.
    virtual void setPointsAndRedraw(const std::vector<tavo::Point>& points) = 0;
};

}  // namespace drafel
