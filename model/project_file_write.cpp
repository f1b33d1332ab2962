// Saving a project file: the write pass over the file layout, the buffer it assembles the bytes
// in, and the safe replacement of the file on disk.

#include "model/project_file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "project_file_layout.h"
#include "project_file_messages.h"
#include "project_file_names.h"
#include "services/fixed_text.h"
#include "services/os_services.h"

namespace model {
namespace {

using detail::Block;
using detail::CountRule;
using detail::FieldType;
using detail::kIsNumber;
using detail::Stage;

// ---- where the bytes go ---------------------------------------------------------------------

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // False when the bytes could not all be taken.
  virtual bool put(const std::byte* data, std::size_t size) = 0;
};

class MemorySink final : public ByteSink {
 public:
  explicit MemorySink(std::vector<std::byte>& out) : out_(out) {}
  bool put(const std::byte* data, std::size_t size) override {
    out_.insert(out_.end(), data, data + size);
    return true;
  }

 private:
  std::vector<std::byte>& out_;
};

// Every byte reaches the file or the sink fails with the system's error: a write that takes
// only part of the bytes is resumed, and the failure of the next one is the reason.
class FileSink final : public ByteSink {
 public:
  explicit FileSink(int fd) : fd_(fd) {}
  bool put(const std::byte* data, std::size_t size) override {
    while (size > 0) {
      const ssize_t n = ::write(fd_, data, size);
      if (n < 0) {
        if (errno == EINTR) continue;
        error_ = errno;
        return false;
      }
      if (n == 0) {  // a regular file never takes nothing without saying why
        error_ = EIO;
        return false;
      }
      data += n;
      size -= static_cast<std::size_t>(n);
    }
    return true;
  }
  int error() const { return error_; }

 private:
  int fd_;
  int error_ = 0;
};

// ---- the write pass -------------------------------------------------------------------------

// Puts every field of the layout out, version 2.6.1, through a 1 MiB buffer. A count beyond its
// limit stops the pass before anything past it is written, so no array is read out of bounds.
class WritePass {
 public:
  static constexpr std::size_t kBufferSize = std::size_t{1} << 20;

  WritePass(const ProjectModel& project, ByteSink& sink, Progress& progress)
      : project_(project), sink_(sink), progress_(progress), buffer_(new std::byte[kBufferSize]) {}

  void enter(Block block) { block_ = block; }

  // The header before the Title tag, then the block's tag.
  void skip(std::size_t n) {
    if (block_ == Block::title && n >= detail::kHeaderLength) {
      put_text(detail::kCurrentHeader, detail::kHeaderLength);
      n -= detail::kHeaderLength;
    }
    put_text(detail::block_name(block_), n);
  }

  template <typename F>
  auto value(F field) {
    using T = FieldType<F>;
    const T& v = field(model());
    if constexpr (kIsNumber<T>) {
      put_number(v);
      return v;
    } else {
      put_bytes(reinterpret_cast<const std::byte*>(v.data()), T::size());  // as it stands
    }
  }

  template <typename F>
  std::int32_t count(F field, const CountRule& rule, int item) {
    const std::int32_t v = field(model());
    if (v < rule.min || v > rule.max) {
      refuse(rule, v, item);
      return 0;
    }
    put_number(v);
    return v;
  }
  template <typename F>
  std::int32_t count_again(F field, const CountRule& rule, int item) {
    return count(field, rule, item);
  }

  template <typename F>
  std::int32_t results_flag(F field) {
    return value(field);
  }

  template <typename Action>
  void fill(Action&&) {}

  void done(Stage stage) {
    if (stopped_) return;
    switch (stage) {
      case Stage::soil: progress_.progress_text("Saving soil parameters..."); break;
      case Stage::layers: progress_.progress_text("Saving ground profile..."); break;
      case Stage::downdrag: progress_.keep_responsive(); break;
      case Stage::cpt:
        progress_.keep_responsive();
        progress_.progress_text("Saving CPT data ...");
        break;
      case Stage::shaft: progress_.progress_text("Saving shaft resistance analysis results..."); break;
      case Stage::end_bearing:
        progress_.progress_text("Saving end bearing resistance analysis results...");
        break;
      case Stage::capacity:
        progress_.progress_text("Saving axial capacity analysis results...");
        progress_.keep_responsive();
        break;
      case Stage::force_distribution:
        progress_.progress_text("Saving pile axial force distribution results...");
        break;
      case Stage::load_transfer:
        progress_.progress_text("Saving pile settlement analysis (load trasnfer approach) results...");
        break;
      case Stage::fleming:
        progress_.progress_text("Saving pile settlement analysis (Fleimg's approach) results...");
        break;
      case Stage::tz_curves: progress_.progress_text("Saving T-Z curve results..."); break;
      case Stage::qz_curves: progress_.progress_text("Saving Q-Z curve results..."); break;
    }
  }

  bool ok() const { return !stopped_; }

  // Hands the rest of the buffer to the sink. False when the pass stopped or the sink failed.
  bool finish() {
    flush();
    return !stopped_;
  }

  // Set when a count broke its rule: what is wrong, e.g. "Pile block: 11 sections, at most 10."
  const std::string& problem() const { return problem_; }

 private:
  // The layout names its fields through a mutable model; this pass only reads them.
  ProjectModel& model() const { return const_cast<ProjectModel&>(project_); }

  void refuse(const CountRule& rule, std::int32_t v, int item) {
    if (stopped_) return;
    stopped_ = true;
    problem_ = detail::block_name(block_);
    problem_ += " block";
    problem_ += detail::count_problem(rule, v, item);
  }

  template <typename T>
  void put_number(T v) {
    static_assert(kIsNumber<T>);
    std::byte bytes[sizeof(T)];
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(bytes, &v, sizeof v);  // reals keep every bit: NaN payloads, -0.0
    } else {
      using U = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
      const auto u = std::bit_cast<U>(v);
      for (std::size_t k = 0; k < sizeof(T); ++k) bytes[k] = static_cast<std::byte>((u >> (8 * k)) & 0xffu);
    }
    if (!stopped_ && used_ + sizeof(T) <= kBufferSize) {
      std::memcpy(buffer_.get() + used_, bytes, sizeof(T));
      used_ += sizeof(T);
      return;
    }
    put_bytes(bytes, sizeof(T));
  }

  // A text cut or blank-padded to exactly `length` bytes.
  void put_text(std::string_view text, std::size_t length) {
    const std::size_t n = std::min(text.size(), length);
    put_bytes(reinterpret_cast<const std::byte*>(text.data()), n);
    for (std::size_t k = n; k < length; ++k) {
      const std::byte blank{' '};
      put_bytes(&blank, 1);
    }
  }

  void put_bytes(const std::byte* data, std::size_t size) {
    while (size > 0 && !stopped_) {
      if (used_ == kBufferSize) flush();
      const std::size_t n = std::min(size, kBufferSize - used_);
      std::memcpy(buffer_.get() + used_, data, n);
      used_ += n;
      data += n;
      size -= n;
    }
  }

  void flush() {
    if (stopped_ || used_ == 0) return;
    if (!sink_.put(buffer_.get(), used_)) stopped_ = true;
    used_ = 0;
  }

  const ProjectModel& project_;
  ByteSink& sink_;
  Progress& progress_;
  std::unique_ptr<std::byte[]> buffer_;
  std::size_t used_ = 0;
  Block block_ = Block::title;
  bool stopped_ = false;
  std::string problem_;
};

// ---- outcomes -------------------------------------------------------------------------------

std::string system_reason(int code) {
  char text[256];
  const int n = services::OsErrorText(code, text, static_cast<int>(sizeof text));
  return std::string(text, static_cast<std::size_t>(std::max(n, 0)));
}

SaveOutcome failure(SaveStatus status, std::string_view name, std::string reason, int code) {
  SaveOutcome out;
  out.status = status;
  out.reason = std::move(reason);
  out.system_error = code;
  MessageBoxContent box = detail::stop_box("Could not save file:", name);
  box.text += detail::kLineEnd;
  box.text += out.reason;
  out.message = std::move(box);
  return out;
}

SaveOutcome system_failure(SaveStatus status, std::string_view name, int code) {
  return failure(status, name, system_reason(code), code);
}

// ---- the file on disk -----------------------------------------------------------------------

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
    return ::close(fd) == 0 ? 0 : errno;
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

std::string internal_reason(const std::string& problem) { return "Internal error: " + problem; }

}  // namespace

ProjectFileBytes project_file_bytes(const ProjectModel& project, Progress& progress) {
  ProjectFileBytes out;
  MemorySink sink(out.bytes);
  WritePass pass(project, sink, progress);
  detail::walk_project(pass, ProjectFileVersion::v261);
  pass.finish();
  out.problem = pass.problem();
  return out;
}

SaveOutcome SAVEINPUTBINARYFILE(const ProjectModel& project, std::string_view file_name,
                                Progress& progress) {
  const std::string_view name = services::trimmed(file_name);
  if (name.find_first_not_of(std::string_view(" \0", 2)) == std::string_view::npos)
    return system_failure(SaveStatus::refused_name, name, ENOENT);
  // A cut name would write another file than the one named.
  if (name.size() > kMaxFileNameLength) return system_failure(SaveStatus::refused_name, name, ENAMETOOLONG);
  const std::string path = detail::usable_path(name);
  if (path.empty()) return system_failure(SaveStatus::refused_name, name, EINVAL);  // a zero byte inside

  std::string target;
  int error = 0;
  if (!resolve_links(path, target, error)) return system_failure(SaveStatus::failed, name, error);

  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return system_failure(SaveStatus::failed, name, errno);
  if (exists) {
    if (S_ISDIR(old.st_mode)) return system_failure(SaveStatus::failed, name, EISDIR);
    if (!S_ISREG(old.st_mode)) return system_failure(SaveStatus::failed, name, EINVAL);
    // A file the user may not write is not replaced behind its back.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
      return system_failure(SaveStatus::failed, name, errno);
  }

  const std::string folder = folder_of(target);
  TemporaryFile temp;
  // A new file gets 0666 less the umask. In place of an old one, the file stays the owner's
  // alone until it is complete: whoever opened it with wider bits would keep reading what
  // follows, though the old file may not have let them.
  if (const int e = temp.create(folder, exists ? 0600 : 0666); e != 0)
    return system_failure(SaveStatus::failed, name, e);

  FileSink sink(temp.fd());
  WritePass pass(project, sink, progress);
  detail::walk_project(pass, ProjectFileVersion::v261);
  if (!pass.finish()) {
    if (!pass.problem().empty())
      return failure(SaveStatus::internal_error, name, internal_reason(pass.problem()), 0);
    return system_failure(SaveStatus::failed, name, sink.error());
  }
  if (exists) {
    // The old file's owner and group, as far as the system lets this user give them: with
    // another group the same bits would shut out the users the old file let in. Before the
    // bits, because a change of owner clears the set-user and set-group bits.
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
      if (::fchown(temp.fd(), old.st_uid, old.st_gid) != 0)
        (void)::fchown(temp.fd(), static_cast<uid_t>(-1), old.st_gid);
    }
    if (::fchmod(temp.fd(), old.st_mode & 07777) != 0) return system_failure(SaveStatus::failed, name, errno);
  }
  if (const int e = sync_descriptor(temp.fd()); e != 0) return system_failure(SaveStatus::failed, name, e);
  if (const int e = temp.close(); e != 0) return system_failure(SaveStatus::failed, name, e);
  if (::rename(temp.path().c_str(), target.c_str()) != 0) return system_failure(SaveStatus::failed, name, errno);
  temp.keep();
  sync_folder(folder);

  SaveOutcome out;
  out.status = SaveStatus::saved;
  return out;
}

}  // namespace model
