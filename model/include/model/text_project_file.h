#pragma once
// The plain-text form of a project: the title, the options, the single pile of PILEINFO, the
// older layer list, the settlement load, the layers' display data and the t-z node selection.
// Numbers go out in the units the model holds (no unit flag); each line ends with CR LF.

#include <string>
#include <string_view>

#include "model/project_model.h"

namespace model {

struct TextFileOutcome {
  bool ok = false;
  int line = 0;        // the line a read failed on (1 = the first); 0 when none applies
  std::string field;   // the field that failed, when one did
  std::string reason;  // what went wrong, for the user; empty when ok
};

// The file's bytes, or a refusal naming the integer field that would not fit its columns or the
// text holding a line feed (its line would end early).
TextFileOutcome text_project_bytes(const ProjectModel& project, std::string& bytes);
// Reads the bytes into the fields they hold; every other field keeps its value. The whole
// layout is checked first: on any failure the model is unchanged and the outcome names the line
// and the field.
TextFileOutcome read_text_project(ProjectModel& project, std::string_view bytes);

// Writes the file (trailing blanks of the name are not part of it) through a safe replace:
// nothing half-written, an existing file kept on failure.
TextFileOutcome SAVEINPUTTXTFILE(const ProjectModel& project, std::string_view file_name);
// Reads the file into the model, as read_text_project.
TextFileOutcome OPENINPUTTXTFILE(ProjectModel& project, std::string_view file_name);

}  // namespace model
