// Fonts, bitmaps, pattern brushes and the records getObject gives of objects.
#include <cstddef>
#include <cstring>
#include <vector>

#include "gdi_test_support.h"

namespace gdi_test {
namespace {

using GdiObjectRecords = RecordingGdiTest;

// The font goes in with a height, weight, face, italic, underline and charset that differ from the
// helper's defaults, so a field lost on the way in or out breaks the comparison. Both ways of
// reading it back are held to the same record: the byte copy of getObject and the description.
TEST_F(GdiObjectRecords, FontRecordRoundTripsThroughGetObject) {
    LOGFONT font = logFont(-13, FW_BOLD, u"Serif Face");
    font.lfItalic = 1;
    font.lfUnderline = 1;
    font.lfCharSet = RUSSIAN_CHARSET;
    const pixan::HFONT handle = gdi.createFontIndirect(font);
    ASSERT_TRUE(handle);
    EXPECT_EQ(gdi.getObjectType(handle), OBJ_FONT);
    // With no buffer getObject copies nothing and answers the size to allow for: five four-byte
    // numbers, eight single bytes and 32 two-byte characters, 20 + 8 + 64 = 92.
    EXPECT_EQ(gdi.getObject(handle, 0, nullptr), 92) << "the system's LOGFONTW size";
    LOGFONT back;
    EXPECT_EQ(gdi.getObject(handle, sizeof back, &back), 92);
    EXPECT_EQ(back, font);
    EXPECT_EQ(gdi.describeObject(handle)->font, font);

    LOGFONT part;
    // Eight bytes cover just the first two four-byte fields, the height and the width, so the
    // checks stop there.
    EXPECT_EQ(gdi.getObject(handle, 8, &part), 8) << "a short buffer gets the start";
    EXPECT_EQ(part.lfHeight, -13);
    EXPECT_EQ(part.lfWidth, 0);
    EXPECT_FALSE(gdi.createFontIndirect(logFont(-13, 1001))) << "weights run to 1000";
}

TEST_F(GdiObjectRecords, StockFontsHaveTheirRecords) {
    struct Case {
        int index;
        LONG height;
        LONG weight;
    };
    // Positive heights are cell heights and negative ones character heights, so the sign is part
    // of what is compared.
    const Case cases[] = {{ANSI_VAR_FONT, 12, FW_NORMAL}, {SYSTEM_FONT, 16, FW_BOLD}, {DEFAULT_GUI_FONT, -11, FW_NORMAL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        LOGFONT font;
        ASSERT_EQ(gdi.getObject(stock(c.index), sizeof font, &font), 92);
        EXPECT_EQ(font.lfHeight, c.height);
        EXPECT_EQ(font.lfWeight, c.weight);
        EXPECT_NE(font.lfFaceName[0], 0);
    }
}

TEST_F(GdiObjectRecords, PenAndBrushRecords) {
    const pixan::HPEN pen = gdi.createPen(PS_DASH, 3, RGB(1, 2, 3));
    LOGPEN logPen;
    EXPECT_EQ(gdi.getObjectType(pen), OBJ_PEN);
    ASSERT_EQ(gdi.getObject(pen, sizeof logPen, &logPen), static_cast<int>(sizeof logPen));
    // The record carries its width as a point, and the unused y comes back as 0.
    EXPECT_EQ(logPen, (LOGPEN{PS_DASH, POINT{3, 0}, RGB(1, 2, 3)}));

    const DWORD dashes[] = {4, 2, 1};
    const pixan::HPEN ext =
        gdi.extCreatePen(PS_GEOMETRIC | PS_USERSTYLE, 2, LOGBRUSH{BS_SOLID, RGB(7, 8, 9), 0}, 3, dashes);
    EXPECT_EQ(gdi.getObjectType(ext), OBJ_EXTPEN);
    // The size of an extended pen depends on its number of dashes, so it has to be asked for
    // before a buffer can be made.
    const int size = gdi.getObject(ext, 0, nullptr);
    // The record ends right after its last dash: three entries add 12 bytes to the offset of
    // elpStyleEntry. The sizeof of EXTLOGPEN would not do, as the type declares room for one
    // entry.
    EXPECT_EQ(size, static_cast<int>(offsetof(EXTLOGPEN, elpStyleEntry) + 3 * sizeof(DWORD)));
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    ASSERT_EQ(gdi.getObject(ext, size, bytes.data()), size);
    // Reads one DWORD out of the raw bytes. Copying with memcpy needs no alignment and lets the
    // test reach dashes past the declared array; the offset must leave four bytes before the end.
    auto field = [&bytes](std::size_t offset) {
        DWORD value;
        std::memcpy(&value, bytes.data() + offset, sizeof value);
        return value;
    };
    EXPECT_EQ(field(offsetof(EXTLOGPEN, elpPenStyle)), PS_GEOMETRIC | PS_USERSTYLE);
    EXPECT_EQ(field(offsetof(EXTLOGPEN, elpWidth)), 2u);
    EXPECT_EQ(field(offsetof(EXTLOGPEN, elpColor)), RGB(7, 8, 9));
    EXPECT_EQ(field(offsetof(EXTLOGPEN, elpNumEntries)), 3u);
    const std::size_t entries = offsetof(EXTLOGPEN, elpStyleEntry);
    EXPECT_EQ((std::vector<DWORD>{field(entries), field(entries + 4), field(entries + 8)}),
              std::vector<DWORD>(dashes, dashes + 3));

    LOGBRUSH brush;
    const pixan::HBRUSH hatch = gdi.createHatchBrush(HS_CROSS, RGB(0, 0, 255));
    ASSERT_EQ(gdi.getObject(hatch, sizeof brush, &brush), static_cast<int>(sizeof brush));
    EXPECT_EQ(brush, (LOGBRUSH{BS_HATCHED, RGB(0, 0, 255), HS_CROSS}));
    // The description holds the same LOGBRUSH that getObject copies out, so either can be used to
    // check a brush.
    EXPECT_EQ(gdi.describeObject(gdi.createSolidBrush(RGB(5, 5, 5)))->brush, (LOGBRUSH{BS_SOLID, RGB(5, 5, 5), 0}));
    EXPECT_FALSE(gdi.createHatchBrush(HS_DIAGCROSS + 1, 0));
    // The fixture's interface has made nothing under this number, so both queries answer 0 rather
    // than some default record.
    EXPECT_EQ(gdi.getObject(pixan::HGDIOBJ{4242}, sizeof brush, &brush), 0);
    EXPECT_EQ(gdi.getObjectType(pixan::HGDIOBJ{4242}), 0u);
}

// Eight rows of one byte each, padded to words, as the monochrome patterns are made.
const WORD kCheckerRows[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};

TEST_F(GdiObjectRecords, MonochromeBitmapFromWordRows) {
    BITMAP description;
    description.bmWidth = 8;
    description.bmHeight = 8;
    description.bmPlanes = 1;
    description.bmBitsPixel = 1;
    // bmWidthBytes is left alone, so the row length has to be worked out from the width: 8 pixels
    // take one byte, rounded up to two. That matches the array, which has one WORD for each row.
    description.bmBits = kCheckerRows;
    const pixan::HBITMAP bitmap = gdi.createBitmapIndirect(description);
    ASSERT_TRUE(bitmap);
    const auto d = gdi.describeObject(bitmap);
    EXPECT_EQ(d->pixels.widthBytes, 2) << "no row length given: rows padded to 16 bits";
    // Row 0 is 0x55, or 01010101, so pixel 0 is clear and pixel 1 is set. Row 1 is 0xAA, or
    // 10101010, so its pixel 0 is set. The arguments of bit are x, then y.
    EXPECT_FALSE(d->pixels.bit(0, 0)) << "the high bit is the leftmost pixel";
    EXPECT_TRUE(d->pixels.bit(1, 0));
    EXPECT_TRUE(d->pixels.bit(0, 1));
    BITMAP back;
    ASSERT_GT(gdi.getObject(bitmap, sizeof back, &back), 0);
    EXPECT_EQ(back.bmWidth, 8);
    EXPECT_EQ(back.bmBitsPixel, 1);
    // The record describes the shape of the bitmap; it gives no pointer to the pixels, even though
    // the bitmap was made from some.
    EXPECT_EQ(back.bmBits, nullptr);

    struct Case {
        const char* what;
        int width, height;
        UINT planes, bits;
    };
    // Each row breaks one rule and keeps the other values acceptable, so a refusal points at that
    // rule.
    const Case refused[] = {{"eight bits a pixel", 8, 8, 1, 8}, {"two planes", 8, 8, 2, 1},
                            {"no width", 0, 8, 1, 1},           {"negative height", 8, -8, 1, 1}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(gdi.createBitmap(c.width, c.height, c.planes, c.bits, nullptr));
    }
    // Null bits are accepted here, which shows that the refusals above come from the shape and not
    // from the absent pixels.
    EXPECT_TRUE(gdi.createBitmap(3, 2, 1, 32, nullptr));
}

TEST_F(GdiObjectRecords, PatternBrushCopiesTheBitmap) {
    const pixan::HBITMAP bitmap = gdi.createBitmap(8, 8, 1, 1, kCheckerRows);
    const pixan::HBRUSH brush = gdi.createPatternBrush(bitmap);
    ASSERT_TRUE(brush);
    // The bitmap goes before the brush is examined, so the pixels read below must be the brush's
    // own copy.
    ASSERT_TRUE(gdi.deleteObject(bitmap)) << "the brush does not hold its bitmap";
    const auto d = gdi.describeObject(brush);
    EXPECT_EQ(d->brush.style, BS_PATTERN);
    // The number of the bitmap is kept as a record even though that bitmap is now deleted.
    EXPECT_EQ(d->brush.hatch, bitmap.id);
    EXPECT_EQ(d->pixels.width, 8);
    EXPECT_TRUE(d->pixels.bit(1, 0));
    EXPECT_FALSE(gdi.createPatternBrush(bitmap)) << "a deleted bitmap makes no brush";
    // The hatch field carries the number of a live object, but of the wrong kind, so being live is
    // not enough.
    EXPECT_FALSE(gdi.createBrushIndirect(LOGBRUSH{BS_PATTERN, 0, newBrush().id})) << "nor does a brush";
    // A fresh bitmap is needed because the first one is deleted and would be refused.
    const pixan::HBITMAP other = gdi.createBitmap(8, 8, 1, 1, kCheckerRows);
    EXPECT_TRUE(gdi.extCreatePen(PS_GEOMETRIC, 3, LOGBRUSH{BS_PATTERN, 0, other.id}, 0, nullptr));
}

// The font is the only object selected by the test, so the others must be the defaults a new
// context starts with. That tells a real lookup by type from one that answers with the last
// selection.
TEST_F(GdiObjectRecords, CurrentObjectsOfAContext) {
    const pixan::_VDC dc = newDisplay();
    const pixan::HFONT font = newFont(-9);
    gdi.selectObject(dc, font);
    EXPECT_EQ(gdi.getCurrentObject(dc, OBJ_PEN), stock(BLACK_PEN));
    EXPECT_EQ(gdi.getCurrentObject(dc, OBJ_BRUSH), stock(WHITE_BRUSH));
    EXPECT_EQ(gdi.getCurrentObject(dc, OBJ_FONT), font);
    EXPECT_EQ(gdi.getCurrentObject(dc, OBJ_PAL), stock(DEFAULT_PALETTE));
    EXPECT_FALSE(gdi.getCurrentObject(dc, OBJ_BITMAP)) << "the screen has no bitmap of its own";
    EXPECT_FALSE(gdi.getCurrentObject(dc, OBJ_REGION));
}

}  // namespace
}  // namespace gdi_test
