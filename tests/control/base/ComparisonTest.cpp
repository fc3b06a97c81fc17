// Comparison of two controls and the lines of their difference report.
#include <functional>

#include "ControlBaseFixture.h"

#include "services/comparison.h"

namespace control_base_test {
namespace {

using namespace drafel;

// A comparer and collector with plain texts: labels "L<id>", yes/no, colours as
// "c<rgb>", fonts "f<kind>", borders "b<kind>".
class PlainComparer final : public IValueComparer, public IDifferenceCollector {
  public:
    // Two bases each bring an IUnknown, so the answer for IUnknown is always given through
    // IValueComparer, which keeps one identity. No reference is counted here, in keeping with the
    // fixed counts below.
    HRESULT QueryInterface(const GUID& iid, void** out) override {
        *out = nullptr;
        if (iid == IUnknown::iid || iid == IValueComparer::iid) *out = static_cast<IValueComparer*>(this);
        else if (iid == IDifferenceCollector::iid) *out = static_cast<IDifferenceCollector*>(this);
        return *out ? S_OK : E_NOINTERFACE;
    }
    // The comparer is a member of the fixture and must not be destroyed by its users, so counting
    // is replaced by constant answers: Release never reports 0.
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    IUnknown* unknown() { return static_cast<IValueComparer*>(this); }

    bool colorsEqual(const tavo::Color& a, const tavo::Color& b) override { return a == b; }
    void describeColors(std::int32_t, std::int32_t, const tavo::Color& a, const tavo::Color& b, orsa::BasicString& t,
                        orsa::BasicString& ta, orsa::BasicString& tb, IUnknown*) override {
        // A marker text: the report has to take its label from getPropertyLabel, so a line reading
        // "ignored" would make the expected lists fail.
        t = wide("ignored");
        ta = wide(("c" + std::to_string(a.rgb)).c_str());
        tb = wide(("c" + std::to_string(b.rgb)).c_str());
    }
    bool fontsEqual(const tavo::Font& a, const tavo::Font& b) override { return a == b; }
    void describeFonts(std::int32_t, std::int32_t, const tavo::Font& a, const tavo::Font& b, orsa::BasicString&,
                       orsa::BasicString& ta, orsa::BasicString& tb, IUnknown*) override {
        ta = wide(("f" + std::to_string(a.kind)).c_str());
        tb = wide(("f" + std::to_string(b.kind)).c_str());
    }
    bool bordersEqual(const tavo::TqBorder& a, const tavo::TqBorder& b) override { return a == b; }
    void describeBorders(std::int32_t, std::int32_t, const tavo::TqBorder& a, const tavo::TqBorder& b,
                         orsa::BasicString&, orsa::BasicString& ta, orsa::BasicString& tb, IUnknown*) override {
        ta = wide(("b" + std::to_string(a.kind)).c_str());
        tb = wide(("b" + std::to_string(b.kind)).c_str());
    }
    void getPropertyLabel(std::int32_t code, orsa::BasicString& out) override {
        out = wide(("L" + std::to_string(code)).c_str());
    }
    // The standard label and the note stay empty, which leaves "L" and the property number as the
    // one label a difference line can carry.
    void getStandardPropertyLabel(std::int32_t, orsa::BasicString& out) override { out = orsa::BasicString(); }
    void getBoolText(bool value, orsa::BasicString& out) override { out = wide(value ? "yes" : "no"); }
    void getNoteText(std::int32_t, orsa::BasicString& out) override { out = orsa::BasicString(); }
};

class ComparisonTest : public ControlBaseTest {
  protected:
    void SetUp() override {
        ControlBaseTest::SetUp();
        // Made after the base set-up, as the second control needs the same process and drawing
        // interface as the first.
        other = com::makeObject<TestControl>();
    }
    void TearDown() override {
        // Released before the base tear-down, while the process and the drawing interface its
        // resources come from still exist.
        other->unknown()->Release();
        ControlBaseTest::TearDown();
    }
    bool equal(const tavo::LocaleKeySet& keys = {}) { return control->isEqualTo(other->unknown(), comparer.unknown(), keys); }
    // Turns each line into "kind text" so that a whole report can be compared at once. In these
    // reports kind 0 is the label, 2 the value of `control` and 3 the value of `other`.
    std::vector<std::string> differences(const tavo::LocaleKeySet& keys = {}) {
        std::vector<DifferenceLine> lines;
        control->listDifferences(other->unknown(), comparer.unknown(), nullptr, keys, lines);
        std::vector<std::string> out;
        for (const auto& line : lines) out.push_back(std::to_string(line.kind) + " " + text(line.text));
        return out;
    }
    TestControl* other = nullptr;
    PlainComparer comparer;
};

TEST_F(ComparisonTest, TwoNewControlsAreEqualAndListNothing) {
    EXPECT_TRUE(equal());
    EXPECT_TRUE(differences().empty());
}

// The keys limit which languages are compared. The German text exists on one side only, so it is
// passed over with the key en and makes the titles unequal as soon as de is among the keys.
TEST_F(ComparisonTest, ATitleTextOfALanguageOutsideTheKeysMakesNoDifference) {
    tavo::LocalWString a, b;
    a.setString(wide("en"), wide("Orders"));
    a.setString(wide("de"), wide("Aufträge"));
    b.setString(wide("en"), wide("Orders"));
    control->setTitle(a);
    other->setTitle(b);
    const tavo::LocaleKeySet english{wide("en")};
    EXPECT_TRUE(equal(english));
    EXPECT_TRUE(differences(english).empty());
    EXPECT_FALSE(equal(tavo::LocaleKeySet{wide("en"), wide("de")}));
}

TEST_F(ComparisonTest, ValueListsCountForEqualityButAreNotListed) {
    // The same two numbers in another order: the position counts for equality. The report stays
    // empty, so an empty report does not prove that two controls are equal.
    control->setValueList({1, 2});
    other->setValueList({2, 1});
    EXPECT_FALSE(equal());
    EXPECT_TRUE(differences().empty());
}

TEST_F(ComparisonTest, ATitleDifferenceListsEveryLanguageOfBothTitles) {
    tavo::LocalWString a, b;
    a.setString(wide("en"), wide("Orders"));
    a.setString(wide("ru"), wide("Заказы"));
    b.setString(wide("en"), wide("Sales"));
    control->setTitle(a);
    other->setTitle(b);
    // Each side gets one line that joins its languages. The second title has no Russian text, so
    // its line names en alone and shows no empty entry for ru.
    EXPECT_EQ(differences(tavo::LocaleKeySet{wide("en"), wide("ru")}),
              (std::vector<std::string>{"0 L11", "2 \"en\" - \"Orders\", \"ru\" - \"Заказы\"", "3 \"en\" - \"Sales\""}));
}

TEST_F(ComparisonTest, EnabledDiffersInALabelAndTwoValueTexts) {
    other->setEnabled(false);
    EXPECT_FALSE(equal());
    // `control` is still enabled and therefore comes first with yes; the changed control follows
    // with no.
    EXPECT_EQ(differences(), (std::vector<std::string>{"0 L0", "2 yes", "3 no"}));
}

TEST_F(ComparisonTest, EveryVisualPropertyIsListedInItsOrder) {
    other->setEnabled(false);
    // The index itself serves as the RGB value, so the text c2 later in the report can only come
    // from the colour with index 2.
    for (std::int32_t index : visual::kColorIndexes) other->setColor(index, tavo::Color::fromRgb(index));
    other->setBorder(tavo::TqBorder(1, {}, {}, 0));
    other->setFont(tavo::Font(0, 0));
    other->setTransparent(true);
    tavo::LocalWString title;
    title.setString(wide("en"), wide("x"));
    other->setTitle(title);
    std::vector<std::string> labels;
    for (const auto& line : differences())
        if (line.rfind("0 ", 0) == 0) labels.push_back(line);
    // The report's order is not numeric: the colours come first after Enabled, with 9 directly
    // behind 7, and then the border (8), the font (10), transparency (1) and the title (11).
    EXPECT_EQ(labels, (std::vector<std::string>{"0 L0", "0 L2", "0 L3", "0 L4", "0 L5", "0 L6", "0 L7", "0 L9",
                                                "0 L8", "0 L10", "0 L1", "0 L11"}));
    const auto all = differences();
    // Each difference takes three lines. Enabled fills 0 to 2, so the label of colour 2 stands at
    // 3, this control's value at 4 and the other control's value at 5.
    EXPECT_EQ(all[3], "0 L2");
    EXPECT_EQ(all[5], "3 c2") << "the other control's colour";
    EXPECT_FALSE(equal());
}

TEST_F(ComparisonTest, EachPropertyAloneMakesTheControlsUnequal) {
    struct Case {
        const char* what;
        std::function<void(TestControl&)> change;
    } const cases[] = {
        {"a colour", [](TestControl& c) { c.setColor(7, tavo::Color::fromRgb(1)); }},
        {"the border", [](TestControl& c) { c.setBorder(tavo::TqBorder(1, {}, {}, 0)); }},
        {"the font", [](TestControl& c) { c.setFont(tavo::Font(1, 0)); }},
        {"transparency", [](TestControl& c) { c.setTransparent(true); }},
    };
    for (const Case& c : cases) {
        // A new control for every case, so that one change cannot hide behind the change of the
        // case before it.
        TestControl* changed = com::makeObject<TestControl>();
        c.change(*changed);
        EXPECT_FALSE(control->isEqualTo(changed->unknown(), comparer.unknown(), {})) << c.what;
        changed->unknown()->Release();
    }
}

TEST_F(ComparisonTest, AnOtherObjectWithoutTheAppearanceInterfaceIsNotEqualAndListsNothing) {
    // It answers form item interfaces but not the control's appearance. The comparison has to find
    // that out by asking the object, and must not assume that what it gets is a control.
    FakeFormItem stranger;
    std::vector<DifferenceLine> lines;
    EXPECT_FALSE(control->isEqualTo(static_cast<IFormItemKind*>(&stranger), comparer.unknown(), {}));
    control->listDifferences(static_cast<IFormItemKind*>(&stranger), comparer.unknown(), nullptr, {}, lines);
    EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace control_base_test
