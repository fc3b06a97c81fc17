#include "control/flowchart/services/EditingServices.h"

#include <algorithm>

namespace drafel {

namespace {

// The listed factories, in the order they were listed. Made at the first
// registration, so that it outlives every registration made at load.
std::vector<EditingServiceFactory>& listedFactories() {
    static std::vector<EditingServiceFactory> factories;
    return factories;
}

}  // namespace

EditingServiceRegistration::EditingServiceRegistration(EditingServiceFactory factory) : factory_(factory) {
    listedFactories().push_back(factory_);
}

EditingServiceRegistration::~EditingServiceRegistration() {
    std::vector<EditingServiceFactory>& factories = listedFactories();
    const auto listed = std::find(factories.rbegin(), factories.rend(), factory_);
    if (listed != factories.rend()) factories.erase(std::next(listed).base());
}

EditingServices::EditingServices(EditContext& context) {
    for (EditingServiceFactory factory : listedFactories())
        if (std::unique_ptr<CommandContributor> service = factory(context)) services_.push_back(std::move(service));
}

}  // namespace drafel
