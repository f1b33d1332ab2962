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

// A plot's copy and print: whether it is open, its selection steps, and its forms. The design
// plot's printed page is its screen form, the multiple load case plot's its bitmap form.
struct Plot {
  bool (*open)();
  bool (*selection)(model::ProjectModel&);
  bool (*screen)(model::ProjectModel&);
  bool (*bitmap)(model::ProjectModel&);
  bool (*page)(model::ProjectModel&);
};

constexpr Plot kDesignPlot{design_plot_open, design_plot_selection, UPDATEFUNDARADESIGNPLOT,
                           UPDATEFUNDARADESIGNPLOTBITMAP, UPDATEFUNDARADESIGNPLOT};
constexpr Plot kMultiplePlot{multiple_plot_open, multiple_plot_selection, UPDATEFUNDARAMULTIPLEPLOT,
                             UPDATEFUNDARAMULTIPLEPLOTBITMAP, UPDATEFUNDARAMULTIPLEPLOTBITMAP};

// Copy and print look at the ticks first: with none the warning, and neither a bitmap made
// (the clipboard keeps what it held) nor a job started (no empty page).
void copy_plot(model::ProjectModel& project, const Plot& plot) {
  if (!plot.open() || !plot.selection(project)) return;
  const dispatch::CopyRow row{kBitmapHeight, [&project, &plot] { (void)plot.bitmap(project); }, {}};
  (void)dispatch::run_copy_sequence(row);
}

// The page is drawn while the job is open; the picture is drawn again afterwards, printed or
// cancelled.
void print_plot(model::ProjectModel& project, const Plot& plot) {
  if (!plot.open() || !plot.selection(project)) return;
  const dispatch::PrintRow row{kJobTitle,
                               [&project, &plot] { (void)plot.page(project); },
                               {},
                               [&project, &plot] { (void)plot.screen(project); }};
  (void)dispatch::run_print_sequence(row);
}

void on(dispatch::ProgramState& state, int command, void (*action)(model::ProjectModel&, const Plot&),
        const Plot& plot) {
  dispatch::register_command(command,
                             [&state, action, &plot](const windows::ToolkitEvent&) { action(state.project, plot); });
}

}  // namespace

void register_rows(dispatch::ProgramState& state) {
  on(state, res::application::design_plots_copy, copy_plot, kDesignPlot);
  on(state, res::application::design_plots_print, print_plot, kDesignPlot);
  on(state, res::application::sections_plot_copy, copy_plot, kMultiplePlot);
  on(state, res::application::sections_plot_print, print_plot, kMultiplePlot);
}

}  // namespace results_design
