// Making, describing and deleting pens, brushes and stock objects.
#include "gdi_test_support.h"

#include <vector>

namespace gdi_test {
namespace {

using GdiObjects = RecordingGdiTest;

// The y of 99 is there to be ignored: had it been mixed into the width, the result would not be 3.
TEST_F(GdiObjects, PenFromLogpenKeepsStyleWidthAndColour) {
    const pixan::HPEN pen = gdi.createPenIndirect(LOGPEN{PS_DASH, POINT{3, 99}, RGB(10, 20, 30)});
    ASSERT_TRUE(pen);
    const auto d = gdi.describeObject(pen);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->kind, GdiObjectKind::pen);
    EXPECT_EQ(d->penStyle, PS_DASH);
    EXPECT_EQ(d->penWidth, 3u) << "only the x of the width counts";
    EXPECT_EQ(d->penColour, RGB(10, 20, 30));
    EXPECT_FALSE(d->extended);
    EXPECT_FALSE(d->isGeometricPen());
    EXPECT_FALSE(d->stock);
    EXPECT_TRUE(d->live);
}

TEST_F(GdiObjects, PenFromLogpenTakesOnlyThePlainStyles) {
    // The handles are dropped at once, but the interface still holds the seven pens, and the count
    // at the end relies on that.
    for (UINT style : {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME}) {
        SCOPED_TRACE(style);
        EXPECT_TRUE(newPen(style));
    }
    // The last two carry the geometric type bit, which belongs to extCreatePen. Even together with
    // a plain dash style it makes this call refuse the pen.
    for (UINT style : {PS_USERSTYLE, PS_ALTERNATE, PS_GEOMETRIC, PS_GEOMETRIC | PS_DASH}) {
        SCOPED_TRACE(style);
        EXPECT_FALSE(newPen(style));
    }
    // Seven styles were accepted and four refused, so an eighth entry would mean that a refused
    // pen had been stored before its style was checked.
    EXPECT_EQ(gdi.liveObjects().size(), 7u) << "a refused pen must not be kept";
}

TEST_F(GdiObjects, ExtendedPenRecordsTypeWidthAndBrush) {
    const LOGBRUSH brush{BS_SOLID, RGB(200, 100, 50), 0};
    const pixan::HPEN pen = gdi.extCreatePen(PS_GEOMETRIC | PS_DOT | PS_ENDCAP_FLAT, 4, brush, 0, nullptr);
    ASSERT_TRUE(pen);
    const auto d = gdi.describeObject(pen);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->extended);
    EXPECT_TRUE(d->isGeometricPen());
    // dashStyle leaves out the type and end cap bits, while penStyle below keeps the whole
    // combination as it was given.
    EXPECT_EQ(d->dashStyle(), PS_DOT);
    EXPECT_EQ(d->penStyle, PS_GEOMETRIC | PS_DOT | PS_ENDCAP_FLAT);
    EXPECT_EQ(d->penWidth, 4u);
    EXPECT_EQ(d->penColour, RGB(200, 100, 50)) << "an extended pen has its brush's colour";
    // The whole brush is kept next to the colour taken from it, as a geometric pen may also be
    // hatched or patterned.
    EXPECT_EQ(d->brush, brush);
}

TEST_F(GdiObjects, ExtendedPenFollowsTheSystemsRules) {
    const DWORD dashes[] = {3, 1};
    struct Case {
        const char* what;
        DWORD style;
        DWORD width;
        LOGBRUSH brush;
        DWORD count;
        const DWORD* entries;
        bool made;
    };
    const LOGBRUSH solid{BS_SOLID, 0, 0};
    // A cosmetic pen must be exactly 1 wide with a solid brush, while a geometric one may be wider
    // and hatched. Dashes and PS_USERSTYLE need each other, so either alone is refused.
    // PS_COSMETIC and PS_SOLID are both zero, so a row that names just the type asks for a solid
    // line. The pattern brush is refused because its hatch of 0 names no bitmap. The last three
    // rows each put an unknown value into a different part of the style: type, end cap and dash.
    const Case cases[] = {
        {"cosmetic solid of width 1", PS_COSMETIC | PS_SOLID, 1, solid, 0, nullptr, true},
        {"cosmetic alternate", PS_COSMETIC | PS_ALTERNATE, 1, solid, 0, nullptr, true},
        {"cosmetic of width 2", PS_COSMETIC | PS_SOLID, 2, solid, 0, nullptr, false},
        {"cosmetic of width 0", PS_COSMETIC | PS_DASH, 0, solid, 0, nullptr, false},
        {"cosmetic with a hatched brush", PS_COSMETIC, 1, LOGBRUSH{BS_HATCHED, 0, HS_CROSS}, 0, nullptr, false},
        {"cosmetic inside frame", PS_COSMETIC | PS_INSIDEFRAME, 1, solid, 0, nullptr, false},
        {"geometric dashed of width 1", PS_GEOMETRIC | PS_DASH, 1, solid, 0, nullptr, true},
        {"geometric null", PS_GEOMETRIC | PS_NULL, 1, solid, 0, nullptr, true},
        {"geometric wide hatched", PS_GEOMETRIC | PS_JOIN_MITER, 9, LOGBRUSH{BS_HATCHED, 0, HS_CROSS}, 0, nullptr, true},
        {"geometric alternate", PS_GEOMETRIC | PS_ALTERNATE, 1, solid, 0, nullptr, false},
        {"geometric with a pattern brush", PS_GEOMETRIC, 1, LOGBRUSH{BS_PATTERN, 0, 0}, 0, nullptr, false},
        {"user style with dashes", PS_GEOMETRIC | PS_USERSTYLE, 2, solid, 2, dashes, true},
        {"user style without dashes", PS_GEOMETRIC | PS_USERSTYLE, 2, solid, 0, nullptr, false},
        {"dashes for a plain style", PS_GEOMETRIC | PS_DASH, 2, solid, 2, dashes, false},
        {"unknown type", 0x20000 | PS_SOLID, 1, solid, 0, nullptr, false},
        {"unknown end cap", PS_GEOMETRIC | 0x300, 1, solid, 0, nullptr, false},
        {"unknown dash style", PS_GEOMETRIC | 9, 1, solid, 0, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const pixan::HPEN pen = gdi.extCreatePen(c.style, c.width, c.brush, c.count, c.entries);
        EXPECT_EQ(static_cast<bool>(pen), c.made);
        // A refused pen has no description to look into, so the handle is tested first. The row
        // with dashes for a plain style depends on this: it has entries but no pen.
        if (pen && c.entries) {
            // The dashes must come back in the same order and number, as they alternate between
            // drawn and empty lengths.
            EXPECT_EQ(gdi.describeObject(pen)->styleEntries, std::vector<DWORD>(c.entries, c.entries + c.count));
        }
    }
}

TEST_F(GdiObjects, BrushesOfTheKnownStyles) {
    // The hatch of 1234 means nothing to a solid brush. It is stored as 0, so two solid brushes of
    // one colour compare equal whatever was passed there.
    const pixan::HBRUSH solid = gdi.createBrushIndirect(LOGBRUSH{BS_SOLID, RGB(9, 8, 7), 1234});
    ASSERT_TRUE(solid);
    const auto d = gdi.describeObject(solid);
    EXPECT_EQ(d->kind, GdiObjectKind::brush);
    EXPECT_EQ(d->brush, (LOGBRUSH{BS_SOLID, RGB(9, 8, 7), 0})) << "only a hatched brush keeps its hatch";

    const pixan::HBRUSH hatched = gdi.createBrushIndirect(LOGBRUSH{BS_HATCHED, 0, HS_DIAGCROSS});
    ASSERT_TRUE(hatched);
    EXPECT_EQ(gdi.describeObject(hatched)->brush.hatch, static_cast<ULONG_PTR>(HS_DIAGCROSS));
    EXPECT_TRUE(gdi.createBrushIndirect(LOGBRUSH{BS_NULL, 0, 0}));

    // HS_DIAGCROSS is the highest hatch number, so the next one is the first to be refused.
    EXPECT_FALSE(gdi.createBrushIndirect(LOGBRUSH{BS_HATCHED, 0, HS_DIAGCROSS + 1}));
    // A pattern brush needs the number of a live bitmap in its hatch, and 0 names none.
    EXPECT_FALSE(gdi.createBrushIndirect(LOGBRUSH{BS_PATTERN, 0, 0}));
    EXPECT_FALSE(gdi.createBrushIndirect(LOGBRUSH{42, 0, 0}));
}

TEST_F(GdiObjects, StockObjectsAreSharedAndDescribed) {
    // Asking twice gives the same handle, unlike the create calls, which make a new object each
    // time.
    EXPECT_EQ(stock(BLACK_PEN), stock(BLACK_PEN));
    EXPECT_NE(stock(BLACK_PEN), stock(WHITE_PEN));

    struct Case {
        int index;
        GdiObjectKind kind;
    };
    // The table covers the kinds a stock index can stand for, including the palette, which the
    // create calls in these tests do not make.
    const Case kinds[] = {{WHITE_BRUSH, GdiObjectKind::brush}, {NULL_BRUSH, GdiObjectKind::brush},
                          {WHITE_PEN, GdiObjectKind::pen},     {NULL_PEN, GdiObjectKind::pen},
                          {SYSTEM_FONT, GdiObjectKind::font},  {DEFAULT_GUI_FONT, GdiObjectKind::font},
                          {DEFAULT_PALETTE, GdiObjectKind::palette}, {DC_BRUSH, GdiObjectKind::brush},
                          {DC_PEN, GdiObjectKind::pen}};
    for (const Case& c : kinds) {
        SCOPED_TRACE(c.index);
        const auto d = gdi.describeObject(stock(c.index));
        ASSERT_TRUE(d);
        EXPECT_EQ(d->kind, c.kind);
        EXPECT_TRUE(d->stock);
    }
    EXPECT_EQ(gdi.describeObject(stock(NULL_PEN))->penStyle, PS_NULL);
    EXPECT_EQ(gdi.describeObject(stock(WHITE_PEN))->penColour, RGB(255, 255, 255));
    EXPECT_EQ(gdi.describeObject(stock(GRAY_BRUSH))->brush.color, RGB(128, 128, 128));
    EXPECT_EQ(gdi.describeObject(stock(NULL_BRUSH))->brush.style, BS_NULL);

    // The stock numbers have a gap at 9, so a simple range check from 0 to DC_PEN would wrongly
    // let it through. The other values lie outside both ends.
    for (int missing : {-1, 9, DC_PEN + 1, 1000}) {
        SCOPED_TRACE(missing);
        EXPECT_FALSE(stock(missing));
    }
    // Many stock handles have been asked for by now, so an empty list shows that fetching one does
    // not register it as made by the caller.
    EXPECT_TRUE(gdi.liveObjects().empty()) << "stock objects are not the caller's to delete";
}

TEST_F(GdiObjects, LiveObjectsListsWhatIsMadeAndNotDeleted) {
    const pixan::HPEN a = newPen();
    const pixan::HBRUSH b = newBrush();
    const pixan::HPEN c = newPen();
    // The list follows the order of making, and pens and brushes share it.
    EXPECT_EQ(gdi.liveObjects(), (std::vector<pixan::HGDIOBJ>{a, b, c}));
    EXPECT_TRUE(gdi.deleteObject(b));
    // Taking out the middle one leaves the others in their order.
    EXPECT_EQ(gdi.liveObjects(), (std::vector<pixan::HGDIOBJ>{a, c}));
    // Both pens were made from identical values, so equal records are not merged into one object.
    EXPECT_NE(a, c) << "every call makes its own object";
}

TEST_F(GdiObjects, DeletedObjectStaysDescribedButIsGone) {
    const pixan::HPEN pen = newPen(PS_DOT);
    ASSERT_TRUE(gdi.deleteObject(pen));
    // The description is fetched after the delete: the record stays, with live turned off and the
    // style intact, so a recorded call that names this pen can still be explained.
    const auto d = gdi.describeObject(pen);
    ASSERT_TRUE(d) << "display lists may still name the pen";
    EXPECT_FALSE(d->live);
    EXPECT_EQ(d->penStyle, PS_DOT);

    EXPECT_FALSE(gdi.deleteObject(pen)) << "a second delete fails";
    EXPECT_FALSE(gdi.selectObject(newDisplay(), pen)) << "a deleted pen cannot be selected";
    // Since the old record is still kept under its number, a new pen with the same number would
    // make earlier display lists point at the wrong object.
    EXPECT_NE(newPen(PS_DOT), pen) << "handles are not reused";
}

// A long-lived process forgets its deleted objects: they read as foreign handles from
// then on, while live, selected and stock objects stay as they are.
TEST_F(GdiObjects, ForgettingDeletedObjectsKeepsTheLiveOnes) {
    // Three objects in different states: one live and idle, one deleted, one held by a context.
    // Just the deleted one may vanish.
    const pixan::_VDC dc = newDisplay();
    const pixan::HPEN kept = newPen(PS_DASH);
    const pixan::HBRUSH gone = newBrush();
    const pixan::HPEN selected = newPen();
    gdi.selectObject(dc, selected);
    ASSERT_TRUE(gdi.deleteObject(gone));
    // Before this call the deleted brush would still have a description with live off; after it
    // there is none at all.
    gdi.forgetDeletedObjects();
    EXPECT_FALSE(gdi.describeObject(gone));
    EXPECT_FALSE(gdi.deleteObject(gone));
    EXPECT_EQ(gdi.describeObject(kept)->penStyle, PS_DASH);
    EXPECT_EQ(gdi.liveObjects(), (std::vector<pixan::HGDIOBJ>{kept, selected}));
    EXPECT_TRUE(gdi.describeObject(stock(BLACK_PEN))->live);
    // Drawing after the clean-up shows that the context still reaches its pen, and the recorded
    // call names that pen.
    EXPECT_TRUE(gdi.lineTo(dc, 5, 5));
    EXPECT_EQ(gdi.displayList(dc).back().pen, selected);
    // Forgetting a record does not free its number for use again, so an old handle cannot come to
    // mean a newer object.
    EXPECT_NE(newBrush(), gone) << "handles are not reused";
}

TEST_F(GdiObjects, DeletingUnknownHandlesFails) {
    const pixan::_VDC dc = newDisplay();
    EXPECT_FALSE(gdi.deleteObject(pixan::HGDIOBJ{}));
    EXPECT_FALSE(gdi.deleteObject(pixan::HGDIOBJ{123456}));
    // The number is real but belongs to a context, so the lookup has to tell contexts and objects
    // apart instead of accepting whatever number is in use.
    EXPECT_FALSE(gdi.deleteObject(pixan::HGDIOBJ{dc.id})) << "a context is not an object";
    EXPECT_FALSE(gdi.describeObject(pixan::HGDIOBJ{dc.id}));
    EXPECT_TRUE(gdi.deviceState(dc)) << "a failed delete leaves the context alone";
}

TEST_F(GdiObjects, DeletingAStockObjectSucceedsAndKeepsIt) {
    const pixan::HGDIOBJ pen = stock(BLACK_PEN);
    // Success here means only that the call is accepted: the pen remains live and the same handle
    // keeps working.
    EXPECT_TRUE(gdi.deleteObject(pen));
    EXPECT_TRUE(gdi.describeObject(pen)->live);
    const pixan::_VDC dc = newDisplay();
    // selectObject answers with the object that was selected before. A new context starts with the
    // black pen, so selecting that pen gives back the same handle.
    EXPECT_EQ(gdi.selectObject(dc, pen), pen) << "still the context's default pen";
}

// A selected object is not freed: the call fails and the object stays usable until
// it is selected out (or its context goes).
TEST_F(GdiObjects, SelectedObjectCannotBeDeleted) {
    const pixan::_VDC dc = newDisplay();
    const pixan::HPEN pen = newPen();
    // The earlier pen is kept because selecting it back is how the new pen is released further
    // down.
    const pixan::HGDIOBJ previous = gdi.selectObject(dc, pen);
    EXPECT_FALSE(gdi.deleteObject(pen));
    EXPECT_TRUE(gdi.describeObject(pen)->live);
    // The failed delete must not have half removed the pen, so a line is drawn with it and the
    // recorded call is checked.
    EXPECT_TRUE(gdi.lineTo(dc, 5, 5));
    EXPECT_EQ(gdi.displayList(dc).back().pen, pen);

    gdi.selectObject(dc, previous);
    EXPECT_TRUE(gdi.deleteObject(pen));
    // The pen put back is a stock one, which the list leaves out, so nothing remains.
    EXPECT_TRUE(gdi.liveObjects().empty());
}

TEST_F(GdiObjects, ObjectSelectedIntoTwoContextsIsFreeOnlyWhenOutOfBoth) {
    const pixan::_VDC first = newDisplay();
    const pixan::_VDC second = newDisplay();
    const pixan::HBRUSH brush = newBrush();
    gdi.selectObject(first, brush);
    gdi.selectObject(second, brush);
    gdi.selectObject(second, brush);  // selecting it again must not count twice
    // This releases the brush from the first context; the second still holds it, so the next
    // delete has to fail.
    gdi.selectObject(first, stock(WHITE_BRUSH));
    EXPECT_FALSE(gdi.deleteObject(brush));
    // The context is deleted with the brush still selected. If the repeated selection had been
    // counted twice, one hold would be left over here and the delete below would fail.
    ASSERT_TRUE(gdi.deleteDC(second));
    EXPECT_TRUE(gdi.deleteObject(brush)) << "deleting the context releases what it held";
}

}  // namespace
}  // namespace gdi_test
