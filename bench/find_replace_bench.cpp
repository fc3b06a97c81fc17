// Replace all over a route map of 100, 1 000 and 5 000 route points whose titles hold
// the search text once each, shown by a control of the loaded module: the replace
// form's run through the control's search session, one undo step for each replaced
// point. The runs alternate between two words, so that every run replaces at every
// point; a run should cost about what the map costs, so the figures grow with the
// number of points and not with its square.
#include <benchmark/benchmark.h>

#include "LoadedModule.h"

#include <map>
#include <memory>
#include <string>

#include "control/flowchart/FlowchartControl.h"
#include "documents/find/FindService.h"
#include "foundation/ComUtilities.h"
#include "module/ClassList.h"
#include "schemamodel/interfaces.h"

namespace {

using drafel::FlowchartControl;
using tavo::InterfacePtr;

using drafel::bench::loadedProcess;

struct SearchedMap {
    explicit SearchedMap(int points) {
        loadedProcess().createObject(drafel::clsid::kFlowchartControl, IUnknown::iid, unknown.putVoid());
        control = static_cast<FlowchartControl*>(tavo::queryInterface<IPropertyProvider>(unknown.get()).get());
        drafel::createGraphicalSchema(schema);
        for (int i = 0; i < points; ++i) {
            InterfacePtr<IItemModel> model;
            schema->createElement(model.put(), 2 + i % 9, 0, 0);
            const int x = (i % 40) * 160, y = (i / 40) * 120;
            model->setRect({x, y, x + 80, y + 64});
            tavo::LocalWString title;
            title.setString(u"en", orsa::fromUtf8("Point " + std::to_string(i) + " order"));
            model->setTitleText(title);
        }
        control->flowchartMode = false;
        control->owner().setSchema(schema.get());
        find = control->editingServices.find<drafel::FindService>();
    }

    // One replace-all run as the replace form starts it; the number of replace calls.
    int replaceAll(const char16_t* text, const char16_t* replacement) {
        drafel::SearchSession& session = find->session();
        control->ensureSearchProvider();
        const auto provider = tavo::queryInterface<drafel::ISearchableTexts>(control->searchProvider.get());
        session.setParameters(SearchParameters::forText(text, kSearchItemSteps), provider.get());
        session.reset();
        session.beginReplaceAll();
        bool done = false;
        int calls = 0;
        while (session.replace(replacement, 1, done) && !done) ++calls;
        return calls;
    }

    InterfacePtr<IUnknown> unknown;
    FlowchartControl* control = nullptr;
    InterfacePtr<IGraphicalSchema> schema;
    drafel::FindService* find = nullptr;
    // The titles hold "order" (else "sale"): the next run replaces it.
    bool forth = true;
};

// One map per size, kept over the runs and never destroyed: the loaded module and
// its process outlive every benchmark, so nothing is torn down at exit.
SearchedMap& mapOf(int points) {
    static auto* maps = new std::map<int, std::unique_ptr<SearchedMap>>();
    auto& map = (*maps)[points];
    if (!map) map = std::make_unique<SearchedMap>(points);
    return *map;
}

void ReplaceAll(benchmark::State& state) {
    SearchedMap& map = mapOf(static_cast<int>(state.range(0)));
    int calls = 0;
    for (auto _ : state) {
        calls = map.forth ? map.replaceAll(u"order", u"sale") : map.replaceAll(u"sale", u"order");
        map.forth = !map.forth;
        benchmark::DoNotOptimize(calls);
    }
    state.counters["replaceCalls"] = calls;
}
BENCHMARK(ReplaceAll)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
