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
//   distributions    the results window, then its "More Pile Settlement Analysis Results"
//   axial-load-transfer  the axial load transfer plot, its force ratios taken from the axial
//                    force profile of the longest solved pile length of section 1
//   lateral-plot     the lateral load-deflection plot of a made-up pile head curve
//   single-pile-plot the single-pile load-settlement plot of a made-up curve and summary, drawn
//                    into a bitmap of its picture's size that this program makes
//   qw-table         the Q-W curve table of the first q-z curve, beside its plot's dialog
//   lateral-listing  the lateral input listing (the input-file viewer) of the project, some lateral
//                    input filled first, as no command shows the lateral dialogs
//   design-print     the design capacity chart's printer twins into design-plot-print.pdf beside
//                    the project, one landscape page each: every row of the first section that is
//                    not an open-ended pipe, then the plugged and unplugged rows of the first that
//                    is (section 1 where there is none); then the program ends
//
// The program's own event loop runs the view; it ends as the program does (File > Exit, or the
// main window's close).

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app_state.h"
#include "design_twins_print.h"
#include "dialogs/dialog_table.h"
#include "dialogs/show.h"
#include "input/lateral_listing.h"
#include "dispatch/event_dispatch.h"
#include "main_program.h"
#include "model/limits.h"
#include "results/grid_buttons.h"
#include "results/output_window.h"
#include "results/results_views.h"
#include "resources/application.h"
#include "results_design/design_tables.h"
#include "results_values/capacity_values.h"
#include "graphics/bitmaps.h"
#include "graphics/targets.h"
#include "results/window_state.h"
#include "results_settlement/hy_plot.h"
#include "results_settlement/pile_head_plot.h"
#include "results_settlement/qw_plot.h"
#include "results_settlement/load_transfer.h"
#include "results_values/distribution_values.h"
#include "settlement_run/analysis_run.h"
#include "windows/events.h"

namespace {

constexpr int kAnalysisResults = 40050;
constexpr int kMoreSettlementResults = 40093;

void say(std::string_view text) { (void)!::write(STDERR_FILENO, text.data(), text.size()); }

void show_semi_modeless(int dialog) {
  dialogs::WDialogSelect(dialog);
  dialogs::WDialogShow(60, 60, std::nullopt, 3);
}

// The force ratios nothing in the program fills: the axial force profile of the longest pile
// length of section 1 solved at the full load, sampled at the load increments' n + 1 points.
void fill_load_transfer_ratios(const model::ProjectModel& project) {
  auto& ratio = results_settlement::AXIALLOADTRANSFERTABLE().ratio;
  const std::vector<int> lengths = results_values::qualifying_lengths(project, 1);
  const int n = std::clamp(project.PILEHEADLOAD.LOADINCREMENTS, 1, model::kMaxNodes - 1);
  for (int i = 1; i <= n + 1; ++i) {
    const double share = static_cast<double>(i - 1) / n;
    if (lengths.empty()) {
      ratio[i] = 1.0 - 0.6 * share;  // a shaft that takes 60 % of the head load
      continue;
    }
    const int m = lengths.back();
    const int node = 1 + static_cast<int>(std::lround(share * m));
    ratio[i] = project.AXIALFORCEDISTRIBUTIONRESULTS.force[1][m][node];
  }
}

// The first section that is (or is not) an open-ended pipe; 1 when there is none.
int first_section(const model::ProjectModel& project, bool open_pipe) {
  for (int s = 1; s <= std::clamp(project.PILESECTIONTABLE.NUMSECTIONS, 0, model::kMaxSections); ++s) {
    if (results_values::open_ended_pipe(project.PILESECTIONTABLE, s) == open_pipe) return s;
  }
  return 1;
}

// Lateral input as its dialogs would leave it: a fixed head with a rotational spring, cyclic
// loading, a shear and moment at the head and at mid-length, a distributed load row.
void fill_lateral_input(model::ProjectModel& project) {
  auto& in = project.LATERALLOADINPUT;
  const int nodes = std::max(project.ANALYSISOPTIONS.NUMPILELENGTHS, 1) + 1;
  project.LATERALPILEINPUT.TOLERANCE = 0.00001;
  project.LATERALPILEINPUT.ITERATIONS = 100;
  in.HEADCONNECTION = 2;
  in.ROTATIONALSPRING = 25000.0;
  in.BENDINGOPTION = 0;
  in.SEGMENTCOUNT = 2;
  in.SEGMENTLENGTH[1] = 5.0;
  in.SEGMENTLENGTH[2] = 10.0;
  in.SEGMENTSTIFFNESS[1] = 180000.0;
  in.SEGMENTSTIFFNESS[2] = 150000.0;
  in.CYCLICOPTION = 1;
  in.CYCLECOUNT = 100;
  in.LATERALNODALLOAD[1] = 150.0;
  in.LATERALNODALLOAD[2] = 40.0;
  in.VERTICALNODALLOAD[1] = 900.0;
  in.DISTRIBUTEDOPTION = 1;
  in.LOADROWCOUNT = 2;
  in.LOADROWNODE[1] = 1;
  in.LOADROWNODE[2] = std::min(nodes, (nodes + 1) / 2);
  in.NODESHEAR[1] = 150.0;
  in.NODEMOMENT[1] = 40.0;
  in.NODESHEAR[in.LOADROWNODE[2]] = 12.5;
  in.NODEMOMENT[in.LOADROWNODE[2]] = 0.0;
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
    (void)dispatch::dispatch_event(windows::kind::command, command);
    if (!results::output_window_open()) {
      say("results-views: the results window did not open\n");
      return false;
    }
    results::LOADDATAOUTPUTWINDOWPIPESECTION(project, results::PageForm::load);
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
  } else if (view == "distributions") {
    windows::ToolkitEvent command;
    command.value1 = kAnalysisResults;
    (void)dispatch::dispatch_event(windows::kind::command, command);
    if (!results::output_window_open()) {
      say("results-views: the results window did not open\n");
      return false;
    }
    command.value1 = kMoreSettlementResults;
    (void)dispatch::dispatch_event(windows::kind::command, command);
  } else if (view == "axial-load-transfer") {
    fill_load_transfer_ratios(project);
    results_settlement::LOADAXIALLOADTRANSFERCURVEDIALOG(project);
    show_semi_modeless(results_settlement::kLoadTransferDialog);
  } else if (view == "lateral-plot") {
    // Force against deflection of a pile head that softens towards 120 kN.
    std::vector<double> force, deflection;
    for (int i = 0; i <= 12; ++i) {
      const double y = 0.002 * i;
      deflection.push_back(y);
      force.push_back(120.0 * (1.0 - std::exp(-y / 0.006)));
    }
    dialogs::WDialogLoad(results_settlement::kLateralPlotDialog);
    show_semi_modeless(results_settlement::kLateralPlotDialog);
    results_settlement::HYCURVESPLOT(force, deflection, static_cast<int>(force.size()), 1);
  } else if (view == "single-pile-plot") {
    // A pile that takes 1500 kN at 30 mm, its summary and an applied load of 900 kN.
    std::vector<double> load, settlement;
    for (int i = 0; i <= 15; ++i) {
      const double s = 0.002 * i;
      settlement.push_back(s);
      load.push_back(1500.0 * (1.0 - std::exp(-s / 0.01)) / (1.0 - std::exp(-3.0)));
    }
    auto& summary = project.RESULTSDISPLAYSTATE.PILEHEADSUMMARY;
    summary[1] = 950.0;
    summary[2] = 550.0;
    summary[3] = 180.0;
    summary[4] = 0.0084;
    project.PILEHEADLOAD.SETTLEMENTLOAD = 900.0;
    dialogs::WDialogLoad(results_settlement::kPileHeadPlotDialog);
    show_semi_modeless(results_settlement::kPileHeadPlotDialog);
    graphics::IGrSelect(3, results_settlement::kPileHeadPicture);
    std::int32_t& bitmap = results::results_window_state().PSCURVESPLOTBITMAP;
    graphics::WBitmapCreate(bitmap, graphics::IGrDrawableInfo(4), graphics::IGrDrawableInfo(5));
    results_settlement::PSCURVESPLOT(project, load, settlement, static_cast<int>(load.size()));
  } else if (view == "qw-table") {
    dialogs::WDialogLoad(results_settlement::kLateralPlotDialog);
    show_semi_modeless(results_settlement::kLateralPlotDialog);
    if (results_settlement::SHOWQWCURVERESULTSTABLE(project) < 1) say("results-views: the Q-W table did not open\n");
  } else if (view == "lateral-listing") {
    fill_lateral_input(project);
    input::INPUTFILEEDITOR(project);
  } else if (view == "design-print") {
    const std::string pdf =
        std::filesystem::path(std::string(app::PROJECTFILENAME())).replace_filename("design-plot-print.pdf").string();
    std::filesystem::remove(pdf);
    test_support::print_design_twins(project, first_section(project, false), first_section(project, true), pdf);
    if (!std::filesystem::is_regular_file(pdf)) say("results-views: the design chart's PDF was not written\n");
    app::end_program();
  } else {
    say("results-views: unknown view\n");
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    say("usage: results-views plot-style|summary-table|results-dialog|pipe-page|curve-style|calc-text|design-table|\n       distributions|axial-load-transfer|lateral-plot|single-pile-plot|qw-table|lateral-listing|design-print PROJECT\n");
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
