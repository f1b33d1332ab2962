// Replacing a user's file safely: a new file beside it, flushed, then renamed over it.

#include "services/atomic_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <string_view>
#include <utility>

#include "state.h"

namespace services {
namespace {

// The errno a test armed for this step, once; 0 otherwise.
int take_fault(SaveStep step) {
  detail::SaveFaultState& fault = detail::state().save_fault;
  if (fault.step != step) return 0;
  fault.step = SaveStep::none;
  return fault.error > 0 ? fault.error : EIO;
}

// The file a name stands for: its symbolic links followed to the name they point to, which
// need not exist yet. False with the errno when a link cannot be read or they loop.
bool resolve_links(std::string path, std::string& target, int& error) {
  constexpr int kMaxLinks = 40;  // as the system itself gives up
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
      if (errno != ENOENT) {
        error = errno;
        return false;
      }
      target = std::move(path);  // a new file, or a folder that is missing (the create says)
      return true;
    }
    if (!S_ISLNK(info.st_mode)) {
      target = std::move(path);
      return true;
    }
    char link[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), link, sizeof link);
    if (n < 0) {
      error = errno;
      return false;
    }
    if (static_cast<std::size_t>(n) >= sizeof link) {
      error = ENAMETOOLONG;
      return false;
    }
    std::string next(link, static_cast<std::size_t>(n));
    // A relative link is relative to the folder that holds it.
    if (next.empty() || next.front() != '/') {
      const std::size_t slash = path.rfind('/');
      if (slash != std::string::npos) next.insert(0, path, 0, slash + 1);
    }
    path = std::move(next);
  }
  error = ELOOP;
  return false;
}

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// A name that no save running at the same time picks: process, time and a counter mixed.
std::string temporary_name() {
  static std::atomic<std::uint64_t> counter{0};
  timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  std::uint64_t x = (static_cast<std::uint64_t>(::getpid()) << 40) ^
                    (static_cast<std::uint64_t>(now.tv_sec) << 20) ^ static_cast<std::uint64_t>(now.tv_nsec) ^
                    (counter.fetch_add(1) * 0x9e3779b97f4a7c15ull);
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ull;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebull;
  x ^= x >> 31;
  constexpr std::string_view kDigits = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string name = ".fundara-save-";
  for (int k = 0; k < 10; ++k) {
    name += kDigits[x % kDigits.size()];
    x /= kDigits.size();
  }
  return name;
}

// The new file in the target's folder; removed unless it was renamed into place.
class TemporaryFile {
 public:
  TemporaryFile() = default;
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    close_quietly();
    if (!path_.empty()) ::unlink(path_.c_str());
  }

  // `mode` less the umask, as for any new file.
  int create(const std::string& folder, mode_t mode) {
    if (const int fault = take_fault(SaveStep::create); fault != 0) return fault;
    constexpr int kTries = 100;
    for (int k = 0; k < kTries; ++k) {
      std::string path = folder;
      if (path.back() != '/') path += '/';
      path += temporary_name();
      int fd;
      do fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
      while (fd < 0 && errno == EINTR);
      if (fd >= 0) {
        fd_ = fd;
        path_ = std::move(path);
        return 0;
      }
      if (errno != EEXIST) return errno;
    }
    return EEXIST;
  }

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }

  // Closes and reports what close says: the last chance a delayed write error has to show.
  int close() {
    const int fd = std::exchange(fd_, -1);
    // Linux releases the descriptor even when close fails, so it is never retried.
    const int closed = ::close(fd) == 0 ? 0 : errno;
    if (const int fault = take_fault(SaveStep::close); fault != 0) return fault;
    return closed;
  }

  // Once renamed, the file is the target and must stay.
  void keep() { path_.clear(); }

 private:
  void close_quietly() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  int fd_ = -1;
  std::string path_;
};

// The process's umask, read without changing it where the system tells it (the kernel's status
// file); otherwise set and put back at once.
mode_t current_umask() {
  const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    char buffer[4096];
    ssize_t n;
    do n = ::read(fd, buffer, sizeof buffer - 1);
    while (n < 0 && errno == EINTR);
    ::close(fd);
    if (n > 0) {
      const std::string_view status(buffer, static_cast<std::size_t>(n));
      constexpr std::string_view kKey = "\nUmask:";
      std::size_t at = status.find(kKey);
      if (at != std::string_view::npos) {
        at += kKey.size();
        while (at < status.size() && (status[at] == ' ' || status[at] == '\t')) ++at;
        mode_t mask = 0;
        bool digits = false;
        while (at < status.size() && status[at] >= '0' && status[at] <= '7') {
          mask = static_cast<mode_t>(mask * 8 + static_cast<mode_t>(status[at] - '0'));
          digits = true;
          ++at;
        }
        if (digits) return mask & 0777;
      }
    }
  }
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

int sync_descriptor(int fd) {
  int r;
  do r = ::fsync(fd);
  while (r != 0 && errno == EINTR);
  return r == 0 ? 0 : errno;
}

// So that the rename itself survives a power cut. The file is in place whatever this says.
void sync_folder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)sync_descriptor(fd);
  ::close(fd);
}

}  // namespace

int write_fully(int fd, const void* data, std::size_t size) {
  if (const int fault = take_fault(SaveStep::write); fault != 0) return fault;
  const auto* bytes = static_cast<const unsigned char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, bytes, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;  // a regular file never takes nothing without saying why
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

int atomic_save(const std::string& path, const std::function<int(int fd)>& write) {
  std::string target;
  int error = 0;
  if (!resolve_links(path, target, error)) return error;

  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return errno;
  if (exists) {
    if (S_ISDIR(old.st_mode)) return EISDIR;
    if (!S_ISREG(old.st_mode)) return EINVAL;
    // A file the user may not write is not replaced behind its back.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return errno;
  }

  const std::string folder = folder_of(target);
  TemporaryFile temp;
  // The file stays the owner's alone until it is complete: whoever opened it with wider bits
  // would keep reading what follows, though the old file (or the umask) may not have let them.
  if (const int e = temp.create(folder, 0600); e != 0) return e;

  if (const int e = write(temp.fd()); e != 0) return e;
  if (exists) {
    // The old file's owner and group, as far as the system lets this user give them: with
    // another group the same bits would shut out the users the old file let in. Before the
    // bits, because a change of owner clears the set-user and set-group bits.
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
      if (::fchown(temp.fd(), old.st_uid, old.st_gid) != 0)
        (void)::fchown(temp.fd(), static_cast<uid_t>(-1), old.st_gid);
    }
    if (const int fault = take_fault(SaveStep::permissions); fault != 0) return fault;
    if (::fchmod(temp.fd(), old.st_mode & 07777) != 0) return errno;
  } else {
    // A new file gets what any new file gets: 0666 less the umask.
    if (const int fault = take_fault(SaveStep::permissions); fault != 0) return fault;
    if (::fchmod(temp.fd(), 0666 & ~current_umask()) != 0) return errno;
  }
  if (const int fault = take_fault(SaveStep::sync); fault != 0) return fault;
  if (const int e = sync_descriptor(temp.fd()); e != 0) return e;
  if (const int e = temp.close(); e != 0) return e;
  if (const int fault = take_fault(SaveStep::rename); fault != 0) return fault;
  if (::rename(temp.path().c_str(), target.c_str()) != 0) return errno;
  temp.keep();
  sync_folder(folder);
  return 0;
}

void atomic_save_fault(SaveStep step, int error_code) {
  detail::state().save_fault = detail::SaveFaultState{step, error_code};
}

}  // namespace services
