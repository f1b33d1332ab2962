// The two spool files: made once at start-up, each created exclusively and private so that no
// other user can put a file or a link in its place before a print writes to it.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "hardcopy/settings.h"
#include "services/environment.h"

namespace hardcopy {
namespace {

bool is_folder(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// "kvq$$NN<extension>" with the first number 00-99 that can be created; blank when none.
void spool_create(const std::string& folder, std::string_view extension, services::TextRef out) {
  out.fill_blank();
  for (int n = 0; n <= 99; ++n) {
    const char digits[2] = {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
    const std::string path = folder + "kvq$$" + std::string(digits, 2) + std::string(extension);
    if (path.size() > out.size()) return;
    int fd = -1;
    do fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    while (fd < 0 && errno == EINTR);
    if (fd >= 0) {
      ::close(fd);
      out.assign(path);
      return;
    }
    if (errno != EEXIST) return;  // the folder cannot take it: no other number will do
  }
}

}  // namespace

std::string temp_folder() {
  for (const char* name : {"TEMP", "TMP", "TMPDIR"}) {
    services::FixedText<260> value{};
    int status = 0;
    services::OsEnvironmentVariable(status, name, value);
    if (status != 0 || value.is_blank()) continue;
    std::string folder(value.trimmed());
    if (!is_folder(folder)) continue;
    if (folder.back() != '/') folder += '/';
    return folder;
  }
  return "/tmp/";
}

void HardcopyTempNames() {
  const std::string folder = temp_folder();
  spool_create(folder, ".plt", settings().spool_plot);
  spool_create(folder, ".dmp", settings().spool_dump);
}

}  // namespace hardcopy
