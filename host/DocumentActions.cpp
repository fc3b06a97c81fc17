/*
 * Carries out the session's document lines: finds or makes a document, shows it in a window,
 * closes it, or logs how it differs from a stored one. A document passes from makeDocument to
 * showInWindow, which puts it on windows_ together with its window and control; title, close and
 * compare then work on the last entry. Closing takes two steps: perform runs the window's close
 * command, and forgetClosedWindows drops the entry once the platform no longer has the window, so
 * it must be called afterwards. In a comparison, one helper class judges and words the values, and
 * the other writes the tree.
 */
#include "DocumentActions.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "SessionLog.h"
#include "com/object.h"
#include "interfaces/CommandIds.h"
#include "interfaces/ItemInterfaces.h"
#include "orsa/string.h"
#include "process/process.h"
#include "quent/document.h"
#include "quent/document_exception.h"
#include "quent/form_object.h"
#include "schemamodel/schema_interfaces.h"
#include "services/comparison.h"
#include "services/document_manager.h"
#include "services/file_service.h"
#include "services/platform_objects.h"
#include "services/ui_script.h"
#include "tavo/base_values.h"
#include "tavo/url.h"

namespace host {
namespace {

using tavo::InterfacePtr;

// Takes the low 24 bits four at a time from the top, so the text has six digits with leading zeros
// kept: 0x00ff80 gives "#00ff80". Bits above them are dropped.
std::string hex(std::uint32_t rgb) {
    static const char digits[] = "0123456789abcdef";
    std::string text = "#";
    for (int shift = 20; shift >= 0; shift -= 4) text += digits[(rgb >> shift) & 0xF];
    return text;
}

// The comparer of the session: values equal as they are, texts in plain words.
class SessionComparer : public com::ComObjectRoot, public IValueComparer, public IDifferenceCollector {
  public:
    // The table lists the interfaces this object offers and ends with endOfMap; a further
    // interface the class implements needs its own entry before that end.
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<SessionComparer, IValueComparer>(),
                                                  com::entry<SessionComparer, IDifferenceCollector>(),
                                                  com::endOfMap()};
        return map;
    }
    bool colorsEqual(const tavo::Color& a, const tavo::Color& b) override { return a == b; }
    void describeColors(std::int32_t, std::int32_t, const tavo::Color& a, const tavo::Color& b, orsa::BasicString&,
                        orsa::BasicString& textA, orsa::BasicString& textB, IUnknown*) override {
        // The property name is left as the caller passed it; the two value texts are filled, so
        // the log shows both colours in hex.
        textA = orsa::fromUtf8(hex(a.rgb));
        textB = orsa::fromUtf8(hex(b.rgb));
    }
    bool fontsEqual(const tavo::Font& a, const tavo::Font& b) override { return a == b; }
    void describeFonts(std::int32_t, std::int32_t, const tavo::Font&, const tavo::Font&, orsa::BasicString&,
                       orsa::BasicString& textA, orsa::BasicString& textB, IUnknown*) override {
        // Fixed words instead of the font's details: the log tells that the fonts differ, not in
        // what. Borders are handled the same way.
        textA = u"this font";
        textB = u"the other font";
    }
    bool bordersEqual(const tavo::TqBorder& a, const tavo::TqBorder& b) override { return a == b; }
    void describeBorders(std::int32_t, std::int32_t, const tavo::TqBorder&, const tavo::TqBorder&, orsa::BasicString&,
                         orsa::BasicString& textA, orsa::BasicString& textB, IUnknown*) override {
        textA = u"this border";
        textB = u"the other border";
    }
    void getPropertyLabel(std::int32_t code, orsa::BasicString& text) override {
        // The bare code stands in for a label, so code 7 reads "property 7" and the log does not
        // depend on a table of names.
        text = orsa::fromUtf8("property " + std::to_string(code));
    }
    void getStandardPropertyLabel(std::int32_t code, orsa::BasicString& text) override {
        text = orsa::fromUtf8("standard property " + std::to_string(code));
    }
    void getBoolText(bool value, orsa::BasicString& text) override { text = value ? u"yes" : u"no"; }
    void getNoteText(std::int32_t code, orsa::BasicString& text) override {
        text = orsa::fromUtf8("note " + std::to_string(code));
    }
};

// Writes the difference tree to the log, a line a node, indented by its depth; gives
// the items the fixed texts of their listings.
class LogReport : public com::ComObjectRoot, public IDifferenceReport, public IDifferenceTexts {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<LogReport, IDifferenceReport>(),
                                                  com::entry<LogReport, IDifferenceTexts>(), com::endOfMap()};
        return map;
    }
    // Returns a reference, so the texts are static and outlive the call; a code without a text
    // gets the empty one.
    const orsa::BasicString& getText(std::int32_t code) override {
        static const orsa::BasicString onlyHere(u"only in this object"), onlyThere(u"only in the other"),
            tabIndex(u"tab index"), none;
        return code == 8 ? onlyHere : code == 9 ? onlyThere : code == 52 ? tabIndex : none;
    }
    // Codes 8 and 9 tell the same two cases apart as in getText, here in brackets for a caption;
    // an unlisted code gives an empty caption.
    void getCaptionText(std::int32_t code, orsa::BasicString& text) override {
        const char* caption = code == 8 ? "(only in this document)"
                              : code == 9 ? "(only in the other)"
                              : code == 22 ? "size differs"
                              : code == 23 ? "position differs"
                              : code == 24 ? "this:"
                              : code == 25 ? "other:"
                              : code == 26 ? "-"
                              : code == 36 ? "differences"
                                           : "";
        text = orsa::fromUtf8(caption);
    }
    void getMarkText(std::int32_t, orsa::BasicString& text) override { text = u"(differs)"; }
    void beginNode(const orsa::BasicString& text, const tavo::TqPicture&) override { write(orsa::toUtf8(text)); }
    // The title opens a node just as beginNode does, so the lines stand one level deeper than it,
    // and an endNode has to follow here too or later nodes stay indented. With depth_ at 1 the
    // title gets two spaces and its lines four and a bar.
    void addLinesNode(const orsa::BasicString& title, const tavo::TqPicture&,
                      const std::vector<orsa::BasicString>& lines) override {
        write(orsa::toUtf8(title));
        for (const auto& line : lines) log_->write("compare", std::string(2 * depth_, ' ') + "| " + orsa::toUtf8(line));
    }
    void endNode() override { --depth_; }
    // Must be called before the first node is reported, since the writing methods use log_ without
    // a check. The log is not owned and has to outlive the report.
    void setLog(SessionLog* log) { log_ = log; }

  private:
    // The depth is raised after its old value has set the indent: a first node is written at 0
    // spaces, a child begun before its endNode at 2, and a sibling begun after it at 0 again.
    void write(const std::string& text) { log_->write("compare", std::string(2 * depth_++, ' ') + text); }
    SessionLog* log_ = nullptr;
    int depth_ = 0;
};

// Whether `path` is `folder` or lies below it (both absolute and normal).
bool isWithin(const std::filesystem::path& path, const std::filesystem::path& folder) {
    // Compares whole path components, not characters, so "/work/input2" does not count as lying
    // below "/work/input".
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty()) continue;  // the trailing separator of a folder path
        if (p == path.end() || *p != *f) return false;
    }
    return true;
}

// Works on the text of the path: "." and ".." are folded without following links, and the file
// need not exist. The error code keeps a failure from throwing; the result is then empty.
std::filesystem::path normalPath(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::absolute(path, error).lexically_normal();
}

}  // namespace

// The stored schemas beside the session are the session's inputs: the file service
// reads them but never writes them, so that a plain save of one asks for a new file.
// A session folder that holds the working folder stays writable.
DocumentActions::DocumentActions(TIKO_Process& process, std::filesystem::path inputFolder)
    : process_(process), inputFolder_(std::move(inputFolder)) {
    // Tests the member, because the parameter has been moved from by now. Without a session folder
    // there is nothing to protect.
    if (inputFolder_.empty()) return;
    auto* files = platform::FileService::from(static_cast<IUnknown*>(process_.getService(IFileService::iid)));
    // With the working folder at /work/out and the session at /work/in, /work/in becomes
    // read-only; with the working folder at /work/in/out it does not, as outputs written there
    // would be refused.
    if (files && !isWithin(files->baseDirectory(), normalPath(inputFolder_))) files->addReadOnlyFolder(inputFolder_);
}

// The windows still open close without a question: the session is over.
DocumentActions::~DocumentActions() {
    platform::UIService* ui = platform::UIService::current();
    while (!windows_.empty()) {
        // The entry leaves the list before its window is closed, so shownWindow and shownControl
        // no longer hand it out meanwhile, and the loop ends even when closing fails.
        std::unique_ptr<OpenWindow> open = std::move(windows_.back());
        windows_.pop_back();
        open->control.reset();
        try {
            // An exception leaving a destructor would end the process, so a failed close is
            // swallowed and the next window still gets its turn.
            if (ui && ui->hasWindow(open->id)) ui->closeWindow(open->id, 0);
        } catch (...) {
        }
    }
}

// A relative path names a file beside the session when there is one there, else one
// in the working folder (a file the session saved); the factory opens it by its path
// through the file service.
tavo::InterfacePtr<IDocument> DocumentActions::makeDocument(const std::string& path, std::string& reason) {
    auto* manager = static_cast<IDocumentManager*>(process_.getService(IDocumentManager::iid));
    std::filesystem::path file(path);
    std::error_code missing;
    // The file beside the session wins over one of the same name in the working folder. An
    // absolute path skips this lookup, and a relative one not found here stays relative to the
    // working folder.
    if (!path.empty() && file.is_relative() && std::filesystem::exists(inputFolder_ / file, missing))
        file = normalPath(inputFolder_ / file);
    // Checked before the factory is asked, so a missing file or a folder gives a plain reason. An
    // empty path means a new document and has no file to check.
    if (!path.empty() && !std::filesystem::is_regular_file(file, missing)) {
        reason = "cannot read the stored schema \"" + path + "\"";
        return {};
    }
    // The dot is cut off: "plan.qsh" gives "qsh". Without an extension the text is empty, and
    // substr(1) on it would throw, hence the start at 0.
    const orsa::BasicString extension =
        orsa::fromUtf8(path.empty() ? "qsh" : file.extension().string().substr(file.has_extension() ? 1 : 0));
    auto factory = tavo::InterfacePtr<IDocumentFactory>::adopt(platform::documentFactoryFor(manager, extension));
    if (!factory) {
        reason = "the document manager has no document type for \"" + (path.empty() ? "*.qsh" : path) + "\"";
        return {};
    }
    // Starts as null so that a factory that sets nothing is noticed below and reported with a
    // reason.
    IDocument* made = nullptr;
    factory->createDocument(&made, orsa::fromUtf8(path.empty() ? std::string() : file.string()), nullptr);
    auto document = tavo::InterfacePtr<IDocument>::adopt(made);
    if (!document) reason = "the factory made no document";
    return document;
}

// The window's title: its document's presentation.
std::string DocumentActions::titleOf(const OpenWindow& open) {
    orsa::BasicString text;
    if (auto window = tavo::queryInterface<IFormWindow>(open.window.get())) window->getTitle(text);
    return orsa::toUtf8(text);
}

// The document makes its window; the platform shows it, and the window's form view
// then adds the flowchart control, which takes the session's input from now on.
bool DocumentActions::showInWindow(tavo::InterfacePtr<IDocument> document, SessionLog& log, std::string& reason) {
    platform::UIService* ui = platform::UIService::current();
    if (!ui) {
        reason = "the process has no user-interface service";
        return false;
    }
    auto open = std::make_unique<OpenWindow>();
    open->document = std::move(document);
    open->document->createWindow(open->window.put());
    // The client area is set before the window opens, so that the form already has the session's
    // place by then: a place from (10, 20) to (650, 500) gives a size of 640 by 480.
    if (quent::FormState* form = quent::formStateOf(open->window.get())) {
        form->clientOrigin = {place_.left, place_.top};
        form->clientSize = {place_.right - place_.left, place_.bottom - place_.top};
    }
    WindowOpenParams params;
    params.rect = place_;
    ui->openDocumentWindow(open->window.get(), params, 0, 1, place_);
    auto formWindow = tavo::queryInterface<IFormWindow>(open->window.get());
    // The platform is asked whether it really has the window, since openDocumentWindow's outcome
    // is not looked at; the id is kept for later closing and checking.
    if (!formWindow || !ui->hasWindow(*formWindow->getWindowId())) {
        reason = "the document window did not open";
        return false;
    }
    open->id = *formWindow->getWindowId();
    // The first hosted element that owns a schema is taken as the flowchart control; other
    // elements on the form are passed over.
    for (IUnknown* element : quent::hostedElements(open->window.get()))
        if (tavo::queryInterface<drafel::ISchemaOwner>(element)) {
            open->control = std::make_unique<SessionControl>(tavo::InterfacePtr<IUnknown>(element));
            break;
        }
    // Without a control the window cannot be driven. It is closed here because it never reaches
    // windows_, where the destructor would find it.
    if (!open->control) {
        ui->closeWindow(open->id, 0);
        reason = "the document window holds no flowchart control";
        return false;
    }
    // Puts the document's own schema in the control's slot 1; a document that offers no schema
    // value leaves the slot as it was.
    if (auto value = tavo::queryInterface<IGraphicalSchemaValue>(open->document.get()))
        value->getSchema(open->control->opened[1].put());
    open->control->connect(process_, log);
    open->control->takeInput();
    open->control->logClient(log, "flowchart control of the document window");
    // Added last, so a window that failed to open or has no control never becomes the shown one.
    windows_.push_back(std::move(open));
    return true;
}

bool DocumentActions::forgetClosedWindows(SessionLog& log) {
    platform::UIService* ui = platform::UIService::current();
    bool changed = false;
    // Runs from the back so that erasing an entry does not shift those still to be visited.
    for (std::size_t at = windows_.size(); at-- > 0;) {
        if (ui && ui->hasWindow(windows_[at]->id)) continue;
        // Only the loss of the last entry changes the shown control. Of A, B and C, closing A
        // alone gives false; closing B and C gives true, C being last at first and B after C is
        // erased.
        changed = changed || at + 1 == windows_.size();
        // The title is read while the entry still holds the window.
        log.write("document", "closed " + titleOf(*windows_[at]));
        windows_[at]->control.reset();
        windows_.erase(windows_.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return changed;
}

bool DocumentActions::perform(const SessionAction& action, SessionLog& log, std::string& reason) {
    const std::string verb = action.words.empty() ? std::string() : action.words[0];
    const bool needsPath = verb == "open" || verb == "compare";
    // The count includes the verb, so "open" without a path and "close" with an extra word are
    // both refused, as is an empty line.
    if (action.words.size() != (needsPath ? 2u : 1u) || (!needsPath && verb != "new" && verb != "close" && verb != "title")) {
        reason = "a document line is open PATH, new, close, title or compare PATH";
        return false;
    }
    if (verb == "open" || verb == "new") {
        tavo::InterfacePtr<IDocument> made;
        try {
            made = makeDocument(needsPath ? action.words[1] : std::string(), reason);
        } catch (const quent::DocumentException& e) {
            // A damaged file is the user's to mend: the run goes on with what was open.
            log.write("document", "cannot read " + action.words[1] + ": " + orsa::toUtf8(e.text()));
            return true;
        }
        // Whichever of the two steps failed has already filled in the reason. On success the new
        // window is the last entry, which the log line below relies on.
        if (!made || !showInWindow(std::move(made), log, reason)) return false;
        log.write("document", (verb == "open" ? "opened " : "new ") + titleOf(*windows_.back()));
        return true;
    }
    if (windows_.empty()) {
        reason = "no document is open";
        return false;
    }
    OpenWindow& shown = *windows_.back();
    if (verb == "title") {
        log.write("document", titleOf(shown));
        return true;
    }
    if (verb == "close") {
        // The window's close command asks the document's question.
        quent::executeWindowCommand(shown.window.get(), CommandInvocation{drafel::kStdCommand3, 0});
        // The script's answer may have kept the window. If it is gone, nothing is logged or
        // removed here: forgetClosedWindows does both.
        platform::UIService* ui = platform::UIService::current();
        if (ui && ui->hasWindow(shown.id)) log.write("document", "kept open: " + titleOf(shown));
        return true;
    }
    return compare(action.words[1], log, reason);
}

bool DocumentActions::compare(const std::string& path, SessionLog& log, std::string& reason) {
    tavo::InterfacePtr<IDocument> other;
    try {
        other = makeDocument(path, reason);
    } catch (const quent::DocumentException& e) {
        log.write("document", "cannot read " + path + ": " + orsa::toUtf8(e.text()));
        return true;
    }
    // The stored document is only compared: it gets no window and is let go on return. The reason
    // was set by makeDocument.
    if (!other) return false;
    // Relies on perform having checked that a document is open.
    IDocument* document = windows_.back()->document.get();
    auto comparer = tavo::InterfacePtr<IValueComparer>::adopt(static_cast<IValueComparer*>(com::makeObject<SessionComparer>()));
    auto report = tavo::InterfacePtr<IDifferenceReport>::adopt(static_cast<IDifferenceReport*>(com::makeObject<LogReport>()));
    static_cast<LogReport*>(report.get())->setLog(&log);
    auto lister = tavo::queryInterface<drafel::IDifferenceLister>(document);
    auto comparable = tavo::queryInterface<drafel::IComparable>(document);
    tavo::LocaleKeySet languages;
    const bool equal = comparable && comparable->isEqualTo(other.get(), comparer.get(), languages);
    // The verdict comes first in the log; the tree follows as the lister calls the report, which
    // writes each node at once.
    log.write("compare", path + (equal ? ": equal" : ": differs"));
    std::vector<drafel::DifferenceLine> lines;
    if (lister) lister->listDifferences(other.get(), comparer.get(), report.get(), languages, lines);
    return true;
}

}  // namespace host
