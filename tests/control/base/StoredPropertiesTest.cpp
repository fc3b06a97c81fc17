// The stored visual properties: the version 16 list read back, lists of older
// versions with their defaults, and damaged input failing cleanly.
#include "ControlBaseFixture.h"

namespace control_base_test {
namespace {

using namespace drafel;

// Writer and reader holders over a string; references are only counted.
class StringWriter final : public IListOutStreamHolder {
  public:
    // No other interface is offered, and the out pointer is cleared on failure as COM requires.
    HRESULT QueryInterface(const GUID&, void** out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // The counts are fixed numbers and Release deletes nothing: the holder is a local variable of
    // the helper that passes it on, and its life ends with that helper.
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    tavo::ListOutStream& getStream() override { return stream; }

    // These three must stay in this order. Members are built as declared, and the sink needs the
    // string and the stream needs the sink.
    std::string bytes;
    tavo::StringSink sink{bytes};
    tavo::ListOutStream stream{sink};
};

class StringReader final : public IListInStreamHolder {
  public:
    explicit StringReader(std::string text) : bytes(std::move(text)) {}
    HRESULT QueryInterface(const GUID&, void** out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    tavo::ListInStream& getStream() override { return stream; }

    // Must stand before the stream, which is built from it after the constructor has moved the
    // text in.
    std::string bytes;
    tavo::ListInStream stream{bytes};
};

tavo::Color rgb(COLORREF colour) { return tavo::Color::fromRgb(colour); }

// The fixture's control is the one written and reread is the one read into. A test that needs a
// certain state before reading makes reread itself; otherwise readBack makes it.
class StoredPropertiesTest : public ControlBaseTest {
  protected:
    void TearDown() override {
        // Still null in a test that reads nothing back. The object is given up before the base
        // fixture takes down its own parts.
        if (reread) reread->unknown()->Release();
        ControlBaseTest::TearDown();
    }
    std::string written(TestControl& from) {
        StringWriter writer;
        from.writeControlProperties(&writer);
        return writer.bytes;
    }
    TestControl& readBack(const std::string& bytes) {
        // The object is kept from call to call, so a second read lands on the values of the first
        // and has to replace them.
        if (!reread) reread = com::makeObject<TestControl>();
        StringReader reader(bytes);
        reread->readControlProperties(&reader);
        return *reread;
    }
    // Puts the outer braces around the fields that the caller writes, so the tests below spell out
    // an old version's fields one by one, in stored order.
    template <class Write>
    static std::string list(Write write) {
        return tavo::writeListString([&](tavo::ListOutStream& out) {
            out.putBeginOfList();
            write(out);
            out.putEndOfList();
        });
    }

    TestControl* reread = nullptr;
};

TEST_F(StoredPropertiesTest, VersionSixteenReadsBackEveryVisualProperty) {
    struct Case {
        std::vector<std::uint32_t> values;
        // The rounds share one target: after three values, the list {42} must replace them and not
        // be added to them. 0xFFFFFFFF is there to show that a value keeps all its 32 bits.
        std::int32_t variant;
    } const cases[] = {{{}, 0}, {{1, 0xFFFFFFFFu, 7}, 8}, {{42}, 16}};
    for (const Case& c : cases) {
        control->setEnabled(false);
        // Each index gets a different colour, index 1 for instance RGB(1, 2, 3), so two fields
        // swapped between writing and reading would be noticed.
        for (std::int32_t index : visual::kColorIndexes) control->setColor(index, rgb(RGB(index, 2 * index, 3)));
        // One colour refers to a style instead of holding RGB parts, so both forms pass through
        // the list.
        control->setColor(visual::kColor6, tavo::Color(tavo::Color::kStyle, {tavo::kUUIDNull, -10}));
        tavo::Font font(0, 0);
        font.faceName = wide("Tahoma");
        font.height = 90;
        font.italic = true;
        control->setFont(font);
        control->setTransparent(true);
        control->setBorder(tavo::TqBorder(1, {tavo::kUUIDNull, -18}, {3, 2, tavo::kControlsBordersClass}, 1));
        tavo::LocalWString title;
        // Quotation marks inside a quoted string, and the Cyrillic letters below, must come back
        // unchanged from the text form.
        title.setString(wide("en"), wide("Orders \"new\""));
        title.setString(wide("ru"), wide("Заказы"));
        control->setTitle(title);
        control->setValueList(c.values);
        control->setScale(125);
        control->setClientInterfaceVariant(c.variant);
        control->setClientOSInfo(0x0601);

        TestControl& back = readBack(written(*control));
        EXPECT_FALSE(back.isEnabled());
        EXPECT_EQ(back.colors, control->colors);
        EXPECT_EQ(back.font, font);
        EXPECT_TRUE(back.isTransparent());
        EXPECT_EQ(back.border, control->border);
        EXPECT_EQ(back.title, title);
        EXPECT_EQ(back.valueList, c.values);
        EXPECT_EQ(back.getScale(), 125);
        EXPECT_EQ(back.interfaceVariantOverride, c.variant);
        EXPECT_EQ(back.osInfoOverride, 0x0601);
    }
}

TEST_F(StoredPropertiesTest, TheListStartsWithItsVersionAndReadingAppliesWithoutNotices) {
    const std::string bytes = written(*control);
    // The T after the version is the enabled flag.
    EXPECT_EQ(bytes.rfind("{16,T,", 0), 0u) << bytes;
    // Made here and not in readBack, because the sink must be connected before the reading starts.
    reread = com::makeObject<TestControl>();
    auto* sink = com::makeObject<testing_support::RecordingSink>();
    sink->log = &events;
    std::uint32_t cookie = 0;
    reread->events().Advise(static_cast<IItemPropertyEvents*>(sink), &cookie);
    // The connection keeps its own reference from Advise on, so the test gives up the one it got
    // from makeObject.
    sink->Release();
    tavo::LocalWString title;
    title.setString(wide("en"), wide("x"));
    control->setTitle(title);
    control->setTransparent(true);
    TestControl& back = readBack(written(*control));
    EXPECT_TRUE(events.empty());
    // The qualified name asks the window base class for its own state, not the control's property.
    EXPECT_TRUE(back.pelta::Window::isTransparent()) << "the window follows the property read";
    for (bool held : back.brushHeld) EXPECT_TRUE(held) << "resources are made again";
}

TEST_F(StoredPropertiesTest, VersionSevenWithoutTheBorderBitKeepsTheCurrentBorder) {
    const std::string bytes = list([](tavo::ListOutStream& out) {
        out.put(std::int32_t{7});
        out.put(false);                                 // enabled
        // Each bit set here announces an optional field, and the fields follow in the same order.
        // The border's bit is clear, so no border stands in the list and the transparent flag
        // comes last.
        out.put(std::uint32_t{0x1 | 0x2 | 0x4});      // back, text, font
        tavo::to_stream(out, rgb(RGB(1, 1, 1)));
        tavo::to_stream(out, rgb(RGB(2, 2, 2)));
        tavo::to_stream(out, tavo::Font(7, 0));
        out.put(true);                                  // transparent
    });
    reread = com::makeObject<TestControl>();
    // Border and value list are set before reading, so that a value kept and a value reset can be
    // told apart: the border must survive and the list must not.
    const tavo::TqBorder current(1, {tavo::kUUIDNull, -3}, {}, 0);
    reread->setBorder(current);
    reread->setValueList({5, 6});
    TestControl& back = readBack(bytes);
    EXPECT_EQ(back.border, current);
    EXPECT_FALSE(back.isEnabled());
    tavo::Color colour;
    back.getColor(visual::kTextColor, colour);
    EXPECT_EQ(colour, rgb(RGB(2, 2, 2)));
    EXPECT_EQ(back.font, tavo::Font(7, 0));
    EXPECT_TRUE(back.isTransparent());
    EXPECT_TRUE(back.valueList.empty()) << "the value list is emptied in every version";
    // Version 7 holds neither a scale nor a variant, so both come out at their defaults.
    EXPECT_EQ(back.getScale(), 100);
    EXPECT_EQ(back.interfaceVariantOverride, 0);
}

TEST_F(StoredPropertiesTest, VersionFiveAlwaysCarriesABorderAndTheShownFlag) {
    const tavo::TqBorder stored(1, {tavo::kUUIDNull, -18}, {1, 1, tavo::kControlsBordersClass}, 1);
    const std::string bytes = list([&](tavo::ListOutStream& out) {
        out.put(std::int32_t{5});
        out.put(true);              // enabled
        out.put(false);             // shown
        // Even with no group announced, the border is still read after the transparent flag; the
        // mask does not govern it in this version.
        out.put(std::uint32_t{0});  // no groups
        out.put(false);             // transparent
        tavo::to_stream(out, stored);
    });
    TestControl& back = readBack(bytes);
    EXPECT_EQ(back.border, stored);
    EXPECT_FALSE(back.shown);
}

TEST_F(StoredPropertiesTest, VersionThirteenTurnsTheLargeVariantFlagIntoAnOverride) {
    const std::string bytes = list([](tavo::ListOutStream& out) {
        out.put(std::int32_t{13});
        out.put(true);
        // There is no group mask here: two colours, the font, the transparent flag and five more
        // colours stand in a fixed order.
        for (int i = 0; i < 2; ++i) tavo::to_stream(out, rgb(RGB(3, 3, 3)));
        tavo::to_stream(out, tavo::Font(3, 0));
        out.put(false);
        for (int i = 0; i < 5; ++i) tavo::to_stream(out, rgb(RGB(4, 4, 4)));
        tavo::to_stream(out, tavo::TqBorder());
        tavo::LocalWString().serialize(out);
        // The number of values comes first, then the values; here one value, 99.
        out.put(std::uint32_t{1});
        out.put(std::uint32_t{99});
        out.put(true);  // large variant
    });
    reread = com::makeObject<TestControl>();
    // The list holds no scale, so 150 has to give way to 100 and not linger from before.
    reread->setScale(150);
    TestControl& back = readBack(bytes);
    // The flag is a plain yes or no in the list, and true becomes the variant 16.
    EXPECT_EQ(back.interfaceVariantOverride, 16);
    EXPECT_EQ(back.getScale(), 100);
    EXPECT_EQ(back.valueList, (std::vector<std::uint32_t>{99}));
}

TEST_F(StoredPropertiesTest, VersionZeroDiscardsItsBareColoursAndTakesTheFrameColour) {
    const std::string bytes = list([](tavo::ListOutStream& out) {
        out.put(std::int32_t{0});
        // The rectangle is a list of its own and has to be read past to reach the flags behind it.
        out.putBeginOfList();  // the old rectangle
        for (std::int32_t v : {1, 2, 3, 4}) out.put(v);
        out.putEndOfList();
        out.put(true);   // enabled
        out.put(true);   // shown
        out.putBeginOfList();  // the old frame: kind 0 with a device colour
        out.put(std::int32_t{0});
        for (std::int32_t v : {0, 0, 0, 0}) out.put(v);
        out.put(std::uint32_t{RGB(9, 8, 7)});
        out.put(std::int32_t{1});
        out.put(std::int32_t{2});
        out.putEndOfList();
        out.put(std::uint32_t{0x1 | 0x2 | 0x4 | 0x8 | 0x10});
        // The two colours are bare numbers here, not colour values. They must be consumed, or the
        // font after them would be read from the wrong place, but colour 0 keeps what it had.
        out.put(std::uint32_t{RGB(200, 0, 0)});
        out.put(std::uint32_t{RGB(0, 200, 0)});
        tavo::to_stream(out, tavo::Font(5, 0));
        out.put(true);
        out.put(false);
    });
    reread = com::makeObject<TestControl>();
    // Remembered before reading, as the red in the list must not replace it.
    const tavo::Color before = reread->colors[0];
    TestControl& back = readBack(bytes);
    EXPECT_EQ(back.colors[0], before);
    EXPECT_EQ(back.font, tavo::Font(5, 0));
    // The true that follows the font in the list must not be taken for transparency.
    EXPECT_FALSE(back.isTransparent()) << "version 0 has no transparency";
    EXPECT_EQ(back.getBorderColor(), RGB(9, 8, 7));
}

TEST_F(StoredPropertiesTest, VersionTwoTakesTheFrameColourFromAColourValue) {
    const std::string bytes = list([](tavo::ListOutStream& out) {
        out.put(std::int32_t{2});
        out.putBeginOfList();
        for (std::int32_t v : {0, 0, 10, 10}) out.put(v);
        out.putEndOfList();
        out.put(true);
        out.put(true);
        out.putBeginOfList();
        out.put(std::int32_t{1});
        for (std::int32_t v : {0, 0, 0, 0}) out.put(v);
        // The frame has the same shape as in version 0, but its colour is a nested colour value
        // where version 0 has a bare number.
        tavo::to_stream(out, rgb(RGB(1, 2, 3)));
        out.put(std::int32_t{0});
        out.put(std::int32_t{0});
        out.putEndOfList();
        out.put(std::uint32_t{0});
        // Unlike version 0, this version stores the flag, so it must take effect.
        out.put(true);  // transparent
    });
    TestControl& back = readBack(bytes);
    EXPECT_EQ(back.getBorderColor(), RGB(1, 2, 3));
    EXPECT_TRUE(back.isTransparent());
}

TEST_F(StoredPropertiesTest, ANewerVersionIsReadAsSixteenAndItsExtraFieldsSkipped) {
    std::string bytes = written(*control);
    // Position 1 is just after the opening brace, so "{16," becomes "{17,".
    bytes.replace(1, 2, "17");
    // Inserted in front of the last brace, so the additions are the last fields of the outer list.
    // One of them is a nested list, which must be skipped as a whole.
    bytes.insert(bytes.size() - 1, ",{1,2},\"later\"");
    EXPECT_NO_THROW(readBack(bytes));
}

TEST_F(StoredPropertiesTest, DamagedInputFailsWithTheReadersErrorAndChangesNothing) {
    // The source differs from a fresh control in its enabled flag and back colour, the two fields
    // that the cut list still holds, so applying them early would show.
    control->setEnabled(false);
    control->setColor(visual::kBackColor, rgb(RGB(5, 5, 5)));
    const std::string whole = written(*control);
    // The + 1 keeps the brace that closes the back colour; the text ends before the next field and
    // without the outer brace.
    const std::string cut = whole.substr(0, whole.find("},{") + 1);  // ends after the back colour
    reread = com::makeObject<TestControl>();
    // The written form serves as a snapshot, comparing all the stored properties at once.
    const std::string before = written(*reread);
    EXPECT_THROW(readBack(cut), tavo::Exception);
    EXPECT_TRUE(reread->isEnabled()) << "nothing read is applied";
    EXPECT_EQ(written(*reread), before);

    // Fields only older versions hold: the shown flag and the window's frame colour.
    const COLORREF frame = reread->getBorderColor();
    // The list ends just after the shown flag, so F has been read by the time the reading fails,
    // and it must not have reached the control.
    EXPECT_THROW(readBack("{5,T,F}"), tavo::Exception);
    EXPECT_TRUE(reread->shown);
    // Here the frame is complete, with 255 as its colour, and the failure comes after it; the
    // window must still keep its old frame colour.
    EXPECT_THROW(readBack("{2,{0,0,0,0},T,T,{0,0,0,0,0,255}}"), tavo::Exception);
    EXPECT_EQ(reread->getBorderColor(), frame);
    EXPECT_TRUE(reread->shown);

    // An X where a flag belongs, and below it a version given as a quoted string instead of a
    // number, both fail.
    EXPECT_THROW(readBack("{16,X}"), tavo::Exception);
    EXPECT_THROW(readBack("{\"16\",T}"), tavo::Exception);
}

TEST_F(StoredPropertiesTest, ValueCountsAreCheckedBeforeAnythingIsKept) {
    // The count written and the number of values that follow are separate, so a list can claim
    // more than it holds.
    const auto withCount = [](std::uint32_t count, int present) {
        return list([&](tavo::ListOutStream& out) {
            out.put(std::int32_t{12});
            out.put(true);
            for (int i = 0; i < 2; ++i) tavo::to_stream(out, rgb(0));
            tavo::to_stream(out, tavo::Font(3, 0));
            out.put(false);
            for (int i = 0; i < 5; ++i) tavo::to_stream(out, rgb(0));
            tavo::to_stream(out, tavo::TqBorder());
            tavo::LocalWString().serialize(out);
            out.put(count);
            for (int i = 0; i < present; ++i) out.put(std::uint32_t(i));
        });
    };
    // At four bytes a value, 0x40000000 values need 0x100000000 bytes, which no longer fits in 32
    // bits; 0x3FFFFFFF values need 0xFFFFFFFC, which just does. The second count can therefore
    // pass a size check and must fail on the missing values.
    EXPECT_THROW(readBack(withCount(0x40000000u, 0)), tavo::Exception) << "the reader's error, not the standard one";
    EXPECT_THROW(readBack(withCount(0x3FFFFFFFu, 2)), tavo::Exception) << "a truncated list, not a huge allocation";
    // The same object reads a good list after two failed ones, so a failure must leave it usable.
    EXPECT_EQ(readBack(withCount(3, 3)).valueList, (std::vector<std::uint32_t>{0, 1, 2}));
}

}  // namespace
}  // namespace control_base_test
