// The model of a route point (kinds 2 to 10): the common data, what every route
// point holds, and the data of every single kind. It answers a kind's interface
// (IConditionPointModel 4, IAddressingModel 5, ISwitchPointModel 6,
// ISubprocessPointModel 10, IEventHandlersModel for kinds with events) only while
// it is of that kind; the data of other kinds is kept and stored all the same.
#pragma once

#include "element_model.h"
#include "route_point_facets.h"

namespace schemamodel {

class RoutePointElement : public ElementModel,
                          public RoutePointFacet,
                          public ConditionPointFacet,
                          public SwitchPointFacet,
                          public AddressingFacet,
                          public SubprocessPointFacet,
                          public EventHandlersFacet {
  public:
    static const com::InterfaceEntry* interfaceMap();
    RoutePointElement(std::int32_t kind, std::int32_t id);
    // A point that a stored element is read into next: the outline and event slots of
    // its kind are left empty, since the read replaces them.
    struct ToRead {};
    RoutePointElement(std::int32_t kind, ToRead);

    bool answersInterface(const GUID& iid) const override;
    const GUID& getClassId() override { return kRoutePointElementClass; }

  protected:
    void writePart(tavo::ListOutStream& out) const override;
    void readPart(tavo::ListInStream& in, std::int32_t storedKind, ReadCommon& common) override;
    void drawBody(BodyPainter& painter) override;
    tavo::Rect titleArea() override;
    void onRectChanged() override;

    std::int32_t pointKind() const override { return kind(); }
    void changePointKind(std::int32_t kind) override;

  private:
    void fitHandlersToKind();
};

}  // namespace schemamodel
