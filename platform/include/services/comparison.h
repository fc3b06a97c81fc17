// The platform's comparison services: what a configuration comparison hands to the
// objects it compares, so that they can tell equal values apart and describe the
// differences in the user's words.
//
// Operations sit at fixed slots (slot 3 is the first after the three of IUnknown);
// the `reservedN` members hold the slots between named operations.
#pragma once

#include <cstdint>
#include <vector>

#include "com/unknown.h"
#include "orsa/string.h"

namespace tavo {
struct Color;
struct Font;
struct TqBorder;
}  // namespace tavo

// Equality and value texts of the platform's value types. The describing
// operations fill a title text (which callers may ignore) and the texts of the two
// values; `context` is the comparison's text context, handed through.
struct IValueComparer : IUnknown {
    static constexpr GUID iid = com::guid("2D218F6F-0017-4DFF-B3B7-474FB0E54215");
    virtual void reserved3() {}
    virtual void reserved4() {}
    virtual bool colorsEqual(const tavo::Color& a, const tavo::Color& b) = 0;  // 5
    virtual void describeColors(std::int32_t first, std::int32_t second, const tavo::Color& a, const tavo::Color& b,
                                orsa::BasicString& title, orsa::BasicString& textA, orsa::BasicString& textB,
                                IUnknown* context) = 0;  // 6
    virtual bool fontsEqual(const tavo::Font& a, const tavo::Font& b) = 0;  // 7
    virtual void describeFonts(std::int32_t first, std::int32_t second, const tavo::Font& a, const tavo::Font& b,
                               orsa::BasicString& title, orsa::BasicString& textA, orsa::BasicString& textB,
                               IUnknown* context) = 0;  // 8
    virtual bool bordersEqual(const tavo::TqBorder& a, const tavo::TqBorder& b) = 0;  // 9
    virtual void describeBorders(std::int32_t first, std::int32_t second, const tavo::TqBorder& a,
                                 const tavo::TqBorder& b, orsa::BasicString& title, orsa::BasicString& textA,
                                 orsa::BasicString& textB, IUnknown* context) = 0;  // 10
};

// The labels and fixed texts of a difference report.
struct IDifferenceCollector : IUnknown {
    static constexpr GUID iid = com::guid("EBBC6E14-5802-467E-BE9C-CD1D1EF4CA96");
    // The label of a visual property by the platform's numbering (1 transparency,
    // 2 back colour, 3 text colour, 9 line colour, 10 font, ...).
    virtual void getPropertyLabel(std::int32_t code, orsa::BasicString& text) = 0;  // 3
    // The label of a content property by its standard code (0 horizontal and
    // 1 vertical alignment, 5 title, 8 picture placement, 9 stretch, 10 picture).
    virtual void getStandardPropertyLabel(std::int32_t code, orsa::BasicString& text) = 0;  // 4
    // The text of a yes/no value.
    virtual void getBoolText(bool value, orsa::BasicString& text) = 0;  // 5
    // The note shown under a label when the values have no texts.
    virtual void getNoteText(std::int32_t code, orsa::BasicString& text) = 0;  // 6
};

// Fixed texts of a comparison, by code.
struct IDifferenceTexts : IUnknown {
    static constexpr GUID iid = com::guid("436785BC-A047-45C5-BB1D-B187B19AAC4E");
    virtual void reserved3() {}
    virtual void reserved4() {}
    virtual void reserved5() {}
    virtual void reserved6() {}
    virtual void reserved7() {}
    virtual void reserved8() {}
    virtual void reserved9() {}
    virtual void reserved10() {}
    virtual void reserved11() {}
    virtual void reserved12() {}
    virtual void reserved13() {}
    virtual void reserved14() {}
    virtual void reserved15() {}
    virtual void reserved16() {}
    virtual void reserved17() {}
    // The text of a code (8 only in this object, 9 only in the other, 52 tab
    // index, ...); the empty string for an unknown code.
    virtual const orsa::BasicString& getText(std::int32_t code) = 0;  // 18
};

namespace tavo {
class TqPicture;
}  // namespace tavo

// The tree of differences a comparison reports: nodes under nodes, some holding
// lines of text, and the fixed texts of the report by code (caption 8 only in this
// object, 9 only in the other, 22 size differs, 23 position differs, 24 to 26 the
// prefixes of value lines, 36 the title of a node of lines; mark 1 the mark of a
// difference).
struct IDifferenceReport : IUnknown {
    static constexpr GUID iid = com::guid("6E3C1D7A-2B48-4F90-9A5E-0C7D8B1F2A36");
    virtual void getCaptionText(std::int32_t code, orsa::BasicString& text) = 0;  // 3
    virtual void getMarkText(std::int32_t code, orsa::BasicString& text) = 0;     // 4
    // 5: a node under the current one, which becomes current.
    virtual void beginNode(const orsa::BasicString& text, const tavo::TqPicture& picture) = 0;
    // 6: a node holding lines under the current one, which becomes current.
    virtual void addLinesNode(const orsa::BasicString& title, const tavo::TqPicture& picture,
                              const std::vector<orsa::BasicString>& lines) = 0;
    // 7: the current node is closed; its parent becomes current.
    virtual void endNode() = 0;
};
