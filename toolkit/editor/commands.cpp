// The editor's commands: the menus, keys and toolbar built for a window, what each command
// does, the menu states and help, the context menu, the bookmark and the toolbar states.

#include "editor/commands.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "dialogs/show.h"
#include "editor/buffers.h"
#include "editor/find.h"
#include "editor/print.h"
#include "editor/options.h"
#include "editor/view.h"
#include "internal.h"
#include "platform/clipboard.h"
#include "platform/editor_controls.h"
#include "platform/menus.h"
#include "platform/rich_text.h"
#include "services/fixed_text.h"
#include "windows/child_windows.h"
#include "windows/common_dialogs.h"
#include "windows/editor_hooks.h"
#include "windows/events.h"
#include "windows/menus.h"
#include "windows/message_boxes.h"
#include "windows/procedures.h"
#include "windows/resources.h"
#include "windows/split_windows.h"
#include "windows/toolbars.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

namespace editor {
namespace {

namespace c = command;
using platform::Handle;
using platform::MenuEntry;

// Builds the menu bar, shortcut keys and toolbar of an editor window and carries out the commands
// they send. editor_bars_build puts the bars up, editor_bars_refresh renews menu and keys, and
// editor_bars_remove takes them down. A chosen command arrives in editor_command, which passes it
// to a helper and then sets the item and button states anew from the text, the selection and the
// bookmark. An editor inside split windows can lend its menu to their frames, where menuOwner
// names the pane that commands go to, while pane_keys_place lets one pane at a time hold its
// shortcut keys.
constexpr std::string_view kRichTextType = "text/rtf";
constexpr int kKeyF2 = 113;
constexpr int kKeyF3 = 114;
constexpr int kKeyF12 = 123;
// The editor's toolbar has a slot of its own above the window's top toolbar, which stays.
constexpr int kEditorToolbar = 4;
// Bitmap resource numbers of the button images: toolbar_build takes the Large strips for 32-pixel
// images and the others for 16-pixel ones.
constexpr int kEditorStrip = 32109;
constexpr int kEditorStripLarge = 32117;
constexpr int kFormatStrip = 32108;
constexpr int kFormatStripLarge = 32116;

struct HelpRow {
  int id;
  std::string_view text;
};
// EditorMenuHelpText searches the rows by id, so their order is free. The count is part of the
// type: a row added without raising 39 does not compile, and a count too high leaves empty rows
// with id 0.
constexpr std::array<HelpRow, 39> kMenuHelp{{
    {32100, "Commands to load, save and print files"},
    {32101, "Create a new document"},
    {32102, "Open an existing document"},
    {32107, "Close current document"},
    {32103, "Save current document"},
    {32104, "Save current document with a new name"},
    {32105, "Print current document"},
    {32106, "Print selected text"},
    {32108, "Close the editor/browser"},
    {32120, "Commands for editing text"},
    {32122, "Cut selected text and place it on clipboard"},
    {32123, "Copy selected text to clipboard"},
    {32124, "Insert clipboard contents"},
    {32125, "Delete selected text"},
    {32126, "Select entire document"},
    {32151, "Select to bookmarked position"},
    {32140, "Commands to locate and replace text"},
    {32141, "Find specified text"},
    {32142, "Repeat last search"},
    {32149, "Repeat last search in opposite direction"},
    {32143, "Replace specific text with different text"},
    {32147, "Bookmark current cursor position"},
    {32148, "Move to previously bookmarked position"},
    {32150, "Remove bookmark"},
    {32144, "Move to specified line"},
    {32180, "Commands to switch between documents"},
    {32121, "Reverse last action"},
    {32127, "Redo last action that was undone"},
    {32160, "Commands to change text formatting"},
    {32161, "Select font for selection, current word or new text"},
    {32169, "Select foreground colour for selection, current word or new text"},
    {32170, "Select background colour for selection, current word or new text"},
    {32166, "Enable/disable bold text style"},
    {32167, "Enable/disable italic text style"},
    {32168, "Enable/disable underlined text effect"},
    {32162, "Insert a bullet on this line"},
    {32163, "Align selection or current line to left margin"},
    {32164, "Centre selection or current line"},
    {32165, "Align selection or current line to right margin"},
}};

struct Tooltip {
  int id;
  std::string_view label;
  std::uint32_t skip;  // any of these flags set skips the row
  bool richOnly;
};
constexpr std::array<Tooltip, 19> kTooltips{{
    {32101, "New", EditNoNewOpen, false},
    {32102, "Open", EditNoNewOpen, false},
    {32103, "Save", EditNoSaveAs | EditNoSave, false},
    {32105, "Print", EditNoPrint, false},
    {32141, "Find", 0, false},
    {32147, "Set bookmark", 0, false},
    {32148, "Goto bookmark", 0, false},
    {32122, "Cut", 0, false},
    {32123, "Copy", 0, false},
    {32124, "Paste", 0, false},
    {32121, "Undo", 0, false},
    {32127, "Redo", 0, false},
    {32166, "Bold", 0, true},
    {32167, "Italic", 0, true},
    {32168, "Underline", 0, true},
    {32163, "Align Left", 0, true},
    {32164, "Centre", 0, true},
    {32165, "Align Right", 0, true},
    {32162, "Bullets", 0, true},
}};

bool view_only(const EditorWindowRecord& r) { return (r.flags & EditViewOnly) != 0; }
bool rich(const EditorWindowRecord& r) { return (r.flags & EditRichText) != 0; }
// Formatting needs a rich text that may be edited; a view-only rich editor gets neither the Format
// menu nor the format buttons.
bool formats(const EditorWindowRecord& r) { return rich(r) && !view_only(r); }
Handle frame_of(const EditorWindowRecord& r) { return windows::window_slot(r.windowNumber).frame; }

// The shortcut is display text, set off from the label by a tab. The key itself works through
// keys() or the text control, so a changed shortcut has to be changed in both places.
MenuEntry item(std::string label, std::string_view shortcut, int id, bool enabled = true) {
  MenuEntry e;
  e.text = std::move(label);
  if (!shortcut.empty()) {
    e.text += '\t';
    e.text += shortcut;
  }
  e.command = id;
  e.enabled = enabled;
  return e;
}
MenuEntry separator() {
  MenuEntry e;
  e.separator = true;
  return e;
}
MenuEntry popup(std::string text, int id, std::vector<MenuEntry> items) {
  MenuEntry e = item(std::move(text), {}, id);
  e.popup = true;
  e.items = std::move(items);
  return e;
}

// Serves the Edit menu of the bar and the context menu alike. Items that hang on the selection,
// the undo list or the bookmark start disabled, and editor_menu_states or editor_context_menu
// enables them afterwards.
std::vector<MenuEntry> edit_items(const EditorWindowRecord& r) {
  std::vector<MenuEntry> edit;
  const bool ro = view_only(r);
  if (!ro) {
    edit.push_back(item("&Undo", "Ctrl+Z", c::undo, false));
    edit.push_back(item("&Redo", "Ctrl+Y", c::redo, false));
    edit.push_back(separator());
    edit.push_back(item("Cu&t", "Ctrl+X", c::cut, false));
  }
  edit.push_back(item("&Copy", "Ctrl+C", c::copy, false));
  if (!ro) {
    edit.push_back(item("&Paste", "Ctrl+V", c::paste));
    edit.push_back(item("&Delete", "Del", c::clear, false));
  }
  edit.push_back(separator());
  edit.push_back(item("Select &All", "Ctrl+A", c::select_all));
  if ((r.flags & EditPopupOnly) == 0) edit.push_back(item("Select to &Bookmark", {}, c::select_to_bookmark, false));
  return edit;
}

std::vector<MenuEntry> view_items(const EditorWindowRecord& r) {
  std::vector<MenuEntry> view;
  for (int n = 1; n <= r.bufferCount; ++n) {
    // The current buffer's name is read from fileName, the live value, because EditorBufferPutName
    // may not have stored it for the buffer yet.
    const std::string name = n == r.currentBuffer ? r.fileName : EditorBufferGetName(r.windowNumber, n);
    // The command carries the buffer number: buffer 3 gets view_menu + 3, and editor_command
    // subtracts view_menu to find the buffer again.
    MenuEntry e = item(editor_view_item_text(n, name), {}, c::view_menu + n);
    e.checked = n == r.currentBuffer;
    view.push_back(std::move(e));
  }
  return view;
}

// The items WMenuSetState gave another state keep it.
void kept_states(const EditorWindowRecord& r, std::vector<MenuEntry>& items) {
  if (r.programStates.empty()) return;
  for (MenuEntry& e : items) {
    if (const auto set = r.programStates.find(e.command); !e.separator && set != r.programStates.end()) {
      // programStates holds disabled first and checked second, as editor_menu_state_kept writes
      // them, so the first is inverted: true and false give a greyed item without a check mark.
      e.enabled = !set->second[0];
      e.checked = set->second[1];
    }
    kept_states(r, e.items);
  }
}

// Searches depth first and returns the first match, or null. The result points into items rather
// than to a copy.
const windows::MenuItem* program_item(const std::vector<windows::MenuItem>& items, int command) {
  for (const windows::MenuItem& i : items) {
    if (!i.separator && i.command == command) return &i;
    if (const windows::MenuItem* inner = program_item(i.items, command)) return inner;
  }
  return nullptr;
}

const windows::MenuResource* program_menu(const EditorWindowRecord& r) {
  return r.programMenu != 0 ? windows::MenuResourceFind(r.programMenu) : nullptr;
}

// The program's menus follow the editor's popups.
void program_menus_append(const EditorWindowRecord& r, std::vector<MenuEntry>& bar) {
  if (const windows::MenuResource* program = program_menu(r))
    for (MenuEntry& e : windows::menu_entries(program->bar)) bar.push_back(std::move(e));
}

std::vector<MenuEntry> built_bar(const EditorWindowRecord& r) {
  // A popup-only window has none of the editor's own menus in its bar; the program's menus stand
  // there alone, and without them the bar is empty.
  if ((r.flags & EditPopupOnly) != 0) {
    std::vector<MenuEntry> bar;
    program_menus_append(r, bar);
    return bar;
  }
  const bool ro = view_only(r);
  std::vector<MenuEntry> file;
  // Close works on one buffer of several, so a window with a single buffer does not offer it and
  // is left through Exit.
  const bool close = (r.flags & EditMultiBuffer) != 0 && (r.flags & EditNoClose) == 0;
  if (r.allowNew != 0) file.push_back(item("&New", "Ctrl+N", c::new_file));
  if (r.allowOpen != 0) file.push_back(item("&Open", "Ctrl+O", c::open));
  if (close) file.push_back(item("&Close", {}, c::close));
  if (close && (r.allowSave != 0 || r.allowSaveAs != 0)) file.push_back(separator());
  if (r.allowSave != 0) file.push_back(item("&Save", "Ctrl+S", c::save));
  if (r.allowSaveAs != 0) file.push_back(item("Save &As", "F12", c::save_as));
  // Ends the group of file items above Print or Exit. With New and Open allowed and Close, Save,
  // Save As and Print off, the menu reads New, Open, separator, Exit.
  if (r.allowNew != 0 || r.allowOpen != 0 || r.allowSave != 0 || r.allowSaveAs != 0) file.push_back(separator());
  if (r.allowPrint != 0) {
    file.push_back(item("&Print", "Ctrl+P", c::print));
    file.push_back(item("Prin&t Selection", "Ctrl+Shift+P", c::print_selection));
    file.push_back(separator());
  }
  file.push_back(item("E&xit", {}, c::exit));

  std::vector<MenuEntry> search{item("&Find", "Ctrl+F", c::find), item("Find &Next", "F3", c::find_next),
                                item("Find &Previous", "Shift+F3", c::find_previous)};
  if (!ro) search.push_back(item("&Replace", "Ctrl+H", c::replace));
  search.push_back(separator());
  search.push_back(item("&Set Bookmark", "Shift+F2", c::set_bookmark));
  search.push_back(item("Goto &Bookmark", "F2", c::goto_bookmark, false));
  search.push_back(item("C&lear Bookmark", {}, c::clear_bookmark, false));
  search.push_back(item("&Goto Line", "Ctrl+G", c::goto_line));

  std::vector<MenuEntry> bar{popup("&File", c::file_menu, std::move(file)), popup("&Edit", c::edit_menu, edit_items(r)),
                             popup("&Search", c::search_menu, std::move(search))};
  if (formats(r)) {
    // With EditNoUnderline set the alignment keys need Shift. keys() makes the same choice from
    // the same flag, and the two must agree or the menu would name keys that do nothing.
    const bool shifted = (r.flags & EditNoUnderline) != 0;
    bar.push_back(popup("F&ormat", c::format_menu,
                        {item("&Font", {}, c::font), item("Te&xt colour", {}, c::text_colour),
                         item("Bac&kground colour", {}, c::back_colour), item("B&old", {}, c::bold),
                         item("I&talic", {}, c::italic), item("&Underline", {}, c::underline),
                         item("&Bullet", {}, c::bullet), separator(),
                         item("Align &Left", shifted ? "Ctrl+Shift+L" : "Ctrl+L", c::align_left),
                         item("Align &Centre", shifted ? "Ctrl+Shift+E" : "Ctrl+E", c::align_centre),
                         item("Align &Right", shifted ? "Ctrl+Shift+R" : "Ctrl+R", c::align_right)}));
  }
  if ((r.flags & EditMultiBuffer) != 0) bar.push_back(popup("&View", c::view_menu, view_items(r)));
  program_menus_append(r, bar);
  return bar;
}

// The program's kept states are laid over a freshly built bar, so a rebuild, as after a buffer is
// added, does not undo what the program has set.
std::vector<MenuEntry> menu_bar(const EditorWindowRecord& r) {
  std::vector<MenuEntry> bar = built_bar(r);
  kept_states(r, bar);
  return bar;
}

// The bar shown on the frames that show the editor's menu, and recorded as the window's menu.
void bar_show(const EditorWindowRecord& r) {
  const std::vector<MenuEntry> bar = menu_bar(r);
  windows::menu_bar_record(r.windowNumber, bar);
  for (const Handle frame : windows::menu_frames_showing(r.windowNumber)) platform::set_menu_bar(frame, bar);
}

// Follows the same allow flags as the menu, so a command that is not offered gets no key either.
// The keys that the Edit menu names, such as Ctrl+Z and Ctrl+C, are not registered here.
std::vector<platform::Shortcut> keys(const EditorWindowRecord& r) {
  std::vector<platform::Shortcut> k;
  const auto add = [&](bool on, int vk, bool control, bool shift, int id) {
    if (on) k.push_back({vk, {control, shift, false}, id});
  };
  add(r.allowNew != 0, 'N', true, false, c::new_file);
  add(r.allowOpen != 0, 'O', true, false, c::open);
  add(r.allowSave != 0, 'S', true, false, c::save);
  add(r.allowSaveAs != 0, kKeyF12, false, false, c::save_as);
  add(r.allowPrint != 0, 'P', true, false, c::print);
  add(r.allowPrint != 0, 'P', true, true, c::print_selection);
  add(true, 'F', true, false, c::find);
  add(true, kKeyF3, false, false, c::find_next);
  add(true, kKeyF3, false, true, c::find_previous);
  add(true, kKeyF2, false, true, c::set_bookmark);
  add(true, kKeyF2, false, false, c::goto_bookmark);
  add(true, 'G', true, false, c::goto_line);
  add(!view_only(r), 'H', true, false, c::replace);
  add(formats(r), 'B', true, false, c::bold);
  add(formats(r), 'I', true, false, c::italic);
  add(formats(r) && (r.flags & EditNoUnderline) == 0, 'U', true, false, c::underline);
  // These keys do not depend on the kind of editor; format_command ignores them where formatting
  // is not possible.
  if ((r.flags & (EditProgramCommands | EditNoAlignKeys)) == 0) {
    const bool shift = (r.flags & EditNoUnderline) != 0;
    add(true, 'L', true, shift, c::align_left);
    add(true, 'E', true, shift, c::align_centre);
    add(true, 'R', true, shift, c::align_right);
  }
  // The program's keys after the editor's: on a key both name, the editor's is taken.
  // A key held twice would give neither.
  if (const windows::MenuResource* program = program_menu(r)) {
    for (const windows::Accelerator& a : program->accelerators) {
      const platform::Shortcut s{a.key, {a.control, a.shift, a.alt}, a.command};
      // Two shortcuts are the same when the key and all three modifiers agree: a program's Ctrl+F
      // gives way to Find, while its Ctrl+Alt+F is kept. Of two equal program keys the first one
      // stays.
      const bool taken = std::any_of(k.begin(), k.end(), [&](const platform::Shortcut& e) {
        return e.vk == s.vk && e.modifiers.control == s.modifiers.control && e.modifiers.shift == s.modifiers.shift &&
               e.modifiers.alt == s.modifiers.alt;
      });
      if (!taken) k.push_back(s);
    }
  }
  return k;
}

// Image i of a strip of square images of the size; empty when the strip lacks it.
std::vector<std::uint32_t> strip_image(const windows::ResourceImage* strip, int i, int size) {
  std::vector<std::uint32_t> argb;
  // The strip must be exactly as high as an image and wide enough for number i: with size 16,
  // image 3 needs a width of at least 64.
  if (strip == nullptr || strip->height != size || strip->width < size * (i + 1)) return argb;
  argb.reserve(static_cast<std::size_t>(size * size));
  // The strip is stored row by row over its full width, so a pixel lies at y * width + i * size +
  // x: in a strip 160 wide with size 16, row 1 and column 0 of image 2 is at 160 + 32 = 192.
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) argb.push_back(strip->argb[static_cast<std::size_t>(y * strip->width + i * size + x)]);
  return argb;
}

const windows::ResourceImage* strip_of(int number) {
  const windows::BitmapResource* b = windows::BitmapResourceFind(number);
  return b != nullptr ? &b->image : nullptr;
}

void toolbar_build(EditorWindowRecord& r) {
  const bool large = (r.flags & EditLargeButtons) != 0;
  const int size = large ? 32 : 16;
  const windows::ResourceImage* own = strip_of(large ? kEditorStripLarge : kEditorStrip);
  const windows::ResourceImage* format = strip_of(large ? kFormatStripLarge : kFormatStrip);
  // strip_image tests the height too, but the bookmark and format buttons below are added by the
  // pointer alone, so a strip of the wrong height must count as missing here.
  if (own != nullptr && own->height != size) own = nullptr;
  if (format != nullptr && format->height != size) format = nullptr;
  platform::ToolbarOptions options;
  options.position = kEditorToolbar;
  // Leaves 6 pixels around the image in both sizes: 16 gives buttons of 22 in a bar of 28, and 32
  // gives 38 in a bar of 44.
  options.button_width = options.button_height = large ? 38 : 22;
  options.thickness = options.button_height + 6;
  const auto add = [&](int id, int strip_index, int standard, bool enabled, bool checked = false,
                       const windows::ResourceImage* strip = nullptr) {
    platform::ToolbarButton b;
    b.command = id;
    b.image_width = b.image_height = size;
    b.argb = strip_image(strip, strip_index, size);
    // A button whose strip image is missing falls back to the platform's standard image of that
    // number. The buttons passed with -1 have no such number and are added only when their strip
    // was found.
    if (b.argb.empty()) b.argb = platform::standard_toolbar_image(standard, size);
    b.enabled = enabled;
    b.checked = checked;
    options.buttons.push_back(std::move(b));
  };
  const bool ro = view_only(r);
  if (r.allowNew != 0) add(c::new_file, 0, 6, true, false, own);
  if (r.allowOpen != 0) add(c::open, 1, 7, true, false, own);
  if (r.allowSave != 0) add(c::save, 2, 8, true, false, own);
  if (r.allowPrint != 0) add(c::print, 3, 14, true, false, own);
  add(c::find, 4, 12, true, false, own);
  options.buttons.emplace_back();
  if (!ro) add(c::cut, 5, 0, false, false, own);
  add(c::copy, 6, 1, false, false, own);
  if (!ro) {
    add(c::paste, 7, 2, true, false, own);
    add(c::undo, 8, 3, false, false, own);
    add(c::redo, 9, 4, false, false, own);
  }
  if (own != nullptr) {
    add(c::set_bookmark, 10, -1, true, false, own);
    add(c::goto_bookmark, 11, -1, false, false, own);
  }
  if (formats(r) && format != nullptr) {
    options.buttons.emplace_back();
    add(c::bold, 0, -1, true, false, format);
    add(c::italic, 1, -1, true, false, format);
    if ((r.flags & EditNoUnderline) == 0) add(c::underline, 2, -1, true, false, format);
    // Align Left starts as checked just until EditorToolbarFormatState, which editor_bars_build
    // calls at its end, sets the alignment of the text.
    add(c::align_left, 3, -1, true, true, format);
    add(c::align_centre, 4, -1, true, false, format);
    add(c::align_right, 5, -1, true, false, format);
    add(c::bullet, 6, -1, true, false, format);
  }
  platform::set_toolbar(frame_of(r), options);
  for (const Tooltip& t : kTooltips) {
    if ((r.flags & t.skip) != 0 || (t.richOnly && !rich(r))) continue;
    windows::toolbar_own_button_text(r.windowNumber, t.id, t.label);
  }
}

bool embedded(int window) { return editor_window_embedded(window); }
// Splits around an editor for which this is false show their own menu when it gets the focus, as
// editor_split_follow arranges.
bool has_menu(const EditorWindowRecord& r) { return (r.flags & EditPopupOnly) == 0 && !embedded(r.windowNumber); }

// The split windows around the editor's pane that show its menu and route to it.
std::vector<int> routing_splits(const EditorWindowRecord& r) {
  std::vector<int> splits;
  // Climbs from the pane outwards, each step giving the split around the last one and a negative
  // number past the outermost, so the list runs from the inside out.
  for (int s = windows::split_of_pane(r.windowNumber); s >= 0; s = windows::split_of_pane(s)) {
    const windows::SplitWindowRecord* split = windows::split_record(s);
    if (split != nullptr && split->menuOwner == r.windowNumber) splits.push_back(s);
  }
  return splits;
}

// The state of a command's items and buttons.
void state(const EditorWindowRecord& r, int id, bool enabled, bool checked = false) {
  windows::menu_command_state(r.windowNumber, id, enabled, checked);
}

// Inside a split window the keys of every editor pane would reach the split's frame at once,
// which gives none of them: only the active pane holds its keys.
void pane_keys_place(const EditorWindowRecord& active) {
  // Ends at the outermost split. For a window in no split top stays the window itself; no record
  // is then found inside it and the keys stay as they are.
  int top = active.windowNumber;
  for (int s = windows::split_of_pane(top); s >= 0; s = windows::split_of_pane(s)) top = s;
  for (const auto& [n, record] : detail::records()) {
    bool inside = false;
    // A record belongs to the same group when its own climb through the splits meets top, however
    // deep it is nested.
    for (int s = windows::split_of_pane(n); s >= 0 && !inside; s = windows::split_of_pane(s)) inside = s == top;
    const bool held = record.get() == &active;
    // Only a change: a key's own command may bring the focus back to its pane.
    if (!inside || record->keysHeld == held) continue;
    // keysHeld mirrors what the frame was last given; editor_bars_refresh reads it to know whether
    // the keys may be set again.
    record->keysHeld = held;
    platform::set_shortcuts(frame_of(*record), held ? keys(*record) : std::vector<platform::Shortcut>{});
  }
}

bool selection_empty(const EditorWindowRecord& r) {
  int start = 0, end = 0;
  platform::rich_text_selection(r.richEdit, start, end);
  return start == end;
}

// Nothing can set protected text here: every selection is unprotected.
constexpr bool kUnprotected = true;

struct SelectionFormat {
  bool bold = false, italic = false, underline = false, bullet = false;
  bool boldMixed = false, italicMixed = false, underlineMixed = false, bulletMixed = false;
  int alignment = 0;  // -1 mixed
};

// Sums up the selection for the bars. The character effects come from the platform for the whole
// range, while alignment and bullet are compared line by line with the first line.
SelectionFormat selection_format(const EditorWindowRecord& r) {
  int start = 0, end = 0;
  platform::rich_text_selection(r.richEdit, start, end);
  SelectionFormat f;
  const platform::RichTextEffects e = platform::rich_text_effects(r.richEdit, start, end);
  f.bold = e.bold;
  f.italic = e.italic;
  f.underline = e.underline;
  f.boldMixed = e.bold_mixed;
  f.italicMixed = e.italic_mixed;
  f.underlineMixed = e.underline_mixed;
  const int first_line = platform::rich_text_line_of(r.richEdit, start);
  // The end lies one past the last selected character. A selection from 0 to 10, where the next
  // line starts at 10, looks at 9 and so leaves that line out; max keeps an empty selection from
  // looking before its own start.
  const int last_line = platform::rich_text_line_of(r.richEdit, std::max(start, end - 1));
  const int first_start = platform::rich_text_line_start(r.richEdit, first_line);
  f.alignment = platform::rich_text_alignment_at(r.richEdit, first_start);
  f.bullet = platform::rich_text_bullet_at(r.richEdit, first_start);
  for (int line = first_line + 1; line <= last_line; ++line) {
    const int at = platform::rich_text_line_start(r.richEdit, line);
    // Once -1, the value stays -1, since no line's alignment equals it, and none of the three
    // alignment items shows as checked.
    if (platform::rich_text_alignment_at(r.richEdit, at) != f.alignment) f.alignment = -1;
    f.bulletMixed |= platform::rich_text_bullet_at(r.richEdit, at) != f.bullet;
  }
  return f;
}

void post_menu(const EditorWindowRecord& r, int id, int context) { editor_post(r, windows::kind::command, id, context); }

// Select all without moving the view.
void select_all(EditorWindowRecord& r) {
  const int first = platform::rich_text_first_visible_position(r.richEdit);
  platform::rich_text_select(r.richEdit, 0, platform::rich_text_length(r.richEdit));
  // Selecting brings the caret (the end) into view; the view goes back.
  platform::rich_text_show_at_top(r.richEdit, first);
}

// In a multi-buffer window this adds an empty buffer after the existing ones and makes it current.
// In a window with one buffer it clears the text, once the user has been asked about unsaved
// changes.
void new_buffer(EditorWindowRecord& r, int context) {
  if (r.allowNew == 0) return;
  const Handle frame = frame_of(r);
  if ((r.flags & EditMultiBuffer) != 0) {
    if (r.bufferCount >= kEditorMaxBuffers) return;
    // The old buffer's name and text must be put away while currentBuffer still names it. The 0 in
    // the switch means that no buffer is brought in, as the new one does not exist yet.
    EditorBufferPutName(r.windowNumber, r.currentBuffer, r.fileName);
    EditorBufferSwitch(r.windowNumber, r.currentBuffer, 0);
    // Remembered here because the new buffer takes over the file type of the one that was current.
    const int type = r.bufferFileType[static_cast<std::size_t>(r.currentBuffer - 1)];
    detail::program_change(r, [&] {
      platform::rich_text_set_modified(r.richEdit, false);
      EditorToolbarFormatState(r);
      post_menu(r, c::new_file, context);
    });
    ++r.bufferCount;
    r.currentBuffer = r.bufferCount;
    // Buffers count from 1 and the arrays for them from 0, so buffer 3 uses slot 2.
    const auto slot = static_cast<std::size_t>(r.currentBuffer - 1);
    r.bufferFileType[slot] = type;
    r.bufferForm[slot] = PlainTextForm{};
    detail::program_change(r, [&] { EditorTextClear(r); });
    platform::rich_text_set_modified(r.richEdit, false);
    r.changed = 0;
    r.bookmark = -1;
    r.fileName.clear();
    EditorBufferPutName(r.windowNumber, r.currentBuffer, "");
    EditorTitleUpdate(frame);
    editor_view_items_update(r);
    return;
  }
  // An answer of 0 stops the command before anything has been cleared.
  if (EditorSaveChangesPrompt(frame, r) == 0) return;
  detail::program_change(r, [&] {
    r.fileName.clear();
    EditorTextClear(r);
    platform::rich_text_set_modified(r.richEdit, false);
    EditorToolbarFormatState(r);
    r.changed = 0;
    r.bookmark = -1;
    r.bufferForm[static_cast<std::size_t>(r.currentBuffer - 1)] = PlainTextForm{};
    EditorTitleUpdate(frame);
    post_menu(r, c::new_file, context);
  });
  EditorToolbarBookmarkState(r);
}

// Asks for a file and then takes one of three ways: it turns to a buffer that already holds the
// file, adds a buffer for it, or loads it in place of the current text. When loading fails, the
// former buffer or name comes back.
void open_file(EditorWindowRecord& r, int context) {
  if (r.allowOpen == 0) return;
  const Handle frame = frame_of(r);
  const bool multi = (r.flags & EditMultiBuffer) != 0;
  if (multi && r.bufferCount >= kEditorMaxBuffers) return;
  if (!multi && EditorSaveChangesPrompt(frame, r) == 0) return;
  std::string filter;
  for (const std::string& part : editor_file_filters(r.fileFilter, r.flags)) filter += part + '|';
  auto name = services::FixedText<260>::from(r.fileName);
  // Goes into the dialog as the buffer's present file type and comes back as the one chosen there.
  int index = r.bufferFileType[static_cast<std::size_t>(r.currentBuffer - 1)];
  // Beside a modeless editor the other windows can be used, so they are disabled while the file
  // dialog is up and enabled again right after it, whatever the answer.
  if (r.mode == kEditorModeless) dialogs::DisableOtherWindows(frame, 1);
  windows::WSelectFileFor(frame, filter, windows::file_flag::file_must_exist, name.ref(), std::nullopt, &index);
  if (r.mode == kEditorModeless) dialogs::EnableOtherWindows(frame, 1);
  if (windows::ModalAnswer() == 1) {
    const std::string chosen(name.trimmed());
    const int remembered = r.currentBuffer;
    const std::string rememberedName = r.fileName;
    // A single buffer that is empty, unchanged and unnamed takes the file itself; otherwise a
    // blank buffer 1 would be left beside every first file opened.
    const bool reuse = r.bufferCount == 1 && platform::rich_text_length(r.richEdit) == 0 &&
                       !platform::rich_text_modified(r.richEdit) && r.fileName.empty();
    const bool adding = multi && !reuse;
    int match = 0;
    if (adding) {
      EditorBufferPutName(r.windowNumber, r.currentBuffer, r.fileName);
      // match is a buffer number, and 0 says that the file is in no buffer yet. The current name
      // is stored just before, so that the current buffer is found under its present name too.
      match = editor_buffer_find(r.windowNumber, r.bufferCount, chosen);
      if (match == 0) {
        EditorBufferSwitch(r.windowNumber, r.currentBuffer, 0);
        r.fileName = chosen;
        ++r.bufferCount;
        r.currentBuffer = r.bufferCount;
        r.bufferForm[static_cast<std::size_t>(r.currentBuffer - 1)] = PlainTextForm{};
        // With -1 editor_bookmark_shift has no earlier length to compare with; it records the
        // length on its next call and moves no bookmark until then.
        r.bufferMarkLength[static_cast<std::size_t>(r.currentBuffer - 1)] = -1;
      }
    } else {
      // EditorFileOpen is given no name, so the record must hold the chosen one before the call.
      r.fileName = chosen;
    }
    r.bufferFileType[static_cast<std::size_t>(r.currentBuffer - 1)] = index;
    if (match > 0) {
      EditorBufferActivate(frame, match);
      editor_view_items_update(r);
      post_menu(r, c::view_menu + match, context);
    } else if (EditorFileOpen(frame, 0) != 0) {
      if (multi) EditorBufferPutName(r.windowNumber, r.currentBuffer, r.fileName);
      r.bookmark = -1;
      editor_view_items_update(r);
      EditorToolbarFormatState(r);
      EditorToolbarBookmarkState(r);
      post_menu(r, c::open, context);
    } else if (adding) {
      // The added buffer goes again; the one that was current comes back.
      --r.bufferCount;
      r.currentBuffer = remembered;
      EditorBufferSwitch(r.windowNumber, 0, remembered);
      r.fileName = EditorBufferGetName(r.windowNumber, remembered);
      EditorTitleUpdate(frame);
    } else {
      // The load failed, so the former name returns; otherwise the next save would go to the file
      // that could not be opened.
      r.fileName = rememberedName;
      EditorTitleUpdate(frame);
    }
  }
  if (windows::window_inside_parent(r.windowNumber)) platform::rich_text_focus(r.richEdit);
}

void print_command(EditorWindowRecord& r, int id, int context) {
  if (r.allowPrint == 0) return;
  int start = 0, end = 0;
  platform::rich_text_selection(r.richEdit, start, end);
  // Printing a selection needs one; with only a caret the command ends without an event.
  if (id == c::print_selection && start == end) return;
  // With EditProgramCommands the program does the printing: it gets the event and EditorPrint is
  // not run. Otherwise the event follows when EditorPrint has returned 1.
  if ((r.flags & EditProgramCommands) != 0) {
    post_menu(r, id, context);
    return;
  }
  if (EditorPrint(frame_of(r), r, id == c::print_selection ? 1 : 0, 1, 0, 0, {}, {}) == 1) post_menu(r, id, context);
}

void find_command(EditorWindowRecord& r, int id, int context) {
  switch (id) {
    case c::find:
      editor_find_dialog_open(r, false);
      break;
    case c::replace:
      if (view_only(r)) return;
      editor_find_dialog_open(r, true);
      break;
    case c::find_next:
    case c::find_previous:
      // The repeat commands use the text of the last search and do nothing until there has been
      // one.
      if (r.findText.empty()) return;
      (void)EditorFindNext(r, id == c::find_next ? 1 : 0);
      break;
    default:
      return;
  }
  // Find and Replace are reported to a program that asked for the commands, after the dialog has
  // been opened; the repeat commands are not reported.
  if ((r.flags & EditProgramCommands) != 0 && (id == c::find || id == c::replace)) post_menu(r, id, context);
}

void bookmark_command(EditorWindowRecord& r, int id) {
  int start = 0, end = 0;
  platform::rich_text_selection(r.richEdit, start, end);
  switch (id) {
    case c::set_bookmark:
      // The mark stands at the end of the selection. The length of the text is stored with it, so
      // that editor_bookmark_shift can later tell by how much an edit has moved what follows.
      r.bookmark = end;
      r.bufferMarkLength[static_cast<std::size_t>(r.currentBuffer - 1)] = platform::rich_text_length(r.richEdit);
      EditorToolbarBookmarkState(r);
      return;
    case c::goto_bookmark:
      if (r.bookmark < 0) return;
      platform::rich_text_select(r.richEdit, r.bookmark, r.bookmark);
      platform::rich_text_show_caret(r.richEdit);
      return;
    case c::clear_bookmark:
      if (r.bookmark < 0) return;
      r.bookmark = -1;
      EditorToolbarBookmarkState(r);
      return;
    case c::select_to_bookmark:
      if (r.bookmark < 0) return;
      platform::rich_text_select(r.richEdit, r.bookmark, end);
      return;
    default:
      return;
  }
}

void format_command(EditorWindowRecord& r, int id) {
  switch (id) {
    case c::font: EditorFontChoose(r); return;
    case c::text_colour: EditorColourChoose(r, 0); return;
    case c::back_colour: EditorColourChoose(r, 1); return;
    case c::bullet: EditorBulletToggle(r); return;
    default: break;
  }
  // The effects and alignments below need an editable rich text. The test matters for Ctrl+L,
  // Ctrl+E and Ctrl+R, which keys() registers for plain and view-only editors as well.
  if (!formats(r)) return;
  switch (id) {
    case c::bold: EditorCharEffectToggle(r, 1); return;
    case c::italic: EditorCharEffectToggle(r, 2); return;
    case c::underline: EditorCharEffectToggle(r, 4); return;
    case c::align_left: EditorAlignmentSet(r, 0); return;
    case c::align_centre: EditorAlignmentSet(r, 1); return;
    case c::align_right: EditorAlignmentSet(r, 2); return;
    default: return;
  }
}

}  // namespace

// An editor whose parent is no split window counts as embedded and gets no menu bar on its own
// frame. One in a split that is a free-standing window does not: the climb stops at that split,
// and window_inside_parent answers false for it.
bool editor_window_embedded(int window) {
  if (!windows::window_inside_parent(window)) return false;
  // The frame whose client holds the window; from a split, on up through the splits that are
  // windows inside others.
  int holder = windows::window_parent(window);
  if (windows::split_record(holder) == nullptr) return true;
  while (windows::window_inside_parent(holder) && windows::split_record(holder) != nullptr)
    holder = windows::window_parent(holder);
  return windows::window_inside_parent(holder);
}

std::string_view EditorMenuHelpText(int id) {
  for (const HelpRow& row : kMenuHelp)
    if (row.id == id) return row.text;
  // Empty text is the answer for an id without a row, so callers need no test of their own before
  // asking.
  return {};
}

// Sends an event to the program on behalf of the window. For a menu command value1 is the
// command's id and value2 the character position that editor_command was given.
void editor_post(const EditorWindowRecord& r, int kind, int value1, int value2) {
  windows::EventMessage e;
  e.window = r.windowNumber;
  e.time = services::tick_31(platform::now_ms());
  e.word = value1;
  windows::EventFromMessage(kind, value2, e);
}

void EditorToolbarBookmarkState(EditorWindowRecord& r) { state(r, c::goto_bookmark, r.bookmark >= 0); }

// The mode is made of bits: 1 enables Cut, 2 enables Copy, and 4 overrides both by whether
// something is selected. So 3 turns both on, 0 turns both off, and 4 follows the selection.
void EditorToolbarClipboardState(EditorWindowRecord& r, int mode) {
  bool cut = (mode & 1) != 0;
  bool copy = (mode & 2) != 0;
  if ((mode & 4) != 0) cut = copy = !selection_empty(r);
  state(r, c::cut, cut);
  state(r, c::copy, copy);
}

void EditorToolbarUndoState(EditorWindowRecord& r) {
  state(r, c::undo, platform::rich_text_can_undo(r.richEdit));
  state(r, c::redo, platform::rich_text_can_redo(r.richEdit));
}

void EditorToolbarFormatState(EditorWindowRecord& r) {
  // Plain and view-only editors have no format items or buttons to set, so the selection is not
  // examined for them.
  if (!formats(r)) return;
  const SelectionFormat f = selection_format(r);
  const bool base = kUnprotected;
  // A mixed attribute shows as set: the bars have no third state.
  state(r, c::bold, base, f.bold || f.boldMixed);
  state(r, c::italic, base, f.italic || f.italicMixed);
  state(r, c::underline, base, f.underline || f.underlineMixed);
  state(r, c::bullet, base, f.bullet || f.bulletMixed);
  state(r, c::align_left, base, f.alignment == 0);
  state(r, c::align_centre, base, f.alignment == 1);
  state(r, c::align_right, base, f.alignment == 2);
}

// Works the states out anew from the control, the clipboard and the record instead of tracking
// changes, so a call is needed after something they depend on has changed.
void editor_menu_states(EditorWindowRecord& r) {
  const bool empty = selection_empty(r);
  state(r, c::print_selection, !empty);
  // A view-only editor is built without these items, so there is no state to give them.
  if (!view_only(r)) {
    state(r, c::undo, platform::rich_text_can_undo(r.richEdit));
    state(r, c::redo, platform::rich_text_can_redo(r.richEdit));
    state(r, c::cut, !empty && kUnprotected);
    state(r, c::clear, !empty && kUnprotected);
    state(r, c::paste, platform::clipboard_contents().text && kUnprotected);
  }
  state(r, c::copy, !empty);
  state(r, c::select_to_bookmark, r.bookmark >= 0);
  state(r, c::find_next, !r.findText.empty());
  state(r, c::find_previous, !r.findText.empty());
  state(r, c::goto_bookmark, r.bookmark >= 0);
  state(r, c::clear_bookmark, r.bookmark >= 0);
  if (formats(r)) {
    const SelectionFormat f = selection_format(r);
    for (const int id : {c::font, c::text_colour, c::back_colour}) state(r, id, kUnprotected);
    state(r, c::bold, kUnprotected, f.bold || f.boldMixed);
    state(r, c::italic, kUnprotected, f.italic || f.italicMixed);
    state(r, c::underline, kUnprotected, f.underline || f.underlineMixed);
    state(r, c::bullet, kUnprotected, f.bullet || f.bulletMixed);
    state(r, c::align_left, true, f.alignment == 0);
    state(r, c::align_centre, true, f.alignment == 1);
    state(r, c::align_right, true, f.alignment == 2);
  }
}

void EditorPaste(EditorWindowRecord& r) {
  if (view_only(r)) return;
  int start = 0, end = 0;
  platform::rich_text_selection(r.richEdit, start, end);
  // A rich editor takes offered Rich Text with its formats; other formats (pages, pictures)
  // could not be written back, so they come as their plain text or not at all.
  if ((r.flags & EditRichText) != 0) {
    // Three type names for Rich Text are tried in turn. A type that is not on offer, or bytes that
    // read_rtf cannot read, leads on to the next one and in the end to the plain text below.
    for (const std::string_view type : {kRichTextType, std::string_view("application/rtf"), std::string_view("text/richtext")}) {
      std::vector<std::uint8_t> bytes;
      rtf::Document document;
      if (!platform::clipboard_get_data(type, bytes)) continue;
      if (!rtf::read_rtf(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), document)) continue;
      // Cut to the room that is left before it goes in, so a long document is shortened rather
      // than refused.
      detail::fit_document(document, detail::room_for(r, start, end));
      platform::rich_text_insert_paragraphs(r.richEdit, start, end, detail::shown_paragraphs(document));
      editor_selection_follow(r);
      return;
    }
  }
  std::u16string text;
  // Without text on the clipboard the selection stays as it is instead of being replaced by
  // nothing.
  if (!platform::clipboard_get_text_utf16(text)) return;
  std::u16string lines;
  lines.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // CR LF and a lone CR each become one LF, and a lone LF passes through: a, CR LF, b, CR, c
    // turns into a, LF, b, LF, c.
    if (text[i] == u'\r') {
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      lines.push_back(u'\n');
    } else {
      lines.push_back(text[i]);
    }
  }
  // What fits under the limit goes in.
  platform::rich_text_replace(r.richEdit, start, end, detail::fitted(lines, detail::room_for(r, start, end)));
  editor_selection_follow(r);
}

void editor_selection_follow(EditorWindowRecord& r) {
  EditorCaretStatusUpdate(r);
  // Mode 4 takes Cut and Copy from the selection as it stands now, so this has to run after the
  // edit and not before it.
  EditorToolbarClipboardState(r, 4);
  EditorToolbarFormatState(r);
}

void editor_copy(EditorWindowRecord& r, bool cut) {
  int start = 0, end = 0;
  platform::rich_text_selection(r.richEdit, start, end);
  // With nothing selected the clipboard keeps what it held.
  if (start == end) return;
  // The desktop's plain text ends its lines with LF alone; a paste reads every line end.
  const std::u16string text = platform::rich_text_get(r.richEdit, start, end);
  // A rich editor offers the part with its formats too, as another rich editor pastes it.
  if (rich(r)) {
    const std::string bytes = rtf::write_rtf(detail::shown_document(r.richEdit, start, end));
    // The span merely refers to bytes, so the string has to stay alive until this call is over.
    platform::clipboard_put_text_utf16(text, kRichTextType,
                                       std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  } else {
    platform::clipboard_put_text_utf16(text);
  }
  // In a view-only editor Cut comes down to Copy: the clipboard is filled and the text stays.
  if (cut && !view_only(r)) {
    platform::rich_text_replace(r.richEdit, start, end, u"");
    editor_selection_follow(r);
  }
  // The clipboard has new contents, so whether Paste is available is looked at again.
  EditorToolbarPasteState(r);
}

void editor_bookmark_shift(EditorWindowRecord& r) {
  auto& length = r.bufferMarkLength[static_cast<std::size_t>(r.currentBuffer - 1)];
  const int now = platform::rich_text_length(r.richEdit);
  // Without an earlier length there is nothing to measure the change against, so the bookmark
  // stays where it is this time.
  if (r.bookmark >= 0 && length >= 0) {
    const int d = now - length;
    int start = 0, end = 0;
    platform::rich_text_selection(r.richEdit, start, end);
    // Taking d from the caret gives the place of the edit in the old text. Typing 3 characters at
    // 10 with the bookmark at 20 leaves the caret at 13; 13 - 3 = 10 is not past 20, so the
    // bookmark moves to 23. Typed at 30, the same text leaves it at 20. Deleting 5 characters
    // ahead of it gives d = -5 and moves it to 15.
    if (start - d <= r.bookmark) r.bookmark = std::max(0, r.bookmark + d);
  }
  // Recorded without a bookmark too, because the next call measures its change from here.
  length = now;
}

void editor_command(EditorWindowRecord& r, int id, int context) {
  // The helpers and the program can read the position while the command runs; it is set back to -1
  // at the end.
  r.contextCharPos = context;
  const Handle frame = frame_of(r);
  switch (id) {
    case c::new_file: new_buffer(r, context); break;
    case c::open: open_file(r, context); break;
    case c::close:
      if ((r.flags & EditMultiBuffer) != 0 && EditorBufferClose(frame, r, 0) != 0) {
        editor_view_items_update(r);
        EditorToolbarFormatState(r);
        post_menu(r, id, context);
      }
      break;
    case c::save:
    case c::save_as:
      if ((id == c::save ? r.allowSave : r.allowSaveAs) != 0 && EditorFileSave(frame, id == c::save_as ? 1 : 0) != 0) {
        // Save As may have changed fileName, so the buffer's stored name and the View menu built
        // from the names are brought up to date before the event goes out.
        if ((r.flags & EditMultiBuffer) != 0) EditorBufferPutName(r.windowNumber, r.currentBuffer, r.fileName);
        editor_view_items_update(r);
        post_menu(r, id, context);
      }
      break;
    case c::print:
    case c::print_selection: print_command(r, id, context); break;
    case c::exit: {
      // Exit takes the way of a closed frame: a close message through the window's own procedure,
      // so both are dealt with in the same code.
      platform::Message m;
      m.kind = platform::MessageKind::close;
      m.target = frame;
      m.time_ms = platform::now_ms();
      windows::FrameWindowProcedure(r.windowNumber, m);
      break;
    }
    case c::undo: platform::rich_text_undo(r.richEdit); break;
    case c::redo: platform::rich_text_redo(r.richEdit); break;
    case c::cut:
    case c::copy: editor_copy(r, id == c::cut); break;
    case c::paste: EditorPaste(r); break;
    case c::clear: {
      if (view_only(r)) break;
      int start = 0, end = 0;
      platform::rich_text_selection(r.richEdit, start, end);
      // An empty selection is left alone, so the command does not delete the character after the
      // caret.
      if (start != end) platform::rich_text_replace(r.richEdit, start, end, u"");
      break;
    }
    case c::select_all: select_all(r); break;
    case c::find:
    case c::find_next:
    case c::find_previous:
    case c::replace: find_command(r, id, context); break;
    case c::set_bookmark:
    case c::goto_bookmark:
    case c::clear_bookmark:
    case c::select_to_bookmark: bookmark_command(r, id); break;
    case c::goto_line: EditorGotoLine(r.windowNumber); break;
    case c::font:
    case c::text_colour:
    case c::back_colour:
    case c::bullet:
    case c::bold:
    case c::italic:
    case c::underline:
    case c::align_left:
    case c::align_centre:
    case c::align_right: format_command(r, id); break;
    default:
      // Ids from view_menu + 1 up to view_menu + kEditorMaxBuffers choose a buffer. One above
      // bufferCount activates nothing, yet it is posted like the other ids that reach this case,
      // among them the program's own commands.
      if (id > c::view_menu && id <= c::view_menu + kEditorMaxBuffers) {
        if (id - c::view_menu <= r.bufferCount) {
          // The buffer brings its own bookmark back.
          EditorBufferActivate(frame, id - c::view_menu);
          EditorToolbarBookmarkState(r);
          editor_view_items_update(r);
        }
      }
      post_menu(r, id, context);
      break;
  }
  // The states follow at once: items chosen without their menu opening see them too.
  if (editor_record(r.windowNumber) == &r) {
    r.contextCharPos = -1;
    editor_selection_follow(r);
    editor_menu_states(r);
  }
}

void editor_context_menu(EditorWindowRecord& r, platform::Point screen, int character) {
  // Sets the bar and the buttons; the items of the popup are a separate list, and their states are
  // worked out below.
  editor_menu_states(r);
  std::vector<MenuEntry> items = edit_items(r);
  // The shown states, without the shortcut texts.
  for (MenuEntry& e : items) {
    // Cuts the text at the tab that item() put in, which leaves Undo of an Undo entry with Ctrl+Z.
    if (const auto tab = e.text.find('\t'); tab != std::string::npos) e.text.resize(tab);
  }
  const bool empty = selection_empty(r);
  for (MenuEntry& e : items) {
    // edit_items hands these items out in their starting states, several of them disabled, so the
    // states have to be set before the menu opens.
    switch (e.command) {
      case c::undo: e.enabled = platform::rich_text_can_undo(r.richEdit); break;
      case c::redo: e.enabled = platform::rich_text_can_redo(r.richEdit); break;
      case c::cut:
      case c::clear:
      case c::copy: e.enabled = !empty; break;
      case c::paste: e.enabled = platform::clipboard_contents().text; break;
      case c::select_to_bookmark: e.enabled = r.bookmark >= 0; break;
      default: break;
    }
  }
  const int chosen = platform::popup_menu(frame_of(r), items, screen);
  if (chosen != 0 && editor_record(r.windowNumber) == &r) editor_command(r, chosen, character);
}

void editor_menu_state_kept(EditorWindowRecord& r, int id, bool enabled, bool checked) {
  // Kept by command id in the order disabled, checked, which kept_states applies to later bars, so
  // the state outlasts a rebuild.
  r.programStates[id] = {!enabled, checked};
  const windows::MenuItem* item = program_item(windows::window_menu(r.windowNumber), id);
  // For an item that opens a submenu the bar is built and shown again with the new state; for a
  // plain item storing the state is enough here.
  if (item != nullptr && item->popup) editor_bars_refresh(r);
}

void editor_view_items_update(EditorWindowRecord& r) {
  if ((r.flags & EditMultiBuffer) == 0 || !has_menu(r)) return;
  // The View menu lists the buffers by number and name, so a change to them means a new bar. Its
  // items start in their default states, which is why the states are set right after.
  bar_show(r);
  editor_menu_states(r);
}

// Brings the splits around a pane into line with the pane that has the focus: their menu, the
// shortcut keys and the item states. An editor in no split has nothing to follow.
void editor_split_follow(EditorWindowRecord& r) {
  const int n = r.windowNumber;
  if (windows::split_of_pane(n) < 0) return;
  windows::split_focus_follow(n);
  for (int s = windows::split_of_pane(n); s >= 0; s = windows::split_of_pane(s)) {
    windows::SplitWindowRecord* split = windows::split_record(s);
    // Only splits that editor_bars_build marked with paneMenus take part, and one that already
    // routes to this pane is not given the same bar again.
    if (split == nullptr || !split->paneMenus || split->menuOwner == n) continue;
    if (has_menu(r)) {
      platform::set_menu_bar(windows::window_slot(s).frame, menu_bar(r));
      split->menuOwner = n;
    } else if (split->menuOwner >= 0) {
      // The pane has no menu to lend, so a split still showing another pane's menu goes back to
      // its own; one with no owner is left alone.
      windows::split_own_menu_show(s);
    }
  }
  pane_keys_place(r);
  editor_menu_states(r);
}

// Puts up the menu, keys and toolbar of a window. split names the outermost split that is to show
// the editor's menu; with 0 or less no split does.
void editor_bars_build(EditorWindowRecord& r, int split) {
  const Handle frame = frame_of(r);
  const int n = r.windowNumber;
  if (!embedded(n)) {
    const std::vector<MenuEntry> bar = menu_bar(r);
    windows::menu_bar_record(n, bar);
    platform::set_menu_bar(frame, bar);
  }
  platform::set_shortcuts(frame, keys(r));
  // The splits from the pane up to the one named, that show no menu, show the editor's and
  // route its commands to it; from now on they show the menu of the active pane.
  std::vector<int> chain;
  for (int s = windows::split_of_pane(n); s >= 0 && split > 0; s = windows::split_of_pane(s)) {
    chain.push_back(s);
    if (s == split) break;
  }
  // The last entry equals split only when the climb really met it. If the pane does not lie inside
  // that split, the chain ends at another one and no menu is lent.
  if (has_menu(r) && !chain.empty() && chain.back() == split) {
    for (const int s : chain) {
      windows::SplitWindowRecord* record = windows::split_record(s);
      // Marked before the test below, so a split that keeps its own menu for now still takes part
      // when editor_split_follow runs.
      record->paneMenus = true;
      const Handle split_frame = windows::window_slot(s).frame;
      if (windows::window_slot(s).menu != 0 || platform::has_menu_bar(split_frame)) continue;
      platform::set_menu_bar(split_frame, menu_bar(r));
      record->menuOwner = n;
    }
  }
  if (windows::split_of_pane(n) >= 0) pane_keys_place(r);
  // A waiting editor stands alone: the window's own toolbars go (the editor's stays).
  if (r.mode == kEditorWaiting) {
    // Positions 0 to 3 are the window's own toolbars, and kEditorToolbar, 4, is left out.
    // has_toolbar counts from 0 and ToolbarBuild from 1, so index 2 is toolbar 3.
    for (int index = 0; index < 4; ++index) {
      if (!platform::has_toolbar(frame, index)) continue;
      int width = 0, height = 0;
      (void)windows::ToolbarBuild(0, n, index + 1, std::nullopt, width, height);
    }
  }
  if ((r.flags & EditNoToolbar) == 0) toolbar_build(r);
  // The states come after the toolbar, because setting a command's state covers its button as well
  // as its menu item.
  editor_menu_states(r);
  EditorToolbarBookmarkState(r);
  EditorToolbarUndoState(r);
  EditorToolbarClipboardState(r, 4);
  EditorToolbarFormatState(r);
}

void editor_bars_refresh(EditorWindowRecord& r) {
  if (!embedded(r.windowNumber)) bar_show(r);
  // A pane that does not hold its keys gets none here either; otherwise two panes of one split
  // would have theirs on its frame together.
  if (r.keysHeld) platform::set_shortcuts(frame_of(r), keys(r));
  editor_menu_states(r);
}

void editor_bars_remove(EditorWindowRecord& r) {
  const Handle frame = frame_of(r);
  // With the frame gone there are no bars left to clear.
  if (frame == Handle::none) return;
  // The splits that still route to this window go back to their own menus before its bar is
  // cleared, so none goes on showing items for an editor without bars.
  for (const int s : routing_splits(r)) windows::split_own_menu_show(s);
  windows::menu_bar_record(r.windowNumber, {});
  platform::set_menu_bar(frame, {});
  platform::set_shortcuts(frame, {});
  // Takes down just the toolbar in the editor's own slot; other toolbars of the window stay.
  if ((r.flags & EditNoToolbar) == 0) platform::remove_toolbar(frame, kEditorToolbar);
}

}  // namespace editor
