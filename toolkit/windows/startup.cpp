// Toolkit start-up and shutdown.

#include "windows/startup.h"

#include <string>

#include "graphics/state.h"
#include "internal.h"
#include "menus_internal.h"
#include "platform/processes.h"
#include "services/environment.h"
#include "services/errors.h"
#include "services/hooks.h"
#include "services/lifecycle.h"
#include "state.h"
#include "windows/common_dialogs.h"
#include "windows/editor_hooks.h"
#include "windows/event_queue.h"
#include "windows/message_boxes.h"
#include "windows/processes.h"
#include "windows/resources.h"
#include "windows/system_info.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"
#include "windows/window_units.h"

namespace windows {
namespace {

const OsVersionValues g_version{};

int windowed_program() { return 2; }

// Appends the separator unless the text ends with one; a text with no room for it becomes
// blank, as a value that does not fit.
void end_with_separator(services::TextRef text) {
  const std::string_view t = text.trimmed();
  if (t.empty() || t.back() == kPathSeparator) return;
  if (t.size() >= text.size()) {
    text.fill_blank();
    return;
  }
  text[t.size()] = kPathSeparator;
}

// IOsInformation's items of the system lookup and of the system's version.
void os_information_item(int item, int& result) {
  const OsVersionValues& v = g_version;
  switch (item) {
    case 3:
      result = v.major * 100 + v.minor;
      return;
    case 27:
      result = v.major;
      return;
    case 28:
      result = v.minor;
      return;
    case 29:
      result = v.build;
      return;
    default:
      OsInformationLookup(item, result);
      return;
  }
}

}  // namespace

const ToolkitFolders& toolkit_folders() { return detail::layer_state().folders; }
const OsVersionValues& os_version() { return g_version; }
bool toolkit_started() { return detail::layer_state().started; }
EmptyFieldValues& empty_field_values() { return detail::layer_state().empty_values; }

std::string WindowSystemStart(int argc, const char* const* argv) {
  return platform::start_application(argc, argv);
}

void DialogPlacementDefaultSet(int x, int y) {
  detail::WindowsState& s = detail::layer_state();
  s.placement_x = x;
  s.placement_y = y;
  CommonDialogOffsetSet(x, y);
}

void dialog_placement_default(int& x, int& y) {
  const detail::WindowsState& s = detail::layer_state();
  x = s.placement_x;
  y = s.placement_y;
}

void SystemInterfacesLoad(int& width_mm, int& height_mm, int& colours, int& colour_class) {
  const std::vector<platform::ScreenInfo> screens = platform::screens();
  platform::ScreenInfo primary;
  primary.geometry = {0, 0, kFallbackScreenWidth, kFallbackScreenHeight};
  primary.available = primary.geometry;
  for (const platform::ScreenInfo& s : screens) {
    if (s.geometry.width > 0 && s.geometry.height > 0) {
      primary = s;
      break;
    }
  }
  const ScreenValues values = screen_values_of(primary);
  monitor_table_build(screens);
  // No optional entry points to look up: the capabilities are fixed (composition on, no
  // themes, gradients filled by the toolkit). The file handle table starts empty.
  services::reset_services_state();
  width_mm = values.width_mm;
  height_mm = values.height_mm;
  colours = values.number_of_colours;
  colour_class = values.colour_class;
  graphics::GraphicsState& g = graphics::state();
  g.screenWidthMm = values.width_mm;
  g.screenHeightMm = values.height_mm;
  g.pixelsPerInch = values.pixels_per_inch;
  g.numberOfColours = values.number_of_colours;
  g.colourClass = values.colour_class;
}

void ToolkitFolderInit() {
  ToolkitFolders& folders = detail::layer_state().folders;
  folders.separator = kPathSeparator;
  services::IOsVariable("HALVEN", folders.toolkit);
  end_with_separator(folders.toolkit);
}

void error_status_bar_text(std::string_view text) {
  const int previous = current_window().number;
  if (previous != 0) WindowSetCurrent(0);
  WindowOutStatusBar(1, text);
  if (previous != 0) WindowSetCurrent(previous);
}

bool ToolkitStartedSet() {
  if (toolkit_started()) return false;
  // Everything as at load; the links the layers above installed stay.
  windows_layer_reset();
  detail::layer_state().started = true;
  return true;
}

void CharsetFolderInit() {
  ToolkitFolders& folders = detail::layer_state().folders;
  folders.charsets.fill_blank();
  if (!folders.toolkit.is_blank()) {
    const std::string charsets = std::string(folders.toolkit.trimmed()) + "charsets";
    if (charsets.size() < kPathLength) folders.charsets.assign(charsets);
  }
}

void CharsetFolderSeparatorAppend() { end_with_separator(detail::layer_state().folders.charsets); }

void WindowLayerHooksInstall() {
  // The error reporter reaches the status bar through its hook; the toolkit's programs are
  // windowed programs.
  services::ServiceHooks& hooks = services::service_hooks();
  hooks.status_bar_text = error_status_bar_text;
  hooks.executable_subsystem = windowed_program;
  hooks.os_information = os_information_item;
  message_box_hooks_install();
  platform::set_message_sink(detail::message_sink);
  platform::set_busy_query([] { return detail::input_held_back(platform::dispatch_depth()); });
  platform::set_input_keep_query([] { return detail::dialog_input_kept_back(platform::dispatch_depth()); });
  detail::menus_hooks_install();
  // The mail program starts through the command runner.
  hooks.run_program = run_and_wait;
}

void WindowLayerShutdown() {
  MainWindowShutdown();

  window_table().mainOpen = false;
  window_slot(0).flags = -1;
  for (int n = 1; n <= 50; ++n) EditorBuffersFree(n);
  // The runner's process, job and pipe handles; children still running go on.
  platform::child_table_shutdown();
}

}  // namespace windows
