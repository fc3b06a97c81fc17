// Through the item index, the control's queries over its items answer as the scans
// of the whole item list do, in the same order: the lines attached to an item, the
// lines a rectangle marks, the items by id, the route points a routing avoids; also
// after items moved and were read again.
#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "PaintFixture.h"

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
            addLine(points, begin, end, true, u"");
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

}  // namespace
}  // namespace drafel::testing
