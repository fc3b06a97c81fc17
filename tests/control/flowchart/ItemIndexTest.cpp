// Through the item index, the control's queries over its items answer as the scans
// of the whole item list do, in the same order: the lines attached to an item, the
// lines a rectangle marks, the items by id, the route points a routing avoids; also
// after items moved and were read again.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "PaintFixture.h"
#include "gdi/svg_writer.h"
#include "pelta/cursors.h"
#include "win/user.h"

namespace drafel::testing {
namespace {

class ItemIndexTest : public PaintFixture {
  protected:
    std::uint32_t seed = 99;
    std::int32_t below(std::int32_t bound) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<std::int32_t>((seed >> 8) % static_cast<std::uint32_t>(bound));
    }
    tavo::Point somewhere() { return {below(2400) - 200, below(1800) - 200}; }

    // Decorations in a loose cloud, lines between random pairs (some ends free, some
    // lines long), and a few route points.
    void buildScene() {
        std::vector<std::int32_t> ids;
        for (int n = 0; n < 120; ++n) {
            const tavo::Point at = somewhere();
            ids.push_back(addDecoration({at.x, at.y, at.x + 40 + below(80), at.y + 30 + below(50)}, u"d")->getId());
        }
        for (int n = 0; n < 6; ++n) {
            const tavo::Point at = somewhere();
            addRoutePoint({at.x, at.y, at.x + 60, at.y + 40}, u"r");
        }
        for (int n = 0; n < 160; ++n) {
            std::vector<tavo::Point> points{somewhere()};
            for (int k = below(4); k >= 0; --k) points.push_back(points.back() + tavo::Point{below(600) - 300, 0});
            points.push_back(points.back() + tavo::Point{0, below(400) - 200});
            const std::int32_t begin = below(5) == 0 ? -1 : ids[below(120)];
            const std::int32_t end = below(4) == 0 ? -1 : ids[below(120)];
            addLine(points, begin, end, below(2) == 0, u"");
        }
    }

    // Everything the queries answer, for items and rectangles chosen by the seed.
    struct Answers {
        std::vector<std::vector<std::uint32_t>> attached;
        std::vector<std::set<std::uint32_t>> marked;
        std::vector<ISchemaItem*> found;
        std::vector<std::vector<tavo::Rect>> obstacles;
        friend bool operator==(const Answers&, const Answers&) = default;
    };
    Answers ask(std::uint32_t querySeed) {
        seed = querySeed;
        Answers answers;
        for (std::int32_t id = -1; id < 300; id += 3) {
            std::vector<AttachedLine> lines;
            control->collectAttachedLines(static_cast<std::uint32_t>(id), lines);
            std::vector<std::uint32_t> flat;
            for (const AttachedLine& line : lines)
                flat.insert(flat.end(), {line.lineId, std::uint32_t(line.port), std::uint32_t(line.endFlag)});
            answers.attached.push_back(flat);
            answers.found.push_back(control->findItemById(id).get());
        }
        for (int n = 0; n < 80; ++n) {
            const tavo::Point at = somewhere();
            const std::int32_t size = std::vector<std::int32_t>{1, 40, 300, 5000}[below(4)];
            control->pendingLines.clear();
            control->markLinesInRect({at.x, at.y, at.x + size, at.y + size / 2 + 1});
            answers.marked.emplace_back(control->pendingLines.begin(), control->pendingLines.end());
        }
        control->pendingLines.clear();
        std::vector<tavo::Rect> rects;
        control->collectObstacleRects(rects, control->items[3].get(), nullptr, 7);
        answers.obstacles.push_back(rects);
        return answers;
    }
};

// A stored line may run to the ends of the coordinate range: the index takes it in
// (its reach stops at the range's ends) and answers as the scans do.
TEST_F(ItemIndexTest, ALineRunningToTheEndsOfTheCoordinateRangeIsIndexedAsTheScansFindIt) {
    constexpr std::int32_t kLow = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kHigh = std::numeric_limits<std::int32_t>::max();
    buildScene();
    addLine({{kLow, kLow}, {kHigh, kLow}, {kHigh, kHigh}}, -1, -1, false, u"");
    addLine({{kLow, 10}, {kLow, kHigh}}, -1, -1, false, u"");
    control->itemIndex.setUsed(false);
    const Answers scanned = ask(5);
    control->itemIndex.setUsed(true);
    EXPECT_EQ(ask(5), scanned);
}

TEST_F(ItemIndexTest, IndexedQueriesAnswerAsTheScansOfTheItemList) {
    buildScene();
    control->itemIndex.setUsed(false);
    const Answers scanned = ask(5);
    ASSERT_FALSE(scanned.marked.empty());
    std::size_t markedLines = 0;
    for (const auto& marked : scanned.marked) markedLines += marked.size();
    ASSERT_GT(markedLines, 0u) << "the rectangles must mark lines to compare";
    control->itemIndex.setUsed(true);
    EXPECT_EQ(ask(5), scanned);

    // Items that move and lines that change their ends are read again when told.
    for (std::size_t n = 0; n < control->items.size(); n += 7) {
        ISchemaItem* item = control->items[n].get();
        if (auto line = lineModel(item)) {
            line->setEndItemId(control->items[n / 2]->getId());
            line->setPoints({somewhere(), somewhere()});
        } else {
            const tavo::Point at = somewhere();
            item->setRect({at.x, at.y, at.x + 50, at.y + 40});
        }
        control->itemIndex.refresh(item);
    }
    const Answers indexedAfter = ask(11);
    control->itemIndex.setUsed(false);
    const Answers scannedAfter = ask(11);
    control->itemIndex.setUsed(true);
    EXPECT_EQ(indexedAfter, scannedAfter);
}

// Edits through the items' own operations, none of them telling the index anything
// but what the items say themselves: painting (as a picture), the point hit test and
// the queries answer as the scans do, in a flowchart and in a route map.
class ItemIndexEditTest : public ItemIndexTest {
  protected:
    // A change of an item's frame, points, ends, title or layer, or with `structural`
    // an item removed or added.
    void editAtRandom(bool structural) {
        const std::size_t count = control->items.size();
        ISchemaItem* item = control->items[static_cast<std::size_t>(below(static_cast<std::int32_t>(count)))].get();
        const std::int32_t otherId = control->items[static_cast<std::size_t>(below(static_cast<std::int32_t>(count)))]->getId();
        const tavo::Point at = somewhere();
        auto line = tavo::queryInterface<ILineItem>(item);
        switch (structural ? 6 + below(2) : below(6)) {
            case 0:
                if (line) line->setPoints({at, at + tavo::Point{below(500) - 250, 0}, at + tavo::Point{0, below(300)}});
                else if (decorationModel(item)) item->setRect({at.x, at.y, at.x + 20 + below(90), at.y + 20 + below(60)});
                break;
            case 1:
                if (line) line->setEndLink({below(3) == 0 ? -1 : otherId, 0});
                break;
            case 2:
                if (line) line->setBeginLink({below(3) == 0 ? -1 : otherId, 0});
                break;
            case 3:
                if (line) line->setDecorative(below(2) == 0);
                break;
            case 4:
                if (decorationModel(item) || line)
                    item->setTitleText(orsa::BasicString(u"a longer title than before").substr(0, below(26)));
                break;
            case 5:
                if (line) line->offsetPoints({below(200) - 100, below(200) - 100});
                break;
            case 6:
                control->removeItemById(item->getId());
                break;
            default: {
                ISchemaItem* added = addDecoration({at.x, at.y, at.x + 60, at.y + 30}, u"new");
                added->setOwner(control);
            }
        }
    }

    // What a port search for a dragged line end finds at a point: the port and item.
    struct PortHit {
        std::int32_t port = 0;
        ISchemaItem* item = nullptr;
        friend bool operator==(const PortHit&, const PortHit&) = default;
    };
    struct Seen {
        std::string picture;
        std::vector<ISchemaItem*> hits;
        std::vector<PortHit> ports;
        std::vector<ISchemaItem*> nearest;
        std::vector<std::string> cursors;
        std::vector<ISchemaItem*> selectedInPaintOrder;
        tavo::Size extent{};
        Answers answers;
        friend bool operator==(const Seen&, const Seen&) = default;
    };
    // A line of the list, chosen by the seed.
    ISchemaItem* someLine() {
        for (;;) {
            ISchemaItem* item = control->items[static_cast<std::size_t>(below(static_cast<std::int32_t>(control->items.size())))].get();
            if (tavo::queryInterface<ILineItem>(item)) return item;
        }
    }
    // The pointer over the control at a model point (client pixels are model units
    // here) and the cursor the control's items choose there.
    std::string cursorAt(const tavo::Point& point) {
        SetCursorPos(point.x, point.y);
        SetCursor(nullptr);
        const bool answered = control->onSetCursor(0, 0);
        return std::to_string(answered) + pelta::cursorName(pelta::currentCursor());
    }
    Seen look(std::uint32_t lookSeed) {
        seed = lookSeed;
        Seen seen;
        // A device of its own, so that the picture holds this look's drawing alone.
        auto& gdi = platform::processGdi();
        const pixan::_VDC canvas = gdi.createCompatibleDC({});
        for (int n = 0; n < 2; ++n) {
            const tavo::Point at = somewhere();
            control->drawLocked(canvas, ViewScale{}, {0, 0, kWidth, kHeight}, {at.x, at.y, at.x + 2 * kWidth, at.y + 2 * kHeight},
                                FlowchartControl::kDrawScreen, 2, 100);
        }
        seen.picture = platform::SvgWriter(gdi).write(gdi.displayList(canvas), {kWidth, kHeight});
        gdi.deleteDC(canvas);
        for (int n = 0; n < 100; ++n)
            seen.hits.push_back(control->findItemAtPoint(control->getReferenceDevice(), somewhere()).get());
        for (int n = 0; n < 100; ++n) {
            const auto lineId = static_cast<std::uint32_t>(someLine()->getId());
            tavo::InterfacePtr<ISchemaItem> found;
            const std::int32_t port = control->hitTestItem(somewhere(), found, lineId, below(2));
            seen.ports.push_back({port, found.get()});
        }
        for (int n = 0; n < 60; ++n) seen.nearest.push_back(control->findNearestLine(somewhere()).get());
        for (int n = 0; n < 60; ++n) {
            const tavo::Point at = somewhere();
            seen.cursors.push_back(cursorAt({std::max(at.x, 0), std::max(at.y, 0)}));
        }
        std::vector<tavo::InterfacePtr<ISchemaItem>> selected;
        control->collectSelectedItemsInPaintOrder(selected);
        for (const auto& item : selected) seen.selectedInPaintOrder.push_back(item.get());
        control->owner().getSchemaExtent(seen.extent);
        seen.answers = ask(lookSeed + 1);
        return seen;
    }
};

TEST_F(ItemIndexEditTest, AfterRandomEditsPaintingAndHitTestsAnswerAsTheScans) {
    for (const bool routeMap : {false, true}) {
        SCOPED_TRACE(routeMap ? "route map" : "flowchart");
        control->items.clear();
        control->itemIndex.invalidate();
        if (routeMap) showRouteMap();
        buildScene();
        control->setGridEnabled(false);  // the items' drawing alone
        for (const auto& item : control->items) item->setOwner(control);
        select({control->items[4].get(), control->items[130].get(), control->items[200].get()});
        std::size_t hits = 0, ports = 0, nearest = 0, cursors = 0;
        for (int round = 0; round < 5; ++round) {
            for (int n = 0; n < 4; ++n) editAtRandom(true);
            look(seed);  // the index is built over the list as it now stands
            for (int n = 0; n < 30; ++n) editAtRandom(false);
            const std::uint32_t lookSeed = seed;
            const Seen indexed = look(lookSeed);
            control->itemIndex.setUsed(false);
            const Seen scanned = look(lookSeed);
            control->itemIndex.setUsed(true);
            ASSERT_EQ(indexed, scanned) << "round " << round;
            hits += static_cast<std::size_t>(std::count(scanned.hits.begin(), scanned.hits.end(), nullptr));
            ports += static_cast<std::size_t>(
                std::count_if(scanned.ports.begin(), scanned.ports.end(), [](const PortHit& hit) { return hit.port; }));
            nearest += static_cast<std::size_t>(std::count(scanned.nearest.begin(), scanned.nearest.end(), nullptr));
            cursors += static_cast<std::size_t>(std::count_if(scanned.cursors.begin(), scanned.cursors.end(),
                                                              [](const std::string& c) { return c[0] == '1'; }));
            seed = lookSeed + 7;
        }
        EXPECT_LT(hits, std::size_t{5 * 100}) << "the points must hit items to compare";
        EXPECT_GT(ports, std::size_t{20}) << "the points must find ports to compare";
        EXPECT_LT(nearest, std::size_t{5 * 60}) << "the points must find lines to compare";
        EXPECT_GT(cursors, std::size_t{20}) << "the items must choose cursors to compare";
    }
}

}  // namespace
}  // namespace drafel::testing
