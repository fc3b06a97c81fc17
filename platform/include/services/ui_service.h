// The user-interface service: message boxes, dialogs, the modal drag loop, exception
// reports, command-state refreshes, hints and the style resolution of fonts and colours.
//
// Operations sit at fixed slots of the interface (slot 3 is the first after the three
// of IUnknown); the `reservedN` members hold the slots between named operations.
// The stand-in (services/ui_script.h) answers every question from a script of answers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "com/unknown.h"
#include "orsa/string.h"
#include "pixan/handles.h"
#include "services/ui_records.h"
#include "tavo/composite_id.h"
#include "tavo/exception.h"
#include "tavo/geometry.h"
#include "tavo/value.h"
#include "win/gdi_types.h"
#include "win/window_types.h"

namespace tavo {
struct Color;
struct Font;
struct TqLine;
struct TqBorder;
}  // namespace tavo

namespace pelta {
class Window;
}  // namespace pelta

// Buttons of a message box (the low four bits of its flags) and the answers.
namespace msgbox {
inline constexpr std::uint32_t kOk = 0x0;
inline constexpr std::uint32_t kOkCancel = 0x1;
inline constexpr std::uint32_t kAbortRetryIgnore = 0x2;
inline constexpr std::uint32_t kYesNoCancel = 0x3;
inline constexpr std::uint32_t kYesNo = 0x4;
inline constexpr std::uint32_t kRetryCancel = 0x5;
inline constexpr std::uint32_t kButtonMask = 0xF;
inline constexpr std::uint32_t kIconError = 0x10;
inline constexpr std::uint32_t kIconQuestion = 0x20;
inline constexpr std::uint32_t kIconWarning = 0x30;
inline constexpr std::uint32_t kIconInformation = 0x40;

inline constexpr std::int32_t kAnswerOk = 1;
inline constexpr std::int32_t kAnswerCancel = 2;
inline constexpr std::int32_t kAnswerAbort = 3;
inline constexpr std::int32_t kAnswerRetry = 4;
inline constexpr std::int32_t kAnswerIgnore = 5;
inline constexpr std::int32_t kAnswerYes = 6;
inline constexpr std::int32_t kAnswerNo = 7;
}  // namespace msgbox

// A message box may name its buttons itself.
struct MessageButtonText {
    std::int32_t answer = 0;
    orsa::BasicString text;
};
using MessageButtonTexts = std::vector<MessageButtonText>;

// The file dialog's flags: bit 0x10 asks for a file to save to, otherwise one to open.
inline constexpr std::uint32_t kFileDialogSave = 0x10;

// The position of a pointer report of the drag loop, and the code of an event.
//   offset 0  size of the record
//   offset 4  number of the report within the loop, from 1
//   offset 8  event code (kAnimationEventAlt, ...); 0 in a tick
//   offset 12 virtual clock, milliseconds
//   offset 16 modifier bits of the input (platform::Modifier)
//   offset 20 pointer x, screen coordinates
//   offset 24 pointer y, screen coordinates
struct AnimationRecord {
    std::int32_t size = sizeof(AnimationRecord);
    std::uint32_t sequence = 0;
    std::int32_t code = 0;
    std::uint32_t time = 0;
    std::uint32_t modifiers = 0;
    std::int32_t screenX = 0;
    std::int32_t screenY = 0;
};
static_assert(offsetof(AnimationRecord, code) == 8, "the event code is the third 32-bit word");
static_assert(offsetof(AnimationRecord, screenX) == 20, "the pointer x is the sixth 32-bit word");
static_assert(offsetof(AnimationRecord, screenY) == 24, "the pointer y is the seventh 32-bit word");

// Event codes of the drag loop.
inline constexpr std::int32_t kAnimationEventAlt = 18;

// The object behind a drag loop; its clients may steer it.
struct IAnimationSource : IUnknown {
    static constexpr GUID iid = com::guid("B46C4D27-D756-44E6-A205-7FD933F5255B");
    // A request of the client, such as (2, 0) after Alt went down.
    virtual void notify(std::int32_t request, std::int32_t argument) = 0;
};

// The receiver of a drag loop's reports.
struct IAnimationClient : IUnknown {
    static constexpr GUID iid = com::guid("21FED150-EE59-11D5-B209-0050BAE2BC79");
    // First call of every loop; the client may keep the source (counted).
    virtual void setAnimationSource(IUnknown* source) = 0;
    // A key or other event during the loop (code at offset 8).
    virtual void onAnimationEvent(const AnimationRecord& record) = 0;
    // The pointer moved; the screen position is at offsets 20 and 24.
    virtual void onAnimationTick(const AnimationRecord& record) = 0;
};

// One hint area of a window: a device rectangle and its text.
struct ToolTipArea {
    tavo::Rect rect{};
    orsa::BasicString text;
    tavo::Point point{};
    std::int32_t flags = 0;
};

// The request of a context menu.
struct ContextMenuRequest {
    IUnknown* menu = nullptr;  // not owned by the record
    tavo::CompositeID command;
    tavo::Rect exclude{};
    tavo::Point point{};
    bool fromKeyboard = false;
    std::int32_t scalePercent = 100;
    std::int32_t interfaceVariant = 0;
    std::int32_t reserved = 0;
    bool reservedFlag = false;
};

// How a document window is opened; callers pass fixed values.
struct WindowOpenParams {
    std::int32_t kind = 0;
    std::int32_t state = 0;
    bool modal = false;
    std::int32_t documentKind = 0;
    std::int32_t options = 0;
    std::int32_t reserved1 = 0;
    tavo::Size minimumSize{};
    bool resizable = true;
    tavo::Rect rect{};
    tavo::Rect restoredRect{};
    bool maximized = false;
    std::int32_t reserved2 = 0;
    std::int32_t reserved3 = 0;
    std::int32_t iconIndex = 0;
    std::int32_t style = 0;
    bool showCaption = true;
    orsa::BasicString texts[4];
    std::int16_t reserved4 = 0;
    tavo::Rect frameRect{};
    std::int32_t reserved5 = 0;
    tavo::Size frameSize{};
    bool reservedFlag = false;
};

// The question for the default zoom of a new window.
struct ZoomQuery {
    std::int32_t kind = 0;
    std::int32_t reserved = 0;
    GUID documentType{};
    bool forNewWindow = true;
    IUnknown* object = nullptr;  // not owned
};

// What an in-place editor hands installMouseHook: it sees every button press and
// double click of the pointer (code 0, the message id and the message) before the
// window the press is for.
struct IInplaceEditorHook : IUnknown {
    static constexpr GUID iid = com::guid("7E2A4C1D-5B39-4F86-A0D2-3C9E61B7F845");
    virtual LRESULT onMouseHook(int code, UINT messageId, const MSG* message) = 0;  // 3
    virtual void reservedHook4() {}
    virtual void reservedHook5() {}
};

struct IUIService : IUnknown {
    static constexpr GUID iid = com::guid("614E1F45-71A9-11D4-B997-008048DA0334");

    // --- windows (3..10) ---------------------------------------------------------
    // Announces that a document window is about to open.
    virtual void beforeOpenWindow() = 0;  // 3
    virtual void openDocumentWindow(IUnknown* window, const WindowOpenParams& params, std::int32_t reserved1,
                                    std::int32_t show, const tavo::Rect& rect) = 0;  // 4
    // Runs a modal form to its end; the answer is its end code (1 accepted, 2 closed).
    virtual std::int32_t openFormWindow(IUnknown* form, std::int32_t reserved1, std::int32_t reserved2,
                                        std::int32_t reserved3, const tavo::Rect& rect, std::int32_t modal,
                                        std::int32_t reserved4, std::int32_t reserved5,
                                        std::int32_t reserved6) = 0;  // 5
    virtual bool hasWindow(const GUID& windowId) = 0;                  // 6
    virtual void activateWindow(const GUID& windowId) = 0;             // 7
    virtual void closeWindow(const GUID& windowId, std::int32_t reserved) = 0;  // 8
    // Points to the window mode (1: the windows of a document are brought to the front
    // before a question about it).
    virtual const std::int32_t* getWindowMode() = 0;                   // 9
    virtual std::int32_t getDefaultZoom(const ZoomQuery& query) = 0;   // 10
    virtual void reserved11() {}
    virtual void reserved12() {}
    virtual void reserved13() {}
    virtual void reserved14() {}
    virtual void reserved15() {}
    virtual void reserved16() {}
    virtual void reserved17() {}
    virtual void reserved18() {}
    virtual void reserved19() {}
    virtual void reserved20() {}
    virtual void reserved21() {}

    // --- messages and dialogs (22..35) --------------------------------------------
    // The answer is the button pressed (msgbox::kAnswer...).
    virtual std::int32_t messageBox(const orsa::BasicString& text, std::uint32_t flags,
                                    const orsa::BasicString& title, const MessageButtonTexts& buttonTexts,
                                    std::int32_t reserved) = 0;  // 22
    // Shows a caught exception; callers pass 0, true, 0 before the options.
    virtual void reportException(const tavo::Exception& exception, std::uint32_t reserved1, bool showDetails,
                                 std::uint32_t reserved2, const ExceptionReportOptions& options) = 0;  // 23
    // True when the user chose a file; its path is then the first of params.chosenFiles.
    virtual bool fileDialog(FileDialogParams& params, std::int32_t reserved1, std::int32_t reserved2) = 0;  // 24
    // 1 when the user chose a colour, which is then in *chosen.
    virtual std::int32_t showColorDialog(const tavo::Color& initial, tavo::Color* chosen, IUnknown* styleProvider,
                                         const tavo::CompositeID& styleEntry, std::int32_t reserved1,
                                         std::int32_t reserved2, std::int32_t reserved3) = 0;  // 25
    // 1 when the user chose a line style of one of the allowed drawing classes.
    virtual std::int32_t showLineDialog(const tavo::TqLine& current, tavo::TqLine* chosen,
                                        const std::vector<GUID>& allowedClasses, std::int32_t reserved1,
                                        std::int32_t reserved2) = 0;  // 26
    virtual std::int32_t showBorderDialog(const tavo::TqBorder& current, tavo::TqBorder* chosen,
                                          const std::vector<GUID>& allowedClasses, std::int32_t reserved1,
                                          std::int32_t reserved2, std::int32_t reserved3) = 0;  // 27
    // The colour last chosen for a colour kind of the format band (0 back, 1 text, 2 line).
    virtual void getCurrentColor(std::int32_t kind, tavo::Color* out) = 0;         // 28
    virtual void setCurrentColor(std::int32_t kind, const tavo::Color& colour) = 0;  // 29
    // Makes palette entry `index` (0..9) the current colour of the kind.
    virtual void selectPaletteColor(std::int32_t kind, std::int32_t index) = 0;    // 30
    // The state of a colour command and of a palette command of the kind, on a
    // command-state object.
    virtual void updateColorCommandState(std::int32_t kind, IUnknown* target) = 0;    // 31
    virtual void updatePaletteCommandState(std::int32_t kind, IUnknown* target) = 0;  // 32
    virtual tavo::Value getLastFindText() = 0;                       // 33
    virtual void setLastFindText(const tavo::Value& text) = 0;       // 34
    virtual void setLastReplaceText(const tavo::Value& text) = 0;    // 35

    // --- the modal drag loop (36) ----------------------------------------------------
    // Tracks the pointer until the button goes up (1, *releasePoint in screen
    // coordinates) or the drag is cancelled (0).
    virtual std::int32_t trackDrag(std::int32_t mode, IAnimationClient* client, POINT* releasePoint) = 0;  // 36
    virtual void reserved37() {}
    virtual void reserved38() {}
    virtual void reserved39() {}
    virtual void reserved40() {}
    virtual void reserved41() {}
    virtual void reserved42() {}
    virtual void reserved43() {}
    virtual void reserved44() {}
    virtual void reserved45() {}
    virtual void reserved46() {}
    virtual void reserved47() {}
    virtual void reserved48() {}
    virtual void reserved49() {}
    virtual void reserved50() {}
    virtual void reserved51() {}
    virtual void reserved52() {}
    virtual void reserved53() {}
    virtual void reserved54() {}
    virtual void reserved55() {}
    virtual void reserved56() {}
    virtual void reserved57() {}
    virtual void reserved58() {}
    virtual void reserved59() {}
    virtual void reserved60() {}
    virtual void reserved61() {}
    virtual void reserved62() {}
    virtual void reserved63() {}
    virtual void reserved64() {}
    virtual void reserved65() {}
    virtual void reserved66() {}
    virtual void reserved67() {}
    virtual void reserved68() {}

    // --- style resolution (69..72) -----------------------------------------------------
    // A device font for a font value at a scale; give it back with releaseFontHandle.
    virtual pixan::HFONT createFontHandle(const tavo::Font& font, IUnknown* styleProvider, std::int32_t percent,
                                          const tavo::CompositeID& defaultStyleEntry) = 0;  // 69
    virtual void releaseFontHandle(pixan::HFONT font) = 0;                                // 70
    virtual void reserved71() {}
    // The device colour of a colour value (direct or a style colour).
    virtual COLORREF resolveStyleColor(const tavo::Color& colour, IUnknown* styleProvider,
                                       const tavo::CompositeID& defaultStyleEntry) = 0;  // 72
    virtual void reserved73() {}
    virtual void reserved74() {}
    virtual void reserved75() {}
    virtual void reserved76() {}
    virtual void reserved77() {}
    virtual void reserved78() {}
    virtual void reserved79() {}
    virtual void reserved80() {}

    // --- menus, hints, commands, printing (81..104) ------------------------------------------
    virtual void showContextMenu(const ContextMenuRequest& request, std::int32_t reserved) = 0;  // 81
    virtual void reserved82() {}
    virtual void reserved83() {}
    virtual void reserved84() {}
    virtual void reserved85() {}
    virtual void reserved86() {}
    virtual void reserved87() {}
    virtual void reserved88() {}
    virtual void reserved89() {}
    virtual void reserved90() {}
    virtual void reserved91() {}
    virtual void reserved92() {}
    virtual void reserved93() {}
    // A hint text for a window.
    virtual void showHint(const orsa::BasicString& text, pelta::Window* window, IUnknown* styleContext,
                          std::int32_t reserved1, std::int32_t reserved2, std::int32_t reserved3) = 0;  // 94
    // The hint areas of a window replace the ones it had; true when they were taken.
    virtual bool updateToolTips(const std::vector<ToolTipArea>& areas, pelta::Window* window, std::int32_t reserved1,
                                std::int32_t reserved2, std::int32_t reserved3) = 0;  // 95
    virtual void reserved96() {}
    // Refreshes the command state (menus, bands) of a window.
    virtual void updateCommands(pelta::Window* window, std::int32_t reserved) = 0;  // 97
    // The printer setup of a printable object.
    virtual void printSetup(IUnknown* printable) = 0;  // 98
    // Prints a printable object (the print service calls its job operations).
    virtual void print(IUnknown* printable, bool preview, bool withoutDialog) = 0;  // 99
    virtual void reserved100() {}
    virtual void reserved101() {}
    virtual void reserved102() {}
    virtual void reserved103() {}
    // The style context that the colour choice of a colour kind (0, 1, 2) resolves against.
    virtual void setColorChoice(IUnknown* styleContext, std::int32_t kind) = 0;  // 104
    virtual void reserved105() {}
    virtual void reserved106() {}
    virtual void reserved107() {}
    virtual void reserved108() {}
    virtual void reserved109() {}
    virtual void reserved110() {}
    virtual void reserved111() {}

    // --- mouse hook (112, 113) --------------------------------------------------------------
    // The hook sees the mouse messages of every window while it is installed.
    virtual void installMouseHook(IUnknown* hook) = 0;                          // 112
    virtual void removeMouseHook(IUnknown* hook, std::int32_t reserved) = 0;    // 113
};
