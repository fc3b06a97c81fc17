// A schema document of 10 000 elements (decorations with lines between them): read
// from its stored form, compared with a copy whose last element was renamed, and
// written, as the platform opens, compares and saves documents.
#include <benchmark/benchmark.h>

#include "LoadedModule.h"

#include <memory>

#include "control/base/StateBlocks.h"
#include "documents/document/SchemaDocument.h"
#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "gdi/recording_gdi.h"
#include "interfaces/ClassIds.h"
#include "module/ModuleMain.h"
#include "pelta/metrics.h"
#include "platform/catalog.h"
#include "process/module.h"
#include "process/process.h"
#include "schemamodel/interfaces.h"
#include "services/comparison.h"
#include "tavo/url.h"

namespace {

using tavo::InterfacePtr;

using drafel::bench::loadedProcess;

// Equal colours, and texts a report could show.
class Comparer : public com::ComObjectRoot, public IValueComparer, public IDifferenceCollector {
  public:
    // Both interface bases are listed, and the end marker must stay last because the table carries
    // no length.
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<Comparer, IValueComparer>(),
                                                  com::entry<Comparer, IDifferenceCollector>(), com::endOfMap()};
        return map;
    }
    bool colorsEqual(const tavo::Color& a, const tavo::Color& b) override { return a == b; }
    // The describe methods leave their text arguments as the caller passed them.
    void describeColors(std::int32_t, std::int32_t, const tavo::Color&, const tavo::Color&, orsa::BasicString&,
                        orsa::BasicString&, orsa::BasicString&, IUnknown*) override {}
    bool fontsEqual(const tavo::Font& a, const tavo::Font& b) override { return a == b; }
    void describeFonts(std::int32_t, std::int32_t, const tavo::Font&, const tavo::Font&, orsa::BasicString&,
                       orsa::BasicString&, orsa::BasicString&, IUnknown*) override {}
    bool bordersEqual(const tavo::TqBorder& a, const tavo::TqBorder& b) override { return a == b; }
    void describeBorders(std::int32_t, std::int32_t, const tavo::TqBorder&, const tavo::TqBorder&,
                         orsa::BasicString&, orsa::BasicString&, orsa::BasicString&, IUnknown*) override {}
    void getPropertyLabel(std::int32_t, orsa::BasicString& text) override { text = u"label"; }
    void getStandardPropertyLabel(std::int32_t, orsa::BasicString& text) override { text = u"label"; }
    // The two values give different texts, so a changed flag still reads differently on its two
    // sides.
    void getBoolText(bool value, orsa::BasicString& text) override { text = value ? u"yes" : u"no"; }
    void getNoteText(std::int32_t, orsa::BasicString& text) override { text = u"note"; }
};

// Counts the nodes of the tree.
class CountingReport : public com::ComObjectRoot, public IDifferenceReport {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<CountingReport, IDifferenceReport>(), com::endOfMap()};
        return map;
    }
    void getCaptionText(std::int32_t, orsa::BasicString& text) override { text = u"caption"; }
    void getMarkText(std::int32_t, orsa::BasicString& text) override { text = u"!"; }
    // A node is counted when it begins and not again in endNode, so nesting doesn't change the
    // total.
    void beginNode(const orsa::BasicString&, const tavo::TqPicture&) override { ++nodes; }
    // Counts as one node however many lines it is given.
    void addLinesNode(const orsa::BasicString&, const tavo::TqPicture&, const std::vector<orsa::BasicString>&) override {
        ++nodes;
    }
    void endNode() override {}
    // Runs on over all comparisons made with this report; nothing resets it, so a reader must
    // divide by the number of runs.
    long nodes = 0;
};

// Goes through loadedProcess() first, so the module is loaded and its process is current before
// the class is asked for.
InterfacePtr<IDocument> newDocument() {
    InterfacePtr<IDocument> document;
    loadedProcess().createObject(drafel::clsid::kSchemaDocument, IDocument::iid, document.putVoid());
    return document;
}

// An unchecked downcast: it holds only for documents of the schema document class, which is what
// newDocument() creates. The result is borrowed and lives no longer than the caller's pointer.
drafel::SchemaDocument& documentOf(IDocument* document) { return *static_cast<drafel::SchemaDocument*>(document); }

// The stored form of `count` elements.
std::string storedSchema(int count) {
    auto document = newDocument();
    // The reference is used only while `document` is held, which it is until the function returns.
    IGraphicalSchema& schema = *documentOf(document.get()).schema();
    for (int i = 0; i < count; ++i) {
        InterfacePtr<IItemModel> model;
        // The second argument alternates 0 and 1, so even i gives a decoration and odd i a line.
        schema.createElement(model.put(), i % 2, 0, 0);
        const int x = (i % 100) * 150, y = (i / 100) * 90;
        model->setRect({x, y, x + 120, y + 60});
        // The index makes each name unique, from Element0 up to Element9999 for 10 000 elements,
        // so a single rename changes a single name.
        model->setName(orsa::fromUtf8("Element" + std::to_string(i)));
    }
    auto block = drafel::stateblocks::newBlock(platform::kScratchMemoryBlockClass);
    document->saveTo(block.get());
    // The text is returned as a string of its own, since the block and the document both end here.
    return drafel::stateblocks::contents(*block);
}

// Each call fills a new document from the text, so two documents made from the same text can be
// changed independently.
InterfacePtr<IDocument> documentFrom(const std::string& stored) {
    auto document = newDocument();
    auto block = drafel::stateblocks::blockWith(platform::kScratchMemoryBlockClass, stored.data(), stored.size());
    document->loadFrom(block.get());
    return document;
}

// Built on the first call and kept for the rest of the run, so the benchmarks all start from the
// same text.
const std::string& stored() {
    static const std::string text = storedSchema(10000);
    return text;
}

void BM_OpenDocument(benchmark::State& state) {
    for (auto _ : state) {
        // One iteration covers creating the document, loading it and releasing it at the end of
        // the loop body.
        auto document = documentFrom(stored());
        benchmark::DoNotOptimize(document.get());
    }
}
BENCHMARK(BM_OpenDocument)->Unit(benchmark::kMillisecond);

void BM_CompareDocuments(benchmark::State& state) {
    // Both sides come from the same text, so the rename below is the only change made between
    // them. All of this is set up ahead of the timed loop.
    auto mine = documentFrom(stored());
    auto theirs = documentFrom(stored());
    IGraphicalSchema& schema = *documentOf(theirs.get()).schema();
    InterfacePtr<IItemModel> last;
    // Indexes start at 0, so with 10 000 elements this fetches index 9999.
    schema.getElement(last.put(), schema.getElementCount() - 1);
    last->setName(u"Renamed");
    // makeObject hands over an object that already carries one reference; adopt takes that one
    // over without adding another, which would keep the object from being freed. The cast picks
    // one of the two interface bases.
    auto comparer = InterfacePtr<IValueComparer>::adopt(static_cast<IValueComparer*>(com::makeObject<Comparer>()));
    // Held by its concrete type so that `nodes` can be read after the loop.
    auto report = InterfacePtr<CountingReport>::adopt(com::makeObject<CountingReport>());
    tavo::LocaleKeySet languages;
    for (auto _ : state) {
        // A new list for each run, so differences don't pile up from one iteration to the next.
        std::vector<drafel::DifferenceLine> lines;
        documentOf(mine.get()).listDifferences(theirs.get(), comparer.get(), report.get(), languages, lines);
    }
    // The average per comparison: 12 nodes after 4 iterations give 3. Both operands are converted
    // first, so the division keeps its fraction.
    state.counters["nodes"] = static_cast<double>(report->nodes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CompareDocuments)->Unit(benchmark::kMillisecond);

void BM_SaveDocument(benchmark::State& state) {
    // Loaded once ahead of the loop, so the iterations time only the saving and the block it goes
    // to.
    auto document = documentFrom(stored());
    for (auto _ : state) {
        // A new block each time, so every save starts with an empty target and the output doesn't
        // grow over the run.
        auto block = drafel::stateblocks::newBlock(platform::kScratchMemoryBlockClass);
        document->saveTo(block.get());
        benchmark::DoNotOptimize(block.get());
    }
}
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
