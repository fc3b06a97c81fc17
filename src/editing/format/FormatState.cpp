/*
 * Combines the facts of the selected items into the band's flags and supplies the size box's
 * texts. The flags start set and add clears them as items fail a condition, so an empty summary
 * would claim everything; callers handle an empty selection themselves.
 */
#include "editing/format/FormatState.h"

#include <algorithm>

namespace drafel {

FormatSummary::FormatSummary() = default;

void FormatSummary::add(const ItemFormatFacts& item) {
    if (smallestSize_ == -1) {
        smallestSize_ = item.pointSize;
    } else if (item.pointSize != smallestSize_) {
        // Sizes 12, 10, 12 end as smallest 10 and mixed; 12, 12 stays unmixed.
        mixedSizes_ = true;
        smallestSize_ = std::min(smallestSize_, item.pointSize);
    }

    // Any weight but the normal one counts as bold (600 as well as 700).
    if (item.weight == 400) allBold_ = false;
    if (!item.italic) allItalic_ = false;
    if (!item.underline) allUnderline_ = false;

    if (!item.hasTextAlignment) {
        // Once an item without text alignment is met, no later item enables the
        // alignment commands again.
        alignmentBlocked_ = true;
        alignChecked_.fill(false);
        alignEnabled_.fill(false);
    } else if (item.alignCode >= 0 && item.alignCode <= 2) {
        // Each item strikes out the codes it does not have. Two items with code 1 leave only code
        // 1 checked; codes 1 and 2 leave none.
        for (std::size_t code = 0; code < alignChecked_.size(); ++code)
            if (static_cast<std::int32_t>(code) != item.alignCode) alignChecked_[code] = false;
    } else {
        alignChecked_.fill(false);
        if (!alignmentBlocked_) alignEnabled_.fill(true);
    }

    // A line rules the command out but does not affect allTransparent.
    if (!item.transparencyApplies)
        transparencyApplicable_ = false;
    else if (!item.transparent)
        allTransparent_ = false;
}

orsa::BasicString formatFontSizeText(std::int32_t points, bool mixed) {
    std::string text = std::to_string(points);
    if (mixed) text += '+';
    return orsa::fromUtf8(text);
}

const std::vector<orsa::BasicString>& fontSizeChoices() {
    static const std::vector<orsa::BasicString> sizes = {u"8",  u"9",  u"10", u"11", u"12", u"14", u"16", u"18",
                                                         u"20", u"22", u"24", u"26", u"28", u"36", u"48", u"72"};
    return sizes;
}

}  // namespace drafel
