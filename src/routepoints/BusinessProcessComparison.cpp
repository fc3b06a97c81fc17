/*
 * Compares and describes the business processes that two sub-process points refer to. Both entry
 * points first fetch the sole configuration support and give up without it, then read one
 * reference from each model and leave the judgement to the support. The order of mine and theirs
 * is kept throughout.
 */
#include "routepoints/BusinessProcessComparison.h"

#include "schemamodel/route_point_interfaces.h"
#include "services/comparison.h"
#include "tavo/interface_ptr.h"

#include "foundation/ConfigurationSupport.h"

namespace drafel {

namespace {

GUID businessProcessOf(IUnknown* model) {
    // Zeroed first, so a model without ISubprocessPointModel yields the null reference rather than
    // stray bytes, and two such models hand the support the same value.
    GUID reference{};
    if (auto subprocess = tavo::queryInterface<ISubprocessPointModel>(model)) subprocess->getBusinessProcess(reference);
    return reference;
}

}  // namespace

bool businessProcessesEqual(IUnknown* comparer, IUnknown* mine, IUnknown* theirs) {
    auto support = soleConfigurationSupport();
    // With no one to judge, the answer is equal, in step with the listing below, which then adds
    // no line; the two must agree or a difference would be reported without an explanation.
    if (!support) return true;
    auto values = tavo::queryInterface<IValueComparer>(comparer);
    return support->compareBusinessProcesses(values.get(), businessProcessOf(mine), businessProcessOf(theirs));
}

void listBusinessProcessDifferences(IUnknown* comparer, IUnknown* context, IUnknown* mine, IUnknown* theirs,
                                    std::vector<DifferenceLine>& lines) {
    auto support = soleConfigurationSupport();
    if (!support) return;
    std::vector<ConfigurationDifferenceLine> found;
    support->listBusinessProcessDifferences(comparer, businessProcessOf(mine), businessProcessOf(theirs), context,
                                            found);
    // Lines are appended, so whatever the caller gathered before stays in front. The texts can be
    // moved out because the found list is local.
    for (ConfigurationDifferenceLine& line : found) lines.push_back({line.kind, std::move(line.text)});
}

}  // namespace drafel
