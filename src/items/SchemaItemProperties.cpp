// The sixteen common properties of every item: their palette records and value
// types, who may edit them, their values, the preparation of the palette's editors
// and the setters. Every setter records one named undo step through the owner before
// it changes anything, so that the owner's snapshot holds the state before the edit;
// the owner folds the steps of as many consecutive calls as items are selected into
// one. Only indices 0 to 15 are answered here: a negative index or one from 16 up
// is out of range and leaves everything as it was.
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

#include "interfaces/ISchemaOwner.h"
#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "foundation/PictureChoices.h"
#include "foundation/PropertyDescriptorBuilder.h"
#include "foundation/ServiceGetters.h"
#include "items/CommonProperties.h"
#include "items/SchemaItem.h"

namespace drafel {

namespace {

// What the palette is told of a property described by the module itself (all but
// the alignments and the picture placement, which the platform's value list
// describes), and the name of its undo step.
struct CommonPropertyText {
    tavo::TermPair names;
    const char* titleKey;
    const char* categoryKey;
    const char* undoKey;
};

const std::array<CommonPropertyText, 16> kPropertyTexts{{
    {{u"Name", u"Имя"}, "IDS_PROP_CTRLIDENTIFIER", "IDS_PROP_CATEGORY_GENERAL", "IDS_UNDO_CHANGE_CODE"},
    {{u"BackColor", u"ЦветФона"}, "IDS_PROP_FORMBACKCOLOR", "IDS_PROP_CATEGORY_APPEARANCE",
     "IDS_UNDO_CHANGE_ITEM_BACK_COLOR"},
    {{u"LineColor", u"ЦветЛинии"}, "IDS_PROP_BORDER_COLOR", "IDS_PROP_CATEGORY_APPEARANCE",
     "IDS_UNDO_CHANGE_LINE_COLOR"},
    {{u"Caption", u"Заголовок"}, "IDS_PROP_MULTILANGTITLE", "IDS_PROP_CATEGORY_GENERAL", "IDS_UNDO_CHANGE_ITEM_TITLE"},
    {{u"TextColor", u"ЦветТекста"}, "IDS_PROP_TEXTCOLOR", "IDS_PROP_CATEGORY_APPEARANCE",
     "IDS_UNDO_CHANGE_TEXT_COLOR"},
    {{u"Font", u"Шрифт"}, "IDS_PROP_FONT", "IDS_PROP_CATEGORY_APPEARANCE", "IDS_UNDO_CHANGE_FONT"},
    {{u"ToolTip", u"Подсказка"}, "IDS_PROP_TIPTEXT", "IDS_PROP_CATEGORY_BEHAVIOR", "IDS_UNDO_CHANGE_TOOLTIP"},
    {{u"Left", u"Лево"}, "IDS_PROP_LEFT", "IDS_PROP_CATEGORY_LOCATION", "IDS_UNDO_MOVE"},
    {{u"Top", u"Верх"}, "IDS_PROP_TOP", "IDS_PROP_CATEGORY_LOCATION", "IDS_UNDO_MOVE"},
    {{u"Width", u"Ширина"}, "IDS_PROP_WIDTH", "IDS_PROP_CATEGORY_LOCATION", "IDS_UNDO_CHANGE_SIZE"},
    {{u"Height", u"Высота"}, "IDS_PROP_HEIGHT", "IDS_PROP_CATEGORY_LOCATION", "IDS_UNDO_CHANGE_SIZE"},
    {{nullptr, nullptr}, nullptr, nullptr, "IDS_UNDO_CHANGE_HALIGN"},
    {{nullptr, nullptr}, nullptr, nullptr, "IDS_UNDO_CHANGE_VALIGN"},
    {{nullptr, nullptr}, nullptr, nullptr, "IDS_UNDO_CHANGE_PICTURE_POSITION"},
    {{u"Transparent", u"ПрозрачныйФон"}, "IDS_PROP_TRANSPARENT", "IDS_PROP_CATEGORY_APPEARANCE",
     "IDS_UNDO_CHANGE_TRANSPARENT"},
    {{u"Hyperlink", u"Гиперссылка"}, "IDS_PROP_HYPERLINK", "IDS_PROP_CATEGORY_GENERAL", "IDS_UNDO_CHANGE_HYPERLINK"},
}};

// The title of the group that Left, Top, Width and Height form; it lives as long as
// the module is loaded.
const orsa::BasicString positionGroupName = u"Position";

// The picture placement choices, in value order 1 to 5.
struct PlacementChoice {
    const char* textKey;
    const char16_t* picturePath;
};

const std::array<PlacementChoice, SchemaItem::kPlacementChoiceCount> kPlacementChoices{{
    {"IDS_PROP_STATICTEXT_PICTURE_PLACEMENT_LEFT", u"quent/StaticTextPicturePlacementLeft.png"},
    {"IDS_PROP_STATICTEXT_PICTURE_PLACEMENT_TOP", u"quent/StaticTextPicturePlacementTop.png"},
    {"IDS_PROP_STATICTEXT_PICTURE_PLACEMENT_RIGHT", u"quent/StaticTextPicturePlacementRight.png"},
    {"IDS_PROP_STATICTEXT_PICTURE_PLACEMENT_BOTTOM", u"quent/StaticTextPicturePlacementBottom.png"},
    {"IDS_PROP_STATICTEXT_PICTURE_PLACEMENT_CENTER", u"quent/StaticTextPicturePlacementCenter.png"},
}};

// The palette's error icon of a message box.
constexpr std::uint32_t kErrorIconStyle = 0x10;

// The colour kind (0 back, 1 line, 2 text) that a colour property shows.
std::int32_t colourKindOf(std::int32_t index) {
    switch (index) {
        case kBackColorProperty: return 0;
        case kLineColorProperty: return 1;
        default: return 2;
    }
}

// The platform's standard property behind an alignment or the picture placement.
std::int32_t standardCodeOf(std::int32_t index) {
    switch (index) {
        case kHorizontalAlignProperty: return kStandardHorizontalAlign;
        case kVerticalAlignProperty: return kStandardVerticalAlign;
        default: return kStandardPicturePlacement;
    }
}

// A palette number as a coordinate: cut toward zero and kept inside the int32 range,
// so that a wild entry cannot overflow.
std::int32_t toCoordinate(double number) {
    if (std::isnan(number)) return 0;
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(std::trunc(number), low, high));
}

std::int32_t clampedSum(std::int32_t a, std::int32_t b) {
    std::int64_t sum = std::int64_t{a} + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// `frame` after the position property `index` has been set to `n`: Left and Top move
// the frame and keep its size, Width and Height move the right or bottom edge.
tavo::Rect withPosition(tavo::Rect frame, std::int32_t index, std::int32_t n) {
    switch (index) {
        case kLeftProperty:
            if (frame.left != n) {
                frame.right = clampedSum(n, frame.right - frame.left);
                frame.left = n;
            }
            break;
        case kTopProperty:
            if (frame.top != n) {
                frame.bottom = clampedSum(n, frame.bottom - frame.top);
                frame.top = n;
            }
            break;
        case kWidthProperty:
            if (frame.right - frame.left != n) frame.right = clampedSum(frame.left, n);
            break;
        default:
            if (frame.bottom - frame.top != n) frame.bottom = clampedSum(frame.top, n);
            break;
    }
    return frame;
}

// The multi-language string a value holds, when it holds a string object.
bool readLocalString(const tavo::GenericValue& value, tavo::LocalWString& text) {
    tavo::InterfacePtr<tavo::ILocalString> holder;
    queryLocalString(holder, value.getObject());
    if (!holder) return false;
    holder->getValue(text);
    return true;
}

tavo::Value emptyLocalStringValue() {
    auto empty = tavo::create_local_str_val(tavo::LocalWString());
    return tavo::Value(static_cast<IUnknown*>(empty.get()));
}

void showError(const char* key) {
    if (IUIService* ui = getUIService()) ui->messageBox(loadModuleText(key), kErrorIconStyle, {}, {}, 0);
}

// The owner's side of one change: the undo step before it and the refreshes after
// it. Every step is skipped when the item has no owner.
class ChangeSteps {
  public:
    ChangeSteps(ItemHost* host, std::int32_t index) : host_(host), index_(index) {}

    void recordUndo() const { recordUndo(kPropertyTexts[static_cast<std::size_t>(index_)].undoKey); }
    void recordUndo(const char* key) const {
        if (host_) host_->pushUndoSnapshot(loadModuleText(key));
    }
    void redraw() const {
        if (host_) host_->redraw(0);
    }
    void updateCommandState() const {
        if (host_) host_->updateCommandState();
    }
    void refreshFormatState() const {
        if (host_) host_->refreshFormatState();
    }
    void updateFrameCommands() const {
        if (host_) host_->updateFrameCommands();
    }
    void noteSelectedItemChanged() const {
        if (host_) host_->noteSelectedItemChanged();
    }
    // Repaint, then the command state.
    void refresh() const {
        redraw();
        updateCommandState();
    }

  private:
    ItemHost* host_;
    std::int32_t index_;
};

}  // namespace

// --- descriptors and types ------------------------------------------------------------

void SchemaItem::getPropertyDescriptor(std::int32_t index, PaletteRecord& record) {
    if (!isCommonProperty(index)) return;
    if (index >= kHorizontalAlignProperty && index <= kPicturePlacementProperty) {
        tavo::InterfacePtr<IValueList> list;
        createValueList(list);
        if (list) list->describeProperty(standardCodeOf(index), record);
        return;
    }
    const CommonPropertyText& text = kPropertyTexts[static_cast<std::size_t>(index)];
    buildPropertyDescriptor(record, loadModuleText(text.titleKey), loadModuleText(text.categoryKey), &text.names);
    switch (index) {
        case kNameProperty:
            record.displayMode = 0;
            break;
        case kCaptionProperty:
            record.textMode = 2;
            record.defaultValue = emptyLocalStringValue();
            break;
        case kToolTipProperty:
            record.kind = 1;
            record.textMode = 2;
            record.percent = 100;
            record.defaultValue = emptyLocalStringValue();
            break;
        case kLeftProperty:
        case kTopProperty:
        case kWidthProperty:
        case kHeightProperty:
            record.kind = 1;
            record.group = positionGroupName;
            record.groupSize = 4;
            record.groupOption = 4;
            record.defaultValue = tavo::Value(0.0);
            break;
        case kTransparentProperty:
        case kHyperlinkProperty:
            record.kind = 1;
            record.groupOption = 4;
            record.defaultValue = tavo::Value(2.0);
            break;
        default:  // the colours and the font
            record.kind = 1;
            break;
    }
}

void SchemaItem::getPropertyType(std::int32_t index, GUID& type) {
    switch (index) {
        case kNameProperty:
        case kLeftProperty:
        case kTopProperty:
        case kWidthProperty:
        case kHeightProperty:
        case kPicturePlacementProperty:
            type = propertytypes::kTextField;
            break;
        case kBackColorProperty:
        case kLineColorProperty:
        case kTextColorProperty:
            type = propertytypes::kColor;
            break;
        case kCaptionProperty:
        case kToolTipProperty:
            type = propertytypes::kLocalText;
            break;
        case kFontProperty:
            type = propertytypes::kFont;
            break;
        case kTransparentProperty:
        case kHyperlinkProperty:
            type = propertytypes::kCheckBox;
            break;
        case kHorizontalAlignProperty:
        case kVerticalAlignProperty: {
            tavo::InterfacePtr<IValueList> list;
            createValueList(list);
            if (list) list->getValueType(standardCodeOf(index), type);
            break;
        }
        default:
            break;
    }
}

// --- access -------------------------------------------------------------------------------

bool SchemaItem::isInFlowchartMode() {
    if (!owner_) return true;
    ISchemaOwner* owner = schemaOwner();
    return owner && owner->isFlowchartMode();
}

std::int32_t SchemaItem::getPropertyAccess(std::int32_t index) {
    if (!isCommonProperty(index)) return kPropertyHidden;
    switch (index) {
        case kNameProperty:
        case kCaptionProperty:
            return kPropertyEditable;
        case kLeftProperty:
        case kTopProperty:
        case kWidthProperty:
        case kHeightProperty: {
            tavo::Rect frame{};
            if (!getFrameRect(frame)) return kPropertyHidden;  // lines have no frame to edit
            if (isInFlowchartMode() || owner_->isFlowchartOrDocumentMode()) return kPropertyEditable;
            return kPropertyShown;
        }
        case kHorizontalAlignProperty:
        case kVerticalAlignProperty:
        case kPicturePlacementProperty:
            if (!owner_ || owner_->isFlowchartOrDocumentMode()) return kPropertyEditable;
            return kPropertyShown;
        default:  // colours, font, tooltip, transparency, hyperlink
            if (isInFlowchartMode() || owner_->isDocumentMode()) return kPropertyEditable;
            return kPropertyShown;
    }
}

// --- values ---------------------------------------------------------------------------------

void SchemaItem::getPropertyValue(std::int32_t index, tavo::GenericValue& value) {
    switch (index) {
        case kNameProperty:
            value.assign(getName());
            break;
        case kBackColorProperty:
        case kLineColorProperty:
        case kTextColorProperty: {
            tavo::InterfacePtr<IColorValue> colourValue;
            createColorValue(colourValue);
            if (!colourValue) break;
            tavo::Color colour;
            getColor(colourKindOf(index), colour);
            colourValue->setColor(colour);
            value.assign(static_cast<IUnknown*>(colourValue.get()));
            break;
        }
        case kCaptionProperty: {
            tavo::LocalWString title;
            getTitleLocal(title);
            value.assign(static_cast<IUnknown*>(tavo::create_local_str_val(title).get()));
            break;
        }
        case kFontProperty: {
            tavo::InterfacePtr<IFontValue> fontValue;
            createFontValue(fontValue);
            if (!fontValue) break;
            tavo::Font font;
            getFont(font);
            fontValue->setFont(font);
            value.assign(static_cast<IUnknown*>(fontValue.get()));
            break;
        }
        case kToolTipProperty: {
            tavo::LocalWString toolTip;
            getToolTip(toolTip);
            value.assign(static_cast<IUnknown*>(tavo::create_local_str_val(toolTip).get()));
            break;
        }
        case kLeftProperty:
        case kTopProperty:
        case kWidthProperty:
        case kHeightProperty: {
            tavo::Rect frame{};
            getFrameRect(frame);
            if (index == kLeftProperty) value.assign(frame.left);
            else if (index == kTopProperty) value.assign(frame.top);
            else if (index == kWidthProperty) value.assign(frame.right - frame.left);
            else value.assign(frame.bottom - frame.top);
            break;
        }
        case kHorizontalAlignProperty:
            value.assign(getHorizontalAlign());
            break;
        case kVerticalAlignProperty:
            value.assign(getVAlign());
            break;
        case kPicturePlacementProperty:
            value.assign(getPicturePlacement());
            break;
        case kTransparentProperty:
            value.assign(getTransparent());
            break;
        case kHyperlinkProperty:
            value.assign(getHyperlink());
            break;
        default:
            break;
    }
}

// --- editors --------------------------------------------------------------------------------

void SchemaItem::getPropertyValueList(std::int32_t index, IUnknown* editor) {
    if (!isCommonProperty(index)) return;
    auto choices = tavo::queryInterface<IChoiceEditor>(editor);
    // Name, Caption, ToolTip and the picture placement are locked only through a
    // choice editor; the other editors are locked whatever they answer.
    bool lock = true;
    switch (index) {
        case kNameProperty: {
            if (!choices) {
                lock = false;
                break;
            }
            ISchemaOwner* owner = schemaOwner();
            if (owner && owner->isReadOnly()) choices->setReadOnly(true);
            break;
        }
        case kBackColorProperty: {
            tavo::InterfacePtr<IPropertyEditor> colourEditor;
            queryPropertyEditor(colourEditor, editor);
            if (!colourEditor) break;
            tavo::InterfacePtr<IUnknown> provider;
            getStyleProvider(provider);
            colourEditor->setStyleProvider(provider.get());
            colourEditor->setEditorFlag(true);
            colourEditor->setEditorRecord(PropertyEditorRecord{0, GUID{}, true});
            break;
        }
        case kLineColorProperty:
        case kTextColorProperty: {
            tavo::InterfacePtr<IPropertyEditor> colourEditor;
            queryPropertyEditor(colourEditor, editor);
            if (!colourEditor) break;
            tavo::InterfacePtr<IUnknown> provider;
            queryStyleProvider(provider);
            colourEditor->setStyleProvider(provider.get());
            break;
        }
        case kCaptionProperty:
        case kToolTipProperty: {
            if (choices) {
                choices->setMultiLine(true);
                choices->setLayoutPair(0, 0);
            } else {
                lock = false;
            }
            tavo::InterfacePtr<ILocalStringEditor> textEditor;
            queryLocalStringEditor(textEditor, editor);
            if (textEditor) {
                // The editor offers the languages of the item's schema.
                tavo::InterfacePtr<ISchemaContext> context;
                getSchemaContext(context);
                textEditor->setSchemaContext(context.get());
            }
            break;
        }
        case kFontProperty: {
            auto fontEditor = tavo::queryInterface<IFontEditor>(editor);
            if (!fontEditor) break;
            tavo::InterfacePtr<IUnknown> provider;
            queryStyleProvider(provider);
            fontEditor->setStyleProvider(provider.get());
            break;
        }
        case kLeftProperty:
        case kTopProperty:
        case kWidthProperty:
        case kHeightProperty:
            if (!choices) break;
            choices->setFirstFlag(true);
            choices->setMode(2);
            choices->setLayoutPair(4, 0);
            choices->setFurtherFlag(true);
            break;
        case kHorizontalAlignProperty:
        case kVerticalAlignProperty: {
            tavo::InterfacePtr<IValueList> list;
            createValueList(list);
            if (list) list->setupEditor(standardCodeOf(index), editor, nullptr, 0, nullptr);
            break;
        }
        case kPicturePlacementProperty:
            if (choices) choices->setChoiceFlags(1, 1);
            else lock = false;
            fillPlacementChoices(editor);
            break;
        default:  // transparency and hyperlink need no preparation
            break;
    }
    if (lock) lockEditorIfReadOnly(editor);
}

void SchemaItem::fillPlacementChoices(IUnknown* editor) {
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
        if (!pictures) continue;
        tavo::TqPicture picture(tavo::URL(u"tqres", kPlacementChoices[static_cast<std::size_t>(i)].picturePath));
        if (FAILED(pictures->getImage(image.put(), picture, 0, 100))) image.reset();
    }
    setPlacementPicturesLoaded();
}

// --- setters ----------------------------------------------------------------------------------

bool SchemaItem::setPropertyValue(std::int32_t index, const tavo::GenericValue& value) {
    if (!isCommonProperty(index)) return false;
    const ChangeSteps steps(owner_, index);
    switch (index) {
        case kNameProperty: {
            const orsa::BasicString newName = value.getString();
            const orsa::BasicString oldName = getName();
            orsa::BasicString oldTitle;
            getTitle(oldTitle);
            if (newName == oldName) {
                // Setting the same name again names an untitled item after it.
                if (!oldTitle.empty()) return true;
                steps.recordUndo(kPropertyTexts[kCaptionProperty].undoKey);
                setTitle(tavo::name_to_synonym(newName));
                steps.redraw();
                connectionPoint_.firePropertyChanged(kTitleChangedCode);
                steps.updateCommandState();
                return true;
            }
            if (!tavo::is_valid_name(newName)) {
                showError("IDS_INVALID_IDENTIFIER");
                return true;
            }
            steps.recordUndo();
            if (!setName(newName)) {
                // The step stays: undoing it restores the same state.
                showError("IDS_NONUNIQUE_IDENTIFIER");
                return true;
            }
            // A title that was empty or made from the old name follows the name, and a
            // task description that followed the title follows it further.
            if (oldTitle.empty() || oldTitle == tavo::name_to_synonym(oldName)) {
                const orsa::BasicString newTitle = tavo::name_to_synonym(newName);
                setTitle(newTitle);
                orsa::BasicString task;
                getTaskDescription(task);
                if (task.empty() || task == oldTitle) {
                    setTaskDescription(newTitle);
                    connectionPoint_.firePropertyChanged(kTaskDescriptionChangedCode);
                }
                steps.redraw();
                connectionPoint_.firePropertyChanged(kTitleChangedCode);
            } else {
                steps.redraw();
            }
            steps.updateCommandState();
            return true;
        }
        case kBackColorProperty:
        case kLineColorProperty:
        case kTextColorProperty: {
            // A value without a colour resets the colour to the default one.
            tavo::InterfacePtr<IColorValue> colourValue;
            queryColorValue(colourValue, value.getObject());
            tavo::Color colour;
            if (colourValue) colourValue->getColor(colour);
            steps.recordUndo();
            setColor(colourKindOf(index), colour);
            steps.refresh();
            return static_cast<bool>(colourValue);
        }
        case kCaptionProperty: {
            tavo::LocalWString newTitle;
            if (!readLocalString(value, newTitle)) return false;
            orsa::BasicString oldTitle;
            getTitle(oldTitle);
            const orsa::BasicString language = mainLanguage();  // empty without a schema context
            const orsa::BasicString newMainText =
                language.empty() ? orsa::BasicString() : newTitle.getString(language);
            steps.recordUndo();
            setTitleLocal(newTitle);
            if (!(newMainText == oldTitle)) {
                orsa::BasicString task;
                getTaskDescription(task);
                if (task.empty() || task == oldTitle) {
                    setTaskDescription(newMainText);
                    connectionPoint_.firePropertyChanged(kTaskDescriptionChangedCode);
                }
            }
            steps.refresh();
            return true;
        }
        case kFontProperty: {
            tavo::InterfacePtr<IFontValue> fontValue;
            queryFontValue(fontValue, value.getObject());
            if (!fontValue) return true;
            steps.recordUndo();
            tavo::Font font;
            fontValue->getFont(font);
            setFont(font);
            steps.refreshFormatState();
            steps.refresh();
            return true;
        }
        case kToolTipProperty: {
            steps.recordUndo();
            tavo::LocalWString toolTip;
            if (readLocalString(value, toolTip)) setToolTip(toolTip);
            steps.redraw();
            steps.updateFrameCommands();
            steps.updateCommandState();
            return true;
        }
        case kLeftProperty:
        case kTopProperty:
        case kWidthProperty:
        case kHeightProperty: {
            const std::int32_t n = toCoordinate(value.getNumeric());
            steps.recordUndo();
            tavo::Rect frame{};
            if (getFrameRect(frame)) {
                const tavo::Rect changed = withPosition(frame, index, n);
                if (!(changed == frame)) setFrameRect(changed);  // re-lays the attached lines
            }
            steps.noteSelectedItemChanged();
            steps.updateCommandState();
            return true;
        }
        case kHorizontalAlignProperty:
            steps.recordUndo();
            setHorizontalAlign(toCoordinate(value.getNumeric()));
            steps.redraw();
            steps.refreshFormatState();
            steps.updateCommandState();
            return true;
        case kVerticalAlignProperty:
            steps.recordUndo();
            setVAlign(toCoordinate(value.getNumeric()));
            steps.refresh();
            return true;
        case kPicturePlacementProperty:
            steps.recordUndo();
            setPicturePlacement(toCoordinate(value.getNumeric()));
            steps.refresh();
            return true;
        case kTransparentProperty:
            steps.recordUndo();
            setTransparent(value.getBoolean());
            steps.refreshFormatState();
            steps.refresh();
            return true;
        default:  // hyperlink
            steps.recordUndo();
            setHyperlink(value.getBoolean());
            steps.refresh();
            return true;
    }
}

}  // namespace drafel
