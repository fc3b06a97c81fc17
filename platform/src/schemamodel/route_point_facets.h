// The interfaces of route points, each over its own data. RoutePointElement puts
// them together; a facet leaves IUnknown to the element.
#pragma once

#include <cstdint>
#include <vector>

#include "addressing_data.h"
#include "orsa/string.h"
#include "route_point_parts.h"
#include "schemamodel/item_interfaces.h"
#include "schemamodel/route_point_interfaces.h"
#include "switch_transitions.h"
#include "tavo/interface_ptr.h"

namespace schemamodel {

class RoutePointFacet : public IRoutePointModel {
  public:
    std::int32_t getRunState() override { return route_.runState; }
    void setRunState(std::int32_t state) override { route_.runState = state; }
    void getBoundObject(IUnknown** object) override;
    void setBoundObject(IUnknown* object) override { boundObject_.assign(object); }
    void reservedSlot7() override {}
    void reservedSlot8() override {}
    void reservedSlot9() override {}
    void reservedSlot10() override {}
    void reservedSlot11() override {}
    void setRouteValue12(std::int32_t value) override { route_.routeValue = value; }
    std::int32_t getRouteValue13() override { return route_.routeValue; }
    void getBorder(tavo::TqLine& border) override { border = route_.border; }
    void setBorder(const tavo::TqLine& border) override { route_.border = border; }
    void setBandVisible(bool visible) override { route_.bandVisible = visible; }
    bool isBandVisible() override { return route_.bandVisible; }
    void setBandHeight(std::int32_t height) override { route_.bandHeight = height; }
    std::int32_t getBandHeight() override { return route_.bandHeight; }
    void getOutline(std::vector<tavo::Point>& outline) override { outline = route_.outline; }
    void setOutline(const std::vector<tavo::Point>& outline) override { route_.outline = outline; }
    void setAttachedObject(IUnknown* object) override { attachedObject_.assign(object); }
    void getAttachedObject(IUnknown** object) override;
    void setPointKind(std::int32_t kind) override;
    void getPicture(tavo::TqPicture& picture) override { picture = route_.picture; }
    void setPicture(const tavo::TqPicture& picture) override { route_.picture = picture; }
    void setFrameRect(const tavo::Rect& rect) override;

  protected:
    virtual std::int32_t pointKind() const = 0;
    virtual void changePointKind(std::int32_t kind) = 0;
    void layOutOutline(const tavo::Rect& frame);

    RoutePointData route_;

  private:
    tavo::InterfacePtr<IUnknown> boundObject_;
    tavo::InterfacePtr<IUnknown> attachedObject_;
};

class ConditionPointFacet : public IConditionPointModel {
  public:
    std::int32_t getBranchCount() override { return 2; }
    std::int32_t getFirstBranchLineId() override { return branches_.first; }
    std::int32_t getSecondBranchLineId() override { return branches_.second; }
    void setFirstBranchLineId(std::int32_t id) override { branches_.first = id; }
    void setSecondBranchLineId(std::int32_t id) override { branches_.second = id; }

  protected:
    ConditionBranches branches_;
};

class SwitchPointFacet : public ISwitchPointModel {
  public:
    std::int32_t getTransitionCount() override { return transitions_.codeCount(); }
    const char16_t* getTransitionCode(std::int32_t index) override;
    void setTransitionCode(std::int32_t index, const orsa::BasicString& code) override {
        transitions_.setCode(index, code);
    }
    std::int32_t addTransitionCode(std::int32_t scriptVariant) override {
        return transitions_.addGeneratedCode(scriptVariant);
    }
    std::int32_t findTransitionCode(const orsa::BasicString& code) override { return transitions_.find(code); }
    void removeTransitionCode(std::int32_t index) override { transitions_.removeCode(index); }
    bool setTransitionCodeAt(std::int32_t index, const orsa::BasicString& code) override {
        return transitions_.setCodeIfUnused(index, code);
    }
    void reservedSlot10() override {}
    void getTransitions(std::vector<SwitchTransition>& transitions) override { transitions = transitions_.records(); }
    void setTransitions(const std::vector<SwitchTransition>& transitions) override {
        transitions_.setRecords(transitions);
    }

  protected:
    SwitchTransitions transitions_;

  private:
    orsa::BasicString lastCode_;
};

class AddressingFacet : public IAddressingModel {
  public:
    void getExplanation(orsa::BasicString& text) override { text = addressing_.explanation; }
    void setExplanation(const orsa::BasicString& text) override { addressing_.explanation = text; }
    bool getGroupAddressing() override { return addressing_.groupAddressing; }
    void setGroupAddressing(bool group) override { addressing_.groupAddressing = group; }
    std::int32_t addAttribute(const GUID& id, const orsa::BasicString& name,
                              const tavo::TypeDomainPattern& pattern) override;
    void removeAttribute(std::int32_t index) override;
    void getValueByAttributeId(const GUID& id, tavo::Value& value) override;
    void setAddressingIds(const std::vector<GUID>& ids) override { addressing_.rebuildFor(ids); }
    void reservedSlot11() override {}
    void getTaskDescription(orsa::BasicString& text) override { text = addressing_.taskDescription; }
    void setTaskDescription(const orsa::BasicString& text) override { addressing_.taskDescription = text; }
    std::int32_t getAttributeCount(std::int32_t) override { return addressing_.count(); }
    void getAttributeName(orsa::BasicString& name, std::int32_t index) override;
    void getAttributeId(GUID& id, std::int32_t index) override;
    void setAttributeName(std::int32_t index, const orsa::BasicString& name) override;
    void setAttributeTypePattern(std::int32_t index, const tavo::TypeDomainPattern& pattern) override;
    void getAttributeValue(tavo::Value& value, std::int32_t index, bool resolved) override;
    void setAttributeValue(std::int32_t index, const tavo::Value& value) override;
    void getAttributeTypePattern(std::int32_t index, tavo::TypeDomainPattern& pattern) override;
    void getAddressingIds(std::vector<GUID>& ids) override;

  protected:
    AddressingData addressing_;
};

class SubprocessPointFacet : public ISubprocessPointModel {
  public:
    bool hasBusinessProcess() override { return !(subprocess_.businessProcess == GUID{}); }
    void getBusinessProcess(GUID& reference) override { reference = subprocess_.businessProcess; }
    void setBusinessProcess(const GUID& reference) override { subprocess_.businessProcess = reference; }
    void getTaskDescription(orsa::BasicString& text) override { text = subprocess_.taskDescription; }
    void setTaskDescription(const orsa::BasicString& text) override { subprocess_.taskDescription = text; }

  protected:
    SubprocessData subprocess_;
};

// The names have as many entries as the kind has events; indices come from
// callers unchecked (negative ones too) and are checked here.
class EventHandlersFacet : public IEventHandlersModel {
  public:
    std::int32_t getEventCount() override { return static_cast<std::int32_t>(handlers_.size()); }
    bool setEventHandler(std::int32_t index, const orsa::BasicString& name) override;
    bool getEventHandler(orsa::BasicString& name, std::int32_t index) override;

  protected:
    std::vector<orsa::BasicString> handlers_;
};

}  // namespace schemamodel
