#include "node_curve_table_entries.h"

#include <cstdint>
#include <span>

#include "app_state.h"
#include "dialogs/dialog_table.h"
#include "dialogs/show.h"
#include "entries.h"
#include "results_design/results_guard.h"
#include "results_settlement/node_curve_tables.h"

namespace app {
namespace {

namespace rs = results_settlement;

// The command shows the table dialog whenever it is loaded; a table that was not filled now
// (results no longer current, no window to read) is unloaded, so that a table of earlier
// results is not shown again as if it were this one.
std::int32_t show_table(const rs::NodeCurveTable& table) {
  model::ProjectModel& project = app_state().project;
  const bool filled = results_design::results_available(project, results_design::ViewKind::results) &&
                      rs::show_node_curve_table(project, table);
  if (filled) return 1;
  if (dialogs::dialog_window_by_id(table.dialog) != platform::Handle::none) {
    dialogs::WDialogSelect(table.dialog);
    dialogs::WDialogUnload();
  }
  return 0;
}

}  // namespace

void register_node_curve_table_entries() {
  auto& routines = entries().routines;
  routines["SHOWTZCURVERESULTSTABLE"] = [](std::span<const std::int32_t>) { return show_table(rs::kTzTable); };
  routines["SHOWQZCURVERESULTSTABLE"] = [](std::span<const std::int32_t>) { return show_table(rs::kQzTable); };
}

}  // namespace app
