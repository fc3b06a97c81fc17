// What the ControlBase tests share: a small derived control that records what the
// base asks of it, a host that plays the form's owner, site and container, a form
// item, and a fixture with a process, the drawing interface and a fresh input state.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "control/base/ControlBase.h"
#include "foundation/Module.h"
#include "gdi/recording_gdi.h"
#include "pelta/input_state.h"
#include "pelta/metrics.h"
#include "pelta/shared_drawing.h"
#include "platform/catalog.h"
#include "platform/input.h"
#include "services/ui_script.h"
#include "support/ComFakes.h"
#include "win/user.h"

namespace control_base_test {

// The shared code compares texts as UTF-8, so expected values can be written as plain literals and
// a failed check prints readably.
inline std::string text(const orsa::BasicString& s) { return orsa::toUtf8(s); }
inline orsa::BasicString wide(const char* s) { return orsa::fromUtf8(s); }
inline std::string rectText(const tavo::Rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// Answers IUnknown and the interfaces in `offered`; references are only counted (the
// test owns the object).
class Offering {
  public:
    // Open to the tests, which can replace or shorten the list to play an object that lacks an
    // interface.
    std::vector<GUID> offered;
    bool offers(const GUID& iid) const { return std::find(offered.begin(), offered.end(), iid) != offered.end(); }
    // Affects later queries only. An interface pointer the control already holds keeps working, so
    // an interface has to be withdrawn before the control asks for it.
    void withdraw(const GUID& iid) { offered.erase(std::remove(offered.begin(), offered.end(), iid), offered.end()); }
};

// The form item an owner stands for.
class FakeFormItem final : public IFormItemKind, public IFormItemTitle, public IControlHostNotify, public Offering {
  public:
    // Offers every interface the class implements, so a test only has to say what it wants to take
    // away.
    FakeFormItem() { offered = {IFormItemKind::iid, IFormItemTitle::iid, IControlHostNotify::iid}; }

    HRESULT QueryInterface(const GUID& iid, void** out) override {
        *out = nullptr;
        // IUnknown is answered whatever `offered` holds, and through IFormItemKind every time,
        // because each base has an IUnknown of its own and the identity must not vary. The list is
        // consulted before the casts, so a withdrawn interface is refused although the class
        // implements it.
        if (iid == IUnknown::iid) *out = static_cast<IFormItemKind*>(this);
        else if (!offers(iid)) return E_NOINTERFACE;
        else if (iid == IFormItemKind::iid) *out = static_cast<IFormItemKind*>(this);
        else if (iid == IFormItemTitle::iid) *out = static_cast<IFormItemTitle*>(this);
        else if (iid == IControlHostNotify::iid) *out = static_cast<IControlHostNotify*>(this);
        // Catches an id that a test put into `offered` but that has no cast above; the caller then
        // gets the error together with a null pointer.
        if (!*out) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++refs; }
    // Reaching 0 destroys nothing, as the test owns the object. The tests read the count to find
    // references that were not given back.
    ULONG Release() override { return --refs; }

    void getKindText(orsa::BasicString& out) override { out = kindText; }
    bool acceptsActivation() override { return activationAccepted; }
    void getTitleText(orsa::BasicString& out) override { out = titleText; }
    // The three name getters share one helper and one list of asked ids, so the list shows the ids
    // in order but not which getter was asked.
    bool getItemName(std::int32_t id, orsa::BasicString& out) override { return answer(id, name, out); }
    bool getKindName(std::int32_t id, orsa::BasicString& out) override { return answer(id, kindName, out); }
    bool getItemNote(std::int32_t id, orsa::BasicString& out) override { return answer(id, note, out); }
    bool acceptsShortCut(const tavo::ShortCut&) override { return shortCutAccepted; }

    ULONG refs = 1;
    bool activationAccepted = true;
    // The answer the control gets when it offers a new shortcut; set to false, the control has to
    // keep its old one.
    bool shortCutAccepted = true;
    orsa::BasicString kindText, titleText, name, kindName, note;
    std::vector<std::int32_t> askedIds;

  private:
    bool answer(std::int32_t id, const orsa::BasicString& value, orsa::BasicString& out) {
        // Noted before the check for an empty value, so a question that ends in false is recorded
        // too.
        askedIds.push_back(id);
        // An empty value means that there is no such text: the answer is false and `out` stays
        // untouched.
        if (value.empty()) return false;
        out = value;
        return true;
    }
};

// The form's side of a control: owner, site, container, host redraw and the form
// item interfaces of the site. Calls are written down in order.
class FakeHost final : public IControlOwner,
                       public IControlSite,
                       public IControlContainer,
                       public IHostRedraw,
                       public IHostCommandUpdate,
                       public IFormItemLayout,
                       public IFormItemFocusSink,
                       public IFormItemSelection,
                       public IFormItemHost,
                       public ILayoutNotify,
                       public Offering {
  public:
    // A complete host by default. A test for a poorer one overwrites the list, for example with
    // the site interface alone.
    FakeHost() {
        offered = {IControlOwner::iid,      IControlSite::iid,       IControlContainer::iid, IHostRedraw::iid,
                   IHostCommandUpdate::iid, IFormItemLayout::iid,    IFormItemFocusSink::iid, IFormItemSelection::iid,
                   IFormItemHost::iid,      ILayoutNotify::iid};
    }

    HRESULT QueryInterface(const GUID& iid, void** out) override {
        *out = nullptr;
        // The tests hand the host over as IControlOwner, so IUnknown goes through the same base.
        // Each further interface needs its own cast, since the pointers of the different bases are
        // not interchangeable.
        if (iid == IUnknown::iid) *out = static_cast<IControlOwner*>(this);
        else if (!offers(iid)) return E_NOINTERFACE;
        else if (iid == IControlOwner::iid) *out = static_cast<IControlOwner*>(this);
        else if (iid == IControlSite::iid) *out = static_cast<IControlSite*>(this);
        else if (iid == IControlContainer::iid) *out = static_cast<IControlContainer*>(this);
        else if (iid == IHostRedraw::iid) *out = static_cast<IHostRedraw*>(this);
        else if (iid == IHostCommandUpdate::iid) *out = static_cast<IHostCommandUpdate*>(this);
        else if (iid == IFormItemLayout::iid) *out = static_cast<IFormItemLayout*>(this);
        else if (iid == IFormItemFocusSink::iid) *out = static_cast<IFormItemFocusSink*>(this);
        else if (iid == IFormItemSelection::iid) *out = static_cast<IFormItemSelection*>(this);
        else if (iid == IFormItemHost::iid) *out = static_cast<IFormItemHost*>(this);
        else if (iid == ILayoutNotify::iid) *out = static_cast<ILayoutNotify*>(this);
        if (!*out) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++refs; }
    // Starts from 1 and deletes nothing, as in the form item. The host belongs to the test and has
    // to outlive the control that holds references to it.
    ULONG Release() override { return --refs; }

    // IControlOwner
    IUnknown* getFormItem() override { return formItem; }
    // IControlSite
    std::int32_t getSiteItemId() override { return itemId; }
    bool wantsCommandUpdate() override { return commandUpdateWanted; }
    // Counted and not written into `calls`, so that command updates do not disturb the call
    // sequences the tests compare.
    void updateCommands() override { ++commandUpdates; }
    bool commandUpdateWanted = true;
    int commandUpdates = 0;
    // The reason is logged, but the answer depends on the flag alone, so a test decides the
    // outcome and checks the reason separately.
    bool canActivate(std::int32_t reason) override {
        note("canActivate " + std::to_string(reason));
        return activationAllowed;
    }
    void onSelectionCleared() override {}
    // Logs the message number, the side and the point, for example "mouse 513 inside at 10,20" for
    // a WM_LBUTTONDOWN. The point is the one stored in the message, not one taken from its lParam.
    bool preTranslateMouse(MSG* message, bool inside) override {
        note("mouse " + std::to_string(message->message) + (inside ? " inside" : " outside") + " at " +
             std::to_string(message->pt.x) + "," + std::to_string(message->pt.y));
        return mouseConsumed;
    }
    // Called with `before` true or false, and each case has its own answer. A test can let the key
    // pass the first call and consume it in the second; the key A is logged as "key before 65".
    bool preTranslateKey(MSG* message, bool before) override {
        note(std::string(before ? "key before " : "key after ") + std::to_string(message->wParam));
        return before ? keyConsumedBefore : keyConsumedAfter;
    }
    void getStatusText(SiteStatusText& status) override {
        note("statusText");
        status.text = statusText;
    }
    void getContextMenu(IUnknown** out, const tavo::Point& point) override {
        note("contextMenu " + std::to_string(point.x) + "," + std::to_string(point.y));
        *out = menu;
        // The caller receives a reference of its own and has to release it. Without a menu the out
        // pointer is null and nothing is counted.
        if (menu) menu->AddRef();
    }
    std::int32_t getScalePercent() override { return scalePercent; }
    // IControlContainer
    void placeControl() override {}
    // Leaves no entry, in contrast to redrawArea below; a test that waits for a redraw in `calls`
    // sees the one asked of the host redraw interface.
    void redrawControlRect(const tavo::Rect&, bool) override {}
    bool ensureVisible(const tavo::Rect& rect, bool flag) override {
        note("ensureVisible " + rectText(rect) + (flag ? " 1" : " 0"));
        return true;
    }
    // The container's notice is logged as "layoutChanged", while the ILayoutNotify one is logged
    // as "layoutNotify". The two words keep the separate paths apart in one list.
    void onControlLayoutChanged() override { note("layoutChanged"); }
    // IHostRedraw
    void redrawArea(const tavo::Rect& rect, bool flag) override {
        note("redrawArea " + rectText(rect) + (flag ? " 1" : " 0"));
    }
    // IFormItemLayout, IFormItemFocusSink, IFormItemSelection
    void setEditing(bool editing) override { note(editing ? "setEditing 1" : "setEditing 0"); }
    void refreshItem() override { note("refreshItem"); }
    void onFocusLost() override { note("focusLost"); }
    bool isSelectedAlone() override { return selectedAlone; }
    // IFormItemHost
    void setCollapsedSize(const tavo::Size&) override { note("host.collapsedSize"); }
    // Both numbers are written as they arrive, so the tests can check the exact pair without the
    // host giving it a meaning.
    void setCollapseState(std::int32_t a, std::int32_t b) override {
        note("host.collapseState " + std::to_string(a) + "," + std::to_string(b));
    }
    // Only recorded: no rectangle is saved, so the kept placement a test reads back comes from the
    // control itself.
    void keepPlacement() override { note("host.keepPlacement"); }
    void restorePlacement() override { note("host.restorePlacement"); }
    void forwardRequest(std::int32_t a, std::int32_t b) override {
        note("host.forward " + std::to_string(a) + "," + std::to_string(b));
    }
    void setItemRect(const tavo::Rect& rect) override { note("host.itemRect " + rectText(rect)); }
    // ILayoutNotify
    void onLayoutChanged() override { note("layoutNotify"); }

    // Says whether the call occurred since the list was last emptied, not when or how often. For
    // order or number the tests compare `calls` itself.
    bool called(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }

    ULONG refs = 1;
    IUnknown* formItem = nullptr;
    IUnknown* menu = nullptr;
    std::int32_t itemId = 7;
    // The defaults from here on describe a host that allows activation and consumes no input, so a
    // test sets just the one answer it needs.
    std::int32_t scalePercent = 100;
    bool activationAllowed = true;
    bool mouseConsumed = false;
    bool keyConsumedBefore = false;
    bool keyConsumedAfter = false;
    bool selectedAlone = true;
    orsa::BasicString statusText;
    std::vector<std::string> calls;

  private:
    void note(std::string call) { calls.push_back(std::move(call)); }
};

// A derived control in the smallest form: it answers the operations ControlBase
// leaves to it and writes down what the base asks of it.
class TestControl : public com::ComObjectRoot, public drafel::ControlBase {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        // Adds no interface of its own but continues with the map of ControlBase, so a query on
        // the test control shows exactly what the base offers.
        static const com::InterfaceEntry map[] = {com::chain<TestControl, drafel::ControlBase>(), com::endOfMap()};
        return map;
    }

    // As the derived control's final construction does.
    TestControl() {
        // The loop is wider than the accepted ids 2 to 10. For the others setDefaultVisualProperty
        // answers false and changes nothing, so the result can be dropped here.
        for (std::int32_t id = 0; id <= 13; ++id) setDefaultVisualProperty(id);
    }

    const GUID& getClassId() override { return classId; }
    // The comma operator writes the call down first and then yields the answer. The same form is
    // used in the other one-line overrides that both record and return.
    bool beginEdit() override { return note("beginEdit"), true; }
    void endEdit() override { note("endEdit"); }
    bool canBeginEdit() override { return editAllowed; }
    bool focusActiveChild(WPARAM) override { return note("focusActiveChild"), false; }
    bool cancelInteraction(WPARAM) override { return note("cancelInteraction"), false; }
    // The low word of the parameter is the width and the high word the height, as in WM_SIZE,
    // which gives texts such as "198x148".
    bool onResized(WPARAM, LPARAM size) override {
        note("onResized " + std::to_string(LOWORD(size)) + "x" + std::to_string(HIWORD(size)));
        return true;
    }
    // The key is recorded whether or not it counts as handled; `keyHandled` decides what the base
    // does with it next.
    bool onKeyDown(WPARAM key, LPARAM) override { return note("onKeyDown " + std::to_string(key)), keyHandled; }
    bool onLButtonDown(WPARAM, LPARAM lParam) override {
        // GET_X_LPARAM and GET_Y_LPARAM keep the sign, so a point left of or above the client area
        // is logged with negative numbers. LOWORD would turn -1 into 65535.
        note("onLButtonDown " + std::to_string(GET_X_LPARAM(lParam)) + "," + std::to_string(GET_Y_LPARAM(lParam)));
        return true;
    }
    bool onSetCursor(WPARAM, LPARAM) override { return note("onSetCursor"), cursorSet; }
    // Replaces the base's work and records the call, while applyHostStyle below records it and
    // then lets the base do its part, because the tests read the colours that result.
    void applyModelContext() override { note("applyModelContext"); }
    void applyHostStyle() override {
        note("applyHostStyle");
        ControlBase::applyHostStyle();
    }
    bool activatesThroughOwner() override { return throughOwner; }
    pelta::BaseWindow* getFocusTarget() override { return focusTarget; }
    bool canRender() override { return renders; }
    bool scalesOwnDrawing() override { return scalesOwn; }
    // The edge and the second argument are ignored: one flag permits or refuses every collapse.
    bool canCollapse(std::int32_t, std::int32_t) override { return collapsible; }
    bool drawForPrint(pixan::_VDC device, const tavo::Rect& area, const tavo::Rect&, std::int32_t,
                      std::int32_t percent) override {
        SIZE extent{};
        // Read during the call, so the note shows the mapping in force while the control draws,
        // which may be undone once printing returns. The extent starts at zero and reads 0x0 if
        // nothing is filled in.
        moduleGdi().getViewportExtEx(device, &extent);
        note("drawForPrint " + rectText(area) + " at " + std::to_string(percent) + " viewport " +
             std::to_string(extent.cx) + "x" + std::to_string(extent.cy));
        return true;
    }

    // The control's identity, through which the tests count and query it.
    IUnknown* unknown() { return static_cast<IOwned*>(this); }
    // Follows the module's pointer at each call and keeps no copy, because the fixture sets that
    // pointer for a test and puts the old one back afterwards.
    static IVirtualGdi& moduleGdi() { return *drafel::moduleVirtualGdi; }
    // Opens the base's connection point to the fixture's advise(), so sinks are attached in the
    // same way a property listener would be.
    drafel::ConnectionPoint& events() { return propertyEvents; }
    bool called(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }

    using ControlBase::border;
    using ControlBase::brushHeld;
    using ControlBase::clickEditPending;
    using ControlBase::collapseMode;
    using ControlBase::colors;
    using ControlBase::colorValues;
    using ControlBase::container;
    using ControlBase::containerEnabled;
    using ControlBase::contextObject;
    using ControlBase::font;
    using ControlBase::fontHandle;
    using ControlBase::hostRedraw;
    using ControlBase::interfaceVariantOverride;
    using ControlBase::live;
    using ControlBase::osInfoOverride;
    using ControlBase::schemaContext;
    using ControlBase::setSizeLimits;
    using ControlBase::shown;
    using ControlBase::site;
    using ControlBase::title;
    using ControlBase::valueList;

    GUID classId{};
    bool editAllowed = true;
    bool keyHandled = false;
    bool cursorSet = false;
    bool throughOwner = false;
    bool renders = false;
    bool scalesOwn = false;
    // Off by default, so a plain test control refuses to collapse once it has a window.
    bool collapsible = false;
    pelta::BaseWindow* focusTarget = nullptr;
    std::vector<std::string> calls;

  private:
    void note(std::string call) { calls.push_back(std::move(call)); }
};

// A process with every stand-in service, the module's drawing interface and a fresh
// clock and input state; `control` is a new test control with no owner and no window.
class ControlBaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The clock, the input queue and the input state are shared by the whole test program, so
        // leftovers of an earlier test are removed before anything is built.
        platform::resetVirtualClock();
        platform::InputQueue::instance().clear();
        pelta::resetInputState();
        // Fixes one pixel per 1/96 inch, so the pixel sizes the tests expect do not depend on the
        // screen they run on.
        pelta::setContextDPI(96);
        // The module pointer is global. It is saved here and put back in TearDown, so tests with
        // another drawing interface are not affected.
        savedGdi_ = drafel::moduleVirtualGdi;
        drafel::moduleVirtualGdi = &platform::processGdi();
        process_ = platform::createStandardProcess();
        // Made last, so that the control finds the drawing interface and the process already in
        // place.
        control = com::makeObject<TestControl>();
    }
    void TearDown() override {
        // Released first, while the process and the drawing interface still exist, because its
        // destruction gives back brushes and the font handle. The check is for tests that
        // destroyed the control themselves and set the pointer to null.
        if (control) control->unknown()->Release();
        control = nullptr;
        process_.reset();
        // Clears the current process as well, so that nothing run afterwards can reach the one
        // just destroyed.
        tavo::set_current_process(nullptr);
        drafel::moduleVirtualGdi = savedGdi_;
        pelta::resetInputState();
        platform::resetVirtualClock();
    }

    // The control with the host as its owner and the form item behind it.
    void own() {
        // Set before setOwner, so that the form item is already there whenever the control asks
        // its new owner for it.
        host.formItem = static_cast<IFormItemKind*>(&formItem);
        control->setOwner(static_cast<IControlOwner*>(&host));
    }
    // A window of the control without a parent, on the screen at `rect`.
    void openWindow(const tavo::Rect& rect = {100, 50, 300, 200}) {
        // A failed ASSERT leaves only this helper, not the test that called it; the lines after
        // openWindow() still run, without the move and the input window.
        ASSERT_TRUE(control->attach(HWND{}));
        control->moveTo(rect);
        // The input state has to name this window as well, because it is kept apart from the
        // window itself and was reset in SetUp.
        pelta::setInputWindow(control->hwnd());
    }
    TIKO_Process& process() { return *process_; }
    platform::UIService& ui() {
        return *platform::UIService::from(static_cast<IUIService*>(process_->getService(IUIService::iid)));
    }
    std::vector<std::string> uiLines(const char* kind) { return ui().log().lines(kind); }
    LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return control->SendMessage(message, wParam, lParam);
    }
    // A sink on the control's property events, writing into `events`.
    testing_support::RecordingSink* advise(const char* name) {
        auto* sink = com::makeObject<testing_support::RecordingSink>();
        sink->name = name;
        // All sinks of a test write into the same list under their own names, which is what makes
        // the order between two sinks visible.
        sink->log = &events;
        std::uint32_t cookie = 0;
        EXPECT_EQ(control->events().Advise(static_cast<IItemPropertyEvents*>(sink), &cookie), S_OK);
        // From here the connection keeps the sink alive, so the returned pointer is good only as
        // long as the control holds it. A test that needs it longer has to add a reference first.
        sink->Release();
        return sink;
    }

    // Stands for one reference, which TearDown releases. A test that releases the control early
    // must set this to null.
    TestControl* control = nullptr;
    // A member, and so destroyed after TearDown has released the control; the references the
    // control holds to the host and the form item stay valid until then.
    FakeHost host;
    FakeFormItem formItem;
    std::vector<std::string> events;

  private:
    std::unique_ptr<TIKO_Process> process_;
    IVirtualGdi* savedGdi_ = nullptr;
};

}  // namespace control_base_test
