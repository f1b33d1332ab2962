// Child windows: opening popups and windows inside a parent, closing a window with what
// belongs to it, and the window the focus goes back to.

#include "windows/child_windows.h"

#include <algorithm>
#include <array>
#include <string>

#include "graphics/state.h"
#include "internal.h"
#include "menus_internal.h"
#include "platform/menus.h"
#include "services/errors.h"
#include "services/fixed_text.h"
#include "services/statuses.h"
#include "state.h"
#include "windows/cursors.h"
#include "windows/editor_hooks.h"
#include "windows/event_queue.h"
#include "windows/events.h"
#include "windows/grid_editor.h"
#include "windows/graphics_calls.h"
#include "windows/menus.h"
#include "windows/message_boxes.h"
#include "windows/split_windows.h"
#include "windows/system_info.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"
#include "windows/window_units.h"

namespace windows {

namespace status = services::status;

namespace {

constexpr int kDefaultInsideUnits = 8000;

using detail::ChildLink;

std::array<ChildLink, kWindowCount>& child_links() { return detail::layer_state().links; }

bool in_range(int n) { return n >= 0 && n < kWindowCount; }

// Whether the active frame or the focused client belongs to window n or anything closed with
// it.
bool holds_focus(int n, platform::Handle active, platform::Handle focused) {
  if (!in_range(n) || window_slot(n).frame == platform::Handle::none) return false;
  const WindowSlot& slot = window_slot(n);
  if (active != platform::Handle::none && active == slot.frame) return true;
  if (focused != platform::Handle::none && (focused == slot.client || platform::frame_of(focused) == slot.frame))
    return true;
  for (int k = 1; k < kWindowCount; ++k) {
    if (k == n || window_slot(k).frame == platform::Handle::none) continue;
    const ChildLink& link = child_links()[static_cast<std::size_t>(k)];
    if ((link.parent == n || link.owner == n) && holds_focus(k, active, focused)) return true;
  }
  return false;
}

void give_focus_back(platform::Handle to) {
  if (!platform::is_live(to)) to = window_slot(0).frame;
  if (!platform::is_live(to)) return;
  if (platform::handle_kind(to) == platform::HandleKind::dialog) {
    if (const auto hook = window_layer_hooks().dialog_focus) {
      hook(to);
      return;
    }
    to = window_slot(0).frame;
  }
  platform::activate_frame(to);
  platform::focus_client(to);
  WindowFocusActivate(to);
}

struct Placement {
  int x = kKeep, y = kKeep;
  int width = 0, height = 0;  // client, pixels
};

// The body of WindowOpenChild. The status is for the error reporter; number stays -1 unless
// the window opened (a window can open with a status, as for a missing menu).
int ChildWindowCreate(int& number, const WindowOpenChildArgs& args) {
  number = -1;
  int flags = args.flags.value_or(window_flag::defaults);
  const int parent = args.parent.value_or(0);
  const bool inside = (flags & window_flag::child) != 0;
  const bool owned = !inside && (flags & window_flag::popup) != 0;

  const int n = FreeSlotFind();
  if (n < 0) return status::kTooManyWindows;

  platform::Point parent_client{};
  if (inside) {
    if (WindowExists(parent) == 0) return status::kInvalidWindow;
    const WindowSlot& p = window_slot(parent);
    if (!platform::is_visible(p.frame)) return status::kParentHidden;
    if (p.kind == window_kind::combined) return status::kParentCombined;
    if (p.kind != window_kind::plain) return status::kParentSpecial;
    parent_client = platform::client_size(p.client);
  }

  int status = 0;
  Placement at;
  if (inside) {
    const int width = args.width.value_or(0) < 1 ? kDefaultInsideUnits : *args.width;
    const int height = args.height.value_or(0) < 1 ? kDefaultInsideUnits : *args.height;
    at.width = units_to_pixel_size(width, parent_client.x);
    at.height = units_to_pixel_size(height, parent_client.y);
    if (detail::given(args.x)) at.x = units_to_pixel_position(*args.x, parent_client.x);
    if (detail::given(args.y)) at.y = units_to_pixel_position(*args.y, parent_client.y);
  } else {
    if (detail::given(args.x)) at.x = *args.x;
    if (detail::given(args.y)) at.y = *args.y;
    at.width = args.width.value_or(0);
    at.height = args.height.value_or(0);
    if (at.width < 1 || at.height < 1) {
      // 80 % of the monitor holding the given position, else of the active window's.
      const int monitor = (at.x != kKeep && at.y != kKeep) ? MonitorIndexOfPoint(at.x, at.y) + 1
                                                            : MonitorOfActiveWindow() + 1;
      int extent = 0;
      if (at.width < 1) {
        MonitorRectItem(3, monitor, extent);
        at.width = extent * 80 / 100;
      }
      if (at.height < 1) {
        MonitorRectItem(4, monitor, extent);
        at.height = extent * 80 / 100;
      }
    }
  }

  // A dialog to combine sets the client size; without the dialog layer there is none.
  int dialog = args.dialog.value_or(0);
  if (dialog > 0) status = detail::combined_dialog_size(dialog, at.width, at.height, flags);

  ChildFrameSpec spec;
  spec.window = n;
  spec.kind = inside ? platform::FrameKind::inside : (owned ? platform::FrameKind::owned : platform::FrameKind::unowned);
  spec.parent = (inside || owned) ? parent : -1;
  spec.caption = inside;
  spec.flags = flags;
  spec.client_width = at.width;
  spec.client_height = at.height;
  const std::string title(services::trimmed(args.title.value_or(std::string_view{})));
  spec.title = title;
  spec.background = args.backgroundColour.value_or(-1);
  spec.toolbars = args.toolbars.value_or(std::array<int, 4>{0, 0, 0, 0});
  const platform::Handle frame = child_frame_create(spec);
  if (frame == platform::Handle::none) return status::kWindowCreationFailed;
  WindowSlot& slot = window_slot(n);

  // A window inside its parent has no menu.
  const int menu = inside ? 0 : args.menu.value_or(0);
  if (menu != 0) {
    const WindowLayerHooks& hooks = window_layer_hooks();
    if (hooks.menu_load != nullptr && hooks.menu_load(n, menu) == 0) {
      slot.menu = menu;
      slot.accelerators = menu;
      slot.menuHelp = menu;
    } else {
      status = status::kMenuOrToolbarMissing;
    }
  }

  // Centred on what holds it, by the size the frame has with its bars (the window manager's
  // decorations are not known before a top-level frame is mapped).
  const platform::Rect box = platform::frame_geometry(frame);
  if (inside) {
    const int x = at.x != kKeep ? at.x : (parent_client.x - box.width) / 2;
    const int y = at.y != kKeep ? at.y : (parent_client.y - box.height) / 2;
    platform::move_frame(frame, x, y);
  } else {
    int monitor_left = 0;
    int monitor_top = 0;
    int monitor_width = 0;
    int monitor_height = 0;
    const int monitor = MonitorOfActiveWindow() + 1;
    MonitorRectItem(1, monitor, monitor_left);
    MonitorRectItem(2, monitor, monitor_top);
    MonitorRectItem(3, monitor, monitor_width);
    MonitorRectItem(4, monitor, monitor_height);
    const int x = at.x != kKeep ? at.x : monitor_left + (monitor_width - box.width) / 2;
    const int y = at.y != kKeep ? at.y : monitor_top + (monitor_height - box.height) / 2;
    platform::move_frame(frame, x, y);
  }

  HighestSlotUpdate();
  const WindowLayerHooks& hooks = window_layer_hooks();
  if (dialog > 0 && hooks.combined_attach) hooks.combined_attach(n, dialog);

  if ((flags & window_flag::hidden) == 0) {
    if (!inside && (flags & window_flag::maximised) != 0) {
      platform::set_frame_state(frame, kStateMaximised);
    } else {
      platform::show_frame(frame);
    }
    platform::raise_frame(frame);
    platform::activate_frame(frame);
    platform::focus_client(slot.client);
    WindowFocusActivate(frame);
  }
  if (slot.statusBar != platform::Handle::none) detail::status_bar_layout(n);

  number = n;
  slot.flags = flags;
  WindowSetCurrent(n);
  if (dialog > 0 && hooks.dialog_select) hooks.dialog_select(dialog);
  return status;
}

}  // namespace

int window_parent(int n) { return in_range(n) ? child_links()[static_cast<std::size_t>(n)].parent : -1; }
bool window_inside_parent(int n) { return window_parent(n) >= 0; }

void child_relation(int n, int& is_child, int& parent) {
  const int p = window_parent(n);
  is_child = p >= 0 ? 1 : 0;
  parent = p >= 0 ? p : 0;
}

platform::Handle child_frame_create(const ChildFrameSpec& spec) {
  if (spec.window < 1 || spec.window >= kWindowCount) return platform::Handle::none;
  const bool inside = spec.kind == platform::FrameKind::inside;
  platform::ChildFrameOptions options;
  options.kind = spec.kind;
  options.caption = spec.caption;
  options.parent = in_range(spec.parent) ? window_slot(spec.parent).frame : platform::Handle::none;
  options.frame =
      detail::frame_options_of(spec.flags, spec.title, spec.client_width, spec.client_height, spec.background);
  const platform::Handle frame = platform::create_child_frame(options);
  const platform::Handle client = platform::frame_client(frame);
  if (frame == platform::Handle::none || client == platform::Handle::none) {
    platform::destroy_frame(frame);
    return platform::Handle::none;
  }

  WindowSlot& slot = window_slot(spec.window);
  slot = WindowSlot{};
  slot.frame = frame;
  slot.client = client;
  detail::class_icon_apply(frame);
  window_cursor_apply(spec.window);
  // The window to activate when this one closes: the dialog that had the focus last while it
  // is shown (the frame of the window it is combined with), else the frame whose client had it.
  slot.returnFocus = window_table().lastFocused;
  if (modal_hooks().dialog_owner != nullptr) {
    if (const platform::Handle dialog = modal_hooks().dialog_owner(); platform::is_live(dialog)) slot.returnFocus = dialog;
  }
  slot.backgroundColour = spec.background;
  // The status bar's grip room follows the flags from the first layout on.
  slot.flags = spec.flags;
  slot.restoreRect = {-999, 0, 0, 0};
  ChildLink& link = child_links()[static_cast<std::size_t>(spec.window)];
  link = ChildLink{};
  if (inside) link.parent = spec.parent;
  if (spec.kind == platform::FrameKind::owned && options.parent != platform::Handle::none) link.owner = spec.parent;
  // The slot is in use from here on: the toolbars built now and the menu put on afterwards
  // look the window up by its number.
  HighestSlotUpdate();

  const WindowLayerHooks& hooks = window_layer_hooks();
  for (int position = 0; position < 4; ++position) {
    const int resource = spec.toolbars[static_cast<std::size_t>(position)];
    if (resource == 0 || hooks.toolbar_create == nullptr) continue;
    int width = 0;
    int height = 0;
    hooks.toolbar_create(spec.window, position, resource, width, height);
    slot.toolbarWidths[static_cast<std::size_t>(position)] = width;
    slot.toolbarHeights[static_cast<std::size_t>(position)] = height;
  }
  detail::status_bar_attach(slot);
  return frame;
}

void WindowOpenChild(int& number, const WindowOpenChildArgs& args) {
  const CurrentWindow before = current_window();
  const int status = ChildWindowCreate(number, args);
  if (number < 0) current_window() = before;
  if (status != 0) services::ErrorReport(status, "WindowOpenChild");
}

void WindowCloseTree(int n) {
  if (n < 1 || n >= kWindowCount) return;
  WindowSlot& slot = window_slot(n);
  if (slot.frame == platform::Handle::none) return;
  // A split window's panes, then whatever lies inside this window or is owned through it.
  if (slot.kind == window_kind::split) split_window_close_panes(n);
  for (int k = 1; k < kWindowCount; ++k) {
    if (k == n || window_slot(k).frame == platform::Handle::none) continue;
    const ChildLink& link = child_links()[static_cast<std::size_t>(k)];
    if (link.parent == n || link.owner == n) WindowCloseTree(k);
  }
  const platform::Handle frame = slot.frame;
  for (int k = 0; k < kWindowCount; ++k) {
    WindowSlot& other = window_slot(k);
    if (k != n && other.returnFocus == frame) other.returnFocus = slot.returnFocus;
  }
  // Nothing draws on its image any more; its menus and toolbars go, and the layers above
  // release their records and item data of it.
  graphics::DrawableWindowClosing(n);
  detail::menus_window_destroyed(n);
  if (const auto hook = window_layer_hooks().window_destroyed) hook(n);
  if (slot.kind == window_kind::grid_editor && grid_editor_destroyed() != nullptr) grid_editor_destroyed()(n);
  WindowTableState& table = window_table();
  if (table.lastFocused == frame) table.lastFocused = window_slot(0).frame;
  platform::destroy_frame(frame);
  slot = WindowSlot{};
  event_queue().closeRequested[static_cast<std::size_t>(n)] = false;
  child_links()[static_cast<std::size_t>(n)] = ChildLink{};
}

void ChildWindowWaitClose() {
  const int window = current_window().number;
  for (;;) {
    // A window that went some other way has nothing left to wait for.
    if (window < 1 || WindowExists(window) == 0) return;
    // A request made before the wait began, or taken by a loop that handed it back.
    if (event_queue().closeRequested[static_cast<std::size_t>(window)]) break;
    int kind = 0;
    ToolkitEvent event;
    EventWait(kind, event);
    if (kind == kind::close && event.window == window) break;
  }
  WindowCloseChild(window);
}

void WindowCloseChild(int number) {
  if (number < 1 || number > window_table().highest || window_slot(number).frame == platform::Handle::none) {
    services::ErrorReport(status::kInvalidWindow, "WindowCloseChild");
    return;
  }
  const int split = split_of_pane(number);
  // With a split, the panes go and the split window stays.
  const platform::Handle active = platform::active_frame();
  const platform::Handle focused = platform::focused_client();
  bool held = false;
  if (split >= 0) {
    const SplitWindowRecord* record = split_record(split);
    held = holds_focus(record->pane1, active, focused) || holds_focus(record->pane2, active, focused);
  } else {
    held = holds_focus(number, active, focused);
  }
  const platform::Handle back = window_slot(number).returnFocus;
  const int current = current_window().number;

  if (split >= 0) {
    split_window_close_panes(split);
  } else {
    WindowCloseTree(number);
  }
  HighestSlotUpdate();

  if (in_range(current) && window_slot(current).frame == platform::Handle::none) {
    window_slot(current).flags = -1;
    if (WindowExists(0) != 0) {
      WindowSetCurrent(0);
    } else {
      current_window() = CurrentWindow{};
    }
  }
  EditorBuffersFree(number);
  if (held) give_focus_back(back);
}

void child_window_move_size(int n, std::optional<int> width, std::optional<int> height,
                            std::optional<int> x, std::optional<int> y, std::optional<int> state) {
  const int p = window_parent(n);
  if (WindowExists(n) == 0 || WindowExists(p) == 0) return;
  WindowSlot& slot = window_slot(n);
  const platform::Point parent_client = platform::client_size(window_slot(p).client);
  const int split = split_of_pane(n);
  if (split >= 0) {
    // A pane moves its bar: only its extent along the split axis counts.
    const SplitWindowRecord* record = split_record(split);
    const bool across = (record->splitFlags & split_flag::horizontal) != 0;
    const std::optional<int>& extent = across ? height : width;
    if (detail::given(extent)) split_pane_extent(n, units_to_pixel_size(*extent, across ? parent_client.y : parent_client.x));
  } else {
    platform::Rect r = platform::frame_geometry(slot.frame);
    const platform::Point client = platform::client_size(slot.client);
    const int extra_width = r.width - client.x;
    const int extra_height = r.height - client.y;
    int client_width = client.x;
    int client_height = client.y;
    if (detail::given(x)) r.x = units_to_pixel_position(*x, parent_client.x);
    if (detail::given(y)) r.y = units_to_pixel_position(*y, parent_client.y);
    if (slot.kind != window_kind::combined) {
      if (detail::given(width)) client_width = units_to_pixel_size(*width, parent_client.x);
      if (detail::given(height)) client_height = units_to_pixel_size(*height, parent_client.y);
    }
    r.width = std::max(0, client_width) + extra_width;
    r.height = std::max(0, client_height) + extra_height;
    platform::set_frame_geometry(slot.frame, r);
    // Inside a parent there is no minimised or maximised state: 0 and 2 show it normally.
    const int wanted = state.value_or(-1);
    if (wanted == kStateHidden) {
      platform::hide_frame(slot.frame);
    } else if (wanted >= kStateMinimised && wanted <= kStateMaximised) {
      platform::show_frame(slot.frame);
    }
  }
  const platform::Point size = platform::client_size(slot.client);
  GrWindowResized(n, size.x, size.y);
}

BitmapViewerRemove& bitmap_viewer_remove() { return detail::layer_state().links_above.bitmap_viewer_remove; }

namespace {

// What an editor or grid editor put on its window goes: its menu with the attached texts, its
// keys and its own toolbar; the status bar goes back to one empty pane, the title saved at the
// conversion comes back, and the window is laid out afresh for its client size.
void editor_parts_remove(int n, std::string_view title, bool own_toolbar) {
  WindowSlot& slot = window_slot(n);
  detail::WindowMenus& wm = detail::window_menus(n);
  MenuItemDataFree(wm.bar, n);
  wm.bar.clear();
  wm.help.clear();
  wm.accelerators.clear();
  wm.number = 0;
  slot.menu = slot.accelerators = slot.menuHelp = 0;
  platform::set_menu_bar(slot.frame, {});
  platform::set_shortcuts(slot.frame, {});
  // The editor's toolbar stands at the top; a toolbar of the window's own there stays.
  if (own_toolbar && wm.toolbars[0].resource == 0) platform::remove_toolbar(slot.frame, 0);
  platform::set_client_shown(slot.client, true);
  platform::set_title(slot.frame, title);
  if (slot.statusBar != platform::Handle::none) {
    const std::array<int, 1> rest{-1};
    WindowStatusBarPanes(1, rest);
    WindowOutStatusBar(1, "", n);
  }
  platform::Message notice;
  notice.kind = platform::MessageKind::size;
  notice.target = slot.client;
  const platform::Point size = platform::client_size(slot.client);
  notice.width = size.x;
  notice.height = size.y;
  notice.state = platform::frame_state(slot.frame);
  notice.time_ms = platform::now_ms();
  notice.depth = platform::dispatch_depth();
  detail::message_sink(notice);
}

}  // namespace

int WindowContentRemove(int flags) {
  const int n = current_window().number;
  if (WindowExists(n) == 0) return status::kInvalidWindow;
  WindowSlot& slot = window_slot(n);
  switch (slot.kind) {
    case window_kind::combined: {
      if (const auto remove = window_layer_hooks().combined_remove) remove(n);
      // The sizing border and maximise box a fixed-size dialog took away, as flags ask.
      const bool sizable = (flags & window_flag::fixed_size) == 0;
      const bool maximise_box = (flags & window_flag::maximise_box) != 0;
      slot.flags = (slot.flags & ~window_flag::fixed_size) | (sizable ? 0 : window_flag::fixed_size);
      if (maximise_box) slot.flags |= window_flag::maximise_box;
      if (!window_inside_parent(n)) {
        platform::set_frame_sizing(slot.frame, sizable, maximise_box || platform::frame_has_maximise_box(slot.frame));
      }
      detail::status_bar_layout(n);
      return 0;
    }
    case window_kind::split: {
      const SplitWindowRecord* record = split_record(n);
      if (record != nullptr) WindowCloseChild(record->pane1);
      return 0;
    }
    case window_kind::grid_editor: {
      const std::string title = slot.record != nullptr ? static_cast<GridEditorRecord*>(slot.record)->windowTitle
                                                       : platform::title(slot.frame);
      // The grid layer takes its grid, its record and its modal hold off the window.
      if (grid_editor_destroyed() != nullptr) grid_editor_destroyed()(n);
      slot.kind = window_kind::plain;
      slot.record = nullptr;
      editor_parts_remove(n, title, true);
      return 0;
    }
    case window_kind::editor: {
      std::string title = platform::title(slot.frame);
      if (editor_hooks().remove != nullptr) title = editor_hooks().remove(n);
      slot.kind = window_kind::plain;
      slot.record = nullptr;
      editor_parts_remove(n, title, false);
      return 0;
    }
    case window_kind::bitmap_viewer:
      if (bitmap_viewer_remove() != nullptr) bitmap_viewer_remove()(n);
      slot.kind = window_kind::plain;
      slot.record = nullptr;
      platform::set_client_shown(slot.client, true);
      return 0;
    default:
      return status::kNotSpecialWindow;
  }
}

void child_windows_reset() {
  split_windows_reset();
  child_links().fill(ChildLink{});
}

}  // namespace windows
