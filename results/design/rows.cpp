#include "results_design/rows.h"

#include <string_view>

#include "dispatch/event_dispatch.h"
#include "dispatch/picture_sequences.h"
#include "resources/names/application.h"
#include "results_design/design_dialog.h"
#include "results_design/multiple_dialog.h"

namespace results_design {
namespace {

constexpr std::string_view kJobTitle = "Fundara Design Results";
constexpr int kBitmapHeight = 1540;

// Copy and print look at the ticks first: with none the warning, and neither a bitmap made
// (the clipboard keeps what it held) nor a job started (no empty page).
void copy_design(model::ProjectModel& project) {
  if (!design_plot_open() || !design_plot_selection(project)) return;
  const dispatch::CopyRow row{kBitmapHeight, [&project] { (void)UPDATEFUNDARADESIGNPLOTBITMAP(project); }, {}};
  (void)dispatch::run_copy_sequence(row);
}

// The page is drawn by the screen form while the job is open; the picture is drawn again
// afterwards, printed or cancelled.
void print_design(model::ProjectModel& project) {
  if (!design_plot_open() || !design_plot_selection(project)) return;
  const auto screen = [&project] { (void)UPDATEFUNDARADESIGNPLOT(project); };
  (void)dispatch::run_print_sequence(dispatch::PrintRow{kJobTitle, screen, {}, screen});
}

void copy_multiple(model::ProjectModel& project) {
  if (!multiple_plot_open() || !multiple_plot_selection(project)) return;
  const dispatch::CopyRow row{kBitmapHeight, [&project] { (void)UPDATEFUNDARAMULTIPLEPLOTBITMAP(project); }, {}};
  (void)dispatch::run_copy_sequence(row);
}

// The multiple load case plot's page is its bitmap form.
void print_multiple(model::ProjectModel& project) {
  if (!multiple_plot_open() || !multiple_plot_selection(project)) return;
  const dispatch::PrintRow row{kJobTitle,
                               [&project] { (void)UPDATEFUNDARAMULTIPLEPLOTBITMAP(project); },
                               {},
                               [&project] { (void)UPDATEFUNDARAMULTIPLEPLOT(project); }};
  (void)dispatch::run_print_sequence(row);
}

void on(dispatch::ProgramState& state, int command, void (*action)(model::ProjectModel&)) {
  dispatch::register_command(command, [&state, action](const windows::ToolkitEvent&) { action(state.project); });
}

}  // namespace

void register_rows(dispatch::ProgramState& state) {
  on(state, res::application::design_plots_copy, copy_design);
  on(state, res::application::design_plots_print, print_design);
  on(state, res::application::sections_plot_copy, copy_multiple);
  on(state, res::application::sections_plot_print, print_multiple);
}

}  // namespace results_design
