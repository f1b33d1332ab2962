#pragma once
// A stand-in for the desktop's opener, first on PATH for as long as it lives: a script named
// xdg-open in a folder of its own, which writes its process id into a file, then runs the
// given lines (its exit code, or a wait that a program shown in the foreground would be). A
// process it leaves running is ended and reaped when it goes, so that none outlives the test.

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fundara_test {

class FakeOpener {
 public:
  FakeOpener(const std::filesystem::path& folder, const std::string& lines)
      : bin_(folder / "opener-bin"), pid_file_(folder / "opener.pid") {
    std::filesystem::create_directories(bin_);
    std::filesystem::remove(pid_file_);
    const std::filesystem::path script = bin_ / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\necho $$ > '" << pid_file_.string() << "'\n" << lines << "\n";
    ::chmod(script.c_str(), 0755);
    const char* path = std::getenv("PATH");
    had_path_ = path != nullptr;
    if (had_path_) path_ = path;
    ::setenv("PATH", (bin_.string() + (had_path_ ? ":" + path_ : std::string())).c_str(), 1);
  }
  ~FakeOpener() {
    if (had_path_) {
      ::setenv("PATH", path_.c_str(), 1);
    } else {
      ::unsetenv("PATH");
    }
    const pid_t opener = pid();
    if (opener > 0 && ::kill(opener, SIGKILL) == 0) (void)::waitpid(opener, nullptr, 0);
  }
  FakeOpener(const FakeOpener&) = delete;
  FakeOpener& operator=(const FakeOpener&) = delete;

  // The opener's process id once it ran; 0 before.
  [[nodiscard]] pid_t pid() const {
    std::ifstream in(pid_file_);
    long id = 0;
    return (in >> id) ? static_cast<pid_t>(id) : 0;
  }
  // The file the opener writes its process id into when it starts.
  [[nodiscard]] const std::filesystem::path& pid_file() const { return pid_file_; }
  // Whether the opener it stands for is still running (not ended, or ended and not reaped).
  [[nodiscard]] bool running() const {
    const pid_t opener = pid();
    return opener > 0 && ::kill(opener, 0) == 0;
  }

 private:
  std::filesystem::path bin_, pid_file_;
  bool had_path_ = false;
  std::string path_;
};

}  // namespace fundara_test
