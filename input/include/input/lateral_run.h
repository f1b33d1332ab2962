#pragma once
// The lateral run's displays in the "Analyze" dialog (a load step's progress, the closing
// message), the progress bar of the Run dialog, and the Run dialog's "Start Analysis": the
// older lateral road's linear solution into the lateral result tables.

#include <cstdint>

#include "dispatch/program_state.h"
#include "model/project_model.h"

namespace input {

// The Run dialog and its controls: no resource file holds that dialog (nothing loads it), so
// its numbers are named here rather than in a resource header; 1062 and 1071 name controls of
// other dialogs there.
inline constexpr int kRunDialog = 129;
inline constexpr int kStartAnalysisButton = 1062;
inline constexpr int kRunProgress = 1071;
// The input step a load step's display opens: no dialog closes it.
inline constexpr std::int32_t kLoadStepDialogCode = 50;

// DISPLAYSTEPINFOFDR: dialog 105 shown, the input step set to 50, the progress bar at the step
// and "Calculating.....Load Step " with the step in one, two or three digits ("*" filled when it
// does not fit).
void DISPLAYSTEPINFOFDR(dispatch::ProgramState& state, std::int32_t step);

// STEPINFOOUTPUT: the Run dialog's progress bar at the value.
void STEPINFOOUTPUT(std::int32_t value);

// DISPLAYSUMMARYINFO: dialog 105 shown with the lateral run's closing message in its colour.
void DISPLAYSUMMARYINFO(std::int32_t status, std::int32_t cause);

// RUNANALYSIS: the current dialog's bar 1071 at 100, then the linear solution into the lateral
// result tables (nothing when the pile or ground cannot be solved).
void RUNANALYSIS(model::ProjectModel& project);

// The solution RUNANALYSIS starts: the older lateral road's own routine, unless a test puts a
// stand-in that counts the solutions a push starts and passes them on.
using LateralSolve = bool (*)(model::ProjectModel& project);
LateralSolve& lateral_solve_routine();

}  // namespace input
