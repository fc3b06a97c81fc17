// The device's text drawing: a colour object and a record of layout options turned
// into one drawText call on the process's drawing interface.
#include "gdi/device_text.h"
#include "gdi_test_support.h"

namespace gdi_test {
namespace {

// A fixture that makes a display context on the process's drawing interface for each test, deletes
// it afterwards, and filters the context's display list down to its drawText calls. The tests draw
// through the platform functions and then read back the call's arguments and the state it drew
// with.
class DeviceText : public ::testing::Test {
  protected:
    DeviceText() : dc(gdi.createDC(u"DISPLAY", nullptr, nullptr, nullptr)) {}
    ~DeviceText() override { gdi.deleteDC(dc); }
    std::vector<GdiCall> texts() const {
        std::vector<GdiCall> out;
        for (const GdiCall& call : gdi.displayList(dc))
            if (call.operation == "drawText") out.push_back(call);
        return out;
    }
    RecordingGdi& gdi = platform::processGdi();
    pixan::_VDC dc;
};

TEST(TextOptionsFormat, EachOptionGivesItsFlag) {
    struct Case {
        platform::TextOptions options;
        UINT format;
    };
    // The third field gives DT_SINGLELINE and the fourth DT_NOPREFIX; the second row has one
    // without the other.
    const Case cases[] = {
        {{0, 0, 1, 1, 0, 0, 4}, DT_SINGLELINE | DT_NOPREFIX},
        {{1, 1, 1, 0, 0, 0, 4}, DT_CENTER | DT_VCENTER | DT_SINGLELINE},
        {{2, 2, 0, 0, 1, 0, 0}, DT_RIGHT | DT_BOTTOM | DT_WORDBREAK},
        {{0, 0, 0, 0, 0, 0, 0}, DT_LEFT | DT_TOP},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::textFormatOf(c.options), c.format);
}

TEST_F(DeviceText, DrawsInTheColourOnATransparentBackgroundAndPutsTheStateBack) {
    gdi.setTextColor(dc, RGB(9, 9, 9));
    const platform::ArgbColorSource colour = platform::ArgbColorSource::opaque(RGB(200, 100, 50));
    // The top byte is the alpha and red comes next, the reverse of a COLORREF: 200, 100, 50 is C8,
    // 64, 32.
    EXPECT_EQ(colour.argb(), 0xFFC86432u);
    ASSERT_TRUE(platform::drawTextInRect(dc, u"Text", -1, RECT{10, 20, 110, 40}, colour, {}));
    const auto drawn = texts();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text, u"Text");
    // Default options give the same flags as the first row of the format table.
    EXPECT_EQ(drawn[0].arguments, (std::vector<std::int64_t>{-1, 10, 20, 110, 40, DT_SINGLELINE | DT_NOPREFIX}));
    ASSERT_TRUE(drawn[0].drawnWith);
    EXPECT_EQ(drawn[0].drawnWith->textColour, RGB(200, 100, 50));
    EXPECT_EQ(drawn[0].drawnWith->bkMode, TRANSPARENT);
    EXPECT_EQ(gdi.deviceState(dc)->textColour, RGB(9, 9, 9));
    EXPECT_EQ(gdi.deviceState(dc)->bkMode, OPAQUE);
}

// A colour kind of its own, which the device does not know.
class OtherColour : public platform::ColorSource {};

TEST_F(DeviceText, AnInvisibleOrUnknownColourDrawsNothing) {
    // A zero alpha byte counts as success with nothing to draw, while an unknown colour kind is a
    // failure.
    EXPECT_TRUE(platform::drawTextInRect(dc, u"Text", -1, RECT{0, 0, 50, 20}, platform::ArgbColorSource(0x00FF0000u), {}));
    EXPECT_FALSE(platform::drawTextInRect(dc, u"Text", -1, RECT{0, 0, 50, 20}, OtherColour{}, {}));
    EXPECT_TRUE(texts().empty());
}

}  // namespace
}  // namespace gdi_test
