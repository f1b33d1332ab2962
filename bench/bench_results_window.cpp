// The results window on the full-size project (results of 10 sections, N = 500, opened into the
// program's window): LOADOUTPUTWINDOW from its call to its return (window, list, tree, three
// charts, the grid of 501 rows), the redraw of UPDATEOUTPUTWINDOW with three charts and with
// one, and the copy's drawing into a bitmap of 1800 x 1250 pixels put on the clipboard.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "app_state.h"
#include "graphics/bitmaps.h"
#include "graphics/clipboard.h"
#include "graphics/targets.h"
#include "main_program.h"
#include "main_window.h"
#include "open_window.h"
#include "platform/testing.h"
#include "platform/window_system.h"
#include "project_file_builder.h"
#include "resources/application.h"
#include "results/rows.h"
#include "results/output_window.h"
#include "windows/startup.h"

namespace {

char g_name[] = "fundara";

// The program's window with its rows and the full-size project in it; false without a window
// system.
bool full_size_project_in_the_window() {
  static const bool ready = [] {
    char tmpl[] = "/tmp/fdr_bench_results_XXXXXX";
    const char* dir = ::mkdtemp(tmpl);
    const std::string folder = dir != nullptr ? dir : "/tmp";
    ::setenv("HOME", folder.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (folder + "/state").c_str(), 1);
    const fixture::BuiltFile file = fixture::build(fixture::full_size_project());
    const std::string name = folder + "/full_size.fdr";
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::size_t done = 0;
    while (fd >= 0 && done < file.bytes.size()) {
      const ssize_t n = ::write(fd, file.bytes.data() + done, file.bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    if (fd >= 0) ::close(fd);
    resources::register_application();
    platform::testing::ensure_test_application();
    char* argv[] = {g_name, nullptr};
    if (!app::STARTFUNDARAMAINGUI(1, argv).empty()) return false;
    app::register_main_program_rows();
    return app::OPENDEFAULTWINDOWINPUT(0, name) && app::app_state().project.RESULTSFLAG == 1;
  }();
  return ready;
}

results::OutputNames names() { return {app::PROJECTFILENAME(), app::kProductName, app::kNoticeLine}; }

bool open_results_window() {
  if (!results::output_window_open()) results::load_output_window(app::app_state());
  return results::output_window_open();
}

void load_output_window(benchmark::State& state) {
  if (!full_size_project_in_the_window()) {
    state.SkipWithError("no window system or project");
    return;
  }
  app::app_state().project.RESULTSDISPLAYSTATE.CHARTSELECTION.CHARTCOUNT = 3;
  for (auto _ : state) {
    state.PauseTiming();
    results::CLOSEOUTPUTWINDOW();
    // The closed window's widgets go in the pump, as after a close in the program; without it
    // every opening would add a window's memory to the process.
    platform::pump(false);
    state.ResumeTiming();
    results::load_output_window(app::app_state());
    benchmark::DoNotOptimize(results::output_window_open());
  }
}
BENCHMARK(load_output_window)->Unit(benchmark::kMillisecond);

void update_output_window(benchmark::State& state) {
  if (!full_size_project_in_the_window() || !open_results_window()) {
    state.SkipWithError("no window system or project");
    return;
  }
  app::app_state().project.RESULTSDISPLAYSTATE.CHARTSELECTION.CHARTCOUNT = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) results::UPDATEOUTPUTWINDOW(app::app_state().project, names());
}
BENCHMARK(update_output_window)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

void copy_page(benchmark::State& state) {
  if (!full_size_project_in_the_window() || !open_results_window()) {
    state.SkipWithError("no window system or project");
    return;
  }
  app::app_state().project.RESULTSDISPLAYSTATE.CHARTSELECTION.CHARTCOUNT = 3;
  for (auto _ : state) {
    int bitmap = 0;
    graphics::WBitmapCreate(bitmap, 1800, 1250);
    graphics::IGrSelect(2, bitmap);
    benchmark::DoNotOptimize(results::UPDATEOUTPUTWINDOWBITMAP(app::app_state().project, names()));
    graphics::IGrSelect(1);
    graphics::WClipboardPutBitmap(bitmap);
    graphics::WBitmapDestroy(bitmap);
  }
}
BENCHMARK(copy_page)->Unit(benchmark::kMillisecond);

}  // namespace
