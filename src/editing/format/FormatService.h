// The format service of a control: the commands of the format band that set the
// selected items' colours, font, size, bold, italic, underline, transparency and
// text alignment, each as one named undo step, and the band's state, which it keeps
// as a cache of the selection (FormatState) and takes again after every change. The
// toggles act on the cached state without taking it again first.
#pragma once

#include <cstdint>
#include <vector>

#include "tavo/base_values.h"

#include "control/flowchart/services/CommandContributor.h"
#include "control/flowchart/services/EditContext.h"
#include "control/flowchart/services/FormatStateHolder.h"
#include "editing/format/FormatState.h"

namespace drafel {

class FormatService final : public CommandTableContributor<FormatService>, public FormatStateHolder {
  public:
    explicit FormatService(EditContext& context) : context_(context) {}
    FormatService(const FormatService&) = delete;
    FormatService& operator=(const FormatService&) = delete;

    // --- commands ---------------------------------------------------------------------------------
    // 212, 211, 218 apply the band's current back, text or line colour; 215, 216, 219
    // a palette entry (the invocation's parameter; 10 opens the colour dialog). With
    // nothing selected the back colours go to the control's background.
    void executeColorCommand(const CommandInvocation& command);
    // 201: the font of the invocation's value (a font value object) replaces every
    // selected item's font.
    void setSelectionFont(const CommandInvocation& command);
    // 200: the size of the invocation's value (text of a whole number of points
    // above 0) goes to every selected item's font.
    void setSelectionFontSize(const CommandInvocation& command);
    // 204, 205, 206: bold, italic, underline on for all, or off for all when every
    // item has it already (as the cached state says).
    void executeFontStyleCommand(const CommandInvocation& command);
    // 214: transparent for all, or opaque for all when all are transparent already.
    void executeTransparencyCommand(const CommandInvocation& command);
    // 207, 209, 208: horizontal text alignment codes 0, 1, 2.
    void executeTextAlignCommand(const CommandInvocation& command);

    // --- the band's state -----------------------------------------------------------------------------
    void refreshFormatState() override;
    void refreshFormatStateIfStale() override;
    void updateFormatCommandState(ICommandUIState& state);

    const FormatState& formatState() const noexcept { return formatState_; }
    bool formatStateStale() const noexcept { return formatStateStale_; }

  protected:
    const std::vector<CommandFamily<FormatService>>& commandFamilies() const override;

  private:
    // One named undo step before a change.
    void recordStep(const char* key);
    // A colour to every selected item that has colours, or with nothing selected a
    // back colour to the control's background.
    void applyColor(std::int32_t itemKind, bool backColour, const tavo::Color& colour);
    // After a font, transparency or alignment change.
    void refreshAfterChange();
    // The facts of one selected item, with `provider` becoming its style provider.
    ItemFormatFacts readItemFacts(ISchemaItem* item, tavo::InterfacePtr<IUnknown>& provider, std::int32_t dpi);

    EditContext& context_;
    FormatState formatState_;
    bool formatStateStale_ = true;
};

}  // namespace drafel
