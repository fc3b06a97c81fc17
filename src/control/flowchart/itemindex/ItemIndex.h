// What the control knows of its items: each item's id, whether it is a line or a
// route point, its layer of a route map's painting, the items each line's ends are
// attached to, and spatial grids of the lines' and the shapes' bounds. Built in one
// pass over the item list; an item that changes is read again (refresh).
//
// Queries narrow the candidates and give their positions in the item list in
// ascending order, so that a caller that tests each candidate as a full scan would
// gets the scan's results in the scan's order. A candidate set holds every item
// that can answer the caller's test, as the items stood when they were last read.
#pragma once

#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

#include "control/flowchart/itemindex/PaintLayer.h"
#include "control/flowchart/itemindex/SpatialGrid.h"
#include "interfaces/ILineItem.h"
#include "interfaces/IRoutePointItem.h"
#include "interfaces/ISchemaItem.h"
#include "tavo/interface_ptr.h"

namespace drafel {

class ItemIndex {
  public:
    using ItemList = std::vector<tavo::InterfacePtr<ISchemaItem>>;

    // How far outside its polyline's bounds a line still touches a rectangle: the
    // line's hit tolerance with a unit to spare.
    static constexpr std::int32_t kLineTouchReach = 11;

    explicit ItemIndex(const ItemList& items);

    // Whether the index was built over this list as it stands (its length and ends).
    bool describes(const ItemList& items) const;
    // Whether the list is the one the index describes with items added at its end.
    bool isPrefixOf(const ItemList& items) const;
    // Takes in the items added at the end of the list since the index last described it.
    void appendFrom(const ItemList& items);
    // Reads the item again: its bounds, its paint layer and, for a line, its ends.
    // False when the index holds no such item under the item's id.
    bool refresh(ISchemaItem* item);

    // Puts `item` in the place of the item at `position`, which it replaces under the
    // same id and of the same sort (a line, a route point or another shape), and reads
    // it. False, with nothing changed, for an item that does not fit the place.
    bool replaceAt(std::size_t position, ISchemaItem* item);

    // The position of the item with this id; -1 when there is none.
    std::int64_t positionOf(std::int32_t id) const;
    // Lines with an end attached to the item (or, for -1, with a free end).
    void linesAttachedTo(std::int32_t itemId, std::vector<std::size_t>& positions) const;
    // Lines whose polyline can touch the rectangle (and those without a model).
    void linesNear(const tavo::Rect& rect, std::vector<std::size_t>& positions);
    // Items other than lines whose bounding rectangle meets the rectangle (and those
    // without a model).
    void shapesMeeting(const tavo::Rect& rect, std::vector<std::size_t>& positions);
    // Items whose body can touch the rectangle (shapes by their bounding rectangle,
    // lines by their polyline's bounds grown by kLineTouchReach), in paint order: list
    // order in a flowchart, in a route map by layer and within a layer list order.
    void paintedMeeting(const tavo::Rect& rect, bool flowchart, std::vector<std::size_t>& positions);
    // Lines with a title, in list order: a line's label reaches past its polyline.
    void titledLines(std::vector<std::size_t>& positions) const;
    // Items without a model, in list order: they answer from no stored geometry, so
    // a query that must not miss what they answer takes them as candidates always.
    void unplacedItems(std::vector<std::size_t>& positions) const;
    // Puts positions in paint order: list order in a flowchart, in a route map by
    // layer and within a layer list order.
    void sortInPaintOrder(std::vector<std::size_t>& positions, bool flowchart) const;
    // The largest right and bottom edges of the bounding rectangles of the items with a
    // model, at least 0.
    tavo::Size boundsExtent();
    // The route points, in list order.
    const std::vector<std::size_t>& routePoints() const { return routePoints_; }
    // The route points whose frame (normalised) meets the rectangle, in list order.
    void routePointsMeeting(const tavo::Rect& rect, std::vector<std::size_t>& positions);
    // The id and, for a route point, the frame of the item at a position, as last read.
    std::int32_t idAt(std::size_t position) const { return entries_[position].id; }
    const tavo::Rect& frameAt(std::size_t position) const { return entries_[position].frame; }

  private:
    // Values by item id: in a vector for the ids from -1 up to a bound (ids are
    // numbered from 1 as items are made), in a map for the rest; absent is T{}.
    template <class T>
    class IdTable {
      public:
        explicit IdTable(std::size_t denseIds) : dense_(denseIds + 1) {}
        T& at(std::int32_t id) { return isDense(id) ? dense_[slotOf(id)] : sparse_[id]; }
        const T* find(std::int32_t id) const {
            if (isDense(id)) return &dense_[slotOf(id)];
            const auto found = sparse_.find(id);
            return found == sparse_.end() ? nullptr : &found->second;
        }

      private:
        static std::size_t slotOf(std::int32_t id) { return static_cast<std::size_t>(std::int64_t{id} + 1); }
        bool isDense(std::int32_t id) const { return id >= -1 && slotOf(id) < dense_.size(); }

        std::vector<T> dense_;
        std::unordered_map<std::int32_t, T> sparse_;
    };

    struct Entry {
        ISchemaItem* item = nullptr;
        tavo::InterfacePtr<ILineItem> line;
        std::int32_t id = -1;
        std::int32_t beginItemId = -1;
        std::int32_t endItemId = -1;
        PaintLayer layer = PaintLayer::decoration;
        bool routePoint = false;
        bool titled = false;
        bool bounded = false;
        tavo::Rect frame{};
        tavo::Rect bounds{};
    };
    void enter(std::size_t position, ISchemaItem* item);
    void read(std::size_t position);
    void noteBounds(Entry& entry, const tavo::Rect& bounds, bool placed);
    void noteEnds(std::size_t position, bool add);
    // Which of the items without a model a query adds to what the grid finds.
    enum class Unplaced { none, lines, shapes };
    void gather(SpatialGrid& grid, const tavo::Rect& rect, std::vector<std::size_t>& positions, Unplaced unplaced);

    std::vector<Entry> entries_;
    // Per item id, its position + 1 (0: none).
    IdTable<std::size_t> byId_;
    // Per item id, the lines with an end there, as last read.
    IdTable<std::vector<std::size_t>> linesByEndItem_;
    std::vector<std::size_t> routePoints_;
    std::set<std::size_t> titledLines_;
    std::set<std::size_t> unplaced_;
    // The extent as last worked out; stale when an item at its edge moved inwards.
    tavo::Size extent_{};
    bool extentStale_ = false;
    SpatialGrid lines_;
    SpatialGrid shapes_;
    SpatialGrid routePointFrames_;
    std::vector<std::uint32_t> found_;
    std::vector<std::size_t> shapesFound_;
};

}  // namespace drafel
