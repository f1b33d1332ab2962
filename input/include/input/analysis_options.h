#pragma once
// The Analysis Option dialog (195): pile type, the range and number of analysed pile lengths,
// the open-end shaft reduction, the pile head depth, the two ICP parameters of driven piles and
// the design standard.

#include "model/project_model.h"
#include "resources/names/input_options.h"

namespace input {

inline constexpr int kAnalysisOptionDialog = res::input_options::analysis_option_dialog;
inline constexpr int kPileTypeMenu = res::input_options::pile_type_menu;
inline constexpr int kLengthCountField = res::input_options::length_increment_number;

// Fills dialog 195 from the model (loading it the first time) and shows it.
void LOADOPTIONINFO(const model::ProjectModel& project);
// Reads dialog 195 back, every field whatever the pile type. A length count outside 1 to the
// tables' 500 is never stored: the count in force stays.
void SAVEOPTIONINFO(model::ProjectModel& project);

}  // namespace input
