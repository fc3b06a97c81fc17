// Display lists written as SVG: what the document says, that it is the same for
// the same list, and what a real renderer (rsvg-convert) makes of it, pixel by pixel.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "gdi/svg_writer.h"
#include "gdi_test_support.h"
#include "png_reader.h"

namespace gdi_test {
namespace {

using platform::SvgCanvas;
using platform::SvgWriter;

// The shell's exit status is 0 when it finds the command.
bool haveRenderer() { return std::system("command -v rsvg-convert >/dev/null 2>&1") == 0; }

// The SVG rendered to a PNG by rsvg-convert and read back.
std::optional<Image> render(const std::string& svg, const std::string& name) {
    // The process id in the name keeps test programs that run at the same time apart.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("gdi-svg-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path in = dir / (name + ".svg");
    const std::filesystem::path out = dir / (name + ".png");
    // The temporary stream is closed at the end of this statement, so the whole text is on disk
    // before the renderer starts.
    std::ofstream(in) << svg;
    // The paths stand in single quotes, so name must not contain one.
    const std::string command = "rsvg-convert -f png -o '" + out.string() + "' '" + in.string() + "'";
    if (std::system(command.c_str()) != 0) {
        ADD_FAILURE() << "rsvg-convert refused " << in << ":\n" << svg;
        return std::nullopt;
    }
    std::string error;
    std::optional<Image> image = readPng(out.string(), error);
    if (!image) ADD_FAILURE() << error;
    // The image is in memory by now. The next call makes the directory again.
    std::filesystem::remove_all(dir);
    return image;
}

::testing::AssertionResult colourAt(const Image& image, int x, int y, Rgba expected, int tolerance = 8) {
    // The coordinates must lie inside the image, as at() does not check them.
    const Rgba p = image.at(x, y);
    // Taking the channels as int lets the difference go below zero.
    auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    // The pixel must be fully opaque whatever alpha the expected colour has, and the tolerance
    // does not apply to it.
    if (near(p.r, expected.r) && near(p.g, expected.g) && near(p.b, expected.b) && p.a == 255)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is rgba(" << int(p.r) << ", "
                                         << int(p.g) << ", " << int(p.b) << ", " << int(p.a) << "), expected rgb("
                                         << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b)
                                         << ")";
}

// Pixels of a rectangle that are nearly the colour: how much of a text run is ink.
int countNear(const Image& image, const RECT& area, Rgba colour) {
    // The right and bottom edges are left out, as in GDI. The wide margin of 60 lets partly
    // covered edge pixels of a letter count too.
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const Rgba p = image.at(x, y);
            if (std::abs(p.r - colour.r) < 60 && std::abs(p.g - colour.g) < 60 && std::abs(p.b - colour.b) < 60) ++n;
        }
    return n;
}

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kCyan{0, 255, 255, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kYellow{255, 255, 0, 255};
constexpr Rgba kGreen{0, 128, 0, 255};

// A scene of pens, brushes, text and an XOR fill on a screen context.
pixan::_VDC drawScene(RecordingGdi& gdi) {
    // The context's state carries over from one step to the next, so the steps cannot be reordered
    // freely.
    const pixan::_VDC dc = gdi.createDC(u"DISPLAY", nullptr, nullptr, nullptr);
    // A red square with a black outline.
    gdi.selectObject(dc, gdi.createSolidBrush(RGB(255, 0, 0)));
    // The right and bottom edges are excluded, so the outline's last column and row are at 59.
    gdi.rectangle(dc, 10, 10, 60, 60);
    // A blue cross hatch on yellow, without an outline.
    gdi.selectObject(dc, gdi.createHatchBrush(HS_CROSS, RGB(0, 0, 255)));
    // Fills the gaps of the hatch. It stays yellow to the end of the scene, so later opaque gaps
    // would be yellow as well.
    gdi.setBkColor(dc, RGB(255, 255, 0));
    gdi.selectObject(dc, gdi.getStockObject(NULL_PEN));
    // Without a pen the figure ends one pixel sooner: columns 70 to 108 and rows 8 to 46.
    gdi.rectangle(dc, 70, 8, 110, 48);
    // Inverting with a white brush: red turns cyan, white turns black.
    gdi.selectObject(dc, gdi.getStockObject(WHITE_BRUSH));
    // The last two sizes are width and height, so the block covers 40 to 89 both ways: a corner of
    // the red square, part of the hatch and bare white.
    gdi.patBlt(dc, 40, 40, 50, 50, PATINVERT);
    // A white line drawn by XOR across the red square.
    gdi.selectObject(dc, gdi.getStockObject(WHITE_PEN));
    gdi.setROP2(dc, R2_XORPEN);
    gdi.moveToEx(dc, 12, 20, nullptr);
    gdi.lineTo(dc, 35, 20);
    // Under XOR a black pen would leave the pixels as they are, and the dashed line would not
    // show.
    gdi.setROP2(dc, R2_COPYPEN);
    // A dashed black line on a transparent background.
    gdi.selectObject(dc, gdi.createPen(PS_DASH, 1, RGB(0, 0, 0)));
    gdi.setBkMode(dc, TRANSPARENT);
    gdi.moveToEx(dc, 10, 110, nullptr);
    gdi.lineTo(dc, 190, 110);
    // Green bold text.
    gdi.selectObject(dc, gdi.createFontIndirect(logFont(-20, FW_BOLD)));
    gdi.setTextColor(dc, RGB(0, 128, 0));
    gdi.textOut(dc, 120, 60, u"HH", 2);
    // A fill clipped to its left half, through a moved viewport origin.
    gdi.setViewportOrgEx(dc, 100, 0, nullptr);
    // The clip is given in logical units: with the origin moved by 100, 20 to 40 means device
    // columns 120 to 139. The fill would reach from 120 to 159, so its left half is left.
    gdi.intersectClipRect(dc, 20, 0, 40, 200);
    gdi.fillRect(dc, RECT{20, 85, 60, 95}, gdi.createSolidBrush(RGB(0, 0, 255)));
    return dc;
}

class SvgOutput : public RecordingGdiTest {
  protected:
    // A new writer each time, so no state of a writer can pass from one document to the next. The
    // canvas is just large enough for the scene.
    std::string svgOf(pixan::_VDC dc) { return SvgWriter(gdi).write(gdi.displayList(dc), SvgCanvas{200, 120}); }
};

TEST_F(SvgOutput, SameListSameBytes) {
    const pixan::_VDC dc = drawScene(gdi);
    const std::string first = svgOf(dc);
    // Writing must leave the display list as it was, or the second document would differ.
    EXPECT_EQ(svgOf(dc), first);
    // A second recorder makes objects of its own, so the text may hold nothing that belongs to one
    // recorder.
    RecordingGdi other;
    const pixan::_VDC again = drawScene(other);
    EXPECT_EQ(SvgWriter(other).write(other.displayList(again), SvgCanvas{200, 120}), first)
        << "the same drawing elsewhere";
    // Searching backwards from position 0 can match at the very start alone, which makes this a
    // prefix test.
    EXPECT_EQ(first.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                          "width=\"200\" height=\"120\" viewBox=\"0 0 200 120\">",
                          0),
              0u);
}

TEST_F(SvgOutput, PensAndBrushesAsTheyDraw) {
    const pixan::_VDC dc = newDisplay();
    gdi.selectObject(dc, stock(NULL_PEN));
    gdi.selectObject(dc, stock(NULL_BRUSH));
    gdi.rectangle(dc, 0, 0, 10, 10);
    const std::string nothing = svgOf(dc);
    EXPECT_EQ(nothing.find("<rect x="), std::string::npos) << "a null pen and a null brush draw nothing:\n" << nothing;

    // A fresh context, so that its document holds the line and nothing of the rectangle before.
    const pixan::_VDC dashed = newDisplay();
    gdi.selectObject(dashed, newPen(PS_DOT, 1, RGB(0, 0, 0)));
    gdi.lineTo(dashed, 10, 0);
    const std::string svg = svgOf(dashed);
    // Three units of dot, then three of gap.
    EXPECT_NE(svg.find("stroke-dasharray=\"3 3\""), std::string::npos) << svg;
    // The second stroke has the same period of 6 but is shifted: a dash of 0, a gap of 3, a dash
    // of 3 and a gap of 0. It paints units 3 to 5 of each period, just where the dots leave off.
    EXPECT_NE(svg.find("stroke=\"#ffffff\" stroke-width=\"1\" stroke-linecap=\"butt\" stroke-linejoin=\"miter\" "
                       "stroke-dasharray=\"0 3 3 0\""),
              std::string::npos)
        << "the gaps in the opaque background colour:\n"
        << svg;
}

TEST_F(SvgOutput, AnOpaqueFillWithoutTextIsOneRectangle) {
    // A dot painted as an opaque text box with no text: only the box shows.
    const pixan::_VDC dc = newDisplay();
    // The box is filled with the background colour, not with the brush.
    gdi.setBkColor(dc, RGB(0, 0, 0));
    const RECT dot{4, 6, 5, 7};
    gdi.extTextOut(dc, 0, 0, ETO_OPAQUE, &dot, nullptr, 0, nullptr);
    const std::string svg = svgOf(dc);
    std::size_t rects = 0;
    // Moving on by one is needed, or find would return the same match for ever.
    for (std::size_t at = svg.find("<rect x="); at != std::string::npos; at = svg.find("<rect x=", at + 1)) ++rects;
    EXPECT_EQ(rects, 1u) << svg;
    EXPECT_NE(svg.find("<rect x=\"4\" y=\"6\" width=\"1\" height=\"1\" fill=\"#000000\""), std::string::npos) << svg;
}

TEST_F(SvgOutput, RendersAsTheDeviceWouldShowIt) {
    if (!haveRenderer()) GTEST_SKIP() << "rsvg-convert is not installed (Debian package librsvg2-bin)";
    const std::optional<Image> image = render(svgOf(drawScene(gdi)), "scene");
    ASSERT_TRUE(image);
    // The size is asserted before the pixels because the look-ups below have no bounds check.
    ASSERT_EQ(image->width, 200);
    ASSERT_EQ(image->height, 120);

    EXPECT_TRUE(colourAt(*image, 30, 30, kRed)) << "the brush's fill";
    EXPECT_TRUE(colourAt(*image, 10, 30, kBlack)) << "the outline on the left edge";
    EXPECT_TRUE(colourAt(*image, 59, 30, kBlack)) << "the outline on the last column";
    EXPECT_TRUE(colourAt(*image, 60, 30, kWhite)) << "the right edge is outside";

    // Hatch lines fall on device rows and columns that are multiples of 8, such as row 16 and
    // column 80, and are not counted from the figure's left edge at 70. Point (73, 13) is on
    // neither.
    EXPECT_TRUE(colourAt(*image, 73, 16, kBlue)) << "a hatch row";
    EXPECT_TRUE(colourAt(*image, 80, 13, kBlue)) << "a hatch column";
    EXPECT_TRUE(colourAt(*image, 73, 13, kYellow)) << "the hatch's gaps in the background colour";
    // Column 109 would belong to the figure if it had an outline.
    EXPECT_TRUE(colourAt(*image, 109, 20, kWhite)) << "no pen: one pixel smaller";

    EXPECT_TRUE(colourAt(*image, 45, 45, kCyan)) << "red inverted";
    // (85, 85) is within the inverted block but below the hatch, so white was under it.
    EXPECT_TRUE(colourAt(*image, 85, 85, kBlack)) << "white inverted";
    // Column 59 is the red square's outline, and row 45 is within the inverted block.
    EXPECT_TRUE(colourAt(*image, 59, 45, kWhite)) << "the black outline inverted";
    EXPECT_TRUE(colourAt(*image, 92, 60, kWhite)) << "outside the inverted block";
    EXPECT_TRUE(colourAt(*image, 25, 20, kCyan)) << "the XOR line over red";

    // The line starts at 10, so this is 2 pixels into the first dash; the gap checked next is 20
    // pixels in. Yellow there would mean that the background mode was ignored.
    EXPECT_TRUE(colourAt(*image, 12, 110, kBlack)) << "a dash";
    EXPECT_TRUE(colourAt(*image, 30, 110, kWhite)) << "a gap, transparent";

    // The first area begins at the text's reference point and takes in the two letters. The other
    // two, on either side of the run, catch a shift or a stretch.
    const int ink = countNear(*image, RECT{120, 60, 146, 80}, kGreen);
    EXPECT_GT(ink, 40) << "the text run shows in its colour";
    EXPECT_EQ(countNear(*image, RECT{155, 60, 175, 80}, kGreen), 0) << "placed by its advances, not beyond";
    EXPECT_EQ(countNear(*image, RECT{100, 60, 119, 80}, kGreen), 0) << "and not before its reference point";

    // The columns filled are 120 to 139. Without the clip the second point, at 145, would be blue
    // too.
    EXPECT_TRUE(colourAt(*image, 125, 90, kBlue)) << "the fill, moved by the viewport origin";
    EXPECT_TRUE(colourAt(*image, 145, 90, kWhite)) << "clipped away";
}

// Text is placed at the fixed advances of the text metrics, which only a monospace
// face fills: a narrow letter of a proportional face sits at the left of its cell
// and leaves a gap before the next one ("Appr ove"). Whatever face the font names,
// the glyphs fill their cells.
TEST_F(SvgOutput, TextFillsTheCellsOfItsAdvances) {
    const pixan::_VDC dc = newDisplay();
    LOGFONT roman = logFont(-20, FW_NORMAL, u"Times");
    // The family asks for a proportional face as well as the name does, so neither may reach the
    // document.
    roman.lfPitchAndFamily = FF_ROMAN;
    gdi.selectObject(dc, gdi.createFontIndirect(roman));
    gdi.setBkMode(dc, TRANSPARENT);
    // A narrow letter shows a wrong face best, as it fills the least of its cell.
    gdi.textOut(dc, 0, 0, u"iiiiii", 6);
    const std::string svg = svgOf(dc);
    // The checks on the text come before the skip, so they also run where no renderer is
    // installed.
    EXPECT_NE(svg.find("font-family=\"monospace\""), std::string::npos) << svg;
    EXPECT_EQ(svg.find("Times"), std::string::npos) << "a named face would take the place of the advances:\n" << svg;

    if (!haveRenderer()) GTEST_SKIP() << "rsvg-convert is not installed (Debian package librsvg2-bin)";
    const std::optional<Image> image = render(svg, "cells");
    ASSERT_TRUE(image);
    const LONG advance = 12;  // three fifths of the 20-pixel cell
    for (LONG cell = 0; cell < 6; ++cell) {
        const LONG left = cell * advance;
        // For cell 0 this is columns 6 to 11. A narrow letter set at the left of its cell would
        // leave them empty.
        EXPECT_GT(countNear(*image, RECT{left + advance / 2, 0, left + advance, 20}, kBlack), 0)
            << "cell " << cell << " has ink in its right half, as a letter centred in it has";
    }
}

// A 20 x 20 bitmap, red with a blue square at (2, 2)-(8, 8), copied onto the
// screen three ways; then inversions, a clipped one among them, a pattern brush
// and text on an opaque background.
TEST_F(SvgOutput, RendersBlitsPatternsAndInversions) {
    if (!haveRenderer()) GTEST_SKIP() << "rsvg-convert is not installed (Debian package librsvg2-bin)";
    const pixan::_VDC screen = newDisplay();
    const pixan::_VDC memory = gdi.createCompatibleDC(screen);
    // The bitmap must be selected before anything is drawn: a new memory context has a bitmap of a
    // single pixel. It is made to match the screen because one made to match the memory context
    // would be monochrome.
    gdi.selectObject(memory, gdi.createCompatibleBitmap(screen, 20, 20));
    gdi.fillRect(memory, RECT{0, 0, 20, 20}, gdi.createSolidBrush(RGB(255, 0, 0)));
    gdi.fillRect(memory, RECT{2, 2, 8, 8}, gdi.createSolidBrush(RGB(0, 0, 255)));
    gdi.bitBlt(screen, 10, 10, 20, 20, memory, 0, 0, SRCCOPY);
    // The screen is still white here, so XOR gives the complement of each source colour: blue
    // becomes yellow and red becomes cyan.
    gdi.bitBlt(screen, 40, 10, 20, 20, memory, 0, 0, SRCINVERT);
    // At twice the size, the blue square of columns 2 to 7 covers 74 to 85 on the screen.
    gdi.stretchBlt(screen, 70, 10, 40, 40, memory, 0, 0, 20, 20, SRCCOPY);
    gdi.fillRect(memory, RECT{0, 0, 20, 20}, gdi.createSolidBrush(RGB(0, 0, 0)));  // after the copies: not in them

    gdi.drawFocusRect(screen, RECT{120, 10, 150, 30});
    // The frame is drawn by XOR, so the second call takes the first away.
    gdi.drawFocusRect(screen, RECT{120, 10, 150, 30});
    gdi.drawFocusRect(screen, RECT{160, 10, 190, 30});
    // The saved state brings the old clip back; without it the drawing below would be cut to
    // columns 120 to 134.
    gdi.saveDC(screen);
    gdi.intersectClipRect(screen, 120, 40, 135, 60);
    gdi.invertRect(screen, RECT{120, 40, 150, 60});
    gdi.restoreDC(screen, -1);

    // One WORD per row, as the rows of a bitmap are aligned to 16 bits. Neighbouring bits differ
    // along a row and from row to row, so a shift by one pixel either way would show.
    const WORD checker[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    const pixan::HBITMAP pattern = gdi.createBitmap(8, 8, 1, 1, checker);
    gdi.selectObject(screen, gdi.createPatternBrush(pattern));
    // The brush keeps its own copy of the pattern, so the bitmap may go before the brush is used.
    gdi.deleteObject(pattern);
    // A monochrome pattern has no colours of its own and takes these two from the context when it
    // is painted.
    gdi.setTextColor(screen, RGB(0, 0, 255));
    gdi.setBkColor(screen, RGB(255, 255, 0));
    gdi.patBlt(screen, 10, 60, 16, 16, PATCOPY);

    gdi.selectObject(screen, newFont(-12));
    gdi.setTextColor(screen, RGB(0, 0, 0));
    // The background mode has not been changed from opaque, so the cell is filled with the yellow
    // set for the pattern.
    gdi.textOut(screen, 40, 70, u"ok", 2);

    // The canvas is 100 high here, which is why svgOf is not used.
    const std::optional<Image> image = render(SvgWriter(gdi).write(gdi.displayList(screen), SvgCanvas{200, 100}), "blits");
    ASSERT_TRUE(image);
    EXPECT_TRUE(colourAt(*image, 15, 15, kBlue)) << "copied";
    EXPECT_TRUE(colourAt(*image, 25, 25, kRed));
    EXPECT_TRUE(colourAt(*image, 45, 15, kYellow)) << "white XOR blue";
    EXPECT_TRUE(colourAt(*image, 55, 25, kCyan)) << "white XOR red";
    EXPECT_TRUE(colourAt(*image, 80, 20, kBlue)) << "stretched to twice the size";
    EXPECT_TRUE(colourAt(*image, 100, 40, kRed));
    // 70 + 40 - 1 and 10 + 40 - 1: the last column and row of the stretched copy.
    EXPECT_TRUE(colourAt(*image, 109, 49, kRed)) << "to its last pixel";

    EXPECT_TRUE(colourAt(*image, 120, 10, kWhite)) << "a focus frame drawn twice is gone";
    EXPECT_TRUE(colourAt(*image, 160, 10, kBlack)) << "the focus frame's first dot";
    EXPECT_TRUE(colourAt(*image, 161, 10, kWhite)) << "and the gap after it";
    EXPECT_TRUE(colourAt(*image, 125, 50, kBlack)) << "inverted inside the clip";
    // The rectangle reaches to column 149, but the clip ends before 135.
    EXPECT_TRUE(colourAt(*image, 140, 50, kWhite)) << "not outside it";

    EXPECT_TRUE(colourAt(*image, 10, 60, kBlue)) << "pattern bit 0 in the text colour";
    EXPECT_TRUE(colourAt(*image, 11, 60, kYellow)) << "pattern bit 1 in the background colour";
    // One row down, the same column has the other colour, so the pattern is not just stripes.
    EXPECT_TRUE(colourAt(*image, 10, 61, kYellow));

    EXPECT_TRUE(colourAt(*image, 40, 70, kYellow)) << "the text cell on the opaque background";
    EXPECT_TRUE(colourAt(*image, 39, 70, kWhite));
    EXPECT_GT(countNear(*image, RECT{40, 70, 56, 82}, kBlack), 5) << "the text itself";
}

// Every ROP2 mode, on two destinations whose channels with the paint's give all
// four pairs of bits, against the bitwise result: bit (2P + D) of mode - 1.
TEST_F(SvgOutput, RendersEveryMixModeBitwise) {
    if (!haveRenderer()) GTEST_SKIP() << "rsvg-convert is not installed (Debian package librsvg2-bin)";
    const COLORREF paint = RGB(255, 255, 0);
    // With the paint's channels at 1, 1, 0, the first destination gives the paint and destination
    // pairs 11, 10 and 01, and the second gives 10, 11 and 00.
    const COLORREF destinations[2] = {RGB(255, 0, 255), RGB(0, 255, 0)};
    const pixan::_VDC dc = newDisplay();
    gdi.fillRect(dc, RECT{0, 0, 160, 10}, gdi.createSolidBrush(destinations[0]));
    gdi.fillRect(dc, RECT{0, 10, 160, 20}, gdi.createSolidBrush(destinations[1]));
    gdi.selectObject(dc, stock(NULL_PEN));
    gdi.selectObject(dc, gdi.createSolidBrush(paint));
    for (int mode = R2_BLACK; mode <= R2_WHITE; ++mode) {
        gdi.setROP2(dc, mode);
        // With no pen the last column and row are lost, so mode 1, drawn to 11 and 21, fills
        // columns 0 to 9 and rows 0 to 19. Each mode gets its own strip and does not touch the
        // next.
        gdi.rectangle(dc, (mode - 1) * 10, 0, mode * 10 + 1, 21);  // one larger: no pen
    }
    const std::optional<Image> image = render(SvgWriter(gdi).write(gdi.displayList(dc), SvgCanvas{160, 20}), "modes");
    ASSERT_TRUE(image);
    // Worked for R2_XORPEN, which is 7: mode - 1 is 6, or 0110. Paint and destination both set
    // pick bit 3, which is 0; the paint alone picks bit 2 and the destination alone bit 1, both 1;
    // neither picks bit 0, which is 0.
    auto bitwise = [](int mode, BYTE p, BYTE d) -> BYTE {
        return ((mode - 1) >> ((p ? 2 : 0) + (d ? 1 : 0))) & 1 ? 255 : 0;
    };
    for (int mode = R2_BLACK; mode <= R2_WHITE; ++mode)
        for (int row = 0; row < 2; ++row) {
            SCOPED_TRACE("mode " + std::to_string(mode) + ", row " + std::to_string(row));
            const COLORREF d = destinations[row];
            const Rgba expected{bitwise(mode, GetRValue(paint), GetRValue(d)), bitwise(mode, GetGValue(paint), GetGValue(d)),
                                bitwise(mode, GetBValue(paint), GetBValue(d)), 255};
            // The middle of each 10 by 10 field, away from its edges, so a tolerance of 2 is
            // enough.
            EXPECT_TRUE(colourAt(*image, (mode - 1) * 10 + 5, row * 10 + 5, expected, 2));
        }
}

TEST_F(SvgOutput, PagesOfAPrintJobOnTheirSheet) {
    // The margin of 25 comes off at both sides: 850 - 50 = 800 and 1100 - 50 = 1050, the size
    // checked below.
    gdi.addPrinter(u"Office", platform::GdiDeviceCaps::printer(100, 850, 1100, 25));
    const pixan::_VDC dc = gdi.createDC(nullptr, u"Office", nullptr, nullptr);
    gdi.startDoc(dc, DOCINFO{});
    gdi.startPage(dc);
    // The two pages get different figures, so a page that held the other's drawing would be
    // noticed.
    gdi.rectangle(dc, 0, 0, 10, 10);
    gdi.endPage(dc);
    gdi.startPage(dc);
    gdi.ellipse(dc, 0, 0, 10, 10);
    gdi.endPage(dc);
    gdi.endDoc(dc);
    // The job is fetched after endDoc, when both pages are complete.
    const platform::GdiPrintJob job = gdi.printJobs().at(0);
    const SvgWriter writer(gdi);
    const std::string first = writer.writePage(job, 0);
    const std::string second = writer.writePage(job, 1);
    EXPECT_NE(first.find("width=\"800\" height=\"1050\""), std::string::npos) << "the printable area";
    // An outline one pixel wide is centred on its path, so it starts at 0.5 to cover the first
    // pixel exactly.
    EXPECT_NE(first.find("<rect x=\"0.5\""), std::string::npos);
    EXPECT_EQ(first.find("<ellipse"), std::string::npos);
    EXPECT_NE(second.find("<ellipse"), std::string::npos);
    // A page number past the last one and an empty context handle both give an empty text, not a
    // document without content.
    EXPECT_EQ(writer.writePage(job, 2), "");
    EXPECT_EQ(writer.writeContext(pixan::_VDC{}), "");
}

}  // namespace
}  // namespace gdi_test
