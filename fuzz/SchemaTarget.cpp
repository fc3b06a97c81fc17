// A whole schema loaded into a schema that holds elements already: a failed load keeps
// its stored form and its elements; a loaded one stores, loads and stores alike, and
// its elements answer what painting and editing ask of them.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::beginRun();
    const auto loaded = fuzz::checkStoredForm(
        fuzz::textOf(data, size),
        [] { return tavo::queryInterface<IListStreamPersist>(fuzz::schemaWithElements().get()); },
        [](IListStreamPersist& object) {
            return std::to_string(tavo::queryInterface<IGraphicalSchema>(&object)->getElementCount());
        });
    if (const auto schema = tavo::queryInterface<IGraphicalSchema>(loaded.get())) fuzz::exerciseSchema(*schema);
    return 0;
}
