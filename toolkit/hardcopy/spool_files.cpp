// The two spool files: made once at start-up, each created exclusively and private so that no
// other user can put a file or a link in its place before a print writes to it. They are the
// program's own: naming them again, or the program's end, removes the ones it made, or every
// run would keep two numbers taken until none is left; a run that ended without removing them
// (killed, or crashed) left them unlocked, and their numbers are taken again.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "hardcopy/settings.h"
#include "services/environment.h"
#include "services/held_files.h"

namespace hardcopy {
namespace {

// Never destroyed: the removal runs at exit, after static objects may be gone. A forked child
// inherits the list but not the files: only the process that made them removes them. A name is
// removed only while it is still the file made (same device and inode): once that file is gone,
// whatever took its name since belongs to someone else. The file is kept open meanwhile, so
// that its inode cannot pass to a newcomer.
struct FileMade {
  std::string path;
  int fd = -1;
};
struct FilesMade {
  pid_t maker = 0;
  std::vector<FileMade> files;
};
FilesMade& files_made() {
  static FilesMade* const files = new FilesMade;
  return *files;
}

void files_made_remove() {
  FilesMade& made = files_made();
  if (made.maker == ::getpid()) {
    for (const FileMade& file : made.files) {
      struct stat mine {}, named {};
      if (::fstat(file.fd, &mine) == 0 && ::lstat(file.path.c_str(), &named) == 0 &&
          mine.st_dev == named.st_dev && mine.st_ino == named.st_ino)
        ::unlink(file.path.c_str());
    }
  }
  for (const FileMade& file : made.files) ::close(file.fd);
  made.files.clear();
}

bool is_folder(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// "kvq$$NN<extension>" with the first number 00-99 that can be created, or whose file a run
// that ended left behind; blank when none.
void spool_create(const std::string& folder, std::string_view extension, services::TextRef out) {
  out.fill_blank();
  for (int n = 0; n <= 99; ++n) {
    const char digits[2] = {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
    const std::string path = folder + "kvq$$" + std::string(digits, 2) + std::string(extension);
    if (path.size() > out.size()) return;
    int fd = -1;
    do fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    while (fd < 0 && errno == EINTR);
    const bool taken = fd < 0 && errno == EEXIST;
    if (fd < 0 && !taken) return;  // the folder cannot take it: no other number will do
    if (taken) fd = services::claim_abandoned_file(path);
    else (void)services::hold_file(fd);  // a folder without locks still takes the file
    if (fd >= 0) {
      files_made().maker = ::getpid();
      files_made().files.push_back({path, fd});
      out.assign(path);
      return;
    }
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
  static const bool removed_at_end = std::atexit(files_made_remove) == 0;
  (void)removed_at_end;
  files_made_remove();
  const std::string folder = temp_folder();
  spool_create(folder, ".plt", settings().spool_plot);
  spool_create(folder, ".dmp", settings().spool_dump);
}

}  // namespace hardcopy
