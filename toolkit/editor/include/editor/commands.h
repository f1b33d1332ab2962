#pragma once
// The editor's commands: its menus, keys and toolbar, what each command does, the menu states
// and help, the bookmark and the toolbar states.

#include <string_view>

#include "editor/window.h"

namespace editor {

// EditorCommandId.
namespace command {
inline constexpr int file_menu = 32100;
inline constexpr int new_file = 32101;
inline constexpr int open = 32102;
inline constexpr int save = 32103;
inline constexpr int save_as = 32104;
inline constexpr int print = 32105;
inline constexpr int print_selection = 32106;
inline constexpr int close = 32107;
inline constexpr int exit = 32108;
inline constexpr int edit_menu = 32120;
inline constexpr int undo = 32121;
inline constexpr int cut = 32122;
inline constexpr int copy = 32123;
inline constexpr int paste = 32124;
inline constexpr int clear = 32125;
inline constexpr int select_all = 32126;
inline constexpr int redo = 32127;
inline constexpr int go = 32137;
inline constexpr int search_menu = 32140;
inline constexpr int find = 32141;
inline constexpr int find_next = 32142;
inline constexpr int replace = 32143;
inline constexpr int goto_line = 32144;
inline constexpr int set_bookmark = 32147;
inline constexpr int goto_bookmark = 32148;
inline constexpr int find_previous = 32149;
inline constexpr int clear_bookmark = 32150;
inline constexpr int select_to_bookmark = 32151;
inline constexpr int format_menu = 32160;
inline constexpr int font = 32161;
inline constexpr int bullet = 32162;
inline constexpr int align_left = 32163;
inline constexpr int align_centre = 32164;
inline constexpr int align_right = 32165;
inline constexpr int bold = 32166;
inline constexpr int italic = 32167;
inline constexpr int underline = 32168;
inline constexpr int text_colour = 32169;
inline constexpr int back_colour = 32170;
inline constexpr int view_menu = 32180;
}  // namespace command

// Whether window n counts as one inside another (no program menu, no menu bar): a window
// inside one that is no split, or a pane whose chain of splits (each inside the next) ends in
// a window that is inside another and no split.
[[nodiscard]] bool editor_window_embedded(int window);

// The help text of a menu id; empty for none.
[[nodiscard]] std::string_view EditorMenuHelpText(int id);

void EditorToolbarBookmarkState(EditorWindowRecord& record);
// mode bits: 1 Cut enabled, 2 Copy enabled, 4 both from the selection.
void EditorToolbarClipboardState(EditorWindowRecord& record, int mode);
void EditorToolbarFormatState(EditorWindowRecord& record);
void EditorToolbarUndoState(EditorWindowRecord& record);
void EditorPaste(EditorWindowRecord& record);
// The editor moved the selection itself (a find, a paste, an undo): the caret pane, Cut and
// Copy and the format states follow, as for a move the user makes. A program's own moves
// (EditorSelectionSet) follow their routines.
void editor_selection_follow(EditorWindowRecord& record);
// Edit > Copy, and Cut when cut: the selection as Unicode text, with its Rich Text in a rich
// editor; nothing for an empty selection.
void editor_copy(EditorWindowRecord& record, bool cut);

// Carries out command id as the frame does for a menu item, key or button; context is the
// character of a context-menu request, else -1.
void editor_command(EditorWindowRecord& record, int id, int context = -1);
// The menu states recomputed (a menu is opening).
void editor_menu_states(EditorWindowRecord& record);
// The bookmark follows a text change before it.
void editor_bookmark_shift(EditorWindowRecord& record);
// The Edit items as the context menu shows them, chosen at the screen point; the chosen
// command carries the character at that point.
void editor_context_menu(EditorWindowRecord& record, platform::Point screen, int character);

// The menus, keys and toolbar of a new editor window (split: the split window named to show
// its menu, -1 none); the View items of its buffers.
void editor_bars_build(EditorWindowRecord& record, int split);
void editor_bars_remove(EditorWindowRecord& record);
void editor_view_items_update(EditorWindowRecord& record);
// WMenuSetState gave an item of the editor's merged menu a state: the item keeps it through
// every rebuild (a pop-up's menu is shown again with it at once).
void editor_menu_state_kept(EditorWindowRecord& record, int id, bool enabled, bool checked);
// The menus and keys shown again (the program's menu changed).
void editor_bars_refresh(EditorWindowRecord& record);

// The editor's pane became the active one: its splits record it, those showing their panes'
// menus show its menu (their own when it has none), and its keys are the ones in force.
void editor_split_follow(EditorWindowRecord& record);

// Posts an event of kind with value 1 and value 2 for the editor's window.
void editor_post(const EditorWindowRecord& record, int kind, int value1, int value2 = -1);

}  // namespace editor
