// The script side of a schema document: every operation of its script context and of
// its value goes to the same operation of the inner graphical-schema value, queried
// for that interface at each call. Without a value, or one that lacks the interface,
// a count is 0, a name null, a test or call false and a lookup -1.
#pragma once

#include <cstdint>
#include <vector>

#include "schemamodel/schema_interfaces.h"
#include "tavo/interface_ptr.h"
#include "tavo/script_context.h"
#include "tavo/value_type.h"

namespace drafel {

// The object keeps no state of its own, just two references into its owner: one for identity and
// lifetime, one for the current inner value. The script operations pass through `call` and
// `callImpl`, which choose between the inner operation and a fallback, while the two IValue
// operations query the inner value themselves. The owner must outlive this object.
class ScriptValueForwarding : public IScriptContext, public tavo::IValue {
  public:
    // `identity` answers the IUnknown operations; `value` is the owner's inner value,
    // read at each call.
    ScriptValueForwarding(IUnknown& identity, const tavo::InterfacePtr<IGraphicalSchemaValue>& value)
        : identity_(identity), value_(value) {}

    // Asking the owner's identity lets a caller that holds one of the script interfaces reach the
    // owner's other interfaces, as COM identity requires. The identity must not forward back here,
    // or the two would call each other without end.
    HRESULT QueryInterface(const GUID& iid, void** out) override { return identity_.QueryInterface(iid, out); }
    // References are counted on the identity, so holding a script interface keeps the owner alive,
    // and Release never deletes this object by itself.
    ULONG AddRef() override { return identity_.AddRef(); }
    ULONG Release() override { return identity_.Release(); }

    // --- IScriptContext ---
    std::int32_t getNProps() override { return call(&IScriptContext::getNProps, 0); }
    const char16_t* getPropName(std::int32_t index, std::int32_t language) override {
        return call(&IScriptContext::getPropName, nullptr, index, language);
    }
    bool isPropReadable(std::int32_t index) override { return call(&IScriptContext::isPropReadable, false, index); }
    bool isPropWritable(std::int32_t index) override { return call(&IScriptContext::isPropWritable, false, index); }
    std::int32_t findProp(const char16_t* name) override { return call(&IScriptContext::findProp, -1, name); }
    std::int32_t getNMethods() override { return call(&IScriptContext::getNMethods, 0); }
    const char16_t* getMethodName(std::int32_t index, std::int32_t language) override {
        return call(&IScriptContext::getMethodName, nullptr, index, language);
    }
    std::int32_t getNParams(std::int32_t method) override { return call(&IScriptContext::getNParams, 0, method); }
    bool isParamIn(std::int32_t method, std::int32_t parameter) override {
        return call(&IScriptContext::isParamIn, false, method, parameter);
    }
    bool isParamOut(std::int32_t method, std::int32_t parameter) override {
        return call(&IScriptContext::isParamOut, false, method, parameter);
    }
    // When the fallback false is returned, `value` has not been written to; the same holds for
    // getPropVal and for the result of callMethod.
    bool getParamDefValue(std::int32_t method, std::int32_t parameter, tavo::Value* value) override {
        return call(&IScriptContext::getParamDefValue, false, method, parameter, value);
    }
    bool hasRetVal(std::int32_t method) override { return call(&IScriptContext::hasRetVal, false, method); }
    std::int32_t findMethod(const char16_t* name) override { return call(&IScriptContext::findMethod, -1, name); }
    std::int32_t reservedQuery() override { return call(&IScriptContext::reservedQuery, 0); }
    bool getPropVal(std::int32_t index, tavo::Value* value) override {
        return call(&IScriptContext::getPropVal, false, index, value);
    }
    bool setPropVal(std::int32_t index, const tavo::Value* value) override {
        return call(&IScriptContext::setPropVal, false, index, value);
    }
    bool callMethod(std::int32_t method, tavo::Value* result, const std::vector<tavo::Value*>& parameters) override {
        return call(&IScriptContext::callMethod, false, method, result, parameters);
    }

    // --- IValue ---
    tavo::IType* getIType() override {
        // The template helpers query for IScriptContext, so this operation and getTypeId make
        // their own query for IValue.
        auto value = tavo::queryInterface<tavo::IValue>(value_.get());
        return value ? value->getIType() : nullptr;
    }
    const GUID* getTypeId() override {
        auto value = tavo::queryInterface<tavo::IValue>(value_.get());
        return value ? value->getTypeId() : nullptr;
    }

  private:
    // Params comes from the operation's signature and Args from the actual arguments, so the two
    // may differ and convert at the call. Fallback is a type of its own because a literal nullptr
    // or 0 would not deduce as Result; the cast turns it into, say, a null `const char16_t*`.
    template <class Result, class Fallback, class... Params, class... Args>
    Result callImpl(Result (IScriptContext::*operation)(Params...), Fallback fallback, Args&&... args) {
        // The local pointer holds the context until the operation returns, even if a script method
        // makes the owner replace its value meanwhile.
        auto context = tavo::queryInterface<IScriptContext>(value_.get());
        if (!context) return static_cast<Result>(fallback);
        return (context.get()->*operation)(std::forward<Args>(args)...);
    }
    // The address of an operation that IScriptContext inherits has the type of the declaring base,
    // and template deduction does not convert it. Base accepts either form, and the cast brings it
    // to IScriptContext.
    template <class Result, class Base, class Fallback, class... Params, class... Args>
    Result call(Result (Base::*operation)(Params...), Fallback fallback, Args&&... args) {
        return callImpl(static_cast<Result (IScriptContext::*)(Params...)>(operation), fallback,
                        std::forward<Args>(args)...);
    }

    IUnknown& identity_;
    // This refers to the owner's pointer variable, not to a copy of it, so a value assigned later
    // is seen by the next call.
    const tavo::InterfacePtr<IGraphicalSchemaValue>& value_;
};

}  // namespace drafel
