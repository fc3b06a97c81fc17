// The cursors the module carries in its resources, by their resource ids. They load
// with LoadCursorW from the module's instance (moduleInstance), which the module gets
// for this table when the library is loaded.
#pragma once

#include "pelta/module_resources.h"

namespace drafel {

// Middle-button panning: the pointer's direction from the pan origin.
inline constexpr int kPanCursorRight = 315;
inline constexpr int kPanCursorAll = 316;
inline constexpr int kPanCursorUp = 317;
inline constexpr int kPanCursorDown = 318;
inline constexpr int kPanCursorLeft = 319;

inline constexpr pelta::CursorResource kModuleCursors[] = {
    {kPanCursorRight, "an arrow to the right"},
    {kPanCursorAll, "arrows in all four directions around a dot"},
    {kPanCursorUp, "an arrow up"},
    {kPanCursorDown, "an arrow down"},
    {kPanCursorLeft, "an arrow to the left"},
};

}  // namespace drafel
