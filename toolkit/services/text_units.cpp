// Text files by unit number.

#include "services/text_units.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "services/atomic_save.h"
#include "services/errors.h"
#include "services/settings_store.h"
#include "state.h"

namespace services {
namespace {

// "d/a" gives "d" and "/a" gives "/"; a bare name gives ".", the current folder.
std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

detail::TextUnit* unit_of(int unit) {
  if (unit < 0 || unit >= kTextUnits) return nullptr;
  detail::TextUnit& u = detail::text_units()[static_cast<std::size_t>(unit)];
  return u.open ? &u : nullptr;
}

}  // namespace

// Returns 0 when bytes were added, -1 at the end of the file, otherwise the errno. The end is
// remembered, so later calls do not read again.
int TextLineReader::fill() {
  if (end_) return -1;
  char chunk[4096];
  for (;;) {
    const ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) {
      end_ = true;
      return -1;
    }
    // read_line calls only once it has used up the buffer, so this empties it and the buffer stays
    // within one chunk however long the file is.
    buffer_.erase(0, pos_);
    pos_ = 0;
    buffer_.append(chunk, static_cast<std::size_t>(n));
    return 0;
  }
}

// Fills the field and pads it with blanks. A longer line is read to its LF and the excess dropped,
// so the next call starts on a new line.
int TextLineReader::read_line(TextRef line) {
  line.fill_blank();
  std::size_t length = 0;  // bytes of the line so far, kept or not
  bool any = false;
  bool last_cr = false;
  for (;;) {
    if (pos_ == buffer_.size()) {
      const int got = fill();
      // A last line without LF still counts as a line; the call after it returns -1.
      if (got == -1) return any ? 0 : -1;
      if (got != 0) return got;
      continue;
    }
    const char c = buffer_[pos_++];
    any = true;
    if (c == '\n') {
      // The CR of a CR LF ending is blanked, if it fell within the field. "ab\r\n" has length 3 at
      // this point, so index 2 is cleared.
      if (last_cr && length <= line.size()) line[length - 1] = ' ';
      return 0;
    }
    if (length < line.size()) line[length] = c;
    ++length;
    last_cr = c == '\r';
  }
}

bool TextUnitIsOpen(int unit) { return unit_of(unit) != nullptr; }

int TextUnitOpen(int unit, const std::string& path, int mode) {
  if (unit < 0 || unit >= kTextUnits) return EBADF;
  detail::TextUnit& u = detail::text_units()[static_cast<std::size_t>(unit)];
  if (u.open) return EBUSY;
  if (mode == kTextUnitRead) {
    // Without blocking: a pipe planted under the name must not hang the program.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno;
    struct stat info {};
    // Checks the open descriptor, not the path, so the answer is about the very file that will be
    // read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      ::close(fd);
      return S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    }
    u = detail::TextUnit{};
    u.open = true;
    u.reading = true;
    u.fd = fd;
    u.reader = std::make_unique<TextLineReader>(fd);
    u.path = path;
    return 0;
  }
  // Opening for writing creates nothing. The checks report a bad target now instead of at the
  // close, when the lines are saved; a missing file is fine.
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) return S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return errno;
  } else if (errno != ENOENT) {
    return errno;
  }
  if (::faccessat(AT_FDCWD, folder_of(path).c_str(), W_OK, AT_EACCESS) != 0) return errno;
  u = detail::TextUnit{};
  u.open = true;
  u.path = path;
  return 0;
}

int TextUnitReadLine(int unit, TextRef line) {
  detail::TextUnit* u = unit_of(unit);
  if (u == nullptr || !u->reading) {
    line.fill_blank();
    return EBADF;
  }
  return u->reader->read_line(line);
}

int TextUnitWriteLine(int unit, std::string_view line) {
  detail::TextUnit* u = unit_of(unit);
  if (u == nullptr || u->reading) return EBADF;
  // The 1 is for the LF. A refused line marks the unit failed, so the close does not replace the
  // old file with an incomplete text.
  if (u->pending.size() + line.size() + 1 > kSettingsFileLimit) {
    u->failed = true;
    return EFBIG;
  }
  u->pending.append(line).push_back('\n');
  return 0;
}

void text_unit_fail(int unit) {
  if (detail::TextUnit* u = unit_of(unit)) u->failed = true;
}

void TextUnitClose(int unit) {
  detail::TextUnit* u = unit_of(unit);
  if (u == nullptr) return;
  int error = 0;
  if (u->reading) {
    ::close(u->fd);
  } else if (!u->failed) {
    const std::string& text = u->pending;
    error = atomic_save(u->path, [&text](int fd) { return write_fully(fd, text.data(), text.size()); });
    if (error == kSaveAbandoned) error = EIO;
  }
  *u = detail::TextUnit{};
  // The unit is already free at this point, so it can be opened again even when the save failed.
  if (error != 0) {
    error_detail_set(error, 2);
    ErrorReport(status::kReadWriteFailed, "TextUnitClose");
  }
}

// Lines pending in units open for writing are discarded, not saved.
void text_units_reset(bool close_files) {
  for (detail::TextUnit& u : detail::text_units()) {
    if (close_files && u.open && u.reading) ::close(u.fd);
    u = detail::TextUnit{};
  }
}

}  // namespace services
