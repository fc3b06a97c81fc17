// GraphicalSchemaFieldType: the script type of the form field. It names the type,
// makes its values (each value is a new flowchart control) and offers the lookup of
// the field's members by name.
#pragma once

#include <cstdint>

#include "com/object.h"
#include "foundation/MemberInfoDefaults.h"
#include "tavo/script_context.h"
#include "tavo/value_type.h"

namespace drafel {

class GraphicalSchemaFieldType : public com::ComObjectRoot,
                                 public tavo::IType,
                                 public IFieldControlClass,
                                 public IContextDefBase,
                                 public MemberInfoDefaults {
  public:
    static const com::InterfaceEntry* interfaceMap();

    // --- IType ---------------------------------------------------------------------------------
    std::int32_t getTypeCode() override { return 0; }
    const GUID* getTypeId() override;
    const char16_t* getTypeName(std::int32_t language) override;
    // The type's name in a language (0 English, 1 Russian); null for any other.
    static const char16_t* typeName(std::int32_t language);
    void getPresentation(orsa::BasicString& text) override;
    // A new control, set up, as a value of this type; null when it cannot be made.
    tavo::IValue*& createValue(tavo::IValue*& out) override;

    // --- IContextDefBase: the field's own members --------------------------------------------------
    std::int32_t getNProps() override;
    const char16_t* getPropName(std::int32_t index, std::int32_t language) override;
    bool isPropReadable(std::int32_t index) override;
    bool isPropWritable(std::int32_t index) override;
    std::int32_t findProp(const char16_t* name) override { return cache_.findProp(name); }
    std::int32_t getNMethods() override;
    const char16_t* getMethodName(std::int32_t index, std::int32_t language) override;
    std::int32_t getNParams(std::int32_t method) override;
    bool isParamIn(std::int32_t, std::int32_t) override { return true; }
    bool isParamOut(std::int32_t, std::int32_t) override { return true; }
    bool getParamDefValue(std::int32_t method, std::int32_t parameter, tavo::Value* value) override;
    bool hasRetVal(std::int32_t method) override;
    std::int32_t findMethod(const char16_t* name) override { return cache_.findMethod(name); }

    // --- IFieldControlClass: a value is a flowchart control -------------------------------------
    const GUID& getControlClassId() override;

    // --- IMemberInfo: names from the type's own definition, no type restriction ------------------
    void describeProperty(std::int32_t index, tavo::MemberDescription& record) override;
    void describeMethod(std::int32_t index, tavo::MemberDescription& record) override;
    // The one parameter of SetSchema or Print, appended to `parameters` when given:
    // 0 when appended, 1 without a list, -1 for any other method. The method is known
    // by its Russian name; the kind found is kept for the method indexes below 256.
    std::int32_t describeMethodParams(std::int32_t method, std::int32_t argument,
                                      std::vector<tavo::MethodParameterDescription>* parameters) override;

    // The class's creator: the type object counts nothing (AddRef and Release answer
    // 1) and lives until the platform destroys it through IDestroyable, which it
    // answers after its map. It refuses an outer object.
    static HRESULT create(IUnknown* outer, const GUID& iid, void** out) noexcept;

  protected:
    GraphicalSchemaFieldType();

  private:
    tavo::ContextDefCached cache_;
};

}  // namespace drafel
