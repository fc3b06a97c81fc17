/*
 * Compares the transitions of two switch points in two ways: a yes-or-no test that walks both
 * lists by the same index, and a report that pairs transitions by their code. Both reach the other
 * point through transitionsOf and query the comparer for the interfaces they need. The report
 * appends to the caller's list and keeps the lines already there. On the points themselves both
 * call nothing but getters.
 */
#include "routepoints/SwitchPointComparison.h"

#include "services/comparison.h"
#include "tavo/base_values.h"
#include "tavo/interface_ptr.h"

#include "foundation/DifferenceLines.h"
#include "interfaces/ISchemaItemBase.h"

namespace drafel {

namespace {

// The texts of IDifferenceTexts for a transition that one of the two points lacks.
constexpr std::int32_t kOnlyInOtherText = 9;
constexpr std::int32_t kOnlyHereText = 8;
// The platform's label of a title and of a back colour.
constexpr std::int32_t kTitleStandardLabel = 5;
constexpr std::int32_t kBackColourLabel = 2;

// The other item may come as an object that offers ISchemaItemBase; then the transitions are asked
// of that base, otherwise of the object itself. The result is null if neither route leads to
// ISwitchPointTransitions.
tavo::InterfacePtr<ISwitchPointTransitions> transitionsOf(IUnknown* other) {
    auto base = tavo::queryInterface<ISchemaItemBase>(other);
    return tavo::queryInterface<ISwitchPointTransitions>(base ? static_cast<IUnknown*>(base.get()) : other);
}

tavo::Color backColourOf(ISwitchPointTransitions& transitions, std::uint32_t index) {
    // Starts as a default colour, which is what an index the getter does not fill in will give.
    tavo::Color colour;
    transitions.getTransitionBackColor(index, colour);
    return colour;
}

// A separator is a label line with an empty text.
void appendSeparator(std::vector<DifferenceLine>& lines) { lines.push_back({DifferenceLine::kLabel, {}}); }

// A code with the fixed text of a transition one side lacks, between separators.
void appendLoneCode(orsa::BasicString code, IDifferenceTexts* texts, std::int32_t textCode,
                    std::vector<DifferenceLine>& lines) {
    // The space is added even when there is no text service; the line then holds the code and a
    // trailing space.
    code.append(u" ");
    if (texts) code.append(texts->getText(textCode));
    appendSeparator(lines);
    lines.push_back({DifferenceLine::kLabel, std::move(code)});
    appendSeparator(lines);
}

// Compares codes exactly, the same way as the pairing loop in listSwitchTransitionDifferences, so
// the two passes of the report agree on what counts as found.
bool hasCode(ISwitchPointTransitions& transitions, const orsa::BasicString& code) {
    for (std::uint32_t i = 0; i < transitions.getTransitionCount(); ++i)
        if (transitions.getTransitionCode(i) == code) return true;
    return false;
}

}  // namespace

bool switchTransitionsEqual(ISwitchPointTransitions& mine, IUnknown* other, IUnknown* comparer,
                            const tavo::LocaleKeySet& languages) {
    auto theirs = transitionsOf(other);
    auto values = tavo::queryInterface<IValueComparer>(comparer);
    if (!theirs || !values) return false;
    const std::uint32_t count = mine.getTransitionCount();
    // Equal counts let the loop below use one index for both lists.
    if (count != theirs->getTransitionCount()) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (mine.getTransitionCode(i) != theirs->getTransitionCode(i)) return false;
        if (!mine.getTransitionTitle(i).compareExt(theirs->getTransitionTitle(i), languages)) return false;
        if (!values->colorsEqual(backColourOf(mine, i), backColourOf(*theirs, i))) return false;
    }
    return true;
}

void listSwitchTransitionDifferences(ISwitchPointTransitions& mine, IUnknown* other, IUnknown* comparer,
                                     IUnknown* differenceTexts, const tavo::LocaleKeySet& languages,
                                     std::vector<DifferenceLine>& lines) {
    auto theirs = transitionsOf(other);
    auto collector = tavo::queryInterface<IDifferenceCollector>(comparer);
    // These two are required. The colour comparer and the texts fetched next are optional: without
    // the first, colour differences are left out, and without the second, lone codes carry no
    // explanation.
    if (!theirs || !collector) return;
    auto values = tavo::queryInterface<IValueComparer>(comparer);
    auto texts = tavo::queryInterface<IDifferenceTexts>(differenceTexts);
    // With codes A, B here and B, C there, this pass compares the two B entries and reports C as
    // missing here; the second pass then reports A as missing there.
    for (std::uint32_t j = 0; j < theirs->getTransitionCount(); ++j) {
        const orsa::BasicString code = theirs->getTransitionCode(j);
        bool found = false;
        for (std::uint32_t i = 0; i < mine.getTransitionCount(); ++i) {
            // The loop does not stop at the first match, so if a code occurs twice here, both
            // entries are compared with the other one.
            if (mine.getTransitionCode(i) != code) continue;
            found = true;
            const tavo::LocalWString myTitle = mine.getTransitionTitle(i), theirTitle = theirs->getTransitionTitle(j);
            // Title and colour are judged separately, so one pair can add two blocks, each with
            // its own separators and code line.
            if (!myTitle.compareExt(theirTitle, languages)) {
                orsa::BasicString label;
                collector->getStandardPropertyLabel(kTitleStandardLabel, label);
                appendSeparator(lines);
                lines.push_back({DifferenceLine::kLabel, code});
                lines.push_back({DifferenceLine::kLabel, std::move(label)});
                appendLocalStringDifference(myTitle, theirTitle, lines);
                appendSeparator(lines);
            }
            const tavo::Color myColour = backColourOf(mine, i), theirColour = backColourOf(*theirs, j);
            if (values && !values->colorsEqual(myColour, theirColour)) {
                orsa::BasicString ignored, first, second, label;
                // The first of the three texts is not used in the report; the other two become the
                // lines for this point's and the other point's colour.
                values->describeColors(1, 1, myColour, theirColour, ignored, first, second, differenceTexts);
                collector->getPropertyLabel(kBackColourLabel, label);
                appendSeparator(lines);
                lines.push_back({DifferenceLine::kLabel, code});
                lines.push_back({DifferenceLine::kLabel, std::move(label)});
                lines.push_back({DifferenceLine::kThisValue, std::move(first)});
                lines.push_back({DifferenceLine::kOtherValue, std::move(second)});
                appendSeparator(lines);
            }
        }
        if (!found) appendLoneCode(code, texts.get(), kOnlyInOtherText, lines);
    }
    // The second pass finds what the first cannot: codes that exist here alone. Pairs were already
    // dealt with above, so nothing is compared again.
    for (std::uint32_t i = 0; i < mine.getTransitionCount(); ++i) {
        const orsa::BasicString code = mine.getTransitionCode(i);
        if (!hasCode(*theirs, code)) appendLoneCode(code, texts.get(), kOnlyHereText, lines);
    }
}

}  // namespace drafel
