// An editing service as the control's command dispatcher sees it: the families of
// commands it carries out over the control's EditContext. The dispatcher tests its
// own families first and then asks its contributors, in the order the module lists
// them; the first family that holds a command answers it, behind the gate the
// dispatcher tests for it.
#pragma once

#include <optional>
#include <vector>

#include "control/flowchart/services/CommandFamily.h"

namespace drafel {

class CommandContributor {
  public:
    virtual ~CommandContributor() = default;

    // The gate of the family that holds `command`; nothing when no family of this
    // contributor holds it.
    virtual std::optional<CommandGate> gateOf(const tavo::CompositeID& command) const = 0;
    // Runs the family that holds the command: carries it out, or fills its state.
    // The dispatcher calls them only for a command gateOf holds, with its gate open.
    virtual void execute(const CommandInvocation& command) = 0;
    virtual void updateState(ICommandUIState& state) = 0;
};

// A contributor whose families are a table of operations on the service itself
// (`Service` derives from it).
template <class Service>
class CommandTableContributor : public CommandContributor {
  public:
    std::optional<CommandGate> gateOf(const tavo::CompositeID& command) const final {
        const CommandFamily<Service>* family = findCommandFamily(commandFamilies(), command);
        if (!family) return std::nullopt;
        return family->gate;
    }
    void execute(const CommandInvocation& command) final {
        const CommandFamily<Service>* family = findCommandFamily(commandFamilies(), command.command);
        if (family && family->execute) family->execute(static_cast<Service&>(*this), command);
    }
    void updateState(ICommandUIState& state) final {
        const CommandFamily<Service>* family = findCommandFamily(commandFamilies(), state.getCommand());
        if (family && family->state) family->state(static_cast<Service&>(*this), state);
    }

  protected:
    // The service's families, in the order they are tested.
    virtual const std::vector<CommandFamily<Service>>& commandFamilies() const = 0;
};

}  // namespace drafel
