/*
 * Writes small values to a list stream and reads them back, in pairs of functions that have to
 * agree on field order and width. Records with fixed fields are read field by field and closed
 * with finishList. Lists of varying length store no count and are read until the stream reports
 * their end. Colours and fonts are left to the tavo stream functions. Nothing is kept between
 * calls except the stream's position, so values must be read in the order they were written.
 */
#include "stored_values.h"

#include <cstdint>
#include <iterator>

namespace schemamodel::stored {

namespace {
// Type tags of a stored tavo::Value.
enum ValueTag : std::uint8_t { kEmptyValue = 0, kBooleanValue = 1, kNumberValue = 2, kStringValue = 3 };
}  // namespace

// The order left, top, right, bottom is the stored format; changing it here without readRect would
// swap edges silently, since all four are plain integers.
void writeRect(tavo::ListOutStream& out, const tavo::Rect& rect) {
    out.putBeginOfList();
    out.put(rect.left);
    out.put(rect.top);
    out.put(rect.right);
    out.put(rect.bottom);
    out.putEndOfList();
}

tavo::Rect readRect(tavo::ListInStream& in) {
    in.getBeginOfList();
    tavo::Rect rect;
    rect.left = in.getInt32();
    rect.top = in.getInt32();
    rect.right = in.getInt32();
    rect.bottom = in.getInt32();
    in.finishList();
    return rect;
}

void writePoint(tavo::ListOutStream& out, const tavo::Point& point) {
    out.putBeginOfList();
    out.put(point.x);
    out.put(point.y);
    out.putEndOfList();
}

tavo::Point readPoint(tavo::ListInStream& in) {
    in.getBeginOfList();
    tavo::Point point;
    point.x = in.getInt32();
    point.y = in.getInt32();
    in.finishList();
    return point;
}

void writePoints(tavo::ListOutStream& out, const std::vector<tavo::Point>& points) {
    out.putBeginOfList();
    // Each point is a list of its own inside the outer one, which is what lets readPoints use
    // readPoint unchanged.
    for (const auto& p : points) writePoint(out, p);
    out.putEndOfList();
}

std::vector<tavo::Point> readPoints(tavo::ListInStream& in) {
    in.getBeginOfList();
    // Points are gathered here first, so that a list of the usual length is
    // allocated once, at its size.
    tavo::Point gathered[16];
    std::size_t held = 0;
    std::vector<tavo::Point> points;
    while (!in.atEndOfList()) {
        // The buffer is emptied only when another point follows. Exactly 16 points therefore stay
        // in it and need one allocation, while 20 points go over as 16 and then 4.
        if (held == std::size(gathered)) {
            points.insert(points.end(), gathered, gathered + held);
            held = 0;
        }
        gathered[held++] = readPoint(in);
    }
    in.getEndOfList();
    // An empty `points` means the buffer was never emptied, so it holds the whole list, possibly
    // with no points at all.
    if (points.empty()) return std::vector<tavo::Point>(gathered, gathered + held);
    points.insert(points.end(), gathered, gathered + held);
    return points;
}

void writeLocal(tavo::ListOutStream& out, const tavo::LocalWString& text) {
    out.putBeginOfList();
    // Language and text are written as a flat run of alternating strings, so a reader has to take
    // them two at a time.
    for (const auto& [language, value] : text.entries()) {
        out.put(language);
        out.put(value);
    }
    out.putEndOfList();
}

tavo::LocalWString readLocal(tavo::ListInStream& in) {
    in.getBeginOfList();
    // Pairs are gathered here first, so that a text of a few languages is allocated
    // once, at its size; setString then keeps its rules (a later pair of a language
    // replaces an earlier one, an empty text removes it).
    tavo::LocalWString::Entry gathered[4];
    std::size_t held = 0;
    tavo::LocalWString text;
    while (!in.atEndOfList()) {
        if (held == std::size(gathered)) {
            // Earlier pairs go in before later ones are read, so the stored order still decides
            // which text of a repeated language stays.
            for (auto& [language, value] : gathered) text.setString(language, value);
            held = 0;
        }
        gathered[held].first = in.getString();
        gathered[held].second = in.getString();
        ++held;
    }
    in.getEndOfList();
    // This is an upper bound: repeated languages and empty texts leave fewer entries than
    // reserved.
    text.reserve(text.entries().size() + held);
    // Only the first `held` slots belong to this round; after an earlier emptying, the slots
    // behind them still contain old pairs.
    for (std::size_t i = 0; i < held; ++i) text.setString(gathered[i].first, gathered[i].second);
    return text;
}

void writeColor(tavo::ListOutStream& out, const tavo::Color& colour) { tavo::to_stream(out, colour); }

tavo::Color readColor(tavo::ListInStream& in) {
    tavo::Color colour;
    tavo::from_stream(in, colour);
    return colour;
}

void writeFont(tavo::ListOutStream& out, const tavo::Font& font) { tavo::to_stream(out, font); }

tavo::Font readFont(tavo::ListInStream& in) {
    tavo::Font font;
    tavo::from_stream(in, font);
    return font;
}

void writeLine(tavo::ListOutStream& out, const tavo::TqLine& line) {
    out.putBeginOfList();
    out.put(line.type);
    out.put(line.width);
    out.putEndOfList();
}

tavo::TqLine readLine(tavo::ListInStream& in) {
    in.getBeginOfList();
    tavo::TqLine line;
    line.type = in.getInt32();
    line.width = in.getInt32();
    in.finishList();
    return line;
}

// Only the address of the picture is stored, as protocol and path; no image data goes into the
// stream.
void writePicture(tavo::ListOutStream& out, const tavo::TqPicture& picture) {
    out.putBeginOfList();
    out.put(picture.url().protocol());
    out.put(picture.url().path());
    out.putEndOfList();
}

tavo::TqPicture readPicture(tavo::ListInStream& in) {
    in.getBeginOfList();
    // The two strings are read in separate statements because C++ does not fix the order in which
    // call arguments are evaluated, and the protocol comes first in the stream.
    orsa::BasicString protocol = in.getString();
    orsa::BasicString path = in.getString();
    in.finishList();
    return tavo::TqPicture(tavo::URL(protocol, path));
}

void writeValue(tavo::ListOutStream& out, const tavo::Value& value) {
    out.putBeginOfList();
    if (value.isBoolean()) {
        // The cast fixes the tag at one byte, the width readValue takes with getUInt8.
        out.put(static_cast<std::uint8_t>(kBooleanValue));
        out.put(value.getBoolean());
    } else if (value.isNumber()) {
        out.put(static_cast<std::uint8_t>(kNumberValue));
        out.put(value.getNumber());
    } else if (value.isString()) {
        out.put(static_cast<std::uint8_t>(kStringValue));
        out.put(value.getString());
    } else {
        // A value that is not a boolean, number or string is stored as the tag alone and comes
        // back empty.
        out.put(static_cast<std::uint8_t>(kEmptyValue));
    }
    out.putEndOfList();
}

tavo::Value readValue(tavo::ListInStream& in) {
    in.getBeginOfList();
    tavo::Value value;
    // The tag decides which field follows. The tag numbers are part of the stored format, so
    // renumbering them would make existing data read as the wrong kind.
    switch (in.getUInt8()) {
        case kBooleanValue: value = tavo::Value(in.getBool()); break;
        case kNumberValue: value = tavo::Value(in.getDouble()); break;
        case kStringValue: value = tavo::Value(in.getString()); break;
        default: break;  // empty, or a kind a newer writer knows: its fields are skipped
    }
    in.finishList();
    return value;
}

void writeGuids(tavo::ListOutStream& out, const std::vector<GUID>& ids) {
    out.putBeginOfList();
    for (const auto& id : ids) out.put(id);
    out.putEndOfList();
}

std::vector<GUID> readGuids(tavo::ListInStream& in) {
    in.getBeginOfList();
    std::vector<GUID> ids;
    while (!in.atEndOfList()) ids.push_back(in.getGuid());
    // The loop has already used up the items, so only the end mark is left to take.
    in.getEndOfList();
    return ids;
}

void writeStrings(tavo::ListOutStream& out, const std::vector<orsa::BasicString>& texts) {
    out.putBeginOfList();
    for (const auto& t : texts) out.put(t);
    out.putEndOfList();
}

std::vector<orsa::BasicString> readStrings(tavo::ListInStream& in) {
    in.getBeginOfList();
    // An empty list gives an empty vector, and empty strings inside a list keep their places.
    std::vector<orsa::BasicString> texts;
    while (!in.atEndOfList()) texts.push_back(in.getString());
    in.getEndOfList();
    return texts;
}

}  // namespace schemamodel::stored
