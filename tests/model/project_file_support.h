#pragma once
// Small helpers shared by the project file tests.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "model/project_file.h"
#include "model/project_model.h"
#include "model_digest.h"
#include "project_file_builder.h"

namespace fundara_test {

inline constexpr std::string_view kFileName = "/jobs/pier.fdr";

inline model::OpenOutcome open_built(model::ProjectModel& m, const fixture::BuiltFile& file,
                                     std::string_view name = kFileName) {
  return model::open_project_from_bytes(m, std::span<const std::byte>(file.bytes), name);
}

inline model::OpenOutcome open_desc(model::ProjectModel& m, const fixture::ProjectDesc& d) {
  return open_built(m, fixture::build(d));
}

// The result store, from RESULTSFLAG to the end of the model.
inline std::span<std::byte> result_store(model::ProjectModel& m) {
  // From the model's own address, so the compiler sees one object, not the flag alone.
  constexpr std::size_t first = offsetof(model::ProjectModel, RESULTSFLAG);
  return {reinterpret_cast<std::byte*>(&m) + first, sizeof m - first};
}

// Fills the result tables as an earlier analysis might have left them: every byte non-zero.
inline void leave_old_results(model::ProjectModel& m) {
  auto store = result_store(m);
  std::memset(store.data(), 0x41, store.size());
  m.RESULTSFLAG = 1;
}

// The value leave_old_results() puts in every real and int of the tables.
inline double old_real() {
  double d;
  std::memset(&d, 0x41, sizeof d);
  return d;
}
inline std::int32_t old_int() {
  std::int32_t i;
  std::memset(&i, 0x41, sizeof i);
  return i;
}

inline std::uint64_t digest_of(std::span<const std::byte> bytes) {
  return bytes_digest(bytes.data(), bytes.size());
}

}  // namespace fundara_test
