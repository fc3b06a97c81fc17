// The scripted user-interface service of the stand-in: the answers a test or a
// session script queues for the questions the service will be asked, the log of
// every call, and the service object that reads the one and writes the other.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "com/object.h"
#include "process/process.h"
#include "tavo/base_values.h"
#include "services/ui_service.h"

namespace platform {

// The ending of a modal form: a button and the values its fields get first.
struct FormAnswer {
    std::string button;  // "OK", "Cancel" or an end code in decimal
    std::vector<std::pair<std::string, std::string>> fields;

    // The end code of the button: OK 1, Cancel 2, a number itself; -1 when unknown.
    std::int32_t endCode() const;
};

// One queued answer.
struct UIAnswer {
    enum class Kind : std::uint8_t { yes, no, cancel, ok, file, color, line, border, form, print };

    Kind kind = Kind::cancel;
    std::string path;         // file
    std::uint8_t rgb[3] = {};  // color
    std::int32_t number = 0;  // line, border
    FormAnswer form;          // form
    std::int32_t fromPage = 0, toPage = 0, copies = 1;  // print: the range (0 0: all pages)

    static UIAnswer button(Kind kind);
    static UIAnswer file(std::string path);
    static UIAnswer color(std::uint8_t r, std::uint8_t g, std::uint8_t b);
    static UIAnswer line(std::int32_t number);
    static UIAnswer border(std::int32_t number);
    static UIAnswer formEnd(std::string button, std::vector<std::pair<std::string, std::string>> fields = {});
    // The print dialog confirmed with a page range (0 0: all pages) and a copy count.
    static UIAnswer printRange(std::int32_t fromPage, std::int32_t toPage, std::int32_t copies);

    bool isButton() const { return kind <= Kind::ok; }
    // As a script writes it after "answer": "yes", "file out/a.qsh", "color 255 0 0",
    // "line 3", "border 2", "form OK name=Approve", "print from 2 to 3 copies 1"
    // (either part may be left out: "print copies 2", "print").
    std::string describe() const;
    // Reads that form back; nullopt and a reason in *error when the words are not an answer.
    static std::optional<UIAnswer> parse(std::string_view words, std::string* error = nullptr);
};

// The answers not yet given, in the order they will be taken.
class TIKO_API UIScript {
  public:
    void push(UIAnswer answer) { answers_.push_back(std::move(answer)); }
    bool empty() const { return answers_.empty(); }
    std::size_t size() const { return answers_.size(); }
    const UIAnswer* peek() const { return answers_.empty() ? nullptr : &answers_.front(); }
    std::optional<UIAnswer> take();
    void clear() { answers_.clear(); }

  private:
    std::deque<UIAnswer> answers_;
};

// One line of the log: `kind: text`.
struct UILogEntry {
    std::string kind;
    std::string text;
    std::string line() const { return kind + ": " + text; }
};

// What the service was asked and answered, in order, as a user would read it.
// Kinds: message, dialog, exception, drag, window, print, menu, hint, find, hook, and
// the frequent ones a reader may want to leave out: commands, tooltips, font, color.
class TIKO_API UILog {
  public:
    using Listener = std::function<void(const UILogEntry&)>;

    void write(std::string kind, std::string text);
    const std::vector<UILogEntry>& entries() const { return entries_; }
    std::vector<std::string> lines() const;
    // The lines of one kind.
    std::vector<std::string> lines(std::string_view kind) const;
    void clear() { entries_.clear(); }
    // Every entry written from now on is also handed to `listener` (the host streams
    // the log so); an empty function stops that.
    void setListener(Listener listener) { listener_ = std::move(listener); }

  private:
    std::vector<UILogEntry> entries_;
    Listener listener_;
};

// A drag loop's animation source: it records what the client asks of it.
class TIKO_API DragSource : public com::ComObjectRoot, public IAnimationSource {
  public:
    static const com::InterfaceEntry* interfaceMap();
    void notify(std::int32_t request, std::int32_t argument) override;
    const std::vector<std::pair<std::int32_t, std::int32_t>>& requests() const { return requests_; }

  private:
    std::vector<std::pair<std::int32_t, std::int32_t>> requests_;
};

// Settings of the drag loop.
struct DragLoopSettings {
    // Virtual milliseconds that pass between two events of the loop.
    std::uint32_t tickMs = 20;
    // Screen position of the client origin of the input window, used when there is no
    // input window to convert the point.
    POINT screenOffset{100, 50};
};

// The stand-in's user-interface service. It answers questions from its script,
// writes every call to its log and keeps what it is given for reading back.
class TIKO_API UIService : public com::ComObjectRoot, public IUIService {
  public:
    static const com::InterfaceEntry* interfaceMap();
    // The stand-in behind `service`; null when it is not one.
    static UIService* from(IUnknown* service);
    // The stand-in of the current process; null when there is none.
    static UIService* current();

    UIScript& script() { return script_; }
    UILog& log() { return log_; }
    const UILog& log() const { return log_; }
    DragLoopSettings& dragSettings() { return dragSettings_; }

    // Runs a form that openFormWindow was given with the answer for it and gives its
    // end code; without one the answer's button alone ends the form.
    using FormRunner = std::function<std::int32_t(IUnknown* form, const FormAnswer& answer)>;
    void setFormRunner(FormRunner runner) { formRunner_ = std::move(runner); }
    // Where print jobs write their pages as SVG ("page-N.svg", "preview-N.svg"); none
    // when empty.
    void setPrintFolder(std::string folder) { printFolder_ = std::move(folder); }
    const std::string& printFolder() const { return printFolder_; }
    // The pages the print jobs wrote there, each as the folder and the file's name, in
    // the order written.
    void notePrintedPage(std::string path) { printedPages_.push_back(std::move(path)); }
    const std::vector<std::string>& printedPages() const { return printedPages_; }

    // Read-back of what the service was given.
    const FileDialogParams* lastFileRequest() const { return lastFileRequest_ ? &*lastFileRequest_ : nullptr; }
    const std::vector<ToolTipArea>& toolTips() const { return toolTips_; }
    const tavo::Value& lastFindText() const { return lastFindText_; }
    const tavo::Value& lastReplaceText() const { return lastReplaceText_; }
    IUnknown* colorChoice(std::int32_t kind) const;
    IUnknown* mouseHook() const { return mouseHook_.get(); }
    std::int32_t commandRefreshes() const { return commandRefreshes_; }
    // The number a border dialog was last answered with (-1: none yet).
    std::int32_t lastBorderAnswer() const { return lastBorderAnswer_; }
    // The current colour of a colour kind (0 back, 1 text, 2 line).
    tavo::Color currentColor(std::int32_t kind) const;
    // Font handles given out and not yet given back.
    const std::vector<pixan::HFONT>& liveFontHandles() const { return liveFonts_; }
    const DragSource* lastDragSource() const;
    void setWindowMode(std::int32_t mode) { windowMode_ = mode; }
    // The next document window asked for is not opened: openDocumentWindow throws a
    // quent::UIServiceException with this reason instead (as it does for a window that
    // does not initialise).
    void failNextDocumentWindow(std::string reason) { windowFailure_ = std::move(reason); }
    // A window that hasWindow then knows, until closeWindow closes it.
    void addOpenWindow(const GUID& windowId) { openWindows_.push_back(windowId); }
    void setDefaultZoom(std::int32_t percent) { defaultZoom_ = percent; }
    // The document windows shown and not yet closed, in the order they opened (not
    // counted for the caller).
    std::vector<IUnknown*> documentWindows() const;

    // IUIService
    void beforeOpenWindow() override;
    void openDocumentWindow(IUnknown* window, const WindowOpenParams& params, std::int32_t reserved1, std::int32_t show,
                            const tavo::Rect& rect) override;
    std::int32_t openFormWindow(IUnknown* form, std::int32_t reserved1, std::int32_t reserved2, std::int32_t reserved3,
                                const tavo::Rect& rect, std::int32_t modal, std::int32_t reserved4,
                                std::int32_t reserved5, std::int32_t reserved6) override;
    bool hasWindow(const GUID& windowId) override;
    void activateWindow(const GUID& windowId) override;
    void closeWindow(const GUID& windowId, std::int32_t reserved) override;
    const std::int32_t* getWindowMode() override { return &windowMode_; }
    std::int32_t getDefaultZoom(const ZoomQuery& query) override;

    std::int32_t messageBox(const orsa::BasicString& text, std::uint32_t flags, const orsa::BasicString& title,
                            const MessageButtonTexts& buttonTexts, std::int32_t reserved) override;
    void reportException(const tavo::Exception& exception, std::uint32_t reserved1, bool showDetails,
                         std::uint32_t reserved2, const ExceptionReportOptions& options) override;
    bool fileDialog(FileDialogParams& params, std::int32_t reserved1, std::int32_t reserved2) override;
    std::int32_t showColorDialog(const tavo::Color& initial, tavo::Color* chosen, IUnknown* styleProvider,
                                 const tavo::CompositeID& styleEntry, std::int32_t reserved1, std::int32_t reserved2,
                                 std::int32_t reserved3) override;
    std::int32_t showLineDialog(const tavo::TqLine& current, tavo::TqLine* chosen,
                                const std::vector<GUID>& allowedClasses, std::int32_t reserved1,
                                std::int32_t reserved2) override;
    std::int32_t showBorderDialog(const tavo::TqBorder& current, tavo::TqBorder* chosen,
                                  const std::vector<GUID>& allowedClasses, std::int32_t reserved1,
                                  std::int32_t reserved2, std::int32_t reserved3) override;
    void getCurrentColor(std::int32_t kind, tavo::Color* out) override;
    void setCurrentColor(std::int32_t kind, const tavo::Color& colour) override;
    void selectPaletteColor(std::int32_t kind, std::int32_t index) override;
    void updateColorCommandState(std::int32_t kind, IUnknown* target) override;
    void updatePaletteCommandState(std::int32_t kind, IUnknown* target) override;
    tavo::Value getLastFindText() override { return lastFindText_; }
    void setLastFindText(const tavo::Value& text) override;
    void setLastReplaceText(const tavo::Value& text) override;

    std::int32_t trackDrag(std::int32_t mode, IAnimationClient* client, POINT* releasePoint) override;

    pixan::HFONT createFontHandle(const tavo::Font& font, IUnknown* styleProvider, std::int32_t percent,
                                  const tavo::CompositeID& defaultStyleEntry) override;
    void releaseFontHandle(pixan::HFONT font) override;
    COLORREF resolveStyleColor(const tavo::Color& colour, IUnknown* styleProvider,
                               const tavo::CompositeID& defaultStyleEntry) override;

    void showContextMenu(const ContextMenuRequest& request, std::int32_t reserved) override;
    void showHint(const orsa::BasicString& text, pelta::Window* window, IUnknown* styleContext, std::int32_t reserved1,
                  std::int32_t reserved2, std::int32_t reserved3) override;
    bool updateToolTips(const std::vector<ToolTipArea>& areas, pelta::Window* window, std::int32_t reserved1,
                        std::int32_t reserved2, std::int32_t reserved3) override;
    void updateCommands(pelta::Window* window, std::int32_t reserved) override;
    void printSetup(IUnknown* printable) override;
    void print(IUnknown* printable, bool preview, bool withoutDialog) override;
    void setColorChoice(IUnknown* styleContext, std::int32_t kind) override;
    void installMouseHook(IUnknown* hook) override;
    void removeMouseHook(IUnknown* hook, std::int32_t reserved) override;

  protected:
    UIService();
    ~UIService() override;

  private:
    // The next answer when it has the wanted kind; otherwise nothing, with the reason
    // (no answer queued, or the answer that did not fit and was dropped) in *why.
    std::optional<UIAnswer> takeAnswer(const std::function<bool(const UIAnswer&)>& fits, std::string* why);

    UIScript script_;
    UILog log_;
    DragLoopSettings dragSettings_;
    FormRunner formRunner_;
    std::string printFolder_;
    std::vector<std::string> printedPages_;
    std::optional<FileDialogParams> lastFileRequest_;
    std::vector<ToolTipArea> toolTips_;
    tavo::Value lastFindText_;
    tavo::Value lastReplaceText_;
    tavo::InterfacePtr<IUnknown> colorChoices_[3];
    tavo::InterfacePtr<IUnknown> mouseHook_;
    tavo::InterfacePtr<IAnimationSource> lastDragSource_;
    std::vector<GUID> openWindows_;
    // The document windows the service shows, each with its id.
    std::vector<std::pair<GUID, tavo::InterfacePtr<IUnknown>>> documentWindows_;
    std::vector<pixan::HFONT> liveFonts_;
    tavo::Color currentColors_[3];
    std::int32_t commandRefreshes_ = 0;
    std::int32_t windowMode_ = 0;
    std::string windowFailure_;
    std::int32_t lastBorderAnswer_ = -1;
    std::int32_t defaultZoom_ = 100;
};

}  // namespace platform
