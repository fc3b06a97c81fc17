/*
 * Builds a control with a known schema and selection, and turns what it holds into text so that a
 * target can compare it before and after an operation. State and history are separate texts, so an
 * undo can be checked against the earlier state although the history has moved on.
 */
#include "ControlFuzzing.h"

#include <sstream>

#include "interfaces/ClassIds.h"
#include "services/property_palette.h"

namespace fuzz {

FuzzControl::FuzzControl() {
    process().createObject(drafel::clsid::kFlowchartControl, IUnknown::iid, held_.putVoid());
    require(static_cast<bool>(held_), "the process makes a flowchart control");
    void* provider = nullptr;
    held_->QueryInterface(IPropertyProvider::iid, &provider);
    require(provider != nullptr, "the control answers its property provider");
    // The void pointer is cast to the interface it was asked for before the downcast, which
    // adjusts the address correctly. The reference is then released, as held_ keeps the control
    // alive.
    control_ = static_cast<drafel::FlowchartControl*>(static_cast<IPropertyProvider*>(provider));
    static_cast<IUnknown*>(provider)->Release();
    control_->owner().setSchema(schemaWithElements().get());
    control_->selectItemsByIds({2, 1});
    control_->eventHandlers.clear();
}

// This body runs before held_ lets go of the control.
FuzzControl::~FuzzControl() {
    // The palette may hold what it showed, the control among them.
    if (auto* palette = static_cast<IPropertyPalette*>(process().getService(IPropertyPalette::iid))) palette->reset();
}

std::string FuzzControl::state() const {
    std::ostringstream out;
    out << written([&](IListOutStreamHolder* writer) { control_->saveControlState(writer); }) << "\nitems";
    for (const auto& item : control_->items) out << ' ' << item->getId();
    std::vector<std::uint32_t> selected;
    control_->getSelectedItemIds(selected);
    out << "\nselected";
    for (std::uint32_t id : selected) out << ' ' << id;
    out << "\ncurrent " << control_->currentId() << "\nhandlers";
    // Handlers are written by pointer, so compare these texts only for the same control.
    for (const auto& [key, handler] : control_->eventHandlers) out << ' ' << key << '=' << handler.get();
    out << "\nshown " << control_->isShown() << " frame " << control_->getBorderColor() << " enabled "
        << control_->isEnabled() << " read-only " << control_->readOnly << " output " << control_->useOutput;
    return out.str();
}

std::string FuzzControl::history() const {
    return written([&](IListOutStreamHolder* writer) { control_->saveHistory(writer); });
}

}  // namespace fuzz
