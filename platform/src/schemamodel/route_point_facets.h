// The interfaces of route points, each over its own data. RoutePointElement puts
// them together; a facet leaves IUnknown to the element. Each facet's data is a stored
// part of the element, bound to the element's kept text.
#pragma once

#include <cstdint>
#include <vector>

#include "addressing_data.h"
#include "kept_stored_form.h"
#include "orsa/string.h"
#include "route_point_parts.h"
#include "schemamodel/item_interfaces.h"
#include "schemamodel/route_point_interfaces.h"
#include "switch_transitions.h"
#include "tavo/interface_ptr.h"

namespace schemamodel {

// Holds what every kind of route point has. Values that are saved live in route_, while the bound
// and attached objects are kept beside it and are not written with the element. The facet does not
// know its kind: it asks for it through pointKind() and passes a change on through
// changePointKind(), both supplied by the element.
class RoutePointFacet : public IRoutePointModel {
  public:
    explicit RoutePointFacet(KeptText& kept) : route_(kept) {}
    std::int32_t getRunState() override { return route_->runState; }
    void setRunState(std::int32_t state) override { route_.set(&RoutePointData::runState, state); }
    void getBoundObject(IUnknown** object) override;
    // The object is no part of RoutePointData, so a point read from storage starts without one.
    void setBoundObject(IUnknown* object) override { boundObject_.assign(object); }
    void reservedSlot7() override {}
    void reservedSlot8() override {}
    void reservedSlot9() override {}
    void reservedSlot10() override {}
    void reservedSlot11() override {}
    // This setter and getRouteValue13 work on one field, routeValue, despite the different numbers
    // in their names.
    void setRouteValue12(std::int32_t value) override { route_.set(&RoutePointData::routeValue, value); }
    std::int32_t getRouteValue13() override { return route_->routeValue; }
    void getBorder(tavo::TqLine& border) override { border = route_->border; }
    void setBorder(const tavo::TqLine& border) override { route_.set(&RoutePointData::border, border); }
    // The switch and the height are independent: hiding the band keeps its height for when it is
    // shown again.
    void setBandVisible(bool visible) override { route_.set(&RoutePointData::bandVisible, visible); }
    bool isBandVisible() override { return route_->bandVisible; }
    // Taken as given, without a range check. The title area makes room for the band only when the
    // height is above zero.
    void setBandHeight(std::int32_t height) override { route_.set(&RoutePointData::bandHeight, height); }
    std::int32_t getBandHeight() override { return route_->bandHeight; }
    void getOutline(std::vector<tavo::Point>& outline) override { outline = route_->outline; }
    // An outline set here lasts until the next layout: a new rectangle, a change of kind or
    // setFrameRect computes it anew and overwrites it.
    void setOutline(const std::vector<tavo::Point>& outline) override {
        route_.set(&RoutePointData::outline, outline);
    }
    void setAttachedObject(IUnknown* object) override { attachedObject_.assign(object); }
    void getAttachedObject(IUnknown** object) override;
    // The kind is checked first, so changePointKind can rely on getting the kind of a route point.
    void setPointKind(std::int32_t kind) override;
    void getPicture(tavo::TqPicture& picture) override { picture = route_->picture; }
    void setPicture(const tavo::TqPicture& picture) override { route_.set(&RoutePointData::picture, picture); }
    // Lays the outline out for the given rectangle but does not store that rectangle in the
    // element's properties.
    void setFrameRect(const tavo::Rect& rect) override;

  protected:
    virtual std::int32_t pointKind() const = 0;
    // An implementation must also bring along what depends on the kind, namely the number of event
    // names and the outline.
    virtual void changePointKind(std::int32_t kind) = 0;
    // Needs pointKind() to be current, so a change of kind has to be made before this call.
    void layOutOutline(const tavo::Rect& frame);

    // Protected, because the element saves, loads and draws from it directly.
    StoredPart<RoutePointData> route_;

  private:
    tavo::InterfacePtr<IUnknown> boundObject_;
    tavo::InterfacePtr<IUnknown> attachedObject_;
};

// Keeps the ids of the two lines that leave a condition point. The ids are stored as given:
// whether such a line exists, or whether both are the same, is not checked here.
class ConditionPointFacet : public IConditionPointModel {
  public:
    explicit ConditionPointFacet(KeptText& kept) : branches_(kept) {}
    // Fixed, since the data has exactly two fields; it does not tell how many of them have been
    // set.
    std::int32_t getBranchCount() override { return 2; }
    std::int32_t getFirstBranchLineId() override { return branches_->first; }
    std::int32_t getSecondBranchLineId() override { return branches_->second; }
    void setFirstBranchLineId(std::int32_t id) override { branches_.set(&ConditionBranches::first, id); }
    void setSecondBranchLineId(std::int32_t id) override { branches_.set(&ConditionBranches::second, id); }

  protected:
    StoredPart<ConditionBranches> branches_;
};

// Keeps the transitions of a switch point, seen either as codes by index or as whole records. An
// index is tested by asking for its code, which is null when there is none.
class SwitchPointFacet : public ISwitchPointModel {
  public:
    explicit SwitchPointFacet(KeptText& kept) : transitions_(kept) {}
    // Counts codes, whereas the element's title area is computed from recordCount(), so the two
    // must not be swapped.
    std::int32_t getTransitionCount() override { return transitions_->codeCount(); }
    const char16_t* getTransitionCode(std::int32_t index) override;
    void setTransitionCode(std::int32_t index, const orsa::BasicString& code) override {
        // A bad index and an unchanged code both end here, before the part is opened for change.
        if (const orsa::BasicString* held = transitions_->code(index); held && *held != code)
            transitions_.change().setCode(index, code);
    }
    // The code is made up by the transitions themselves; the caller chooses just the script
    // variant and gets the result of addGeneratedCode back.
    std::int32_t addTransitionCode(std::int32_t scriptVariant) override {
        return transitions_.change().addGeneratedCode(scriptVariant);
    }
    std::int32_t findTransitionCode(const orsa::BasicString& code) override { return transitions_->find(code); }
    void removeTransitionCode(std::int32_t index) override {
        if (transitions_->code(index)) transitions_.change().removeCode(index);
    }
    // Unlike setTransitionCode, this reports whether the code was taken, so a caller can react to
    // a code that is in use.
    bool setTransitionCodeAt(std::int32_t index, const orsa::BasicString& code) override {
        return transitions_.change().setCodeIfUnused(index, code);
    }
    void reservedSlot10() override {}
    void getTransitions(std::vector<SwitchTransition>& transitions) override { transitions = transitions_->records(); }
    void setTransitions(const std::vector<SwitchTransition>& transitions) override {
        // Lists are compared in full first, so writing back what getTransitions gave changes
        // nothing.
        if (transitions_->records() != transitions) transitions_.change().setRecords(transitions);
    }

  protected:
    StoredPart<SwitchTransitions> transitions_;

  private:
    // A copy of the code last asked for, so the returned pointer outlives a change or removal of
    // that transition, up to the next getTransitionCode call.
    orsa::BasicString lastCode_;
};

// Keeps the addressing of an action point: its texts, the group flag and a list of attributes.
// Attributes are reached by index or by id. The index is a position in the list and shifts when an
// earlier attribute is removed, while the id stays with its attribute.
class AddressingFacet : public IAddressingModel {
  public:
    explicit AddressingFacet(KeptText& kept) : addressing_(kept) {}
    void getExplanation(orsa::BasicString& text) override { text = addressing_->explanation; }
    void setExplanation(const orsa::BasicString& text) override {
        addressing_.set(&AddressingData::explanation, text);
    }
    bool getGroupAddressing() override { return addressing_->groupAddressing; }
    void setGroupAddressing(bool group) override { addressing_.set(&AddressingData::groupAddressing, group); }
    // Appends without looking for the id, so a caller that needs unique ids must check beforehand.
    std::int32_t addAttribute(const GUID& id, const orsa::BasicString& name,
                              const tavo::TypeDomainPattern& pattern) override;
    void removeAttribute(std::int32_t index) override;
    // An id that no attribute has gives an empty value, which looks the same as an attribute whose
    // value was not set.
    void getValueByAttributeId(const GUID& id, tavo::Value& value) override;
    // Replaces the attribute list as a whole through rebuildFor, so indices obtained earlier
    // should not be used afterwards.
    void setAddressingIds(const std::vector<GUID>& ids) override { addressing_.change().rebuildFor(ids); }
    void reservedSlot11() override {}
    void getTaskDescription(orsa::BasicString& text) override { text = addressing_->taskDescription; }
    void setTaskDescription(const orsa::BasicString& text) override {
        addressing_.set(&AddressingData::taskDescription, text);
    }
    // The argument is ignored; the count covers the whole list.
    std::int32_t getAttributeCount(std::int32_t) override { return addressing_->count(); }
    void getAttributeName(orsa::BasicString& name, std::int32_t index) override;
    void getAttributeId(GUID& id, std::int32_t index) override;
    void setAttributeName(std::int32_t index, const orsa::BasicString& name) override;
    void setAttributeTypePattern(std::int32_t index, const tavo::TypeDomainPattern& pattern) override;
    void getAttributeValue(tavo::Value& value, std::int32_t index, bool resolved) override;
    void setAttributeValue(std::int32_t index, const tavo::Value& value) override;
    void getAttributeTypePattern(std::int32_t index, tavo::TypeDomainPattern& pattern) override;
    void getAddressingIds(std::vector<GUID>& ids) override;

  protected:
    StoredPart<AddressingData> addressing_;
};

// Keeps the process that a sub-process point refers to and the task text. This text is separate
// from the one in AddressingFacet, so a change of kind does not carry it over.
class SubprocessPointFacet : public ISubprocessPointModel {
  public:
    explicit SubprocessPointFacet(KeptText& kept) : subprocess_(kept) {}
    // No flag is stored: the reference counts as missing while it equals GUID{}, so setting that
    // value clears it.
    bool hasBusinessProcess() override { return !(subprocess_->businessProcess == GUID{}); }
    void getBusinessProcess(GUID& reference) override { reference = subprocess_->businessProcess; }
    void setBusinessProcess(const GUID& reference) override {
        subprocess_.set(&SubprocessData::businessProcess, reference);
    }
    void getTaskDescription(orsa::BasicString& text) override { text = subprocess_->taskDescription; }
    void setTaskDescription(const orsa::BasicString& text) override {
        subprocess_.set(&SubprocessData::taskDescription, text);
    }

  protected:
    StoredPart<SubprocessData> subprocess_;
};

// The names have as many entries as the kind has events; indices come from
// callers unchecked (negative ones too) and are checked here.
class EventHandlersFacet : public IEventHandlersModel {
  public:
    explicit EventHandlersFacet(KeptText& kept) : handlers_(kept) {}
    // Taken from the list and not from the kind, so it is right only while the element keeps the
    // list fitted to its kind.
    std::int32_t getEventCount() override { return static_cast<std::int32_t>(handlers_->size()); }
    bool setEventHandler(std::int32_t index, const orsa::BasicString& name) override;
    bool getEventHandler(orsa::BasicString& name, std::int32_t index) override;

  protected:
    // The position is the event's index. Nothing in this facet resizes the list; the element does
    // so on creation, after a change of kind and after reading.
    StoredPart<std::vector<orsa::BasicString>> handlers_;
};

}  // namespace schemamodel
