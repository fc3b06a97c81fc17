// The control's own properties in the property palette, shown while nothing is
// selected: the schema's background colour and grid, and the control's border,
// read-only state, availability, transparency and output. Every change made there is
// one named undo step, recorded before anything changes.
#include <cmath>
#include <cstdint>
#include <limits>

#include "control/flowchart/FlowchartControl.h"

#include "services/appearance_service.h"
#include "services/property_editors.h"
#include "services/property_palette.h"
#include "tavo/generic_value.h"
#include "tavo/value_objects.h"

#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "foundation/PropertyDescriptorBuilder.h"
#include "items/CommonProperties.h"

namespace drafel {

namespace {

enum ControlProperty : std::int32_t {
    kBackColorIndex = 0,
    kGridEnabledIndex = 1,
    kGridStepXIndex = 2,
    kGridStepYIndex = 3,
    kDrawGridModeIndex = 4,
    kBorderIndex = 5,
    kBorderColorIndex = 6,
    kReadOnlyIndex = 7,
    kEnabledIndex = 8,
    kTransparentIndex = 9,
    kOutputIndex = 10,
};
constexpr std::int32_t kControlPropertyCount = 11;

// The palette's access codes as the control answers them: a grid setting is shown
// but not editable while the grid is off.
constexpr std::int32_t kAccessHidden = 0;
constexpr std::int32_t kAccessReadOnly = 1;
constexpr std::int32_t kAccessEditable = 3;

// The palette's number for a yes/no value offered as a check box.
constexpr std::int32_t kCheckBoxOption = 4;

// The platform's value type of a border.
constexpr GUID kBorderType = com::guid("CA2DBC36-153A-4A3D-AA57-E12558ABEDEF");

struct PropertyText {
    tavo::TermPair names;
    const char* titleKey;
    const char* categoryKey;
    GUID type;
};

constexpr PropertyText kPropertyTexts[kControlPropertyCount] = {
    {{u"BackColor", u"ЦветФона"}, "IDS_PROP_SCHEMEBACKCOLOR", "IDS_PROP_CATEGORY_APPEARANCE", propertytypes::kColor},
    {{u"GridEnabled", u"ИспользоватьСетку"}, "IDS_PROP_GRIDENABLED", "IDS_PROP_CATEGORY_EDITPARAMS",
     propertytypes::kCheckBox},
    {{u"GridHorizontalStep", u"ГоризонтальныйШагСетки"}, "IDS_PROP_GRIDSTEPHOR", "IDS_PROP_CATEGORY_EDITPARAMS",
     propertytypes::kTextField},
    {{u"GridVerticalStep", u"ВертикальныйШагСетки"}, "IDS_PROP_GRIDSTEPVER", "IDS_PROP_CATEGORY_EDITPARAMS",
     propertytypes::kTextField},
    {{u"DrawGridMode", u"РежимОтрисовкиСетки"}, "IDS_PROP_DRAWGRID_MODE", "IDS_PROP_CATEGORY_EDITPARAMS",
     propertytypes::kTextField},
    {{u"Border", u"Рамка"}, "IDS_PROP_BORDER", "IDS_PROP_CATEGORY_APPEARANCE", kBorderType},
    {{u"BorderColor", u"ЦветРамки"}, "IDS_PROP_BORDERCOLOR", "IDS_PROP_CATEGORY_APPEARANCE", propertytypes::kColor},
    {{u"ReadOnly", u"ТолькоПросмотр"}, "IDS_PROP_READONLY", "IDS_PROP_CATEGORY_GENERAL", propertytypes::kCheckBox},
    {{u"Enabled", u"Доступность"}, "IDS_PROP_ENABLE", "IDS_PROP_CATEGORY_GENERAL", propertytypes::kCheckBox},
    {{u"Transparent", u"ПрозрачныйФон"}, "IDS_PROP_TRANSPARENT", "IDS_PROP_CATEGORY_APPEARANCE",
     propertytypes::kCheckBox},
    {{u"Output", u"Вывод"}, "IDS_PROP_USEOUTPUT", "IDS_PROP_CATEGORY_USE", propertytypes::kTextField},
};

struct OutputChoice {
    std::int32_t value;
    const char* textKey;
};
constexpr OutputChoice kOutputChoices[] = {
    {0, "IDS_USEOUTPUT_AUTO"}, {1, "IDS_USEOUTPUT_ENABLE"}, {2, "IDS_USEOUTPUT_DISABLE"}};

bool isProperty(std::int32_t index) { return index >= 0 && index < kControlPropertyCount; }
bool isGridProperty(std::int32_t index) { return index >= kGridStepXIndex && index <= kDrawGridModeIndex; }
bool needsSchema(std::int32_t index) { return index >= kBackColorIndex && index <= kDrawGridModeIndex; }

// A palette number as the int32 the schema keeps; one beyond int32 is held at its
// limit rather than wrapped.
std::int32_t toInt32(double number) {
    if (std::isnan(number)) return 0;
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(number < low ? low : number > high ? high : number);
}

// One entry of a choice list without a picture: its value and text.
void addTextChoice(IValueList* list, std::int32_t value, const orsa::BasicString& text) {
    tavo::InterfacePtr<IPictureChoice> choice;
    createPictureChoice(choice);
    auto described = tavo::queryInterface<IStyleChoiceList>(choice.get());
    if (!described) return;
    described->setValue(tavo::Value(static_cast<double>(value)));
    described->setText(text);
    list->addItem(choice.get());
}

}  // namespace

void FlowchartControl::getTypeName(orsa::BasicString& name) {
    name = loadModuleText(ownerPart.isFlowchartMode() ? "IDS_FLOWCHART_TITLE" : "IDS_ROUTEMAP_PROP_TITLE");
}

std::int32_t FlowchartControl::getPropertyCount() { return kControlPropertyCount; }

std::int32_t FlowchartControl::checkPropertyIndex(std::int32_t index) { return isProperty(index) ? index : -1; }

void FlowchartControl::getPropertyDescriptor(std::int32_t index, PaletteRecord& record) {
    if (!isProperty(index)) return;
    const PropertyText& text = kPropertyTexts[index];
    buildPropertyDescriptor(record, loadModuleText(text.titleKey), loadModuleText(text.categoryKey), &text.names);
    switch (index) {
        case kBackColorIndex:
        case kBorderIndex:
        case kBorderColorIndex: record.kind = 1; break;
        case kGridEnabledIndex: record.groupOption = kCheckBoxOption; break;
        case kGridStepXIndex:
        case kGridStepYIndex:
            // The two steps show as one group.
            record.group = loadModuleText("IDS_KPROP_GROUP_NAME_GRIDSTEP");
            record.groupSize = 2;
            record.groupOption = kCheckBoxOption;
            break;
        case kReadOnlyIndex:
        case kEnabledIndex:
            record.percent = 100;
            record.defaultValue = tavo::Value(2.0);
            record.groupOption = kCheckBoxOption;
            break;
        case kTransparentIndex:
            record.kind = 1;
            record.defaultValue = tavo::Value(2.0);
            record.groupOption = kCheckBoxOption;
            break;
        default: break;
    }
}

void FlowchartControl::getPropertyType(std::int32_t index, GUID& type) {
    if (isProperty(index)) type = kPropertyTexts[index].type;
}

void FlowchartControl::getPropertyValueList(std::int32_t index, IUnknown* editor) {
    if (!isProperty(index) || !editor) return;
    auto valueEditor = tavo::queryInterface<IChoiceEditor>(editor);
    switch (index) {
        case kBackColorIndex:
        case kBorderColorIndex:
            if (auto colours = tavo::queryInterface<IPropertyEditor>(editor))
                colours->setStyleProvider(getContextObject());
            break;
        case kGridStepXIndex:
        case kGridStepYIndex:
            if (valueEditor) {
                valueEditor->setFirstFlag(true);
                valueEditor->setMode(2);
                valueEditor->setLayoutPair(2, 0);
                tavo::GenericValue one;
                one.assign(std::int32_t{1});
                valueEditor->setIntegerValue(one);
                valueEditor->setFurtherFlag(true);
            }
            break;
        case kDrawGridModeIndex:
            if (valueEditor) valueEditor->setChoiceFlags(1, 1);
            fillDrawGridChoices(editor);
            break;
        case kOutputIndex:
            if (valueEditor) {
                valueEditor->setChoiceFlags(1, 1);
                tavo::InterfacePtr<IValueList> list;
                valueEditor->getChoiceList(list.put());
                if (list)
                    for (const OutputChoice& choice : kOutputChoices)
                        addTextChoice(list.get(), choice.value, loadModuleText(choice.textKey));
            }
            break;
        default: break;
    }
    if (!ownerPart.isReadOnly() && !ControlBase::isLocked()) return;
    if (valueEditor) {
        valueEditor->setReadOnly(true);
        return;
    }
    // Other editors are form controls; those that keep their own state say so.
    constexpr GUID kUnlockableEditor = com::guid("6EF2CFA1-A730-41DA-AD8F-DE1CAE96B0A3");
    void* unlockable = nullptr;
    if (SUCCEEDED(editor->QueryInterface(kUnlockableEditor, &unlockable)) && unlockable) {
        static_cast<IUnknown*>(unlockable)->Release();
        return;
    }
    if (auto control = tavo::queryInterface<IFormControl>(editor)) control->setReadOnly(true);
}

std::int32_t FlowchartControl::getPropertyAccess(std::int32_t index) {
    if (ControlBase::isLocked() || !isProperty(index)) return kAccessHidden;
    if (index == kBackColorIndex || index == kGridEnabledIndex) return kAccessEditable;
    if (isGridProperty(index)) {
        if (!getCurrentSchema() && !flowchartMode) return kAccessHidden;
        return isGridEnabled() ? kAccessEditable : kAccessReadOnly;
    }
    // The control's own appearance is the form designer's (mode 0) to change.
    if (getMode() != 0 || schemaPropertiesOnEmptySelection) return kAccessHidden;
    return kAccessEditable;
}

void FlowchartControl::getPropertyValue(std::int32_t index, tavo::GenericValue& value) {
    switch (index) {
        case kBackColorIndex: {
            tavo::Color colour;
            getColor(visual::kBackColor, colour);
            makeColorValue(colour, value);
            return;
        }
        case kGridEnabledIndex: value.assign(isGridEnabled()); return;
        case kGridStepXIndex:
        case kGridStepYIndex: {
            tavo::Size step;
            getGridStepSize(step);
            value.assign(index == kGridStepXIndex ? step.cx : step.cy);
            return;
        }
        case kDrawGridModeIndex: value.assign(getDrawGridMode()); return;
        case kBorderIndex: return;  // the platform offers no border value object to fill
        case kBorderColorIndex: {
            tavo::Color colour;
            getColor(visual::kBorderColor, colour);
            makeColorValue(colour, value);
            return;
        }
        case kReadOnlyIndex: value.assign(readOnly); return;
        case kEnabledIndex: value.assign(ControlBase::isEnabled()); return;
        case kTransparentIndex: value.assign(ControlBase::isTransparent()); return;
        case kOutputIndex: value.assign(useOutput); return;
        default: return;
    }
}

bool FlowchartControl::setPropertyValue(std::int32_t index, const tavo::GenericValue& value) {
    if (!isProperty(index)) return false;
    if (needsSchema(index) && !getCurrentSchema() && !flowchartMode) return true;
    const auto pushStep = [this](const char* key) { ownerPart.pushUndoSnapshot(loadModuleText(key)); };

    switch (index) {
        case kBackColorIndex: {
            pushStep("IDS_UNDO_BACK_COLOR");
            tavo::Color colour;
            // A value without a colour still applies the default one.
            const bool read = readColorValue(value, colour);
            setColor(visual::kBackColor, colour);
            tavo::InterfacePtr<IUnknown> object;
            if (IGraphicalSchema* current = getCurrentSchema()) current->getViewProperties(object.put());
            tavo::InterfacePtr<IViewProperties> properties;
            queryViewProperties(properties, object);
            if (properties) properties->setColor(0, colour);
            // The items take their back colour from the style context again.
            for (const auto& item : items)
                if (item) item->attachObject(getContextObject(), kStyleContextObjectKind);
            updateCommandState();
            return read;
        }
        case kGridEnabledIndex: {
            const bool enabled = value.getBoolean();
            if (enabled == isGridEnabled()) return true;
            pushStep("IDS_UNDO_ENABLE_GRID");
            setGridEnabled(enabled);
            ControlBase::redraw(false);
            propertyEvents.fireChanged();
            updateCommandState();
            return true;
        }
        case kGridStepXIndex:
        case kGridStepYIndex:
        case kDrawGridModeIndex: {
            if (!value.value().isNumber()) return false;
            const std::int32_t number = toInt32(value.getNumeric());
            tavo::Size step;
            getGridStepSize(step);
            if (index == kDrawGridModeIndex) {
                if (number == getDrawGridMode()) return true;
                pushStep("IDS_UNDO_DRAWGRID_MODE");
                setDrawGridMode(number);
            } else {
                std::int32_t& edited = index == kGridStepXIndex ? step.cx : step.cy;
                if (number == edited) return true;
                pushStep(index == kGridStepXIndex ? "IDS_UNDO_HOR_GRID_STEP" : "IDS_UNDO_VER_GRID_STEP");
                // Kept as entered; the grid itself uses a step below 1 as 1.
                edited = number;
                setGridStepSize(step);
            }
            ControlBase::redraw(false);
            updateCommandState();
            return true;
        }
        case kBorderIndex:
            // Without a border in the value nothing changes; the platform's border value
            // offers none to read.
            return true;
        case kBorderColorIndex: {
            pushStep("IDS_UNDO_CHANGE_LINE_COLOR");
            tavo::Color colour;
            const bool read = readColorValue(value, colour);
            colors[colorSlot(visual::kBorderColor)] = colour;
            applyColor(visual::kBorderColor, nullptr);
            ControlBase::redraw(false);
            updateCommandState();
            return read;
        }
        case kReadOnlyIndex: {
            const bool flag = value.getBoolean();
            if (flag == readOnly) return true;
            pushStep("IDS_UNDO_READONLY");
            ownerPart.setReadOnly(flag);
            ControlBase::redraw(false);
            propertyEvents.fireChanged();
            ownerPart.onSelectionChanged(true);
            updateCommandState();
            return true;
        }
        case kEnabledIndex:
            // Recorded even when the value is the present one.
            pushStep("IDS_UNDO_ENABLE");
            setEnabled(value.getBoolean());
            updateCommandState();
            return true;
        case kTransparentIndex:
            // The palette offers this only in mode 0, where the transparency change
            // records no step of its own.
            setTransparent(value.getBoolean());
            return true;
        default:  // kOutputIndex
            pushStep("IDS_UNDO_CHANGE_USEOUTPUT");
            useOutput = toInt32(value.getNumeric());
            propertyEvents.fireOwnPropertyChanged(kOutputIndex);
            updateCommandState();
            return true;
    }
}

}  // namespace drafel
