// The script events of a form element and the handler objects the form binds to them.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "com/unknown.h"
#include "orsa/string.h"
#include "tavo/interface_ptr.h"
#include "tavo/local_string.h"

namespace quent {

// The description of one script event of a form element.
struct ControlEventInfo {
    orsa::BasicString englishName;
    orsa::BasicString russianName;
    orsa::BasicString title;
    orsa::BasicString description;
    // A plain pointer, so copying the record copies only the address: the name array must outlive
    // every copy that still uses it.
    const char16_t* const* namePair = nullptr;
    orsa::BasicString category;
    std::uint8_t flag = 0;
    tavo::LocalWString names;
};

}  // namespace quent

using EventHandlerPair = std::pair<std::uint32_t, tavo::InterfacePtr<IUnknown>>;

// Events are listed by index but handlers are bound by id, so a caller passes an index through
// getEventId before it sets or asks for a handler.
struct IEventContainer : IUnknown {
    static constexpr GUID iid = com::guid("4E9827A0-7838-11D4-9422-008048DA11F9");
    virtual std::int32_t getEventCount() = 0;                                       // 3
    virtual std::uint32_t getEventId(std::int32_t index) = 0;                      // 4
    virtual void getEventInfo(std::int32_t index, quent::ControlEventInfo& info) = 0;  // 5
    // The empty body lets implementers skip this method, yet it must stay declared: without it
    // setEventHandler would move from slot 7 to 6, and callers compiled against the old order
    // would reach the wrong method.
    virtual void reserved6(std::int32_t, std::int32_t) {}                          // 6
    virtual void setEventHandler(std::uint32_t id, IUnknown* handler) = 0;        // 7
    virtual IUnknown** getEventHandler(IUnknown** out, std::uint32_t id) = 0;      // 8
    // Unless overridden, this answers true and the next one false, whatever the argument.
    virtual bool reserved9(std::int32_t) { return true; }                          // 9
    virtual bool reserved10(std::int32_t) { return false; }                        // 10
    virtual void enumEventHandlers(std::vector<EventHandlerPair>& pairs) = 0;      // 11
};
