// The platform's schema value: its file name and schema. A failed load keeps both; a
// loaded value stores, loads and stores alike, and its schema answers as a schema.
#include "FuzzSupport.h"
#include "schemamodel/class_ids.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::beginRun();
    const auto fresh = [] {
        auto value = fuzz::make<IGraphicalSchemaValue>(schemamodel::kGraphicalSchemaValueClass);
        fuzz::require(static_cast<bool>(value), "the process makes a schema value");
        value->setFileName(u"kept.schema");
        value->setSchema(fuzz::schemaWithElements().get());
        return tavo::queryInterface<IListStreamPersist>(value.get());
    };
    const auto loaded = fuzz::checkStoredForm(fuzz::textOf(data, size), fresh, [](IListStreamPersist& object) {
        return orsa::toUtf8(tavo::queryInterface<IGraphicalSchemaValue>(&object)->getFileName());
    });
    if (const auto value = tavo::queryInterface<IGraphicalSchemaValue>(loaded.get())) {
        tavo::InterfacePtr<IGraphicalSchema> schema;
        value->getSchema(schema.put());
        if (schema) fuzz::exerciseSchema(*schema);
    }
    return 0;
}
