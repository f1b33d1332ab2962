#pragma once
// The fuzz input as a file the image readers open by name: one scratch file per process,
// rewritten for each input.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace fuzz_support {

inline const std::string& scratch_image_file() {
  static const std::string name = "/tmp/fundara_fuzz_image_" + std::to_string(::getpid());
  return name;
}

inline bool write_scratch_image(const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(scratch_image_file().c_str(), "wb");
  if (f == nullptr) return false;
  const bool written = size == 0 || std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && written;
}

}  // namespace fuzz_support
