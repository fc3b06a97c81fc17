/*
 * Answers a script engine's questions about a schema value by looking its members up by position
 * in the value's current member list. A call takes the list from scriptMembers(), finds the
 * property or method, and then reports its names, types or defaults, or runs its stored function
 * on scriptSelf(). A position outside the list gives a null member, which the calls turn into
 * false, null, 0, -1 or an untouched record. Positions belong to one list, so an index found in
 * one list must not be used with another.
 */
#include "schema_value_script.h"

namespace schemamodel {
namespace {

// The name of a member in a script language; null for another language or no name.
template <class Member>
const char16_t* nameOf(const Member* member, std::int32_t language) {
    if (!member) return nullptr;
    const orsa::BasicString* name = language == 0 ? &member->englishName
                                    : language == 1 ? &member->russianName
                                                    : nullptr;
    // An empty name is reported as null, without falling back to the other language; describeNames
    // below does fall back.
    return name && !name->empty() ? name->c_str() : nullptr;
}

const ScriptParameter* parameterOf(const ScriptMethod* method, std::int32_t index) {
    // A null method is accepted, so callers can pass the result of method() straight in. With two
    // parameters, indices 0 and 1 are valid.
    if (!method || index < 0 || static_cast<std::size_t>(index) >= method->parameters.size()) return nullptr;
    return &method->parameters[static_cast<std::size_t>(index)];
}

void give(IUnknown* held, IUnknown** out) {
    // A caller that passes no place for the object gets nothing, and no reference is added.
    if (!out) return;
    *out = held;
    // By the COM rule the caller receives a reference of its own and has to release it. The list
    // keeps its own reference.
    if (held) held->AddRef();
}

template <class Member>
void describeNames(const Member& member, tavo::MemberDescription& record) {
    record.englishName = member.englishName;
    // A member without a Russian name is described under its English name in both fields.
    record.russianName = member.russianName.empty() ? member.englishName : member.russianName;
}

void describeTypes(const tavo::TypeDomainPattern& types, tavo::TypeDomainPattern& out, bool& anyType) {
    // An empty type list stands for "any type". In that case `out` keeps what it held before, so
    // readers have to look at anyType first.
    anyType = types.types.empty();
    if (!anyType) out = types;
}

}  // namespace

std::int32_t SchemaValueScript::getNProps() {
    return static_cast<std::int32_t>(scriptMembers()->properties.size());
}

const char16_t* SchemaValueScript::getPropName(std::int32_t index, std::int32_t language) {
    // The text belongs to the member list, and this call's own hold on the list ends as it
    // returns. The pointer therefore lasts only while something else keeps that list.
    return nameOf(scriptMembers()->property(index), language);
}

bool SchemaValueScript::isPropReadable(std::int32_t index) {
    // The list is held in a local so that `p` stays valid after the next statement; a temporary
    // pointer would let go of the list at the semicolon.
    auto members = scriptMembers();
    const ScriptProperty* p = members->property(index);
    return p && p->read;
}

bool SchemaValueScript::isPropWritable(std::int32_t index) {
    auto members = scriptMembers();
    const ScriptProperty* p = members->property(index);
    return p && p->write;
}

std::int32_t SchemaValueScript::findProp(const char16_t* name) { return scriptMembers()->findProperty(name); }

std::int32_t SchemaValueScript::getNMethods() { return static_cast<std::int32_t>(scriptMembers()->methods.size()); }

const char16_t* SchemaValueScript::getMethodName(std::int32_t index, std::int32_t language) {
    return nameOf(scriptMembers()->method(index), language);
}

std::int32_t SchemaValueScript::getNParams(std::int32_t method) {
    auto members = scriptMembers();
    const ScriptMethod* m = members->method(method);
    return m ? static_cast<std::int32_t>(m->parameters.size()) : 0;
}

bool SchemaValueScript::isParamIn(std::int32_t method, std::int32_t parameter) {
    auto members = scriptMembers();
    return parameterOf(members->method(method), parameter) != nullptr;
}

// The members take their arguments by value: nothing is handed back through them.
bool SchemaValueScript::isParamOut(std::int32_t, std::int32_t) { return false; }

bool SchemaValueScript::getParamDefValue(std::int32_t method, std::int32_t parameter, tavo::Value* value) {
    auto members = scriptMembers();
    const ScriptParameter* p = parameterOf(members->method(method), parameter);
    if (!p || !p->defaultValue) return false;
    // A null `value` is allowed: the caller then learns only whether a default exists.
    if (value) *value = *p->defaultValue;
    return true;
}

bool SchemaValueScript::hasRetVal(std::int32_t method) {
    auto members = scriptMembers();
    const ScriptMethod* m = members->method(method);
    return m && m->hasResult;
}

std::int32_t SchemaValueScript::findMethod(const char16_t* name) { return scriptMembers()->findMethod(name); }

bool SchemaValueScript::getPropVal(std::int32_t index, tavo::Value* value) {
    // The read function may run code that installs another list. This local keeps the function
    // being run alive until it returns.
    auto members = scriptMembers();
    const ScriptProperty* p = members->property(index);
    if (!p || !p->read || !value) return false;
    *value = p->read(scriptSelf());
    return true;
}

bool SchemaValueScript::setPropVal(std::int32_t index, const tavo::Value* value) {
    auto members = scriptMembers();
    const ScriptProperty* p = members->property(index);
    if (!p || !p->write || !value) return false;
    // The write function's own answer is passed on, so false can also mean that the member refused
    // the value.
    return p->write(scriptSelf(), *value);
}

bool SchemaValueScript::callMethod(std::int32_t method, tavo::Value* result,
                                   const std::vector<tavo::Value*>& parameters) {
    auto members = scriptMembers();
    const ScriptMethod* m = members->method(method);
    // Too many arguments fail the call before anything runs, while too few are filled in below.
    if (!m || !m->body || parameters.size() > m->parameters.size()) return false;
    // A parameter the caller left out (or passed as null) takes its default.
    std::vector<tavo::Value> arguments;
    arguments.reserve(m->parameters.size());
    // The body gets exactly as many arguments as the method declares, so it can index them by
    // position. With three parameters and a call passing {x, null}, it sees x, the second default
    // and the third default. A parameter without a default becomes an empty value and does not
    // fail the call.
    for (std::size_t i = 0; i < m->parameters.size(); ++i) {
        if (i < parameters.size() && parameters[i])
            arguments.push_back(*parameters[i]);
        else
            arguments.push_back(m->parameters[i].defaultValue.value_or(tavo::Value()));
    }
    // The answer is collected apart from `result`, so the caller's value stays as it was when the
    // body fails or when the method declares no result.
    tavo::Value answer;
    if (!m->body(scriptSelf(), arguments, answer)) return false;
    if (result && m->hasResult) *result = std::move(answer);
    return true;
}

tavo::MemberDescription& SchemaValueScript::reserved4(tavo::MemberDescription& record) {
    record.anyType = true;
    return record;
}

void SchemaValueScript::describeProperty(std::int32_t index, tavo::MemberDescription& record) {
    auto members = scriptMembers();
    const ScriptProperty* p = members->property(index);
    // For an unknown index the record is left exactly as the caller passed it.
    if (!p) return;
    describeNames(*p, record);
    describeTypes(p->types, record.types, record.anyType);
}

void SchemaValueScript::describeMethod(std::int32_t index, tavo::MemberDescription& record) {
    auto members = scriptMembers();
    const ScriptMethod* m = members->method(index);
    if (!m) return;
    describeNames(*m, record);
    describeTypes(m->resultTypes, record.types, record.anyType);
}

// Answers 0 when it appended the parameters, 1 when there was no list to append to,
// -1 for an unknown method.
std::int32_t SchemaValueScript::describeMethodParams(std::int32_t method, std::int32_t,
                                                     std::vector<tavo::MethodParameterDescription>* parameters) {
    auto members = scriptMembers();
    const ScriptMethod* m = members->method(method);
    if (!m) return -1;
    if (!parameters) return 1;
    // The descriptions go after whatever the vector already holds. The first flag is true just for
    // a parameter that has no default.
    for (const ScriptParameter& p : m->parameters)
        parameters->push_back({p.englishName, p.russianName, !p.defaultValue.has_value(), false, false, p.types});
    return 0;
}

void SchemaValueScript::getPropertyInfoObject(IUnknown** object, std::int32_t index) {
    auto members = scriptMembers();
    const ScriptProperty* p = members->property(index);
    give(p ? p->infoObject.get() : nullptr, object);
}

void SchemaValueScript::reserved12(IUnknown** object, std::int32_t) { give(nullptr, object); }

bool SchemaValueScript::queryPropertyInfoFlag(std::int32_t index, std::int32_t) {
    auto members = scriptMembers();
    const ScriptProperty* p = members->property(index);
    return p && p->infoFlag;
}

bool SchemaValueScript::getPropertyType(std::int32_t index, tavo::TypeDomainPattern& types, bool& anyType) {
    auto members = scriptMembers();
    const ScriptProperty* p = members->property(index);
    if (!p) return false;
    describeTypes(p->types, types, anyType);
    return true;
}

bool SchemaValueScript::getMethodType(std::int32_t index, tavo::TypeDomainPattern& types, bool& anyType) {
    auto members = scriptMembers();
    const ScriptMethod* m = members->method(index);
    if (!m) return false;
    // A method's types are those of its result; the types of its parameters go out through
    // describeMethodParams.
    describeTypes(m->resultTypes, types, anyType);
    return true;
}

void SchemaValueScript::reserved22(IUnknown** object, std::int32_t) { give(nullptr, object); }

}  // namespace schemamodel
