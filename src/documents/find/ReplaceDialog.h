// The replace form: the text, its replacement and the two match options. It stays open
// while the user finds the next match, replaces one or replaces all; each action works
// on the control's search session, always with the item-step bit.
#pragma once

#include "documents/find/FindFormDialog.h"
#include "documents/find/SearchSession.h"
#include "orsa/string.h"

namespace drafel {

class ReplaceDialog final : public FindFormDialog {
  public:
    ReplaceDialog() : FindFormDialog(u"ReplaceDialog.f", u"ReplaceDialog_Large.f") {}

    // Fields 4 and 5 are the match options 0x2 and 0x1, 12 the text, 13 the replacement.
    void exchangeData(quent::DataExchangeContext& context) override;

    // The actions; without an engine each only reads the form and tells the platform.
    void findNext();
    // One replace; "IDS_STRING_NOTFOUND" in a message box when nothing was replaced.
    void replace();
    // Replaces from the current match until the run is done; no message.
    void replaceAll();
    // The window host learns the screen rectangle of the selected item, the match shown.
    void showFoundItem();

    bool optionBit1 = false;
    bool optionBit0 = false;
    orsa::BasicString findText;
    orsa::BasicString replacement;
    // The control's search session, not owned; null: the actions only read the form.
    SearchSession* engine = nullptr;

  protected:
    // Element 2 finds the next match, 10 replaces, 11 replaces all, 3 closes with 2.
    void handleElementCommand(std::int32_t elementId, std::int32_t event, IUnknown* argument) override;
    void prepareFindForm() override { showFoundItem(); }

  private:
    // Reads the form, keeps both texts as the platform's last ones, posts both
    // notifications and hands the engine the parameters of the form.
    void prepareAction();
};

}  // namespace drafel
