// Finds, lists, replaces and shows the texts of every item of one route-map schema,
// item by item in the schema's order and, in each item, field by field in the field
// order (SearchableItem). A switch point's transitions are its own: their locations
// follow the item's "Transition/" part. The provider holds no reference to the
// control and the schema it is bound to; whoever binds it keeps them alive and binds
// it again for another schema. Unbound, it finds, lists and changes nothing.
#pragma once

#include "com/object.h"
#include "interfaces/ISearchLocationCodec.h"
#include "interfaces/ISearchableTexts.h"
#include "schemamodel/schema_interfaces.h"

namespace drafel {

class SearchableItem;

class RouteMapSearchProvider : public com::ComObjectRoot, public ISearchableTexts, public ISearchLocationCodec {
  public:
    static const com::InterfaceEntry* interfaceMap();

    // ISearchableTexts
    void collectResults(const SearchParameters& parameters, ISearchResultSink* sink) override;
    bool nextLocation(const SearchParameters& parameters, orsa::BasicString& location) override;
    // Goes on inside the item the location names, then through the later items; it
    // does not wrap around to the first item.
    bool matchAt(const SearchParameters& parameters, const orsa::BasicString& location,
                 orsa::BasicString& next) override;
    void replaceAt(const SearchParameters& parameters, const orsa::BasicString& location,
                   const orsa::BasicString& replacement, std::int32_t mode) override;
    bool replaceAndMatch(const SearchParameters& parameters, const orsa::BasicString& location,
                         const orsa::BasicString& replacement, orsa::BasicString& next, std::int32_t mode) override;
    // The bound control goes to the location; without one nothing happens.
    void showLocation(const orsa::BasicString& location) override;
    void describeLocation(IUnknown* context, ILocalTextSink* sink) override;
    // Stores the text without an undo step, a redraw or a call on the control.
    void setTextAt(IUnknown* context, const orsa::BasicString& location, const tavo::LocalWString& text,
                   IUnknown* extra) override;
    bool getTextAt(IUnknown* context, const orsa::BasicString& location, tavo::LocalWString& text) override;

    // ISearchLocationCodec
    orsa::BasicString formatLocation(std::int32_t field, std::uint32_t itemId) override;
    void parseLocation(const orsa::BasicString& location, std::int32_t& field, std::uint32_t& itemId,
                       orsa::BasicString& rest) override;
    void setContext(ISchemaOwner* owner, IGraphicalSchema* schema) override;
    ISchemaOwner* getOwner() override { return owner_; }
    void suppressUndo() override { undoSuppressed_ = true; }
    void restoreUndo() override { undoSuppressed_ = false; }
    void setSkipFlag() override { skipTaskDescriptions_ = true; }

  private:
    // Calls `visit` with each item of the bound schema in order until it answers
    // true, and keeps that item's index; false without a schema or when no call
    // answered true.
    template <class Visit>
    bool forEachItem(Visit&& visit);
    // The same from the element at index `from` on; false for a negative `from`.
    template <class Visit>
    bool forEachItemFrom(std::int32_t from, Visit&& visit);
    // The index of the element with this id, -1 for none. The item the last
    // operation found is tried first: a walk from match to match and a replace-all
    // name it next, so that each of their steps costs the same however far into the
    // map it is.
    std::int32_t indexOfItem(std::uint32_t id);
    // Calls `visit` with the item of that id; false when no item has it.
    template <class Visit>
    bool withItem(std::uint32_t id, Visit&& visit);

    ISchemaOwner* owner_ = nullptr;       // not counted
    IGraphicalSchema* schema_ = nullptr;  // not counted outside an operation
    bool undoSuppressed_ = false;
    bool skipTaskDescriptions_ = false;
    // Where the last operation found its item; only a guess, checked by id.
    std::int32_t lastIndex_ = 0;
};

}  // namespace drafel
