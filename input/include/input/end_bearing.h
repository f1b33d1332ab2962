#pragma once
// The End Bearing Option dialog (197): per pile section the distances above and below the toe
// over which the end bearing is averaged, typed into a grid beside a fixed figure.

#include <cstdint>

#include "model/project_model.h"
#include "model/tables.h"
#include "resources/names/input_sections.h"

namespace input {

inline constexpr int kEndBearingDialog = res::input_sections::end_bearing_option_dialog;
inline constexpr int kEndBearingGrid = res::input_sections::end_bearing_option_grid;

// The state of each section's check box in the grid: ticked for every section when the program
// starts, kept while it runs (also across projects), never stored in a project file.
model::Array<std::int32_t, model::kMaxSections>& ENDBEARINGFLAG();

// Loads dialog 197 (the first time), fills its grid from the sections, shows it semi-modeless
// and draws the figure.
void LOADENDBEARINGOPTION(const model::ProjectModel& project);
// Reads the grid back into the sections; the project-wide zone pair takes the last section's.
void SAVEENDBEARINGOPTION(model::ProjectModel& project);

}  // namespace input
