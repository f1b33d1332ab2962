#pragma once
// The change check against a project file in the older formatted text layout: compares the
// model with the file line by line and gives 0 or the code of the first difference.

#include <cstdint>
#include <string_view>

#include "model/project_model.h"

namespace model {

// Codes of the check besides 0 (no difference) and the codes of a difference.
inline constexpr std::int32_t kTextCheckNoFile = 1;   // missing, unreadable or not a regular file
inline constexpr std::int32_t kTextCheckDamaged = 2;  // early end, a line off its format, a bad count

// The check on the file's bytes. The model changes only on code 0, and then only in
// TZCURVESELECTION, which becomes that of the file.
[[nodiscard]] std::int32_t check_text_file_change(ProjectModel& project, std::string_view bytes);

// Reads the named file (never opened for writing) and checks it.
void CHECKINPUTFILECHANGE(ProjectModel& project, std::string_view file_name, std::int32_t& code);

}  // namespace model
