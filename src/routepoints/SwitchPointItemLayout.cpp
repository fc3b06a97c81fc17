// SwitchPointItem: where its ports lie, which port takes a dropped line end, the
// transition under a press, the crosses on free ports and the highlight of the
// selected transition. The layout itself is SwitchPointLayout's.
#include <cstdlib>
#include <limits>

#include "gdi/virtual_gdi.h"
#include "pelta/metrics.h"
#include "services/ui_service.h"
#include "win/muldiv.h"

#include "foundation/Module.h"
#include "foundation/ServiceGetters.h"
#include "interfaces/ILineItem.h"
#include "interfaces/ISchemaOwner.h"
#include "routepoints/RoutePointKindShared.h"
#include "routepoints/SwitchPointItem.h"
#include "routepoints/SwitchPointLayout.h"

namespace drafel {

namespace {

// The crosses on free ports, as every item draws them.
constexpr COLORREF kFreePortColour = RGB(54, 131, 236);
// Half the cross's size before it is scaled to the view.
constexpr std::int32_t kCrossHalfSize = 2;
// The style colours of the selected transition's fill and text.
constexpr tavo::Color kSelectionFill{tavo::Color::kStyle, {tavo::kUUIDNull, -14}};
constexpr tavo::Color kSelectionText{tavo::Color::kStyle, {tavo::kUUIDNull, -15}};
constexpr UINT kSingleLineEllipsis = 0x8020;
constexpr UINT kWordBreakEllipsis = 0x8010;
constexpr DWORD kPatternCopy = 0x00F00021;

// Horizontal plus vertical distance, so offsets of 3 and 4 give 7. It serves only to compare
// candidates with each other.
std::int32_t cityBlockDistance(const tavo::Point& a, const tavo::Point& b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

tavo::Rect grown(const tavo::Rect& r, std::int32_t by) { return {r.left - by, r.top - by, r.right + by, r.bottom + by}; }

tavo::Rect shrunk(const tavo::Rect& r, std::int32_t dx, std::int32_t dy) {
    return {r.left + dx, r.top + dy, r.right - dx, r.bottom - dy};
}

// The nearest candidate whose area holds the point; the first of equals wins.
class NearestPort {
  public:
    explicit NearestPort(const tavo::Point& point) : point_(point) {}
    void offer(std::int32_t port, const tavo::Rect& area, const tavo::Point& centre) {
        // A port whose centre is close but whose area misses the point does not count.
        if (!area.contains(point_)) return;
        const std::int32_t distance = cityBlockDistance(centre, point_);
        // The strict comparison keeps the earlier of two equal candidates, so the order of the
        // offers is also their priority.
        if (distance < best_) {
            best_ = distance;
            port_ = port;
        }
    }
    std::int32_t port() const { return port_; }

  private:
    tavo::Point point_;
    // Starting at the largest value lets the first candidate that holds the point win; with none,
    // port_ stays kNoPort.
    std::int32_t best_ = std::numeric_limits<std::int32_t>::max();
    std::int32_t port_ = kNoPort;
};

// The handles that stand for the side ports 1, 3 and 2.
struct SideHandle {
    std::int32_t port;
    std::int32_t handle;
};
// This order settles ties in the hit tests: left, then right, then top. The bottom side has no
// entry, in agreement with isPortAvailable.
constexpr SideHandle kSideHandles[] = {{kLeftPort, 7}, {kRightPort, 5}, {kTopPort, 4}};

}  // namespace

tavo::Rect SwitchPointItem::frame() {
    tavo::Rect rect{};
    getRect(rect);
    return rect;
}

tavo::Rect SwitchPointItem::getTransitionBandRect(std::int32_t index, const ViewScale& scale) {
    // Unlike the calls that work in model units, this one hands the scale to the layout function
    // and gets device pixels back.
    return transitionBandRect(frame(), index, transitionCount(), borderLineWidth(*this), scale);
}

tavo::Point& SwitchPointItem::getPortPoint(tavo::Point& point, std::int32_t port, const tavo::Point& reference,
                                           bool exact) {
    point = {};
    // The facing port stands for no fixed place, so it is first turned into the side towards the
    // reference point. If there is no reference, or no side comes out of it, the result is the
    // origin.
    if (port == kFacingPort && reference != kNoReferencePoint) port = getSideTowards(reference);
    if (port == kFacingPort) return point;
    point = switchPortPoint(frame(), transitionCount(), borderLineWidth(*this), port, exact);
    return point;
}

bool SwitchPointItem::isPortAvailable(std::int32_t side) { return side != kBottomPort; }

tavo::Rect& SwitchPointItem::getPortHandleRect(std::int32_t handle, tavo::Rect& square, const tavo::Rect& rect) {
    for (const SideHandle& side : kSideHandles) {
        if (side.handle != handle) continue;
        tavo::Point p{};
        getPortPoint(p, side.port, kNoReferencePoint, false);
        const std::int32_t m = getSelectionMargin();
        // Subtracting m / 2 and then adding m keeps the full size for odd margins: with m = 7 and
        // p.x = 50 the square runs from 47 to 54.
        square = {p.x - m / 2, p.y - m / 2, p.x - m / 2 + m, p.y - m / 2 + m};
        return square;
    }
    return getHandleRect(handle, square, rect);
}

// A connection's end arrives at a side of the title area or at the whole point; its
// begin moves only between the two ends of its own transition's band.
std::int32_t SwitchPointItem::hitTestPort(const tavo::Point& point, std::uint32_t lineId, std::int32_t endFlag) {
    if (isDecorativeLine(*this, lineId)) return hitTestDecorativeLinePort(point, lineId, endFlag);
    const tavo::Rect rect = frame();
    if (endFlag == kLineEndEnd) {
        // A side port from which a connection already begins is not offered to an arriving end.
        NearestPort nearest(point);
        for (const SideHandle& side : kSideHandles) {
            tavo::Rect square{};
            getPortHandleRect(side.handle, square, rect);
            if (!isPortUsedByConnection(side.port, kLineBeginEnd))
                nearest.offer(side.port, grown(square, kConnectionPortReach), square.center());
        }
        // The whole point competes with its centre as the measure, so a side wins close to its
        // handle. In a frame of 0, 0, 100, 60 with a handle centred at (0, 10), a drop at (8, 12)
        // is 10 from the side and 60 from the centre.
        if (!isPortTakenByOtherEnd(kFacingPort, lineId, kLineEndEnd)) nearest.offer(kFacingPort, rect, rect.center());
        return nearest.port();
    }
    // The line's present port tells which transition it belongs to; a line with no port here
    // cannot be placed.
    const std::int32_t current = getLinePortSide(static_cast<std::int32_t>(lineId), kLineBeginEnd, kNoReferencePoint);
    if (current == kNoPort) return kNoPort;
    const std::int32_t transition = transitionOfPort(current);
    // The last port, inclusive: three transitions have the ports kFirstTransitionPort to
    // kFirstTransitionPort + 5.
    const std::int32_t last = 2 * transitionCount() + kFirstTransitionPort - 1;
    for (std::int32_t port = kFirstTransitionPort; port <= last; ++port) {
        tavo::Point p{};
        getPortPoint(p, port, kNoReferencePoint, false);
        const tavo::Rect area = grown({p.x, p.y, p.x, p.y}, getSelectionMargin() + kConnectionPortReach);
        // For a line of transition 1 only kFirstTransitionPort + 2 and + 3 can pass. The first hit
        // is returned, not the nearest, so the left end wins where both areas hold the point.
        if (area.contains(point) && transitionOfPort(port) == transition) return port;
    }
    return kNoPort;
}

std::int32_t SwitchPointItem::hitTestDecorativeLinePort(const tavo::Point& point, std::uint32_t lineId,
                                                        std::int32_t endFlag) {
    const tavo::Rect rect = frame();
    // Both ends of a decorative line follow the same rule here, and the whole point is no
    // candidate: a drop out of reach of every port gives kNoPort.
    NearestPort nearest(point);
    for (const SideHandle& side : kSideHandles) {
        tavo::Rect square{};
        getPortHandleRect(side.handle, square, rect);
        if (!isPortTakenByOtherEnd(side.port, lineId, endFlag))
            nearest.offer(side.port, grown(square, kDecorativePortReach), square.center());
    }
    const std::int32_t last = 2 * transitionCount() + kFirstTransitionPort - 1;
    for (std::int32_t port = kFirstTransitionPort; port <= last; ++port) {
        tavo::Point p{};
        getPortPoint(p, port, kNoReferencePoint, false);
        // Transition ports are offered even when lines already use them, whereas a side port taken
        // by another end is left out above. The sides were offered first, so they win ties.
        nearest.offer(port, grown({p.x, p.y, p.x, p.y}, getSelectionMargin() + kDecorativePortReach), p);
    }
    return nearest.port();
}

bool SwitchPointItem::selectTransitionAt(const tavo::Point& point) {
    const std::int32_t chosen = transitionAtPoint(frame(), transitionCount(), borderLineWidth(*this), point);
    // The raw stored index is compared, without the check against the count. The new choice is
    // stored before the repaint and the event, so both see it; an unchanged choice causes neither.
    const std::int32_t old = selectedTransition_;
    selectedTransition_ = chosen;
    if (chosen == old) return false;
    redrawOwner();
    connectionPoint().fireChanged();
    return true;
}

// A press that changes the choice of transition is the transition's; a press that
// leaves it as it was is the point's (a second click on a band edits its title).
PartPress SwitchPointItem::pressPart(const tavo::Point& modelPoint) {
    return selectTransitionAt(modelPoint) ? PartPress::choosesPart : PartPress::none;
}

// The minimum is fixed and does not rise with the number of transitions.
void SwitchPointItem::getMinimumSize(tavo::Size& size) { size = kSwitchPointMinimumSize; }

bool SwitchPointItem::isEditingTitle() {
    // Set only during the base call in drawOverlay; at other times the owner's current item
    // decides.
    if (drawingSelectedTransition_) return true;
    ItemHost* host = owner();
    return host && host->getCurrentItemId() == getId();
}

void SwitchPointItem::drawFreePorts(const ViewScale& scale, pixan::_VDC device) {
    IVirtualGdi* gdi = moduleVirtualGdi;
    ISchemaOwner* schema = schemaOwner();
    // The crosses help with attaching lines, so they are left out of print mode and of read-only
    // schemas.
    if (!gdi || scale.printMode || (schema && schema->isReadOnly())) return;
    const pixan::HPEN pen = gdi->createPen(PS_SOLID, 1, scale.printBlack ? pelta::kPrintBlackColor : kFreePortColour);
    const pixan::HGDIOBJ previous = gdi->selectObject(device, pen);
    const std::int32_t k = scaleLength(kCrossHalfSize, lengthScalePercent(scale));
    std::vector<std::int32_t> ports{kLeftPort, kTopPort, kRightPort};
    // Here last is one past the final port, unlike in the hit tests, where it is the final port
    // itself.
    for (std::int32_t port = kFirstTransitionPort, last = 2 * transitionCount() + kFirstTransitionPort; port < last;
         ++port)
        ports.push_back(port);
    for (const std::int32_t port : ports) {
        if (isPortUsed(port)) continue;
        tavo::Point p{};
        getPortPoint(p, port, kNoReferencePoint, false);
        scale.toDevicePoint(p);
        // GDI's LineTo leaves out the end pixel, so each stroke aims one pixel further. With k = 2
        // and a port at (10, 10) the first stroke goes from (8, 8) towards (13, 13) and paints up
        // to (12, 12).
        gdi->moveToEx(device, p.x - k, p.y - k, nullptr);
        gdi->lineTo(device, p.x + 1 + k, p.y + 1 + k);
        gdi->moveToEx(device, p.x + k, p.y - k, nullptr);
        gdi->lineTo(device, p.x - k - 1, p.y + 1 + k);
    }
    // The old pen goes back first, because GDI must not delete an object that is still selected
    // into a device.
    gdi->selectObject(device, previous);
    gdi->deleteObject(pen);
}

void SwitchPointItem::drawOverlay(const ViewScale& scale, pixan::_VDC device, const tavo::Rect& clip,
                                  bool lightHandles, bool notSingle) {
    const std::int32_t selected = selectedTransition();
    // The flag makes isEditingTitle answer true while the route point draws its overlay, and is
    // cleared straight afterwards so that other callers get the usual answer.
    drawingSelectedTransition_ = selected != -1;
    RoutePointItem::drawOverlay(scale, device, clip, lightHandles, notSingle);
    drawingSelectedTransition_ = false;
    // The highlight comes after the base overlay and so lies on top of it.
    if (selected != -1) drawSelectedTransition(scale, device, getTransitionBandRect(selected, scale), selected);
}

void SwitchPointItem::drawSelectedTransition(const ViewScale& scale, pixan::_VDC device, const tavo::Rect& band,
                                             std::int32_t index) {
    IVirtualGdi* gdi = moduleVirtualGdi;
    IUIService* ui = getUIService();
    if (!gdi || !ui) return;
    tavo::InterfacePtr<IUnknown> styles;
    queryStyleProvider(styles);
    tavo::Font font;
    getFont(font);
    const pixan::HFONT fontHandle =
        ui->createFontHandle(font, styles.get(), scale.currentPercent(), tavo::kInvalidTqStyleEntryId);
    // Without a font handle the device keeps its current font, and the restoring step below is
    // skipped as well.
    const pixan::HGDIOBJ previousFont = fontHandle ? gdi->selectObject(device, fontHandle) : pixan::HGDIOBJ{};
    // With a transparent background the text does not paint boxes over the fill.
    const int previousMode = gdi->setBkMode(device, TRANSPARENT);
    const COLORREF text = scale.printBlack ? pelta::kPrintBlackColor
                                           : ui->resolveStyleColor(kSelectionText, styles.get(),
                                                                   tavo::kInvalidTqStyleEntryId);
    const COLORREF previousText = gdi->setTextColor(device, text);
    const COLORREF fill = ui->resolveStyleColor(kSelectionFill, styles.get(), tavo::kInvalidTqStyleEntryId);

    // A band of 0, 0, 100, 18 is filled from 2, 3 to 98, 15, which leaves its edge visible around
    // the fill.
    const tavo::Rect filled = shrunk(band, 2, 3);
    LOGBRUSH brushDescription{BS_SOLID, fill, 0};
    const pixan::HBRUSH brush = gdi->createBrushIndirect(brushDescription);
    const pixan::HGDIOBJ previousBrush = gdi->selectObject(device, brush);
    gdi->patBlt(device, filled.left, filled.top, filled.width(), filled.height(), kPatternCopy);
    gdi->selectObject(device, previousBrush);
    gdi->deleteObject(brush);

    const orsa::BasicString title = getTransitionTitle(static_cast<std::uint32_t>(index)).getString(mainLanguage());
    RECT measure{0, 0, 0, 0};
    // DT_CALCRECT only measures: it writes the extent of the letter into the rectangle and draws
    // nothing. Its height stands for one line of the title.
    gdi->drawText(device, u"w", 1, &measure, kSingleLineEllipsis | DT_CALCRECT);
    const std::int32_t lineHeight = measure.bottom - measure.top;
    tavo::Rect area = shrunk(band, 2, 1);
    // Centres one line in the band. In a band from 0 to 18 with a line height of 13, the area runs
    // from 1 to 17, spare is 1, and the text gets 3 to 16. A line taller than the band makes spare
    // negative, so the text extends over both edges about equally.
    const std::int32_t spare = (area.bottom - (area.top + 1) - lineHeight) / 2;
    area.top += 1 + spare;
    area.bottom -= spare;
    RECT textRect{area.left, area.top, area.right, area.bottom};
    // An empty title skips only the text; the fill and the focus rectangle still mark the
    // transition.
    if (!title.empty())
        gdi->drawText(device, title.c_str(), static_cast<int>(title.length()), &textRect, kWordBreakEllipsis | DT_LEFT);

    gdi->setBkMode(device, previousMode);
    gdi->setTextColor(device, previousText);
    if (fontHandle) {
        // The previous font is selected again before the handle is released, so the device is not
        // left with a released font.
        gdi->selectObject(device, previousFont);
        ui->releaseFontHandle(fontHandle);
    }
    // The focus rectangle lies one pixel outside the fill, at 1, 2, 99, 16 for the same band.
    // DrawFocusRect inverts pixels, so drawing it a second time at the same place would erase it.
    const tavo::Rect focus = shrunk(band, 1, 2);
    gdi->drawFocusRect(device, RECT{focus.left, focus.top, focus.right, focus.bottom});
}

}  // namespace drafel
