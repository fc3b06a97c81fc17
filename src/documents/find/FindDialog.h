// The find form: the text, the two match options and the direction. Accepted, it
// keeps the text as the platform's last find text and ends with 1; the caller then
// runs the find.
#pragma once

#include "documents/find/FindFormDialog.h"
#include "orsa/string.h"

namespace drafel {

class FindDialog final : public FindFormDialog {
  public:
    FindDialog() : FindFormDialog(u"FindDialog.f", u"FindDialog_Large.f") {}

    // Fields 5 and 6 are the match options 0x2 and 0x1, 12 the text, and 8 the
    // direction: 0 forward, any other number backward.
    void exchangeData(quent::DataExchangeContext& context) override;

    bool optionBit1 = false;
    bool optionBit0 = false;
    bool forward = true;
    orsa::BasicString findText;

  protected:
    // Element 3 accepts, element 4 closes with 2.
    void handleElementCommand(std::int32_t elementId, std::int32_t event, IUnknown* argument) override;
};

}  // namespace drafel
