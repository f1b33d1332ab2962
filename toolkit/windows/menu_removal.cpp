// Taking a window's menu and toolbars away for good (see menu_removal.h).

#include "windows/menu_removal.h"

#include "menus_internal.h"
#include "platform/menus.h"
#include "windows/window_table.h"

namespace windows {

// Clears the menu bar and shortcuts on the frame, then the window's records of them, then each
// occupied toolbar position; the result tells only of toolbars, so a window that had just a menu
// gives false, as does a missing window.
bool WindowMenuAndToolbarsRemove(int n) {
  if (WindowExists(n) == 0) return false;
  WindowSlot& slot = window_slot(n);
  detail::WindowMenus& wm = detail::window_menus(n);
  platform::set_menu_bar(slot.frame, {});
  platform::set_shortcuts(slot.frame, {});
  wm.number = 0;
  wm.bar.clear();
  wm.help.clear();
  wm.accelerators.clear();
  slot.menu = 0;
  slot.accelerators = 0;
  slot.menuHelp = 0;
  bool toolbar_went = false;
  for (std::size_t at = 0; at < wm.toolbars.size(); ++at) {
    // Either trace marks a position as occupied: a resource number without a handle is still
    // cleared, and so is the reverse.
    if (wm.toolbars[at].resource == 0 && slot.toolbars[at] == platform::Handle::none) continue;
    platform::remove_toolbar(slot.frame, static_cast<int>(at));
    wm.toolbars[at] = detail::ToolbarState{};
    slot.toolbars[at] = platform::Handle::none;
    slot.toolbarWidths[at] = 0;
    slot.toolbarHeights[at] = 0;
    toolbar_went = true;
  }
  wm.texts.clear();
  return toolbar_went;
}

}  // namespace windows
