/*
 * Parses one session line into a printer entry and installs it in the shared printer list, or
 * empties that list. The words after the name are read left to right, each keyword taking the
 * words that belong to it, over defaults from the recording GDI. The list is touched only after
 * the whole line has been read and checked, so a refused line leaves it as it was and explains
 * itself in the reason.
 */
#include "PrinterActions.h"

#include <charconv>

#include "gdi/recording_gdi.h"
#include "orsa/string.h"
#include "pelta/printing.h"

namespace host {
namespace {

// The whole word must be a number: "12x" stops before the end and is refused, as are an empty word
// and a value too large for int.
bool toInt(const std::string& word, int& value) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size();
}

// "9:A4" into a code and a name.
bool toChoice(const std::string& word, pelta::PrinterChoice& choice) {
    // Splits at the first colon, so a name may hold further colons. The range check keeps the cast
    // to SHORT from changing the code.
    const std::size_t colon = word.find(':');
    int id = 0;
    if (colon == std::string::npos || !toInt(word.substr(0, colon), id) || id < -32768 || id > 32767) return false;
    choice.id = static_cast<SHORT>(id);
    choice.name = std::u16string(orsa::fromUtf8(word.substr(colon + 1)).view());
    return true;
}

}  // namespace

bool performPrinterLine(const SessionAction& action, SessionLog& log, std::string& reason) {
    pelta::Printers& printers = pelta::Printers::instance();
    if (action.name == "printers") {
        if (action.words.size() != 1 || action.words[0] != "none") {
            reason = "\"printers\" takes \"none\"";
            return false;
        }
        printers.clear();
        log.write("printer", "no printers");
        return true;
    }
    if (action.text.empty()) {
        reason = "\"printer\" needs a name";
        return false;
    }
    pelta::PrinterEntry entry;
    entry.name = std::u16string(orsa::fromUtf8(action.text).view());
    bool isDefault = false;
    int dpi = platform::RecordingGdi::kPrinterDpi;
    int width = platform::RecordingGdi::kPrinterPhysicalWidth;
    int height = platform::RecordingGdi::kPrinterPhysicalHeight;
    int offsetX = platform::RecordingGdi::kPrinterMargin;
    int offsetY = platform::RecordingGdi::kPrinterMargin;
    const auto& w = action.words;
    // Reads the numbers after a keyword and leaves `at` on the last one, so the loop's own step
    // lands on the next keyword. With "page 2480 3508 default", `at` goes from 0 to 2 and the loop
    // continues at 3.
    const auto numbers = [&](std::size_t& at, int count, int* out, const char* what) {
        for (int i = 0; i < count; ++i) {
            if (at + 1 >= w.size() || !toInt(w[at + 1], out[i]) || out[i] < 0) {
                reason = std::string("\"") + what + "\" needs " + std::to_string(count) + " number(s) from 0 up";
                return false;
            }
            ++at;
        }
        return true;
    };
    for (std::size_t at = 0; at < w.size(); ++at) {
        const std::string& word = w[at];
        if (word == "default") {
            isDefault = true;
        } else if (word == "dpi") {
            if (!numbers(at, 1, &dpi, "dpi")) return false;
        } else if (word == "page") {
            int size[2];
            if (!numbers(at, 2, size, "page")) return false;
            width = size[0];
            height = size[1];
        } else if (word == "offset") {
            int offsets[2];
            if (!numbers(at, 2, offsets, "offset")) return false;
            offsetX = offsets[0];
            offsetY = offsets[1];
        } else if (word == "papers" || word == "bins") {
            auto& choices = word == "papers" ? entry.papers : entry.bins;
            // A repeated keyword replaces its earlier list instead of adding to it.
            choices.clear();
            pelta::PrinterChoice choice;
            // The first word that is not CODE:NAME ends the list without being consumed, and the
            // outer loop then reads it as a keyword.
            while (at + 1 < w.size() && toChoice(w[at + 1], choice)) {
                choices.push_back(choice);
                ++at;
            }
        } else if (word == "no-bins") {
            entry.bins.clear();
        } else if (word == "no-papers") {
            entry.capabilitiesAvailable = false;
        } else if (word == "no-defaults") {
            entry.defaultsAvailable = false;
        } else {
            reason = "unknown printer word \"" + word + "\"";
            return false;
        }
    }
    // The offset applies to both sides: a width of 100 with an offset of 50 leaves nothing and is
    // refused, while 49 leaves 2 pixels. A zero DPI passes the number reader, so it is stopped
    // here before the division below.
    if (dpi == 0 || 2 * offsetX >= width || 2 * offsetY >= height) {
        reason = "a printer needs a DPI and a printable area inside its page";
        return false;
    }
    entry.caps = platform::GdiDeviceCaps::printer(dpi, width, height, offsetX);
    // The vertical offset on its own: the printable height follows it.
    entry.caps.set(PHYSICALOFFSETY, offsetY);
    entry.caps.set(VERTRES, height - 2 * offsetY);
    // Printable height in millimetres, rounded to nearest: 3508 pixels with an offset of 50 at 300
    // DPI gives 3408 * 25.4 / 300 = 288.54, stored as 289.
    entry.caps.set(VERTSIZE, static_cast<int>((height - 2 * offsetY) * 25.4 / dpi + 0.5));
    printers.install(entry, isDefault);
    // Asks the list after the install, so the log shows its actual default and not just whether
    // the word was given.
    log.write("printer", action.text + (printers.isDefault(entry) ? " (default)" : ""));
    return true;
}

}  // namespace host
