// Trees copied into trees, and trees written out as definition files.

#include "dialogs/tree_files.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "platform/dialog_tabs_trees.h"
#include "services/file_io.h"
#include "services/fixed_text.h"

namespace dialogs {
namespace {

using platform::ControlClass;
using platform::Handle;
using platform::TreeItem;

// Copies the items of one tree view into another and writes a tree view's items as text lines to a
// file. A copy first reads the source into nested CopiedItem values, then inserts them under the
// chosen item and carries the selection over. A save takes two calls in order: TreeviewSaveFileSet
// opens the file and keeps it in the shared SaveTarget, then TreeviewSave walks the tree depth
// first, writes a line per item through TreeviewItemLineWrite and closes the file. The target is
// reset on closing, so the next save needs its file named again.
constexpr int kTab = 9;
constexpr std::size_t kLabelLength = 255;

// The file TreeviewSave writes next, as TreeviewSaveFileSet named it.
struct SaveTarget {
  // Below 0 no file is open, which close_target and TreeviewSave both test for.
  int handle = -1;
  int separator = kTab;
  int options = 0;
};

SaveTarget& save_target() {
  static SaveTarget t;
  return t;
}

void close_target() {
  SaveTarget& t = save_target();
  if (t.handle >= 0) services::IFileCloseHandle(t.handle);
  t = SaveTarget{};
}

void append_number(std::string& line, int value) {
  // The longest 32-bit value, -2147483648, takes 11 characters, so to_chars has room and its error
  // code is not looked at.
  char digits[16];
  const auto done = std::to_chars(digits, digits + sizeof digits, value);
  line.append(digits, done.ptr);
}

// One item of a tree as the copy takes it, with everything beneath it.
struct CopiedItem {
  std::string label;
  std::int64_t identifier = 0;
  bool expanded = false;
  bool check_image = false;
  bool checked = false;
  bool selected = false;
  std::vector<CopiedItem> children;
};

// The items are read in full before any is inserted, so a tree copied into itself takes what
// it held before the copy.
std::vector<CopiedItem> read_items(Handle tree, TreeItem parent, TreeItem selected) {
  std::vector<CopiedItem> out;
  for (const TreeItem item : platform::tree_children(tree, parent)) {
    CopiedItem c;
    c.label = platform::tree_text(tree, item);
    c.identifier = platform::tree_param(tree, item);
    c.expanded = platform::tree_expanded(tree, item);
    c.check_image = platform::tree_has_check_image(tree, item);
    c.checked = platform::tree_checked(tree, item);
    c.selected = item == selected;
    c.children = read_items(tree, item, selected);
    out.push_back(std::move(c));
  }
  return out;
}

void insert_items(Handle tree, TreeItem parent, const std::vector<CopiedItem>& items, TreeItem& selected) {
  for (const CopiedItem& c : items) {
    const TreeItem copy = platform::tree_insert(tree, parent, c.label, c.identifier);
    // An item that could not be inserted is passed over together with its children; its siblings
    // still follow.
    if (copy == TreeItem::none) continue;
    // The check image comes along; a tree with check boxes gives every item one anyway.
    if (c.check_image) platform::tree_set_checked(tree, copy, c.checked);
    if (c.selected) selected = copy;
    insert_items(tree, copy, c.children, selected);
    // A branch opens only once it has its children.
    if (c.expanded && !c.children.empty()) platform::tree_set_expanded(tree, copy, true);
  }
}

// False when a line could not be written.
bool save_children(Handle tree, TreeItem parent, int level, const SaveTarget& t, int& status) {
  for (const TreeItem item : platform::tree_children(tree, parent)) {
    TreeviewItemLineWrite(tree, item, level, t.handle, t.separator, t.options, status);
    if (status != 0) return false;
    // Children follow their parent one level deeper: TreeviewSave starts the root items at 1, so
    // their children get 2.
    if (!save_children(tree, item, level + 1, t, status)) return false;
  }
  return true;
}

}  // namespace

void TreeviewCopy(Handle from, Handle to, TreeItem under) {
  if (platform::control_class(from) != ControlClass::tree_view || platform::control_class(to) != ControlClass::tree_view)
    return;
  const std::vector<CopiedItem> items = read_items(from, TreeItem::none, platform::tree_selected(from));
  TreeItem selected_copy = TreeItem::none;
  insert_items(to, under, items, selected_copy);
  if (under != TreeItem::none && !platform::tree_children(to, under).empty()) platform::tree_set_expanded(to, under, true);
  // Still none when the source had no selection or its selected item was not inserted; the
  // target's selection is then left alone.
  if (selected_copy != TreeItem::none) {
    platform::tree_select(to, selected_copy);
    platform::tree_scroll_to(to, selected_copy);
  }
  platform::repaint(to);
}

void TreeviewSaveFileSet(std::string_view name, int separator, int options, int& status) {
  close_target();
  status = 0;
  // A name that trims to nothing just closes the earlier file with status 0, and TreeviewSave then
  // fails for want of a target.
  if (services::trimmed(name).empty()) return;
  int handle = -1;
  services::IFileOpen(name, services::kFileCreate, handle);
  if (handle < 0) {
    status = status::kOpenFailed;
    return;
  }
  SaveTarget& t = save_target();
  t.handle = handle;
  t.separator = separator & 0xff;
  t.options = options;
}

void TreeviewItemLineWrite(Handle tree, TreeItem item, int level, int handle, int separator, int options,
                           int& status) {
  const char sep = static_cast<char>(separator & 0xff);
  int state = 0;
  // An expanded branch adds 1 and the selected item 2, so an open, selected branch gets 3 and an
  // unselected leaf 0.
  if (!platform::tree_children(tree, item).empty() && platform::tree_expanded(tree, item)) state += 1;
  if (platform::tree_selected(tree) == item) state += 2;
  std::string label = platform::tree_text(tree, item);
  if (label.size() > kLabelLength) label.resize(kLabelLength);

  std::string line;
  append_number(line, level);
  line.push_back(sep);
  append_number(line, static_cast<int>(platform::tree_param(tree, item)));
  line.push_back(sep);
  append_number(line, state);
  line.push_back(sep);
  // With a comma as separator, level 1, identifier 5, state 3 and label Root give 1,5,3,"Root";
  // with a tab the label goes in without quotes.
  if (separator == kTab) {
    line += label;
  } else {
    line.push_back('"');
    line += label;
    line.push_back('"');
  }
  if ((options & kTreeLineCheckDigit) != 0) {
    // An item without a check image counts as checked.
    line.push_back(sep);
    line.push_back(platform::tree_unchecked_image(tree, item) ? '0' : '1');
  }
  line += "\r\n";
  int written = 0;
  services::IFileWriteChar(handle, line, static_cast<int>(line.size()), written);
  status = written == static_cast<int>(line.size()) ? 0 : static_cast<int>(status::kReadWriteFailed);
}

void TreeviewSave(int field, int& status) {
  const Handle tree = field_of_class(field, ControlClass::tree_view);
  if (tree == Handle::none) {
    status = status::kInvalidField;
    return;
  }
  const SaveTarget t = save_target();
  if (t.handle < 0) {
    status = status::kReadWriteFailed;
    return;
  }
  status = 0;
  save_children(tree, TreeItem::none, 1, t, status);
  // Closed after a failed write too; status keeps the error from save_children.
  close_target();
}

}  // namespace dialogs
