// The decoration's outline: its rotation report, the handles of its shape and the
// dotted drag outline drawn on the recording drawing interface.
#include <cmath>
#include <numbers>

#include "view/ViewScale.h"
#include "foundation/Module.h"
#include "gdi/recording_gdi.h"

#include "DecorationFixture.h"

namespace drafel::testing {
namespace {

// Tests the geometry of a decoration's outline in two groups. The first sets frame, shape, angle
// and mirror flags on the models and asks the item for its rotation or for the shape handle at a
// point. The second puts the recording GDI in place of the module's drawing interface, calls
// drawDragOutline and compares the recorded calls. In both, a shape ends one short of the frame's
// right and bottom, so in (0, 0, 101, 61) it reaches x 100 and y 60. The mirror flags affect
// handles and drag outline alike, while the angle turns the handles only.
constexpr double kPi = std::numbers::pi;

class DecorationOutlineTest : public DecorationFixture {
  protected:
    Element<DecorationItem> decoration = addDecoration();
    tavo::InterfacePtr<IDecorationModel> model = decorationModel(decoration);

    struct Handle {
        std::int32_t code;
        bool flagged;
        friend bool operator==(const Handle&, const Handle&) = default;
    };
    Handle handleAt(const tavo::Point& point) {
        // Starts from values that no expected answer has together, so a miss must write both
        // kHitNothing and false. The call returns true for a miss as well; the code alone tells
        // whether a handle was hit.
        Handle hit{-1, true};
        EXPECT_TRUE(decoration.item->hitTestShapeHandle(point, hit.code, hit.flagged));
        return hit;
    }
};

TEST_F(DecorationOutlineTest, ARotationCountsFromHalfADegreeAfterWholeTurnsAboveTheFirst) {
    struct Case {
        double angle;
        bool rotated;
    };
    // Half a degree is about 0.00873, which lies between 0.008 and 0.009. Whole turns come off
    // only above 2 pi: 2 pi + 0.001 leaves 0.001 and is no rotation, while exactly 2 pi is not
    // reduced and counts as one. The sign makes no difference to the answer.
    const Case cases[] = {{0.0, false},           {0.008, false},          {0.009, true},
                          {-0.009, true},         {-0.008, false},         {2 * kPi + 0.001, false},
                          {2 * kPi, true},        {2 * kPi - 0.001, true}, {4 * kPi + 0.5, true},
                          {-(2 * kPi + 0.001), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        model->setAngle(c.angle);
        // A value no case uses, so an unrotated decoration has to write 0.0 rather than leave the
        // argument alone.
        double reported = 99.0;
        EXPECT_EQ(decoration.item->getRotationAngle(reported), c.rotated);
        EXPECT_EQ(reported, c.rotated ? c.angle : 0.0) << "a rotation is reported unreduced";
    }
}

// Block in (10, 20, 111, 81): corners (10, 20) to (110, 80), side middles, and the
// flagged centre (60, 50); a handle reaches 3 to the left and above, 2 to the right
// and below.
TEST_F(DecorationOutlineTest, TheShapesHandlesAreHitInTheFrame) {
    decoration.model->setRect({10, 20, 111, 81});
    model->setShape(kShapeBlock);
    EXPECT_EQ(handleAt({60, 50}), (Handle{kHitBody, true}));
    EXPECT_EQ(handleAt({10, 20}), (Handle{kHitTopLeft, false}));
    // The right handle is at (110, 50). This point is 3 to the left and 3 above, the furthest that
    // still hits; (112, 52) is the furthest on the other side, and (113, 50) is one too far.
    EXPECT_EQ(handleAt({107, 47}), (Handle{kHitRight, false}));
    EXPECT_EQ(handleAt({112, 52}), (Handle{kHitRight, false}));
    EXPECT_EQ(handleAt({113, 50}), (Handle{kHitNothing, false}));
    EXPECT_EQ(handleAt({60, 77}), (Handle{kHitBottom, false}));
    EXPECT_EQ(handleAt({35, 35}), (Handle{kHitNothing, false}));
}

TEST_F(DecorationOutlineTest, TheHandlesTurnWithTheDecoration) {
    decoration.model->setRect({0, 0, 101, 51});
    model->setShape(kShapeBlock);
    // A positive angle takes an offset (x, y) from the centre to (-y, x). The corner's offset
    // (-50, -25) becomes (25, -50), which is the point (75, -25). It lies above the frame, so the
    // hit test must not be limited to the frame.
    model->setAngle(kPi / 2);
    // The top-left corner (0, 0), a quarter turn about the centre (50, 25).
    EXPECT_EQ(handleAt({75, -25}), (Handle{kHitTopLeft, false}));
    EXPECT_EQ(handleAt({0, 0}), (Handle{kHitNothing, false}));
}

TEST_F(DecorationOutlineTest, TheHandlesFollowTheMirrorFlags) {
    // ArrowRight in (0, 0, 101, 61): its tip (100, 30) is the flagged right handle,
    // the middle of its tail (0, 30) the flagged left one.
    decoration.model->setRect({0, 0, 101, 61});
    model->setShape(kShapeArrowRight);
    EXPECT_EQ(handleAt({0, 30}), (Handle{kHitLeft, true}));
    // Mirroring takes x to 100 - x, and each handle carries its code and flag along: the tip moves
    // from (100, 30) to (0, 30) and is still the right handle.
    model->setShapeOption(kMirrorHorizontal);
    EXPECT_EQ(handleAt({0, 30}), (Handle{kHitRight, true}));
    EXPECT_EQ(handleAt({100, 30}), (Handle{kHitLeft, true}));
}

TEST_F(DecorationOutlineTest, TheFrameHasNoShapeHandles) {
    model->setShape(kShapeNone);
    EXPECT_EQ(handleAt({0, 0}), (Handle{kHitNothing, false}));
    EXPECT_EQ(handleAt({50, 30}), (Handle{kHitNothing, false}));
}

// Replaces the global moduleVirtualGdi for the length of one test. The decoration is a member of
// the base class, so it is built before SetUp makes the switch. The device context is new for each
// test, which lets the tests count recorded calls from index 0.
class DragOutlineTest : public DecorationOutlineTest {
  protected:
    void SetUp() override {
        saved = moduleVirtualGdi;
        moduleVirtualGdi = &gdi;
        dc = gdi.createDC(u"DISPLAY", nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        gdi.deleteDC(dc);
        moduleVirtualGdi = saved;
    }

    // The point (123, 456) must not show in the result: the expected coordinates follow from the
    // frame, the offset and the scale alone. The list holds everything drawn on dc so far, so a
    // test calls this once.
    std::vector<platform::GdiCall> drawnAt(const ViewScale& scale, const tavo::Rect& offset) {
        decoration.item->drawDragOutline(scale, dc, {123, 456}, offset);
        return gdi.displayList(dc);
    }
    std::vector<std::string> operations(const std::vector<platform::GdiCall>& calls) {
        std::vector<std::string> names;
        for (const auto& call : calls) names.push_back(call.operation);
        return names;
    }

    // One recorder serves the whole process, so objects from elsewhere may be alive in it; counts
    // of live objects are compared with an earlier count, not with zero.
    platform::RecordingGdi& gdi = platform::processGdi();
    IVirtualGdi* saved = nullptr;
    pixan::_VDC dc{};
};

// The frame, shifted edge by edge by the offset and mapped to the device, drawn
// with a dotted black pen and no fill in XOR, so that drawing it again erases it.
TEST_F(DragOutlineTest, WithoutAShapeTheFrameIsDrawnDottedInXor) {
    decoration.model->setRect({10, 20, 110, 80});
    ViewScale scale;
    scale.zoomPercent = 200;
    const std::size_t liveBefore = gdi.liveObjects().size();
    // The offset is added edge by edge before the zoom: (10, 20, 110, 80) becomes (11, 22, 113,
    // 84), and at 200 percent (22, 44, 226, 168).
    const auto calls = drawnAt(scale, {1, 2, 3, 4});

    ASSERT_EQ(operations(calls), (std::vector<std::string>{"setROP2", "selectObject", "selectObject", "rectangle",
                                                           "selectObject", "selectObject"}));
    EXPECT_EQ(calls[0].arguments, (std::vector<std::int64_t>{R2_XORPEN}));
    EXPECT_EQ(calls[3].arguments, (std::vector<std::int64_t>{22, 44, 226, 168}));
    // The first selected object is the brush, the second the pen. The recorder can still describe
    // the pen after its deletion, with live set to false.
    const auto brush = gdi.describeObject(pixan::HGDIOBJ(static_cast<pixan::HandleId>(calls[1].arguments[0])));
    const auto pen = gdi.describeObject(pixan::HGDIOBJ(static_cast<pixan::HandleId>(calls[2].arguments[0])));
    ASSERT_TRUE(brush && pen);
    EXPECT_TRUE(brush->stock);
    EXPECT_EQ(brush->brush.style, BS_NULL);
    EXPECT_EQ(pen->dashStyle(), PS_DOT);
    // GDI draws a pen of width 0 one pixel wide at any zoom, and the dotted style needs a pen no
    // wider than that.
    EXPECT_EQ(pen->penWidth, 0u);
    EXPECT_EQ(pen->penColour, RGB(0, 0, 0));
    EXPECT_FALSE(pen->live) << "the pen is deleted afterwards";
    EXPECT_EQ(gdi.liveObjects().size(), liveBefore);
    EXPECT_EQ(gdi.deviceState(dc)->rop2, R2_XORPEN) << "the mix mode is left as it is";
}

// A shape is laid out unturned in the device rectangle: Block in (20, 40, 222, 162)
// runs from (20, 40) to (221, 161).
TEST_F(DragOutlineTest, AShapeIsDrawnUnturnedInTheDeviceFrame) {
    decoration.model->setRect({10, 20, 110, 80});
    model->setShape(kShapeBlock);
    // The angle is set so that a turned outline would give other coordinates than those below.
    model->setAngle(kPi / 3);
    ViewScale scale;
    scale.zoomPercent = 200;
    const auto calls = drawnAt(scale, {0, 0, 1, 1});
    ASSERT_EQ(operations(calls), (std::vector<std::string>{"setROP2", "selectObject", "selectObject", "moveToEx",
                                                           "polylineTo", "polylineTo", "polylineTo", "polylineTo",
                                                           "selectObject", "selectObject"}));
    EXPECT_EQ(calls[3].arguments, (std::vector<std::int64_t>{20, 40}));
    // The arguments of polylineTo are the number of points and then the points. Each side is a
    // call of its own, and the last one returns to the start at (20, 40) to close the block.
    EXPECT_EQ(calls[4].arguments, (std::vector<std::int64_t>{1, 221, 40}));
    EXPECT_EQ(calls[5].arguments, (std::vector<std::int64_t>{1, 221, 161}));
    EXPECT_EQ(calls[6].arguments, (std::vector<std::int64_t>{1, 20, 161}));
    EXPECT_EQ(calls[7].arguments, (std::vector<std::int64_t>{1, 20, 40}));
}

TEST_F(DragOutlineTest, TheMirrorFlagsApplyToTheDragOutline) {
    // ArrowRight in (0, 0, 101, 61), mirrored: its tip at (0, 30).
    decoration.model->setRect({0, 0, 101, 61});
    model->setShape(kShapeArrowRight);
    model->setShapeOption(kMirrorHorizontal);
    const auto calls = drawnAt(ViewScale{}, {});
    std::vector<std::vector<std::int64_t>> path;
    // Keeps the path alone and drops the calls that set the mix mode and select pen and brush.
    for (const auto& call : calls)
        if (call.operation == "moveToEx" || call.operation == "polylineTo") path.push_back(call.arguments);
    // Unmirrored, the head would begin at x 70 and the tip lie at 100; 100 - x puts them at 30 and
    // 0, and the tail at 100.
    EXPECT_EQ(path, (std::vector<std::vector<std::int64_t>>{{30, 15},
                                                             {1, 30, 0},
                                                             {1, 0, 30},
                                                             {1, 30, 60},
                                                             {1, 30, 45},
                                                             {1, 100, 45},
                                                             {1, 100, 15},
                                                             {1, 30, 15}}));
}

}  // namespace
}  // namespace drafel::testing
