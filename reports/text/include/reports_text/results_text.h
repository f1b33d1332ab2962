#pragma once
// The text results file of a project: its input echoed and its last analysis's tables, as the
// bytes of the file (CR LF lines).

#include <string>
#include <string_view>

#include "model/project_model.h"

namespace reports_text {

std::string results_text(const model::ProjectModel& project, std::string_view project_file_name);

// The text file's name for a project file name: its last four characters (after trailing
// blanks are dropped) replaced by ".txt"; ".txt" alone for four characters or fewer.
std::string text_file_name(std::string_view project_file_name);

}  // namespace reports_text
