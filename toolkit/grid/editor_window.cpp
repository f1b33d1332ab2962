// The grid editor window: conversion of a child window, its grid copied from a dialog grid,
// its status-bar panes, cell messages, close question, texts and bookmark.

#include "grid/editor_window.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/show.h"
#include "grid/api.h"
#include "grid/editor_commands.h"
#include "grid/install.h"
#include "grid/store.h"
#include "grid/window.h"
#include "platform/child_windows.h"
#include "platform/dialog_widgets.h"
#include "platform/grid_field.h"
#include "platform/window_system.h"
#include "services/errors.h"
#include "services/os_services.h"
#include "services/statuses.h"
#include "windows/child_windows.h"
#include "windows/events.h"
#include "windows/message_boxes.h"
#include "windows/resources.h"
#include "windows/split_windows.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"
#include "windows/window_units.h"
#include "state.h"

namespace grid {
namespace {

namespace ef = windows::grid_editor_flag;
namespace status = services::status;
using platform::Handle;

constexpr int kEditorGridId = 1002;
constexpr int kMaxContent = 10000;
// The breadth of the desktop's sunken edge: a window at its largest may pass the free area by
// one edge on each side, as a maximised frame does.
constexpr int kEdgeWidth = 2;
// The pane of a caption-less frame that shows the file name, as WindowOutStatusBar counts.
constexpr int kPaneFileName = 5;

using Editor = detail::GridEditor;

std::map<int, std::unique_ptr<Editor>>& editors() { return detail::layer_state().editors; }

detail::ClosedTexts& closed_texts() { return detail::layer_state().closed_texts; }

int current_number() { return windows::current_window().number; }

std::string packed_text(int value) {
  std::array<char, 16> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  return "\t\t" + std::string(digits.data(), end);
}

void panes_show(const windows::GridEditorRecord& e, std::int64_t packed) {
  if ((e.flags & ef::no_panes) != 0 || e.statusBar == Handle::none) return;
  windows::WindowOutStatusBar(2, packed_text(static_cast<int>(packed & kMaxEventRow)), e.windowNumber);
  windows::WindowOutStatusBar(4, packed_text(static_cast<int>(packed >> 18)), e.windowNumber);
}

void enables_set(windows::GridEditorRecord& e) {
  const int f = e.flags;
  const bool ro = e.readOnly != 0;
  e.newEnabled = (f & ef::no_new_open) == 0 && !ro;
  e.openEnabled = (f & ef::no_new_open) == 0;
  e.saveEnabled = (f & ef::no_save) == 0 && !ro;
  e.saveAsEnabled = (f & (ef::no_save_as | ef::no_save)) == 0;
  e.htmlEnabled = (f & (ef::no_html | ef::no_save)) == 0;
  e.printEnabled = (f & ef::no_print) == 0;
  e.findEnabled = (f & ef::no_find) == 0;
  e.gotoEnabled = (f & ef::no_goto) == 0;
  e.rowEditEnabled = (f & ef::no_row_edit) == 0 && !ro;
  // Without menus and toolbar no command can be reached.
  if ((f & ef::no_menu) != 0 && (f & ef::no_toolbar) != 0) {
    e.newEnabled = e.openEnabled = e.saveEnabled = e.saveAsEnabled = e.htmlEnabled = 0;
    e.printEnabled = e.findEnabled = e.gotoEnabled = e.rowEditEnabled = 0;
  }
}

// The editor's grid takes the dialog grid's columns, cells, labels and sizes; its window,
// current cell, selection and editor are its own.
void grid_copy(GridRecord& to, const GridRecord& from) {
  const std::uint64_t handle = to.windowHandle;
  const int row_height = to.rowHeight;
  const std::uint32_t style = to.style;
  const bool enabled = to.enabled;
  to = from;
  to.windowHandle = handle;
  to.rowHeight = row_height;
  to.style = style;
  to.enabled = enabled;
  to.fieldId = kEditorGridId;
  to.headerLocked = 0;
  to.currentColumn = to.currentRow = 0;
  to.firstVisibleColumn = to.firstVisibleRow = 0;
  to.selectionTopRow = to.selectionBottomRow = to.selectionLeftColumn = to.selectionRightColumn = -1;
  to.anchorColumn = to.anchorRow = -1;
  to.unsavedChanges = to.changed = 0;
  to.editor = CellEditor{};
}

// Bars and borders around the cells: what the frame has beyond its client, the grid's frame
// of two pixels and one scroll bar's breadth each way.
platform::Point frame_extra(Handle frame, Handle client) {
  const platform::Point inner = platform::frame_inner_size(frame);
  const platform::Point client_area = platform::client_size(client);
  const int grid_extra = 2 + platform::grid_scroll_bar_breadth();
  return {inner.x - client_area.x + grid_extra, inner.y - client_area.y + grid_extra};
}

// The sizes the content asks for: the grid's cells, labels and header with the bars and
// borders around them.
platform::Point content_size(const GridRecord& g, Handle frame, Handle client) {
  int width = 1;
  for (int c = 0; c < g.columnCount; ++c) width += g.columns[static_cast<std::size_t>(c)].width - 1;
  width = std::min(width, kMaxContent);
  const int height = std::min((g.rowHeight - 1) * g.rowCount + 1, kMaxContent);
  const platform::Point extra = frame_extra(frame, client);
  return {width + g.rowLabelWidth + extra.x, height + g.headerHeight + extra.y};
}

// How far the user may size the window: at most the whole grid, and no more than the
// desktop's free area (the first screen's, without the taskbar) and two edges; at least its
// widest column beside the row labels, one row under the header.
bool size_limits(int n, platform::Point& minimum, platform::Point& maximum) {
  const windows::GridEditorRecord* e = grid_editor_record(n);
  const GridRecord* g = e != nullptr ? grid_record(e->gridWindow) : nullptr;
  if (g == nullptr) return false;
  const windows::WindowSlot& slot = windows::window_slot(n);
  maximum = content_size(*g, slot.frame, slot.client);
  if (const std::vector<platform::ScreenInfo> screens = platform::screens(); !screens.empty()) {
    maximum.x = std::min(maximum.x, screens.front().available.width + 2 * kEdgeWidth);
    maximum.y = std::min(maximum.y, screens.front().available.height + 2 * kEdgeWidth);
  }
  int widest = 0;
  for (const GridColumnRecord& c : g->columns) widest = std::max(widest, c.width);
  const platform::Point extra = frame_extra(slot.frame, slot.client);
  minimum = {std::min(widest + g->rowLabelWidth + extra.x, maximum.x),
             std::min(g->rowHeight + g->headerHeight + extra.y, maximum.y)};
  return true;
}

void holder_layout(const windows::GridEditorRecord& e) {
  if (!platform::is_live(e.gridHolder)) return;
  const platform::Point size = platform::client_size(windows::window_slot(e.windowNumber).client);
  platform::set_window_rect(e.gridHolder, {0, 0, size.x, size.y});
  platform::set_window_rect(e.gridWindow, {0, 0, size.x, size.y});
  if (GridRecord* g = grid_record(e.gridWindow)) GridLayout(*g);
}

void closed_values_keep(const windows::GridEditorRecord& e) {
  ClosedEditorValues& v = closed_editor_values();
  if (const GridRecord* g = grid_record(e.gridWindow)) {
    v.unsavedChanges = g->unsavedChanges;
    v.changed = g->changed;
  }
  v.findFlags = e.findFlags;
  closed_texts() = {e.findText, e.replaceText, e.fileName, e.windowTitle};
}

// The help text of a highlighted item: the caller's for its own items, else the editor's.
std::string help_text(const windows::GridEditorRecord& e, int command) {
  if (const windows::MenuResource* caller = e.loadedAccelerators != 0 ? windows::MenuResourceFind(e.loadedAccelerators) : nullptr)
    for (const windows::MenuHelpText& h : caller->help)
      if (h.command == command) return h.text;
  return std::string(GridCommandHelpText(command));
}

// The frame messages the editor takes for its window.
bool procedure(int n, const platform::Message& m) {
  windows::GridEditorRecord* e = grid_editor_record(n);
  if (e == nullptr) return false;
  switch (m.kind) {
    case platform::MessageKind::size:
      if (!m.minimised) holder_layout(*e);
      return false;
    case platform::MessageKind::close: {
      if (e->saveEnabled != 0) {
        int answer = 1;
        windows::GridEditorSaveChangesPrompt(n, e->unsaved(), answer, *e);
        if (answer == 0) return true;
      }
      if (e->mode == 1) closed_values_keep(*e);
      return false;  // the frame posts the close request
    }
    case platform::MessageKind::command:
      return GridEditorCommand(n, m.command);
    case platform::MessageKind::menu_loop_enter:
      if (m.floating) return false;
      GridEditorMenuStates(n);
      if (e->statusBar != Handle::none && !platform::status_bar_is_simple(e->statusBar))
        platform::set_status_bar_simple(e->statusBar, true, "");
      return true;
    case platform::MessageKind::menu_select:
      if (m.floating) return false;
      if (e->statusBar != Handle::none) platform::set_status_bar_simple(e->statusBar, true, help_text(*e, m.command));
      return true;
    case platform::MessageKind::menu_loop_exit:
      if (e->statusBar != Handle::none) platform::set_status_bar_simple(e->statusBar, false, "");
      return false;
    case platform::MessageKind::focus_in:
      platform::set_focus(e->gridWindow);
      return true;
    default:
      return false;
  }
}

void window_destroyed(int n) {
  const auto it = editors().find(n);
  if (it == editors().end()) return;
  const windows::GridEditorRecord& e = it->second->record;
  if (e.mode == 1 || e.mode == 3) {
    dialogs::EnableOtherWindows(windows::window_slot(n).frame, 1);
    for (const Handle h : it->second->disabled)
      if (platform::is_live(h)) platform::set_enabled(h, true);
  }
  if (platform::is_live(e.gridHolder)) platform::destroy_dialog(e.gridHolder);
  // Split windows that showed its menu show their own again.
  GridEditorSplitMenusRelease(n);
  windows::window_slot(n).kind = windows::window_kind::plain;
  windows::window_slot(n).record = nullptr;
  editors().erase(it);
  // A window left plain sizes freely again.
  windows::frame_limits_apply(n);
}

// Saves the whole grid as Save does; the file commands fill this in.
int save_for_question(int window) { return GridEditorSaveWhole(window); }

// The dialogs shown on their own take no input while the editor is open; the other windows
// are held by the modal state.
void others_disable(std::vector<Handle>& disabled) {
  const auto off = [&](Handle h) {
    if (!platform::is_enabled(h)) return;
    platform::set_enabled(h, false);
    disabled.push_back(h);
  };
  for (int slot = 1; slot <= dialogs::kMaxDialogs; ++slot) {
    const Handle d = dialogs::dialog_window(slot);
    if (d != Handle::none && !platform::dialog_is_child(d) && platform::is_really_visible(d)) off(d);
  }
}

// The conversion of the current window (GridEditorWindow): 0 or a status; made tells whether
// an editor was made (also after the statuses it is made with).
int convert(int identifier, int& mode, int menu, int flags, const GridEditArgs& args, bool& made) {
  made = false;
  const int n = current_number();
  if (n < 1 || windows::WindowExists(n) == 0) return status::kNotChildWindow;
  windows::WindowSlot& slot = windows::window_slot(n);
  if (slot.kind != windows::window_kind::plain || slot.record != nullptr) return status::kAlreadyConverted;
  for (int k = 1; k < windows::kWindowCount; ++k)
    if (k != n && windows::WindowExists(k) != 0 && windows::window_parent(k) == n) return status::kInsideWindowsExist;

  int result = 0;
  const bool inside = windows::window_inside_parent(n);
  if (inside && mode != 2) {
    if (mode == 1) {
      int freeze = 0;
      windows::ModalFreeze(0, -1, freeze);
    }
    mode = 2;
    result = status::kInvalidGridMode;
  } else if (menu != 0 && GridEditorCountsInside(n)) {
    result = status::kGridMenuInside;
  }

  const Handle field = dialogs::field_of_class(identifier, platform::ControlClass::grid);
  const GridRecord* source = grid_record(field);
  if (source == nullptr) return status::kInvalidField;

  auto editor = std::make_unique<Editor>();
  windows::GridEditorRecord& e = editor->record;
  e.mode = mode;
  e.windowNumber = n;
  e.flags = flags;
  e.readOnly = source->read_only() ? 1 : 0;
  enables_set(e);
  e.loadOptions = args.loadOptions.value_or(0);
  e.saveOptions = args.saveOptions.value_or(0);
  e.sortOptions = args.sortOptions.value_or(0);
  if ((flags & ef::options_plus_two) != 0) {
    e.loadOptions += 2;
    e.saveOptions += 2;
  }
  if ((flags & ef::labels_move) != 0) e.sortOptions += 4;
  if (args.filter) {
    e.fileFilter = std::string(services::trimmed(*args.filter)).substr(0, 1000);
    e.fileType = args.fileType.value_or(1) == -1 ? 1 : args.fileType.value_or(1);
  }
  e.statusBar = slot.statusBar;
  e.windowTitle = platform::title(slot.frame);
  slot.kind = windows::window_kind::grid_editor;
  slot.record = &e;
  windows::GridEditorRecord* record = &e;
  editors()[n] = std::move(editor);
  made = true;

  GridEditorBarsBuild(n, menu, args.splitWindow.value_or(-1), result);
  // A pane's bars come out of its share of the split, not on top of it.
  if (const int split = windows::split_of_pane(n); split >= 0) windows::split_panes_layout(split);

  if ((flags & ef::no_panes) == 0 && slot.statusBar != Handle::none) {
    // A frame without a caption shows the file name in a fifth pane to the end of the bar.
    const std::array<int, 5> widths{30, 60, 50, 60, -1};
    const std::array<int, 5> styles{0, 1, 0, 1, 1};
    windows::WindowStatusBarPanes(platform::frame_has_caption(slot.frame) ? 4 : 5, widths, styles, 1);
    windows::WindowOutStatusBar(1, "Row", n);
    windows::WindowOutStatusBar(2, "\t\t1", n);
    windows::WindowOutStatusBar(3, "\tColumn", n);
    windows::WindowOutStatusBar(4, "\t\t1", n);
  }

  // The grid in a borderless holder over the client area, so it lays out and takes input as
  // a dialog grid does.
  const platform::Point size = platform::client_size(slot.client);
  platform::DialogOptions holder;
  holder.child = true;
  holder.parent = slot.client;
  holder.caption = false;
  holder.system_menu = false;
  // The dialog grid's font: the dialogs' face at their height.
  holder.font_pixel_height = dialogs::dialog_font_pixel_height();
  holder.width = std::max(1, size.x);
  holder.height = std::max(1, size.y);
  // The editor's keys and commands wait behind a pending event at its own gate.
  holder.input_kept_while_busy = false;
  record->gridHolder = platform::create_dialog(holder);
  platform::ControlOptions control;
  control.control_class = platform::ControlClass::grid;
  control.id = kEditorGridId;
  const std::uint32_t source_style = platform::window_style(field);
  control.style = (source_style | platform::style::visible | platform::style::tab_stop | grid_style::keep_height |
                   grid_style::enter_moves_down | grid_style::tab_moves_cells) &
                  ~platform::style::disabled;
  control.rect = {0, 0, holder.width, holder.height};
  record->gridWindow = platform::create_control(record->gridHolder, control);
  GridRecord* g = grid_record(record->gridWindow);
  if (g == nullptr) return status::kGridInitFailed;
  grid_copy(*g, *source);
  record->unsavedChanges = &g->unsavedChanges;
  GridLayout(*g);
  GridEditorFitToContent(n);
  holder_layout(*record);

  if (args.fileName && !services::trimmed(*args.fileName).empty()) {
    const std::string name(services::trimmed(*args.fileName));
    if (GridEditorLoadFile(n, name) == 0) {
      record->fileName = name.substr(0, 259);
      GridEditorTitleUpdate(n);
    }
    GridChangedReset();
  }

  if (g->enabled && !g->editor.open) CellEditorOpen(*g);
  grid_view().invalidate_all(*g);
  platform::set_shown(record->gridHolder, true);
  platform::set_enabled(slot.frame, true);
  windows::WindowToFront(n);
  platform::set_focus(record->gridWindow);
  if (mode == 1 || mode == 3) {
    dialogs::DisableOtherWindows(slot.frame, 1);
    others_disable(editors()[n]->disabled);
  }
  return result;
}

}  // namespace

windows::GridEditorRecord* grid_editor_record(int window) {
  const auto it = editors().find(window);
  if (it == editors().end() || windows::WindowExists(window) == 0) return nullptr;
  return &it->second->record;
}

GridRecord* grid_editor_grid(int window) {
  const windows::GridEditorRecord* e = grid_editor_record(window);
  return e != nullptr ? grid_record(e->gridWindow) : nullptr;
}

void WGridEdit(int grid, const GridEditArgs& args) {
  constexpr std::string_view routine = "WGridEdit";
  if (dialogs::dialog_state().CurrentDialogId == 0) {
    services::ErrorReport(status::kNoDialog, routine);
    return;
  }
  int mode = args.mode.value_or(2);
  const int flags = args.flags.value_or(0);
  const int menu = args.menu.value_or(0);
  if ((flags & ef::file_must_exist) != 0 && args.fileName && !services::trimmed(*args.fileName).empty() &&
      !std::filesystem::is_regular_file(std::string(services::trimmed(*args.fileName)))) {
    services::ErrorReport(status::kOpenFailed, routine);
    return;
  }
  const int before = current_number();
  int freeze = 0;
  if (mode == 1) windows::ModalFreeze(1, -1, freeze);
  bool made = false;
  const int result = convert(grid, mode, menu, flags, args, made);
  if (made && mode == 1) {
    windows::ChildWindowWaitClose();
    windows::ModalFreeze(0, -1, freeze);
    windows::WindowSetCurrent(0);
  } else {
    if (mode == 1) windows::ModalFreeze(0, -1, freeze);
    if (windows::WindowExists(before) != 0) windows::WindowSetCurrent(before);
  }
  if (result != 0) services::ErrorReport(result, routine);
}

bool GridEditorCountsInside(int window) {
  // Panes count by their outermost split: inside a window only when that one is.
  int outer = window;
  for (int s = windows::split_of_pane(outer); s >= 0; s = windows::split_of_pane(s)) outer = s;
  return windows::window_inside_parent(outer);
}

void GridEditorTitleUpdate(int window) {
  const windows::GridEditorRecord* e = grid_editor_record(window);
  if (e == nullptr) return;
  const Handle frame = windows::window_slot(window).frame;
  if (platform::frame_has_caption(frame)) {
    std::string title = e->windowTitle;
    if (!e->fileName.empty()) title += " - [" + e->fileName + "]";
    platform::set_title(frame, title);
  } else if ((e->flags & ef::no_panes) == 0 && e->statusBar != Handle::none) {
    windows::WindowOutStatusBar(kPaneFileName, e->fileName, window);
  }
}

void GridEditorFitToContent(int window) {
  const windows::GridEditorRecord* e = grid_editor_record(window);
  const GridRecord* g = e != nullptr ? grid_record(e->gridWindow) : nullptr;
  if (g == nullptr || windows::split_of_pane(window) >= 0) return;
  const windows::WindowSlot& slot = windows::window_slot(window);
  const platform::Point want = content_size(*g, slot.frame, slot.client);
  const platform::Point inner = platform::frame_inner_size(slot.frame);
  // Never grows: a dimension already smaller stays; both smaller leaves the window alone.
  if (inner.x <= want.x && inner.y <= want.y) return;
  const platform::Point client = platform::client_size(slot.client);
  const int width = client.x - std::max(0, inner.x - want.x);
  const int height = client.y - std::max(0, inner.y - want.y);
  platform::set_client_size(slot.frame, std::max(1, width), std::max(1, height));
}

int GridEditorText(int identifier, int code, services::TextRef text) {
  std::string_view value;
  if (identifier == -1) {
    const detail::ClosedTexts& t = closed_texts();
    const std::array<std::string_view, 4> texts{t.findText, t.replaceText, t.fileName, t.windowTitle};
    if (code >= 1 && code <= 4) value = texts[static_cast<std::size_t>(code - 1)];
    else return 0;
  } else {
    const windows::GridEditorRecord* e = grid_editor_record(identifier == 0 ? current_number() : identifier);
    if (e == nullptr || code < 1 || code > 4) return 0;
    const std::array<std::string_view, 4> texts{e->findText, e->replaceText, e->fileName, e->windowTitle};
    value = texts[static_cast<std::size_t>(code - 1)];
  }
  text.assign(value);
  return static_cast<int>(std::min(value.size(), text.size()));
}

int GridEditorTextSet(int slot, std::string_view text) {
  windows::GridEditorRecord* e = grid_editor_record(current_number());
  if (e == nullptr) return status::kInvalidField;
  std::string t(text.substr(0, std::min<std::size_t>(text.size(), 1024)));
  (slot == 1 ? e->findText : e->replaceText) = std::move(t);
  return 0;
}

int GridEditorFindFlagsSet(int flags) {
  windows::GridEditorRecord* e = grid_editor_record(current_number());
  if (e == nullptr) return status::kInvalidField;
  e->findFlags = flags;
  return 0;
}

void GridEditorRowsInserted(const GridRecord& g, int row, int count) {
  for (auto& [n, editor] : editors()) {
    windows::GridEditorRecord& e = editor->record;
    if (grid_record(e.gridWindow) != &g || e.bookmarkColumn < 0 || e.bookmarkRow < row) continue;
    e.bookmarkRow += count;
    // Pushed past the last row, its row is gone.
    if (e.bookmarkRow >= g.rowCount) e.bookmarkColumn = e.bookmarkRow = -1;
  }
}

void GridEditorRowsDeleted(const GridRecord& g, int row, int count) {
  for (auto& [n, editor] : editors()) {
    windows::GridEditorRecord& e = editor->record;
    if (grid_record(e.gridWindow) != &g || e.bookmarkColumn < 0) continue;
    if (e.bookmarkRow >= row + count) {
      e.bookmarkRow -= count;
    } else if (e.bookmarkRow >= row) {
      e.bookmarkColumn = e.bookmarkRow = -1;
    }
  }
}

void GridEditorLimitsFollow(const GridRecord& g) {
  // Applying the limits may size the frame, which lays the grid out again.
  static bool applying = false;
  if (applying) return;
  for (auto& [n, editor] : editors()) {
    if (grid_record(editor->record.gridWindow) != &g) continue;
    applying = true;
    windows::frame_limits_apply(n);
    applying = false;
    return;
  }
}

bool grid_editor_last_cell_set(const GridRecord& g, int position) {
  for (auto& [n, editor] : editors()) {
    windows::GridEditorRecord& e = editor->record;
    if (grid_record(e.gridWindow) != &g) continue;
    e.lastCellValue = position;
    return true;
  }
  return false;
}

bool grid_editor_cell_message(GridRecord& g, int value, int position) {
  for (auto& [n, editor] : editors()) {
    windows::GridEditorRecord& e = editor->record;
    if (grid_record(e.gridWindow) != &g) continue;
    panes_show(e, position);
    // A pane's move makes it its split's active pane, up through nested splits, whose frames
    // then show its menu.
    if (windows::split_of_pane(n) >= 0) {
      windows::split_focus_follow(n);
      GridEditorSplitMenusFollow(n);
    }
    if (e.mode != 1) {
      int enabled = 0;
      windows::EventIsEnabled(windows::kind::field_changed, enabled);
      if (enabled != 0)
        windows::FieldChangePost(0, 0, value, -1, static_cast<int>(e.lastCellValue), position, n,
                                 services::tick_31(platform::now_ms()));
    }
    e.lastCellValue = position;
    return true;
  }
  return false;
}

void GridEditorInstall() {
  grid_resolver().find_flags = [](const GridRecord& g) {
    for (const auto& [n, editor] : editors())
      if (grid_record(editor->record.gridWindow) == &g) return editor->record.findFlags;
    return 0;
  };
  grid_resolver().bookmark_follow = [](const GridRecord& g, int row, int count) {
    if (count > 0) {
      GridEditorRowsInserted(g, row, count);
    } else if (count < 0) {
      GridEditorRowsDeleted(g, row, -count);
    } else {
      // New columns: no cell is the one bookmarked.
      for (auto& [n, editor] : editors())
        if (grid_record(editor->record.gridWindow) == &g) editor->record.bookmarkColumn = editor->record.bookmarkRow = -1;
    }
  };
  windows::grid_editor_size_limits() = &size_limits;
  windows::grid_editor_procedure() = &procedure;
  windows::grid_save_question() = &save_for_question;
  windows::grid_editor_destroyed() = &window_destroyed;
  windows::grid_editor_menu_replace() = &GridEditorMenuReplace;
}

}  // namespace grid
