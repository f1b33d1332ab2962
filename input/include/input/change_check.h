#pragma once
// The change check as the input dialogs call it after storing their values: the model's check
// against the saved project file, with the box and the save again when the file cannot be
// opened.

#include <cstdint>
#include <string_view>

#include "model/progress.h"
#include "model/project_model.h"

namespace input {

// Compares the project with its saved file (code 0, the code of the first difference, 1 when
// there is nothing to compare with, 2 for a damaged file). When the named file cannot be
// opened, tells the user and saves the project again under the name: code 111 when that save
// succeeds; otherwise its box and code 1. A blank name shows nothing and saves nothing.
void CHECKINPUTBINARYFILECHANGE(model::ProjectModel& project, std::string_view file_name, std::int32_t& code,
                                model::Progress& progress = model::no_progress());

}  // namespace input
