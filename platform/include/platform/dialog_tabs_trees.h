#pragma once
// Tab controls, trackbars, tree views and dialog icons beyond the basic widget operations of
// dialog_widgets.h. Every call here is a put: no signal reaches the dialog sink.

#include <cstdint>
#include <string_view>

#include "platform/dialog_widgets.h"

namespace platform {

// ---- tab controls ----
// A disabled tab takes no click, and the arrow keys pass over it. Disabling the selected tab
// leaves it selected (the page it shows stays).
void set_tab_enabled(Handle tab, int position, bool enabled);
[[nodiscard]] bool tab_enabled(Handle tab, int position);
void set_tab_label(Handle tab, int position, std::string_view label);

// ---- trackbars ----
// The steps set_trackbar_steps gave (tick frequency, line and page size).
void trackbar_steps(Handle trackbar, int& tick_frequency, int& line_size, int& page_size);

// ---- tree views ----
// Inserts under parent (none: the root) at index among its children; an index outside
// 0..count appends.
TreeItem tree_insert_at(Handle tree, TreeItem parent, int index, std::string_view text, std::int64_t param);
// A fill of an empty tree in one go: until tree_fill_end its items stay out of the widget (each
// would otherwise tell the widget as it joins) and join it at once, in the same order. The
// insert, parent, children, count, param, text, check and find routines see them meanwhile; any other
// tree routine ends the fill first. A tree that has items is filled item by item as before.
void tree_fill_begin(Handle tree);
void tree_fill_end(Handle tree);
// The parent of an item (none for a top-level item or an unknown one).
[[nodiscard]] TreeItem tree_parent(Handle tree, TreeItem item);
// Removes an item with its children.
void tree_remove(Handle tree, TreeItem item);
void tree_set_text(Handle tree, TreeItem item, std::string_view text);
// Expands the item's ancestors and scrolls the item into view.
void tree_scroll_to(Handle tree, TreeItem item);
// Whether an item shows the unchecked check image: a check box made by the tree's style or by
// tree_set_checked, and not checked. An item that shows no check image at all answers false.
[[nodiscard]] bool tree_unchecked_image(Handle tree, TreeItem item);
[[nodiscard]] bool tree_has_check_image(Handle tree, TreeItem item);
// The visual-style look of a tree: no lines, an arrow before each branch and the row under
// the pointer lit. Off (the classic look) when a tree is made.
void set_tree_explorer_look(Handle tree, bool on);
[[nodiscard]] bool tree_explorer_look(Handle tree);

// ---- dialog icons ----
// The icon of a top-level dialog's window (an empty picture: none).
void set_dialog_icon(Handle dialog, const Picture& picture);
// The size of the icon a dialog shows (0 x 0 for none).
[[nodiscard]] Point dialog_icon_size(Handle dialog);

}  // namespace platform
