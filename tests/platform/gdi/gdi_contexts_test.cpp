// Device contexts: making them, their selected objects and state, and what their
// display lists keep.
#include "gdi_test_support.h"

#include <sstream>
#include <vector>

namespace gdi_test {
namespace {

using GdiContexts = RecordingGdiTest;

// Exercises device contexts through the recording gdi: creation, selected objects, drawing state
// and the list of calls each one keeps. Most tests make a display context, change it, and check
// both the returned previous value and the state read back afterwards. Null, unknown or deleted
// handles must be refused with the failure value of the call in question. The later tests compare
// whole display lists, where a drawing call carries the pen that was selected when it ran.
TEST_F(GdiContexts, DisplayIsTheOnlyDriverAnyCase) {
    EXPECT_TRUE(gdi.createDC(u"DISPLAY", nullptr, nullptr, nullptr));
    EXPECT_TRUE(gdi.createDC(u"display", u"ignored", nullptr, nullptr));
    EXPECT_FALSE(gdi.createDC(u"DISPLAYS", nullptr, nullptr, nullptr));
    EXPECT_FALSE(gdi.createDC(u"DISPLA", nullptr, nullptr, nullptr));
    EXPECT_FALSE(gdi.createDC(u"", nullptr, nullptr, nullptr));
    EXPECT_FALSE(gdi.createDC(nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(gdi.liveDeviceContexts().size(), 2u);
}

TEST_F(GdiContexts, NewContextHoldsTheDefaultObjectsAndState) {
    const pixan::_VDC dc = newDisplay();
    const auto s = gdi.deviceState(dc);
    // An ASSERT, because the lines below read through s.
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->memory);
    EXPECT_EQ(s->pen, stock(BLACK_PEN));
    EXPECT_EQ(s->brush, stock(WHITE_BRUSH));
    EXPECT_EQ(s->font, stock(SYSTEM_FONT));
    EXPECT_EQ(s->textColour, RGB(0, 0, 0));
    EXPECT_EQ(s->bkColour, RGB(255, 255, 255));
    EXPECT_EQ(s->bkMode, OPAQUE);
    EXPECT_EQ(s->rop2, R2_COPYPEN);
    EXPECT_EQ(s->position, (POINT{0, 0}));
    // Neither creating the context nor reading its state above counts as a call to be listed.
    EXPECT_TRUE(gdi.displayList(dc).empty());
}

TEST_F(GdiContexts, CompatibleContextIsAMemoryContext) {
    const pixan::_VDC screen = newDisplay();
    // A null handle stands for the screen here, while the unknown handle 9999 below is refused.
    // Both results are memory contexts, even the one modelled on a display context.
    const pixan::_VDC likeScreen = gdi.createCompatibleDC(pixan::_VDC{});
    const pixan::_VDC likeDc = gdi.createCompatibleDC(screen);
    ASSERT_TRUE(likeScreen);
    ASSERT_TRUE(likeDc);
    EXPECT_TRUE(gdi.deviceState(likeScreen)->memory);
    EXPECT_TRUE(gdi.deviceState(likeDc)->memory);
    EXPECT_FALSE(gdi.createCompatibleDC(pixan::_VDC{9999}));
    ASSERT_TRUE(gdi.deleteDC(screen));
    EXPECT_FALSE(gdi.createCompatibleDC(screen)) << "a deleted context cannot be copied";
}

TEST_F(GdiContexts, DeletedContextIsGoneWithItsList) {
    const pixan::_VDC dc = newDisplay();
    // Puts one call in the list, so that the empty list after deletion shows the list is gone and
    // was not merely empty from the start.
    gdi.lineTo(dc, 1, 1);
    ASSERT_TRUE(gdi.deleteDC(dc));
    EXPECT_FALSE(gdi.deleteDC(dc));
    EXPECT_FALSE(gdi.deleteDC(pixan::_VDC{}));
    EXPECT_FALSE(gdi.deviceState(dc));
    EXPECT_TRUE(gdi.displayList(dc).empty());
    EXPECT_TRUE(gdi.liveDeviceContexts().empty());
    EXPECT_FALSE(gdi.lineTo(dc, 2, 2));
}

TEST_F(GdiContexts, DeviceCapsOfTheScreen) {
    const pixan::_VDC dc = newDisplay();
    const pixan::_VDC memory = gdi.createCompatibleDC(dc);
    // A memory context has to report the same resolution as the display it was made from.
    for (pixan::_VDC c : {dc, memory}) {
        EXPECT_EQ(gdi.getDeviceCaps(c, LOGPIXELSX), 96);
        EXPECT_EQ(gdi.getDeviceCaps(c, LOGPIXELSY), 96);
    }
    EXPECT_EQ(gdi.getDeviceCaps(dc, HORZRES), RecordingGdi::kScreenWidth);
    EXPECT_EQ(gdi.getDeviceCaps(dc, VERTRES), RecordingGdi::kScreenHeight);
    // 508 / 25.4 is 20 inches, and 20 * 96 gives a width of 1920 pixels.
    EXPECT_EQ(gdi.getDeviceCaps(dc, HORZSIZE), 508) << "millimetres at 96 pixels an inch";
    EXPECT_EQ(gdi.getDeviceCaps(dc, TECHNOLOGY), DT_RASDISPLAY);
    // An unknown index answers 0, and so does a null context, so a caller cannot tell the two
    // apart by the result.
    EXPECT_EQ(gdi.getDeviceCaps(dc, 12345), 0);
    EXPECT_EQ(gdi.getDeviceCaps(pixan::_VDC{}, LOGPIXELSX), 0);
}

// selectObject swaps the object of the given kind only and answers the one it replaced.
TEST_F(GdiContexts, SelectObjectReplacesTheObjectOfItsKind) {
    const pixan::_VDC dc = newDisplay();
    const pixan::HPEN pen = newPen();
    const pixan::HBRUSH brush = newBrush();
    // The answer is what a caller selects back later to restore the context, so it must be the
    // replaced object and not the new one.
    EXPECT_EQ(gdi.selectObject(dc, pen), stock(BLACK_PEN));
    EXPECT_EQ(gdi.selectObject(dc, brush), stock(WHITE_BRUSH));
    EXPECT_EQ(gdi.selectObject(dc, stock(ANSI_VAR_FONT)), stock(SYSTEM_FONT));
    const auto s = gdi.deviceState(dc);
    EXPECT_EQ(s->pen, pen);
    EXPECT_EQ(s->brush, brush);
    EXPECT_EQ(s->font, stock(ANSI_VAR_FONT));
    // The pen counts as its own predecessor: nothing changes, and the call does not look like a
    // failure.
    EXPECT_EQ(gdi.selectObject(dc, pen), pen) << "selecting the selected pen answers itself";
}

TEST_F(GdiContexts, SelectObjectRefusesWhatItCannotSelect) {
    const pixan::_VDC dc = newDisplay();
    const pixan::HPEN pen = newPen();
    EXPECT_FALSE(gdi.selectObject(dc, pixan::HGDIOBJ{}));
    EXPECT_FALSE(gdi.selectObject(dc, pixan::HGDIOBJ{777}));
    EXPECT_FALSE(gdi.selectObject(dc, stock(DEFAULT_PALETTE))) << "palettes are selected by a call of their own";
    EXPECT_FALSE(gdi.selectObject(pixan::_VDC{}, pen));
    // Objects and contexts are both known by an id, so a pen's id can be put into a context
    // handle; it must not be found as a context.
    EXPECT_FALSE(gdi.selectObject(pixan::_VDC{pen.id}, pen)) << "an object is not a context";
    // Checked after all the refusals together: none of them may have touched the selected pen.
    EXPECT_EQ(gdi.deviceState(dc)->pen, stock(BLACK_PEN));
    EXPECT_TRUE(gdi.deleteObject(pen)) << "a refused selection must not hold the pen";
}

TEST_F(GdiContexts, BackgroundModeAndRasterOperation) {
    const pixan::_VDC dc = newDisplay();
    EXPECT_EQ(gdi.setBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(gdi.getBkMode(dc), TRANSPARENT);
    // The valid modes are TRANSPARENT (1) and OPAQUE (2), so 0 and 3 are the nearest values
    // outside. 0 is free to mean refusal because it is no mode.
    for (int bad : {0, 3, -1}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(gdi.setBkMode(dc, bad), 0);
    }
    EXPECT_EQ(gdi.setBkMode(dc, OPAQUE), TRANSPARENT) << "a refused mode changes nothing";

    EXPECT_EQ(gdi.setROP2(dc, R2_XORPEN), R2_COPYPEN);
    // Valid operations run from R2_BLACK (1) to R2_WHITE (16); 0 and 17 are refused, and getROP2
    // below shows that R2_XORPEN stayed.
    EXPECT_EQ(gdi.setROP2(dc, 0), 0);
    EXPECT_EQ(gdi.setROP2(dc, R2_WHITE + 1), 0);
    EXPECT_EQ(gdi.getROP2(dc), R2_XORPEN);

    const pixan::_VDC none{};
    EXPECT_EQ(gdi.setBkMode(none, OPAQUE), 0);
    EXPECT_EQ(gdi.getBkMode(none), 0);
    EXPECT_EQ(gdi.setROP2(none, R2_BLACK), 0);
}

TEST_F(GdiContexts, Colours) {
    const pixan::_VDC dc = newDisplay();
    EXPECT_EQ(gdi.setTextColor(dc, RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(gdi.getTextColor(dc), RGB(1, 2, 3));
    EXPECT_EQ(gdi.setBkColor(dc, RGB(4, 5, 6)), RGB(255, 255, 255));
    EXPECT_EQ(gdi.getBkColor(dc), RGB(4, 5, 6));
    // Failure needs a value of its own here, since 0 is a real colour, black.
    EXPECT_EQ(gdi.setTextColor(pixan::_VDC{}, 0), CLR_INVALID);
    EXPECT_EQ(gdi.getBkColor(pixan::_VDC{}), CLR_INVALID);
}

TEST_F(GdiContexts, MoveAndLineKeepTheCurrentPosition) {
    const pixan::_VDC dc = newDisplay();
    // Starts away from (0, 0), so the check below proves that the call wrote the point.
    POINT previous{-1, -1};
    EXPECT_TRUE(gdi.moveToEx(dc, 10, 20, &previous));
    EXPECT_EQ(previous, (POINT{0, 0}));
    // Draws from (10, 20) and leaves the position at the end point, which the next move reports as
    // the previous one.
    EXPECT_TRUE(gdi.lineTo(dc, 30, 40));
    EXPECT_TRUE(gdi.moveToEx(dc, 1, 2, &previous));
    EXPECT_EQ(previous, (POINT{30, 40})) << "a line ends where the next one starts";
    EXPECT_TRUE(gdi.moveToEx(dc, 5, 6, nullptr));
    EXPECT_EQ(gdi.deviceState(dc)->position, (POINT{5, 6}));

    EXPECT_FALSE(gdi.moveToEx(pixan::_VDC{}, 1, 1, &previous));
    EXPECT_EQ(previous, (POINT{30, 40})) << "a failed move leaves the out point alone";
}

// The list keeps each call with its arguments, in order; only drawing calls carry
// the pen selected when they ran.
TEST_F(GdiContexts, DisplayListRecordsCallsWithThePenOfTheMoment) {
    const pixan::_VDC dc = newDisplay();
    const pixan::_VDC other = newDisplay();
    const pixan::HPEN pen = newPen();
    const pixan::HPEN black{stock(BLACK_PEN)};

    gdi.lineTo(dc, 1, 2);
    // Keeps the black pen for the restoring call further down, whose recorded argument is
    // therefore black.id.
    const pixan::HGDIOBJ previous = gdi.selectObject(dc, pen);
    gdi.setBkMode(dc, TRANSPARENT);
    gdi.moveToEx(dc, 3, 4, nullptr);
    gdi.lineTo(dc, -5, 6);
    // Queries are listed as well, but like the state changes they carry no pen.
    gdi.getDeviceCaps(dc, LOGPIXELSY);
    gdi.selectObject(dc, previous);
    gdi.lineTo(other, 7, 8);
    gdi.setBkMode(dc, 99);  // refused, still asked for

    // The null pointer given to moveToEx is not among the recorded arguments. The lineTo made on
    // the other context must be absent here and is checked on its own list.
    const std::vector<GdiCall> expected = {
        {"lineTo", {1, 2}, black},
        {"selectObject", {pen.id}, {}},
        {"setBkMode", {TRANSPARENT}, {}},
        {"moveToEx", {3, 4}, {}},
        {"lineTo", {-5, 6}, pen},
        {"getDeviceCaps", {LOGPIXELSY}, {}},
        {"selectObject", {black.id}, {}},
        {"setBkMode", {99}, {}},
    };
    EXPECT_EQ(gdi.displayList(dc), expected);
    EXPECT_EQ(gdi.displayList(other), (std::vector<GdiCall>{{"lineTo", {7, 8}, black}})) << "lists are per context";
}

TEST_F(GdiContexts, CallsPrintReadably) {
    std::ostringstream out;
    // Covers both optional parts: a call with no pen prints no "pen=", and one with no arguments
    // still prints its parentheses.
    out << GdiCall{"lineTo", {10, -20}, pixan::HPEN{7}} << " / " << GdiCall{"getBkMode", {}, {}};
    EXPECT_EQ(out.str(), "lineTo(10, -20) pen=obj#7 / getBkMode()");
}

}  // namespace
}  // namespace gdi_test
