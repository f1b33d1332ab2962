#pragma once
// The fuzz input as a file the image readers open by name: one scratch file per process,
// rewritten for each input.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz_support {

// In a folder of its own (the name lookups list the folder they search), in memory where the
// system offers a memory file system: a disk write per input would set the pace. The folder is
// made by mkdtemp, so its name cannot be foreseen and no one else's folder or link is used.
inline std::string make_scratch_folder() {
  struct stat shm {};
  std::string bases[] = {"/tmp", "/tmp"};
  if (::stat("/dev/shm", &shm) == 0 && S_ISDIR(shm.st_mode)) bases[0] = "/dev/shm";
  for (const std::string& base : bases) {
    std::string pattern = base + "/fundara_fuzz_image_XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) return pattern;
  }
  std::fprintf(stderr, "no scratch folder for the image file input\n");
  std::abort();
}

inline const std::string& scratch_image_file() {
  static const std::string name = make_scratch_folder() + "/image";
  static const bool removed_at_exit = [] {
    std::atexit([] {
      ::unlink(scratch_image_file().c_str());
      ::rmdir(scratch_image_file().substr(0, scratch_image_file().rfind('/')).c_str());
    });
    return true;
  }();
  (void)removed_at_exit;
  return name;
}

inline bool write_scratch_image(const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(scratch_image_file().c_str(), "wb");
  if (f == nullptr) return false;
  const bool written = size == 0 || std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && written;
}

}  // namespace fuzz_support
