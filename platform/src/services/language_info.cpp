/*
 * Registers class factories whose objects each report one language code. registerLanguageClass
 * builds a factory around the given code and hands it to the process under the given class id.
 * When CreateInstance runs later, it copies that code into a new LanguageInfo, and getLanguageCode
 * copies it out to the caller. Several class ids can thus share one implementation and still
 * answer differently.
 */
#include "services/language_info.h"

#include "com/class_factory.h"
#include "com/object.h"

#include <utility>

namespace platform {
namespace {

class LanguageInfo : public com::ComObjectRoot, public ILanguageInfo {
  public:
    explicit LanguageInfo(orsa::BasicString code) : code_(std::move(code)) {}
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<LanguageInfo, ILanguageInfo>(), com::endOfMap()};
        return map;
    }
    void getLanguageCode(orsa::BasicString& code) override { code = code_; }

  private:
    orsa::BasicString code_;
};

// Each registered class answers its own code, so the factory carries it (a plain
// creator function could not).
class LanguageInfoFactory : public com::ComObjectRoot, public IClassFactory {
  public:
    explicit LanguageInfoFactory(orsa::BasicString code) : code_(std::move(code)) {}
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<LanguageInfoFactory, IClassFactory>(), com::endOfMap()};
        return map;
    }
    HRESULT CreateInstance(IUnknown* outer, const GUID& iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        // Checked after the out pointer is cleared, so a refused aggregation leaves the caller
        // with null.
        if (outer) return CLASS_E_NOAGGREGATION;
        auto* info = com::makeObject<LanguageInfo>(code_);
        // A successful query takes the caller's own reference, so the Release below gives up only
        // the creation reference. If the iid is not supported, that Release destroys the object.
        HRESULT hr = info->QueryInterface(iid, out);
        info->Release();
        return hr;
    }
    HRESULT LockServer(bool) override { return S_OK; }

  private:
    orsa::BasicString code_;
};

}  // namespace

std::uint32_t registerLanguageClass(TIKO_Process& process, const GUID& clsid, const orsa::BasicString& code) {
    auto* factory = com::makeObject<LanguageInfoFactory>(code);
    ClassRegistration record;
    record.clsid = clsid;
    record.categories = {ILanguageInfo::iid};
    record.moduleName = "platform";
    std::uint32_t cookie = process.registerClass(record, factory);
    // Gives up the creation reference; from here the factory lives only by the references others
    // hold.
    factory->Release();
    return cookie;
}

}  // namespace platform
