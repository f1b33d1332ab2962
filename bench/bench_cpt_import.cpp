// The preview and the import of a CPT column file at the line limit: 10,000 lines of a header
// and tab-separated readings, read from memory as the dialogs read a file's blocks, and the
// import stored into the model.
#include <benchmark/benchmark.h>

#include <charconv>
#include <memory>
#include <string>

#include "cpt_reader/column_file.h"
#include "cpt_reader/store.h"
#include "model/project_model.h"

namespace {

std::string decimal(double v) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 3).ptr;
  return std::string(buffer, end);
}

const std::string& file_of_10000_lines() {
  static const std::string text = [] {
    std::string t = "Probe 1, site north\nDepth (m)\tqc (MPa)\tfs (kPa)\tu2 (kPa)\n";
    for (int i = 1; i <= 9998; ++i) {
      const double z = i * 0.02;
      t += decimal(z) + "\t" + decimal(2.0 + (i % 97) * 0.13) + "\t" + decimal(20.0 + (i % 53) * 1.7) + "\t" +
           decimal(-5.0 + (i % 41) * 3.1) + "\n";
    }
    return t;
  }();
  return text;
}

// 64 KiB blocks, as the dialogs feed a file.
cpt::CptReadOutcome read_in_blocks(const std::string& text, const cpt::CptReadSettings& s) {
  cpt::CptColumnReader reader(s);
  for (std::size_t at = 0; at < text.size() && !reader.done(); at += 65536) reader.feed(std::string_view(text).substr(at, 65536));
  return reader.finish();
}

void preview_10000_lines(benchmark::State& state) {
  cpt::CptReadSettings s;
  s.preview = true;
  for (auto _ : state) {
    const cpt::CptReadOutcome out = read_in_blocks(file_of_10000_lines(), s);
    benchmark::DoNotOptimize(out.preview.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(file_of_10000_lines().size()));
}
BENCHMARK(preview_10000_lines)->Unit(benchmark::kMillisecond);

void import_10000_lines(benchmark::State& state) {
  cpt::CptReadSettings s;
  s.first_line = 3;
  s.units = {1, 2, 2};
  s.file_name = "/data/probe-1.txt";
  auto project = model::make_project_model();
  for (auto _ : state) {
    const cpt::CptReadOutcome out = read_in_blocks(file_of_10000_lines(), s);
    project->CPTSTORE.NUMCPT = 0;
    benchmark::DoNotOptimize(cpt::store_imported_cpt(project->CPTSTORE, out, s.file_name));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(file_of_10000_lines().size()));
}
BENCHMARK(import_10000_lines)->Unit(benchmark::kMillisecond);

}  // namespace
