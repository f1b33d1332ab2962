// Opening the largest project: a 2.6.1 file with results of 10 sections, N = 500, 50 + 50
// materials, 50 layers and 10 CPT records of 10000 points, made by the test builder.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "model/project_file.h"
#include "model/project_model.h"
#include "project_file_builder.h"

namespace {

const fixture::BuiltFile& full_size_file() {
  static const fixture::BuiltFile file = fixture::build(fixture::full_size_project());
  return file;
}

// Written once to a temporary folder and removed at exit.
const std::string& full_size_path() {
  static const std::string path = [] {
    char tmpl[] = "/tmp/fdr_bench_XXXXXX";
    const char* dir = ::mkdtemp(tmpl);
    std::string name = std::string(dir != nullptr ? dir : "/tmp") + "/full_size.fdr";
    const auto& file = full_size_file();
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
      std::size_t done = 0;
      while (done < file.bytes.size()) {
        const ssize_t n = ::write(fd, file.bytes.data() + done, file.bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
      }
      ::close(fd);
    }
    static std::string to_remove;
    to_remove = name;
    std::atexit([] {
      ::unlink(to_remove.c_str());
      ::rmdir(to_remove.substr(0, to_remove.rfind('/')).c_str());
    });
    return name;
  }();
  return path;
}

void open_full_size_file(benchmark::State& state) {
  const std::string& path = full_size_path();
  auto project = model::make_project_model();
  for (auto _ : state) {
    const auto out = model::OPENINPUTBINARYFILE(*project, path);
    if (!out.opened()) state.SkipWithError("the file did not open");
    benchmark::DoNotOptimize(project->RESULTSFLAG);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(full_size_file().bytes.size()));
  state.counters["file_bytes"] = static_cast<double>(full_size_file().bytes.size());
}
// The program's first open alone (its read buffer new), then many.
BENCHMARK(open_full_size_file)->Name("open_full_size_file_first")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(open_full_size_file)->Unit(benchmark::kMillisecond);

// Reading the same file once with cat, output discarded: what the open's read costs at least.
// Run next to the open, from the same warm page cache.
void cat_full_size_file(benchmark::State& state) {
  const std::string command = "cat '" + full_size_path() + "' > /dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("cat failed");
  }
  state.counters["file_bytes"] = static_cast<double>(full_size_file().bytes.size());
}
BENCHMARK(cat_full_size_file)->Unit(benchmark::kMillisecond);
BENCHMARK(open_full_size_file)->Name("open_full_size_file_again")->Unit(benchmark::kMillisecond);

// The same bytes already in memory: the two passes and the new-project values alone.
void open_full_size_bytes(benchmark::State& state) {
  const auto& file = full_size_file();
  auto project = model::make_project_model();
  for (auto _ : state) {
    const auto out = model::open_project_from_bytes(*project, std::span<const std::byte>(file.bytes), "full_size.fdr");
    if (!out.opened()) state.SkipWithError("the bytes did not open");
    benchmark::DoNotOptimize(project->RESULTSFLAG);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(file.bytes.size()));
}
BENCHMARK(open_full_size_bytes)->Unit(benchmark::kMillisecond);

// The same file one byte short: the check pass alone, over the whole file.
void refuse_full_size_bytes(benchmark::State& state) {
  auto file = full_size_file();
  file.bytes.pop_back();
  auto project = model::make_project_model();
  for (auto _ : state) {
    const auto out = model::open_project_from_bytes(*project, std::span<const std::byte>(file.bytes), "damaged.fdr");
    benchmark::DoNotOptimize(out.status);
  }
}
BENCHMARK(refuse_full_size_bytes)->Unit(benchmark::kMillisecond);

}  // namespace
