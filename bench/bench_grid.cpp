// The grid on the offscreen window system: WGridPutDouble of 10,000 values into a column of
// 10,000 rows (a CPT record's size), one full repaint of the visible cells, and Page Down
// through the whole grid.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench_toolkit.h"
#include "dialogs/combined.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/show.h"
#include "grid/api.h"
#include "grid/install.h"
#include "grid/window.h"
#include "platform/dialog_widgets.h"
#include "platform/grid_field.h"
#include "platform/testing.h"
#include "services/resource_parse.h"

namespace {

// These numbers must agree with the resource text below, as must the row count, which start()
// compares with the grid's own.
constexpr int kDialog = 690;
constexpr int kGrid = 1690;
constexpr int kRows = 10000;

// The extension block ties grid 1690 to its 4 columns, 10000 rows and dialog 691, whose four
// fields describe the columns. Fields 1 and 2 are DOUBLEEDIT, which is why the cases put doubles
// into columns 1 and 2.
constexpr std::string_view kResources = R"(
dialog 690 popup caption
  size 400 300
  KVQGRID 1690 5 5 390 290 "" 0x600 vscroll hscroll tabstop
end
extension 690
[Grids]
1690 4 10000 691
40
end
dialog 691 popup
  size 200 20
  DOUBLEEDIT 1   0 0 50 12 "Depth"
  DOUBLEEDIT 2  50 0 50 12 "qc"
  REALEDIT   3 100 0 50 12 "fs"
  EDIT       4 150 0 50 12 "Note"
end
)";

// The dialog loaded and shown once; false when the grid is not there.
bool start() {
  static bool shown = false;
  if (!shown) {
    dialogs::DialogsInstall();
    grid::GridInstall();
    bench::open_main_window();
    // After start-up, which loads the embedded resources afresh.
    const services::ParsedResources parsed = services::parse_resources(kResources, "bench_grid.fres");
    // Registered before the load, which finds the dialog by its number.
    for (const auto& d : parsed.dialogs) services::dialog_template_register(d);
    for (const auto& e : parsed.extensions) services::extension_block_register(e);
    dialogs::WDialogLoad(kDialog);
    dialogs::WDialogShow(std::nullopt, std::nullopt, 0, 2);
    // Handling one event can post others, so several rounds run before any timing starts.
    for (int i = 0; i < 10; ++i) platform::pump(false);
    shown = true;
  }
  // Done on every call, not only the first, since the cases name the grid by its field number
  // alone.
  dialogs::WDialogSelect(kDialog);
  return grid::WInfoGrid(kGrid, 2) == kRows;
}

void BM_PutDouble10000(benchmark::State& state) {
  if (!start()) {
    state.SkipWithError("the grid is not there");
    return;
  }
  std::vector<double> values(kRows);
  for (int i = 0; i < kRows; ++i) values[static_cast<std::size_t>(i)] = 0.02 * i;
  for (auto _ : state) {
    // No events are pumped in this loop, so work the grid leaves to the event loop is not timed.
    grid::WGridPutDouble(kGrid, 1, values, kRows);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PutDouble10000)->Unit(benchmark::kMillisecond);

void BM_FullRepaint(benchmark::State& state) {
  if (!start()) {
    state.SkipWithError("the grid is not there");
    return;
  }
  std::vector<double> values(kRows);
  for (int i = 0; i < kRows; ++i) values[static_cast<std::size_t>(i)] = 1.5 * i;
  grid::WGridPutDouble(kGrid, 1, values, kRows);
  // Two columns are filled so that the repaint has numbers to format and draw; this is done before
  // the timing.
  grid::WGridPutDouble(kGrid, 2, values, kRows);
  const platform::Handle field = dialogs::field_window(kGrid);
  int sum = 0;
  for (auto _ : state) {
    // Grabbing the viewport paints every visible cell into an image.
    sum += platform::testing::grab_colour(field, 1, 1);
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

void BM_PageDownThroughTheGrid(benchmark::State& state) {
  if (!start()) {
    state.SkipWithError("the grid is not there");
    return;
  }
  // The record is dereferenced below without a test; that rests on start() having found the grid
  // with its rows.
  grid::GridRecord* g = grid::grid_record(dialogs::field_window(kGrid));
  int pages = 0;
  for (auto _ : state) {
    // Back to the top first; otherwise every pass after the first would start at the end and turn
    // no pages.
    grid::GridScrollVertical(*g, platform::grid_scroll::thumb, 0);
    // Stops once the last row is in view: with 20 visible rows, at a first row of 9980. It relies
    // on each page down moving firstVisibleRow.
    while (g->firstVisibleRow + g->visibleRows < g->rowCount) {
      grid::GridScrollVertical(*g, platform::grid_scroll::page_down, 0);
      ++pages;
    }
    // Pumped once per pass, not once per page, so repaints left pending by the pages are handled
    // together.
    platform::pump(false);
  }
  // The total is divided by the iterations, giving the pages of one pass.
  state.counters["pages"] = benchmark::Counter(pages, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PageDownThroughTheGrid)->Unit(benchmark::kMillisecond);

}  // namespace
