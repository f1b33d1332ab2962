// The program's start-up and opening a project into its window: TAVIRW from its call to the
// event loop's first wait (toolkit, main window with its panes, menus and toolbars, the start-up
// dialog filled), and the full-size project (a 2.6.1 file with results of 10 sections, N = 500,
// 50 + 50 materials, 50 layers, 10 CPT records of 10000 points) opened into the window: read,
// title, recent list, status bar, lock and unit marks, the ground profile drawn and the input
// tree filled; beside it the same file's open alone. Run with --benchmark_min_time=3 or more:
// the first open of a process takes its pages fresh and counts in a short run.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "app_state.h"
#include "dispatch/event_dispatch.h"
#include "main_program.h"
#include "main_window.h"
#include "model/project_file.h"
#include "model/recent_files.h"
#include "open_window.h"
#include "platform/testing.h"
#include "project_file_builder.h"
#include "resources/application.h"
#include "services/hooks.h"
#include "toolkit/startup.h"
#include "windows/startup.h"

namespace {

// A home of the benchmark's own: the recent list and the debug log stay out of the user's.
const std::string& scratch() {
  static const std::string folder = [] {
    char tmpl[] = "/tmp/fdr_bench_window_XXXXXX";
    const char* dir = ::mkdtemp(tmpl);
    std::string name = dir != nullptr ? dir : "/tmp";
    ::setenv("HOME", name.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (name + "/config").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (name + "/state").c_str(), 1);
    return name;
  }();
  return folder;
}

const std::string& full_size_path() {
  static const std::string path = [] {
    const fixture::BuiltFile file = fixture::build(fixture::full_size_project());
    const std::string name = scratch() + "/full_size.fdr";
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::size_t done = 0;
    while (fd >= 0 && done < file.bytes.size()) {
      const ssize_t n = ::write(fd, file.bytes.data() + done, file.bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    if (fd >= 0) ::close(fd);
    return name;
  }();
  return path;
}

char g_name[] = "fundara";

void start_up_to_the_first_wait(benchmark::State& state) {
  (void)scratch();
  resources::register_application();
  platform::testing::ensure_test_application();
  // The end of each run comes back here instead of ending the process.
  services::service_hooks().exit_process = [](int) {};
  std::chrono::steady_clock::time_point started;
  app::set_started_observer([&] {
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    app::end_program();
  });
  for (auto _ : state) {
    app::reset_startup_dialog();
    model::reset_recent_files_state();
    char* argv[] = {g_name, nullptr};
    started = std::chrono::steady_clock::now();
    if (app::TAVIRW(1, argv) != 0) state.SkipWithError("the program did not start");
  }
  app::set_started_observer(nullptr);
}
BENCHMARK(start_up_to_the_first_wait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void open_full_size_project_into_the_window(benchmark::State& state) {
  (void)scratch();
  const std::string& path = full_size_path();
  resources::register_application();
  platform::testing::ensure_test_application();
  char* argv[] = {g_name, nullptr};
  if (!app::STARTFUNDARAMAINGUI(1, argv).empty()) {
    state.SkipWithError("no window system");
    return;
  }
  for (auto _ : state) {
    if (!app::OPENDEFAULTWINDOWINPUT(0, path)) state.SkipWithError("the project did not open");
    benchmark::DoNotOptimize(app::app_state().project_shown);
  }
  toolkit::WindowShutdown();
}
BENCHMARK(open_full_size_project_into_the_window)->Unit(benchmark::kMillisecond);

// Beside it, in the same process and into the same model: the file's open alone (what
// bench_open_project measures), so that the window's own share is the difference.
void open_full_size_file_alone(benchmark::State& state) {
  (void)scratch();
  const std::string& path = full_size_path();
  for (auto _ : state) {
    if (!model::OPENINPUTBINARYFILE(app::app_state().project, path).opened()) {
      state.SkipWithError("the file did not open");
    }
    benchmark::DoNotOptimize(app::app_state().project.RESULTSFLAG);
  }
}
BENCHMARK(open_full_size_file_alone)->Unit(benchmark::kMillisecond);

}  // namespace
