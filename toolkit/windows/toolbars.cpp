// Toolbars of toolkit windows: building them from their resources, the toolbar text table and
// the tooltips.

#include "windows/toolbars.h"

#include <algorithm>

#include "graphics/state.h"
#include "menus_internal.h"
#include "services/errors.h"
#include "services/fixed_text.h"
#include "services/statuses.h"
#include "windows/editor_hooks.h"
#include "windows/graphics_calls.h"
#include "windows/menus.h"
#include "windows/split_windows.h"
#include "windows/window_table.h"
#include "windows/window_units.h"

namespace windows {

namespace status = services::status;

namespace {

constexpr std::size_t kTextLength = 79;

// The window table's index of a position: 1 top 0, 2 left 1, 3 right 2, 4 bottom 3.
int position_index(int position) {
  return position >= kToolbarTop && position <= kToolbarBottom ? position - 1 : 0;
}

// The state a new button takes from the window's menu (window 0's when it has none): an id
// not in the menu is enabled and not pressed in.
void initial_state(int window, int command, bool& enabled, bool& checked) {
  const std::vector<MenuItem>& own = window_menu(window);
  const MenuItem* item = detail::menu_item_find(own.empty() ? window_menu(0) : own, command);
  enabled = item == nullptr || !item->grey;
  checked = item != nullptr && item->checked;
}

// The text table holds an entry for every button of the window's toolbars: it grows with
// them and keeps its entries.
void text_table_size(detail::WindowMenus& wm) {
  std::size_t buttons = 0;
  for (const detail::ToolbarState& bar : wm.toolbars) {
    buttons += static_cast<std::size_t>(
        std::count_if(bar.ids.begin(), bar.ids.end(), [](int id) { return id != 0; }));
  }
  if (wm.texts.size() < buttons) wm.texts.resize(buttons);
}

}  // namespace

int ToolbarBuild(int toolbar, int window, int position, std::optional<std::span<const int>> ids,
                 int& width, int& height) {
  width = -1;
  height = -1;
  if (WindowExists(window) == 0) return status::kInvalidWindow;
  WindowSlot& slot = window_slot(window);
  detail::WindowMenus& wm = detail::window_menus(window);
  const int index = position_index(position);
  const auto at = static_cast<std::size_t>(index);
  const platform::Point before = platform::client_size(slot.client);

  if (wm.toolbars[at].resource != 0) {
    platform::remove_toolbar(slot.frame, index);
    wm.toolbars[at] = detail::ToolbarState{};
    slot.toolbarWidths[at] = 0;
    slot.toolbarHeights[at] = 0;
  }
  const bool any_left = std::any_of(wm.toolbars.begin(), wm.toolbars.begin() + 4,
                                    [](const detail::ToolbarState& t) { return t.resource != 0; });
  if (!any_left) wm.texts.clear();

  int status = 0;
  if (toolbar != 0) {
    const ToolbarResource* resource = ToolbarResourceFind(toolbar);
    if (resource == nullptr) return status::kMenuOrToolbarMissing;
    const std::vector<int> all = toolbar_resource_ids(*resource);
    std::vector<int> images;  // the non-separator ids in resource order: image n is the n-th
    for (const int id : all) {
      if (id != 0) images.push_back(id);
    }

    detail::ToolbarState state;
    state.resource = toolbar;
    platform::ToolbarOptions options;
    options.position = index;
    options.button_width = resource->image_width + 6;
    options.button_height = resource->image_height + 6;
    const bool side = index == 1 || index == 2;
    options.thickness = side ? resource->image_width + 9 : resource->image_height + 12;

    const auto add = [&](int id, int image) {
      platform::ToolbarButton b;
      b.command = id;
      if (id != 0) {
        const ResourceImage picture = toolbar_image(*resource, image);
        b.image_width = picture.width;
        b.image_height = picture.height;
        b.argb = picture.argb;
        initial_state(window, id, b.enabled, b.checked);
      }
      state.ids.push_back(id);
      state.enabled.push_back(b.enabled ? 1 : 0);
      state.checked.push_back(b.checked ? 1 : 0);
      options.buttons.push_back(std::move(b));
    };
    if (ids) {
      for (const int id : *ids) {
        if (id == 0) {
          add(0, -1);
          continue;
        }
        const auto found = std::find(images.begin(), images.end(), id);
        if (found == images.end()) {
          status = status::kItemNotFound;  // left out; the bar still shows the others
          continue;
        }
        add(id, static_cast<int>(found - images.begin()));
      }
    } else {
      int image = 0;
      for (const int id : all) add(id, id == 0 ? -1 : image++);
    }

    platform::set_toolbar(slot.frame, options);
    wm.toolbars[at] = std::move(state);
    if (side) {
      slot.toolbarWidths[at] = options.thickness;
    } else {
      slot.toolbarHeights[at] = options.thickness;
    }
    text_table_size(wm);
  }

  // A split pane's frame grew or shrank with the bar: the panes are laid out again so that
  // they still fill the split window (its next resize would be too late), the room for the
  // bar taken as the split's layout rules say.
  if (const int split = split_of_pane(window); split >= 0) split_panes_layout(split);

  // The client keeps its size unless the frame could not grow (maximised) or the pane layout
  // took the room: then the drawing layer learns the new one.
  const platform::Point after = platform::client_size(slot.client);
  if (after.x != before.x || after.y != before.y) {
    width = after.x;
    height = after.y;
    GrWindowResized(window, after.x, after.y);
  }
  return status;
}

int WMenuToolbar(int toolbar, std::optional<int> window, std::optional<int> position,
                 std::optional<std::span<const int>> ids) {
  const int n = window.value_or(0);
  int status = status::kInvalidWindow;
  if (n >= 0 && n < kWindowCount) {
    int width = 0;
    int height = 0;
    status = ToolbarBuild(toolbar, n, position.value_or(kToolbarTop), ids, width, height);
    // A new bar's buttons took the menu's states; on an editor the editor's own are the true ones.
    if (toolbar != 0 && WindowExists(n) != 0 && window_slot(n).kind == window_kind::editor &&
        editor_hooks().toolbar_made != nullptr) {
      editor_hooks().toolbar_made(n);
    }
  }
  if (status != 0) services::ErrorReport(status, "WMenuToolbar");
  return status;
}

int ToolbarButtonText(int command, int value, std::string_view text) {
  const detail::MenuState& s = detail::menu_state();
  if (s.floating_flag) return 0;
  int window = s.menu_window;
  if (!detail::window_menus(window).has_toolbar()) window = 0;
  detail::WindowMenus& wm = detail::window_menus(window);
  const bool has_button =
      std::any_of(wm.toolbars.begin(), wm.toolbars.end(),
                  [&](const detail::ToolbarState& t) { return t.find(command) >= 0; });
  if (!has_button || command == 0) return status::kItemNotFound;

  detail::ToolbarText* entry = nullptr;
  for (detail::ToolbarText& t : wm.texts) {
    if (t.command == command) entry = &t;
  }
  if (entry == nullptr) {
    for (detail::ToolbarText& t : wm.texts) {
      if (t.command == 0) entry = &t;
    }
  }
  if (entry == nullptr) entry = &wm.texts.emplace_back();
  const std::string_view kept = services::trimmed(text).substr(0, kTextLength);
  if (kept.empty()) {
    *entry = detail::ToolbarText{};
    return 0;
  }
  entry->command = command;
  entry->value = value;
  entry->text = std::string(kept);
  return 0;
}

void toolbar_own_button_text(int window, int command, std::string_view text) {
  if (command == 0 || window < 0 || window >= kWindowCount) return;
  detail::WindowMenus& wm = detail::window_menus(window);
  for (detail::ToolbarText& t : wm.texts) {
    if (t.command != command) continue;
    t.text = std::string(services::trimmed(text).substr(0, kTextLength));
    return;
  }
  wm.texts.push_back(detail::ToolbarText{command, 0, std::string(services::trimmed(text).substr(0, kTextLength))});
}

std::string_view toolbar_tooltip_text(int window, int command, int& display_ms) {
  display_ms = 0;
  const detail::WindowMenus& wm = detail::window_menus(window);
  const detail::ToolbarText* entry = nullptr;
  for (const detail::ToolbarText& t : wm.texts) {
    if (t.command == command && command != 0) entry = &t;
  }
  if (entry != nullptr) {
    display_ms = entry->value;
    return entry->text;
  }
  if (const std::string* text = StringResourceFind(command)) {
    return std::string_view(*text).substr(0, kTextLength);
  }
  return {};
}

namespace detail {

void toolbar_create(int window, int position, int resource, int& width, int& height) {
  width = 0;
  height = 0;
  int client_width = 0;
  int client_height = 0;
  const int status =
      ToolbarBuild(resource, window, position + 1, std::nullopt, client_width, client_height);
  if (status != 0) services::ErrorReport(status, "ToolbarBuild");
  const std::size_t at = static_cast<std::size_t>(std::clamp(position, 0, 4));
  const WindowSlot& slot = window_slot(window);
  width = slot.toolbarWidths[at];
  height = slot.toolbarHeights[at];
}

bool toolbar_tooltip(platform::Handle frame, int /*position*/, int command, std::string& text,
                     int& display_ms) {
  const int window = WindowNumberOfHandle(frame);
  if (window < 0) return false;
  text = std::string(toolbar_tooltip_text(window, command, display_ms));
  return !text.empty();
}

}  // namespace detail
}  // namespace windows
