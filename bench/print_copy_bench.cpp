// Copying 1 000 selected items to the clipboard (the private stream, the texts and the
// bitmap), pasting them back into the same control (the undo of each paste is not
// timed), and printing a schema of 100 pages (ten across, ten down) through the print
// service and the stand-in's print service, pages drawn but not written as files.
#include <benchmark/benchmark.h>

#include <memory>

#include "control/flowchart/FlowchartControl.h"
#include "editing/clipboard/ClipboardService.h"
#include "editing/print/PrintService.h"
#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "gdi/recording_gdi.h"
#include "interfaces/CommandIds.h"
#include "module/ClassList.h"
#include "module/ModuleMain.h"
#include "pelta/metrics.h"
#include "pelta/printing.h"
#include "platform/catalog.h"
#include "process/module.h"
#include "process/process.h"
#include "schemamodel/interfaces.h"
#include "win/clipboard.h"

namespace {

using drafel::FlowchartControl;
using tavo::InterfacePtr;

struct LoadedModule {
    LoadedModule() {
        pelta::setContextDPI(96);
        drafel::moduleVirtualGdi = &platform::processGdi();
        process = platform::createStandardProcess();
        drafel::processAttach();
        drafel::moduleMain(process.get(), &registrar, drafel::kLoadModule);
        pelta::PrinterEntry printer;
        printer.name = u"Bench";
        pelta::Printers::instance().install(printer, true);
    }
    TIKO_ClassRegistrar registrar;
    std::unique_ptr<TIKO_Process> process;
};

TIKO_Process& loadedProcess() {
    static LoadedModule module;
    tavo::set_current_process(module.process.get());
    return *module.process;
}

// A control showing `count` decorations on a grid of `columns`, `step` model units apart.
struct Fixture {
    Fixture(int count, int columns, int stepX, int stepY) {
        loadedProcess().createObject(drafel::clsid::kFlowchartControl, IUnknown::iid, unknown.putVoid());
        control = static_cast<FlowchartControl*>(tavo::queryInterface<IPropertyProvider>(unknown.get()).get());
        drafel::createGraphicalSchema(schema);
        for (int i = 0; i < count; ++i) {
            InterfacePtr<IItemModel> model;
            schema->createElement(model.put(), 0, 0, 0);
            const int x = (i % columns) * stepX, y = (i / columns) * stepY;
            model->setRect({x, y, x + 120, y + 60});
            model->setZOrder(i);
        }
        control->owner().setSchema(schema.get());
    }
    InterfacePtr<IUnknown> unknown;
    FlowchartControl* control = nullptr;
    InterfacePtr<IGraphicalSchema> schema;
};

void BM_CopyItems(benchmark::State& state) {
    Fixture fixture(static_cast<int>(state.range(0)), 40, 150, 90);
    fixture.control->selectAllItems();
    auto* clipboard = fixture.control->editingServices.find<drafel::ClipboardService>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(clipboard->copySelectionToClipboard());
    }
    win::resetClipboard();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CopyItems)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_PasteItems(benchmark::State& state) {
    Fixture fixture(static_cast<int>(state.range(0)), 40, 150, 90);
    fixture.control->selectAllItems();
    auto* clipboard = fixture.control->editingServices.find<drafel::ClipboardService>();
    clipboard->copySelectionToClipboard();
    for (auto _ : state) {
        clipboard->pasteFromClipboard();
        state.PauseTiming();
        fixture.control->executeUndo();
        state.ResumeTiming();
    }
    win::resetClipboard();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PasteItems)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_PrintPages(benchmark::State& state) {
    // A printable width of the default printer is 4760 pixels, 761 model units at
    // 600 DPI; ten pages across and down with one item in each.
    Fixture fixture(100, 10, 762, 1091);
    auto* print = fixture.control->editingServices.find<drafel::PrintService>();
    for (auto _ : state) {
        print->executePrintCommand(CommandInvocation{drafel::kCmdPrint, 0});
    }
    state.counters["pages"] = print->printScale().pageCount;
}
// The recording printer keeps every job, so a few rounds are enough.
BENCHMARK(BM_PrintPages)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
