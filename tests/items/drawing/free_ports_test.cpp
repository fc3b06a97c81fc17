// Crosses on the ports no line uses: on the screen of an editable schema only, with
// arms that grow with zoom and DPI.
#include "pelta/metrics.h"

#include "drawing_test_support.h"

namespace drafel::testing {
namespace {

// One stroke of a cross: where it starts and the point lineTo stops before.
struct Stroke {
    tavo::Point from;
    tavo::Point to;
    friend bool operator==(const Stroke&, const Stroke&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Stroke& s) { return out << s.from << "-" << s.to; }
};

class FreePortsTest : public FramedItemTest {
  protected:
    // Draws into a fresh recording each time, so strokes of earlier calls cannot mix in, and pairs
    // each lineTo with the latest moveToEx before it.
    std::vector<Stroke> strokes(const ViewScale& scale) {
        RecordedDrawing fresh;
        item().drawFreePorts(scale, fresh.dc);
        std::vector<Stroke> out;
        tavo::Point from{};
        for (const platform::GdiCall& call : fresh.gdi.displayList(fresh.dc)) {
            // This runs for each recorded call, not just the two of interest, and some may carry
            // fewer than two arguments; missing ones read as 0.
            const tavo::Point p{static_cast<std::int32_t>(call.arguments.empty() ? 0 : call.arguments[0]),
                                static_cast<std::int32_t>(call.arguments.size() < 2 ? 0 : call.arguments[1])};
            if (call.operation == "moveToEx") from = p;
            // The start is not moved on after a lineTo, so each stroke is expected to have its own
            // moveToEx.
            if (call.operation == "lineTo") out.push_back({from, p});
        }
        return out;
    }

    // The two strokes of a cross of arm d at (x, y).
    static std::vector<Stroke> cross(std::int32_t x, std::int32_t y, std::int32_t d) {
        // LineTo leaves out its end pixel, so each end lies one step past the arm. With d = 2 at
        // (100, 220) the strokes are (98, 218)-(103, 223) and (102, 218)-(97, 223), which paint
        // five pixels each.
        return {{{x - d, y - d}, {x + d + 1, y + d + 1}}, {{x + d, y - d}, {x - d - 1, y + d + 1}}};
    }
    // Keeps the order of the parts; the comparison with the drawn strokes therefore also checks
    // the order of the ports.
    static std::vector<Stroke> joined(std::initializer_list<std::vector<Stroke>> parts) {
        std::vector<Stroke> out;
        for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
        return out;
    }
};

// The ports of kFrame: left (100, 220), top (130, 200), right (159, 220) and
// bottom (130, 239), the right and bottom ones on the last column and row inside.
TEST_F(FreePortsTest, EveryFreePortGetsACrossInPortOrder) {
    EXPECT_EQ(strokes(screenScale(100)),
              joined({cross(100, 220, 2), cross(130, 200, 2), cross(159, 220, 2), cross(130, 239, 2)}));
}

TEST_F(FreePortsTest, PortsThatLinesUseGetNoCross) {
    const auto id = static_cast<std::uint32_t>(item().getId());
    // One line begins at the left port and the other ends at the right one, so either end of a
    // line takes up a port.
    host.attachedLines[id] = {AttachedLine{7, kLeftPort, kLineBeginEnd}, AttachedLine{8, kRightPort, kLineEndEnd}};
    EXPECT_EQ(strokes(screenScale(100)), joined({cross(130, 200, 2), cross(130, 239, 2)}));
    // The owner is asked for the lines once per drawing, not once per port.
    EXPECT_EQ(host.count("collectAttachedLines:" + std::to_string(id)), 1u);
}

struct ArmCase {
    std::int32_t zoom;
    std::int32_t dpi;
    std::int32_t arm;
};

// d = MulDiv(2, MulDiv(zoom, dpi, 96), 100); MulDiv rounds halves away from zero.
TEST_F(FreePortsTest, TheArmGrowsWithZoomAndDpi) {
    // Worked through: 120 % gives 2.4 and stays at 2, 125 % gives 2.5 and becomes 3, and 100 % at
    // 144 DPI counts as 150 and gives 3.
    const ArmCase cases[] = {{100, 96, 2}, {150, 96, 3}, {120, 96, 2}, {125, 96, 3},
                             {200, 96, 4}, {50, 96, 1},  {100, 144, 3}, {100, 192, 4}};
    for (const ArmCase& c : cases) {
        const ViewScale scale = screenScale(c.zoom, c.dpi);
        // The port's position scales along with the arm, so the expected centre is mapped by the
        // same scale; the left port comes first and owns the first two strokes.
        const tavo::Point left = scale.devicePoint({100, 220});
        const auto drawn = strokes(scale);
        ASSERT_EQ(drawn.size(), 8u);
        EXPECT_EQ(std::vector<Stroke>(drawn.begin(), drawn.begin() + 2), cross(left.x, left.y, c.arm))
            << "zoom " << c.zoom << ", " << c.dpi << " DPI";
    }
}

TEST_F(FreePortsTest, NeitherPrintingNorAReadOnlyControlShowsCrosses) {
    // The control is still editable here, so print mode alone suppresses the crosses; the second
    // check goes back to a screen scale to test read-only by itself.
    ViewScale print = screenScale(100);
    print.printMode = true;
    EXPECT_TRUE(strokes(print).empty());
    host.owner.readOnly = true;
    EXPECT_TRUE(strokes(screenScale(100)).empty());
}

TEST_F(FreePortsTest, TheCrossPenIsOnePixelBlueOrPrintBlackAndIsDeletedAfterwards) {
    struct PenCase {
        bool printBlack;
        COLORREF colour;
    };
    // Unlike printMode, printBlack changes just the colour: the eight strokes are still drawn.
    for (const PenCase c : {PenCase{false, RGB(54, 131, 236)}, PenCase{true, pelta::kPrintBlackColor}}) {
        RecordedDrawing fresh;
        const auto before = fresh.gdi.deviceState(fresh.dc).value();
        // Counted after the recorder has made its context, so that context does not show up as a
        // leftover.
        const auto liveBefore = fresh.gdi.liveObjects();
        ViewScale scale = screenScale(100);
        scale.printBlack = c.printBlack;
        item().drawFreePorts(scale, fresh.dc);
        const auto lines = fresh.calls("lineTo");
        ASSERT_EQ(lines.size(), 8u);
        for (const auto& line : lines) {
            const auto pen = fresh.describe(line.pen);
            EXPECT_EQ(pen.penStyle, PS_SOLID);
            EXPECT_EQ(pen.penWidth, 1u);
            EXPECT_EQ(pen.penColour, c.colour);
            // The recorder can still describe a pen after its deletion, which lets the style and
            // the deletion be checked together.
            EXPECT_FALSE(pen.live);
        }
        EXPECT_EQ(fresh.gdi.deviceState(fresh.dc)->pen, before.pen);
        EXPECT_EQ(fresh.gdi.liveObjects(), liveBefore);
    }
    // A COLORREF keeps red in the lowest byte: 236 is EC, 131 is 83 and 54 is 36, hence 0xEC8336.
    EXPECT_EQ(RGB(54, 131, 236), 0xEC8336u);
}

}  // namespace
}  // namespace drafel::testing
