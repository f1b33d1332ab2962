// Split windows: splitting, the pane layout, the bar, and the check before a split closes.
//
// Along the split axis the client area of the split window holds pane 1's frame from 0, the bar
// (thickness t) right after it and pane 2's frame from there to the far edge; across the axis
// all three span the client area. A pane's frame is its client plus what its frame adds along
// the axis (caption, status bar, toolbars): measured, not assumed.
//
// Pane menus: each pane's menu is loaded with its keys and help texts into the pane's slot and
// shown on the nearest frame of its own above the panes: the outermost split around them, or,
// for a split inside another window, the window of its own that holds it (a frame inside
// another shows no menu bar). Pane 1's shows from the split on, then the menu of the pane that
// gets the focus, or the nearest menu above it. That frame's menu commands and keys go to the
// pane whose menu it shows. Editor and grid editor panes show their own menus (their layers do
// that, for the splits they name).

#include "windows/split_windows.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "internal.h"
#include "menus_internal.h"
#include "platform/menus.h"
#include "services/errors.h"
#include "services/fixed_text.h"
#include "services/statuses.h"
#include "state.h"
#include "windows/child_windows.h"
#include "windows/editor_hooks.h"
#include "windows/events.h"
#include "windows/grid_editor.h"
#include "windows/menus.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"
#include "windows/window_units.h"

namespace windows {

namespace status = services::status;

namespace {


std::array<std::unique_ptr<SplitWindowRecord>, kWindowCount>& split_records() { return detail::layer_state().splits; }

bool across(const SplitWindowRecord& r) { return (r.splitFlags & split_flag::horizontal) != 0; }
int axis_of(const SplitWindowRecord& r) { return across(r) ? 1 : 0; }

int along(const platform::Rect& r, bool is_across) { return is_across ? r.height : r.width; }
int along(const platform::Point& p, bool is_across) { return is_across ? p.y : p.x; }

// What a pane's frame adds to its client along the axis.
int frame_overhead(int pane, bool is_across) {
  const WindowSlot& slot = window_slot(pane);
  return std::max(0, along(platform::frame_geometry(slot.frame), is_across) -
                         along(platform::client_size(slot.client), is_across));
}

int frame_extent(int pane, bool is_across) {
  return along(platform::frame_geometry(window_slot(pane).frame), is_across);
}

int client_extent(int pane, bool is_across) {
  return along(platform::client_size(window_slot(pane).client), is_across);
}

// A pane's frame extent as the layout keeps it: a fixed pane's own extent with what its frame
// adds now (the frame itself may have been squeezed by a narrower window), any other pane's
// frame as it stands.
int kept_frame_extent(const SplitWindowRecord& r, int which) {
  const bool is_across = across(r);
  const int pane = which == 1 ? r.pane1 : r.pane2;
  const int own = which == 1 ? r.pane1Fixed : r.pane2Fixed;
  if (own >= 0) return own + frame_overhead(pane, is_across);
  return frame_extent(pane, is_across);
}

// Pane 1's frame ends at `first` (clamped into the client area), the bar follows, pane 2 takes
// the rest up to the far edge.
void place(SplitWindowRecord& r, int first) {
  const bool is_across = across(r);
  const platform::Point client = platform::client_size(window_slot(r.parent).client);
  const int extent = along(client, is_across);
  const int cross = is_across ? client.x : client.y;
  const int t = platform::splitter_thickness();
  const int wanted = first;
  // The panes' minimums, pane 1's first where the room holds only one.
  if (r.pane2Minimum > 0) first = std::min(first, extent - t - r.pane2Minimum - frame_overhead(r.pane2, is_across));
  if (r.pane1Minimum > 0) first = std::max(first, r.pane1Minimum + frame_overhead(r.pane1, is_across));
  first = std::clamp(first, 0, std::max(0, extent - t));
  r.pane1Wanted = first != wanted ? wanted : -1;
  r.pane2Wanted = first != wanted ? extent - t - wanted : -1;
  const int second_start = first + t;
  const int second = std::max(0, extent - second_start);
  const auto rect = [&](int start, int length) {
    return is_across ? platform::Rect{0, start, cross, length} : platform::Rect{start, 0, length, cross};
  };
  platform::set_frame_geometry(window_slot(r.pane1).frame, rect(0, first));
  platform::set_splitter_geometry(r.splitter, rect(first, t));
  platform::set_frame_geometry(window_slot(r.pane2).frame, rect(second_start, second));
}

// The bars of every split, and the frames of the top-level ones, follow whether their panes
// are fixed: a nested split can change it.
void refresh_bars() {
  for (const auto& record : split_records()) {
    if (!record) continue;
    const int axis = axis_of(*record);
    platform::set_splitter_draggable(record->splitter,
                                     !PaneIsFixed(*record, 1, axis) && !PaneIsFixed(*record, 2, axis));
  }
  frame_limits_refresh();
}

int split_of_bar(platform::Splitter bar) {
  for (int n = 0; n < kWindowCount; ++n) {
    const auto& record = split_records()[static_cast<std::size_t>(n)];
    if (record && record->splitter == bar) return n;
  }
  return -1;
}

void bar_message(const platform::SplitterMessage& m) {
  const int n = split_of_bar(m.bar);
  if (n < 0) return;
  SplitWindowRecord& r = *split_records()[static_cast<std::size_t>(n)];
  switch (m.kind) {
    case platform::SplitterMessage::Kind::press: {
      // A press on the bar is a click on the split window's frame.
      EventMessage e;
      e.window = n;
      e.time = services::tick_31(m.time_ms);
      EventFromMessage(kind::frame_click, m.button, e);
      return;
    }
    case platform::SplitterMessage::Kind::drag_start: {
      const platform::Rect bar = platform::splitter_geometry(r.splitter);
      const platform::Point on_screen =
          platform::client_to_screen(window_slot(n).client, platform::Point{bar.x, bar.y});
      r.dragCoordinate = across(r) ? on_screen.x : on_screen.y;
      return;
    }
    case platform::SplitterMessage::Kind::moved:
      if (r.dragCoordinate != kNoDrag) split_bar_moved(n, m.position);
      return;
    case platform::SplitterMessage::Kind::drag_end:
      r.dragCoordinate = kNoDrag;
      return;
  }
}

void install() { platform::set_splitter_sink(bar_message); }

// Whether window n is a split that shows its panes' menus or lies in one.
bool pane_menus_in(int n) {
  if (const SplitWindowRecord* r = split_record(n); r != nullptr && r->ownPaneMenus) return true;
  for (int s = split_of_pane(n); s >= 0; s = split_of_pane(s)) {
    if (split_record(s)->ownPaneMenus) return true;
  }
  return false;
}

// The frame of window top shows the menu and keys of the window it shows.
void pane_menu_show(int top) {
  const int shown = menu_shown_window(top);
  detail::WindowMenus& wm = detail::window_menus(shown);
  platform::set_menu_bar(window_slot(top).frame, menu_entries(wm.bar));
  detail::menu_keys_refresh(shown);
}

// The nearest window of its own at or above window n.
int own_frame_window(int n) {
  while (window_inside_parent(n)) n = window_parent(n);
  return n;
}

// Window n (a pane) got the focus: the splits around it, and the window of its own that holds
// them, show its menu, or the nearest menu on the way up (a split window's own, or that
// window's). Editor and grid editor panes show theirs themselves.
void pane_menus_follow(int n) {
  if (split_of_pane(n) < 0 || !pane_menus_in(n)) return;
  const int kind = window_slot(n).kind;
  if (kind == window_kind::editor || kind == window_kind::grid_editor) return;
  std::vector<int> path{n};
  for (int s = split_of_pane(n); s >= 0; s = split_of_pane(s)) path.push_back(s);
  if (const int host = own_frame_window(path.back()); host != path.back()) path.push_back(host);
  const int top = path.back();
  const int before = menu_shown_window(top);
  bool editor_shown = false;
  std::size_t found = path.size();
  for (std::size_t j = 0; j < path.size() && found == path.size(); ++j) {
    if (detail::window_menus(path[j]).number != 0) found = j;
  }
  for (std::size_t i = 1; i < path.size(); ++i) {
    if (SplitWindowRecord* r = split_record(path[i])) {
      editor_shown = editor_shown || r->menuOwner > 0;
      r->menuOwner = -1;
    }
    detail::window_menus(path[i]).menuPane = found < i ? path[i - 1] : -1;
  }
  if (editor_shown || menu_shown_window(top) != before) pane_menu_show(top);
}

struct PaneDialog {
  int id = 0;  // 0: none (or its probe failed)
  int width = 0;
  int height = 0;
  bool resizable = true;
};

// The body of WindowSplit.
int SplitWindowCreate(std::array<int, 2>& panes, const WindowSplitArgs& a) {
  panes = {-1, -1};
  const int n = current_window().number;
  if (WindowExists(n) == 0) return status::kInvalidWindow;
  WindowSlot& slot = window_slot(n);
  if (slot.kind == window_kind::combined) return status::kParentCombined;
  if (slot.kind != window_kind::plain) return status::kAlreadyConverted;
  for (int k = 1; k < kWindowCount; ++k) {
    if (window_slot(k).frame != platform::Handle::none && window_parent(k) == n) return status::kInsideWindowsExist;
  }
  const bool had_focus = platform::focused_client() == slot.client;
  const int first = FreeSlotFind();
  int second = -1;
  for (int k = first + 1; first > 0 && k < kWindowCount && second < 0; ++k) {
    if (window_slot(k).frame == platform::Handle::none) second = k;
  }
  if (first < 0 || second < 0) return status::kTooManyWindows;

  auto record = std::make_unique<SplitWindowRecord>();
  SplitWindowRecord& r = *record;
  r.parent = n;
  r.pane1 = first;
  r.pane2 = second;
  r.splitFlags = a.flags.value_or(0);
  const std::array<int, 2> pane_flags = a.paneFlags.value_or(std::array<int, 2>{0, 0});
  r.pane1Flags = pane_flags[0];
  r.pane2Flags = pane_flags[1];
  const platform::Point frame_size = platform::frame_inner_size(slot.frame);
  r.parentWidth = frame_size.x;
  r.parentHeight = frame_size.y;
  const bool is_across = across(r);
  const platform::Point client = platform::client_size(slot.client);
  const int extent = along(client, is_across);
  const int size = a.size.value_or(-1);
  int sized = size < 0 ? -1 : units_to_pixel_size(size, extent);

  // Dialogs to combine with the panes set the size; a pane whose dialog fails opens without.
  int status = 0;
  std::array<PaneDialog, 2> dialogs{};
  const std::array<int, 2> dialog_ids = a.dialogs.value_or(std::array<int, 2>{0, 0});
  const WindowLayerHooks& hooks = window_layer_hooks();
  for (std::size_t i = 0; i < 2; ++i) {
    if (dialog_ids[i] <= 0) continue;
    PaneDialog& d = dialogs[i];
    const int probe = detail::combined_dialog_probe(dialog_ids[i], d.width, d.height, d.resizable);
    if (probe != 0) {
      status = probe;
      d = PaneDialog{};
    } else {
      d.id = dialog_ids[i];
    }
  }
  const bool has1 = dialogs[0].id != 0;
  const bool has2 = dialogs[1].id != 0;
  const bool fixed1 = has1 && !dialogs[0].resizable;
  const bool fixed2 = has2 && !dialogs[1].resizable;
  if (has1) sized = is_across ? dialogs[0].height : dialogs[0].width;
  if (has2 && (!has1 || (fixed2 && !fixed1))) sized = is_across ? dialogs[1].height : dialogs[1].width;
  if (fixed1) {
    r.pane1Flags |= pane_flag::fixed;
    r.splitFlags &= ~(split_flag::proportional | split_flag::second_sized);
  }
  // A fixed dialog in pane 2 fixes that pane unless pane 1's is fixed too.
  if (fixed2 && !fixed1) {
    r.pane2Flags |= pane_flag::fixed;
    r.splitFlags &= ~split_flag::proportional;
  }
  const bool second_sized = (r.splitFlags & split_flag::second_sized) != 0 || (fixed2 && !fixed1) || (has2 && !has1);

  // The panes: inside the split window's client, placed below.
  const auto toolbars = a.toolbars.value_or(std::array<std::array<int, 4>, 2>{});
  const auto titles = a.titles.value_or(std::array<std::string_view, 2>{});
  const auto backgrounds = a.backgroundColours.value_or(std::array<int, 2>{-1, -1});
  for (std::size_t i = 0; i < 2; ++i) {
    const int flags = i == 0 ? r.pane1Flags : r.pane2Flags;
    ChildFrameSpec spec;
    spec.window = i == 0 ? first : second;
    spec.parent = n;
    spec.kind = platform::FrameKind::inside;
    spec.caption = (flags & pane_flag::no_caption) == 0;
    spec.flags = (flags & pane_flag::status_bar) != 0 ? window_flag::status_bar : 0;
    const std::string title(services::trimmed(titles[i]));
    spec.title = title;
    spec.background = backgrounds[i];
    spec.toolbars = toolbars[i];
    if (child_frame_create(spec) == platform::Handle::none) {
      if (i == 1) WindowCloseTree(first);
      HighestSlotUpdate();
      return status::kWindowCreationFailed;
    }
  }
  r.splitter = platform::create_splitter(slot.client, is_across);
  if (r.splitter == platform::Splitter::none) {
    WindowCloseTree(first);
    WindowCloseTree(second);
    HighestSlotUpdate();
    return status::kWindowCreationFailed;
  }
  HighestSlotUpdate();

  slot.kind = window_kind::split;
  slot.record = record.get();
  split_records()[static_cast<std::size_t>(n)] = std::move(record);

  // The panes' menus, with their keys and help texts; pane 1's shows on the nearest frame of
  // its own above.
  const std::array<int, 2> menus = a.menus.value_or(std::array<int, 2>{0, 0});
  r.ownPaneMenus = menus[0] != 0 || menus[1] != 0;
  for (std::size_t i = 0; i < 2; ++i) {
    if (menus[i] == 0) continue;
    const int pane = i == 0 ? first : second;
    if (hooks.menu_load != nullptr && hooks.menu_load(pane, menus[i]) == 0) {
      WindowSlot& p = window_slot(pane);
      p.menu = p.accelerators = p.menuHelp = menus[i];
    } else {
      status = status::kMenuOrToolbarMissing;
    }
  }
  if (r.ownPaneMenus) pane_menus_follow(first);

  // The sized pane first, the other one beyond the bar; an even split shares the room.
  const int t = platform::splitter_thickness();
  const int overhead1 = frame_overhead(first, is_across);
  const int overhead2 = frame_overhead(second, is_across);
  if (sized < 0) {
    const int space = std::max(0, extent - t - overhead1 - overhead2);
    place(r, space / 2 + overhead1);
  } else if (second_sized) {
    place(r, extent - t - (sized + overhead2));
  } else {
    place(r, sized + overhead1);
  }
  if (sized >= 0) {
    r.pane1Size = client_extent(first, is_across);
    r.pane2Size = client_extent(second, is_across);
  }
  // A fixed pane keeps the extent it was given, whatever room the window had for it.
  const auto own_extent = [&](std::size_t i, int placed) {
    if (dialogs[i].id != 0) return is_across ? dialogs[i].height : dialogs[i].width;
    const bool is_sized = sized >= 0 && (i == 1) == second_sized;
    return is_sized ? sized : placed;
  };
  if ((r.pane1Flags & pane_flag::fixed) != 0) r.pane1Fixed = own_extent(0, client_extent(first, is_across));
  if ((r.pane2Flags & pane_flag::fixed) != 0) r.pane2Fixed = own_extent(1, client_extent(second, is_across));
  refresh_bars();
  platform::raise_splitter(r.splitter);

  for (const int pane : {first, second}) {
    WindowSlot& p = window_slot(pane);
    platform::show_frame(p.frame);
    if (p.statusBar != platform::Handle::none) detail::status_bar_layout(pane);
  }
  for (std::size_t i = 0; i < 2; ++i) {
    if (dialogs[i].id != 0 && hooks.combined_attach) hooks.combined_attach(i == 0 ? first : second, dialogs[i].id);
  }
  for (const int pane : {first, second}) platform::refresh(window_slot(pane).client);
  if (had_focus) platform::focus_client(window_slot(first).client);
  r.focusFrame = window_slot(first).frame;

  window_slot(first).flags = r.splitFlags;
  window_slot(second).flags = r.splitFlags;
  panes = {first, second};
  WindowSetCurrent(first);
  const int dialog = has1 ? dialogs[0].id : dialogs[1].id;
  if (dialog != 0 && hooks.dialog_select) hooks.dialog_select(dialog);
  return status;
}

bool pane_may_close(int pane) {
  WindowSlot& slot = window_slot(pane);
  if (slot.frame == platform::Handle::none || slot.record == nullptr) return true;
  switch (slot.kind) {
    case window_kind::editor:
      return editor_hooks().pane_may_close == nullptr || editor_hooks().pane_may_close(pane);
    case window_kind::grid_editor: {
      auto& grid = *static_cast<GridEditorRecord*>(slot.record);
      if (grid.unsaved() != 1 || grid.saveEnabled == 0) return true;
      int answer = 1;
      GridEditorSaveChangesPrompt(pane, grid.unsaved(), answer, grid);
      return answer == 1;
    }
    case window_kind::split:
      return SplitPanesMayClose(pane);
    default:
      return true;
  }
}

}  // namespace

SplitWindowRecord* split_record(int n) {
  if (n < 0 || n >= kWindowCount) return nullptr;
  if (window_slot(n).kind != window_kind::split) return nullptr;
  return split_records()[static_cast<std::size_t>(n)].get();
}

int split_of_pane(int n) {
  if (n < 1 || n >= kWindowCount) return -1;
  for (int s = 0; s < kWindowCount; ++s) {
    const auto& record = split_records()[static_cast<std::size_t>(s)];
    if (record && (record->pane1 == n || record->pane2 == n)) return s;
  }
  return -1;
}

void WindowSplit(std::array<int, 2>& panes, const WindowSplitArgs& args) {
  install();
  const CurrentWindow before = current_window();
  const int status = SplitWindowCreate(panes, args);
  if (panes[0] < 0) current_window() = before;
  if (status != 0) services::ErrorReport(status, "WindowSplit");
}

bool PaneIsFixed(const SplitWindowRecord& record, int pane, int axis) {
  const int flags = pane == 1 ? record.pane1Flags : record.pane2Flags;
  if (axis == axis_of(record) && (flags & pane_flag::fixed) != 0) return true;
  const SplitWindowRecord* inner = split_record(pane == 1 ? record.pane1 : record.pane2);
  if (inner == nullptr) return false;
  if (axis == axis_of(*inner)) {
    return (inner->splitFlags & split_flag::proportional) == 0 && PaneIsFixed(*inner, 1, axis) &&
           PaneIsFixed(*inner, 2, axis);
  }
  return PaneIsFixed(*inner, 1, axis) || PaneIsFixed(*inner, 2, axis);
}

bool SplitPanesMayClose(int n) {
  const SplitWindowRecord* r = split_record(n);
  if (r == nullptr) return true;
  return pane_may_close(r->pane1) && pane_may_close(r->pane2);
}

void split_panes_layout(int n) {
  SplitWindowRecord* r = split_record(n);
  if (r == nullptr) return;
  const bool is_across = across(*r);
  const int extent = along(platform::client_size(window_slot(n).client), is_across);
  const int t = platform::splitter_thickness();
  int first = 0;
  if ((r->splitFlags & split_flag::proportional) != 0) {
    const int overhead1 = frame_overhead(r->pane1, is_across);
    const int overhead2 = frame_overhead(r->pane2, is_across);
    const std::int64_t space = std::max(0, extent - t - overhead1 - overhead2);
    std::int64_t weight1 = std::max(0, r->pane1Size);
    std::int64_t weight2 = std::max(0, r->pane2Size);
    if (weight1 + weight2 == 0) weight1 = weight2 = 1;
    first = static_cast<int>(space * weight1 / (weight1 + weight2)) + overhead1;
  } else if ((r->splitFlags & split_flag::second_sized) != 0 || PaneIsFixed(*r, 2, axis_of(*r))) {
    const bool squeezed = r->pane2Fixed < 0 && r->pane2Wanted >= 0;
    first = extent - t - (squeezed ? r->pane2Wanted : kept_frame_extent(*r, 2));
  } else {
    const bool squeezed = r->pane1Fixed < 0 && r->pane1Wanted >= 0;
    first = squeezed ? r->pane1Wanted : kept_frame_extent(*r, 1);
  }
  place(*r, first);
}

void split_bar_moved(int n, int position) {
  SplitWindowRecord* r = split_record(n);
  if (r == nullptr) return;
  place(*r, position);
  // The bar stands where the user (or the program) put it, minimums and all.
  r->pane1Wanted = r->pane2Wanted = -1;
  const bool is_across = across(*r);
  r->pane1Size = client_extent(r->pane1, is_across);
  r->pane2Size = client_extent(r->pane2, is_across);
}

void WindowPaneMinimum(int n, int extent) {
  const int s = split_of_pane(n);
  SplitWindowRecord* r = split_record(s);
  if (r == nullptr) return;
  (n == r->pane1 ? r->pane1Minimum : r->pane2Minimum) = std::max(0, extent);
  r->pane1Wanted = r->pane2Wanted = -1;
  split_panes_layout(s);
}

void split_pane_extent(int n, int extent) {
  const int s = split_of_pane(n);
  SplitWindowRecord* r = split_record(s);
  if (r == nullptr) return;
  const bool is_across = across(*r);
  // Sized by the program, a fixed pane takes the new extent as its own.
  if (n == r->pane1 && r->pane1Fixed >= 0) r->pane1Fixed = std::max(0, extent);
  if (n == r->pane2 && r->pane2Fixed >= 0) r->pane2Fixed = std::max(0, extent);
  const int frame = std::max(0, extent) + frame_overhead(n, is_across);
  int position = frame;
  if (n == r->pane2) {
    const int full = along(platform::client_size(window_slot(s).client), is_across);
    position = full - platform::splitter_thickness() - frame;
  }
  // The bar's move lays the panes out, as a drag would.
  split_bar_moved(s, position);
}

void split_focus_follow(int n) {
  if (const SplitWindowRecord* r = split_record(n)) {
    platform::Handle to = r->focusFrame;
    if (!platform::is_live(to)) to = window_slot(r->pane1).frame;
    platform::focus_client(to);
    return;
  }
  int child = n;
  for (int s = split_of_pane(child); s >= 0; child = s, s = split_of_pane(s)) {
    split_record(s)->focusFrame = window_slot(child).frame;
  }
  pane_menus_follow(n);
}

int menu_frame_window(int n) {
  if (!pane_menus_in(n)) return n;
  int top = n;
  for (int s = split_of_pane(n); s >= 0; s = split_of_pane(s)) top = s;
  return own_frame_window(top);
}

int menu_shown_window(int n) {
  int w = n;
  // Each step goes into a window inside the last: the walk ends.
  for (int via = detail::window_menus(w).menuPane; via >= 0 && WindowExists(via) != 0;
       via = detail::window_menus(w).menuPane) {
    w = via;
  }
  return w;
}

void split_own_menu_show(int n) {
  if (SplitWindowRecord* r = split_record(n)) r->menuOwner = -1;
  detail::menu_bar_refresh(n);
  detail::menu_keys_refresh(n);
}

void split_window_close_panes(int n) {
  SplitWindowRecord* r = split_record(n);
  if (r == nullptr) return;
  std::unique_ptr<SplitWindowRecord> record = std::move(split_records()[static_cast<std::size_t>(n)]);
  WindowSlot& slot = window_slot(n);
  slot.kind = window_kind::plain;
  slot.record = nullptr;
  platform::destroy_splitter(record->splitter);
  WindowCloseTree(record->pane1);
  WindowCloseTree(record->pane2);
  detail::window_menus(n).menuPane = -1;
  // A grid editor pane's menu and keys go with the pane: the window's own come back.
  if (record->paneMenus) {
    detail::menu_bar_refresh(n);
    detail::menu_keys_refresh(n);
  }
  // So do the panes' menus; splits around the window that showed one of them through it, and
  // the window of its own that holds them, show the window's own, or their own when it has
  // none.
  if (record->ownPaneMenus) {
    const bool own = detail::window_menus(n).number != 0;
    int top = n;
    for (int child = n, s = split_of_pane(n); s >= 0; child = s, s = split_of_pane(s)) {
      int& via = detail::window_menus(s).menuPane;
      if ((!own && via == child) || !pane_menus_in(s)) via = -1;
      top = s;
    }
    if (const int host = own_frame_window(top); host != top) {
      int& via = detail::window_menus(host).menuPane;
      if ((!own && via == top) || !pane_menus_in(top)) via = -1;
      top = host;
    }
    pane_menu_show(top);
  }
  HighestSlotUpdate();
  refresh_bars();
}

void split_windows_reset() {
  for (auto& record : split_records()) {
    if (record) platform::destroy_splitter(record->splitter);
    record.reset();
  }
}

}  // namespace windows
