// The script members of a graphical-schema value: the properties and methods that
// its IScriptContext and IMemberInfo show. A value follows the process-wide list
// (the built-in one unless a list is installed) until it is given one of its own
// (ISchemaValueMembers), so that a test can give a value exactly the members it
// needs, also a value that some other object made.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "com/unknown.h"
#include "orsa/string.h"
#include "process/process.h"
#include "tavo/base_values.h"
#include "tavo/interface_ptr.h"
#include "tavo/value.h"

struct IGraphicalSchemaValue;

namespace schemamodel {

struct ScriptParameter {
    orsa::BasicString englishName;
    orsa::BasicString russianName;
    tavo::TypeDomainPattern types;  // empty: any type
    // What the engine passes when the script leaves the parameter out; without one
    // the script must pass it.
    std::optional<tavo::Value> defaultValue;
};

// Reads the property of the value it is called for.
using PropertyReader = std::function<tavo::Value(IGraphicalSchemaValue& self)>;
// Writes the property: false when the value cannot take it now (nothing to hold it);
// a value of the wrong type raises tavo::property_type_mismatch.
using PropertyWriter = std::function<bool(IGraphicalSchemaValue& self, const tavo::Value& value)>;
// Runs the method with one argument per parameter (a left-out one as its default,
// or empty) and may fill `result`; its answer is the call's.
using MethodBody =
    std::function<bool(IGraphicalSchemaValue& self, const std::vector<tavo::Value>& arguments, tavo::Value& result)>;

struct ScriptProperty {
    orsa::BasicString englishName;
    orsa::BasicString russianName;
    tavo::TypeDomainPattern types;  // empty: any type
    PropertyReader read;            // empty: cannot be read
    PropertyWriter write;           // empty: cannot be written
    // What IMemberInfo::getPropertyInfoObject and queryPropertyInfoFlag answer.
    tavo::InterfacePtr<IUnknown> infoObject;
    bool infoFlag = false;
};

struct ScriptMethod {
    orsa::BasicString englishName;
    orsa::BasicString russianName;
    std::vector<ScriptParameter> parameters;
    bool hasResult = false;
    tavo::TypeDomainPattern resultTypes;  // empty: any type
    MethodBody body;                      // empty: the call answers false
};

struct TIKO_API ScriptMemberList {
    std::vector<ScriptProperty> properties;
    std::vector<ScriptMethod> methods;

    // The member at `index`; null outside the list.
    const ScriptProperty* property(std::int32_t index) const;
    const ScriptMethod* method(std::int32_t index) const;
    // The index of the member with this English or Russian name (letter case aside),
    // or -1.
    std::int32_t findProperty(const char16_t* name) const;
    std::int32_t findMethod(const char16_t* name) const;
};

// The built-in members, by index. Reading a schema (method 1) is the one member
// after whose success the value holds another schema object; its shower takes the
// new schema from the value then.
enum BuiltInSchemaValueProperty : std::int32_t {
    kFileNameProperty = 0,      // "FileName": string, the value's file name
    kElementCountProperty = 1,  // "ElementCount": number, read only; 0 without a schema
    kUseOutputProperty = 2,     // "UseOutput": number 0 automatic, 1 allowed, 2 forbidden
    kUseGridProperty = 3,       // "UseGrid": Boolean, the grid of the schema's view properties
};
enum BuiltInSchemaValueMethod : std::int32_t {
    kWriteMethod = 0,       // "Write"(file name): stores the schema into the file
    kReadMethod = 1,        // "Read"(file name): a new schema read from the file replaces the held one
    kHasElementMethod = 2,  // "HasElement"(id) -> Boolean
};

TIKO_API std::shared_ptr<const ScriptMemberList> builtInSchemaValueMembers();
// The members of the values without a list of their own: the installed list, or the
// built-in one.
TIKO_API std::shared_ptr<const ScriptMemberList> schemaValueMembers();
// Installs the process-wide list (null brings back the built-in one) and gives back
// the list installed before (null for none). Values follow it at their next call.
TIKO_API std::shared_ptr<const ScriptMemberList> setSchemaValueMembers(std::shared_ptr<const ScriptMemberList> members);

// Installs a process-wide list for its lifetime.
class ScopedSchemaValueMembers {
  public:
    explicit ScopedSchemaValueMembers(std::shared_ptr<const ScriptMemberList> members)
        : previous_(setSchemaValueMembers(std::move(members))) {}
    ~ScopedSchemaValueMembers() { setSchemaValueMembers(std::move(previous_)); }
    ScopedSchemaValueMembers(const ScopedSchemaValueMembers&) = delete;
    ScopedSchemaValueMembers& operator=(const ScopedSchemaValueMembers&) = delete;

  private:
    std::shared_ptr<const ScriptMemberList> previous_;
};

}  // namespace schemamodel

// What the stand-in's schema value lets a test set besides.
struct ISchemaValueMembers : IUnknown {
    static constexpr GUID iid = com::guid("578E1313-7D1C-4924-AF3A-62861F4B55CF");
    // Gives the value its own members; null makes it follow the process-wide list.
    virtual void setMemberList(std::shared_ptr<const schemamodel::ScriptMemberList> members) = 0;
    // The members the value shows now.
    virtual std::shared_ptr<const schemamodel::ScriptMemberList> getMemberList() = 0;
};
