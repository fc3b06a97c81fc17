// One HTML page of a session's round, for a browser: each stage's pictures (the
// printed pages of a job side by side, in order) with the log lines that led to them,
// stage after stage, and the lines after the last picture at the end. The pictures
// are not copied: the page refers to them where the session wrote them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "SessionRecord.h"

namespace host {

// `text` with &, <, >, " and ' written as character references: safe as element
// content and as a quoted attribute value.
std::string escapeHtml(std::string_view text);

// A relative path as the address of an img: every byte but letters, digits and
// "-._~/" percent-encoded (UTF-8 bytes too), so spaces, "#", "?" and "%" in a file
// name stay part of the path.
std::string encodePathReference(std::string_view path);

// The whole page; the stages' pictures are paths relative to the page's folder.
std::string sessionPageHtml(const std::string& title, const std::vector<SessionStage>& stages);

// Writes the page of `record` to `path` (its folders made when missing), with each
// picture referred to relative to the page's folder and the file's stem as the title.
// False with the reason in `error` when the file cannot be written.
bool writeSessionPage(const std::string& path, const SessionRecord& record, std::string& error);

}  // namespace host
