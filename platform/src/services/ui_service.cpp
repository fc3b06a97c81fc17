// The scripted user-interface service: questions are answered from the script, and
// every call leaves one line in the log. The drag loop is in ui_drag_loop.cpp.
#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <utility>

#include "gdi/recording_gdi.h"
#include "pelta/metrics.h"
#include "platform/catalog.h"
#include "tavo/base_values.h"
#include "services/appearance_service.h"
#include "services/ui_script.h"

#include "quent/form.h"
#include "quent/form_exceptions.h"
#include "quent/form_object.h"

#include "pelta/input_state.h"

namespace platform {

// Runs a printable object's print job (print_job_runner.cpp).
void runPrintJob(UIService& service, IUnknown* printable, bool preview, bool withoutDialog);
namespace {

// Registers the factory during static initialisation under the interface id that
// UIService::current() later asks the process for.
ServiceRegistration uiServiceRegistration{IUIService::iid, []() -> IUnknown* {
                                              return static_cast<IUIService*>(com::makeObject<UIService>());
                                          }};

// One line per call: line breaks of a text are written as "\n".
std::string oneLine(const orsa::BasicString& text) {
    // In UTF-8 the bytes of a multi-byte character are all above the ASCII range, so testing byte
    // by byte cannot hit the middle of a character. A carriage return is dropped, which makes
    // "a\r\nb" and "a\nb" log alike.
    std::string utf8 = orsa::toUtf8(text);
    std::string out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        if (c == '\n') out += "\\n";
        else if (c != '\r') out += c;
    }
    return out;
}

// Only strings get quotation marks, so the text "true" and the boolean true stay distinct in the
// log.
std::string quoted(const tavo::Value& value) {
    if (value.isString()) return '"' + oneLine(value.getString()) + '"';
    if (value.isEmpty()) return "(empty)";
    if (value.isNumber()) return std::to_string(value.getNumber());
    if (value.isBoolean()) return value.getBoolean() ? "true" : "false";
    return "(object)";
}

// The answer code of a button answer, and whether a box with these flags has that button.
std::int32_t answerCode(UIAnswer::Kind kind) {
    // Everything that is not yes, no or ok becomes cancel, even a file or colour answer. Callers
    // must therefore test isButton() first.
    switch (kind) {
        case UIAnswer::Kind::yes: return msgbox::kAnswerYes;
        case UIAnswer::Kind::no: return msgbox::kAnswerNo;
        case UIAnswer::Kind::ok: return msgbox::kAnswerOk;
        default: return msgbox::kAnswerCancel;
    }
}

// Decides from the button bits alone; other flags, such as those for an icon, are masked off. For
// retry/cancel and for unknown button sets just cancel fits, as the script has no word for the
// other buttons.
bool boxHasButton(std::uint32_t flags, std::int32_t answer) {
    switch (flags & msgbox::kButtonMask) {
        case msgbox::kOk: return answer == msgbox::kAnswerOk;
        case msgbox::kOkCancel: return answer == msgbox::kAnswerOk || answer == msgbox::kAnswerCancel;
        case msgbox::kYesNoCancel:
            return answer == msgbox::kAnswerYes || answer == msgbox::kAnswerNo || answer == msgbox::kAnswerCancel;
        case msgbox::kYesNo: return answer == msgbox::kAnswerYes || answer == msgbox::kAnswerNo;
        case msgbox::kRetryCancel: return answer == msgbox::kAnswerCancel;
        default: return answer == msgbox::kAnswerCancel;
    }
}

// Turns a code back into the script's word, so that the log reads like the script.
std::string answerWord(std::int32_t answer) {
    switch (answer) {
        case msgbox::kAnswerOk: return "ok";
        case msgbox::kAnswerYes: return "yes";
        case msgbox::kAnswerNo: return "no";
        default: return "cancel";
    }
}

bool isCancel(const UIAnswer& a) { return a.kind == UIAnswer::Kind::cancel; }

std::string windowName(IUnknown* window) { return window ? "window" : "no window"; }

// The colour palette of the format band, entries 0..9.
constexpr COLORREF kPalette[] = {RGB(0, 0, 0),     RGB(255, 255, 255), RGB(128, 128, 128), RGB(192, 192, 192),
                                 RGB(255, 0, 0),   RGB(0, 128, 0),     RGB(0, 0, 255),     RGB(255, 255, 0),
                                 RGB(0, 255, 255), RGB(255, 0, 255)};

// The style colours of the stand-in, by style entry number. It keeps no styles per
// style context: every context resolves to this one table; unknown entries are black.
COLORREF styleColor(std::int32_t entry) {
    switch (entry) {
        case -1: return RGB(255, 255, 255);   // background
        case -3: return RGB(0, 0, 0);         // text
        case -7: return RGB(255, 255, 255);   // primary background
        case -10: return RGB(240, 240, 240);  // control background
        case -11: return RGB(0, 0, 0);        // line
        case -18: return RGB(160, 160, 160);  // control border
        case -21: return RGB(0, 0, 0);        // primary text
        case -22: return RGB(160, 160, 160);  // scroller border
        default: return RGB(0, 0, 0);
    }
}

// System colours by index.
COLORREF systemColor(std::int32_t index) {
    switch (index) {
        case 5: return RGB(255, 255, 255);    // window
        case 6: return RGB(100, 100, 100);    // window frame
        case 8: return RGB(0, 0, 0);          // window text
        case 13: return RGB(0, 120, 215);     // selection
        case 15: return RGB(240, 240, 240);   // button face
        case 16: return RGB(160, 160, 160);   // button shadow
        case 18: return RGB(0, 0, 0);         // button text
        default: return RGB(0, 0, 0);
    }
}

// Names the colour by its kind, because the stored number means an RGB value, a system index or a
// style entry depending on it. Pure red reads "rgb 255 0 0".
std::string colorText(const tavo::Color& c) {
    switch (c.kind) {
        case tavo::Color::kRgb:
            return "rgb " + std::to_string(GetRValue(c.rgb)) + ' ' + std::to_string(GetGValue(c.rgb)) + ' ' +
                   std::to_string(GetBValue(c.rgb));
        case tavo::Color::kSystem: return "system colour " + std::to_string(c.styleId.number);
        case tavo::Color::kStyle: return "style colour " + std::to_string(c.styleId.number);
        case tavo::Color::kAutomatic: return "automatic";
        default: return "none";
    }
}

}  // namespace

const com::InterfaceEntry* UIService::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<UIService, IUIService>(), com::endOfMap()};
    return map;
}

// Gives null for a null service and for an implementation of the interface that is another class.
// The reference taken by the query ends on return, so the caller gets a borrowed pointer.
UIService* UIService::from(IUnknown* service) {
    if (!service) return nullptr;
    auto ui = tavo::queryInterface<IUIService>(service);
    return dynamic_cast<UIService*>(ui.get());
}

// Null when no process is current or when from() does not recognise its service; callers have to
// test the result.
UIService* UIService::current() {
    TIKO_Process* process = tavo::current_process();
    if (!process) return nullptr;
    return from(static_cast<IUnknown*>(process->getService(IUIService::iid)));
}

// The array index is the colour kind, 0 to 2, used by all the colour methods. Kind 0 starts white
// and the other two black.
UIService::UIService() {
    currentColors_[0] = tavo::Color::fromRgb(RGB(255, 255, 255));
    currentColors_[1] = tavo::Color::fromRgb(RGB(0, 0, 0));
    currentColors_[2] = tavo::Color::fromRgb(RGB(0, 0, 0));
}
UIService::~UIService() {
    // The installed callback holds a raw pointer to an object that mouseHook_ keeps alive, so it
    // must be gone before that member is. Without a hook of its own the service leaves the setting
    // alone.
    if (mouseHook_) pelta::setMouseHook(nullptr);
}

// Takes the next answer only if the question accepts it; later answers are not searched. Otherwise
// the result is empty and *why, which must not be null, gets the reason for the log. With "file
// a.txt" queued, a message box gets nothing and the following file dialog still finds the path.
std::optional<UIAnswer> UIService::takeAnswer(const std::function<bool(const UIAnswer&)>& fits, std::string* why) {
    const UIAnswer* next = script_.peek();
    if (!next) {
        *why = "no answer queued";
        return std::nullopt;
    }
    if (!fits(*next)) {
        // The answer stays queued: it was meant for a later question.
        *why = "the next answer \"" + next->describe() + "\" does not fit";
        return std::nullopt;
    }
    return script_.take();
}

// --- windows ----------------------------------------------------------------------------

void UIService::beforeOpenWindow() { log_.write("window", "about to open a document window"); }

// Gives the window an id, initialises its form and records it. Each failure is logged and then
// thrown as a UIServiceException, so the log has the attempt and its reason even if a caller
// swallows the exception.
void UIService::openDocumentWindow(IUnknown* window, const WindowOpenParams& params, std::int32_t, std::int32_t show,
                                   const tavo::Rect&) {
    log_.write("window", "open document window (kind " + std::to_string(params.kind) + ", document kind " +
                             std::to_string(params.documentKind) + (show ? ", shown" : ", hidden") + ", " +
                             windowName(window) + ")");
    const auto fail = [this](const std::string& reason) {
        log_.write("window", "the document window did not open: " + reason);
        throw quent::UIServiceException(orsa::fromUtf8("The document window did not open: " + reason));
    };
    // The exchange clears the prepared failure before the throw, so it hits one opening and the
    // next can succeed.
    if (!windowFailure_.empty()) fail(std::exchange(windowFailure_, std::string()));
    // Shown is initialised: its controller sets up the form's elements.
    auto formWindow = tavo::queryInterface<IFormWindow>(window);
    quent::giveWindowId(window);
    if (!formWindow) fail("it is not a form window");
    if (!formWindow->initializeForm()) fail("its form refused to initialise");
    // Reached only after the form came up, so a window that failed is in neither list. Both lists
    // need the same id: hasWindow() reads the first, documentWindows() the second, and
    // closeWindow() clears both.
    const GUID id = *formWindow->getWindowId();
    openWindows_.push_back(id);
    documentWindows_.emplace_back(id, tavo::InterfacePtr<IUnknown>(window));
}

// A copy of the list in opening order, holding borrowed pointers. closeWindow() gives up the
// service's hold on a window, so code that closes windows while walking this result should keep
// its own references.
std::vector<IUnknown*> UIService::documentWindows() const {
    std::vector<IUnknown*> windows;
    for (const auto& [id, window] : documentWindows_) windows.push_back(window.get());
    return windows;
}

// Ends a form with the next form or cancel answer and returns the end code. A form object with its
// own state is run by runForm(); otherwise formRunner_ decides, and without one the code follows
// from the button: "form OK" gives 1 and "form 7" gives 7.
std::int32_t UIService::openFormWindow(IUnknown* form, std::int32_t, std::int32_t, std::int32_t, const tavo::Rect&,
                                       std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
    std::string why;
    std::optional<UIAnswer> answer;
    // A controller over the stand-in's form object runs: its handlers end the form.
    if (!formRunner_ && quent::formStateOf(form)) {
        answer = takeAnswer([](const UIAnswer& a) { return a.kind == UIAnswer::Kind::form || isCancel(a); }, &why);
        // A plain cancel answer is treated as the form's Cancel button. The empty FormAnswer for a
        // missing answer is just a filler, since runForm() gets a null pointer in that case.
        const FormAnswer end = !answer ? FormAnswer{} : answer->kind == UIAnswer::Kind::form ? answer->form
                                                                                             : FormAnswer{"Cancel", {}};
        std::int32_t code = 0;
        // The form runs even without an answer, as its handlers may end it. It writes to the same
        // log, so its lines stand before the summary line below.
        quent::runForm(form, answer ? &end : nullptr, log_, code);
        log_.write("dialog", "form (" + (answer ? "answered " + answer->describe() : "no answer: " + why) +
                                 ", end code " + std::to_string(code) + ")");
        return code;
    }
    answer = takeAnswer([](const UIAnswer& a) { return a.kind == UIAnswer::Kind::form || isCancel(a); }, &why);
    if (!answer) {
        log_.write("dialog", "form (answered cancel: " + why + ")");
        // The same code that a "Cancel" button gives in FormAnswer::endCode().
        return 2;
    }
    FormAnswer end = answer->kind == UIAnswer::Kind::form ? answer->form : FormAnswer{"Cancel", {}};
    // A runner replaces the button's own code with whatever it returns; the log line shows that
    // result.
    std::int32_t code = formRunner_ ? formRunner_(form, end) : end.endCode();
    log_.write("dialog", "form (answered " + answer->describe() + ", end code " + std::to_string(code) + ")");
    return code;
}

bool UIService::hasWindow(const GUID& windowId) {
    return std::find(openWindows_.begin(), openWindows_.end(), windowId) != openWindows_.end();
}

// Leaves one line in the log and changes no window list; an unknown id is logged too.
void UIService::activateWindow(const GUID& windowId) { log_.write("window", "activate " + com::toString(windowId)); }

// Forgets the window and then lets it go. An unknown id changes neither list but still leaves its
// line in the log.
void UIService::closeWindow(const GUID& windowId, std::int32_t) {
    openWindows_.erase(std::remove(openWindows_.begin(), openWindows_.end(), windowId), openWindows_.end());
    log_.write("window", "close " + com::toString(windowId));
    // The window goes after it left the list: its controller may ask for the others.
    tavo::InterfacePtr<IUnknown> closing;
    for (auto at = documentWindows_.begin(); at != documentWindows_.end(); ++at)
        if (at->first == windowId) {
            // Moved to the local first, so that erasing the entry does not release the window
            // while the list is being changed. The local lets go at the end of the method, and the
            // loop stops because the erase invalidated its iterator.
            closing = std::move(at->second);
            documentWindows_.erase(at);
            break;
        }
}

std::int32_t UIService::getDefaultZoom(const ZoomQuery&) { return defaultZoom_; }

// --- messages and dialogs -----------------------------------------------------------------

std::int32_t UIService::messageBox(const orsa::BasicString& text, std::uint32_t flags, const orsa::BasicString& title,
                                   const MessageButtonTexts&, std::int32_t) {
    // The title goes before the text, as in "Title: text"; without a title the text stands alone.
    std::string shown = oneLine(text);
    if (!title.empty()) shown = oneLine(title) + ": " + shown;
    std::string why;
    // Cancel is accepted for every box, even one with just an OK button. Other buttons must be on
    // the box: for a yes/no box a queued "ok" stays in the queue and the box returns cancel. The
    // isButton() test comes first because answerCode() would turn a file answer into cancel and
    // use it up.
    std::optional<UIAnswer> answer = takeAnswer(
        [flags](const UIAnswer& a) { return a.isButton() && (isCancel(a) || boxHasButton(flags, answerCode(a.kind))); },
        &why);
    if (!answer) {
        log_.write("message", shown + " (answered cancel: " + why + ")");
        return msgbox::kAnswerCancel;
    }
    std::int32_t code = answerCode(answer->kind);
    log_.write("message", shown + " (answered " + answerWord(code) + ")");
    return code;
}

void UIService::reportException(const tavo::Exception& exception, std::uint32_t, bool, std::uint32_t,
                                const ExceptionReportOptions& options) {
    std::string text = com::toString(exception.id()) + ": " + oneLine(exception.text());
    // Follows the chain of causes from the outermost inward, so the whole chain ends up on one log
    // line.
    for (const tavo::Exception* cause = exception.inner(); cause; cause = cause->inner())
        text += " (caused by " + com::toString(cause->id()) + ": " + oneLine(cause->text()) + ")";
    if (options.caption) text += " [" + oneLine(options.caption->text) + "]";
    log_.write("exception", text);
}

bool UIService::fileDialog(FileDialogParams& params, std::int32_t, std::int32_t) {
    // Copied before the answer is looked at, so the request is kept as the caller made it, also
    // when the dialog is cancelled.
    lastFileRequest_ = params;
    const std::string what = (params.flags & kFileDialogSave) ? "file save" : "file open";
    std::string why;
    std::optional<UIAnswer> answer =
        takeAnswer([](const UIAnswer& a) { return a.kind == UIAnswer::Kind::file || isCancel(a); }, &why);
    if (!answer || isCancel(*answer)) {
        log_.write("dialog", what + " (answered cancel" + (answer ? std::string() : ": " + why) + ")");
        return false;
    }
    // Replaces whatever list the caller passed in with exactly one file. On cancel params stays
    // unchanged.
    params.chosenFiles.assign(1, orsa::fromUtf8(answer->path));
    log_.write("dialog", what + " (answered " + answer->path + ")");
    return true;
}

std::int32_t UIService::showColorDialog(const tavo::Color&, tavo::Color* chosen, IUnknown*, const tavo::CompositeID&,
                                        std::int32_t, std::int32_t, std::int32_t) {
    std::string why;
    std::optional<UIAnswer> answer =
        takeAnswer([](const UIAnswer& a) { return a.kind == UIAnswer::Kind::color || isCancel(a); }, &why);
    if (!answer || isCancel(*answer)) {
        log_.write("dialog", "color (answered cancel" + (answer ? std::string() : ": " + why) + ")");
        return 0;
    }
    // The caller may pass null and use just the return value: 1 for a choice, 0 for cancel. On
    // cancel *chosen is not written.
    if (chosen) *chosen = tavo::Color::fromRgb(RGB(answer->rgb[0], answer->rgb[1], answer->rgb[2]));
    // Cuts the six characters "color " off the description, so "color 255 0 0" is logged as "255 0
    // 0".
    log_.write("dialog", "color (answered " + answer->describe().substr(6) + ")");
    return 1;
}

std::int32_t UIService::showLineDialog(const tavo::TqLine& current, tavo::TqLine* chosen, const std::vector<GUID>&,
                                       std::int32_t, std::int32_t) {
    std::string why;
    std::optional<UIAnswer> answer =
        takeAnswer([](const UIAnswer& a) { return a.kind == UIAnswer::Kind::line || isCancel(a); }, &why);
    if (!answer || isCancel(*answer)) {
        log_.write("dialog", "line (answered cancel" + (answer ? std::string() : ": " + why) + ")");
        return 0;
    }
    // The answer is the line type; the width stays as it was.
    if (chosen) {
        *chosen = current;
        // The number is passed on unchecked; the rest of *chosen comes from the current line.
        chosen->type = answer->number;
    }
    log_.write("dialog", "line (answered " + std::to_string(answer->number) + ")");
    return 1;
}

std::int32_t UIService::showBorderDialog(const tavo::TqBorder& current, tavo::TqBorder* chosen,
                                         const std::vector<GUID>&, std::int32_t, std::int32_t, std::int32_t) {
    std::string why;
    std::optional<UIAnswer> answer =
        takeAnswer([](const UIAnswer& a) { return a.kind == UIAnswer::Kind::border || isCancel(a); }, &why);
    if (!answer || isCancel(*answer)) {
        log_.write("dialog", "border (answered cancel" + (answer ? std::string() : ": " + why) + ")");
        return 0;
    }
    // The answer is the kind of a described border; its variant, class and colour stay.
    lastBorderAnswer_ = answer->number;
    if (chosen) {
        *chosen = current;
        // Set together with the number, because the answer is stored in the descriptor and the
        // border has to be of the described kind for it. lastBorderAnswer_ is kept even when
        // chosen is null, but not on cancel.
        chosen->kind = tavo::TqBorder::kDescribed;
        chosen->descriptor.kind = answer->number;
    }
    log_.write("dialog", "border (answered " + std::to_string(answer->number) + ")");
    return 1;
}

// A kind outside 0 to 2 gives a default-constructed colour, unlike getCurrentColor(), which then
// leaves *out as it was.
tavo::Color UIService::currentColor(std::int32_t kind) const {
    return kind >= 0 && kind < 3 ? currentColors_[kind] : tavo::Color();
}

void UIService::getCurrentColor(std::int32_t kind, tavo::Color* out) {
    if (out && kind >= 0 && kind < 3) *out = currentColors_[kind];
}

void UIService::setCurrentColor(std::int32_t kind, const tavo::Color& colour) {
    // An unknown kind is dropped without a log line, so a missing line means that nothing was set.
    if (kind < 0 || kind >= 3) return;
    currentColors_[kind] = colour;
    log_.write("color", "current colour of kind " + std::to_string(kind) + " is " + colorText(colour));
}

void UIService::selectPaletteColor(std::int32_t kind, std::int32_t index) {
    // The upper bound comes from the table's size: index 9 is the last one accepted. Bad kinds and
    // indexes change nothing and are not logged.
    if (kind < 0 || kind >= 3 || index < 0 || index >= static_cast<std::int32_t>(std::size(kPalette))) return;
    // Stored as a plain RGB value, so the palette index is not kept: entry 4 becomes red, 255 0 0.
    currentColors_[kind] = tavo::Color::fromRgb(kPalette[index]);
    log_.write("color", "palette entry " + std::to_string(index) + " for kind " + std::to_string(kind) + " (" +
                            colorText(currentColors_[kind]) + ")");
}

void UIService::updateColorCommandState(std::int32_t kind, IUnknown*) {
    log_.write("commands", "colour command state of kind " + std::to_string(kind));
}

void UIService::updatePaletteCommandState(std::int32_t kind, IUnknown*) {
    log_.write("commands", "palette command state of kind " + std::to_string(kind));
}

// The value is kept as given, line breaks included; only its log text is put on one line.
void UIService::setLastFindText(const tavo::Value& text) {
    lastFindText_ = text;
    log_.write("find", "find text " + quoted(text));
}

void UIService::setLastReplaceText(const tavo::Value& text) {
    lastReplaceText_ = text;
    log_.write("find", "replacement " + quoted(text));
}

// --- style resolution ---------------------------------------------------------------------

// A real font of the process's drawing interface, so that callers can read its
// LOGFONT back; the appearance service of the process resolves the font value.
pixan::HFONT UIService::createFontHandle(const tavo::Font& value, IUnknown* styleProvider, std::int32_t percent,
                                         const tavo::CompositeID&) {
    // This first result stands when there is no current process or no appearance service.
    // Otherwise that service is handed the same LOGFONT to resolve, so the order of the two steps
    // matters.
    LOGFONTW resolved = resolveFontValue(value, percent, pelta::getContextDPI());
    if (TIKO_Process* process = tavo::current_process())
        if (auto* appearance = static_cast<IAppearanceService*>(process->getService(IAppearanceService::iid)))
            appearance->resolveFont(value, styleProvider, percent, &resolved);
    pixan::HFONT font = processGdi().createFontIndirect(resolved);
    // Remembered so that releaseFontHandle() can tell its own fonts from others; a failed creation
    // returns null and is not listed.
    if (font) liveFonts_.push_back(font);
    std::string face = value.faceName.empty() ? "default face" : '"' + orsa::toUtf8(value.faceName) + '"';
    // Height and percentage are logged as requested, not as resolved for the device.
    log_.write("font", "device font " + face + " height " + std::to_string(value.height) + " at " +
                           std::to_string(percent) + "%");
    return font;
}

void UIService::releaseFontHandle(pixan::HFONT font) {
    auto it = std::find(liveFonts_.begin(), liveFonts_.end(), font);
    if (it == liveFonts_.end()) return;  // not one of ours, or given back already
    // Taken off the list before the deletion, so a second release of the same handle finds nothing
    // and returns above.
    liveFonts_.erase(it);
    processGdi().deleteObject(font);
}

// Turns a colour value into an RGB one. Automatic colours and the remaining kinds use the caller's
// default style entry: with entry -1 an automatic colour comes out white, with -3 black.
COLORREF UIService::resolveStyleColor(const tavo::Color& colour, IUnknown*, const tavo::CompositeID& defaultStyleEntry) {
    switch (colour.kind) {
        // Clears the top byte, so 0x020000FF becomes 0x000000FF, plain red.
        case tavo::Color::kRgb: return colour.rgb & 0x00FFFFFFu;
        case tavo::Color::kSystem: return systemColor(colour.styleId.number);
        case tavo::Color::kStyle: return styleColor(colour.styleId.number);
        default: return styleColor(defaultStyleEntry.number);
    }
}

// --- menus, hints, commands, printing ------------------------------------------------------

void UIService::showContextMenu(const ContextMenuRequest& request, std::int32_t) {
    // The menu takes no answer from the script, so a queued answer stays for the next question.
    log_.write("menu", "context menu at " + std::to_string(request.point.x) + "," + std::to_string(request.point.y) +
                           (request.fromKeyboard ? " (keyboard)" : ""));
}

void UIService::showHint(const orsa::BasicString& text, pelta::Window*, IUnknown*, std::int32_t, std::int32_t,
                         std::int32_t) {
    log_.write("hint", oneLine(text));
}

bool UIService::updateToolTips(const std::vector<ToolTipArea>& areas, pelta::Window*, std::int32_t, std::int32_t,
                               std::int32_t) {
    // Each call replaces the whole set; an empty list clears it and is logged as "0 areas".
    toolTips_ = areas;
    log_.write("tooltips", std::to_string(areas.size()) + (areas.size() == 1 ? " area" : " areas"));
    return true;
}

void UIService::updateCommands(pelta::Window*, std::int32_t) {
    // Counts the refreshes apart from the log, where the same kind also holds the lines of the
    // colour and palette states.
    ++commandRefreshes_;
    log_.write("commands", "refresh");
}

void UIService::printSetup(IUnknown*) { log_.write("print", "printer setup"); }

void UIService::print(IUnknown* printable, bool preview, bool withoutDialog) {
    // Written before the job starts, so the lines of the job follow the one that announces it.
    log_.write("print", std::string(preview ? "preview" : "print") + (withoutDialog ? " without dialog" : " with dialog"));
    runPrintJob(*this, printable, preview, withoutDialog);
}

void UIService::setColorChoice(IUnknown* styleContext, std::int32_t kind) {
    if (kind < 0 || kind >= 3) return;
    // A null context clears the slot, which the log line shows as "cleared".
    colorChoices_[kind].assign(styleContext);
    log_.write("color", "style context of kind " + std::to_string(kind) + (styleContext ? " set" : " cleared"));
}

IUnknown* UIService::colorChoice(std::int32_t kind) const {
    return kind >= 0 && kind < 3 ? colorChoices_[kind].get() : nullptr;
}

// Replaces an earlier hook. mouseHook_ is assigned first because it has to keep the object alive
// for the callback set below.
void UIService::installMouseHook(IUnknown* hook) {
    mouseHook_.assign(hook);
    log_.write("hook", "mouse hook installed");
    // The hook sees the presses of every window from now on.
    IInplaceEditorHook* sink = tavo::queryInterface<IInplaceEditorHook>(hook).get();
    // An object without the hook interface gets no callback, and the one of an earlier hook is
    // removed, since its object may be gone with the assignment above.
    if (!sink) {
        pelta::setMouseHook(nullptr);
        return;
    }
    pelta::setMouseHook([sink](int code, UINT messageId, const MSG& message) {
        tavo::InterfacePtr<IInplaceEditorHook> held(sink);  // it may end the edit that owns it
        held->onMouseHook(code, messageId, &message);
    });
}

// Removes the hook only when it is the installed one, so that a late removal of a replaced hook
// does not switch off its successor. The log line is written in both cases.
void UIService::removeMouseHook(IUnknown* hook, std::int32_t) {
    if (hook && hook == mouseHook_.get()) {
        mouseHook_.reset();
        pelta::setMouseHook(nullptr);
    }
    log_.write("hook", "mouse hook removed");
}

}  // namespace platform
