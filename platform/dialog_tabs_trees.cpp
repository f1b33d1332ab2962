// Tab controls and tree views.

#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "dialog_widgets_internal.h"
#include "platform/dialog_tabs_trees.h"

namespace platform {

using namespace detail;

// ---- tab controls -------------------------------------------------------------------------

void insert_tab(Handle tab, int position, std::string_view label, std::int64_t param) {
  auto* t = as<TabControl>(tab);
  if (t == nullptr) return;
  // Inserting the first tab makes it current, and the bar would emit currentChanged for it.
  // Blocked, so the sink hears of tab changes the user makes and not of this one.
  const QSignalBlocker block(t->bar);
  // The bar appends when the position is out of range, so the param is stored under the index it
  // returns: position 9 in a bar of 3 tabs gives 3.
  const int at = t->bar->insertTab(position, from_latin1(label));
  t->bar->setTabData(at, QVariant::fromValue<qlonglong>(param));
  // The current index can move without the handler in make_control seeing it: with tab 1 current,
  // an insert at 0 makes it tab 2. last_tab must follow, as it becomes the "previous" of the next
  // tab_changed message.
  t->wd.last_tab = t->bar->currentIndex();
}

int tab_count(Handle tab) {
  auto* t = as<TabControl>(tab);
  return t != nullptr ? t->bar->count() : 0;
}

// A result of 0 can mean a bad handle, a position out of range or a tab whose param is 0; check
// the position against tab_count where the difference matters.
std::int64_t tab_param(Handle tab, int position) {
  auto* t = as<TabControl>(tab);
  if (t == nullptr || position < 0 || position >= t->bar->count()) return 0;
  return t->bar->tabData(position).toLongLong();
}

std::string tab_label(Handle tab, int position) {
  auto* t = as<TabControl>(tab);
  if (t == nullptr || position < 0 || position >= t->bar->count()) return {};
  return to_latin1(t->bar->tabText(position));
}

// -1 stands both for a handle that is no tab control and for a bar without tabs.
int current_tab(Handle tab) {
  auto* t = as<TabControl>(tab);
  return t != nullptr ? t->bar->currentIndex() : -1;
}

void set_current_tab(Handle tab, int position) {
  auto* t = as<TabControl>(tab);
  if (t == nullptr || position < 0 || position >= t->bar->count()) return;
  const QSignalBlocker block(t->bar);
  t->bar->setCurrentIndex(position);
  // The blocked signal would have updated last_tab, so it is done by hand here.
  t->wd.last_tab = position;
}

// The rectangle is in the coordinates of the tab control's parent, so pages that are its siblings
// can be placed with it directly. tab_rect, in contrast, answers in the tab control's own pixels.
Rect tab_display_area(Handle tab) {
  auto* t = as<TabControl>(tab);
  if (t == nullptr) return {};
  const QRect a = t->display_area();
  const QPoint o = t->mapToParent(a.topLeft());
  return Rect{o.x(), o.y(), a.width(), a.height()};
}

// The point is in the tab control's pixels and is moved into the bar's before the test; -1 where
// no tab lies.
int tab_at(Handle tab, Point p) {
  auto* t = as<TabControl>(tab);
  if (t == nullptr) return -1;
  return t->bar->tabAt(t->bar->mapFrom(t, QPoint(p.x, p.y)));
}

// The position is not checked here: for one out of range the bar gives a null rectangle, so width
// and height come out as 0.
Rect tab_rect(Handle tab, int position) {
  auto* t = as<TabControl>(tab);
  if (t == nullptr) return {};
  const QRect r = t->bar->tabRect(position);
  const QPoint o = t->bar->mapTo(t, r.topLeft());
  return Rect{o.x(), o.y(), r.width(), r.height()};
}

void set_tab_enabled(Handle tab, int position, bool enabled) {
  auto* t = as<TabControl>(tab);
  if (t == nullptr || position < 0 || position >= t->bar->count()) return;
  const QSignalBlocker block(t->bar);
  const int current = t->bar->currentIndex();
  t->bar->setTabEnabled(position, enabled);
  // The bar moves its selection off a tab it disables; the selected page stays.
  if (t->bar->currentIndex() != current) t->bar->setCurrentIndex(current);
  t->wd.last_tab = t->bar->currentIndex();
}

bool tab_enabled(Handle tab, int position) {
  auto* t = as<TabControl>(tab);
  return t != nullptr && position >= 0 && position < t->bar->count() && t->bar->isTabEnabled(position);
}

void set_tab_label(Handle tab, int position, std::string_view label) {
  auto* t = as<TabControl>(tab);
  if (t == nullptr || position < 0 || position >= t->bar->count()) return;
  const QSignalBlocker block(t->bar);
  t->bar->setTabText(position, from_latin1(label));
  // Painted at once rather than at the next turn of the event loop, so the new label shows even
  // while the caller stays busy.
  t->bar->repaint();
}

// ---- tree views ---------------------------------------------------------------------------

namespace {

// Tree items are numbered across every tree, never reused.
std::uint64_t g_next_tree_item = 1;


// Going through the map makes the id of a removed item give nullptr instead of a dangling pointer.
// That holds as long as whatever deletes items also takes them out of the map.
QTreeWidgetItem* tree_item(TreeControl* t, TreeItem item) {
  const auto it = t->wd.tree_items.find(static_cast<std::uint64_t>(item));
  return it != t->wd.tree_items.end() ? it->second : nullptr;
}

// Accepts nullptr, which is what Qt returns as the parent of a top-level item, and gives
// TreeItem::none for it.
TreeItem id_of(QTreeWidgetItem* item) {
  return item != nullptr ? static_cast<TreeItem>(item->data(0, kItemIdRole).toULongLong()) : TreeItem::none;
}

std::int64_t param_of(QTreeWidgetItem* item) { return item->data(0, kItemParamRole).toLongLong(); }

// Takes an item and its descendants out of both lookup tables. It reads the id and param from the
// items themselves, so it must run before they are deleted.
void forget_subtree(TreeControl* t, QTreeWidgetItem* item) {
  t->wd.tree_items.erase(static_cast<std::uint64_t>(id_of(item)));
  if (const auto it = t->wd.tree_params.find(param_of(item)); it != t->wd.tree_params.end()) {
    // Items may share a param, so just this one leaves the list. With two items under param 7 the
    // first removal leaves one, the second empties the list and drops the key.
    std::erase(it->second, item);
    if (it->second.empty()) t->wd.tree_params.erase(it);
  }
  for (int i = 0; i < item->childCount(); ++i) forget_subtree(t, item->child(i));
}

// Trees being filled in one go: their top-level items, kept out of the widget until the fill
// ends. Items under a detached parent join it without telling the tree's model, which is most
// of an insert's cost when each joins the live tree.
struct PendingFill {
  // Owned by this list until attach_pending hands them to the widget.
  std::vector<QTreeWidgetItem*> items;
  QMetaObject::Connection on_destroyed;
};

// An entry exists exactly while a tree's fill is open. The key is the tree's address, so the entry
// has to go when the tree does, or a later tree at the same address would inherit it.
std::unordered_map<const TreeControl*, PendingFill>& pending_fills() {
  static std::unordered_map<const TreeControl*, PendingFill> fills;
  return fills;
}

// nullptr means no fill is open; an open fill without items gives an empty list. The pointer is
// good until the fill is attached, which erases the entry.
std::vector<QTreeWidgetItem*>* pending_of(const TreeControl* t) {
  auto& fills = pending_fills();
  const auto it = fills.find(t);
  return it != fills.end() ? &it->second.items : nullptr;
}

// Attaches a fill's items to the widget, in their order, in one insert.
void attach_pending(TreeControl* t) {
  auto& fills = pending_fills();
  const auto it = fills.find(t);
  // Without an open fill this does nothing, so routines may call it freely.
  if (it == fills.end()) return;
  QObject::disconnect(it->second.on_destroyed);
  // Moved out first, because erasing the entry destroys the list.
  const std::vector<QTreeWidgetItem*> items = std::move(it->second.items);
  fills.erase(it);
  if (items.empty()) return;
  const QSignalBlocker block(t);
  t->insertTopLevelItems(t->topLevelItemCount(), QList<QTreeWidgetItem*>(items.begin(), items.end()));
}

// The tree for a routine that needs every item in the widget (selection, expansion, removal,
// walks in tree order): an open fill is attached first.
TreeControl* settled_tree(Handle tree) {
  // This ends the fill for good: inserts after it go straight into the live tree, at the higher
  // cost, until the tree is emptied and a new fill begun.
  auto* tw = as<TreeControl>(tree);
  if (tw != nullptr) attach_pending(tw);
  return tw;
}

}  // namespace

// A second begin, or one on a tree that has items, changes nothing; the inserts that follow still
// work.
void tree_fill_begin(Handle tree) {
  auto* tw = as<TreeControl>(tree);
  if (tw == nullptr || pending_of(tw) != nullptr) return;
  // Only an empty tree is filled detached: the widget's existing items keep their places.
  if (tw->topLevelItemCount() != 0) return;
  PendingFill& fill = pending_fills()[tw];
  // A tree closed with its fill open takes the detached items with it.
  fill.on_destroyed = QObject::connect(tw, &QObject::destroyed, [tw] {
    // The tree is already being destroyed when this runs, so its pointer serves as a key and is
    // not followed.
    auto& fills = pending_fills();
    const auto it = fills.find(tw);
    if (it == fills.end()) return;
    // These items never joined a widget, so nothing else would delete them. Deleting an item
    // deletes its children too.
    for (QTreeWidgetItem* item : it->second.items) delete item;
    fills.erase(it);
  });
}

void tree_fill_end(Handle tree) {
  if (auto* tw = as<TreeControl>(tree)) attach_pending(tw);
}

// Index -1 is outside the range tree_insert_at accepts and so appends.
TreeItem tree_insert(Handle tree, TreeItem parent, std::string_view t, std::int64_t param) {
  return tree_insert_at(tree, parent, -1, t, param);
}

TreeItem tree_insert_at(Handle tree, TreeItem parent, int index, std::string_view t, std::int64_t param) {
  auto* tw = as<TreeControl>(tree);
  if (tw == nullptr) return TreeItem::none;
  const QSignalBlocker block(tw);
  QTreeWidgetItem* p = parent == TreeItem::none ? nullptr : tree_item(tw, parent);
  // An unknown parent is refused rather than taken for the top level; no item is made and no id
  // used up.
  if (parent != TreeItem::none && p == nullptr) return TreeItem::none;
  // The item is complete before it joins the tree: changes to an item in the tree each tell
  // the tree's model, which costs more than the item's making (an input tree has 1,000 items).
  auto* item = new QTreeWidgetItem();
  const std::uint64_t id = g_next_tree_item++;
  item->setText(0, from_latin1(t));
  item->setData(0, kItemParamRole, QVariant::fromValue<qlonglong>(param));
  item->setData(0, kItemIdRole, QVariant::fromValue<qulonglong>(id));
  // Setting a state is what gives the item a check box: tree_has_check_image looks for this value,
  // and an item without it has none.
  if ((tw->wd.style & style::tree_check_boxes) != 0) {
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
  }
  // During a fill a top-level item goes into the detached list, while a child joins its parent,
  // detached or not, in the same way as ever.
  std::vector<QTreeWidgetItem*>* pending = pending_of(tw);
  const int count = p != nullptr            ? p->childCount()
                    : pending != nullptr ? static_cast<int>(pending->size())
                                         : tw->topLevelItemCount();
  // A negative index or one past the end appends: index 5 under a parent with 3 children becomes
  // 3.
  if (index < 0 || index > count) index = count;
  if (p != nullptr) p->insertChild(index, item);
  else if (pending != nullptr) pending->insert(pending->begin() + index, item);
  else tw->insertTopLevelItem(index, item);
  // Both tables must learn of the item: the first serves lookups by id, the second
  // tree_find_param. forget_subtree and tree_clear undo both.
  tw->wd.tree_items[id] = item;
  tw->wd.tree_params[param].push_back(item);
  return static_cast<TreeItem>(id);
}

TreeItem tree_parent(Handle tree, TreeItem item) {
  auto* tw = as<TreeControl>(tree);
  QTreeWidgetItem* i = tw != nullptr ? tree_item(tw, item) : nullptr;
  return i != nullptr ? id_of(i->parent()) : TreeItem::none;
}

void tree_remove(Handle tree, TreeItem item) {
  // Settled first, since deleting an item that still stood in the detached list would leave a
  // dangling pointer there.
  auto* tw = settled_tree(tree);
  QTreeWidgetItem* i = tw != nullptr ? tree_item(tw, item) : nullptr;
  if (i == nullptr) return;
  const QSignalBlocker block(tw);
  forget_subtree(tw, i);
  delete i;
}

void tree_set_text(Handle tree, TreeItem item, std::string_view text) {
  auto* tw = settled_tree(tree);
  QTreeWidgetItem* i = tw != nullptr ? tree_item(tw, item) : nullptr;
  if (i == nullptr) return;
  // A change of text also emits itemChanged, which make_control's handler would report as a
  // tree_check message.
  const QSignalBlocker block(tw);
  i->setText(0, from_latin1(text));
}

void tree_scroll_to(Handle tree, TreeItem item) {
  auto* tw = settled_tree(tree);
  QTreeWidgetItem* i = tw != nullptr ? tree_item(tw, item) : nullptr;
  if (i == nullptr) return;
  const QSignalBlocker block(tw);
  // The ancestors are opened first because an item inside a closed parent has no place to scroll
  // to. With the signals blocked, no tree_expanded messages go out and the single-expand style
  // closes no siblings.
  for (QTreeWidgetItem* p = i->parent(); p != nullptr; p = p->parent()) p->setExpanded(true);
  tw->scrollToItem(i);
}

void tree_clear(Handle tree) {
  // Items of an open fill are attached so that the clear deletes them as well. The tables are
  // emptied with them because they hold the items' pointers.
  auto* tw = settled_tree(tree);
  if (tw == nullptr) return;
  const QSignalBlocker block(tw);
  tw->clear();
  tw->wd.tree_items.clear();
  tw->wd.tree_params.clear();
}

void tree_set_expanded(Handle tree, TreeItem item, bool expanded) {
  auto* tw = settled_tree(tree);
  if (tw == nullptr) return;
  if (QTreeWidgetItem* i = tree_item(tw, item)) {
    const QSignalBlocker block(tw);
    i->setExpanded(expanded);
  }
}

bool tree_expanded(Handle tree, TreeItem item) {
  auto* tw = settled_tree(tree);
  QTreeWidgetItem* i = tw != nullptr ? tree_item(tw, item) : nullptr;
  return i != nullptr && i->isExpanded();
}

void tree_select(Handle tree, TreeItem item) {
  auto* tw = settled_tree(tree);
  if (tw == nullptr) return;
  const QSignalBlocker block(tw);
  QTreeWidgetItem* i = item == TreeItem::none ? nullptr : tree_item(tw, item);
  tw->setCurrentItem(i);
  // Clearing the current item does not by itself clear the selection. An unknown item is treated
  // like none.
  if (i == nullptr) tw->clearSelection();
}

TreeItem tree_selected(Handle tree) {
  auto* tw = as<TreeControl>(tree);
  return tw != nullptr ? id_of(tw->currentItem()) : TreeItem::none;
}

std::vector<TreeItem> tree_children(Handle tree, TreeItem item) {
  std::vector<TreeItem> out;
  auto* tw = as<TreeControl>(tree);
  if (tw == nullptr) return out;
  if (item == TreeItem::none) {
    // A fill starts on an empty widget and its top-level inserts go to the list, so one of these
    // two loops has nothing to add.
    if (const auto* pending = pending_of(tw)) {
      for (QTreeWidgetItem* i : *pending) out.push_back(id_of(i));
    }
    for (int i = 0; i < tw->topLevelItemCount(); ++i) out.push_back(id_of(tw->topLevelItem(i)));
  } else if (QTreeWidgetItem* p = tree_item(tw, item)) {
    for (int i = 0; i < p->childCount(); ++i) out.push_back(id_of(p->child(i)));
  }
  return out;
}

int tree_child_count(Handle tree, TreeItem item) {
  auto* tw = as<TreeControl>(tree);
  if (tw == nullptr) return 0;
  if (item == TreeItem::none) {
    const auto* pending = pending_of(tw);
    return tw->topLevelItemCount() + (pending != nullptr ? static_cast<int>(pending->size()) : 0);
  }
  const QTreeWidgetItem* p = tree_item(tw, item);
  return p != nullptr ? p->childCount() : 0;
}

std::int64_t tree_param(Handle tree, TreeItem item) {
  auto* tw = as<TreeControl>(tree);
  QTreeWidgetItem* i = tw != nullptr ? tree_item(tw, item) : nullptr;
  return i != nullptr ? i->data(0, kItemParamRole).toLongLong() : 0;
}

TreeItem tree_find_param(Handle tree, std::int64_t param) {
  auto* tw = as<TreeControl>(tree);
  if (tw == nullptr) return TreeItem::none;
  const auto it = tw->wd.tree_params.find(param);
  if (it == tw->wd.tree_params.end() || it->second.empty()) return TreeItem::none;
  // The usual case of one item per param is answered without a walk and without ending an open
  // fill.
  if (it->second.size() == 1) return id_of(it->second.front());
  // Several items share the param: the first of them in tree order.
  attach_pending(tw);
  // The walk goes parent before children and sees just the items in the widget, hence the attach
  // before it.
  for (QTreeWidgetItemIterator walk(tw); *walk != nullptr; ++walk) {
    if (std::find(it->second.begin(), it->second.end(), *walk) != it->second.end()) return id_of(*walk);
  }
  return TreeItem::none;
}

std::string tree_text(Handle tree, TreeItem item) {
  auto* tw = as<TreeControl>(tree);
  QTreeWidgetItem* i = tw != nullptr ? tree_item(tw, item) : nullptr;
  return i != nullptr ? to_latin1(i->text(0)) : std::string();
}

void tree_set_checked(Handle tree, TreeItem item, bool checked) {
  auto* tw = settled_tree(tree);
  QTreeWidgetItem* i = tw != nullptr ? tree_item(tw, item) : nullptr;
  if (i == nullptr) return;
  const QSignalBlocker block(tw);
  i->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

bool tree_checked(Handle tree, TreeItem item) {
  auto* tw = as<TreeControl>(tree);
  QTreeWidgetItem* i = tw != nullptr ? tree_item(tw, item) : nullptr;
  return i != nullptr && i->checkState(0) == Qt::Checked;
}

bool tree_has_check_image(Handle tree, TreeItem item) {
  auto* tw = as<TreeControl>(tree);
  QTreeWidgetItem* i = tw != nullptr ? tree_item(tw, item) : nullptr;
  return i != nullptr && i->data(0, Qt::CheckStateRole).isValid();
}

bool tree_unchecked_image(Handle tree, TreeItem item) {
  return tree_has_check_image(tree, item) && !tree_checked(tree, item);
}

void set_tree_explorer_look(Handle tree, bool on) {
  if (auto* tw = as<TreeControl>(tree)) tw->set_explorer(on);
}

bool tree_explorer_look(Handle tree) {
  auto* tw = as<TreeControl>(tree);
  return tw != nullptr && tw->explorer;
}

Rect tree_item_rect(Handle tree, TreeItem item) {
  auto* tw = settled_tree(tree);
  QTreeWidgetItem* i = tw != nullptr ? tree_item(tw, item) : nullptr;
  if (i == nullptr) return {};
  const QRect r = tw->visualItemRect(i);
  // The item's rectangle is in the viewport's pixels; mapping it to the tree adds the frame around
  // the viewport.
  const QPoint o = tw->viewport()->mapTo(tw, r.topLeft());
  return Rect{o.x(), o.y(), r.width(), r.height()};
}

}  // namespace platform
