// ControlBase comparison: whether two controls look the same, and the readable
// differences of their visual properties.
#include "control/base/ControlBase.h"
#include "foundation/DifferenceLines.h"
#include "services/comparison.h"

namespace drafel {

namespace {

// Appends the three lines of one differing property.
void appendDifference(std::vector<DifferenceLine>& lines, orsa::BasicString label, orsa::BasicString thisText,
                      orsa::BasicString otherText) {
    // The order is fixed as label, own value, other value, and new lines go behind whatever the
    // list already holds.
    lines.push_back({DifferenceLine::kLabel, std::move(label)});
    lines.push_back({DifferenceLine::kThisValue, std::move(thisText)});
    lines.push_back({DifferenceLine::kOtherValue, std::move(otherText)});
}

}  // namespace

// The value lists count for equality though they are not listed as differences.
bool ControlBase::isEqualTo(IUnknown* other, IUnknown* comparer, const tavo::LocaleKeySet& languages) {
    // A partner without the appearance interface, or a comparer that cannot compare values, counts
    // as unequal and is no error. Colours, border and font are judged by the comparer; the flags
    // and the value list are compared directly.
    auto that = tavo::queryInterface<IControlAppearance>(other);
    auto values = tavo::queryInterface<IValueComparer>(comparer);
    if (!that || !values) return false;
    if (enabled != that->isEnabled()) return false;
    // Index 8 is not among the colours compared. listDifferences and copyAppearance walk the same
    // list, so an index added here must be added there too, or two controls could be unequal with
    // no line to show for it.
    for (std::int32_t index : {2, 3, 4, 5, 6, 7, 9}) {
        tavo::Color otherColour;
        that->getColor(index, otherColour);
        if (!values->colorsEqual(colors[colorSlot(index)], otherColour)) return false;
    }
    tavo::TqBorder otherBorder;
    that->getBorder(otherBorder);
    if (!values->bordersEqual(border, otherBorder)) return false;
    tavo::Font otherFont;
    that->getFont(otherFont);
    if (!values->fontsEqual(font, otherFont)) return false;
    if (transparent != that->isTransparent()) return false;
    const std::vector<std::uint32_t>* otherValues = that->getValueList();
    // A missing list makes the controls unequal even if the own list is empty. Order and repeats
    // count too: 1, 2 differs from 2, 1.
    if (!otherValues || *otherValues != valueList) return false;
    return title.compareExt(that->getTitle(), languages);
}

void ControlBase::listDifferences(IUnknown* other, IUnknown* comparer, IUnknown* context,
                                  const tavo::LocaleKeySet& languages, std::vector<DifferenceLine>& lines) {
    auto that = tavo::queryInterface<IControlAppearance>(other);
    auto collector = tavo::queryInterface<IDifferenceCollector>(comparer);
    auto values = tavo::queryInterface<IValueComparer>(comparer);
    // Without all three interfaces the list stays as it was, which looks the same as finding no
    // difference.
    if (!that || !collector || !values) return;
    const auto label = [&](std::int32_t id) {
        orsa::BasicString text;
        collector->getPropertyLabel(id, text);
        return text;
    };
    const auto boolText = [&](bool value) {
        orsa::BasicString text;
        collector->getBoolText(value, text);
        return text;
    };

    if (enabled != that->isEnabled())
        appendDifference(lines, label(visual::kEnabled), boolText(enabled), boolText(that->isEnabled()));

    for (std::int32_t index : {2, 3, 4, 5, 6, 7, 9}) {
        const tavo::Color& own = colors[colorSlot(index)];
        tavo::Color theirs;
        that->getColor(index, theirs);
        if (values->colorsEqual(own, theirs)) continue;
        // describeColors yields three texts; the first is dropped because the label comes from the
        // collector, as it does for the flags. The border and font blocks below do the same.
        orsa::BasicString ignored, ownText, theirText;
        values->describeColors(1, 1, own, theirs, ignored, ownText, theirText, context);
        appendDifference(lines, label(index), ownText, theirText);
    }

    tavo::TqBorder otherBorder;
    that->getBorder(otherBorder);
    if (!values->bordersEqual(border, otherBorder)) {
        orsa::BasicString ignored, ownText, theirText;
        values->describeBorders(1, 1, border, otherBorder, ignored, ownText, theirText, context);
        appendDifference(lines, label(visual::kBorder), ownText, theirText);
    }

    tavo::Font otherFont;
    that->getFont(otherFont);
    if (!values->fontsEqual(font, otherFont)) {
        orsa::BasicString ignored, ownText, theirText;
        values->describeFonts(1, 1, font, otherFont, ignored, ownText, theirText, context);
        appendDifference(lines, label(visual::kFont), ownText, theirText);
    }

    if (transparent != that->isTransparent())
        appendDifference(lines, label(visual::kTransparent), boolText(transparent), boolText(that->isTransparent()));

    // compareExt answers true for a match. Only the label is added here; what follows it is left
    // to appendLocalStringDifference, so a title need not give the three lines that the other
    // properties do.
    if (!title.compareExt(that->getTitle(), languages)) {
        lines.push_back({DifferenceLine::kLabel, label(visual::kTitle)});
        appendLocalStringDifference(title, that->getTitle(), lines);
    }
}

}  // namespace drafel
