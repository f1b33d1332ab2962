#pragma once
// The grid's printing options dialog (toolkit dialog 32112) and hiding or unloading the
// current dialog at the end of a toolkit dialog.

#include <optional>
#include <string_view>

namespace dialogs {

inline constexpr int kGridPrintOptionsDialog = 32112;

// Shows the grid-print options of set 0 in dialog 32112 until OK or Cancel; OK stores the
// edited options. first goes to the page set-up; title replaces the dialog's caption.
// ModalAnswer is the push button that ended the dialog (1 OK, 2 Cancel); the dialog is hidden
// afterwards, and unloaded when this call loaded it.
void WPrintGridOptions(int first = 0, std::optional<std::string_view> title = std::nullopt);
// The body on the current dialog (32112): options of set, window excepted from the freeze
// (-1 none).
void GridPrintOptionsRun(int first, int set, int window);
// Hides the current dialog; bit 1 of flag unloads it instead.
void DialogHideUnload(int flag);

}  // namespace dialogs
