// Replace all over a route map of 1 000 route points whose titles hold the search
// text once each, shown by a control of the loaded module: the replace form's run
// through the control's search session, one undo step for each replaced point. The
// runs alternate between two words, so that every run replaces at every point.
#include <benchmark/benchmark.h>

#include "LoadedModule.h"

#include <string>

#include "control/flowchart/FlowchartControl.h"
#include "documents/find/FindService.h"
#include "foundation/ComUtilities.h"
#include "module/ClassList.h"
#include "schemamodel/interfaces.h"

namespace {

using drafel::FlowchartControl;
using tavo::InterfacePtr;

constexpr int kPoints = 1000;

using drafel::bench::loadedProcess;

struct SearchedMap {
    SearchedMap() {
        loadedProcess().createObject(drafel::clsid::kFlowchartControl, IUnknown::iid, unknown.putVoid());
        control = static_cast<FlowchartControl*>(tavo::queryInterface<IPropertyProvider>(unknown.get()).get());
        drafel::createGraphicalSchema(schema);
        for (int i = 0; i < kPoints; ++i) {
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
};

void ReplaceAllOverAThousandPoints(benchmark::State& state) {
    static SearchedMap map;
    bool forth = true;
    int calls = 0;
    for (auto _ : state) {
        calls = forth ? map.replaceAll(u"order", u"sale") : map.replaceAll(u"sale", u"order");
        forth = !forth;
        benchmark::DoNotOptimize(calls);
    }
    state.counters["replaceCalls"] = calls;
}
BENCHMARK(ReplaceAllOverAThousandPoints)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
