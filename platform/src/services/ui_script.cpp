// The answer queue and the log of the scripted user-interface service.
#include "services/ui_script.h"

#include <charconv>

namespace platform {
namespace {

struct ButtonWord {
    const char* word;
    UIAnswer::Kind kind;
};
// Matching is exact and case-sensitive: "yes" is a button word, "Yes" is not.
constexpr ButtonWord kButtonWords[] = {{"yes", UIAnswer::Kind::yes},
                                       {"no", UIAnswer::Kind::no},
                                       {"cancel", UIAnswer::Kind::cancel},
                                       {"ok", UIAnswer::Kind::ok}};

// Splits at runs of blanks and tabs. The views point into the caller's text, so they must not
// outlive it.
std::vector<std::string_view> splitWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        // Trailing blanks leave an empty last word, which is dropped here.
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// Accepts a word only when all of it is a decimal number in range. "12" gives 12, while "12x",
// "+5" and an overflowing number fail; a minus sign is allowed, so callers check the range
// themselves.
bool readInt(std::string_view word, std::int32_t& out) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size();
}

// Lets parse() report and return in one statement; a null error pointer just drops the reason.
std::optional<UIAnswer> fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return std::nullopt;
}

}  // namespace

// "OK" gives 1 and "Cancel" gives 2, in these two spellings each; other text must be a whole
// number, so "7" gives 7. Anything else, an empty button included, gives -1, which parse() treats
// as an error.
std::int32_t FormAnswer::endCode() const {
    if (button == "OK" || button == "ok") return 1;
    if (button == "Cancel" || button == "cancel") return 2;
    std::int32_t code = 0;
    return readInt(button, code) ? code : -1;
}

UIAnswer UIAnswer::button(Kind kind) {
    UIAnswer a;
    a.kind = kind;
    return a;
}

UIAnswer UIAnswer::file(std::string path) {
    UIAnswer a;
    a.kind = Kind::file;
    a.path = std::move(path);
    return a;
}

UIAnswer UIAnswer::color(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    UIAnswer a;
    a.kind = Kind::color;
    a.rgb[0] = r;
    a.rgb[1] = g;
    a.rgb[2] = b;
    return a;
}

UIAnswer UIAnswer::line(std::int32_t number) {
    UIAnswer a;
    a.kind = Kind::line;
    a.number = number;
    return a;
}

UIAnswer UIAnswer::border(std::int32_t number) {
    UIAnswer a;
    a.kind = Kind::border;
    a.number = number;
    return a;
}

// Stores the numbers as given; the check against negative ones is in parse().
UIAnswer UIAnswer::printRange(std::int32_t fromPage, std::int32_t toPage, std::int32_t copies) {
    UIAnswer a;
    a.kind = Kind::print;
    a.fromPage = fromPage;
    a.toPage = toPage;
    a.copies = copies;
    return a;
}

UIAnswer UIAnswer::formEnd(std::string button, std::vector<std::pair<std::string, std::string>> fields) {
    UIAnswer a;
    a.kind = Kind::form;
    a.form.button = std::move(button);
    a.form.fields = std::move(fields);
    return a;
}

// Writes the answer in the words that parse() reads, for logs and for the reason when an answer
// does not fit. The dialog code relies on the "color " prefix being six characters long.
std::string UIAnswer::describe() const {
    switch (kind) {
        case Kind::yes: return "yes";
        case Kind::no: return "no";
        case Kind::cancel: return "cancel";
        case Kind::ok: return "ok";
        case Kind::file: return "file " + path;
        case Kind::color:
            return "color " + std::to_string(rgb[0]) + ' ' + std::to_string(rgb[1]) + ' ' + std::to_string(rgb[2]);
        case Kind::line: return "line " + std::to_string(number);
        case Kind::border: return "border " + std::to_string(number);
        case Kind::print:
            return "print from " + std::to_string(fromPage) + " to " + std::to_string(toPage) + " copies " +
                   std::to_string(copies);
        case Kind::form: {
            std::string text = "form " + form.button;
            for (auto& [name, value] : form.fields) text += ' ' + name + '=' + value;
            return text;
        }
    }
    return {};
}

// The first word selects the form of the rest. On failure the result is empty and *error, if
// given, holds the reason; on success *error is left untouched.
std::optional<UIAnswer> UIAnswer::parse(std::string_view words, std::string* error) {
    std::vector<std::string_view> w = splitWords(words);
    if (w.empty()) return fail(error, "an answer is missing");
    std::string_view head = w[0];
    for (const ButtonWord& b : kButtonWords)
        if (head == b.word) {
            if (w.size() != 1) return fail(error, '"' + std::string(head) + "\" takes nothing after it");
            return button(b.kind);
        }
    if (head == "file") {
        // The path is the rest of the line, so that it may hold blanks.
        std::size_t at = words.find("file") + 4;
        while (at < words.size() && (words[at] == ' ' || words[at] == '\t')) ++at;
        // Cut from the original text and not joined from the split words, so blanks inside the
        // path keep their number. Blanks at both ends are removed.
        std::string_view path = words.substr(at);
        while (!path.empty() && (path.back() == ' ' || path.back() == '\t')) path.remove_suffix(1);
        if (path.empty()) return fail(error, "\"file\" needs a path");
        return file(std::string(path));
    }
    if (head == "color") {
        std::int32_t c[3] = {};
        if (w.size() != 4) return fail(error, "\"color\" needs three numbers R G B");
        for (int i = 0; i < 3; ++i)
            if (!readInt(w[static_cast<std::size_t>(i) + 1], c[i]) || c[i] < 0 || c[i] > 255)
                return fail(error, "colour parts are numbers from 0 to 255");
        // The narrowing loses nothing, because the loop above let only 0 to 255 through.
        return color(static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]), static_cast<std::uint8_t>(c[2]));
    }
    if (head == "line" || head == "border") {
        std::int32_t n = 0;
        if (w.size() != 2 || !readInt(w[1], n)) return fail(error, '"' + std::string(head) + "\" needs one number");
        return head == "line" ? line(n) : border(n);
    }
    if (head == "print") {
        // The defaults stand for whatever is not named: "print copies 2" gives pages 0 to 0 and 2
        // copies.
        UIAnswer a = printRange(0, 0, 1);
        // Walks keyword and number pairs, so their order is free and a repeated keyword takes the
        // last number. An odd word at the end has no number and fails.
        for (std::size_t i = 1; i < w.size(); i += 2) {
            std::int32_t n = 0;
            if (i + 1 >= w.size() || !readInt(w[i + 1], n) || n < 0)
                return fail(error, "\"print\" takes \"from N\", \"to N\" and \"copies N\"");
            if (w[i] == "from") a.fromPage = n;
            else if (w[i] == "to") a.toPage = n;
            else if (w[i] == "copies") a.copies = n;
            else return fail(error, "\"print\" takes \"from N\", \"to N\" and \"copies N\"");
        }
        return a;
    }
    if (head == "form") {
        if (w.size() < 2) return fail(error, "\"form\" needs a button");
        UIAnswer a = formEnd(std::string(w[1]));
        // Checked before the fields are read, so an answer such as "form Maybe" is refused here
        // and not when the form is run.
        if (a.form.endCode() < 0) return fail(error, "a form ends with OK, Cancel or an end code");
        for (std::size_t i = 2; i < w.size(); ++i) {
            // The first equals sign divides the field: "a=b=c" is field "a" with value "b=c", and
            // "a=" is an empty value. Words are split at blanks, so neither part can hold one.
            std::size_t eq = w[i].find('=');
            if (eq == std::string_view::npos || eq == 0)
                return fail(error, "form fields are written name=value");
            a.form.fields.emplace_back(std::string(w[i].substr(0, eq)), std::string(w[i].substr(eq + 1)));
        }
        return a;
    }
    return fail(error, "unknown answer \"" + std::string(head) + "\"");
}

// Removes and returns the oldest answer, or returns nothing when the queue is empty. A caller that
// must test the answer first looks at it with peek().
std::optional<UIAnswer> UIScript::take() {
    if (answers_.empty()) return std::nullopt;
    // Moved out before the pop, which destroys the queue's own element.
    UIAnswer a = std::move(answers_.front());
    answers_.pop_front();
    return a;
}

// The entry is stored before the listener runs, so a listener that reads the log finds it there.
void UILog::write(std::string kind, std::string text) {
    entries_.push_back({std::move(kind), std::move(text)});
    // A copy, so that a listener that writes to the log itself cannot invalidate it.
    if (listener_) listener_(UILogEntry(entries_.back()));
}

std::vector<std::string> UILog::lines() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const UILogEntry& e : entries_) out.push_back(e.line());
    return out;
}

// Keeps the order of writing among the entries of the wanted kind; the kind must match exactly.
std::vector<std::string> UILog::lines(std::string_view kind) const {
    std::vector<std::string> out;
    for (const UILogEntry& e : entries_)
        if (e.kind == kind) out.push_back(e.line());
    return out;
}

}  // namespace platform
