// Script values and their types as the script engine sees them: IValue (a value
// object, which knows its type), IType (a type object, which makes values of its
// type), ValueImplBase (the part of a value object that keeps its type) and
// ContextDefCached (name lookups over a member definition, cached once).
#pragma once

#include <cstdint>
#include <unordered_map>
#include <string>

#include "com/unknown.h"
#include "orsa/string.h"
#include "tavo/exception.h"
#include "tavo/interface_ptr.h"
#include "tavo/script_context.h"

namespace tavo {

struct IType;

struct IValue : IUnknown {
    static constexpr GUID iid = com::guid("FD7B6CC3-DC8E-11D2-B8D0-008048DA0335");
    virtual IType* getIType() = 0;  // 3: not AddRef'd; null until set
    virtual void reserved4() {}
    virtual void reserved5() {}
    virtual void reserved6() {}
    virtual void reserved7() {}
    virtual void reserved8() {}
    virtual void reserved9() {}
    virtual void reserved10() {}
    virtual const GUID* getTypeId() = 0;  // 11
};

struct IType : IUnknown {
    static constexpr GUID iid = com::guid("FD7B6CC0-DC8E-11D2-B8D0-008048DA0335");
    virtual std::int32_t getTypeCode() = 0;                                    // 3
    virtual const GUID* getTypeId() = 0;                                       // 4
    virtual const char16_t* getTypeName(std::int32_t language) = 0;            // 5: null for other languages
    virtual void getPresentation(orsa::BasicString& text) = 0;                 // 6
    virtual bool isReferenceType() { return true; }                            // 7
    virtual bool isSimpleType() { return false; }                              // 8
    virtual IValue*& createValue(IValue*& out) = 0;                            // 9: counted, or null
    virtual bool hasCtor() { return false; }                                   // 10
    virtual IValue*& ctor(IValue*& out) { out = nullptr; return out; }          // 11
};

// The part of a value object that keeps its type (counted).
class ValueImplBase : public IValue {
  public:
    IType* getIType() override { return type_.get(); }
    void setIType(IType* type) { type_.assign(type); }

  protected:
    ~ValueImplBase() = default;

  private:
    InterfacePtr<IType> type_;
};

// Lookups of members by name (English or Russian, as compare_term matches them)
// over a member definition, read once and kept.
class TAVO_API ContextDefCached {
  public:
    void initPropsCache(::IContextDefBase& definition);
    void initMethodsCache(::IContextDefBase& definition);
    // The index of the member with this name, or -1.
    std::int32_t findProp(const char16_t* name) const;
    std::int32_t findMethod(const char16_t* name) const;

  private:
    struct Names {
        std::u16string english;
        std::u16string russian;
    };
    static std::vector<Names> read(::IContextDefBase& definition, bool properties);
    static std::int32_t find(const std::vector<Names>& names, const char16_t* name);

    std::vector<Names> properties_;
    std::vector<Names> methods_;
};

}  // namespace tavo

namespace tavo {
// An object that lives until it is destroyed, whatever its count says: the platform
// calls destroy once when it no longer needs the object.
struct IDestroyable : IUnknown {
    static constexpr GUID iid = com::guid("2A407BA6-EE87-47BF-8896-BDE7F3109BE1");
    virtual void destroy() = 0;  // 3
};

// How the platform lets go of an object it made: one that answers IDestroyable is
// destroyed, any other released once.
inline void letGo(IUnknown* object) {
    if (!object) return;
    void* destroyable = nullptr;
    if (SUCCEEDED(object->QueryInterface(IDestroyable::iid, &destroyable)) && destroyable) {
        static_cast<IDestroyable*>(destroyable)->Release();
        object->Release();
        static_cast<IDestroyable*>(destroyable)->destroy();
        return;
    }
    object->Release();
}
}  // namespace tavo
