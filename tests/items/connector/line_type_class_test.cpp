// ConnectorLineTypeClass: its samples, its description, its reference counting and
// its registration.
#include "connector_test_support.h"

#include "memra/memra.h"
#include "services/line_class_registry.h"
#include "tavo/resource_bundle.h"

namespace orsa {
// Standing in orsa beside BasicString, this is found by argument-dependent lookup, so a failed
// EXPECT_EQ shows the text as quoted UTF-8 instead of the string's raw bytes.
inline void PrintTo(const BasicString& s, std::ostream* os) { *os << '"' << toUtf8(s) << '"'; }
}  // namespace orsa

namespace connector_test {
namespace {

using drafel::ConnectorLineTypeClass;

constexpr COLORREF kColour = RGB(200, 0, 100);

class LineTypeClass : public ConnectorDrawingTest {
  protected:
    void SetUp() override {
        ConnectorDrawingTest::SetUp();
        // makeObject hands the object over with one reference; adopt takes that one without adding
        // another, so resetting the pointer in TearDown gives it back.
        lineClass_ = tavo::InterfacePtr<ILineClass>::adopt(com::makeObject<ConnectorLineTypeClass>());
    }
    void TearDown() override {
        lineClass_.reset();
        ConnectorDrawingTest::TearDown();
    }
    // Takes the width before the line type, while drawSample wants the line type first:
    // sample(rect, 1, 2, 4) means width 2 and line type 4.
    HRESULT sample(const tavo::Rect& rect, std::int32_t flag, std::int32_t width = 1, std::int32_t lineType = 1) {
        return lineClass_->drawSample(lineType, dc(), &rect, flag, width, kColour, 0);
    }

    tavo::InterfacePtr<ILineClass> lineClass_;
};

TEST_F(LineTypeClass, FrameSampleDrawsEachSideOnItsOwn) {
    ASSERT_EQ(sample(tavo::Rect{10, 20, 50, 60}, 0), S_OK);
    // Vectors compare in order, so this fixes the sequence top, bottom, left, right and the
    // direction in which each side is drawn.
    const std::vector<Stroke> expected = {
        {{10, 20}, {50, 20}}, {{10, 60}, {50, 60}}, {{10, 20}, {10, 60}}, {{50, 20}, {50, 60}}};
    EXPECT_EQ(strokes(), expected);
    const std::vector<pixan::HPEN> pens = strokePens(calls());
    ASSERT_EQ(pens.size(), 4u);
    // Compares neighbours only, so a handle that comes back after another pen was used in between
    // does not fail the test.
    for (std::size_t i = 1; i < pens.size(); ++i) EXPECT_NE(pens[i], pens[i - 1]) << "each side makes its own pen";
    EXPECT_EQ(recorder().describeObject(pens[0])->penColour, kColour);
}

TEST_F(LineTypeClass, FrameSampleOfAnInvertedRectangleIsNormalisedFirst) {
    const std::vector<Stroke> expected = {
        {{10, 20}, {50, 20}}, {{10, 60}, {50, 60}}, {{10, 20}, {10, 60}}, {{50, 20}, {50, 60}}};
    // Inverted on both axes, then only horizontally, then only vertically; each must give the
    // strokes of the upright rectangle.
    for (const tavo::Rect& r : {tavo::Rect{50, 60, 10, 20}, tavo::Rect{50, 20, 10, 60}, tavo::Rect{10, 60, 50, 20}}) {
        SCOPED_TRACE(testing::Message() << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom);
        // The recorder still holds the strokes of earlier passes, so a pass is judged by what
        // comes after this count.
        const auto before = strokes().size();
        sample(r, 0);
        const std::vector<Stroke> all = strokes();
        EXPECT_EQ(std::vector<Stroke>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), expected);
    }
}

TEST_F(LineTypeClass, FrameSampleOfAWideLine) {
    sample(tavo::Rect{10, 20, 50, 60}, 0, 3, 3);
    const std::vector<Stroke> all = strokes();
    // Four sides of three strokes each make 12: top 0 to 2, bottom 3 to 5, left 6 to 8, right 9 to
    // 11. The first stroke of the top lies one pixel outside the rectangle, at 20 - 1 = 19.
    ASSERT_EQ(all.size(), 12u);
    EXPECT_EQ(all[0], (Stroke{{9, 19}, {51, 19}})) << "top side, lengthened at both ends";
    EXPECT_EQ(all[6], (Stroke{{9, 19}, {9, 61}})) << "left side, lengthened at both ends";
}

// Any flag but 0 draws one line across the middle; the middle is rounded on the
// rectangle as given, so an inverted one of odd height lands a pixel lower.
TEST_F(LineTypeClass, CentreLineSample) {
    struct Case {
        tavo::Rect rect;
        std::int32_t flag;
        Stroke stroke;
    };
    // The expected heights fit top + (bottom - top) / 2 with the half cut towards zero: 20 + 41 /
    // 2 = 40, but inverted 61 - 41 / 2 = 41. The ends still run from left to right, and an empty
    // rectangle gives a stroke of no length rather than none.
    const Case cases[] = {
        {{10, 20, 50, 60}, 1, {{10, 40}, {50, 40}}},
        {{10, 20, 50, 61}, 7, {{10, 40}, {50, 40}}},
        {{50, 61, 10, 20}, -1, {{10, 41}, {50, 41}}},
        {{50, 20, 10, 60}, 1, {{10, 40}, {50, 40}}},
        {{0, 5, 0, 5}, 2, {{0, 5}, {0, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flag " << c.flag << " top " << c.rect.top);
        const auto before = strokes().size();
        EXPECT_EQ(sample(c.rect, c.flag), S_OK);
        const std::vector<Stroke> all = strokes();
        EXPECT_EQ(std::vector<Stroke>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()),
                  std::vector<Stroke>{c.stroke});
    }
}

TEST_F(LineTypeClass, SampleWithoutARectangleDrawsNothing) {
    // The null rectangle is refused before anything reaches the device context: no call at all is
    // recorded, not just no stroke.
    EXPECT_EQ(lineClass_->drawSample(1, dc(), nullptr, 0, 1, kColour, 0), E_POINTER);
    EXPECT_TRUE(calls().empty());
}

TEST_F(LineTypeClass, SampleUsesTheLineTypeAndWidth) {
    tavo::set_win_ver(10);
    // Top and bottom are both 10, so flag 1 puts the centre line there. Width 2 becomes two
    // strokes, hence the two pens expected below.
    sample(tavo::Rect{0, 10, 30, 10}, 1, 2, 4);
    const std::vector<pixan::HPEN> pens = strokePens(calls());
    ASSERT_EQ(pens.size(), 2u);
    const auto pen = recorder().describeObject(pens[0]);
    EXPECT_EQ(pen->dashStyle(), PS_DASHDOT);
    EXPECT_FALSE(pen->isGeometricPen()) << "two pixels wide is drawn with one-pixel cosmetic strokes";
}

TEST_F(LineTypeClass, Description) {
    // The texts must be in the table before describe looks them up.
    tavo::TextTable::set("drafel", "IDS_DRAWINGSLINESCLASS_NAME", orsa::fromUtf8("Connector lines"));
    tavo::TextTable::set("drafel", "IDS_DRAWINGSLINESCLASS_DESC", orsa::fromUtf8("Lines between schema points"));
    LineClassDescription d;
    EXPECT_EQ(lineClass_->describe(d), S_OK);
    // Cleared before the checks, so that a failure leaves no texts behind for other tests; the
    // strings in d have to stay valid without the table.
    tavo::TextTable::clear();
    EXPECT_EQ(d.classId, drafel::kConnectorLineTypeClassId);
    // Checked against the literal as well as the constant, so changing the constant fails here.
    EXPECT_EQ(d.classId, com::guid("E45C0CD8-A878-4BCB-8E1A-AF934481E1CC"));
    EXPECT_EQ(d.secondId, com::guid("FF088700-FCAC-4A72-AD28-AADA8E61ED52"));
    // The table was given no entry for the script names, so they do not depend on the loaded
    // texts.
    EXPECT_EQ(d.englishScriptName, orsa::BasicString(u"ConnectorLineType"));
    EXPECT_EQ(d.russianScriptName, orsa::fromUtf8("ТипСоединительнойЛинии"));
    EXPECT_EQ(d.name, orsa::fromUtf8("Connector lines"));
    EXPECT_EQ(d.description, orsa::fromUtf8("Lines between schema points"));
}

TEST_F(LineTypeClass, AnswersIUnknownAndILineClassOnly) {
    const std::size_t blocksAtStart = memra::liveBlocks();
    ILineClass* object = com::makeObject<ConnectorLineTypeClass>();
    void* identity = nullptr;
    void* asLineClass = nullptr;
    // Starts as a non-null value, so the null found below proves that the failed query cleared it.
    void* other = reinterpret_cast<void*>(1);
    ASSERT_EQ(object->QueryInterface(IUnknown::iid, &identity), S_OK);
    ASSERT_EQ(object->QueryInterface(ILineClass::iid, &asLineClass), S_OK);
    EXPECT_EQ(object->QueryInterface(ILineClassRegistry::iid, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(identity, static_cast<void*>(static_cast<IUnknown*>(object)));
    EXPECT_EQ(asLineClass, static_cast<void*>(object));

    // One reference from makeObject and one from each successful query make three, so the releases
    // must return 2, 1 and 0.
    EXPECT_EQ(static_cast<IUnknown*>(identity)->Release(), 2u);
    EXPECT_EQ(static_cast<ILineClass*>(asLineClass)->Release(), 1u);
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_EQ(memra::liveBlocks(), blocksAtStart) << "the last release must free the object";
}

TEST_F(LineTypeClass, RegistrationLeavesTheRegistryTheOnlyReference) {
    auto* registry = static_cast<ILineClassRegistry*>(process().getService(ILineClassRegistry::iid));
    ASSERT_NE(registry, nullptr);
    // Counted after the registry was fetched, so that blocks made by the lookup itself do not
    // disturb the comparison at the end.
    const std::size_t blocksAtStart = memra::liveBlocks();
    ASSERT_EQ(drafel::registerConnectorLineClass(registry), S_OK);
    EXPECT_EQ(registry->count(), 1u);

    {
        // The scope ends before the class is revoked: a reference still held in found would keep
        // the object alive and spoil the block count.
        tavo::InterfacePtr<ILineClass> found;
        ASSERT_EQ(registry->findLineClass(drafel::kConnectorLineTypeClassId, found.put()), S_OK);
        LineClassDescription d;
        found->describe(d);
        EXPECT_EQ(d.englishScriptName, orsa::BasicString(u"ConnectorLineType"));
    }

    EXPECT_EQ(registry->revokeLineClass(drafel::kConnectorLineTypeClassId), S_OK);
    EXPECT_EQ(memra::liveBlocks(), blocksAtStart) << "the class must go with the registry's reference";
    EXPECT_EQ(drafel::registerConnectorLineClass(nullptr), E_POINTER);
}

}  // namespace
}  // namespace connector_test
