// The session's "document" lines: a stored schema opened, or a new one made, through
// the platform's document manager and the factory registered for its file type, and
// shown in the document's own window, whose flowchart control the session then drives;
// the window's close command (its save-changes question answered from the script),
// its title, and the document compared with a stored schema, whose difference tree goes
// to the log.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SessionControl.h"
#include "SessionScript.h"
#include "tavo/geometry.h"
#include "tavo/interface_ptr.h"

struct IDocument;
class TIKO_Process;

namespace host {

class SessionLog;

class DocumentActions {
  public:
    // Stored schemas named by relative paths are found beside the session in
    // `inputFolder` (which the file service then only reads), else in the working folder.
    DocumentActions(TIKO_Process& process, std::filesystem::path inputFolder);
    ~DocumentActions();
    DocumentActions(const DocumentActions&) = delete;
    DocumentActions& operator=(const DocumentActions&) = delete;

    // Document windows lay their control out over `screenRect`, where the session's
    // own control is, so that the script's coordinates mean the same in both.
    void setWindowPlace(const tavo::Rect& screenRect) { place_ = screenRect; }

    // "document open PATH", "document new", "document close", "document title",
    // "document compare PATH". False with `reason` for a line the host cannot carry out.
    bool perform(const SessionAction& action, SessionLog& log, std::string& reason);

    // The window opened last of those still open, and its control; null without one.
    IUnknown* shownWindow() const { return windows_.empty() ? nullptr : windows_.back()->window.get(); }
    SessionControl* shownControl() const { return windows_.empty() ? nullptr : windows_.back()->control.get(); }

    // The windows the platform has closed since (through their close command) are let
    // go, each logged; true when the shown control changed so.
    bool forgetClosedWindows(SessionLog& log);

  private:
    struct OpenWindow {
        tavo::InterfacePtr<IDocument> document;
        tavo::InterfacePtr<IUnknown> window;
        GUID id{};
        std::unique_ptr<SessionControl> control;
    };

    // A document of the factory registered for the file type: new for an empty path,
    // else read from the file. Damaged content throws quent::DocumentException.
    tavo::InterfacePtr<IDocument> makeDocument(const std::string& path, std::string& reason);
    // Shows the document in a new window of its own; false with `reason` when the
    // window does not open.
    bool showInWindow(tavo::InterfacePtr<IDocument> document, SessionLog& log, std::string& reason);
    bool compare(const std::string& path, SessionLog& log, std::string& reason);
    static std::string titleOf(const OpenWindow& open);

    TIKO_Process& process_;
    std::filesystem::path inputFolder_;
    tavo::Rect place_;
    std::vector<std::unique_ptr<OpenWindow>> windows_;
};

}  // namespace host
