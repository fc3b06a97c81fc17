// The data of route points (element kinds 2 to 10): the common route-point model
// and the models of single kinds. An element answers a kind's interface only while
// it is of that kind. Operations stand in slot order after IUnknown's three;
// `reservedSlotN` keeps a slot that no caller uses.
#pragma once

#include <cstdint>
#include <vector>

#include "com/unknown.h"
#include "orsa/string.h"
#include "tavo/base_values.h"
#include "schemamodel/records.h"
#include "tavo/geometry.h"
#include "tavo/url.h"
#include "tavo/value.h"

// What every route point holds.
struct IRoutePointModel : IUnknown {
    static constexpr GUID iid = com::guid("8DE0F97C-88E3-4A7A-BFD3-D2EEE7D06FD2");
    // 3, 4: the run state of the point (0 idle; lines map 3 to 3, 1 and 2 to 1).
    virtual std::int32_t getRunState() = 0;
    virtual void setRunState(std::int32_t state) = 0;
    // 5, 6: an object bound to the point by its owner (counted; not stored).
    virtual void getBoundObject(IUnknown** object) = 0;
    virtual void setBoundObject(IUnknown* object) = 0;
    virtual void reservedSlot7() = 0;
    virtual void reservedSlot8() = 0;
    virtual void reservedSlot9() = 0;
    virtual void reservedSlot10() = 0;
    virtual void reservedSlot11() = 0;
    // 12, 13: an opaque value the point keeps for its view (one value, stored).
    virtual void setRouteValue12(std::int32_t value) = 0;
    virtual std::int32_t getRouteValue13() = 0;
    // 14, 15: the outline's line type and width.
    virtual void getBorder(tavo::TqLine& border) = 0;
    virtual void setBorder(const tavo::TqLine& border) = 0;
    // 16 to 19: the band along the top of the frame (the action point's).
    virtual void setBandVisible(bool visible) = 0;
    virtual bool isBandVisible() = 0;
    virtual void setBandHeight(std::int32_t height) = 0;
    virtual std::int32_t getBandHeight() = 0;
    // 20, 21: the outline polygon, model units (laid out for the frame by setRect).
    virtual void getOutline(std::vector<tavo::Point>& outline) = 0;
    virtual void setOutline(const std::vector<tavo::Point>& outline) = 0;
    // 22, 23: an object attached to the point (counted; not stored).
    virtual void setAttachedObject(IUnknown* object) = 0;
    virtual void getAttachedObject(IUnknown** object) = 0;
    // 24: changes the element kind (IItemModel::getKind) to another route-point kind;
    // any other value is ignored.
    virtual void setPointKind(std::int32_t kind) = 0;
    // 25, 26
    virtual void getPicture(tavo::TqPicture& picture) = 0;
    virtual void setPicture(const tavo::TqPicture& picture) = 0;
    // 27: lays the outline out for `rect` (in whatever units it comes) and touches
    // nothing else.
    virtual void setFrameRect(const tavo::Rect& rect) = 0;
};

// A condition point (kind 4): the two outgoing branches, as the lines write them.
struct IConditionPointModel : IUnknown {
    static constexpr GUID iid = com::guid("B99239DF-9376-41D6-B3C9-E1919C65AE64");
    // 3: always 2.
    virtual std::int32_t getBranchCount() = 0;
    // 4 to 7: plain int32 values, 0 by default.
    virtual std::int32_t getFirstBranchLineId() = 0;
    virtual std::int32_t getSecondBranchLineId() = 0;
    virtual void setFirstBranchLineId(std::int32_t id) = 0;
    virtual void setSecondBranchLineId(std::int32_t id) = 0;
};

// A switch point (kind 6): two parallel lists, the transition codes and the
// transition records. They may differ in length for a while (a code is appended
// before the records are written back).
struct ISwitchPointModel : IUnknown {
    static constexpr GUID iid = com::guid("93E209BC-B26A-4750-AE61-DED86241CF77");
    // 3: the number of codes.
    virtual std::int32_t getTransitionCount() = 0;
    // 4: the code of transition `index`, NUL-terminated, valid until the next call
    // on the model; "" for an index outside.
    virtual const char16_t* getTransitionCode(std::int32_t index) = 0;
    // 5: stores the code without a check (nothing for an index outside).
    virtual void setTransitionCode(std::int32_t index, const orsa::BasicString& code) = 0;
    // 6: appends a fresh code, an identifier unique in the point ("Variant<n>" for
    // variant 0, "Вариант<n>" for 1), and returns its index.
    virtual std::int32_t addTransitionCode(std::int32_t scriptVariant) = 0;
    // 7: the index of `code`, or -1.
    virtual std::int32_t findTransitionCode(const orsa::BasicString& code) = 0;
    // 8: removes the code of transition `index` (nothing for an index outside).
    virtual void removeTransitionCode(std::int32_t index) = 0;
    // 9: stores the code; false, storing nothing, when another transition has it or
    // the index is outside.
    virtual bool setTransitionCodeAt(std::int32_t index, const orsa::BasicString& code) = 0;
    virtual void reservedSlot10() = 0;
    // 11, 12: every record in order; setTransitions replaces them all.
    virtual void getTransitions(std::vector<schemamodel::SwitchTransition>& transitions) = 0;
    virtual void setTransitions(const std::vector<schemamodel::SwitchTransition>& transitions) = 0;
};

// The addressing data of an action point (kind 5): explanation, group addressing,
// task description and the addressing attributes (id, name, type pattern, value).
struct IAddressingModel : IUnknown {
    static constexpr GUID iid = com::guid("BD1A5C80-7071-445C-BBF8-EA4427596EEF");
    // 3 to 6
    virtual void getExplanation(orsa::BasicString& text) = 0;
    virtual void setExplanation(const orsa::BasicString& text) = 0;
    virtual bool getGroupAddressing() = 0;
    virtual void setGroupAddressing(bool group) = 0;
    // 7, 8: configuring the attributes: addAttribute appends one and returns its index.
    virtual std::int32_t addAttribute(const GUID& id, const orsa::BasicString& name,
                                      const tavo::TypeDomainPattern& pattern) = 0;
    virtual void removeAttribute(std::int32_t index) = 0;
    // 9: the value of the attribute with `id`; the empty value when there is none.
    virtual void getValueByAttributeId(const GUID& id, tavo::Value& value) = 0;
    // 10: rebuilds the attributes for the id list: in list order, an id already held
    // keeps its attribute, a new id gets an attribute without name and value.
    virtual void setAddressingIds(const std::vector<GUID>& ids) = 0;
    virtual void reservedSlot11() = 0;
    // 12, 13
    virtual void getTaskDescription(orsa::BasicString& text) = 0;
    virtual void setTaskDescription(const orsa::BasicString& text) = 0;
    // 14: the attribute count (the argument is 0 in every call).
    virtual std::int32_t getAttributeCount(std::int32_t selector) = 0;
    // 15, 16: name and id of attribute `index`; empty and the null GUID outside.
    virtual void getAttributeName(orsa::BasicString& name, std::int32_t index) = 0;
    virtual void getAttributeId(GUID& id, std::int32_t index) = 0;
    // 17, 18: configuring the attributes (nothing for an index outside).
    virtual void setAttributeName(std::int32_t index, const orsa::BasicString& name) = 0;
    virtual void setAttributeTypePattern(std::int32_t index, const tavo::TypeDomainPattern& pattern) = 0;
    // 19, 20: the value of attribute `index` (the empty value outside). Object values
    // are kept but not stored.
    virtual void getAttributeValue(tavo::Value& value, std::int32_t index, bool resolved) = 0;
    virtual void setAttributeValue(std::int32_t index, const tavo::Value& value) = 0;
    // 21: the script types attribute `index` accepts.
    virtual void getAttributeTypePattern(std::int32_t index, tavo::TypeDomainPattern& pattern) = 0;
    // 22: the attribute ids in order.
    virtual void getAddressingIds(std::vector<GUID>& ids) = 0;
};

// A sub-process point (kind 10): the business process it starts and its task.
struct ISubprocessPointModel : IUnknown {
    static constexpr GUID iid = com::guid("95D43723-AE22-4128-A062-6CACABC80690");
    // 3: the reference is not the null GUID.
    virtual bool hasBusinessProcess() = 0;
    // 4, 5: the reference of the business process (null GUID for none).
    virtual void getBusinessProcess(GUID& reference) = 0;
    virtual void setBusinessProcess(const GUID& reference) = 0;
    // 6, 7
    virtual void getTaskDescription(orsa::BasicString& text) = 0;
    virtual void setTaskDescription(const orsa::BasicString& text) = 0;
};
