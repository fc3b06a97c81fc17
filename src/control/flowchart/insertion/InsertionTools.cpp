// Choosing a tool, the press, the pointer moves and the release that place an item,
// the ends of a tool, and what a new route point starts with.
#include "control/flowchart/insertion/InsertionTools.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "control/flowchart/FlowchartControl.h"
#include "control/flowchart/insertion/ShapeTools.h"
#include "control/undo/SnapshotUndoRecord.h"
#include "foundation/FlagScope.h"
#include "foundation/Module.h"
#include "interfaces/IRoutePointItem.h"
#include "interfaces/ISwitchPointTransitions.h"
#include "interfaces/ItemRecords.h"
#include "interfaces/InterfaceQueries.h"
#include "items/geometry/LineGeometry.h"
#include "quent/form_control.h"
#include "routepoints/RoutePointKinds.h"
#include "schemamodel/item_interfaces.h"
#include "win/user.h"
#include "win/virtual_keys.h"

namespace drafel {

namespace {

// Length of a line placed by a bare click with the grid off.
constexpr std::int32_t kClickLineLength = 20;
// The back colour of a new switch transition: colour kind 4 of the style table.
constexpr std::int32_t kTransitionColorKind = 4;

tavo::Rect normalizedSpan(const tavo::Point& a, const tavo::Point& b) {
    tavo::Rect rect{a.x, a.y, b.x, b.y};
    rect.normalize();
    return rect;
}

}  // namespace

// --- choosing a tool ---------------------------------------------------------------------------------

void InsertionTools::chooseTool(std::int32_t kind) {
    active_ = true;
    kind_ = kind;
    notifyFormItem();
}

void InsertionTools::startDecorativeLine() {
    // A second choice of the tool must not leave the first, unplaced line behind.
    if (newLine_) cancel();
    active_ = true;
    kind_ = kLineKind;
    notifyFormItem();
    // The state before the line exists: placing the line records it as the step.
    pendingSnapshot_ = UndoRecordPtr(new SnapshotUndoRecord(control_));

    tavo::InterfacePtr<ISchemaItem> item = control_.createElementView(kLineKind, 1);
    if (!item) return;
    if (tavo::InterfacePtr<IItemModel> model = modelOfItem(item.get())) model->setPlacing(true);
    item->setOwner(&control_);
    control_.setupNewItem(item.get());
    newLine_ = tavo::queryInterface<ILineItem>(item.get());
    control_.placeAtTop(item.get());
    if (newLine_) newLine_->setDecorative(true);
}

void InsertionTools::updateToolState(ICommandUIState& state, std::int32_t kind) {
    if (!control_.canInsertItems()) {
        state.setEnabled(false);
        return;
    }
    state.setChecked(active_ && kind_ == kind);
    state.setEnabled(true);
}

bool InsertionTools::isLineToolActive() const noexcept { return active_ && kind_ == kLineKind; }

// Each missing piece ends the notice quietly: the form item shows the tool in its bands.
void InsertionTools::notifyFormItem() {
    auto controlOwner = tavo::queryInterface<IControlOwner>(control_.getOwner());
    IUnknown* formItem = controlOwner ? controlOwner->getFormItem() : nullptr;
    if (auto notify = tavo::queryInterface<IControlHostNotify>(formItem)) notify->onToolChanged();
}

// --- press ------------------------------------------------------------------------------------------

void InsertionTools::press(const tavo::Point& clientPoint) {
    // Another tool chosen after the line tool: its unplaced line would stay in the
    // schema, drawn nowhere and stored with it.
    if (kind_ != kLineKind && newLine_) {
        const std::int32_t kind = kind_;
        cancel();
        active_ = true;
        kind_ = kind;
    }
    control_.SetCapture();
    pressPoint_ = clientPoint;
    spanned_ = tavo::Rect{};
    if (kind_ != kLineKind) return;

    // A refusal left over from an earlier edit is not this gesture's.
    control_.connectionRuleFailed = false;
    portMark_.hide();
    auto line = tavo::queryInterface<ISchemaItem>(newLine_.get());
    if (!line) return;
    tavo::Point model = clientPoint;
    control_.clientToModelPoint(model);
    const tavo::Point start = control_.snapPointToGrid(model);

    tavo::InterfacePtr<ISchemaItem> target;
    const std::int32_t port = control_.hitTestItem(model, target, static_cast<std::uint32_t>(line->getId()), 1);
    line->setRect(tavo::Rect{start.x, start.y, start.x, start.y + 1});
    if (port != 0 && target) {
        const std::int32_t targetId = target->getId();
        newLine_->attachEnd(LineEndTarget{targetId, port, 1});
        newLine_->setEndItem(0, targetId);
        newLine_->repairPoints();
    }
}

// --- pointer moves ----------------------------------------------------------------------------------

bool InsertionTools::track(const tavo::Point& clientPoint) {
    if (lastPoint_ && *lastPoint_ == clientPoint) return false;
    const bool lineTool = kind_ == kLineKind;
    const tavo::Point press = pressPoint_.value_or(clientPoint);

    if (lastPoint_) {
        redrawFeedback(lineTool);
        // From the second move on, a line pressed on empty space gets a short stub
        // pointing the way the pointer goes, so that it can be drawn as a line.
        if (lineTool && newLine_) {
            tavo::Point model = press;
            control_.clientToModelPoint(model);
            auto line = tavo::queryInterface<ISchemaItem>(newLine_.get());
            tavo::InterfacePtr<ISchemaItem> target;
            if (line && control_.hitTestItem(model, target, static_cast<std::uint32_t>(line->getId()), 1) == 0) {
                const tavo::Point a = control_.snapPointToGrid(model);
                const std::int32_t dx = clientPoint.x - press.x;
                const std::int32_t dy = clientPoint.y - press.y;
                tavo::Point b = a;
                if (std::abs(dx) > std::abs(dy)) b.x += dx > 0 ? 1 : -1;
                else b.y += dy > 0 ? 1 : -1;
                newLine_->setPoints({a, b});
            }
        }
    }

    lastPoint_ = clientPoint;
    tavo::Rect spanned = lineTool ? tavo::Rect{press.x, press.y, clientPoint.x, clientPoint.y}
                                  : normalizedSpan(press, clientPoint);
    control_.clientToModelRect(spanned);
    control_.clampAndSnapRect(spanned_, spanned);
    spanned_ = spanned;

    redrawFeedback(lineTool);
    control_.setStatusBounds(0, spanned_, true, true);
    return true;
}

void InsertionTools::showPortMark(const tavo::Point& clientPoint) {
    if (!isLineToolActive()) return;
    portMark_.showAt(clientPoint, tavo::queryInterface<ISchemaItem>(newLine_.get()).get());
}

// --- release ----------------------------------------------------------------------------------------

bool InsertionTools::place(const tavo::Point& clientPoint) {
    if (!active_ || !pressPoint_ || !control_.hasCapture()) return false;
    if (!control_.getCurrentSchema()) return false;
    control_.redraw(0);

    const bool lineTool = kind_ == kLineKind;
    tavo::InterfacePtr<ISchemaItem> placed = lineTool ? placeLine(clientPoint) : placeShape(clientPoint);

    spanned_ = tavo::Rect{};
    lastPoint_.reset();
    pressPoint_.reset();
    ReleaseCapture();
    if (!placed) return false;

    FlowchartControl& c = control_;
    const FlagScope gesture(c.inMouseGesture);
    c.clearSelection();
    c.addToSelection(placed.get());
    c.setCurrentItem(placed->getId());
    if (tavo::queryInterface<IRoutePointItem>(placed.get())) {
        c.fitLinesAroundItem(placed.get());
        c.updatePendingLines(static_cast<std::uint32_t>(-1), true);
    }
    c.updateScrollBars();
    c.redraw(0);
    c.owner().onSelectionChanged(false);
    c.refreshWindowCommandState();
    c.updateSelectionBounds();
    c.updateCommandState();
    c.firePendingEvents();
    return true;
}

tavo::InterfacePtr<ISchemaItem> InsertionTools::placeLine(const tavo::Point& clientPoint) {
    auto line = tavo::queryInterface<ISchemaItem>(newLine_.get());
    if (!line) {
        active_ = false;
        pendingSnapshot_.reset();
        return {};
    }
    // Undoing the step goes back to before the line was made.
    control_.commitPendingSnapshot(std::move(pendingSnapshot_), loadModuleText("IDS_UNDO_INSERT_ITEM"));

    tavo::Point endPoint;
    newLine_->getEndPoint(endPoint, 1);
    tavo::Point pressModel = *pressPoint_;
    control_.clientToModelPoint(pressModel);
    tavo::Point lastModel = lastPoint_.value_or(*pressPoint_);
    control_.clientToModelPoint(lastModel);
    tavo::Point offset{lastModel.x - pressModel.x, lastModel.y - pressModel.y};

    tavo::Point releaseModel = clientPoint;
    control_.clientToModelPoint(releaseModel);
    tavo::InterfacePtr<ISchemaItem> target;
    const std::int32_t port = control_.hitTestItem(releaseModel, target, static_cast<std::uint32_t>(line->getId()), 1);
    bool stretch = true;
    if (port == 0) {
        lastPoint_ = clientPoint;
        const tavo::Point from = control_.snapPointToGrid(pressModel);
        const tavo::Point to = control_.snapPointToGrid(releaseModel);
        offset = {to.x - from.x, to.y - from.y};
    } else if (!lastPoint_ && newLine_->getEndItemId(0) != -1) {
        // A click on a port: the line lays itself out from there.
        layLineOutOfPort(releaseModel);
        stretch = false;
    }
    if (stretch) {
        tavo::Rect delta{offset.x, offset.y, offset.x, offset.y};
        if (delta == tavo::Rect{}) {
            const std::int32_t length = control_.isGridEnabled() ? control_.getGridStepX() : kClickLineLength;
            delta = tavo::Rect{length, 0, length, 0};
        }
        line->resizeBy(endPoint, delta);
    }

    if (tavo::InterfacePtr<IItemModel> model = modelOfItem(line.get())) model->setPlacing(false);
    newLine_.reset();
    active_ = false;
    return line;
}

void InsertionTools::layLineOutOfPort(const tavo::Point& clickModel) {
    LineEndLink begin;
    newLine_->getBeginLink(begin);
    const tavo::InterfacePtr<ISchemaItem> item = control_.findItemById(begin.itemId);
    if (!item) return;
    // The item as a whole gives the side facing the click.
    const std::int32_t port = begin.port == kFacingPort ? item->getSideTowards(clickModel) : begin.port;
    const tavo::Point direction = sideDirection(normaliseSide(port));
    if (direction == tavo::Point{}) return;
    tavo::Point start{};
    item->getPortPoint(start, port, clickModel, false);
    // As long as a click on empty space makes a line, along the port's side.
    const bool grid = control_.isGridEnabled();
    const std::int32_t length =
        !grid ? kClickLineLength : direction.x != 0 ? control_.getGridStepX() : control_.getGridStepY();
    const tavo::Point end{start.x + direction.x * length, start.y + direction.y * length};
    newLine_->setPoints({start, end});
    newLine_->repairPoints();
}

tavo::InterfacePtr<ISchemaItem> InsertionTools::placeShape(const tavo::Point& clientPoint) {
    const std::int32_t kind = kind_;
    if (!isShapeToolKind(kind)) {
        active_ = false;
        return {};
    }
    // The state before the item exists, recorded as the step only once the item is
    // made: a kind whose view cannot be made leaves no empty step.
    UndoRecordPtr before(new SnapshotUndoRecord(control_));
    tavo::InterfacePtr<ISchemaItem> item = control_.createElementView(kind, 0);
    active_ = false;
    if (!item) return {};
    // A snapshot the line tool left without its line is not this step's.
    pendingSnapshot_.reset();
    control_.commitPendingSnapshot(std::move(before), loadModuleText("IDS_UNDO_INSERT_ITEM"));
    control_.showNewItemProperties = true;
    item->setOwner(&control_);

    tavo::Rect rect = normalizedSpan(*pressPoint_, clientPoint);
    control_.clientToModelRect(rect);
    control_.clampAndSnapRect(spanned_, rect);
    tavo::Size minimum{};
    item->getMinimumSize(minimum);
    if (control_.isGridEnabled()) {
        minimum.cx = std::max(minimum.cx, control_.getGridStepX());
        minimum.cy = std::max(minimum.cy, control_.getGridStepY());
    }
    if (rect.width() < minimum.cx) rect.right = rect.left + minimum.cx;
    if (rect.height() < minimum.cy) rect.bottom = rect.top + minimum.cy;

    control_.setupNewItem(item.get());
    auto point = tavo::queryInterface<IRoutePointItem>(item.get());
    if (point) {
        point->setPointKind(kind);
        control_.setupNewItem(item.get());
    }
    item->setRect(rect);
    control_.placeAtTop(item.get());
    if (point) addRoutePointDefaults(item.get(), rect, kind);
    return item;
}

// --- ending the tool --------------------------------------------------------------------------------

void InsertionTools::cancel() {
    if (active_) {
        spanned_ = tavo::Rect{};
        lastPoint_.reset();
        active_ = false;
        control_.redraw(0);
        ReleaseCapture();
        SetCursor(LoadCursorW(HINSTANCE{}, IDC_ARROW));
    }
    if (newLine_) {
        tavo::InterfacePtr<ISchemaItem> line = tavo::queryInterface<ISchemaItem>(newLine_.get());
        auto& items = control_.items;
        auto held =
            std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.get() == line.get(); });
        if (line && held != items.end() && line->canBeDeleted()) {
            line->detachLines();
            if (IGraphicalSchema* shown = control_.getCurrentSchema()) {
                const std::int32_t index = shown->findElementIndex(line->getId());
                if (index >= 0) shown->removeElement(index);
            }
            items.erase(held);
            control_.itemIndex.invalidate();
        }
        newLine_.reset();
    }
    // The half-made line's snapshot goes too: no undo step is left behind.
    pendingSnapshot_.reset();
}

void InsertionTools::endLineTool() {
    if (newLine_) cancel();
}

void InsertionTools::endLineToolForKey(UINT key) {
    // The modifiers alone do nothing, and Esc ends the tool by itself.
    if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key == VK_ESCAPE) return;
    endLineTool();
}

// --- what a new route point starts with --------------------------------------------------------------

void InsertionTools::addRoutePointDefaults(ISchemaItem* item, const tavo::Rect& rect, std::int32_t kind) {
    const RoutePointKind* row = findRoutePointKind(kind);
    if (!row) return;
    const std::int32_t id = item->getId();
    for (const DefaultLine& line : row->defaultLines) {
        const orsa::BasicString title = line.titleKey ? loadModuleText(line.titleKey) : orsa::BasicString();
        control_.createConnectionLine(id, defaultLineRect(rect, line.port), line.port, title);
    }
    if (row->defaultTransitions == 0) return;
    if (auto transitions = tavo::queryInterface<ISwitchPointTransitions>(item)) {
        schemamodel::SwitchTransition transition;
        transition.backColor = tavo::Color(kTransitionColorKind, tavo::CompositeID{});
        for (std::int32_t i = 0; i < row->defaultTransitions; ++i) transitions->addTransition(transition, true);
    }
}

}  // namespace drafel
