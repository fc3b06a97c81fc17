// Placing new items with the insertion tools: the press, the pointer moves and the
// release of a shape tool or of the line tool, the line tool's line made when the
// tool is chosen, the outgoing lines and transitions a new route point starts with,
// and the feedback drawn while the item is being placed.
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "control/flowchart/FlowchartControl.h"
#include "view/RoundToStep.h"
#include "control/undo/SnapshotUndoRecord.h"
#include "foundation/FlagScope.h"
#include "foundation/Module.h"
#include "interfaces/ItemRecords.h"
#include "interfaces/IRoutePointItem.h"
#include "interfaces/ISwitchPointTransitions.h"
#include "items/geometry/LineGeometry.h"
#include "schemamodel/item_interfaces.h"
#include "win/user.h"

namespace drafel {

namespace {

// Length of a new route point's default lines, and of a line placed by a bare click
// with the grid off.
constexpr std::int32_t kDefaultLineLength = 30;
constexpr std::int32_t kClickLineLength = 20;
constexpr std::int32_t kSwitchTransitionCount = 3;
constexpr std::int32_t kBranchExitCount = 3;
// The back colour of a new switch transition: colour kind 4 of the style table.
constexpr std::int32_t kTransitionColorKind = 4;

tavo::Rect normalizedSpan(const tavo::Point& a, const tavo::Point& b) {
    tavo::Rect rect{a.x, a.y, b.x, b.y};
    rect.normalize();
    return rect;
}

// The element's view as an item, held; null when the element has none.
tavo::InterfacePtr<ISchemaItem> viewOf(IItemModel* element) {
    if (!element) return {};
    tavo::InterfacePtr<IUnknown> view;
    element->getView(view.put());
    return tavo::queryInterface<ISchemaItem>(view.get());
}

tavo::InterfacePtr<IItemModel> modelOf(ISchemaItem* item) {
    if (!item) return {};
    tavo::InterfacePtr<IUnknown> model;
    item->getModel(model);
    return tavo::queryInterface<IItemModel>(model.get());
}

}  // namespace

// --- helpers of the placing ------------------------------------------------------------------------

tavo::Point FlowchartControl::snapPointToGrid(const tavo::Point& model) {
    if (!isGridEnabled()) return model;
    return {roundToStep(model.x, getGridStepX(), RoundMode::Nearest),
            roundToStep(model.y, getGridStepY(), RoundMode::Nearest)};
}

std::int32_t FlowchartControl::designAliasOfContext() {
    return schemaContext ? schemaContext->getDesignAlias() : 0;
}

tavo::InterfacePtr<ISchemaItem> FlowchartControl::createElementView(std::int32_t kind, std::int32_t flag) {
    IGraphicalSchema* shown = getCurrentSchema();
    if (!shown) return {};
    tavo::InterfacePtr<IItemModel> element;
    if (!shown->createElement(element.put(), kind, designAliasOfContext(), flag)) return {};
    tavo::InterfacePtr<ISchemaItem> item = viewOf(element.get());
    // An element whose view cannot be made would stay in the schema unseen.
    if (!item) {
        const std::int32_t index = shown->findElementIndex(element->getId());
        if (index >= 0) shown->removeElement(index);
    }
    return item;
}

void FlowchartControl::placeAtTop(ISchemaItem* item) {
    const std::int32_t z = nextZIndex();
    item->setZOrder(z);
    insertItemAtZIndex(item, z);
}

// --- the line tool's line ----------------------------------------------------------------------------

void FlowchartControl::startDecorativeLine(std::int32_t) {
    // A second choice of the tool must not leave the first, unplaced line behind.
    if (newLine) cancelInsertion();
    insertionMode = true;
    insertionKind = kLineKind;
    notifyHostToolChanged();
    // The state before the line exists: placing the line records it as the step.
    pendingSnapshot = UndoRecordPtr(new SnapshotUndoRecord(*this));

    tavo::InterfacePtr<ISchemaItem> item = createElementView(kLineKind, 1);
    if (!item) return;
    if (tavo::InterfacePtr<IItemModel> model = modelOf(item.get())) model->setPlacing(true);
    item->setOwner(this);
    setupNewItem(item.get());
    newLine = tavo::queryInterface<ILineItem>(item.get());
    placeAtTop(item.get());
    if (newLine) newLine->setDecorative(true);
}

// --- press ------------------------------------------------------------------------------------------

LRESULT FlowchartControl::pressInsertionTool(const tavo::Point& clientPoint) {
    // Another tool chosen after the line tool: its unplaced line would stay in the
    // schema, drawn nowhere and stored with it.
    if (insertionKind != kLineKind && newLine) {
        const std::int32_t kind = insertionKind;
        cancelInsertion();
        insertionMode = true;
        insertionKind = kind;
    }
    SetCapture();
    insertionPressPoint.set(clientPoint);
    insertionRect = tavo::Rect{};
    if (insertionKind != kLineKind) return 0;

    // A refusal left over from an earlier edit is not this gesture's.
    connectionRuleFailed = false;
    if (portFeedbackShown) {
        redraw(0);
        portFeedbackShown = false;
    }
    auto line = tavo::queryInterface<ISchemaItem>(newLine.get());
    if (!line) return 0;
    tavo::Point model = clientPoint;
    clientToModelPoint(model);
    const tavo::Point start = snapPointToGrid(model);

    tavo::InterfacePtr<ISchemaItem> target;
    const std::int32_t port = hitTestItem(model, target, static_cast<std::uint32_t>(line->getId()), 1);
    line->setRect(tavo::Rect{start.x, start.y, start.x, start.y + 1});
    if (port != 0 && target) {
        const std::int32_t targetId = target->getId();
        newLine->attachEnd(LineEndTarget{targetId, port, 1});
        newLine->setEndItem(0, targetId);
        newLine->repairPoints();
    }
    return 0;
}

// --- pointer moves ----------------------------------------------------------------------------------

bool FlowchartControl::trackInsertionTool(const tavo::Point& clientPoint) {
    if (insertionLastPoint.present && insertionLastPoint.point == clientPoint) return false;
    const bool lineTool = insertionKind == kLineKind;
    const tavo::Point press = insertionPressPoint.present ? insertionPressPoint.point : clientPoint;

    if (insertionLastPoint.present) {
        redrawInsertionFeedback(lineTool);
        // From the second move on, a line pressed on empty space gets a short stub
        // pointing the way the pointer goes, so that it can be drawn as a line.
        if (lineTool && newLine) {
            tavo::Point model = press;
            clientToModelPoint(model);
            auto line = tavo::queryInterface<ISchemaItem>(newLine.get());
            tavo::InterfacePtr<ISchemaItem> target;
            if (line && hitTestItem(model, target, static_cast<std::uint32_t>(line->getId()), 1) == 0) {
                const tavo::Point a = snapPointToGrid(model);
                const std::int32_t dx = clientPoint.x - press.x;
                const std::int32_t dy = clientPoint.y - press.y;
                tavo::Point b = a;
                if (std::abs(dx) > std::abs(dy)) b.x += dx > 0 ? 1 : -1;
                else b.y += dy > 0 ? 1 : -1;
                newLine->setPoints({a, b});
            }
        }
    }

    insertionLastPoint.set(clientPoint);
    tavo::Rect spanned = lineTool ? tavo::Rect{press.x, press.y, clientPoint.x, clientPoint.y}
                                  : normalizedSpan(press, clientPoint);
    clientToModelRect(spanned);
    clampAndSnapRect(insertionRect, spanned);
    insertionRect = spanned;

    redrawInsertionFeedback(lineTool);
    setStatusBounds(0, insertionRect, true, true);
    return true;
}

// --- release ----------------------------------------------------------------------------------------

bool FlowchartControl::placeInsertedItem(const tavo::Point& clientPoint) {
    if (!insertionMode || !insertionPressPoint.present || !hasCapture()) return false;
    if (!getCurrentSchema()) return false;
    redraw(0);

    const bool lineTool = insertionKind == kLineKind;
    tavo::InterfacePtr<ISchemaItem> placed = lineTool ? placeLineTool(clientPoint) : placeShapeTool(clientPoint);

    insertionRect = tavo::Rect{};
    insertionLastPoint.clear();
    insertionPressPoint.clear();
    ReleaseCapture();
    if (!placed) return false;

    const FlagScope gesture(inMouseGesture);
    clearSelection();
    addToSelection(placed.get());
    setCurrentItem(placed->getId());
    if (tavo::queryInterface<IRoutePointItem>(placed.get())) {
        fitLinesAroundItem(placed.get());
        updatePendingLines(static_cast<std::uint32_t>(-1), true);
    }
    updateScrollBars();
    redraw(0);
    ownerPart.onSelectionChanged(false);
    refreshWindowCommandState();
    updateSelectionBounds();
    updateCommandState();
    firePendingEvents();
    return true;
}

tavo::InterfacePtr<ISchemaItem> FlowchartControl::placeLineTool(const tavo::Point& clientPoint) {
    auto line = tavo::queryInterface<ISchemaItem>(newLine.get());
    if (!line) {
        insertionMode = false;
        pendingSnapshot.reset();
        return {};
    }
    // Undoing the step goes back to before the line was made.
    commitPendingSnapshot(loadModuleText("IDS_UNDO_INSERT_ITEM"));

    tavo::Point endPoint;
    newLine->getEndPoint(endPoint, 1);
    tavo::Point pressModel = insertionPressPoint.point;
    clientToModelPoint(pressModel);
    tavo::Point lastModel = insertionLastPoint.present ? insertionLastPoint.point : insertionPressPoint.point;
    clientToModelPoint(lastModel);
    tavo::Point offset{lastModel.x - pressModel.x, lastModel.y - pressModel.y};

    tavo::Point releaseModel = clientPoint;
    clientToModelPoint(releaseModel);
    tavo::InterfacePtr<ISchemaItem> target;
    const std::int32_t port = hitTestItem(releaseModel, target, static_cast<std::uint32_t>(line->getId()), 1);
    bool stretch = true;
    if (port == 0) {
        insertionLastPoint.set(clientPoint);
        const tavo::Point from = snapPointToGrid(pressModel);
        const tavo::Point to = snapPointToGrid(releaseModel);
        offset = {to.x - from.x, to.y - from.y};
    } else if (!insertionLastPoint.present && newLine->getEndItemId(0) != -1) {
        // A click on a port: the line lays itself out from there.
        layLineOutOfPort(releaseModel);
        stretch = false;
    }
    if (stretch) {
        tavo::Rect delta{offset.x, offset.y, offset.x, offset.y};
        if (delta == tavo::Rect{}) {
            const std::int32_t length = isGridEnabled() ? getGridStepX() : kClickLineLength;
            delta = tavo::Rect{length, 0, length, 0};
        }
        line->resizeBy(endPoint, delta);
    }

    if (tavo::InterfacePtr<IItemModel> model = modelOf(line.get())) model->setPlacing(false);
    newLine.reset();
    insertionMode = false;
    return line;
}

void FlowchartControl::layLineOutOfPort(const tavo::Point& clickModel) {
    LineEndLink begin;
    newLine->getBeginLink(begin);
    const tavo::InterfacePtr<ISchemaItem> item = findItemById(begin.itemId);
    if (!item) return;
    // The item as a whole gives the side facing the click.
    const std::int32_t port = begin.port == kFacingPort ? item->getSideTowards(clickModel) : begin.port;
    const tavo::Point direction = sideDirection(normaliseSide(port));
    if (direction == tavo::Point{}) return;
    tavo::Point start{};
    item->getPortPoint(start, port, clickModel, false);
    // As long as a click on empty space makes a line, along the port's side.
    const bool grid = isGridEnabled();
    const std::int32_t length = !grid ? kClickLineLength : direction.x != 0 ? getGridStepX() : getGridStepY();
    const tavo::Point end{start.x + direction.x * length, start.y + direction.y * length};
    newLine->setPoints({start, end});
    newLine->repairPoints();
}

tavo::InterfacePtr<ISchemaItem> FlowchartControl::placeShapeTool(const tavo::Point& clientPoint) {
    const std::int32_t kind = insertionKind;
    if (kind < kDecorationKind || kind > kSubprocessPointKind) {
        insertionMode = false;
        return {};
    }
    // The state before the item exists, recorded as the step only once the item is
    // made: a kind whose view cannot be made leaves no empty step.
    UndoRecordPtr before(new SnapshotUndoRecord(*this));
    tavo::InterfacePtr<ISchemaItem> item = createElementView(kind, 0);
    insertionMode = false;
    if (!item) return {};
    pendingSnapshot = std::move(before);
    commitPendingSnapshot(loadModuleText("IDS_UNDO_INSERT_ITEM"));
    showNewItemProperties = true;
    item->setOwner(this);

    tavo::Rect rect = normalizedSpan(insertionPressPoint.point, clientPoint);
    clientToModelRect(rect);
    clampAndSnapRect(insertionRect, rect);
    tavo::Size minimum{};
    item->getMinimumSize(minimum);
    if (isGridEnabled()) {
        minimum.cx = std::max(minimum.cx, getGridStepX());
        minimum.cy = std::max(minimum.cy, getGridStepY());
    }
    if (rect.width() < minimum.cx) rect.right = rect.left + minimum.cx;
    if (rect.height() < minimum.cy) rect.bottom = rect.top + minimum.cy;

    setupNewItem(item.get());
    auto point = tavo::queryInterface<IRoutePointItem>(item.get());
    if (point) {
        point->setPointKind(kind);
        setupNewItem(item.get());
    }
    item->setRect(rect);
    placeAtTop(item.get());
    if (point) addRoutePointDefaults(item.get(), rect, kind);
    return item;
}

// --- what a new route point starts with --------------------------------------------------------------

void FlowchartControl::addRoutePointDefaults(ISchemaItem* item, const tavo::Rect& rect, std::int32_t kind) {
    const std::int32_t id = item->getId();
    const tavo::Point centre = rect.center();
    const tavo::Rect below{centre.x, rect.bottom, centre.x, rect.bottom + kDefaultLineLength};
    switch (kind) {
        case kEntryPointKind:
        case kActionPointKind:
        case kGatheringPointKind:
        case kProcessingPointKind:
        case kSubprocessPointKind:
            createConnectionLine(id, below, kBottomPort, orsa::BasicString());
            break;
        case kConditionPointKind:
            createConnectionLine(id, tavo::Rect{rect.left, centre.y, rect.left - kDefaultLineLength, centre.y},
                                 kLeftPort, loadModuleText("IDS_STRING_NO"));
            createConnectionLine(id, tavo::Rect{rect.right, centre.y, rect.right + kDefaultLineLength, centre.y},
                                 kRightPort, loadModuleText("IDS_STRING_YES"));
            break;
        case kSwitchPointKind:
            if (auto transitions = tavo::queryInterface<ISwitchPointTransitions>(item)) {
                schemamodel::SwitchTransition transition;
                transition.backColor = tavo::Color(kTransitionColorKind, tavo::CompositeID{});
                for (std::int32_t i = 0; i < kSwitchTransitionCount; ++i) transitions->addTransition(transition, true);
            }
            break;
        case kBranchingPointKind:
            // They coincide until the re-laying of the lines separates them.
            for (std::int32_t i = 0; i < kBranchExitCount; ++i)
                createConnectionLine(id, below, kBottomPort, orsa::BasicString());
            break;
        default:
            break;
    }
}

void FlowchartControl::createConnectionLine(std::int32_t beginItemId, const tavo::Rect& rect, std::int32_t port,
                                            const orsa::BasicString& title) {
    tavo::InterfacePtr<ISchemaItem> item = createElementView(kLineKind, 0);
    if (!item) return;
    item->setOwner(this);
    item->setRect(rect);
    setupNewItem(item.get());
    if (!title.empty()) item->setTitleText(title);
    if (auto line = tavo::queryInterface<ILineItem>(item.get())) {
        line->attachEnd(LineEndTarget{beginItemId, port, 1});
        line->setEndItem(0, beginItemId);
    }
    placeAtTop(item.get());
}

// --- feedback -------------------------------------------------------------------------------------------

void FlowchartControl::drawInsertionFeedback(pixan::_VDC device) {
    // Nothing to show before the pointer moved with the button down.
    if (!insertionMode || !insertionLastPoint.present || !moduleVirtualGdi) return;
    if (insertionKind == kLineKind) {
        auto line = tavo::queryInterface<ISchemaItem>(newLine.get());
        if (!line) return;
        ViewScale scale;
        ownerPart.getViewScale(scale);
        tavo::Point end;
        newLine->getEndPoint(end, 1);
        tavo::Point endOnScreen = end;
        modelToClientPoint(endOnScreen);
        tavo::Point pointer = insertionLastPoint.point;
        clientToModelPoint(pointer);
        const tavo::Point shift{pointer.x - end.x, pointer.y - end.y};
        line->drawDragOutline(scale, device, endOnScreen, tavo::Rect{shift.x, shift.y, shift.x, shift.y});
        return;
    }

    tavo::Rect frame = insertionRect;
    modelToClientRect(frame);
    IVirtualGdi& gdi = *moduleVirtualGdi;
    const pixan::HPEN pen = gdi.createPenIndirect(LOGPEN{PS_DOT, POINT{0, 0}, RGB(0, 0, 0)});
    const pixan::HGDIOBJ brush = gdi.getStockObject(NULL_BRUSH);
    // XOR: drawing the same frame again takes it away.
    gdi.setROP2(device, R2_XORPEN);
    const pixan::HGDIOBJ oldBrush = gdi.selectObject(device, brush);
    const pixan::HGDIOBJ oldPen = gdi.selectObject(device, pen);
    gdi.rectangle(device, frame.left, frame.top, frame.right, frame.bottom);
    gdi.selectObject(device, oldBrush);
    gdi.selectObject(device, oldPen);
    gdi.deleteObject(pen);
    gdi.deleteObject(brush);
}

void FlowchartControl::redrawInsertionFeedback(bool lineTool) {
    // A new line's feedback can run anywhere; a shape's is its rectangle.
    if (lineTool) {
        redraw(0);
        return;
    }
    tavo::Rect shown = insertionRect;
    modelToClientRect(shown);
    redrawRect(shown, false);
}

}  // namespace drafel
