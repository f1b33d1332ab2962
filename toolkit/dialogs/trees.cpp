// Tree-view fields of the current dialog.

#include "dialogs/trees.h"

#include <cstdint>

#include "dialogs/dialog_events.h"
#include "dialogs/dialog_table.h"
#include "dialogs/extension.h"
#include "dialogs/fields.h"
#include "dialogs/procedure.h"
#include "platform/dialog_tabs_trees.h"
#include "services/errors.h"
#include "windows/startup.h"

namespace dialogs {
namespace {

using platform::ControlClass;
using platform::Handle;
using platform::TreeItem;

// The tree and the item with the identifier; status 1006 or 1011 when either is missing.
bool tree_and_item(int field, int identifier, Handle& tree, TreeItem& item, int& status) {
  // Item stays unset when the field is no tree view, so callers must leave on false before they
  // use it; on true both tree and item were found and status is 0.
  tree = field_of_class(field, ControlClass::tree_view);
  if (tree == Handle::none) {
    status = status::kInvalidField;
    return false;
  }
  item = TreeviewItemFind(tree, identifier);
  if (item == TreeItem::none) {
    status = status::kInvalidOption;
    return false;
  }
  status = 0;
  return true;
}

// The same for an item that has children; status 1006, 1011 or the no-children status.
bool tree_and_parent_item(int field, int identifier, Handle& tree, TreeItem& item, int& status) {
  if (!tree_and_item(field, identifier, tree, item, status)) return false;
  // The lookup has already set status to 0, so a childless item must overwrite it before false is
  // returned.
  if (platform::tree_child_count(tree, item) != 0) return true;
  status = status::kTreeItemNotBranch;
  return false;
}

// The position of an item among its parent's children (-1 when not found).
int index_of(Handle tree, TreeItem parent, TreeItem item) {
  const std::vector<TreeItem> siblings = platform::tree_children(tree, parent);
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i] == item) return static_cast<int>(i);
  }
  return -1;
}

// Keeps the low 31 bits so that a handle fits a non-negative int: 0x80000010 becomes 0x10.
int window_value(Handle h) { return static_cast<int>(static_cast<std::uint64_t>(h) & 0x7fffffff); }

}  // namespace

// ---- insert, expand, get, put -------------------------------------------------------------

TreeviewFill::TreeviewFill(int field) : tree_(field_of_class(field, ControlClass::tree_view)) {
  // The object's lifetime brackets a series of inserts: begin here, end and repaint in the
  // destructor, so it has to live until the last insert is done. A field that is no tree view
  // leaves tree_ at none, and both ends then do nothing.
  if (tree_ != Handle::none) platform::tree_fill_begin(tree_);
}

TreeviewFill::~TreeviewFill() {
  if (tree_ == Handle::none) return;
  platform::tree_fill_end(tree_);
  platform::repaint(tree_);
}

// Places the new item by the one that reference names: as its last child, or beside it under the
// same parent. The insertion comes after the checks, so a nonzero status means the tree is
// unchanged.
void TreeviewItemInsert(int field, int reference, int relation, int identifier, std::string_view text,
                        int& status) {
  const Handle tree = field_of_class(field, ControlClass::tree_view);
  if (tree == Handle::none) {
    status = status::kInvalidField;
    return;
  }
  TreeItem parent = TreeItem::none;
  int index = 0;
  // An empty tree takes the first item at its root whatever the reference names.
  if (platform::tree_child_count(tree, TreeItem::none) != 0) {
    const TreeItem ref = TreeviewItemFind(tree, reference);
    if (ref == TreeItem::none) {
      status = status::kInvalidOption;
      return;
    }
    if (relation == tree_relation::last_child) {
      parent = ref;
      index = -1;
    } else {
      parent = platform::tree_parent(tree, ref);
      const int at = index_of(tree, parent, ref);
      // With siblings A, B and C and B as reference, at is 1: before inserts at 1 and pushes B
      // back, after inserts at 2, between B and C. A relation other than last_child and before
      // counts as after.
      index = relation == tree_relation::before ? at : at + 1;
    }
  }
  // Comes after the reference lookup, so a missing reference is reported ahead of a duplicate.
  // With TreeviewDuplicateCheck at 0, several items may share an identifier.
  if (dialog_state().TreeviewDuplicateCheck != 0 && TreeviewItemFind(tree, identifier) != TreeItem::none) {
    status = status::kTreeItemExists;
    return;
  }
  status = 0;
  platform::tree_insert_at(tree, parent, index, services::trimmed(text), identifier);
  platform::repaint(tree);
}

void TreeviewItemExpand(int field, int identifier, int state, int& status) {
  Handle tree;
  TreeItem item;
  if (!tree_and_parent_item(field, identifier, tree, item, status)) return;
  // State 1 collapses the branch and other values expand it, in line with TreeviewExpandedGet,
  // which returns 1 for collapsed and 2 for expanded.
  platform::tree_set_expanded(tree, item, state != 1);
}

void TreeviewSelectionGet(int field, int& identifier, std::optional<services::TextRef> text, int& status) {
  const Handle tree = field_of_class(field, ControlClass::tree_view);
  if (tree == Handle::none) {
    status = status::kInvalidField;
    return;
  }
  const TreeItem selected = platform::tree_selected(tree);
  if (selected == TreeItem::none) {
    // With nothing selected the caller gets the empty-field integer as well as the status; text is
    // not touched.
    identifier = windows::empty_field_values().integer;
    status = status::kValueUndefined;
    return;
  }
  status = 0;
  identifier = static_cast<int>(platform::tree_param(tree, selected));
  // Callers that want the identifier alone pass no text or an empty one; the size test also keeps
  // size() - 1 below from wrapping round at 0.
  if (!text || text->size() == 0) return;
  // One character of the caller's text is kept back (the terminator's place).
  const std::string label = platform::tree_text(tree, selected);
  const std::size_t room = text->size() - 1;
  text->assign(std::string_view(label).substr(0, room));
}

void TreeviewItemSelect(int field, int identifier, int& status) {
  Handle tree;
  TreeItem item;
  if (!tree_and_item(field, identifier, tree, item, status)) return;
  // Read before tree_select, because afterwards the item is the selected one and the change could
  // no longer be seen.
  const bool changed = platform::tree_selected(tree) != item;
  platform::tree_select(tree, item);
  platform::tree_scroll_to(tree, item);
  platform::repaint(tree);
  // Selecting the current item again still scrolls to it and repaints, but sends no message.
  if (!changed) return;
  // The selection changed: reported through the dialog procedure as the user's change is.
  platform::DialogMessage m;
  m.kind = platform::DialogMessageKind::tree_selection;
  m.dialog = platform::dialog_of(tree);
  m.control = tree;
  m.id = platform::control_id(tree);
  m.item = item;
  m.param = platform::tree_param(tree, item);
  m.time_ms = platform::now_ms();
  DialogProcedure(m);
}

// The four WDialog functions work alike: they return when report_no_dialog answers true, run the
// matching function above and hand its status to report_status under their own name.
void WDialogInsertTreeviewItem(int field, int reference, int relation, int identifier, std::string_view text) {
  if (report_no_dialog("WDialogInsertTreeviewItem")) return;
  int status = 0;
  TreeviewItemInsert(field, reference, relation, identifier, text, status);
  report_status(status, "WDialogInsertTreeviewItem");
}

void WDialogSetTreeviewState(int field, int identifier, int state) {
  if (report_no_dialog("WDialogSetTreeviewState")) return;
  int status = 0;
  TreeviewItemExpand(field, identifier, state, status);
  report_status(status, "WDialogSetTreeviewState");
}

void WDialogGetTreeview(int field, int& identifier, std::optional<services::TextRef> text) {
  if (report_no_dialog("WDialogGetTreeview")) return;
  int status = 0;
  TreeviewSelectionGet(field, identifier, text, status);
  report_status(status, "WDialogGetTreeview");
}

void WDialogPutTreeview(int field, int identifier) {
  if (report_no_dialog("WDialogPutTreeview")) return;
  int status = 0;
  TreeviewItemSelect(field, identifier, status);
  report_status(status, "WDialogPutTreeview");
}

// ---- the operations the application does not use ------------------------------------------

void TreeviewItemDelete(int field, int identifier, int& status) {
  Handle tree;
  TreeItem item;
  if (!tree_and_item(field, identifier, tree, item, status)) return;
  platform::tree_remove(tree, item);
  platform::repaint(tree);
}

void TreeviewCheckGet(int field, int identifier, int& checked, int& status) {
  Handle tree;
  TreeItem item;
  if (!tree_and_item(field, identifier, tree, item, status)) return;
  // An item without a check image counts as checked.
  checked = platform::tree_unchecked_image(tree, item) ? 0 : 1;
}

void TreeviewCheckSet(int field, int identifier, int checked, int& status) {
  Handle tree;
  TreeItem item;
  if (!tree_and_item(field, identifier, tree, item, status)) return;
  platform::tree_set_checked(tree, item, checked != 0);
}

void TreeviewExpandedGet(int field, int identifier, int& state, int& status) {
  Handle tree;
  TreeItem item;
  if (!tree_and_parent_item(field, identifier, tree, item, status)) return;
  // State is written for a branch only; a childless item leaves it as it was and gives the
  // not-a-branch status.
  state = platform::tree_expanded(tree, item) ? 2 : 1;
}

void TreeviewItemScreenRect(int field, int identifier, int& left, int& top, int& right, int& bottom,
                            int& status) {
  Handle tree;
  TreeItem item;
  if (!tree_and_item(field, identifier, tree, item, status)) return;
  const platform::Rect r = platform::tree_item_rect(tree, item);
  // The item's rectangle is relative to the tree window, so its corner is moved to the screen and
  // the size added: a corner at 100, 200 with size 50 by 16 gives right 150 and bottom 216.
  const platform::Point a = platform::window_to_screen(tree, platform::Point{r.x, r.y});
  left = a.x;
  top = a.y;
  right = a.x + r.width;
  bottom = a.y + r.height;
}

void TreeviewItemTextGet(int field, int identifier, services::TextRef buffer, int& status) {
  Handle tree;
  TreeItem item;
  if (!tree_and_item(field, identifier, tree, item, status)) return;
  // The whole label is passed, without the one character that TreeviewSelectionGet keeps back.
  buffer.assign(platform::tree_text(tree, item));
}

void TreeviewItemTextSet(int field, int identifier, std::string_view text, int& status) {
  Handle tree;
  TreeItem item;
  if (!tree_and_item(field, identifier, tree, item, status)) return;
  platform::tree_set_text(tree, item, services::trimmed(text));
}

void TreeviewItemShow(int field, int identifier, int flags, int& status) {
  Handle tree;
  TreeItem item;
  if (!tree_and_item(field, identifier, tree, item, status)) return;
  // Flag value 1 asks for the first child instead of the item, which brings the start of the
  // branch's contents into view; a childless item is shown itself.
  if ((flags & 1) != 0) {
    const std::vector<TreeItem> children = platform::tree_children(tree, item);
    if (!children.empty()) item = children.front();
  }
  platform::tree_scroll_to(tree, item);
}

// ---- field procedure ----------------------------------------------------------------------

bool TreeviewFieldProcedure(const platform::DialogMessage& m) {
  if (m.kind != platform::DialogMessageKind::focus_in || dialog_state().CreatingDialog != 0) return false;
  DialogRecord* r = dialog_record(m.dialog);
  if (r == nullptr) return false;
  // previousField takes the old eventField before that is overwritten. When focus comes back to
  // the same field the two are equal, and no event is posted.
  r->previousField = r->eventField;
  r->eventField = m.id;
  if (r->previousField == r->eventField) return false;
  windows::EventMessage e = dialog_event_message(m);
  e.word = -1;
  // The window the focus came from, as far as the dialog knows it.
  e.long_value = window_value(r->currentField);
  dialog_event_post(10, 0, *r, e);
  return false;
}

}  // namespace dialogs
