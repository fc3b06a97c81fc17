// DecorationItem: what the decoration adds to the comparison of two items and to
// the difference report: the title's alignments, the picture with its placement
// and stretch, the border and, in the report only, the shape.
#include "services/comparison.h"
#include "services/picture_comparer.h"
#include "tavo/base_values.h"

#include "foundation/Module.h"
#include "items/ContentLayoutComparison.h"
#include "items/DecorationItem.h"

namespace drafel {

namespace {

// What the report reads of the other item.
struct OtherDecoration {
    tavo::InterfacePtr<IItemContentLayout> layout;
    tavo::InterfacePtr<IDecorationShape> shape;  // empty for an item that is no decoration
};

OtherDecoration otherDecoration(IUnknown* other) {
    OtherDecoration found;
    if (auto base = tavo::queryInterface<ISchemaItemBase>(other)) {
        found.layout = tavo::queryInterface<IItemContentLayout>(base.get());
        found.shape = tavo::queryInterface<IDecorationShape>(base.get());
    }
    return found;
}

// A decoration has no border of its own, so each border stays the default one;
// an item that is no decoration gives the default border too.
tavo::TqBorder borderOf(IDecorationShape* shape) {
    tavo::TqBorder border;
    if (shape) shape->getBorder(border);
    return border;
}

}  // namespace

bool DecorationItem::isEqualTo(IUnknown* other, IUnknown* comparer, const tavo::LocaleKeySet& languages) {
    if (!SchemaItem::isEqualTo(other, comparer, languages)) return false;
    const OtherDecoration them = otherDecoration(other);
    auto values = tavo::queryInterface<IValueComparer>(comparer);
    if (!them.layout || !values) return false;
    if (!contentLayoutsEqual(*this, *them.layout)) return false;
    // The shape, its mirror flags and its angle take no part.
    return values->bordersEqual(borderOf(this), borderOf(them.shape.get()));
}

void DecorationItem::listDifferences(IUnknown* other, IUnknown* comparer, IUnknown* context,
                                     const tavo::LocaleKeySet& languages, std::vector<DifferenceLine>& lines) {
    SchemaItem::listDifferences(other, comparer, context, languages, lines);
    auto collector = tavo::queryInterface<IDifferenceCollector>(comparer);
    const OtherDecoration them = otherDecoration(other);
    if (!collector || !them.layout) return;  // no report, or not compared with an item

    listContentLayoutDifferences(*this, *them.layout, *collector, comparer, context, lines);
    if (auto values = tavo::queryInterface<IValueComparer>(comparer)) {
        const tavo::TqBorder mine = borderOf(this), their = borderOf(them.shape.get());
        if (!values->bordersEqual(mine, their)) {
            orsa::BasicString title, first, second, label;
            values->describeBorders(1, 1, mine, their, title, first, second, context);
            collector->getPropertyLabel(8, label);
            lines.push_back({DifferenceLine::kLabel, std::move(label)});
            lines.push_back({DifferenceLine::kThisValue, std::move(first)});
            lines.push_back({DifferenceLine::kOtherValue, std::move(second)});
        }
    }
    if (them.shape && getShape() != them.shape->getShape())
        appendDifferenceNote(*collector, loadModuleText("IDS_PROP_DIFFERENT_SHAPE"), lines);
}

}  // namespace drafel
