#include "services/standard_texts.h"

#include "platform/catalog.h"
#include "tavo/interface_ptr.h"

namespace platform {
namespace {

ServiceRegistration standardTextsService{IStandardTexts::iid, []() -> IUnknown* {
                                             return static_cast<IStandardTexts*>(com::makeObject<StandardTexts>());
                                         }};

// Made by class id, the texts are the current process's table rather than a fresh,
// empty one, so that texts put in through the service are the ones read.
HRESULT createCurrentTable(IUnknown* outer, const GUID& iid, void** out) noexcept {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    TIKO_Process* process = tavo::current_process();
    auto* table = process ? static_cast<IStandardTexts*>(process->getService(IStandardTexts::iid)) : nullptr;
    return table ? table->QueryInterface(iid, out) : CLASS_E_CLASSNOTAVAILABLE;
}

PlatformClassRegistration standardTextsClass{kStandardTextsClass, &createCurrentTable, {}, "StandardTexts"};

}  // namespace

const com::InterfaceEntry* StandardTexts::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<StandardTexts, IStandardTexts>(), com::endOfMap()};
    return map;
}

StandardTexts* StandardTexts::of(TIKO_Process& process) {
    return dynamic_cast<StandardTexts*>(static_cast<IStandardTexts*>(process.getService(IStandardTexts::iid)));
}

void StandardTexts::getText(std::int32_t number, orsa::BasicString& text) {
    auto found = texts_.find(number);
    text = found == texts_.end() ? orsa::BasicString() : found->second;
}

}  // namespace platform
