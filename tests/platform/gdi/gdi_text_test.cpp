// The deterministic text metrics and the text layout of drawText.
#include <vector>

#include "gdi/text_metrics.h"
#include "gdi_test_support.h"

namespace gdi_test {
namespace {

using platform::FontMetrics;
using platform::TextLine;
using platform::layOutText;

TEST(FontMetricsRule, HeightAscentDescentAndAdvanceFollowTheDocumentedRule) {
    struct Case {
        const char* what;
        LONG height;
        LONG weight;
        LONG width;
        FontMetrics expected;  // height, ascent, descent, advance
    };
    // The expected numbers fit an ascent of four fifths of the height, a descent that is the rest,
    // and an advance of three fifths. For height 11 these are 8.8, taken as 9, then 2, and 6.6,
    // taken as 7. Height 0 stands for 16, and the sign is dropped. One is added for bold from
    // FW_SEMIBOLD up, after a given width has replaced the computed advance: 7 becomes 8.
    const Case cases[] = {
        {"character height", -20, FW_NORMAL, 0, {20, 16, 4, 12}},
        {"cell height counts the same", 20, FW_NORMAL, 0, {20, 16, 4, 12}},
        {"default height", 0, FW_NORMAL, 0, {16, 13, 3, 10}},
        {"advance rounds up", -11, FW_NORMAL, 0, {11, 9, 2, 7}},
        {"bold adds one", -20, FW_BOLD, 0, {20, 16, 4, 13}},
        {"semibold is bold", -20, FW_SEMIBOLD, 0, {20, 16, 4, 13}},
        {"medium is not", -20, FW_MEDIUM, 0, {20, 16, 4, 12}},
        {"a given width is the advance", -20, FW_NORMAL, 7, {20, 16, 4, 7}},
        {"bold widens a given width too", -20, FW_BOLD, 7, {20, 16, 4, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LOGFONT font = logFont(c.height, c.weight);
        // The helper has no width parameter, so it is set here; 0 asks for the computed advance.
        font.lfWidth = c.width;
        const FontMetrics m = FontMetrics::of(font);
        EXPECT_EQ(m.height, c.expected.height);
        EXPECT_EQ(m.ascent, c.expected.ascent);
        EXPECT_EQ(m.descent, c.expected.descent);
        EXPECT_EQ(m.advance, c.expected.advance);
    }
}

TEST(FontMetricsRule, TabsGoToTheNextStopOfEightAdvances) {
    const FontMetrics m = FontMetrics::of(logFont(-10));  // advance 6, stops every 48
    EXPECT_EQ(m.width(u"a\tb"), 18) << "without expansion a tab is one advance";
    // The a ends at 6, the tab moves on to 48, and the b ends at 54.
    EXPECT_EQ(m.widthExpandingTabs(u"a\tb"), 54);
    EXPECT_EQ(m.widthExpandingTabs(u"\t\t"), 96);
    // Eight letters end exactly at 48. The tab must still move, so it goes to 96 and the c ends at
    // 102.
    EXPECT_EQ(m.widthExpandingTabs(u"abcdefgh\tc"), 102) << "a tab at a stop goes to the next one";
}

// Font -10: line height 10, advance 6; the rectangle is 60 wide (ten characters) and 100 high.
TEST(DrawTextLayout, LinesAndBoxes) {
    const FontMetrics m = FontMetrics::of(logFont(-10));
    const RECT area{0, 0, 60, 100};
    // Boxes are where the lines are drawn, while bounds is the size of the text set at the top
    // left corner of the area. Centred text shows the difference: the box of ab starts at 24, but
    // its bounds start at 0. The answer is the distance from the top of the area to the bottom of
    // the last line.
    struct Case {
        const char* what;
        std::u16string text;
        UINT format;
        std::vector<TextLine> lines;
        RECT bounds;
        int answer;
    };
    // Ten characters fill the width exactly and still fit; eleven, 66 wide, force a break or stick
    // out. Centring ab, 12 wide, leaves 48, so it starts at 24; vertically, 90 is left over and
    // the line runs from 45 to 55, which makes the answer 55. An ellipsis takes 18 of the 60,
    // leaving 42, or seven letters. A carriage return with a line feed is one line end, and either
    // alone is one too. In prefixes a doubled ampersand becomes one, and a single one disappears,
    // even at the end.
    const Case cases[] = {
        {"one line", u"abc", DT_SINGLELINE, {{u"abc", {0, 0, 18, 10}}}, {0, 0, 18, 10}, 10},
        {"word break at the edge", u"aaa bbb ccc", DT_WORDBREAK,
         {{u"aaa bbb", {0, 0, 42, 10}}, {u"ccc", {0, 10, 18, 20}}}, {0, 0, 42, 20}, 20},
        {"a line of exactly the width stays whole", u"aaaa bbbbb", DT_WORDBREAK,
         {{u"aaaa bbbbb", {0, 0, 60, 10}}}, {0, 0, 60, 10}, 10},
        {"spaces at a break are dropped, inner ones kept", u"a  b       cccccc", DT_WORDBREAK,
         {{u"a  b", {0, 0, 24, 10}}, {u"cccccc", {0, 10, 36, 20}}}, {0, 0, 36, 20}, 20},
        {"a word wider than the rectangle stands alone", u"ab cdefghijklm n", DT_WORDBREAK,
         {{u"ab", {0, 0, 12, 10}}, {u"cdefghijklm", {0, 10, 66, 20}}, {u"n", {0, 20, 6, 30}}}, {0, 0, 66, 30}, 30},
        {"no word break: one long line", u"aaa bbb ccc", 0, {{u"aaa bbb ccc", {0, 0, 66, 10}}}, {0, 0, 66, 10}, 10},
        {"line ends", u"a\r\nbb\nccc\rd", 0,
         {{u"a", {0, 0, 6, 10}}, {u"bb", {0, 10, 12, 20}}, {u"ccc", {0, 20, 18, 30}}, {u"d", {0, 30, 6, 40}}},
         {0, 0, 18, 40}, 40},
        {"an empty line counts", u"a\n\nb", 0,
         {{u"a", {0, 0, 6, 10}}, {u"", {0, 10, 0, 20}}, {u"b", {0, 20, 6, 30}}}, {0, 0, 6, 30}, 30},
        {"single line keeps line ends as characters", u"a\nb", DT_SINGLELINE, {{u"a\nb", {0, 0, 18, 10}}},
         {0, 0, 18, 10}, 10},
        {"centred", u"ab", DT_SINGLELINE | DT_CENTER, {{u"ab", {24, 0, 36, 10}}}, {0, 0, 12, 10}, 10},
        {"right", u"ab", DT_SINGLELINE | DT_RIGHT, {{u"ab", {48, 0, 60, 10}}}, {0, 0, 12, 10}, 10},
        {"centred lines each", u"a bbbbbbbbbb", DT_WORDBREAK | DT_CENTER,
         {{u"a", {27, 0, 33, 10}}, {u"bbbbbbbbbb", {0, 10, 60, 20}}}, {0, 0, 60, 20}, 20},
        {"vertically centred", u"ab", DT_SINGLELINE | DT_VCENTER, {{u"ab", {0, 45, 12, 55}}}, {0, 0, 12, 10}, 55},
        {"bottom", u"ab", DT_SINGLELINE | DT_BOTTOM | DT_RIGHT, {{u"ab", {48, 90, 60, 100}}}, {0, 0, 12, 10}, 100},
        {"vertical placement needs a single line", u"ab", DT_VCENTER | DT_BOTTOM, {{u"ab", {0, 0, 12, 10}}},
         {0, 0, 12, 10}, 10},
        {"end ellipsis", u"abcdefghijkl", DT_SINGLELINE | DT_END_ELLIPSIS, {{u"abcdefg...", {0, 0, 60, 10}}},
         {0, 0, 60, 10}, 10},
        {"a line that fits keeps its end", u"abcdefghij", DT_SINGLELINE | DT_END_ELLIPSIS,
         {{u"abcdefghij", {0, 0, 60, 10}}}, {0, 0, 60, 10}, 10},
        {"ellipsis cuts a long word of a broken line", u"ab cdefghijklm", DT_WORDBREAK | DT_END_ELLIPSIS,
         {{u"ab", {0, 0, 12, 10}}, {u"cdefghi...", {0, 10, 60, 20}}}, {0, 0, 60, 20}, 20},
        {"prefixes", u"&File a&&b x&", DT_SINGLELINE, {{u"File a&b x", {0, 0, 60, 10}}}, {0, 0, 60, 10}, 10},
        {"no prefix processing", u"&F&&", DT_SINGLELINE | DT_NOPREFIX, {{u"&F&&", {0, 0, 24, 10}}},
         {0, 0, 24, 10}, 10},
        {"tabs expanded", u"a\tb", DT_SINGLELINE | DT_EXPANDTABS, {{u"a\tb", {0, 0, 54, 10}}}, {0, 0, 54, 10}, 10},
        {"empty text has no line", u"", DT_WORDBREAK, {}, {0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::TextLayout layout = layOutText(m, c.text, area, c.format);
        // Text and boxes are compared together, so a line broken at the right place but set at the
        // wrong one still fails.
        EXPECT_EQ(layout.lines, c.lines);
        EXPECT_EQ(layout.bounds, c.bounds);
        EXPECT_EQ(layout.answer, c.answer);
    }
}

TEST(DrawTextLayout, ANarrowRectangleGetsAnEllipsisAlone) {
    const FontMetrics m = FontMetrics::of(logFont(-10));
    // The area is 10 wide and three dots need 18, so no letter is kept, yet the dots are not cut:
    // their box runs from 5 to 23, past the right edge at 15. Starting at 5, 5 also checks that
    // boxes are offset by the corner of the area.
    const platform::TextLayout layout = layOutText(m, u"abcdef", RECT{5, 5, 15, 15}, DT_SINGLELINE | DT_END_ELLIPSIS);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(layout.lines[0].text, u"...");
    EXPECT_EQ(layout.lines[0].box, (RECT{5, 5, 23, 15}));
}

using GdiText = RecordingGdiTest;

TEST_F(GdiText, ExtentsAndMetricsComeFromTheSelectedFont) {
    const pixan::_VDC dc = newDisplay();
    SIZE size;
    // Nothing is selected yet, so this measures the font a new context starts with: five
    // characters of 11 make 55.
    ASSERT_TRUE(gdi.getTextExtentPoint32(dc, u"Hello", 5, &size));
    EXPECT_EQ(size, (SIZE{55, 16})) << "the system font: 16 high, bold, advance 11";

    const pixan::HFONT font = newFont(-20);
    gdi.selectObject(dc, font);
    ASSERT_TRUE(gdi.getTextExtentPoint32(dc, u"Hello", 5, &size));
    // Selecting the font changes the answer at once: its advance is 12, so five characters make
    // 60.
    EXPECT_EQ(size, (SIZE{60, 20}));
    ASSERT_TRUE(gdi.getTextExtentPoint32(dc, u"Hello", 3, &size));
    EXPECT_EQ(size, (SIZE{36, 20})) << "the count, not the terminator, ends the text";
    ASSERT_TRUE(gdi.getTextExtentPoint32(dc, u"", 0, &size));
    // Empty text has no width but still has the height of a line, and the call succeeds.
    EXPECT_EQ(size, (SIZE{0, 20}));
    EXPECT_FALSE(gdi.getTextExtentPoint32(dc, u"x", -1, &size)) << "this call takes no -1";
    EXPECT_FALSE(gdi.getTextExtentPoint32(dc, u"x", 1, nullptr));

    LOGFONT italic = logFont(-20, FW_BOLD);
    italic.lfItalic = 1;
    // Bold adds one to the advance of 12, which gives the 13 expected below. The average and the
    // maximum width agree because each character has the same advance.
    gdi.selectObject(dc, gdi.createFontIndirect(italic));
    TEXTMETRIC tm;
    ASSERT_TRUE(gdi.getTextMetrics(dc, &tm));
    EXPECT_EQ(tm.tmHeight, 20);
    EXPECT_EQ(tm.tmAscent, 16);
    EXPECT_EQ(tm.tmDescent, 4);
    EXPECT_EQ(tm.tmInternalLeading, 0);
    EXPECT_EQ(tm.tmExternalLeading, 0);
    EXPECT_EQ(tm.tmAveCharWidth, 13);
    EXPECT_EQ(tm.tmMaxCharWidth, 13);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    EXPECT_EQ(tm.tmItalic, 1);
    EXPECT_FALSE(gdi.getTextMetrics(pixan::_VDC{}, &tm));
}

TEST_F(GdiText, DrawTextMeasuresWithCalcRectAndDrawsOtherwise) {
    const pixan::_VDC dc = newDisplay();
    gdi.selectObject(dc, newFont(-10));
    RECT r{10, 20, 70, 200};
    // The rectangle is 60 wide, so the text breaks after bbb into two lines of 10, and the answer
    // is 20. The wider line is 42, which puts the right edge at 10 + 42 = 52 and the bottom at 20
    // + 20 = 40.
    EXPECT_EQ(gdi.drawText(dc, u"aaa bbb ccc", -1, &r, DT_WORDBREAK | DT_CALCRECT), 20);
    EXPECT_EQ(r, (RECT{10, 20, 52, 40})) << "left and top stay; right and bottom fit the text";
    // The measuring call is still listed; an empty drawnWith is what tells it from one that draws.
    EXPECT_FALSE(lastCall(dc).drawnWith) << "measuring draws nothing";
    const pixan::HPEN black{stock(BLACK_PEN)};
    // The arguments are the count as passed, the four edges from before the call changed them, and
    // the format. The pen is the context's default, as the test selects none.
    EXPECT_EQ(lastCall(dc), (GdiCall{"drawText", {-1, 10, 20, 70, 200, DT_WORDBREAK | DT_CALCRECT}, black, u"aaa bbb ccc"}))
        << "the list keeps the rectangle as given";

    r = RECT{0, 0, 60, 100};
    // The line is centred in a height of 100, from 45 to 55, so the answer is 55 and not the line
    // height of 10.
    EXPECT_EQ(gdi.drawText(dc, u"ab", 2, &r, DT_SINGLELINE | DT_VCENTER), 55);
    EXPECT_EQ(r, (RECT{0, 0, 60, 100})) << "drawing leaves the rectangle alone";
    EXPECT_TRUE(lastCall(dc).drawnWith);

    // No rectangle, a count below -1 and no context each give 0; of the negative counts, -1 alone
    // stands for text up to its terminator.
    EXPECT_EQ(gdi.drawText(dc, u"ab", 2, nullptr, 0), 0);
    EXPECT_EQ(gdi.drawText(dc, u"ab", -2, &r, 0), 0);
    EXPECT_EQ(gdi.drawText(pixan::_VDC{}, u"ab", 2, &r, 0), 0);
}

TEST_F(GdiText, TextWithUpdateCpMovesTheCurrentPosition) {
    const pixan::_VDC dc = newDisplay();
    gdi.selectObject(dc, newFont(-10));
    gdi.moveToEx(dc, 100, 50, nullptr);
    // The answer is the alignment before the call, here the default of a new context.
    EXPECT_EQ(gdi.setTextAlign(dc, TA_UPDATECP), TA_LEFT | TA_TOP);
    ASSERT_TRUE(gdi.textOut(dc, 0, 0, u"abc", 3));
    // With TA_UPDATECP the 0, 0 passed to textOut is not used: the text starts at the current
    // position, and three advances of 6 move x from 100 to 118.
    EXPECT_EQ(gdi.deviceState(dc)->position, (POINT{118, 50}));
    EXPECT_EQ(lastCall(dc).start, (POINT{100, 50})) << "the text was drawn from where the position was";
    const int dx[] = {5, 5};
    ASSERT_TRUE(gdi.extTextOut(dc, 0, 0, 0, nullptr, u"ab", 2, dx));
    // The two given advances add up to 10, so x goes from 118 to 128; the font's own advances
    // would have made it 130.
    EXPECT_EQ(gdi.deviceState(dc)->position, (POINT{128, 50})) << "given advances count";
    gdi.setTextAlign(dc, TA_UPDATECP | TA_RIGHT);
    ASSERT_TRUE(gdi.textOut(dc, 0, 0, u"a", 1));
    // Right-aligned text ends at the position and moves it back to the left, from 128 by 6 to 122.
    EXPECT_EQ(gdi.deviceState(dc)->position, (POINT{122, 50}));
    EXPECT_EQ(gdi.setTextAlign(dc, 0x8000), GDI_ERROR);
}

TEST_F(GdiText, FaceNameOfTheSelectedFont) {
    const pixan::_VDC dc = newDisplay();
    gdi.selectObject(dc, newFont(-10));
    char16_t face[8] = {};
    // With no buffer the call answers the room needed, counting the terminator.
    EXPECT_EQ(gdi.getTextFace(dc, 0, nullptr), 5) << "Sans and its terminator";
    EXPECT_EQ(gdi.getTextFace(dc, 8, face), 5);
    EXPECT_EQ(std::u16string(face), u"Sans");
    EXPECT_EQ(gdi.getTextFace(dc, 3, face), 3);
    // The buffer still holds the full name from the call before, so reading Sa proves that a
    // terminator was written over the third letter. The answer of 3 counts it as well.
    EXPECT_EQ(std::u16string(face), u"Sa") << "cut to the room given, terminated";
}

}  // namespace
}  // namespace gdi_test
