#pragma once
// The text results file of a project: its input echoed and its last analysis's tables, as the
// bytes of the file (CR LF lines).

#include <string>
#include <string_view>

#include "model/project_model.h"

namespace reports_text {

std::string results_text(const model::ProjectModel& project, std::string_view project_file_name);

// The text file's name for a project file name (trailing blanks dropped), always in the project
// file's folder: where the file's own name ends in a period and three characters (".fdr"),
// those four replaced by ".txt"; otherwise its own extension replaced by ".txt", or ".txt"
// added where it has none (a name starting with its only period has none).
std::string text_file_name(std::string_view project_file_name);

}  // namespace reports_text
