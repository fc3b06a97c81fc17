// Two decorations compared: the title's alignments, the picture with its placement
// and stretch, the border, and in the report the shape; the shape, mirror flags
// and angle take no part in the equality.
#include "services/comparison.h"
#include "services/picture_comparer.h"
#include "services/property_editors.h"
#include "tavo/base_values.h"
#include "tavo/local_string.h"
#include "tavo/text.h"

#include "DecorationFixture.h"

namespace drafel {

// Report lines in failure messages.
void PrintTo(const DifferenceLine& line, std::ostream* out) {
    *out << "{" << line.kind << ", " << orsa::toUtf8(line.text) << "}";
}

namespace testing {
namespace {

// A comparer that also collects the report and compares pictures; its texts name
// what they were asked for.
class Comparer : public com::ComObjectRoot, public IValueComparer, public IDifferenceCollector, public IPictureComparer {
  public:
    // The decoration is handed the comparer as a plain IUnknown, so it can reach just the
    // interfaces listed here. The table is static because callers keep using the returned pointer
    // after the call.
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<Comparer, IValueComparer>(),
                                                  com::entry<Comparer, IDifferenceCollector>(),
                                                  com::entry<Comparer, IPictureComparer>(), com::endOfMap()};
        return map;
    }

    // The answer of bordersEqual. Both decorations pass a default border, so a border difference
    // can be had only by setting this to false.
    bool bordersMatch = true;
    // The context last passed to describeBorders or describeDifference, null until one of them
    // runs. It is kept for comparing addresses and holds no reference.
    IUnknown* describedWith = nullptr;

    bool colorsEqual(const tavo::Color& a, const tavo::Color& b) override { return a == b; }
    void describeColors(std::int32_t, std::int32_t, const tavo::Color&, const tavo::Color&, orsa::BasicString&,
                        orsa::BasicString&, orsa::BasicString&, IUnknown*) override {}
    bool fontsEqual(const tavo::Font& a, const tavo::Font& b) override { return a == b; }
    void describeFonts(std::int32_t, std::int32_t, const tavo::Font&, const tavo::Font&, orsa::BasicString&,
                       orsa::BasicString&, orsa::BasicString&, IUnknown*) override {}
    // Checks its arguments on every call as a side effect; the result comes from the flag and not
    // from the two borders.
    bool bordersEqual(const tavo::TqBorder& a, const tavo::TqBorder& b) override {
        EXPECT_EQ(a, tavo::TqBorder()) << "a decoration has no border of its own";
        EXPECT_EQ(b, tavo::TqBorder());
        return bordersMatch;
    }
    void describeBorders(std::int32_t, std::int32_t, const tavo::TqBorder&, const tavo::TqBorder&,
                         orsa::BasicString& title, orsa::BasicString& a, orsa::BasicString& b,
                         IUnknown* context) override {
        // The title is filled in but does not turn up in the expected reports, where the border's
        // label is the text of getPropertyLabel.
        title = u"border title";
        a = u"border a";
        b = u"border b";
        describedWith = context;
    }

    // Each kind of text has its own prefix, so a report line shows which operation was asked and
    // with which code: 8 gives "label 8" here and "standard 8" from the method below.
    void getPropertyLabel(std::int32_t code, orsa::BasicString& text) override { text = labelled(u"label ", code); }
    void getStandardPropertyLabel(std::int32_t code, orsa::BasicString& text) override {
        text = labelled(u"standard ", code);
    }
    void getBoolText(bool value, orsa::BasicString& text) override { text = value ? u"yes" : u"no"; }
    void getNoteText(std::int32_t code, orsa::BasicString& text) override { text = labelled(u"differs ", code); }

    bool areEqual(const tavo::TqPicture& a, const tavo::TqPicture& b) override { return a == b; }
    void describeDifference(std::int32_t, std::int32_t, const tavo::TqPicture& a, const tavo::TqPicture& b,
                            orsa::BasicString& title, orsa::BasicString& textA, orsa::BasicString& textB,
                            IUnknown* context) override {
        title = u"picture title";
        textA = a.url().text();
        textB = b.url().text();
        describedWith = context;
    }

  private:
    static orsa::BasicString labelled(const char16_t* prefix, std::int32_t code) {
        orsa::BasicString text(prefix);
        text.append(tavo::string_ito(code, 10));
        return text;
    }
};

// The same comparer without its picture comparison.
class ComparerWithoutPictures : public Comparer {
  public:
    // The class still derives from IPictureComparer, but this table hides the base's and leaves
    // that interface out, so a query for it fails. That is how the decoration sees a comparer that
    // cannot compare pictures.
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<ComparerWithoutPictures, IValueComparer>(),
                                                  com::entry<ComparerWithoutPictures, IDifferenceCollector>(),
                                                  com::endOfMap()};
        return map;
    }
};

using Lines = std::vector<DifferenceLine>;

// In the expected reports kind 0 is a property's label, 1 the note that it differs, 2 the value of
// the first decoration and 3 that of the second.
DifferenceLine line(std::int32_t kind, const char16_t* text) { return {kind, orsa::BasicString(text)}; }

class DecorationComparisonTest : public DecorationFixture {
  protected:
    Element<DecorationItem> first = addDecoration({0, 0, 100, 60});
    // Place and size differ from the first one's, 50 by 30 against 100 by 60, yet the two must
    // count as equal: the frame takes no part in the comparison.
    Element<DecorationItem> second = addDecoration({300, 300, 350, 330});
    Comparer* comparer = com::makeObject<Comparer>();
    // Owns the single reference from makeObject; the raw pointer above gives access to the test's
    // own fields. Members are initialised in the order they are declared, so comparer has to stay
    // above this one.
    tavo::InterfacePtr<IValueComparer> comparerHolder = tavo::InterfacePtr<IValueComparer>::adopt(comparer);
    // The report's text context: handed through to the describing operations.
    tavo::InterfacePtr<IUnknown> contextObject = platform::PropertyEditor::make(platform::PropertyEditor::kChoice);
    IUnknown* context = contextObject.get();

    bool equal() { return first.item->isEqualTo(viewOf(second), asUnknown(comparer), tavo::LocaleKeySet()); }
    Lines report() {
        Lines lines;
        // The first decoration does the reporting, so its values come out as kind 2 and those of
        // the second as kind 3.
        first.item->listDifferences(viewOf(second), asUnknown(comparer), context, tavo::LocaleKeySet(), lines);
        return lines;
    }
    static IUnknown* viewOf(const Element<DecorationItem>& element) {
        // The item implements several interfaces that each lead to IUnknown, so the cast has to
        // name one of them to be unambiguous.
        return static_cast<IDecorationItem*>(element.item);
    }
    static IUnknown* asUnknown(Comparer* c) { return static_cast<IValueComparer*>(c); }
};

TEST_F(DecorationComparisonTest, DecorationsThatDifferOnlyInShapeAreEqualAndTheReportEndsWithTheShape) {
    decorationModel(first)->setShape(kShapeEllipse);
    decorationModel(first)->setShapeOption(kMirrorVertical);
    decorationModel(first)->setAngle(1.0);
    EXPECT_TRUE(equal());
    // Shape, mirror flag and angle were all changed, but one label and one note are all that is
    // reported. The label is not one of the comparer's prefixed texts.
    EXPECT_EQ(report(), (Lines{line(0, u"IDS_PROP_DIFFERENT_SHAPE"), line(1, u"differs 0")}));
}

TEST_F(DecorationComparisonTest, EqualDecorationsReportNothing) {
    EXPECT_TRUE(equal());
    EXPECT_TRUE(report().empty());
}

// Every own difference makes the decorations unequal; the report lists them in a
// fixed order after the common part (here: nothing common differs).
TEST_F(DecorationComparisonTest, TheAlignmentsAndThePictureAreListedInTheirOrder) {
    struct Change {
        const char* what;
        // A plain function pointer, so the lambdas below may capture nothing. Both models are
        // passed because the picture is set on the decoration model and the other four values on
        // the item model.
        void (*apply)(IItemModel&, IDecorationModel&);
    };
    // The alignments are moved by one from their current value, so they differ from the default
    // whatever it is.
    const Change changes[] = {
        {"horizontal alignment", [](IItemModel& m, IDecorationModel&) { m.setHAlign(m.getHAlign() + 1); }},
        {"vertical alignment", [](IItemModel& m, IDecorationModel&) { m.setVAlign(m.getVAlign() + 1); }},
        {"picture placement", [](IItemModel& m, IDecorationModel&) { m.setPicturePlacement(4); }},
        {"picture stretch", [](IItemModel& m, IDecorationModel&) { m.setPictureStretch(2); }},
        {"picture", [](IItemModel&, IDecorationModel& d) { d.setPicture(tavo::TqPicture(tavo::URL(u"tqres", u"b.png"))); }},
    };
    // Every change goes to a fresh decoration, so each has to break the equality by itself.
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        auto other = addDecoration();
        change.apply(*other.model, *decorationModel(other));
        EXPECT_FALSE(first.item->isEqualTo(viewOf(other), asUnknown(comparer), tavo::LocaleKeySet()));
    }

    for (const Change& change : changes) change.apply(*second.model, *decorationModel(second));
    // Must stay after the loop above: with a picture on the first decoration, every fresh one
    // would already be unequal and the loop would prove nothing.
    decorationModel(first)->setPicture(tavo::TqPicture(tavo::URL(u"tqres", u"a.png")));
    // Eleven lines: a label and a note for codes 0, 1, 8 and 9, then for the picture, code 10, a
    // label and both addresses instead of a note. The shapes are the same, so no shape lines
    // follow.
    EXPECT_EQ(report(), (Lines{line(0, u"standard 0"), line(1, u"differs 0"), line(0, u"standard 1"),
                               line(1, u"differs 0"), line(0, u"standard 8"), line(1, u"differs 0"),
                               line(0, u"standard 9"), line(1, u"differs 0"), line(0, u"standard 10"),
                               line(2, u"tqres://a.png"), line(3, u"tqres://b.png")}));
    EXPECT_EQ(comparer->describedWith, context);
}

TEST_F(DecorationComparisonTest, TheBorderIsComparedByTheComparer) {
    comparer->bordersMatch = false;
    EXPECT_FALSE(equal());
    // The label comes from getPropertyLabel, not from the standard labels used for the alignments
    // and the picture.
    EXPECT_EQ(report(), (Lines{line(0, u"label 8"), line(2, u"border a"), line(3, u"border b")}));
    EXPECT_EQ(comparer->describedWith, context);
}

TEST_F(DecorationComparisonTest, ACommonDifferenceComesFirstAndDecidesTheEquality) {
    first.model->setTabIndex(3);
    decorationModel(second)->setShape(kShapeBlock);
    EXPECT_FALSE(equal());
    const Lines lines = report();
    // A label and two values for the tab index, then a label and a note for the shape. The second
    // decoration's tab index was not set and reads -1.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].kind, DifferenceLine::kLabel);
    EXPECT_EQ(lines[1], line(2, u"3"));
    EXPECT_EQ(lines[2], line(3, u"-1"));
    EXPECT_EQ(lines[3], line(0, u"IDS_PROP_DIFFERENT_SHAPE"));
}

TEST_F(DecorationComparisonTest, WhatTheComparerDoesNotOfferIsLeftOut) {
    auto plain = tavo::InterfacePtr<IValueComparer>::adopt(com::makeObject<ComparerWithoutPictures>());
    // The second decoration keeps its default picture, so the two really differ here and the
    // missing picture lines are due to the comparer alone.
    decorationModel(first)->setPicture(tavo::TqPicture(tavo::URL(u"tqres", u"a.png")));
    decorationModel(second)->setShape(kShapeBlock);
    Lines lines;
    first.item->listDifferences(viewOf(second), plain.get(), context,
                                tavo::LocaleKeySet(), lines);
    EXPECT_EQ(lines, (Lines{line(0, u"IDS_PROP_DIFFERENT_SHAPE"), line(1, u"differs 0")}))
        << "no picture lines without a picture comparer";

    // A property editor is a valid object but no decoration: the comparison answers false and the
    // report stays empty, without an error.
    tavo::InterfacePtr<IUnknown> notAnItem = platform::PropertyEditor::make(platform::PropertyEditor::kChoice);
    EXPECT_FALSE(first.item->isEqualTo(notAnItem.get(), asUnknown(comparer), tavo::LocaleKeySet()));
    // Emptied first, so that the check below speaks for the second call alone.
    lines.clear();
    first.item->listDifferences(notAnItem.get(), asUnknown(comparer), context, tavo::LocaleKeySet(), lines);
    EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace testing
}  // namespace drafel
