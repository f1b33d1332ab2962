#pragma once
// View Output File: the text results file written beside the project file, then opened with
// the program the desktop associates with text files (or printed).

#include <cstdint>
#include <string>
#include <string_view>

#include "model/project_model.h"

namespace reports {

// TEXTREPORTPRINTMODE: 1 prints the file once it is written, any other value opens it. The
// command sets it to 0 before every call.
extern std::int32_t TEXTREPORTPRINTMODE;

enum class TextFileStatus {
  written,          // the file is in place and was opened or printed
  no_access,        // the folder refused the file (EACCES, EPERM, EROFS): the folder's box
  failed,           // any other failure: "Could not save file:" with the reason
  is_project_file,  // the derived name is the project file itself: nothing written
};

struct TextFileOutcome {
  TextFileStatus status = TextFileStatus::failed;
  std::string file_name;  // the text file's name as written or tried
  int system_error = 0;   // errno of the failing step, 0 when none
};

// Writes the whole file in one atomic replace; on any failure the old file stays as it was,
// a box says why and nothing is opened or printed. `web_address` is the last line of the
// no-access box, left out when empty.
TextFileOutcome SAVEFUNDARARESULTSINTOTEXTFILE(const model::ProjectModel& project,
                                               std::string_view project_file_name, std::int32_t print_mode,
                                               std::string_view web_address = {});

// View Output File, from the results window's File menu and its toolbar: always opened for
// viewing (TEXTREPORTPRINTMODE set to 0), under the project's own (absolute) name.
void view_output_file(const model::ProjectModel& project, std::string_view project_file_name,
                      std::string_view web_address);

}  // namespace reports
