#pragma once
// The design capacity plot and the multiple load case plot in the program: their LOAD and
// redraw routines in the entry table, and the Copy Plot and Print commands of their pictures'
// pop-up menus.

namespace app {

inline constexpr int kDesignCopyCommand = 40086;
inline constexpr int kDesignPrintCommand = 40087;
inline constexpr int kMultipleCopyCommand = 40100;
inline constexpr int kMultiplePrintCommand = 40133;
inline constexpr int kDesignBitmapHeight = 1540;

void register_design_entries();

}  // namespace app
