// The line class of connector lines: the line types a connector can be drawn
// with, and how each is drawn.
#pragma once

#include <cstdint>

#include "com/object.h"
#include "orsa/string.h"
#include "services/line_class.h"
#include "services/line_class_registry.h"

namespace drafel {

inline constexpr GUID kConnectorLineTypeClassId = com::guid("E45C0CD8-A878-4BCB-8E1A-AF934481E1CC");
inline constexpr GUID kConnectorLineTypeSecondId = com::guid("FF088700-FCAC-4A72-AD28-AADA8E61ED52");

// The codes of connector line types; any other code draws solid.
enum ConnectorLineType : std::int32_t {
    kConnectorNoLine = 0,
    kConnectorSolid = 1,
    kConnectorDash = 2,
    kConnectorDot = 3,
    kConnectorDashDot = 4,
    kConnectorDashDotDot = 5,
};

// The name of a connector line type as its presentation gives it (a text of the
// module's bundle); the solid line's name for any other code.
orsa::BasicString connectorLineTypeName(std::int32_t lineType);

// The pen style (PS_...) of a connector line type.
UINT connectorPenStyle(std::int32_t lineType);

// Draws the segment from (left, top) to (right, bottom) of `segment`, `width`
// pixels wide, as `width` one-pixel strokes side by side across it. Nothing is
// drawn for a width of 0 or less. The context's selected object and background
// mode are as before when it returns, and the pen it made is deleted.
void drawConnectorLine(pixan::_VDC dc, const tavo::Rect& segment, std::int32_t lineType, COLORREF colour,
                       std::int32_t width);

// A plain counted object, not a registered class: the module's load step makes
// one and hands it to the line class registry.
class ConnectorLineTypeClass : public com::ComObjectRoot, public ILineClass {
  public:
    static const com::InterfaceEntry* interfaceMap();

    HRESULT describe(LineClassDescription& out) override;
    // A frame along the sides of `rect` when `flag` is 0, otherwise one line across
    // its middle. E_POINTER without a rectangle.
    HRESULT drawSample(std::int32_t lineType, pixan::_VDC dc, const tavo::Rect* rect, std::int32_t flag,
                       std::int32_t widthPixels, COLORREF colour, std::int32_t unused) override;
};

// The load step's part: makes the class, hands it to `registry` and drops its own
// reference, so that the registry holds the only one. E_POINTER without a registry.
HRESULT registerConnectorLineClass(ILineClassRegistry* registry);

}  // namespace drafel
