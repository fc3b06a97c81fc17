// How the platform's script engine and its designer tools reach the members of a
// script object: the member definition (IContextDefBase), the script context with
// property values and method calls (IScriptContext), and the member description
// (IMemberInfo) with the records it fills.
//
// Operations stand in slot order after IUnknown's three (the first is slot 3);
// `reservedN` keeps slot N, whose meaning the engine keeps to itself, so that later
// slots keep their numbers. Members are counted from 0. Names come in pairs:
// language 0 is the English name, language 1 the Russian name; any other language
// has no name (null).
#pragma once

#include <cstdint>
#include <vector>

#include "com/unknown.h"
#include "orsa/string.h"
#include "tavo/base_values.h"
#include "tavo/value.h"

namespace tavo {

// Type ids of the platform's basic script types, as member descriptions report them.
inline constexpr GUID kBooleanTypeId = com::guid("5D4125AD-F6E7-4313-BE32-F71D0AB60915");
inline constexpr GUID kNumberTypeId = com::guid("401F1EBF-B322-4092-AD05-D2C83EE80AFB");
inline constexpr GUID kStringTypeId = com::guid("16DAD593-A1C8-478D-9ECC-C47F05C69100");
// The type of a graphical-schema script value.
inline constexpr GUID kSchemaValueTypeId = com::guid("4AF83795-FC2A-48CD-9BEA-CE665789A62C");

// One parameter of a method, as a member description lists it. The meaning of the
// three flags is the engine's.
struct MethodParameterDescription {
    orsa::BasicString englishName;
    orsa::BasicString russianName;
    bool firstFlag = false;
    bool secondFlag = false;
    bool thirdFlag = false;
    TypeDomainPattern types;
};

// What a member description fills for one property or method, in a record the
// caller provides: the names, the accepted or returned types, or `anyType` for no
// restriction (then `types` is not looked at).
struct MemberDescription {
    orsa::BasicString englishName;
    orsa::BasicString russianName;
    TypeDomainPattern types;
    bool anyType = false;
    // The method's parameters, for IMemberInfo::describeMethodParams.
    std::vector<MethodParameterDescription> parameters;
};

}  // namespace tavo

// The definition of a script object's members: counts, names, lookup by name,
// parameters. Names are returned as the object's own texts, valid while its member
// list stays as it is; an index outside the members answers null, false or 0.
struct IContextDefBase : IUnknown {
    static constexpr GUID iid = com::guid("FD7B6CC1-DC8E-11D2-B8D0-008048DA0335");

    virtual std::int32_t getNProps() = 0;                                              // 3
    virtual const char16_t* getPropName(std::int32_t index, std::int32_t language) = 0;  // 4
    virtual bool isPropReadable(std::int32_t index) = 0;                               // 5
    virtual bool isPropWritable(std::int32_t index) = 0;                               // 6
    // 7: the index of the property with this English or Russian name, or -1.
    virtual std::int32_t findProp(const char16_t* name) = 0;
    virtual std::int32_t getNMethods() = 0;                                              // 8
    virtual const char16_t* getMethodName(std::int32_t index, std::int32_t language) = 0;  // 9
    virtual std::int32_t getNParams(std::int32_t method) = 0;                            // 10
    virtual bool isParamIn(std::int32_t method, std::int32_t parameter) = 0;             // 11
    virtual bool isParamOut(std::int32_t method, std::int32_t parameter) = 0;            // 12
    // 13: true when the parameter has a default; `value` (may be null) gets it.
    virtual bool getParamDefValue(std::int32_t method, std::int32_t parameter, tavo::Value* value) = 0;
    virtual bool hasRetVal(std::int32_t method) = 0;  // 14
    // 15: the index of the method with this English or Russian name, or -1.
    virtual std::int32_t findMethod(const char16_t* name) = 0;
};

// The script context of an object: its member definition, property values and
// method calls. A call refused for an unknown member, or for writing a property that
// cannot be written, answers false; a value of the wrong type raises the platform's
// script error (tavo/script_errors.h), and so may any failure of the member itself.
struct IScriptContext : IContextDefBase {
    static constexpr GUID iid = com::guid("FD7B6CC2-DC8E-11D2-B8D0-008048DA0335");

    virtual std::int32_t reservedQuery() = 0;  // 16: answers 0
    // 17
    virtual bool getPropVal(std::int32_t index, tavo::Value* value) = 0;
    // 18
    virtual bool setPropVal(std::int32_t index, const tavo::Value* value) = 0;
    // 19: `parameters` in the method's order (the engine fills in defaults); `result`
    // (may be null) gets the method's result.
    virtual bool callMethod(std::int32_t method, tavo::Value* result, const std::vector<tavo::Value*>& parameters) = 0;
};

// The description of a script object's members for the engine's designer tools.
// Slots 3 to 18 are its public operations, 19 to 28 steps that some of them take on
// the same object.
struct IMemberInfo : IUnknown {
    static constexpr GUID iid = com::guid("D74E91C1-6F7C-4D4F-A8C8-6C109BDAA941");

    virtual bool reserved3() = 0;
    // 4: sets the record's `anyType` and gives the record back.
    virtual tavo::MemberDescription& reserved4(tavo::MemberDescription& record) = 0;
    virtual bool reserved5(std::int32_t argument) = 0;
    // 6, 7: fill the names and types of one property or method; an index outside
    // the members leaves the record as it was.
    virtual void describeProperty(std::int32_t index, tavo::MemberDescription& record) = 0;
    virtual void describeMethod(std::int32_t index, tavo::MemberDescription& record) = 0;
    virtual std::int32_t reserved8(std::int32_t first, std::int32_t second) = 0;
    // 9: appends the method's parameters to `parameters` (when given).
    virtual std::int32_t describeMethodParams(std::int32_t method, std::int32_t argument,
                                              std::vector<tavo::MethodParameterDescription>* parameters) = 0;
    virtual std::int32_t reserved10(std::int32_t first, std::int32_t second) = 0;
    // 11: an object describing the property further (counted), or null.
    virtual void getPropertyInfoObject(IUnknown** object, std::int32_t index) = 0;
    virtual void reserved12(IUnknown** object, std::int32_t argument) = 0;
    // 13
    virtual bool queryPropertyInfoFlag(std::int32_t index, std::int32_t argument) = 0;
    virtual bool reserved14(std::int32_t first, std::int32_t second) = 0;
    virtual bool reserved15(std::int32_t argument, std::int32_t kind) = 0;
    virtual bool reserved16(std::int32_t argument, std::int32_t kind) = 0;
    // 17, 18: the type of a property, of a method.
    virtual bool getPropertyType(std::int32_t index, tavo::TypeDomainPattern& types, bool& anyType) = 0;
    virtual bool getMethodType(std::int32_t index, tavo::TypeDomainPattern& types, bool& anyType) = 0;
    virtual std::int32_t reserved19(std::int32_t first, std::int32_t second) = 0;
    virtual std::int32_t reserved20(std::int32_t method, std::int32_t argument,
                                    std::vector<tavo::MethodParameterDescription>* parameters) = 0;
    virtual std::int32_t reserved21(std::int32_t first, std::int32_t second) = 0;
    virtual void reserved22(IUnknown** object, std::int32_t argument) = 0;
    virtual bool reserved23(std::int32_t first, std::int32_t second) = 0;
    virtual bool reserved24(std::int32_t first, std::int32_t second) = 0;
    virtual bool reserved25(std::int32_t argument) = 0;
    virtual bool reserved26(std::int32_t argument) = 0;
    virtual bool reserved27(std::int32_t argument) = 0;
    virtual bool reserved28(std::int32_t argument) = 0;
};

// What a script type of a form field says about the control it makes.
struct IFieldControlClass : IUnknown {
    static constexpr GUID iid = com::guid("4D4A4F09-77AD-4006-8E49-EF0377CD875F");
    // 3: the class id of the control a value of the type is.
    virtual const GUID& getControlClassId() = 0;
};
