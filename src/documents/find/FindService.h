// The find service of a control: the find and replace commands (60 find, 67 replace,
// 66 repeat find) with their state, the find flags of the control's next find, the
// search parameters the control fills for its own finds, and the search session. The
// searchable texts are the control's own search provider, which the control makes and
// binds (EditContext::searchableTexts).
#pragma once

#include <cstdint>

#include "control/flowchart/services/CommandContributor.h"
#include "control/flowchart/services/EditContext.h"
#include "control/flowchart/services/SearchResetTarget.h"
#include "documents/find/SearchSession.h"

namespace drafel {

class FindService final : public CommandTableContributor<FindService>, public SearchResetTarget {
  public:
    explicit FindService(EditContext& context) : context_(context) {}
    FindService(const FindService&) = delete;
    FindService& operator=(const FindService&) = delete;

    // One find of the text with the find flags; "IDS_STRING_NOTFOUND" in a message box
    // when nothing is found.
    bool findText(const orsa::BasicString& text);
    // Command 66: the platform's last find text again, with the item-step bit, in the
    // direction the command's argument chooses: its entry 61 forward, 62 backward, 65
    // by its value (0 backward, any other number forward); another entry keeps the
    // direction. Nothing at all while there is no last find text.
    void repeatFind(const CommandInvocation& command);
    // Commands 60 (true) and 67 (false): the find form runs one find when it is
    // accepted; the replace form, refused while the control is read-only or locked,
    // works on the session while it is open. Either leaves only what it showed in the
    // find flags.
    void showFindReplaceDialog(bool find);
    // Commands 60, 66 and 67 are enabled unless an item's title is being edited in place.
    void updateFindCommandState(ICommandUIState& state);
    // The platform's last find text; empty without one.
    orsa::BasicString getLastFindText();

    void resetSearch() override { session_.reset(); }

    std::uint32_t findFlags() const noexcept { return findFlags_; }
    void setFindFlags(std::uint32_t flags) noexcept { findFlags_ = flags; }
    const SearchParameters& searchParameters() const noexcept { return searchParameters_; }
    SearchSession& session() noexcept { return session_; }

  protected:
    const std::vector<CommandFamily<FindService>>& commandFamilies() const override;

  private:
    EditContext& context_;
    std::uint32_t findFlags_ = 0;
    SearchParameters searchParameters_;
    SearchSession session_;
};

}  // namespace drafel
