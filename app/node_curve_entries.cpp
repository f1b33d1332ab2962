#include "node_curve_entries.h"

#include <cstdint>
#include <span>
#include <string_view>

#include "app_state.h"
#include "entries.h"
#include "dispatch/event_dispatch.h"
#include "dispatch/picture_sequences.h"
#include "results_design/results_guard.h"
#include "results_settlement/node_curve_window.h"

namespace app {
namespace {

namespace rs = results_settlement;
using results_values::NodeCurveKind;

model::ProjectModel& project() { return app_state().project; }

using Routine = void (*)(model::ProjectModel&);

void routine(std::string_view name, Routine r) {
  entries().routines[std::string(name)] = [r](std::span<const std::int32_t>) {
    r(project());
    return std::int32_t{0};
  };
}

// The copy bitmap is drawn by the bitmap redraw, which also takes the window's ticks into the
// selection; a window that is not loaded copies nothing.
void copy_plot(NodeCurveKind kind, Routine bitmap_redraw) {
  if (!rs::node_curve_window_open(kind)) return;
  const dispatch::CopyRow row{kNodeCurveBitmapHeight, [bitmap_redraw] { bitmap_redraw(project()); }, {}};
  (void)dispatch::run_copy_sequence(row);
}

// The page is drawn by the screen redraw while the job is open; the chart is drawn again
// afterwards, printed or cancelled.
void print_plot(NodeCurveKind kind, std::string_view title, Routine redraw) {
  if (!rs::node_curve_window_open(kind)) return;
  const dispatch::PrintRow row{title, [redraw] { redraw(project()); }, {}, [redraw] { redraw(project()); }};
  (void)dispatch::run_print_sequence(row);
}

}  // namespace

bool node_curve_results_ready() {
  return results_design::results_available(project(), results_design::ViewKind::results);
}

void register_node_curve_entries() {
  routine("LOADTZCURVEDIALOG", rs::LOADTZCURVEDIALOG);
  routine("UPDATETZCURVEPLOT", rs::UPDATETZCURVEPLOT);
  routine("UPDATETZCURVEPLOTBITMAP", rs::UPDATETZCURVEPLOTBITMAP);
  routine("LOADQZCURVEDIALOG", rs::LOADQZCURVEDIALOG);
  routine("UPDATEQZCURVEPLOT", rs::UPDATEQZCURVEPLOT);
  routine("UPDATEQZCURVEPLOTBITMAP", rs::UPDATEQZCURVEPLOTBITMAP);
  entries().routines["LOADQWCURVEDIALOG"] = [](std::span<const std::int32_t>) {
    rs::LOADQWCURVEDIALOG();
    return std::int32_t{0};
  };
  dispatch::register_command(kTzCopyCommand, [](const windows::ToolkitEvent&) {
    copy_plot(NodeCurveKind::tz, rs::UPDATETZCURVEPLOTBITMAP);
  });
  dispatch::register_command(kTzPrintCommand, [](const windows::ToolkitEvent&) {
    print_plot(NodeCurveKind::tz, "t-z curves", rs::UPDATETZCURVEPLOT);
  });
  dispatch::register_command(kQzCopyCommand, [](const windows::ToolkitEvent&) {
    copy_plot(NodeCurveKind::qz, rs::UPDATEQZCURVEPLOTBITMAP);
  });
  dispatch::register_command(kQzPrintCommand, [](const windows::ToolkitEvent&) {
    print_plot(NodeCurveKind::qz, "q-z curves", rs::UPDATEQZCURVEPLOT);
  });
}

}  // namespace app
