#pragma once
// The Fleming load-settlement curves window in the program: its routines in the entry table and
// the Copy Plot and Print commands of its chart's pop-up menu.

namespace app {

inline constexpr int kFlemingCopyCommand = 40174;
inline constexpr int kFlemingPrintCommand = 40175;
inline constexpr int kFlemingBitmapHeight = 900;

void register_fleming_window_entries();

}  // namespace app
