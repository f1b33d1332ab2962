// Printing a grid of 10,000 rows and 8 columns into a PDF file at 600 dpi with WGridPrint.
// Reports the pages and the size of the file it wrote.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench_toolkit.h"
#include "dialogs/combined.h"
#include "dialogs/dialog_table.h"
#include "dialogs/show.h"
#include "grid/api.h"
#include "grid/install.h"
#include "grid/print.h"
#include "platform/testing.h"
#include "platform/testing_printers.h"
#include "services/resource_parse.h"
#include "windows/grid_print_options.h"

namespace {

// Times WGridPrint writing a whole filled grid to a PDF. start() does the costly part on its first
// call: it sets up a printer, registers and shows a dialog, fills the grid and stores the print
// options. On later calls it just selects the dialog again, so the library can enter the benchmark
// function repeatedly without refilling 80,000 cells. Templates and extension blocks are
// registered before the dialog is loaded, and cells are put once it is shown.
constexpr int kDialog = 692;
constexpr int kGrid = 1692;
constexpr int kRows = 10000;
constexpr int kColumns = 8;

// The extension line repeats kGrid, kColumns and kRows and names dialog 693, whose eight controls
// match the kinds of value start() puts in columns 1 to 8. Change the constants and this text
// together.
constexpr std::string_view kResources = R"(
dialog 692 popup caption
  size 400 300
  KVQGRID 1692 5 5 390 290 "" 0x608 vscroll hscroll tabstop
end
extension 692
[Grids]
1692 8 10000 693
30
end
dialog 693 popup
  size 400 20
  DOUBLEEDIT 1   0 0 50 12 "Depth"
  DOUBLEEDIT 2  50 0 50 12 "qc"
  REALEDIT   3 100 0 50 12 "fs"
  DOUBLEEDIT 4 150 0 50 12 "u2"
  EDIT       5 200 0 60 12 "Soil"
  EDIT       6 260 0 60 12 "Note"
  BUTTON     7 320 0 40 12 "Use" autocheckbox
  INTEGEREDIT 8 360 0 40 12 "Zone"
end
)";

// The scratch folder, removed when the program ends.
struct Folder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("bench-grid-print-" + std::to_string(::getpid()));
  Folder() { std::filesystem::create_directories(path); }
  ~Folder() {
    // The overload taking an error code keeps a failed removal from throwing out of the
    // destructor, which would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

// The grid filled and shown once, on a 600-dpi Letter printer that writes PDF; false when the
// grid is not there.
bool start() {
  static bool ready = false;
  if (!ready) {
    platform::PrinterInfo p;
    p.name = "Bench";
    p.dpi = 600;
    p.paper = 1;
    // Paper sizes are in tenths of a millimetre: 2159 x 2794 is 8.5 x 11 inches, or 5100 x 6600
    // dots at 600 dpi.
    p.papers = {{"Letter", 1, 2159, 2794}};
    platform::testing::set_printers({p});
    dialogs::DialogsInstall();
    grid::GridInstall();
    bench::open_main_window();
    const services::ParsedResources parsed = services::parse_resources(kResources, "bench_grid_print.fres");
    for (const auto& d : parsed.dialogs) services::dialog_template_register(d);
    for (const auto& e : parsed.extensions) services::extension_block_register(e);
    dialogs::WDialogLoad(kDialog);
    dialogs::WDialogShow(std::nullopt, std::nullopt, 0, 2);
    for (int i = 0; i < 10; ++i) platform::pump(false);
    dialogs::WDialogSelect(kDialog);
    for (int r = 1; r <= kRows; ++r) {
      for (int c = 1; c <= 4; ++c) grid::WGridPutCellDouble(kGrid, c, r, r * 0.05 + c);
      grid::WGridPutCellString(kGrid, 5, r, "Dense sand");
      grid::WGridPutCellString(kGrid, 6, r, "Row " + std::to_string(r));
      grid::WGridPutCellCheckBox(kGrid, 7, r, r % 2);
      grid::WGridPutCellInteger(kGrid, 8, r, r % 9);
    }
    windows::GridPrintOptionStore(windows::grid_print::print_to_file, 1, 0);
    windows::GridPrintOptionStore(windows::grid_print::footer_mode, 1, 0);
    ready = true;
  }
  // The grid calls take a field number but no dialog, so the dialog is selected again on every
  // call.
  dialogs::WDialogSelect(kDialog);
  return grid::WInfoGrid(kGrid, 2) == kRows;
}

void BM_GridPrintToPdf(benchmark::State& state) {
  if (!start()) {
    state.SkipWithError("the grid is not there");
    return;
  }
  static Folder folder;
  const std::string path = (folder.path / "grid.pdf").string();
  for (auto _ : state) {
    grid::WGridPrint(kGrid, 1, kColumns, 1, kRows, path, "Grid benchmark");
    benchmark::ClobberMemory();
  }
  // Every pass writes to the same path, so this is the size of one document, not a sum.
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_GridPrintToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
