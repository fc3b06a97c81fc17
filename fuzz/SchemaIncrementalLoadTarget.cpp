// A whole schema loaded incrementally over a schema that holds elements already, once
// with its present stored form given and once compared with the forms its elements
// keep: each load fails exactly where the whole load fails; a failed one keeps the
// stored form and the element objects; a loaded one stores the text the whole load
// stores.
#include <vector>

#include "FuzzSupport.h"
#include "schemamodel/item_interfaces.h"
#include "schemamodel/schema_incremental_load.h"

namespace {

std::vector<tavo::InterfacePtr<IItemModel>> elementsOf(IGraphicalSchema& schema) {
    std::vector<tavo::InterfacePtr<IItemModel>> held(static_cast<std::size_t>(schema.getElementCount()));
    for (std::int32_t i = 0; i < schema.getElementCount(); ++i) schema.getElement(held[static_cast<std::size_t>(i)].put(), i);
    return held;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::beginRun();
    const std::string_view input = fuzz::textOf(data, size);

    const auto whole = tavo::queryInterface<IListStreamPersist>(fuzz::schemaWithElements().get());
    const bool wholeLoaded = fuzz::readsWithoutError(input, [&](IListInStreamHolder* in) { whole->load(in); });

    for (const bool overKeptForms : {false, true}) {
        const auto target = fuzz::schemaWithElements();
        const auto persist = tavo::queryInterface<IListStreamPersist>(target.get());
        const std::string present = fuzz::savedText(*persist);
        const auto before = elementsOf(*target);
        const auto incremental = tavo::queryInterface<ISchemaIncrementalLoad>(target.get());
        schemamodel::SchemaLoadChanges changes;
        bool loaded = false;
        if (overKeptForms) {
            loaded = fuzz::readsWithoutError(
                input, [&](IListInStreamHolder* in) { incremental->loadIncrementally(in, nullptr, changes); });
        } else {
            fuzz::readsWithoutError(present, [&](IListInStreamHolder* presentReader) {
                loaded = fuzz::readsWithoutError(
                    input, [&](IListInStreamHolder* in) { incremental->loadIncrementally(in, presentReader, changes); });
            });
        }
        fuzz::require(loaded == wholeLoaded, "the incremental load fails where the whole load fails");
        if (!loaded) {
            fuzz::requireSame(present, fuzz::savedText(*persist), "a failed incremental load keeps the stored form");
            const auto after = elementsOf(*target);
            fuzz::require(after.size() == before.size(), "a failed incremental load keeps the elements");
            for (std::size_t i = 0; i < after.size(); ++i)
                fuzz::require(after[i].get() == before[i].get(), "a failed incremental load keeps the element objects");
            continue;
        }
        fuzz::requireSame(fuzz::savedText(*whole), fuzz::savedText(*persist),
                          "the incremental load stores what the whole load stores");
        fuzz::exerciseSchema(*target);
    }
    return 0;
}
