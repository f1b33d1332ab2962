/*
 * Connects the load settlement window to the program in two ways: named routines open, redraw and
 * tabulate it, and two commands copy and print its plot. Opening and the table first ask whether
 * results are available, a section change asks whether the window is loaded, and copy and print
 * ask whether the plot can be drawn. Every path works on the project in app_state().
 */
#include "settlement_window_entries.h"

#include <cstdint>
#include <span>

#include "app_state.h"
#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "entries.h"
#include "dispatch/event_dispatch.h"
#include "dispatch/picture_sequences.h"
#include "results_design/results_guard.h"
#include "results_settlement/load_settlement_window.h"
#include "results_settlement/settlement_curves.h"
#include "results_settlement/settlement_tables.h"

namespace app {
namespace {

namespace rs = results_settlement;

model::ProjectModel& project() { return app_state().project; }

std::int32_t open_window() {
  if (!results_design::results_available(project(), results_design::ViewKind::results)) return 0;
  rs::LOADPSCURVEDIALOG(project());
  return 0;
}

// Both drawing forms share this adapter, so a caller reads 1 for drawn and 0 for refused from
// either.
std::int32_t redraw(bool bitmap) {
  const bool drawn = bitmap ? rs::UPDATEPSCURVEDIALOGBITMAP(project()) : rs::UPDATEPSCURVEDIALOG(project());
  return drawn ? 1 : 0;
}

// A change of the section list: only a section other than the one shown is drawn.
std::int32_t section_change() {
  // The dialog's list may be read only once the window is loaded, so this test comes before the
  // selection.
  if (!rs::load_settlement_window_loaded()) return 0;
  dialogs::WDialogSelect(rs::kLoadSettlementDialog);
  int chosen = 0;
  dialogs::WDialogGetMenu(rs::kLoadSettlementSection, chosen);
  // With section 2 shown, choosing 2 again returns 0 without drawing; choosing 3 goes on to the
  // redraw. A 0 here therefore does not always mean that a drawing failed.
  if (chosen == project().RESULTSDISPLAYSTATE.LOADTRANSFERSHOWNSECTION) return 0;
  const bool drawn = rs::PSCURVEDIALOGCLICKPILESECTION(project());
  return drawn ? 1 : 0;
}

// The table depends on the results alone and does not ask for the curves window to be loaded.
std::int32_t show_table() {
  if (!results_design::results_available(project(), results_design::ViewKind::results)) return 0;
  rs::SHOWPSCURVERESULTSTABLE(project());
  return 0;
}

// Copy and print run the redraw's checks first: when it would refuse, its box shows and
// neither a bitmap is made (the clipboard keeps what it held) nor a job started.
void copy_plot() {
  const bool drawable = rs::load_settlement_drawable(project());
  if (!drawable) return;
  // The callback uses the bitmap form and drops its result, as the test above has already turned
  // away a plot that cannot be drawn.
  const dispatch::CopyRow row{kLoadSettlementBitmapHeight, [] { (void)redraw(true); }, {}};
  (void)dispatch::run_copy_sequence(row);
}

void print_plot() {
  const bool drawable = rs::load_settlement_drawable(project());
  if (!drawable) return;
  // Both callbacks use the form that is not for bitmaps, unlike the copy.
  const dispatch::PrintRow row{kLoadSettlementJobTitle, [] { (void)redraw(false); }, {}, [] { (void)redraw(false); }};
  (void)dispatch::run_print_sequence(row);
}

}  // namespace

void register_settlement_window_entries() {
  auto& table = entries().routines;
  table["LOADPSCURVEDIALOG"] = [](std::span<const std::int32_t>) { return open_window(); };
  table["UPDATEPSCURVEDIALOG"] = [](std::span<const std::int32_t>) { return redraw(false); };
  table["UPDATEPSCURVEDIALOGBITMAP"] = [](std::span<const std::int32_t>) { return redraw(true); };
  table["PSCURVEDIALOGCLICKPILESECTION"] = [](std::span<const std::int32_t>) { return section_change(); };
  table["SHOWPSCURVERESULTSTABLE"] = [](std::span<const std::int32_t>) { return show_table(); };
  dispatch::register_command(kLoadSettlementCopyCommand, [](const windows::ToolkitEvent&) { copy_plot(); });
  dispatch::register_command(kLoadSettlementPrintCommand, [](const windows::ToolkitEvent&) { print_plot(); });
}

}  // namespace app
