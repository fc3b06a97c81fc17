// Comparison of two items and the difference report: the common parts, over the
// properties every item has (colours, font, tooltip, title, event handlers, tab
// index, transparency, hyperlink). Name, frame, alignments, picture and z-order are
// left to the class parts. Both walks visit the same properties in the same order:
// equality stops at the first difference, the report lists every one.
#include <optional>
#include <utility>

#include "services/comparison.h"
#include "tavo/text.h"

#include "foundation/DifferenceLines.h"
#include "foundation/Module.h"
#include "items/SchemaItem.h"

namespace drafel {

namespace {

// The colour kinds in the order they are compared, with the labels the platform
// numbers them by.
struct ColourProperty {
    std::int32_t kind;
    std::int32_t label;
};
constexpr ColourProperty kColourProperties[] = {{0, 2}, {1, 9}, {2, 3}};
constexpr std::int32_t kFontLabel = 10;
constexpr std::int32_t kToolTipLabel = 11;
constexpr std::int32_t kTitleLabel = 5;
constexpr std::int32_t kTabIndexText = 52;
constexpr std::int32_t kTransparencyLabel = 1;

// This item and the one it is compared with, each with its model. Only items bound
// to a model can be compared.
class ItemPair {
  public:
    static std::optional<ItemPair> of(SchemaItem& self, IUnknown* other) {
        auto otherBase = tavo::queryInterface<ISchemaItemBase>(other);
        if (!otherBase || !tavo::queryInterface<ISchemaItem>(other)) return std::nullopt;
        SchemaItem& otherItem = *SchemaItem::fromBase(otherBase.get());
        auto selfModel = modelOf(self);
        auto otherModel = modelOf(otherItem);
        if (!selfModel || !otherModel) return std::nullopt;
        return ItemPair(self, otherItem, std::move(selfModel), std::move(otherModel));
    }

    SchemaItem& self;
    SchemaItem& other;
    tavo::InterfacePtr<IItemModel> selfModel;
    tavo::InterfacePtr<IItemModel> otherModel;

  private:
    ItemPair(SchemaItem& a, SchemaItem& b, tavo::InterfacePtr<IItemModel> modelA, tavo::InterfacePtr<IItemModel> modelB)
        : self(a), other(b), selfModel(std::move(modelA)), otherModel(std::move(modelB)) {}

    static tavo::InterfacePtr<IItemModel> modelOf(SchemaItem& item) {
        tavo::InterfacePtr<IUnknown> model;
        item.getModel(model);
        return tavo::queryInterface<IItemModel>(model.get());
    }
};

// The common properties of a pair, each as "equal?" and as "append its lines".
class CommonProperties {
  public:
    CommonProperties(const ItemPair& pair, IValueComparer& comparer, const tavo::LocaleKeySet& languages)
        : pair_(pair), comparer_(comparer), languages_(languages) {}

    bool allEqual() {
        for (const ColourProperty& colour : kColourProperties)
            if (!coloursEqual(colour.kind)) return false;
        return fontsEqual() && toolTipsEqual() && titlesEqual() && handlersEqual() && tabIndicesEqual() &&
               transparenciesEqual() && hyperlinksEqual();
    }

    void listDifferences(IDifferenceCollector& collector, IUnknown* context, std::vector<DifferenceLine>& lines) {
        for (const ColourProperty& colour : kColourProperties)
            if (!coloursEqual(colour.kind)) {
                orsa::BasicString ignored, mine, theirs;
                comparer_.describeColors(1, 1, colourOf(pair_.self, colour.kind), colourOf(pair_.other, colour.kind),
                                         ignored, mine, theirs, context);
                appendLabel(lines, propertyLabel(collector, colour.label));
                appendStringDifference(mine, theirs, lines);
            }
        if (!fontsEqual()) {
            orsa::BasicString ignored, mine, theirs;
            comparer_.describeFonts(1, 1, fontOf(pair_.self), fontOf(pair_.other), ignored, mine, theirs, context);
            appendLabel(lines, propertyLabel(collector, kFontLabel));
            appendStringDifference(mine, theirs, lines);
        }
        if (!toolTipsEqual()) {
            appendLabel(lines, propertyLabel(collector, kToolTipLabel));
            appendLocalStringDifference(toolTipOf(pair_.self), toolTipOf(pair_.other), lines);
        }
        if (!titlesEqual()) {
            orsa::BasicString label;
            collector.getStandardPropertyLabel(kTitleLabel, label);
            appendLabel(lines, label);
            appendLocalStringDifference(titleOf(*pair_.selfModel), titleOf(*pair_.otherModel), lines);
        }
        listHandlerDifferences(lines);
        if (!tabIndicesEqual()) {
            appendLabel(lines, tabIndexLabel(context));
            appendStringDifference(tavo::string_ito(pair_.self.getTabIndex(), 10),
                                   tavo::string_ito(pair_.other.getTabIndex(), 10), lines);
        }
        if (!transparenciesEqual()) {
            appendLabel(lines, propertyLabel(collector, kTransparencyLabel));
            appendBoolDifference(collector, pair_.self.getTransparent(), pair_.other.getTransparent(), lines);
        }
        if (!hyperlinksEqual()) {
            appendLabel(lines, loadModuleText("IDS_PROP_HYPERLINK"));
            appendBoolDifference(collector, pair_.self.getHyperlink(), pair_.other.getHyperlink(), lines);
        }
    }

  private:
    // --- equality of each property ------------------------------------------------------
    bool coloursEqual(std::int32_t kind) {
        return comparer_.colorsEqual(colourOf(pair_.self, kind), colourOf(pair_.other, kind));
    }
    bool fontsEqual() { return comparer_.fontsEqual(fontOf(pair_.self), fontOf(pair_.other)); }
    bool toolTipsEqual() { return toolTipOf(pair_.self).compareExt(toolTipOf(pair_.other), languages_); }
    // The whole multi-language title, on the languages compared, not only the
    // schema's main language.
    bool titlesEqual() { return titleOf(*pair_.selfModel).compareExt(titleOf(*pair_.otherModel), languages_); }
    // Handlers are compared only when both items have events; a different number of
    // events makes the items differ.
    bool handlersEqual() {
        auto [mine, theirs] = handlerModels();
        if (!mine || !theirs) return true;
        const std::int32_t count = mine->getEventCount();
        if (count != theirs->getEventCount()) return false;
        for (std::int32_t event = 0; event < count; ++event)
            if (handlerOf(*mine, event) != handlerOf(*theirs, event)) return false;
        return true;
    }
    bool tabIndicesEqual() { return pair_.self.getTabIndex() == pair_.other.getTabIndex(); }
    bool transparenciesEqual() { return pair_.self.getTransparent() == pair_.other.getTransparent(); }
    bool hyperlinksEqual() { return pair_.self.getHyperlink() == pair_.other.getHyperlink(); }

    // --- the report's lines ----------------------------------------------------------------
    // One entry per differing handler, labelled with the event's title. With
    // different numbers of events the events do not correspond, so none is listed.
    void listHandlerDifferences(std::vector<DifferenceLine>& lines) {
        auto [mine, theirs] = handlerModels();
        if (!mine || !theirs) return;
        const std::int32_t count = mine->getEventCount();
        if (count != theirs->getEventCount()) return;
        // Walked by position, each handler read under its model id, so that the label
        // names the event whose handler differs.
        for (std::int32_t position = 0; position < count; ++position) {
            const std::int32_t event = pair_.self.eventModelId(position);
            orsa::BasicString myHandler = handlerOf(*mine, event);
            orsa::BasicString theirHandler = handlerOf(*theirs, event);
            if (myHandler == theirHandler) continue;
            PropertyDescriptor descriptor;
            pair_.self.getEventDescriptor(position, descriptor);
            orsa::BasicString label = loadModuleText("IDS_STR_COMPARE_EVENT_HANDLER");
            label.append(u": ");
            label.append(descriptor.title);
            appendLabel(lines, label);
            appendStringDifference(myHandler, theirHandler, lines);
        }
    }

    static void appendLabel(std::vector<DifferenceLine>& lines, const orsa::BasicString& label) {
        lines.push_back({DifferenceLine::kLabel, label});
    }
    static orsa::BasicString propertyLabel(IDifferenceCollector& collector, std::int32_t code) {
        orsa::BasicString label;
        collector.getPropertyLabel(code, label);
        return label;
    }
    static orsa::BasicString tabIndexLabel(IUnknown* context) {
        auto texts = tavo::queryInterface<IDifferenceTexts>(context);
        return texts ? texts->getText(kTabIndexText) : orsa::BasicString();
    }
    static void appendBoolDifference(IDifferenceCollector& collector, bool mine, bool theirs,
                                     std::vector<DifferenceLine>& lines) {
        orsa::BasicString myText, theirText;
        collector.getBoolText(mine, myText);
        collector.getBoolText(theirs, theirText);
        appendStringDifference(myText, theirText, lines);
    }

    // --- the values --------------------------------------------------------------------------
    static tavo::Color colourOf(SchemaItem& item, std::int32_t kind) {
        tavo::Color colour;
        item.getColor(kind, colour);
        return colour;
    }
    static tavo::Font fontOf(SchemaItem& item) {
        tavo::Font font;
        item.getFont(font);
        return font;
    }
    static tavo::LocalWString toolTipOf(SchemaItem& item) {
        tavo::LocalWString toolTip;
        item.getToolTip(toolTip);
        return toolTip;
    }
    static tavo::LocalWString titleOf(IItemModel& model) {
        tavo::LocalWString title;
        model.getTitleText(title);
        return title;
    }
    static orsa::BasicString handlerOf(IEventHandlersModel& handlers, std::int32_t event) {
        orsa::BasicString name;
        handlers.getEventHandler(name, event);
        return name;
    }
    std::pair<tavo::InterfacePtr<IEventHandlersModel>, tavo::InterfacePtr<IEventHandlersModel>> handlerModels() {
        return {tavo::queryInterface<IEventHandlersModel>(pair_.selfModel.get()),
                tavo::queryInterface<IEventHandlersModel>(pair_.otherModel.get())};
    }

    const ItemPair& pair_;
    IValueComparer& comparer_;
    const tavo::LocaleKeySet& languages_;
};

}  // namespace

bool SchemaItem::isEqualTo(IUnknown* other, IUnknown* comparer, const tavo::LocaleKeySet& languages) {
    auto pair = ItemPair::of(*this, other);
    auto values = tavo::queryInterface<IValueComparer>(comparer);
    if (!pair || !values) return false;
    return CommonProperties(*pair, *values, languages).allEqual();
}

void SchemaItem::listDifferences(IUnknown* other, IUnknown* comparer, IUnknown* context,
                                 const tavo::LocaleKeySet& languages, std::vector<DifferenceLine>& lines) {
    auto pair = ItemPair::of(*this, other);
    auto values = tavo::queryInterface<IValueComparer>(comparer);
    auto collector = tavo::queryInterface<IDifferenceCollector>(comparer);
    if (!pair || !values || !collector) return;
    CommonProperties(*pair, *values, languages).listDifferences(*collector, context, lines);
}

}  // namespace drafel
