// The page setup a flowchart control runs: the page setup controller with the duplex,
// the margin mirroring, the fit mode and the page-draw option, the large form for the
// large interface variants, and a list of elements enabled exactly while the chosen
// printer's records could be loaded.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "editing/print/PageSetupDialog.h"

namespace drafel {

class FlowchartPageSetupDialog final : public PageSetupDialog {
  public:
    // The fit mode, page-draw option, margin mirroring and duplex the dialog starts with
    // and the elements that follow the printer's availability.
    FlowchartPageSetupDialog(const PageSetupChoices& choices, std::vector<std::int32_t> printerElements)
        : choices_(choices), printerElements_(std::move(printerElements)) {}

    // The elements a control's page setup enables only while a printer is loaded.
    static const std::vector<std::int32_t>& printerDependentElements();

    PageSetupChoices* getChoices() override { return &choices_; }
    const char16_t* formName() override;
    void exchangeData(quent::DataExchangeContext& context) override;
    // The duplex from the device mode (unless it follows the printer), then the rest.
    void updateFromDeviceMode() override;
    void onPrinterSelected(bool loaded) override;

  private:
    PageSetupChoices choices_;
    std::vector<std::int32_t> printerElements_;
};

}  // namespace drafel
