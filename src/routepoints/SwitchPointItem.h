// SwitchPointItem: the switch point (kind 6), at which a business process goes on
// along one of several named variants, its transitions. Each transition has a code
// (an identifier of the configuration's script), a multi-language title shown in its
// band, a back colour, and the ports at the ends of its band from which its outgoing
// lines leave (SwitchPointLayout.h). The transitions live in the element's model:
// two parallel lists, the records and the codes, kept in the same order.
//
// The item keeps one piece of view state, the selected transition (-1 none), which
// is neither stored, nor part of undo snapshots, nor compared; whatever uses it
// checks it against the count, since undo may change the transitions behind it.
// Its operations are spread over files by subject:
//   SwitchPointItem.cpp           identity, transitions, languages, properties
//   SwitchPointItemLayout.cpp     ports, hit tests, selection, crosses, highlight
//   SwitchPointItemEditing.cpp    add, remove, swap, keys, commands, titles, colour
//   SwitchPointSearch.cpp         find and replace in transition titles and codes
#pragma once

#include <cstdint>
#include <vector>

#include "interfaces/ClassIds.h"
#include "interfaces/IItemPartPress.h"
#include "interfaces/ISearchableTexts.h"
#include "interfaces/ISwitchPointTransitions.h"
#include "routepoints/RoutePointItem.h"
#include "routepoints/RoutePointKindInterfaces.h"
#include "routepoints/TransitionLocation.h"

namespace drafel {

class SwitchPointItem : public RoutePointItem,
                        public ISwitchPointCategory,
                        public ISwitchPointTransitions,
                        public IItemPartPress,
                        public ISearchableTexts {
  public:
    static const com::InterfaceEntry* interfaceMap();

    // The transition properties follow the route point's.
    static constexpr std::int32_t kCodePropertyIndex = kPropertyCount;
    static constexpr std::int32_t kTitlePropertyIndex = kPropertyCount + 1;
    static constexpr std::int32_t kBackColorPropertyIndex = kPropertyCount + 2;
    // What a new transition adds to the point's height (and a removed one takes).
    static constexpr std::int32_t kTransitionGrowth = 18;

    // --- ISwitchPointTransitions ------------------------------------------------------
    std::uint32_t getTransitionCount() override;
    // Appends a transition titled with its new code, with a line leaving the right end
    // of its band; the point grows by a band unless `keepSize`. The index of the last
    // transition.
    std::int32_t addTransition(const schemamodel::SwitchTransition& transition, bool keepSize) override;
    bool selectTransitionAt(const tavo::Point& point) override;
    orsa::BasicString getTransitionCode(std::uint32_t index) override;
    bool setTransitionCode(std::uint32_t index, const orsa::BasicString& code) override;
    tavo::LocalWString getTransitionTitle(std::uint32_t index) override;
    void setTransitionTitle(std::uint32_t index, const tavo::LocalWString& title) override;
    void getTransitionBackColor(std::uint32_t index, tavo::Color& colour) override;
    void setTransitionBackColor(std::uint32_t index, const tavo::Color& colour) override;

    // --- ISearchableTexts: the titles and codes of the transitions --------------------
    // A location here is the point's part (TransitionLocation.h). Titles are searched
    // by the platform's searcher of multi-language texts, codes as plain texts; in
    // each transition the title comes before the code. A location that names no
    // transition changes nothing and finds nothing.
    void collectResults(const SearchParameters& parameters, ISearchResultSink* sink) override;
    bool nextLocation(const SearchParameters& parameters, orsa::BasicString& location) override;
    bool matchAt(const SearchParameters& parameters, const orsa::BasicString& location,
                 orsa::BasicString& next) override;
    // One undo step per replacement that changes a text. A code that the replacement
    // would make an invalid identifier stays as it is, with no step; one another
    // transition already has is refused by the model after the step.
    void replaceAt(const SearchParameters& parameters, const orsa::BasicString& location,
                   const orsa::BasicString& replacement, std::int32_t mode) override;
    bool replaceAndMatch(const SearchParameters& parameters, const orsa::BasicString& location,
                         const orsa::BasicString& replacement, orsa::BasicString& next, std::int32_t mode) override;
    // Selects the transition, without a repaint or an event (the caller shows the point).
    void showLocation(const orsa::BasicString& location) override;
    // Every title with its location; codes are not listed.
    void describeLocation(IUnknown* context, ILocalTextSink* sink) override;
    // Titles only: a code location changes nothing and gives nothing.
    void setTextAt(IUnknown* context, const orsa::BasicString& location, const tavo::LocalWString& text,
                   IUnknown* extra) override;
    bool getTextAt(IUnknown* context, const orsa::BasicString& location, tavo::LocalWString& text) override;

    // --- IItemPartPress: a press on a band selects its transition ---------------------
    PartPress pressPart(const tavo::Point& modelPoint) override;

    // --- the switch point's own operations, after the route point's -------------------
    // The square of handle 7, 5 or 4 at the port 1, 3 or 2 of the title area; any
    // other handle's square as for every item.
    virtual tavo::Rect& getPortHandleRect(std::int32_t handle, tavo::Rect& square, const tavo::Rect& frame);
    // Every record in order; nothing without the switch model.
    virtual void getTransitions(std::vector<schemamodel::SwitchTransition>& transitions);
    virtual void setTransitions(const std::vector<schemamodel::SwitchTransition>& transitions);
    // The port for an end of a decorative line: the nearest side or transition port
    // within reach.
    virtual std::int32_t hitTestDecorativeLinePort(const tavo::Point& point, std::uint32_t lineId,
                                                   std::int32_t endFlag);

    // The band of a transition in device pixels of `scale`; empty for an index outside.
    tavo::Rect getTransitionBandRect(std::int32_t index, const ViewScale& scale);
    // Removes a transition with its outgoing lines; the lines of later transitions
    // move up a band and the point shrinks by a band. The last transition stays.
    void removeTransition(std::uint32_t index);
    // The selected transition, -1 for none; one not below the count counts as none.
    std::int32_t selectedTransition();

    // --- the item base's operations in the switch point's version ---------------------
    // A back colour change carries the transitions of the old colour along.
    void setColor(std::int32_t kind, const tavo::Color& colour) override;
    // True while the overlay draws a point with a selected transition, else when the
    // point is the owner's current item.
    bool isEditingTitle() override;
    std::int32_t hitTestPort(const tavo::Point& point, std::uint32_t lineId, std::int32_t endFlag) override;
    tavo::Point& getPortPoint(tavo::Point& point, std::int32_t port, const tavo::Point& reference,
                              bool exact) override;
    bool isPortAvailable(std::int32_t side) override;
    void drawOverlay(const ViewScale& scale, pixan::_VDC device, const tavo::Rect& clip, bool lightHandles,
                     bool notSingle) override;
    void drawFreePorts(const ViewScale& scale, pixan::_VDC device) override;
    void getMinimumSize(tavo::Size& size) override;
    bool getTitleEditLayout(TitleEditLayout& layout) override;
    void commitTitleEdit(const orsa::BasicString& text) override;
    bool onKeyDown(std::uint32_t key, std::uint32_t flags) override;
    bool onCtrlKeyUp(std::uint32_t key, std::uint32_t flags) override;
    void getCommandStates(std::vector<CommandState>& commands) override;
    bool executeCommand(const tavo::CompositeID& command) override;
    void bindTextsToMainLanguage() override;
    void unbindTextsFromMainLanguage() override;
    const GUID& getClassId() override { return clsid::kSwitchPointItem; }
    const RoutePointEventTable* eventTable() override;

    // --- IPropertyProvider: the route point's, the selected transition's, events ------
    void getTypeName(orsa::BasicString& name) override;
    std::span<const ItemPropertyRow> propertyRows() override;
    std::int32_t getPropertyAccess(std::int32_t index) override;
    // Exactly one item, this one, is selected and it has a selected transition.
    bool hasOneTransitionSelected();

  private:
    // The location parsed, when it names a transition of the point.
    std::optional<TransitionLocation> transitionAt(const orsa::BasicString& location);
    // The first match in the titles and codes of transitions `first` and later.
    bool findFrom(const SearchParameters& parameters, std::int32_t first, orsa::BasicString& location);
    // The model's code of a transition, copied at once (the model's text lives only
    // until its next call).
    orsa::BasicString codeAt(std::int32_t index);
    std::int32_t transitionCount();
    // The point's own bounds and the border line's width.
    tavo::Rect frame();
    // Selects a transition (-1 none), tells the sinks and repaints.
    void moveSelection(std::int32_t index);
    void addTransitionByCommand();
    void removeSelectedTransition();
    void drawSelectedTransition(const ViewScale& scale, pixan::_VDC device, const tavo::Rect& band,
                                std::int32_t index);

    std::int32_t selectedTransition_ = -1;
    bool drawingSelectedTransition_ = false;
};

}  // namespace drafel
