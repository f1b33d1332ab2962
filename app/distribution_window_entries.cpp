#include "distribution_window_entries.h"

#include <span>

#include "app_state.h"
#include "entries.h"
#include "dispatch/event_dispatch.h"
#include "dispatch/picture_sequences.h"
#include "results_design/results_guard.h"
#include "results_settlement/distribution_table.h"
#include "results_settlement/distribution_window.h"

namespace app {
namespace {

namespace rs = results_settlement;

model::ProjectModel& project() { return app_state().project; }

std::int32_t redraw(rs::RedrawForm form, rs::Warnings warnings) {
  const rs::DistributionOutcome outcome = rs::update_distribution_chart(project(), form, warnings);
  return outcome == rs::DistributionOutcome::drawn ? 1 : 0;
}

// Copy and print run the redraw's checks first: when it would warn, the warning shows and
// neither a bitmap is made (the clipboard keeps what it held) nor a job started (no empty page).
bool drawable() {
  rs::DistributionChoice choice;
  const rs::DistributionOutcome outcome = rs::read_distribution_choice(project(), rs::Warnings::shown, true, choice);
  return outcome == rs::DistributionOutcome::drawn;
}

void copy_plot() {
  if (!drawable()) return;
  const dispatch::CopyRow row{rs::kDistributionBitmapHeight, [] { (void)redraw(rs::RedrawForm::bitmap, rs::Warnings::quiet); },
                    {}};
  (void)dispatch::run_copy_sequence(row);
}

// The page is drawn by the screen form while the job is open; the picture is drawn again
// afterwards, printed or cancelled.
void print_plot() {
  if (!drawable()) return;
  const dispatch::PrintRow row{rs::kDistributionJobTitle,
                     [] { (void)redraw(rs::RedrawForm::screen, rs::Warnings::quiet); },
                     {},
                     [] { (void)redraw(rs::RedrawForm::screen, rs::Warnings::quiet); }};
  (void)dispatch::run_print_sequence(row);
}

}  // namespace

void register_distribution_window_entries() {
  auto& table = entries().routines;
  table["UPDATEAFCURVEDIALOG"] = [](std::span<const std::int32_t> arguments) {
    const bool repaint = !arguments.empty() && arguments[0] == kRepaintRedraw;
    return redraw(rs::RedrawForm::screen, repaint ? rs::Warnings::quiet : rs::Warnings::shown);
  };
  table["UPDATEAFCURVEDIALOGBITMAP"] = [](std::span<const std::int32_t>) {
    return redraw(rs::RedrawForm::bitmap, rs::Warnings::shown);
  };
  table["SHOWAFCURVERESULTSTABLE"] = [](std::span<const std::int32_t>) {
    if (!results_design::results_available(project(), results_design::ViewKind::results)) return 0;
    rs::SHOWAFCURVERESULTSTABLE(project());
      return 0;
  };
  dispatch::register_command(rs::kDistributionCopyCommand, [](const windows::ToolkitEvent&) { copy_plot(); });
  dispatch::register_command(rs::kDistributionPrintCommand, [](const windows::ToolkitEvent&) { print_plot(); });
}

}  // namespace app
