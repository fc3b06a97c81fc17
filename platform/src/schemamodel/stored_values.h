// How the model's value types are written to and read from a list stream. Every
// composite value is one list; a reader skips fields that a newer writer appended.
#pragma once

#include <vector>

#include "tavo/base_values.h"
#include "schemamodel/records.h"
#include "tavo/geometry.h"
#include "tavo/list_stream.h"
#include "tavo/local_string.h"
#include "tavo/url.h"
#include "tavo/value.h"

namespace schemamodel::stored {

void writeRect(tavo::ListOutStream& out, const tavo::Rect& rect);
tavo::Rect readRect(tavo::ListInStream& in);
void writePoint(tavo::ListOutStream& out, const tavo::Point& point);
tavo::Point readPoint(tavo::ListInStream& in);
void writePoints(tavo::ListOutStream& out, const std::vector<tavo::Point>& points);
std::vector<tavo::Point> readPoints(tavo::ListInStream& in);
void writeLocal(tavo::ListOutStream& out, const tavo::LocalWString& text);
tavo::LocalWString readLocal(tavo::ListInStream& in);
void writeColor(tavo::ListOutStream& out, const tavo::Color& colour);
tavo::Color readColor(tavo::ListInStream& in);
void writeFont(tavo::ListOutStream& out, const tavo::Font& font);
tavo::Font readFont(tavo::ListInStream& in);
void writeLine(tavo::ListOutStream& out, const tavo::TqLine& line);
tavo::TqLine readLine(tavo::ListInStream& in);
void writePicture(tavo::ListOutStream& out, const tavo::TqPicture& picture);
tavo::TqPicture readPicture(tavo::ListInStream& in);
// Empty, boolean, number and string values; an object value is written as empty.
void writeValue(tavo::ListOutStream& out, const tavo::Value& value);
tavo::Value readValue(tavo::ListInStream& in);
void writeGuids(tavo::ListOutStream& out, const std::vector<GUID>& ids);
std::vector<GUID> readGuids(tavo::ListInStream& in);
void writeStrings(tavo::ListOutStream& out, const std::vector<orsa::BasicString>& texts);
std::vector<orsa::BasicString> readStrings(tavo::ListInStream& in);

}  // namespace schemamodel::stored
