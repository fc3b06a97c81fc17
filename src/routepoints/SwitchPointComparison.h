// What a switch point adds to the route point's comparison and difference report:
// its transitions. Equality compares them by position (code, title and back colour);
// the report matches them by code, so that two points with the same transitions in
// another order are unequal but list no transition lines.
#pragma once

#include <vector>

#include "com/unknown.h"
#include "tavo/local_string.h"

#include "foundation/SharedRecords.h"
#include "interfaces/ISwitchPointTransitions.h"

namespace drafel {

// The same number of transitions and, index by index, the same code (exactly), title
// (in the languages of `languages`) and back colour (by the comparer's IValueComparer).
// An other item without transitions, or a comparer that compares no colours, is not
// equal.
bool switchTransitionsEqual(ISwitchPointTransitions& mine, IUnknown* other, IUnknown* comparer,
                            const tavo::LocaleKeySet& languages);

// Appends, for each transition of the other point in its order, the lines of every
// transition here with its code whose title or back colour differs, or the code with
// the text of a transition this point lacks; then each code here that the other lacks
// with the text of a transition the other point lacks. `differenceTexts` gives those
// texts (IDifferenceTexts); a comparer without IDifferenceCollector lists nothing.
void listSwitchTransitionDifferences(ISwitchPointTransitions& mine, IUnknown* other, IUnknown* comparer,
                                     IUnknown* differenceTexts, const tavo::LocaleKeySet& languages,
                                     std::vector<DifferenceLine>& lines);

}  // namespace drafel
