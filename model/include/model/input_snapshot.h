#pragma once
// The input as a project file holds it, value by value, with the results window's plot settings
// (which a file with results carries) and what the run reads besides the file: the distance of
// the CPT testing top and the kinds the layers' T-Z moduli were entered as. Taken when a dialog
// is shown and compared at its end, it tells whether the dialog's rows changed the project.
//
// The comparison is by value: a double that is zero in both is the same whatever its sign (a
// file may hold -0 where a dialog writes 0: the same level to the user), and any other
// difference, in any bit, is a change. Only what the file holds counts: what a look changes and
// the file does not (the CPT shown, the material dialog's old name) is no input. Taking one
// again reuses the memory of the last.

#include <cstddef>
#include <vector>

#include "model/project_model.h"
#include "model/unit_conversion.h"

namespace model {

class InputSnapshot {
 public:
  void take(const ProjectModel& project);
  // Whether the project's input holds the values taken (an empty snapshot holds none).
  [[nodiscard]] bool same_as(const ProjectModel& project) const;
  [[nodiscard]] bool empty() const { return !taken_; }

 private:
  std::vector<std::byte> values_;
  std::size_t used_ = 0;
  double top_distance_ = 0.0;
  TzModulusKinds kinds_{};
  bool taken_ = false;
};

}  // namespace model
