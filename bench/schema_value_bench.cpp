// The script's GetSchema and SetSchema on a control that shows a schema of 1 000 and
// 10 000 elements: each copies the whole schema through its stored form (written to a
// memory block and read into a new schema object); SetSchema also binds the copy's
// items to the control.
#include <benchmark/benchmark.h>

#include "LoadedModule.h"
#include "ShownSchema.h"

#include <map>
#include <memory>

#include "control/flowchart/FlowchartControl.h"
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

    InterfacePtr<IGraphicalSchemaValue> getSchema() {
        InterfacePtr<IGraphicalSchemaValue> value;
        control->owner().getSchemaValue(value.put());
        return value;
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

void BM_GetSchema(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Fixture& f = fixture(count);
    for (auto _ : state) benchmark::DoNotOptimize(f.getSchema());
    state.SetItemsProcessed(state.iterations() * count);
    state.SetComplexityN(count);
}
BENCHMARK(BM_GetSchema)->Arg(1000)->Arg(10000)->Complexity()->Unit(benchmark::kMillisecond);

// The same value set again and again: every call copies its schema anew.
void BM_SetSchema(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Fixture& f = fixture(count);
    const InterfacePtr<IGraphicalSchemaValue> value = f.getSchema();
    const tavo::Value held(static_cast<IUnknown*>(value.get()));
    for (auto _ : state) f.control->owner().setSchemaValue(held);
    state.SetItemsProcessed(state.iterations() * count);
    state.SetComplexityN(count);
}
BENCHMARK(BM_SetSchema)->Arg(1000)->Arg(10000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
