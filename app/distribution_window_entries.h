#pragma once
// The distributions window's routines in the entry table: its redraws and its data table, with
// the Copy Plot and Print items of its chart's pop-up menu.

#include <cstdint>

namespace app {

// The argument of UPDATEAFCURVEDIALOG for a redraw a repaint started: no box.
inline constexpr std::int32_t kRepaintRedraw = 1;

void register_distribution_window_entries();

}  // namespace app
