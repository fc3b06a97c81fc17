// Select all on a control of 5 000 items, with the format band's state taken again
// (a device font realised per item) and the band's state queries after it, and
// align left on 5 000 shapes through the control (its undo snapshot included) and
// as the pure arithmetic alone.
#include <benchmark/benchmark.h>

#include "LoadedModule.h"

#include <memory>
#include <vector>

#include "control/flowchart/FlowchartControl.h"
#include "editing/arrange/ArrangeGeometry.h"
#include "editing/format/FormatService.h"
#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "gdi/recording_gdi.h"
#include "interfaces/CommandIds.h"
#include "module/ClassList.h"
#include "module/ModuleMain.h"
#include "pelta/metrics.h"
#include "platform/catalog.h"
#include "process/module.h"
#include "process/process.h"
#include "schemamodel/interfaces.h"
#include "services/command_state_script.h"
#include "services/ui_script.h"

namespace {

using drafel::FlowchartControl;
using tavo::InterfacePtr;

constexpr int kItems = 5000;

using drafel::bench::loadedProcess;

// A control showing 5 000 shapes in rows, none of them left of x 200.
struct Fixture {
    Fixture() {
        loadedProcess().createObject(drafel::clsid::kFlowchartControl, IUnknown::iid, unknown.putVoid());
        control = static_cast<FlowchartControl*>(tavo::queryInterface<IPropertyProvider>(unknown.get()).get());
        drafel::createGraphicalSchema(schema);
        for (int i = 0; i < kItems; ++i) {
            InterfacePtr<IItemModel> model;
            schema->createElement(model.put(), 0, 0, 0);
            const int x = 200 + (i % 100) * 150, y = (i / 100) * 90;
            model->setRect({x, y, x + 120, y + 60});
            model->setZOrder(i);
        }
        control->owner().setSchema(schema.get());
    }
    // The service's log grows by a line per realised font: it is emptied between runs.
    static void forgetLog() {
        if (platform::UIService* ui = platform::UIService::current()) ui->log().clear();
    }

    InterfacePtr<IUnknown> unknown;
    FlowchartControl* control = nullptr;
    InterfacePtr<IGraphicalSchema> schema;
};

Fixture& fixture() {
    static Fixture* made = new Fixture();
    loadedProcess();
    return *made;
}

void BM_SelectAll(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        f.control->selectAllItems();
        state.PauseTiming();
        Fixture::forgetLog();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_SelectAll)->Unit(benchmark::kMillisecond);

void BM_RefreshFormatState(benchmark::State& state) {
    Fixture& f = fixture();
    f.control->selectAllItems();
    for (auto _ : state) {
        f.control->refreshFormatState();
        state.PauseTiming();
        Fixture::forgetLog();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_RefreshFormatState)->Unit(benchmark::kMillisecond);

// The band asks the state of every format command once.
void BM_FormatStateQueries(benchmark::State& state) {
    Fixture& f = fixture();
    f.control->selectAllItems();
    auto* made = com::makeObject<platform::ScriptedCommandState>();
    InterfacePtr<ICommandUIState> held(static_cast<ICommandUIState*>(made));
    static_cast<ICommandUIState*>(made)->Release();
    const tavo::CompositeID commands[] = {
        drafel::kCmdBackColour,     drafel::kCmdTextColour,        drafel::kCmdLineColour,
        drafel::kCmdBackColourPalette, drafel::kCmdTextColourPalette, drafel::kCmdLineColourPalette,
        drafel::kCmdFontName,       drafel::kCmdFontSize,          drafel::kCmdBold,
        drafel::kCmdItalic,         drafel::kCmdUnderline,         drafel::kCmdTransparency,
        drafel::kCmdTextAlignCode0, drafel::kCmdTextAlignCode1,    drafel::kCmdTextAlignCode2};
    for (auto _ : state) {
        for (const tavo::CompositeID& command : commands) {
            made->reset();
            made->setCommand(command);
            f.control->handleCommand(2, CommandInvocation{command}, held.get());
        }
        state.PauseTiming();
        Fixture::forgetLog();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(commands)));
}
BENCHMARK(BM_FormatStateQueries)->Unit(benchmark::kMicrosecond);

// Align left through the control: its check and change passes, the undo snapshot
// of 5 000 items and the refresh after it. The history is emptied between runs.
void BM_AlignLeftCommand(benchmark::State& state) {
    Fixture& f = fixture();
    f.control->selectAllItems();
    f.control->currentItemId = static_cast<std::int32_t>(f.control->items.front()->getId());
    for (auto _ : state) {
        f.control->handleCommand(0, CommandInvocation{drafel::kCmdAlignLeft}, nullptr);
        state.PauseTiming();
        while (f.control->undoCount() > 0) f.control->dropOldestStep();
        Fixture::forgetLog();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_AlignLeftCommand)->Unit(benchmark::kMillisecond);

void BM_AlignRectsAlone(benchmark::State& state) {
    std::vector<tavo::Rect> rects;
    for (int i = 0; i < kItems; ++i) rects.push_back({(i % 100) * 150, (i / 100) * 90, (i % 100) * 150 + 120, 60});
    const tavo::Rect reference{100, 0, 220, 60};
    for (auto _ : state) {
        for (tavo::Rect rect : rects) {
            drafel::alignRectToReference(reference, rect, drafel::align::kLeft);
            benchmark::DoNotOptimize(rect);
        }
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_AlignRectsAlone)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
