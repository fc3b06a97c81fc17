// Stand-ins for the platform's comparison services: a comparer that is also the
// difference collector, and the fixed texts of a comparison. Their texts name what
// they were asked for, so a report line shows where it came from.
#pragma once

#include <map>
#include <string>

#include "com/object.h"
#include "orsa/string.h"
#include "services/comparison.h"
#include "tavo/base_values.h"
#include "tavo/text.h"

namespace drafel::testing {

// Gives comparison tests predictable collaborators: colours and fonts are compared with their own
// operators, and texts are built from a fixed prefix and the number asked for, such as "label 2"
// for code 2. FakeComparer answers both as a value comparer and as the collector of difference
// texts, so code that is handed the one object can query it for the other interface.
// ValueOnlyComparer lacks that second interface, which lets a test see what happens when
// differences cannot be described. FakeDifferenceTexts serves the fixed texts by code and keeps
// them, because it hands out references.
inline orsa::BasicString numbered(const char* prefix, long long number) {
    orsa::BasicString text = tavo::widen(prefix);
    // Base 10 and no separator of its own: the prefix must end in a space, so that "text " and 52
    // give "text 52".
    text.append(tavo::string_ito(number, 10));
    return text;
}

class FakeComparer : public com::ComObjectRoot, public IValueComparer, public IDifferenceCollector {
  public:
    // Lists the interfaces a query on this object can find, closed by endOfMap(). The
    // IDifferenceCollector entry is what sets this class apart from ValueOnlyComparer; without it
    // the reports would stay empty.
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<FakeComparer, IValueComparer>(),
                                                  com::entry<FakeComparer, IDifferenceCollector>(), com::endOfMap()};
        return map;
    }

    // The context the describing operations were last handed.
    IUnknown* describedWith = nullptr;

    bool colorsEqual(const tavo::Color& a, const tavo::Color& b) override { return a == b; }
    // The title goes out as "colour title", but the expected report rows never contain it: their
    // label comes from getPropertyLabel(), so a row reading "colour title" would show that the
    // wrong text was used.
    void describeColors(std::int32_t, std::int32_t, const tavo::Color& a, const tavo::Color& b,
                        orsa::BasicString& title, orsa::BasicString& textA, orsa::BasicString& textB,
                        IUnknown* context) override {
        title = u"colour title";
        textA = numbered("rgb ", a.rgb);
        textB = numbered("rgb ", b.rgb);
        // A bare pointer with no reference taken: a test may compare the address, but nothing here
        // keeps the context alive.
        describedWith = context;
    }
    bool fontsEqual(const tavo::Font& a, const tavo::Font& b) override { return a == b; }
    // Only the height reaches the texts, so two fonts of equal height get the same value texts
    // whatever else sets them apart.
    void describeFonts(std::int32_t, std::int32_t, const tavo::Font& a, const tavo::Font& b,
                       orsa::BasicString& title, orsa::BasicString& textA, orsa::BasicString& textB,
                       IUnknown* context) override {
        title = u"font title";
        textA = numbered("height ", a.height);
        textB = numbered("height ", b.height);
        describedWith = context;
    }
    // Borders count as equal whatever they hold, so they can never be the cause of a difference in
    // these tests.
    bool bordersEqual(const tavo::TqBorder&, const tavo::TqBorder&) override { return true; }
    void describeBorders(std::int32_t, std::int32_t, const tavo::TqBorder&, const tavo::TqBorder&,
                         orsa::BasicString&, orsa::BasicString&, orsa::BasicString&, IUnknown*) override {}

    void getPropertyLabel(std::int32_t code, orsa::BasicString& text) override { text = numbered("label ", code); }
    void getStandardPropertyLabel(std::int32_t code, orsa::BasicString& text) override {
        text = numbered("standard label ", code);
    }
    void getBoolText(bool value, orsa::BasicString& text) override { text = value ? u"yes" : u"no"; }
    void getNoteText(std::int32_t code, orsa::BasicString& text) override { text = numbered("note ", code); }
};

// Only compares values: it cannot describe them.
class ValueOnlyComparer : public com::ComObjectRoot, public IValueComparer {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        // With no IDifferenceCollector entry, a query for the describing side finds nothing, while
        // comparing still works.
        static const com::InterfaceEntry map[] = {com::entry<ValueOnlyComparer, IValueComparer>(), com::endOfMap()};
        return map;
    }
    bool colorsEqual(const tavo::Color& a, const tavo::Color& b) override { return a == b; }
    // Leaves the three output texts as the caller passed them.
    void describeColors(std::int32_t, std::int32_t, const tavo::Color&, const tavo::Color&, orsa::BasicString&,
                        orsa::BasicString&, orsa::BasicString&, IUnknown*) override {}
    bool fontsEqual(const tavo::Font& a, const tavo::Font& b) override { return a == b; }
    void describeFonts(std::int32_t, std::int32_t, const tavo::Font&, const tavo::Font&, orsa::BasicString&,
                       orsa::BasicString&, orsa::BasicString&, IUnknown*) override {}
    bool bordersEqual(const tavo::TqBorder&, const tavo::TqBorder&) override { return true; }
    void describeBorders(std::int32_t, std::int32_t, const tavo::TqBorder&, const tavo::TqBorder&,
                         orsa::BasicString&, orsa::BasicString&, orsa::BasicString&, IUnknown*) override {}
};

class FakeDifferenceTexts : public com::ComObjectRoot, public IDifferenceTexts {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<FakeDifferenceTexts, IDifferenceTexts>(),
                                                  com::endOfMap()};
        return map;
    }
    // Returns a reference, so the text has to outlive the call. The map keeps one string per code,
    // and since map nodes do not move, a reference handed out earlier stays valid when further
    // codes are added.
    const orsa::BasicString& getText(std::int32_t code) override {
        // Inserts an empty string only for a code not seen before. The first request for 52 fills
        // it with "text 52"; a second one finds that entry and returns the same string.
        auto [it, added] = texts_.try_emplace(code);
        if (added) it->second = numbered("text ", code);
        return it->second;
    }

  private:
    std::map<std::int32_t, orsa::BasicString> texts_;
};

}  // namespace drafel::testing
