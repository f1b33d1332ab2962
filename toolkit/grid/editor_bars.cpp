// The grid editor window's menus, keys and toolbar, built from its command enables.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "grid/editor_commands.h"
#include "grid/editor_window.h"
#include "grid/store.h"
#include "platform/menus.h"
#include "services/statuses.h"
#include "windows/child_windows.h"
#include "windows/menus.h"
#include "windows/resources.h"
#include "windows/split_windows.h"
#include "windows/toolbars.h"
#include "windows/window_table.h"

namespace grid {
namespace {

namespace ef = windows::grid_editor_flag;
using platform::MenuEntry;

// The popups carry command numbers of their own so that GridCommandHelpText can answer for a whole
// menu as well as for an item.
constexpr int kPopupFile = 32100;
constexpr int kPopupEdit = 32120;
constexpr int kPopupSearch = 32140;
// Bitmap resource numbers of the editor's button strips, for 16 and 32 pixel images.
constexpr int kSmallStrip = 32110;
constexpr int kLargeStrip = 32118;

// Virtual keys.
constexpr int kKeyF2 = 113;
constexpr int kKeyF3 = 114;
constexpr int kKeyF12 = 123;

MenuEntry item(std::string text, int command) {
  MenuEntry e;
  e.text = std::move(text);
  e.command = command;
  return e;
}
MenuEntry separator() {
  MenuEntry e;
  e.separator = true;
  return e;
}
MenuEntry popup(std::string text, int command, std::vector<MenuEntry> items) {
  MenuEntry e = item(std::move(text), command);
  e.popup = true;
  e.items = std::move(items);
  return e;
}

// Builds the bar from the enables alone, so an item that is off is missing, not greyed. Greying by
// the grid's state is done later by GridEditorMenuStates. The key names after the tabs are just
// label text and must be kept in step with keys by hand.
std::vector<MenuEntry> menus(const windows::GridEditorRecord& e) {
  const bool ro = e.readOnly != 0;
  std::vector<MenuEntry> file;
  if (e.newEnabled) file.push_back(item("&New\tCtrl+N", kCommandNew));
  if (e.openEnabled) file.push_back(item("&Open\tCtrl+O", kCommandOpen));
  if (e.saveEnabled) file.push_back(item("&Save\tCtrl+S", kCommandSave));
  // Saving a selection has no enable of its own and comes and goes with Save As.
  if (e.saveAsEnabled) {
    file.push_back(item("Save &As\tF12", kCommandSaveAs));
    file.push_back(item("Save S&election", kCommandSaveSelection));
  }
  if (e.htmlEnabled) file.push_back(item("Save As &HTML", kCommandSaveHtml));
  // Goes in only when something stands above it, so the menu never opens with a separator. Exit is
  // added whatever the enables say, so the menu is never empty and a separator is never last.
  if (!file.empty()) file.push_back(separator());
  if (e.printEnabled) {
    file.push_back(item("&Print\tCtrl+P", kCommandPrint));
    file.push_back(item("Prin&t Selection", kCommandPrintSelection));
    file.push_back(separator());
  }
  file.push_back(item("E&xit", kCommandExit));

  // A read-only editor is left with Copy, a separator, Select All and Select to Bookmark, plus the
  // row items if those are enabled.
  std::vector<MenuEntry> edit;
  if (!ro) edit.push_back(item("Cu&t\tCtrl+X", kCommandCut));
  edit.push_back(item("&Copy\tCtrl+C", kCommandCopy));
  if (!ro) {
    edit.push_back(item("&Paste\tCtrl+V", kCommandPaste));
    edit.push_back(item("&Delete\tDel", kCommandDelete));
  }
  edit.push_back(separator());
  edit.push_back(item("Select &All\tCtrl+A", kCommandSelectAll));
  edit.push_back(item("Select to Bookmark", kCommandSelectToBookmark));
  if (!ro) {
    edit.push_back(separator());
    edit.push_back(item("&Sort", kCommandSort));
  }
  // The row items depend on their own enable and not on the read-only flag here;
  // GridEditorMenuStates greys them when the grid is read only.
  if (e.rowEditEnabled) {
    edit.push_back(item("&Insert Row Before Current\tCtrl+I", kCommandInsertBefore));
    edit.push_back(item("&Insert Row After Current\tCtrl+Shift+I", kCommandInsertAfter));
    edit.push_back(item("D&elete Row\tCtrl+E", kCommandDeleteRow));
  }

  std::vector<MenuEntry> bar{popup("&File", kPopupFile, file), popup("&Edit", kPopupEdit, edit)};
  // An empty Search menu is never shown: without find and goto the whole popup is left out.
  if (e.findEnabled || e.gotoEnabled) {
    std::vector<MenuEntry> search;
    if (e.findEnabled) {
      search.push_back(item("&Find\tCtrl+F", kCommandFind));
      search.push_back(item("Find &Next\tF3", kCommandFindNext));
      search.push_back(item("Find &Previous\tShift+F3", kCommandFindPrevious));
      if (!ro) search.push_back(item("&Replace\tCtrl+H", kCommandReplace));
    }
    if (e.findEnabled && e.gotoEnabled) search.push_back(separator());
    if (e.gotoEnabled) {
      search.push_back(item("&Set Bookmark\tShift+F2", kCommandSetBookmark));
      search.push_back(item("Goto &Bookmark\tF2", kCommandGotoBookmark));
      search.push_back(item("C&lear Bookmark", kCommandClearBookmark));
      search.push_back(item("&Goto Cell\tCtrl+G", kCommandGotoCell));
      search.push_back(item("Goto Ro&w", kCommandGotoRow));
      search.push_back(item("Goto &Column", kCommandGotoColumn));
    }
    bar.push_back(popup("&Search", kPopupSearch, search));
  }
  return bar;
}

// Uses the same enables as menus, so a command that is switched off has no working key either. The
// keys the Edit menu names for cut, copy, paste, delete and select all are not registered here.
std::vector<platform::Shortcut> keys(const windows::GridEditorRecord& e) {
  std::vector<platform::Shortcut> k;
  const auto add = [&](bool on, int vk, bool control, bool shift, int command) {
    if (on) k.push_back({vk, {control, shift, false}, command});
  };
  add(e.newEnabled, 'N', true, false, kCommandNew);
  add(e.openEnabled, 'O', true, false, kCommandOpen);
  add(e.saveEnabled, 'S', true, false, kCommandSave);
  add(e.saveAsEnabled, kKeyF12, false, false, kCommandSaveAs);
  add(e.printEnabled, 'P', true, false, kCommandPrint);
  add(e.rowEditEnabled, 'I', true, false, kCommandInsertBefore);
  add(e.rowEditEnabled, 'I', true, true, kCommandInsertAfter);
  add(e.rowEditEnabled, 'E', true, false, kCommandDeleteRow);
  add(e.findEnabled, 'F', true, false, kCommandFind);
  add(e.findEnabled, kKeyF3, false, false, kCommandFindNext);
  add(e.findEnabled, kKeyF3, false, true, kCommandFindPrevious);
  // Replace needs both find and a writable editor, the same condition as its menu item.
  add(e.findEnabled && e.readOnly == 0, 'H', true, false, kCommandReplace);
  add(e.gotoEnabled, kKeyF2, false, true, kCommandSetBookmark);
  add(e.gotoEnabled, kKeyF2, false, false, kCommandGotoBookmark);
  add(e.gotoEnabled, 'G', true, false, kCommandGotoCell);
  return k;
}

// A button's place in the table matters as much as its fields: the index picks the image within
// the strip and the case in button_shown.
struct ToolButton {
  int command;
  int standardImage;
  const char* tooltip;
};
// Changing this order means changing button_shown and the strip bitmaps too, since both go by
// position.
constexpr std::array<ToolButton, 8> kToolButtons{{{kCommandNew, 6, "New"},
                                                  {kCommandOpen, 7, "Open"},
                                                  {kCommandSave, 8, "Save"},
                                                  {kCommandPrint, 14, "Print"},
                                                  {kCommandFind, 12, "Find"},
                                                  {kCommandCut, 0, "Cut"},
                                                  {kCommandCopy, 1, "Copy"},
                                                  {kCommandPaste, 2, "Paste"}}};

// The index is the place in kToolButtons, not a command. Cut and Paste share the read-only test,
// and Copy falls to the default because it is shown in every editor.
bool button_shown(const windows::GridEditorRecord& e, int index) {
  switch (index) {
    case 0: return e.newEnabled != 0;
    case 1: return e.openEnabled != 0;
    case 2: return e.saveEnabled != 0;
    case 3: return e.printEnabled != 0;
    case 4: return e.findEnabled != 0;
    case 5:
    case 7: return e.readOnly == 0;
    default: return true;
  }
}

// Large buttons are 38 pixels around a 32 pixel image on a bar 44 thick; small ones are 22 around
// 16 on a bar 28 thick. Buttons that are off are left out, and the rest close up.
void toolbar_build(const windows::GridEditorRecord& e, platform::Handle frame) {
  const bool large = (e.flags & ef::large_toolbar) != 0;
  const int size = large ? 32 : 16;
  platform::ToolbarOptions options;
  options.position = 0;
  options.button_width = options.button_height = large ? 38 : 22;
  options.thickness = options.button_height + 6;
  // The editor's own strip, else the style's standard images.
  const windows::BitmapResource* bitmap = windows::BitmapResourceFind(large ? kLargeStrip : kSmallStrip);
  const windows::ResourceImage* strip = bitmap != nullptr ? &bitmap->image : nullptr;
  for (std::size_t i = 0; i < kToolButtons.size(); ++i) {
    if (!button_shown(e, static_cast<int>(i))) continue;
    platform::ToolbarButton b;
    b.command = kToolButtons[i].command;
    b.image_width = b.image_height = size;
    // The choice is made button by button: the strip must have the exact image height and reach
    // past this button's tile. Paste, at index 7, needs 128 pixels of width at size 16. A shorter
    // strip still serves the buttons it covers, and the others get standard images.
    if (strip != nullptr && strip->height == size && strip->width >= size * static_cast<int>(i + 1)) {
      b.argb.reserve(static_cast<std::size_t>(size * size));
      // Tiles lie side by side in one row of the strip, so a pixel is found by full strip rows
      // plus the tile's offset. In a strip 128 wide with size 16, the first pixel of row 1 of Save
      // (index 2) is 128 + 32 = 160.
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
          b.argb.push_back(strip->argb[static_cast<std::size_t>(y * strip->width + static_cast<int>(i) * size + x)]);
    } else {
      b.argb = platform::standard_toolbar_image(kToolButtons[i].standardImage, size);
    }
    options.buttons.push_back(std::move(b));
    // The blank entry sets Find apart from the editing buttons. As hidden buttons are skipped
    // above, it is missing when Find is.
    if (kToolButtons[i].command == kCommandFind) options.buttons.push_back(platform::ToolbarButton{});
    windows::toolbar_own_button_text(e.windowNumber, kToolButtons[i].command, kToolButtons[i].tooltip);
  }
  platform::set_toolbar(frame, options);
}

// Ties a command or popup number to the line of help shown for it.
struct HelpText {
  int command;
  const char* text;
};
// Searched from the top by GridCommandHelpText. A new command needs a row here, or its help text
// comes back empty.
constexpr HelpText kHelpTexts[] = {
    {kPopupFile, "Commands to load, save and print files"},
    {kCommandNew, "Clear the grid"},
    {kCommandOpen, "Load an existing grid"},
    {kCommandSave, "Save the grid"},
    {kCommandSaveAs, "Save the grid with a new name"},
    {kCommandSaveSelection, "Save the selected cells"},
    {kCommandSaveHtml, "Save the grid as an HTML document"},
    {kCommandPrint, "Print the grid"},
    {kCommandPrintSelection, "Print the selected cells"},
    {kCommandExit, "Close the grid; prompts to save changes"},
    {kPopupEdit, "Commands for editing and sorting cells"},
    {kCommandCut, "Cut the selected cells and place them on the clipboard"},
    {kCommandCopy, "Copy the selected cells to the clipboard"},
    {kCommandPaste, "Insert clipboard contents"},
    {kCommandDelete, "Clear the selected cells"},
    {kCommandSelectAll, "Select the entire grid"},
    {kCommandSelectToBookmark, "Select to previously bookmarked cell"},
    {kCommandSort, "Sort the rows of the grid"},
    {kCommandInsertBefore, "Insert a row into the grid, before the current row"},
    {kCommandInsertAfter, "Insert a row into the grid, after the current row"},
    {kCommandDeleteRow, "Delete a row from the grid"},
    {kPopupSearch, "Commands for searching and navigation"},
    {kCommandFind, "Find specified text"},
    {kCommandFindNext, "Repeat last search"},
    {kCommandFindPrevious, "Repeat last search in opposite direction"},
    {kCommandReplace, "Replace specific text with different text"},
    {kCommandSetBookmark, "Bookmark current cell"},
    {kCommandGotoBookmark, "Move to previously bookmarked cell"},
    {kCommandClearBookmark, "Remove bookmark"},
    {kCommandGotoCell, "Move to the specified cell"},
    {kCommandGotoRow, "Move to the specified row"},
    {kCommandGotoColumn, "Move to the specified column"},
};

// Whether any cell of the grid (from row on) is locked.
bool locked_from(const GridRecord& g, int row) {
  // A negative row starts at the top. A row past the last one finds nothing and gives false, which
  // is what Insert After needs when the current row is the last.
  for (int c = 0; c < g.columnCount; ++c)
    for (int r = std::max(0, row); r < g.rowCount; ++r)
      if (GridCellLockGet(g, c, r) == 2) return true;
  return false;
}

// The editor's menu bar: its own menus, then the caller's.
std::vector<MenuEntry> editor_bar(const windows::GridEditorRecord& e) {
  // In this record loadedAccelerators holds the number of the caller's menu resource, 0 for none.
  // A number that is no longer found adds nothing, and the editor's own menus still stand.
  std::vector<MenuEntry> bar = menus(e);
  if (const windows::MenuResource* caller =
          e.loadedAccelerators != 0 ? windows::MenuResourceFind(e.loadedAccelerators) : nullptr)
    for (MenuEntry& i : windows::menu_entries(caller->bar)) bar.push_back(std::move(i));
  return bar;
}

// The outermost split around window n that shows its panes' menus; -1 none.
int pane_menus_split(int window) {
  // The walk goes on after a hit, so the last split found, the outermost one, wins. Splits in
  // between that do not show their panes' menus are passed over.
  int outer = -1;
  for (int s = windows::split_of_pane(window); s >= 0; s = windows::split_of_pane(s))
    if (const windows::SplitWindowRecord* r = windows::split_record(s); r != nullptr && r->paneMenus) outer = s;
  return outer;
}

// Two frames of one window holding the same key give nothing (the window system cannot tell
// which one is meant), so inside a split that shows its panes' menus the outermost such split
// holds the keys of the pane whose menu it shows, and the editor panes hold none of their own.
void keys_place() {
  // Editors whose keys belong to a split get an empty list, not just no call, because that takes
  // away keys set on their frame earlier.
  for (int n = 1; n < windows::kWindowCount; ++n) {
    const windows::GridEditorRecord* e = grid_editor_record(n);
    if (e == nullptr) continue;
    const bool own = e->builtAccelerators && pane_menus_split(n) < 0;
    platform::set_shortcuts(windows::window_slot(n).frame, own ? keys(*e) : std::vector<platform::Shortcut>{});
  }
  for (int s = 1; s < windows::kWindowCount; ++s) {
    const windows::SplitWindowRecord* r = windows::split_record(s);
    // A split nested in another that shows its panes' menus is skipped, so that only the outermost
    // of them holds the keys.
    if (r == nullptr || !r->paneMenus || pane_menus_split(s) >= 0) continue;
    // A split showing its own menu has its own keys (split_own_menu_show).
    if (const windows::GridEditorRecord* owner = r->menuOwner > 0 ? grid_editor_record(r->menuOwner) : nullptr)
      platform::set_shortcuts(windows::window_slot(s).frame,
                              owner->builtAccelerators ? keys(*owner) : std::vector<platform::Shortcut>{});
  }
}

// The containing splits from the pane's own up to split (which must contain it) show their
// panes' menus from now on; those that show no menu yet show the editor's.
void split_menus_take(int window, int split, const std::vector<MenuEntry>& bar) {
  // The chain is gathered and checked before anything changes: if split does not contain the
  // window, no split on the way is touched.
  std::vector<int> chain;
  for (int s = windows::split_of_pane(window); s >= 0; s = windows::split_of_pane(s)) {
    chain.push_back(s);
    if (s == split) break;
  }
  if (chain.empty() || chain.back() != split) return;
  for (const int s : chain) {
    windows::SplitWindowRecord* r = windows::split_record(s);
    // Set even on a split that has a menu already, so that GridEditorSplitMenusFollow will include
    // it later, although its present menu stays for now.
    r->paneMenus = true;
    const platform::Handle frame = windows::window_slot(s).frame;
    if (windows::window_slot(s).menu != 0 || platform::has_menu_bar(frame)) continue;
    platform::set_menu_bar(frame, bar);
    // The owner recorded here tells keys_place whose keys the split holds and
    // GridEditorSplitMenusRelease which splits to give back.
    r->menuOwner = window;
  }
}

}  // namespace

// An unknown command gives an empty view, not an error. The views point at string literals and
// stay valid.
std::string_view GridCommandHelpText(int command) {
  for (const HelpText& h : kHelpTexts)
    if (h.command == command) return h.text;
  return {};
}

// Greys and ungreys the menu items from the grid's present state, so it has to run again after the
// selection, current row, bookmark or search text changes. It does nothing for an editor without a
// menu.
void GridEditorMenuStates(int window) {
  const windows::GridEditorRecord* e = grid_editor_record(window);
  const GridRecord* g = grid_editor_grid(window);
  if (e == nullptr || g == nullptr || !e->hasMenu) return;
  // The menu's items alone: the toolbar buttons are never greyed.
  const auto state = [&](int command, bool enabled) { windows::menu_item_enable(window, command, enabled); };
  const bool block = g->has_selection();
  const bool ro = g->read_only();
  // With the ignore_locks flag the lock conditions below drop out, and the && also saves the scan
  // over the cells.
  const bool locks = (e->flags & ef::ignore_locks) == 0;
  state(kCommandSaveSelection, block);
  state(kCommandPrintSelection, block);
  const GridEditStates edit = GridEditorEditStates(*g);
  state(kCommandCut, edit.cut);
  state(kCommandCopy, edit.copy);
  state(kCommandPaste, edit.paste);
  state(kCommandDelete, edit.del);
  // Sorting can move any row, so one locked cell anywhere greys it.
  state(kCommandSort, !ro && !(locks && locked_from(*g, 0)));
  // A negative bookmark column stands for no bookmark.
  state(kCommandSelectToBookmark, e->bookmarkColumn >= 0);
  // Inserting before or deleting shifts the current row and those below it, so locks further up do
  // not matter.
  const bool rows_locked = locks && locked_from(*g, g->currentRow);
  const bool last = g->currentRow == g->rowCount - 1;
  // Insert After looks for locks from the next row on, needs a spare row in the capacity, and on
  // the last row also needs the grow flag. With a capacity of 10, a current row of 9 fails 9 < 9.
  state(kCommandInsertAfter, !ro && !(locks && locked_from(*g, g->currentRow + 1)) && g->currentRow < g->rowCapacity - 1 &&
                                 !(last && (e->flags & ef::grow) == 0));
  state(kCommandInsertBefore, !ro && !rows_locked);
  state(kCommandDeleteRow, !ro && !rows_locked);
  state(kCommandFindNext, !e->findText.empty());
  state(kCommandFindPrevious, !e->findText.empty());
  state(kCommandGotoBookmark, e->bookmarkColumn >= 0);
  state(kCommandClearBookmark, e->bookmarkColumn >= 0);
}

// Makes each split around the window that shows its panes' menus switch to this editor's bar. For
// an editor without a menu, a split that still shows another pane's menu goes back to its own.
// Splits already showing this editor are skipped, which avoids needless rebuilding.
void GridEditorSplitMenusFollow(int window) {
  const windows::GridEditorRecord* e = grid_editor_record(window);
  if (e == nullptr) return;
  bool changed = false;
  for (int s = windows::split_of_pane(window); s >= 0; s = windows::split_of_pane(s)) {
    windows::SplitWindowRecord* r = windows::split_record(s);
    if (r == nullptr || !r->paneMenus || r->menuOwner == window) continue;
    if (e->hasMenu) {
      platform::set_menu_bar(windows::window_slot(s).frame, editor_bar(*e));
      r->menuOwner = window;
    } else if (r->menuOwner >= 0) {
      windows::split_own_menu_show(s);
    } else {
      continue;
    }
    changed = true;
  }
  // Waits until the loop is done, because the keys are placed by the menu owners it has just
  // changed.
  if (changed) keys_place();
}

// Looks through the whole window table by owner instead of walking up from the pane, so it does
// not depend on the window still being linked to its split.
void GridEditorSplitMenusRelease(int window) {
  for (int s = 1; s < windows::kWindowCount; ++s) {
    const windows::SplitWindowRecord* r = windows::split_record(s);
    if (r != nullptr && r->menuOwner == window) windows::split_own_menu_show(s);
  }
}

// Swaps the caller's part of the bar; menu 0 removes it. A missing resource is reported before
// anything is changed, so the old bar stays. A window that has no editor menu gives 0, the same as
// success.
int GridEditorMenuReplace(int window, int menu) {
  windows::GridEditorRecord* e = grid_editor_record(window);
  if (e == nullptr || !e->hasMenu) return 0;
  if (menu != 0 && windows::MenuResourceFind(menu) == nullptr) return services::status::kMenuOrToolbarMissing;
  e->loadedAccelerators = menu;
  const std::vector<MenuEntry> bar = editor_bar(*e);
  windows::menu_bar_record(window, bar);
  // The same bar must go to each frame now showing this window's menu, or they would differ.
  for (const platform::Handle frame : windows::menu_frames_showing(window)) platform::set_menu_bar(frame, bar);
  return 0;
}

// Sets up keys, menu and toolbar for an editor whose record already exists. It writes status only
// when the caller's menu is refused, so the caller must set it beforehand. Such a refusal does not
// stop the build: the editor still gets its own menus.
void GridEditorBarsBuild(int window, int menu, int split, int& status) {
  windows::GridEditorRecord* e = grid_editor_record(window);
  if (e == nullptr) return;
  const platform::Handle frame = windows::window_slot(window).frame;
  const bool no_menu = (e->flags & ef::no_menu) != 0;
  const bool no_toolbar = (e->flags & ef::no_toolbar) != 0;
  // An editor with neither bar gets no keys from here; one of the two is enough to get them all.
  if (no_menu && no_toolbar) return;
  platform::set_shortcuts(frame, keys(*e));
  // Must be set before keys_place runs, which gives keys only to editors that have it and would
  // otherwise clear those just installed.
  e->builtAccelerators = true;
  if (!no_menu && !GridEditorCountsInside(window)) {
    if (menu != 0) {
      // An editor in mode 1 takes no menu from the caller, whether or not the resource exists.
      if (e->mode == 1) {
        status = services::status::kUserMenuNotSupported;
      } else if (windows::MenuResourceFind(menu) == nullptr) {
        status = services::status::kMenuOrToolbarMissing;
      } else {
        e->loadedAccelerators = menu;
      }
    }
    const std::vector<MenuEntry> bar = editor_bar(*e);
    windows::menu_bar_record(window, bar);
    platform::set_menu_bar(frame, bar);
    e->hasMenu = true;
    split_menus_take(window, split, bar);
  }
  // Comes after split_menus_take, which may have just made a split show this menu; the keys set on
  // the editor's own frame then move to the outermost such split. It also applies to an editor
  // without a menu inside such a split.
  if (pane_menus_split(window) >= 0) keys_place();
  if (!no_toolbar) toolbar_build(*e, frame);
}

}  // namespace grid
