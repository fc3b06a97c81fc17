// The format band's description of a control's selection, cached between changes:
// which styles every selected item has, the common font and size, how the text is
// aligned and whether transparency applies. FormatSummary works the flags out from
// what each selected item shows, in selection order; it is pure arithmetic.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "orsa/string.h"
#include "tavo/interface_ptr.h"
#include "tavo/value_objects.h"

namespace drafel {

struct FormatState {
    bool allBold = false;       // no selected item's realised font has weight 400
    bool allItalic = false;
    bool allUnderline = false;
    // The smallest realised point size, "+" appended when the sizes differ.
    orsa::BasicString fontSizeText;
    // The first selected item's font with the mask of the attributes in which the
    // others differ; the control's own font when nothing is selected.
    tavo::InterfacePtr<IFontValue> commonFontValue;
    // The style provider of the last selected item.
    tavo::InterfacePtr<IUnknown> formatStyleProvider;
    // By alignment code 0, 1, 2 (commands 207, 209, 208): every selected item has the
    // code, and the alignment command is enabled.
    std::array<bool, 3> alignChecked{};
    std::array<bool, 3> alignEnabled{};
    bool allTransparent = false;          // every selected item that is not a line is
    bool transparencyApplicable = false;  // no selected item is a line
    tavo::InterfacePtr<IUnknown> secondObject;
};

// What the format state reads of one selected item.
struct ItemFormatFacts {
    std::int32_t pointSize = 0;  // of the realised font
    std::int32_t weight = 400;
    bool italic = false;
    bool underline = false;
    bool hasTextAlignment = false;  // lines have none
    std::int32_t alignCode = 0;
    bool transparencyApplies = true;  // false for a line or an item without the item interface
    bool transparent = false;
};

// The flags of a non-empty selection, item by item.
class FormatSummary {
  public:
    // Starts with every flag set, no size seen.
    FormatSummary();

    void add(const ItemFormatFacts& item);

    bool allBold() const noexcept { return allBold_; }
    bool allItalic() const noexcept { return allItalic_; }
    bool allUnderline() const noexcept { return allUnderline_; }
    const std::array<bool, 3>& alignChecked() const noexcept { return alignChecked_; }
    const std::array<bool, 3>& alignEnabled() const noexcept { return alignEnabled_; }
    bool allTransparent() const noexcept { return allTransparent_; }
    bool transparencyApplicable() const noexcept { return transparencyApplicable_; }
    // The smallest point size seen (-1 before the first item), and whether any size
    // differed from the smallest seen before it.
    std::int32_t smallestSize() const noexcept { return smallestSize_; }
    bool mixedSizes() const noexcept { return mixedSizes_; }

  private:
    bool allBold_ = true;
    bool allItalic_ = true;
    bool allUnderline_ = true;
    std::array<bool, 3> alignChecked_{true, true, true};
    std::array<bool, 3> alignEnabled_{true, true, true};
    // An item without text alignment was met: the alignment commands stay disabled.
    bool alignmentBlocked_ = false;
    bool allTransparent_ = true;
    bool transparencyApplicable_ = true;
    std::int32_t smallestSize_ = -1;
    bool mixedSizes_ = false;
};

// The size box's text: the whole number, then "+" when the sizes are mixed.
orsa::BasicString formatFontSizeText(std::int32_t points, bool mixed);

// The sizes the size box offers, in order.
const std::vector<orsa::BasicString>& fontSizeChoices();

}  // namespace drafel
