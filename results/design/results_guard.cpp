#include "results_design/results_guard.h"

#include "model/limits.h"
#include "results_values/capacity_values.h"
#include "windows/message_boxes.h"

namespace results_design {

bool results_current(const model::ProjectModel& project, ViewKind kind) {
  // A run sets the flag to 0 before its first table write and to 1 when it has finished, so
  // a stopped run never leaves old and new values under flag 1.
  if (project.RESULTSFLAG != 1) return false;
  if (project.PILESECTIONTABLE.NUMSECTIONS < 1) return false;
  if (kind == ViewKind::capacity) {
    const std::int32_t standard = results_values::drawn_standard(project.DESIGNFACTORS);
    if (standard < 1 || standard > 7) return false;
  }
  return true;
}

bool results_available(const model::ProjectModel& project, ViewKind kind) {
  if (results_current(project, kind)) return true;
  windows::WMessageBox(windows::box_buttons::ok, windows::box_icon::information, 1,
                       "No analysis results are available for this project.", "Information");
  return false;
}

}  // namespace results_design
