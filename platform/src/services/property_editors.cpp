// The stand-in palette editor, the platform's value list with its standard
// properties, and the picture choices of editor lists.
#include "services/property_editors.h"

#include <sstream>
#include <utility>

#include "platform/catalog.h"
#include "services/property_palette.h"
#include "tavo/text.h"

namespace platform {
namespace {

// Answered by every stand-in editor, so that `from` finds it whatever it answers.
constexpr GUID kEditorStandIn = com::guid("5A1E0D7C-3B29-4F6E-8C41-7D2E9B0A6F13");

std::string flagText(bool flag) { return flag ? "1" : "0"; }

// Builds an interface map entry that decides at query time: the cast yields null when the editor
// was made without this facet, so one class can pose as editors with different sets of interfaces.
// The facet is a template argument because a lambda with a capture could not become a plain
// function pointer.
template <class Interface, PropertyEditor::Facet facet>
constexpr com::InterfaceEntry facetEntry() {
    return {&Interface::iid,
            [](void* owner) -> void* {
                auto* editor = static_cast<PropertyEditor*>(owner);
                return editor->answers(facet) ? static_cast<Interface*>(editor) : nullptr;
            },
            nullptr, nullptr};
}

// --- the value list ------------------------------------------------------------------

struct StandardProperty {
    std::int32_t code;
    const char16_t* title;
    tavo::TermPair names;
    GUID type;
};

// The codes have gaps (0, 1, 5, 8, 9, 10), so entries are found by searching for the code and not
// by position.
const StandardProperty kStandardProperties[] = {
    {0, u"Horizontal alignment", {u"HorizontalAlign", u"ГоризонтальноеПоложение"},
     com::guid("C0A1E201-5D3B-4F8A-9E61-2B7C4D8E0F01")},
    {1, u"Vertical alignment", {u"VerticalAlign", u"ВертикальноеПоложение"},
     com::guid("C0A1E201-5D3B-4F8A-9E61-2B7C4D8E0F02")},
    {5, u"Title", {u"Title", u"Заголовок"}, com::guid("3EEB59A5-5A92-4B4E-B129-3315CCEAC754")},
    {8, u"Picture placement", {u"PicturePlacement", u"ПоложениеКартинки"},
     com::guid("C0A1E201-5D3B-4F8A-9E61-2B7C4D8E0F08")},
    {9, u"Picture size", {u"PictureSize", u"РазмерКартинки"}, com::guid("C0A1E201-5D3B-4F8A-9E61-2B7C4D8E0F09")},
    {10, u"Picture", {u"Picture", u"Картинка"}, com::guid("C0A1E201-5D3B-4F8A-9E61-2B7C4D8E0F0A")},
};

const StandardProperty* findStandard(std::int32_t code) {
    for (const StandardProperty& property : kStandardProperties)
        if (property.code == code) return &property;
    return nullptr;
}

// Describes the standard properties from the table above and, independently of that, keeps a list
// of items that callers add.
class ValueList : public com::ComObjectRoot, public IValueList {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<ValueList, IValueList>(), com::endOfMap()};
        return map;
    }

    void describeProperty(std::int32_t code, PaletteRecord& record) override {
        const StandardProperty* property = findStandard(code);
        // An unknown code leaves the record as the caller filled it; getValueType treats its type
        // argument the same way.
        if (!property) return;
        record.title = property->title;
        record.description = orsa::BasicString();
        record.category = u"Appearance";
        // Points into the static table, so it stays valid after this list is destroyed.
        record.scriptNamePair = &property->names;
        // Index 0 of the pair is the English name and index 1 the Russian one, matching the order
        // in the table.
        record.scriptName.setString(u"en", tavo::term_string(property->names, 0));
        record.scriptName.setString(u"ru", tavo::term_string(property->names, 1));
        record.kind = 1;
    }
    void getValueType(std::int32_t code, GUID& type) override {
        if (const StandardProperty* property = findStandard(code)) type = property->type;
    }
    void setupEditor(std::int32_t code, IUnknown* editor, IUnknown*, std::int32_t, IUnknown*) override {
        // Editors of any other implementation are passed over, since from gives null for them.
        if (PropertyEditor* standIn = PropertyEditor::from(editor)) standIn->noteStandardSetup(code);
    }
    void addItem(IUnknown* item) override { items_.emplace_back(item); }
    std::int32_t getItemCount() override { return static_cast<std::int32_t>(items_.size()); }
    IUnknown* getItem(std::int32_t index) override {
        // The sign is tested before the conversion to size_t, where a negative index would turn
        // into a huge one. The item is returned without an added reference, and an index out of
        // range gives null.
        return index >= 0 && index < getItemCount() ? items_[static_cast<std::size_t>(index)].get() : nullptr;
    }

  private:
    std::vector<tavo::InterfacePtr<IUnknown>> items_;
};

// --- a picture choice ------------------------------------------------------------------

class PictureChoice : public com::ComObjectRoot, public IPictureChoice, public IStyleChoiceList {
  public:
    // Both interfaces lead to the same object, so a caller holding one can query for the other.
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<PictureChoice, IPictureChoice>(),
                                                  com::entry<PictureChoice, IStyleChoiceList>(), com::endOfMap()};
        return map;
    }
    void setPicture(IUnknown* image) override { picture_.assign(image); }
    // Returned without an added reference; a caller that keeps the picture longer than this choice
    // must add its own.
    IUnknown* getPicture() override { return picture_.get(); }
    void setValue(const tavo::Value& value) override { value_ = value; }
    void getValue(tavo::Value& value) override { value = value_; }
    void setText(const orsa::BasicString& text) override { text_ = text; }
    void getText(orsa::BasicString& text) override { text = text_; }

  private:
    tavo::InterfacePtr<IUnknown> picture_;
    tavo::Value value_;
    orsa::BasicString text_;
};

PlatformClassRegistration valueListClass{com::guid("2D490C70-0148-462F-B512-CD8F0A8CC42B"),
                                         &com::createInstance<ValueList>, {}, "ValueList"};
PlatformClassRegistration pictureChoiceClass{com::guid("9C9F40C8-00E5-4836-9A82-F913D3ED3836"),
                                             &com::createInstance<PictureChoice>, {}, "PictureChoice"};

}  // namespace

// --- the stand-in editor -----------------------------------------------------------------

const com::InterfaceEntry* PropertyEditor::interfaceMap() {
    // This entry is unconditional, so from recognizes an editor even if it was made with no
    // facets. IChoiceEditor appears again below under its own id, where it depends on kChoice.
    static const com::InterfaceEntry map[] = {com::entryAs<PropertyEditor, IChoiceEditor, kEditorStandIn>(),
                                              facetEntry<IChoiceEditor, kChoice>(),
                                              facetEntry<IPropertyEditor, kProperty>(),
                                              facetEntry<IFontEditor, kFont>(),
                                              facetEntry<ILocalStringEditor, kLocalString>(),
                                              facetEntry<IPictureEditorOptions, kPictureOptions>(),
                                              com::endOfMap()};
    return map;
}

// The facets are fixed before the pointer leaves this function, so no query can see the editor
// without them.
tavo::InterfacePtr<IUnknown> PropertyEditor::make(unsigned facets) {
    PropertyEditor* editor = com::makeObject<PropertyEditor>();
    editor->facets_ = facets;
    // The editor has several interface bases, so the cast names the one that leads to IUnknown.
    // adopt takes over the creation reference, which makes the returned pointer the sole owner.
    return tavo::InterfacePtr<IUnknown>::adopt(static_cast<IChoiceEditor*>(editor));
}

// Finds the concrete editor by asking for the private id, which works whatever facets it answers.
// Null, or an editor that does not know the id, gives null.
PropertyEditor* PropertyEditor::from(IUnknown* editor) {
    if (!editor) return nullptr;
    void* found = nullptr;
    if (FAILED(editor->QueryInterface(kEditorStandIn, &found)) || !found) return nullptr;
    // The map entry for this id produced an IChoiceEditor pointer, so the void pointer must return
    // through that same type. Casting it straight to PropertyEditor could give a wrong address,
    // because the bases lie at different offsets.
    auto* standIn = static_cast<PropertyEditor*>(static_cast<IChoiceEditor*>(found));
    static_cast<IChoiceEditor*>(found)->Release();  // the caller holds the editor
    return standIn;
}

// Creates the list on first use and gives the same one afterwards. The editor keeps ownership, so
// the pointer returned here carries no reference for the caller.
IValueList* PropertyEditor::choiceList() {
    if (!choiceList_) {
        ValueList* list = com::makeObject<ValueList>();
        choiceList_ = tavo::InterfacePtr<IValueList>::adopt(list);
    }
    return choiceList_.get();
}

// Like the setters below, this writes its name and arguments to the record as text, so
// setFirstFlag(true) leaves "setFirstFlag:1".
void PropertyEditor::setFirstFlag(bool flag) { record("setFirstFlag:" + flagText(flag)); }

void PropertyEditor::setListRows(std::int32_t rows) { record("setListRows:" + std::to_string(rows)); }

void PropertyEditor::setReadOnly(bool readOnly) {
    // Kept as state as well as recorded, unlike the other simple flags.
    readOnly_ = readOnly;
    record("setReadOnly:" + flagText(readOnly));
}

void PropertyEditor::setMultiLine(bool multiLine) { record("setMultiLine:" + flagText(multiLine)); }

void PropertyEditor::setMode(std::int32_t mode) { record("setMode:" + std::to_string(mode)); }

void PropertyEditor::setLayoutPair(std::int32_t first, std::int32_t second) {
    record("setLayoutPair:" + std::to_string(first) + "," + std::to_string(second));
}

void PropertyEditor::setFurtherFlag(bool flag) { record("setFurtherFlag:" + flagText(flag)); }

void PropertyEditor::setIntegerValue(const tavo::GenericValue& value) {
    // A value that does not hold a number is recorded as "none", which keeps it apart from a real
    // 0.
    const tavo::Value& held = value.value();
    std::ostringstream text;
    if (held.isNumber()) text << held.getNumber();
    else text << "none";
    record("setIntegerValue:" + text.str());
}

// Unlike choiceList, this adds a reference that the caller must release. It also creates the list
// if nobody has asked for it yet.
void PropertyEditor::getChoiceList(IValueList** list) {
    if (!list) return;
    *list = choiceList();
    (*list)->AddRef();
}

void PropertyEditor::setChoiceFlags(std::int32_t first, std::int32_t second) {
    record("setChoiceFlags:" + std::to_string(first) + "," + std::to_string(second));
}

void PropertyEditor::setEditorStyleProvider(IUnknown* provider) {
    styleProvider_.assign(provider);
    // The text tells only whether a provider was given, not which one; the pointer itself is kept
    // in styleProvider_.
    record(provider ? "setStyleProvider" : "setStyleProvider:null");
}

void PropertyEditor::setFontStyleProvider(IUnknown* provider) {
    fontStyleProvider_.assign(provider);
    record(provider ? "setFontStyleProvider" : "setFontStyleProvider:null");
}

void PropertyEditor::setEditorFlag(bool flag) { record("setEditorFlag:" + flagText(flag)); }

void PropertyEditor::setEditorRecord(const PropertyEditorRecord& editorRecord) {
    // The whole record is stored because the text below leaves out the id itself.
    editorRecord_ = editorRecord;
    // An all-zero id counts as null. Number 3 with such an id and a true flag is recorded as
    // "setEditorRecord:3,null,1".
    bool nullId = editorRecord.id == GUID{};
    record("setEditorRecord:" + std::to_string(editorRecord.number) + "," + (nullId ? "null" : "id") + "," +
           flagText(editorRecord.flag));
}

void PropertyEditor::setSchemaContext(IUnknown* context) {
    // The context is kept alongside the text, which again shows only whether it was null.
    schemaContext_.assign(context);
    record(context ? "setSchemaContext" : "setSchemaContext:null");
}

void PropertyEditor::setOption(std::int32_t option) { record("setOption:" + std::to_string(option)); }

}  // namespace platform
