// Writes the generated seeds of the targets: the stored forms the module itself writes
// (a schema with an element of every kind, its elements, the schema value and context,
// the control's state and a history of two steps), one file each under
// <folder>/<target>/. The seeds taken from the examples and the tests' stored forms
// are kept as files beside them.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "ControlFuzzing.h"
#include "editing/clipboard/ClipboardService.h"
#include "foundation/ClipboardFormat.h"
#include "win/clipboard.h"
#include "tavo/base_values.h"
#include "tavo/list_stream.h"
#include "schemamodel/class_ids.h"
#include "schemamodel/item_interfaces.h"
#include "schemamodel/records.h"

namespace {

void writeSeed(const std::filesystem::path& folder, const char* target, const char* name, const std::string& text) {
    const std::filesystem::path dir = folder / target;
    std::filesystem::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary) << text;
}

std::string stored(IUnknown* object) {
    return fuzz::savedText(*tavo::queryInterface<IListStreamPersist>(object));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const auto schema = fuzz::schemaWithElements();
    writeSeed(folder, "schema", "generated-every-kind", stored(schema.get()));
    writeSeed(folder, "list_stream", "generated-every-kind", stored(schema.get()));
    for (const auto& [kind, target] : {std::pair{schemamodel::kDecoration, "element"}, std::pair{schemamodel::kLine, "line"}}) {
        tavo::InterfacePtr<IItemModel> element;
        schema->getElement(element.put(), kind);
        writeSeed(folder, target, "generated", stored(element.get()));
    }

    auto value = fuzz::make<IGraphicalSchemaValue>(schemamodel::kGraphicalSchemaValueClass);
    value->setFileName(u"orders.schema");
    value->setSchema(schema.get());
    writeSeed(folder, "schema_value", "generated", stored(value.get()));
    auto context = fuzz::make<IListStreamPersist>(schemamodel::kSchemaContextClass);
    writeSeed(folder, "schema_context", "generated", stored(context.get()));

    // Properties of version 5 (the shown flag off), then a schema that fails to load.
    const std::string olderProperties = tavo::writeListString([](tavo::ListOutStream& out) {
        out.putBeginOfList();
        out.put(std::int32_t{5});
        out.put(true);
        out.put(false);
        out.put(std::uint32_t{0});
        out.put(false);
        tavo::to_stream(out, tavo::TqBorder());
        out.putEndOfList();
    });
    writeSeed(folder, "control_state", "older-properties-then-damaged-schema",
              "{" + olderProperties + ",5,{{1,{x}}},{0},T,0}");

    fuzz::FuzzControl control;
    writeSeed(folder, "control_state", "generated",
              fuzz::written([&](IListOutStreamHolder* writer) { control->saveControlState(writer); }));
    control->owner().pushUndoSnapshot(u"Move");
    control->findItemById(1)->setRect({7, 7, 47, 37});
    control->owner().pushUndoSnapshot(u"Size");
    control->findItemById(2)->setRect({60, 7, 120, 57});
    control->executeUndo();
    writeSeed(folder, "undo_history", "generated", control.history());

    // What a copy of the selected items puts on the clipboard in the private format.
    win::resetClipboard();
    if (auto* clipboard = control->editingServices.find<drafel::ClipboardService>()) clipboard->copySelectionToClipboard();
    if (HGLOBAL block = GetClipboardData(drafel::flowchartClipboardFormat())) {
        const char* bytes = static_cast<const char*>(GlobalLock(block));
        writeSeed(folder, "clipboard_data", "generated", std::string(bytes, GlobalSize(block)));
        GlobalUnlock(block);
    }
    win::resetClipboard();
    return 0;
}
