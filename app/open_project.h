#pragma once
// Opening a project file as the user asks for it: the file read into the project, and what the
// open has to say shown. An older file (2.0 to 2.3) is converted; the user is told, the
// converted project is saved next to the older file under "<name> Converted.FDR" and opened
// from there, so the older file itself is never written.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/project_file.h"
#include "model/project_file_write.h"
#include "model/project_model.h"

namespace app {

// OPENDEFAULTWINDOWINPUT as the opening of a converted project calls it: mode 0 and the
// converted file's name. The main window registers it; until then the converted project stays
// as it is in memory under its new name.
using ReopenRoutine = void (*)(std::int32_t mode, std::string_view file_name);
void set_reopen_routine(ReopenRoutine routine);

struct OpenReport {
  model::OpenOutcome open;
  // The save of a converted project, when the user confirmed it.
  std::optional<model::SaveOutcome> save;
  bool reopened = false;  // the reopen routine was called
};

// Opens the named file into the project and shows the open's boxes. `project_file_name` is the
// name the project is held under (blank: untitled). It becomes the file's name when the file
// opened; it is left as it is when nothing was read (the previous project stays); after a
// conversion it is the converted file's name once that is saved, and blank when the converted
// project was not saved, so that no later Save writes over the older file. A converted file
// that already exists is replaced only when the user answers Yes.
OpenReport open_project_file(model::ProjectModel& project, std::string_view file_name,
                             std::string& project_file_name);

}  // namespace app
