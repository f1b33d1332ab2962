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
// system offers a memory file system: a disk write per input would set the pace.
inline const std::string& scratch_image_file() {
  static const std::string name = [] {
    struct stat shm {};
    const std::string base = ::stat("/dev/shm", &shm) == 0 && S_ISDIR(shm.st_mode) ? "/dev/shm" : "/tmp";
    const std::string folder = base + "/fundara_fuzz_image_" + std::to_string(::getpid());
    ::mkdir(folder.c_str(), 0700);
    return folder + "/image";
  }();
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
