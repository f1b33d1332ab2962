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
#include "windows/common_dialogs.h"
#include "windows/editor_buffers.h"
#include "windows/event_queue.h"
#include "windows/graphics_calls.h"
#include "windows/grid_print_options.h"
#include "windows/hardcopy_settings.h"
#include "windows/message_boxes.h"
#include "windows/processes.h"
#include "windows/resources.h"
#include "windows/system_info.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"
#include "windows/window_units.h"

namespace windows {
namespace {

bool g_started = false;
ToolkitFolders g_folders{};
const OsVersionValues g_version{};
int g_placement_x = 20;
int g_placement_y = 20;
EmptyFieldValues g_empty_values{};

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

}  // namespace

const ToolkitFolders& toolkit_folders() { return g_folders; }
const OsVersionValues& os_version() { return g_version; }
bool toolkit_started() { return g_started; }
EmptyFieldValues& empty_field_values() { return g_empty_values; }

std::string WindowSystemStart(int argc, const char* const* argv) {
  return platform::start_application(argc, argv);
}

void DialogPlacementDefaultSet(int x, int y) {
  g_placement_x = x;
  g_placement_y = y;
  CommonDialogOffsetSet(x, y);
}

void dialog_placement_default(int& x, int& y) {
  x = g_placement_x;
  y = g_placement_y;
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
  g_folders.separator = kPathSeparator;
  services::IOsVariable("HALVEN", g_folders.toolkit);
  end_with_separator(g_folders.toolkit);
}

void error_status_bar_text(std::string_view text) {
  const int previous = current_window().number;
  if (previous != 0) WindowSetCurrent(0);
  WindowOutStatusBar(1, text);
  if (previous != 0) WindowSetCurrent(previous);
}

void ToolkitStartUp(std::optional<int> /*unused*/) {
  if (g_started) return;
  g_started = true;

  graphics::graphics_state_reset();
  int width_mm = 0;
  int height_mm = 0;
  int colours = 0;
  int colour_class = 0;
  SystemInterfacesLoad(width_mm, height_mm, colours, colour_class);

  ToolkitFolderInit();

  // No window open, no dialog current.
  window_table().mainOpen = false;

  // Error state: reset_services_state above set every field to 0.
  services::ErrorModeSet(0);

  graphics::GraphicsState& g = graphics::state();
  g.screenOutput = 0;
  g.hardcopyOutput = 0;
  g.targetNumber = 0;
  g.aspectRatio = 1.32f;
  g.colourNumbering = 1;
  hardcopy_settings_reset();
  grid_print_options_reset();
  ImageSaveOptions() = ImageSaveOptionsState{80, 75};

  event_queue_reset();
  g_empty_values = EmptyFieldValues{};
  editor_buffer_table_create();

  // The memory-bitmap and metafile tables belong to the graphics layer.
  if (const auto hook = graphics_hooks().drawables_startup) hook();

  int paper = HardcopySettings().default_paper;
  OsInformationLookup(101, paper);
  HardcopySettings().default_paper = paper;

  DialogPlacementDefaultSet(20, 20);
  BeepEnableSet(1);

  // The resource files the build embedded: menus, toolbars, dialog templates, ...
  (void)resources_load_embedded();

  g_folders.charsets.fill_blank();
  if (!g_folders.toolkit.is_blank()) {
    const std::string charsets = std::string(g_folders.toolkit.trimmed()) + "charsets";
    if (charsets.size() < kPathLength) g_folders.charsets.assign(charsets);
  }
  HardcopySettings().output_file.fill_blank();
  ImagePrintSettings().dump_file.fill_blank();
  g.strokeFontName.assign("standard.chr");

  HardcopyTempNames();

  services::FixedText<1> debug{};
  services::IOsVariable("HALVDEBUG", debug);
  services::ErrorModeSet(debug[0] - '0');

  services::ErrorNumberSet(0);
  services::OsCommandLineKeep();
  end_with_separator(g_folders.charsets);

  RasterPrinterModelSet(0);
  PlotterModelSet(0);
  HpGl2DeviceSet(0);
  ImagePrintDefaults(0);

  // The error reporter reaches the status bar through its hook; the toolkit's programs are
  // windowed programs.
  services::ServiceHooks& hooks = services::service_hooks();
  hooks.status_bar_text = error_status_bar_text;
  hooks.executable_subsystem = windowed_program;
  message_box_hooks_install();
  platform::set_message_sink(detail::message_sink);
  detail::menus_hooks_install();
  // The mail program starts through the command runner.
  hooks.run_program = run_and_wait;
}

void WindowShutdown() {
  IGrHardcopy("S");
  // Every memory bitmap and metafile goes with the graphics layer's tables; dialog pictures
  // go with the dialog layer's own shutdown.
  if (const auto hook = graphics_hooks().drawables_shutdown) hook();

  MainWindowShutdown();

  window_table().mainOpen = false;
  window_slot(0).flags = -1;
  for (int n = 1; n <= 50; ++n) EditorBuffersFree(n);
  // The runner's process, job and pipe handles; children still running go on.
  platform::child_table_shutdown();
}

}  // namespace windows
