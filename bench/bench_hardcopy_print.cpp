// Printing to PDF at 600 dpi through the printer driver: the drawing benchmark's scene (a
// polyline of 100,000 points and 1,000 hatched rectangles), a page-sized shaded polygon, and a
// text file of 5,000 lines. Each reports the size of the file it wrote.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench_hardcopy_scene.h"
#include "bench_toolkit.h"
#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/targets.h"
#include "graphics/text.h"
#include "hardcopy/documents.h"
#include "hardcopy/install.h"
#include "hardcopy/printer.h"
#include "hardcopy/settings.h"
#include "hardcopy/text_file.h"
#include "platform/testing_printers.h"

namespace {

// Times three print jobs through device 10 at 600 dpi: the shared scene, a shaded polygon and a
// tabbed text file. printer_ready() does the set-up once per process, and folder() gives a
// directory named after the process, so parallel runs stay apart. The two drawing cases bracket
// their work with document_start() and document_end() inside the loop, so opening and closing the
// document is part of the measured time. The text case sets its own options and hands over a whole
// file.
std::string folder() {
  static const std::string f = [] {
    const auto p = std::filesystem::temp_directory_path() / ("bench-hardcopy-" + std::to_string(::getpid()));
    std::filesystem::create_directories(p);
    return p.string();
  }();
  return f;
}

// The toolkit with a 600-dpi Letter printer that writes PDF files.
void printer_ready() {
  static bool ready = false;
  if (ready) return;
  // The flag guards process-wide set-up that all three benchmarks ask for, whichever of them a
  // filter lets run first.
  ready = true;
  platform::PrinterInfo p;
  p.name = "Bench";
  p.dpi = 600;
  p.paper = 1;
  p.papers = {{"Letter", 1, 2159, 2794}};
  platform::testing::set_printers({p});
  graphics::GraphicsInstall();
  hardcopy::HardcopyInstall();
  bench::open_main_window();
}

// A document on the printer into path, hardcopy only, as the application prints.
void document_start(const std::string& path) {
  hardcopy::IGrHardcopyDevice(1, 10);
  graphics::IGrStateReset("HP");
  for (const int n : {34, 35, 36, 37}) hardcopy::IGrHardcopySet(n, 30);
  hardcopy::IGrHardcopySet(41, 1);
  hardcopy::IGrHardcopy(path, "Benchmark");
  // draw_page_scene() sets neither units nor colour numbering. It relies on this 1000 x 500 area
  // and on the 24-bit numbering below, without which its RgbValue colours would not be read as
  // such.
  graphics::IGrUnits(0.0f, 0.0f, 1000.0f, 500.0f);
  graphics::IGrColourNumbering(24);
}

// Pairs with document_start(): "S" ends the document opened there and "PS" answers its "HP", so
// call the two in turn.
void document_end() {
  hardcopy::IGrHardcopy("S");
  graphics::IGrStateReset("PS");
}

void report_size(benchmark::State& state, const std::string& path) {
  state.counters["pdf_bytes"] = static_cast<double>(std::filesystem::file_size(path));
}

void BM_Scene(benchmark::State& state) {
  printer_ready();
  const std::string path = folder() + "/scene.pdf";
  for (auto _ : state) {
    document_start(path);
    // The first call computes the 100,000 points and keeps them in a static, so later passes time
    // the drawing alone.
    bench::draw_page_scene();
    document_end();
  }
  report_size(state, path);
}
BENCHMARK(BM_Scene)->Unit(benchmark::kMillisecond);

void BM_ShadedPage(benchmark::State& state) {
  printer_ready();
  const float x[4] = {0.0f, 1000.0f, 1000.0f, 0.0f};
  const float y[4] = {0.0f, 0.0f, 500.0f, 500.0f};
  // Colours go with the corners by index: red at (0, 0), green at (1000, 0), blue at (1000, 500),
  // yellow at (0, 500).
  const int colours[4] = {graphics::RgbValue(255, 0, 0), graphics::RgbValue(0, 255, 0),
                          graphics::RgbValue(0, 0, 255), graphics::RgbValue(255, 255, 0)};
  const std::string path = folder() + "/shaded.pdf";
  for (auto _ : state) {
    document_start(path);
    graphics::IGrPolygonShaded(x, y, colours, 4);
    document_end();
  }
  report_size(state, path);
}
BENCHMARK(BM_ShadedPage)->Unit(benchmark::kMillisecond);

void BM_TextFile(benchmark::State& state) {
  printer_ready();
  const std::string text = folder() + "/results.txt";
  {
    // The enclosing block closes the stream, so all 5,000 lines are on disk before the first print
    // reads them.
    std::ofstream out(text);
    for (int i = 1; i <= 5000; ++i) {
      out << "  " << i << "\t" << 12.5 * i << "\t" << 830.25 + i << "\tPile section 1, toe level " << i * 0.1 << "\r\n";
    }
  }
  const std::string path = folder() + "/text.pdf";
  for (auto _ : state) {
    hardcopy::IGrHardcopyDevice(1, 10);
    hardcopy::IGrHardcopySet(5, 2);
    hardcopy::IGrHardcopySet(101, 125);
    hardcopy::IGrHardcopySet(34, 5);
    hardcopy::IGrHardcopySet(35, 10);
    hardcopy::IGrHardcopySet(36, 5);
    hardcopy::IGrHardcopySet(41, 1);
    // The call below takes just the source file's name, so the output path goes in through the
    // settings.
    hardcopy::settings().output_file.assign(path);
    hardcopy::IGrHardcopyTextFile(text);
  }
  report_size(state, path);
}
BENCHMARK(BM_TextFile)->Unit(benchmark::kMillisecond);

}  // namespace
