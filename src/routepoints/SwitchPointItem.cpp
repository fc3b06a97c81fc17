// SwitchPointItem: identity, the transitions through the switch model, the binding of
// their titles to the schema's main language, and the property list: the route
// point's, the Code, Title and BackColor of the selected transition, then one per
// script event.
#include "routepoints/SwitchPointItem.h"

#include <vector>

#include "schemamodel/schema_interfaces.h"
#include "services/property_editors.h"
#include "services/ui_service.h"
#include "tavo/names.h"
#include "tavo/value_objects.h"

#include "foundation/ComUtilities.h"
#include "foundation/LanguageLookup.h"
#include "foundation/Module.h"
#include "foundation/ServiceGetters.h"
#include "items/CommonProperties.h"

namespace drafel {

namespace {

// The language key under which titles are kept while they are not bound to a real language;
// bindTextsToMainLanguage replaces it and unbindTextsFromMainLanguage puts it back.
const orsa::BasicString kNoLanguage = u"#";
// The message box style of a refused code: an error icon.
constexpr std::uint32_t kErrorMessageStyle = 16;
constexpr std::int32_t kStandardTitleEditor = 5;

// The cast is unchecked. It holds because the functions using it are reached from kTransitionRows,
// which goes into the switch point's table alone.
SwitchPointItem& switchOf(SchemaItem& item) { return static_cast<SwitchPointItem&>(item); }

void showError(const char* key) {
    // Without a UI service the message is left out; the callers refuse the value all the same.
    if (IUIService* ui = getUIService()) ui->messageBox(loadModuleText(key), kErrorMessageStyle, {}, {}, 0);
}

// --- access ---------------------------------------------------------------------------------
std::int32_t transitionAccess(SchemaItem& item) {
    // The three transition properties exist for the user only while exactly one transition is
    // selected, since their functions act on that one.
    return switchOf(item).hasOneTransitionSelected() ? kPropertyEditable : kPropertyHidden;
}

std::int32_t transitionColourAccess(SchemaItem& item) {
    if (!switchOf(item).hasOneTransitionSelected()) return kPropertyHidden;
    // The owner is used without a test because hasOneTransitionSelected has just returned true,
    // which it does only with a host. The check above must therefore stay first.
    return item.owner()->isFlowchartOrDocumentMode() ? kPropertyEditable : kPropertyShown;
}

// --- records ----------------------------------------------------------------------------------
void titleRecord(PaletteRecord& record) {
    record.textMode = 2;
    // The default is an empty localised string object, the same sort of value getTitle delivers,
    // and not a plain empty string.
    record.defaultValue = tavo::Value(static_cast<IUnknown*>(tavo::create_local_str_val(tavo::LocalWString()).get()));
}

// --- values -----------------------------------------------------------------------------------
void getCode(SchemaItem& item, tavo::GenericValue& value) {
    SwitchPointItem& point = switchOf(item);
    // The selection is turned into an unsigned index here and back into a signed one in
    // getTransitionCode, so -1 for no selection reaches the model as -1.
    value.assign(point.getTransitionCode(static_cast<std::uint32_t>(point.selectedTransition())));
}

void getTitle(SchemaItem& item, tavo::GenericValue& value) {
    SwitchPointItem& point = switchOf(item);
    // With no selection, -1 becomes 4294967295, which lies beyond the list, and getTransitionTitle
    // answers with an empty title.
    const tavo::LocalWString title = point.getTransitionTitle(static_cast<std::uint32_t>(point.selectedTransition()));
    value.assign(static_cast<IUnknown*>(tavo::create_local_str_val(title).get()));
}

void getBackColour(SchemaItem& item, tavo::GenericValue& value) {
    SwitchPointItem& point = switchOf(item);
    tavo::InterfacePtr<IColorValue> colourValue;
    createColorValue(colourValue);
    // If no colour object could be made, the value stays as the caller passed it.
    if (!colourValue) return;
    tavo::Color colour;
    point.getTransitionBackColor(static_cast<std::uint32_t>(point.selectedTransition()), colour);
    colourValue->setColor(colour);
    value.assign(static_cast<IUnknown*>(colourValue.get()));
}

// --- setters ----------------------------------------------------------------------------------
// An unchanged code is no step; an invalid one is refused before any step; a code
// another transition has is refused by the model after the step. A title that read
// as the old code's synonym follows the code.
bool setCode(SchemaItem& item, const tavo::GenericValue& value, const char* undoKey) {
    SwitchPointItem& point = switchOf(item);
    const auto index = static_cast<std::uint32_t>(point.selectedTransition());
    // A copy of the old code, taken before the model changes it; the title check further down
    // still needs it.
    const orsa::BasicString old = point.getTransitionCode(index);
    const orsa::BasicString code = value.getString();
    if (code == old) return true;
    if (!tavo::is_valid_name(code)) {
        showError("IDS_INVALID_IDENTIFIER");
        return false;
    }
    // Made only after the two checks above, so an unchanged or badly formed code leaves no trace
    // in the undo list.
    const ItemChange change(item, undoKey);
    change.recordUndo();
    // Uniqueness is left to the model, which alone decides here whether the code is accepted. A
    // point without a model also gives false and so ends in the same message.
    if (!point.setTransitionCode(index, code)) {
        showError("IDS_NONUNIQUE_IDENTIFIER");
        return false;
    }
    tavo::LocalWString title = point.getTransitionTitle(index);
    const orsa::BasicString language = item.mainLanguage();
    // Only the main language's text is looked at and replaced; titles in other languages stay. A
    // title the user has worded differently does not turn back into the old code, so it is kept.
    if (tavo::synonym_to_name(title.getString(language)) == old) {
        title.setString(language, tavo::name_to_synonym(code));
        point.setTransitionTitle(index, title);
        // The title changed as a side effect of setting the code, so its property has to be
        // announced separately, or a property list on display would keep the old text.
        point.connectionPoint().firePropertyChanged(SwitchPointItem::kTitlePropertyIndex);
        change.redraw();
    }
    change.updateCommandState();
    return true;
}

bool setTitle(SchemaItem& item, const tavo::GenericValue& value, const char* undoKey) {
    SwitchPointItem& point = switchOf(item);
    const ItemChange change(item, undoKey);
    change.recordUndo();
    tavo::InterfacePtr<tavo::ILocalString> text;
    queryLocalString(text, value.getObject());
    if (!text) return false;
    tavo::LocalWString title;
    text->getValue(title);
    // Replaces the whole title with all its languages, not just the text in the main language.
    point.setTransitionTitle(static_cast<std::uint32_t>(point.selectedTransition()), title);
    change.refresh();
    return true;
}

bool setBackColour(SchemaItem& item, const tavo::GenericValue& value, const char* undoKey) {
    SwitchPointItem& point = switchOf(item);
    tavo::InterfacePtr<IColorValue> colourValue;
    queryColorValue(colourValue, value.getObject());
    tavo::Color colour;
    if (colourValue) colourValue->getColor(colour);
    const ItemChange change(item, undoKey);
    change.recordUndo();
    // Goes through the whole transition list: the records are read, one colour is changed, and all
    // are written back.
    point.setTransitionBackColor(static_cast<std::uint32_t>(point.selectedTransition()), colour);
    change.refresh();
    return static_cast<bool>(colourValue);
}

// --- editors ----------------------------------------------------------------------------------
bool prepareTitleEditor(SchemaItem& item, IUnknown* editor) {
    tavo::InterfacePtr<ISchemaContext> context;
    item.getSchemaContext(context);
    // The standard set-up runs first and the settings below follow, so that the single-line mode
    // is the last word on the editor.
    setupStandardEditor(kStandardTitleEditor, editor, context.get(), nullptr);
    if (auto text = tavo::queryInterface<IValueEditor>(editor)) {
        text->setMultiLine(false);
        text->setLayoutPair(0, 0);
    }
    return true;
}

bool prepareColourEditor(SchemaItem& item, IUnknown* editor) {
    // An editor without IPropertyEditor is left as it is and still counts as prepared. The style
    // provider comes from the item, so the editor works with the item's own styles.
    if (auto colours = tavo::queryInterface<IPropertyEditor>(editor)) {
        tavo::InterfacePtr<IUnknown> styles;
        item.queryStyleProvider(styles);
        colours->setStyleProvider(styles.get());
    }
    return true;
}

// The names are the English and Russian property names. The code is published as "Name" and the
// title as "Description", so those differ from the ids and from the functions that serve them. The
// rows go into the table behind the route point's, in this order.
constexpr ItemPropertyRow kTransitionRows[] = {
    {.id = SwitchPointItem::kCodePropertyIndex,
     .names = {u"Name", u"Имя"},
     .titleKey = "IDS_PROP_TRANSITION_CODE",
     .categoryKey = "IDS_PROP_CATEGORY_TRANSITION",
     .type = typeIs<propertytypes::kTextField>,
     .access = transitionAccess,
     .get = getCode,
     .set = setCode,
     .undoKey = "IDS_UNDO_CHANGE_TRANSITION_CODE"},
    {.id = SwitchPointItem::kTitlePropertyIndex,
     .names = {u"Description", u"Наименование"},
     .titleKey = "IDS_PROP_TRANSITION_TITLE",
     .categoryKey = "IDS_PROP_CATEGORY_TRANSITION",
     .describe = titleRecord,
     .type = typeIs<propertytypes::kLocalText>,
     .access = transitionAccess,
     .get = getTitle,
     .set = setTitle,
     .undoKey = "IDS_UNDO_CHANGE_TRANSITION_TITLE",
     .prepareEditor = prepareTitleEditor},
    {.id = SwitchPointItem::kBackColorPropertyIndex,
     .names = {u"BackColor", u"ЦветФона"},
     .titleKey = "IDS_PROP_TRANSITION_BACKCOLOR",
     .categoryKey = "IDS_PROP_CATEGORY_TRANSITION",
     .describe = kindOneRecord,
     .type = typeIs<propertytypes::kColor>,
     .access = transitionColourAccess,
     .get = getBackColour,
     .set = setBackColour,
     .undoKey = "IDS_UNDO_CHANGE_TRANSITION_BACK_COLOR",
     .prepareEditor = prepareColourEditor},
};

// Copies the inherited rows and adds the three transition rows at the end. The size of the result
// is also the limit getPropertyAccess uses to tell events from rows.
std::vector<ItemPropertyRow> switchPointRows(std::span<const ItemPropertyRow> routePointRows) {
    std::vector<ItemPropertyRow> rows(routePointRows.begin(), routePointRows.end());
    rows.insert(rows.end(), std::begin(kTransitionRows), std::end(kTransitionRows));
    return rows;
}

}  // namespace

// Own interfaces first, then the chain to the route point's map. A new interface of the class
// needs an entry before the end entry to be found through this map.
const com::InterfaceEntry* SwitchPointItem::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<SwitchPointItem, ISwitchPointCategory>(),
                                              com::entry<SwitchPointItem, ISwitchPointTransitions>(),
                                              com::entry<SwitchPointItem, IItemPartPress>(),
                                              com::entry<SwitchPointItem, ISearchableTexts>(),
                                              com::chain<SwitchPointItem, RoutePointItem>(), com::endOfMap()};
    return map;
}

// --- the transitions ----------------------------------------------------------------------------

void SwitchPointItem::getTransitions(std::vector<schemamodel::SwitchTransition>& transitions) {
    // Without a model the vector is left as it is, so the callers in this class pass in an empty
    // one and then see no transitions.
    if (auto model = modelAs<ISwitchPointModel>()) model->getTransitions(transitions);
}

void SwitchPointItem::setTransitions(const std::vector<schemamodel::SwitchTransition>& transitions) {
    // Hands over the complete list, not a single record, so a caller must read the list first and
    // change its copy.
    if (auto model = modelAs<ISwitchPointModel>()) model->setTransitions(transitions);
}

std::uint32_t SwitchPointItem::getTransitionCount() {
    // Each call fetches the whole list just to count it; the loops below therefore ask once and
    // keep the number.
    std::vector<schemamodel::SwitchTransition> records;
    getTransitions(records);
    return static_cast<std::uint32_t>(records.size());
}

std::int32_t SwitchPointItem::transitionCount() { return static_cast<std::int32_t>(getTransitionCount()); }

std::int32_t SwitchPointItem::selectedTransition() {
    // The stored index is checked on each read, because the list can shrink behind it. With 2
    // stored and two transitions left, 2 < 2 fails and the answer is -1, though the member itself
    // is not reset.
    return selectedTransition_ >= 0 && selectedTransition_ < transitionCount() ? selectedTransition_ : -1;
}

orsa::BasicString SwitchPointItem::codeAt(std::int32_t index) {
    auto model = modelAs<ISwitchPointModel>();
    if (!model) return {};
    // The model returns a bare pointer, null if it has no code to give. The characters are wrapped
    // in a string of its own at once, and null becomes an empty one.
    const char16_t* code = model->getTransitionCode(index);
    return code ? orsa::BasicString(code) : orsa::BasicString();
}

orsa::BasicString SwitchPointItem::getTransitionCode(std::uint32_t index) {
    return codeAt(static_cast<std::int32_t>(index));
}

bool SwitchPointItem::setTransitionCode(std::uint32_t index, const orsa::BasicString& code) {
    auto model = modelAs<ISwitchPointModel>();
    // False means either that there is no model or that the model refused the code. Unlike title
    // and colour, the code is set through a call of its own and not by writing the list back, so
    // the model can judge it.
    return model && model->setTransitionCodeAt(static_cast<std::int32_t>(index), code);
}

tavo::LocalWString SwitchPointItem::getTransitionTitle(std::uint32_t index) {
    std::vector<schemamodel::SwitchTransition> records;
    getTransitions(records);
    // An index outside the list gives an empty title, which a caller cannot tell from a transition
    // that has none.
    return index < records.size() ? records[index].title : tavo::LocalWString();
}

// The records are written back even for an index outside, as the model expects.
void SwitchPointItem::setTransitionTitle(std::uint32_t index, const tavo::LocalWString& title) {
    std::vector<schemamodel::SwitchTransition> records;
    getTransitions(records);
    if (index < records.size()) records[index].title = title;
    setTransitions(records);
}

void SwitchPointItem::getTransitionBackColor(std::uint32_t index, tavo::Color& colour) {
    std::vector<schemamodel::SwitchTransition> records;
    getTransitions(records);
    // For an index outside the list the caller's colour stays untouched, so it should hold a
    // sensible value beforehand.
    if (index < records.size()) colour = records[index].backColor;
}

void SwitchPointItem::setTransitionBackColor(std::uint32_t index, const tavo::Color& colour) {
    std::vector<schemamodel::SwitchTransition> records;
    getTransitions(records);
    // The write-back follows the same pattern as setTransitionTitle, with the list written even if
    // no record was changed.
    if (index < records.size()) records[index].backColor = colour;
    setTransitions(records);
}

// --- languages ------------------------------------------------------------------------------------

void SwitchPointItem::bindTextsToMainLanguage() {
    // The route point's own texts are bound first; the transitions are the part this class adds.
    RoutePointItem::bindTextsToMainLanguage();
    tavo::InterfacePtr<ISchemaContext> context;
    getSchemaContext(context);
    // The schema's context names the main language if there is one; otherwise soleLanguageCode is
    // asked, and an empty answer leaves the titles under the placeholder key.
    const orsa::BasicString code = context ? context->getMainLanguage() : soleLanguageCode(kNoLanguage);
    if (code.empty()) return;
    // The count is read once, as renaming a language adds or removes no transition. Each pass
    // reads the list twice and writes it once, so three transitions cost six reads and three
    // writes besides the count.
    for (std::uint32_t i = 0, n = getTransitionCount(); i < n; ++i) {
        tavo::LocalWString title = getTransitionTitle(i);
        renameLanguageCode(title, kNoLanguage, code);
        setTransitionTitle(i, title);
    }
}

void SwitchPointItem::unbindTextsFromMainLanguage() {
    RoutePointItem::unbindTextsFromMainLanguage();
    // The way back does not ask the schema's context but takes the language from soleLanguageCode
    // alone.
    const orsa::BasicString code = soleLanguageCode(kNoLanguage);
    if (code.empty()) return;
    for (std::uint32_t i = 0, n = getTransitionCount(); i < n; ++i) {
        tavo::LocalWString title = getTransitionTitle(i);
        // The same call as in bindTextsToMainLanguage with the two codes exchanged, so the text
        // moves back under the placeholder key.
        renameLanguageCode(title, code, kNoLanguage);
        setTransitionTitle(i, title);
    }
}

const RoutePointEventTable* SwitchPointItem::eventTable() { return routePointEventTable(kSwitchPointKind); }

// --- properties ---------------------------------------------------------------------------------

void SwitchPointItem::getTypeName(orsa::BasicString& name) { name = loadModuleText("IDS_CMD_NTRANSITION"); }

std::span<const ItemPropertyRow> SwitchPointItem::propertyRows() {
    // Made on the first call and shared by all switch points. The vector is static, so the
    // returned span outlives the call.
    static const std::vector<ItemPropertyRow> rows = switchPointRows(RoutePointItem::propertyRows());
    return rows;
}

bool SwitchPointItem::hasOneTransitionSelected() {
    ItemHost* host = owner();
    // Without a host there is no selection to ask about, and an index that no longer fits the list
    // counts as none.
    if (!host || selectedTransition() < 0) return false;
    // The transition counts only if its point is selected and nothing else is; with two items
    // selected the transition properties disappear, although the stored index stays.
    return host->isItemSelected(static_cast<std::uint32_t>(getId())) && host->getSelectionCount() == 1;
}

// The events are not offered while a transition is selected.
std::int32_t SwitchPointItem::getPropertyAccess(std::int32_t index) {
    // Indexes from the row count upwards belong to the script events: with r rows, 0 to r - 1 are
    // table properties and r is the first event. The size is cast to a signed number so that a
    // negative index is not taken for a huge one and goes on to the route point.
    if (index >= static_cast<std::int32_t>(propertyRows().size()) && hasOneTransitionSelected())
        return kPropertyHidden;
    return RoutePointItem::getPropertyAccess(index);
}

}  // namespace drafel
