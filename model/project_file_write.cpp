// Saving a project file: the write pass over the file layout and the buffer it assembles the
// bytes in; the file on disk is replaced through the services' atomic save.

#include "model/project_file_write.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "project_file_layout.h"
#include "project_file_messages.h"
#include "project_file_names.h"
#include "services/atomic_save.h"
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
    error_ = services::write_fully(fd_, data, size);
    return error_ == 0;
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

  template <typename Loop>
  void stretch(Loop&& loop) {
    loop(*this);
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

  // The texts go in as the program holds them, in Windows-1252: the file is read by this
  // program and its earlier versions only, unlike the text results and export files, which
  // other programs read and which are written in UTF-8.
  std::string problem;
  const int e = services::atomic_save(path, [&](int fd) {
    FileSink sink(fd);
    WritePass pass(project, sink, progress);
    detail::walk_project(pass, ProjectFileVersion::v261);
    if (pass.finish()) return 0;
    problem = pass.problem();
    return problem.empty() ? sink.error() : services::kSaveAbandoned;
  });
  if (e == services::kSaveAbandoned) return failure(SaveStatus::internal_error, name, internal_reason(problem), 0);
  if (e != 0) return system_failure(SaveStatus::failed, name, e);

  SaveOutcome out;
  out.status = SaveStatus::saved;
  return out;
}

}  // namespace model
