// ControlBase: the window base that makes the flowchart control a form element. It
// offers the form-element interfaces, keeps the visual properties (enabled,
// transparent, seven colours, font, border, multi-language title, shortcut), stores
// them as the first piece of the control's state, and turns window messages into
// calls of its own virtual operations, which the derived control overrides.
//
// The class is abstract: IUnknown and IListStreamPersist::getClassId belong to the
// derived class and its component wrapper, whose interface map chains to
// ControlBase::interfaceMap().
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "com/object.h"
#include "orsa/string.h"
#include "pelta/window.h"
#include "quent/form_control.h"
#include "schemamodel/schema_interfaces.h"
#include "services/appearance_service.h"
#include "services/platform_objects.h"
#include "services/ui_service.h"
#include "tavo/base_values.h"
#include "tavo/generic_value.h"
#include "tavo/geometry.h"
#include "tavo/interface_ptr.h"
#include "tavo/local_string.h"
#include "tavo/stream_objects.h"

#include "control/base/ControlFormatCarrier.h"
#include "foundation/ConnectionPoint.h"
#include "interfaces/ItemInterfaces.h"
#include "interfaces/ItemRecords.h"

namespace drafel {

// Ids of the visual properties: the codes of their change notifications, the labels
// of their differences and the ids of ControlBase::setDefaultVisualProperty.
namespace visual {
inline constexpr std::int32_t kEnabled = 0;
inline constexpr std::int32_t kTransparent = 1;
inline constexpr std::int32_t kBackColor = 2;
inline constexpr std::int32_t kTextColor = 3;
inline constexpr std::int32_t kColor4 = 4;
inline constexpr std::int32_t kColor5 = 5;
inline constexpr std::int32_t kColor6 = 6;
inline constexpr std::int32_t kColor7 = 7;
inline constexpr std::int32_t kBorder = 8;
inline constexpr std::int32_t kBorderColor = 9;
inline constexpr std::int32_t kFont = 10;
inline constexpr std::int32_t kTitle = 11;
inline constexpr std::int32_t kShortCut = 12;
// The colour indexes in the order they are kept, stored and resolved.
inline constexpr std::array<std::int32_t, 7> kColorIndexes = {2, 3, 9, 4, 5, 6, 7};
}  // namespace visual

// The click-edit delay: a left click in mode 0 waits this long before the form
// enters its layout editing.
inline constexpr UINT_PTR kClickEditTimerId = 0x50CFEEB;
inline constexpr UINT kClickEditDelayMs = 500;

// The stored form of the visual properties.
inline constexpr std::int32_t kControlPropertiesVersion = 16;

// The largest client size a control may take unless the derived class says otherwise.
inline constexpr std::int32_t kUnlimitedControlSize = 214748364;

class ControlBase : public IOwned,
                    public IFormControl,
                    public IControlWindow,
                    public IControlRender,
                    public IControlMode,
                    public IControlCommandTarget,
                    public IListStreamPersist,
                    public IControlAppearance,
                    public IAttachedObjects,
                    public ITransparencyInfo,
                    public IControlNote,
                    public IControlState,
                    public IFormatTransfer,
                    public IComparable,
                    public IDifferenceLister,
                    public IAppearanceCopy,
                    public IKeyFilter,
                    public pelta::Window,
                    public IControlClickFocus,
                    public IControlScale {
  public:
    static const com::InterfaceEntry* interfaceMap();

    // --- IOwned (the main interface) ------------------------------------------------------
    void setOwner(IUnknown* owner) override;
    IUnknown* getOwner() override { return owner.get(); }

    // --- Main interface: the control's own operations, which the derived class overrides --
    ~ControlBase() override;
    virtual bool beginEdit() { return false; }
    virtual void endEdit() {}
    virtual void endLayoutEditing();
    virtual bool canBeginEdit() { return true; }
    virtual void getScreenOrigin(tavo::Point& origin);
    virtual bool activatesThroughOwner() { return false; }
    virtual bool focusActiveChild(WPARAM) { return false; }
    virtual bool cancelInteraction(WPARAM) { return false; }
    // `size` packs the client width (low word) and height (high word).
    virtual bool onResized(WPARAM, LPARAM) { return false; }
    virtual bool dispatchKeyMessage(UINT message, WPARAM wParam, LPARAM lParam);
    virtual bool onKeyDown(WPARAM, LPARAM) { return false; }
    virtual bool onKeyUp(WPARAM, LPARAM) { return false; }
    virtual bool onChar(WPARAM, LPARAM) { return false; }
    virtual bool isPointActive(const tavo::Point&) { return true; }
    virtual void notifyFocusLost();
    virtual bool activate();
    virtual bool scrollIntoView(const tavo::Rect& rect, bool flag);
    virtual pelta::BaseWindow* getFocusTarget() { return nullptr; }
    virtual bool setFocus();
    virtual bool hasHostText(orsa::BasicString& text);
    // The whole window in client coordinates.
    virtual void getWindowRectInClient(tavo::Rect& rect);
    // The schema context the form attached (not counted); null before it did.
    ISchemaContext* getSchemaContext() const { return schemaContext.get(); }

    // --- the click wait ---
    // A click that may lead to editing arms a timer; when the timer runs out the edit
    // begins only if nothing changed since the click: the window kept the focus, its
    // place and its size, and the left button is up again. The control's waits (the
    // form's layout editing, a derived control's own edit) share one pending click: a
    // double click or an edit that ends cancels them all, and the first wait to run
    // out takes the click.
    void armClickWait(UINT_PTR timerId, UINT delayMs);
    // Stops the wait's timer; true, with the click taken, when the click still stands.
    bool clickWaitHolds(UINT_PTR timerId);
    bool isClickWaitPending() const { return clickEditPending; }
    void cancelClickWait() { clickEditPending = false; }

    virtual void refreshLayoutItem();
    virtual void redrawRect(const tavo::Rect& rect, bool flag);
    virtual void redraw(bool flag);
    // Also IFormControl slot 11.
    void refreshHostText() override;
    virtual void applyModelContext() {}
    virtual void applyHostStyle();
    virtual bool canTakeFocus();
    virtual bool isWindowEnabled();
    virtual void updateEnabledState();
    virtual bool setHostTag(std::int32_t tag);
    virtual std::int32_t getHostTag() { return hostTag; }
    // The window library's focus window is this control's window.
    virtual bool hasFocus();
    virtual bool makeColorValue(const tavo::Color& colour, tavo::GenericValue& value);
    virtual bool makeFontValue(const tavo::Font& font, tavo::GenericValue& value);
    virtual bool readColorValue(const tavo::GenericValue& value, tavo::Color& colour);
    virtual bool readFontValue(const tavo::GenericValue& value, tavo::Font& font);
    // `brushHeld` null: only the device colour is resolved. `ui` null: the process's.
    virtual void resolveColor(const tavo::Color& colour, COLORREF& deviceColour, bool* brushHeld,
                              std::int32_t defaultStyleEntry, IUIService* ui);
    virtual void applyColor(std::int32_t index, IUIService* ui);
    virtual void applyFont(std::int32_t id, const tavo::Font& font, std::int32_t percent);
    virtual void applyBorder();
    virtual bool validateShortCut(const tavo::ShortCut& shortCut);
    virtual bool drawAtFullScale(pixan::_VDC, const tavo::Rect&, const tavo::Rect&) { return false; }
    virtual bool drawForPrint(pixan::_VDC, const tavo::Rect&, const tavo::Rect&, std::int32_t, std::int32_t) {
        return false;
    }
    virtual bool canRender() { return false; }
    virtual bool isContentControl() { return false; }
    virtual bool scalesOwnDrawing() { return false; }
    virtual void getShortCutText(orsa::BasicString& text);

    // --- IFormControl ---------------------------------------------------------------------
    void initialize() override;
    void setInitFlag() override { initFlag = true; }
    bool activate(std::int32_t reason) override;
    bool canActivate() override { return collapseMode == 0 && enabled; }
    void setActive(bool active) override { activeInForm = active; }
    void setFocused(bool value) override;
    bool isExpanded() override { return collapseMode == 0; }
    void getExtraState(std::int32_t, std::uint8_t& state) override { state = 0; }
    bool reservedFormQuery12(std::int32_t) override { return false; }
    void setReadOnly(bool value) override;
    bool isReadOnly() override { return readOnly; }
    std::int32_t reservedFormValue15(std::int32_t) override { return 3; }
    void getContextCommandBand(IUnknown** band, std::int32_t) override;

    // --- IControlPlacement / IControlWindow -------------------------------------------------
    void drawView(pixan::_VDC device, const RECT& area) override;
    bool setContainerEnabled(bool value) override;
    bool isEffectivelyEnabled() override { return isWindowEnabled() || mode == 0; }
    void getSize(tavo::Size& size) override;
    void moveTo(const tavo::Rect& rect) override;
    void getRect(tavo::Rect& rect) override;
    void getSizeLimits(tavo::Size& minimum, tavo::Size& maximum) override;
    bool attach(HWND parent) override;
    void detach() override { pelta::Window::detach(); }
    bool setShown(bool value) override;
    bool isShown() override { return shown; }
    void setZPos(HWND insertAfter) override { pelta::BaseWindow::setZPos(insertAfter); }
    void redrawWindowRect(const tavo::Rect& rect, std::uint32_t flags) override;
    pelta::Window* getWindow() override { return this; }
    void getWindowRect(tavo::Rect& rect) override;
    COLORREF getBackColorValue() override;

    // --- IControlRender, IControlMode, IControlCommandTarget ----------------------------------
    void render(pixan::_VDC device, const tavo::Rect& clip, const tavo::Rect& rect, std::int32_t arg,
                std::int32_t percent) override;
    void setMode(std::int32_t value) override;
    std::int32_t getMode() override { return mode; }
    bool reservedCommandQuery(std::int32_t) override { return false; }
    std::int32_t reservedCommandValue() override { return 0; }
    void reservedCommandNotify(std::int32_t, std::int32_t) override {}

    // --- IListStreamPersist: the derived class replaces all three and writes and reads
    // this list first ----------------------------------------------------------------------
    void save(IListOutStreamHolder* writer) override { writeControlProperties(writer); }
    void load(IListInStreamHolder* reader) override { readControlProperties(reader); }
    void writeControlProperties(IListOutStreamHolder* writer);
    // Reads the list whole before it applies any of it: damaged input throws the
    // reader's tavo::Exception and changes nothing.
    void readControlProperties(IListInStreamHolder* reader);

    // The stored visual properties as a list of any version gives them: what the
    // version does not hold keeps the control's present value.
    struct StoredProperties {
        bool enabled = true;
        bool shown = true;
        std::array<tavo::Color, 7> colors{};
        tavo::Font font;
        bool transparent = false;
        tavo::TqBorder border;
        tavo::LocalWString title;
        std::vector<std::uint32_t> valueList;
        std::int32_t fontScalePercent = 100;
        std::int32_t interfaceVariantOverride = 0;
        std::int32_t osInfoOverride = 0;
        // The window's frame colour of versions up to 2: a device value, or a colour
        // resolved when it is applied.
        std::optional<COLORREF> frameDeviceColor;
        std::optional<tavo::Color> frameColor;
    };
    // Reads one properties list without changing the control; throws the reader's
    // tavo::Exception on damaged input.
    StoredProperties readStoredProperties(tavo::ListInStream& in) const;
    // Takes the properties read, and brings the window and its resources along.
    void applyStoredProperties(const StoredProperties& read);

    // --- IControlAppearance -----------------------------------------------------------------
    void getFont(tavo::Font& value) override { value = font; }
    void setFont(const tavo::Font& value) override;
    // Also ITransparencyInfo::isTransparent.
    bool isTransparent() override { return transparent; }
    void setTransparent(bool value) override;
    std::vector<std::uint32_t>* getValueList() override { return &valueList; }
    void setValueList(const std::vector<std::uint32_t>& values) override;
    void setColor(std::int32_t index, const tavo::Color& colour) override;
    void getColor(std::int32_t index, tavo::Color& colour) override;
    void getBorder(tavo::TqBorder& value) override { value = border; }
    void setBorder(const tavo::TqBorder& value) override;
    void getWindowBorder(pelta::BorderDescr& value) override { value = getBorderDescr(); }
    bool isEnabled() override { return enabled; }
    bool setEnabled(bool value) override;
    void getBoundText(orsa::BasicString& text) override;
    void setBoundText(const orsa::BasicString& text) override;
    const tavo::LocalWString& getTitle() override { return title; }
    void setTitle(const tavo::LocalWString& value) override;
    void getText(orsa::BasicString& text) override { getBoundText(text); }
    bool getClientSize(tavo::Size& size) override;
    void getFlagPair(bool& first, bool& second) override { first = second = false; }
    bool getShortCut(tavo::ShortCut& value) override;
    bool setShortCut(const tavo::ShortCut& value) override;
    tavo::ShortCut* getShortCutPtr() override { return &shortCut; }
    void setHostFlag26(bool flag) override { hostFlag26 = flag; }
    bool canCollapse(std::int32_t, std::int32_t) override { return false; }
    bool setCollapseMode(std::int32_t value, std::int32_t flag) override;
    std::int32_t getCollapseMode() override { return collapseMode; }
    std::int32_t getPendingCollapseMode() override { return pendingCollapseMode; }
    void getPlacementRect(tavo::Rect& rect) override { rect = placementRect; }
    void setPlacementRect(const tavo::Rect& rect) override;
    void forwardToHost(std::int32_t a, std::int32_t b) override;
    bool setNewestVariantAllowed(bool allowed) override;
    void setClientInterfaceVariant(std::int32_t variant) override;
    std::int32_t getClientInterfaceVariant() override { return clientInterfaceVariant(); }
    void setClientOSInfo(std::int32_t info) override { osInfoOverride = info; }
    std::int32_t getClientOSInfo() override { return clientOSInfo(); }
    bool setLive(bool value) override;
    void setHostFlag40(bool flag) override { hostFlag40 = flag; }
    void setShadowFlag() override {}
    void enableShadow(bool on) override { pelta::BaseWindow::enableShadow(on); }

    // --- IAttachedObjects, IControlNote ---------------------------------------------------------
    void attachObject(IUnknown* object, const GUID& kind) override;
    void setNote(const orsa::BasicString&) override {}
    void getNote(orsa::BasicString& note) override { note = orsa::BasicString(); }

    // --- IControlState ----------------------------------------------------------------------------
    void setEditState(std::int32_t state) override;
    std::int32_t getEditState() override { return editState; }
    bool isEditBlocked() override { return true; }
    bool reservedStateQuery6(std::int32_t) override { return false; }
    bool reservedStateQuery7(std::int32_t) override { return false; }
    IUnknown* getContextObject() override { return contextObject.get(); }
    pixan::HFONT getFontHandle() override;
    COLORREF getColorValue(std::int32_t index) override;
    void setBackColor(const tavo::Color& colour) override { setColor(visual::kBackColor, colour); }
    void setTextColor(const tavo::Color& colour) override { setColor(visual::kTextColor, colour); }
    void setBorderColor(const tavo::Color& colour) override { setColor(visual::kBorderColor, colour); }
    bool reservedStateFlag14() override { return true; }
    bool reservedStateFlag15() override { return true; }
    void notifyListeners() override;
    void getHint(orsa::BasicString& hint) override { hint = orsa::BasicString(); }
    bool reservedStateFlag18() override { return true; }
    bool reservedStateFlag19() override { return true; }
    void setLocked(bool value) override { locked = value; }
    bool isLocked() override { return locked; }
    bool isEditing() override { return editState == 1; }

    // --- IFormatTransfer, IAppearanceCopy -----------------------------------------------------------
    void copyFormatTo(IUnknown* carrier, const GUID& format) override;
    void applyFormatFrom(IUnknown* carrier, const GUID& format) override;
    void copyAppearance(IUnknown* source, IUnknown* arg, const tavo::LocaleKeySet& languages, bool all) override;

    // --- IComparable, IDifferenceLister ---------------------------------------------------------------
    bool isEqualTo(IUnknown* other, IUnknown* comparer, const tavo::LocaleKeySet& languages) override;
    void listDifferences(IUnknown* other, IUnknown* comparer, IUnknown* context, const tavo::LocaleKeySet& languages,
                         std::vector<DifferenceLine>& lines) override;

    // --- IKeyFilter, IControlClickFocus, IControlScale --------------------------------------------------
    bool isShortCutKey(const MSG& message) override;
    bool isMnemonicKey(const MSG& message) override;
    void setFocusOnClick(bool on) override { shown = on; }
    void setScale(std::int32_t percent) override;
    std::int32_t getScale() override { return fontScalePercent; }

    // --- Window library overrides ---------------------------------------------------------------------
    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                              DWORD mapId) override;
    bool uiaSetFocus() override { return activate(0); }
    bool onTimer(UINT_PTR id, LPARAM lParam) override;
    int getBorderStyle() override { return 3; }
    int clientInterfaceVariant() override;
    int clientOSInfo() override;
    void queryGestureConfig(const POINT& screenPoint, pelta::GestureConfig& config) override;

    // --- Handlers of the message hook, each (message, wParam, lParam, handled&) -> result ---------------
    LRESULT onMouseMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT onShowHint(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT onContextMenu(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT answerTextQuery(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);

    // --- Resources and the remaining operations ----------------------------------------------------------
    // Resolves the font and the colours when any of them is missing.
    void ensureResources();
    // Gives back the brushes and the font handle.
    void releaseResources();
    void releaseFontHandle();
    // Ids 2 to 10 take their defaults and answer true; nothing is resolved or reported.
    bool setDefaultVisualProperty(std::int32_t id);
    // The collapse step behind IControlAppearance::setCollapseMode.
    bool applyCollapseMode(std::int32_t value, std::int32_t flag);
    // The rectangle of `rect` collapsed to an edge (modes 1 to 4) or restored (mode 0).
    tavo::Rect collapsedRect(const tavo::Rect& rect, std::int32_t value) const;
    void getClientRect(tavo::Rect& rect) const;

    // The colours the window part draws its scrollers' border and its primary areas with.
    COLORREF scrollerBorderColor() const { return scrollerBorderColour_; }
    COLORREF primaryBkColor() const { return primaryBkColour_; }
    COLORREF primaryTextColor() const { return primaryTextColour_; }
    void setScrollerBorderColor(COLORREF colour) { scrollerBorderColour_ = colour; }
    void setPrimaryBkColor(COLORREF colour) { primaryBkColour_ = colour; }
    void setPrimaryTextColor(COLORREF colour) { primaryTextColour_ = colour; }

  protected:
    ControlBase();
    ControlBase(const ControlBase&) = delete;
    ControlBase& operator=(const ControlBase&) = delete;

    // The derived class may narrow the client sizes the form gives the control.
    void setSizeLimits(const tavo::Size& minimum, const tavo::Size& maximum) {
        minSize = minimum;
        maxSize = maximum;
    }
    // Slot of a colour index in `colors`, `colorValues` and `brushHeld`; -1 for others.
    static int colorSlot(std::int32_t index);
    // The style entry a colour falls back on when it names none.
    static std::int32_t defaultStyleEntryOf(std::int32_t index);

    tavo::InterfacePtr<IUnknown> owner;
    ConnectionPoint propertyEvents;
    ConnectionPoint controlEvents;
    tavo::InterfacePtr<IControlSite> site;
    tavo::InterfacePtr<IHostCommandUpdate> commandUpdate;
    tavo::InterfacePtr<IControlContainer> container;
    tavo::InterfacePtr<IHostRedraw> hostRedraw;
    tavo::Size minSize{2, 2};
    tavo::Size maxSize{kUnlimitedControlSize, kUnlimitedControlSize};
    bool initialised = false;
    bool initFlag = false;
    std::int32_t mode = 1;
    bool enabled = true;
    bool containerEnabled = true;
    bool shown = true;
    bool transparent = false;
    std::vector<std::uint32_t> valueList;
    bool readOnly = false;
    bool readOnlyRefusesFocus = true;
    bool readOnlyDisablesWindow = true;
    bool newestVariantAllowed = false;
    bool live = true;
    bool hostFlag40 = false;
    std::int32_t hostTag = 0;
    tavo::InterfacePtr<IUnknown> contextObject;
    tavo::InterfacePtr<ISchemaContext> schemaContext;
    std::array<COLORREF, 7> colorValues{};
    std::array<bool, 7> brushHeld{};
    pixan::HFONT fontHandle;
    tavo::Font font;
    std::array<tavo::Color, 7> colors{};
    tavo::TqBorder border;
    tavo::LocalWString title;
    bool clickEditPending = false;
    tavo::Rect clickWindowRect;
    std::int32_t editState = 0;
    bool activeInForm = false;
    bool focused = false;
    bool locked = false;
    bool hostFlag26 = true;
    tavo::ShortCut shortCut;
    std::int32_t collapseMode = 0;
    std::int32_t pendingCollapseMode = -1;
    tavo::Rect placementRect;
    std::int32_t fontScalePercent = 100;
    std::int32_t interfaceVariantOverride = 0;
    std::int32_t osInfoOverride = 0;

  private:
    // The hook's steps for keys, the left click and the size.
    bool preTranslateKeyMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void onLeftClick(WPARAM wParam, LPARAM lParam);
    void onSizeMessage(WPARAM wParam, LPARAM lParam);
    // The form item of the owner (IControlOwner::getFormItem), not AddRef'd.
    IUnknown* ownerFormItem();
    // The current language of the title texts.
    orsa::BasicString currentLanguage();
    // Whether a key message is the shortcut (the rule of IKeyFilter).
    bool matchesShortCut(const MSG& message);
    // The border test of the client interface variant.
    bool drawsDistinctBorder() const;
    void notifyContainerLayout();
    // The frame list of versions up to 2: only its colour still counts.
    static void readLegacyBorderList(tavo::ListInStream& in, StoredProperties& read);

    COLORREF scrollerBorderColour_ = 0;
    COLORREF primaryBkColour_ = 0;
    COLORREF primaryTextColour_ = 0;
};

}  // namespace drafel
