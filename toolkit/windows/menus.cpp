// Menus of toolkit windows: loading, item operations, the floating menu, and the frame
// procedure's rows for commands, menu help texts and menu loops.

#include "windows/menus.h"

#include <algorithm>
#include <cstdint>

#include "internal.h"
#include "menus_internal.h"
#include "services/errors.h"
#include "services/fixed_text.h"
#include "services/os_services.h"
#include "services/statuses.h"
#include "state.h"
#include "windows/child_windows.h"
#include "windows/editor_hooks.h"
#include "windows/grid_editor.h"
#include "windows/events.h"
#include "windows/split_windows.h"
#include "windows/system_info.h"
#include "windows/toolbars.h"
#include "windows/window_table.h"
#include "windows/window_units.h"

namespace windows {

namespace status = services::status;

namespace {

template <class F>
void for_each_item(std::vector<MenuItem>& items, const F& f) {
  for (MenuItem& item : items) {
    f(item);
    if (item.popup) for_each_item(item.items, f);
  }
}

// The text of a window-menu item as a floating menu shows it: without its accelerator part.
std::string without_accelerator(const std::string& text) {
  std::size_t cut = text.find('\b');
  if (cut == std::string::npos) cut = text.find('\t');
  return cut == std::string::npos ? text : text.substr(0, cut);
}

// Copies text and state of the window menu's items into the floating items with their ids.
void FloatingMenuTexts(std::vector<MenuItem>& floating, std::vector<MenuItem>& window_menu) {
  for_each_item(floating, [&](MenuItem& item) {
    if (item.separator || item.command == 0) return;
    const MenuItem* twin = detail::menu_item_find(window_menu, item.command);
    if (twin == nullptr) return;
    item.text = without_accelerator(twin->text);
    item.grey = twin->grey;
    item.checked = twin->checked;
  });
}

// The menu the item operations act on: the floating menu under the floating flag (none
// unless one is shown), else the menu window's, else window 0's.
std::vector<MenuItem>* operated_menu(int& window) {
  detail::MenuState& s = detail::menu_state();
  if (s.floating_flag) {
    window = -1;
    return s.floating_shown ? &s.floating_items : nullptr;
  }
  window = s.menu_window;
  if (detail::window_menus(window).bar.empty()) window = 0;
  return &detail::window_menus(window).bar;
}

// Items of a menu (through its sub-menus) carrying an attached help text.
int attached_texts(const std::vector<MenuItem>& items) {
  int n = 0;
  for (const MenuItem& item : items) {
    if (!item.help.empty()) ++n;
    if (item.popup) n += attached_texts(item.items);
  }
  return n;
}

// The count of items with attached texts of window n's menu, or of the floating menu (-1).
int& help_count(int window) {
  detail::MenuState& s = detail::menu_state();
  return window < 0 ? s.floating_help_count : detail::window_menus(window).helpCount;
}

int report(int status, std::string_view routine) {
  if (status != 0) services::ErrorReport(status, routine);
  return status;
}

int clamp_to(int v, int low, int size) {
  if (size <= 0) return low;
  return std::clamp(v, low, low + size - 1);
}

}  // namespace

namespace detail {

int ToolbarState::find(int command) const {
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] == command && command != 0) return static_cast<int>(i);
  }
  return -1;
}

bool WindowMenus::has_toolbar() const {
  return std::any_of(toolbars.begin(), toolbars.end(),
                     [](const ToolbarState& t) { return t.resource != 0; });
}

MenuState& menu_state() { return layer_state().menus; }

WindowMenus& window_menus(int window) {
  return menu_state().windows[static_cast<std::size_t>(std::clamp(window, 0, kWindowCount - 1))];
}

void menu_window_follow(int window) {
  if (window >= 0 && window < kWindowCount) menu_state().menu_window = window;
}

namespace {

// The frame that shows window's menu: its own, or for a pane of splits showing their panes'
// menus that of the nearest window of its own above them while it shows that pane's (none
// while it shows another, or an editor pane's menu stands there).
platform::Handle menu_frame_of(int window) {
  const int top = menu_frame_window(window);
  const SplitWindowRecord* r = split_record(top);
  if (top == window && (r == nullptr || (!r->ownPaneMenus && window_menus(top).menuPane < 0)))
    return window_slot(window).frame;
  if (r != nullptr && r->menuOwner > 0) return platform::Handle::none;
  return menu_shown_window(top) == window || top == window ? window_slot(top).frame : platform::Handle::none;
}

}  // namespace

void menu_bar_refresh(int window) {
  if (WindowExists(window) == 0) return;
  const platform::Handle frame = menu_frame_of(window);
  if (frame == platform::Handle::none) return;
  const int shown = menu_shown_window(WindowNumberOfHandle(frame));
  platform::set_menu_bar(frame, menu_entries(window_menus(shown).bar));
}

void menu_keys_refresh(int window) {
  if (WindowExists(window) == 0) return;
  const platform::Handle frame = menu_frame_of(window);
  if (frame == platform::Handle::none) return;
  window = menu_shown_window(WindowNumberOfHandle(frame));
  std::vector<platform::Shortcut> keys;
  for (const Accelerator& a : window_menus(window).accelerators) {
    platform::Shortcut k;
    k.vk = a.key;
    k.modifiers.control = a.control;
    k.modifiers.shift = a.shift;
    k.modifiers.alt = a.alt;
    k.command = a.command;
    keys.push_back(k);
  }
  platform::set_shortcuts(frame, keys);
}

int menu_load(int window, int menu) {
  const MenuResource* resource = MenuResourceFind(menu);
  if (resource == nullptr) return status::kMenuOrToolbarMissing;
  WindowMenus& wm = window_menus(window);
  wm.number = menu;
  wm.bar = resource->bar;
  MenuDisabledToGrey(wm.bar);
  wm.help = resource->help;
  wm.accelerators = resource->accelerators;
  menu_bar_refresh(window);
  menu_keys_refresh(window);
  return 0;
}

void menus_window_destroyed(int window) {
  if (window < 0 || window >= kWindowCount) return;
  MenuState& s = menu_state();
  MenuItemDataFree(s.windows[static_cast<std::size_t>(window)].bar, window);
  s.windows[static_cast<std::size_t>(window)] = WindowMenus{};
  // A frame that showed a menu through it shows its own again (its slot may come back as
  // another window).
  for (WindowMenus& other : s.windows) {
    if (other.menuPane == window) other.menuPane = -1;
  }
  if (window == 0) {
    // The main window goes last: the menu operations start afresh with the next one.
    s.menu_window = 0;
    s.floating_flag = false;
    s.floating_loop = false;
  }
}

void menus_hooks_install() {
  WindowLayerHooks& hooks = window_layer_hooks();
  hooks.menu_load = menu_load;
  hooks.toolbar_create = toolbar_create;
  platform::set_tooltip_provider(toolbar_tooltip);
}

void client_command(int window, const platform::Message& m) {
  EventMessage e;
  e.window = window;
  e.time = services::tick_31(m.time_ms);
  e.word = m.command;
  EventFromMessage(kind::command, -1, e);
}

void frame_menu_message(int n, const platform::Message& m) {
  MenuState& s = menu_state();
  const platform::Handle bar = WindowStatusBar(n);
  const auto owner_of_loop = [&] {
    return s.floating_loop ? MenuOwnerWindow(s.menu_window) : MenuOwnerWindow(n);
  };
  const auto help_shown = [&](int owner) {
    return !window_menus(owner).help.empty() || window_menus(owner).helpCount > 0 ||
           (s.floating_shown && (!s.floating_help.empty() || s.floating_help_count > 0));
  };
  switch (m.kind) {
    case platform::MessageKind::command:
      client_command(n, m);
      return;
    case platform::MessageKind::menu_loop_enter:
      s.floating_loop = m.floating;
      if (bar != platform::Handle::none && help_shown(owner_of_loop())) {
        platform::set_status_bar_simple(bar, true, "");
      }
      return;
    case platform::MessageKind::menu_loop_exit:
      s.floating_loop = false;
      if (bar != platform::Handle::none) platform::set_status_bar_simple(bar, false, "");
      return;
    case platform::MessageKind::menu_select: {
      if (bar == platform::Handle::none) return;
      const int owner = owner_of_loop();
      if (!help_shown(owner)) return;
      // An attached text stands in place of the menu's help texts.
      std::vector<MenuItem>& items =
          s.floating_loop && s.floating_shown ? s.floating_items : window_menus(owner).bar;
      if (const MenuItem* item = menu_item_find(items, m.command); item != nullptr && !item->help.empty()) {
        platform::set_status_bar_simple(bar, true, item->help);
        return;
      }
      static const std::vector<MenuHelpText> none;
      const std::string text = menu_help_text(m.command, window_menus(owner).help,
                                              s.floating_shown ? s.floating_help : none,
                                              s.floating_shown && s.floating_help_first);
      platform::set_status_bar_simple(bar, true, text);
      return;
    }
    case platform::MessageKind::toolbar_context_menu: {
      EventMessage e;
      e.window = n;
      e.time = services::tick_31(m.time_ms);
      e.word = n;
      e.x = m.screen_x;
      e.y = m.screen_y;
      e.control = m.modifiers.control;
      e.shift = m.modifiers.shift;
      const int position = std::clamp(m.bar, 0, 4);
      e.control_id = window_menus(n).toolbars[static_cast<std::size_t>(position)].resource;
      EventFromMessage(301, m.command, e);
      return;
    }
    default:
      return;
  }
}

}  // namespace detail

void MenuDisabledToGrey(std::vector<MenuItem>& /*menu*/) {}

int MenuItemFind(std::vector<MenuItem>& menu, int command, std::vector<MenuItem>** holder) {
  std::vector<MenuItem>* in = nullptr;
  std::size_t index = 0;
  if (detail::menu_item_find(menu, command, &in, &index) == nullptr) return -1;
  if (holder != nullptr) *holder = in;
  return static_cast<int>(index);
}

int MenuOwnerWindow(int window) {
  // A window shows its own menu, or a split window the menu of one of its panes.
  return menu_shown_window(std::clamp(window, 0, kWindowCount - 1));
}

platform::Handle WindowStatusBar(int window) {
  // A window inside another without a status bar of its own (a pane) shows its menu texts in
  // the nearest one of the windows holding it.
  for (int n = window; WindowExists(n) != 0; n = window_parent(n)) {
    if (window_slot(n).statusBar != platform::Handle::none) return window_slot(n).statusBar;
  }
  return platform::Handle::none;
}

bool WindowHasMenuOrToolbar(int window) {
  const detail::WindowMenus& wm = detail::window_menus(window);
  return !wm.bar.empty() || wm.has_toolbar();
}

const std::vector<MenuItem>& window_menu(int window) { return detail::window_menus(window).bar; }
int menu_window() { return detail::menu_state().menu_window; }
bool menu_floating_flag() { return detail::menu_state().floating_flag; }

std::string menu_help_text(int command, const std::vector<MenuHelpText>& owner,
                           const std::vector<MenuHelpText>& floating, bool floating_first) {
  const std::vector<MenuHelpText>* blocks[2] = {&owner, &floating};
  if (floating_first) std::swap(blocks[0], blocks[1]);
  for (const std::vector<MenuHelpText>* block : blocks) {
    for (const MenuHelpText& record : *block) {
      // An id of 0 closes a block.
      if (record.command == 0) break;
      if (record.command == command) return record.text;
    }
  }
  return {};
}

std::vector<platform::MenuEntry> menu_entries(const std::vector<MenuItem>& items) {
  std::vector<platform::MenuEntry> out;
  out.reserve(items.size());
  for (const MenuItem& item : items) {
    platform::MenuEntry e;
    e.text = item.text;
    e.command = item.command;
    e.separator = item.separator;
    e.popup = item.popup;
    e.enabled = !item.grey;
    e.checked = item.checked;
    if (item.popup) e.items = menu_entries(item.items);
    out.push_back(std::move(e));
  }
  return out;
}

namespace {

// A menu item of the record converted from what a window's layer built.
MenuItem item_of(const platform::MenuEntry& e) {
  MenuItem item;
  item.text = e.text;
  item.command = e.command;
  item.separator = e.separator;
  item.popup = e.popup;
  item.grey = !e.enabled;
  item.checked = e.checked;
  for (const platform::MenuEntry& sub : e.items) item.items.push_back(item_of(sub));
  return item;
}

// Whether the window's own frame shows another window's menu holding the command: a state set
// there would change that menu's item.
bool frame_shows_other_item(int window, int command) {
  const int shown = menu_shown_window(window);
  return shown != window && detail::menu_item_find(detail::window_menus(shown).bar, command) != nullptr;
}

// Every item of the window's menu with the command takes the state.
void record_state(int window, int command, bool enabled, std::optional<bool> checked) {
  for_each_item(detail::window_menus(window).bar, [&](MenuItem& it) {
    if (it.separator || it.command != command) return;
    it.grey = !enabled;
    if (checked) it.checked = *checked;
  });
}

// Each frame that shows the window's menu with the command's item, for a state to show there.
template <typename Show>
void on_frames_showing(int window, int command, const Show& show) {
  const platform::Handle own = window_slot(window).frame;
  for (const platform::Handle frame : menu_frames_showing(window)) {
    if (frame == own && frame_shows_other_item(window, command)) continue;
    show(frame);
  }
}

// The state shown on the frames that show the window's menu and on its own buttons.
void show_state(int window, int command, bool enabled, bool checked) {
  on_frames_showing(window, command,
                    [&](platform::Handle frame) { platform::set_command_state(frame, command, enabled, checked); });
}

}  // namespace

void menu_bar_record(int window, const std::vector<platform::MenuEntry>& bar) {
  if (window < 0 || window >= kWindowCount) return;
  detail::WindowMenus& wm = detail::window_menus(window);
  MenuItemDataFree(wm.bar, window);
  wm.bar.clear();
  for (const platform::MenuEntry& e : bar) wm.bar.push_back(item_of(e));
}

void menu_command_state(int window, int command, bool enabled, bool checked) {
  if (WindowExists(window) == 0) return;
  record_state(window, command, enabled, checked);
  show_state(window, command, enabled, checked);
}

void menu_item_enable(int window, int command, bool enabled) {
  if (WindowExists(window) == 0) return;
  record_state(window, command, enabled, std::nullopt);
  on_frames_showing(window, command,
                    [&](platform::Handle frame) { platform::set_menu_item_state(frame, command, enabled); });
}

std::vector<platform::Handle> menu_frames_showing(int window) {
  std::vector<platform::Handle> frames;
  if (WindowExists(window) == 0) return frames;
  const platform::Handle own = window_slot(window).frame;
  frames.push_back(own);
  if (const platform::Handle shown = detail::menu_frame_of(window); shown != platform::Handle::none && shown != own)
    frames.push_back(shown);
  for (int s = 1; s < kWindowCount; ++s) {
    const SplitWindowRecord* r = split_record(s);
    if (r != nullptr && r->menuOwner == window && s != window) frames.push_back(window_slot(s).frame);
  }
  return frames;
}

int WMenuSetState(int command, int which, int state) {
  if (which < 1 || which > 2 || state < 0 || state > 1)
    return report(status::kInvalidMenuState, "WMenuSetState");
  detail::MenuState& s = detail::menu_state();
  int window = -1;
  std::vector<MenuItem>* menu = nullptr;
  if (s.floating_flag) {
    menu = s.floating_shown ? &s.floating_items : nullptr;
  } else {
    // The window's own menu: an editor's or grid editor's as its layer built it, a pane's as
    // loaded. Only a window with neither a menu nor a toolbar gives way to the main window.
    window = s.menu_window;
    if (!WindowHasMenuOrToolbar(window)) window = 0;
    menu = &detail::window_menus(window).bar;
  }
  MenuItem* item = menu != nullptr ? detail::menu_item_find(*menu, command) : nullptr;

  // The present state: the menu item's, else the first toolbar button's with the id.
  bool enabled = true;
  bool checked = false;
  bool found = item != nullptr;
  detail::WindowMenus* wm = window >= 0 ? &detail::window_menus(window) : nullptr;
  if (item != nullptr) {
    enabled = !item->grey;
    checked = item->checked;
  } else if (wm != nullptr) {
    for (const detail::ToolbarState& bar : wm->toolbars) {
      const int at = bar.find(command);
      if (at < 0) continue;
      enabled = bar.enabled[static_cast<std::size_t>(at)] != 0;
      checked = bar.checked[static_cast<std::size_t>(at)] != 0;
      found = true;
      break;
    }
  }
  if (!found) return report(status::kItemNotFound, "WMenuSetState");
  const bool on = state == 1;
  if ((which == 1 ? enabled : checked) == on) return 0;
  if (which == 1) {
    enabled = on;
  } else {
    checked = on;
  }

  int status = item != nullptr ? 0 : status::kItemNotFound;
  if (item != nullptr) {
    // Every item with the id: they share one action on the screen.
    for_each_item(*menu, [&](MenuItem& it) {
      if (it.separator || it.command != command) return;
      if (which == 1) it.grey = !enabled;
      if (which == 2) it.checked = checked;
    });
  }
  if (wm != nullptr) {
    for (detail::ToolbarState& bar : wm->toolbars) {
      const int at = bar.find(command);
      if (at < 0) continue;
      // A bar may hold the button more than once.
      for (std::size_t i = 0; i < bar.ids.size(); ++i) {
        if (bar.ids[i] != command) continue;
        if (which == 1) bar.enabled[i] = enabled ? 1 : 0;
        if (which == 2) bar.checked[i] = checked ? 1 : 0;
      }
      status = 0;
    }
    if (WindowExists(window) != 0) {
      show_state(window, command, enabled, checked);
      // A pop-up item has no action of its own: its menu is shown again.
      if (item != nullptr && item->popup) detail::menu_bar_refresh(window);
      // An editor builds its menu again from time to time: it keeps the state.
      if (const auto kept = editor_hooks().menu_state_kept;
          kept != nullptr && item != nullptr && window_slot(window).kind == window_kind::editor)
        kept(window, command, enabled, checked);
    }
  }
  return report(status, "WMenuSetState");
}

int WMenuSetString(int command, std::string_view text) {
  int window = -1;
  std::vector<MenuItem>* menu = operated_menu(window);
  MenuItem* item = menu != nullptr ? detail::menu_item_find(*menu, command) : nullptr;
  if (item == nullptr) return report(status::kItemNotFound, "WMenuSetString");
  item->text = std::string(services::trimmed(text));
  if (window >= 0) detail::menu_bar_refresh(window);
  return 0;
}

int WMenuItemDelete(int command) {
  int window = -1;
  std::vector<MenuItem>* menu = operated_menu(window);
  std::vector<MenuItem>* holder = nullptr;
  std::size_t index = 0;
  if (menu == nullptr || detail::menu_item_find(*menu, command, &holder, &index) == nullptr) {
    return report(status::kItemNotFound, "WMenuItemDelete");
  }
  // Its attached texts (a pop-up's with those under it) go with it.
  const MenuItem& gone = (*holder)[index];
  const int texts = (gone.help.empty() ? 0 : 1) + (gone.popup ? attached_texts(gone.items) : 0);
  help_count(window) = std::max(0, help_count(window) - texts);
  holder->erase(holder->begin() + static_cast<std::ptrdiff_t>(index));
  if (window >= 0) detail::menu_bar_refresh(window);
  return 0;
}

int WMenuSelect(std::optional<int> window, std::optional<int> floating) {
  detail::MenuState& s = detail::menu_state();
  if (window && *window != -1) {
    if (*window < 0 || *window > window_table().highest)
      return report(status::kInvalidWindow, "WMenuSelect");
    s.menu_window = *window;
  }
  if (floating && *floating != -1) s.floating_flag = *floating == 1;
  return 0;
}

namespace {

// Makes menu N the floating menu, with the texts and states of the window menu's twins of its
// items; a floating menu loaded before goes.
void floating_load(const MenuResource& resource, bool help_first) {
  detail::MenuState& s = detail::menu_state();
  MenuItemDataFree(s.floating_items, -1);
  std::vector<MenuItem> items = resource.bar;
  MenuDisabledToGrey(items);
  const int owner = MenuOwnerWindow(s.menu_window);
  if (!detail::window_menus(owner).bar.empty())
    FloatingMenuTexts(items, detail::window_menus(owner).bar);
  s.floating_items = std::move(items);
  s.floating_help = resource.help;
  s.floating_help_first = help_first;
  s.floating_shown = true;
}

void floating_forget() {
  detail::MenuState& s = detail::menu_state();
  MenuItemDataFree(s.floating_items, -1);
  s.floating_shown = false;
  s.floating_items.clear();
  s.floating_help.clear();
  s.floating_help_first = false;
  s.floating_loop = false;
}

// Shows the loaded floating menu for the current window and forgets it when it closes.
void floating_show(int current, int x, int y, std::optional<int> flags) {
  detail::MenuState& s = detail::menu_state();
  const platform::Handle client = window_slot(current).client;
  platform::Point at{x, y};
  const MonitorTableState& monitors = MonitorTable();
  MonitorRect screen = monitors.virtual_screen;
  if ((flags.value_or(0) & 1) == 0) {
    const platform::Point size = platform::client_size(client);
    at = platform::client_to_screen(client, platform::Point{units_to_pixel_position(x, size.x),
                                                            units_to_pixel_position(y, size.y)});
    const int monitor = MonitorOfWindow(client);
    if (monitor >= 0 && monitor < monitors.count)
      screen = monitors.monitors[static_cast<std::size_t>(monitor)];
  }
  // A point off the client area may be anywhere on the screen, but not off it.
  if (screen.width > 0 && screen.height > 0) {
    at.x = clamp_to(at.x, screen.left, screen.width);
    at.y = clamp_to(at.y, screen.top, screen.height);
  }

  const int chosen = platform::popup_menu(client, menu_entries(s.floating_items), at);
  floating_forget();

  if (chosen != 0 && WindowExists(current) != 0) {
    // Queued as the window system queues a command: the next getter hands it on. Set as the
    // pending event now, the getter would clear it before it looks.
    platform::Message m;
    m.kind = platform::MessageKind::command;
    m.target = window_slot(current).client;
    m.command = chosen;
    m.time_ms = platform::now_ms();
    m.depth = 1;
    detail::message_backlog_push_menu_choice(m);
  }
}

}  // namespace

int WMenuFloating(int menu, int x, int y, std::optional<int> flags) {
  const MenuResource* resource = MenuResourceFind(menu);
  if (resource == nullptr) return report(status::kMenuOrToolbarMissing, "WMenuFloating");
  const int current = current_window().number;
  if (WindowExists(current) == 0) return report(status::kInvalidWindow, "WMenuFloating");
  floating_load(*resource, false);
  floating_show(current, x, y, flags);
  return 0;
}

int WMenuFloatingLoad(int menu) {
  const MenuResource* resource = MenuResourceFind(menu);
  if (resource == nullptr) return report(status::kMenuOrToolbarMissing, "WMenuFloatingLoad");
  floating_load(*resource, true);
  detail::menu_state().floating_flag = true;
  return 0;
}

int WMenuFloatingShow(int x, int y, std::optional<int> flags) {
  detail::MenuState& s = detail::menu_state();
  if (!s.floating_shown) return report(status::kMenuOrToolbarMissing, "WMenuFloatingShow");
  const int current = current_window().number;
  if (WindowExists(current) == 0) return report(status::kInvalidWindow, "WMenuFloatingShow");
  floating_show(current, x, y, flags);
  // The item operations go back to the window menus: the menu they changed is gone.
  s.floating_flag = false;
  return 0;
}

void MenuItemDataFree(std::vector<MenuItem>& menu, int window) {
  for_each_item(menu, [](MenuItem& item) { std::string().swap(item.help); });
  help_count(window) = 0;
}

int menu_help_text_count(int window) {
  return window < 0 ? detail::menu_state().floating_help_count
                    : detail::window_menus(window).helpCount;
}

int WMenuItemInsert(int reference, int offset, int command, std::string_view text) {
  int window = -1;
  std::vector<MenuItem>* menu = operated_menu(window);
  std::vector<MenuItem>* holder = nullptr;
  std::size_t index = 0;
  if (menu == nullptr || detail::menu_item_find(*menu, reference, &holder, &index) == nullptr) {
    return report(status::kItemNotFound, "WMenuItemInsert");
  }
  const auto size = static_cast<std::int64_t>(holder->size());
  const std::int64_t at = std::clamp(static_cast<std::int64_t>(index) + offset, std::int64_t{0}, size);
  const MenuItem item = command == 0 ? menu_separator() : menu_command(std::string(services::trimmed(text)), command);
  holder->insert(holder->begin() + static_cast<std::ptrdiff_t>(at), item);
  if (window >= 0) detail::menu_bar_refresh(window);
  return 0;
}

int WMenuItemHelpSet(int command, std::string_view text) {
  int window = -1;
  std::vector<MenuItem>* menu = operated_menu(window);
  MenuItem* item = menu != nullptr ? detail::menu_item_find(*menu, command) : nullptr;
  if (item == nullptr) return report(status::kItemNotFound, "WMenuItemHelpSet");
  const std::string_view kept = services::trimmed(text);
  const bool had = !item->help.empty();
  item->help = std::string(kept);
  if (had && kept.empty()) help_count(window) = std::max(0, help_count(window) - 1);
  if (!had && !kept.empty()) ++help_count(window);
  return 0;
}

int WMenuReplace(int menu) {
  const int window = detail::menu_state().menu_window;
  if (WindowExists(window) == 0) return report(status::kInvalidWindow, "WMenuReplace");
  WindowSlot& slot = window_slot(window);
  const bool pane = split_of_pane(window) >= 0;
  // A window inside another shows no menu of its own; a pane's goes where its split shows it.
  if (window_inside_parent(window) && !pane) return report(status::kInvalidWindow, "WMenuReplace");
  if (slot.kind == window_kind::editor && editor_hooks().menu_replace != nullptr) {
    const int editor = editor_hooks().menu_replace(window, menu);
    if (editor != kEditorMenuAsPlain) return report(editor, "WMenuReplace");
  }
  const bool grid = slot.kind == window_kind::grid_editor && slot.record != nullptr;
  // A waiting grid editor takes no menu of the caller's.
  if (grid && static_cast<const GridEditorRecord*>(slot.record)->mode == 1)
    return report(status::kInvalidWindow, "WMenuReplace");
  const MenuResource* resource = menu != 0 ? MenuResourceFind(menu) : nullptr;
  if (menu != 0 && resource == nullptr) return report(status::kMenuOrToolbarMissing, "WMenuReplace");

  detail::WindowMenus& wm = detail::window_menus(window);
  MenuItemDataFree(wm.bar, window);
  wm.number = menu;
  wm.bar = resource != nullptr ? resource->bar : std::vector<MenuItem>{};
  MenuDisabledToGrey(wm.bar);
  wm.help = resource != nullptr ? resource->help : std::vector<MenuHelpText>{};
  wm.accelerators = resource != nullptr ? resource->accelerators : std::vector<Accelerator>{};
  slot.menu = slot.accelerators = slot.menuHelp = menu;

  if (grid) {
    if (grid_editor_menu_replace() != nullptr) return report(grid_editor_menu_replace()(window, menu), "WMenuReplace");
    return 0;
  }
  // A pane's menu is kept for the item operations and its help texts; this window system
  // shows a pane no menu bar of its own (a grid editor pane's shows on its split, above).
  if (pane) return 0;
  // Shown with its keys, as the window openers put a menu on.
  const int loaded = menu != 0 ? detail::menu_load(window, menu) : 0;
  if (menu == 0) {
    platform::set_menu_bar(slot.frame, {});
    platform::set_shortcuts(slot.frame, {});
  }
  return report(loaded, "WMenuReplace");
}

}  // namespace windows
