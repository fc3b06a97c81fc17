/*
 * Keeps the providers a palette displays as owned references, and counts fills, resets and
 * refreshes without drawing anything. Filling, setting one provider and replacing the providers
 * all go through show, which swaps in a new list; the first two also drop the current entry and
 * count as a fill, while replaceProviders leaves both as they were.
 */
#include "services/property_palette.h"

#include "platform/catalog.h"

namespace platform {
namespace {

ServiceRegistration paletteRegistration{IPropertyPalette::iid, []() -> IUnknown* {
                                            return static_cast<IPropertyPalette*>(com::makeObject<PropertyPalette>());
                                        }};

}  // namespace

const com::InterfaceEntry* PropertyPalette::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<PropertyPalette, IPropertyPalette>(), com::endOfMap()};
    return map;
}

// Yields null when the interface is implemented by some other class, since the dynamic_cast then
// fails. The result is a borrowed pointer, so the caller must keep the palette alive.
PropertyPalette* PropertyPalette::from(IUnknown* palette) {
    auto p = tavo::queryInterface<IPropertyPalette>(palette);
    return dynamic_cast<PropertyPalette*>(p.get());
}

// The pointers are borrowed: they stay good only while shown_ still holds the providers.
std::vector<IPropertyProvider*> PropertyPalette::shown() const {
    std::vector<IPropertyProvider*> out;
    out.reserve(shown_.size());
    for (const auto& p : shown_) out.push_back(p.get());
    return out;
}

void PropertyPalette::show(const std::vector<IPropertyProvider*>& providers) {
    // The new references are taken before the old ones go, so that an object shown
    // both before and after never reaches a count of 0 in between.
    std::vector<tavo::InterfacePtr<IPropertyProvider>> next;
    next.reserve(providers.size());
    for (IPropertyProvider* p : providers) next.emplace_back(p);
    shown_.swap(next);
}

void PropertyPalette::fill(const std::vector<IPropertyProvider*>& providers) {
    show(providers);
    hasEntry_ = false;
    ++fills_;
}

void PropertyPalette::setProvider(IPropertyProvider* provider) {
    // A null provider becomes an empty list, and the call still counts as a fill.
    show(provider ? std::vector<IPropertyProvider*>{provider} : std::vector<IPropertyProvider*>{});
    hasEntry_ = false;
    ++fills_;
}

void PropertyPalette::replaceProviders(const std::vector<IPropertyProvider*>& providers) { show(providers); }

void PropertyPalette::reset() {
    shown_.clear();
    hasEntry_ = false;
    ++resets_;
}

void PropertyPalette::refresh(bool all) {
    lastRefreshAll_ = all;
    ++refreshes_;
}

// Only the flag is cleared by a later fill or reset, so entry_ has meaning only while hasEntry_ is
// true.
void PropertyPalette::showEntry(const PaletteEntry& entry) {
    entry_ = entry;
    hasEntry_ = true;
}

}  // namespace platform
