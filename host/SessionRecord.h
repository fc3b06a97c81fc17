// What a session showed its user, kept in order: every log line and every picture it
// wrote. The record falls into stages, each the lines that led to one or more pictures
// written one after the other (the pages of one print job make one stage), and a last
// stage of the lines after the last picture.
#pragma once

#include <string>
#include <vector>

namespace host {

struct SessionStage {
    std::vector<std::string> lines;     // log lines as written, "kind: text"
    std::vector<std::string> pictures;  // paths as the session wrote them, in order
};

class SessionRecord {
  public:
    void addLine(std::string line);
    void addPicture(std::string path);
    // The stages in order; a stage has pictures unless it is the last one. Empty when
    // nothing was recorded.
    std::vector<SessionStage> stages() const;

  private:
    struct Entry {
        bool picture = false;
        std::string text;
    };
    std::vector<Entry> entries_;
};

}  // namespace host
