// DecorationItem: the property list, the common rows followed by Picture, picture
// stretch and Shape, each change of those an undo step of its own.
#include <vector>

#include "services/property_editors.h"
#include "services/property_palette.h"
#include "tavo/generic_value.h"
#include "tavo/value_objects.h"

#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "items/CommonProperties.h"
#include "items/DecorationItem.h"

namespace drafel {

namespace {

// Rows the open shape list shows: all fourteen shapes at once.
constexpr std::int32_t kShapeListRows = 20;

// The rows below are listed by the decoration alone.
DecorationItem& decorationOf(SchemaItem& item) { return static_cast<DecorationItem&>(item); }

void getStretch(SchemaItem& item, tavo::GenericValue& value) {
    value.assign(static_cast<int>(item.getPictureStretch()));
}

void getShape(SchemaItem& item, tavo::GenericValue& value) {
    value.assign(static_cast<int>(decorationOf(item).getShape()));
}

// A value that is no number reads as 0.
void storeStretch(SchemaItem& item, const tavo::GenericValue& value) {
    item.setPictureStretch(static_cast<std::int32_t>(value.getNumeric()));
}

void storeShape(SchemaItem& item, const tavo::GenericValue& value) {
    decorationOf(item).setShape(static_cast<std::int32_t>(value.getNumeric()));
}

// The platform's picture editor, with the languages of the item's schema and the
// decoration's service object.
bool preparePictureEditor(SchemaItem& item, IUnknown* editor) {
    tavo::InterfacePtr<ISchemaContext> context;
    item.getSchemaContext(context);
    setupStandardEditor(kStandardPicture, editor, context.get(), decorationOf(item).getDecorationObject().get());
    if (auto options = tavo::queryInterface<IPictureEditorOptions>(editor)) options->setOption(1);
    return true;
}

bool prepareStretchEditor(SchemaItem& item, IUnknown* editor) {
    tavo::InterfacePtr<ISchemaContext> context;
    item.getSchemaContext(context);
    setupStandardEditor(kStandardPictureStretch, editor, context.get(), nullptr);
    return true;
}

// The fourteen shapes in the list's own order, each with its text and picture; a
// shape whose picture could not be had is offered without one. An editor that offers
// no choices is left as it is, unlocked as well.
bool prepareShapeEditor(SchemaItem& item, IUnknown* editor) {
    auto choices = tavo::queryInterface<IChoiceEditor>(editor);
    if (!choices) return false;
    choices->setListRows(kShapeListRows);
    choices->setChoiceFlags(1, 1);
    tavo::InterfacePtr<IValueList> list;
    choices->getChoiceList(list.put());
    for (const std::int32_t code : kShapeChoiceOrder) {
        tavo::InterfacePtr<IPictureChoice> choice;
        createPictureChoice(choice);
        auto described = tavo::queryInterface<IStyleChoiceList>(choice.get());
        if (!described) continue;
        const DecorationShapeInfo& shape = kDecorationShapes[static_cast<std::size_t>(code)];
        described->setValue(tavo::Value(static_cast<double>(code)));
        described->setText(loadModuleText(shape.textKey));
        choice->setPicture(decorationOf(item).shapePicture(shape.pictureSlot));
        if (list) list->addItem(choice.get());
    }
    return true;
}

constexpr ItemPropertyRow kOwnRows[] = {
    {.id = DecorationItem::kPicturePropertyIndex,
     .names = {u"Picture", u"Картинка"},
     .titleKey = "IDS_PROP_PICTURE",
     .categoryKey = "IDS_PROP_CATEGORY_APPEARANCE",
     .describe = kindOneRecord,
     .type = typedByPlatform<kStandardPicture>,
     .access = appearanceAccess,
     .get = getPictureProperty,
     .set = storeAsOneStep<storePictureProperty>,
     .undoKey = "IDS_UNDO_CHANGE_PICTURE",
     .prepareEditor = preparePictureEditor},
    {.id = DecorationItem::kStretchPropertyIndex,
     .describe = pictureStretchRecord,
     .type = typedByPlatform<kStandardPictureStretch>,
     .access = appearanceAccess,
     .get = getStretch,
     .set = storeAsOneStep<storeStretch>,
     .undoKey = "IDS_UNDO_CHANGE_STRETCH_STYLE",
     .prepareEditor = prepareStretchEditor},
    {.id = DecorationItem::kShapePropertyIndex,
     .names = {u"Shape", u"Фигура"},
     .titleKey = "IDS_PROP_SHAPE",
     .categoryKey = "IDS_PROP_CATEGORY_APPEARANCE",
     .describe = kindOneRecord,
     .type = typeIs<propertytypes::kTextField>,
     .access = appearanceAccess,
     .get = getShape,
     .set = storeAsOneStep<storeShape>,
     .undoKey = "IDS_UNDO_SHAPE",
     .prepareEditor = prepareShapeEditor},
};
static_assert(isInIndexOrder<SchemaItem>(kOwnRows, SchemaItem::kCommonPropertyCount));
static_assert(SchemaItem::kCommonPropertyCount + std::size(kOwnRows) == DecorationItem::kPropertyCount);

// The common rows, then the decoration's own.
std::vector<ItemPropertyRow> decorationRows() {
    std::vector<ItemPropertyRow> rows(SchemaItem::commonPropertyRows().begin(), SchemaItem::commonPropertyRows().end());
    rows.insert(rows.end(), std::begin(kOwnRows), std::end(kOwnRows));
    return rows;
}

}  // namespace

void DecorationItem::getTypeName(orsa::BasicString& name) { name = loadModuleText("IDS_CMD_DECORATION"); }

std::span<const ItemPropertyRow> DecorationItem::propertyRows() {
    static const std::vector<ItemPropertyRow> rows = decorationRows();
    return rows;
}

}  // namespace drafel
