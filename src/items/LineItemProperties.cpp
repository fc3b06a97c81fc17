// LineItem: the property list — the common properties a line shows, then its line
// style, label place and the two arrows, each change of those an undo step of its
// own — and the line's part of the comparison and the difference report.
#include "services/picture_service.h"
#include "services/property_editors.h"
#include "services/property_palette.h"
#include "services/comparison.h"
#include "tavo/generic_value.h"
#include "tavo/value_objects.h"

#include "interfaces/ISchemaOwner.h"
#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "foundation/PictureChoices.h"
#include "foundation/PropertyDescriptorBuilder.h"
#include "foundation/ServiceGetters.h"
#include "items/CommonProperties.h"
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

constexpr tavo::TermPair kLineColorNames{u"LineColor", u"ЦветЛинии"};
constexpr tavo::TermPair kLineStyleNames{u"Line", u"Линия"};
constexpr tavo::TermPair kTextLocationNames{u"TextLocation", u"ПоложениеТекста"};
constexpr tavo::TermPair kBeginArrowNames{u"BeginArrow", u"СтрелкаНачала"};
constexpr tavo::TermPair kEndArrowNames{u"EndArrow", u"СтрелкаКонца"};

bool isOwnProperty(std::int32_t index) {
    return index >= LineItem::kLineStylePropertyIndex && index < LineItem::kPropertyCount;
}

const char* undoStepOf(std::int32_t index) {
    switch (index) {
        case LineItem::kLineStylePropertyIndex: return "IDS_UNDO_CHANGE_LINE_STYLE";
        case LineItem::kTextLocationPropertyIndex: return "IDS_UNDO_CHANGE_TEXT_POS";
        default: return "IDS_UNDO_CHANGE_LINE_CAP";
    }
}

void describe(PaletteRecord& record, const char* titleKey, const char* categoryKey, const tavo::TermPair& names) {
    buildPropertyDescriptor(record, loadModuleText(titleKey), loadModuleText(categoryKey), &names);
    record.kind = 1;
}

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

// A choice shown by its text alone.
void addTextChoice(IChoiceEditor& editor, std::int32_t value, const orsa::BasicString& text) {
    tavo::InterfacePtr<IPictureChoice> choice;
    createPictureChoice(choice);
    auto described = tavo::queryInterface<IStyleChoiceList>(choice.get());
    if (!described) return;
    described->setValue(tavo::Value(static_cast<double>(value)));
    described->setText(text);
    tavo::InterfacePtr<IValueList> list;
    editor.getChoiceList(list.put());
    if (list) list->addItem(choice.get());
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

std::int32_t LineItem::getPropertyCount() { return kPropertyCount; }

std::int32_t LineItem::checkPropertyIndex(std::int32_t index) {
    return static_cast<std::uint32_t>(index) < static_cast<std::uint32_t>(kPropertyCount) ? index : -1;
}

void LineItem::getPropertyDescriptor(std::int32_t index, PaletteRecord& record) {
    switch (index) {
        case kLineColorProperty:
            describe(record, "IDS_PROP_LINE_COLOR", "IDS_PROP_CATEGORY_APPEARANCE", kLineColorNames);
            return;
        case kLineStylePropertyIndex:
            describe(record, "IDS_PROPERTY_LINESTYLE", "IDS_PROP_CATEGORY_APPEARANCE", kLineStyleNames);
            return;
        case kTextLocationPropertyIndex:
            describe(record, "IDS_PROP_TEXT_POS", "IDS_PROP_CATEGORY_BEHAVIOR", kTextLocationNames);
            return;
        case kBeginArrowPropertyIndex:
            describe(record, "IDS_PROPERTY_BEGINARROW", "IDS_PROP_CATEGORY_APPEARANCE", kBeginArrowNames);
            return;
        case kEndArrowPropertyIndex:
            describe(record, "IDS_PROPERTY_ENDARROW", "IDS_PROP_CATEGORY_APPEARANCE", kEndArrowNames);
            return;
        default: SchemaItem::getPropertyDescriptor(index, record);
    }
}

void LineItem::getPropertyType(std::int32_t index, GUID& type) {
    if (index == kLineStylePropertyIndex) type = kLineStyleType;
    else if (isOwnProperty(index)) type = propertytypes::kTextField;
    else SchemaItem::getPropertyType(index, type);
}

void LineItem::getPropertyValueList(std::int32_t index, IUnknown* editor) {
    if (!isOwnProperty(index)) {
        SchemaItem::getPropertyValueList(index, editor);
        return;
    }
    auto choices = tavo::queryInterface<IChoiceEditor>(editor);
    if (index == kLineStylePropertyIndex) {
        auto styles = tavo::queryInterface<ILineStyleEditor>(editor);
        if (!styles || !choices) return;
        styles->setAllowedClasses({kConnectorLineClass});
        choices->setListRows(kLineStyleListRows);
    } else {
        if (!choices) return;
        choices->setChoiceFlags(1, 1);
        if (index == kTextLocationPropertyIndex) {
            addTextChoice(*choices, 0, loadModuleText("IDS_PROPVAL_TEXTPOS_FIRST_SEGMENT"));
            addTextChoice(*choices, 1, loadModuleText("IDS_PROPVAL_TEXTPOS_CENTER_LINE"));
        } else {
            // A head whose picture cannot be had is left out; the others still come.
            for (const ArrowChoice& arrow : kArrowChoices) {
                const std::int32_t cell = index == kBeginArrowPropertyIndex ? arrow.beginCell : arrow.endCell;
                addPictureChoice(editor, tavo::Value(static_cast<double>(arrow.value)), loadModuleText(arrow.textKey),
                                 lineEndPicture(cell).get());
            }
        }
    }
    lockEditorIfReadOnly(editor);
}

std::int32_t LineItem::getPropertyAccess(std::int32_t index) {
    switch (index) {
        case kBackColorProperty:
        case kHorizontalAlignProperty:
        case kVerticalAlignProperty:
        case kPicturePlacementProperty:
        case kTransparentProperty:
            return kPropertyHidden;
        default: break;
    }
    if (!isOwnProperty(index)) return SchemaItem::getPropertyAccess(index);
    // A connection line takes its arrows from the route map, not from the user.
    if ((index == kBeginArrowPropertyIndex || index == kEndArrowPropertyIndex) && !isDecorative())
        return kPropertyHidden;
    ItemHost* host = owner();
    if (!host) return kPropertyEditable;
    ISchemaOwner* schema = host->schemaOwner();
    if ((schema && schema->isFlowchartMode()) || host->isFlowchartOrDocumentMode()) return kPropertyEditable;
    return kPropertyShown;
}

void LineItem::getPropertyValue(std::int32_t index, tavo::GenericValue& value) {
    switch (index) {
        case kLineStylePropertyIndex: {
            tavo::InterfacePtr<IPictureProvider> style;
            createPictureProvider(style);
            if (!style) return;
            tavo::TqLine current;
            getLineStyle(current);
            style->setLine(current);
            value.assign(static_cast<IUnknown*>(style.get()));
            return;
        }
        case kTextLocationPropertyIndex: value.assign(getTextLocation()); return;
        case kBeginArrowPropertyIndex: value.assign(getBeginArrow()); return;
        case kEndArrowPropertyIndex: value.assign(getEndArrow()); return;
        default: SchemaItem::getPropertyValue(index, value);
    }
}

bool LineItem::setPropertyValue(std::int32_t index, const tavo::GenericValue& value) {
    if (index >= kPropertyCount) return false;
    if (!isOwnProperty(index)) return SchemaItem::setPropertyValue(index, value);
    ItemHost* host = owner();
    if (host) host->pushUndoSnapshot(loadModuleText(undoStepOf(index)));
    const auto number = static_cast<std::int32_t>(value.getNumeric());
    switch (index) {
        case kLineStylePropertyIndex:
            if (auto style = queryLineStyleValue(value.getObject())) {
                tavo::TqLine chosen;
                style->getLine(chosen);
                setLineStyle(chosen);
            }
            break;
        case kTextLocationPropertyIndex: setTextLocation(number); break;
        case kBeginArrowPropertyIndex: setBeginArrow(number); break;
        default: setEndArrow(number);
    }
    if (host) {
        host->redraw(0);
        host->updateCommandState();
    }
    return true;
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
