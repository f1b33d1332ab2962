// Print Report on the full-size project (results of 10 sections, N = 500, 50 layers, opened
// into the program's window with its results window): the whole job printed into a PDF file
// (no printer installed), from the page set-up's answer to the file closed. Counters: the pages
// of the job and the file's size.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app_state.h"
#include "main_program.h"
#include "main_window.h"
#include "open_window.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_printers.h"
#include "platform/testing_toolkit_dialogs.h"
#include "project_file_builder.h"
#include "reports/report_print.h"
#include "resources/application.h"
#include "results/rows.h"
#include "results/output_window.h"

namespace {

char g_name[] = "fundara";
constexpr int kPageSetupDialog = 32010;

std::string& folder() {
  static std::string f;
  return f;
}

// The program's window with its rows, the full-size project in it and its results window open;
// false without a window system.
bool full_size_report_ready() {
  static const bool ready = [] {
    char tmpl[] = "/tmp/fdr_bench_report_XXXXXX";
    const char* dir = ::mkdtemp(tmpl);
    if (dir == nullptr) return false;
    folder() = dir;
    // The scratch folder goes when the program ends.
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(folder(), ignored);
    });
    ::setenv("HOME", folder().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (folder() + "/config").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (folder() + "/state").c_str(), 1);
    const fixture::BuiltFile file = fixture::build(fixture::full_size_project());
    const std::string name = folder() + "/full_size.fdr";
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
    if (!app::OPENDEFAULTWINDOWINPUT(0, name) || app::app_state().project.RESULTSFLAG != 1) return false;
    results::load_output_window(app::app_state());
    platform::testing::set_printers({});
    return results::output_window_open();
  }();
  return ready;
}

// The pages of a PDF file as pdfinfo counts them; 0 when it cannot.
int pdf_pages(const std::string& pdf) {
  const std::string command = "PATH=/usr/bin:/bin pdfinfo '" + pdf + "' 2>/dev/null";
  std::FILE* p = ::popen(command.c_str(), "r");
  if (p == nullptr) return 0;
  char line[256];
  int pages = 0;
  while (std::fgets(line, sizeof line, p) != nullptr) {
    const std::string text(line);
    if (text.starts_with("Pages:")) pages = std::atoi(text.c_str() + 6);
  }
  ::pclose(p);
  return pages;
}

void print_report(benchmark::State& state) {
  if (!full_size_report_ready()) {
    state.SkipWithError("no window system or project");
    return;
  }
  const std::string pdf = folder() + "/report.pdf";
  std::error_code error;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(pdf, error);
    platform::testing::answer_toolkit_dialog(kPageSetupDialog, {platform::testing::click(1)});
    platform::testing::answer_file_dialog(pdf);
    state.ResumeTiming();
    const reports::ReportOutcome outcome =
        reports::PRINTFUNDARAOUTPUT(app::app_state().project, app::app_state().display, app::PROJECTFILENAME());
    if (outcome != reports::ReportOutcome::printed) {
      state.SkipWithError("the report was not printed");
      break;
    }
  }
  state.counters["pages"] = pdf_pages(pdf);
  state.counters["pdf_bytes"] = static_cast<double>(std::filesystem::file_size(pdf, error));
}
BENCHMARK(print_report)->Unit(benchmark::kMillisecond);

}  // namespace
