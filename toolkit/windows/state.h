#pragma once
// The window layer's writable globals, gathered in one struct. Internal to toolkit/windows;
// other folders reach them only through the routines.

#include <array>
#include <cstddef>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "menus_internal.h"
#include "platform/common_dialogs.h"
#include "platform/window_system.h"
#include "services/fixed_text.h"
#include "windows/child_windows.h"
#include "windows/common_dialogs.h"
#include "windows/editor_hooks.h"
#include "windows/event_queue.h"
#include "windows/graphics_calls.h"
#include "windows/grid_editor.h"
#include "windows/message_boxes.h"
#include "windows/resources.h"
#include "windows/split_windows.h"
#include "windows/startup.h"
#include "windows/system_info.h"
#include "windows/window_table.h"
#include "windows/window_units.h"

namespace windows::detail {

struct ChildLink {
  int parent = -1;  // the window whose client holds this one
  int owner = -1;   // the owner of an owned popup
};

// The messages held back for the next getter: a ring in arrival order.
constexpr std::size_t kBacklogSize = 256;
struct HeldMessage {
  platform::Message message;
  // A pop-up menu's chosen command, queued by the toolkit after the menu closed: the choice
  // was made where the menu stood, not input taken before a modal level came up.
  bool menu_choice = false;
  // The user's press or click in a page, a picture or a grid, held back as the event it was
  // translated to (the message above unused): posted as it is when its turn comes.
  bool translated = false;
  EventSlot event;
  platform::Handle source = platform::Handle::none;  // what it was aimed at
  // Why: whether a press still meets its control (greyed, a cell locked) is asked of the dialog
  // and grid layers, above, again before it is posted.
  HeldPressCheck still_aimed = nullptr;
};
struct Backlog {
  std::array<HeldMessage, kBacklogSize> messages;
  std::size_t head = 0;
  std::size_t count = 0;
};

// The tables the layers above fill when they install themselves, and the event loop's seams.
struct LayerLinks {
  WindowLayerHooks window;
  GraphicsHooks graphics;
  ModalHooks modal;
  // Why: the grid's files are the grid layer's, above.
  GridSaveQuestion grid_save_question = nullptr;
  // Why: the grid editor's window procedure is the grid layer's, above.
  GridEditorProcedure grid_editor_procedure = nullptr;
  // Why: the grid editor's record is the grid layer's, above.
  GridEditorDestroyed grid_editor_destroyed = nullptr;
  // Why: the grid editor's menu bar is built by the grid layer, above.
  GridEditorMenuReplace grid_editor_menu_replace = nullptr;
  // Why: the grid editor's grid, whose size sets the limits, is the grid layer's, above.
  GridEditorSizeLimits grid_editor_size_limits = nullptr;
  EditorHooks editor;
  // Why: the bitmap viewer is the graphics layer's, above.
  BitmapViewerRemove bitmap_viewer_remove = nullptr;
};

struct WindowsState {
  // The windows: the table, the current window, who holds whom and the split records.
  WindowTableState table;
  CurrentWindow current;
  std::array<ChildLink, kWindowCount> links{};
  std::array<std::unique_ptr<SplitWindowRecord>, kWindowCount> splits{};
  // Events: the pending event with its slots, and the messages held back.
  EventQueueState queue;
  Backlog backlog;
  int backlog_kept = 0;  // HeldInputKept scopes alive: the backlog neither dropped nor handed out
  EventLoopSeams event_seams;
  // Menus and toolbars of the windows; the resources and the embedded files loaded into them.
  MenuState menus;
  ResourceSet resources;
  std::set<const char*> loaded_files;  // by the address of their text
  // Start-up: whether it ran, the folders, the screens and the defaults it sets.
  bool started = false;
  ToolkitFolders folders;
  MonitorTableState monitors;
  int placement_x = 20;
  int placement_y = 20;
  EmptyFieldValues empty_values;
  int beep_enabled = 1;
  // Settings kept for the program: the common dialogs' offset, title and custom colours, a
  // modal answer.
  platform::Point dialog_offset{20, 20};
  services::FixedText<kTitleLength> dialog_title = services::FixedText<kTitleLength>::blank();
  std::array<int, platform::kCustomColourCount> custom_colours{};
  int modal_answer = 0;
  // The grid print settings were filled from the default printer (hardcopy holds them).
  bool grid_print_filled = false;
  // Cursors: the toolkit's cursor for all windows, and the shapes given to dialogs.
  int toolkit_cursor = 0;
  std::vector<std::pair<platform::Handle, int>> dialog_cursors;
  // The modal freeze: in force, and per window the client whose snapshot it holds and how
  // many freezes hold it.
  bool freeze_in_force = false;
  std::array<platform::Handle, kWindowCount> frozen_clients{};
  std::array<int, kWindowCount> freeze_counts{};
  // Installation links of the layers above: a reset keeps them.
  LayerLinks links_above;
};

// Made on first use, so no other file's initialisation can reach it before it exists.
WindowsState& layer_state();

}  // namespace windows::detail
