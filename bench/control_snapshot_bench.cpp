// Taking and applying an undo snapshot of a control that shows a schema of 1 000 and
// 10 000 elements: the control's whole stored state is written, read back into the
// schema and the items are bound again, as every undo and redo does.
#include <benchmark/benchmark.h>

#include "LoadedModule.h"
#include "ShownSchema.h"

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

// The shown schema with what this benchmark asks of it.
struct Fixture : drafel::bench::ShownSchema {
    explicit Fixture(int count) : ShownSchema(count) {}

    InterfacePtr<drafel::UndoRecord> snapshot() {
        InterfacePtr<drafel::UndoRecord> record;
        control->createUndoRecord(record.put(), drafel::kSnapshotUndoRecordKind);
        return record;
    }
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
