// LineItem: the property list — the common rows a line shows, then its line style,
// label place and the two arrows, each change of those an undo step of its own — and
// the line's part of the comparison and the difference report.
#include <utility>
#include <vector>

#include "services/picture_service.h"
#include "services/property_editors.h"
#include "services/property_palette.h"
#include "services/comparison.h"
#include "tavo/generic_value.h"
#include "tavo/value_objects.h"

#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "foundation/PictureChoices.h"
#include "foundation/ServiceGetters.h"
#include "items/CommonProperties.h"
#include <utility>

#include "items/LineItem.h"

namespace drafel {

namespace {

constexpr GUID kLineStyleType = com::guid("2C5E5B32-50B5-4361-A35F-66AD774072F2");
// The line classes a line may be drawn with: the connector lines only.
constexpr GUID kConnectorLineClass = com::guid("E45C0CD8-A878-4BCB-8E1A-AF934481E1CC");
constexpr std::int32_t kLineStyleListRows = 9;

// The heads of the line ends, 16 x 16 cells of one strip: 0 and 1 filled and unfilled
// end arrows, 2 no head, 3 and 4 filled and unfilled begin arrows.
constexpr const char* kLineEndsPicture = "drafel/lineEnds.png";
constexpr std::int32_t kLineEndCellSize = 16;
struct ArrowChoice {
    std::int32_t value;
    const char* textKey;
    std::int32_t beginCell;
    std::int32_t endCell;
};
constexpr ArrowChoice kArrowChoices[] = {
    {0, "IDS_PROPVAL_NONE_CAP_STYLE", 2, 2},
    {1, "IDS_PROPVAL_FILLED_CAP_STYLE", 3, 0},
    {2, "IDS_PROPVAL_UNFILLED_CAP_STYLE", 4, 1},
};

// The rows below are listed by the line alone.
LineItem& lineOf(SchemaItem& item) { return static_cast<LineItem&>(item); }

// The cell of the line-end strip, or null when the picture cannot be had or cut.
tavo::InterfacePtr<IUnknown> lineEndPicture(std::int32_t cell) {
    IPictureService* service = getPictureService();
    if (!service) return {};
    tavo::InterfacePtr<IUnknown> image;
    service->getImage(image.put(), tavo::TqPicture(tavo::URL(u"tqres", orsa::fromUtf8(kLineEndsPicture))), 0, 100);
    tavo::InterfacePtr<IImageStrip> strip;
    createImageStrip(strip);
    if (!image || !strip) return {};
    tavo::InterfacePtr<IUnknown> cut;
    strip->cutCell(cut.put(), image.get(), kLineEndCellSize, kLineEndCellSize, cell, 0);
    auto picture = tavo::queryInterface<IStripCell>(cut.get());
    return picture ? tavo::InterfacePtr<IUnknown>(static_cast<IUnknown*>(picture.get())) : tavo::InterfacePtr<IUnknown>();
}


// A connection line takes its arrows from the route map, not from the user.
std::int32_t arrowAccess(SchemaItem& item) {
    if (!lineOf(item).isDecorative()) return kPropertyHidden;
    return styleAccess(item);
}

void getLineStyle(SchemaItem& item, tavo::GenericValue& value) {
    tavo::InterfacePtr<IPictureProvider> style;
    createPictureProvider(style);
    if (!style) return;
    tavo::TqLine current;
    lineOf(item).getLineStyle(current);
    style->setLine(current);
    value.assign(static_cast<IUnknown*>(style.get()));
}

void getTextLocation(SchemaItem& item, tavo::GenericValue& value) { value.assign(lineOf(item).getTextLocation()); }
void getBeginArrow(SchemaItem& item, tavo::GenericValue& value) { value.assign(lineOf(item).getBeginArrow()); }
void getEndArrow(SchemaItem& item, tavo::GenericValue& value) { value.assign(lineOf(item).getEndArrow()); }

// A value without a line keeps the style.
void storeLineStyle(SchemaItem& item, const tavo::GenericValue& value) {
    if (auto style = queryLineStyleValue(value.getObject())) {
        tavo::TqLine chosen;
        style->getLine(chosen);
        lineOf(item).setLineStyle(chosen);
    }
}

// The number as it comes, without a range check; a value that is no number reads as 0.
std::int32_t numberOf(const tavo::GenericValue& value) { return static_cast<std::int32_t>(value.getNumeric()); }

void storeTextLocation(SchemaItem& item, const tavo::GenericValue& value) {
    lineOf(item).setTextLocation(numberOf(value));
}
void storeBeginArrow(SchemaItem& item, const tavo::GenericValue& value) { lineOf(item).setBeginArrow(numberOf(value)); }
void storeEndArrow(SchemaItem& item, const tavo::GenericValue& value) { lineOf(item).setEndArrow(numberOf(value)); }

// The editors: one that lacks the interfaces a list needs is left alone, unlocked too.
bool prepareLineStyleEditor(SchemaItem&, IUnknown* editor) {
    auto choices = tavo::queryInterface<IChoiceEditor>(editor);
    auto styles = tavo::queryInterface<ILineStyleEditor>(editor);
    if (!styles || !choices) return false;
    styles->setAllowedClasses({kConnectorLineClass});
    choices->setListRows(kLineStyleListRows);
    return true;
}

bool prepareTextLocationEditor(SchemaItem&, IUnknown* editor) {
    auto choices = tavo::queryInterface<IChoiceEditor>(editor);
    if (!choices) return false;
    choices->setChoiceFlags(1, 1);
    const std::pair<std::int32_t, const char*> locations[] = {{0, "IDS_PROPVAL_TEXTPOS_FIRST_SEGMENT"},
                                                              {1, "IDS_PROPVAL_TEXTPOS_CENTER_LINE"}};
    for (const auto& [value, textKey] : locations) {
        tavo::InterfacePtr<IValueList> list;
        choices->getChoiceList(list.put());
        addTextChoice(list.get(), value, loadModuleText(textKey));
    }
    return true;
}

// A head whose picture cannot be had is left out; the others still come.
template <std::int32_t ArrowChoice::*cell>
bool prepareArrowEditor(SchemaItem&, IUnknown* editor) {
    auto choices = tavo::queryInterface<IChoiceEditor>(editor);
    if (!choices) return false;
    choices->setChoiceFlags(1, 1);
    for (const ArrowChoice& arrow : kArrowChoices)
        addPictureChoice(editor, tavo::Value(static_cast<double>(arrow.value)), loadModuleText(arrow.textKey),
                         lineEndPicture(arrow.*cell).get());
    return true;
}

constexpr ItemPropertyRow kOwnRows[] = {
    {.id = LineItem::kLineStylePropertyIndex,
     .names = {u"Line", u"Линия"},
     .titleKey = "IDS_PROPERTY_LINESTYLE",
     .categoryKey = "IDS_PROP_CATEGORY_APPEARANCE",
     .describe = kindOneRecord,
     .type = typeIs<kLineStyleType>,
     .access = styleAccess,
     .get = getLineStyle,
     .set = storeAsOneStep<storeLineStyle>,
     .undoKey = "IDS_UNDO_CHANGE_LINE_STYLE",
     .prepareEditor = prepareLineStyleEditor},
    {.id = LineItem::kTextLocationPropertyIndex,
     .names = {u"TextLocation", u"ПоложениеТекста"},
     .titleKey = "IDS_PROP_TEXT_POS",
     .categoryKey = "IDS_PROP_CATEGORY_BEHAVIOR",
     .describe = kindOneRecord,
     .type = typeIs<propertytypes::kTextField>,
     .access = styleAccess,
     .get = getTextLocation,
     .set = storeAsOneStep<storeTextLocation>,
     .undoKey = "IDS_UNDO_CHANGE_TEXT_POS",
     .prepareEditor = prepareTextLocationEditor},
    {.id = LineItem::kBeginArrowPropertyIndex,
     .names = {u"BeginArrow", u"СтрелкаНачала"},
     .titleKey = "IDS_PROPERTY_BEGINARROW",
     .categoryKey = "IDS_PROP_CATEGORY_APPEARANCE",
     .describe = kindOneRecord,
     .type = typeIs<propertytypes::kTextField>,
     .access = arrowAccess,
     .get = getBeginArrow,
     .set = storeAsOneStep<storeBeginArrow>,
     .undoKey = "IDS_UNDO_CHANGE_LINE_CAP",
     .prepareEditor = prepareArrowEditor<&ArrowChoice::beginCell>},
    {.id = LineItem::kEndArrowPropertyIndex,
     .names = {u"EndArrow", u"СтрелкаКонца"},
     .titleKey = "IDS_PROPERTY_ENDARROW",
     .categoryKey = "IDS_PROP_CATEGORY_APPEARANCE",
     .describe = kindOneRecord,
     .type = typeIs<propertytypes::kTextField>,
     .access = arrowAccess,
     .get = getEndArrow,
     .set = storeAsOneStep<storeEndArrow>,
     .undoKey = "IDS_UNDO_CHANGE_LINE_CAP",
     .prepareEditor = prepareArrowEditor<&ArrowChoice::endCell>},
};
static_assert(isInIndexOrder<SchemaItem>(kOwnRows, SchemaItem::kCommonPropertyCount));
static_assert(SchemaItem::kCommonPropertyCount + std::size(kOwnRows) == LineItem::kPropertyCount);

// The common rows as a line shows them, then the line's own: a line has no back
// colour, alignments, picture placement or transparency, and its line colour has a
// title of its own.
std::vector<ItemPropertyRow> lineRows() {
    std::vector<ItemPropertyRow> rows(SchemaItem::commonPropertyRows().begin(), SchemaItem::commonPropertyRows().end());
    for (const std::int32_t index : {kBackColorProperty, kHorizontalAlignProperty, kVerticalAlignProperty,
                                     kPicturePlacementProperty, kTransparentProperty})
        rows[static_cast<std::size_t>(index)].access = neverOffered<SchemaItem>;
    rows[kLineColorProperty].titleKey = "IDS_PROP_LINE_COLOR";
    rows.insert(rows.end(), std::begin(kOwnRows), std::end(kOwnRows));
    return rows;
}

// What the comparison and the report read of the other item.
struct OtherLine {
    tavo::InterfacePtr<ILinePoints> points;
    tavo::InterfacePtr<ILineItem> line;
};

OtherLine otherLine(IUnknown* other) {
    return {tavo::queryInterface<ILinePoints>(other), tavo::queryInterface<ILineItem>(other)};
}

tavo::TqLine styleOf(ILinePoints& points) {
    tavo::TqLine style;
    points.getLineStyle(style);
    return style;
}

}  // namespace

tavo::InterfacePtr<IPictureProvider> queryLineStyleValue(IUnknown* object) {
    return tavo::queryInterface<IPictureProvider>(object);
}

void LineItem::getTypeName(orsa::BasicString& name) {
    name = loadModuleText(isDecorative() ? "IDS_CMD_DECORATIVE_LINE" : "IDS_CMD_CONNECTION_LINE");
}

std::span<const ItemPropertyRow> LineItem::propertyRows() {
    static const std::vector<ItemPropertyRow> rows = lineRows();
    return rows;
}

// --- comparison and difference report -------------------------------------------------------

bool LineItem::isEqualTo(IUnknown* other, IUnknown* comparer, const tavo::LocaleKeySet& languages) {
    if (!SchemaItem::isEqualTo(other, comparer, languages)) return false;
    const OtherLine them = otherLine(other);
    if (!them.points || !them.line) return false;
    tavo::TqLine mine;
    getLineStyle(mine);
    return mine == styleOf(*them.points) && getTextLocation() == them.line->getTextLocation() &&
           getBeginArrow() == them.line->getBeginArrow() && getEndArrow() == them.line->getEndArrow();
}

void LineItem::listDifferences(IUnknown* other, IUnknown* comparer, IUnknown* context,
                               const tavo::LocaleKeySet& languages, std::vector<DifferenceLine>& lines) {
    SchemaItem::listDifferences(other, comparer, context, languages, lines);
    auto collector = tavo::queryInterface<IDifferenceCollector>(comparer);
    const OtherLine them = otherLine(other);
    if (!collector || !them.points || !them.line) return;
    const auto differsLine = [&](const char* titleKey) {
        orsa::BasicString note;
        collector->getNoteText(0, note);
        lines.push_back({DifferenceLine::kLabel, loadModuleText(titleKey)});
        lines.push_back({DifferenceLine::kNote, std::move(note)});
    };
    tavo::TqLine mine;
    getLineStyle(mine);
    if (!(mine == styleOf(*them.points))) differsLine("IDS_LINE_STYLE");
    if (getTextLocation() != them.line->getTextLocation()) differsLine("IDS_STR_TEXT_POS");
    if (getBeginArrow() != them.line->getBeginArrow()) differsLine("IDS_PROP_BEGINARROW");
    if (getEndArrow() != them.line->getEndArrow()) differsLine("IDS_PROP_ENDARROW");
}

}  // namespace drafel
