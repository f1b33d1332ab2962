#pragma once
// The Analysis Option dialog (195): pile type, the range and number of analysed pile lengths,
// the open-end shaft reduction, the pile head depth, the two ICP parameters of driven piles and
// the design standard.

#include "model/project_model.h"

namespace input {

inline constexpr int kAnalysisOptionDialog = 195;
inline constexpr int kPileTypeMenu = 1124;
inline constexpr int kLengthCountField = 1174;

// Fills dialog 195 from the model (loading it the first time) and shows it.
void LOADOPTIONINFO(const model::ProjectModel& project);
// Reads dialog 195 back, every field whatever the pile type. A length count outside 1 to the
// tables' 500 is never stored: the count in force stays.
void SAVEOPTIONINFO(model::ProjectModel& project);

}  // namespace input
