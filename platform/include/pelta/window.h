// pelta::Window: the window a component builds on. Its ProcessWindowMessage hands a
// message first to the message map the derived class fills, then to the overridable
// handlers below; a class that overrides ProcessWindowMessage puts its own map in
// front and passes on what it leaves. The window also keeps two scrollers, a border
// (its non-client part), the transparent flag and the touch-gesture hooks.
#pragma once

#include "com/guid.h"
#include "pelta/base_window.h"
#include "pelta/gesture.h"
#include "pelta/message_map.h"
#include "pelta/scroller.h"

namespace pelta {

// The border of a window as the appearance service describes it: a kind (0: the
// window draws no border), a variant of that kind and the border class. The library
// draws every border kind as a one-pixel frame in the border colour.
struct BorderDescr {
    std::int32_t kind = 0;
    std::int32_t variant = 0;
    GUID borderClass{};
    friend bool operator==(const BorderDescr&, const BorderDescr&) = default;
};
static_assert(sizeof(BorderDescr) == 24, "the border descriptor is kept as 24 bytes");

// One scroller in the terms of setXYScrollPos.
struct ScrollerState {
    int pos = 0;
    int pageEnd = 0;
    int range = 0;
    bool visible = false;
};

// How a window is attached under its parent.
struct AttachOptions {
    RECT rect{};           // in the parent's client coordinates (screen without a parent)
    bool visible = true;
    bool takeFocus = false;  // give the new window the focus
};

class PELTA_API Window : public BaseWindow {
  public:
    Window();
    ~Window() override;

    // Creates the window under `parent` and tells onAttachedHWND(true). False when the
    // window has a handle already.
    bool attach(HWND parent, const AttachOptions& options);
    // onAttachedHWND(false), then the window is destroyed.
    void detach();

    // Map id 0 only: the filled message map, then the handlers below.
    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                              DWORD mapId) override;
    MessageMap& messageMap() { return messageMap_; }

    // --- Overridable handlers: true when the message was handled ------------------------
    virtual bool onMouseMove(WPARAM, LPARAM) { return false; }
    virtual bool onLButtonDown(WPARAM, LPARAM) { return false; }
    virtual bool onLButtonUp(WPARAM, LPARAM) { return false; }
    virtual bool onLButtonDblClk(WPARAM, LPARAM) { return false; }
    // True when the handler set the cursor (the default handling then stays away).
    virtual bool onSetCursor(WPARAM, LPARAM) { return false; }
    virtual bool onTimer(UINT_PTR, LPARAM) { return false; }
    // Runs inside BeginPaint / EndPaint: currentPaint() gives the device and the area.
    virtual bool onPaint() { return false; }
    virtual void onAttachedHWND(bool) {}
    // Scrolls the content by (dx, dy): the scrollers move and the uncovered part is
    // repainted. True when a position changed.
    virtual bool scrollWindow(int dx, int dy);
    // The kind of frame the component wants; the library itself asks nothing of it.
    virtual int getBorderStyle() { return 0; }
    // The accessibility layer asks the window to take the focus.
    virtual bool uiaSetFocus();
    // The look of the non-client part the library offers (interfaceVariant()), and the
    // system version code (tavo::detect_win_ver).
    virtual int clientInterfaceVariant();
    virtual int clientOSInfo();
    // The gestures the window accepts at a screen point: the library's defaults.
    virtual void queryGestureConfig(const POINT& screenPoint, GestureConfig& config);
    // A gesture report: WM_GESTURE with the gesture object (IGesture*) in lParam.
    virtual bool onGesture(IGesture*) { return false; }

    // --- Scrollers (SB_HORZ, SB_VERT) ---------------------------------------------------------
    // Both scrollers at once: position, end of the page (position + page) and range,
    // for x and then y. A scroller shows when its range holds more than its page, and
    // takes scrollerThickness() from the client area.
    void setXYScrollPos(int posX, int pageEndX, int rangeX, int posY, int pageEndY, int rangeY, bool redraw);
    ScrollerState scroller(int bar) const;
    int SetScrollInfo(int bar, const SCROLLINFO& info, BOOL redraw);
    BOOL GetScrollInfo(int bar, SCROLLINFO* info) const;
    int GetScrollPos(int bar) const;
    int SetScrollPos(int bar, int pos, BOOL redraw);
    // The client area as it would be without the scrollers.
    void getClientRectWithoutScrollers(RECT& rect) const;

    // --- Non-client part ------------------------------------------------------------------------
    void setBorderDescr(const BorderDescr& border);
    const BorderDescr& getBorderDescr() const { return border_; }
    bool drawsBorder() const { return border_.kind != 0; }
    void setBorderColor(COLORREF colour) { borderColour_ = colour; }
    COLORREF getBorderColor() const { return borderColour_; }
    void setBorderBkColor(COLORREF colour) { borderBkColour_ = colour; }
    COLORREF getBorderBkColor() const { return borderBkColour_; }
    void setTransparent(bool on) { transparent_ = on; }
    bool isTransparent() const { return transparent_; }
    void setRightToLeft(bool on) { rightToLeft_ = on; }
    bool isRightToLeft() const { return rightToLeft_; }
    // Lays the non-client part out again (border and scrollers) and repaints.
    void updateNC();
    // Window size minus client size.
    void getNCSize(SIZE& size) const;
    void windowToClient(POINT& point) const;
    void windowToClient(RECT& rect) const;
    void clientToWindow(POINT& point) const;
    void clientToWindow(RECT& rect) const;
    // Draws the border for the window placed on `windowArea` of a device; `client` gets
    // where the client area lies there.
    void drawNCView(pixan::_VDC dc, const RECT& windowArea, RECT& client);
    int getDpi() const;

  private:
    Scroller& scrollerOf(int bar) { return bar == SB_VERT ? vertical_ : horizontal_; }
    const Scroller& scrollerOf(int bar) const { return bar == SB_VERT ? vertical_ : horizontal_; }
    RECT layoutInsets() const;

    MessageMap messageMap_;
    Scroller horizontal_;
    Scroller vertical_;
    BorderDescr border_;
    COLORREF borderColour_ = RGB(0, 0, 0);
    COLORREF borderBkColour_ = RGB(255, 255, 255);
    bool transparent_ = false;
    bool rightToLeft_ = false;
};

// The non-client look the library offers to windows (clientInterfaceVariant); 2 unless set.
PELTA_API int interfaceVariant();
PELTA_API void setInterfaceVariant(int variant);

}  // namespace pelta
