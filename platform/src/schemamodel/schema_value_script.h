// The script side of a schema value: IScriptContext and IMemberInfo over the member
// list the value shows at the moment of each call.
#pragma once

#include <memory>

#include "schemamodel/schema_interfaces.h"
#include "schemamodel/schema_value_members.h"
#include "tavo/script_context.h"

namespace schemamodel {

// Keeps no state of its own: a derived class supplies the value and its members through the two
// protected hooks at the end. A count or index from one call is meaningful in the next only if the
// hook gives the same list both times.
class SchemaValueScript : public IScriptContext, public IMemberInfo {
  public:
    // IContextDefBase
    std::int32_t getNProps() override;
    // Language 0 asks for the English name and 1 for the Russian one. The text is owned by the
    // member list, not by the caller.
    const char16_t* getPropName(std::int32_t index, std::int32_t language) override;
    bool isPropReadable(std::int32_t index) override;
    bool isPropWritable(std::int32_t index) override;
    // Accepts a name in either language. It gives -1 when nothing matches, and the calls that take
    // an index treat that as an unknown member.
    std::int32_t findProp(const char16_t* name) override;
    std::int32_t getNMethods() override;
    const char16_t* getMethodName(std::int32_t index, std::int32_t language) override;
    // The answer 0 covers both a method without parameters and an unknown method.
    std::int32_t getNParams(std::int32_t method) override;
    bool isParamIn(std::int32_t method, std::int32_t parameter) override;
    bool isParamOut(std::int32_t method, std::int32_t parameter) override;
    // False means that there is no default or no such parameter, and `value` is then untouched.
    bool getParamDefValue(std::int32_t method, std::int32_t parameter, tavo::Value* value) override;
    bool hasRetVal(std::int32_t method) override;
    std::int32_t findMethod(const char16_t* name) override;

    // IScriptContext
    std::int32_t reservedQuery() override { return 0; }
    bool getPropVal(std::int32_t index, tavo::Value* value) override;
    // False covers an unknown index, a property without a write function, a null value and a
    // refusal by the property itself.
    bool setPropVal(std::int32_t index, const tavo::Value* value) override;
    // `parameters` may be shorter than the declared list and may hold nulls, both of which are
    // filled from the defaults. `result` may be null when the caller does not want the answer.
    bool callMethod(std::int32_t method, tavo::Value* result, const std::vector<tavo::Value*>& parameters) override;

    // IMemberInfo
    bool reserved3() override { return false; }
    // Hands back the same record it was given, so the reference lives as long as the caller's
    // object.
    tavo::MemberDescription& reserved4(tavo::MemberDescription& record) override;
    bool reserved5(std::int32_t) override { return false; }
    void describeProperty(std::int32_t index, tavo::MemberDescription& record) override;
    void describeMethod(std::int32_t index, tavo::MemberDescription& record) override;
    std::int32_t reserved8(std::int32_t, std::int32_t) override { return -1; }
    std::int32_t describeMethodParams(std::int32_t method, std::int32_t argument,
                                      std::vector<tavo::MethodParameterDescription>* parameters) override;
    std::int32_t reserved10(std::int32_t, std::int32_t) override { return -1; }
    // The caller owns the reference it receives and releases it. Null is stored when the property
    // is unknown or has no object.
    void getPropertyInfoObject(IUnknown** object, std::int32_t index) override;
    void reserved12(IUnknown** object, std::int32_t) override;
    bool queryPropertyInfoFlag(std::int32_t index, std::int32_t argument) override;
    bool reserved14(std::int32_t, std::int32_t) override { return false; }
    bool reserved15(std::int32_t, std::int32_t) override { return false; }
    bool reserved16(std::int32_t, std::int32_t) override { return false; }
    bool getPropertyType(std::int32_t index, tavo::TypeDomainPattern& types, bool& anyType) override;
    bool getMethodType(std::int32_t index, tavo::TypeDomainPattern& types, bool& anyType) override;
    std::int32_t reserved19(std::int32_t, std::int32_t) override { return -1; }
    std::int32_t reserved20(std::int32_t, std::int32_t, std::vector<tavo::MethodParameterDescription>*) override {
        return -1;
    }
    std::int32_t reserved21(std::int32_t, std::int32_t) override { return -1; }
    void reserved22(IUnknown** object, std::int32_t) override;
    bool reserved23(std::int32_t, std::int32_t) override { return false; }
    bool reserved24(std::int32_t, std::int32_t) override { return false; }
    bool reserved25(std::int32_t) override { return false; }
    bool reserved26(std::int32_t) override { return false; }
    bool reserved27(std::int32_t) override { return false; }
    bool reserved28(std::int32_t) override { return false; }

  protected:
    // Protected, so that outside code cannot delete a value through this type; the derived class
    // settles how its objects end.
    ~SchemaValueScript() = default;
    // The value whose state the members read and change.
    virtual IGraphicalSchemaValue& scriptSelf() = 0;
    // The members the value shows now; the call keeps the list alive while it runs.
    virtual std::shared_ptr<const ScriptMemberList> scriptMembers() = 0;
};

}  // namespace schemamodel
