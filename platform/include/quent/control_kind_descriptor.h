// What a module tells the form tools about a form control kind it offers: the
// records its descriptor objects fill, and the descriptor interfaces (each also the
// category under which the form tools find the descriptor classes).
#pragma once

#include <cstdint>

#include "com/unknown.h"
#include "orsa/string.h"

namespace quent {

struct ControlKindDescriptor {
    GUID controlClassId{};  // the class to create for the kind
    orsa::BasicString displayName;
    orsa::BasicString displayTitle;
    GUID secondClassId{};
    std::int32_t firstNumber = 0;
    std::int32_t secondNumber = 0;
    orsa::BasicString typeNameEnglish;  // the script type of the control's field
    orsa::BasicString typeNameRussian;
};

// The extended record: the plain one with the kind's own id after the class id.
struct ControlKindDescriptorEx {
    GUID controlClassId{};
    GUID kindId{};
    orsa::BasicString displayName;
    orsa::BasicString displayTitle;
    GUID secondClassId{};
    std::int32_t firstNumber = 0;
    std::int32_t secondNumber = 0;
    orsa::BasicString typeNameEnglish;
    orsa::BasicString typeNameRussian;
};

}  // namespace quent

struct IControlKindDescriptor : IUnknown {
    static constexpr GUID iid = com::guid("22D22384-87E3-11D4-9425-008048DA11F9");
    virtual void describe(quent::ControlKindDescriptor& record) = 0;  // 3
};

struct IControlKindDescriptorEx : IUnknown {
    static constexpr GUID iid = com::guid("D6E8D1B4-EA7F-4FD0-AA89-BB889A0C9CA6");
    virtual void describe(quent::ControlKindDescriptorEx& record) = 0;  // 3
};
