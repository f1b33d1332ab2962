#pragma once
// A digest of a whole project model, for tests that check a model was left exactly as it was.
// It covers every byte of the object, padding included: make_project_model() zero-fills the
// model before setting its start values, so padding stays zero unless a whole record is
// assigned from a copy whose padding differs. Compare digests of one model before and after,
// or of models made by make_project_model() and changed field by field.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "model/project_model.h"

namespace fundara_test {

// FNV-1a on 64-bit words instead of bytes (the model is 100 MB; tests digest it often), in four
// lanes folded together at the end. Any changed byte changes the digest of its lane's word.
inline std::uint64_t bytes_digest(const void* data, std::size_t size) {
  constexpr std::uint64_t kOffset = 14695981039346656037ull;
  constexpr std::uint64_t kPrime = 1099511628211ull;
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::uint64_t lane[4] = {kOffset, kOffset ^ 1, kOffset ^ 2, kOffset ^ 3};
  std::size_t i = 0;
  for (; i + 32 <= size; i += 32) {
    std::uint64_t w[4];
    std::memcpy(w, bytes + i, 32);
    for (int k = 0; k < 4; ++k) lane[k] = (lane[k] ^ w[k]) * kPrime;
  }
  std::uint64_t h = kOffset;
  for (; i < size; ++i) h = (h ^ bytes[i]) * kPrime;
  for (std::uint64_t l : lane) {
    h = (h ^ l) * kPrime;
    h ^= h >> 29;
  }
  return (h ^ size) * kPrime;
}

inline std::uint64_t model_digest(const model::ProjectModel& project) {
  return bytes_digest(&project, sizeof project);
}

}  // namespace fundara_test
