// A document's settings holder: a failed load keeps its texts; a loaded holder stores,
// loads and stores alike.
#include "FuzzSupport.h"
#include "documents/settings/SettingsHolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::beginRun();
    fuzz::checkStoredForm(fuzz::textOf(data, size), [] {
        auto holder = drafel::SettingsHolder::create();
        fuzz::require(static_cast<bool>(holder), "the module makes a settings holder");
        holder->setMainLanguage(u"en");
        holder->setSecondText(u"Orders");
        return tavo::queryInterface<IListStreamPersist>(holder.get());
    });
    return 0;
}
