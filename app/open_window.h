#pragma once
// Putting a project into the main window: a new project (mode 1) or the named file (any other
// mode), then the title, the recent files, the status bar, the input panel, the lock, the unit
// marks, the ground profile and the input tree brought into line with it.
//
// Names change only with the project: a file that cannot be read leaves the previous project,
// its names, title, status bar and recent list as they were (the reader's box says why); a
// file whose header is refused brings back the start-up dialog.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/project_file.h"
#include "model/project_file_write.h"
#include "model/project_model.h"

namespace app {

// Opening a project file as the user asks for it: the file read into the project, and what the
// open has to say shown. An older file (2.0 to 2.3) is converted; the user is told, the
// converted project is saved next to the older file under "<name> Converted.FDR" and opened
// from there, so the older file itself is never written.
struct OpenReport {
  model::OpenOutcome open;
  // The save of a converted project, when the user confirmed it.
  std::optional<model::SaveOutcome> save;
  // The converted copy was saved: the window opens it from its own name.
  bool reopen = false;
};

// Opens the named file into the project and shows the open's boxes. `project_file_name` is the
// name the project is held under (blank: untitled). It becomes the file's name when the file
// opened; it is left as it is when nothing was read (the previous project stays); after a
// conversion it is the converted file's name once that is saved, and blank when the converted
// project was not saved, so that no later Save writes over the older file. A converted file
// that already exists is replaced only when the user answers Yes.
OpenReport open_project_file(model::ProjectModel& project, std::string_view file_name,
                             std::string& project_file_name);

// True when a project is now in the window (a new one, the file, or its converted copy).
bool OPENDEFAULTWINDOWINPUT(std::int32_t mode, std::string_view file_name);

// The bytes Save would have written of the new project as it was put into the window; empty
// once a file (or an older file's converted project) took its place. An untitled project that
// still writes these bytes holds nothing the user put in.
[[nodiscard]] const std::vector<std::byte>& new_project_bytes();

// The absolute form of a file name (relative ones to the current folder); trailing blanks
// dropped, a blank name stays blank.
[[nodiscard]] std::string absolute_file_name(std::string_view file_name);

// Shows the start-up dialog 139 (semi-modeless). The first time it is filled: the notice line,
// the product and version, the recent files.
void show_startup_dialog();
// Whether the start-up dialog has been filled this run.
[[nodiscard]] bool startup_dialog_filled();
// Forgets that (tests that start the program again).
void reset_startup_dialog();

// A box the project's reader or writer composed, shown as it says (OK and Yes both answer 1).
void show_box(const model::MessageBoxContent& box);

}  // namespace app
