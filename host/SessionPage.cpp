/*
 * Turns a session's record into a single HTML page with its style built in and its pictures
 * linked, not embedded. The record supplies the stages, each with pictures and log lines, and
 * every stage becomes one numbered section. Picture paths are first rewritten relative to the
 * page's folder, then encoded as references, then escaped for HTML. Building the text is separate
 * from writing it, so sessionPageHtml touches no files.
 */
#include "SessionPage.h"

#include <filesystem>
#include <fstream>

namespace host {
namespace {

const char kStyle[] =
    "body{font-family:sans-serif;margin:24px;background:#eef0f2;color:#222}\n"
    "section{background:#fff;border:1px solid #c8ccd0;margin:0 0 20px;padding:12px 16px}\n"
    "h2{font-size:16px;margin:0 0 10px}\n"
    ".stage{display:flex;flex-wrap:wrap;gap:16px;align-items:flex-start}\n"
    ".pictures{display:flex;flex-wrap:wrap;gap:12px}\n"
    "figure{margin:0}\n"
    "img{display:block;border:1px solid #999;background:#fff;max-width:100%;max-height:640px}\n"
    "figcaption{font-size:12px;color:#555;margin-top:4px}\n"
    "pre{flex:1;min-width:320px;margin:0;font-size:12px;line-height:1.35;white-space:pre-wrap}\n";

std::string fileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Joins the bare file names, as in "2. a.png, b.png". A stage without pictures holds the lines
// left over at the end, and its heading says so.
std::string heading(std::size_t number, const SessionStage& stage) {
    std::string names;
    for (const std::string& picture : stage.pictures) names += (names.empty() ? "" : ", ") + fileName(picture);
    return std::to_string(number) + ". " + (names.empty() ? std::string("after the last picture") : names);
}

}  // namespace

// Builds a new string, so the ampersand of an inserted entity is not escaped again: "a<b" becomes
// "a&lt;b". Both kinds of quote are replaced too, which lets the result stand inside an attribute.
std::string escapeHtml(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&#39;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

// Percent-encodes byte by byte: a space becomes "%20" and the two UTF-8 bytes C3 A9 become
// "%C3%A9". The slash stays plain because it separates folders.
std::string encodePathReference(std::string_view path) {
    static const char digits[] = "0123456789ABCDEF";
    std::string encoded;
    for (char c : path) {
        // Made unsigned first, since a negative char shifted right would index outside the digit
        // table.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                           byte == '-' || byte == '.' || byte == '_' || byte == '~' || byte == '/';
        if (plain) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += digits[byte >> 4];
            encoded += digits[byte & 0xF];
        }
    }
    return encoded;
}

std::string sessionPageHtml(const std::string& title, const std::vector<SessionStage>& stages) {
    std::string page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                       escapeHtml(title) + "</title>\n<style>\n" + kStyle + "</style>\n</head>\n<body>\n<h1>" +
                       escapeHtml(title) + "</h1>\n";
    // Numbers start at 1 and are used in both the section's id and its heading.
    std::size_t number = 0;
    for (const SessionStage& stage : stages) {
        ++number;
        page += "<section id=\"stage-" + std::to_string(number) + "\">\n<h2>" + escapeHtml(heading(number, stage)) +
                "</h2>\n<div class=\"stage\">\n";
        // Pictures and lines are each written only when present, so a stage with just one of them
        // gets no empty box.
        if (!stage.pictures.empty()) {
            page += "<div class=\"pictures\">\n";
            // The link needs the encoded path, while the alternative text and the caption show the
            // readable one and are only escaped.
            for (const std::string& picture : stage.pictures)
                page += "<figure><img src=\"" + escapeHtml(encodePathReference(picture)) + "\" alt=\"" +
                        escapeHtml(picture) + "\"><figcaption>" + escapeHtml(picture) + "</figcaption></figure>\n";
            page += "</div>\n";
        }
        if (!stage.lines.empty()) {
            page += "<pre>";
            for (const std::string& line : stage.lines) page += escapeHtml(line) + "\n";
            page += "</pre>\n";
        }
        page += "</div>\n</section>\n";
    }
    page += "</body>\n</html>\n";
    return page;
}

// Returns false with `error` set when the path cannot be made absolute or the page cannot be
// written. The message repeats the path as the caller gave it.
bool writeSessionPage(const std::string& path, const SessionRecord& record, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code failed;
    const fs::path file = fs::absolute(fs::path(path), failed);
    if (failed) {
        error = "cannot place the page \"" + path + "\"";
        return false;
    }
    // A local list, so rewriting the picture paths below leaves the record unchanged.
    std::vector<SessionStage> stages = record.stages();
    // Browsers resolve links from the page's folder, not from the working directory. For a page in
    // /out, the picture /out/img/a.png becomes "img/a.png" and /pics/a.png becomes
    // "../pics/a.png". Both sides are normalised first because the comparison is purely textual.
    for (SessionStage& stage : stages)
        for (std::string& picture : stage.pictures)
            picture = fs::absolute(fs::path(picture), failed).lexically_normal().lexically_relative(
                file.parent_path().lexically_normal()).generic_string();
    // A failure here is not reported separately: the file then cannot be opened, and the check
    // after the flush catches it.
    fs::create_directories(file.parent_path(), failed);
    std::ofstream out(file, std::ios::binary);
    // The title is the file name without its extension, so "round.html" is titled "round".
    out << sessionPageHtml(file.stem().string(), stages);
    // Flushing before the test brings out write errors that buffering would otherwise hide until
    // the stream closes.
    if (!out.flush()) {
        error = "cannot write \"" + path + "\"";
        return false;
    }
    return true;
}

}  // namespace host
