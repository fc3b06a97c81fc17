// FieldScriptContext: the form field's script members. The field has seven
// properties and four methods of its own; behind them it shows every member of the
// graphical-schema value it holds, property p >= 7 being the held value's p - 7 and
// method m >= 4 the held value's m - 4. The held value's script context and member
// description are asked anew at every call, never kept.
#pragma once

#include <cstdint>

#include "control/flowchart/script/FieldScriptHost.h"
#include "foundation/MemberInfoDefaults.h"
#include "tavo/script_context.h"

namespace drafel {

// The field's own members by index.
enum FieldProperty : std::int32_t {
    kFieldBorder = 0,
    kFieldBorderColor = 1,
    kFieldCurrentItem = 2,
    kFieldReadOnly = 3,
    kFieldTransparent = 4,
    kFieldEnabled = 5,
    kFieldOutput = 6,
    kFieldPropertyCount = 7,
};
enum FieldMethod : std::int32_t {
    kFieldSetSchema = 0,
    kFieldPrint = 1,
    kFieldClear = 2,
    kFieldGetSchema = 3,
    kFieldMethodCount = 4,
};
// The held value's method after whose success the control shows the schema the
// value then holds (the value reads a new schema).
inline constexpr std::int32_t kHeldReadMethod = 1;

class FieldScriptContext final : public IScriptContext, public MemberInfoDefaults {
  public:
    explicit FieldScriptContext(FieldScriptHost& host) noexcept : host_(host) {}
    FieldScriptContext(const FieldScriptContext&) = delete;
    FieldScriptContext& operator=(const FieldScriptContext&) = delete;

    // The field's own name of a member in a language (0 English, 1 Russian); null for
    // another language or an index outside its own members.
    static const char16_t* ownPropertyName(std::int32_t index, std::int32_t language);
    static const char16_t* ownMethodName(std::int32_t index, std::int32_t language);

    HRESULT QueryInterface(const GUID& iid, void** out) override { return host_.identity()->QueryInterface(iid, out); }
    ULONG AddRef() override { return host_.identity()->AddRef(); }
    ULONG Release() override { return host_.identity()->Release(); }

    // --- IContextDefBase ---
    std::int32_t getNProps() override;
    const char16_t* getPropName(std::int32_t index, std::int32_t language) override;
    bool isPropReadable(std::int32_t) override { return true; }
    bool isPropWritable(std::int32_t index) override;
    std::int32_t findProp(const char16_t* name) override;
    std::int32_t getNMethods() override;
    const char16_t* getMethodName(std::int32_t index, std::int32_t language) override;
    std::int32_t getNParams(std::int32_t method) override;
    bool isParamIn(std::int32_t, std::int32_t) override { return true; }
    bool isParamOut(std::int32_t, std::int32_t) override { return true; }
    bool getParamDefValue(std::int32_t method, std::int32_t parameter, tavo::Value* value) override;
    bool hasRetVal(std::int32_t method) override;
    std::int32_t findMethod(const char16_t* name) override;

    // --- IScriptContext ---
    std::int32_t reservedQuery() override { return 0; }
    bool getPropVal(std::int32_t index, tavo::Value* value) override;
    bool setPropVal(std::int32_t index, const tavo::Value* value) override;
    bool callMethod(std::int32_t method, tavo::Value* result, const std::vector<tavo::Value*>& parameters) override;

    // --- IMemberInfo ---
    void describeProperty(std::int32_t index, tavo::MemberDescription& record) override;
    void describeMethod(std::int32_t index, tavo::MemberDescription& record) override;
    void getPropertyInfoObject(IUnknown** object, std::int32_t index) override;
    bool queryPropertyInfoFlag(std::int32_t index, std::int32_t argument) override;

  private:
    // The held value's script context and member description, asked now (null
    // without a held value or when it offers none).
    tavo::InterfacePtr<IScriptContext> heldContext();
    tavo::InterfacePtr<IMemberInfo> heldMemberInfo();

    void readOwn(std::int32_t index, tavo::Value& value);
    void writeOwn(std::int32_t index, const tavo::Value& value);
    bool writeHeld(IScriptContext& held, std::int32_t index, const tavo::Value* value);
    void callOwn(std::int32_t method, tavo::Value* result, const std::vector<tavo::Value*>& parameters);
    void print(const std::vector<tavo::Value*>& parameters);
    void clear();

    FieldScriptHost& host_;
};

}  // namespace drafel
