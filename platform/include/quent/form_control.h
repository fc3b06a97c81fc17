// Form elements: the interfaces a control offers the forms that host it, and those
// the hosting form offers the control (its site, container, owner and form item).
// Operations stand at their slot numbers after IUnknown's three; `reserved...`
// members hold slots whose meaning belongs to the form.
#pragma once

#include <cstdint>
#include <vector>

#include "com/unknown.h"
#include "orsa/string.h"
#include "pelta/window.h"
#include "pixan/handles.h"
#include "tavo/base_values.h"
#include "tavo/geometry.h"
#include "tavo/local_string.h"
#include "tavo/value.h"
#include "win/window_types.h"

// --- What the form offers -------------------------------------------------------------

// The status text of a site: its text and an index (-1 none).
struct SiteStatusText {
    orsa::BasicString text;
    std::int32_t index = -1;
};

// The place of a control in its form: activation, and the form's first look at the
// mouse and the keys.
struct IControlSite : IUnknown {
    static constexpr GUID iid = com::guid("D3BDE860-F111-11D3-93F7-008048DA11F9");
    virtual std::int32_t getSiteItemId() = 0;                // 3
    virtual bool canActivate(std::int32_t reason) = 0;       // 4
    virtual void onSelectionCleared() = 0;                   // 5
    // 6, 7: true when the form consumed the message.
    virtual bool preTranslateMouse(MSG* message, bool inside) = 0;
    virtual bool preTranslateKey(MSG* message, bool before) = 0;
    virtual void getStatusText(SiteStatusText& status) = 0;  // 8
    // 9: *menu gets a counted menu object, or null.
    virtual void getContextMenu(IUnknown** menu, const tavo::Point& point) = 0;
    virtual std::int32_t reservedSite10() { return 0; }
    virtual std::int32_t getScalePercent() = 0;              // 11
};

// The container that lays the control out.
struct IControlContainer : IUnknown {
    static constexpr GUID iid = com::guid("22D22383-87E3-11D4-9425-008048DA11F9");
    virtual void placeControl() = 0;                                           // 3
    virtual void redrawControlRect(const tavo::Rect& rect, bool flag) = 0;     // 4
    // 5: brings a rectangle of the control (window coordinates) into view.
    virtual bool ensureVisible(const tavo::Rect& rect, bool flag) = 0;
    virtual void onControlLayoutChanged() = 0;                                 // 6
};

// The owner of a control: gives the form item the control stands for.
struct IControlOwner : IUnknown {
    static constexpr GUID iid = com::guid("22D22381-87E3-11D4-9425-008048DA11F9");
    virtual IUnknown* getFormItem() = 0;  // 3: not AddRef'd; null when there is none
};

// The outgoing interface of a control's script events.
struct IControlEvents : IUnknown {
    static constexpr GUID iid = com::guid("4E9827A2-7838-11D4-9422-008048DA11F9");
    // The values are the event's own: a handler may change them (a cancel flag), and the
    // control reads them back after the call.
    virtual bool fireEvent(std::int32_t eventIndex, std::vector<tavo::Value>& parameters) = 0;  // 3
};

// The host's command-state refresh: the control asks whether the host wants it and
// then has the host refresh its command bands.
struct IHostCommandUpdate : IUnknown {
    static constexpr GUID iid = com::guid("FCE82551-7907-11D4-9422-008048DA11F9");
    virtual bool wantsCommandUpdate() = 0;  // 3
    virtual void updateCommands() = 0;      // 4
};

// Redraws a control that has no window of its own: the rectangle is in the host's
// coordinates, the empty rectangle meaning the whole control.
struct IHostRedraw : IUnknown {
    static constexpr GUID iid = com::guid("51F310F0-365B-4805-838E-46924F45720A");
    virtual void redrawArea(const tavo::Rect& rect, bool flag) = 0;  // 3
};

// Told when the control loses the keyboard focus.
struct IFormItemFocusSink : IUnknown {
    static constexpr GUID iid = com::guid("7C0D4A52-31E8-4B6F-9D27-5A1E0C3B8F49");
    virtual void reservedFocus3() {}
    virtual void reservedFocus4() {}
    virtual void onFocusLost() = 0;  // 5
};

// The form's selection of elements.
struct IFormItemSelection : IUnknown {
    static constexpr GUID iid = com::guid("BE6FBCBE-085E-4941-A4F1-D4AFDE849EA6");
    virtual void reservedSelection3() {}
    virtual void reservedSelection4() {}
    virtual void reservedSelection5() {}
    virtual void reservedSelection6() {}
    virtual void reservedSelection7() {}
    virtual void reservedSelection8() {}
    virtual void reservedSelection9() {}
    virtual void reservedSelection10() {}
    virtual void reservedSelection11() {}
    virtual void reservedSelection12() {}
    virtual void reservedSelection13() {}
    // 14: the element is selected alone in the form (a further click may edit it).
    virtual bool isSelectedAlone() = 0;
};

// The form item's side of collapsing and of requests the control hands on.
struct IFormItemHost : IUnknown {
    static constexpr GUID iid = com::guid("1E7F6214-C9DF-11D4-943C-004095E12FC7");
    virtual void reservedHost3() {}
    virtual void reservedHost4() {}
    virtual void reservedHost5() {}
    virtual void reservedHost6() {}
    virtual void reservedHost7() {}
    virtual void reservedHost8() {}
    virtual void reservedHost9() {}
    virtual void reservedHost10() {}
    virtual void reservedHost11() {}
    virtual void reservedHost12() {}
    virtual void setCollapsedSize(const tavo::Size& size) = 0;                // 13
    virtual void setCollapseState(std::int32_t a, std::int32_t b) = 0;        // 14
    virtual void keepPlacement() = 0;                                         // 15
    virtual void restorePlacement() = 0;                                      // 16
    virtual void forwardRequest(std::int32_t a, std::int32_t b) = 0;          // 17
    virtual void setItemRect(const tavo::Rect& rect) = 0;                     // 18
};

// Told that the layout of an element changed.
struct ILayoutNotify : IUnknown {
    static constexpr GUID iid = com::guid("B4CCB259-34D3-4011-84FF-CAE8D9696377");
    virtual void onLayoutChanged() = 0;  // 3
};

// The form item's checks of what the control is given.
struct IControlHostNotify : IUnknown {
    static constexpr GUID iid = com::guid("C14C5F05-DEE4-473D-860B-FAFE0DCD6792");
    virtual void reservedNotify3() {}
    virtual void reservedNotify4() {}
    // 5: the control changed its insertion tool.
    virtual void onToolChanged() {}
    virtual void reservedNotify6() {}
    virtual void reservedNotify7() {}
    virtual void reservedNotify8() {}
    virtual void reservedNotify9() {}
    virtual void reservedNotify10() {}
    virtual void reservedNotify11() {}
    virtual void reservedNotify12() {}
    virtual void reservedNotify13() {}
    virtual void reservedNotify14() {}
    virtual void reservedNotify15() {}
    virtual void reservedNotify16() {}
    virtual void reservedNotify17() {}
    virtual void reservedNotify18() {}
    virtual void reservedNotify19() {}
    virtual void reservedNotify20() {}
    virtual void reservedNotify21() {}
    virtual void reservedNotify22() {}
    virtual void reservedNotify23() {}
    virtual void reservedNotify24() {}
    // 25: false refuses the shortcut (another element of the form has it).
    virtual bool acceptsShortCut(const tavo::ShortCut& shortCut) = 0;
};

// --- What a control offers ------------------------------------------------------------

struct IFormControl : IUnknown {
    static constexpr GUID iid = com::guid("A3E3DB40-E936-11D3-93EC-008048DA11F9");
    virtual void initialize() = 0;                                 // 3
    virtual void setInitFlag() = 0;                                // 4
    // 5: reason 0 programmatic, 4 a left click.
    virtual bool activate(std::int32_t reason) = 0;
    virtual bool canActivate() = 0;                                // 6
    virtual void setActive(bool active) = 0;                       // 7
    virtual void setFocused(bool focused) = 0;                     // 8
    virtual bool isExpanded() = 0;                                 // 9
    virtual void getExtraState(std::int32_t arg, std::uint8_t& state) = 0;  // 10
    virtual void refreshHostText() = 0;                            // 11
    virtual bool reservedFormQuery12(std::int32_t arg) = 0;
    virtual void setReadOnly(bool readOnly) = 0;                   // 13
    virtual bool isReadOnly() = 0;                                 // 14
    virtual std::int32_t reservedFormValue15(std::int32_t arg) = 0;
    // 16: *band gets a counted command band, or null.
    virtual void getContextCommandBand(IUnknown** band, std::int32_t arg) = 0;
};

// Placement of a control, with or without a window of its own.
struct IControlPlacement : IUnknown {
    static constexpr GUID iid = com::guid("B105A780-F121-11D3-93F7-008048DA11F9");
    virtual void drawView(pixan::_VDC device, const RECT& area) = 0;             // 3
    virtual bool setContainerEnabled(bool enabled) = 0;                          // 4: the old state
    virtual bool isEffectivelyEnabled() = 0;                                     // 5
    virtual void getSize(tavo::Size& size) = 0;                                  // 6
    virtual void moveTo(const tavo::Rect& rect) = 0;                             // 7
    virtual void getRect(tavo::Rect& rect) = 0;                                  // 8
    virtual void getSizeLimits(tavo::Size& minimum, tavo::Size& maximum) = 0;    // 9
};

// The control's own window; one table with IControlPlacement.
struct IControlWindow : IControlPlacement {
    static constexpr GUID iid = com::guid("E3F69D70-0188-11D4-9400-008048DA11F9");
    virtual bool attach(HWND parent) = 0;                                        // 10
    virtual void detach() = 0;                                                   // 11
    virtual bool setShown(bool shown) = 0;                                       // 12: the old state
    virtual bool isShown() = 0;                                                  // 13
    virtual void setZPos(HWND insertAfter) = 0;                                  // 14
    // 15: a rectangle in window coordinates; the empty rectangle redraws everything.
    virtual void redrawWindowRect(const tavo::Rect& rect, std::uint32_t flags) = 0;
    virtual pelta::Window* getWindow() = 0;                                      // 16
    virtual void getWindowRect(tavo::Rect& rect) = 0;                            // 17: screen
    virtual COLORREF getBackColorValue() = 0;                                    // 18
};

// Draws the control into a device of the host (printing, previews, windowless hosts).
struct IControlRender : IUnknown {
    static constexpr GUID iid = com::guid("62970480-6E98-4910-9BD2-DC544F428A3D");
    virtual void render(pixan::_VDC device, const tavo::Rect& clip, const tavo::Rect& rect, std::int32_t arg,
                        std::int32_t percent) = 0;  // 3
};

// The host's mode: 0 lets the form's site handle the mouse, keys and focus first.
struct IControlMode : IUnknown {
    static constexpr GUID iid = com::guid("65901BA0-F124-11D3-93F7-008048DA11F9");
    virtual void setMode(std::int32_t mode) = 0;  // 3
    virtual std::int32_t getMode() = 0;           // 4
};

struct IControlCommandTarget : IUnknown {
    static constexpr GUID iid = com::guid("FCE82550-7907-11D4-9422-008048DA11F9");
    virtual bool reservedCommandQuery(std::int32_t arg) = 0;                      // 3
    virtual std::int32_t reservedCommandValue() = 0;                              // 4
    virtual void reservedCommandNotify(std::int32_t a, std::int32_t b) = 0;       // 5
};

struct ITransparencyInfo : IUnknown {
    static constexpr GUID iid = com::guid("593175BE-FB14-4E24-BDB5-3604E86B87FA");
    virtual bool isTransparent() = 0;  // 3
};

struct IControlNote : IUnknown {
    static constexpr GUID iid = com::guid("758BB442-25E5-4EFD-B9A1-DF95F67C73A4");
    virtual void setNote(const orsa::BasicString& note) = 0;  // 3
    virtual void getNote(orsa::BasicString& note) = 0;        // 4
};

// The visual properties of a control. Colour indexes: 2 back, 3 text, 9 border,
// 4 to 7 further colours of the form.
struct IControlAppearance : IUnknown {
    static constexpr GUID iid = com::guid("D3AC3BD1-B55A-11D4-A8BB-00C0DF47968E");
    virtual void getFont(tavo::Font& font) = 0;                                   // 3
    virtual void setFont(const tavo::Font& font) = 0;                             // 4
    virtual bool isTransparent() = 0;                                             // 5
    virtual void setTransparent(bool transparent) = 0;                            // 6
    virtual std::vector<std::uint32_t>* getValueList() = 0;                       // 7
    virtual void setValueList(const std::vector<std::uint32_t>& values) = 0;      // 8
    virtual void setColor(std::int32_t index, const tavo::Color& colour) = 0;     // 9
    virtual void getColor(std::int32_t index, tavo::Color& colour) = 0;           // 10
    virtual void getBorder(tavo::TqBorder& border) = 0;                           // 11
    virtual void setBorder(const tavo::TqBorder& border) = 0;                     // 12
    virtual void getWindowBorder(pelta::BorderDescr& border) = 0;                 // 13
    virtual bool isEnabled() = 0;                                                 // 14
    virtual bool setEnabled(bool enabled) = 0;                                    // 15: the old state
    virtual void getBoundText(orsa::BasicString& text) = 0;                       // 16
    virtual void setBoundText(const orsa::BasicString& text) = 0;                 // 17
    virtual const tavo::LocalWString& getTitle() = 0;                             // 18
    virtual void setTitle(const tavo::LocalWString& title) = 0;                   // 19
    virtual void getText(orsa::BasicString& text) = 0;                            // 20
    virtual bool getClientSize(tavo::Size& size) = 0;                             // 21
    virtual void getFlagPair(bool& first, bool& second) = 0;                      // 22
    virtual bool getShortCut(tavo::ShortCut& shortCut) = 0;                       // 23
    virtual bool setShortCut(const tavo::ShortCut& shortCut) = 0;                 // 24
    virtual tavo::ShortCut* getShortCutPtr() = 0;                                 // 25
    virtual void setHostFlag26(bool flag) = 0;                                    // 26
    virtual bool canCollapse(std::int32_t mode, std::int32_t flag) = 0;           // 27
    virtual bool setCollapseMode(std::int32_t mode, std::int32_t flag) = 0;       // 28
    virtual std::int32_t getCollapseMode() = 0;                                   // 29
    virtual std::int32_t getPendingCollapseMode() = 0;                            // 30
    virtual void getPlacementRect(tavo::Rect& rect) = 0;                          // 31
    virtual void setPlacementRect(const tavo::Rect& rect) = 0;                    // 32
    virtual void forwardToHost(std::int32_t a, std::int32_t b) = 0;               // 33
    virtual bool setNewestVariantAllowed(bool allowed) = 0;                       // 34: the old state
    virtual void setClientInterfaceVariant(std::int32_t variant) = 0;             // 35
    virtual std::int32_t getClientInterfaceVariant() = 0;                         // 36
    virtual void setClientOSInfo(std::int32_t info) = 0;                          // 37
    virtual std::int32_t getClientOSInfo() = 0;                                   // 38
    virtual bool setLive(bool live) = 0;                                          // 39: the old state
    virtual void setHostFlag40(bool flag) = 0;                                    // 40
    virtual void setShadowFlag() = 0;                                             // 41
    virtual void enableShadow(bool on) = 0;                                       // 42
};

// Edit state, locking and the resolved resources of a control.
struct IControlState : IUnknown {
    static constexpr GUID iid = com::guid("03C7DF30-4614-4A1B-8DD5-F9C9C500CF26");
    virtual void setEditState(std::int32_t state) = 0;                  // 3: 1 editing
    virtual std::int32_t getEditState() = 0;                            // 4
    virtual bool isEditBlocked() = 0;                                   // 5
    virtual bool reservedStateQuery6(std::int32_t arg) = 0;
    virtual bool reservedStateQuery7(std::int32_t arg) = 0;
    virtual IUnknown* getContextObject() = 0;                           // 8: not AddRef'd
    virtual pixan::HFONT getFontHandle() = 0;                           // 9
    virtual COLORREF getColorValue(std::int32_t index) = 0;             // 10
    virtual void setBackColor(const tavo::Color& colour) = 0;           // 11
    virtual void setTextColor(const tavo::Color& colour) = 0;           // 12
    virtual void setBorderColor(const tavo::Color& colour) = 0;         // 13
    virtual bool reservedStateFlag14() = 0;
    virtual bool reservedStateFlag15() = 0;
    virtual void notifyListeners() = 0;                                 // 16
    virtual void getHint(orsa::BasicString& hint) = 0;                  // 17
    virtual bool reservedStateFlag18() = 0;
    virtual bool reservedStateFlag19() = 0;
    virtual void setLocked(bool locked) = 0;                            // 20
    virtual bool isLocked() = 0;                                        // 21
    virtual bool isEditing() = 0;                                       // 22
};

// Objects the host attaches to a control by kind (a schema context, a style context).
struct IAttachedObjects : IUnknown {
    static constexpr GUID iid = com::guid("3D66048F-819E-4BD0-B50B-F963E0F0B668");
    virtual void attachObject(IUnknown* object, const GUID& kind) = 0;  // 3
};

// Copies the appearance of another control; `all` false copies only title texts.
struct IAppearanceCopy : IUnknown {
    static constexpr GUID iid = com::guid("17F9B029-B6D3-44E6-B2A5-39DC480A8A19");
    virtual void copyAppearance(IUnknown* source, IUnknown* arg, const tavo::LocaleKeySet& languages,
                                bool all) = 0;  // 3
};

// The form's test whether a key message is the control's shortcut or mnemonic.
struct IKeyFilter : IUnknown {
    static constexpr GUID iid = com::guid("F8B1135B-BA06-4B9B-A16E-2BCE1CDA0984");
    virtual bool isShortCutKey(const MSG& message) = 0;  // 3
    virtual bool isMnemonicKey(const MSG& message) = 0;  // 4
};

struct IControlClickFocus : IUnknown {
    static constexpr GUID iid = com::guid("0920D2D6-BF07-4406-9A64-FB6F3DF3019E");
    virtual void setFocusOnClick(bool on) = 0;  // 3
};

// The scale (percent) at which the control's font is made.
struct IControlScale : IUnknown {
    static constexpr GUID iid = com::guid("119DD09E-5446-4893-930A-96F641A2F2A5");
    virtual void setScale(std::int32_t percent) = 0;  // 3
    virtual std::int32_t getScale() = 0;              // 4
};

// The kinds of IAttachedObjects::attachObject.
inline constexpr GUID kSchemaContextObjectKind = com::guid("3B095890-1DDE-47E8-A225-FD77D7B31310");
inline constexpr GUID kStyleContextObjectKind = com::guid("31657E84-1363-4B5A-ADD2-0A76772D4FE8");

// Window-library messages of form controls: a hint request, the control's identity
// (lParam points to an IUnknown* that receives it), and a text query (wParam the
// code, lParam an orsa::BasicString*).
inline constexpr UINT WM_PELTA_SHOWHINT = 0x700;
inline constexpr UINT WM_PELTA_GETCONTROL = 0x703;
inline constexpr UINT WM_PELTA_QUERYTEXT = 0x707;
