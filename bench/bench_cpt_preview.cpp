// The preview dialog of the CPT import on the offscreen window system: a file of 10,000 lines
// chosen in the open-file dialog (answered by the test facility) and shown in dialog 260, and
// the same for a file of one line, which times the open-file dialog and the showing alone.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_toolkit.h"
#include "cpt/import.h"
#include "dialogs/combined.h"
#include "dialogs/dialog_table.h"
#include "dialogs/show.h"
#include "grid/install.h"
#include "platform/testing_dialogs.h"
#include "resources/application.h"

namespace {

std::string write_file(int lines) {
  const std::string path = (std::filesystem::temp_directory_path() / ("bench_cpt_" + std::to_string(lines) + ".txt")).string();
  std::ofstream out(path, std::ios::binary);
  for (int i = 1; i <= lines; ++i) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, i * 0.02, std::chars_format::fixed, 3).ptr;
    out << std::string(buffer, end) << "\t4.25\t38.5\t12.0\n";
  }
  return path;
}

void start() {
  static bool started = false;
  if (started) return;
  resources::register_application();
  dialogs::DialogsInstall();
  grid::GridInstall();
  bench::open_main_window();
  started = true;
}

void preview(benchmark::State& state, int lines) {
  start();
  const std::string file = write_file(lines);
  for (auto _ : state) {
    platform::testing::answer_file_dialog(file);
    cpt::OPENCPTFILEFUNDARA(1, 1);
    state.PauseTiming();
    dialogs::WDialogSelect(cpt::kPreviewDialog);
    dialogs::WDialogHide();
    state.ResumeTiming();
  }
  std::filesystem::remove(file);
}

void preview_10000_lines(benchmark::State& state) { preview(state, 10000); }
void preview_1_line(benchmark::State& state) { preview(state, 1); }
BENCHMARK(preview_10000_lines)->Unit(benchmark::kMillisecond);
BENCHMARK(preview_1_line)->Unit(benchmark::kMillisecond);

}  // namespace
