// The session's "document" lines: the control shows a schema document as a document
// window would show it (document mode, the document told of every change), and the
// document is opened, made, closed after its question and compared with a stored
// schema, whose difference tree goes to the log.
#pragma once

#include <filesystem>
#include <string>

#include "SessionScript.h"
#include "tavo/interface_ptr.h"

struct IGraphicalSchema;
class TIKO_Process;

namespace drafel {
struct ISchemaOwner;
}

namespace host {

class SessionLog;

class DocumentActions {
  public:
    DocumentActions(TIKO_Process& process, std::filesystem::path inputFolder)
        : process_(process), inputFolder_(std::move(inputFolder)) {}

    // "document open PATH", "document new", "document close", "document title",
    // "document compare PATH". `shown` becomes the document's schema, which the control
    // shows. False with `reason` for a line the host cannot carry out.
    bool perform(const SessionAction& action, drafel::ISchemaOwner& owner, tavo::InterfacePtr<IGraphicalSchema>& shown,
                 SessionLog& log, std::string& reason);

  private:
    // A document of the module's factory: new for an empty path, else read from it.
    tavo::InterfacePtr<IUnknown> makeDocument(const std::string& path, std::string& reason);
    void show(drafel::ISchemaOwner& owner, tavo::InterfacePtr<IGraphicalSchema>& shown);
    std::string title();

    TIKO_Process& process_;
    std::filesystem::path inputFolder_;
    tavo::InterfacePtr<IUnknown> document_;
};

}  // namespace host
