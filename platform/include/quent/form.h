// The form library's forms: a form object that a controller aggregates, loads from a
// description by URL and runs; the callbacks the controller gives it (IFormHandler);
// the window interface the platform drives a form window through (IFormWindow); the
// form's view and its elements (lists, values, options); and the data exchange record
// that moves values between the form's fields and the controller's members.
//
// Operations sit at fixed slots of each interface (slot 3 is the first after the three
// of IUnknown), in the order given.
#pragma once

#include <cstdint>

#include "com/unknown.h"
#include "orsa/string.h"
#include "tavo/composite_id.h"
#include "tavo/geometry.h"
#include "tavo/url.h"
#include "tavo/value.h"
#include "win/window_types.h"

struct IForm;
struct ICommandUIState;

namespace quent {

// Class id of the platform's form object; it is made only as the aggregated inner
// object of a controller.
inline constexpr GUID kFormObjectClass = com::guid("B1C6A8A7-BC9F-11D4-9437-004095E12FC7");

// What IForm::updateData hands the handler's exchangeData: the form (null possible),
// the field the exchange is for (-1 every field; the id of a field that failed is
// left here) and its direction.
struct DataExchangeContext {
    IForm* form = nullptr;
    std::int32_t fieldId = -1;
    bool fromForm = false;
};

// One item of a list element: its value and its text.
struct ListItem {
    tavo::Value value;
    orsa::BasicString text;
};

}  // namespace quent

// The form's callbacks to its controller.
struct IFormHandler : IUnknown {
    static constexpr GUID iid = com::guid("9CD510C0-ABFC-11D4-9434-004095E12FC7");
    virtual bool handlerQueryA(IUnknown* argument) = 0;                                               // 3
    // An element reported an event: 0 pressed, 1 an option changed, 8 a list selection.
    virtual bool onElementCommand(std::int32_t elementId, std::int32_t event, IUnknown* argument) = 0;  // 4
    virtual bool onElementChanged(IUnknown* argument) = 0;                                            // 5
    virtual void exchangeData(quent::DataExchangeContext& context) = 0;                               // 6
    virtual bool executeCommand(const tavo::CompositeID& command) = 0;                                // 7
    virtual bool updateCommandState(ICommandUIState* state) = 0;                                      // 8
    virtual bool canHandleCommand(const tavo::CompositeID& command) = 0;                              // 9
    virtual bool executeElementCommand(std::int32_t elementId, const tavo::CompositeID& command) = 0;  // 10
    virtual bool updateElementCommandState(std::int32_t elementId, ICommandUIState* state) = 0;       // 11
    virtual bool canHandleElementCommand(std::int32_t elementId, const tavo::CompositeID& command) = 0;  // 12
    virtual bool handlerQueryB(IUnknown* argument) = 0;                                               // 13
};

// The window interface of a form window; the platform drives a form through it.
struct IFormWindow : IUnknown {
    static constexpr GUID iid = com::guid("7C27C850-A0F4-11D4-84AF-008048DA06DF");
    virtual void windowCallA(IUnknown* argument) = 0;                                      // 3
    virtual const GUID* getWindowId() = 0;                                                 // 4
    virtual std::int32_t windowQueryB() = 0;                                               // 5
    virtual void adjustWindowFlags(IUnknown* first, IUnknown* second, std::int32_t* flags) = 0;  // 6
    virtual orsa::BasicString& getTitle(orsa::BasicString& title) = 0;                     // 7
    virtual tavo::TqPicture& getPicture(tavo::TqPicture& picture) = 0;                     // 8
    virtual void onStateChanged(std::int32_t state, IUnknown* argument) = 0;               // 9
    virtual void windowCallC() = 0;                                                        // 10
    // Prepares the form before it shows; false fails its opening.
    virtual bool initializeForm() = 0;                                                     // 11
    virtual void windowCallD() = 0;                                                        // 12
    virtual void windowCallE() = 0;                                                        // 13
    virtual void windowCallF() = 0;                                                        // 14
    // False keeps the form open.
    virtual bool queryClose() = 0;                                                         // 15
    virtual void windowCallG(IUnknown* argument) = 0;                                      // 16
    virtual tavo::Value& windowQueryH(tavo::Value& value) = 0;                             // 17
    virtual std::int32_t windowQueryI() = 0;                                               // 18
    virtual void windowCallJ(IUnknown* argument) = 0;                                      // 19
    virtual void windowCallK(IUnknown* argument) = 0;                                      // 20
    virtual void windowCallL() = 0;                                                        // 21
};

// A controller's test whether a form window is its own.
struct IFormController : IUnknown {
    static constexpr GUID iid = com::guid("A912236E-74A9-4D88-82BF-C23F90C0DF30");
    virtual bool isOwnFormWindow(IFormWindow* window, IUnknown* unused) = 0;  // 3
};

struct IFormView;

// The form object's own interface.
struct IForm : IUnknown {
    static constexpr GUID iid = com::guid("B1C6A8A6-BC9F-11D4-9437-004095E12FC7");
    // Takes the controller (not counted) and loads the description ("tqres" URL).
    virtual bool attachHandler(IFormHandler* handler, const tavo::URL& description) = 0;  // 3
    // The view (not counted); null before a description was loaded.
    virtual IFormView* getView() = 0;  // 4
    // Runs the handler's exchangeData for one field or all (-1), from the form into the
    // members or the other way; false when the exchange threw.
    virtual bool updateData(bool fromForm, std::int32_t fieldId) = 0;  // 5
    // Ends the running form with an end code (1 accepted, 2 closed without a result).
    virtual void endForm(std::int32_t endCode) = 0;  // 6
    // A field's value; false when the form has no such field or cannot give it.
    virtual bool getFieldValue(std::int32_t fieldId, tavo::Value& value) = 0;  // 7
    // False when the form has no such field or refuses the value.
    virtual bool setFieldValue(std::int32_t fieldId, const tavo::Value& value) = 0;  // 8
};

// The laid-out form: its elements by id. It answers IOwned (its owner window) and
// IAttachedObjects as well.
struct IFormView : IUnknown {
    static constexpr GUID iid = com::guid("B1C6A8A5-BC9F-11D4-9437-004095E12FC7");
    virtual void setFormName(const orsa::BasicString& name) = 0;  // 3
    virtual void setHelpUrl(const tavo::URL& url) = 0;             // 4
    // The element with the id, queried for the interface (counted); false without one.
    virtual bool findElement(IUnknown** element, std::int32_t elementId, const GUID& iid) = 0;  // 5
    virtual void beforeClose() = 0;                                // 6
    virtual HWND getWindowHandle() = 0;                            // 7
    virtual void runViewAction() = 0;                              // 8
    // 9: the size of the view's client area (`kind` 1: without the form's margins).
    virtual tavo::Size getClientSize(std::int32_t kind) = 0;
    // 10: a new element of the class, made by class id; its id, or -1 when the class
    // cannot be made. The other arguments are the element's layout group and its
    // insertion place (-1: at the end).
    virtual std::int32_t addElement(const GUID& classId, std::int32_t group, std::int32_t before,
                                    std::int32_t parent, std::int32_t reserved) = 0;
};

// Where an element sits in its view and how it follows the view's size.
struct IFormElementLayout : IUnknown {
    static constexpr GUID iid = com::guid("1E7F6214-C9DF-11D4-943C-004095E12FC7");
    virtual void setRect(const tavo::Rect& rect) = 0;  // 3: view client coordinates
    // 4: the edges of the element that keep their distance to the view's edges.
    virtual void setAnchor(std::int32_t edge, std::int32_t a, std::int32_t b, std::int32_t c) = 0;
};

// The owner of a view that hosts a form: it ends the form window.
struct IFormOwnerWindow : IUnknown {
    static constexpr GUID iid = com::guid("3255AFD4-BECA-11D4-84B9-008048DA06DF");
    virtual void endFormWindow(std::int32_t endCode, std::int32_t reserved) = 0;  // 3
};

// The object that shows a form window. What it does with the form file's name and
// with a screen rectangle (where the form's subject is) is the platform's; update(0)
// shows the window's title and state again.
struct IWindowHost : IUnknown {
    static constexpr GUID iid = com::guid("547B35A0-A8E2-11D4-84B2-008048DA06DF");
    virtual void setFormFileName(const orsa::BasicString& name, std::int32_t reserved) = 0;  // 3
    virtual void setScreenRect(const tavo::Rect& rect) = 0;                                   // 4
    virtual void update(std::int32_t what) = 0;                                               // 5
};

// The items of a list element.
struct IListItems : IUnknown {
    static constexpr GUID iid = com::guid("6F1D2B40-5C3E-4A8B-9E21-7D4C0B9A1E52");
    virtual void resize(std::int32_t count) = 0;                                   // 3
    virtual void setItem(std::int32_t index, const quent::ListItem& item) = 0;     // 4
    virtual void addItem(const quent::ListItem& item) = 0;                         // 5
    virtual std::int32_t count() = 0;                                              // 6
    // The item at the index; an empty item out of range.
    virtual quent::ListItem item(std::int32_t index) = 0;                          // 7
};

// A list of choices.
struct IListElement : IUnknown {
    static constexpr GUID iid = com::guid("6F1D2B41-5C3E-4A8B-9E21-7D4C0B9A1E52");
    virtual IListItems* getItems() = 0;  // 3: not counted
    virtual void setCurrentIndex(std::int32_t index, std::int32_t reserved) = 0;  // 4
    virtual std::int32_t getCurrentIndex() = 0;                                   // 5: -1 without a selection
};

// An element that shows one value.
struct IValueElement : IUnknown {
    static constexpr GUID iid = com::guid("6F1D2B42-5C3E-4A8B-9E21-7D4C0B9A1E52");
    virtual void setValue(const tavo::Value& value) = 0;  // 3
    virtual tavo::Value getValue() = 0;                   // 4
};

// An option (a radio button or check box): state 0 or 1.
struct IOptionElement : IUnknown {
    static constexpr GUID iid = com::guid("6F1D2B43-5C3E-4A8B-9E21-7D4C0B9A1E52");
    virtual std::int32_t getState() = 0;             // 3
    virtual void setState(std::int32_t state) = 0;   // 4
};

namespace quent {

// Class id of the marker object that a form's view carries (attached under the style
// context kind) while it shows a large or touch interface variant.
inline constexpr GUID kInterfaceVariantMarkerClass = com::guid("9AF9F81E-7D2C-4224-971D-71A20D4E0D29");

// The interface under which a view finds its element 0, the form's own client area.
inline constexpr GUID kFormClientElementId = com::guid("53640EB0-15F7-11D4-9403-008048DA11F9");

}  // namespace quent
