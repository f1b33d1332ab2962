// Replays every file of the given folders through a fuzz target, so the corpus and every past
// crash run as an ordinary test with any compiler.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reads the regular files of each folder argument whole, one at a time into a reused buffer, and
// passes them to the linked fuzz target. The target's return value is ignored, so it reports a
// failure only by ending the process. A folder or file that cannot be read ends the run with exit
// code 1.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

bool read_file(const std::string& path, std::vector<std::uint8_t>& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bytes.clear();
  std::uint8_t chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      ::close(fd);
      return false;
    }
    // Zero means end of file; a short read just adds its part and the loop goes on.
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  ::close(fd);
  return true;
}

void say(const std::string& line) {
  const std::string text = line + "\n";
  (void)!::write(STDOUT_FILENO, text.data(), text.size());
}

}  // namespace

int main(int argc, char** argv) {
  int replayed = 0;
  for (int a = 1; a < argc; ++a) {
    DIR* dir = ::opendir(argv[a]);
    if (dir == nullptr) {
      say(std::string("cannot open corpus folder ") + argv[a]);
      return 1;
    }
    std::vector<std::uint8_t> bytes;
    while (const dirent* entry = ::readdir(dir)) {
      const std::string path = std::string(argv[a]) + "/" + entry->d_name;
      struct stat st {};
      // Drops ".", ".." and subfolders, so nested files are not replayed.
      if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
      if (!read_file(path, bytes)) {
        say("cannot read " + path);
        ::closedir(dir);
        return 1;
      }
      LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
      ++replayed;
    }
    ::closedir(dir);
  }
  say("replayed " + std::to_string(replayed) + " inputs");
  // Replaying nothing fails, so an empty folder or a missing argument cannot pass as a test.
  return replayed > 0 ? 0 : 1;
}
