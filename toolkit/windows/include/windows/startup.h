#pragma once
// The window layer's part of toolkit start-up and shutdown (the sequence itself is the
// toolkit's, toolkit/startup.h): its tables and defaults in a known state before the first
// window opens, and every window closed down at program end.

#include <string>
#include <string_view>

#include "services/fixed_text.h"

namespace windows {

inline constexpr int kPathLength = 260;
inline constexpr char kPathSeparator = '/';

struct ToolkitFolders {
  services::FixedText<kPathLength> toolkit{};   // HALVEN with a trailing separator, or blank
  services::FixedText<kPathLength> charsets{};  // the toolkit folder and "charsets/", or blank
  char separator = kPathSeparator;
};
const ToolkitFolders& toolkit_folders();

// The operating-system version as version tests read it: a current system.
struct OsVersionValues {
  bool nt_family = true;
  int major = 10;
  int minor = 0;
  int build = 19045;
};
const OsVersionValues& os_version();

// Starts the window system for a program with this command line. Empty on success; otherwise
// the reason it cannot start (no display), for the program to print before it ends.
[[nodiscard]] std::string WindowSystemStart(int argc, const char* const* argv);

// Whether start-up ran. Set: false when it ran before; the first time, the window layer is
// put back as at load and start-up counts as run.
[[nodiscard]] bool toolkit_started();
[[nodiscard]] bool ToolkitStartedSet();

// Measures the screen and its monitors.
void SystemInterfacesLoad(int& width_mm, int& height_mm, int& colours, int& colour_class);
void ToolkitFolderInit();
// The character-set folder: the toolkit folder and "charsets", or blank; then, as a later
// step, its trailing separator.
void CharsetFolderInit();
void CharsetFolderSeparatorAppend();
// What this layer puts into the services' hooks and the platform's message sink: the status
// bar line, the program kind, the system facts, message boxes, menus and the mail runner.
void WindowLayerHooksInstall();

// Default placement of dialogs and common dialogs (20, 20 after start-up).
void DialogPlacementDefaultSet(int x, int y);
void dialog_placement_default(int& x, int& y);

// Closes every window and dialog and frees the editor tables and the runner's handles.
void WindowLayerShutdown();

// Puts the window layer back as at load: whatever window is live is closed as at shutdown,
// the resources are emptied and every table, setting and seam starts afresh, start-up
// included. The hook tables the layers above filled when they installed themselves stay.
void windows_layer_reset();

// Values returned by empty dialog fields: -999 at start-up.
struct EmptyFieldValues {
  int integer = -999;
  float real = -999.0f;
  double dbl = -999.0;
};
EmptyFieldValues& empty_field_values();

// The status-bar line of error mode 3, as start-up installs it into the error reporter.
void error_status_bar_text(std::string_view text);

}  // namespace windows
