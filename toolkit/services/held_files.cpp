#include "services/held_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace services {

bool hold_file(int fd) {
  int result = -1;
  do result = ::flock(fd, LOCK_EX | LOCK_NB);
  while (result != 0 && errno == EINTR);
  return result == 0;
}

int claim_abandoned_file(const std::string& path) {
  int fd = -1;
  do fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  struct stat info {};
  const bool plain_and_mine = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
                              info.st_nlink == 1;
  // A file made this second may be between its making and its lock.
  const bool old_enough = plain_and_mine && info.st_mtime < std::time(nullptr) - 1;
  if (!old_enough || !hold_file(fd)) {
    ::close(fd);
    return -1;
  }
  // Locked: the name must still be this file (its maker removes the name before letting go).
  struct stat named {};
  if (::lstat(path.c_str(), &named) != 0 || named.st_dev != info.st_dev || named.st_ino != info.st_ino ||
      ::ftruncate(fd, 0) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace services
