// The sixteen common properties of every item as the rows of its property list, and
// the item base's IPropertyProvider, which runs the rows its class lists. Every
// setter records its named undo step through the owner before it changes anything,
// so that the owner's snapshot holds the state before the edit; the owner folds the
// steps of as many consecutive calls as items are selected into one.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "schemamodel/schema_interfaces.h"
#include "services/property_editors.h"
#include "tavo/generic_value.h"
#include "tavo/names.h"
#include "tavo/text.h"
#include "tavo/value_objects.h"

#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "foundation/PictureChoices.h"
#include "foundation/ServiceGetters.h"
#include "interfaces/ISchemaOwner.h"
#include "items/CommonProperties.h"
#include "items/SchemaItem.h"

namespace drafel {

namespace {

// The title of the group that Left, Top, Width and Height form; it lives as long as
// the module is loaded.
const orsa::BasicString positionGroupName = u"Position";

// The step of a changed caption, which setting the same name again records as well.
constexpr const char* kTitleUndoKey = "IDS_UNDO_CHANGE_ITEM_TITLE";

// The picture placement choices, in value order 1 to 5.
struct PlacementChoice {
    // Only the key is kept here. The text is loaded through loadModuleText each time
    // fillPlacementChoices builds the list, so constructing this table needs no module resources.
    const char* textKey;
    // The path part of a tqres URL, which loadPlacementPictures puts together when the pictures
    // are first needed.
    const char16_t* picturePath;
};

// The position in the array decides the stored value: entry i is offered as i + 1, so the third
// entry, at index 2, stands for placement 3. Reordering the entries would change what existing
// values mean. The size comes from the same constant that bounds the two loops at the end of the
// file, so the table and the loops cannot drift apart.
const std::array<PlacementChoice, SchemaItem::kPlacementChoiceCount> kPlacementChoices{{
    {"IDS_PROP_STATICTEXT_PICTURE_PLACEMENT_LEFT", u"quent/StaticTextPicturePlacementLeft.png"},
    {"IDS_PROP_STATICTEXT_PICTURE_PLACEMENT_TOP", u"quent/StaticTextPicturePlacementTop.png"},
    {"IDS_PROP_STATICTEXT_PICTURE_PLACEMENT_RIGHT", u"quent/StaticTextPicturePlacementRight.png"},
    {"IDS_PROP_STATICTEXT_PICTURE_PLACEMENT_BOTTOM", u"quent/StaticTextPicturePlacementBottom.png"},
    {"IDS_PROP_STATICTEXT_PICTURE_PLACEMENT_CENTER", u"quent/StaticTextPicturePlacementCenter.png"},
}};

// The palette's error icon of a message box.
constexpr std::uint32_t kErrorIconStyle = 0x10;

// The colour kinds of the colour properties.
constexpr std::int32_t kBackColourKind = 0;
constexpr std::int32_t kLineColourKind = 1;
constexpr std::int32_t kTextColourKind = 2;

// A palette number as a coordinate: cut toward zero and kept inside the int32 range,
// so that a wild entry cannot overflow.
std::int32_t toCoordinate(double number) {
    // NaN compares false with both limits, so std::clamp would hand it back unchanged, and
    // converting NaN to an integer is undefined. It has to be caught before the clamp.
    if (std::isnan(number)) return 0;
    // Both int32 limits are exactly representable in a double, so the clamp below leaves no
    // rounded bound that could lie just outside the integer range.
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    // For example, -7.9 becomes -7, 3e9 becomes 2147483647, and an infinity ends at the limit on
    // its side. The cast is defined only because the clamp comes first.
    return static_cast<std::int32_t>(std::clamp(std::trunc(number), low, high));
}

// Adds in 64 bits, where two int32 values cannot overflow, and then cuts the result back to the
// int32 range. 2147483647 + 10 gives 2147483647 instead of wrapping to a negative edge.
std::int32_t clampedSum(std::int32_t a, std::int32_t b) {
    std::int64_t sum = std::int64_t{a} + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// What Left, Top, Width and Height read of a frame.
std::int32_t leftOf(const tavo::Rect& frame) { return frame.left; }
std::int32_t topOf(const tavo::Rect& frame) { return frame.top; }
std::int32_t widthOf(const tavo::Rect& frame) { return frame.right - frame.left; }
std::int32_t heightOf(const tavo::Rect& frame) { return frame.bottom - frame.top; }

// A frame after Left, Top, Width or Height has been set to `n`: Left and Top move the
// frame and keep its size, Width and Height move the right or bottom edge.
tavo::Rect withLeft(tavo::Rect frame, std::int32_t n) {
    if (frame.left != n) {
        // The right edge must be worked out while frame.left still holds the old value, since the
        // width comes from it. With left 10, right 110 and n = 30, right becomes 130 and then left
        // 30. If the sum hits the int32 limit, the edge stops there and the frame gets narrower.
        frame.right = clampedSum(n, frame.right - frame.left);
        frame.left = n;
    }
    return frame;
}

tavo::Rect withTop(tavo::Rect frame, std::int32_t n) {
    if (frame.top != n) {
        // The same order as in withLeft: the height is taken from the old top before top is
        // overwritten. Top 20, bottom 70 and n = 0 give bottom 50 and top 0.
        frame.bottom = clampedSum(n, frame.bottom - frame.top);
        frame.top = n;
    }
    return frame;
}

tavo::Rect withWidth(tavo::Rect frame, std::int32_t n) {
    // The left edge stays put: left 10, right 60 and n = 80 give right 90. When the width is
    // already n, the frame comes back unchanged, which setPosition recognises and then leaves the
    // item's frame alone.
    if (frame.right - frame.left != n) frame.right = clampedSum(frame.left, n);
    return frame;
}

tavo::Rect withHeight(tavo::Rect frame, std::int32_t n) {
    // The counterpart of withWidth for the bottom edge; top 5 and n = 40 give bottom 45.
    if (frame.bottom - frame.top != n) frame.bottom = clampedSum(frame.top, n);
    return frame;
}

// The multi-language string a value holds, when it holds a string object.
bool readLocalString(const tavo::GenericValue& value, tavo::LocalWString& text) {
    // On false, text is left as the caller passed it. The two callers react differently:
    // setCaption gives up before recording a step, while setToolTip has already recorded one and
    // just leaves the tooltip alone.
    tavo::InterfacePtr<tavo::ILocalString> holder;
    queryLocalString(holder, value.getObject());
    if (!holder) return false;
    holder->getValue(text);
    return true;
}

// The default of the caption and tooltip rows is a string object without any text, not a value
// without an object, so it has the same form as what their getters deliver.
tavo::Value emptyLocalStringValue() {
    auto empty = tavo::create_local_str_val(tavo::LocalWString());
    return tavo::Value(static_cast<IUnknown*>(empty.get()));
}

void assignLocalString(tavo::GenericValue& value, const tavo::LocalWString& text) {
    // The temporary pointer returned by create_local_str_val lives until the end of the full
    // expression, so the string object is still alive while assign takes it.
    value.assign(static_cast<IUnknown*>(tavo::create_local_str_val(text).get()));
}

void showError(const char* key) {
    // Without a UI service the message is dropped and the setter carries on as if it had been
    // shown.
    if (IUIService* ui = getUIService()) ui->messageBox(loadModuleText(key), kErrorIconStyle, {}, {}, 0);
}

// --- palette codes beside the shared builder's -------------------------------------------

void nameRecord(PaletteRecord& record) { record.displayMode = 0; }

void captionRecord(PaletteRecord& record) {
    record.textMode = 2;
    record.defaultValue = emptyLocalStringValue();
}

void toolTipRecord(PaletteRecord& record) {
    record.kind = 1;
    record.textMode = 2;
    record.percent = 100;
    record.defaultValue = emptyLocalStringValue();
}

// Shared by the four rows that positionRow builds. They carry the same group name, and the group
// size of 4 matches their number, so adding a row to the group or taking one out means changing
// the size here too.
void positionRecord(PaletteRecord& record) {
    record.kind = 1;
    record.group = positionGroupName;
    record.groupSize = 4;
    record.groupOption = 4;
    record.defaultValue = tavo::Value(0.0);
}

void checkBoxRecord(PaletteRecord& record) {
    record.kind = 1;
    record.groupOption = 4;
    record.defaultValue = tavo::Value(2.0);
}

// --- values ----------------------------------------------------------------------------------

void getName(SchemaItem& item, tavo::GenericValue& value) { value.assign(item.getName()); }

// The kind is a template argument so that each colour row gets a plain function with the signature
// its get field expects; a run-time kind would need an extra parameter that the row has no place
// for.
template <std::int32_t kind>
void getColour(SchemaItem& item, tavo::GenericValue& value) {
    tavo::InterfacePtr<IColorValue> colourValue;
    createColorValue(colourValue);
    // When no colour object can be created, value stays as the caller passed it. getFont handles
    // its font object in the same way.
    if (!colourValue) return;
    tavo::Color colour;
    item.getColor(kind, colour);
    colourValue->setColor(colour);
    value.assign(static_cast<IUnknown*>(colourValue.get()));
}

// Reads the title in its multi-language form, so the palette can edit every language at once. The
// setters compare through getTitle instead, which yields a single string.
void getCaption(SchemaItem& item, tavo::GenericValue& value) {
    tavo::LocalWString title;
    item.getTitleLocal(title);
    assignLocalString(value, title);
}

void getFont(SchemaItem& item, tavo::GenericValue& value) {
    tavo::InterfacePtr<IFontValue> fontValue;
    createFontValue(fontValue);
    if (!fontValue) return;
    tavo::Font font;
    item.getFont(font);
    fontValue->setFont(font);
    value.assign(static_cast<IUnknown*>(fontValue.get()));
}

void getToolTip(SchemaItem& item, tavo::GenericValue& value) {
    tavo::LocalWString toolTip;
    item.getToolTip(toolTip);
    assignLocalString(value, toolTip);
}

// One body serves Left, Top, Width and Height; the reader passed as the template argument picks
// the number. The frame starts as zeros and the result of getFrameRect is not consulted, so a
// frame the item leaves unfilled reads as 0.
template <std::int32_t (*read)(const tavo::Rect& frame)>
void getPosition(SchemaItem& item, tavo::GenericValue& value) {
    tavo::Rect frame{};
    item.getFrameRect(frame);
    value.assign(read(frame));
}

void getHorizontalAlign(SchemaItem& item, tavo::GenericValue& value) { value.assign(item.getHorizontalAlign()); }
void getVerticalAlign(SchemaItem& item, tavo::GenericValue& value) { value.assign(item.getVAlign()); }
void getPicturePlacement(SchemaItem& item, tavo::GenericValue& value) { value.assign(item.getPicturePlacement()); }
void getTransparent(SchemaItem& item, tavo::GenericValue& value) { value.assign(item.getTransparent()); }
void getHyperlink(SchemaItem& item, tavo::GenericValue& value) { value.assign(item.getHyperlink()); }

// --- editors: each answers whether the editor is then locked in a read-only owner ---------

// The name is locked only through a choice editor.
bool prepareNameEditor(SchemaItem& item, IUnknown* editor) {
    auto choices = tavo::queryInterface<IChoiceEditor>(editor);
    if (!choices) return false;
    ISchemaOwner* owner = item.schemaOwner();
    // The lock is set here directly, and the true answer below then lets getPropertyValueList
    // apply its own lock as well. An item without an owner is not treated as read-only at this
    // point.
    if (owner && owner->isReadOnly()) choices->setReadOnly(true);
    return true;
}

bool prepareBackColourEditor(SchemaItem& item, IUnknown* editor) {
    tavo::InterfacePtr<IPropertyEditor> colourEditor;
    queryPropertyEditor(colourEditor, editor);
    // An editor without this interface gets no colour setup, but the answer is still true, so it
    // can still be locked in a read-only owner. This differs from the name and text editors, where
    // a missing interface means false.
    if (!colourEditor) return true;
    tavo::InterfacePtr<IUnknown> provider;
    item.getStyleProvider(provider);
    colourEditor->setStyleProvider(provider.get());
    // The flag and the record are set for the background colour alone; the line and text colours
    // go through prepareColourEditor, which hands over only a style provider, and one obtained by
    // a different call.
    colourEditor->setEditorFlag(true);
    colourEditor->setEditorRecord(PropertyEditorRecord{0, GUID{}, true});
    return true;
}

bool prepareColourEditor(SchemaItem& item, IUnknown* editor) {
    tavo::InterfacePtr<IPropertyEditor> colourEditor;
    queryPropertyEditor(colourEditor, editor);
    if (!colourEditor) return true;
    tavo::InterfacePtr<IUnknown> provider;
    item.queryStyleProvider(provider);
    colourEditor->setStyleProvider(provider.get());
    return true;
}

// The caption and the tooltip: several lines in the languages of the item's schema;
// locked only through a choice editor.
bool prepareTextEditor(SchemaItem& item, IUnknown* editor) {
    auto choices = tavo::queryInterface<IChoiceEditor>(editor);
    if (choices) {
        choices->setMultiLine(true);
        choices->setLayoutPair(0, 0);
    }
    // The editor is asked for this second interface independently of the first: one that lacks
    // IChoiceEditor still receives the schema context, and one that lacks the text interface still
    // becomes multi-line.
    tavo::InterfacePtr<ILocalStringEditor> textEditor;
    queryLocalStringEditor(textEditor, editor);
    if (textEditor) {
        tavo::InterfacePtr<ISchemaContext> context;
        item.getSchemaContext(context);
        textEditor->setSchemaContext(context.get());
    }
    // Only the choice interface decides the answer. An editor set up solely as a local string
    // editor answers false and so is not locked by getPropertyValueList.
    return static_cast<bool>(choices);
}

bool prepareFontEditor(SchemaItem& item, IUnknown* editor) {
    auto fontEditor = tavo::queryInterface<IFontEditor>(editor);
    if (!fontEditor) return true;
    tavo::InterfacePtr<IUnknown> provider;
    item.queryStyleProvider(provider);
    fontEditor->setStyleProvider(provider.get());
    return true;
}

bool preparePositionEditor(SchemaItem&, IUnknown* editor) {
    auto choices = tavo::queryInterface<IChoiceEditor>(editor);
    if (!choices) return true;
    choices->setFirstFlag(true);
    choices->setMode(2);
    choices->setLayoutPair(4, 0);
    choices->setFurtherFlag(true);
    return true;
}

// The code of the standard property is a template argument, so one function fills the
// prepareEditor field of both alignment rows, which differ only in that code.
template <std::int32_t code>
bool prepareAlignmentEditor(SchemaItem&, IUnknown* editor) {
    setupStandardEditor(code, editor, nullptr, nullptr);
    return true;
}

// The five placements with their pictures; locked only through a choice editor.
bool preparePlacementEditor(SchemaItem& item, IUnknown* editor) {
    auto choices = tavo::queryInterface<IChoiceEditor>(editor);
    if (choices) choices->setChoiceFlags(1, 1);
    // Called whether or not the editor is a choice editor; only the flags above and the answer
    // below depend on that interface.
    item.fillPlacementChoices(editor);
    return static_cast<bool>(choices);
}

// --- setters -----------------------------------------------------------------------------------

bool setName(SchemaItem& item, const tavo::GenericValue& value, const char* undoKey) {
    const ItemChange change(item, undoKey);
    const orsa::BasicString newName = value.getString();
    const orsa::BasicString oldName = item.getName();
    orsa::BasicString oldTitle;
    // The old name and title are read before anything is written, because the decisions further
    // down compare against the state before the edit.
    item.getTitle(oldTitle);
    if (newName == oldName) {
        // Setting the same name again names an untitled item after it.
        if (!oldTitle.empty()) return true;
        // Here the title changes and the name does not, so the step is recorded under the
        // caption's key instead of the key the Code row passed in.
        change.recordUndo(kTitleUndoKey);
        item.setTitle(tavo::name_to_synonym(newName));
        change.redraw();
        item.connectionPoint().firePropertyChanged(kTitleChangedCode);
        change.updateCommandState();
        return true;
    }
    // An invalid name is turned down before recordUndo, so it leaves no undo step. A duplicate
    // name is found only by item.setName itself, which has to come after the step.
    if (!tavo::is_valid_name(newName)) {
        showError("IDS_INVALID_IDENTIFIER");
        return true;
    }
    change.recordUndo();
    if (!item.setName(newName)) {
        // The step stays: undoing it restores the same state.
        showError("IDS_NONUNIQUE_IDENTIFIER");
        return true;
    }
    // A title that was empty or made from the old name follows the name, and a task
    // description that followed the title follows it further.
    if (oldTitle.empty() || oldTitle == tavo::name_to_synonym(oldName)) {
        const orsa::BasicString newTitle = tavo::name_to_synonym(newName);
        item.setTitle(newTitle);
        orsa::BasicString task;
        item.getTaskDescription(task);
        // The task description is compared with the saved oldTitle, since the item's own title has
        // already been replaced. A description that differs from the old title counts as
        // independent text and stays.
        if (task.empty() || task == oldTitle) {
            item.setTaskDescription(newTitle);
            // By now both the title and the description hold their new text, so a listener that
            // reads either one sees the finished rename.
            item.connectionPoint().firePropertyChanged(kTaskDescriptionChangedCode);
        }
        change.redraw();
        item.connectionPoint().firePropertyChanged(kTitleChangedCode);
    } else {
        change.redraw();
    }
    change.updateCommandState();
    return true;
}

// A value without a colour resets the colour to the default one and answers false.
template <std::int32_t kind>
bool setColour(SchemaItem& item, const tavo::GenericValue& value, const char* undoKey) {
    const ItemChange change(item, undoKey);
    tavo::InterfacePtr<IColorValue> colourValue;
    queryColorValue(colourValue, value.getObject());
    tavo::Color colour;
    // Without a colour object, colour keeps its default-constructed state, and that is what gets
    // stored below. The value is read before the step is recorded, and the item is changed only
    // after it.
    if (colourValue) colourValue->getColor(colour);
    change.recordUndo();
    item.setColor(kind, colour);
    change.refresh();
    // False does not mean that nothing happened: the step was recorded and the default colour was
    // set.
    return static_cast<bool>(colourValue);
}

bool setCaption(SchemaItem& item, const tavo::GenericValue& value, const char* undoKey) {
    const ItemChange change(item, undoKey);
    tavo::LocalWString newTitle;
    // Leaves before recordUndo, so a value without a string object changes nothing and adds no
    // undo step.
    if (!readLocalString(value, newTitle)) return false;
    orsa::BasicString oldTitle;
    item.getTitle(oldTitle);
    const orsa::BasicString language = item.mainLanguage();  // empty without a schema context
    // The multi-language value is reduced to its text in the main language, because the old title
    // and the task description are plain strings. Without a language there is nothing to pick, so
    // the text counts as empty.
    const orsa::BasicString newMainText = language.empty() ? orsa::BasicString() : newTitle.getString(language);
    change.recordUndo();
    item.setTitleLocal(newTitle);
    // An edit that touches only another language leaves the description alone. When the main text
    // goes from "Check" to "Verify", a description "Check" or an empty one becomes "Verify", while
    // "See manual" is kept.
    if (!(newMainText == oldTitle)) {
        orsa::BasicString task;
        item.getTaskDescription(task);
        if (task.empty() || task == oldTitle) {
            item.setTaskDescription(newMainText);
            item.connectionPoint().firePropertyChanged(kTaskDescriptionChangedCode);
        }
    }
    change.refresh();
    return true;
}

bool setFont(SchemaItem& item, const tavo::GenericValue& value, const char* undoKey) {
    const ItemChange change(item, undoKey);
    tavo::InterfacePtr<IFontValue> fontValue;
    queryFontValue(fontValue, value.getObject());
    // A value without a font leaves the item untouched and records no step, yet answers true;
    // setColour, by contrast, resets the colour in that case and answers false.
    if (!fontValue) return true;
    change.recordUndo();
    tavo::Font font;
    fontValue->getFont(font);
    item.setFont(font);
    change.refreshFormatState();
    change.refresh();
    return true;
}

// The step is recorded even when the value holds no text.
bool setToolTip(SchemaItem& item, const tavo::GenericValue& value, const char* undoKey) {
    const ItemChange change(item, undoKey);
    change.recordUndo();
    tavo::LocalWString toolTip;
    if (readLocalString(value, toolTip)) item.setToolTip(toolTip);
    change.redraw();
    change.updateFrameCommands();
    change.updateCommandState();
    return true;
}

template <tavo::Rect (*with)(tavo::Rect frame, std::int32_t n)>
bool setPosition(SchemaItem& item, const tavo::GenericValue& value, const char* undoKey) {
    const ItemChange change(item, undoKey);
    const std::int32_t n = toCoordinate(value.getNumeric());
    // Recorded before the frame is read, so the step exists even when the frame cannot be read or
    // already has the requested number.
    change.recordUndo();
    tavo::Rect frame{};
    if (item.getFrameRect(frame)) {
        const tavo::Rect changed = with(frame, n);
        if (!(changed == frame)) item.setFrameRect(changed);  // re-lays the attached lines
    }
    change.noteSelectedItemChanged();
    change.updateCommandState();
    return true;
}

bool setHorizontalAlign(SchemaItem& item, const tavo::GenericValue& value, const char* undoKey) {
    const ItemChange change(item, undoKey);
    change.recordUndo();
    // The conversion serves here only to turn the palette's floating-point number into an integer:
    // 2.0 becomes 2, and NaN becomes 0.
    item.setHorizontalAlign(toCoordinate(value.getNumeric()));
    change.redraw();
    change.refreshFormatState();
    change.updateCommandState();
    return true;
}

bool setVerticalAlign(SchemaItem& item, const tavo::GenericValue& value, const char* undoKey) {
    const ItemChange change(item, undoKey);
    change.recordUndo();
    item.setVAlign(toCoordinate(value.getNumeric()));
    change.refresh();
    return true;
}

bool setPicturePlacement(SchemaItem& item, const tavo::GenericValue& value, const char* undoKey) {
    const ItemChange change(item, undoKey);
    change.recordUndo();
    // The number is the one fillPlacementChoices offered, so 3.0 selects the placement described
    // by kPlacementChoices[2].
    item.setPicturePlacement(toCoordinate(value.getNumeric()));
    change.refresh();
    return true;
}

bool setTransparent(SchemaItem& item, const tavo::GenericValue& value, const char* undoKey) {
    const ItemChange change(item, undoKey);
    change.recordUndo();
    item.setTransparent(value.getBoolean());
    change.refreshFormatState();
    change.refresh();
    return true;
}

bool setHyperlink(SchemaItem& item, const tavo::GenericValue& value, const char* undoKey) {
    const ItemChange change(item, undoKey);
    change.recordUndo();
    item.setHyperlink(value.getBoolean());
    change.refresh();
    return true;
}

// --- the rows ------------------------------------------------------------------------------------

// A row of Left, Top, Width or Height, which `read` reads of the frame and `with`
// sets in it.
template <std::int32_t (*read)(const tavo::Rect& frame), tavo::Rect (*with)(tavo::Rect frame, std::int32_t n)>
constexpr ItemPropertyRow positionRow(std::int32_t index, tavo::TermPair names, const char* titleKey,
                                      const char* undoKey) {
    // The reader and the changer must belong to the same side. All readers share one signature and
    // so do all changers, so pairing leftOf with withTop would compile and then show one
    // coordinate while moving another.
    return {.id = index,
            .names = names,
            .titleKey = titleKey,
            .categoryKey = "IDS_PROP_CATEGORY_LOCATION",
            .describe = positionRecord,
            .type = typeIs<propertytypes::kTextField>,
            .access = positionAccess,
            .get = getPosition<read>,
            .set = setPosition<with>,
            .undoKey = undoKey,
            .prepareEditor = preparePositionEditor};
}

// Each row joins a property's id with the functions that describe, read, write and edit it, so a
// new property needs a row here and no change in the provider methods. The designated initialisers
// have to follow the declaration order of the fields. The alignment and placement rows give no
// names or titles, because their description comes from the platform.
constexpr ItemPropertyRow kCommonRows[] = {
    {.id = kNameProperty,
     .names = {u"Name", u"Имя"},
     .titleKey = "IDS_PROP_CTRLIDENTIFIER",
     .categoryKey = "IDS_PROP_CATEGORY_GENERAL",
     .describe = nameRecord,
     .type = typeIs<propertytypes::kTextField>,
     .access = alwaysEditable<SchemaItem>,
     .get = getName,
     .set = setName,
     .undoKey = "IDS_UNDO_CHANGE_CODE",
     .prepareEditor = prepareNameEditor},
    {.id = kBackColorProperty,
     .names = {u"BackColor", u"ЦветФона"},
     .titleKey = "IDS_PROP_FORMBACKCOLOR",
     .categoryKey = "IDS_PROP_CATEGORY_APPEARANCE",
     .describe = kindOneRecord,
     .type = typeIs<propertytypes::kColor>,
     .access = appearanceAccess,
     .get = getColour<kBackColourKind>,
     .set = setColour<kBackColourKind>,
     .undoKey = "IDS_UNDO_CHANGE_ITEM_BACK_COLOR",
     .prepareEditor = prepareBackColourEditor},
    {.id = kLineColorProperty,
     .names = {u"LineColor", u"ЦветЛинии"},
     .titleKey = "IDS_PROP_BORDER_COLOR",
     .categoryKey = "IDS_PROP_CATEGORY_APPEARANCE",
     .describe = kindOneRecord,
     .type = typeIs<propertytypes::kColor>,
     .access = appearanceAccess,
     .get = getColour<kLineColourKind>,
     .set = setColour<kLineColourKind>,
     .undoKey = "IDS_UNDO_CHANGE_LINE_COLOR",
     .prepareEditor = prepareColourEditor},
    {.id = kCaptionProperty,
     .names = {u"Caption", u"Заголовок"},
     .titleKey = "IDS_PROP_MULTILANGTITLE",
     .categoryKey = "IDS_PROP_CATEGORY_GENERAL",
     .describe = captionRecord,
     .type = typeIs<propertytypes::kLocalText>,
     .access = alwaysEditable<SchemaItem>,
     .get = getCaption,
     .set = setCaption,
     .undoKey = kTitleUndoKey,
     .prepareEditor = prepareTextEditor},
    {.id = kTextColorProperty,
     .names = {u"TextColor", u"ЦветТекста"},
     .titleKey = "IDS_PROP_TEXTCOLOR",
     .categoryKey = "IDS_PROP_CATEGORY_APPEARANCE",
     .describe = kindOneRecord,
     .type = typeIs<propertytypes::kColor>,
     .access = appearanceAccess,
     .get = getColour<kTextColourKind>,
     .set = setColour<kTextColourKind>,
     .undoKey = "IDS_UNDO_CHANGE_TEXT_COLOR",
     .prepareEditor = prepareColourEditor},
    {.id = kFontProperty,
     .names = {u"Font", u"Шрифт"},
     .titleKey = "IDS_PROP_FONT",
     .categoryKey = "IDS_PROP_CATEGORY_APPEARANCE",
     .describe = kindOneRecord,
     .type = typeIs<propertytypes::kFont>,
     .access = appearanceAccess,
     .get = getFont,
     .set = setFont,
     .undoKey = "IDS_UNDO_CHANGE_FONT",
     .prepareEditor = prepareFontEditor},
    {.id = kToolTipProperty,
     .names = {u"ToolTip", u"Подсказка"},
     .titleKey = "IDS_PROP_TIPTEXT",
     .categoryKey = "IDS_PROP_CATEGORY_BEHAVIOR",
     .describe = toolTipRecord,
     .type = typeIs<propertytypes::kLocalText>,
     .access = appearanceAccess,
     .get = getToolTip,
     .set = setToolTip,
     .undoKey = "IDS_UNDO_CHANGE_TOOLTIP",
     .prepareEditor = prepareTextEditor},
    positionRow<leftOf, withLeft>(kLeftProperty, {u"Left", u"Лево"}, "IDS_PROP_LEFT", "IDS_UNDO_MOVE"),
    positionRow<topOf, withTop>(kTopProperty, {u"Top", u"Верх"}, "IDS_PROP_TOP", "IDS_UNDO_MOVE"),
    positionRow<widthOf, withWidth>(kWidthProperty, {u"Width", u"Ширина"}, "IDS_PROP_WIDTH", "IDS_UNDO_CHANGE_SIZE"),
    positionRow<heightOf, withHeight>(kHeightProperty, {u"Height", u"Высота"}, "IDS_PROP_HEIGHT",
                                      "IDS_UNDO_CHANGE_SIZE"),
    // The alignments and the picture placement are the platform's standard properties.
    {.id = kHorizontalAlignProperty,
     .describe = describedByPlatform<kStandardHorizontalAlign>,
     .type = typedByPlatform<kStandardHorizontalAlign>,
     .access = alignmentAccess,
     .get = getHorizontalAlign,
     .set = setHorizontalAlign,
     .undoKey = "IDS_UNDO_CHANGE_HALIGN",
     .prepareEditor = prepareAlignmentEditor<kStandardHorizontalAlign>},
    {.id = kVerticalAlignProperty,
     .describe = describedByPlatform<kStandardVerticalAlign>,
     .type = typedByPlatform<kStandardVerticalAlign>,
     .access = alignmentAccess,
     .get = getVerticalAlign,
     .set = setVerticalAlign,
     .undoKey = "IDS_UNDO_CHANGE_VALIGN",
     .prepareEditor = prepareAlignmentEditor<kStandardVerticalAlign>},
    {.id = kPicturePlacementProperty,
     .describe = describedByPlatform<kStandardPicturePlacement>,
     .type = typeIs<propertytypes::kTextField>,
     .access = alignmentAccess,
     .get = getPicturePlacement,
     .set = setPicturePlacement,
     .undoKey = "IDS_UNDO_CHANGE_PICTURE_POSITION",
     .prepareEditor = preparePlacementEditor},
    {.id = kTransparentProperty,
     .names = {u"Transparent", u"ПрозрачныйФон"},
     .titleKey = "IDS_PROP_TRANSPARENT",
     .categoryKey = "IDS_PROP_CATEGORY_APPEARANCE",
     .describe = checkBoxRecord,
     .type = typeIs<propertytypes::kCheckBox>,
     .access = appearanceAccess,
     .get = getTransparent,
     .set = setTransparent,
     .undoKey = "IDS_UNDO_CHANGE_TRANSPARENT"},
    {.id = kHyperlinkProperty,
     .names = {u"Hyperlink", u"Гиперссылка"},
     .titleKey = "IDS_PROP_HYPERLINK",
     .categoryKey = "IDS_PROP_CATEGORY_GENERAL",
     .describe = checkBoxRecord,
     .type = typeIs<propertytypes::kCheckBox>,
     .access = appearanceAccess,
     .get = getHyperlink,
     .set = setHyperlink,
     .undoKey = "IDS_UNDO_CHANGE_HYPERLINK"},
};
// Both checks run at compile time: a row added without raising kCommonPropertyCount, or placed out
// of the order of the ids, stops the build instead of shifting the palette's indexes.
static_assert(std::size(kCommonRows) == SchemaItem::kCommonPropertyCount);
static_assert(isInIndexOrder<SchemaItem>(kCommonRows));

}  // namespace

// --- the provider ------------------------------------------------------------------------------

std::span<const ItemPropertyRow> SchemaItem::commonPropertyRows() { return kCommonRows; }

// The provider methods below go by this list, whereas commonPropertyRows names the shared rows
// themselves; for the base item the two are the same. The span points into a constant array with
// static lifetime, so callers may keep it.
std::span<const ItemPropertyRow> SchemaItem::propertyRows() { return kCommonRows; }

// The list object is only a short-lived wrapper around the rows, built anew in each provider call,
// so no property state is kept between calls.
std::int32_t SchemaItem::getPropertyCount() { return ItemPropertyList(propertyRows()).count(); }

std::int32_t SchemaItem::checkPropertyIndex(std::int32_t index) {
    return ItemPropertyList(propertyRows()).check(index);
}

void SchemaItem::getPropertyDescriptor(std::int32_t index, PaletteRecord& record) {
    ItemPropertyList(propertyRows()).describe(index, record);
}

void SchemaItem::getPropertyType(std::int32_t index, GUID& type) {
    ItemPropertyList(propertyRows()).getType(index, type);
}

void SchemaItem::getPropertyValueList(std::int32_t index, IUnknown* editor) {
    // The row sets up the editor first, and its answer decides whether the general read-only lock
    // follows. This is where the true or false of the prepare functions takes effect.
    if (ItemPropertyList(propertyRows()).prepareEditor(*this, index, editor)) lockEditorIfReadOnly(editor);
}

std::int32_t SchemaItem::getPropertyAccess(std::int32_t index) {
    return ItemPropertyList(propertyRows()).access(*this, index);
}

void SchemaItem::getPropertyValue(std::int32_t index, tavo::GenericValue& value) {
    ItemPropertyList(propertyRows()).getValue(*this, index, value);
}

bool SchemaItem::setPropertyValue(std::int32_t index, const tavo::GenericValue& value) {
    return ItemPropertyList(propertyRows()).setValue(*this, index, value);
}

bool SchemaItem::isInFlowchartMode() {
    // An item without any owner counts as being in flowchart mode, but one whose owner is not
    // available as an ISchemaOwner does not.
    if (!owner_) return true;
    ISchemaOwner* owner = schemaOwner();
    return owner && owner->isFlowchartMode();
}

// --- the picture placement choices ---------------------------------------------------------------

void SchemaItem::fillPlacementChoices(IUnknown* editor) {
    // The pictures are loaded on the first request for the choices, and this must happen before
    // the loop, which takes them from the stored pointers.
    if (!placementPicturesLoaded()) loadPlacementPictures();
    for (std::int32_t i = 0; i < kPlacementChoiceCount; ++i) {
        const PlacementChoice& choice = kPlacementChoices[static_cast<std::size_t>(i)];
        addPictureChoice(editor, tavo::Value(static_cast<double>(i + 1)), loadModuleText(choice.textKey),
                         placementPicture(i).get());
    }
}

void SchemaItem::loadPlacementPictures() {
    // Loaded once, even when some pictures are missing: their choices stay out.
    IPictureService* pictures = getPictureService();
    for (std::int32_t i = 0; i < kPlacementChoiceCount; ++i) {
        tavo::InterfacePtr<IUnknown>& image = placementPicture(i);
        image.reset();
        // Without a picture service the loop still runs through all the entries, so that each
        // stored pointer is cleared.
        if (!pictures) continue;
        tavo::TqPicture picture(tavo::URL(u"tqres", kPlacementChoices[static_cast<std::size_t>(i)].picturePath));
        // After a failed call the pointer is cleared again, so that nothing the call may have left
        // in it is offered as a picture.
        if (FAILED(pictures->getImage(image.put(), picture, 0, 100))) image.reset();
    }
    setPlacementPicturesLoaded();
}

}  // namespace drafel
