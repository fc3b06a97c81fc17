// A route map of 1 000 route points of the nine kinds, each joined to the next by a
// connection line, shown by a control of the loaded module: one step of a drag of 50
// points (their frames move and their lines are laid anew), and the check of the
// whole map as the check command runs it.
#include <benchmark/benchmark.h>

#include "LoadedModule.h"

#include <memory>
#include <vector>

#include "control/flowchart/FlowchartControl.h"
#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "gdi/recording_gdi.h"
#include "module/ClassList.h"
#include "module/ModuleMain.h"
#include "pelta/metrics.h"
#include "platform/catalog.h"
#include "process/module.h"
#include "process/process.h"
#include "schemamodel/interfaces.h"
#include "services/ui_script.h"

namespace {

using drafel::FlowchartControl;
using tavo::InterfacePtr;

constexpr int kPoints = 1000;
constexpr int kDragged = 50;

using drafel::bench::loadedProcess;

struct RouteMap {
    RouteMap() {
        loadedProcess().createObject(drafel::clsid::kFlowchartControl, IUnknown::iid, unknown.putVoid());
        control = static_cast<FlowchartControl*>(tavo::queryInterface<IPropertyProvider>(unknown.get()).get());
        drafel::createGraphicalSchema(schema);
        std::vector<std::int32_t> ids;
        for (int i = 0; i < kPoints; ++i) {
            InterfacePtr<IItemModel> model;
            schema->createElement(model.put(), 2 + i % 9, 0, 0);
            const int x = (i % 40) * 160, y = (i / 40) * 120;
            model->setRect({x, y, x + 80, y + 64});
            ids.push_back(model->getId());
        }
        for (int i = 0; i + 1 < kPoints; ++i) {
            InterfacePtr<IItemModel> model;
            schema->createElement(model.put(), 1, 0, 0);
            auto line = tavo::queryInterface<ILineModel>(model.get());
            line->setBeginLink({ids[i], 3});
            line->setBeginPort(3);
            line->setEndItemId(ids[i + 1]);
            line->setEndPort(1);
            const int x = (i % 40) * 160, y = (i / 40) * 120;
            line->setPoints({{x + 80, y + 32}, {x + 160, y + 32}});
        }
        control->flowchartMode = false;
        control->owner().setSchema(schema.get());
        for (int i = 0; i < kDragged; ++i) dragged.push_back(control->findItemById(ids[i * 7]));
    }

    // The points move by `step`; every line they hold is marked and laid anew.
    void dragStep(const tavo::Point& step) {
        for (auto& item : dragged) {
            tavo::Rect frame{};
            item->getRect(frame);
            item->setRect(frame.offsetBy(step));
        }
        control->updatePendingLines(~std::uint32_t{0}, true);
    }

    InterfacePtr<IUnknown> unknown;
    FlowchartControl* control = nullptr;
    InterfacePtr<IGraphicalSchema> schema;
    std::vector<InterfacePtr<drafel::ISchemaItem>> dragged;
};

RouteMap& routeMap() {
    static RouteMap* map = new RouteMap();
    loadedProcess();
    return *map;
}

// Back and forth, so that every step moves the points by the same distance.
void BM_DragFiftyPoints(benchmark::State& state) {
    RouteMap& map = routeMap();
    int direction = 1;
    for (auto _ : state) {
        map.dragStep({10 * direction, 4 * direction});
        direction = -direction;
    }
    state.SetItemsProcessed(state.iterations() * kDragged);
}
BENCHMARK(BM_DragFiftyPoints)->Unit(benchmark::kMillisecond);

void BM_CheckRouteMap(benchmark::State& state) {
    RouteMap& map = routeMap();
    for (auto _ : state) {
        map.control->routeMapCheck.checkRouteMap();
        platform::UIService::current()->log().clear();
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_CheckRouteMap)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
