// The text editor's edits and prints at their largest, on the offscreen window system: Find
// Next over a 50 MB text with its one match at the end, the first view of 50 MB at its end,
// Replace All of a word on every line of 50 MB, the lateral input listing of a project of 50
// layers and 50 load rows, and 200 pages of text printed into a PDF file.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_toolkit.h"
#include "editor/find.h"
#include "editor/print.h"
#include "editor/text_routines.h"
#include "editor/window.h"
#include "input/lateral_listing.h"
#include "model/limits.h"
#include "model/project_model.h"
#include "platform/editor_controls.h"
#include "platform/rich_text.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_printers.h"
#include "windows/child_windows.h"
#include "windows/events.h"
#include "windows/window_table.h"

namespace {

namespace fs = std::filesystem;

void start() {
  static bool started = false;
  if (started) return;
  started = true;
  bench::open_main_window();
}

int editor_window(const std::string& text) {
  start();
  int child = -1;
  windows::WindowOpenChildArgs args;
  args.flags = windows::window_flag::defaults | windows::window_flag::status_bar;
  args.width = 600;
  args.height = 400;
  windows::WindowOpenChild(child, args);
  editor::WEditFile({});
  if (!text.empty()) editor::WEditPutText(text);
  return child;
}

// What the calls queued (layout, paints) taken, as the event loop would.
void settle() {
  int kind = 0;
  windows::ToolkitEvent event;
  for (int i = 0; i < 10; ++i) windows::EventPeek(kind, event);
}

// Lines of about 80 characters, each with "clay", up to the size.
std::string lines_of(std::size_t size) {
  const std::string line = "Layer 12, silty clay with sand lenses; undrained strength 45 kPa at 6.50 m\r\n";
  std::string out;
  out.reserve(size + line.size());
  while (out.size() < size) out += line;
  return out;
}

void BM_FindNextOver50MB(benchmark::State& state) {
  const int window = editor_window(lines_of(50u << 20) + "the end marker");
  editor::EditorWindowRecord* r = editor::editor_record(window);
  r->findText = u"end marker";
  // Shown at its end first, so that the search's own showing of the last line is all it costs.
  const int length = platform::rich_text_length(r->richEdit);
  platform::rich_text_select(r->richEdit, length, length);
  platform::rich_text_show_caret(r->richEdit);
  for (auto _ : state) {
    platform::rich_text_select(r->richEdit, 0, 0);
    if (editor::EditorFindNext(*r, 1) != 1) state.SkipWithError("not found");
  }
  windows::WindowCloseChild(window);
}
BENCHMARK(BM_FindNextOver50MB)->Unit(benchmark::kMillisecond)->Iterations(3);

// A text loaded and then shown at its end: the caret put there, the view scrolled to it and
// painted, and the first visible position read.
void BM_FirstViewAtEndOf50MB(benchmark::State& state) {
  const std::string text = lines_of(50u << 20);
  const int window = editor_window({});
  editor::EditorWindowRecord* r = editor::editor_record(window);
  for (auto _ : state) {
    state.PauseTiming();
    editor::WEditPutText(text);
    settle();
    state.ResumeTiming();
    const int length = platform::rich_text_length(r->richEdit);
    platform::rich_text_select(r->richEdit, length, length);
    platform::rich_text_show_caret(r->richEdit);
    settle();
    int width = 0, height = 0;
    (void)platform::testing::rich_text_view_pixels(r->richEdit, width, height);
    if (platform::rich_text_first_visible_position(r->richEdit) < length - 10000) state.SkipWithError("not at the end");
  }
  windows::WindowCloseChild(window);
}
BENCHMARK(BM_FirstViewAtEndOf50MB)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReplaceAllOver50MB(benchmark::State& state) {
  const std::string text = lines_of(50u << 20);
  const int window = editor_window({});
  editor::EditorWindowRecord* r = editor::editor_record(window);
  for (auto _ : state) {
    state.PauseTiming();
    editor::WEditPutText(text);
    platform::rich_text_select(r->richEdit, 0, 0);
    r->findText = u"clay";
    r->replaceText = u"silt";
    // The end is reported in a box.
    platform::testing::answer_message_box(1);
    state.ResumeTiming();
    editor::editor_replace_all(*r);
  }
  windows::WindowCloseChild(window);
}
BENCHMARK(BM_ReplaceAllOver50MB)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LateralListing50Layers50Rows(benchmark::State& state) {
  start();
  auto p = model::make_project_model();
  p->ANALYSISOPTIONS.NUMPILELENGTHS = 100;
  p->ANALYSISOPTIONS.MAXPILELENGTH = 30;
  p->SOILLAYERTABLE.NUMLAYERS = model::kMaxLayers;
  for (int i = 1; i <= model::kMaxLayers; ++i) {
    p->SOILLAYERPROPS.OLDNAME[i].assign("Dense sand");
    p->SOILLAYERPROPS.OLDSOILTYPE[i] = 1 + i % 4;
    p->SOILLAYERTABLE.LAYERTHICKNESS[i] = 0.6;
    for (int k = 1; k <= 8; ++k) p->SOILLAYERPROPS.OLDPARAMS[i][k] = 0.5 * k;
    p->SOILLAYERPROPS.OLDPARAMS[i][6] = 21 + i % 5;
    p->LATERALLOADINPUT.PMULTIPLIER[i] = 0.8;
  }
  p->LATERALLOADINPUT.DISTRIBUTEDOPTION = 1;
  p->LATERALLOADINPUT.LOADROWCOUNT = 50;
  for (int k = 1; k <= 50; ++k) {
    p->LATERALLOADINPUT.LOADROWNODE[k] = 2 * k;
    p->LATERALLOADINPUT.NODESHEAR[2 * k] = k;
    p->LATERALLOADINPUT.NODEMOMENT[2 * k] = 0.5 * k;
  }
  for (auto _ : state) {
    input::INPUTFILEEDITOR(*p);
    // The listing laid out and its caret shown, as the event loop would next.
    editor::EditorWindowRecord* r = editor::current_editor();
    if (r == nullptr) state.SkipWithError("no listing");
    if (r != nullptr) (void)platform::rich_text_first_visible_position(r->richEdit);
    state.PauseTiming();
    if (r != nullptr) windows::WindowCloseChild(r->windowNumber);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LateralListing50Layers50Rows)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Print200PagesToPdf(benchmark::State& state) {
  // 50 lines a page at 10 points between 1-inch margins of Letter: 10,000 lines.
  std::string text;
  for (int n = 1; n <= 10000; ++n) text += "Node " + std::to_string(n) + "  depth 12.500 m  shear 345.0 kN\r\n";
  const int window = editor_window(text);
  platform::PrinterInfo pdf;
  pdf.name = "PDF";
  pdf.pdf = true;
  pdf.dpi = 600;
  pdf.paper = 1;
  pdf.papers = {{"Letter", 1, 2159, 2794}};
  platform::testing::set_printers({pdf});
  editor::EditorPrintSetupInit();
  editor::editor_print_setup(0).record.printer = "PDF";
  editor::EditorPrintSetupSet(41, 1, 0);
  editor::EditorPrintSetupSet(43, 1, 0);
  char pattern[] = "/tmp/fundara-bench-print-XXXXXX";
  const fs::path folder = ::mkdtemp(pattern);
  const std::string file = (folder / "text.pdf").string();
  for (auto _ : state) {
    int status = -1;
    editor::EditorPrintRange(-1, 0, status, file, "Listing");
    if (status != 0) state.SkipWithError("not printed");
  }
  state.counters["bytes"] = static_cast<double>(fs::file_size(file));
  if (std::getenv("BENCH_KEEP_PDF") == nullptr) fs::remove_all(folder);
  windows::WindowCloseChild(window);
}
BENCHMARK(BM_Print200PagesToPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
