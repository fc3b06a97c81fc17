/*
 * Implements a text box that keeps its text, selection, focus and placement itself and uses a
 * window mainly for input and display. The window turns key messages into the type methods, while
 * attach creates it and detach takes it away. Most methods also work without a window: they update
 * the stored state, and a rectangle set early is used when the window is made. Selection is all or
 * nothing, and typing happens at the end of the text.
 */
#include "services/text_box.h"

#include <algorithm>

#include "com/class_factory.h"
#include "pelta/input_state.h"
#include "platform/catalog.h"
#include "win/user.h"

namespace platform {

// The box's window: typed characters, Back and Enter change the text.
class TextBox::BoxWindow final : public pelta::Window {
  public:
    explicit BoxWindow(TextBox& box) : box_(box) {}
    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                              DWORD mapId) override {
        switch (message) {
            case WM_CHAR:
                // Control characters come as keys here; the box types only text.
                if (wParam >= 0x20) box_.typeCharacter(static_cast<char16_t>(wParam));
                result = 0;
                return TRUE;
            case WM_KEYDOWN:
                if (wParam == VK_BACK) {
                    box_.typeBack();
                    result = 0;
                    return TRUE;
                }
                if (wParam == VK_RETURN) {
                    box_.typeReturn();
                    result = 0;
                    return TRUE;
                }
                // Other keys go on to the base window, as do the focus messages below, which only
                // update the box's state on the way.
                break;
            case WM_SETFOCUS:
                box_.focused_ = true;
                if (box_.selectAllOnFocus_) box_.allSelected_ = true;
                break;
            case WM_KILLFOCUS: box_.focused_ = false; break;
            default: break;
        }
        return pelta::Window::ProcessWindowMessage(window, message, wParam, lParam, result, mapId);
    }

  private:
    // The box owns this window through window_, so the reference holds as long as the window does.
    TextBox& box_;
};

namespace {
PlatformClassRegistration textBoxClass{kTextBoxClass, &com::createInstance<TextBox>, {}, "TextBox"};
}  // namespace

const com::InterfaceEntry* TextBox::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<TextBox, IOwned>(),
                                              com::entry<TextBox, IFormControl>(),
                                              com::entry<TextBox, IControlPlacement>(),
                                              com::entry<TextBox, IControlWindow>(),
                                              com::entry<TextBox, IControlAppearance>(),
                                              com::entry<TextBox, IChoiceEditor>(),
                                              com::entry<TextBox, ITextBoxOptions>(),
                                              com::entry<TextBox, IAttachedObjects>(),
                                              com::entry<TextBox, IMessageFilter>(),
                                              com::endOfMap()};
    return map;
}

// Gives null for an object of another class. The pointer is borrowed from the object passed in.
TextBox* TextBox::from(IUnknown* box) {
    auto owned = tavo::queryInterface<IOwned>(box);
    return dynamic_cast<TextBox*>(owned.get());
}

TextBox::TextBox() = default;

TextBox::~TextBox() {
    // Detached first, so the live window stops sending messages to a box that is going away.
    if (window_ && window_->isWindow()) window_->detach();
}

// An index that was never set gives a default colour.
tavo::Color TextBox::color(std::int32_t index) const {
    for (const auto& [kept, colour] : colors_)
        if (kept == index) return colour;
    return tavo::Color{};
}

void TextBox::setColor(std::int32_t index, const tavo::Color& colour) {
    for (auto& [kept, held] : colors_)
        if (kept == index) {
            held = colour;
            return;
        }
    colors_.emplace_back(index, colour);
}

void TextBox::typeCharacter(char16_t character) {
    if (readOnly_) return;
    // With everything selected, the character replaces the text: "abc" becomes "x". Otherwise it
    // is appended.
    if (allSelected_) text_ = orsa::BasicString();
    allSelected_ = false;
    text_.append(&character, 1);
}

void TextBox::typeBack() {
    if (readOnly_) return;
    if (allSelected_) {
        text_ = orsa::BasicString();
    } else if (!text_.empty()) {
        text_ = text_.substr(0, text_.size() - 1);
    }
    allSelected_ = false;
}

void TextBox::typeReturn() {
    // Passes through typeCharacter, so the read-only and selection rules hold for line breaks too.
    // A single-line box ignores Enter.
    if (multiLine_) typeCharacter(u'\n');
}

// Works on a read-only box as well; that flag blocks only typing.
void TextBox::setEditText(const orsa::BasicString& text) {
    text_ = text;
    allSelected_ = false;
}

bool TextBox::activate(std::int32_t) {
    if (window_ && window_->isWindow()) pelta::set_focus(window_.get());
    // Set here too because without a window no focus message arrives to do it.
    if (selectAllOnFocus_) allSelected_ = true;
    return true;
}

// Passing false only clears the flag; it does not move the focus away from the window.
void TextBox::setFocused(bool focused) {
    if (focused && window_ && window_->isWindow()) pelta::set_focus(window_.get());
    focused_ = focused;
}

void TextBox::moveTo(const tavo::Rect& rect) {
    rect_ = rect;
    if (window_ && window_->isWindow()) window_->TqMoveWindow(RECT{rect.left, rect.top, rect.right, rect.bottom}, TRUE);
}

void TextBox::getSizeLimits(tavo::Size& minimum, tavo::Size& maximum) {
    minimum = {1, 1};
    // 0x7FFFFFFF is the largest signed 32-bit value, so there is in effect no upper limit.
    maximum = {0x7FFFFFFF, 0x7FFFFFFF};
}

// Returns false if the window already exists. The window object is kept after detach and used
// again here.
bool TextBox::attach(HWND parent) {
    if (!window_) window_ = std::make_unique<BoxWindow>(*this);
    if (window_->isWindow()) return false;
    // Hidden until the owner shows it.
    return window_->attach(parent, pelta::AttachOptions{RECT{rect_.left, rect_.top, rect_.right, rect_.bottom}, false,
                                                         false});
}

void TextBox::detach() {
    if (window_ && window_->isWindow()) window_->detach();
    shown_ = false;
    focused_ = false;
}

// Returns the earlier state, so a caller can restore it.
bool TextBox::setShown(bool shown) {
    const bool before = shown_;
    shown_ = shown;
    if (window_ && window_->isWindow()) window_->TqShowWindow(shown ? SW_SHOW : SW_HIDE);
    return before;
}

pelta::Window* TextBox::getWindow() { return window_ && window_->isWindow() ? window_.get() : nullptr; }

// Without a window the result is an all-zero rectangle.
void TextBox::getWindowRect(tavo::Rect& rect) {
    RECT screen{};
    if (window_ && window_->isWindow()) window_->GetWindowRect(&screen);
    rect = tavo::Rect{screen.left, screen.top, screen.right, screen.bottom};
}

// Taken from the stored rectangle rather than the window, so it also answers before attach.
bool TextBox::getClientSize(tavo::Size& size) {
    size = {rect_.width(), rect_.height()};
    return true;
}

// Adds without looking for the same kind, so repeated calls keep several objects for it.
void TextBox::attachObject(IUnknown* object, const GUID& kind) {
    attached_.emplace_back(kind, tavo::InterfacePtr<IUnknown>(object));
}

}  // namespace platform
