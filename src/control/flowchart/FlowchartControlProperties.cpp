// The control's own properties in the property palette, shown while nothing is
// selected: the schema's background colour and grid, and the control's border,
// read-only state, availability, transparency and output, as the rows of the
// control's property list. Every change made there is one named undo step, recorded
// before anything changes.
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

#include "control/flowchart/FlowchartControl.h"

#include "services/appearance_service.h"
#include "services/property_editors.h"
#include "services/property_palette.h"
#include "tavo/generic_value.h"
#include "tavo/value_objects.h"

#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "foundation/PaletteEditorLock.h"
#include "foundation/PictureChoices.h"
#include "foundation/PropertyRow.h"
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

// The palette's number for a yes/no value offered as a check box.
constexpr std::int32_t kCheckBoxOption = 4;

// The platform's value type of a border.
constexpr GUID kBorderType = com::guid("CA2DBC36-153A-4A3D-AA57-E12558ABEDEF");

struct OutputChoice {
    std::int32_t value;
    const char* textKey;
};
constexpr OutputChoice kOutputChoices[] = {
    {0, "IDS_USEOUTPUT_AUTO"}, {1, "IDS_USEOUTPUT_ENABLE"}, {2, "IDS_USEOUTPUT_DISABLE"}};

// A palette number as the int32 the schema keeps; one beyond int32 is held at its
// limit rather than wrapped.
std::int32_t toInt32(double number) {
    if (std::isnan(number)) return 0;
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(number < low ? low : number > high ? high : number);
}


}  // namespace

// The rows of the control's property list and what they run. A friend of the
// control: the border colour and the announcements of a change reach the window
// base's own state.
class ControlPropertyRows {
  public:
    using Row = PropertyRow<FlowchartControl>;

    static const Row kRows[kControlPropertyCount];

    static PropertyList<FlowchartControl> list() { return PropertyList<FlowchartControl>(kRows); }

  private:

    // --- palette codes beside the shared builder's ---------------------------------------
    static void gridEnabledRecord(PaletteRecord& record) { record.groupOption = kCheckBoxOption; }
    // The two steps show as one group.
    static void gridStepRecord(PaletteRecord& record) {
        record.group = loadModuleText("IDS_KPROP_GROUP_NAME_GRIDSTEP");
        record.groupSize = 2;
        record.groupOption = kCheckBoxOption;
    }
    static void flagRecord(PaletteRecord& record) {
        record.percent = 100;
        record.defaultValue = tavo::Value(2.0);
        record.groupOption = kCheckBoxOption;
    }
    static void transparentRecord(PaletteRecord& record) {
        record.kind = 1;
        record.defaultValue = tavo::Value(2.0);
        record.groupOption = kCheckBoxOption;
    }

    // --- access ---------------------------------------------------------------------------
    // The grid of a schema: not offered without one outside a flowchart; shown but
    // not editable while the grid is off.
    static std::int32_t gridAccess(FlowchartControl& c) {
        if (!hasSchema(c)) return kPropertyHidden;
        return c.isGridEnabled() ? kPropertyEditable : kPropertyReadOnly;
    }
    // The control's own appearance is the form designer's (mode 0) to change.
    static std::int32_t designerAccess(FlowchartControl& c) {
        if (c.getMode() != 0 || c.schemaPropertiesOnEmptySelection) return kPropertyHidden;
        return kPropertyEditable;
    }

    // --- values ---------------------------------------------------------------------------
    template <std::int32_t colourIndex>
    static void getColour(FlowchartControl& c, tavo::GenericValue& value) {
        tavo::Color colour;
        c.getColor(colourIndex, colour);
        c.makeColorValue(colour, value);
    }
    static void getGridEnabled(FlowchartControl& c, tavo::GenericValue& value) { value.assign(c.isGridEnabled()); }
    template <std::int32_t tavo::Size::*side>
    static void getGridStep(FlowchartControl& c, tavo::GenericValue& value) {
        tavo::Size step;
        c.getGridStepSize(step);
        value.assign(step.*side);
    }
    static void getDrawGridMode(FlowchartControl& c, tavo::GenericValue& value) { value.assign(c.getDrawGridMode()); }
    static void getReadOnly(FlowchartControl& c, tavo::GenericValue& value) { value.assign(c.readOnly); }
    static void getEnabled(FlowchartControl& c, tavo::GenericValue& value) { value.assign(c.ControlBase::isEnabled()); }
    static void getTransparent(FlowchartControl& c, tavo::GenericValue& value) {
        value.assign(c.ControlBase::isTransparent());
    }
    static void getOutput(FlowchartControl& c, tavo::GenericValue& value) { value.assign(c.useOutput); }

    // --- editors: the control locks every one afterwards when it is read-only ---------
    static bool prepareColourEditor(FlowchartControl& c, IUnknown* editor) {
        if (auto colours = tavo::queryInterface<IPropertyEditor>(editor))
            colours->setStyleProvider(c.getContextObject());
        return true;
    }
    static bool prepareGridStepEditor(FlowchartControl&, IUnknown* editor) {
        auto valueEditor = tavo::queryInterface<IChoiceEditor>(editor);
        if (!valueEditor) return true;
        valueEditor->setFirstFlag(true);
        valueEditor->setMode(2);
        valueEditor->setLayoutPair(2, 0);
        tavo::GenericValue one;
        one.assign(std::int32_t{1});
        valueEditor->setIntegerValue(one);
        valueEditor->setFurtherFlag(true);
        return true;
    }
    static bool prepareDrawGridModeEditor(FlowchartControl& c, IUnknown* editor) {
        if (auto valueEditor = tavo::queryInterface<IChoiceEditor>(editor)) valueEditor->setChoiceFlags(1, 1);
        c.fillDrawGridChoices(editor);
        return true;
    }
    static bool prepareOutputEditor(FlowchartControl&, IUnknown* editor) {
        auto valueEditor = tavo::queryInterface<IChoiceEditor>(editor);
        if (!valueEditor) return true;
        valueEditor->setChoiceFlags(1, 1);
        tavo::InterfacePtr<IValueList> list;
        valueEditor->getChoiceList(list.put());
        if (list)
            for (const OutputChoice& choice : kOutputChoices)
                addTextChoice(list.get(), choice.value, loadModuleText(choice.textKey));
        return true;
    }

    // --- setters ----------------------------------------------------------------------------
    // The background and the grid are the schema's: without one outside a flowchart a
    // change of them is accepted and nothing happens.
    static bool hasSchema(FlowchartControl& c) { return c.getCurrentSchema() || c.flowchartMode; }
    static void recordStep(FlowchartControl& c, const char* undoKey) {
        c.ownerPart.pushUndoSnapshot(loadModuleText(undoKey));
    }

    // A value without a colour still applies the default one, and answers false.
    static bool setBackColour(FlowchartControl& c, const tavo::GenericValue& value, const char* undoKey) {
        if (!hasSchema(c)) return true;
        recordStep(c, undoKey);
        tavo::Color colour;
        const bool read = c.readColorValue(value, colour);
        c.setColor(visual::kBackColor, colour);
        tavo::InterfacePtr<IUnknown> object;
        if (IGraphicalSchema* current = c.getCurrentSchema()) current->getViewProperties(object.put());
        tavo::InterfacePtr<IViewProperties> properties;
        queryViewProperties(properties, object);
        if (properties) properties->setColor(0, colour);
        // The items take their back colour from the style context again.
        for (const auto& item : c.items)
            if (item) item->attachObject(c.getContextObject(), kStyleContextObjectKind);
        c.updateCommandState();
        return read;
    }

    static bool setGridEnabled(FlowchartControl& c, const tavo::GenericValue& value, const char* undoKey) {
        if (!hasSchema(c)) return true;
        const bool enabled = value.getBoolean();
        if (enabled == c.isGridEnabled()) return true;
        recordStep(c, undoKey);
        c.setGridEnabled(enabled);
        c.ControlBase::redraw(false);
        c.propertyEvents.fireChanged();
        c.updateCommandState();
        return true;
    }

    // A value that is no number is refused; the step is kept as entered (the grid
    // itself uses a step below 1 as 1).
    template <std::int32_t tavo::Size::*side>
    static bool setGridStep(FlowchartControl& c, const tavo::GenericValue& value, const char* undoKey) {
        if (!hasSchema(c)) return true;
        if (!value.value().isNumber()) return false;
        const std::int32_t number = toInt32(value.getNumeric());
        tavo::Size step;
        c.getGridStepSize(step);
        if (number == step.*side) return true;
        recordStep(c, undoKey);
        step.*side = number;
        c.setGridStepSize(step);
        c.ControlBase::redraw(false);
        c.updateCommandState();
        return true;
    }

    static bool setDrawGridMode(FlowchartControl& c, const tavo::GenericValue& value, const char* undoKey) {
        if (!hasSchema(c)) return true;
        if (!value.value().isNumber()) return false;
        const std::int32_t number = toInt32(value.getNumeric());
        if (number == c.getDrawGridMode()) return true;
        recordStep(c, undoKey);
        c.setDrawGridMode(number);
        c.ControlBase::redraw(false);
        c.updateCommandState();
        return true;
    }

    // Without a border in the value nothing changes; the platform's border value offers
    // none to read.
    static bool setBorder(FlowchartControl&, const tavo::GenericValue&, const char*) { return true; }

    // The colour is the window base's own, changed without announcing it.
    static bool setBorderColour(FlowchartControl& c, const tavo::GenericValue& value, const char* undoKey) {
        recordStep(c, undoKey);
        tavo::Color colour;
        const bool read = c.readColorValue(value, colour);
        c.colors[FlowchartControl::colorSlot(visual::kBorderColor)] = colour;
        c.applyColor(visual::kBorderColor, nullptr);
        c.ControlBase::redraw(false);
        c.updateCommandState();
        return read;
    }

    static bool setReadOnly(FlowchartControl& c, const tavo::GenericValue& value, const char* undoKey) {
        const bool flag = value.getBoolean();
        if (flag == c.readOnly) return true;
        recordStep(c, undoKey);
        c.ownerPart.setReadOnly(flag);
        c.ControlBase::redraw(false);
        c.propertyEvents.fireChanged();
        c.ownerPart.onSelectionChanged(true);
        c.updateCommandState();
        return true;
    }

    // Recorded even when the value is the present one.
    static bool setEnabled(FlowchartControl& c, const tavo::GenericValue& value, const char* undoKey) {
        recordStep(c, undoKey);
        c.setEnabled(value.getBoolean());
        c.updateCommandState();
        return true;
    }

    // The palette offers this only in mode 0, where the transparency change records no
    // step of its own.
    static bool setTransparent(FlowchartControl& c, const tavo::GenericValue& value, const char*) {
        c.setTransparent(value.getBoolean());
        return true;
    }

    static bool setOutput(FlowchartControl& c, const tavo::GenericValue& value, const char* undoKey) {
        recordStep(c, undoKey);
        c.useOutput = toInt32(value.getNumeric());
        c.propertyEvents.fireOwnPropertyChanged(kOutputIndex);
        c.updateCommandState();
        return true;
    }
};

constexpr ControlPropertyRows::Row ControlPropertyRows::kRows[kControlPropertyCount] = {
    {.id = kBackColorIndex,
     .names = {u"BackColor", u"ЦветФона"},
     .titleKey = "IDS_PROP_SCHEMEBACKCOLOR",
     .categoryKey = "IDS_PROP_CATEGORY_APPEARANCE",
     .describe = kindOneRecord,
     .type = typeIs<propertytypes::kColor>,
     .access = alwaysEditable<FlowchartControl>,
     .get = getColour<visual::kBackColor>,
     .set = setBackColour,
     .undoKey = "IDS_UNDO_BACK_COLOR",
     .prepareEditor = prepareColourEditor},
    {.id = kGridEnabledIndex,
     .names = {u"GridEnabled", u"ИспользоватьСетку"},
     .titleKey = "IDS_PROP_GRIDENABLED",
     .categoryKey = "IDS_PROP_CATEGORY_EDITPARAMS",
     .describe = gridEnabledRecord,
     .type = typeIs<propertytypes::kCheckBox>,
     .access = alwaysEditable<FlowchartControl>,
     .get = getGridEnabled,
     .set = setGridEnabled,
     .undoKey = "IDS_UNDO_ENABLE_GRID"},
    {.id = kGridStepXIndex,
     .names = {u"GridHorizontalStep", u"ГоризонтальныйШагСетки"},
     .titleKey = "IDS_PROP_GRIDSTEPHOR",
     .categoryKey = "IDS_PROP_CATEGORY_EDITPARAMS",
     .describe = gridStepRecord,
     .type = typeIs<propertytypes::kTextField>,
     .access = gridAccess,
     .get = getGridStep<&tavo::Size::cx>,
     .set = setGridStep<&tavo::Size::cx>,
     .undoKey = "IDS_UNDO_HOR_GRID_STEP",
     .prepareEditor = prepareGridStepEditor},
    {.id = kGridStepYIndex,
     .names = {u"GridVerticalStep", u"ВертикальныйШагСетки"},
     .titleKey = "IDS_PROP_GRIDSTEPVER",
     .categoryKey = "IDS_PROP_CATEGORY_EDITPARAMS",
     .describe = gridStepRecord,
     .type = typeIs<propertytypes::kTextField>,
     .access = gridAccess,
     .get = getGridStep<&tavo::Size::cy>,
     .set = setGridStep<&tavo::Size::cy>,
     .undoKey = "IDS_UNDO_VER_GRID_STEP",
     .prepareEditor = prepareGridStepEditor},
    {.id = kDrawGridModeIndex,
     .names = {u"DrawGridMode", u"РежимОтрисовкиСетки"},
     .titleKey = "IDS_PROP_DRAWGRID_MODE",
     .categoryKey = "IDS_PROP_CATEGORY_EDITPARAMS",
     .type = typeIs<propertytypes::kTextField>,
     .access = gridAccess,
     .get = getDrawGridMode,
     .set = setDrawGridMode,
     .undoKey = "IDS_UNDO_DRAWGRID_MODE",
     .prepareEditor = prepareDrawGridModeEditor},
    // The platform offers no border value object to fill or read.
    {.id = kBorderIndex,
     .names = {u"Border", u"Рамка"},
     .titleKey = "IDS_PROP_BORDER",
     .categoryKey = "IDS_PROP_CATEGORY_APPEARANCE",
     .describe = kindOneRecord,
     .type = typeIs<kBorderType>,
     .access = designerAccess,
     .set = setBorder},
    {.id = kBorderColorIndex,
     .names = {u"BorderColor", u"ЦветРамки"},
     .titleKey = "IDS_PROP_BORDERCOLOR",
     .categoryKey = "IDS_PROP_CATEGORY_APPEARANCE",
     .describe = kindOneRecord,
     .type = typeIs<propertytypes::kColor>,
     .access = designerAccess,
     .get = getColour<visual::kBorderColor>,
     .set = setBorderColour,
     .undoKey = "IDS_UNDO_CHANGE_LINE_COLOR",
     .prepareEditor = prepareColourEditor},
    {.id = kReadOnlyIndex,
     .names = {u"ReadOnly", u"ТолькоПросмотр"},
     .titleKey = "IDS_PROP_READONLY",
     .categoryKey = "IDS_PROP_CATEGORY_GENERAL",
     .describe = flagRecord,
     .type = typeIs<propertytypes::kCheckBox>,
     .access = designerAccess,
     .get = getReadOnly,
     .set = setReadOnly,
     .undoKey = "IDS_UNDO_READONLY"},
    {.id = kEnabledIndex,
     .names = {u"Enabled", u"Доступность"},
     .titleKey = "IDS_PROP_ENABLE",
     .categoryKey = "IDS_PROP_CATEGORY_GENERAL",
     .describe = flagRecord,
     .type = typeIs<propertytypes::kCheckBox>,
     .access = designerAccess,
     .get = getEnabled,
     .set = setEnabled,
     .undoKey = "IDS_UNDO_ENABLE"},
    {.id = kTransparentIndex,
     .names = {u"Transparent", u"ПрозрачныйФон"},
     .titleKey = "IDS_PROP_TRANSPARENT",
     .categoryKey = "IDS_PROP_CATEGORY_APPEARANCE",
     .describe = transparentRecord,
     .type = typeIs<propertytypes::kCheckBox>,
     .access = designerAccess,
     .get = getTransparent,
     .set = setTransparent},
    {.id = kOutputIndex,
     .names = {u"Output", u"Вывод"},
     .titleKey = "IDS_PROP_USEOUTPUT",
     .categoryKey = "IDS_PROP_CATEGORY_USE",
     .type = typeIs<propertytypes::kTextField>,
     .access = designerAccess,
     .get = getOutput,
     .set = setOutput,
     .undoKey = "IDS_UNDO_CHANGE_USEOUTPUT",
     .prepareEditor = prepareOutputEditor},
};
static_assert(isInIndexOrder<FlowchartControl>(ControlPropertyRows::kRows));

void FlowchartControl::getTypeName(orsa::BasicString& name) {
    name = loadModuleText(ownerPart.isFlowchartMode() ? "IDS_FLOWCHART_TITLE" : "IDS_ROUTEMAP_PROP_TITLE");
}

std::int32_t FlowchartControl::getPropertyCount() { return ControlPropertyRows::list().count(); }

std::int32_t FlowchartControl::checkPropertyIndex(std::int32_t index) {
    return ControlPropertyRows::list().check(index);
}

void FlowchartControl::getPropertyDescriptor(std::int32_t index, PaletteRecord& record) {
    ControlPropertyRows::list().describe(index, record);
}

void FlowchartControl::getPropertyType(std::int32_t index, GUID& type) {
    ControlPropertyRows::list().getType(index, type);
}

void FlowchartControl::getPropertyValueList(std::int32_t index, IUnknown* editor) {
    if (!editor || !ControlPropertyRows::list().prepareEditor(*this, index, editor)) return;
    if (ownerPart.isReadOnly() || ControlBase::isLocked()) lockPaletteEditor(editor);
}

// Nothing is offered while the form has locked the control.
std::int32_t FlowchartControl::getPropertyAccess(std::int32_t index) {
    if (ControlBase::isLocked()) return kPropertyHidden;
    return ControlPropertyRows::list().access(*this, index);
}

void FlowchartControl::getPropertyValue(std::int32_t index, tavo::GenericValue& value) {
    ControlPropertyRows::list().getValue(*this, index, value);
}

bool FlowchartControl::setPropertyValue(std::int32_t index, const tavo::GenericValue& value) {
    return ControlPropertyRows::list().setValue(*this, index, value);
}

}  // namespace drafel
