// Unbuffered files behind the 100-slot handle table. The handle routines make the system call
// and hand back errno; the public I-routines check their arguments and report failures.

#include "services/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "services/errors.h"
#include "state.h"

namespace services {
namespace {

detail::FileState& files() { return detail::state().files; }

// The descriptor of an open slot, or -1 for a handle outside the table or an empty slot.
int slot_fd(int handle) {
  if (handle < 0 || handle >= kFileSlots) return -1;
  return files().fds[static_cast<std::size_t>(handle)];
}

// Test fault: counts down and, when it reaches the armed call, gives the errno to fail with.
int take_fault(int& remaining, int error_code) {
  if (remaining <= 0) return 0;
  if (--remaining > 0) return 0;
  return error_code > 0 ? error_code : EIO;
}

// Reverses each complete group of `width` bytes within the first `count` bytes. A group that
// would reach past `count` is left alone, so nothing outside the caller's storage is touched.
void swap_groups(unsigned char* bytes, int count, int width) {
  if (width <= 1 || count < width) return;
  const auto w = static_cast<std::size_t>(width);
  const auto n = static_cast<std::size_t>(count);
  for (std::size_t k = 0; k + w <= n; k += w) std::reverse(bytes + k, bytes + k + w);
}

// The descriptor for one read or write, after the checks every transfer makes: an open slot,
// a count that is not negative and no armed test fault. -1 with the status set otherwise.
int transfer_fd(int handle, int count, int& fault_in, int fault_errno, int& done, int& status) {
  done = 0;
  const int fd = slot_fd(handle);
  if (fd < 0) {
    status = EBADF;
    return -1;
  }
  if (count < 0) {
    status = EINVAL;
    return -1;
  }
  if (const int fault = take_fault(fault_in, fault_errno); fault != 0) {
    status = fault;
    return -1;
  }
  return fd;
}

// Exactly one system call, repeated only when a signal interrupted it.
template <typename Call>
void one_transfer(Call call, int& done, int& status) {
  ssize_t n;
  do n = call();
  while (n < 0 && errno == EINTR);
  if (n < 0) {
    status = errno;
    return;
  }
  status = 0;
  done = static_cast<int>(n);
}

void report(int status, int os_code, std::string_view routine) {
  error_detail_set(os_code, 2);
  ErrorReport(status, routine);
}

void read_reporting(int handle, void* buffer, int count, int& count_read, int swap_width,
                    std::string_view routine) {
  int status = 0;
  FileHandleReadSwapped(handle, buffer, count, count_read, swap_width, status);
  if (status != 0) {
    report(status::kReadWriteFailed, status, routine);
    count_read = -1;
  }
}

void write_reporting(int handle, const void* buffer, int count, int& count_written,
                     std::string_view routine) {
  int status = 0;
  FileHandleWrite(handle, buffer, count, count_written, status);
  if (status != 0) {
    report(status::kReadWriteFailed, status, routine);
    count_written = -1;
  }
}

}  // namespace

// ---- handle routines --------------------------------------------------------------------

void FileHandleOpen(int mode, int& handle, int& status, const char* name) {
  handle = -1;
  int flags = O_CLOEXEC;
  switch (mode) {
    case kFileRead: flags |= O_RDONLY; break;
    case kFileCreate: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    case kFileReadWrite: flags |= O_RDWR; break;
    default: status = EINVAL; return;
  }
  if (name == nullptr) {
    status = EINVAL;
    return;
  }
  int fd;
  do fd = ::open(name, flags, 0666);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    status = errno;
    return;
  }
  status = 0;
  auto& fds = files().fds;
  for (std::size_t slot = 0; slot < fds.size(); ++slot) {
    if (fds[slot] < 0) {
      fds[slot] = fd;
      handle = static_cast<int>(slot);
      return;
    }
  }
  // Every slot is taken: the caller gets -1 and no way to reach the file, so let it go.
  ::close(fd);
}

void FileHandleClose(int handle) {
  const int fd = slot_fd(handle);
  if (fd < 0) return;
  // Linux releases the descriptor even when close is interrupted, so it is never retried.
  ::close(fd);
  files().fds[static_cast<std::size_t>(handle)] = -1;
}

void FileHandleRead(int handle, void* buffer, int count, int& count_read, int& status) {
  auto& f = files();
  const int fd = transfer_fd(handle, count, f.fail_read_in, f.fail_read_errno, count_read, status);
  if (fd >= 0)
    one_transfer([&] { return ::read(fd, buffer, static_cast<std::size_t>(count)); }, count_read, status);
}

void FileHandleReadSwapped(int handle, void* buffer, int count, int& count_read, int swap_width,
                           int& status) {
  FileHandleRead(handle, buffer, count, count_read, status);
  if (status == 0) swap_groups(static_cast<unsigned char*>(buffer), count_read, swap_width);
}

void FileHandleWrite(int handle, const void* buffer, int count, int& count_written, int& status) {
  auto& f = files();
  const int fd = transfer_fd(handle, count, f.fail_write_in, f.fail_write_errno, count_written, status);
  if (fd >= 0)
    one_transfer([&] { return ::write(fd, buffer, static_cast<std::size_t>(count)); }, count_written,
                 status);
}

void FileHandleWriteSwapped(int handle, void* buffer, int count, int& count_written,
                            int swap_width, int& status) {
  auto* bytes = static_cast<unsigned char*>(buffer);
  swap_groups(bytes, count, swap_width);
  FileHandleWrite(handle, buffer, count, count_written, status);
  swap_groups(bytes, count, swap_width);
}

void FileHandleSeek(int handle, int& distance, int origin, int& status) {
  const int fd = slot_fd(handle);
  if (fd < 0) {
    status = EBADF;
    return;
  }
  int whence;
  switch (origin) {
    case kSeekStart: whence = SEEK_SET; break;
    case kSeekCurrent: whence = SEEK_CUR; break;
    case kSeekEnd: whence = SEEK_END; break;
    default: status = EINVAL; return;
  }
  const off_t pos = ::lseek(fd, static_cast<off_t>(distance), whence);
  if (pos < 0) {
    status = errno;
    return;
  }
  status = 0;
  // Positions are 32-bit: a file beyond 2 GB wraps here.
  distance = static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(pos)));
}

// ---- public routines --------------------------------------------------------------------

void IFileOpen(std::string_view name, int mode, int& handle) {
  handle = -1;
  if (mode < kFileRead || mode > kFileReadWrite) {
    report(status::kOpenFailed, 0, "IFileOpen");
    return;
  }
  // Leading blanks and zero bytes are skipped, trailing blanks dropped.
  const std::size_t first = name.find_first_not_of(std::string_view(" \0", 2));
  const std::size_t last = name.find_last_not_of(' ');
  if (first == std::string_view::npos || last == std::string_view::npos || last < first) {
    report(status::kOpenFailed, 0, "IFileOpen");
    return;
  }
  std::string_view path = name.substr(first, last - first + 1);
  // Zero bytes at the very end only end the name early, as a terminator would. Anywhere else
  // the system would open a shorter name than the one given, so the name is refused.
  const std::string_view used = path.substr(0, path.find_last_not_of('\0') + 1);
  if (used.find('\0') != std::string_view::npos) {
    report(status::kOpenFailed, EINVAL, "IFileOpen");
    return;
  }
  char zname[PATH_MAX];
  if (used.size() >= sizeof zname) {
    report(status::kOpenFailed, ENAMETOOLONG, "IFileOpen");
    return;
  }
  std::memcpy(zname, used.data(), used.size());
  zname[used.size()] = '\0';

  int status = 0;
  FileHandleOpen(mode, handle, status, zname);
  if (status != 0) {
    handle = -1;
    report(status::kOpenFailed, status, "IFileOpen");
  }
}

void IFileReadChar(int handle, TextRef text, int count, int& count_read) {
  // The count never reaches past the text, whatever the caller passes.
  const int room = static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
  read_reporting(handle, text.data(), std::min(count, room), count_read, 0, "IFileReadChar");
}

void IFileRead(int handle, void* buffer, int count, int& count_read, int swap_width) {
  read_reporting(handle, buffer, count, count_read, swap_width, "IFileRead");
}

void IFileWriteChar(int handle, std::string_view text, int count, int& count_written) {
  const int room = static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
  write_reporting(handle, text.data(), std::min(count, room), count_written, "IFileWriteChar");
}

void IFileWrite(int handle, const void* buffer, int count, int& count_written, int swap_width) {
  if (swap_width <= 1 || count < swap_width) {
    write_reporting(handle, buffer, count, count_written, "IFileWrite");
    return;
  }
  // The caller's buffer may be read-only, so the swapped bytes go out from a copy (one write
  // all the same). Numbers fit the small buffer; only large swapped blocks allocate.
  unsigned char small[64];
  std::vector<unsigned char> large;
  unsigned char* copy = small;
  if (static_cast<std::size_t>(count) > sizeof small) {
    large.resize(static_cast<std::size_t>(count));
    copy = large.data();
  }
  std::memcpy(copy, buffer, static_cast<std::size_t>(count));
  swap_groups(copy, count, swap_width);
  write_reporting(handle, copy, count, count_written, "IFileWrite");
}

void IFileSeek(int handle, int& offset, int origin) {
  if (origin < kSeekStart || origin > kSeekEnd) return;
  int status = 0;
  FileHandleSeek(handle, offset, origin, status);
  if (status != 0) {
    report(status::kReadWriteFailed, status, "IFileSeek");
    offset = -1;
  }
}

void IFileCloseHandle(int handle) { FileHandleClose(handle); }

// ---- test faults ------------------------------------------------------------------------

void file_fault_fail_read(int nth, int error_code) {
  files().fail_read_in = nth > 0 ? nth : 0;
  files().fail_read_errno = error_code;
}

void file_fault_fail_write(int nth, int error_code) {
  files().fail_write_in = nth > 0 ? nth : 0;
  files().fail_write_errno = error_code;
}

}  // namespace services
