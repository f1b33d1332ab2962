#pragma once
// The t-z and q-z curve windows in the program: their routines in the entry table, the Copy and
// Print commands of their charts' pop-up menus, and the results check their openings run first.

namespace app {

inline constexpr int kTzCopyCommand = 40058;
inline constexpr int kTzPrintCommand = 40059;
inline constexpr int kQzCopyCommand = 40089;
inline constexpr int kQzPrintCommand = 40090;
inline constexpr int kNodeCurveBitmapHeight = 1435;

// Whether the project's results may be shown in the node curve windows; otherwise the results
// guard's box. The windows themselves check nothing, so every road that opens them asks first.
bool node_curve_results_ready();

void register_node_curve_entries();

}  // namespace app
