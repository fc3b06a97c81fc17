/*
 * Runs stored-form checks against one lazily made process that every run in the executable shares.
 * Objects are created through that process, saved and loaded through in-memory blocks, and
 * compared as text. checkStoredForm is the core: it calls a factory for a target, loads the input
 * into it, and on success calls the factory again for the round trip. checkElementForm builds on
 * it with elements that live inside schemas, so it also keeps those schemas alive. Failed checks
 * end in abort, so code after a require can rely on its condition.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "gdi/recording_gdi.h"
#include "module/ModuleMain.h"
#include "pelta/metrics.h"
#include "platform/catalog.h"
#include "schemamodel/item_interfaces.h"
#include "schemamodel/records.h"
#include "services/picture_service.h"
#include "services/platform_objects.h"
#include "services/ui_script.h"
#include "tavo/exception.h"

namespace fuzz {

TIKO_Process& process() {
    // Made as the control tests make theirs; never unloaded, so that each run meets
    // the module as a long-lived process does.
    static TIKO_ClassRegistrar registrar;
    // The initializer runs once, at the first call. The registrar is declared first because
    // moduleMain receives its address; at exit, statics are destroyed in reverse order, so it
    // outlives the process object.
    static const std::unique_ptr<TIKO_Process> made = [] {
        pelta::setContextDPI(96);
        drafel::moduleVirtualGdi = &platform::processGdi();
        std::unique_ptr<TIKO_Process> p = platform::createStandardProcess();
        drafel::processAttach();
        drafel::moduleMain(p.get(), &registrar, drafel::kLoadModule);
        return p;
    }();
    return *made;
}

void beginRun() {
    TIKO_Process& p = process();
    if (auto* pictures = platform::PictureService::from(static_cast<IUnknown*>(p.getService(IPictureService::iid))))
        pictures->clearRequests();
    // Both services are optional here: a null one is skipped.
    if (platform::UIService* ui = platform::UIService::current()) ui->log().clear();
    platform::processGdi().forgetDeletedObjects();
}

std::string written(const std::function<void(IListOutStreamHolder*)>& write) {
    auto block = make<IMemoryBlock>(platform::kMemoryBlockClass);
    auto writer = make<IStreamBinding>(platform::kListStreamWriterClass);
    require(block && writer && writer->bind(block.get()), "the platform gives a writer over a memory block");
    // The temporary interface pointer lives until the end of this statement, so the raw pointer is
    // valid only while write runs and must not be kept.
    write(tavo::queryInterface<IListOutStreamHolder>(writer.get()).get());
    // The writer is closed before the block's size is taken, so the text is measured only once
    // writing has ended.
    writer->close();
    std::string text(static_cast<std::size_t>(block->getSize()), '\0');
    block->rewind();
    // The read starts at the rewound position, and the string is cut to the count actually
    // delivered.
    text.resize(static_cast<std::size_t>(block->read(text.data(), text.size())));
    return text;
}

bool readsWithoutError(std::string_view text, const std::function<void(IListInStreamHolder*)>& read) {
    auto block = make<IMemoryBlock>(platform::kScratchMemoryBlockClass);
    auto reader = make<IStreamBinding>(platform::kListStreamReaderClass);
    require(block && reader, "the platform gives a reader and a memory block");
    if (!text.empty()) block->write(text.data(), text.size());
    // Writing moved the position to the end; without the rewind the reader would start after the
    // input.
    block->rewind();
    require(reader->bind(block.get()), "a reader binds to a memory block");
    try {
        read(tavo::queryInterface<IListInStreamHolder>(reader.get()).get());
    } catch (const tavo::Exception&) {
        reader->close();
        return false;
    }
    reader->close();
    return true;
}

std::string savedText(IListStreamPersist& object) {
    return written([&](IListOutStreamHolder* writer) { object.save(writer); });
}

void require(bool kept, const char* promise) {
    if (kept) return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

void requireSame(const std::string& expected, const std::string& found, const char* promise) {
    if (expected == found) return;
    std::fprintf(stderr, "broken promise: %s\n--- expected\n%s\n--- found\n%s\n", promise, expected.c_str(),
                 found.c_str());
    std::abort();
}

tavo::InterfacePtr<IListStreamPersist> checkStoredForm(std::string_view input, const std::function<tavo::InterfacePtr<IListStreamPersist>()>& fresh,
                     const std::function<std::string(IListStreamPersist&)>& state) {
    const tavo::InterfacePtr<IListStreamPersist> target = fresh();
    require(static_cast<bool>(target), "the process makes the object");
    const std::string before = savedText(*target);
    const std::string stateBefore = state ? state(*target) : std::string();
    // Both snapshots are taken before this load, since afterwards there would be nothing to
    // compare a failed one with.
    if (!readsWithoutError(input, [&](IListInStreamHolder* reader) { target->load(reader); })) {
        requireSame(before, savedText(*target), "a failed load leaves the stored form as it was");
        if (state) requireSame(stateBefore, state(*target), "a failed load leaves the object as it was");
        return {};
    }
    const std::string first = savedText(*target);
    // The second factory call comes only after a successful load; checkElementForm relies on the
    // first call having made the target.
    const tavo::InterfacePtr<IListStreamPersist> again = fresh();
    require(readsWithoutError(first, [&](IListInStreamHolder* reader) { again->load(reader); }),
            "what was saved after a load loads again");
    requireSame(first, savedText(*again), "save, load, save gives the same text");
    return target;
}

tavo::InterfacePtr<IGraphicalSchema> schemaWithElements() {
    // The create functions below take no process argument, so this call makes sure the module is
    // loaded first.
    process();
    tavo::InterfacePtr<IGraphicalSchema> schema;
    drafel::createGraphicalSchema(schema);
    tavo::InterfacePtr<IViewProperties> view;
    drafel::createViewProperties(view);
    require(schema && view, "the process makes a schema and its view properties");
    schema->setExtension(view.get());
    for (std::int32_t kind = schemamodel::kDecoration; kind < schemamodel::kElementKindCount; ++kind) {
        tavo::InterfacePtr<IItemModel> element;
        schema->createElement(element.put(), kind, 0, 0);
        // Rectangles step by 10 but are 40 wide, so neighbours overlap: kind 3 gets {30, 5, 70,
        // 35}.
        if (element) element->setRect({10 * kind, 5, 10 * kind + 40, 35});
    }
    return schema;
}

// The answers in the loop are discarded; the calls only have to return. The extra element is
// created after the loop, which therefore visits just the elements already there.
void exerciseSchema(IGraphicalSchema& schema) {
    for (std::int32_t i = 0; i < schema.getElementCount(); ++i) {
        tavo::InterfacePtr<IItemModel> element;
        if (!schema.getElement(element.put(), i) || !element) continue;
        tavo::Rect rect;
        element->getRect(rect);
        element->intersectsRect(pixan::_VDC{}, {0, 0, 100, 100});
        if (auto line = tavo::queryInterface<ILineModel>(element.get())) line->getLineBounds(rect);
    }
    tavo::InterfacePtr<IItemModel> made;
    if (schema.createElement(made.put(), schemamodel::kDecoration, 0, 0) && made)
        require(made->getId() >= 1, "a new element's id lies between 1 and the int32 top");
}

void checkElementForm(std::string_view input, std::int32_t kind, const GUID& itemClass) {
    std::vector<tavo::InterfacePtr<IGraphicalSchema>> owners;
    const auto fresh = [&] {
        owners.push_back(schemaWithElements());
        tavo::InterfacePtr<IItemModel> element;
        // The kind serves as an index, which relies on schemaWithElements creating elements in
        // kind order.
        owners.back()->getElement(element.put(), kind);
        require(static_cast<bool>(element), "a schema with elements holds one of every kind");
        return tavo::queryInterface<IListStreamPersist>(element.get());
    };
    // The argument is ignored: front() is the schema of the first object made, the load target,
    // even after a second schema joins the list.
    const auto schemaText = [&](IListStreamPersist&) {
        return savedText(*tavo::queryInterface<IListStreamPersist>(owners.front().get()));
    };
    // This comes after all comparisons because it adds an element to the schema.
    if (checkStoredForm(input, fresh, schemaText)) exerciseSchema(*owners.front());

    const auto item = make<IListStreamPersist>(itemClass);
    require(static_cast<bool>(item), "the process makes the module's item");
    // Either result is accepted; an exception other than tavo::Exception would escape.
    readsWithoutError(input, [&](IListInStreamHolder* reader) { item->load(reader); });
}

}  // namespace fuzz
