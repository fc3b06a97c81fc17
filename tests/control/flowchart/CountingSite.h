// The form's site of a control in the tests: it counts how often it hears that the
// selection was emptied and answers everything else with the plain defaults.
#pragma once

#include "com/object.h"
#include "quent/form_control.h"

namespace drafel::testing {

class CountingSite : public com::ComObjectRoot, public IControlSite {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<CountingSite, IControlSite>(), com::endOfMap()};
        return map;
    }
    std::int32_t getSiteItemId() override { return 0; }
    bool canActivate(std::int32_t) override { return true; }
    void onSelectionCleared() override { ++cleared; }
    bool preTranslateMouse(MSG*, bool) override { return false; }
    bool preTranslateKey(MSG*, bool) override { return false; }
    void getStatusText(SiteStatusText&) override {}
    void getContextMenu(IUnknown** menu, const tavo::Point&) override { *menu = nullptr; }
    std::int32_t getScalePercent() override { return 100; }
    int cleared = 0;
};

}  // namespace drafel::testing
