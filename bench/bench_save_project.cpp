// Saving the largest project, and opening what was saved: a 2.6.1 file with results of 10
// sections, N = 500, 50 + 50 materials, 50 layers and 10 CPT records of 10000 points. The model
// is read from the test builder's file, whose bytes are then let go. Each benchmark reports the
// peak resident size of the process while it ran (the peak is reset first): the model's 100 MB
// plus what the save or the open itself needs.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "model/project_file.h"
#include "model/project_file_write.h"
#include "model/project_model.h"
#include "project_file_builder.h"

namespace {

model::ProjectModel& full_size_model() {
  static const std::unique_ptr<model::ProjectModel> project = [] {
    auto m = model::make_project_model();
    const auto file = fixture::build(fixture::full_size_project());
    (void)model::open_project_from_bytes(*m, std::span<const std::byte>(file.bytes), "full_size.fdr");
    return m;
  }();
  return *project;
}

// A folder of its own, removed at exit.
const std::string& folder() {
  static const std::string path = [] {
    char tmpl[] = "/tmp/fdr_bench_save_XXXXXX";
    const char* dir = ::mkdtemp(tmpl);
    static std::string to_remove;
    to_remove = dir != nullptr ? dir : "/tmp";
    std::atexit([] {
      ::unlink((to_remove + "/full_size.fdr").c_str());
      ::rmdir(to_remove.c_str());
    });
    return to_remove;
  }();
  return path;
}

std::string saved_path() { return folder() + "/full_size.fdr"; }

// Starts a new peak of the resident size (Linux: "5" to clear_refs).
void reset_peak_resident() {
  const int fd = ::open("/proc/self/clear_refs", O_WRONLY | O_CLOEXEC);
  if (fd < 0) return;
  (void)!::write(fd, "5", 1);
  ::close(fd);
}

// The peak resident size since the last reset, from VmHWM; -1 when not known.
double peak_resident_mib() {
  const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  std::string status(8192, '\0');
  const ssize_t n = ::read(fd, status.data(), status.size());
  ::close(fd);
  if (n <= 0) return -1;
  status.resize(static_cast<std::size_t>(n));
  const std::size_t at = status.find("VmHWM:");
  if (at == std::string::npos) return -1;
  const std::size_t digits = status.find_first_of("0123456789", at);
  long kib = 0;
  std::from_chars(status.data() + digits, status.data() + status.size(), kib);
  return static_cast<double>(kib) / 1024.0;
}

// The whole safe save: temporary file, buffered writes, fsync, rename.
void save_full_size_file(benchmark::State& state) {
  const auto& m = full_size_model();
  const std::string path = saved_path();
  std::int64_t size = 0;
  reset_peak_resident();
  for (auto _ : state) {
    const auto out = model::SAVEINPUTBINARYFILE(m, path);
    if (!out.saved()) state.SkipWithError(out.reason.c_str());
  }
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) size = info.st_size;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * size);
  state.counters["file_bytes"] = static_cast<double>(size);
  state.counters["model_MiB"] = static_cast<double>(sizeof(model::ProjectModel)) / (1024.0 * 1024.0);
  state.counters["peak_rss_MiB"] = peak_resident_mib();
}
BENCHMARK(save_full_size_file)->Unit(benchmark::kMillisecond)->UseRealTime();

// The bytes alone, assembled in memory: the write pass without the disk.
void write_full_size_bytes(benchmark::State& state) {
  const auto& m = full_size_model();
  std::size_t size = 0;
  reset_peak_resident();
  for (auto _ : state) {
    const auto out = model::project_file_bytes(m);
    size = out.bytes.size();
    benchmark::DoNotOptimize(out.bytes.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(size));
  state.counters["peak_rss_MiB"] = peak_resident_mib();
}
BENCHMARK(write_full_size_bytes)->Unit(benchmark::kMillisecond);

// Opening the file the save wrote, into the model it was saved from.
void open_saved_file(benchmark::State& state) {
  auto& project = full_size_model();
  const std::string path = saved_path();
  if (!model::SAVEINPUTBINARYFILE(project, path).saved()) {
    state.SkipWithError("the file could not be saved");
    return;
  }
  std::int64_t size = 0;
  reset_peak_resident();
  for (auto _ : state) {
    const auto out = model::OPENINPUTBINARYFILE(project, path);
    if (!out.opened()) state.SkipWithError("the saved file did not open");
    benchmark::DoNotOptimize(project.RESULTSFLAG);
  }
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) size = info.st_size;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * size);
  state.counters["peak_rss_MiB"] = peak_resident_mib();
}
BENCHMARK(open_saved_file)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
