// The controller side of a form of the platform's form library: it owns one platform
// form object as its aggregated inner object, receives the form's callbacks
// (IFormHandler), re-exposes the form's window interface (IFormWindow; it answers
// initializeForm and queryClose itself and forwards the others to the form object),
// and passes every interface it does not know on to the form object. A controller is
// made only by the module's code, through `create`, and is never registered.
//
// A derived class gives its default form file to the constructor, may choose another
// file (formName), prepares the form when it opens (prepareForm), handles its
// elements' commands (handleElementCommand) and exchanges its members with the form's
// fields (exchangeData, with the functions of DataExchange.h).
#pragma once

#include <cstdint>
#include <utility>

#include "com/object.h"
#include "orsa/string.h"
#include "quent/form.h"
#include "tavo/interface_ptr.h"

namespace drafel {

class FormDialogBase : public com::ComObjectRoot, public IFormHandler, public IFormWindow, public IFormController {
  public:
    // A new controller holding one reference for the caller, its form loaded; null
    // (and the controller gone) when the form could not be loaded.
    template <class Controller, class... Args>
    static Controller* create(Args&&... args) {
        auto* controller = new Controller(std::forward<Args>(args)...);
        controller->AddRef();
        if (!controller->loadForm()) {
            controller->Release();
            return nullptr;
        }
        return controller;
    }

    // --- IUnknown: the controller's own interfaces, then the form object's ---------------------
    // A derived class with an interface of its own forwards these three to the ones here.
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    ULONG AddRef() override;
    ULONG Release() override;

    // --- IFormHandler: the defaults of the family -------------------------------------------------
    bool handlerQueryA(IUnknown*) override { return true; }
    // Holds a reference to the controller while the handler runs (a handler that ends the
    // form must not destroy the controller under itself); answers false either way.
    bool onElementCommand(std::int32_t elementId, std::int32_t event, IUnknown* argument) final;
    bool onElementChanged(IUnknown*) override { return true; }
    bool executeCommand(const tavo::CompositeID&) override { return false; }
    bool updateCommandState(ICommandUIState* state) override;
    bool canHandleCommand(const tavo::CompositeID&) override { return false; }
    bool executeElementCommand(std::int32_t, const tavo::CompositeID&) override { return false; }
    bool updateElementCommandState(std::int32_t, ICommandUIState* state) override { return updateCommandState(state); }
    bool canHandleElementCommand(std::int32_t, const tavo::CompositeID&) override { return false; }
    bool handlerQueryB(IUnknown*) override { return false; }

    // --- IFormWindow: forwarded to the form object, but for initializeForm and queryClose -------
    void windowCallA(IUnknown* argument) override;
    const GUID* getWindowId() override;
    std::int32_t windowQueryB() override;
    void adjustWindowFlags(IUnknown* first, IUnknown* second, std::int32_t* flags) override;
    orsa::BasicString& getTitle(orsa::BasicString& title) override;
    tavo::TqPicture& getPicture(tavo::TqPicture& picture) override;
    void onStateChanged(std::int32_t state, IUnknown* argument) override;
    void windowCallC() override;
    // The form object's initialisation, then the class's preparation, then every field
    // receives the members; false as soon as one of them fails.
    bool initializeForm() override;
    void windowCallD() override;
    void windowCallE() override;
    void windowCallF() override;
    bool queryClose() override { return canClose(); }
    void windowCallG(IUnknown* argument) override;
    tavo::Value& windowQueryH(tavo::Value& value) override;
    std::int32_t windowQueryI() override;
    void windowCallJ(IUnknown* argument) override;
    void windowCallK(IUnknown* argument) override;
    void windowCallL() override;

    // --- IFormController ----------------------------------------------------------------------------
    bool isOwnFormWindow(IFormWindow* window, IUnknown*) override { return window && window == ownWindow(); }

    // --- the family's own operations ----------------------------------------------------------------
    // Lets the view see the form is closing (when there is a view); true.
    virtual bool canClose();
    // The form file to load; null for the default one.
    virtual const char16_t* formName() { return nullptr; }
    // Hands the interface variant to the form's element 0 and, for the variants 4, 8, 16
    // and 32, attaches the variant marker to the view. Nothing without a view.
    void applyInterfaceVariant(std::int32_t variant);
    // Ends the form with 2 through the view's owner window, else closes its window by id;
    // nothing when canClose refuses, or without a view.
    void closeForm();

    // The form and its view (not counted); null until the form is loaded.
    IForm* form() const noexcept { return form_; }
    IFormView* view() const noexcept { return view_; }
    IFormWindow* ownWindow() noexcept { return static_cast<IFormWindow*>(this); }

    // The large form file is chosen for these interface variants.
    static bool isLargeVariant(std::int32_t variant) noexcept { return variant == 8 || variant == 16 || variant == 32; }

  protected:
    explicit FormDialogBase(const char16_t* defaultFormFile);
    ~FormDialogBase() override;

    // The interfaces of the controller itself; a derived class answers its own first and
    // then calls this.
    virtual void* findOwnInterface(const GUID& iid);
    // The class's part of initializeForm, between the form object's and the exchange.
    virtual bool prepareForm() { return true; }
    // The element commands of the class (the form reports a pressed button with event 0).
    virtual void handleElementCommand(std::int32_t elementId, std::int32_t event, IUnknown* argument) = 0;

  private:
    // Creates the aggregated form object, attaches the controller with the description
    // "tqres" URL, names the form on its view and gives it its help topic.
    bool loadForm();
    // The form object's window interface for one forwarded call (counted while it runs).
    tavo::InterfacePtr<IFormWindow> innerWindow();

    const char16_t* defaultFormFile_;
    tavo::InterfacePtr<IUnknown> formObject_;
    IForm* form_ = nullptr;
    IFormView* view_ = nullptr;
};

}  // namespace drafel
