// Editing a large flowchart in the control: N decorations 80 × 40 in rows of 100, a
// decorative line from each to its right neighbour, z-order stored by position, as
// the examples store it (N = 1 000, 5 000, 10 000; 10 000 decorations make 19 900
// elements). The control is shown in a window of 800 × 600.
//
// - Open: binding the stored schema in the control (the stored text is read into a
//   fresh schema outside the timing).
// - Drop: the end of a drag of 50 selected decorations with their 100 lines: the
//   move, its undo step and the re-routing of the lines.
// - Undo, Redo: of that drop.
// - Snapshot: taking one undo snapshot of the control's whole state.
// - DragStep: one move of the platform's drag loop over the same selection
//   (feedback and the repaint it causes), averaged over a loop of 200 moves.
// - Repaint: painting the whole view.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "control/flowchart/FlowchartControl.h"
#include "control/flowchart/drag/DragGesture.h"
#include "module/ClassList.h"
#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "gdi/recording_gdi.h"
#include "module/ModuleMain.h"
#include "pelta/input_state.h"
#include "pelta/metrics.h"
#include "pelta/window.h"
#include "platform/catalog.h"
#include "platform/input.h"
#include "process/module.h"
#include "process/process.h"
#include "schemamodel/interfaces.h"
#include "services/ui_script.h"
#include "tavo/stream_objects.h"
#include "win/user.h"

namespace {

using drafel::FlowchartControl;
using tavo::InterfacePtr;

constexpr std::int32_t kWidth = 80, kHeight = 40, kPitchX = 120, kPitchY = 80, kPerRow = 100;
constexpr std::int32_t kMargin = 40;
constexpr tavo::Rect kControlRect{0, 0, 800, 600};
constexpr int kMovesPerDrag = 200;

// One process with the module loaded, for all sizes, as the platform loads it once.
struct LoadedModule {
    LoadedModule() {
        pelta::setContextDPI(96);
        drafel::moduleVirtualGdi = &platform::processGdi();
        process = platform::createStandardProcess();
        drafel::processAttach();
        drafel::moduleMain(process.get(), &registrar, drafel::kLoadModule);
        parent.attach(HWND{}, pelta::AttachOptions{RECT{100, 50, 900, 650}, true, false});
    }
    TIKO_ClassRegistrar registrar;
    std::unique_ptr<TIKO_Process> process;
    pelta::Window parent;
};

LoadedModule& loadedModule() {
    static LoadedModule* module = new LoadedModule();
    tavo::set_current_process(module->process.get());
    return *module;
}

template <class I>
InterfacePtr<I> make(const GUID& clsid) {
    InterfacePtr<I> object;
    loadedModule().process->createObject(clsid, I::iid, object.putVoid());
    return object;
}

std::string saveSchema(IGraphicalSchema& schema) {
    auto block = make<IMemoryBlock>(platform::kMemoryBlockClass);
    auto writer = make<IStreamBinding>(platform::kListStreamWriterClass);
    writer->bind(block.get());
    tavo::queryInterface<IListStreamPersist>(&schema)->save(
        tavo::queryInterface<IListOutStreamHolder>(writer.get()).get());
    writer->close();
    std::string stored(block->getSize(), '\0');
    block->rewind();
    block->read(stored.data(), stored.size());
    return stored;
}

InterfacePtr<IGraphicalSchema> loadSchema(const std::string& stored) {
    InterfacePtr<IGraphicalSchema> schema;
    drafel::createGraphicalSchema(schema);
    auto block = make<IMemoryBlock>(platform::kMemoryBlockClass);
    block->write(stored.data(), stored.size());
    block->rewind();
    auto reader = make<IStreamBinding>(platform::kListStreamReaderClass);
    reader->bind(block.get());
    tavo::queryInterface<IListStreamPersist>(schema.get())
        ->load(tavo::queryInterface<IListInStreamHolder>(reader.get()).get());
    reader->close();
    return schema;
}

tavo::Rect decorationFrame(int n) {
    const std::int32_t x = kMargin + (n % kPerRow) * kPitchX, y = kMargin + (n / kPerRow) * kPitchY;
    return {x, y, x + kWidth, y + kHeight};
}

// The stored text of the flowchart of `count` decorations.
std::string storedFlowchart(int count) {
    InterfacePtr<IGraphicalSchema> schema;
    drafel::createGraphicalSchema(schema);
    InterfacePtr<IViewProperties> view;
    drafel::createViewProperties(view);
    view->setZOrderMode(0);
    schema->setExtension(view.get());
    std::vector<std::int32_t> ids;
    std::int32_t z = 0;
    for (int n = 0; n < count; ++n) {
        InterfacePtr<IItemModel> model;
        schema->createElement(model.put(), schemamodel::kDecoration, 0, 0);
        model->setRect(decorationFrame(n));
        model->setZOrder(z++);
        ids.push_back(model->getId());
    }
    for (int n = 0; n + 1 < count; ++n) {
        if ((n + 1) % kPerRow == 0) continue;
        InterfacePtr<IItemModel> model;
        schema->createElement(model.put(), schemamodel::kLine, 0, 1);
        model->setZOrder(z++);
        auto line = tavo::queryInterface<ILineModel>(model.get());
        const tavo::Rect a = decorationFrame(n), b = decorationFrame(n + 1);
        line->setDecorative(true);
        line->setBeginLink({ids[n], 3});
        line->setBeginPort(3);
        line->setEndItemId(ids[n + 1]);
        line->setEndPort(1);
        line->setPoints({{a.right, a.center().y}, {b.left, b.center().y}});
    }
    return saveSchema(*schema);
}

// A control in a window showing the flowchart of `count` decorations, with 50 of
// them selected (every other one of the first 50 columns of the first two rows, so
// that each has two lines of its own).
struct Fixture {
    explicit Fixture(int count) : stored(storedFlowchart(count)) {
        loadedModule().process->createObject(drafel::clsid::kFlowchartControl, IUnknown::iid, unknown.putVoid());
        control = static_cast<FlowchartControl*>(tavo::queryInterface<IPropertyProvider>(unknown.get()).get());
        control->attach(loadedModule().parent.hwnd());
        control->moveTo(kControlRect);
        pelta::setInputWindow(control->hwnd());
        open();
    }

    void open() {
        schema = loadSchema(stored);
        control->owner().setSchema(schema.get());
        select();
    }

    void select() {
        control->clearSelection();
        for (int row = 0; row < 2; ++row)
            for (int column = 1; column < 50; column += 2)
                control->addToSelection(control->findItemById(row * kPerRow + column + 1).get());
    }

    // The client point at the middle of the first selected decoration.
    tavo::Point grip() const {
        const tavo::Rect r = decorationFrame(1);
        return {r.center().x, r.center().y};
    }

    std::string stored;
    // What making the control and opening the flowchart added to the resident size.
    double residentGrowth = 0;
    InterfacePtr<IUnknown> unknown;
    FlowchartControl* control = nullptr;
    InterfacePtr<IGraphicalSchema> schema;
};

// The resident size of the process in megabytes.
double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4096.0 / (1024.0 * 1024.0);
}

Fixture& fixture(int count) {
    static auto* made = new std::map<int, std::unique_ptr<Fixture>>();
    loadedModule();
    auto& f = (*made)[count];
    if (!f) {
        const double before = residentMegabytes();
        f = std::make_unique<Fixture>(count);
        f->residentGrowth = residentMegabytes() - before;
    }
    pelta::setInputWindow(f->control->hwnd());
    return *f;
}

void finish(benchmark::State& state, int count) {
    state.counters["items"] = double(count);
    state.counters["selected"] = double(fixture(count).control->selection.size());
    state.counters["openMB"] = fixture(count).residentGrowth;
    state.SetComplexityN(count);
}

void BM_Open(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Fixture& f = fixture(count);
    for (auto _ : state) {
        state.PauseTiming();
        InterfacePtr<IGraphicalSchema> fresh = loadSchema(f.stored);
        state.ResumeTiming();
        f.control->owner().setSchema(fresh.get());
        state.PauseTiming();
        f.schema = fresh;
        state.ResumeTiming();
    }
    f.select();
    finish(state, count);
}

// The drop moves the selection by 16 one way and the next time back, so that every
// iteration starts from the same kind of scene.
void drop(Fixture& f, int iteration) {
    const tavo::Point offset{iteration % 2 ? -16 : 16, 8 * (iteration % 2 ? -1 : 1)};
    f.control->drag.beginDragState(f.grip(), drafel::DragGesture::kMoveDrag, 0, false);
    f.control->drag.applyDragTransform(offset, 0);
    f.control->drag.endDragState();
}

void BM_Drop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Fixture& f = fixture(count);
    int n = 0;
    const double before = residentMegabytes();
    for (auto _ : state) drop(f, n++);
    // Each drop adds one undo step.
    state.counters["stepMB"] = (residentMegabytes() - before) / double(n);
    finish(state, count);
}

void BM_Undo(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Fixture& f = fixture(count);
    drop(f, 0);
    for (auto _ : state) {
        f.control->undo();
        state.PauseTiming();
        f.control->redo();
        state.ResumeTiming();
    }
    finish(state, count);
}

void BM_Redo(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Fixture& f = fixture(count);
    drop(f, 1);
    for (auto _ : state) {
        state.PauseTiming();
        f.control->undo();
        state.ResumeTiming();
        f.control->redo();
    }
    finish(state, count);
}

void BM_Snapshot(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Fixture& f = fixture(count);
    for (auto _ : state) {
        drafel::UndoRecordPtr record;
        f.control->createUndoRecord(record.put(), drafel::kSnapshotUndoRecordKind);
        benchmark::DoNotOptimize(record.get());
    }
    finish(state, count);
}

platform::InputEvent pointer(platform::InputEvent::Kind kind, const tavo::Point& at) {
    platform::InputEvent event;
    event.kind = kind;
    event.button = platform::Button::left;
    event.x = at.x;
    event.y = at.y;
    return event;
}

// A drag loop of 200 moves over the selection, let go with Escape so that nothing
// drops; the time of one iteration is that of one move.
void BM_DragStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Fixture& f = fixture(count);
    f.select();
    platform::UIService::current()->dragSettings().tickMs = 20;
    const tavo::Point from = f.grip();
    for (auto _ : state) {
        auto& queue = platform::InputQueue::instance();
        for (int m = 1; m <= kMovesPerDrag; ++m)
            queue.push(pointer(platform::InputEvent::Kind::pointerMove, {from.x + m % 60, from.y + m % 40}));
        platform::InputEvent escape;
        escape.kind = platform::InputEvent::Kind::keyDown;
        escape.virtualKey = VK_ESCAPE;
        queue.push(escape);
        const auto start = std::chrono::steady_clock::now();
        platform::deliverInputEvent(pointer(platform::InputEvent::Kind::buttonDown, from));
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count() / kMovesPerDrag);
        platform::deliverInputEvent(pointer(platform::InputEvent::Kind::buttonUp, from));
        platform::deliverQueuedInput();
    }
    finish(state, count);
}

void BM_Repaint(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Fixture& f = fixture(count);
    for (auto _ : state) {
        InvalidateRect(f.control->hwnd(), nullptr, FALSE);
        UpdateWindow(f.control->hwnd());
    }
    finish(state, count);
}

#define DRAFEL_SIZES Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_Open)->DRAFEL_SIZES->Iterations(3);
BENCHMARK(BM_Drop)->DRAFEL_SIZES->Iterations(6);
BENCHMARK(BM_Undo)->DRAFEL_SIZES->Iterations(6);
BENCHMARK(BM_Redo)->DRAFEL_SIZES->Iterations(6);
BENCHMARK(BM_Snapshot)->DRAFEL_SIZES->Iterations(10);
BENCHMARK(BM_DragStep)->DRAFEL_SIZES->Iterations(3)->UseManualTime();
BENCHMARK(BM_Repaint)->DRAFEL_SIZES->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
