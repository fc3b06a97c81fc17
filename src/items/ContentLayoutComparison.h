// The part of the comparison of two items and of the difference report that route
// points and decorations share: the title's alignments and the picture with its
// placement and stretch, as IItemContentLayout gives them.
#pragma once

#include <vector>

#include "com/unknown.h"

#include "foundation/SharedRecords.h"
#include "interfaces/ItemInterfaces.h"

struct IDifferenceCollector;

namespace drafel {

// Equal vertical and horizontal alignment, picture placement, picture stretch and
// picture, tested in that order.
bool contentLayoutsEqual(IItemContentLayout& mine, IItemContentLayout& theirs);

// Appends, for each of those that differs: a caption (the platform's label of the
// standard property) and a note; for the picture, when `comparer` compares pictures,
// the caption and the two pictures' texts.
void listContentLayoutDifferences(IItemContentLayout& mine, IItemContentLayout& theirs,
                                  IDifferenceCollector& collector, IUnknown* comparer, IUnknown* context,
                                  std::vector<DifferenceLine>& lines);

// Appends a caption and the collector's note under it.
void appendDifferenceNote(IDifferenceCollector& collector, orsa::BasicString caption,
                          std::vector<DifferenceLine>& lines);

}  // namespace drafel
