// The grid's files and sorting on the cell store alone: WGridSort of 10,000 rows (by a double
// and by a string column), WGridSave and WGridLoad of a 10,000 x 8 grid as CSV; and WGridPrint
// of the same grid into a PDF file at 600 dpi on the offscreen window system.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "dialogs/grid_line.h"
#include "grid/api.h"
#include "grid/files.h"
#include "grid/print.h"
#include "grid/sort.h"
#include "grid/store.h"
#include "grid_column_dialog.h"
#include "platform/testing.h"
#include "platform/testing_printers.h"
#include "services/errors.h"
#include "hardcopy/grid_print_options.h"

namespace {

constexpr int kRows = 10000;
constexpr int kGrid = 1;

grid::GridRecord& the_grid() {
  static grid::GridRecord g;
  return g;
}

// A 10,000 x 8 grid, every column filled, found as grid 1 by the public routines.
void start() {
  static bool started = false;
  if (started) return;
  started = true;
  services::ErrorModeSet(services::kErrorSilent);
  (void)grid_support::resources_register(grid_support::kColumnDialog, "bench_grid_files.fres");
  grid::GridResolver& r = grid::grid_resolver();
  r.dialog_current = [] { return true; };
  r.find = [](int id) { return id == kGrid ? &the_grid() : nullptr; };
  grid::GridRecord& g = the_grid();
  g.visibleRows = 20;
  const dialogs::GridLine line = dialogs::grid_line_read("8 " + std::to_string(kRows) + " 111", 0);
  if (!grid::GridDefine(g, line, 6)) return;
  g.columns[0].textLimit = 64;
  g.columns[3].templ.displayFormat = "(F10.3)";
  for (int row = 1; row <= kRows; ++row) {
    const int n = (row * 7919) % kRows;
    grid::WGridPutCellString(kGrid, 1, row, "Layer \"" + std::to_string(n) + "\", silty clay");
    grid::WGridPutCellInteger(kGrid, 2, row, n - 5000);
    grid::WGridPutCellReal(kGrid, 3, row, static_cast<float>(n) / 7.0f);
    grid::WGridPutCellDouble(kGrid, 4, row, n * 0.125);
    grid::WGridPutCellCheckBox(kGrid, 6, row, n % 2);
    grid::WGridPutCellOption(kGrid, 8, row, 1 + n % 3);
  }
}

std::string scratch_name() { return "/tmp/fundara_bench_grid_files_" + std::to_string(::getpid()) + ".csv"; }

// The rows back in their scrambled order (untimed), then the sort.
void BM_GridSort(benchmark::State& state) {
  start();
  const int column = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    grid::WGridSort(kGrid, 2, grid::sort_option::descending);
    state.ResumeTiming();
    grid::WGridSort(kGrid, column);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
// Column 4 holds doubles, column 1 strings.
BENCHMARK(BM_GridSort)->Arg(4)->Arg(1)->ArgName("column")->Unit(benchmark::kMillisecond);

void BM_GridSave(benchmark::State& state) {
  start();
  const std::string name = scratch_name();
  for (auto _ : state) grid::WGridSave(kGrid, name, std::nullopt, std::nullopt, std::nullopt, std::nullopt, grid::csv_save::labels);
  state.SetItemsProcessed(state.iterations() * kRows);
  std::remove(name.c_str());
}
BENCHMARK(BM_GridSave)->Unit(benchmark::kMillisecond);

void BM_GridLoad(benchmark::State& state) {
  start();
  const std::string name = scratch_name();
  grid::WGridSave(kGrid, name);
  for (auto _ : state) grid::WGridLoad(kGrid, name);
  if (services::ErrorQuery(1) != 0 || grid::WInfoGrid(kGrid, 3) != kRows) state.SkipWithError("the load failed");
  state.SetItemsProcessed(state.iterations() * kRows);
  std::remove(name.c_str());
}
BENCHMARK(BM_GridLoad)->Unit(benchmark::kMillisecond);

// The whole grid printed with labels, lines and page numbers on a 600-dpi Letter printer that
// writes PDF; reports the file's size.
void BM_GridPrintToPdf(benchmark::State& state) {
  start();
  platform::testing::ensure_test_application();
  platform::PrinterInfo p;
  p.name = "Bench";
  p.dpi = 600;
  p.paper = 1;
  p.papers = {{"Letter", 1, 2159, 2794}};
  platform::testing::set_printers({p});
  hardcopy::grid_print_options_reset();
  hardcopy::GridPrintOptionStore(hardcopy::grid_print::print_to_file, 1, 0);
  hardcopy::GridPrintOptionStore(hardcopy::grid_print::footer_mode, 1, 0);
  const std::string name = "/tmp/fundara_bench_grid_print_" + std::to_string(::getpid()) + ".pdf";
  for (auto _ : state) grid::WGridPrint(kGrid, std::nullopt, std::nullopt, std::nullopt, std::nullopt, name, "Grid");
  if (services::ErrorQuery(1) != 0) state.SkipWithError("the print failed");
  std::error_code ignored;
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(name, ignored));
  state.SetItemsProcessed(state.iterations() * kRows);
  std::remove(name.c_str());
}
BENCHMARK(BM_GridPrintToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
