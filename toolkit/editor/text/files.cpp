// An editor's files on disk: whole reads with their refusals, safe replacement on saving.

#include "editor/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "services/atomic_save.h"
#include "services/os_directory.h"
#include "services/os_services.h"
#include "services/statuses.h"

namespace editor {
namespace {

// Loads a whole file into a string, saves one back, and turns failures into a caption and a text.
// Reading checks the name and the kind of file, opens it, checks the open descriptor again and
// then reads exactly the size found there. Saving hands services::atomic_save a callback that
// writes the bytes, and whether that callback ran decides the caption of a failure.
FileFailure open_error(const std::string& message, const std::string& name) {
  return FileFailure{"Open Error", message + "\n" + name};
}

// Folds only A to Z, so the result does not depend on the locale.
bool ascii_lower_equal(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Closes the descriptor on every path out.
struct Descriptor {
  // Stays negative when the open fails, and the destructor then closes nothing.
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::string system_message(int error) {
  char buffer[301] = {};
  const int length = services::OsErrorText(error, buffer, static_cast<int>(sizeof buffer));
  return std::string(buffer, static_cast<std::size_t>(length < 0 ? 0 : length));
}

bool rich_text_name(std::string_view name) {
  // The size test must come first: for a shorter name size() - 4 would wrap round and substr would
  // throw.
  return name.size() >= 4 && ascii_lower_equal(name.substr(name.size() - 4), ".rtf");
}

// substr gives what there is of a shorter text, so no size test is needed.
bool rich_text_content(std::string_view bytes) { return bytes.substr(0, 5) == "{\\rtf"; }

FileFailure read_editor_file(const std::string& name, std::size_t byte_limit, std::string& bytes) {
  bytes.clear();
  // c_str() is read up to the first zero byte, so a name holding one would open a shorter name
  // than the one given.
  if (name.size() > kEditorNameLimit || name.find('\0') != std::string::npos) {
    return open_error(std::string(services::status::kOpenFailed.text), name);
  }
  struct stat info {};
  if (::stat(name.c_str(), &info) != 0) return open_error(system_message(errno), name);
  if (S_ISDIR(info.st_mode)) return open_error(system_message(EISDIR), name);
  if (!S_ISREG(info.st_mode)) return open_error(std::string(services::status::kOpenFailed.text), name);
  Descriptor file;
  // O_NONBLOCK keeps the open from hanging should the name have become a FIFO since the stat, and
  // O_NOCTTY keeps a terminal from becoming the controlling one.
  file.fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (file.fd < 0) return open_error(system_message(errno), name);
  // The name may have been replaced since the look: the open file decides.
  if (::fstat(file.fd, &info) != 0) return open_error(system_message(errno), name);
  if (!S_ISREG(info.st_mode)) return open_error(std::string(services::status::kOpenFailed.text), name);
  const auto size = static_cast<std::size_t>(info.st_size);
  // Tested before the resize, so a file over the limit costs no memory.
  if (size > byte_limit) return open_error(system_message(EFBIG), name);
  bytes.resize(size);
  std::size_t got = 0;
  // One read may give fewer bytes than asked, so each goes on at `got`. Bytes added to the file
  // after the fstat are not read.
  while (got < size) {
    const ssize_t n = ::read(file.fd, bytes.data() + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A read of 0 before the full size means the file has shrunk; errno says nothing then, so
      // EIO stands in.
      const int error = n < 0 ? errno : EIO;
      // The caller never gets part of a file.
      bytes.clear();
      return FileFailure{"Read Error", system_message(error)};
    }
    got += static_cast<std::size_t>(n);
  }
  return FileFailure{};
}

FileFailure write_editor_file(const std::string& name, std::string_view bytes, bool backup) {
  if (name.empty() || name.size() > kEditorNameLimit || name.find('\0') != std::string::npos) {
    return open_error(std::string(services::status::kOpenFailed.text), name);
  }
  // The quiet copy: a failed one is not reported, and a name with "*" or "?" is a name here,
  // not a pattern.
  if (backup && ::access(name.c_str(), F_OK) == 0) (void)services::OsCopyFile(name.c_str(), (name + ".bak").c_str());
  // Set once the callback has a descriptor to write to: a failure before that is an "Open Error",
  // one after it a "Write Error".
  bool writing = false;
  int write_error = 0;
  // The backup copy has to come before this call, which puts the new bytes under the name.
  const int result = services::atomic_save(name, [&](int fd) {
    writing = true;
    write_error = services::write_fully(fd, bytes.data(), bytes.size());
    return write_error;
  });
  if (result == 0) return FileFailure{};
  // A positive result is used as an errno value; a negative one is shown as EIO.
  const int error = result > 0 ? result : EIO;
  if (!writing) return open_error(system_message(error), name);
  return FileFailure{"Write Error", system_message(error)};
}

}  // namespace editor
