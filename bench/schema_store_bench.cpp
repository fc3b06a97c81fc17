// Saving and loading a schema of 10 000 elements through the platform's stream
// objects, as every undo snapshot does.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "com/class_factory.h"
#include "platform/catalog.h"
#include "process/process.h"
#include "schemamodel/interfaces.h"
#include "tavo/interface_ptr.h"
#include "tavo/stream_objects.h"
#include "tavo/text.h"

namespace {

using tavo::InterfacePtr;

// A view that binds to its model as the editor's items do, and nothing more.
class BenchView : public com::ComObjectRoot, public IItemModelBinding {
  public:
    // The table is static, so the returned pointer stays valid after the call. Another interface
    // has to be listed before the closing entry.
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<BenchView, IItemModelBinding>(), com::endOfMap()};
        return map;
    }
    // Gives back the reference that comes with the model and keeps a bare pointer, so the view
    // does not keep its model alive. Null just clears the pointer.
    void setModel(IItemModel* model) override {
        model_ = model;
        if (model) model->Release();
    }
    void bindTextsToMainLanguage() override {}
    void unbindTextsFromMainLanguage() override {}
    void getModel(IItemModel** model) override {
        *model = model_;
        // The caller gets a reference of its own, as COM out parameters require; with no model
        // bound it gets null.
        if (model_) model_->AddRef();
    }

  private:
    IItemModel* model_ = nullptr;
};

template <class I>
InterfacePtr<I> make(TIKO_Process& process, const GUID& clsid) {
    InterfacePtr<I> object;
    process.createObject(clsid, I::iid, object.putVoid());
    return object;
}

// A process with views for every kind and a schema of `count` elements: route
// points with titles and lines between them.
struct Fixture {
    explicit Fixture(int count) : process(platform::createStandardProcess()) {
        // View classes are registered before the schema is made and filled, each with a factory of
        // its own.
        for (const GUID& clsid : schemamodel::kViewClasses) {
            IClassFactory* factory = com::makeObject<com::ClassFactory>(&com::createInstance<BenchView>);
            ClassRegistration record;
            record.clsid = clsid;
            process->registerClass(record, factory);
            // Gives back the loop's own reference, which is no longer needed once the class is
            // registered.
            factory->Release();
        }
        schema = make<IGraphicalSchema>(*process, schemamodel::kGraphicalSchemaClass);
        for (int i = 0; i < count; ++i) {
            // Odd elements are lines, even ones run through nine kinds of point: i = 0 gives
            // kEntryPoint, i = 16 gives kEntryPoint + 8, and i = 18 starts again at kEntryPoint.
            const std::int32_t kind = i % 2 ? schemamodel::kLine : schemamodel::kEntryPoint + (i / 2) % 9;
            InterfacePtr<IItemModel> model;
            schema->createElement(model.put(), kind, 0, 0);
            model->setRect({i, i, i + 120, i + 60});
            tavo::LocalWString title;
            title.setString(u"en", tavo::widen(("Step " + std::to_string(i)).c_str()));
            title.setString(u"ru", tavo::widen(("Шаг " + std::to_string(i)).c_str()));
            model->setTitleText(title);
            // Only elements that answer ILineModel get ends and a path. The line made at i = 3
            // runs from item id 3 to id 5 through three points with one bend.
            if (auto line = tavo::queryInterface<ILineModel>(model.get())) {
                line->setBeginLink({i, 0});
                line->setEndItemId(i + 2);
                line->setPoints({{i, i}, {i + 50, i}, {i + 50, i + 80}});
            }
        }
        // Taken once the schema is full: the input of every load and the byte count both
        // benchmarks report.
        text = save();
    }

    std::string save() {
        auto block = make<IMemoryBlock>(*process, platform::kMemoryBlockClass);
        auto writer = make<IStreamBinding>(*process, platform::kListStreamWriterClass);
        writer->bind(block.get());
        tavo::queryInterface<IListStreamPersist>(schema.get())
            ->save(tavo::queryInterface<IListOutStreamHolder>(writer.get()).get());
        // The writer is closed before the block's size is taken, so the string is sized for the
        // finished output.
        writer->close();
        std::string stored(block->getSize(), '\0');
        // Writing leaves the block's position at the end; reading starts from the front only after
        // this.
        block->rewind();
        block->read(stored.data(), stored.size());
        return stored;
    }

    // Loads into the fixture's own schema, which already holds elements. The block and reader are
    // new on each call, so their creation and the copy of the text count in the measured time.
    void load(const std::string& stored) {
        auto block = make<IMemoryBlock>(*process, platform::kMemoryBlockClass);
        block->write(stored.data(), stored.size());
        block->rewind();
        auto reader = make<IStreamBinding>(*process, platform::kListStreamReaderClass);
        reader->bind(block.get());
        tavo::queryInterface<IListStreamPersist>(schema.get())
            ->load(tavo::queryInterface<IListInStreamHolder>(reader.get()).get());
        reader->close();
    }

    // Declared before the schema, so it is destroyed after it: members go in reverse order, and
    // the schema is released while its process still exists.
    std::unique_ptr<TIKO_Process> process;
    InterfacePtr<IGraphicalSchema> schema;
    std::string text;
};

// One schema per size, made on first use (a process is current only while its
// benchmark runs).
Fixture& fixture(int count) {
    static std::map<int, std::unique_ptr<Fixture>> made;
    auto& f = made[count];
    if (!f) f = std::make_unique<Fixture>(count);
    // Set on every call, not just the first, because the benchmark before may have used another
    // size and so another process.
    tavo::set_current_process(f->process.get());
    return *f;
}

void BM_SaveSchema(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Fixture& f = fixture(count);
    // The fixture is built above the loop, so filling the schema is not timed.
    for (auto _ : state) benchmark::DoNotOptimize(f.save());
    state.SetItemsProcessed(state.iterations() * count);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(f.text.size()));
    state.SetComplexityN(count);
}
// 10 000 elements is the size to report; the others show the growth.
BENCHMARK(BM_SaveSchema)->Arg(10000)->Arg(1000)->Arg(2500)->Arg(5000)->Arg(20000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_LoadSchema(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Fixture& f = fixture(count);
    for (auto _ : state) f.load(f.text);
    state.SetItemsProcessed(state.iterations() * count);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(f.text.size()));
    state.SetComplexityN(count);
}
BENCHMARK(BM_LoadSchema)->Arg(10000)->Arg(1000)->Arg(2500)->Arg(5000)->Arg(20000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
