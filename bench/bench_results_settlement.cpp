// The t-z chart at its largest: DRAWTZCURVE with the 501 curves of every node of one section
// of the full run's project (ten sections, N = 500, K = 20), run to results once before timing,
// into the picture of a "T-Z Curves Output" dialog, about 720 x 700 pixels.
//
//   FUNDARA_THREADS=2 build/release/bench/bench_results_settlement
//
// Counters: curves and points drawn per redraw. A redraw should stay well under a frame.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "analysis_run_driver.h"
#include "bench_toolkit.h"
#include "dialogs/combined.h"
#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "dialogs/show.h"
#include "graphics/bitmaps.h"
#include "graphics/charts.h"
#include "graphics/targets.h"
#include "grid/install.h"
#include "grid/record.h"
#include "grid/api.h"
#include "model/new_project.h"
#include "model/project_model.h"
#include "resources/application.h"
#include "results_values/node_curve_values.h"
#include "results_settlement/load_settlement_window.h"
#include "results_settlement/node_curve_tables.h"
#include "results_settlement/node_curve_window.h"
#include "results/window_state.h"
#include "results_settlement/node_tz_plot.h"
#include "results_settlement/settlement_curves.h"
#include "results_settlement/settlement_tables.h"
#include "full_run_project.h"
#include "run_project_fixture.h"
#include "services/resource_parse.h"
#include "windows/resources.h"

namespace {

constexpr std::string_view kTzDialog = R"(
dialog 103 popup caption sysmenu
  title "T-Z Curves Output"
  size 480 430
  STATIC      1451   0   0 480 430 ""   left
end
)";

// The project run to results, once for the program.
const model::ProjectModel& analysed() {
  static std::unique_ptr<model::ProjectModel> project;
  if (project) return *project;
  project = run_support::make_run_project(bench_support::full_run_spec());
  const std::string folder = run_support::make_temp_folder();
  const std::string file = folder + "/full.fdr";
  if (!run_support::write_project(*project, file) || !run_support::open_and_run(*project, file).opened) {
    project.reset();
  }
  run_support::remove_temp_folder(folder);
  if (!project) std::abort();
  return *project;
}

// The t-z curves of every node of section 1, as stored.
results_values::NodeCurveSet every_node_of_section_1(const model::ProjectModel& p) {
  std::vector<int> nodes;
  for (int node = 1; node <= p.ANALYSISOPTIONS.NUMPILELENGTHS + 1; ++node) nodes.push_back(node);
  return results_values::node_curve_set(p, results_values::NodeCurveKind::tz, 1, nodes);
}

void BM_TzCurves501(benchmark::State& state) {
  const model::ProjectModel& p = analysed();
  static bool started = false;
  if (!started) {
    dialogs::DialogsInstall();
    graphics::GraphicsInstall();
    graphics::ChartsInstall();
    bench::open_main_window();
    graphics::ChartDefaults();
    const services::ParsedResources parsed = services::parse_resources(kTzDialog, "bench.fres");
    for (const auto& d : parsed.dialogs) services::dialog_template_register(d);
    dialogs::WDialogLoad(103);
    started = true;
  }
  const int curves = p.ANALYSISOPTIONS.NUMPILELENGTHS + 1;
  constexpr int points = results_settlement::kCurvePoints;
  const results_values::NodeCurveSet set = every_node_of_section_1(p);
  // As the dialog's opening leaves the picture: the whole of it, units 0 to 1.
  dialogs::WDialogSelect(103);
  graphics::IGrSelect(3, 1451);
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
  for (auto _ : state) {
    results_settlement::DRAWTZCURVE(p, set.displacement, set.resistance, curves, set.nodes, p.ANALYSISOPTIONS.UNITFLAG);
  }
  state.counters["curves"] = curves;
  state.SetItemsProcessed(state.iterations() * curves * points);
}
BENCHMARK(BM_TzCurves501)->Unit(benchmark::kMillisecond);

}  // namespace

// The load-transfer load-settlement curves window on the same project, its dialogs the
// program's own: the opening (list, chart of the ten curves of section 1, grid), each redraw
// (up to and beyond the applied load, both axes states), the copy's drawing into its 1800 x 900
// bitmap, the section change and the data table of the ten curves beyond the applied load.
// Each should stay within a 16 ms frame.
namespace load_settlement_bench {

model::ProjectModel& project() {
  static std::unique_ptr<model::ProjectModel> copy;
  if (!copy) {
    copy = model::make_project_model();
    *copy = analysed();
  }
  return *copy;
}

void start() {
  static bool started = false;
  if (started) return;
  dialogs::DialogsInstall();
  grid::GridInstall();
  graphics::GraphicsInstall();
  graphics::ChartsInstall();
  bench::open_main_window();
  graphics::ChartDefaults();
  resources::register_application();
  (void)windows::resources_load_embedded();
  started = true;
}

// The window shown on section 1, every length ticked, up to the applied load, load across.
void opened() {
  start();
  model::ResultsDisplayState& s = project().RESULTSDISPLAYSTATE;
  s.SETTLEMENTCURVEMODE = 1;
  s.LOADTRANSFERAXESMODE = 2;
  results_settlement::LOADPSCURVEDIALOG(project());
}

void BM_LoadSettlementOpening(benchmark::State& state) {
  opened();
  for (auto _ : state) results_settlement::LOADPSCURVEDIALOG(project());
  state.counters["curves"] = project().RESULTSDISPLAYSTATE.LOADTRANSFERGRIDROWS;
}
BENCHMARK(BM_LoadSettlementOpening)->Unit(benchmark::kMillisecond);

// Arguments: curve mode (1 up to the load, 0 beyond it) and the axes box (1 checked).
void BM_LoadSettlementRedraw(benchmark::State& state) {
  opened();
  project().RESULTSDISPLAYSTATE.SETTLEMENTCURVEMODE = static_cast<int>(state.range(0));
  dialogs::WDialogSelect(results_settlement::kLoadSettlementDialog);
  dialogs::WDialogPutCheckBox(results_settlement::kLoadSettlementAxesBox, static_cast<int>(state.range(1)));
  for (auto _ : state) {
    if (!results_settlement::UPDATEPSCURVEDIALOG(project())) state.SkipWithError("nothing drawn");
  }
}
BENCHMARK(BM_LoadSettlementRedraw)->Args({1, 1})->Args({0, 1})->Args({1, 0})->Args({0, 0})->Unit(benchmark::kMillisecond);

// The copy's drawing: the bitmap made, drawn into and destroyed (the notice and the clipboard
// are the program's and left out).
void BM_LoadSettlementCopy(benchmark::State& state) {
  opened();
  project().RESULTSDISPLAYSTATE.SETTLEMENTCURVEMODE = 0;
  for (auto _ : state) {
    int bitmap = 0;
    graphics::WBitmapCreate(bitmap, 1800, 900);
    graphics::IGrSelect(2, bitmap);
    if (!results_settlement::UPDATEPSCURVEDIALOGBITMAP(project())) state.SkipWithError("nothing drawn");
    graphics::IGrSelect(1);
    graphics::WBitmapDestroy(bitmap);
  }
}
BENCHMARK(BM_LoadSettlementCopy)->Unit(benchmark::kMillisecond);

// Sections 2 and 1 in turn through the section list.
void BM_LoadSettlementSectionChange(benchmark::State& state) {
  opened();
  int section = 1;
  for (auto _ : state) {
    section = 3 - section;
    dialogs::WDialogSelect(results_settlement::kLoadSettlementDialog);
    dialogs::WDialogPutOption(results_settlement::kLoadSettlementSection, section);
    if (!results_settlement::PSCURVEDIALOGCLICKPILESECTION(project())) state.SkipWithError("nothing drawn");
  }
}
BENCHMARK(BM_LoadSettlementSectionChange)->Unit(benchmark::kMillisecond);

void BM_LoadSettlementTable(benchmark::State& state) {
  opened();
  project().RESULTSDISPLAYSTATE.SETTLEMENTCURVEMODE = 0;
  for (auto _ : state) results_settlement::SHOWPSCURVERESULTSTABLE(project());
  state.counters["columns"] = 2 * project().RESULTSDISPLAYSTATE.LOADTRANSFERGRIDROWS;
}
BENCHMARK(BM_LoadSettlementTable)->Unit(benchmark::kMillisecond);

}  // namespace load_settlement_bench

// The t-z curves window on the same project (N = 500), its dialog the program's own: the opening
// with every one of the 501 nodes ticked (grid rows, names, colours and the chart of 501
// curves), and the redraw that reads the 501 ticks back and draws them. Each against the 16 ms
// frame.
namespace node_curves_bench {

void opened() {
  load_settlement_bench::start();
  model::ProjectModel& p = load_settlement_bench::project();
  static bool fresh = false;
  if (!fresh) {
    // The chart benchmark above loaded a picture-only stand-in of the same dialog.
    if (dialogs::dialog_window_by_id(results_settlement::kTzDialog) != platform::Handle::none) {
      dialogs::WDialogSelect(results_settlement::kTzDialog);
      dialogs::WDialogUnload();
    }
    fresh = true;
  }
  std::vector<int> all;
  for (int node = 1; node <= p.ANALYSISOPTIONS.NUMPILELENGTHS + 1; ++node) all.push_back(node);
  results_values::store_selection(p.TZCURVESELECTION, all);
  results_settlement::LOADTZCURVEDIALOG(p);
}

void BM_TzWindowOpeningAllNodes(benchmark::State& state) {
  opened();
  model::ProjectModel& p = load_settlement_bench::project();
  for (auto _ : state) results_settlement::LOADTZCURVEDIALOG(p);
  state.counters["nodes"] = p.TZCURVESELECTION.count;
}
BENCHMARK(BM_TzWindowOpeningAllNodes)->Unit(benchmark::kMillisecond);

void BM_TzWindowRedrawAllNodes(benchmark::State& state) {
  opened();
  model::ProjectModel& p = load_settlement_bench::project();
  for (auto _ : state) results_settlement::UPDATETZCURVEPLOT(p);
  state.counters["curves"] = p.TZCURVESELECTION.count;
}
BENCHMARK(BM_TzWindowRedrawAllNodes)->Unit(benchmark::kMillisecond);

}  // namespace node_curves_bench

// The t-z curve table at its largest: every one of the 501 nodes of the same project ticked in
// the T-Z window, tabulated in 1002 columns of 51 rows each time (the window's ticks read, the
// grid rebuilt and filled). The table is a one-off command; its figure is set against a frame
// to see how far it lies from one.
namespace node_curve_table_bench {

void BM_TzCurveTable501(benchmark::State& state) {
  node_curves_bench::opened();
  model::ProjectModel& p = load_settlement_bench::project();
  const int nodes = results_values::node_count(p);
  for (auto _ : state) results_settlement::SHOWTZCURVERESULTSTABLE(p);
  dialogs::WDialogSelect(results_settlement::kTzTableDialog);
  const grid::GridRecord* g = grid::grid_of(results_settlement::kTzTableGrid);
  const int columns = g == nullptr ? 0 : g->columnCount;
  if (columns != 2 * nodes) state.SkipWithError("not every node tabulated");
  state.counters["columns"] = columns;
  state.SetItemsProcessed(state.iterations() * columns * results_settlement::kNodeTableRows);
}
BENCHMARK(BM_TzCurveTable501)->Unit(benchmark::kMillisecond);

}  // namespace node_curve_table_bench

// The node t-z curves plot at its largest: the 501 curves of section 1, each marked at its 51
// points and labelled with its node, drawn into a bitmap of 720 x 700 pixels made here (the
// plot's bitmap number names it) and not put anywhere, as dialog 103 has no field 1200.
namespace node_tz_plot_bench {

void BM_NodeTzPlot501(benchmark::State& state) {
  load_settlement_bench::start();
  const model::ProjectModel& p = analysed();
  const int curves = p.ANALYSISOPTIONS.NUMPILELENGTHS + 1;
  constexpr int points = results_settlement::kNodeCurvePoints;
  const results_values::NodeCurveSet set = every_node_of_section_1(p);
  int bitmap = 0;
  graphics::WBitmapCreate(bitmap, 720, 700);
  results::results_window_state().TZCURVESPLOTBITMAP = bitmap;
  for (auto _ : state) results_settlement::TZCURVESPLOT(p, set.displacement, set.resistance, curves, set.nodes);
  results::results_window_state().TZCURVESPLOTBITMAP = -1;
  graphics::WBitmapDestroy(bitmap);
  state.counters["curves"] = curves;
  state.SetItemsProcessed(state.iterations() * curves * points);
}
BENCHMARK(BM_NodeTzPlot501)->Unit(benchmark::kMillisecond);

}  // namespace node_tz_plot_bench
