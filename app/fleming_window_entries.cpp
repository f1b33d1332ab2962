#include "fleming_window_entries.h"

#include <cstdint>
#include <span>
#include <string_view>

#include "app_state.h"
#include "entries.h"
#include "dispatch/event_dispatch.h"
#include "dispatch/picture_sequences.h"
#include "results_design/results_guard.h"
#include "results_settlement/fleming_window.h"

namespace app {
namespace {

namespace rs = results_settlement;

constexpr std::string_view kJobTitle = "Fundara Pile Settlement Results";

model::ProjectModel& project() { return app_state().project; }

std::int32_t open_window() {
  if (!results_design::results_available(project(), results_design::ViewKind::results)) return 0;
  const bool shown = rs::LOADPSCURVEDIALOGFLEMING(project());
  return shown ? 1 : 0;
}

std::int32_t change_section() {
  const bool drawn = rs::PSCURVEDIALOGCLICKPILESECTIONFLEMING(project());
  return drawn ? 1 : 0;
}

// Copy and print run the redraw's checks first: when it would refuse, its warning, and
// neither a bitmap (the clipboard keeps what it held) nor a job (no empty page).
void copy_plot() {
  if (!rs::fleming_window_open() || !rs::fleming_plot_selection(project())) return;
  const dispatch::CopyRow row{kFlemingBitmapHeight, [] { (void)rs::UPDATEPSCURVEDIALOGFLEMINGBITMAP(project()); }, {}};
  (void)dispatch::run_copy_sequence(row);
}

// The page is drawn by the screen form while the job is open; the chart is drawn again
// afterwards, printed or cancelled.
void print_plot() {
  if (!rs::fleming_window_open() || !rs::fleming_plot_selection(project())) return;
  const dispatch::PrintRow row{kJobTitle,
                     [] { (void)rs::UPDATEPSCURVEDIALOGFLEMING(project()); },
                     {},
                     [] { (void)rs::UPDATEPSCURVEDIALOGFLEMING(project()); }};
  (void)dispatch::run_print_sequence(row);
}

}  // namespace

void register_fleming_window_entries() {
  auto& table = entries().routines;
  table["LOADPSCURVEDIALOGFLEMING"] = [](std::span<const std::int32_t>) { return open_window(); };
  table["PSCURVEDIALOGCLICKPILESECTIONFLEMING"] = [](std::span<const std::int32_t>) { return change_section(); };
  table["UPDATEPSCURVEDIALOGFLEMING"] = [](std::span<const std::int32_t>) {
    return rs::UPDATEPSCURVEDIALOGFLEMING(project()) ? 1 : 0;
  };
  table["UPDATEPSCURVEDIALOGFLEMINGBITMAP"] = [](std::span<const std::int32_t>) {
    return rs::UPDATEPSCURVEDIALOGFLEMINGBITMAP(project()) ? 1 : 0;
  };
  table["SHOWPSCURVERESULTSTABLEFLEMING"] = [](std::span<const std::int32_t>) {
    return rs::SHOWPSCURVERESULTSTABLEFLEMING(project()) ? 1 : 0;
  };
  dispatch::register_command(kFlemingCopyCommand, [](const windows::ToolkitEvent&) { copy_plot(); });
  dispatch::register_command(kFlemingPrintCommand, [](const windows::ToolkitEvent&) { print_plot(); });
}

}  // namespace app
