// The schema context: its languages and design alias. A failed load keeps them; a
// loaded context stores, loads and stores alike.
#include "FuzzSupport.h"
#include "schemamodel/class_ids.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::beginRun();
    fuzz::checkStoredForm(fuzz::textOf(data, size), [] {
        auto context = fuzz::make<IListStreamPersist>(schemamodel::kSchemaContextClass);
        fuzz::require(static_cast<bool>(context), "the process makes a schema context");
        tavo::queryInterface<ISchemaContextSetup>(context.get())->setDesignAlias(7);
        tavo::queryInterface<ISchemaContext>(context.get())->setMainLanguage(u"en");
        return context;
    });
    return 0;
}
