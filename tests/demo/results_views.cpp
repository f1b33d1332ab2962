// results-views VIEW PROJECT: the program's window on a project (analysed first when it holds no
// results; the run saves it, so give it a copy), then one of the results views that no command
// of the program opens, shown over it for the X11 smoke test's screenshots and for trying by
// hand:
//
//   plot-style       the Plot Style dialog of chart 1
//   summary-table    the results summary table window
//   results-dialog   the results dialog with its picture pane
//   pipe-page        the results window with the open-pipe page loaded into it
//   curve-style      the curve style dialog of pile section 1, as its grid button opens it
//   calc-text        the t-z calculation text of the middle node of pile section 1
//   design-table     the design capacity table of pile section 1 with every curve of its family
//
// The program's own event loop runs the view; it ends as the program does (File > Exit, or the
// main window's close).

#include <unistd.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app_state.h"
#include "dialogs/dialog_table.h"
#include "dialogs/show.h"
#include "entries.h"
#include "event_dispatch.h"
#include "main_program.h"
#include "model/limits.h"
#include "results/grid_buttons.h"
#include "results/output_window.h"
#include "results/results_views.h"
#include "resources/application.h"
#include "results_design/design_tables.h"
#include "results_values/capacity_values.h"
#include "settlement_run/analysis_run.h"
#include "windows/events.h"

namespace {

constexpr int kAnalysisResults = 40050;

void say(std::string_view text) { (void)!::write(STDERR_FILENO, text.data(), text.size()); }

void show_semi_modeless(int dialog) {
  dialogs::WDialogSelect(dialog);
  dialogs::WDialogShow(60, 60, std::nullopt, 3);
}

bool open_view(std::string_view view) {
  model::ProjectModel& project = app::app_state().project;
  if (project.RESULTSFLAG != 1) {
    const std::string file(app::PROJECTFILENAME());
    (void)settlement_run::TESTFUNDARAREV3(project, file, {});
    if (project.RESULTSFLAG != 1) {
      say("results-views: the analysis of the project gave no results\n");
      return false;
    }
  }
  if (view == "plot-style") {
    std::int32_t chart = 1;
    results::LOADPLOTSTYLESELECTION(project, chart);
    show_semi_modeless(results::kPlotStyleDialog);
  } else if (view == "summary-table") {
    if (results::SHOWTABULATEDRESULTS(project) < 1) say("results-views: the summary table did not open\n");
  } else if (view == "results-dialog") {
    results::OPENRESULTSPLOT(project);
    show_semi_modeless(results::kResultsDialog);
  } else if (view == "pipe-page") {
    // "Analysis Results" of the main window's menu, then the open-pipe page in its load form.
    windows::ToolkitEvent command;
    command.value1 = kAnalysisResults;
    (void)app::dispatch_event(windows::kind::command, command);
    if (!results::output_window_open()) {
      say("results-views: the results window did not open\n");
      return false;
    }
    app::call_routine("LOADDATAOUTPUTWINDOWPIPESECTION", {1});
  } else if (view == "curve-style") {
    if (!results::open_section_curve_style(project, 1)) say("results-views: no pile section 1\n");
  } else if (view == "calc-text") {
    const int middle = std::clamp(project.ANALYSISOPTIONS.NUMPILELENGTHS, 0, model::kMaxPileLengths) / 2 + 1;
    if (!results::open_calculation_text(project, results::CurveText::tz, 1, middle))
      say("results-views: no calculation text of pile section 1\n");
  } else if (view == "design-table") {
    const bool pipe = results_values::open_ended_pipe(project.PILESECTIONTABLE, 1);
    const int count = static_cast<int>(results_design::design_table_names(project.DESIGNFACTORS.STANDARD).size());
    std::vector<int> curves;
    for (int c = 1; c <= (pipe ? 2 * count : count); ++c) curves.push_back(c);
    results_design::show_design_table(project, 1, pipe, curves);
  } else {
    say("results-views: unknown view\n");
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    say("usage: results-views plot-style|summary-table|results-dialog|pipe-page|curve-style|calc-text|design-table PROJECT\n");
    return 2;
  }
  const std::string view = argv[1];
  resources::register_application();
  app::set_started_observer([view] {
    if (!open_view(view)) app::end_program();
  });
  // The program on the project, as its command line names one.
  char* program_args[] = {argv[0], argv[2], nullptr};
  return app::TAVIRW(2, program_args);
}
