// The platform's text-box element (class {4A5D153A-6FAF-4573-87F4-3FA57AC038B4}) as
// the stand-in offers it: a child window that keeps one text, takes typed characters
// and Back, breaks the line on Enter when it is multi-line, and keeps what its owner
// set on it (options, font, colours, border, attached objects) for reading back.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "com/object.h"
#include "pelta/window.h"
#include "process/process.h"
#include "quent/form_control.h"
#include "services/platform_objects.h"
#include "services/property_editors.h"
#include "services/window_service.h"
#include "tavo/base_values.h"
#include "tavo/interface_ptr.h"

// Options of the text box that are not the value editor's.
struct ITextBoxOptions : IUnknown {
    // Identity under which callers ask the box for this interface; it must stay fixed, because a
    // query matches on the value and not on the type's name.
    static constexpr GUID iid = com::guid("5C05A4CC-70D9-4FDB-B1FF-CA880F35F1E6");
    // IUnknown fills slots 0 to 2, so these two empty members take 3 and 4 and put setChoiceButton
    // at slot 5. Removing or reordering one would make callers reach the wrong function.
    virtual void reservedOptions3() {}
    virtual void reservedOptions4() {}
    // 5: a button at the right end of the box (a choice list's drop button).
    virtual void setChoiceButton(bool shown) = 0;
};

namespace platform {

inline constexpr GUID kTextBoxClass = com::guid("4A5D153A-6FAF-4573-87F4-3FA57AC038B4");

// Each interface base brings its own method table, but one override here serves every base that
// declares the same name and signature. Changing a signature therefore has to be checked against
// all the bases.
class TIKO_API TextBox : public com::ComObjectRoot,
                         public IOwned,
                         public IFormControl,
                         public IControlWindow,
                         public IControlAppearance,
                         public IChoiceEditor,
                         public ITextBoxOptions,
                         public IAttachedObjects,
                         public IMessageFilter {
  public:
    static const com::InterfaceEntry* interfaceMap();
    // The stand-in behind an interface of a text box; null when it is not one.
    static TextBox* from(IUnknown* box);

    // --- read-back for tests and sessions ---
    const orsa::BasicString& text() const { return text_; }
    bool isMultiLine() const { return multiLine_; }
    bool isActive() const { return active_; }
    bool isFocused() const { return focused_; }
    bool isShownNow() const { return shown_; }
    bool selectsAllOnFocus() const { return selectAllOnFocus_; }
    // The raw number last given to setMode, or 0 before any call; setVerticalMode feeds the
    // vertical counterpart in the same way.
    std::int32_t horizontalAlignment() const { return horizontalAlignment_; }
    std::int32_t verticalAlignment() const { return verticalAlignment_; }
    const tavo::Font& font() const { return font_; }
    tavo::Color color(std::int32_t index) const;
    const tavo::TqBorder& border() const { return border_; }
    tavo::Rect placement() const { return rect_; }
    // The objects attached by kind, in order.
    const std::vector<std::pair<GUID, tavo::InterfacePtr<IUnknown>>>& attached() const { return attached_; }
    // What typing does: a character, Back, Enter (a line break when multi-line).
    void typeCharacter(char16_t character);
    void typeBack();
    void typeReturn();

    // --- IOwned ---
    void setOwner(IUnknown* owner) override { owner_.assign(owner); }
    IUnknown* getOwner() override { return owner_.get(); }

    // --- IFormControl ---
    void initialize() override {}
    void setInitFlag() override {}
    bool activate(std::int32_t reason) override;
    bool canActivate() override { return true; }
    // Changes the flag alone: focused_, shown_ and the window are left as they are.
    void setActive(bool active) override { active_ = active; }
    void setFocused(bool focused) override;
    bool isExpanded() override { return true; }
    // The index is ignored, but the output is still written so that a caller does not read an
    // uninitialised byte.
    void getExtraState(std::int32_t, std::uint8_t& state) override { state = 0; }
    void refreshHostText() override {}
    bool reservedFormQuery12(std::int32_t) override { return false; }
    // Also the value editor's slot 23.
    void setReadOnly(bool readOnly) override { readOnly_ = readOnly; }
    bool isReadOnly() override { return readOnly_; }
    std::int32_t reservedFormValue15(std::int32_t) override { return 0; }
    void getContextCommandBand(IUnknown** band, std::int32_t) override {
        // A null output pointer is tolerated; otherwise the caller's pointer is cleared, so an old
        // value cannot pass for a command band.
        if (band) *band = nullptr;
    }

    // --- IControlPlacement / IControlWindow ---
    void drawView(pixan::_VDC, const RECT&) override {}
    // Nothing is stored, so isEffectivelyEnabled still answers true after a call with false.
    bool setContainerEnabled(bool) override { return true; }
    bool isEffectivelyEnabled() override { return true; }
    // Derived from rect_ on each call, so there is no second size to keep in step: a rectangle
    // from x 10 to 110 and y 5 to 25 gives 100 by 20.
    void getSize(tavo::Size& size) override { size = {rect_.width(), rect_.height()}; }
    void moveTo(const tavo::Rect& rect) override;
    void getRect(tavo::Rect& rect) override { rect = rect_; }
    void getSizeLimits(tavo::Size& minimum, tavo::Size& maximum) override;
    bool attach(HWND parent) override;
    void detach() override;
    bool setShown(bool shown) override;
    bool isShown() override { return shown_; }
    void setZPos(HWND) override {}
    void redrawWindowRect(const tavo::Rect&, std::uint32_t) override {}
    pelta::Window* getWindow() override;
    void getWindowRect(tavo::Rect& rect) override;
    // White, with all three colour bytes at 255; colours kept through setColor do not change this
    // answer.
    COLORREF getBackColorValue() override { return 0xFFFFFF; }

    // --- IControlAppearance: what the owner sets is kept ---
    void getFont(tavo::Font& font) override { font = font_; }
    void setFont(const tavo::Font& font) override { font_ = font; }
    bool isTransparent() override { return false; }
    void setTransparent(bool) override {}
    // Hands out the member itself, not a copy: edits through the pointer change the box, and the
    // pointer must not outlive it. A later setValueList replaces the contents behind the same
    // pointer.
    std::vector<std::uint32_t>* getValueList() override { return &values_; }
    void setValueList(const std::vector<std::uint32_t>& values) override { values_ = values; }
    void setColor(std::int32_t index, const tavo::Color& colour) override;
    // Goes through color(), so owners and tests get the same answer for an index.
    void getColor(std::int32_t index, tavo::Color& colour) override { colour = color(index); }
    void getBorder(tavo::TqBorder& border) override { border = border_; }
    void setBorder(const tavo::TqBorder& border) override { border_ = border; }
    // Resets the caller's record to its defaults; the border kept by setBorder is reported by
    // getBorder only.
    void getWindowBorder(pelta::BorderDescr& border) override { border = pelta::BorderDescr{}; }
    bool isEnabled() override { return true; }
    // The result does not echo the argument: setEnabled(false) also returns true, and isEnabled
    // stays true.
    bool setEnabled(bool) override { return true; }
    void getBoundText(orsa::BasicString& text) override { text = text_; }
    // Bound text, edit text and plain text are one string, text_, so a value set here is what
    // getText and getEditText return next. The selection flag is not touched.
    void setBoundText(const orsa::BasicString& text) override { text_ = text; }
    const tavo::LocalWString& getTitle() override { return title_; }
    void setTitle(const tavo::LocalWString& title) override { title_ = title; }
    void getText(orsa::BasicString& text) override { text = text_; }
    bool getClientSize(tavo::Size& size) override;
    void getFlagPair(bool& first, bool& second) override { first = second = false; }
    bool getShortCut(tavo::ShortCut&) override { return false; }
    bool setShortCut(const tavo::ShortCut&) override { return false; }
    // Null agrees with getShortCut, which returns false and leaves its output unwritten.
    tavo::ShortCut* getShortCutPtr() override { return nullptr; }
    void setHostFlag26(bool) override {}
    bool canCollapse(std::int32_t, std::int32_t) override { return false; }
    bool setCollapseMode(std::int32_t, std::int32_t) override { return false; }
    std::int32_t getCollapseMode() override { return 0; }
    std::int32_t getPendingCollapseMode() override { return -1; }
    void getPlacementRect(tavo::Rect& rect) override { rect = rect_; }
    // Only the stored rectangle changes; this call does not move the window. getRect, getSize and
    // placement() report the new value at once.
    void setPlacementRect(const tavo::Rect& rect) override { rect_ = rect; }
    void forwardToHost(std::int32_t, std::int32_t) override {}
    bool setNewestVariantAllowed(bool) override { return false; }
    void setClientInterfaceVariant(std::int32_t) override {}
    std::int32_t getClientInterfaceVariant() override { return 0; }
    void setClientOSInfo(std::int32_t) override {}
    std::int32_t getClientOSInfo() override { return 0; }
    bool setLive(bool) override { return true; }
    void setHostFlag40(bool) override {}
    void setShadowFlag() override {}
    void enableShadow(bool) override {}

    // --- IChoiceEditor (the value editor of a text) ---
    void setFirstFlag(bool) override {}
    void setListRows(std::int32_t) override {}
    void getEditText(orsa::BasicString& text) override { text = text_; }
    void setEditText(const orsa::BasicString& text) override;
    // Text already held is not reformatted; the flag matters for later Enter keys.
    void setMultiLine(bool multiLine) override { multiLine_ = multiLine; }
    // Stored without a range check, so readers must cope with whatever number the owner passed.
    void setMode(std::int32_t mode) override { horizontalAlignment_ = mode; }
    void setVerticalMode(std::int32_t mode) override { verticalAlignment_ = mode; }
    void setLayoutPair(std::int32_t, std::int32_t) override {}
    void setFurtherFlag(bool) override {}
    void getChoiceList(IValueList** list) override {
        if (list) *list = nullptr;
    }
    void setChoiceFlags(std::int32_t, std::int32_t) override {}
    void setSelectAllOnFocus(bool on) override { selectAllOnFocus_ = on; }
    void setCaretAtEnd(bool) override {}

    // --- ITextBoxOptions, IAttachedObjects, IMessageFilter ---
    void setChoiceButton(bool) override {}
    void attachObject(IUnknown* object, const GUID& kind) override;
    // The box takes no message before its window does.
    bool preTranslateMessage(const MSG*) override { return false; }

  protected:
    TextBox();
    // Must be defined where BoxWindow is complete: window_ is a unique_ptr to a type only declared
    // here, and deleting it needs the full definition.
    ~TextBox() override;

  private:
    class BoxWindow;

    tavo::InterfacePtr<IUnknown> owner_;
    std::unique_ptr<BoxWindow> window_;
    orsa::BasicString text_;
    bool allSelected_ = false;
    bool multiLine_ = false;
    bool readOnly_ = false;
    bool active_ = false;
    bool focused_ = false;
    bool shown_ = false;
    bool selectAllOnFocus_ = false;
    std::int32_t horizontalAlignment_ = 0;
    std::int32_t verticalAlignment_ = 0;
    tavo::Font font_;
    // Pairs of index and colour instead of an array by index, so a lone colour at index 7 takes
    // one entry, not eight.
    std::vector<std::pair<std::int32_t, tavo::Color>> colors_;
    tavo::TqBorder border_;
    tavo::LocalWString title_;
    std::vector<std::uint32_t> values_;
    tavo::Rect rect_{};
    // Declared last and so destroyed first: after the destructor's body, the attached objects are
    // let go before window_ and owner_.
    std::vector<std::pair<GUID, tavo::InterfacePtr<IUnknown>>> attached_;
};

}  // namespace platform
