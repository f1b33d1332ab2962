// The input snapshot: the file layout's walk puts each value of the input out into one buffer in
// the order the file holds them, and walks again to compare the project's values with it.

#include "model/input_snapshot.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#include "project_file_layout.h"

namespace model {
namespace {

using detail::CountRule;
using detail::FieldType;
using detail::kIsNumber;

// What both passes share: the walk over a project they only read (its fill actions, which
// change the model as it is read, do nothing here), stopped at the first count beyond its limit
// as the writer stops.
template <typename Derived>
class SnapshotPass {
 public:
  explicit SnapshotPass(const ProjectModel& project) : project_(project) {}

  void enter(detail::Block) {}
  void skip(std::size_t) {}
  template <typename Action>
  void fill(Action&&) {}
  void done(detail::Stage) {}
  template <typename Loop>
  void stretch(Loop&& loop) {
    loop(static_cast<Derived&>(*this));
  }
  [[nodiscard]] bool ok() const { return !stopped_; }
  // A CPT record's points, the bulk of a large project's input, column by column: whole runs of
  // doubles compared and copied at once, not value by value.
  void point_columns(int c, int points) {
    if (points <= 0) return;
    detail::for_each_cpt_point_column(project_.CPTSTORE, c, [&](const double* column) {
      if (ok()) static_cast<Derived&>(*this).doubles(column, static_cast<std::size_t>(points));
    });
  }

  template <typename F>
  std::int32_t count(F field, const CountRule& rule, int) {
    const std::int32_t v = static_cast<Derived&>(*this).value(field);
    if (v < rule.min || v > rule.max) {
      stopped_ = true;
      return 0;
    }
    return v;
  }
  template <typename F>
  std::int32_t count_again(F field, const CountRule& rule, int item) {
    return count(field, rule, item);
  }
  // The results are no input: the walk ends before them.
  template <typename F>
  std::int32_t results_flag(F) {
    return 0;
  }

 protected:
  ProjectModel& model() const { return const_cast<ProjectModel&>(project_); }
  void stop() { stopped_ = true; }

 private:
  const ProjectModel& project_;
  bool stopped_ = false;
};

// Two doubles hold the same value: the same bits, or zeros of either sign.
bool same_double(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0 || (a == 0.0 && b == 0.0); }

// Whether `count` doubles held as bytes at `held` are the values of `values`: the same bytes, or
// bytes apart only where both are zeros.
bool same_doubles(const std::byte* held, const double* values, std::size_t count) {
  if (std::memcmp(held, values, count * sizeof(double)) == 0) return true;
  for (std::size_t k = 0; k < count; ++k) {
    double was = 0.0;
    std::memcpy(&was, held + k * sizeof(double), sizeof was);
    if (!same_double(was, values[k])) return false;
  }
  return true;
}

template <typename T>
const std::byte* bytes_of(const T& v) {
  if constexpr (kIsNumber<T>) {
    return reinterpret_cast<const std::byte*>(&v);
  } else {
    return reinterpret_cast<const std::byte*>(v.data());
  }
}

// Puts each value out while the buffer holds it, and counts the bytes of all of them. A value
// the buffer already holds where it goes (the same input taken again) is left as it is: only
// what differs is written, and whether anything differed is told.
class TakePass final : public SnapshotPass<TakePass> {
 public:
  TakePass(const ProjectModel& project, std::byte* values, std::size_t capacity, std::size_t held)
      : SnapshotPass(project), values_(values), capacity_(capacity), held_(held) {}

  template <typename F>
  auto value(F field) {
    using T = FieldType<F>;
    const T& v = field(model());
    constexpr std::size_t size = detail::file_size_of<T>();
    if (ok()) {
      std::byte* at = values_ + used_;
      if (used_ + size <= held_) {
        if (std::memcmp(at, bytes_of(v), size) != 0) {
          // Bits apart: the same value only for two zeros of either sign.
          if constexpr (std::is_same_v<T, double>) {
            double was = 0.0;
            std::memcpy(&was, at, sizeof was);
            if (!same_double(was, v)) differs_ = true;
          } else {
            differs_ = true;
          }
          std::memcpy(at, bytes_of(v), size);
        }
      } else {
        differs_ = true;
        if (used_ + size <= capacity_) std::memcpy(at, bytes_of(v), size);
      }
      used_ += size;
    }
    if constexpr (kIsNumber<T>) return v;
  }

  void doubles(const double* values, std::size_t count) {
    const std::size_t size = count * sizeof(double);
    std::byte* at = values_ + used_;
    if (used_ + size <= held_) {
      if (std::memcmp(at, values, size) != 0) {
        if (!same_doubles(at, values, count)) differs_ = true;
        std::memcpy(at, values, size);
      }
    } else {
      differs_ = true;
      if (used_ + size <= capacity_) std::memcpy(at, values, size);
    }
    used_ += size;
  }

  [[nodiscard]] std::size_t used() const { return used_; }
  // Whether a value differed from the one held at its place, or there were more or fewer.
  [[nodiscard]] bool differs() const { return differs_ || used_ != held_; }

 private:
  std::byte* values_;
  std::size_t capacity_;
  std::size_t held_;
  std::size_t used_ = 0;
  bool differs_ = false;
};

class ComparePass final : public SnapshotPass<ComparePass> {
 public:
  ComparePass(const ProjectModel& project, const std::byte* values, std::size_t used)
      : SnapshotPass(project), values_(values), used_(used) {}

  template <typename F>
  auto value(F field) {
    using T = FieldType<F>;
    const T& v = field(model());
    constexpr std::size_t size = detail::file_size_of<T>();
    if (ok()) {
      if (at_ + size > used_) {
        differ();
      } else {
        const std::byte* taken = values_ + at_;
        at_ += size;
        if (std::memcmp(taken, bytes_of(v), size) != 0) {
          // Bits apart: the same value only for two zeros of either sign.
          if constexpr (std::is_same_v<T, double>) {
            double was = 0.0;
            std::memcpy(&was, taken, sizeof was);
            if (!same_double(was, v)) differ();
          } else {
            differ();
          }
        }
      }
    }
    if constexpr (kIsNumber<T>) return v;
  }

  void doubles(const double* values, std::size_t count) {
    const std::size_t size = count * sizeof(double);
    if (at_ + size > used_ || !same_doubles(values_ + at_, values, count)) {
      differ();
    } else {
      at_ += size;
    }
  }

  // Every value compared equal and none left over.
  [[nodiscard]] bool same() const { return !differs_ && at_ == used_; }

 private:
  void differ() {
    differs_ = true;
    stop();
  }

  const std::byte* values_;
  std::size_t used_;
  std::size_t at_ = 0;
  bool differs_ = false;
};

}  // namespace

namespace {

struct Taken {
  std::size_t used = 0;
  bool differs = false;
};

Taken take_into(const ProjectModel& project, std::byte* values, std::size_t capacity, std::size_t held) {
  TakePass pass(project, values, capacity, held);
  detail::walk_project(pass, ProjectFileVersion::v261);
  detail::walk_plot_settings(pass);
  return {pass.used(), pass.differs()};
}

}  // namespace

bool InputSnapshot::take(const ProjectModel& project) {
  const bool was_taken = taken_;
  const Taken taken = take_into(project, values_.get(), capacity_, taken_ ? used_ : 0);
  bool differs = taken.differs;
  used_ = taken.used;
  if (used_ > capacity_) {
    // The values outgrew the buffer (or none was there): one of their size, and the walk again,
    // with no growth on the way and nothing filled that is then written over.
    values_ = std::make_unique_for_overwrite<std::byte[]>(used_);
    capacity_ = used_;
    used_ = take_into(project, values_.get(), capacity_, 0).used;
    differs = true;
  } else if (capacity_ - used_ > used_ / 8) {
    // Far fewer values than before: the memory kept follows them.
    auto fitted = std::make_unique_for_overwrite<std::byte[]>(used_);
    std::memcpy(fitted.get(), values_.get(), used_);
    values_ = std::move(fitted);
    capacity_ = used_;
  }
  const TzModulusKinds kinds = remembered_tz_modulus_kinds(project);
  if (!same_double(project.CPTSTORE.TOPDISTANCE, top_distance_)) differs = true;
  for (int layer = 1; layer <= kMaxLayers; ++layer)
    if (kinds[layer] != kinds_[layer]) differs = true;
  top_distance_ = project.CPTSTORE.TOPDISTANCE;
  kinds_ = kinds;
  taken_ = true;
  return !was_taken || differs;
}

bool InputSnapshot::same_as(const ProjectModel& project) const {
  if (!taken_) return false;
  if (!same_double(project.CPTSTORE.TOPDISTANCE, top_distance_)) return false;
  const TzModulusKinds kinds = remembered_tz_modulus_kinds(project);
  for (int layer = 1; layer <= kMaxLayers; ++layer)
    if (kinds[layer] != kinds_[layer]) return false;
  ComparePass pass(project, values_.get(), used_);
  detail::walk_project(pass, ProjectFileVersion::v261);
  detail::walk_plot_settings(pass);
  return pass.same();
}

}  // namespace model
