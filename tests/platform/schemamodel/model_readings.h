// Readable texts of model values, so that a reading can be compared and shown.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "schemamodel/interfaces.h"
#include "tavo/url.h"
#include "tavo/value.h"

namespace model_test {

inline std::string text(const orsa::BasicString& s) { return '"' + orsa::toUtf8(s) + '"'; }
inline std::string text(const GUID& g) { return com::toString(g); }
inline std::string text(const tavo::Rect& r) {
    std::ostringstream o;
    o << '[' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << ']';
    return o.str();
}
inline std::string text(const tavo::Point& p) { return '(' + std::to_string(p.x) + ',' + std::to_string(p.y) + ')'; }
inline std::string text(const tavo::Size& s) { return std::to_string(s.cx) + 'x' + std::to_string(s.cy); }
inline std::string text(const tavo::LocalWString& s) {
    std::string t = "{";
    for (const auto& [language, value] : s.entries()) t += text(language) + ':' + text(value) + ' ';
    return t + '}';
}
inline std::string text(const tavo::Color& c) {
    return "colour(" + std::to_string(c.kind) + ',' + std::to_string(c.rgb) + ',' + text(c.styleId.group) + ',' +
           std::to_string(c.styleId.number) + ')';
}
inline std::string text(const tavo::Font& f) {
    std::ostringstream o;
    o << "font(" << f.kind << ',' << f.value << ',' << text(f.faceName) << ',' << f.height << ',' << f.weight << ','
      << f.italic << f.underline << f.strikeOut << ',' << f.flags << ')';
    return o.str();
}
inline std::string text(const tavo::TqLine& l) { return "line(" + std::to_string(l.type) + ',' + std::to_string(l.width) + ')'; }
inline std::string text(const tavo::TqPicture& p) { return "picture(" + orsa::toUtf8(p.url().text()) + ')'; }
inline std::string text(const tavo::Value& v) {
    if (v.isBoolean()) return v.getBoolean() ? "true" : "false";
    if (v.isNumber()) {
        std::ostringstream o;
        o << v.getNumber();
        return o.str();
    }
    if (v.isString()) return text(v.getString());
    return v.isObject() ? "object" : "empty";
}
inline std::string text(const tavo::TypeDomainPattern& p) {
    std::string t = "types{";
    for (const auto& g : p.types) t += text(g) + ' ';
    return t + '}';
}
inline std::string text(const schemamodel::LineBeginAnchor& a) {
    return "anchor(" + std::to_string(a.itemId) + ',' + std::to_string(a.branch) + ')';
}
inline std::string text(const schemamodel::LineMarker& m) {
    return "marker(" + text(m.first) + text(m.second) + std::to_string(m.segmentIndex) + ')';
}
inline std::string text(const schemamodel::SwitchTransition& t) {
    return "transition(" + text(t.title) + text(t.backColor) + ')';
}
template <class T>
std::string text(const std::vector<T>& items) {
    std::string t = "[";
    for (const auto& item : items) t += text(item) + ' ';
    return t + ']';
}
inline std::string text(bool b) { return b ? "true" : "false"; }
inline std::string text(std::int32_t n) { return std::to_string(n); }
inline std::string text(double d) {
    std::ostringstream o;
    o.precision(17);
    o << d;
    return o.str();
}

}  // namespace model_test
