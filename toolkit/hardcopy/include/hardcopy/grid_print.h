#pragma once
// The grid's printing options dialog (toolkit dialog 32112) and hiding or unloading the
// current dialog at the end of a toolkit dialog.

#include <optional>
#include <string_view>

namespace hardcopy {

inline constexpr int kGridPrintOptionsDialog = 32112;

// Shows the grid-print options of set 0 in dialog 32112 until OK or Cancel; OK stores the
// edited options. units (0 points, 1 inches, 2 centimetres, 3 millimetres, anything else the
// locale's) go to the page set-up; title replaces the dialog's caption. ModalAnswer is the
// push button that ended the dialog (1 OK, 2 Cancel), and 2 on every way out that shows no
// dialog (no printer: error 63; the dialog not loadable). The dialog is hidden afterwards,
// unloaded when this call loaded it, and the dialog current before is current again.
void WPrintGridOptions(int units = -1, std::optional<std::string_view> title = std::nullopt);
// The body on the current dialog (32112): options of set, window excepted from the freeze
// (-1 none); Page Setup runs the set's page set-up in units.
void GridPrintOptionsRun(int units, int set, int window);
// Hides the current dialog; bit 1 of flag unloads it instead.
void DialogHideUnload(int flag);

}  // namespace hardcopy
