// DecorationItem: the property list, the common properties followed by Picture,
// picture stretch and Shape, each change of those an undo step of its own.
#include "services/property_editors.h"
#include "services/property_palette.h"
#include "tavo/generic_value.h"
#include "tavo/value_objects.h"

#include "interfaces/ISchemaOwner.h"
#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "foundation/PropertyDescriptorBuilder.h"
#include "items/CommonProperties.h"
#include "items/DecorationItem.h"

namespace drafel {

namespace {

// The platform's standard properties behind Picture and picture stretch.
constexpr std::int32_t kStandardPictureStretch = 9;
constexpr std::int32_t kStandardPicture = 10;

// Rows the open shape list shows: all fourteen shapes at once.
constexpr std::int32_t kShapeListRows = 20;

constexpr tavo::TermPair kPictureNames{u"Picture", u"Картинка"};
constexpr tavo::TermPair kShapeNames{u"Shape", u"Фигура"};

bool isOwnProperty(std::int32_t index) {
    return index >= DecorationItem::kPicturePropertyIndex && index <= DecorationItem::kShapePropertyIndex;
}

tavo::InterfacePtr<IValueList> newValueList() {
    tavo::InterfacePtr<IValueList> list;
    createValueList(list);
    return list;
}

const char* undoStepOf(std::int32_t index) {
    switch (index) {
        case DecorationItem::kPicturePropertyIndex: return "IDS_UNDO_CHANGE_PICTURE";
        case DecorationItem::kStretchPropertyIndex: return "IDS_UNDO_CHANGE_STRETCH_STYLE";
        default: return "IDS_UNDO_SHAPE";
    }
}

}  // namespace

void DecorationItem::getTypeName(orsa::BasicString& name) { name = loadModuleText("IDS_CMD_DECORATION"); }

std::int32_t DecorationItem::getPropertyCount() { return kPropertyCount; }

std::int32_t DecorationItem::checkPropertyIndex(std::int32_t index) {
    return static_cast<std::uint32_t>(index) < static_cast<std::uint32_t>(kPropertyCount) ? index : -1;
}

void DecorationItem::getPropertyDescriptor(std::int32_t index, PaletteRecord& record) {
    switch (index) {
        case kPicturePropertyIndex:
            buildPropertyDescriptor(record, loadModuleText("IDS_PROP_PICTURE"),
                                    loadModuleText("IDS_PROP_CATEGORY_APPEARANCE"), &kPictureNames);
            record.kind = 1;
            return;
        case kStretchPropertyIndex:
            // The platform's own picture-stretch property, listed among the appearance ones.
            if (auto list = newValueList()) list->describeProperty(kStandardPictureStretch, record);
            record.category = loadModuleText("IDS_PROP_CATEGORY_APPEARANCE");
            record.typeId = GUID{};
            return;
        case kShapePropertyIndex:
            buildPropertyDescriptor(record, loadModuleText("IDS_PROP_SHAPE"),
                                    loadModuleText("IDS_PROP_CATEGORY_APPEARANCE"), &kShapeNames);
            record.kind = 1;
            return;
        default: SchemaItem::getPropertyDescriptor(index, record);
    }
}

void DecorationItem::getPropertyType(std::int32_t index, GUID& type) {
    switch (index) {
        case kPicturePropertyIndex:
            if (auto list = newValueList()) list->getValueType(kStandardPicture, type);
            return;
        case kStretchPropertyIndex:
            if (auto list = newValueList()) list->getValueType(kStandardPictureStretch, type);
            return;
        case kShapePropertyIndex: type = propertytypes::kTextField; return;
        default: SchemaItem::getPropertyType(index, type);
    }
}

void DecorationItem::getPropertyValueList(std::int32_t index, IUnknown* editor) {
    if (!isOwnProperty(index)) {
        SchemaItem::getPropertyValueList(index, editor);
        return;
    }
    tavo::InterfacePtr<ISchemaContext> context;
    getSchemaContext(context);
    switch (index) {
        case kPicturePropertyIndex:
            if (auto list = newValueList())
                list->setupEditor(kStandardPicture, editor, context.get(), 0, getDecorationObject().get());
            if (auto options = tavo::queryInterface<IPictureEditorOptions>(editor)) options->setOption(1);
            break;
        case kStretchPropertyIndex:
            if (auto list = newValueList()) list->setupEditor(kStandardPictureStretch, editor, context.get(), 0, nullptr);
            break;
        default:
            // An editor that offers no choices is left as it is, unlocked as well.
            if (!tavo::queryInterface<IChoiceEditor>(editor)) return;
            fillShapeChoices(editor);
    }
    lockEditorIfReadOnly(editor);
}

// The fourteen shapes in the list's own order, each with its text and picture; a
// shape whose picture could not be had is offered without one.
void DecorationItem::fillShapeChoices(IUnknown* editor) {
    auto choices = tavo::queryInterface<IChoiceEditor>(editor);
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
        choice->setPicture(shapePicture(shape.pictureSlot));
        if (list) list->addItem(choice.get());
    }
}

std::int32_t DecorationItem::getPropertyAccess(std::int32_t index) {
    if (!isOwnProperty(index)) return SchemaItem::getPropertyAccess(index);
    ItemHost* host = owner();
    if (!host) return kPropertyEditable;
    ISchemaOwner* schema = host->schemaOwner();
    if ((schema && schema->isFlowchartMode()) || host->isDocumentMode()) return kPropertyEditable;
    return kPropertyShown;
}

void DecorationItem::getPropertyValue(std::int32_t index, tavo::GenericValue& value) {
    switch (index) {
        case kPicturePropertyIndex: {
            tavo::InterfacePtr<IPictureValue> picture;
            createPictureValue(picture);
            if (!picture) return;
            tavo::TqPicture current;
            getPictureValue(current);
            picture->setPicture(current);
            value.assign(static_cast<IUnknown*>(picture.get()));
            return;
        }
        case kStretchPropertyIndex: value.assign(static_cast<int>(getPictureStretch())); return;
        case kShapePropertyIndex: value.assign(static_cast<int>(getShape())); return;
        default: SchemaItem::getPropertyValue(index, value);
    }
}

bool DecorationItem::setPropertyValue(std::int32_t index, const tavo::GenericValue& value) {
    if (index >= kPropertyCount) return false;
    if (!isOwnProperty(index)) return SchemaItem::setPropertyValue(index, value);
    ItemHost* host = owner();
    if (host) host->pushUndoSnapshot(loadModuleText(undoStepOf(index)));
    // A value that is no number reads as 0.
    const auto number = static_cast<std::int32_t>(value.getNumeric());
    switch (index) {
        case kPicturePropertyIndex:
            if (auto picture = tavo::queryInterface<IPictureValue>(value.getObject())) {
                tavo::TqPicture chosen;
                picture->getPicture(chosen);
                setPictureValue(chosen);
            }
            break;
        case kStretchPropertyIndex: setPictureStretch(number); break;
        default: setShape(number);
    }
    if (host) {
        host->redraw(0);
        host->updateCommandState();
    }
    return true;
}

}  // namespace drafel
