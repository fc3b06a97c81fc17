// The selection overlay as it reaches the recorded display list and its SVG: a
// masking patterned frame and the handle squares, both in device pixels.
#include <array>
#include <string>

#include "gdi/svg_writer.h"
#include "win/system_colors.h"

#include "drawing_test_support.h"

namespace drafel::testing {
namespace {

using Pattern = std::array<std::uint8_t, 8>;

constexpr Pattern kDiagonal{0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88};
constexpr Pattern kDotted{0x11, 0x44, 0x11, 0x44, 0x11, 0x44, 0x11, 0x44};
constexpr Pattern kLeftSide{0xAA, 0x00, 0x55, 0x00, 0xAA, 0x00, 0x55, 0x00};
constexpr Pattern kRightSide{0x55, 0x00, 0xAA, 0x00, 0x55, 0x00, 0xAA, 0x00};

class OverlayTest : public FramedItemTest {
  protected:
    // Calls add to the one display list of the fixture's recorder, so a test that compares several
    // drawings makes a separate RecordedDrawing for each.
    void draw(std::int32_t zoom, bool lightHandles = false) {
        item().drawOverlay(screenScale(zoom), drawing.dc, tavo::Rect{}, lightHandles, false);
    }

    // The four bands of the frame, then the handles.
    std::vector<platform::GdiCall> bands() const {
        // Relies on the frame being drawn before the handles. The min matters because resize would
        // otherwise pad a short list with empty calls and hide a missing band.
        auto all = drawing.calls("rectangle");
        all.resize(std::min<std::size_t>(all.size(), 4));
        return all;
    }
    std::vector<platform::GdiCall> handles() const {
        // The min keeps the start of the range inside the list when fewer than four rectangles
        // were drawn.
        auto all = drawing.calls("rectangle");
        return {all.begin() + std::min<std::size_t>(all.size(), 4), all.end()};
    }

    // The 8 x 8 pattern a brush fills with, rows as bytes, leftmost pixel highest.
    Pattern patternOf(pixan::HBRUSH brush) const {
        const platform::GdiObjectDescription d = drawing.describe(brush);
        EXPECT_EQ(d.brush.style, BS_PATTERN);
        Pattern rows{};
        // Column 0 goes to bit 0x80 and column 7 to 0x01, so the bytes can be compared with the
        // constants above.
        for (LONG y = 0; y < 8; ++y)
            for (LONG x = 0; x < 8; ++x)
                if (d.pixels.bit(x, y)) rows[y] |= static_cast<std::uint8_t>(0x80 >> x);
        return rows;
    }

    // Stands in as the module's drawing interface for the whole test. A second recorder made
    // inside a test shares the same recording interface but draws into its own context, which
    // keeps the lists apart.
    RecordedDrawing drawing;
};

// kFrame at 100 % is {100, 200, 160, 240}, at 200 % {200, 400, 320, 480}; with
// the margin F is that grown by 5. Without a pen a rectangle leaves out its right
// column and bottom row, so every band shows 5 pixels and every handle 5 x 5 (its
// outline pen draws inside).
TEST_F(OverlayTest, FrameAndHandlesKeepTheirPixelSizeAtEveryZoom) {
    // The first row holds the top, bottom, left and right bands, the other two the handles in
    // index order. F is {95, 195, 165, 245}; the top band ends at 201, one more than the 5 rows it
    // shows, because the last row is not painted.
    const std::vector<tavo::Rect> at100{
        {95, 195, 165, 201},  {95, 240, 165, 246},  {95, 195, 101, 245},  {160, 195, 166, 245},
        {95, 195, 100, 200},  {160, 195, 165, 200}, {160, 240, 165, 245}, {95, 240, 100, 245},
        {127, 195, 132, 200}, {160, 217, 165, 222}, {127, 240, 132, 245}, {95, 217, 100, 222},
    };
    // The frame doubles but the margin stays at 5 device pixels. The top middle square starts at
    // 195 + (120 + 5) / 2 = 257 and the right one at 395 + (80 + 5) / 2 = 437.
    const std::vector<tavo::Rect> at200{
        {195, 395, 325, 401}, {195, 480, 325, 486}, {195, 395, 201, 485}, {320, 395, 326, 485},
        {195, 395, 200, 400}, {320, 395, 325, 400}, {320, 480, 325, 485}, {195, 480, 200, 485},
        {257, 395, 262, 400}, {320, 437, 325, 442}, {257, 480, 262, 485}, {195, 437, 200, 442},
    };
    draw(100);
    EXPECT_EQ(drawing.rectangles(), at100);

    RecordedDrawing zoomed;
    item().drawOverlay(screenScale(200), zoomed.dc, tavo::Rect{}, false, false);
    EXPECT_EQ(zoomed.rectangles(), at200);
}

TEST_F(OverlayTest, TheFrameMasksWithItsPatternsInTheControlsColours) {
    // A distinctive colour, so a match proves that the background comes from the control and not
    // from a default.
    host.backColor = RGB(250, 240, 230);
    draw(100);
    const auto frame = bands();
    ASSERT_EQ(frame.size(), 4u);
    const Pattern expected[4] = {kDotted, kDotted, kLeftSide, kRightSide};
    for (std::size_t i = 0; i < frame.size(); ++i) {
        // The state as it was at the moment of the call; by now the device has its former objects
        // back, so asking it would tell nothing about the bands.
        const auto& state = *frame[i].drawnWith;
        // This mode keeps the destination bits that the inverted source also has, so what lies
        // under a band can darken but is not painted over.
        EXPECT_EQ(state.rop2, R2_MASKNOTPEN) << "band " << i;
        EXPECT_EQ(state.bkMode, TRANSPARENT) << "band " << i;
        EXPECT_EQ(state.bkColour, RGB(250, 240, 230)) << "band " << i;
        EXPECT_EQ(state.textColour, GetSysColor(COLOR_WINDOWTEXT)) << "band " << i;
        EXPECT_EQ(drawing.describe(state.pen).penStyle, PS_NULL) << "band " << i;
        EXPECT_EQ(patternOf(state.brush), expected[i]) << "band " << i;
    }
}

TEST_F(OverlayTest, WhileTheTitleIsEditedAllFourSidesAreDiagonal) {
    // Editing is recognised by the owner naming this item's id. It changes the patterns of the
    // sides, while the handles stay.
    host.editedItemId = item().getId();
    draw(100);
    const auto frame = bands();
    ASSERT_EQ(frame.size(), 4u);
    for (const auto& band : frame) EXPECT_EQ(patternOf(band.drawnWith->brush), kDiagonal);
    EXPECT_EQ(handles().size(), 8u);
}

struct HandleStyleCase {
    bool readOnly;
    bool lightHandles;
    // Handles alone; the four bands come on top of this number.
    std::size_t count;
    COLORREF fill;
    COLORREF outline;
    const char* what;
};

TEST_F(OverlayTest, HandlesAreDarkLightOrOnlyTheCornersOfAReadOnlyControl) {
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    // Light handles swap the fill and outline colours. A read-only control gets the light look
    // without being asked for it and loses the four middle squares.
    const HandleStyleCase cases[] = {
        {false, false, 8, text, window, "editable: dark handles"},
        {false, true, 8, window, text, "the current item: light handles"},
        {true, false, 4, window, text, "read-only: light corners"},
    };
    const std::vector<tavo::Rect> corners{
        {95, 195, 100, 200}, {160, 195, 165, 200}, {160, 240, 165, 245}, {95, 240, 100, 245}};
    for (const HandleStyleCase& c : cases) {
        RecordedDrawing fresh;
        host.owner.readOnly = c.readOnly;
        item().drawOverlay(screenScale(100), fresh.dc, tavo::Rect{}, c.lightHandles, false);
        auto squares = fresh.calls("rectangle");
        ASSERT_EQ(squares.size(), 4 + c.count) << c.what;
        squares.erase(squares.begin(), squares.begin() + 4);
        for (const auto& square : squares) {
            const auto& state = *square.drawnWith;
            // Handles cover what is under them, so the mix mode has to change between the bands
            // and the squares.
            EXPECT_EQ(state.rop2, R2_COPYPEN) << c.what;
            const auto brush = fresh.describe(state.brush);
            EXPECT_EQ(brush.brush.style, BS_SOLID) << c.what;
            EXPECT_EQ(brush.brush.color, c.fill) << c.what;
            const auto pen = fresh.describe(state.pen);
            EXPECT_EQ(pen.penStyle, PS_SOLID) << c.what;
            EXPECT_EQ(pen.penColour, c.outline) << c.what;
        }
        if (c.readOnly) {
            // The corners are handles 0 to 3, so they keep their usual order when the middle ones
            // are left out.
            const auto drawn = fresh.rectangles();
            EXPECT_EQ(std::vector<tavo::Rect>(drawn.begin() + 4, drawn.end()), corners);
        }
    }
}

TEST_F(OverlayTest, TheDeviceGetsItsObjectsAndMixModeBackAndNothingIsLeftBehind) {
    const auto before = drawing.gdi.deviceState(drawing.dc).value();
    // Taken while the recorder's own context already exists, so any difference afterwards comes
    // from the overlay itself.
    const auto liveBefore = drawing.gdi.liveObjects();
    draw(150);
    const auto after = drawing.gdi.deviceState(drawing.dc).value();
    EXPECT_EQ(after.pen, before.pen);
    EXPECT_EQ(after.brush, before.brush);
    EXPECT_EQ(after.rop2, before.rop2);
    EXPECT_EQ(drawing.gdi.liveObjects(), liveBefore) << "brushes, pens and pattern bitmaps are deleted";
}

TEST_F(OverlayTest, WithoutTheDrawingInterfaceNothingIsDrawn) {
    // The recorder puts the earlier interface back when it is destroyed, so the null does not
    // reach the next test. The list can still be read because the recorder holds its own
    // reference.
    moduleVirtualGdi = nullptr;
    draw(100);
    EXPECT_TRUE(drawing.gdi.displayList(drawing.dc).empty());
}

// Each mark appears in the SVG at its device pixels and keeps its size there: a
// pen-less band is its rectangle less the last column and row, masking what lies
// under it; a handle is a 3 x 3 fill inside a one-pixel outline.
TEST_F(OverlayTest, TheSvgShowsTheBandsAndTheHandlesAtTheirPixelSizeAtBothZooms) {
    struct SvgCase {
        std::int32_t zoom;
        std::vector<std::string> marks;
    };
    // At 100 % the top band {95, 195, 165, 201} becomes 70 - 1 = 69 by 6 - 1 = 5. A handle covers
    // pixels 95 to 99: its outline runs through the pixel centres, from 95.5 to 99.5 and so 4
    // wide, and leaves 96 to 98 for the fill. At 200 % the bands grow longer, but their thickness
    // and the handles stay the same.
    const SvgCase cases[] = {
        {100,
         {"x=\"95\" y=\"195\" width=\"69\" height=\"5\" fill=\"url(#p1)\" style=\"mix-blend-mode:multiply\"",
          "x=\"95\" y=\"195\" width=\"5\" height=\"49\" fill=\"url(#p2)\"",
          "x=\"160\" y=\"195\" width=\"5\" height=\"49\" fill=\"url(#p3)\"",
          "x=\"96\" y=\"196\" width=\"3\" height=\"3\" fill=\"#000000\"",
          "x=\"95.5\" y=\"195.5\" width=\"4\" height=\"4\" fill=\"none\" stroke=\"#ffffff\"",
          "x=\"161\" y=\"241\" width=\"3\" height=\"3\" fill=\"#000000\""}},
        {200,
         {"x=\"195\" y=\"395\" width=\"129\" height=\"5\" fill=\"url(#p1)\" style=\"mix-blend-mode:multiply\"",
          "x=\"195\" y=\"395\" width=\"5\" height=\"89\" fill=\"url(#p2)\"",
          "x=\"320\" y=\"395\" width=\"5\" height=\"89\" fill=\"url(#p3)\"",
          "x=\"196\" y=\"396\" width=\"3\" height=\"3\" fill=\"#000000\"",
          "x=\"195.5\" y=\"395.5\" width=\"4\" height=\"4\" fill=\"none\" stroke=\"#ffffff\"",
          "x=\"321\" y=\"481\" width=\"3\" height=\"3\" fill=\"#000000\""}},
    };
    for (const SvgCase& c : cases) {
        RecordedDrawing fresh;
        item().drawOverlay(screenScale(c.zoom), fresh.dc, tavo::Rect{}, false, false);
        // Written from the recorded calls, so the overlay is not drawn a second time for the SVG.
        const std::string svg = platform::SvgWriter(fresh.gdi).writeContext(fresh.dc);
        // Each mark is matched as the beginning of a rect element, so further attributes may
        // follow it.
        for (const std::string& mark : c.marks)
            EXPECT_NE(svg.find("<rect " + mark), std::string::npos) << "zoom " << c.zoom << ": " << mark;
    }
}

}  // namespace
}  // namespace drafel::testing
