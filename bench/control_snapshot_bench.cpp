// Taking and applying an undo snapshot of a control that shows a schema of 1 000 and
// 10 000 elements: the control's whole stored state is written, read back into the
// schema and the items are bound again, as every undo and redo does.
#include <benchmark/benchmark.h>

#include "LoadedModule.h"

#include <map>
#include <memory>

#include "control/flowchart/FlowchartControl.h"
#include "control/undo/SnapshotUndoRecord.h"
#include "module/ClassList.h"
#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "module/ModuleMain.h"
#include "gdi/recording_gdi.h"
#include "pelta/metrics.h"
#include "platform/catalog.h"
#include "process/module.h"
#include "process/process.h"
#include "schemamodel/interfaces.h"

namespace {

using drafel::FlowchartControl;
using tavo::InterfacePtr;

using drafel::bench::loadedProcess;

// A control showing `count` elements: decorations with lines between them, a few of
// them selected, the view scrolled.
struct Fixture {
    explicit Fixture(int count) {
        loadedProcess().createObject(drafel::clsid::kFlowchartControl, IUnknown::iid, unknown.putVoid());
        control = static_cast<FlowchartControl*>(tavo::queryInterface<IPropertyProvider>(unknown.get()).get());

        drafel::createGraphicalSchema(schema);
        for (int i = 0; i < count; ++i) {
            InterfacePtr<IItemModel> model;
            schema->createElement(model.put(), i % 2, 0, 0);
            const int x = (i % 100) * 150, y = (i / 100) * 90;
            model->setRect({x, y, x + 120, y + 60});
            model->setZOrder(i);
            if (auto line = tavo::queryInterface<ILineModel>(model.get())) {
                line->setBeginLink({i, 3});
                line->setEndItemId(i + 2);
                line->setPoints({{x, y + 30}, {x + 150, y + 30}});
            }
        }
        control->owner().setSchema(schema.get());
        for (std::int32_t id : {1, 3, 5}) control->addToSelection(control->findItemById(id).get());
        control->scrollPos = {40, 80};
    }

    InterfacePtr<drafel::UndoRecord> snapshot() {
        InterfacePtr<drafel::UndoRecord> record;
        control->createUndoRecord(record.put(), drafel::kSnapshotUndoRecordKind);
        return record;
    }

    InterfacePtr<IUnknown> unknown;
    FlowchartControl* control = nullptr;
    InterfacePtr<IGraphicalSchema> schema;
};

// One control per size, made on first use and kept to the end of the run.
Fixture& fixture(int count) {
    static std::map<int, std::unique_ptr<Fixture>>* made = new std::map<int, std::unique_ptr<Fixture>>();
    loadedProcess();
    auto& f = (*made)[count];
    if (!f) f = std::make_unique<Fixture>(count);
    return *f;
}

void BM_TakeSnapshot(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Fixture& f = fixture(count);
    for (auto _ : state) benchmark::DoNotOptimize(f.snapshot());
    state.SetItemsProcessed(state.iterations() * count);
    state.SetComplexityN(count);
}
BENCHMARK(BM_TakeSnapshot)->Arg(1000)->Arg(10000)->Complexity()->Unit(benchmark::kMillisecond);

// Each apply swaps the control's state with the record's, so the iterations go back
// and forth between two states of the same size.
void BM_ApplySnapshot(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Fixture& f = fixture(count);
    InterfacePtr<drafel::UndoRecord> record = f.snapshot();
    for (auto _ : state) record->apply(*f.control);
    state.SetItemsProcessed(state.iterations() * count);
    state.SetComplexityN(count);
}
BENCHMARK(BM_ApplySnapshot)->Arg(1000)->Arg(10000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
