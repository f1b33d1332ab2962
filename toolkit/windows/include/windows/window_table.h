#pragma once
// The window table: 51 slots, slot 0 the main window, 1-50 child windows and split panes.
// A slot is in use exactly while its frame handle is live. Opening the main window and
// closing every window at program end.

#include <array>
#include <optional>
#include <string_view>

#include "platform/window_system.h"

namespace windows {

inline constexpr int kWindowCount = 51;  // window numbers 0-50
inline constexpr int kMaxPanes = 255;

// WindowFlags.
namespace window_flag {
inline constexpr int system_menu = 1;
inline constexpr int minimise_box = 2;
inline constexpr int maximise_box = 4;
inline constexpr int maximised = 8;
inline constexpr int child = 16;
inline constexpr int status_bar = 32;
inline constexpr int fixed_size = 64;
inline constexpr int hidden = 128;
inline constexpr int popup = 256;
inline constexpr int topmost = 512;
inline constexpr int defaults = 7;
}  // namespace window_flag

// WindowKind: what the window's record makes of it (0 a plain window).
namespace window_kind {
inline constexpr int plain = 0;
inline constexpr int editor = 1;
inline constexpr int bitmap_viewer = 2;
inline constexpr int combined = 3;
inline constexpr int grid_editor = 4;
inline constexpr int split = 5;
}  // namespace window_kind

struct WindowSlot {
  platform::Handle frame = platform::Handle::none;
  platform::Handle client = platform::Handle::none;
  platform::Handle returnFocus = platform::Handle::none;
  int menu = 0;          // menu resource number shown by the frame; 0 none (menus add theirs)
  int accelerators = 0;  // the same number once the accelerators are loaded
  int menuHelp = 0;      // the same number once the help texts are loaded
  std::array<platform::Handle, 5> toolbars{};  // 0 top, 1 left, 2 right, 3 bottom, 4 own
  std::array<int, 5> toolbarWidths{};
  std::array<int, 5> toolbarHeights{};
  platform::Handle statusBar = platform::Handle::none;
  int paneCount = 0;
  std::array<int, kMaxPanes> paneWidths{};  // pixels; -1 the pane that takes the rest
  std::array<int, kMaxPanes> paneStyles{};
  int backgroundColour = -1;
  int flags = 0;  // -1 once the window was closed while current
  std::array<int, 4> restoreRect{-999, 0, 0, 0};
  int mediaDevice = 0;
  // WindowRecord: kind and the owning layer's record (editor, viewer, combined dialog, grid
  // editor, split window).
  int kind = window_kind::plain;
  void* record = nullptr;
  int combinedDialog = 0;  // dialog id of a window combined with a dialog
  bool sizeFoundInvisible = false;
  int cursor = -1;  // the cursor shape CursorShapeSet gave the window; -1 none
};

struct WindowTableState {
  std::array<WindowSlot, kWindowCount> slots{};
  int highest = 0;
  platform::Handle lastFocused = platform::Handle::none;
  bool mainOpen = false;
  int richEditVersion = 3;
};

WindowTableState& window_table();
WindowSlot& window_slot(int n);  // n in 0..50

// Optional arguments of WindowOpen; absent values take their defaults.
struct WindowOpenArgs {
  std::optional<int> flags;
  std::optional<int> x, y;
  std::optional<int> width, height;
  std::optional<int> menu;
  std::optional<std::array<int, 4>> toolbars;
  std::optional<int> dialog;
  std::optional<std::string_view> title;
  std::optional<int> paletteColours;
  std::optional<int> backgroundColour;
  std::optional<int> monitor;
};

// Opens the main window (once; later calls do nothing). On return window 0 is current.
void WindowOpen(const WindowOpenArgs& args = {});
// Closes every window, empties the table and puts the enable flags back.
void MainWindowShutdown();

[[nodiscard]] int WindowNumberOfHandle(platform::Handle handle);  // -1: no toolkit window
// The client area of window n and its backing image, for the drawing layer; none (null)
// when n is not a window in use.
[[nodiscard]] platform::Handle WindowClientHandle(int n);
[[nodiscard]] platform::Surface* WindowSurface(int n);
[[nodiscard]] int FreeSlotFind();                                 // 1-50, or -1
void HighestSlotUpdate();
[[nodiscard]] int WindowExists(int n);  // 1 when 0 <= n <= highest and slot n has a frame

// Default font metrics of a kind (0 system, 1 fixed system, 2 serif, 3 sans, 4 mono,
// 5 and 6 symbol faces).
void WindowFontSelect(int font_kind, bool bold, bool italic, int width, int height,
                      int& cell_height, int& average_width);
// The colour tables of the drawing state.
void DefaultColoursFill();

// Window records of later layers and the combined dialogs reach the window layer through
// these hooks; absent hooks leave the work out. The dialog layer sits above this one and fills
// its slots when it installs itself (DialogsInstall).
struct WindowLayerHooks {
  // Menus and toolbars. menu_load: status (1002 when the menu does not exist); called once
  // the frame exists, it puts the menu onto the frame (which grows to keep its client's size).
  // Why: a seam for tests: this layer's start-up fills both with its menu code; until then a
  // window opens without menu or toolbars, as the window tests use it, and tests put a toolbar
  // of a known size in toolbar_create's place.
  int (*menu_load)(int window, int menu) = nullptr;
  // Creates the toolbar of a position; gives its width and height in pixels.
  // Why: as menu_load's.
  void (*toolbar_create)(int window, int position, int resource, int& width, int& height) =
      nullptr;
  // The window is about to be destroyed: release the records and item data attached to it.
  // Why: windows close here, and the dialog layer must drop what it keeps of one before it goes.
  void (*window_destroyed)(int window) = nullptr;
  // Combined dialogs. probe: status; the dialog's size and whether it can be resized.
  // Why: a combined window's client is a dialog, which only the dialog layer can size, attach,
  // lay out and focus while this layer opens, resizes and activates the window.
  int (*combined_probe)(int dialog, int& width, int& height, bool& resizable) = nullptr;
  // Why: as combined_probe's.
  void (*combined_attach)(int window, int dialog) = nullptr;
  // Why: as combined_probe's.
  void (*combined_layout)(int window) = nullptr;
  // Why: as combined_probe's.
  void (*combined_focus)(int window) = nullptr;
  // The smallest frame (inner size) that shows the whole combined dialog; false when the
  // dialog cannot be resized (the frame then keeps its size). lower: the smallest becomes no
  // larger than this size.
  // Why: as combined_probe's.
  bool (*combined_min_frame)(int window, int& width, int& height) = nullptr;
  // Why: as combined_probe's.
  void (*combined_min_frame_lower)(int window, int width, int height) = nullptr;
  // The window becomes a plain one: its dialog is hidden and unloaded and its record goes.
  // Why: as combined_probe's.
  void (*combined_remove)(int window) = nullptr;
  // The dialog table: every dialog unloaded; the current dialog; selection for event
  // completion; size of a field of the current dialog (0 the dialog itself).
  // Why: shutdown must unload the dialogs before their owner frames go, and the events this
  // layer completes carry the current dialog and its field sizes, which the dialog table holds.
  void (*dialogs_shutdown)() = nullptr;
  // Why: as dialogs_shutdown's.
  int (*current_dialog)() = nullptr;
  // Why: as dialogs_shutdown's.
  void (*dialog_select)(int dialog) = nullptr;
  // Why: as dialogs_shutdown's.
  bool (*dialog_field_size)(int field, int& width, int& height) = nullptr;
  // Caption states of the loaded dialogs: active when the handle is theirs.
  // Why: activation, focus and the window rectangle queries arrive at
  // this layer, and which dialog is active and where it stands is the dialog layer's.
  void (*dialog_captions)(platform::Handle active) = nullptr;
  // The current dialog's rectangle: mode 2 left and top, 3 width and height.
  // Why: as dialog_captions'.
  bool (*dialog_rect)(int mode, int& a, int& b) = nullptr;
  // The client area got the focus: no dialog is the active one any more.
  // Why: as dialog_captions'.
  void (*active_dialog_clear)() = nullptr;
  // The focus goes back into a dialog (a closed child window's return-focus window), which
  // becomes the active one.
  // Why: as dialog_captions'.
  void (*dialog_focus)(platform::Handle dialog) = nullptr;
  // Cursors: the current dialog's window (none without one); every control of every loaded
  // dialog loses the cursor of its own.
  // Why: the dialogs are the dialog layer's.
  platform::Handle (*current_dialog_window)() = nullptr;
  // Why: as current_dialog_window's.
  void (*dialog_cursors_clear)() = nullptr;
  // Monitors: the window that places the current dialog: the dialog itself once it has been
  // placed, else the window it is opened from (none without a current dialog).
  // Why: as current_dialog_window's.
  platform::Handle (*current_dialog_placement)() = nullptr;
};
WindowLayerHooks& window_layer_hooks();

}  // namespace windows
