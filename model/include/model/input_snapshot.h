#pragma once
// The input as a project file holds it, value by value, with the results window's plot settings
// (which a file with results carries) and what the run reads besides the file: the distance of
// the CPT testing top and the kinds the layers' T-Z moduli were entered as. Taken when a dialog
// is shown and compared at its end, it tells whether the dialog's rows changed the project.
//
// The comparison is by value: a double that is zero in both is the same whatever its sign (a
// file may hold -0 where a dialog writes 0: the same level to the user), and any other
// difference, in any bit, is a change. Only what the file holds counts: what a look changes and
// the file does not (the CPT shown, the material dialog's old name) is no input. The values
// are held in a buffer of their own size, which taking the snapshot again reuses while they fit;
// taken again, it writes only the values that changed, and tells whether any did.

#include <cstddef>
#include <memory>

#include "model/project_model.h"
#include "model/unit_conversion.h"

namespace model {

class InputSnapshot {
 public:
  // Taken into the memory the snapshot has (a value it holds at its place is not written again);
  // true when it held other values than the project's, or none.
  bool take(const ProjectModel& project);
  // Whether the project's input holds the values taken (an empty snapshot holds none).
  [[nodiscard]] bool same_as(const ProjectModel& project) const;
  [[nodiscard]] bool empty() const { return !taken_; }
  // Holds no values again, its memory kept for the next take.
  void clear() {
    taken_ = false;
    used_ = 0;
  }
  // The bytes of the values taken, and of the memory kept for them.
  [[nodiscard]] std::size_t size() const { return used_; }
  [[nodiscard]] std::size_t kept_bytes() const { return capacity_; }

 private:
  std::unique_ptr<std::byte[]> values_;
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
  double top_distance_ = 0.0;
  TzModulusKinds kinds_{};
  bool taken_ = false;
};

}  // namespace model
