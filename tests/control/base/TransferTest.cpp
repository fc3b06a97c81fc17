// What comes into a control from outside: attached objects, the format painter's
// carrier and another control's appearance.
#include "ControlBaseFixture.h"

#include "foundation/ComUtilities.h"

namespace control_base_test {
namespace {

using namespace drafel;

// A format carrier that writes down what it is given and maps style entries by a
// table (an entry it lacks is refused).
class RecordingCarrier final : public IControlFormatCarrier {
  public:
    // The output pointer is cleared before the identifier is checked, so a refused request returns
    // null together with E_NOINTERFACE. An accepted request adds no reference, because the
    // lifetime of the object is not governed by counting here.
    HRESULT QueryInterface(const GUID& iid, void** out) override {
        *out = nullptr;
        if (!(iid == IUnknown::iid || iid == IControlFormatCarrier::iid)) return E_NOINTERFACE;
        *out = static_cast<IControlFormatCarrier*>(this);
        return S_OK;
    }
    // The counts are constants and nothing deletes the object: the tests keep the carrier as a
    // local variable, so its scope ends its life.
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    // The put methods write down the raw colour value or the kind, which lets a test compare the
    // order and the content of the transfer as plain strings.
    void putColor(const tavo::Color& colour) override { calls.push_back("color " + std::to_string(colour.rgb)); }
    void putFont(const tavo::Font& font) override { calls.push_back("font " + std::to_string(font.kind)); }
    // The take methods leave the colour or font they receive unchanged and just note that they
    // were called, so an unexpected use shows up in the list.
    void takeColor(tavo::Color&, const tavo::Color&) override { calls.push_back("takeColor"); }
    void takeFont(tavo::Font&, const tavo::Font&) override { calls.push_back("takeFont"); }
    void putBorder(const tavo::TqBorder& border) override { calls.push_back("border " + std::to_string(border.kind)); }
    // The search stops at the first match, so a number is replaced once and its result is not
    // looked up again: with 40 to 41 in the table, 40 becomes 41. A refused entry keeps its number
    // and the caller gets false.
    bool mapStyleEntry(tavo::CompositeID& entry) override {
        for (auto& [from, to] : entries)
            if (entry.number == from) {
                entry.number = to;
                return true;
            }
        return false;
    }

    std::vector<std::pair<std::int32_t, std::int32_t>> entries;
    std::vector<std::string> calls;
};

tavo::Color style(std::int32_t entry) { return tavo::Color(tavo::Color::kStyle, {tavo::kUUIDNull, entry}); }

TEST_F(ControlBaseTest, AttachedContextsAreKeptAndAppliedOnceTheControlIsInitialised) {
    tavo::InterfacePtr<ISchemaContext> schema;
    createSchemaContext(schema);
    control->attachObject(schema.get(), kSchemaContextObjectKind);
    EXPECT_EQ(control->schemaContext.get(), schema.get());
    // The pointer is stored at once, but the recorded call list shows that applying it waits for
    // initialize.
    EXPECT_TRUE(control->calls.empty()) << "not applied before initialisation";

    control->initialize();
    // Whatever initialize recorded is dropped, so the comparison below sees the calls of the two
    // attachments alone.
    control->calls.clear();
    control->attachObject(schema.get(), kSchemaContextObjectKind);
    IUnknown* styles = nullptr;
    // The provider comes back with a reference that belongs to this test; the Release at the end
    // gives it up.
    static_cast<IAppearanceService*>(process().getService(IAppearanceService::iid))->getDefaultStyleProvider(&styles, 0);
    control->attachObject(styles, kStyleContextObjectKind);
    EXPECT_EQ(control->getContextObject(), styles);
    EXPECT_EQ(control->calls, (std::vector<std::string>{"applyModelContext", "applyHostStyle"}));

    control->attachObject(styles, com::guid("00000000-0000-0000-0000-000000000001"));
    EXPECT_EQ(control->getContextObject(), styles) << "an unknown kind changes nothing";
    control->attachObject(schema.get(), kStyleContextObjectKind);
    EXPECT_EQ(control->getContextObject(), nullptr) << "an object that is no style context clears it";
    control->attachObject(nullptr, kSchemaContextObjectKind);
    EXPECT_FALSE(control->schemaContext);
    styles->Release();
}

TEST_F(ControlBaseTest, TheCarrierGetsTheColoursInStoredOrderThenTheFontAndTheBorder) {
    // Each slot gets its own index as its colour value, so the recorded text names the slot:
    // "color 9" in third place means that index 9 is stored third.
    for (std::int32_t index : visual::kColorIndexes) control->setColor(index, tavo::Color::fromRgb(index));
    RecordingCarrier carrier;
    control->copyFormatTo(&carrier, kPictureFormat);
    EXPECT_TRUE(carrier.calls.empty()) << "only the colour-and-font format";
    control->copyFormatTo(&carrier, kColorFontFormat);
    // The font and border kinds, 3 and 0, are what the control holds without this test setting
    // them.
    EXPECT_EQ(carrier.calls, (std::vector<std::string>{"color 2", "color 3", "color 9", "color 4", "color 5", "color 6",
                                                       "color 7", "font 3", "border 0"}));
}

TEST_F(ControlBaseTest, StyleReferencesTheTargetLacksFallBackOnTheirDefaults) {
    // Each style reference has its own number, so each fallback can be told apart. The text colour
    // is a direct colour and needs no mapping.
    control->setColor(visual::kBackColor, style(-10));
    control->setColor(visual::kTextColor, tavo::Color::fromRgb(RGB(1, 2, 3)));
    control->setColor(visual::kColor7, style(-5));
    control->setColor(visual::kBorderColor, style(-12));
    control->font = tavo::Font(2, 40);
    control->border = tavo::TqBorder(tavo::TqBorder::kStyle, {tavo::kUUIDNull, -18}, {}, 1);
    RecordingCarrier carrier;
    // The table knows -12 alone, so the carrier refuses -10, -5, the font's 40 and the border's
    // -18.
    carrier.entries = {{-12, -112}};
    // A listener is connected before the transfer, since an empty event list would prove nothing
    // without one.
    advise("s");
    control->applyFormatFrom(&carrier, kColorFontFormat);

    tavo::Color colour;
    control->getColor(visual::kBackColor, colour);
    // The fallback depends on the slot: the refused back colour becomes automatic, while the
    // refused colour 7 becomes style entry -21.
    EXPECT_EQ(colour, tavo::Color(tavo::Color::kAutomatic, {}));
    control->getColor(visual::kTextColor, colour);
    EXPECT_EQ(colour, tavo::Color::fromRgb(RGB(1, 2, 3))) << "direct colours stay";
    control->getColor(visual::kColor7, colour);
    EXPECT_EQ(colour, style(-21));
    control->getColor(visual::kBorderColor, colour);
    EXPECT_EQ(colour, style(-112)) << "a known entry is mapped";
    EXPECT_EQ(control->font, tavo::Font(3, 0));
    // A refused border style changes the kind from kStyle to 0 and leaves the controls' border
    // class in the descriptor.
    EXPECT_EQ(control->border.kind, 0);
    EXPECT_EQ(control->border.descriptor.borderClass, tavo::kControlsBordersClass);
    EXPECT_TRUE(events.empty()) << "no notice";
    // Applying a format uses mapStyleEntry, which records nothing; a put or take call would appear
    // here.
    EXPECT_TRUE(carrier.calls.empty());
}

TEST_F(ControlBaseTest, MappedStyleFontsAndBordersKeepTheirKind) {
    control->font = tavo::Font(2, 40);
    control->border = tavo::TqBorder(tavo::TqBorder::kStyle, {tavo::kUUIDNull, -18}, {}, 1);
    RecordingCarrier carrier;
    carrier.entries = {{40, 41}, {-18, -19}};
    // The carrier could map 40 to 41 already, so a font value still at 40 shows that the format is
    // checked before any mapping.
    control->applyFormatFrom(&carrier, kPictureFormat);
    EXPECT_EQ(control->font.value, 40) << "another format changes nothing";
    control->applyFormatFrom(&carrier, kColorFontFormat);
    EXPECT_EQ(control->font, tavo::Font(2, 41));
    EXPECT_EQ(control->border.styleId.number, -19);
    EXPECT_EQ(control->border.kind, tavo::TqBorder::kStyle);
}

class AppearanceCopyTest : public ControlBaseTest {
  protected:
    void SetUp() override {
        ControlBaseTest::SetUp();
        source = com::makeObject<TestControl>();
        source->setEnabled(false);
        // The offset makes the source's colours recognisable: index 2 gets 102 and index 9 gets
        // 109.
        for (std::int32_t index : visual::kColorIndexes) source->setColor(index, tavo::Color::fromRgb(100 + index));
        source->setFont(tavo::Font(0, 9));
        source->setTransparent(true);
        source->setBorder(tavo::TqBorder(1, {tavo::kUUIDNull, -18}, {}, 1));
        source->setValueList({3, 4});
        // The two titles cover three cases: "en" is in both, "ru" is in the source alone and "de"
        // is in the target alone.
        tavo::LocalWString sourceTitle;
        sourceTitle.setString(wide("en"), wide("Source"));
        sourceTitle.setString(wide("ru"), wide("Источник"));
        source->setTitle(sourceTitle);
        tavo::LocalWString ownTitle;
        ownTitle.setString(wide("en"), wide("Own"));
        ownTitle.setString(wide("de"), wide("Eigen"));
        control->setTitle(ownTitle);
    }
    void TearDown() override {
        // The fixture holds the source through a raw pointer, so the reference from makeObject has
        // to be released by hand, before the base fixture is torn down.
        source->unknown()->Release();
        ControlBaseTest::TearDown();
    }
    TestControl* source = nullptr;
};

TEST_F(AppearanceCopyTest, WithoutAllOnlyTheTitleTextsOfTheGivenLanguagesAreTaken) {
    // This is a copy, so the later comparison is against the colours from before the call.
    const auto colours = control->colors;
    advise("s");
    // With false as the last argument the keys name the texts to take: "en" and "ru" come from the
    // source, and "de" stays as it was.
    control->copyAppearance(source->unknown(), nullptr, tavo::LocaleKeySet{wide("en"), wide("ru")}, false);
    EXPECT_EQ(text(control->title.getString(wide("en"))), "Source");
    EXPECT_EQ(text(control->title.getString(wide("ru"))), "Источник");
    EXPECT_EQ(text(control->title.getString(wide("de"))), "Eigen");
    EXPECT_EQ(control->colors, colours);
    EXPECT_TRUE(control->isEnabled());
    EXPECT_TRUE(events.empty());
}

TEST_F(AppearanceCopyTest, WithAllEveryPropertyIsTakenAndReportedAndTheOwnTextsStayForTheKeys) {
    advise("s");
    // With true the keys work the other way round: they name the languages whose own text
    // survives. "en" keeps "Own", "ru" arrives with the source's title and "de" is lost with the
    // old one.
    control->copyAppearance(source->unknown(), nullptr, tavo::LocaleKeySet{wide("en")}, true);
    EXPECT_FALSE(control->isEnabled());
    EXPECT_EQ(control->colors, source->colors);
    EXPECT_EQ(control->font, tavo::Font(0, 9));
    EXPECT_TRUE(control->isTransparent());
    EXPECT_EQ(control->border, source->border);
    EXPECT_EQ(control->valueList, (std::vector<std::uint32_t>{3, 4}));
    EXPECT_EQ(text(control->title.getString(wide("en"))), "Own");
    EXPECT_EQ(text(control->title.getString(wide("ru"))), "Источник");
    EXPECT_TRUE(control->title.getString(wide("de")).empty()) << "the title is the source's";
    // The comparison fixes the order of the notices as well as their set, so moving an assignment
    // within copyAppearance breaks it.
    EXPECT_EQ(events, (std::vector<std::string>{"s changed 2", "s changed 3", "s changed 4", "s changed 5",
                                                "s changed 6", "s changed 7", "s changed 9", "s changed 10",
                                                "s changed 1"}))
        << "the title is assigned without a notice";
}

}  // namespace
}  // namespace control_base_test
