// The recently used styles of one picker of a control, most recent first: loaded once
// from the user's settings on first use (or the defaults), never empty after that,
// and written back after every change of order or content. Its length stays what the
// load gave: a new style pushes the last entry out. The line picker and the border
// picker differ only in their StyleKind.
#pragma once

#include <cstdint>
#include <vector>

#include "services/command_handler.h"
#include "tavo/interface_ptr.h"
#include "tavo/value.h"

#include "editing/stylepickers/StyleEntry.h"

namespace drafel {

template <class Style>
struct StyleKind {
    const char16_t* settingsKey;
    const char* buttonTextKey;
    // The styles a picker starts with when the settings hold none.
    std::vector<Style> (*defaults)();
    void (*render)(StyleEntry<Style>& entry);
    // A new style value object holding the style, and the style a stored value object
    // holds (false when it holds none of this kind).
    tavo::InterfacePtr<IUnknown> (*makeValue)(const Style& style);
    bool (*readValue)(IUnknown* value, Style& style);
    // The platform's style dialog from the current style; 1 when a style was chosen.
    std::int32_t (*showDialog)(const Style& current, Style& chosen);
};

template <class Style>
class RecentStyles {
  public:
    explicit RecentStyles(const StyleKind<Style>& kind) : kind_(kind) {}

    // Reads the stored list once; a missing key, a value of another kind or an empty
    // list gives the defaults. Stored elements without a style of this kind become
    // default styles without picture or caption.
    void load();
    // Writes the list under its key, in order; nothing before the load.
    void save();
    void buildDefaults();

    // The palette's choice of entry `index` (n, the entry count, is the dialog):
    // true with `style` set when a style is to be applied. Entries 1 to n - 1 and a
    // dialog choice move their style to the front and write the list; entry 0 gives
    // the current style and changes nothing; a cancelled dialog or an index outside
    // 0..n gives false with `style` untouched.
    bool choose(std::int32_t index, Style& style);
    // The palette's entries: the count n + 1 on a list-size query, else entry `i` of
    // the target's list index (its picture and caption; the dialog's caption for n;
    // nothing for an index outside 0..n).
    void describeItem(ICommandUIState& target);
    // The picture button: the first entry's picture and caption and the button text.
    void describeControl(ICommandUIState& target);
    // The first entry's style; `style` stays as it was while the list is empty.
    void current(Style& style) const;

    const std::vector<StyleEntry<Style>>& entries() const noexcept { return entries_; }
    bool loaded() const noexcept { return loaded_; }

  private:
    // Moves entry `index` to the front.
    void moveToFront(std::size_t index);

    const StyleKind<Style>& kind_;
    std::vector<StyleEntry<Style>> entries_;
    bool loaded_ = false;
};

// The line picker's and the border picker's kinds.
const StyleKind<tavo::TqLine>& lineStyleKind();
const StyleKind<tavo::TqBorder>& borderStyleKind();

extern template class RecentStyles<tavo::TqLine>;
extern template class RecentStyles<tavo::TqBorder>;

}  // namespace drafel
