#include "SessionRecord.h"

#include <utility>

namespace host {

void SessionRecord::addLine(std::string line) { entries_.push_back({false, std::move(line)}); }

void SessionRecord::addPicture(std::string path) { entries_.push_back({true, std::move(path)}); }

std::vector<SessionStage> SessionRecord::stages() const {
    std::vector<SessionStage> stages;
    for (const Entry& entry : entries_) {
        // A line after a picture begins the next stage; pictures with no line between
        // them stay in one.
        if (stages.empty() || (!entry.picture && !stages.back().pictures.empty())) stages.emplace_back();
        (entry.picture ? stages.back().pictures : stages.back().lines).push_back(entry.text);
    }
    return stages;
}

}  // namespace host
