// The editing services a control holds. The module lists its services once
// (EditingServiceRegistration); every control made afterwards makes one of each over
// its EditContext, in the order they were listed, and asks them for the commands its
// own families do not hold. The control knows none of them by name: where it needs
// one for a subject of its own, it asks for the role the service plays (such as
// PrinterSetup).
#pragma once

#include <memory>
#include <vector>

#include "control/flowchart/services/CommandContributor.h"
#include "control/flowchart/services/EditContext.h"

namespace drafel {

// Makes one service over a control's context. The control is still being built when
// its services are made: a factory and the service's constructor ask the context
// nothing.
using EditingServiceFactory = std::unique_ptr<CommandContributor> (*)(EditContext& context);

// The factory of a service made from the context alone.
template <class Service>
std::unique_ptr<CommandContributor> makeEditingService(EditContext& context) {
    return std::make_unique<Service>(context);
}

// Lists a service for every control made while the registration lives; controls
// made before keep the services they have.
class EditingServiceRegistration {
  public:
    explicit EditingServiceRegistration(EditingServiceFactory factory);
    ~EditingServiceRegistration();
    EditingServiceRegistration(const EditingServiceRegistration&) = delete;
    EditingServiceRegistration& operator=(const EditingServiceRegistration&) = delete;

  private:
    EditingServiceFactory factory_;
};

class EditingServices {
  public:
    // One of each listed service over `context`.
    explicit EditingServices(EditContext& context);
    EditingServices(const EditingServices&) = delete;
    EditingServices& operator=(const EditingServices&) = delete;

    // The services in the order the dispatcher asks them.
    const std::vector<std::unique_ptr<CommandContributor>>& contributors() const noexcept { return services_; }

    // The first service that plays `Role`; null when none does.
    template <class Role>
    Role* find() const {
        for (const auto& service : services_)
            if (auto* role = dynamic_cast<Role*>(service.get())) return role;
        return nullptr;
    }

  private:
    std::vector<std::unique_ptr<CommandContributor>> services_;
};

}  // namespace drafel
