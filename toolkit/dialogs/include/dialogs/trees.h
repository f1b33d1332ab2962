#pragma once
// Tree-view fields: items named by the application's integer identifiers.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dialog_widgets.h"
#include "services/fixed_text.h"

namespace dialogs {

// Where a new item goes relative to its reference item.
namespace tree_relation {
inline constexpr int before = 1;       // just before, under the same parent
inline constexpr int after = 2;        // just after, under the same parent (any other value)
inline constexpr int last_child = 3;   // the reference's last child
}  // namespace tree_relation

// ---- public routines ----
void WDialogInsertTreeviewItem(int field, int reference, int relation, int identifier, std::string_view text);
// state 1 collapses, any other value expands.
void WDialogSetTreeviewState(int field, int identifier, int state);
// The selected item's identifier and, when text is given, its label (at most the text's
// length less one character, blank-padded).
void WDialogGetTreeview(int field, int& identifier, std::optional<services::TextRef> text = std::nullopt);
// Selects the item (expanding its branch and scrolling it into view) and reports the change
// as the user's selection would.
void WDialogPutTreeview(int field, int identifier);

// Fills an empty tree-view field of the current dialog in one go, for as long as it lives: the
// items inserted meanwhile join the tree together at its end, in the same places. Expanding,
// selecting or removing an item meanwhile ends the fill early (the result is the same).
class TreeviewFill {
 public:
  explicit TreeviewFill(int field);
  ~TreeviewFill();
  TreeviewFill(const TreeviewFill&) = delete;
  TreeviewFill& operator=(const TreeviewFill&) = delete;

 private:
  platform::Handle tree_;
};

// ---- internal operations (statuses returned, not reported) ----
void TreeviewItemInsert(int field, int reference, int relation, int identifier, std::string_view text, int& status);
void TreeviewItemExpand(int field, int identifier, int state, int& status);
void TreeviewSelectionGet(int field, int& identifier, std::optional<services::TextRef> text, int& status);
void TreeviewItemSelect(int field, int identifier, int& status);
void TreeviewItemDelete(int field, int identifier, int& status);
// 0 when the item shows the unchecked image, else 1.
void TreeviewCheckGet(int field, int identifier, int& checked, int& status);
void TreeviewCheckSet(int field, int identifier, int checked, int& status);
// 2 expanded, 1 collapsed.
void TreeviewExpandedGet(int field, int identifier, int& state, int& status);
void TreeviewItemScreenRect(int field, int identifier, int& left, int& top, int& right, int& bottom, int& status);
void TreeviewItemTextGet(int field, int identifier, services::TextRef buffer, int& status);
void TreeviewItemTextSet(int field, int identifier, std::string_view text, int& status);
// Scrolls the item into view; flag bit 1: its first child instead, when it has children.
void TreeviewItemShow(int field, int identifier, int flags, int& status);

// What a tree does before the dialog procedure sees a message: the focus coming in is
// recorded in the field history (a field-changed event when the field changes). Always
// lets the message go on.
bool TreeviewFieldProcedure(const platform::DialogMessage& message);

}  // namespace dialogs
