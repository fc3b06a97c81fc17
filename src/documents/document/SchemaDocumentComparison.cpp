// Comparing a schema document with another stored schema: the schema's settings,
// then its elements, paired by position for equality and by class, id and name for
// the listing of differences.
#include "documents/document/SchemaDocument.h"

#include "foundation/Module.h"
#include "interfaces/ILineItem.h"
#include "interfaces/ISchemaItem.h"
#include "schemamodel/item_interfaces.h"
#include "services/comparison.h"
#include "tavo/url.h"

namespace drafel {
namespace {

// Print settings are compared by index, 0 to 18; a setting past this count would be missed by
// equality and listing alike.
constexpr std::int32_t kPrintSettingCount = 19;
constexpr std::int32_t kBackColorLabel = 2;
// Codes handed to the report's getCaptionText; the wording comes from the report, so the numbers
// must stay as its captions have them.
enum Caption : std::int32_t {
    kOnlyHere = 8,
    kOnlyThere = 9,
    kSizeDiffers = 22,
    kPositionDiffers = 23,
    kThisValuePrefix = 24,
    kOtherValuePrefix = 25,
    kNotePrefix = 26,
    kLinesTitle = 36,
};

// What a comparison reads of one schema: its view settings.
struct ComparedSchema {
    tavo::InterfacePtr<IGraphicalSchema> schema;
    tavo::InterfacePtr<IViewProperties> view;

    // Stops at the first thing that is missing and returns what it has so far; callers check
    // complete() before they dereference schema or view.
    static ComparedSchema of(IUnknown* value) {
        ComparedSchema compared;
        auto schemaValue = tavo::queryInterface<IGraphicalSchemaValue>(value);
        if (!schemaValue) return compared;
        schemaValue->getSchema(compared.schema.put());
        if (!compared.schema) return compared;
        tavo::InterfacePtr<IUnknown> viewSource;
        compared.schema->getViewProperties(viewSource.put());
        // The view settings are accepted only from an object that is also a schema extension;
        // otherwise view stays null and the comparison is given up.
        if (tavo::queryInterface<ISchemaExtension>(viewSource.get()))
            compared.view = tavo::queryInterface<IViewProperties>(viewSource.get());
        return compared;
    }
    bool complete() const { return schema && view; }
};

// One element as read at a given moment, with counted references to its model and view, so that
// both listing passes work on the same snapshot.
struct Element {
    tavo::InterfacePtr<IItemModel> model;
    tavo::InterfacePtr<IUnknown> view;
    GUID classId{};
    std::int32_t id = 0;
    orsa::BasicString name;
};

// An index without a model gives an element with a zero class id, id 0, no name and no view.
Element elementAt(IGraphicalSchema& schema, std::int32_t index) {
    Element e;
    schema.getElement(e.model.put(), index);
    if (!e.model) return e;
    // A model that cannot be persisted keeps the zero class id, so two of those are told apart by
    // id and name only.
    if (auto persist = tavo::queryInterface<IListStreamPersist>(e.model.get())) e.classId = persist->getClassId();
    e.id = e.model->getId();
    e.model->getName(e.name);
    e.model->getView(e.view.put());
    return e;
}

std::vector<Element> elementsOf(IGraphicalSchema& schema) {
    std::vector<Element> elements;
    for (std::int32_t i = 0; i < schema.getElementCount(); ++i) elements.push_back(elementAt(schema, i));
    return elements;
}

// The one test of identity, used by position in elementsEqual and across all pairs in
// listElementDifferences. Place, size and content do not count here.
bool isSameElement(const Element& a, const Element& b) {
    return a.classId == b.classId && a.id == b.id && a.name == b.name;
}

// A view that is null or no schema item gives the zero rectangle, so two such views count as
// equally placed.
tavo::Rect rectOf(IUnknown* view) {
    tavo::Rect rect{};
    if (auto item = tavo::queryInterface<ISchemaItem>(view)) item->getRect(rect);
    return rect;
}

// Line views are left out of the rectangle checks; their differences come only from the view's own
// comparison or listing.
bool isLine(IUnknown* view) { return static_cast<bool>(tavo::queryInterface<ILineItem>(view)); }

bool sameGrid(IViewProperties& a, IViewProperties& b) {
    tavo::Size stepA{}, stepB{};
    a.getGridStep(stepA);
    b.getGridStep(stepB);
    return stepA == stepB;
}

// Values equal exactly: of the same kind, with the same content (objects the same).
bool sameValue(const tavo::Value& a, const tavo::Value& b) {
    // Each test asks whether either value is of a kind and then requires both to be, so a getter
    // is never called on a value of another kind. The number 1 against the string "1" ends at the
    // number test with false. Only values of none of these kinds reach the object comparison,
    // which compares pointers.
    if (a.isEmpty() || b.isEmpty()) return a.isEmpty() && b.isEmpty();
    if (a.isBoolean() || b.isBoolean()) return a.isBoolean() && b.isBoolean() && a.getBoolean() == b.getBoolean();
    if (a.isNumber() || b.isNumber()) return a.isNumber() && b.isNumber() && a.getNumber() == b.getNumber();
    if (a.isString() || b.isString()) return a.isString() && b.isString() && a.getString() == b.getString();
    return a.getObject() == b.getObject();
}

// The first print setting that differs, or -1.
std::int32_t firstDifferentPrintSetting(IViewProperties& a, IViewProperties& b) {
    // Stops at the first difference; both callers only ask whether the result is 0 or more.
    for (std::int32_t i = 0; i < kPrintSettingCount; ++i)
        if (!sameValue(a.getPrintSetting(i), b.getPrintSetting(i))) return i;
    return -1;
}

bool elementsEqual(IGraphicalSchema& mine, IGraphicalSchema& theirs, IUnknown* comparer,
                   const tavo::LocaleKeySet& languages) {
    // Equal counts let one index serve both schemas in the loop below.
    if (mine.getElementCount() != theirs.getElementCount()) return false;
    for (std::int32_t i = 0; i < mine.getElementCount(); ++i) {
        const Element a = elementAt(mine, i);
        const Element b = elementAt(theirs, i);
        // Position matters: elements A, B against B, A are unequal here, although the listing
        // would pair them.
        if (!isSameElement(a, b)) return false;
        if (!isLine(a.view.get()) && !(rectOf(a.view.get()) == rectOf(b.view.get()))) return false;
        // A view that offers no comparison of its own is judged by identity and rectangle alone.
        auto comparable = tavo::queryInterface<IComparable>(a.view.get());
        if (comparable && !comparable->isEqualTo(b.view.get(), comparer, languages)) return false;
    }
    return true;
}

orsa::BasicString caption(IDifferenceReport& report, std::int32_t code) {
    orsa::BasicString text;
    report.getCaptionText(code, text);
    return text;
}

// The text is taken by value, so the mark is appended to a copy and the caller's string is
// unchanged.
orsa::BasicString marked(IDifferenceReport& report, orsa::BasicString text) {
    orsa::BasicString mark;
    report.getMarkText(1, mark);
    return text.append(u" ").append(mark);
}

// The lines under a node titled by caption 36, each to its first line feed, value
// lines after their prefix.
void writeLinesNode(const std::vector<DifferenceLine>& lines, IDifferenceReport& report) {
    std::vector<orsa::BasicString> texts;
    for (const DifferenceLine& line : lines) {
        const std::u16string_view whole = line.text.view();
        // Without a line feed find gives npos and substr takes the whole text; "Size\n10" gives
        // "Size". The views point into line.text, so the text is copied before it goes into the
        // list.
        const std::u16string_view first = whole.substr(0, whole.find(u'\n'));
        const orsa::BasicString text(first.data(), first.size());
        // 0 stands for no prefix, which is what label lines get; no caption above has that code.
        const std::int32_t prefix = line.kind == DifferenceLine::kNote        ? kNotePrefix
                                    : line.kind == DifferenceLine::kThisValue  ? kThisValuePrefix
                                    : line.kind == DifferenceLine::kOtherValue ? kOtherValuePrefix
                                                                               : 0;
        texts.push_back(prefix ? caption(report, prefix).append(u" ").append(text) : text);
    }
    report.addLinesNode(caption(report, kLinesTitle), tavo::TqPicture(), texts);
    report.endNode();
}

// Checks the same settings in the same order as isEqualTo, so a setting that makes the documents
// unequal also leaves a line. The two must be changed together.
void appendSettingLines(IViewProperties& mine, IViewProperties& theirs, IValueComparer& values,
                        IDifferenceCollector& collector, IDifferenceReport& report, std::vector<DifferenceLine>& lines) {
    tavo::Color a, b;
    mine.getColor(0, a);
    theirs.getColor(0, b);
    if (!values.colorsEqual(a, b)) {
        orsa::BasicString label, textA, textB, ignored;
        // The colour is the one setting shown with both values, as three lines: label, this value,
        // other value. The label comes from the collector, so the first text returned here is
        // dropped.
        values.describeColors(1, 1, a, b, ignored, textA, textB, &report);
        collector.getPropertyLabel(kBackColorLabel, label);
        lines.push_back({DifferenceLine::kLabel, label});
        lines.push_back({DifferenceLine::kThisValue, textA});
        lines.push_back({DifferenceLine::kOtherValue, textB});
    }
    // The remaining settings get a single marked label that says they differ, without their
    // values.
    auto settingLine = [&](const char* key) {
        lines.push_back({DifferenceLine::kLabel, marked(report, loadModuleText(key))});
    };
    if (!sameGrid(mine, theirs)) settingLine("IDS_KPROP_GROUP_NAME_GRIDSTEP");
    if (mine.getDrawGridMode() != theirs.getDrawGridMode()) settingLine("IDS_STR_TYPE_GRID");
    if (mine.isGridEnabled() != theirs.isGridEnabled()) settingLine("IDS_STR_USE_GRID");
    if (firstDifferentPrintSetting(mine, theirs) >= 0) settingLine("IDS_STR_PRINT_PARAMS");
}

// Each element of the other schema is held against all elements of this one, without stopping at
// the first match. With A, A, B here and A, C there, both A are paired with the one A, C is
// reported as only there and B as only here.
void listElementDifferences(IGraphicalSchema& mine, IGraphicalSchema& theirs, IUnknown* comparer,
                            IDifferenceReport& report, const tavo::LocaleKeySet& languages) {
    const std::vector<Element> here = elementsOf(mine);
    const std::vector<Element> there = elementsOf(theirs);
    std::vector<bool> paired(here.size(), false);
    report.beginNode(loadModuleText("IDS_STR_FLOWCHART_POINTS"), tavo::TqPicture());
    for (const Element& other : there) {
        bool found = false;
        for (std::size_t i = 0; i < here.size(); ++i) {
            if (!isSameElement(here[i], other)) continue;
            found = true;
            // Set before the lister check below, so an element whose view cannot list differences
            // is still not reported as missing.
            paired[i] = true;
            auto lister = tavo::queryInterface<IDifferenceLister>(here[i].view.get());
            if (!lister || !tavo::queryInterface<IDifferenceLister>(other.view.get())) continue;
            std::vector<DifferenceLine> lines;
            const tavo::Rect a = rectOf(here[i].view.get());
            const tavo::Rect b = rectOf(other.view.get());
            if (!isLine(here[i].view.get()) && !(a == b)) {
                // Width or height decides the caption. Left 0, right 10 against left 5, right 15
                // is 10 wide both times, so the position differs; against left 0, right 12 the
                // size does. An element both moved and resized gets the size caption only.
                const bool resized = a.right - a.left != b.right - b.left || a.bottom - a.top != b.bottom - b.top;
                lines.push_back({DifferenceLine::kLabel, marked(report, caption(report, resized ? kSizeDiffers
                                                                                                 : kPositionDiffers))});
                // An empty label sets the rectangle's line apart from those the view adds next.
                lines.push_back({DifferenceLine::kLabel, orsa::BasicString()});
            }
            lister->listDifferences(other.view.get(), comparer, &report, languages, lines);
            // A pair without differences gets no node; continuing before beginNode keeps the nodes
            // balanced.
            if (lines.empty()) continue;
            report.beginNode(here[i].name, tavo::TqPicture());
            writeLinesNode(lines, report);
            report.endNode();
        }
        if (!found) {
            // append changes the string it is called on, so the const name is copied first.
            report.beginNode(orsa::BasicString(other.name).append(u" ").append(caption(report, kOnlyThere)),
                             tavo::TqPicture());
            report.endNode();
        }
    }
    // Must follow the whole loop above: only then is it known which elements found no partner.
    for (std::size_t i = 0; i < here.size(); ++i) {
        if (paired[i]) continue;
        report.beginNode(orsa::BasicString(here[i].name).append(u" ").append(caption(report, kOnlyHere)),
                         tavo::TqPicture());
        report.endNode();
    }
    report.endNode();
}

}  // namespace

// Without a value comparer nothing can be judged equal.
bool SchemaDocument::isEqualTo(IUnknown* other, IUnknown* comparer, const tavo::LocaleKeySet& languages) {
    // The class reaches IUnknown through several bases, so the cast names the one to pass.
    const ComparedSchema mine = ComparedSchema::of(static_cast<IGraphicalSchemaValue*>(this));
    const ComparedSchema theirs = ComparedSchema::of(other);
    auto values = tavo::queryInterface<IValueComparer>(comparer);
    // A schema that cannot be read in full is unequal to everything, itself included.
    if (!mine.complete() || !theirs.complete() || !values) return false;
    tavo::Color a, b;
    mine.view->getColor(0, a);
    theirs.view->getColor(0, b);
    // Settings come before the elements, so a differing setting spares the walk through both
    // schemas.
    if (!values->colorsEqual(a, b)) return false;
    if (!sameGrid(*mine.view, *theirs.view)) return false;
    if (mine.view->getDrawGridMode() != theirs.view->getDrawGridMode()) return false;
    if (mine.view->isGridEnabled() != theirs.view->isGridEnabled()) return false;
    if (firstDifferentPrintSetting(*mine.view, *theirs.view) >= 0) return false;
    return elementsEqual(*mine.schema, *theirs.schema, comparer, languages);
}

// Without the comparer's two interfaces or the report nothing is written.
void SchemaDocument::listDifferences(IUnknown* other, IUnknown* comparer, IUnknown* report,
                                     const tavo::LocaleKeySet& languages, std::vector<DifferenceLine>& lines) {
    const ComparedSchema mine = ComparedSchema::of(static_cast<IGraphicalSchemaValue*>(this));
    const ComparedSchema theirs = ComparedSchema::of(other);
    auto values = tavo::queryInterface<IValueComparer>(comparer);
    auto collector = tavo::queryInterface<IDifferenceCollector>(comparer);
    auto tree = tavo::queryInterface<IDifferenceReport>(report);
    if (!mine.complete() || !theirs.complete() || !values || !collector || !tree) return;
    // Equal schemas leave the report without even the heading node.
    if (isEqualTo(other, comparer, languages)) return;

    tree->beginNode(loadModuleText("IDS_CONTROL_ROUTEMAP"), tavo::TqPicture(tavo::URL(u"tqres", u"lumeq/controls.png")));
    // The lines go into the caller's vector and stay there; lines it already held would be written
    // in this node too.
    appendSettingLines(*mine.view, *theirs.view, *values, *collector, *tree, lines);
    if (!lines.empty()) writeLinesNode(lines, *tree);
    // Asked again because isEqualTo may have failed on a setting alone; the element node then
    // stays out.
    if (!elementsEqual(*mine.schema, *theirs.schema, comparer, languages))
        listElementDifferences(*mine.schema, *theirs.schema, comparer, *tree, languages);
    tree->endNode();
}

}  // namespace drafel
