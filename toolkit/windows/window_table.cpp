// The window table, opening the main window and closing every window at program end.

#include "windows/window_table.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "graphics/state.h"
#include "internal.h"
#include "menus_internal.h"
#include "platform/bitmap_viewer.h"
#include "services/errors.h"
#include "services/os_services.h"
#include "services/statuses.h"
#include "state.h"
#include "windows/child_windows.h"
#include "windows/cursors.h"
#include "windows/grid_editor.h"
#include "windows/event_queue.h"
#include "windows/graphics_calls.h"
#include "windows/system_info.h"
#include "windows/window_ops.h"
#include "windows/window_units.h"

namespace windows {

namespace status = services::status;

namespace {

// Builds the main window in slot 0 of a shared window table, answers lookups on that table and
// empties it at the end. WindowOpen turns optional arguments into definite values,
// MainWindowCreate builds and shows the frame, and WindowOpen then fills in colours and character
// sizes that depend on the finished window. Other window code takes a slot through FreeSlotFind
// and has HighestSlotUpdate refresh the upper bound that the lookups and the first shutdown pass
// rely on. Features of higher layers are reached through hooks that may be unset, so each call
// tests its hook first.
constexpr std::string_view kFatalCaption = "Halvenstrom Window";
constexpr std::string_view kCreateFailed = "Failed to create window - aborting.";

// Ends the process instead of returning, so code after the handle check in MainWindowCreate can
// count on both handles being present.
[[noreturn]] void fatal_window_failure() {
  services::OsErrorMessageBox(kFatalCaption, kCreateFailed);
  services::OsExitProcess(0);
  __builtin_unreachable();
}

// Carries values both ways: WindowOpen fills it with defaults applied, and MainWindowCreate writes
// back the position, client size, menu, dialog and flags it settled on. Only x and y may still
// hold kKeep, which asks for centring.
struct CreateArgs {
  int flags;
  int x, y;
  int width, height;
  int menu;
  std::array<int, 4> toolbars;
  int dialog;
  std::string title;
  int background;
  int monitor;
};

// The body of WindowOpen: frame, status bar and client, placed and shown.
int MainWindowCreate(CreateArgs& a) {
  int status = 0;
  window_table().highest = 0;
  EventEnableDefaults();

  // No window classes to register and no rich-edit library to probe on this window system;
  // the grid layer's entry is kept.
  GridClassRegister();

  // Must run before centring and before the frame options are built, because a combined dialog
  // replaces the size and may change the flags. On failure it sets a.dialog to 0, so the attach
  // step further down is skipped while the error stays in status.
  if (a.dialog > 0) status = detail::combined_dialog_size(a.dialog, a.width, a.height, a.flags);

  // Remembered now because a.x and a.y are overwritten below, and the toolbar and status bar
  // corrections apply only to positions the caller left open.
  const bool default_x = a.x == kKeep;
  const bool default_y = a.y == kKeep;
  int monitor_left = 0;
  int monitor_top = 0;
  int monitor_width = 0;
  int monitor_height = 0;
  MonitorRectItem(1, a.monitor, monitor_left);
  MonitorRectItem(2, a.monitor, monitor_top);
  MonitorRectItem(3, a.monitor, monitor_width);
  MonitorRectItem(4, a.monitor, monitor_height);
  // Centred by the client size: the window manager's decorations are not known before the
  // frame is mapped.
  if (default_x) a.x = monitor_left + (monitor_width - a.width) / 2;
  // With a monitor at top 0, 1080 pixels high, and a client height of 864, y becomes (1080 - 864)
  // / 2 = 108.
  if (default_y) a.y = monitor_top + (monitor_height - a.height) / 2;

  platform::FrameOptions options = detail::frame_options_of(a.flags, a.title, a.width, a.height, a.background);
  options.has_position = true;
  options.x = a.x;
  options.y = a.y;
  const platform::Handle frame = platform::create_frame(options);
  const platform::Handle client = platform::frame_client(frame);
  if (frame == platform::Handle::none || client == platform::Handle::none) fatal_window_failure();

  WindowSlot& slot = window_table().slots[0];
  slot.frame = frame;
  slot.client = client;
  detail::class_icon_apply(frame);
  window_cursor_apply(0);
  // The menu goes onto the frame as it loads (the frame grows to keep the client's size); a
  // missing one leaves the window without a menu.
  if (a.menu != 0) {
    // An unset hook counts as a missing menu, so the caller still gets an error for a menu number
    // that could not be honoured. This status replaces an earlier one from the combined dialog.
    const int loaded = window_layer_hooks().menu_load ? window_layer_hooks().menu_load(0, a.menu) : status::kMenuOrToolbarMissing;
    if (loaded != 0) {
      status = status::kMenuOrToolbarMissing;
      // Cleared so that the three slot fields below record no menu rather than one that failed to
      // load.
      a.menu = 0;
    }
  }
  slot.menu = a.menu;
  slot.accelerators = a.menu;
  slot.menuHelp = a.menu;
  slot.backgroundColour = a.background;
  // The frame procedure lays out the status bar while the frame is being built and shown; its
  // grip room follows these flags, not those a previous main window left behind.
  slot.flags = a.flags;
  slot.restoreRect = {-999, 0, 0, 0};
  const bool maximised = (a.flags & window_flag::maximised) != 0;

  // Toolbars widen or heighten the frame; a defaulted position moves by half of that.
  for (int position = 0; position < 4; ++position) {
    const int resource = a.toolbars[static_cast<std::size_t>(position)];
    if (resource == 0 || window_layer_hooks().toolbar_create == nullptr) continue;
    int width = 0;
    int height = 0;
    window_layer_hooks().toolbar_create(0, position, resource, width, height);
    slot.toolbarWidths[static_cast<std::size_t>(position)] = width;
    slot.toolbarHeights[static_cast<std::size_t>(position)] = height;
    // Positions 1 and 2 take width, 0 and 3 take height. A 40 pixel wide toolbar at position 1
    // moves a centred x of 192 to 172; each further toolbar shifts the already corrected value.
    if (position == 1 || position == 2) {
      if (default_x && !maximised) a.x -= width / 2;
    } else if (default_y) {
      a.y -= height / 2;
    }
  }
  if (options.status_bar) {
    detail::status_bar_attach(slot);
    if (default_y) a.y -= platform::status_bar_height(slot.statusBar) / 2;
  }
  // The frame was created hidden at the uncorrected position, so this move takes effect before the
  // window is shown.
  platform::move_frame(frame, a.x, a.y);

  HighestSlotUpdate();
  if (a.dialog > 0 && window_layer_hooks().combined_attach) window_layer_hooks().combined_attach(0, a.dialog);

  // Shown without an initial repaint: the backing image already holds the background.
  if ((a.flags & window_flag::hidden) == 0) {
    if (maximised) {
      platform::set_frame_state(frame, kStateMaximised);
    } else {
      platform::show_frame(frame);
    }
  }
  // Sits outside the hidden test, so a window that is not shown yet gets its status bar laid out
  // too.
  if (slot.statusBar != platform::Handle::none) detail::status_bar_layout(0);

  // Read back from the platform because maximising can give a size other than the requested one.
  // The result goes into current_window(), whose width and height every unit conversion divides or
  // multiplies by.
  const platform::Point size = platform::client_size(client);
  a.width = size.x;
  a.height = size.y;

  // Drawing state for the new window.
  graphics::GraphicsState& g = graphics::state();
  g.targetKind = graphics::kTargetWindow;
  g.targetNumber = 0;
  g.plotMode = 0;
  detail::dash_pattern_scale();

  event_slots_clear(kFieldRepaintSlot);
  if ((a.flags & window_flag::hidden) == 0) platform::focus_client(client);
  window_table().lastFocused = frame;
  current_window() = CurrentWindow{0, a.width, a.height};
  return status;
}

}  // namespace

namespace detail {

// Translates the flags and leaves the position unset, so a caller that wants a fixed place must
// set has_position, x and y itself. The fixed_size flag is inverted into sizable.
platform::FrameOptions frame_options_of(int flags, std::string_view title, int client_width,
                                        int client_height, int background) {
  platform::FrameOptions options;
  options.title = title;
  options.client_width = client_width;
  options.client_height = client_height;
  options.system_menu = (flags & window_flag::system_menu) != 0;
  options.minimise_box = (flags & window_flag::minimise_box) != 0;
  options.maximise_box = (flags & window_flag::maximise_box) != 0;
  options.sizable = (flags & window_flag::fixed_size) == 0;
  options.topmost = (flags & window_flag::topmost) != 0;
  // Callers show the frame themselves once menus, toolbars and position are in place.
  options.show = platform::InitialShow::hidden;
  options.background = background;
  options.status_bar = (flags & window_flag::status_bar) != 0;
  return options;
}

// Needs slot.frame to be set already. If the frame has no status bar, the pane fields stay as they
// were.
void status_bar_attach(WindowSlot& slot) {
  slot.statusBar = platform::frame_status_bar(slot.frame);
  if (slot.statusBar == platform::Handle::none) return;
  slot.paneCount = 1;
  slot.paneWidths[0] = -1;
  slot.paneStyles[0] = 0;
}

int combined_dialog_probe(int dialog, int& width, int& height, bool& resizable) {
  return window_layer_hooks().combined_probe ? window_layer_hooks().combined_probe(dialog, width, height, resizable) : status::kDialogMissing;
}

// On failure the dialog number becomes 0 and size and flags stay untouched. On success the
// dialog's size replaces the requested one, and a dialog that cannot be resized also loses the
// maximise box and the maximised start, either of which would change the client size.
int combined_dialog_size(int& dialog, int& width, int& height, int& flags) {
  int dialog_width = 0;
  int dialog_height = 0;
  bool resizable = true;
  const int probe = combined_dialog_probe(dialog, dialog_width, dialog_height, resizable);
  if (probe != 0) {
    dialog = 0;
    return probe;
  }
  width = dialog_width;
  height = dialog_height;
  if (!resizable) {
    flags |= window_flag::fixed_size;
    flags &= ~(window_flag::maximise_box | window_flag::maximised);
  }
  return 0;
}

}  // namespace detail

WindowTableState& window_table() { return detail::layer_state().table; }
// Out-of-range numbers are clamped to the nearest end, so -3 yields slot 0. The reference is valid
// but may belong to another window or an empty slot; use WindowExists to test a number.
WindowSlot& window_slot(int n) { return window_table().slots[static_cast<std::size_t>(std::clamp(n, 0, kWindowCount - 1))]; }
WindowLayerHooks& window_layer_hooks() { return detail::layer_state().links_above.window; }

// Does nothing when the main window is already marked open. The steps after MainWindowCreate
// depend on its result: character sizes need the final client size, and DefaultColoursFill needs
// reducedColourCount.
void WindowOpen(const WindowOpenArgs& args) {
  if (window_table().mainOpen) return;
  CreateArgs a;
  a.flags = args.flags.value_or(window_flag::defaults);
  // Starts at 1 so that the range check below has a usable limit if the lookup leaves it alone.
  int monitors = 1;
  ScreenInfoLookup(36, monitors);
  a.monitor = args.monitor.value_or(1);
  if (a.monitor < 1 || a.monitor > monitors) a.monitor = 1;
  a.width = args.width.value_or(-1);
  a.height = args.height.value_or(-1);
  if (a.width < 1) {
    int monitor_width = 0;
    MonitorRectItem(3, a.monitor, monitor_width);
    // Multiplying before dividing keeps the integer result accurate: 1920 * 80 / 100 is 1536,
    // whereas 80 / 100 on its own would be 0.
    a.width = monitor_width * 80 / 100;
  }
  if (a.height < 1) {
    int monitor_height = 0;
    MonitorRectItem(4, a.monitor, monitor_height);
    a.height = monitor_height * 80 / 100;
  }
  a.x = args.x.value_or(kKeep);
  a.y = args.y.value_or(kKeep);
  a.menu = args.menu.value_or(0);
  a.toolbars = args.toolbars.value_or(std::array<int, 4>{0, 0, 0, 0});
  a.dialog = args.dialog.value_or(0);
  a.title = std::string(services::trimmed(args.title.value_or(std::string_view{})));
  int palette = args.paletteColours.value_or(16);
  if (palette != 16 && palette != 32 && palette != 64 && palette != 128) palette = 16;
  a.background = args.backgroundColour.value_or(-1);

  const int status = MainWindowCreate(a);
  if (status != 0) {
    // A failed menu or dialog is reported but does not stop the opening; the frame exists by now,
    // so the remaining setup still runs.
    services::ErrorReport(status, "WindowOpen");
  } else if (a.dialog > 0 && window_layer_hooks().dialog_select) {
    window_layer_hooks().dialog_select(a.dialog);
  }
  graphics::GraphicsState& g = graphics::state();
  // On displays with another colour count the requested palette size is dropped and
  // reducedColourCount becomes 0, which makes DefaultColoursFill skip the reduced palette.
  if (g.numberOfColours == 256) g.paletteColours = palette;
  // A 256-colour display shows the palette through as many slots as the window asked for.
  g.reducedColourCount = g.numberOfColours == 256 ? g.paletteColours : 0;

  window_table().slots[0].flags = a.flags;
  current_window().number = 0;
  window_table().mainOpen = true;

  int cell_height = 0;
  int cell_width = 0;
  WindowFontSelect(0, false, false, 0, 0, cell_height, cell_width);
  g.charHeightPx = cell_height;
  g.charWidthPx = cell_width;
  // Uses the client size stored by MainWindowCreate. A character 8 pixels wide in a 1536 pixel
  // client gives 8.5 * 9999 / 1536, truncated to 55 units.
  PixelsToWindowUnits(cell_width, cell_height, g.charWidthUnits, g.charHeightUnits);

  DefaultColoursFill();
  if (const auto hook = graphics_hooks().state_reset) hook("G");
}

// Works in two passes. The first lets graphics, menus and higher layers release what they hold for
// each window while its frame still exists; the second destroys the frames and resets the slots.
void MainWindowShutdown() {
  graphics::GraphicsState& g = graphics::state();
  g.targetKind = 0;
  g.targetNumber = 0;
  for (int n = 0; n <= window_table().highest; ++n) {
    WindowSlot& slot = window_table().slots[static_cast<std::size_t>(n)];
    // The menus and toolbars of the window go, and the layers above release their records
    // and item data of it.
    if (slot.frame != platform::Handle::none) {
      graphics::DrawableWindowClosing(n);
      detail::menus_window_destroyed(n);
      if (window_layer_hooks().window_destroyed) window_layer_hooks().window_destroyed(n);
    }
    slot.kind = window_kind::plain;
    // Only drops the pointer; nothing is freed here.
    slot.record = nullptr;
    slot.combinedDialog = 0;
  }
  child_windows_reset();
  if (window_layer_hooks().dialogs_shutdown) window_layer_hooks().dialogs_shutdown();
  // Covers the whole table rather than stopping at highest, and runs downwards so that the main
  // window in slot 0 is destroyed last.
  for (int n = kWindowCount - 1; n >= 0; --n) {
    WindowSlot& slot = window_table().slots[static_cast<std::size_t>(n)];
    if (slot.frame != platform::Handle::none) platform::destroy_frame(slot.frame);
    // The flags are the one part of a slot that outlives the reset, so they remain readable after
    // shutdown.
    const int flags = slot.flags;
    slot = WindowSlot{};
    slot.flags = flags;
  }
  detail::message_backlog_clear();
  window_table().highest = 0;
  window_table().lastFocused = platform::Handle::none;
  current_window() = CurrentWindow{};
  EventEnableDefaults();
}

int WindowNumberOfHandle(platform::Handle handle) {
  // Needed because unused slot fields also hold Handle::none; without this test, a window lacking
  // a status bar would match an empty handle.
  if (handle == platform::Handle::none) return -1;
  // A bitmap viewer's scrolling window stands for the window whose client it covers.
  if (const platform::Handle covered = platform::viewer_client(handle); covered != platform::Handle::none) {
    handle = covered;
  }
  for (int n = 0; n <= window_table().highest; ++n) {
    const WindowSlot& slot = window_table().slots[static_cast<std::size_t>(n)];
    if (slot.frame == handle || slot.client == handle || slot.statusBar == handle) return n;
  }
  return -1;
}

platform::Handle WindowClientHandle(int n) {
  return WindowExists(n) != 0 ? window_table().slots[static_cast<std::size_t>(n)].client : platform::Handle::none;
}

platform::Surface* WindowSurface(int n) { return platform::surface(WindowClientHandle(n)); }

// Starts at 1 because slot 0 belongs to the main window. Returns -1 when the table is full. The
// slot is not reserved: it counts as free until its frame is set, so a second call before that
// returns the same number.
int FreeSlotFind() {
  for (int n = 1; n < kWindowCount; ++n) {
    if (window_table().slots[static_cast<std::size_t>(n)].frame == platform::Handle::none) return n;
  }
  return -1;
}

// Call after a frame is set or cleared. With frames in slots 0, 2 and 5 the result is 5, and once
// 5 is emptied it is 2. The scan stops at 0 even if that slot is empty, so highest is never
// negative.
void HighestSlotUpdate() {
  int n = kWindowCount - 1;
  while (n > 0 && window_table().slots[static_cast<std::size_t>(n)].frame == platform::Handle::none) --n;
  window_table().highest = n;
}

// A slot above highest counts as absent even if it has a frame, so a new window is not found until
// HighestSlotUpdate has run. The range test also guards the array index.
int WindowExists(int n) {
  if (n < 0 || n > window_table().highest) return 0;
  return window_table().slots[static_cast<std::size_t>(n)].frame != platform::Handle::none ? 1 : 0;
}

void WindowFontSelect(int font_kind, bool bold, bool italic, int width, int height,
                      int& cell_height, int& average_width) {
  const platform::FontMetrics metrics = platform::font_metrics(font_kind, bold, italic, width, height);
  cell_height = metrics.height;
  average_width = metrics.average_width;
}

// Rebuilds every colour table in the graphics state. Set reducedColourCount first, as the last
// step reads it.
void DefaultColoursFill() {
  graphics::GraphicsState& g = graphics::state();
  static constexpr int basic[16][3] = {
      {0, 0, 0},       {191, 0, 0},   {191, 191, 0}, {0, 191, 0},     {0, 191, 191},  {0, 0, 191},
      {191, 0, 191},   {191, 191, 191}, {64, 64, 64}, {255, 0, 0},     {255, 255, 0},  {0, 255, 0},
      {0, 255, 255},   {0, 0, 255},   {255, 0, 255}, {255, 255, 255}};
  for (int i = 0; i < 16; ++i) {
    g.basicColours[static_cast<std::size_t>(i)] =
        graphics::RgbValue(basic[i][0], basic[i][1], basic[i][2]);
  }
  // These two come from the system's colours, so unlike the sixteen above they can differ between
  // machines.
  g.basicColours[16] = platform::system_colour(platform::SystemColour::window_text);
  g.basicColours[17] = platform::system_colour(platform::SystemColour::window);
  g.basicColours[18] = 0;
  // Index 15 is white in the table above.
  g.currentBasicColour = 15;

  // Sixteen blocks of sixteen, value ramps in steps of 4.
  enum Hue { grey, red, yellow, green, cyan, blue, magenta };
  struct Block {
    Hue hue;
    int start;
    int step;
  };
  // Each block covers 15 steps of 4, a span of 60, so the start values keep every result within 0
  // to 255: red runs from 195 to 255 in one block and from 131 to 191 in the next.
  static constexpr Block blocks[16] = {
      {grey, 255, -4},  {red, 195, 4},     {red, 131, 4},     {yellow, 195, 4},
      {yellow, 131, 4}, {green, 195, 4},   {green, 131, 4},   {cyan, 195, 4},
      {cyan, 131, 4},   {blue, 195, 4},    {blue, 131, 4},    {magenta, 195, 4},
      {magenta, 131, 4}, {grey, 60, -4},   {grey, 124, -4},   {grey, 191, -4}};
  for (int b = 0; b < 16; ++b) {
    for (int k = 0; k < 16; ++k) {
      const int v = blocks[b].start + blocks[b].step * k;
      int colour = 0;
      switch (blocks[b].hue) {
        case grey:
          colour = graphics::RgbValue(v, v, v);
          break;
        case red:
          colour = graphics::RgbValue(v, 0, 0);
          break;
        case yellow:
          colour = graphics::RgbValue(v, v, 0);
          break;
        case green:
          colour = graphics::RgbValue(0, v, 0);
          break;
        case cyan:
          colour = graphics::RgbValue(0, v, v);
          break;
        case blue:
          colour = graphics::RgbValue(0, 0, v);
          break;
        case magenta:
          colour = graphics::RgbValue(v, 0, v);
          break;
      }
      const std::size_t entry = static_cast<std::size_t>(b * 16 + k);
      g.DefaultPalette[entry] = colour;
      float hue = 0.0f;
      float saturation = 0.0f;
      float value = 0.0f;
      graphics::RgbToHls(colour, hue, saturation, value);
      g.coneV[entry] = value;
      // Places the colour in a cone with hue as the angle, in radians, and saturation times value
      // as the radius. Entries without saturation fall on the axis, and dark ones lie close to it.
      g.coneX[entry] = saturation * value * std::cos(hue);
      g.coneY[entry] = saturation * value * std::sin(hue);
    }
  }

  static constexpr int standard16[16][3] = {
      {255, 255, 255}, {0, 0, 191},   {0, 191, 0},   {0, 191, 191}, {191, 0, 0},   {191, 0, 191},
      {191, 191, 0},   {64, 64, 64},  {191, 191, 191}, {0, 0, 255}, {0, 255, 0},   {0, 255, 255},
      {255, 0, 0},     {255, 0, 255}, {255, 255, 0}, {0, 0, 0}};
  static constexpr int standard8[8][3] = {{255, 255, 255}, {0, 0, 255},   {0, 255, 0},
                                          {0, 255, 255},   {255, 0, 0},   {255, 0, 255},
                                          {255, 255, 0},   {0, 0, 0}};
  for (int i = 0; i < 16; ++i) {
    g.StandardColours16[static_cast<std::size_t>(i)] =
        graphics::RgbValue(standard16[i][0], standard16[i][1], standard16[i][2]);
  }
  for (int i = 0; i < 8; ++i) {
    g.StandardColours8[static_cast<std::size_t>(i)] =
        graphics::RgbValue(standard8[i][0], standard8[i][1], standard8[i][2]);
  }

  const int n = g.reducedColourCount;
  // Other counts, including 0 and 16, leave reducedColours unchanged.
  if (n == 128 || (n >= 32 && n <= 127)) {
    const int d = 256 / n;
    for (int k = 0; k < n; ++k) {
      const int at = k * d;
      // Takes the last entry of each group of d, except in the first and last sixteen palette
      // entries, where the first is used. With n = 64, d is 4: k = 10 gives 40 and picks entry 43,
      // while k = 3 picks entry 12 itself.
      const int entry = (at < 16 || at > 239) ? at : at + d - 1;
      g.reducedColours[static_cast<std::size_t>(k)] =
          g.DefaultPalette[static_cast<std::size_t>(std::min(entry, graphics::kPaletteSize - 1))];
    }
  }
}

}  // namespace windows
