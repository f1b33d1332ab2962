#include "design_entries.h"

#include <cstdint>
#include <span>
#include <string_view>

#include "app_state.h"
#include "entries.h"
#include "dispatch/event_dispatch.h"
#include "dispatch/picture_sequences.h"
#include "results_design/design_dialog.h"
#include "results_design/multiple_dialog.h"

namespace app {
namespace {

constexpr std::string_view kJobTitle = "Fundara Design Results";

model::ProjectModel& project() { return app_state().project; }

std::int32_t load_design(bool open_pipe, std::int32_t section) {
  const bool opened = open_pipe ? results_design::LOADFUNDARADESIGNPLOTPIPESECTION(project(), section)
                                : results_design::LOADFUNDARADESIGNPLOT(project());
  return opened ? 1 : 0;
}

std::int32_t update_design(results_design::PlotForm form) {
  if (!results_design::design_plot_open()) return 0;
  return results_design::update_design_plot(project(), form) ? 1 : 0;
}

std::int32_t load_multiple() {
  const bool opened = results_design::LOADFUNDARAMULTIPLEPLOT(project());
  return opened ? 1 : 0;
}

std::int32_t update_multiple(results_design::PlotForm form) {
  if (!results_design::multiple_plot_open()) return 0;
  return results_design::update_multiple_plot(project(), form) ? 1 : 0;
}

// Copy and print look at the ticks first: with none the warning, and neither a bitmap made
// (the clipboard keeps what it held) nor a job started (no empty page).
void copy_design() {
  if (!results_design::design_plot_open()) return;
  if (!results_design::design_plot_selection(project())) return;
  const dispatch::CopyRow row{kDesignBitmapHeight, [] { (void)update_design(results_design::PlotForm::bitmap); }, {}};
  (void)dispatch::run_copy_sequence(row);
}

// The page is drawn by the screen form while the job is open; the picture is drawn again
// afterwards, printed or cancelled.
void print_design() {
  if (!results_design::design_plot_open()) return;
  if (!results_design::design_plot_selection(project())) return;
  const dispatch::PrintRow row{kJobTitle,
                     [] { (void)update_design(results_design::PlotForm::screen); },
                     {},
                     [] { (void)update_design(results_design::PlotForm::screen); }};
  (void)dispatch::run_print_sequence(row);
}

void copy_multiple() {
  if (!results_design::multiple_plot_open()) return;
  if (!results_design::multiple_plot_selection(project())) return;
  const dispatch::CopyRow row{kDesignBitmapHeight, [] { (void)update_multiple(results_design::PlotForm::bitmap); }, {}};
  (void)dispatch::run_copy_sequence(row);
}

void print_multiple() {
  if (!results_design::multiple_plot_open()) return;
  if (!results_design::multiple_plot_selection(project())) return;
  const dispatch::PrintRow row{kJobTitle,
                     [] { (void)update_multiple(results_design::PlotForm::bitmap); },
                     {},
                     [] { (void)update_multiple(results_design::PlotForm::screen); }};
  (void)dispatch::run_print_sequence(row);
}

void on(int command, void (*action)()) {
  dispatch::register_command(command, [action](const windows::ToolkitEvent&) { action(); });
}

}  // namespace

void register_design_entries() {
  auto& table = entries().routines;
  table["LOADFUNDARADESIGNPLOT"] = [](std::span<const std::int32_t>) { return load_design(false, 1); };
  // The section the results window chose, which the open-pipe form opens on.
  table["LOADFUNDARADESIGNPLOTPIPESECTION"] = [](std::span<const std::int32_t> section) {
    return load_design(true, section.empty() ? 1 : section[0]);
  };
  table["UPDATEFUNDARADESIGNPLOT"] = [](std::span<const std::int32_t>) {
    return update_design(results_design::PlotForm::screen);
  };
  table["UPDATEFUNDARADESIGNPLOTBITMAP"] = [](std::span<const std::int32_t>) {
    return update_design(results_design::PlotForm::bitmap);
  };
  table["LOADFUNDARAMULTIPLEPLOT"] = [](std::span<const std::int32_t>) { return load_multiple(); };
  table["UPDATEFUNDARAMULTIPLEPLOT"] = [](std::span<const std::int32_t>) {
    return update_multiple(results_design::PlotForm::screen);
  };
  table["UPDATEFUNDARAMULTIPLEPLOTBITMAP"] = [](std::span<const std::int32_t>) {
    return update_multiple(results_design::PlotForm::bitmap);
  };
  on(kDesignCopyCommand, copy_design);
  on(kDesignPrintCommand, print_design);
  on(kMultipleCopyCommand, copy_multiple);
  on(kMultiplePrintCommand, print_multiple);
}

}  // namespace app
