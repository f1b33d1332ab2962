// The results window in the program: its routines in the entry table, from the program's
// project and names, and the rows of its commands that copy, print and export the page.

#include "results_entries_window.h"

#include <optional>
#include <string>

#include "analyze_command.h"
#include "app_state.h"
#include "dialogs/dialog_table.h"
#include "hardcopy/grid_print.h"
#include "dialogs/show.h"
#include "entries.h"
#include "dispatch/event_dispatch.h"
#include "grid/print.h"
#include "dispatch/picture_sequences.h"
#include "result_dialog_rows.h"
#include "results/output_window.h"
#include "results/window_state.h"
#include "window_event_rows.h"
#include "windows/events.h"
#include "hardcopy/grid_print_options.h"
#include "windows/message_boxes.h"

namespace app {
namespace {

constexpr std::string_view kPlotJobTitle = "Fundara Design Results";
constexpr std::string_view kTableTitle = "Tabulated results for the selected pile";
constexpr int kOutputBitmapHeight = 1250;

// Built anew for every draw, so a changed project name shows on the next page drawn, copied or
// printed.
results::OutputNames output_names() { return {PROJECTFILENAME(), kProductName, kNoticeLine}; }

model::ProjectModel& project() { return app_state().project; }

// Opens the window and then ties it to the event loop. The window state is read only after the
// load, because the handle stored in the link comes from there.
void load_output_window() {
  results::LOADOUTPUTWINDOW(project(), output_names());
  // A load that leaves no window open must not set the link, which would otherwise hold a handle
  // without an open window.
  if (!results::output_window_open()) return;
  const results::ResultsWindowState& state = results::results_window_state();
  // The loop's close of this window clears its open flag.
  results_window_link() = {state.OUTPUTWINDOWSTATE.window, [] { results::output_window_closed(); }};
}

// Copy and print need a section chosen in the list: without one the message, and no
// clipboard or printer touched.
bool sections_chosen() {
  // The count comes from the current selection at each call, so a section chosen after the message
  // lets the next copy or print through.
  if (results::selected_sections(project()).curves > 0) return true;
  windows::WMessageBox(windows::box_buttons::ok, windows::box_icon::information, 1,
                       "At least one pile shall be selected for results plot.", kProductName);
  return false;
}

// The open test stands first, so with the window closed the command ends silently and the message
// about choosing a pile does not appear.
void copy_page() {
  if (!results::output_window_open() || !sections_chosen()) return;
  // The row carries the bitmap height and the drawing callback, which makes the bitmap from the
  // project as it is when the sequence calls it.
  const dispatch::CopyRow row{kOutputBitmapHeight,
                    [] { (void)results::UPDATEOUTPUTWINDOWBITMAP(project(), output_names()); },
                    {}};
  (void)dispatch::run_copy_sequence(row);
}

// Makes the same two checks as the copy, in the same order, before a print job can start.
void print_page() {
  if (!results::output_window_open() || !sections_chosen()) return;
  const dispatch::PrintRow row{kPlotJobTitle,
                     [] {
                       (void)results::UPDATEOUTPUTWINDOWHARDCOPY(project(), output_names());
                       // The template follows the picture within one callback, so both belong to
                       // the same drawing step of the job.
                       call_entry(entries().FUNDARAOUTPUTTEMPLATE);
                     },
                     {},
                     {}};
  (void)dispatch::run_print_sequence(row);
}

// Prints the result table instead of the plot, so it needs the open window but no section chosen
// in the list.
void print_grid() {
  if (!results::output_window_open()) return;
  hardcopy::WPrintGridOptions();
  // Any value but 1 after the options dialog ends the command here, before an option is changed or
  // anything is printed.
  if (windows::WDialogInfo(15) != 1) return;
  // The print call below names a grid but no dialog, so the grid's page is selected again after
  // the options dialog.
  dialogs::WDialogSelect(results::kGridPage);
  // These three options are set after the dialog has closed, so they replace whatever it left for
  // them.
  hardcopy::GridPrintOptionSet(hardcopy::grid_print::orientation, 1, 0);
  hardcopy::GridPrintOptionSet(hardcopy::grid_print::header_mode, 2, 0);
  hardcopy::GridPrintOptionSet(hardcopy::grid_print::footer_mode, 3, 0);
  // The header's text is also where a print to a file goes: never the project file itself.
  std::string header(PROJECTFILENAME());
  // With printing to a file on, a project named job.x gives job.x.pdf; an empty name stays empty
  // and gets no ending.
  if (hardcopy::grid_print_settings(0).printToFile != 0 && !header.empty()) header += ".pdf";
  grid::WGridPrint(results::kResultGrid, std::nullopt, std::nullopt, std::nullopt, std::nullopt, header, kTableTitle);
}

// Adapts an action without arguments to the command table by dropping the event. The parameter is
// a plain function pointer, so a lambda passed here cannot capture anything.
void on(int command, void (*action)()) {
  dispatch::register_command(command, [action](const windows::ToolkitEvent&) { action(); });
}

}  // namespace

void register_results_window_entries() {
  Entries& e = entries();
  // Opening and the open test are members of the entry table itself, while the routines below are
  // found by name.
  e.LOADOUTPUTWINDOW = load_output_window;
  e.output_window_open = [] { return results::output_window_open(); };
  auto& table = e.routines;
  table["UPDATEOUTPUTWINDOW"] = [](std::span<const std::int32_t>) {
    results::UPDATEOUTPUTWINDOW(project(), output_names());
    return 0;
  };
  table["UPDATEOUTPUTWINDOWBITMAP"] = [](std::span<const std::int32_t>) {
    // The result tells the caller whether the bitmap was made: 1 for yes, 0 for no.
    return results::UPDATEOUTPUTWINDOWBITMAP(project(), output_names()) ? 1 : 0;
  };
  table["UPDATEOUTPUTWINDOWHARDCOPY"] = [](std::span<const std::int32_t>) {
    return results::UPDATEOUTPUTWINDOWHARDCOPY(project(), output_names()) ? 1 : 0;
  };
  table["CLOSEOUTPUTWINDOW"] = [](std::span<const std::int32_t>) {
    results::CLOSEOUTPUTWINDOW();
    // Emptying the link drops the handle and the close callback of the window just closed, so
    // neither lingers until the next opening.
    results_window_link() = {};
    return 0;
  };
  table["RESETRESULTSTOOLBAR"] = [](std::span<const std::int32_t>) {
    results::RESETRESULTSTOOLBAR();
    return 0;
  };
  // The export checks only that the window is open, since the grid does not depend on a section
  // being chosen.
  on(40069, [] {
    if (results::output_window_open()) export_table(results::kGridPage, results::kResultGrid);
  });
  on(40074, copy_page);
  on(40170, print_page);
  on(40171, print_grid);
}

}  // namespace app
