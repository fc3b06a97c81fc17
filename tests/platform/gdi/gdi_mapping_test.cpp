// Mapping modes, origins and extents, and saved states of a context.
#include "gdi_test_support.h"

namespace gdi_test {
namespace {

using GdiMapping = RecordingGdiTest;

// Converts one logical point to device coordinates and fails the test if the conversion is
// refused; the mapping tests use it to see the effect of modes, origins and extents as a whole. A
// point is moved by the window origin, scaled by the ratio of viewport to window extent, and moved
// by the viewport origin. The later tests cover the stack of saved states, which holds this
// mapping along with selected objects, colours, clip and position.
POINT toDevice(RecordingGdi& gdi, pixan::_VDC dc, POINT p) {
    EXPECT_TRUE(gdi.lPtoDP(dc, &p, 1));
    return p;
}

TEST_F(GdiMapping, OriginsShiftTextMode) {
    const pixan::_VDC dc = newDisplay();
    EXPECT_EQ(gdi.getMapMode(dc), MM_TEXT);
    EXPECT_EQ(toDevice(gdi, dc, POINT{3, 4}), (POINT{3, 4}));
    // Starts at a value the context does not have, so the check below shows that the call wrote
    // the old origin.
    POINT previous{-1, -1};
    EXPECT_TRUE(gdi.setViewportOrgEx(dc, 100, 50, &previous));
    EXPECT_EQ(previous, (POINT{0, 0}));
    EXPECT_TRUE(gdi.setWindowOrgEx(dc, 10, 10, nullptr));
    EXPECT_EQ(toDevice(gdi, dc, POINT{10, 10}), (POINT{100, 50})) << "the window origin lands on the viewport origin";
    // Offsets add to the current origin: 100 - 20 = 80 and 50 + 5 = 55.
    EXPECT_TRUE(gdi.offsetViewportOrgEx(dc, -20, 5, &previous));
    EXPECT_EQ(previous, (POINT{100, 50}));
    EXPECT_TRUE(gdi.offsetWindowOrgEx(dc, 1, 1, nullptr));
    POINT origin;
    EXPECT_TRUE(gdi.getViewportOrgEx(dc, &origin));
    EXPECT_EQ(origin, (POINT{80, 55}));
    EXPECT_TRUE(gdi.getWindowOrgEx(dc, &origin));
    EXPECT_EQ(origin, (POINT{11, 11}));
    POINT back{80, 55};
    // The way back subtracts the viewport origin and adds the window origin: 80 - 80 + 11 = 11,
    // and the same for y.
    EXPECT_TRUE(gdi.dPtoLP(dc, &back, 1));
    EXPECT_EQ(back, (POINT{11, 11}));
    EXPECT_FALSE(gdi.getViewportOrgEx(pixan::_VDC{}, &origin));
}

TEST_F(GdiMapping, ExtentsCountInTheScalableModesOnly) {
    const pixan::_VDC dc = newDisplay();
    SIZE extent{-1, -1};
    EXPECT_TRUE(gdi.setWindowExtEx(dc, 100, 100, &extent)) << "succeeds in MM_TEXT";
    EXPECT_EQ(extent, (SIZE{1, 1}));
    EXPECT_TRUE(gdi.getWindowExtEx(dc, &extent));
    EXPECT_EQ(extent, (SIZE{1, 1})) << "and changes nothing";

    EXPECT_EQ(gdi.setMapMode(dc, MM_ANISOTROPIC), MM_TEXT);
    EXPECT_TRUE(gdi.setWindowExtEx(dc, 100, 100, nullptr));
    EXPECT_TRUE(gdi.setViewportExtEx(dc, 200, 50, nullptr));
    // Scaled by 200 / 100 across and 50 / 100 down, which gives 20 and 5. In the next check 3 *
    // 0.5 = 1.5 becomes 2.
    EXPECT_EQ(toDevice(gdi, dc, POINT{10, 10}), (POINT{20, 5}));
    EXPECT_EQ(toDevice(gdi, dc, POINT{-3, 3}), (POINT{-6, 2})) << "rounded half away from zero";
    EXPECT_FALSE(gdi.setViewportExtEx(dc, 0, 50, nullptr));
    EXPECT_TRUE(gdi.getViewportExtEx(dc, &extent));
    EXPECT_EQ(extent, (SIZE{200, 50})) << "a zero extent is refused";

    EXPECT_EQ(gdi.setMapMode(dc, MM_ISOTROPIC), MM_ANISOTROPIC);
    // The same extent as before, but the isotropic mode trims the 200 to 50 as it is set, so what
    // reads back is not what was passed.
    EXPECT_TRUE(gdi.setViewportExtEx(dc, 200, 50, nullptr));
    EXPECT_TRUE(gdi.getViewportExtEx(dc, &extent));
    EXPECT_EQ(extent, (SIZE{50, 50})) << "both units as long as the shorter";

    EXPECT_EQ(gdi.setMapMode(dc, MM_TEXT), MM_ISOTROPIC);
    EXPECT_EQ(toDevice(gdi, dc, POINT{10, 10}), (POINT{10, 10}));
    // The answer is otherwise the previous mode, and 0 is not a valid mode, so it can mean
    // failure. MM_ANISOTROPIC is the highest one.
    EXPECT_EQ(gdi.setMapMode(dc, 0), 0);
    EXPECT_EQ(gdi.setMapMode(dc, MM_ANISOTROPIC + 1), 0);
}

TEST_F(GdiMapping, FixedModesFollowTheDeviceResolution) {
    const pixan::_VDC dc = newDisplay();
    struct Case {
        int mode;
        POINT oneInch;
    };
    // Each point is one inch in the mode's own unit: 254 tenths of a millimetre, 1440 twentieths
    // of a printer's point, and so on. The display has 96 pixels to the inch, and y comes out
    // negative because these modes count upwards.
    const Case cases[] = {{MM_LOMETRIC, {254, 254}}, {MM_HIMETRIC, {2540, 2540}}, {MM_LOENGLISH, {100, 100}},
                          {MM_HIENGLISH, {1000, 1000}}, {MM_TWIPS, {1440, 1440}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        gdi.setMapMode(dc, c.mode);
        EXPECT_EQ(toDevice(gdi, dc, c.oneInch), (POINT{96, -96})) << "an inch right and up";
    }
    gdi.setMapMode(dc, MM_LOMETRIC);
    // Reported as a success but ignored; if it counted, 254 units would no longer be an inch.
    EXPECT_TRUE(gdi.setWindowExtEx(dc, 1, 1, nullptr));
    EXPECT_EQ(toDevice(gdi, dc, POINT{254, 0}), (POINT{96, 0})) << "extents stay fixed";
}

using GdiSavedStates = RecordingGdiTest;

TEST_F(GdiSavedStates, RestoreGoesBackToASavedState) {
    const pixan::_VDC dc = newDisplay();
    const pixan::HPEN pen = newPen();
    // The answer is the depth after saving, which restoreDC takes as an absolute level.
    EXPECT_EQ(gdi.saveDC(dc), 1);
    gdi.selectObject(dc, pen);
    gdi.setTextColor(dc, RGB(9, 9, 9));
    gdi.setViewportOrgEx(dc, 7, 7, nullptr);
    gdi.intersectClipRect(dc, 0, 0, 5, 5);
    gdi.moveToEx(dc, 3, 3, nullptr);
    EXPECT_EQ(gdi.saveDC(dc), 2);
    gdi.setBkMode(dc, TRANSPARENT);
    EXPECT_EQ(gdi.deviceState(dc)->saveDepth, 2);

    // A negative number counts back from the newest saved state. It is used up by the restore, so
    // the depth falls from 2 to 1.
    EXPECT_TRUE(gdi.restoreDC(dc, -1));
    auto s = gdi.deviceState(dc);
    EXPECT_EQ(s->bkMode, OPAQUE);
    EXPECT_EQ(s->pen, pen);
    EXPECT_EQ(s->saveDepth, 1);

    // A positive number names the level itself, here the state before the pen, colour, origin,
    // clip and position were changed.
    EXPECT_TRUE(gdi.restoreDC(dc, 1));
    s = gdi.deviceState(dc);
    EXPECT_EQ(s->pen, stock(BLACK_PEN));
    EXPECT_EQ(s->textColour, RGB(0, 0, 0));
    EXPECT_EQ(s->mapping.viewportOrigin, (POINT{0, 0}));
    EXPECT_FALSE(s->clip);
    EXPECT_EQ(s->position, (POINT{0, 0}));
    EXPECT_EQ(s->saveDepth, 0);
    EXPECT_TRUE(gdi.deleteObject(pen)) << "nothing holds the pen any more";
}

TEST_F(GdiSavedStates, RestoreRefusesDepthsThatWereNotSaved) {
    const pixan::_VDC dc = newDisplay();
    EXPECT_FALSE(gdi.restoreDC(dc, -1));
    gdi.saveDC(dc);
    gdi.saveDC(dc);
    // With two states saved, 0 names none, and 3 and -3 lie beyond them. A refusal leaves the
    // saved states in place.
    EXPECT_FALSE(gdi.restoreDC(dc, 0));
    EXPECT_FALSE(gdi.restoreDC(dc, 3));
    EXPECT_FALSE(gdi.restoreDC(dc, -3));
    EXPECT_EQ(gdi.deviceState(dc)->saveDepth, 2);
    // Going back to the first state drops the second one as well, so the depth is 0 and not 1.
    EXPECT_TRUE(gdi.restoreDC(dc, -2)) << "two back is the first";
    EXPECT_EQ(gdi.deviceState(dc)->saveDepth, 0);
    EXPECT_EQ(gdi.saveDC(pixan::_VDC{}), 0);
}

// A saved state holds its objects as the context does, so restoring never brings back a freed one.
TEST_F(GdiSavedStates, AnObjectOfASavedStateIsHeld) {
    const pixan::_VDC dc = newDisplay();
    const pixan::HBRUSH brush = newBrush();
    const pixan::HGDIOBJ previous = gdi.selectObject(dc, brush);
    gdi.saveDC(dc);
    // Takes the brush out of the context, so that the saved state alone holds it when the deletion
    // is tried.
    gdi.selectObject(dc, previous);
    EXPECT_FALSE(gdi.deleteObject(brush));
    gdi.restoreDC(dc, 1);
    EXPECT_EQ(gdi.deviceState(dc)->brush, brush);
    // Now the context and a saved state both hold the brush, and deleting the context has to
    // release both.
    gdi.saveDC(dc);
    ASSERT_TRUE(gdi.deleteDC(dc));
    EXPECT_TRUE(gdi.deleteObject(brush)) << "deleting the context lets the saved states go too";
}

}  // namespace
}  // namespace gdi_test
