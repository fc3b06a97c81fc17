// The member list's lookups and the process-wide list of schema values.
#include "schemamodel/schema_value_members.h"

#include "tavo/term_compare.h"

namespace schemamodel {
namespace {

template <class Member>
const Member* at(const std::vector<Member>& members, std::int32_t index) {
    // An index outside the list gives null, so the -1 that find returns passes through as "no
    // member". With 3 members, 2 is the last valid index. The pointer leads into the vector and is
    // good only while the list lives.
    if (index < 0 || static_cast<std::size_t>(index) >= members.size()) return nullptr;
    return &members[static_cast<std::size_t>(index)];
}

template <class Member>
std::int32_t find(const std::vector<Member>& members, const char16_t* name) {
    // The first member in list order that matches either name wins, so a later duplicate is not
    // reachable by name.
    for (std::size_t i = 0; i < members.size(); ++i) {
        const Member& m = members[i];
        if (tavo::compare_term(name, {m.englishName.c_str(), m.russianName.c_str()}))
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

// Everything runs on the user-interface thread, so the list needs no lock.
std::shared_ptr<const ScriptMemberList>& installedList() {
    static std::shared_ptr<const ScriptMemberList> list;
    return list;
}

}  // namespace

const ScriptProperty* ScriptMemberList::property(std::int32_t index) const { return at(properties, index); }
const ScriptMethod* ScriptMemberList::method(std::int32_t index) const { return at(methods, index); }
std::int32_t ScriptMemberList::findProperty(const char16_t* name) const { return find(properties, name); }
std::int32_t ScriptMemberList::findMethod(const char16_t* name) const { return find(methods, name); }

std::shared_ptr<const ScriptMemberList> schemaValueMembers() {
    // An installed list replaces the built-in one whole; the two are not merged.
    if (const auto& installed = installedList()) return installed;
    return builtInSchemaValueMembers();
}

std::shared_ptr<const ScriptMemberList> setSchemaValueMembers(std::shared_ptr<const ScriptMemberList> members) {
    // The old list is moved out before the new one goes in, so the caller can put it back later.
    // Installing null brings back the built-in members.
    std::shared_ptr<const ScriptMemberList> previous = std::move(installedList());
    installedList() = std::move(members);
    return previous;
}

}  // namespace schemamodel
