/*
 * Turns script text into a list of actions, checking each line against a table of the arguments
 * its action word takes. A line is cut at its comment, split into words and looked up by the first
 * one; the pattern's letters then consume the rest from left to right. Quoted words keep their
 * opening quote as a marker until the pattern is applied, so that quoted and bare words can be
 * told apart. The first line that does not fit ends the parse with a SessionError, while limits
 * such as a positive window size are left to the code that runs the action.
 */
#include "SessionScript.h"

#include <cctype>
#include <charconv>
#include <map>
#include <sstream>

namespace host {
namespace {

// How each action's arguments look. Letters: n a number, m the optional modifiers,
// w a word, o the optional word "plain", p a path or rest-of-line text, q a quoted
// text, r the rest as written (a quoted text keeps its leading quote), ... the rest
// as words.
struct Shape {
    // Besides the letters above, k is a key name, c a chord such as Ctrl+Z, g a command group with
    // its number, n* one or more numbers and [at nn] an optional screen offset.
    const char* arguments;
};

// The keys also decide which action words exist: parseSession refuses a name that is not here, so
// at() in parseArguments finds its entry. A new action needs an entry here as well as code that
// carries it out.
const std::map<std::string, Shape, std::less<>>& shapes() {
    static const std::map<std::string, Shape, std::less<>> table = {
        {"window", {"nn[at nn]o"}},  {"dpi", {"n"}},         {"mode", {"w"}},         {"readonly", {"w"}},
        {"open", {"p"}},            {"select", {"n*"}},     {"press", {"nnm"}},      {"move", {"nnm"}},
        {"release", {"nnm"}},       {"click", {"nnm"}},     {"dblclick", {"nnm"}},   {"rpress", {"nnm"}},
        {"rrelease", {"nnm"}},      {"rclick", {"nnm"}},    {"mpress", {"nnm"}},     {"mmove", {"nnm"}},
        {"mrelease", {"nnm"}},      {"wheel", {"nnnm"}},    {"keydown", {"km"}},     {"keyup", {"km"}},
        {"key", {"c"}},             {"type", {"q"}},        {"capture-lost", {""}},  {"focus-lost", {""}},
        {"focus", {""}},            {"command", {"g..."}},  {"state", {"g"}},        {"answer", {"..."}},
        {"tick", {"n"}},            {"wait", {"n"}},        {"dump", {""}},          {"render", {"p"}},
        {"print", {"p..."}},        {"save", {"p"}},        {"settings", {""}},
        {"script", {"wwr"}},        {"document", {"r"}},
        {"current", {"w"}},         {"show-location", {"w"}},
        {"clipboard", {"r"}},       {"cancel", {"w"}},
        {"printer", {"p..."}},      {"printers", {"w"}},
        {"page", {"p"}},
    };
    return table;
}

// Splits at white space outside double quotes. A quoted word loses its closing quote but keeps the
// opening one: "a b" c gives "a b and c. No word returned is empty, not even for "", and
// parseArguments relies on that when it looks at a word's first character.
std::vector<std::string> splitWords(const std::string& text, int line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i >= text.size()) break;
        if (text[i] == '"') {
            std::string word = "\"";
            ++i;
            bool closed = false;
            while (i < text.size()) {
                // The character after a backslash is taken as it is, so \" does not end the text,
                // \n is just n, and a backslash in a quoted path must be doubled.
                if (text[i] == '\\' && i + 1 < text.size()) {
                    word += text[i + 1];
                    i += 2;
                } else if (text[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    word += text[i++];
                }
            }
            if (!closed) throw SessionError(line, "a quoted text is not closed");
            words.push_back(word);
        } else {
            // A bare word runs to the next white space; a quote in the middle of it is an ordinary
            // character here.
            std::size_t start = i;
            while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
            words.push_back(text.substr(start, i - start));
        }
    }
    return words;
}

// The whole word has to be used up: "12" and "-3" pass, "12px", "+3" and a value beyond 64 bits do
// not. After false, out may hold nothing useful or just a leading part, such as the 12 of "12px".
bool toNumber(const std::string& word, std::int64_t& out) {
    if (word.empty()) return false;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
    return error == std::errc() && end == word.data() + word.size();
}

std::int64_t number(const std::string& word, int line, const char* what) {
    std::int64_t n;
    if (!toNumber(word, n)) throw SessionError(line, std::string("expected ") + what + ", found \"" + word + "\"");
    return n;
}

// Zero stands for "not a modifier", as no modifier has that value. Only lower case matches:
// parseChord lowers its parts first, parseArguments does not, so "click 5 5 Shift" is refused.
std::uint32_t modifierOf(const std::string& word) {
    if (word == "shift") return kModShift;
    if (word == "ctrl") return kModCtrl;
    if (word == "alt") return kModAlt;
    return 0;
}

// "Ctrl+Shift+Z" into its modifiers and key.
void parseChord(const std::string& chord, SessionAction& action) {
    std::string rest = chord;
    // Each pass takes off the part before the first plus: Ctrl+Shift+Z gives Ctrl, then Shift, and
    // leaves Z as the key. A plus in last place ends the loop, so Ctrl++ looks for a key named "+"
    // and fails; the name to write is Plus.
    for (;;) {
        auto plus = rest.find('+');
        if (plus == std::string::npos || plus + 1 == rest.size()) break;
        std::string part = rest.substr(0, plus);
        for (auto& c : part) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::uint32_t m = modifierOf(part);
        if (!m) throw SessionError(action.line, "unknown modifier \"" + rest.substr(0, plus) + "\"");
        action.modifiers |= m;
        rest = rest.substr(plus + 1);
    }
    action.virtualKey = virtualKeyOf(rest);
    if (!action.virtualKey) throw SessionError(action.line, "unknown key \"" + rest + "\"");
}

void parseArguments(SessionAction& action, const std::vector<std::string>& args) {
    const std::string pattern = shapes().at(action.name).arguments;
    const int line = action.line;
    // The next argument to take, while p walks the pattern. "click 10 20 ctrl" against nnm gives
    // the numbers 10 and 20 and the modifier bit 2.
    std::size_t a = 0;
    auto need = [&](const char* what) -> const std::string& {
        if (a >= args.size()) throw SessionError(line, "\"" + action.name + "\" needs " + what);
        return args[a++];
    };
    for (std::size_t p = 0; p < pattern.size(); ++p) {
        char c = pattern[p];
        if (c == 'n') {
            if (p + 1 < pattern.size() && pattern[p + 1] == '*') {
                while (a < args.size()) action.numbers.push_back(number(args[a++], line, "an item id"));
                if (action.numbers.empty()) throw SessionError(line, "\"select\" needs at least one item id");
                ++p;
            } else {
                action.numbers.push_back(number(need("a number"), line, "a number"));
            }
        } else if (c == '[') {
            // "[at nn]": an optional screen offset.
            if (a < args.size() && args[a] == "at") {
                ++a;
                action.words.push_back("at");
                action.numbers.push_back(number(need("the screen x"), line, "a number"));
                action.numbers.push_back(number(need("the screen y"), line, "a number"));
            }
            // Goes to the closing bracket whether or not the offset was given, so the letters
            // inside are not read as required numbers.
            p = pattern.find(']', p);
        } else if (c == 'o') {
            // "plain": the session drives a plain test window, not the control.
            if (a < args.size() && args[a] == "plain") action.words.push_back(args[a++]);
        } else if (c == 'm') {
            // Takes everything that is left, so m must come last in a pattern. The order is free:
            // "keydown A repeat 3 shift" and "keydown A shift repeat 3" give the same action.
            while (a < args.size()) {
                if (args[a] == "repeat" && action.name == "keydown") {
                    ++a;
                    std::int64_t n = number(need("a repeat count"), line, "a repeat count");
                    if (n < 0) throw SessionError(line, "a repeat count cannot be negative");
                    action.repeat = static_cast<std::uint32_t>(n);
                    continue;
                }
                std::uint32_t m = modifierOf(args[a]);
                if (!m) throw SessionError(line, "unexpected \"" + args[a] + "\" (modifiers are shift, ctrl, alt)");
                action.modifiers |= m;
                ++a;
            }
        } else if (c == 'w') {
            action.words.push_back(need("a word"));
        } else if (c == 'p') {
            const std::string& path = need("a path");
            action.text = path[0] == '"' ? path.substr(1) : path;
        } else if (c == 'q') {
            const std::string& text = need("a quoted text");
            if (text[0] != '"') throw SessionError(line, "\"type\" needs its text in double quotes");
            // An empty pair of quotes arrives as the marker alone and gives an empty text, which
            // is accepted.
            action.text = text.substr(1);
        } else if (c == 'k') {
            const std::string& key = need("a key");
            action.virtualKey = virtualKeyOf(key);
            if (!action.virtualKey) throw SessionError(line, "unknown key \"" + key + "\"");
        } else if (c == 'c') {
            parseChord(need("a key such as Ctrl+Z"), action);
        } else if (c == 'g') {
            // A command: own, std or a group GUID, then its number.
            action.words.push_back(need("a command group (own, std or a GUID)"));
            action.numbers.push_back(number(need("a command number"), line, "a command number"));
        } else if (c == 'r') {
            // The rest as written: a quoted text keeps its leading quote.
            while (a < args.size()) action.words.push_back(args[a++]);
        } else if (c == '.') {
            // Words that read as numbers are stored in both lists. After "command own 5", the rest
            // 12 "abc" adds 12 to the numbers, 12 and abc to the words, and makes abc the text. A
            // quoted number is not counted as one, since its marker stops toNumber.
            while (a < args.size()) {
                std::int64_t n;
                if (toNumber(args[a], n)) action.numbers.push_back(n);
                // The first quoted word is the action's text as well (a command's value).
                if (args[a][0] == '"' && action.text.empty()) action.text = args[a].substr(1);
                action.words.push_back(args[a][0] == '"' ? args[a].substr(1) : args[a]);
                ++a;
            }
            // Passes the other two dots of the pattern.
            p += 2;
        }
    }
    // Catches what no letter took: "dpi 96 120" fails at 120.
    if (a < args.size()) throw SessionError(line, "unexpected \"" + args[a] + "\" after \"" + action.name + "\"");
    // Three dots accept no words at all, so an empty answer has to be refused separately.
    if (action.name == "answer" && action.words.empty()) throw SessionError(line, "\"answer\" needs what to answer");
}

}  // namespace

// Names in the table must be spelled exactly. A single letter may be in either case, because its
// virtual-key code is its upper-case ASCII code: "a" and "A" both give 0x41.
std::uint32_t virtualKeyOf(const std::string& name) {
    static const std::map<std::string, std::uint32_t> keys = {
        {"Backspace", 0x08}, {"Tab", 0x09},    {"Enter", 0x0D}, {"Return", 0x0D}, {"Shift", 0x10}, {"Ctrl", 0x11},
        {"Alt", 0x12},       {"Escape", 0x1B}, {"Esc", 0x1B},   {"Space", 0x20},  {"PageUp", 0x21}, {"PageDown", 0x22},
        {"End", 0x23},       {"Home", 0x24},   {"Left", 0x25},  {"Up", 0x26},     {"Right", 0x27}, {"Down", 0x28},
        {"Insert", 0x2D},    {"Delete", 0x2E}, {"Plus", 0xBB},  {"Minus", 0xBD},
    };
    auto it = keys.find(name);
    if (it != keys.end()) return it->second;
    if (name.size() == 1) {
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<std::uint32_t>(c);
    }
    // F5 gives 0x70 + 5 - 1 = 0x74. A lone "F" has already returned as the letter key.
    if (name.size() >= 2 && name[0] == 'F') {
        std::int64_t n;
        if (toNumber(name.substr(1), n) && n >= 1 && n <= 24) return static_cast<std::uint32_t>(0x70 + n - 1);
    }
    return 0;
}

std::vector<SessionAction> parseSession(const std::string& script) {
    std::vector<SessionAction> actions;
    std::istringstream in(script);
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        // Counted before blank and comment lines are passed over, so the numbers in errors match
        // the script's own lines.
        ++line;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        // A `#` outside quotes starts a comment. Inside quotes a backslash takes the
        // next character as it is, as the word splitter reads it.
        bool quoted = false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (quoted && text[i] == '\\' && i + 1 < text.size()) {
                ++i;
                continue;
            }
            if (text[i] == '"') quoted = !quoted;
            // A name with # in it needs quotes: save a#1 is cut to save a, while save "a#1" stays
            // whole.
            if (text[i] == '#' && !quoted) {
                text.resize(i);
                break;
            }
        }
        std::vector<std::string> words = splitWords(text, line);
        if (words.empty()) continue;
        SessionAction action;
        action.line = line;
        action.name = words[0];
        if (!shapes().count(action.name)) throw SessionError(line, "unknown action \"" + action.name + "\"");
        parseArguments(action, std::vector<std::string>(words.begin() + 1, words.end()));
        actions.push_back(std::move(action));
    }
    return actions;
}

}  // namespace host
