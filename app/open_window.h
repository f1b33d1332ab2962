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
#include <string>
#include <string_view>
#include <vector>

namespace app {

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

}  // namespace app
