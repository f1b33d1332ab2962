// Opening a project file: header recognition, the check pass and the fill pass over the bytes,
// and the file-name entry that reads the file into memory.

#include <sys/mman.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/new_project.h"
#include "model/older_project.h"
#include "model/project_file.h"
#include "model/unit_conversion.h"
#include "older_file_layout.h"
#include "project_file_layout.h"
#include "project_file_messages.h"
#include "project_file_names.h"
#include "services/file_io.h"
#include "services/os_directory.h"
#include "services/fixed_text.h"

namespace model {
namespace {

using detail::Block;
using detail::CountRule;
using detail::FieldType;
using detail::file_size_of;
using detail::kIsNumber;
using detail::load;
using detail::kLineEnd;
using detail::kProductName;
using detail::stop_box;
using detail::Stage;

// ---- the three passes -----------------------------------------------------------------------

// Walks the layout with every count at its limit and results present: the largest file.
class SizePass {
 public:
  void enter(Block) {}
  void skip(std::size_t n) { size_ += n; }
  template <typename F>
  auto value(F) {
    using T = FieldType<F>;
    size_ += file_size_of<T>();
    if constexpr (kIsNumber<T>) return T{};
  }
  template <typename F>
  std::int32_t count(F, const CountRule& rule, int) {
    size_ += 4;
    return rule.max;
  }
  template <typename F>
  std::int32_t count_again(F field, const CountRule& rule, int item) {
    return count(field, rule, item);
  }
  template <typename F>
  std::int32_t results_flag(F) {
    size_ += 4;
    return 1;
  }
  template <typename Loop>
  void stretch(Loop&& loop) {
    loop(*this);
  }
  template <typename Action>
  void fill(Action&&) {}
  void done(Stage) {}
  bool ok() const { return true; }
  std::size_t size() const { return size_; }

 private:
  std::size_t size_ = 0;
};

// The bytes a stretch of values takes.
template <typename Loop>
std::size_t stretch_size(Loop& loop) {
  SizePass sizes;
  loop(sizes);
  return sizes.size();
}

// Moves over the bytes and tests every count against its rule and every value against the end
// of the file. Touches no model. Stops at the first fault and keeps a line that names it.
class CheckPass {
 public:
  explicit CheckPass(std::span<const std::byte> bytes) : data_(bytes.data()), size_(bytes.size()) {}

  void enter(Block block) { block_ = block; }
  void skip(std::size_t n) { take(n); }

  template <typename F>
  auto value(F) {
    using T = FieldType<F>;
    const std::byte* at = take(file_size_of<T>());
    if constexpr (kIsNumber<T>) return at != nullptr ? load<T>(at) : T{};
  }

  template <typename F>
  std::int32_t count(F, const CountRule& rule, int item) {
    return bound(rule, item);
  }
  template <typename F>
  std::int32_t count_again(F, const CountRule& rule, int item) {
    return bound(rule, item);
  }

  template <typename F>
  std::int32_t results_flag(F field) {
    return value(field);
  }

  // One test for the whole run: it fails, with the block's message, exactly where a value
  // in it would.
  template <typename Loop>
  void stretch(Loop&& loop) {
    (void)take(stretch_size(loop));
  }

  template <typename Action>
  void fill(Action&&) {}
  void done(Stage) {}

  bool ok() const { return !failed_; }
  const std::string& problem() const { return problem_; }

 private:
  std::int32_t bound(const CountRule& rule, int item) {
    const std::byte* at = take(4);
    if (at == nullptr) return 0;
    const auto v = load<std::int32_t>(at);
    if (v < rule.min || v > rule.max) {
      fail(" block" + detail::count_problem(rule, v, item));
      return 0;
    }
    return v;
  }

  const std::byte* take(std::size_t n) {
    if (failed_) return nullptr;
    if (size_ - pos_ < n) {
      fail(" block: the file ends early.");
      return nullptr;
    }
    const std::byte* at = data_ + pos_;
    pos_ += n;
    return at;
  }

  void fail(std::string_view rest) {
    failed_ = true;
    problem_ = detail::block_name(block_);
    problem_ += rest;
  }

  const std::byte* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
  Block block_ = Block::title;
  bool failed_ = false;
  std::string problem_;
};

// Stores every value into its field. Runs only over bytes the check pass has passed, so it
// never meets the end of the file or a count out of bounds.
class FillPass {
 public:
  FillPass(std::span<const std::byte> bytes, ProjectModel& project)
      : data_(bytes.data()), size_(bytes.size()), model_(project) {}

  void enter(Block) {}
  void skip(std::size_t n) { pos_ += n; }

  template <typename F>
  auto value(F field) {
    using T = FieldType<F>;
    constexpr std::size_t n = file_size_of<T>();
    if (size_ - pos_ < n) {  // cannot happen after the check pass; never read past the end
      pos_ = size_;
      if constexpr (kIsNumber<T>) return T{};
      else return;
    }
    T& target = field(model_);
    const std::byte* at = data_ + pos_;
    pos_ += n;
    if constexpr (kIsNumber<T>) {
      target = load<T>(at);
      return target;
    } else {
      std::memcpy(target.data(), at, n);  // raw bytes: no trimming, no transcoding
    }
  }

  template <typename F>
  std::int32_t count(F field, const CountRule&, int) {
    return value(field);
  }
  // Read, not kept.
  template <typename F>
  std::int32_t count_again(F, const CountRule&, int) {
    if (size_ - pos_ < 4) return 0;
    const auto v = load<std::int32_t>(data_ + pos_);
    pos_ += 4;
    return v;
  }

  template <typename F>
  std::int32_t results_flag(F field) {
    return value(field);
  }

  // The extent is tested once; the values then go in without a test each.
  template <typename Loop>
  void stretch(Loop&& loop) {
    const std::size_t n = stretch_size(loop);
    if (size_ - pos_ < n) {  // cannot happen after the check pass
      loop(*this);
      return;
    }
    Unchecked run{data_ + pos_, model_};
    loop(run);
    pos_ += n;
  }

  template <typename Action>
  void fill(Action&& action) {
    action(model_);
  }
  void done(Stage) {}

  bool ok() const { return true; }

 private:
  // Stores values from bytes known to be there.
  struct Unchecked {
    const std::byte* at;
    ProjectModel& model;

    template <typename F>
    void value(F field) {
      using T = FieldType<F>;
      T& target = field(model);
      if constexpr (kIsNumber<T>) target = load<T>(at);
      else std::memcpy(target.data(), at, file_size_of<T>());
      at += file_size_of<T>();
    }
  };

  const std::byte* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
  ProjectModel& model_;
};

// ---- headers and messages -------------------------------------------------------------------

struct HeaderText {
  std::string_view text;
  ProjectFileVersion version;
};

// In the order they are tried.
constexpr std::array<HeaderText, 7> kHeaders{{
    {"Fundara 2.0", ProjectFileVersion::v20},
    {"Fundara 2.2", ProjectFileVersion::v22},
    {"Fundara 2.3", ProjectFileVersion::v23},
    {"Fundara 2.4", ProjectFileVersion::v24},
    {"Fundara 2.5", ProjectFileVersion::v25},
    {"Fundara 2.6", ProjectFileVersion::v26},
    {"Fundara 2.6.1", ProjectFileVersion::v261},
}};

OpenOutcome cannot_open(std::string_view file_name) {
  OpenOutcome out;
  out.status = OpenStatus::cannot_open;
  out.message = stop_box("Could not open file:", file_name);
  return out;
}

OpenOutcome name_too_long(std::string_view file_name) {
  OpenOutcome out;
  out.status = OpenStatus::cannot_open;
  out.message = stop_box("The file name is longer than 256 characters, so the file cannot be opened:", file_name);
  return out;
}

OpenOutcome refused_header() {
  OpenOutcome out;
  out.status = OpenStatus::refused_header;
  MessageBoxContent box;
  box.title = std::string(kProductName);
  box.icon = kIconExclamation;
  box.buttons = kButtonsOk;
  box.default_button = 1;
  std::string closing = "For any question, please contact ";
  closing += detail::kSupportContact;
  closing += " at ";
  closing += detail::kSupportAddress;
  closing += '.';
  box.text = detail::maker_box_head();
  box.text += kLineEnd;
  box.text += detail::joined_lines(
      {"Only the input file created by Fundara 2.2 or newer version can be opened by the program. ", " ", closing});
  out.message = std::move(box);
  return out;
}

OpenOutcome damaged(ProjectFileVersion v, std::string_view file_name, std::string_view problem) {
  OpenOutcome out;
  out.status = OpenStatus::damaged;
  out.version = v;
  auto box = stop_box("The file is damaged or incomplete and cannot be opened:", file_name);
  box.text += kLineEnd;
  box.text += problem;
  out.message = std::move(box);
  return out;
}

// Whether anything at all lies under the name: a file, a folder, a link (even a broken one).
bool name_taken(std::string_view name) {
  const std::string path = detail::usable_path(name);
  struct stat info {};
  return !path.empty() && ::lstat(path.c_str(), &info) == 0;
}

// What a file is read over, once it has passed: the project records at their program-start
// values, then a new project's values. The result store is left to the read, which clears what
// the file does not carry (every table when it carries no results): the pages a file's results
// fill are then written once, where clearing them first would write them twice.
// Departure: the project that was open before leaves nothing in the one opened. Values a file
// does not carry (slots beyond its counts, the Fleming parameters of a 2.4 file, what an older
// file's conversion leaves as it was, the results of a file saved without them) would otherwise
// keep the previous project's values, and the run, the views and the next save would read them,
// so a project's results would depend on what was open before it. An older file's "no change"
// rows so hold the start values, as after program start. New keeps the previous project's values
// where the new-project values leave them.
void start_from_program_start(ProjectModel& project) {
  reset_project_records(project);
  DEFAULTNEWINPUTFILE(project);
}

// The CPT positions beyond the stored ones get the options a freed position gets, in the
// project's units, with its ground level and water table depth.
void options_of_free_cpt_positions(ProjectModel& project) {
  const int stored = std::clamp<int>(project.CPTSTORE.NUMCPT, 0, kMaxCptRecords);
  for (int k = stored + 1; k <= kMaxCptRecords; ++k) new_cpt_position_options(project, k);
}

}  // namespace

// The values a current file does not carry, derived from what it does.
// Departure: the ground level is the top of layer 1 and each layer's thickness its top minus its
// bottom, as the Soil Layers dialog sets them, and the free CPT positions take the file's units
// and water table. The file has no place for them, so without this a reopened project would
// show the ground at 0, hold stale thicknesses until the profile is drawn, and give a CPT
// imported into an English project SI options.
void derive_unsaved_values(ProjectModel& project) {
  project.ANALYSISOPTIONS.ANALYSISMAXLENGTH = project.ANALYSISOPTIONS.MAXPILELENGTH;
  SoilLayerTable& layers = project.SOILLAYERTABLE;
  const int n = std::clamp<int>(layers.NUMLAYERS, 0, kMaxLayers);
  if (n >= 1) layers.GROUNDELEVATION = layers.LAYERTOP[1];
  for (int l = 1; l <= n; ++l) layers.LAYERTHICKNESS[l] = layers.LAYERTOP[l] - layers.LAYERBOTTOM[l];
  options_of_free_cpt_positions(project);
}

namespace {

OpenOutcome open_older_project(ProjectModel& project, std::span<const std::byte> bytes,
                               ProjectFileVersion version, std::string_view file_name,
                               const ConfirmRoutine& confirm) {
  CheckPass check(bytes);
  detail::walk_older_project(check, version);
  if (!check.ok()) return damaged(version, file_name, check.problem());

  OpenOutcome out;
  out.version = version;
  out.converted_name = converted_file_name(file_name);
  // The conversion is saved under this name: work saved there earlier is not replaced unasked.
  if (name_taken(out.converted_name) && !(confirm && confirm(replace_converted_question(out.converted_name)))) {
    out.status = OpenStatus::conversion_declined;
    return out;
  }

  start_from_program_start(project);
  reset_result_records(project);  // an older file carries no results
  FillPass fill(bytes, project);
  detail::walk_older_project(fill, version);
  if (version != ProjectFileVersion::v23) older_file_presets(project);
  FUNDARAV24INPUTPARAMETERS(project);
  // The older file carries its ground level and thicknesses; its CPT positions are all free.
  options_of_free_cpt_positions(project);
  note_tz_modulus_kinds_as_read(project);
  out.status = OpenStatus::converted;
  out.message = converted_project_box();
  return out;
}

std::size_t compute_max_size() {
  std::size_t largest = 0;
  for (auto v : {ProjectFileVersion::v24, ProjectFileVersion::v25, ProjectFileVersion::v26,
                 ProjectFileVersion::v261}) {
    SizePass p;
    detail::walk_project(p, v);
    largest = std::max(largest, p.size());
  }
  return largest;
}

}  // namespace

std::size_t max_project_file_size() {
  static const std::size_t size = compute_max_size();
  return size;
}

std::optional<ProjectFileVersion> recognise_project_header(std::span<const std::byte> bytes) {
  // A file shorter than the header leaves the preset in place, which matches no version.
  char header[detail::kHeaderLength];
  std::memset(header, ' ', sizeof header);
  std::memset(header, 'x', 17);
  if (!bytes.empty()) std::memcpy(header, bytes.data(), std::min(bytes.size(), sizeof header));
  const std::string_view got(header, sizeof header);
  for (const auto& h : kHeaders) {
    if (got.substr(0, h.text.size()) == h.text &&
        services::is_blank(got.substr(h.text.size())))
      return h.version;
  }
  return std::nullopt;
}

OpenOutcome open_project_from_bytes(ProjectModel& project, std::span<const std::byte> bytes,
                                    std::string_view file_name, const ConfirmRoutine& confirm) {
  const auto version = recognise_project_header(bytes);
  if (!version) return refused_header();
  switch (*version) {
    case ProjectFileVersion::v20:
    case ProjectFileVersion::v22:
    case ProjectFileVersion::v23:
      return open_older_project(project, bytes, *version, file_name, confirm);
    default:
      break;
  }

  // Nothing is written until the whole file has passed.
  CheckPass check(bytes);
  detail::walk_project(check, *version);
  if (!check.ok()) return damaged(*version, file_name, check.problem());

  start_from_program_start(project);
  FillPass fill(bytes, project);
  detail::walk_project(fill, *version);
  derive_unsaved_values(project);
  note_tz_modulus_kinds_as_read(project);

  OpenOutcome out;
  out.status = OpenStatus::opened;
  out.version = version;
  return out;
}

namespace detail {
void (*after_look_for_tests)(const char* path) = nullptr;
}  // namespace detail

namespace {

// One read buffer for the program's life, as the model is: a new one for every open costs
// fresh pages, as much as the read itself. A private copy read with read(), never a mapping
// that a file changed meanwhile could change under the passes.
// Its pages are asked for in large units where the system has them: a first full-size read
// into small pages costs more in page faults than the read.
struct ReadBuffer {
  static constexpr std::size_t kUnit = std::size_t{2} << 20;
  struct Free {
    void operator()(std::byte* p) const { std::free(p); }
  };
  std::mutex in_use;
  std::unique_ptr<std::byte, Free> bytes;
  std::size_t size = 0;

  std::byte* room(std::size_t want) {
    if (want > size || !bytes) {
      bytes.reset();  // the old pages go before the new ones come
      // No larger than the file: only the whole large units within it are asked for.
      const std::size_t length = std::max<std::size_t>(want, 1);
      void* p = nullptr;
      if (::posix_memalign(&p, kUnit, length) != 0) throw std::bad_alloc();
      bytes.reset(static_cast<std::byte*>(p));
      if (length >= kUnit) (void)::madvise(bytes.get(), length / kUnit * kUnit, MADV_HUGEPAGE);
      size = length;
    }
    return bytes.get();
  }
};

ReadBuffer& read_buffer() {
  static ReadBuffer buffer;
  return buffer;
}

}  // namespace

OpenOutcome OPENINPUTBINARYFILE(ProjectModel& project, std::string_view file_name,
                                const ConfirmRoutine& confirm) {
  const std::string_view name = services::trimmed(file_name);
  // A cut name would open, and later save, another file.
  if (name.size() > kMaxFileNameLength) return name_too_long(name);
  const std::string path = detail::usable_path(name);
  if (path.empty()) return cannot_open(name);

  // Only regular files: a FIFO would block the open and a directory fails to read.
  const std::int64_t size = services::regular_file_size(path);
  if (size < 0) return cannot_open(name);

  if (detail::after_look_for_tests != nullptr) detail::after_look_for_tests(path.c_str());
  int handle = -1;
  services::IFileOpen(path, services::kFileRead, handle);
  if (handle < 0) return cannot_open(name);

  // Never more than the largest project: what lies beyond it is trailing bytes.
  const std::size_t want =
      std::min(static_cast<std::size_t>(size), max_project_file_size());
  // An open started while another is still in its question box (a modal loop runs inside the
  // confirm routine) gets a buffer of its own: the kept one still holds the first file's bytes.
  ReadBuffer& kept = read_buffer();
  std::unique_lock lock(kept.in_use, std::try_to_lock);
  std::vector<std::byte> own;
  std::byte* buffer = nullptr;
  if (lock.owns_lock()) {
    buffer = kept.room(want);
  } else {
    own.resize(std::max<std::size_t>(want, 1));
    buffer = own.data();
  }
  std::size_t got = 0;
  bool failed = false;
  while (got < want) {
    constexpr std::size_t kChunk = 1 << 20;
    int count_read = 0;
    services::IFileRead(handle, buffer + got, static_cast<int>(std::min(kChunk, want - got)), count_read);
    if (count_read < 0) {
      failed = true;
      break;
    }
    if (count_read == 0) break;  // the file shrank since it was looked at
    got += static_cast<std::size_t>(count_read);
  }
  services::IFileCloseHandle(handle);
  if (failed) return cannot_open(name);

  return open_project_from_bytes(project, std::span<const std::byte>(buffer, got), name, confirm);
}

}  // namespace model
