// RoutePointItem: what the route point adds to the comparison of two items and to the
// difference report: the title's alignments and the picture, the border line, the
// addressing data of the action point, the business process of the sub-process point
// and the task of both. Equality stops at the first difference, the report lists
// every one; which tests run depends on this point's kind.
#include "services/comparison.h"
#include "tavo/base_values.h"

#include "foundation/DifferenceLines.h"
#include "foundation/Module.h"
#include "items/ContentLayoutComparison.h"
#include "routepoints/BusinessProcessComparison.h"
#include "routepoints/RoutePointItem.h"

namespace drafel {

namespace {

// What the comparison reads of the other item; empty interfaces for what it lacks.
struct OtherPoint {
    // Empty when the other item offers no such interface; isEqualTo then returns false, while
    // listDifferences leaves out the layout lines.
    tavo::InterfacePtr<IItemContentLayout> layout;
    tavo::InterfacePtr<IRoutePointItem> point;
    tavo::InterfacePtr<IAddressingModel> addressing;
    // Whatever getModel hands over for the other item. The addressing interface is queried from
    // it, and the business process functions receive it untested, so it can be empty there.
    tavo::InterfacePtr<IUnknown> model;
};

// Each interface is queried on its own, so one can be present while another is missing. An
// argument without ISchemaItemBase yields nothing but empty pointers, and callers have to test a
// pointer before they dereference it.
OtherPoint otherPoint(IUnknown* other) {
    OtherPoint found;
    auto base = tavo::queryInterface<ISchemaItemBase>(other);
    if (!base) return found;
    found.layout = tavo::queryInterface<IItemContentLayout>(base.get());
    found.point = tavo::queryInterface<IRoutePointItem>(base.get());
    if (auto item = tavo::queryInterface<ISchemaItem>(base.get())) {
        item->getModel(found.model);
        // Layout and point are asked of the item, addressing of its model. It therefore stays
        // empty for a model that has no such interface as well as for an item without ISchemaItem.
        found.addressing = tavo::queryInterface<IAddressingModel>(found.model.get());
    }
    return found;
}

tavo::TqLine borderOf(IRoutePointItem& point) {
    tavo::TqLine border;
    point.getBorder(border);
    return border;
}

orsa::BasicString explanationOf(IAddressingModel& addressing) {
    orsa::BasicString text;
    addressing.getExplanation(text);
    return text;
}

orsa::BasicString taskOf(IRoutePointItem& point) {
    orsa::BasicString text;
    point.getTaskDescription(text);
    return text;
}

// Both isEqualTo and listDifferences ask this, so a kind added here takes part in equality and in
// the report alike.
bool keepsTask(std::int32_t kind) { return kind == kActionPointKind || kind == kSubprocessPointKind; }

}  // namespace

bool RoutePointItem::isEqualTo(IUnknown* other, IUnknown* comparer, const tavo::LocaleKeySet& languages) {
    // The common part is compared first, and the languages matter to that part alone.
    if (!SchemaItem::isEqualTo(other, comparer, languages)) return false;
    const OtherPoint them = otherPoint(other);
    // The test also makes the later dereferences of both pointers valid, down to the task at the
    // end.
    if (!them.layout || !them.point) return false;
    if (!contentLayoutsEqual(*this, *them.layout)) return false;
    tavo::TqLine mine;
    getBorder(mine);
    if (!(mine == borderOf(*them.point))) return false;
    const std::int32_t kind = getPointKind();
    if (kind == kActionPointKind) {
        // A missing addressing interface counts as a difference and returns here, before
        // explanationOf would dereference it.
        if (!them.addressing || getGroupAddressing() != them.addressing->getGroupAddressing()) return false;
        orsa::BasicString explanation;
        getExplanation(explanation);
        if (explanation != explanationOf(*them.addressing)) return false;
    }
    if (kind == kSubprocessPointKind) {
        tavo::InterfacePtr<IUnknown> model;
        getModel(model);
        if (!businessProcessesEqual(comparer, model.get(), them.model.get())) return false;
    }
    if (keepsTask(kind)) {
        orsa::BasicString task;
        getTaskDescription(task);
        if (task != taskOf(*them.point)) return false;
    }
    return true;
}

void RoutePointItem::listDifferences(IUnknown* other, IUnknown* comparer, IUnknown* context,
                                     const tavo::LocaleKeySet& languages, std::vector<DifferenceLine>& lines) {
    // The base class writes its lines first, so they stay in the report even when the comparer
    // offers no collector and the method ends below.
    SchemaItem::listDifferences(other, comparer, context, languages, lines);
    auto collector = tavo::queryInterface<IDifferenceCollector>(comparer);
    if (!collector) return;
    const OtherPoint them = otherPoint(other);
    if (them.layout) listContentLayoutDifferences(*this, *them.layout, *collector, comparer, context, lines);
    if (them.point) {
        tavo::TqLine mine;
        getBorder(mine);
        // A border difference is a single note without values, whereas the two texts below get a
        // label line followed by the difference of their strings.
        if (!(mine == borderOf(*them.point))) appendDifferenceNote(*collector, loadModuleText("IDS_LINE_STYLE"), lines);
    }
    const std::int32_t kind = getPointKind();
    // Missing addressing data on the other side makes isEqualTo return false for an action point,
    // but adds no line here.
    if (kind == kActionPointKind && them.addressing) {
        if (getGroupAddressing() != them.addressing->getGroupAddressing())
            appendDifferenceNote(*collector, loadModuleText("IDS_STR_GROUP_ADDRESSING"), lines);
        orsa::BasicString explanation;
        getExplanation(explanation);
        const orsa::BasicString theirs = explanationOf(*them.addressing);
        if (explanation != theirs) {
            lines.push_back({DifferenceLine::kLabel, loadModuleText("IDS_STR_EXPLANATION_CAPS")});
            appendStringDifference(explanation, theirs, lines);
        }
    }
    if (kind == kSubprocessPointKind) {
        tavo::InterfacePtr<IUnknown> model;
        getModel(model);
        listBusinessProcessDifferences(comparer, context, model.get(), them.model.get(), lines);
    }
    if (keepsTask(kind) && them.point) {
        orsa::BasicString task;
        getTaskDescription(task);
        const orsa::BasicString theirs = taskOf(*them.point);
        if (task != theirs) {
            lines.push_back({DifferenceLine::kLabel, loadModuleText("IDS_REPORT_TASKDESCRIPTION")});
            appendStringDifference(task, theirs, lines);
        }
    }
}

}  // namespace drafel
