#pragma once
// The settlement analysis's pile lengths: the selection and Fleming's Ms, Ke and Eb held for
// each analysed length i x MAXPILELENGTH / NUMPILELENGTHS.

#include <cstdint>

#include "model/project_model.h"

namespace model {

// After NUMPILELENGTHS or MAXPILELENGTH changed from `old_count` and `old_max`: each analysed
// length that was a length before (within 0.001 m, the same distance in feet in an English
// project) takes the selection, Ms, Ke and Eb it had, selected or not, at its new index; every
// other index is not selected, with Ms 0.0005, Ke 0.45 and Eb 10000 kPa in the project's units.
// Nothing changes when neither changed.
struct CarriedLengths {
  int selected_before = 0;  // of the old_count lengths before
  int selected_after = 0;   // of the analysed lengths after
};
CarriedLengths carry_settlement_lengths(ProjectModel& project, std::int32_t old_count, double old_max);

}  // namespace model
