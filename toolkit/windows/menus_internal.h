#pragma once
// Menus and toolbars inside the window layer: what each window has of them, the menu
// operation state, and the frame procedure's menu and toolbar messages.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/menus.h"
#include "platform/window_system.h"
#include "windows/resources.h"
#include "windows/window_table.h"

namespace windows::detail {

struct ToolbarState {
  int resource = 0;      // 0: no toolbar at the position
  std::vector<int> ids;  // as shown, 0 for separators
  std::vector<char> enabled;
  std::vector<char> checked;
  [[nodiscard]] int find(int command) const;  // index of the button, -1 when none
};

// One entry of a window's toolbar text table; command 0 is a free entry.
struct ToolbarText {
  int command = 0;
  int value = 0;
  std::string text;
};

struct WindowMenus {
  int number = 0;  // the menu resource; 0 none
  std::vector<MenuItem> bar;
  std::vector<MenuHelpText> help;
  std::vector<Accelerator> accelerators;
  std::array<ToolbarState, 5> toolbars{};  // by the window table's position index
  std::vector<ToolbarText> texts;
  int helpCount = 0;  // items of the menu carrying an attached help text
  // The window inside this one through which the menu its frame shows comes: a pane of this
  // split window, or a split window inside this one whose panes' menus this frame shows; -1
  // its own.
  int menuPane = -1;
  [[nodiscard]] bool has_toolbar() const;
};

struct MenuState {
  std::array<WindowMenus, kWindowCount> windows{};
  int menu_window = 0;  // WMenuSelect, or the window made current last
  bool floating_flag = false;
  // The floating menu from its loading until it has been shown (WMenuFloating, or
  // WMenuFloatingLoad and WMenuFloatingShow).
  bool floating_shown = false;
  std::vector<MenuItem> floating_items;
  std::vector<MenuHelpText> floating_help;
  bool floating_help_first = false;  // loaded in two steps: its help texts come first
  int floating_help_count = 0;       // its items carrying an attached help text
  // The menu loop running now belongs to a floating menu.
  bool floating_loop = false;
};
MenuState& menu_state();
WindowMenus& window_menus(int window);  // window clamped to 0..50

// The menu operations follow the window made current.
void menu_window_follow(int window);

// The first item with the command id (not 0), depth-first by position, const or not; null
// when none. holder and index: the list it is in and its place there.
template <class Items>
auto* menu_item_find(Items& items, int command, Items** holder = nullptr, std::size_t* index = nullptr) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    auto& item = items[i];
    if (item.separator) continue;
    if (item.command == command && command != 0) {
      if (holder != nullptr) *holder = &items;
      if (index != nullptr) *index = i;
      return &item;
    }
    if (item.popup) {
      if (auto* found = menu_item_find(item.items, command, holder, index)) return found;
    }
  }
  return static_cast<decltype(&items[0])>(nullptr);
}

// Shows a window's menu as it now stands; gives its frame the menu's keys.
void menu_bar_refresh(int window);
void menu_keys_refresh(int window);

// Hooks of the window table.
int menu_load(int window, int menu);
void toolbar_create(int window, int position, int resource, int& width, int& height);
// Window n is closing: its menus, toolbars and texts are forgotten.
void menus_window_destroyed(int window);
void menus_hooks_install();

// The frame procedure's rows for commands, menu help texts, menu loops and toolbar context
// menus; the client procedure's for commands.
void frame_menu_message(int window, const platform::Message& message);
void client_command(int window, const platform::Message& message);
// The platform's question for a tooltip.
bool toolbar_tooltip(platform::Handle frame, int position, int command, std::string& text,
                     int& display_ms);

}  // namespace windows::detail
