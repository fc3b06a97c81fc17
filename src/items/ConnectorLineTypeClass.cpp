#include "items/ConnectorLineTypeClass.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "foundation/Drawing.h"
#include "foundation/Module.h"
#include "tavo/interface_ptr.h"
#include "tavo/system.h"

namespace drafel {

namespace {

// The oldest systems make geometric pens in solid style only, so there a patterned
// line of width 1 takes a cosmetic pen.
bool isOldSystem(int versionCode) { return versionCode >= 0 && versionCode <= 3; }

pixan::HPEN makeConnectorPen(UINT style, COLORREF colour, std::int32_t width) {
    if (width == 1 && (style == PS_SOLID || !isOldSystem(tavo::detect_win_ver())))
        return moduleVirtualGdi->extCreatePen(style | PS_GEOMETRIC, 1, LOGBRUSH{BS_SOLID, colour, 0}, 0, nullptr);
    return createPen(style, 0, colour);
}

// Selects a pen and transparent background into a context for the time of one
// drawing, then puts back what was there and deletes the pen.
class PenSelection {
  public:
    PenSelection(IVirtualGdi& gdi, pixan::_VDC dc, pixan::HPEN pen)
        : gdi_(gdi), dc_(dc), pen_(pen), previousObject_(gdi.selectObject(dc, pen)),
          previousBkMode_(gdi.setBkMode(dc, TRANSPARENT)) {}
    ~PenSelection() {
        gdi_.selectObject(dc_, previousObject_);
        gdi_.deleteObject(pen_);
        gdi_.setBkMode(dc_, previousBkMode_);
    }
    PenSelection(const PenSelection&) = delete;
    PenSelection& operator=(const PenSelection&) = delete;

  private:
    IVirtualGdi& gdi_;
    pixan::_VDC dc_;
    pixan::HPEN pen_;
    pixan::HGDIOBJ previousObject_;
    int previousBkMode_;
};

// Coordinates are widened while offset, so that a segment at the edge of the
// coordinate range saturates instead of overflowing.
int toCoordinate(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

orsa::BasicString connectorLineTypeName(std::int32_t lineType) {
    switch (lineType) {
        case kConnectorNoLine: return loadModuleText("IDS_LINETYPE_NONE");
        case kConnectorDash: return loadModuleText("IDS_LINETYPE_DASH");
        case kConnectorDot: return loadModuleText("IDS_LINETYPE_DOT");
        case kConnectorDashDot: return loadModuleText("IDS_LINETYPE_DASHDOT");
        case kConnectorDashDotDot: return loadModuleText("IDS_LINETYPE_DASHDOTDOT");
        default: return loadModuleText("IDS_LINETYPE_SOLID");
    }
}

UINT connectorPenStyle(std::int32_t lineType) {
    switch (lineType) {
        case kConnectorNoLine: return PS_NULL;
        case kConnectorSolid: return PS_SOLID;
        case kConnectorDash: return PS_DASH;
        case kConnectorDot: return PS_DOT;
        case kConnectorDashDot: return PS_DASHDOT;
        case kConnectorDashDotDot: return PS_DASHDOTDOT;
        default: return PS_SOLID;
    }
}

void drawConnectorLine(pixan::_VDC dc, const tavo::Rect& segment, std::int32_t lineType, COLORREF colour,
                       std::int32_t width) {
    if (!moduleVirtualGdi) return;
    IVirtualGdi& gdi = *moduleVirtualGdi;
    const pixan::HPEN pen = makeConnectorPen(connectorPenStyle(lineType), colour, width);
    if (!pen) return;
    PenSelection selection(gdi, dc, pen);

    // The strokes lie side by side, centred on the segment, and the ends are pushed
    // out by half the width so that wide lines meet at the corners.
    std::int64_t left = segment.left, top = segment.top, right = segment.right, bottom = segment.bottom;
    const std::int64_t half = width / 2;
    const std::int64_t sign = bottom >= top ? 1 : -1;
    if (std::llabs(right - left) >= std::llabs(bottom - top)) {
        top -= half;
        bottom -= half;
        left -= sign * half;
        right += sign * half;
        for (std::int32_t i = 0; i < width; ++i) {
            gdi.moveToEx(dc, toCoordinate(left), toCoordinate(top + i), nullptr);
            gdi.lineTo(dc, toCoordinate(right), toCoordinate(bottom + i));
        }
    } else {
        left -= half;
        right -= half;
        top -= sign * half;
        bottom += sign * half;
        for (std::int32_t i = 0; i < width; ++i) {
            gdi.moveToEx(dc, toCoordinate(left + i), toCoordinate(top), nullptr);
            gdi.lineTo(dc, toCoordinate(right + i), toCoordinate(bottom));
        }
    }
}

const com::InterfaceEntry* ConnectorLineTypeClass::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<ConnectorLineTypeClass, ILineClass>(), com::endOfMap()};
    return map;
}

HRESULT ConnectorLineTypeClass::describe(LineClassDescription& out) {
    out.classId = kConnectorLineTypeClassId;
    out.secondId = kConnectorLineTypeSecondId;
    out.englishScriptName = u"ConnectorLineType";
    out.russianScriptName = u"ТипСоединительнойЛинии";
    out.name = loadModuleText("IDS_DRAWINGSLINESCLASS_NAME");
    out.description = loadModuleText("IDS_DRAWINGSLINESCLASS_DESC");
    return S_OK;
}

HRESULT ConnectorLineTypeClass::drawSample(std::int32_t lineType, pixan::_VDC dc, const tavo::Rect* rect,
                                           std::int32_t flag, std::int32_t widthPixels, COLORREF colour,
                                           std::int32_t) {
    if (!rect) return E_POINTER;
    tavo::Rect r = *rect;
    if (flag != 0) {
        // The middle comes from the rectangle as given, before normalising: for an
        // inverted rectangle of odd height it rounds toward the given top.
        const std::int32_t middle = r.center().y;
        r.normalize();
        drawConnectorLine(dc, tavo::Rect{r.left, middle, r.right, middle}, lineType, colour, widthPixels);
        return S_OK;
    }
    r.normalize();
    drawConnectorLine(dc, tavo::Rect{r.left, r.top, r.right, r.top}, lineType, colour, widthPixels);
    drawConnectorLine(dc, tavo::Rect{r.left, r.bottom, r.right, r.bottom}, lineType, colour, widthPixels);
    drawConnectorLine(dc, tavo::Rect{r.left, r.top, r.left, r.bottom}, lineType, colour, widthPixels);
    drawConnectorLine(dc, tavo::Rect{r.right, r.top, r.right, r.bottom}, lineType, colour, widthPixels);
    return S_OK;
}

HRESULT registerConnectorLineClass(ILineClassRegistry* registry) {
    if (!registry) return E_POINTER;
    auto lineClass = tavo::InterfacePtr<ILineClass>::adopt(com::makeObject<ConnectorLineTypeClass>());
    return registry->registerLineClass(lineClass.get());
}

}  // namespace drafel
