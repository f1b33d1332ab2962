// Start-up to a visible window, as a user waits for it: a new process of the program, from its
// start to its main window and start-up dialog shown and drawn once, beside a Qt program that
// shows one empty window (platform/reference/one_window.cpp) and one that shows a main window
// with a menu bar, a toolbar, a status bar and a text (platform/reference/main_window.cpp).
// All run as processes of their own on the same platform (offscreen unless QT_QPA_PLATFORM
// says otherwise), so the dynamic loader and the toolkit's start count on every side.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "main_program.h"
#include "platform/window_system.h"
#include "resources/application.h"

extern char** environ;

namespace {

constexpr const char* kChildFlag = "--start-program";

// The program's own start, as main() makes it, ended once its first wait is reached and the
// window has been drawn.
int run_program_child() {
  resources::register_application();
  app::set_started_observer([] {
    platform::pump(false);
    std::_Exit(0);
  });
  static char name[] = "fundara";
  char* argv[] = {name, nullptr};
  return app::TAVIRW(1, argv);
}

// A home of the benchmark's own: the recent list and the debug log stay out of the user's.
struct ScratchHome {
  std::string name;
  ScratchHome() {
    char tmpl[] = "/tmp/fdr_bench_startup_XXXXXX";
    if (const char* dir = ::mkdtemp(tmpl); dir != nullptr) name = dir;
    const std::string home = name.empty() ? std::string("/tmp") : name;
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (home + "/state").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  }
  ~ScratchHome() {
    std::error_code ignored;
    if (!name.empty()) std::filesystem::remove_all(name, ignored);
  }
};

// Seconds from the spawn to the child's end; negative when it failed.
double run_process(const char* path, const char* argument) {
  char* argv[] = {const_cast<char*>(path), const_cast<char*>(argument), nullptr};
  const auto started = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (::posix_spawn(&pid, path, nullptr, nullptr, argv, environ) != 0) return -1.0;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

void time_process(benchmark::State& state, const char* path, const char* argument) {
  for (auto _ : state) {
    const double seconds = run_process(path, argument);
    if (seconds < 0) {
      state.SkipWithError("the process did not start or did not end well");
      return;
    }
    state.SetIterationTime(seconds);
  }
}

std::string& self_path() {
  static std::string path;
  return path;
}

void program_to_a_visible_window(benchmark::State& state) {
  time_process(state, self_path().c_str(), kChildFlag);
}
BENCHMARK(program_to_a_visible_window)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void one_window_qt_program(benchmark::State& state) {
  time_process(state, FUNDARA_ONE_WINDOW_PROGRAM, nullptr);
}
BENCHMARK(one_window_qt_program)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void main_window_with_text_qt_program(benchmark::State& state) {
  time_process(state, FUNDARA_TEXT_WINDOW_PROGRAM, nullptr);
}
BENCHMARK(main_window_with_text_qt_program)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], kChildFlag) == 0) return run_program_child();
  const ScratchHome home;
  std::error_code ec;
  self_path() = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
