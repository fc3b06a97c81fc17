/*
 * Compares the layout values of two items and turns their differences into report lines. The
 * equality test stops at the first difference, while the report goes through the values one after
 * another and appends to the caller's vector, keeping what is already there. Both read the items
 * through the same getters and fetch the pictures last.
 */
#include "items/ContentLayoutComparison.h"

#include "services/comparison.h"
#include "services/picture_comparer.h"
#include "tavo/base_values.h"
#include "tavo/interface_ptr.h"

#include "items/CommonProperties.h"

namespace drafel {

namespace {

// A getter that leaves its argument alone, as a decoration without a model does, yields a
// default-constructed picture.
tavo::TqPicture pictureOf(IItemContentLayout& layout) {
    tavo::TqPicture picture;
    layout.getPictureValue(picture);
    return picture;
}

orsa::BasicString standardLabel(IDifferenceCollector& collector, std::int32_t code) {
    orsa::BasicString label;
    collector.getStandardPropertyLabel(code, label);
    return label;
}

}  // namespace

bool contentLayoutsEqual(IItemContentLayout& mine, IItemContentLayout& theirs) {
    // The chain stops at the first mismatch, so the pictures are fetched only once the four plain
    // values agree.
    return mine.getVAlign() == theirs.getVAlign() && mine.getHorizontalAlign() == theirs.getHorizontalAlign() &&
           mine.getPicturePlacement() == theirs.getPicturePlacement() &&
           mine.getPictureStretchValue() == theirs.getPictureStretchValue() && pictureOf(mine) == pictureOf(theirs);
}

void appendDifferenceNote(IDifferenceCollector& collector, orsa::BasicString caption,
                          std::vector<DifferenceLine>& lines) {
    orsa::BasicString note;
    collector.getNoteText(0, note);
    lines.push_back({DifferenceLine::kLabel, std::move(caption)});
    lines.push_back({DifferenceLine::kNote, std::move(note)});
}

void listContentLayoutDifferences(IItemContentLayout& mine, IItemContentLayout& theirs,
                                  IDifferenceCollector& collector, IUnknown* comparer, IUnknown* context,
                                  std::vector<DifferenceLine>& lines) {
    const auto differs = [&](std::int32_t code) { appendDifferenceNote(collector, standardLabel(collector, code), lines); };
    if (mine.getHorizontalAlign() != theirs.getHorizontalAlign()) differs(kStandardHorizontalAlign);
    if (mine.getVAlign() != theirs.getVAlign()) differs(kStandardVerticalAlign);
    if (mine.getPicturePlacement() != theirs.getPicturePlacement()) differs(kStandardPicturePlacement);
    if (mine.getPictureStretchValue() != theirs.getPictureStretchValue()) differs(kStandardPictureStretch);
    // Without a picture comparer the report ends here, and the notes appended above stay in it.
    auto pictures = tavo::queryInterface<IPictureComparer>(comparer);
    if (!pictures) return;
    const tavo::TqPicture myPicture = pictureOf(mine), theirPicture = pictureOf(theirs);
    // The comparer decides here, whereas contentLayoutsEqual uses the picture's own ==.
    if (pictures->areEqual(myPicture, theirPicture)) return;
    // A differing picture takes three lines and any other value two: items that differ in
    // horizontal alignment and picture give 2 + 3 = 5. The caption comes from the collector; the
    // title filled in below is not reported.
    lines.push_back({DifferenceLine::kLabel, standardLabel(collector, kStandardPicture)});
    orsa::BasicString title, first, second;
    pictures->describeDifference(1, 1, myPicture, theirPicture, title, first, second, context);
    lines.push_back({DifferenceLine::kThisValue, std::move(first)});
    lines.push_back({DifferenceLine::kOtherValue, std::move(second)});
}

}  // namespace drafel
