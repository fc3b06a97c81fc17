// SchemaItem: binding to the model and the owner, the interface map, the operations
// that forward plainly to the model, titles and the language binding of texts.
#include "items/SchemaItem.h"

#include <utility>

#include "process/process.h"
#include "schemamodel/schema_interfaces.h"
#include "services/platform_objects.h"

#include "interfaces/ISchemaOwner.h"
#include "foundation/ComUtilities.h"
#include "foundation/LanguageLookup.h"
#include "foundation/ServiceGetters.h"
#include "foundation/ConnectionPointEnumerator.h"
#include "foundation/StandardTextList.h"

namespace drafel {

namespace {

// Language key of a text not bound to a language. bindTextsToMainLanguage renames entries away
// from it, unbindTextsFromMainLanguage back to it.
const orsa::BasicString kNoLanguage = u"#";

}  // namespace

// Builds a second text and moves it over the first, so the entries are not altered while being
// walked. With from "#" and to "en", {"#": "Start", "de": "Los"} becomes {"en": "Start", "de":
// "Los"}. If `to` is already present, both values are written under that key, the later entry
// last.
void renameLanguageCode(tavo::LocalWString& text, const orsa::BasicString& from, const orsa::BasicString& to) {
    tavo::LocalWString renamed;
    for (const auto& [language, value] : text.entries())
        renamed.setString(language == from ? to : language, value);
    text = std::move(renamed);
}

// The item has several interface bases, so the casts fix which of them the connection point
// receives.
SchemaItem::SchemaItem()
    : connectionPoint_(static_cast<ISchemaItemBase*>(this), static_cast<IConnectionPointContainer*>(this)) {}

SchemaItem::~SchemaItem() = default;

// ISchemaItem is entered under two ids, its core id and its own, and a query for either reaches
// the same interface. A new interface needs its entry ahead of endOfMap, which closes the list.
const com::InterfaceEntry* SchemaItem::interfaceMap() {
    static const com::InterfaceEntry map[] = {
        com::entry<SchemaItem, IListStreamPersist>(),
        com::entry<SchemaItem, IPropertyProvider>(),
        com::entryAs<SchemaItem, ISchemaItem, ISchemaItem::coreIid>(),
        com::entry<SchemaItem, ISchemaItem>(),
        com::entry<SchemaItem, IItemContentLayout>(),
        com::entry<SchemaItem, ISchemaItemBase>(),
        com::entry<SchemaItem, IFormatTransfer>(),
        com::entry<SchemaItem, IComparable>(),
        com::entry<SchemaItem, IDifferenceLister>(),
        com::entry<SchemaItem, IStandardTextList>(),
        com::entry<SchemaItem, IConnectionPointContainer>(),
        com::entry<SchemaItem, IItemModelBinding>(),
        com::entry<SchemaItem, IItemEventHandlers>(),
        com::entry<SchemaItem, IItemRedraw>(),
        com::endOfMap()};
    return map;
}

// --- binding and helpers ----------------------------------------------------------

void SchemaItem::setModel(IItemModel* model) {
    // The model owns its view: keep it without a count, and drop the reference the
    // caller handed over.
    model_ = model;
    // Both pointers change together, also to null when the item is unbound, so that they cannot
    // name different models.
    itemModel_ = model;
    if (model) model->Release();
}

void SchemaItem::getModel(IItemModel** model) {
    if (!model) return;
    *model = nullptr;
    // QueryInterface adds a reference that the caller must release, unlike the uncounted pointer
    // kept here. Without a model the caller gets the null written above.
    if (model_) model_->QueryInterface(IItemModel::iid, reinterpret_cast<void**>(model));
}

void SchemaItem::getModel(tavo::InterfacePtr<IUnknown>& model) { model.assign(model_); }

ISchemaOwner* SchemaItem::schemaOwner() const { return owner_ ? owner_->schemaOwner() : nullptr; }

// Empty without a schema context, so callers must be ready for a text with no language code.
orsa::BasicString SchemaItem::mainLanguage() {
    tavo::InterfacePtr<ISchemaContext> context;
    getSchemaContext(context);
    return context ? context->getMainLanguage() : orsa::BasicString();
}

// --- ISchemaItemBase --------------------------------------------------------------

void SchemaItem::getColor(std::int32_t kind, tavo::Color& colour) {
    // Without a model the caller's colour stays as it was, so it should be initialised beforehand.
    // getFont and getBoundingRect behave the same way, while the title and tooltip getters clear
    // their argument.
    if (auto model = itemModel()) model->getColor(kind, colour);
}

void SchemaItem::setColor(std::int32_t kind, const tavo::Color& colour) {
    if (auto model = itemModel()) model->setColor(kind, colour);
    // A colour change asks the owner for a redraw, where the font and title setters go through
    // noteChanged.
    redrawOwner();
}

void SchemaItem::getFont(tavo::Font& font) {
    if (auto model = itemModel()) model->getFont(font);
}

void SchemaItem::setFont(const tavo::Font& font) {
    if (auto model = itemModel()) model->setFont(font);
    noteChanged();
}

void SchemaItem::getToolTip(tavo::LocalWString& toolTip) {
    if (auto model = itemModel()) model->getToolTip(toolTip);
    else toolTip.clear();
}

void SchemaItem::setToolTip(const tavo::LocalWString& toolTip) {
    // Only stores the text and sends no noteChanged; when texts are bound or unbound, the title's
    // store gives that notice.
    if (auto model = itemModel()) model->setToolTip(toolTip);
}

// --- the primary interface's plain operations -------------------------------------

void SchemaItem::getTitle(orsa::BasicString& title) { getTitleText(title); }

// Changes the main language's title only; setTitleLocal replaces the texts of all languages at
// once.
void SchemaItem::setTitle(const orsa::BasicString& title) { setTitleText(title); }

// The base item has no task description: reading gives an empty text and the setter below discards
// its argument.
void SchemaItem::getTaskDescription(orsa::BasicString& description) { description = orsa::BasicString(); }

void SchemaItem::setTaskDescription(const orsa::BasicString&) {}

void SchemaItem::getNullInterface(tavo::InterfacePtr<IUnknown>& object) { object.reset(); }

void SchemaItem::getPicture(tavo::TqPicture& picture) { getPictureValue(picture); }

void SchemaItem::setPicture(const tavo::TqPicture& picture) { setPictureValue(picture); }

void SchemaItem::getSecondText(orsa::BasicString& text) { text = orsa::BasicString(); }

bool SchemaItem::isEditingTitle() {
    if (!owner_) return false;
    // -1 is both "no title edited" and the id of an unbound item.
    const std::int32_t edited = owner_->getEditedItemId();
    return edited != -1 && edited == getId();
}

// --- titles -------------------------------------------------------------------------

void SchemaItem::getTitleLocal(tavo::LocalWString& title) {
    if (auto model = itemModel()) model->getTitleText(title);
    else title.clear();
}

void SchemaItem::setTitleLocal(const tavo::LocalWString& title) {
    if (auto model = itemModel()) model->setTitleText(title);
    noteChanged();
}

void SchemaItem::getTitleText(orsa::BasicString& text) {
    // Cleared first, so that a missing model or context reads as an empty title and not as the
    // caller's old text.
    text = orsa::BasicString();
    auto model = itemModel();
    if (!model) return;
    tavo::InterfacePtr<ISchemaContext> context;
    getSchemaContext(context);
    if (!context) return;
    tavo::LocalWString title;
    model->getTitleText(title);
    text = title.getString(context->getMainLanguage());
}

void SchemaItem::setTitleText(const orsa::BasicString& text) {
    auto model = itemModel();
    if (!model) return;
    tavo::LocalWString title;
    // The whole title is read before one language is set, because the model stores it as a unit.
    // Setting "Go" under "en" in {"en": "Start", "de": "Los"} must keep "Los".
    model->getTitleText(title);
    tavo::InterfacePtr<ISchemaContext> context;
    getSchemaContext(context);
    if (context) title.setString(context->getMainLanguage(), text);
    model->setTitleText(title);
    noteChanged();
}

void SchemaItem::bindTextsToMainLanguage() {
    tavo::LocalWString title;
    getTitleLocal(title);
    orsa::BasicString code;
    tavo::InterfacePtr<ISchemaContext> context;
    getSchemaContext(context);
    // The context's main language comes first; soleLanguageCode is asked only when there is no
    // context.
    code = context ? context->getMainLanguage() : soleLanguageCode({});
    // Stops before either text is touched, as renaming on would file them under an empty language
    // key.
    if (code.empty()) return;
    renameLanguageCode(title, kNoLanguage, code);
    setTitleLocal(title);
    tavo::LocalWString toolTip;
    getToolTip(toolTip);
    renameLanguageCode(toolTip, kNoLanguage, code);
    setToolTip(toolTip);
    // Recorded last, once title and tooltip both carry the code.
    if (auto model = itemModel()) model->setBoundLanguage(code);
}

void SchemaItem::unbindTextsFromMainLanguage() {
    // If this yields "#" itself, both renames below map the key onto itself and the texts keep
    // their content.
    const orsa::BasicString code = soleLanguageCode(kNoLanguage);
    if (auto model = itemModel()) {
        tavo::LocalWString title;
        model->getTitleText(title);
        renameLanguageCode(title, code, kNoLanguage);
        model->setTitleText(title);
        noteChanged();
    }
    tavo::LocalWString toolTip;
    getToolTip(toolTip);
    renameLanguageCode(toolTip, code, kNoLanguage);
    setToolTip(toolTip);
}

// --- ISchemaItem: plain forwarding and fixed answers --------------------------------

void SchemaItem::setStyleProvider(IUnknown* provider) {
    if (auto model = itemModel()) model->setStyleProvider(provider);
}

void SchemaItem::getStyleProvider(tavo::InterfacePtr<IUnknown>& provider) { queryStyleProvider(provider); }

void SchemaItem::setSchemaContext(ISchemaContext* context) {
    if (auto model = itemModel()) model->setSchemaContext(context);
}

void SchemaItem::getSchemaContext(tavo::InterfacePtr<ISchemaContext>& context) {
    // Reset first, so without a model the caller sees null instead of a context left over from
    // earlier use; the title methods rely on testing for that.
    context.reset();
    if (auto model = itemModel()) model->getSchemaContext(context.put());
}

bool SchemaItem::reservedQuery(const tavo::Point&, double, std::int32_t) { return false; }

// Leaves the caller's offset as it is, so the caller has to supply the starting value.
void SchemaItem::getPanOffset(tavo::Point&) {}

// LineItem::hitTestEnd passes this on as its margin when looking for a line end under a point.
std::int32_t SchemaItem::getSelectionMargin() { return 5; }

std::int32_t SchemaItem::getId() {
    auto model = itemModel();
    // The same -1 marks a line end without an item, so an unbound item's id cannot serve as a
    // link.
    return model ? model->getId() : -1;
}

void SchemaItem::setId(std::int32_t id) {
    if (auto model = itemModel()) model->setId(id);
    noteChanged();
}

void SchemaItem::getBoundingRect(tavo::Rect& rect) {
    if (auto model = itemModel()) model->getBoundingRect(rect);
}

std::int32_t SchemaItem::getVAlign() {
    auto model = itemModel();
    return model ? model->getVAlign() : 0;
}

void SchemaItem::setVAlign(std::int32_t align) {
    if (auto model = itemModel()) model->setVAlign(align);
    noteChanged();
}

void SchemaItem::setZOrder(std::int32_t order) {
    if (auto model = itemModel()) model->setZOrder(order);
}

std::int32_t SchemaItem::getZOrder() {
    auto model = itemModel();
    // -1 stands for no model here, whereas the alignment getters answer 0.
    return model ? model->getZOrder() : -1;
}

bool SchemaItem::getHAlign(std::int32_t& align) {
    // Goes through the IItemContentLayout getter, so both interfaces report the same alignment;
    // the setter below does likewise.
    align = getHorizontalAlign();
    return true;
}

bool SchemaItem::setHAlign(std::int32_t align) {
    setHorizontalAlign(align);
    return true;
}

bool SchemaItem::canBeDeleted() { return true; }

bool SchemaItem::setName(const orsa::BasicString& name) {
    auto model = itemModel();
    // False both without a model and when the model turns the name down; noteChanged follows in
    // either case.
    const bool named = model && model->setName(name);
    noteChanged();
    return named;
}

bool SchemaItem::onKeyDown(std::uint32_t, std::uint32_t) { return false; }

bool SchemaItem::onCtrlKeyUp(std::uint32_t, std::uint32_t) { return false; }

// Adds nothing and does not clear the list, so states already gathered by the caller survive.
void SchemaItem::getCommandStates(std::vector<CommandState>&) {}

bool SchemaItem::executeCommand(const tavo::CompositeID&) { return false; }

void SchemaItem::getEventDescriptor(std::int32_t, PropertyDescriptor&) {}

bool SchemaItem::getRotationAngle(double& angle) {
    // Set even though the answer is false, so a caller that ignores the result still reads a
    // defined angle.
    angle = 0.0;
    return false;
}

bool SchemaItem::hitTestShapeHandle(const tavo::Point&, std::int32_t& handle, bool& flag) {
    // Both outputs get defined values although no handle is ever hit here.
    handle = 0;
    flag = false;
    return false;
}

// --- IItemContentLayout ---------------------------------------------------------------

std::int32_t SchemaItem::getHorizontalAlign() {
    auto model = itemModel();
    return model ? model->getHAlign() : 0;
}

void SchemaItem::setHorizontalAlign(std::int32_t align) {
    if (auto model = itemModel()) model->setHAlign(align);
    noteChanged();
}

std::int32_t SchemaItem::getPicturePlacement() {
    auto model = itemModel();
    // Placement falls back to 1 without a model, not to 0 as the alignments do.
    return model ? model->getPicturePlacement() : 1;
}

void SchemaItem::setPicturePlacement(std::int32_t placement) {
    if (auto model = itemModel()) model->setPicturePlacement(placement);
}

std::int32_t SchemaItem::getPictureStretchValue() { return getPictureStretch(); }

void SchemaItem::setPictureStretchValue(std::int32_t stretch) { setPictureStretch(stretch); }

// --- IPropertyProvider: the note is empty in every class ----------------------------

void SchemaItem::getPropertyNote(tavo::LocalWString& note) { note.clear(); }

// --- IConnectionPointContainer --------------------------------------------------------

HRESULT SchemaItem::EnumConnectionPoints(IEnumConnectionPoints** out) {
    // The item offers a single connection point, the one for IItemPropertyEvents that
    // FindConnectionPoint also hands out.
    return enumerateConnectionPoints({&connectionPoint_}, out);
}

HRESULT SchemaItem::FindConnectionPoint(const GUID& iid, IConnectionPoint** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // Any other event interface is refused with the output already null, as COM callers expect of
    // a failed call.
    if (!(iid == IItemPropertyEvents::iid)) return CONNECT_E_NOCONNECTION;
    *out = &connectionPoint_;
    // The returned pointer carries a reference of its own, which the caller releases when done.
    connectionPoint_.AddRef();
    return S_OK;
}

// --- IStandardTextList ----------------------------------------------------------------

std::int32_t SchemaItem::getCount() { return kStandardListTextCount; }

// Goes with getCount: a caller walks the indices from 0 to one below that count.
void SchemaItem::getText(std::int32_t index, orsa::BasicString& text) { standardListText(index, text); }

}  // namespace drafel
