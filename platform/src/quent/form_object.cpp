/*
 * Models forms without drawing them and runs them from prepared answers. A table maps form file
 * names to element descriptions; when a controller attaches its handler, the form object looks up
 * the file, builds a view with one element per description and shares its FormState with that
 * view. runForm then sets an owner on the view, initialises the form, feeds the answer's fields to
 * the elements and the handler, and stops once the state says the form has ended. Controls created
 * by class id live beside the described elements and take part in command routing.
 */
#include "quent/form_object.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/catalog.h"
#include "quent/form_control.h"
#include "services/command_handler.h"
#include "services/platform_objects.h"
#include "services/ui_script.h"
#include "tavo/base_values.h"
#include "tavo/interface_ptr.h"
#include "tavo/local_string.h"
#include "tavo/text.h"

namespace quent {
namespace {

using Kind = ElementDescription::Kind;

// The id under which a stand-in form object answers with itself.
constexpr GUID kFormObjectSelf = com::guid("B1C6A8A9-BC9F-11D4-9437-004095E12FC7");

// The table is created on the first call, so code that runs during static initialisation can
// already add to it, whatever the order in which source files are initialised.
std::map<std::u16string, std::vector<ElementDescription>>& descriptions() {
    static std::map<std::u16string, std::vector<ElementDescription>> table;
    return table;
}

// The form files the module's dialogs load, with the ids their controllers rely on.
struct BuiltInDescriptions {
    BuiltInDescriptions() {
        // Each triple is an element's id, kind and caption. runForm compares the caption with the
        // answer's button, so an answer with the button "OK" presses element 20 here.
        const std::vector<ElementDescription> pageSetup = {
            {2, Kind::list, ""},          {3, Kind::button, ""},       {5, Kind::list, ""},
            {7, Kind::list, ""},          {8, Kind::button, ""},       {9, Kind::option, ""},
            {10, Kind::option, ""},       {12, Kind::numberField, ""}, {15, Kind::numberField, ""},
            {17, Kind::numberField, ""},  {19, Kind::numberField, ""}, {20, Kind::button, "OK"},
            {21, Kind::button, "Cancel"}, {22, Kind::button, ""},      {23, Kind::list, ""},
            {26, Kind::list, ""},         {33, Kind::numberField, ""}, {34, Kind::button, ""},
            {36, Kind::booleanField, ""},
        };
        descriptions()[u"LUMEQPageSetupDialog.f"] = pageSetup;
        descriptions()[u"LUMEQPageSetupDialog_Large.f"] = pageSetup;
        // Find: two match options, the direction (0 forward), the text; accept and close.
        const std::vector<ElementDescription> find = {
            {5, Kind::booleanField, ""}, {6, Kind::booleanField, ""}, {8, Kind::numberField, ""},
            {12, Kind::stringField, ""}, {3, Kind::button, "OK"},     {4, Kind::button, "Cancel"},
        };
        descriptions()[u"FindDialog.f"] = find;
        descriptions()[u"FindDialog_Large.f"] = find;
        // Replace: two match options, the text and its replacement; find next, replace,
        // replace all and close.
        const std::vector<ElementDescription> replace = {
            {4, Kind::booleanField, ""},       {5, Kind::booleanField, ""},     {12, Kind::stringField, ""},
            {13, Kind::stringField, ""},       {2, Kind::button, "Find next"},  {10, Kind::button, "Replace"},
            {11, Kind::button, "Replace all"}, {3, Kind::button, "Cancel"},
        };
        descriptions()[u"ReplaceDialog.f"] = replace;
        descriptions()[u"ReplaceDialog_Large.f"] = replace;
        // A document window's form: its controller adds its elements itself.
        descriptions()[u"MainForm.f"] = {};
    }
};
// Fills the table during static initialisation. The empty list stored for MainForm.f matters: find
// returns a non-null pointer for it, so attachHandler marks that form as loaded, while a name
// missing from the table leaves the form unloaded.
const BuiltInDescriptions builtInDescriptions;

// One element of a view: whichever of the element interfaces its kind uses, and the
// appearance that owners enable and disable.
class FormElement : public com::ComObjectRoot,
                    public IListElement,
                    public IListItems,
                    public IValueElement,
                    public IOptionElement,
                    public IControlAppearance {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {
            com::entry<FormElement, IValueElement>(),   com::entry<FormElement, IListElement>(),
            com::entry<FormElement, IListItems>(),      com::entry<FormElement, IOptionElement>(),
            com::entry<FormElement, IControlAppearance>(), com::endOfMap()};
        return map;
    }

    ElementDescription description;
    tavo::Value value;
    std::vector<ListItem> items;
    // -1 means that no item has been chosen yet.
    std::int32_t current = -1;
    std::int32_t state = 0;
    bool enabled = true;
    std::int32_t clientVariant = 0;

    // --- IListElement and its items ---
    IListItems* getItems() override { return this; }
    // Choosing an item also copies its value into the element, which is how getFieldValue later
    // sees the choice. With three items, index 1 takes items[1].value; index 3 or -1 is still
    // stored as the current index but leaves the value as it was.
    void setCurrentIndex(std::int32_t index, std::int32_t) override {
        current = index;
        if (index >= 0 && index < static_cast<std::int32_t>(items.size())) value = items[index].value;
    }
    std::int32_t getCurrentIndex() override { return current; }
    // A negative count is treated as 0. Added slots hold default items, which setItem can then
    // fill; setItem itself does not grow the list and ignores an index outside it.
    void resize(std::int32_t count) override { items.resize(static_cast<std::size_t>(std::max(0, count))); }
    void setItem(std::int32_t index, const ListItem& item) override {
        if (index >= 0 && index < static_cast<std::int32_t>(items.size())) items[index] = item;
    }
    void addItem(const ListItem& item) override { items.push_back(item); }
    std::int32_t count() override { return static_cast<std::int32_t>(items.size()); }
    // An index outside the list gives a default item instead of reading past the end.
    ListItem item(std::int32_t index) override {
        return index >= 0 && index < static_cast<std::int32_t>(items.size()) ? items[index] : ListItem{};
    }

    // --- IValueElement, IOptionElement ---
    void setValue(const tavo::Value& newValue) override { value = newValue; }
    tavo::Value getValue() override { return value; }
    std::int32_t getState() override { return state; }
    void setState(std::int32_t newState) override { state = newState; }

    // --- IControlAppearance: the enabled state and the interface variant are kept ---
    void getFont(tavo::Font&) override {}
    void setFont(const tavo::Font&) override {}
    bool isTransparent() override { return false; }
    void setTransparent(bool) override {}
    std::vector<std::uint32_t>* getValueList() override { return nullptr; }
    void setValueList(const std::vector<std::uint32_t>&) override {}
    void setColor(std::int32_t, const tavo::Color&) override {}
    void getColor(std::int32_t, tavo::Color&) override {}
    void getBorder(tavo::TqBorder&) override {}
    void setBorder(const tavo::TqBorder&) override {}
    void getWindowBorder(pelta::BorderDescr& border) override { border = pelta::BorderDescr{}; }
    bool isEnabled() override { return enabled; }
    // Returns the previous state, so that a caller can restore it afterwards.
    bool setEnabled(bool on) override { return std::exchange(enabled, on); }
    void getBoundText(orsa::BasicString&) override {}
    void setBoundText(const orsa::BasicString&) override {}
    const tavo::LocalWString& getTitle() override { return title_; }
    void setTitle(const tavo::LocalWString&) override {}
    void getText(orsa::BasicString&) override {}
    bool getClientSize(tavo::Size&) override { return false; }
    void getFlagPair(bool& first, bool& second) override { first = second = false; }
    bool getShortCut(tavo::ShortCut&) override { return false; }
    bool setShortCut(const tavo::ShortCut&) override { return false; }
    tavo::ShortCut* getShortCutPtr() override { return nullptr; }
    void setHostFlag26(bool) override {}
    bool canCollapse(std::int32_t, std::int32_t) override { return false; }
    bool setCollapseMode(std::int32_t, std::int32_t) override { return false; }
    std::int32_t getCollapseMode() override { return 0; }
    std::int32_t getPendingCollapseMode() override { return -1; }
    void getPlacementRect(tavo::Rect&) override {}
    void setPlacementRect(const tavo::Rect&) override {}
    void forwardToHost(std::int32_t, std::int32_t) override {}
    bool setNewestVariantAllowed(bool) override { return false; }
    void setClientInterfaceVariant(std::int32_t variant) override { clientVariant = variant; }
    std::int32_t getClientInterfaceVariant() override { return clientVariant; }
    void setClientOSInfo(std::int32_t) override {}
    std::int32_t getClientOSInfo() override { return 0; }
    bool setLive(bool) override { return true; }
    void setHostFlag40(bool) override {}
    void setShadowFlag() override {}
    void enableShadow(bool) override {}

  private:
    tavo::LocalWString title_;
};

// An element of a class the view made by class id (a control): the view lays it out
// through IFormElementLayout and passes every other interface on to the object. A
// control's window sits on the screen at the view's origin plus the element's
// rectangle; it goes when the element goes.
class HostedElement : public com::ComObjectRoot, public IFormElementLayout {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<HostedElement, IFormElementLayout>(), com::endOfMap()};
        return map;
    }
    // The body runs before the members are destroyed, so the window pointer is still held while
    // the window is detached.
    ~HostedElement() override {
        if (window) window->detach();
    }

    std::int32_t id = 0;
    tavo::Point origin;
    // Holds the control itself; window below is the same object asked for IControlWindow and is
    // null when the control does not offer it.
    tavo::InterfacePtr<IUnknown> object;
    tavo::InterfacePtr<IControlWindow> window;
    std::vector<std::int32_t> anchors;

    // Does nothing for a control without a window interface. Otherwise the rectangle, given
    // relative to the view, is shifted by the origin: with origin (100, 50), the rectangle 10, 20,
    // 110, 40 moves the window to 110, 70, 210, 90.
    void setRect(const tavo::Rect& rect) override {
        if (!window) return;
        // The control's window object is there from the start; its window is made here.
        if (!window->getWindow() || !window->getWindow()->hwnd()) window->attach(HWND{});
        window->moveTo({origin.x + rect.left, origin.y + rect.top, origin.x + rect.right, origin.y + rect.bottom});
    }
    void setAnchor(std::int32_t edge, std::int32_t, std::int32_t, std::int32_t) override { anchors.push_back(edge); }
};

// The view of a form: its elements by id, its owner and the objects attached to it.
class FormView : public com::ComObjectRoot, public IFormView, public IOwned, public IAttachedObjects {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<FormView, IFormView>(), com::entry<FormView, IOwned>(),
                                                  com::entry<FormView, IAttachedObjects>(), com::endOfMap()};
        return map;
    }

    FormState* state = nullptr;  // the form object's, which outlives the view's use
    // Holds the elements made from the form's description. Controls made by class id are kept in
    // hosted and the client area in client_, so a search of this list finds neither of them.
    std::vector<tavo::InterfacePtr<IUnknown>> elements;

    // Returns a pointer without a reference of its own: the temporary query result is released at
    // once, and the list keeps the element alive. Do not keep the pointer beyond the life of the
    // view. Null means that no described element has this id.
    FormElement* element(std::int32_t id) {
        for (auto& held : elements) {
            auto* found = dynamic_cast<FormElement*>(static_cast<IValueElement*>(
                tavo::queryInterface<IValueElement>(held.get()).get()));
            if (found && found->description.id == id) return found;
        }
        return nullptr;
    }

    // Writes straight to the form object's state, so state must be set before a controller can
    // reach the view; attachHandler sets it right after making the view.
    void setFormName(const orsa::BasicString& name) override { state->formName = name; }
    void setHelpUrl(const tavo::URL& url) override { state->helpUrl = url; }
    // Looks among the hosted controls first, then treats id 0 as the client area if that is asked
    // for, and last searches the described elements. On success the caller owns the reference that
    // QueryInterface took; on failure *out is null and the result is false.
    bool findElement(IUnknown** out, std::int32_t id, const GUID& iid) override {
        if (!out) return false;
        *out = nullptr;
        for (auto& held : hosted) {
            if (held->id != id) continue;
            // The layout interface belongs to the wrapper, which positions the control. A query
            // for anything else goes to the control itself, so callers do not see the wrapper in
            // between.
            IUnknown* answering = iid == IFormElementLayout::iid ? static_cast<IFormElementLayout*>(held.get())
                                                                  : held->object.get();
            if (FAILED(answering->QueryInterface(iid == kFormClientElementId ? IUnknown::iid : iid,
                                                 reinterpret_cast<void**>(out))))
                *out = nullptr;
            return *out != nullptr;
        }
        // The client element is not in the elements list, so it needs this branch.
        // kFormClientElementId serves as a request marker here and not as an interface id, which
        // is why the query asks for IUnknown.
        if (id == 0 && iid == kFormClientElementId) return SUCCEEDED(client_->QueryInterface(IUnknown::iid,
                                                                                           reinterpret_cast<void**>(out)));
        FormElement* found = element(id);
        if (!found) return false;
        if (iid == kFormClientElementId) iidAnswer(found, IUnknown::iid, out);
        else iidAnswer(found, iid, out);
        return *out != nullptr;
    }
    void beforeClose() override { ++beforeCloseCalls; }
    HWND getWindowHandle() override { return {}; }
    void runViewAction() override { ++viewActions; }
    tavo::Size getClientSize(std::int32_t) override { return state->clientSize; }
    // Creates a control through the current process and returns its new id, or -1 when there is no
    // process or the object cannot be made. Ids follow the order of adding: the first control gets
    // 1000, the second 1001. Removing entries from hosted would make later ids collide with
    // existing ones.
    std::int32_t addElement(const GUID& classId, std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {
        TIKO_Process* process = tavo::current_process();
        tavo::InterfacePtr<IUnknown> made;
        if (!process || !process->createObject(classId, IUnknown::iid, made.putVoid()) || !made) return -1;
        auto element = tavo::InterfacePtr<HostedElement>::adopt(com::makeObject<HostedElement>());
        element->id = kFirstHostedElementId + static_cast<std::int32_t>(hosted.size());
        // The origin is copied when the control is added, so a later change of the state's
        // clientOrigin does not move this control.
        element->origin = state->clientOrigin;
        element->object = std::move(made);
        element->window = tavo::queryInterface<IControlWindow>(element->object.get());
        hosted.push_back(element);
        return element->id;
    }

    // The elements made by class id, in the order they were added.
    static constexpr std::int32_t kFirstHostedElementId = 1000;
    std::vector<tavo::InterfacePtr<HostedElement>> hosted;

    void setOwner(IUnknown* owner) override { owner_.assign(owner); }
    IUnknown* getOwner() override { return owner_.get(); }
    // Just the kind is recorded; the object itself is not kept.
    void attachObject(IUnknown*, const GUID& kind) override { state->attachedKinds.push_back(kind); }

    std::int32_t beforeCloseCalls = 0;
    std::int32_t viewActions = 0;

    // Element 0, the form's client area.
    FormElement& client() { return *clientObject_; }

    // Both members refer to one object: client_ adopts the reference from makeObject and keeps the
    // element alive, while clientObject_ gives typed access to its fields without a count.
    FormView() {
        clientObject_ = com::makeObject<FormElement>();
        client_ = tavo::InterfacePtr<IUnknown>::adopt(static_cast<IValueElement*>(clientObject_));
    }

  private:
    // FormElement inherits several interfaces, so the query is made through one chosen base,
    // IValueElement. A failed query leaves null in *out, which findElement tests for its result.
    static void iidAnswer(FormElement* element, const GUID& iid, IUnknown** out) {
        if (FAILED(static_cast<IValueElement*>(element)->QueryInterface(iid, reinterpret_cast<void**>(out))))
            *out = nullptr;
    }
    tavo::InterfacePtr<IUnknown> owner_;
    FormElement* clientObject_ = nullptr;
    tavo::InterfacePtr<IUnknown> client_;
};

// The form object, made as the aggregated inner object of a controller.
class FormObject : public com::ComObjectRoot, public IForm, public IFormWindow {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<FormObject, IForm>(),
                                                  com::entry<FormObject, IFormWindow>(),
                                                  com::entryAs<FormObject, IForm, kFormObjectSelf>(), com::endOfMap()};
        return map;
    }

    FormState state;
    IFormHandler* handler = nullptr;
    // Typed access to the object that viewHolder keeps alive; both are set together in
    // attachHandler, and view is null before that.
    FormView* view = nullptr;
    tavo::InterfacePtr<IUnknown> viewHolder;

    // Gets from a controller back to the form object inside it by asking for an id that the
    // interface map answers with the IForm base. The downcast relies on no other class answering
    // kFormObjectSelf. Null comes back for a null object or one that does not answer, and the
    // result carries no reference.
    static FormObject* from(IUnknown* object) {
        if (!object) return nullptr;
        IForm* self = nullptr;
        if (FAILED(object->QueryInterface(kFormObjectSelf, reinterpret_cast<void**>(&self))) || !self) return nullptr;
        self->Release();  // the controller keeps it alive
        return static_cast<FormObject*>(self);
    }

    // --- IForm ---
    bool attachHandler(IFormHandler* newHandler, const tavo::URL& url) override {
        // The handler is kept as a plain pointer, so it must outlive its use here.
        handler = newHandler;
        state.description = url;
        const std::u16string path = url.path().c_str();
        // Takes the part after the last slash: "forms/FindDialog.f" becomes "FindDialog.f", and a
        // path without a slash is used whole.
        const std::u16string fileName = path.substr(path.rfind(u'/') == std::u16string::npos ? 0 : path.rfind(u'/') + 1);
        const std::vector<ElementDescription>* elements = FormDescriptions::find(fileName);
        view = com::makeObject<FormView>();
        viewHolder = tavo::InterfacePtr<IUnknown>::adopt(static_cast<IFormView*>(view));
        view->state = &state;
        if (elements) {
            for (const ElementDescription& description : *elements) {
                FormElement* element = com::makeObject<FormElement>();
                element->description = description;
                view->elements.push_back(tavo::InterfacePtr<IUnknown>::adopt(static_cast<IValueElement*>(element)));
            }
        }
        // An unknown file name is not reported by the return value. The view exists but has no
        // elements, and initializeForm returns false, which makes runForm end with 0.
        state.loaded = elements != nullptr;
        return true;
    }
    IFormView* getView() override { return view; }
    // Lets the handler move data between its own fields and the form, in the direction given by
    // fromForm. A tavo::Exception becomes a false result, and lastFailedField takes its id from
    // the context, not from the argument; other exceptions pass through to the caller.
    bool updateData(bool fromForm, std::int32_t fieldId) override {
        if (!handler) return false;
        DataExchangeContext context{this, fieldId, fromForm};
        try {
            handler->exchangeData(context);
        } catch (const tavo::Exception&) {
            lastFailedField = context.fieldId;
            return false;
        }
        return true;
    }
    // Ending merely sets the state; nothing is closed here. runForm checks the flag between steps,
    // and a second call replaces the end code of the first.
    void endForm(std::int32_t endCode) override {
        state.ended = true;
        state.endCode = endCode;
    }
    // An unknown id or a button gives false and leaves the caller's value untouched.
    bool getFieldValue(std::int32_t fieldId, tavo::Value& value) override {
        FormElement* element = view ? view->element(fieldId) : nullptr;
        if (!element || element->description.kind == Kind::button) return false;
        value = element->value;
        return true;
    }
    // Unlike the element's own setValue, this checks the type first and keeps the old value when
    // it refuses the new one.
    bool setFieldValue(std::int32_t fieldId, const tavo::Value& value) override {
        FormElement* element = view ? view->element(fieldId) : nullptr;
        if (!element || !accepts(element->description.kind, value)) return false;
        element->value = value;
        return true;
    }

    // --- IFormWindow: what a controller forwards ---
    void windowCallA(IUnknown*) override {}
    const GUID* getWindowId() override { return &windowId; }
    std::int32_t windowQueryB() override { return 0; }
    void adjustWindowFlags(IUnknown*, IUnknown*, std::int32_t*) override {}
    orsa::BasicString& getTitle(orsa::BasicString& title) override { return title; }
    tavo::TqPicture& getPicture(tavo::TqPicture& picture) override { return picture; }
    void onStateChanged(std::int32_t, IUnknown*) override {}
    void windowCallC() override {}
    // Reports whether attachHandler found a description for the form file.
    bool initializeForm() override { return state.loaded; }
    void windowCallD() override {}
    void windowCallE() override {}
    void windowCallF() override {}
    bool queryClose() override { return true; }
    void windowCallG(IUnknown*) override {}
    tavo::Value& windowQueryH(tavo::Value& value) override { return value; }
    std::int32_t windowQueryI() override { return 0; }
    void windowCallJ(IUnknown*) override {}
    void windowCallK(IUnknown*) override {}
    void windowCallL() override {}

    GUID windowId{};
    std::int32_t lastFailedField = -1;

  private:
    // A field takes values of its own type; a field of any value and a list take all.
    static bool accepts(Kind kind, const tavo::Value& value) {
        // Options fall under the default branch too.
        switch (kind) {
            case Kind::numberField: return value.isNumber();
            case Kind::stringField: return value.isString();
            case Kind::booleanField: return value.isBoolean();
            case Kind::button: return false;
            default: return true;
        }
    }
};

platform::PlatformClassRegistration formObjectClass{kFormObjectClass, &com::createInstance<FormObject, com::Aggregation::required>,
                                          {}, "FormObject"};

// The interface-variant marker: an object with no interface of its own.
class InterfaceVariantMarker : public com::ComObjectRoot, public IUnknown {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<InterfaceVariantMarker, IUnknown>(), com::endOfMap()};
        return map;
    }
};
platform::PlatformClassRegistration markerClass{kInterfaceVariantMarkerClass,
                                      &com::createInstance<InterfaceVariantMarker, com::Aggregation::refused>, {},
                                      "InterfaceVariantMarker"};

// While a form runs, its view's owner ends it.
// The window a running form is shown in: it ends the form and logs what the form's
// controller tells it.
class FormRunOwner : public com::ComObjectRoot, public IFormOwnerWindow, public IWindowHost {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<FormRunOwner, IFormOwnerWindow>(),
                                                  com::entry<FormRunOwner, IWindowHost>(), com::endOfMap()};
        return map;
    }
    // Both pointers are set by runForm for the length of one run and are not counted.
    IForm* form = nullptr;
    platform::UILog* log = nullptr;
    // A controller that closes its window through the view's owner arrives here, which sets the
    // ended flag that runForm watches.
    void endFormWindow(std::int32_t endCode, std::int32_t) override {
        if (form) form->endForm(endCode);
    }
    void setFormFileName(const orsa::BasicString& name, std::int32_t) override {
        if (log) log->write("form", "form file " + orsa::toUtf8(name));
    }
    // A modal form's window has no title of its own to show again.
    void update(std::int32_t) override {}
    void setScreenRect(const tavo::Rect& rect) override {
        if (log)
            log->write("form", "screen rect " + std::to_string(rect.left) + " " + std::to_string(rect.top) + " " +
                                   std::to_string(rect.right) + " " + std::to_string(rect.bottom));
    }
};

// Accepts the text if the whole of it is a number: "12" gives 12, while "12a" fails because two of
// its three characters were used. Text out of range makes stoi throw and also fails. After a
// failure number may already be changed, as "12a" leaves 12 in it.
bool readInt(const std::string& text, std::int32_t& number) {
    if (text.empty()) return false;
    std::size_t used = 0;
    try {
        number = std::stoi(text, &used);
    } catch (...) {
        return false;
    }
    return used == text.size();
}

// A field's value from the answer's text, in the field's own type.
tavo::Value fieldValue(Kind kind, const std::string& text) {
    // Text that cannot be read as the field's type is returned as a string on purpose: "abc" for a
    // number field or "yes" for a boolean one then fails the type check in setFieldValue, and
    // runForm logs it as refused.
    switch (kind) {
        case Kind::numberField:
            try {
                return tavo::Value(std::stod(text));
            } catch (...) {
                return tavo::Value(orsa::fromUtf8(text));
            }
        case Kind::booleanField:
            if (text == "true" || text == "1") return tavo::Value(true);
            if (text == "false" || text == "0") return tavo::Value(false);
            return tavo::Value(orsa::fromUtf8(text));
        default: return tavo::Value(orsa::fromUtf8(text));
    }
}

}  // namespace

// Replaces an earlier description of the same name. Forms already attached keep their elements,
// because attachHandler copies each description into the element it makes.
void FormDescriptions::define(std::u16string_view fileName, std::vector<ElementDescription> elements) {
    descriptions()[std::u16string(fileName)] = std::move(elements);
}

void FormDescriptions::remove(std::u16string_view fileName) { descriptions().erase(std::u16string(fileName)); }

// The pointer leads into the table itself. Adding other names leaves it valid, but remove for this
// name makes it dangle and define for this name changes the list behind it.
const std::vector<ElementDescription>* FormDescriptions::find(std::u16string_view fileName) {
    auto found = descriptions().find(std::u16string(fileName));
    return found == descriptions().end() ? nullptr : &found->second;
}

// The client variant is set on the view's client element, not on the state, so it is copied over
// at each call; a state pointer kept from earlier can show an old variant. The state belongs to
// the form object and must not be used after the controller is gone.
FormState* formStateOf(IUnknown* controller) {
    FormObject* form = FormObject::from(controller);
    if (!form) return nullptr;
    form->state.clientVariant = form->view ? form->view->client().clientVariant : 0;
    return &form->state;
}

// Numbers the windows through Data1, starting at 1, with the rest of the id zero: the first window
// gets 1, the second 2. This keeps a given id different from the all-zero one a form starts with.
bool giveWindowId(IUnknown* controller) {
    static std::uint32_t given = 0;
    FormObject* form = FormObject::from(controller);
    if (!form) return false;
    form->windowId = GUID{};
    form->windowId.Data1 = ++given;
    return true;
}

// The pointers carry no references; the view's hosted list keeps the controls alive, so use them
// while the window is held. The result is empty for an object that is no form or has no view.
std::vector<IUnknown*> hostedElements(IUnknown* controller) {
    std::vector<IUnknown*> objects;
    FormObject* form = FormObject::from(controller);
    if (form && form->view)
        for (auto& held : form->view->hosted) objects.push_back(held->object.get());
    return objects;
}

// Offers the command to the window's handler first and then to the hosted controls in the order
// they were added, stopping at the first that takes it. The handler receives just the command id,
// a control the whole invocation. Controls without ICommandHandler are skipped.
bool executeWindowCommand(IUnknown* window, const CommandInvocation& command) {
    const tavo::InterfacePtr<IUnknown> keep(window);  // a close command lets the window go
    if (auto handler = tavo::queryInterface<IFormHandler>(window); handler && handler->executeCommand(command.command))
        return true;
    for (IUnknown* element : hostedElements(window))
        if (auto target = tavo::queryInterface<ICommandHandler>(element); target && target->executeCommand(command))
            return true;
    return false;
}

// Asks in the same order as executeWindowCommand, so keep the two in step: otherwise the state
// shown for a command could come from a different object than the one that carries it out.
bool updateWindowCommandState(IUnknown* window, ICommandUIState* state) {
    if (auto handler = tavo::queryInterface<IFormHandler>(window); handler && handler->updateCommandState(state))
        return true;
    for (IUnknown* element : hostedElements(window))
        if (auto target = tavo::queryInterface<ICommandHandler>(element); target && target->updateCommandState(state))
            return true;
    return false;
}

// Returns false if the window holds no form object, and then leaves endCode alone. Other returns
// are true with the outcome in endCode: 0 when initialisation failed, 2 when no answer was queued,
// otherwise the code the form ended with.
bool runForm(IUnknown* window, const platform::FormAnswer* answer, platform::UILog& log, std::int32_t& endCode) {
    FormObject* form = FormObject::from(window);
    if (!form) return false;
    // The controller stays alive for the whole run, whatever its handlers do.
    tavo::InterfacePtr<IUnknown> keep(window);
    auto formWindow = tavo::queryInterface<IFormWindow>(window);
    // The form is initialised in the window that shows it, with its owner, so that its
    // controller can tell the window what it shows and may end the form from there.
    form->state.ended = false;
    // The owner goes with the run, however it ends (a handler may throw).
    struct OwnerForRun {
        FormObject* form;
        // The reference from makeObject is the one the destructor releases.
        FormRunOwner* owner = com::makeObject<FormRunOwner>();
        OwnerForRun(FormObject* running, platform::UILog& log) : form(running) {
            owner->form = form;
            owner->log = &log;
            if (form->view) form->view->setOwner(static_cast<IFormOwnerWindow*>(owner));
        }
        // This object is declared after keep and so is destroyed before it, which means the form
        // still exists here. The view is told to drop the owner before the owner's reference is
        // released.
        ~OwnerForRun() {
            if (form->view) form->view->setOwner(nullptr);
            static_cast<IFormOwnerWindow*>(owner)->Release();
        }
        OwnerForRun(const OwnerForRun&) = delete;
        OwnerForRun& operator=(const OwnerForRun&) = delete;
    } running(form, log);
    const auto finish = [&](std::int32_t code) {
        endCode = code;
        return true;
    };
    if (!formWindow || !formWindow->initializeForm()) {
        log.write("form", "initialisation failed");
        return finish(0);
    }
    // A controller may end the form from its own initialisation; the answer is then not used at
    // all.
    if (form->state.ended) {
        log.write("form", "ended while initialising with " + std::to_string(form->state.endCode));
        return finish(form->state.endCode);
    }
    if (!answer) {
        log.write("form", "no answer queued: ended with 2");
        return finish(2);
    }
    IFormHandler* handler = form->handler;
    // Reaches described elements only; an answer cannot address the client area or a hosted
    // control.
    const auto element = [&](std::int32_t id) { return form->view ? form->view->element(id) : nullptr; };
    // The fields are applied in the answer's order, and each one may make the handler end the
    // form, so the flag is tested before the next. A branch whose number cannot be read or whose
    // element is missing falls through: a press of unknown element 99 ends up logged as no element
    // "press".
    for (const auto& [name, text] : answer->fields) {
        if (form->state.ended) break;
        std::int32_t id = 0;
        if (name == "press" && readInt(text, id) && element(id)) {
            log.write("form", "press " + text);
            if (handler) handler->onElementCommand(id, 0, nullptr);
        } else if (name.rfind("choose.", 0) == 0 && readInt(name.substr(7), id) && element(id)) {
            // The prefix "choose." has seven characters, so "choose.5" addresses element 5 and the
            // text gives the item's index, counted from 0.
            std::int32_t index = 0;
            if (!readInt(text, index)) {
                log.write("form", "choose " + name.substr(7) + ": \"" + text + "\" is no item number");
                continue;
            }
            // The element changes before the handler is called, so a handler that reads it sees
            // the new choice. The option branch below keeps the same order.
            element(id)->setCurrentIndex(index, 0);
            log.write("form", "choose " + name.substr(7) + " item " + text);
            if (handler) handler->onElementCommand(id, 8, nullptr);
        } else if (name.rfind("option.", 0) == 0 && readInt(name.substr(7), id) && element(id)) {
            std::int32_t state = 0;
            // The reset is needed because readInt may have stored a number before failing: "2x"
            // would otherwise leave state at 2.
            if (!readInt(text, state)) state = 0;
            element(id)->setState(state);
            log.write("form", "option " + name.substr(7) + " state " + std::to_string(state));
            if (handler) handler->onElementCommand(id, 1, nullptr);
        } else if (readInt(name, id) && element(id)) {
            // Setting a plain field does not call the handler. A refused value is logged and the
            // run goes on with the next field.
            const bool taken = form->setFieldValue(id, fieldValue(element(id)->description.kind, text));
            log.write("form", "field " + name + " = " + text + (taken ? "" : " (refused)"));
        } else {
            log.write("form", "no element \"" + name + "\"");
        }
    }
    // The button is pressed after the fields, so its handler sees their values. It is found by
    // caption, and just the first match is pressed; the step is skipped if a field has already
    // ended the form.
    if (!form->state.ended && form->view) {
        for (auto& held : form->view->elements) {
            auto* button = dynamic_cast<FormElement*>(tavo::queryInterface<IValueElement>(held.get()).get());
            if (button && button->description.kind == Kind::button && button->description.caption == answer->button) {
                log.write("form", "press " + answer->button);
                if (handler) handler->onElementCommand(button->description.id, 0, nullptr);
                break;
            }
        }
    }
    // Covers a form whose handlers did not end it, for example when no caption matched. If a
    // handler did end it, the controller's own end code stands and the answer's is not used.
    if (!form->state.ended) form->endForm(answer->endCode());
    return finish(form->state.endCode);
}

}  // namespace quent
