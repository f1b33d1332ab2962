// List boxes and combo boxes (drop-down and simple): items, the current item and selection.

#include "dialog_widgets_internal.h"

namespace platform {

using namespace detail;

// ---- lists and combo boxes ----------------------------------------------------------------

void clear_items(Handle h) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return;
  // A blocker silences only the object it is given, so the simple combo's inner list and an
  // editable combo's line edit each get one of their own below. Clearing them therefore emits
  // nothing to whoever is connected to those objects.
  const QSignalBlocker block(b->widget());
  if (auto* sc = dynamic_cast<SimpleCombo*>(b->widget())) {
    const QSignalBlocker block_list(sc->list);
    sc->list->clear();
    sc->show_item(-1);
  } else if (auto* l = dynamic_cast<ListControl*>(b->widget())) {
    l->clear();
  } else if (auto* c = dynamic_cast<ComboControl*>(b->widget())) {
    c->clear();
    if (QLineEdit* e = c->lineEdit()) {
      const QSignalBlocker block_edit(e);
      e->clear();
    }
  }
}

namespace {
// The list part of a list box or a simple combo box; null for other controls.
QListWidget* list_part(QWidget* w) {
  // A drop-down combo gives null here, which is what sends the callers on to their ComboControl
  // branch.
  if (auto* s = dynamic_cast<SimpleCombo*>(w)) return s->list;
  return dynamic_cast<QListWidget*>(w);
}

// Where a sorting control puts a new item: after every item that is not greater, case ignored.
int sorted_position(const QStringList& items, const QString& text) {
  // The binary search needs the items to be in this same case-blind order already. Equal texts
  // keep the order they were added in: "BETA" into Alpha, beta, Beta, Gamma gives 3, the place of
  // the first greater item.
  const auto at = std::upper_bound(items.begin(), items.end(), text, [](const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  });
  return static_cast<int>(at - items.begin());
}

QStringList item_texts(QWidget* w) {
  QStringList out;
  if (QListWidget* l = list_part(w)) {
    for (int i = 0; i < l->count(); ++i) out.push_back(l->item(i)->text());
  } else if (auto* c = dynamic_cast<ComboControl*>(w)) {
    for (int i = 0; i < c->count(); ++i) out.push_back(c->itemText(i));
  }
  return out;
}

bool sorts(const WindowData& d) {
  if (d.control_class == ControlClass::list_box) return (d.style & style::list_sort) != 0;
  if (d.control_class == ControlClass::combo_box) return (d.style & style::combo_sort) != 0;
  return false;
}

// The index is clamped, not rejected: with three items 7 appends at 3, and -1 inserts at the front
// rather than at the end.
void insert_at(WindowBase* b, int index, const QString& text) {
  QWidget* w = b->widget();
  const QSignalBlocker block(w);
  if (QListWidget* l = list_part(w)) {
    const QSignalBlocker block_list(l);
    l->insertItem(std::clamp(index, 0, l->count()), text);
  } else if (auto* c = dynamic_cast<ComboControl*>(w)) {
    // QComboBox may make the first item put into an empty combo current by itself, so the state
    // before the insertion is kept to tell that case apart. An item that was already current stays
    // current, though its index may shift.
    const int before = c->currentIndex();
    c->insertItem(std::clamp(index, 0, c->count()), text);
    // A new item does not become the selection by being added.
    if (before < 0 && c->currentIndex() >= 0) c->setCurrentIndex(-1);
  }
}

// An existing item of a list or combo changed with the control's signals blocked; nothing for
// an index out of range.
template <typename ListEdit, typename ComboEdit>
void edit_item(Handle h, int index, ListEdit on_list, ComboEdit on_combo) {
  WindowBase* b = base_of(h);
  // The callbacks rely on this check: they use the item at the index without testing it for null.
  // A control that is neither list nor combo counts zero items, so every index is refused here.
  if (b == nullptr || index < 0 || index >= item_count(h)) return;
  QWidget* w = b->widget();
  const QSignalBlocker block(w);
  if (QListWidget* l = list_part(w)) {
    const QSignalBlocker block_list(l);
    on_list(w, l);
  } else if (auto* c = dynamic_cast<ComboControl*>(w)) {
    on_combo(c);
  }
}
}  // namespace

// A sorting control chooses the place from its present texts, copying them all for each item
// added; other controls append.
void add_item(Handle h, std::string_view t) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return;
  const QString text = from_latin1(t);
  const int count = item_count(h);
  insert_at(b, sorts(b->wd) ? sorted_position(item_texts(b->widget()), text) : count, text);
}

// The caller's index holds even in a control with a sort style, so an item put out of order here
// upsets the search that add_item makes later.
void insert_item(Handle h, int index, std::string_view t) {
  if (WindowBase* b = base_of(h)) insert_at(b, index, from_latin1(t));
}

void remove_item(Handle h, int index) {
  // takeItem hands the item over to the caller, so it has to be deleted here or it would leak.
  edit_item(
      h, index, [&](QWidget*, QListWidget* l) { delete l->takeItem(index); },
      [&](ComboControl* c) { c->removeItem(index); });
}

void set_item_text(Handle h, int index, std::string_view t) {
  edit_item(
      h, index,
      [&](QWidget* w, QListWidget* l) {
        l->item(index)->setText(from_latin1(t));
        // The new text must be in the list before the selected row is shown again; other rows need
        // no such refresh.
        if (auto* sc = dynamic_cast<SimpleCombo*>(w); sc != nullptr && sc->selected_row() == index) sc->show_item(index);
      },
      [&](ComboControl* c) { c->setItemText(index, from_latin1(t)); });
}

int item_count(Handle h) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return 0;
  if (QListWidget* l = list_part(b->widget())) return l->count();
  if (auto* c = dynamic_cast<ComboControl*>(b->widget())) return c->count();
  return 0;
}

std::string item_text(Handle h, int index) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return {};
  if (QListWidget* l = list_part(b->widget())) {
    // QListWidget returns null for a row out of range, so the test below covers bad indexes too.
    QListWidgetItem* item = l->item(index);
    return item != nullptr ? to_latin1(item->text()) : std::string();
  }
  if (auto* c = dynamic_cast<ComboControl*>(b->widget())) {
    return index >= 0 && index < c->count() ? to_latin1(c->itemText(index)) : std::string();
  }
  return {};
}

void set_current_item(Handle h, int index) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return;
  const QSignalBlocker block(b->widget());
  if (auto* sc = dynamic_cast<SimpleCombo*>(b->widget())) {
    sc->show_item(index);
  } else if (auto* l = dynamic_cast<ListControl*>(b->widget())) {
    // Selection and current row are separate states in Qt, so both are reset for an index that
    // names no item.
    if (index < 0 || index >= l->count()) {
      l->clearSelection();
      l->setCurrentRow(-1);
    } else {
      // With single selection the current row is also the selected one. In the other modes only
      // the current row moves, and the items already selected stay so.
      l->setCurrentRow(index, l->selectionMode() == QAbstractItemView::SingleSelection
                                  ? QItemSelectionModel::ClearAndSelect
                                  : QItemSelectionModel::NoUpdate);
    }
  } else if (auto* c = dynamic_cast<ComboControl*>(b->widget())) {
    c->setCurrentIndex(index >= 0 && index < c->count() ? index : -1);
  }
}

int current_item(Handle h) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return -1;
  if (auto* sc = dynamic_cast<SimpleCombo*>(b->widget())) return sc->selected_row();
  if (auto* l = dynamic_cast<ListControl*>(b->widget())) {
    // A single-selection list can have a current row with nothing selected, and that counts as no
    // current item. In the other modes the current row is returned whether it is selected or not.
    if (l->selectionMode() == QAbstractItemView::SingleSelection && l->selectedItems().isEmpty()) return -1;
    return l->currentRow();
  }
  if (auto* c = dynamic_cast<ComboControl*>(b->widget())) return c->currentIndex();
  return -1;
}

void set_item_selected(Handle list, int index, bool selected) {
  auto* l = as<ListControl>(list);
  if (l == nullptr || index < 0 || index >= l->count()) return;
  const QSignalBlocker block(l);
  // Only the selection changes; the current row stays where it was.
  l->item(index)->setSelected(selected);
}

bool item_selected(Handle list, int index) {
  auto* l = as<ListControl>(list);
  return l != nullptr && index >= 0 && index < l->count() && l->item(index)->isSelected();
}

int item_at(Handle h, Point p) {
  WindowBase* b = base_of(h);
  QListWidget* l = b != nullptr ? list_part(b->widget()) : nullptr;
  if (l == nullptr) return -1;
  // The point is relative to the whole control, while itemAt expects viewport coordinates. If the
  // viewport starts at (1, 25) in a simple combo, (10, 40) becomes (9, 15).
  const QPoint v = l->viewport()->mapFrom(b->widget(), QPoint(p.x, p.y));
  QListWidgetItem* item = l->itemAt(v);
  return item != nullptr ? l->row(item) : -1;
}

Rect item_rect(Handle h, int index) {
  WindowBase* b = base_of(h);
  QListWidget* l = b != nullptr ? list_part(b->widget()) : nullptr;
  if (l == nullptr) return {};
  QListWidgetItem* item = l->item(index);
  if (item == nullptr) return {};
  const QRect r = l->visualItemRect(item);
  // The reverse of the mapping in item_at. The rectangle is not clipped, so an item scrolled off
  // above can have a negative y.
  const QPoint o = l->viewport()->mapTo(b->widget(), r.topLeft());
  return Rect{o.x(), o.y(), r.width(), r.height()};
}

int top_item(Handle h) {
  WindowBase* b = base_of(h);
  QListWidget* l = b != nullptr ? list_part(b->widget()) : nullptr;
  // An empty list also gives 0, so the result alone does not prove that there is an item.
  if (l == nullptr || l->count() == 0) return 0;
  QListWidgetItem* item = l->itemAt(QPoint(1, 1));
  return item != nullptr ? l->row(item) : 0;
}

void set_top_item(Handle h, int index) {
  WindowBase* b = base_of(h);
  QListWidget* l = b != nullptr ? list_part(b->widget()) : nullptr;
  if (l == nullptr || index < 0 || index >= l->count()) return;
  // The list scrolls no further than its end: with ten equal rows and room for four, asking for
  // row 8 leaves row 6 at the top.
  l->scrollToItem(l->item(index), QAbstractItemView::PositionAtTop);
}

}  // namespace platform
