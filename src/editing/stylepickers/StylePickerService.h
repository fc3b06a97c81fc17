// The style pickers of a control: the button that applies the current line style to
// the selection (213) and the palette of recently used styles with the style dialog
// behind its last entry (217). The line picker sets the line style of selected lines
// and the outline of selected route points; its twin, the border picker, sets the
// borders of selected decorations, which keep none, and no selection reaches it
// through the two commands. Each applied style is one undo step.
#pragma once

#include <cstdint>
#include <vector>

#include "tavo/base_values.h"

#include "control/flowchart/services/CommandContributor.h"
#include "control/flowchart/services/EditContext.h"
#include "editing/stylepickers/RecentStyles.h"

namespace drafel {

class StylePickerService final : public CommandTableContributor<StylePickerService> {
  public:
    explicit StylePickerService(EditContext& context)
        : context_(context), lineStyles_(lineStyleKind()), borderStyles_(borderStyleKind()) {}
    StylePickerService(const StylePickerService&) = delete;
    StylePickerService& operator=(const StylePickerService&) = delete;

    // 213: the current style of the selection's picker to the selection.
    void applyCurrentStyle(const CommandInvocation& command);
    // 217: the palette entry of the invocation's parameter to the selection.
    void applyChosenStyle(const CommandInvocation& command);
    // 213's state: enabled while the selection holds a line or a route point, the
    // button then showing the current line style.
    void updateApplyStyleState(ICommandUIState& state);
    // 217's state: the line palette while the selection holds a line or a route point.
    void updateStylePaletteState(ICommandUIState& state);

    // The line picker.
    void describeLineStyleItem(ICommandUIState& target) { lineStyles_.describeItem(target); }
    bool chooseLineStyle(std::int32_t index, tavo::TqLine& line) { return lineStyles_.choose(index, line); }
    void describeLineStyleControl(ICommandUIState& target) { lineStyles_.describeControl(target); }
    void getCurrentLineStyle(tavo::TqLine& line) const { lineStyles_.current(line); }
    void applyLineStyle(const tavo::TqLine& line);
    // The border picker.
    void describeBorderStyleItem(ICommandUIState& target) { borderStyles_.describeItem(target); }
    bool chooseBorderStyle(std::int32_t index, tavo::TqBorder& border) { return borderStyles_.choose(index, border); }
    void describeBorderStyleControl(ICommandUIState& target) { borderStyles_.describeControl(target); }
    void getCurrentBorderStyle(tavo::TqBorder& border) const { borderStyles_.current(border); }
    void applyBorderStyle(const tavo::TqBorder& border);

    const RecentStyles<tavo::TqLine>& lineStyles() const noexcept { return lineStyles_; }
    const RecentStyles<tavo::TqBorder>& borderStyles() const noexcept { return borderStyles_; }

  protected:
    const std::vector<CommandFamily<StylePickerService>>& commandFamilies() const override;

  private:
    // Which picker the selection brings: 0 none, 1 the line picker.
    std::int32_t selectionKind();
    void disableWhenBlocked(ICommandUIState& state);

    EditContext& context_;
    RecentStyles<tavo::TqLine> lineStyles_;
    RecentStyles<tavo::TqBorder> borderStyles_;
};

}  // namespace drafel
