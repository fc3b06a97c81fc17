/*
 * Tests shared solid brushes, the dotted control frame and text measuring against the recording
 * GDI, which keeps drawing calls and object descriptions for later inspection. The expected values
 * therefore come from what was recorded, not from pixels.
 */
#include <gtest/gtest.h>

#include "gdi/recording_gdi.h"
#include "pelta/shared_drawing.h"

namespace {

TEST(SharedBrushes, OneBrushPerColourLivesUntilItsLastHolderLetsGo) {
    auto& gdi = platform::processGdi();
    const COLORREF colour = RGB(12, 34, 56);
    const pixan::HBRUSH first = pelta::getSolidBrush(colour);
    const pixan::HBRUSH second = pelta::getSolidBrush(colour);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    // This comparison takes a hold on a second colour too, given back at the end of the test.
    EXPECT_NE(pelta::getSolidBrush(RGB(1, 2, 3)), first);
    EXPECT_EQ(pelta::solidBrushHolders(colour), 2);
    const auto description = gdi.describeObject(first);
    ASSERT_TRUE(description.has_value());
    EXPECT_EQ(description->brush.style, BS_SOLID);
    EXPECT_EQ(description->brush.color, colour);

    pelta::releaseSolidBrush(colour);
    // A deleted object can still be described, only with its live flag off, which is why the
    // result can be read both before and after the last release.
    EXPECT_TRUE(gdi.describeObject(first)->live);
    pelta::releaseSolidBrush(colour);
    EXPECT_FALSE(gdi.describeObject(first)->live);
    EXPECT_EQ(pelta::solidBrushHolders(colour), 0);
    pelta::releaseSolidBrush(colour);  // one release too many does nothing
    pelta::releaseSolidBrush(RGB(1, 2, 3));
}

TEST(ControlBounds, ADottedFrameInsideTheRectangleContrastingWithTheBackColour) {
    auto& gdi = platform::processGdi();
    const pixan::_VDC dc = gdi.createCompatibleDC({});
    // Each frame is four lines, so entries 0 to 3 belong to the light background and 4 to 7 to the
    // dark one. Right and bottom are exclusive: 110 and 70 give lines ending at 109 and 69. A
    // light background gets a black pen, a dark one white.
    pelta::drawControlBounds(dc, RECT{10, 20, 110, 70}, RGB(250, 250, 250), false);
    pelta::drawControlBounds(dc, RECT{0, 0, 5, 5}, RGB(0, 0, 40), false);

    std::vector<platform::GdiCall> lines;
    for (const platform::GdiCall& call : gdi.displayList(dc)) {
        if (call.operation == "lineTo") lines.push_back(call);
    }
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0].arguments, (std::vector<std::int64_t>{109, 20}));
    EXPECT_EQ(lines[1].arguments, (std::vector<std::int64_t>{109, 69}));
    const auto onLight = gdi.describeObject(lines[0].pen);
    const auto onDark = gdi.describeObject(lines[4].pen);
    ASSERT_TRUE(onLight && onDark);
    EXPECT_EQ(onLight->dashStyle(), PS_DOT);
    EXPECT_EQ(onLight->penColour, RGB(0, 0, 0));
    EXPECT_EQ(onDark->penColour, RGB(255, 255, 255));
    EXPECT_FALSE(onLight->live);  // the pens are not left behind
    gdi.deleteDC(dc);
}

TEST(DrawTextExtent, MeasuresAsDrawTextLaysOutWithoutWrappingOrCutting) {
    auto& gdi = platform::processGdi();
    const pixan::_VDC dc = gdi.createCompatibleDC({});
    LOGFONT font{};
    font.lfHeight = -20;  // 20 high, 12 per unit
    const pixan::HFONT handle = gdi.createFontIndirect(font);
    const pixan::HGDIOBJ previous = gdi.selectObject(dc, handle);

    struct Case {
        const char16_t* text;
        int length;
        UINT format;
        SIZE expected;
    };
    // Length -1 measures up to the terminator, while 2 takes just "He", 2 * 12 = 24. Two lines
    // take the width of the longer, 5 * 12, and 2 * 20 in height. The ampersand marks a prefix and
    // adds no width; empty text has no height either.
    const Case cases[] = {
        {u"Hello", -1, DT_CENTER | DT_VCENTER | DT_SINGLELINE, {60, 20}},
        {u"Hello", 2, DT_SINGLELINE, {24, 20}},
        {u"a much longer title", -1, DT_SINGLELINE | DT_END_ELLIPSIS, {19 * 12, 20}},  // no ellipsis
        {u"two\nlines", -1, DT_WORDBREAK, {5 * 12, 40}},
        {u"&File", -1, DT_SINGLELINE, {4 * 12, 20}},
        {u"", -1, DT_SINGLELINE, {0, 0}},
    };
    for (const Case& c : cases) {
        // Starts at -1 so that a call leaving the size unwritten cannot pass, not even for the
        // empty text.
        SIZE size{-1, -1};
        EXPECT_TRUE(pelta::TqGetDrawTextExtent(dc, c.text, c.length, size, c.format));
        EXPECT_EQ(size, c.expected) << std::u16string(c.text).size();
    }
    // The old font goes back in first, so the test's font is no longer selected when it is
    // deleted.
    gdi.selectObject(dc, previous);
    gdi.deleteObject(handle);
    gdi.deleteDC(dc);
}

}  // namespace
