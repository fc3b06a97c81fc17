#include "tavo/text.h"

namespace tavo {

orsa::BasicString term_string(const TermPair& pair, int index) {
    const char16_t* text = index == 0 ? pair.english : index == 1 ? pair.russian : nullptr;
    return text ? orsa::BasicString(text) : orsa::BasicString();
}

orsa::BasicString widen(const char* ascii) {
    orsa::BasicString out;
    if (!ascii) return out;
    std::size_t n = 0;
    while (ascii[n]) ++n;
    char16_t* units = out.appendUninitialized(n);
    for (std::size_t i = 0; i < n; ++i) units[i] = static_cast<unsigned char>(ascii[i]);
    return out;
}

bool is_space(char16_t u) noexcept {
    if (u == u' ' || (u >= u'\t' && u <= u'\r')) return true;
    if (u == 0x00A0 || u == 0x1680 || u == 0x2028 || u == 0x2029 || u == 0x202F || u == 0x205F || u == 0x3000)
        return true;
    return u >= 0x2000 && u <= 0x200A;
}

int compare(const char16_t* a, std::size_t lengthA, const char16_t* b, std::size_t lengthB) noexcept {
    std::size_t n = lengthA < lengthB ? lengthA : lengthB;
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    if (lengthA == lengthB) return 0;
    return lengthA < lengthB ? -1 : 1;
}

orsa::BasicString string_ito(long long value, int radix) {
    if (radix < 2 || radix > 36) return {};
    // Worked on the magnitude as unsigned, so the most negative value has one too.
    unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                             : static_cast<unsigned long long>(value);
    char16_t digits[66];
    std::size_t n = 0;
    do {
        const unsigned digit = static_cast<unsigned>(magnitude % static_cast<unsigned>(radix));
        digits[n++] = static_cast<char16_t>(digit < 10 ? u'0' + digit : u'a' + (digit - 10));
        magnitude /= static_cast<unsigned>(radix);
    } while (magnitude != 0);
    if (value < 0) digits[n++] = u'-';
    orsa::BasicString out;
    char16_t* units = out.appendUninitialized(n);
    for (std::size_t i = 0; i < n; ++i) units[i] = digits[n - 1 - i];
    return out;
}

orsa::BasicString string_printf(const orsa::BasicString& format, const orsa::BasicString& argument) {
    const std::u16string_view whole = format.view();
    orsa::BasicString out;
    bool used = false;
    for (std::size_t at = 0; at < whole.size(); ++at) {
        if (whole[at] == u'%' && at + 1 < whole.size()) {
            if (whole[at + 1] == u'%') {
                out.append(u"%", 1);
                ++at;
                continue;
            }
            if (whole[at + 1] == u's' && !used) {
                out.append(argument);
                used = true;
                ++at;
                continue;
            }
        }
        out.append(whole.data() + at, 1);
    }
    return out;
}

orsa::BasicString replace_all(const orsa::BasicString& text, const orsa::BasicString& pattern,
                              const orsa::BasicString& replacement) {
    const std::u16string_view whole = text.view();
    const std::u16string_view what = pattern.view();
    if (what.empty()) return text;
    orsa::BasicString out;
    std::size_t from = 0;
    for (std::size_t at = whole.find(what); at != std::u16string_view::npos; at = whole.find(what, from)) {
        out.append(whole.data() + from, at - from);
        out.append(replacement);
        from = at + what.size();
    }
    out.append(whole.data() + from, whole.size() - from);
    return out;
}

}  // namespace tavo
