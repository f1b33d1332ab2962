// Dialogs and their controls on Qt widgets: plain QWidgets at absolute geometry, one widget per
// control, signals of user actions only (every put below blocks the control's signals), and a
// backing image for dialogs and controls that the toolkit draws into.

#include "platform/dialog_widgets.h"

#include "platform/dialog_buttons.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSizeGrip>
#include <QSlider>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>
#include <QTextBlock>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <type_traits>
#include <unordered_map>

#include "dialog_numeric_internal.h"
#include "internal.h"
#include "platform/dialog_tabs_trees.h"
#include "testing_state.h"
#include "tooltips_internal.h"

namespace platform {
namespace detail {
namespace {

DialogSink g_dialog_sink = nullptr;
std::uint64_t g_next_tree_item = 1;

constexpr int kItemParamRole = Qt::UserRole;
constexpr int kItemIdRole = Qt::UserRole + 1;

// What every dialog and control keeps beside its widget.
struct WindowData {
  Handle handle = Handle::none;
  ControlClass control_class = ControlClass::none;
  int id = 0;
  std::uint32_t style = 0;
  bool transparent = false;
  void* user = nullptr;
  std::string text;  // the toolkit's text as given
  std::string tooltip;
  std::unique_ptr<Surface> surface;
  bool picture = false;
  bool own_font = false;
  // Kind-specific state.
  int last_tab = -1;
  int selection_start = 0, selection_end = -1;
  int tick = 1, line_size = 1, page_size = 1;
  QPointer<QWidget> buddy;
  std::map<std::uint64_t, QTreeWidgetItem*> tree_items;
  QSize template_size;
};

class WindowBase;

// Every live dialog and control by its widget. Field lookups scan a dialog's children many
// times per put and get; a cross-cast from QWidget to WindowBase per child cost most of that.
std::unordered_map<const QObject*, WindowBase*>& window_bases() {
  // Never destroyed: widgets may still go after static destruction has begun.
  static auto* bases = new std::unordered_map<const QObject*, WindowBase*>;
  return *bases;
}

class WindowBase {
 public:
  WindowData wd;
  // Leaves the table after the widget's own destructor and before QWidget's, which is when a
  // cross-cast to WindowBase would stop finding it too.
  virtual ~WindowBase() {
    if (self_ != nullptr) window_bases().erase(self_);
  }
  virtual QWidget* widget() = 0;

  // The handle goes stale (and the drawing surface with it) before the widget itself goes.
  void release() {
    if (wd.handle == Handle::none) return;
    if (wd.surface) canvas_surface_gone(*wd.surface);
    unregister_handle(wd.handle);
    wd.handle = Handle::none;
  }

 protected:
  // Called first in the widget's constructor.
  void enrol(const QObject* self) {
    self_ = self;
    window_bases()[self] = this;
  }

 private:
  const QObject* self_ = nullptr;
};

class DialogWidget;

// Paints a widget the toolkit draws into: its surface as it stands.
void paint_surface(QWidget* w, const Surface& surface) {
  guarded([&] {
    QPainter p(w);
    p.drawImage(QPointF(0, 0), surface.image);
  });
}

// The pointer in the widget's pixels (rounded down) and on the screen.
void set_pointer(DialogMessage& m, const QWidget* w, QPointF position) {
  m.x = static_cast<int>(std::floor(position.x()));
  m.y = static_cast<int>(std::floor(position.y()));
  const QPoint g = w->mapToGlobal(QPoint(m.x, m.y));
  m.screen_x = g.x();
  m.screen_y = g.y();
}

// The pointer, the buttons held and the modifiers of a mouse event.
void set_mouse(DialogMessage& m, const QWidget* w, const QMouseEvent* e) {
  set_pointer(m, w, e->position());
  m.left_held = e->buttons().testFlag(Qt::LeftButton);
  m.middle_held = e->buttons().testFlag(Qt::MiddleButton);
  m.right_held = e->buttons().testFlag(Qt::RightButton);
  m.modifiers = modifiers_of(e->modifiers());
}

WindowBase* base_of(QWidget* w) {
  if (w == nullptr) return nullptr;
  const auto& bases = window_bases();
  const auto it = bases.find(w);
  return it != bases.end() ? it->second : nullptr;
}
WindowBase* base_of(Handle h) { return base_of(resolve_any(h)); }
DialogWidget* dialog_widget(Handle h);

void deliver_dialog(DialogMessage& m) {
  if (m.dialog == Handle::none) return;
  m.time_ms = now_ms();
  m.depth = dispatch_depth();
  testing_state().note_message();
  if (g_dialog_sink != nullptr) {
    try {
      g_dialog_sink(m);
    } catch (...) {
    }
  }
}

// The control a widget belongs to (a control or one of its parts); null when the widget is a
// dialog or lies outside any control.
WindowBase* control_of(QWidget* w) {
  for (; w != nullptr; w = w->parentWidget()) {
    WindowBase* b = base_of(w);
    if (b != nullptr) return b->wd.control_class != ControlClass::none ? b : nullptr;
  }
  return nullptr;
}

// ---- dialog ---------------------------------------------------------------------------------

class DialogWidget final : public QWidget, public WindowBase {
 public:
  DialogWidget(QWidget* parent, Qt::WindowFlags flags, bool sizable_)
      : QWidget(parent, flags), sizable(sizable_) {
    enrol(this);
    wd.handle = register_handle(this, HandleKind::dialog);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::NoFocus);
  }
  ~DialogWidget() override { release(); }
  QWidget* widget() override { return this; }

  // The outermost dialog of a chain of dialogs inside dialogs.
  DialogWidget* outermost() {
    DialogWidget* d = this;
    while (auto* p = dynamic_cast<DialogWidget*>(d->parentWidget())) d = p;
    return d;
  }

  bool sizable = true;
  bool child = false;
  QPointer<QWidget> pending_buddy_label;  // a static waiting for the next control

  DialogMessage message(DialogMessageKind kind, QWidget* focus_from = nullptr) {
    DialogMessage m;
    m.kind = kind;
    m.dialog = wd.handle;
    if (focus_from != nullptr) {
      if (WindowBase* c = control_of(focus_from)) {
        m.control = c->wd.handle;
        m.id = c->wd.id;
      }
    }
    m.modifiers = modifiers_of(QApplication::keyboardModifiers());
    return m;
  }

  void deliver_size() {
    DialogMessage m = message(DialogMessageKind::size);
    m.width = width();
    m.height = height();
    m.state = isMinimized() ? 0 : (isMaximized() ? 2 : 1);
    deliver_dialog(m);
  }

 protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate) {
      if (isWindow()) {
        guarded([&] {
          DialogMessage m = message(e->type() == QEvent::WindowActivate ? DialogMessageKind::activate
                                                                        : DialogMessageKind::deactivate);
          deliver_dialog(m);
        });
      }
    }
    return QWidget::event(e);
  }

  void keyPressEvent(QKeyEvent* e) override {
    // Keys that reach a dialog inside a dialog belong to the outer one.
    if (dynamic_cast<DialogWidget*>(parentWidget()) != nullptr) {
      e->ignore();
      return;
    }
    e->accept();
    guarded([&] {
      const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
      QWidget* focus = QApplication::focusWidget();
      if (e->key() == Qt::Key_Escape) {
        DialogMessage m = message(DialogMessageKind::cancel, focus);
        m.keyboard = true;
        deliver_dialog(m);
      } else if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && plain) {
        DialogMessage m = message(DialogMessageKind::enter, focus);
        m.keyboard = true;
        deliver_dialog(m);
      } else if (e->key() == Qt::Key_F1) {
        DialogMessage m = message(DialogMessageKind::help, focus);
        m.keyboard = true;
        deliver_dialog(m);
      }
    });
  }

  bool focusNextPrevChild(bool next) override;

  void closeEvent(QCloseEvent* e) override {
    // A close asked for by the window manager is the dialog's Cancel.
    e->ignore();
    guarded([&] {
      DialogMessage m = message(DialogMessageKind::cancel);
      deliver_dialog(m);
    });
  }

  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    guarded([&] {
      if (wd.surface) resize_surface(*wd.surface, size(), devicePixelRatioF());
      deliver_size();
    });
  }

  void changeEvent(QEvent* e) override {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange) guarded([&] { deliver_size(); });
  }

  void showEvent(QShowEvent* e) override {
    QWidget::showEvent(e);
    if (wd.surface) guarded([&] {
        DialogMessage m = message(DialogMessageKind::paint);
        deliver_dialog(m);
      });
  }

  void paintEvent(QPaintEvent* e) override {
    if (!wd.surface) {
      QWidget::paintEvent(e);
      return;
    }
    paint_surface(this, *wd.surface);
  }

  void mouse(DialogMessageKind kind, QMouseEvent* e) {
    guarded([&] {
      DialogMessage m = message(kind);
      m.button = kind == DialogMessageKind::mouse_move ? 0 : button_number(e->button());
      if (kind != DialogMessageKind::mouse_move && m.button == 0) return;
      set_mouse(m, this, e);
      deliver_dialog(m);
    });
  }
  void mousePressEvent(QMouseEvent* e) override { mouse(DialogMessageKind::mouse_down, e); }
  void mouseReleaseEvent(QMouseEvent* e) override { mouse(DialogMessageKind::mouse_up, e); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { mouse(DialogMessageKind::mouse_double_click, e); }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (wd.surface) mouse(DialogMessageKind::mouse_move, e);
  }
  void wheelEvent(QWheelEvent* e) override {
    e->accept();
    guarded([&] {
      const int delta = e->angleDelta().y();
      if (delta == 0) return;
      DialogMessage m = message(DialogMessageKind::wheel);
      m.value = delta > 0 ? 1 : -1;
      set_pointer(m, this, e->position());
      deliver_dialog(m);
    });
  }
};

DialogWidget* dialog_widget(Handle h) { return static_cast<DialogWidget*>(resolve(h, HandleKind::dialog)); }

// The dialog a widget lies in.
DialogWidget* dialog_containing(QWidget* w) {
  for (; w != nullptr; w = w->parentWidget()) {
    if (auto* d = dynamic_cast<DialogWidget*>(w)) return d;
  }
  return nullptr;
}

// The controls of a dialog and of the dialogs inside it, in child order: the tab order.
void collect_tab_order(QWidget* dialog, std::vector<QWidget*>& out) {
  for (QObject* o : dialog->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (w == nullptr || w->isWindow()) continue;
    if (dynamic_cast<DialogWidget*>(w) != nullptr) {
      if (w->isVisibleTo(dialog)) collect_tab_order(w, out);
      continue;
    }
    WindowBase* b = base_of(w);
    if (b == nullptr) continue;
    if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) != 0) out.push_back(w);
  }
}

bool DialogWidget::focusNextPrevChild(bool next) {
  DialogWidget* top = outermost();
  std::vector<QWidget*> order;
  collect_tab_order(top, order);
  if (order.empty()) return true;
  WindowBase* focused = control_of(QApplication::focusWidget());
  int at = -1;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (focused != nullptr && order[i] == focused->widget()) at = static_cast<int>(i);
  }
  const int n = static_cast<int>(order.size());
  const int to = at < 0 ? (next ? 0 : n - 1) : (at + (next ? 1 : n - 1)) % n;
  order[static_cast<std::size_t>(to)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

// ---- controls -------------------------------------------------------------------------------

template <class Base>
class Control final : public Base, public WindowBase {
 public:
  explicit Control(QWidget* parent) : Base(parent) {
    this->enrol(this);
    wd.handle = register_handle(this, HandleKind::control);
  }
  ~Control() override { release(); }
  QWidget* widget() override { return this; }

 protected:
  void paintEvent(QPaintEvent* e) override {
    if (!wd.surface) {
      Base::paintEvent(e);
      return;
    }
    paint_surface(this, *wd.surface);
  }
  void resizeEvent(QResizeEvent* e) override {
    Base::resizeEvent(e);
    if (!wd.surface) return;
    guarded([&] {
      resize_surface(*wd.surface, this->size(), this->devicePixelRatioF());
      DialogMessage m = control_message(DialogMessageKind::control_size);
      m.width = this->width();
      m.height = this->height();
      deliver_dialog(m);
    });
  }
  void showEvent(QShowEvent* e) override {
    Base::showEvent(e);
    if (wd.surface) guarded([&] {
        DialogMessage m = control_message(DialogMessageKind::paint);
        deliver_dialog(m);
      });
  }
  // A control the toolkit draws into reports the mouse as a drawing surface does.
  bool mouse(DialogMessageKind kind, QMouseEvent* e) {
    if (!wd.surface) return false;
    guarded([&] {
      DialogMessage m = control_message(kind);
      m.button = kind == DialogMessageKind::mouse_move ? 0 : button_number(e->button());
      set_mouse(m, this, e);
      if (kind != DialogMessageKind::mouse_move && m.button == 0) return;
      deliver_dialog(m);
    });
    return true;
  }
  // A button the toolkit draws into still presses and clicks as a button.
  static constexpr bool kPresses = std::is_base_of_v<QAbstractButton, Base>;
  void mousePressEvent(QMouseEvent* e) override {
    if (!mouse(DialogMessageKind::mouse_down, e) || kPresses) Base::mousePressEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (!mouse(DialogMessageKind::mouse_up, e) || kPresses) Base::mouseReleaseEvent(e);
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    if (!mouse(DialogMessageKind::mouse_double_click, e) || kPresses) Base::mouseDoubleClickEvent(e);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!mouse(DialogMessageKind::mouse_move, e)) Base::mouseMoveEvent(e);
  }
  // The wheel over a control the toolkit draws into is reported for the control; a static
  // keeps it (it would otherwise reach the dialog), other classes still scroll with it.
  void wheelEvent(QWheelEvent* e) override {
    if (!wd.surface) {
      Base::wheelEvent(e);
      return;
    }
    guarded([&] {
      const int delta = e->angleDelta().y();
      if (delta == 0) return;
      DialogMessage m = control_message(DialogMessageKind::wheel);
      m.value = delta > 0 ? 1 : -1;
      set_pointer(m, this, e->position());
      m.modifiers = modifiers_of(e->modifiers());
      deliver_dialog(m);
    });
    if (wd.control_class == ControlClass::static_text) e->accept();
    else Base::wheelEvent(e);
  }

 public:
  DialogMessage control_message(DialogMessageKind kind) {
    DialogMessage m;
    m.kind = kind;
    DialogWidget* d = dialog_containing(this->parentWidget());
    m.dialog = d != nullptr ? d->wd.handle : Handle::none;
    m.control = wd.handle;
    m.id = wd.id;
    m.modifiers = modifiers_of(QApplication::keyboardModifiers());
    return m;
  }
};

DialogMessage message_for(WindowBase* c, DialogMessageKind kind) {
  DialogMessage m;
  m.kind = kind;
  DialogWidget* d = dialog_containing(c->widget()->parentWidget());
  m.dialog = d != nullptr ? d->wd.handle : Handle::none;
  m.control = c->wd.handle;
  m.id = c->wd.id;
  m.modifiers = modifiers_of(QApplication::keyboardModifiers());
  return m;
}

void post(WindowBase* c, DialogMessageKind kind, int value = 0) {
  guarded([&] {
    if (c->wd.handle == Handle::none) return;
    DialogMessage m = message_for(c, kind);
    m.value = value;
    deliver_dialog(m);
  });
}

std::uint32_t button_kind_of(QWidget* w) {
  const WindowBase* b = base_of(w);
  return b != nullptr ? b->wd.style & style::button_kind_mask : 0;
}

// A check box as the toolkit's are: a click checks an unchecked or indeterminate box and
// unchecks a checked one; the indeterminate state comes from a put only (three-state boxes
// cycle through all three).
class CheckBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  // The whole control takes the click, not only the box and its caption.
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
  void nextCheckState() override {
    const std::uint32_t kind = button_kind_of(this);
    if (kind == style::auto_three_state) {
      QCheckBox::nextCheckState();
    } else if (kind == style::auto_check_box) {
      setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
      setTristate(false);
    }
  }
};

// A radio button outside any group of the widget toolkit: a click checks it and never
// unchecks it; the toolkit unchecks the rest of its group, which it works out itself.
class RadioButton : public QRadioButton {
 public:
  explicit RadioButton(QWidget* parent) : QRadioButton(parent) { setAutoExclusive(false); }

 protected:
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
  void nextCheckState() override {
    if (button_kind_of(this) == style::auto_radio_button) setChecked(true);
  }
};

// A push button that reports the focus leaving it and a press released outside it; one the
// toolkit draws into asks for its face again when it goes down or up.
class PushButton : public QPushButton {
 public:
  explicit PushButton(QWidget* parent) : QPushButton(parent) {
    QObject::connect(this, &QAbstractButton::pressed, this, [this] { push_state_changed(); });
    QObject::connect(this, &QAbstractButton::released, this, [this] { push_state_changed(); });
  }

 protected:
  void focusOutEvent(QFocusEvent* e) override {
    QPushButton::focusOutEvent(e);
    const WindowBase* self = base_of(this);
    if (self == nullptr || self->wd.handle == Handle::none || push_button_hooks().focus_out == nullptr) return;
    const WindowBase* to = control_of(QApplication::focusWidget());
    const Handle button = self->wd.handle;
    const Handle target = to != nullptr ? to->wd.handle : Handle::none;
    guarded([&] { push_button_hooks().focus_out(button, target); });
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) left_held_ = hitButton(e->position().toPoint());
    QPushButton::mousePressEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    // Not isDown(): a pointer dragged off the held button has already brought it up.
    const bool abandoned = e->button() == Qt::LeftButton && left_held_ && !hitButton(e->position().toPoint());
    if (e->button() == Qt::LeftButton) left_held_ = false;
    QPushButton::mouseReleaseEvent(e);
    const WindowBase* self = base_of(this);
    if (!abandoned || self == nullptr || self->wd.handle == Handle::none ||
        push_button_hooks().released_outside == nullptr)
      return;
    const Handle button = self->wd.handle;
    guarded([&] { push_button_hooks().released_outside(button); });
  }

 private:
  bool left_held_ = false;  // a left press that began on the button and is not released yet
  void push_state_changed() {
    WindowBase* self = base_of(this);
    if (self != nullptr && self->wd.surface) post(self, DialogMessageKind::paint);
  }
};

// A simple combo box: a line edit over a list that is always shown. Choosing an item (a click
// in the list, or the arrow keys in the edit) puts its text into the edit.
class SimpleCombo : public QWidget {
 public:
  explicit SimpleCombo(QWidget* parent) : QWidget(parent), edit(new QLineEdit(this)), list(new QListWidget(this)) {
    setFocusProxy(edit);
    list->setFocusPolicy(Qt::NoFocus);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    edit->installEventFilter(this);
    QObject::connect(edit, &QLineEdit::textEdited, this, [this](const QString&) { report(DialogMessageKind::text_edited); });
    QObject::connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { choose(list->row(item)); });
    QObject::connect(list, &QListWidget::itemDoubleClicked, this,
                     [this](QListWidgetItem*) { report(DialogMessageKind::double_clicked, list->currentRow()); });
  }

  QLineEdit* edit;
  QListWidget* list;

  // The item at row becomes the selection and its text the edit's (-1: none, the edit empty).
  void show_item(int row) {
    const QSignalBlocker block_list(list);
    const QSignalBlocker block_edit(edit);
    if (row < 0 || row >= list->count()) {
      list->clearSelection();
      list->setCurrentRow(-1);
      edit->clear();
      return;
    }
    list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    edit->setText(list->item(row)->text());
  }
  int selected_row() const { return list->selectedItems().isEmpty() ? -1 : list->currentRow(); }

 protected:
  // Keys sent to the box are the edit's. Handed over directly, not sent: a key the edit
  // leaves would otherwise come back here through its parent.
  void keyPressEvent(QKeyEvent* e) override { static_cast<QObject*>(edit)->event(e); }
  void keyReleaseEvent(QKeyEvent* e) override { static_cast<QObject*>(edit)->event(e); }
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    const int h = std::min(height(), edit->sizeHint().height());
    edit->setGeometry(0, 0, width(), h);
    list->setGeometry(0, h, width(), std::max(0, height() - h));
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == edit && e->type() == QEvent::FocusIn) report(DialogMessageKind::focus_in);
    if (o == edit && e->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(e)->key();
      if ((key == Qt::Key_Up || key == Qt::Key_Down) && list->count() > 0) {
        const int at = selected_row();
        choose(std::clamp(key == Qt::Key_Up ? (at < 0 ? 0 : at - 1) : at + 1, 0, list->count() - 1));
        return true;
      }
    }
    return QWidget::eventFilter(o, e);
  }

 private:
  void choose(int row) {
    show_item(row);
    edit->selectAll();
    report(DialogMessageKind::selection_changed, row);
  }
  void report(DialogMessageKind kind, int value = 0) {
    if (auto* b = dynamic_cast<WindowBase*>(this)) post(b, kind, value);
  }
};

// The list part of a list box or a simple combo box; null for other controls.
QListWidget* list_part(QWidget* w) {
  if (auto* s = dynamic_cast<SimpleCombo*>(w)) return s->list;
  return dynamic_cast<QListWidget*>(w);
}

// The arrows of a spin field: two buttons that repeat while held. Each step reports how many
// steps the press gave before it (0: the first of a press), so that the toolkit can time the
// hold.
class UpDownWidget : public QWidget {
 public:
  explicit UpDownWidget(QWidget* parent) : QWidget(parent) {
    up_ = new QToolButton(this);
    down_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
      b->setAutoRepeat(true);
      b->setAutoRepeatDelay(400);
      b->setAutoRepeatInterval(80);
      b->setFocusPolicy(Qt::NoFocus);
      b->installEventFilter(this);
    }
  }
  QToolButton* up_;
  QToolButton* down_;
  int steps_since_press = 0;

 protected:
  bool eventFilter(QObject* object, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonPress && (object == up_ || object == down_)) steps_since_press = 0;
    return QWidget::eventFilter(object, e);
  }
  // Presses that reach the control itself (injected input) go to the arrow under them.
  void mousePressEvent(QMouseEvent* e) override { forward(e); }
  void mouseReleaseEvent(QMouseEvent* e) override { forward(e); }
  void forward(QMouseEvent* e) {
    QToolButton* arrow = e->position().y() < height() / 2 ? up_ : down_;
    if (e->type() == QEvent::MouseButtonRelease) arrow = up_->isDown() ? up_ : (down_->isDown() ? down_ : arrow);
    const QPointF local = arrow->mapFromParent(e->position());
    QMouseEvent copy(e->type(), local, e->globalPosition(), e->button(), e->buttons(), e->modifiers());
    QCoreApplication::sendEvent(arrow, &copy);
  }
  void resizeEvent(QResizeEvent*) override {
    const int h = height() / 2;
    up_->setGeometry(0, 0, width(), h);
    down_->setGeometry(0, h, width(), height() - h);
  }
};

// A tab strip over a framed display area; the pages are dialogs of their own placed over it.
class TabWidget : public QWidget {
 public:
  explicit TabWidget(QWidget* parent) : QWidget(parent) {
    bar = new QTabBar(this);
    bar->setDrawBase(false);
    bar->setExpanding(false);
    bar->setUsesScrollButtons(true);
    setFocusProxy(bar);
  }
  QTabBar* bar;
  QRect display_area() const {
    const int top = bar->sizeHint().height();
    return QRect(4, top + 4, std::max(0, width() - 8), std::max(0, height() - top - 8));
  }

 protected:
  void resizeEvent(QResizeEvent*) override {
    bar->setGeometry(0, 0, width(), bar->sizeHint().height());
    placed();
  }
  void moveEvent(QMoveEvent*) override { placed(); }
  // The toolkit is told when the control moves or changes size: its pages, which are
  // dialogs of their own beside it, follow its display area.
  void placed() {
    auto* c = dynamic_cast<WindowBase*>(this);
    if (c == nullptr) return;
    guarded([&] {
      DialogMessage m = message_for(c, DialogMessageKind::control_size);
      m.width = width();
      m.height = height();
      deliver_dialog(m);
    });
  }
  // Presses that reach the control itself over its tab strip (injected input) go to the strip.
  void mousePressEvent(QMouseEvent* e) override { forward(e); }
  void mouseReleaseEvent(QMouseEvent* e) override { forward(e); }
  void forward(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    if (!bar->geometry().contains(at)) return;
    const QPointF local = bar->mapFromParent(e->position());
    QMouseEvent copy(e->type(), local, e->globalPosition(), e->button(), e->buttons(), e->modifiers());
    QCoreApplication::sendEvent(bar, &copy);
  }
  void paintEvent(QPaintEvent*) override {
    QStylePainter p(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    const int top = bar->sizeHint().height();
    frame.rect = QRect(0, top - 1, width(), height() - top + 1);
    frame.tabBarSize = bar->sizeHint();
    frame.shape = QTabBar::RoundedNorth;
    p.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
  }
};

// A tree that makes no item current by itself: the item view would pick its first item when
// it gets the focus without a current one, which the toolkit would take for the user's choice.
class TreeWidget : public QTreeWidget {
 public:
  explicit TreeWidget(QWidget* parent) : QTreeWidget(parent) {}

 protected:
  void focusInEvent(QFocusEvent* e) override {
    const bool had_current = currentItem() != nullptr;
    const QSignalBlocker block(this);
    QTreeWidget::focusInEvent(e);
    if (!had_current && currentItem() != nullptr) {
      selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
  }
};

using StaticControl = Control<QLabel>;
using LineEditControl = Control<QLineEdit>;
using TextEditControl = Control<QPlainTextEdit>;
using PushControl = Control<PushButton>;
using CheckControl = Control<CheckBox>;
using RadioControl = Control<RadioButton>;
using GroupControl = Control<QGroupBox>;
using ComboControl = Control<QComboBox>;
using SimpleComboControl = Control<SimpleCombo>;
using ListControl = Control<QListWidget>;
using TabControl = Control<TabWidget>;
using ProgressControl = Control<QProgressBar>;
using SliderControl = Control<QSlider>;
using TreeControl = Control<TreeWidget>;
using GridControl = Control<QFrame>;
using ScrollControl = Control<QScrollBar>;
using GripControl = Control<QSizeGrip>;
using UpDownControl = Control<UpDownWidget>;

template <class T>
T* as(Handle h) {
  return dynamic_cast<T*>(resolve(h, HandleKind::control));
}

QString display_mnemonic_stripped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out += text[i];
  }
  return from_latin1(out);
}

QString escaped_ampersands(std::string_view text) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '&') out += '&';
  }
  return from_latin1(out);
}

// A text as a static shows it: a "&" marks the mnemonic of the next control unless the static
// has the no-prefix style; a carriage return and line feed is one line break.
QString static_display(const WindowData& d, bool has_buddy) {
  std::string t;
  for (std::size_t i = 0; i < d.text.size(); ++i) {
    if (d.text[i] == '\r' && i + 1 < d.text.size() && d.text[i + 1] == '\n') continue;
    t += d.text[i];
  }
  if ((d.style & style::static_no_prefix) != 0) return escaped_ampersands(t);
  return has_buddy ? from_latin1(t) : display_mnemonic_stripped(t);
}

bool is_text_static(std::uint32_t s) {
  const std::uint32_t k = s & style::static_type_mask;
  return k == style::static_left || k == style::static_centre || k == style::static_right ||
         k == style::static_left_no_wrap;
}

void apply_static_kind(StaticControl* w) {
  const std::uint32_t s = w->wd.style;
  const std::uint32_t k = s & style::static_type_mask;
  w->setFrameStyle(QFrame::NoFrame);
  w->setWordWrap(false);
  Qt::Alignment a = Qt::AlignLeft | Qt::AlignTop;
  switch (k) {
    case style::static_centre: a = Qt::AlignHCenter | Qt::AlignTop; w->setWordWrap(true); break;
    case style::static_right: a = Qt::AlignRight | Qt::AlignTop; w->setWordWrap(true); break;
    case style::static_left: w->setWordWrap(true); break;
    case style::static_icon:
    case style::static_bitmap:
    case style::static_metafile: a = Qt::AlignLeft | Qt::AlignTop; break;
    case style::static_black_frame:
    case style::static_grey_frame:
    case style::static_white_frame: w->setFrameStyle(QFrame::Box | QFrame::Plain); break;
    case style::static_black_rect:
    case style::static_grey_rect:
    case style::static_white_rect: w->setFrameStyle(QFrame::Box | QFrame::Plain); break;
    case style::static_etched_horizontal: w->setFrameStyle(QFrame::HLine | QFrame::Sunken); break;
    case style::static_etched_vertical: w->setFrameStyle(QFrame::VLine | QFrame::Sunken); break;
    case style::static_etched_frame: w->setFrameStyle(QFrame::Box | QFrame::Sunken); break;
    default: break;
  }
  w->setAlignment(a);
  if (is_text_static(s) && !w->wd.picture) w->setText(static_display(w->wd, w->buddy() != nullptr));
}

void apply_focus_policy(QWidget* w, const WindowData& d) {
  switch (d.control_class) {
    case ControlClass::static_text:
    case ControlClass::progress:
    case ControlClass::up_down:
    case ControlClass::scroll_bar: w->setFocusPolicy(Qt::NoFocus); return;
    case ControlClass::button:
      if ((d.style & style::button_kind_mask) == style::group_box) {
        w->setFocusPolicy(Qt::NoFocus);
        return;
      }
      break;
    default: break;
  }
  w->setFocusPolicy((d.style & style::tab_stop) != 0 ? Qt::StrongFocus : Qt::ClickFocus);
}

void apply_edit_style(QWidget* w, std::uint32_t s) {
  Qt::Alignment a = Qt::AlignLeft;
  if ((s & style::edit_right) != 0) a = Qt::AlignRight;
  else if ((s & style::edit_centre) != 0) a = Qt::AlignHCenter;
  if (auto* e = dynamic_cast<QLineEdit*>(w)) {
    e->setReadOnly((s & style::edit_read_only) != 0);
    e->setAlignment(a | Qt::AlignVCenter);
    e->setEchoMode((s & style::edit_password) != 0 ? QLineEdit::Password : QLineEdit::Normal);
  } else if (auto* t = dynamic_cast<QPlainTextEdit*>(w)) {
    t->setReadOnly((s & style::edit_read_only) != 0);
  }
}

QImage picture_image(const Picture& p) {
  if (p.width <= 0 || p.height <= 0 ||
      p.argb.size() < static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height))
    return {};
  QImage image(p.width, p.height, QImage::Format_ARGB32);
  for (int y = 0; y < p.height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < p.width; ++x) row[x] = p.argb[static_cast<std::size_t>(y) * p.width + x];
  }
  return image;
}

// The filter on every control and its parts: focus, context menus, Enter in edits that keep it
// otherwise, and the activation of dialogs inside windows by the mouse.
class ControlFilter final : public QObject {
 public:
  bool eventFilter(QObject* object, QEvent* e) override {
    auto* w = qobject_cast<QWidget*>(object);
    if (w == nullptr) return false;
    switch (e->type()) {
      case QEvent::FocusIn: {
        WindowBase* c = control_of(w);
        if (c != nullptr && c->widget() == w) post(c, DialogMessageKind::focus_in);
        if (c != nullptr && c->widget() != w && w->focusProxy() == nullptr &&
            c->widget()->focusProxy() == nullptr) {
          // A part of a composite control (a combo box's edit): report the control.
          post(c, DialogMessageKind::focus_in);
        }
        break;
      }
      case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        WindowBase* c = control_of(w);
        if (c == nullptr) break;
        const bool plain = !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && plain &&
            c->wd.control_class == ControlClass::edit &&
            (c->wd.style & style::edit_multi_line) != 0 &&
            (c->wd.style & style::edit_want_return) == 0) {
          post(c, DialogMessageKind::enter);
          return true;
        }
        break;
      }
      case QEvent::ContextMenu: {
        auto* cm = static_cast<QContextMenuEvent*>(e);
        WindowBase* c = control_of(w);
        if (c == nullptr) break;
        const ControlClass cls = c->wd.control_class;
        if (cls == ControlClass::edit || is_numeric_class(cls)) break;  // the edit's own menu
        guarded([&] {
          DialogMessage m = message_for(c, cls == ControlClass::tree_view &&
                                                   cm->reason() != QContextMenuEvent::Keyboard
                                               ? DialogMessageKind::tree_right_click
                                               : DialogMessageKind::context_menu);
          m.keyboard = cm->reason() == QContextMenuEvent::Keyboard;
          m.screen_x = cm->globalPos().x();
          m.screen_y = cm->globalPos().y();
          const QPoint local = c->widget()->mapFromGlobal(cm->globalPos());
          m.x = local.x();
          m.y = local.y();
          deliver_dialog(m);
        });
        return true;
      }
      case QEvent::MouseButtonPress: {
        DialogWidget* d = dialog_containing(w);
        if (d == nullptr) break;
        DialogWidget* top = d->outermost();
        if (top->isWindow()) break;
        guarded([&] {
          DialogMessage m = top->message(DialogMessageKind::mouse_activate, w);
          deliver_dialog(m);
        });
        break;
      }
      default: break;
    }
    return false;
  }
};

ControlFilter& control_filter() {
  static ControlFilter* filter = new ControlFilter();
  return *filter;
}

void watch(QWidget* w) {
  w->installEventFilter(&control_filter());
  for (QWidget* part : w->findChildren<QWidget*>()) part->installEventFilter(&control_filter());
}

QWidget* make_control(DialogWidget* dialog, const ControlOptions& o, WindowBase*& base) {
  const std::uint32_t s = o.style;
  switch (o.control_class) {
    case ControlClass::static_text: {
      auto* w = new StaticControl(dialog);
      base = w;
      w->setTextFormat(Qt::PlainText);
      return w;
    }
    case ControlClass::edit:
    case ControlClass::integer_edit:
    case ControlClass::integer_spin:
    case ControlClass::real_edit:
    case ControlClass::real_spin:
    case ControlClass::double_edit:
    case ControlClass::double_spin: {
      if (o.control_class == ControlClass::edit && (s & style::edit_multi_line) != 0) {
        auto* w = new TextEditControl(dialog);
        base = w;
        w->setLineWrapMode((s & style::edit_auto_hscroll) != 0 && (s & style::hscroll) != 0
                               ? QPlainTextEdit::NoWrap
                               : QPlainTextEdit::WidgetWidth);
        QObject::connect(w, &QPlainTextEdit::textChanged, w,
                         [w] { post(w, DialogMessageKind::text_edited); });
        return w;
      }
      auto* w = new LineEditControl(dialog);
      base = w;
      QObject::connect(w, &QLineEdit::textEdited, w,
                       [w](const QString&) { post(w, DialogMessageKind::text_edited); });
      // Numeric fields offer every typed character to the toolkit first.
      if (is_numeric_class(o.control_class)) w->installEventFilter(numeric_field_filter());
      return w;
    }
    case ControlClass::button: {
      const std::uint32_t kind = s & style::button_kind_mask;
      if (kind == style::group_box) {
        auto* w = new GroupControl(dialog);
        base = w;
        return w;
      }
      if (kind == style::check_box || kind == style::auto_check_box || kind == style::three_state ||
          kind == style::auto_three_state) {
        auto* w = new CheckControl(dialog);
        base = w;
        w->setTristate(kind == style::three_state || kind == style::auto_three_state);
        QObject::connect(w, &QCheckBox::clicked, w, [w](bool) { post(w, DialogMessageKind::clicked); });
        return w;
      }
      if (kind == style::radio_button || kind == style::auto_radio_button) {
        auto* w = new RadioControl(dialog);
        base = w;
        QObject::connect(w, &QRadioButton::clicked, w, [w](bool) { post(w, DialogMessageKind::clicked); });
        return w;
      }
      auto* w = new PushControl(dialog);
      base = w;
      w->setAutoDefault(false);
      w->setDefault(false);
      QObject::connect(w, &QPushButton::clicked, w, [w](bool) { post(w, DialogMessageKind::clicked); });
      return w;
    }
    case ControlClass::combo_box: {
      const std::uint32_t kind = s & style::combo_kind_mask;
      if (kind == style::combo_simple) {
        auto* w = new SimpleComboControl(dialog);
        base = w;
        return w;
      }
      auto* w = new ComboControl(dialog);
      base = w;
      w->setEditable(kind != style::combo_drop_down_list);
      w->setInsertPolicy(QComboBox::NoInsert);
      // The text is what the user typed: no item's text is completed into it.
      if (w->isEditable()) w->setCompleter(nullptr);
      QObject::connect(w, &QComboBox::activated, w,
                       [w](int index) { post(w, DialogMessageKind::selection_changed, index); });
      if (QLineEdit* e = w->lineEdit()) {
        QObject::connect(e, &QLineEdit::textEdited, w,
                         [w](const QString&) { post(w, DialogMessageKind::text_edited); });
      }
      return w;
    }
    case ControlClass::list_box: {
      auto* w = new ListControl(dialog);
      base = w;
      if ((s & style::list_extended) != 0) w->setSelectionMode(QAbstractItemView::ExtendedSelection);
      else if ((s & style::list_multiple) != 0) w->setSelectionMode(QAbstractItemView::MultiSelection);
      else w->setSelectionMode(QAbstractItemView::SingleSelection);
      QObject::connect(w, &QListWidget::itemSelectionChanged, w,
                       [w] { post(w, DialogMessageKind::selection_changed, w->currentRow()); });
      QObject::connect(w, &QListWidget::itemDoubleClicked, w, [w](QListWidgetItem*) {
        post(w, DialogMessageKind::double_clicked, w->currentRow());
      });
      return w;
    }
    case ControlClass::tab: {
      auto* w = new TabControl(dialog);
      base = w;
      QObject::connect(w->bar, &QTabBar::currentChanged, w, [w](int index) {
        guarded([&] {
          DialogMessage m = message_for(w, DialogMessageKind::tab_changed);
          m.value = index;
          m.previous = w->wd.last_tab;
          m.param = index >= 0 ? w->bar->tabData(index).toLongLong() : 0;
          w->wd.last_tab = index;
          deliver_dialog(m);
        });
      });
      return w;
    }
    case ControlClass::progress: {
      auto* w = new ProgressControl(dialog);
      base = w;
      w->setTextVisible(false);
      w->setRange(0, 100);
      w->setValue(0);
      w->setOrientation((s & style::progress_vertical) != 0 ? Qt::Vertical : Qt::Horizontal);
      return w;
    }
    case ControlClass::trackbar: {
      auto* w = new SliderControl(dialog);
      base = w;
      w->setOrientation((s & style::trackbar_vertical) != 0 ? Qt::Vertical : Qt::Horizontal);
      w->setTickPosition((s & style::trackbar_no_ticks) != 0 ? QSlider::NoTicks : QSlider::TicksBelow);
      w->setRange(0, 100);
      QObject::connect(w, &QSlider::valueChanged, w,
                       [w](int value) { post(w, DialogMessageKind::scrolled, value); });
      QObject::connect(w, &QSlider::sliderReleased, w, [w] {
        guarded([&] {
          DialogMessage m = message_for(w, DialogMessageKind::scrolled);
          m.value = w->value();
          m.ended = true;
          deliver_dialog(m);
        });
      });
      return w;
    }
    case ControlClass::tree_view: {
      auto* w = new TreeControl(dialog);
      base = w;
      w->setHeaderHidden(true);
      w->setColumnCount(1);
      w->setContextMenuPolicy(Qt::DefaultContextMenu);
      const auto item_message = [w](DialogMessageKind kind, QTreeWidgetItem* item) {
        guarded([&] {
          DialogMessage m = message_for(w, kind);
          if (item != nullptr) {
            m.item = static_cast<TreeItem>(item->data(0, kItemIdRole).toULongLong());
            m.param = item->data(0, kItemParamRole).toLongLong();
          }
          deliver_dialog(m);
        });
      };
      // The single-expand style: the item the user expands or selects opens, its open
      // siblings close (quietly: the user asked for one change).
      const auto single_expand = [w](QTreeWidgetItem* item) {
        if (item == nullptr || (w->wd.style & style::tree_single_expand) == 0) return;
        const QSignalBlocker block(w);
        QTreeWidgetItem* parent = item->parent();
        const int n = parent != nullptr ? parent->childCount() : w->topLevelItemCount();
        for (int i = 0; i < n; ++i) {
          QTreeWidgetItem* sibling = parent != nullptr ? parent->child(i) : w->topLevelItem(i);
          if (sibling != item && sibling->isExpanded()) sibling->setExpanded(false);
        }
        if (item->childCount() > 0) item->setExpanded(true);
      };
      QObject::connect(w, &QTreeWidget::currentItemChanged, w,
                       [item_message, single_expand](QTreeWidgetItem* item, QTreeWidgetItem*) {
                         single_expand(item);
                         item_message(DialogMessageKind::tree_selection, item);
                       });
      QObject::connect(w, &QTreeWidget::itemExpanded, w, [item_message, single_expand](QTreeWidgetItem* item) {
        single_expand(item);
        item_message(DialogMessageKind::tree_expanded, item);
      });
      QObject::connect(w, &QTreeWidget::itemCollapsed, w, [item_message](QTreeWidgetItem* item) {
        item_message(DialogMessageKind::tree_collapsed, item);
      });
      QObject::connect(w, &QTreeWidget::itemChanged, w, [item_message](QTreeWidgetItem* item, int) {
        item_message(DialogMessageKind::tree_check, item);
      });
      QObject::connect(w, &QTreeWidget::itemDoubleClicked, w, [item_message](QTreeWidgetItem* item, int) {
        item_message(DialogMessageKind::tree_double_click, item);
      });
      return w;
    }
    case ControlClass::grid: {
      // A placeholder panel until the grid control exists.
      auto* w = new GridControl(dialog);
      base = w;
      w->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
      w->setAutoFillBackground(true);
      QPalette p = w->palette();
      p.setColor(QPalette::Window, p.color(QPalette::Base));
      w->setPalette(p);
      return w;
    }
    case ControlClass::scroll_bar: {
      if ((s & style::scroll_size_grip) != 0) {
        auto* w = new GripControl(dialog);
        base = w;
        return w;
      }
      auto* w = new ScrollControl(dialog);
      base = w;
      w->setOrientation((s & style::scroll_vertical) != 0 ? Qt::Vertical : Qt::Horizontal);
      return w;
    }
    case ControlClass::up_down: {
      auto* w = new UpDownControl(dialog);
      base = w;
      const auto step = [w](int delta) {
        // The arrows act on the field they belong to: it gets the focus first.
        if (w->wd.buddy && !w->wd.buddy->hasFocus()) w->wd.buddy->setFocus(Qt::MouseFocusReason);
        deliver_up_down(w->wd.handle, delta, w->steps_since_press++);
      };
      QObject::connect(w->up_, &QToolButton::clicked, w, [step] { step(1); });
      QObject::connect(w->down_, &QToolButton::clicked, w, [step] { step(-1); });
      return w;
    }
    case ControlClass::none: break;
  }
  return nullptr;
}

}  // namespace

void deliver_up_down(Handle up_down, int delta, int previous) {
  auto* w = dynamic_cast<UpDownControl*>(resolve(up_down, HandleKind::control));
  if (w == nullptr) return;
  guarded([&] {
    DialogMessage m = message_for(w, DialogMessageKind::up_down);
    m.value = delta;
    m.previous = previous;
    deliver_dialog(m);
  });
}

QWidget* surface_widget(Handle h) {
  if (ClientWidget* c = client_widget(h)) return c;
  WindowBase* b = base_of(h);
  return b != nullptr && b->wd.surface ? b->widget() : nullptr;
}

Surface* surface_for(Handle h) {
  if (ClientWidget* c = client_widget(h)) return &c->surface;
  WindowBase* b = base_of(h);
  return b != nullptr ? b->wd.surface.get() : nullptr;
}

Handle surface_handle(Handle h) {
  if (ClientWidget* c = client_widget(h)) return c->handle;
  WindowBase* b = base_of(h);
  return b != nullptr && b->wd.surface ? b->wd.handle : Handle::none;
}

}  // namespace detail

using namespace detail;

// ---- dialogs ------------------------------------------------------------------------------

Handle create_dialog(const DialogOptions& o) {
  if (!application_started()) return Handle::none;
  QWidget* parent = nullptr;
  if (o.parent != Handle::none) {
    parent = o.child ? (client_widget(o.parent) != nullptr ? static_cast<QWidget*>(client_widget(o.parent))
                                                           : static_cast<QWidget*>(dialog_widget(o.parent)))
                     : resolve_any(o.parent);
    if (parent == nullptr) return Handle::none;
    if (!o.child) parent = parent->window();
  }
  Qt::WindowFlags flags;
  if (!o.child) {
    flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if (o.caption) flags |= Qt::WindowTitleHint;
    if (o.system_menu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (o.minimise_box) flags |= Qt::WindowMinimizeButtonHint;
    if (o.maximise_box) flags |= Qt::WindowMaximizeButtonHint;
  }
  auto* d = new DialogWidget(parent, flags, o.thick_frame);
  d->child = o.child;
  d->hide();
  d->setWindowTitle(from_latin1(o.title));
  QFont font;
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  if (!o.font_face.empty()) font.setFamilies({from_latin1(o.font_face), QStringLiteral("DejaVu Sans")});
  font.setPixelSize(o.font_pixel_height > 0 ? o.font_pixel_height : 11);
  d->setFont(font);
  const int w = clamp_side(o.width);
  const int h = clamp_side(o.height);
  d->setGeometry(o.x, o.y, w, h);
  if (!o.thick_frame && !o.child) d->setFixedSize(w, h);
  d->installEventFilter(&control_filter());
  return d->wd.handle;
}

void destroy_dialog(Handle dialog) {
  DialogWidget* d = dialog_widget(dialog);
  if (d == nullptr) return;
  // Every handle inside goes stale now; the widgets go once control is back in the pump (the
  // sink may destroy a dialog from inside one of its own callbacks).
  for (QWidget* w : d->findChildren<QWidget*>()) {
    if (WindowBase* b = base_of(w)) b->release();
  }
  d->release();
  d->blockSignals(true);
  d->hide();
  d->deleteLater();
}

bool is_dialog(Handle h) { return dialog_widget(h) != nullptr; }

bool dialog_is_child(Handle dialog) {
  DialogWidget* d = dialog_widget(dialog);
  return d != nullptr && !d->isWindow();
}

void set_dialog_parent(Handle dialog, Handle parent, bool child) {
  DialogWidget* d = dialog_widget(dialog);
  if (d == nullptr) return;
  QWidget* p = nullptr;
  if (child) {
    p = client_widget(parent) != nullptr ? static_cast<QWidget*>(client_widget(parent))
                                         : static_cast<QWidget*>(dialog_widget(parent));
    if (p == nullptr) return;
  } else if (parent != Handle::none) {
    p = resolve_any(parent);
    if (p == nullptr) return;
    p = p->window();
  }
  const bool shown = d->isVisibleTo(d->parentWidget() != nullptr ? d->parentWidget() : d) && !d->isHidden();
  const QRect g = d->geometry();
  if (child) {
    d->setMinimumSize(0, 0);
    d->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    d->setParent(p, Qt::Widget);
  } else {
    d->setParent(p, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  }
  d->child = child;
  d->setGeometry(g);
  d->setVisible(shown);
}

void set_dialog_title(Handle dialog, std::string_view title) {
  if (DialogWidget* d = dialog_widget(dialog)) d->setWindowTitle(from_latin1(title));
}

std::string dialog_title(Handle dialog) {
  DialogWidget* d = dialog_widget(dialog);
  return d != nullptr ? to_latin1(d->windowTitle()) : std::string();
}

void set_dialog_client_size(Handle dialog, int width, int height) {
  DialogWidget* d = dialog_widget(dialog);
  if (d == nullptr) return;
  const int w = clamp_side(width);
  const int h = clamp_side(height);
  if (!d->sizable && d->isWindow()) d->setFixedSize(w, h);
  else d->resize(w, h);
}

void set_dialog_minimum_size(Handle dialog, int width, int height) {
  DialogWidget* d = dialog_widget(dialog);
  if (d == nullptr || !d->sizable) return;
  d->setMinimumSize(std::max(0, width), std::max(0, height));
}

Point dialog_window_size(Handle dialog) {
  DialogWidget* d = dialog_widget(dialog);
  return d != nullptr ? Point{d->width(), d->height()} : Point{};
}

void activate_dialog(Handle dialog) {
  DialogWidget* d = dialog_widget(dialog);
  if (d == nullptr) return;
  d->raise();
  if (d->isWindow()) d->activateWindow();
}

Handle active_dialog() {
  if (QApplication::instance() == nullptr) return Handle::none;
  DialogWidget* d = dialog_containing(QApplication::focusWidget());
  if (d == nullptr) d = dynamic_cast<DialogWidget*>(QApplication::activeWindow());
  return d != nullptr ? d->wd.handle : Handle::none;
}

void set_dialog_modal(Handle dialog, bool modal) {
  DialogWidget* d = dialog_widget(dialog);
  if (d == nullptr || !d->isWindow()) return;
  const Qt::WindowModality want = modal ? Qt::ApplicationModal : Qt::NonModal;
  if (d->windowModality() == want) return;
  // The window system takes a new modality only at the next show.
  const bool shown = d->isVisible();
  if (shown) d->hide();
  d->setWindowModality(want);
  if (shown) d->show();
}

void set_dialog_caption_active(Handle dialog, bool active) {
  // Child dialogs show no caption line of their own; top-level ones are drawn by the window
  // manager.
  (void)dialog;
  (void)active;
}

Handle dialog_of(Handle h) {
  QWidget* w = resolve_any(h);
  DialogWidget* d = dialog_containing(w);
  return d != nullptr ? d->wd.handle : Handle::none;
}

// ---- controls -----------------------------------------------------------------------------

Handle create_control(Handle dialog, const ControlOptions& o) {
  DialogWidget* d = dialog_widget(dialog);
  if (d == nullptr || o.control_class == ControlClass::none) return Handle::none;
  WindowBase* base = nullptr;
  QWidget* w = make_control(d, o, base);
  if (w == nullptr || base == nullptr) return Handle::none;
  WindowData& wd = base->wd;
  wd.control_class = o.control_class;
  wd.id = o.id;
  wd.style = o.style;
  wd.transparent = o.transparent;
  wd.text = std::string(o.text);
  wd.template_size = QSize(o.rect.width, o.rect.height);

  // A static waiting for its mnemonic's control gets this one, whatever it is.
  if (d->pending_buddy_label) {
    if (auto* label = dynamic_cast<StaticControl*>(d->pending_buddy_label.data())) {
      label->setBuddy(w);
      apply_static_kind(label);
    }
    d->pending_buddy_label = nullptr;
  }

  switch (o.control_class) {
    case ControlClass::static_text: {
      auto* s = static_cast<StaticControl*>(w);
      apply_static_kind(s);
      if (is_text_static(o.style) && wd.text.find('&') != std::string::npos &&
          (o.style & style::static_no_prefix) == 0)
        d->pending_buddy_label = s;
      break;
    }
    case ControlClass::button: {
      if (auto* g = dynamic_cast<GroupControl*>(w)) g->setTitle(from_latin1(wd.text));
      else if (auto* b = dynamic_cast<QAbstractButton*>(w)) b->setText(from_latin1(wd.text));
      break;
    }
    case ControlClass::combo_box: break;
    case ControlClass::list_box:
    case ControlClass::tree_view:
    case ControlClass::tab:
    case ControlClass::progress:
    case ControlClass::trackbar:
    case ControlClass::grid:
    case ControlClass::scroll_bar:
    case ControlClass::up_down:
    case ControlClass::none: break;
    default: {  // the edit classes
      apply_edit_style(w, o.style);
      const QSignalBlocker block(w);
      if (auto* e = dynamic_cast<QLineEdit*>(w)) {
        e->setText(from_latin1(wd.text));
        e->setModified(false);
      } else if (auto* t = dynamic_cast<QPlainTextEdit*>(w)) {
        t->setPlainText(from_latin1(wd.text));
        t->document()->setModified(false);
      }
      break;
    }
  }
  apply_focus_policy(w, wd);
  QRect r(o.rect.x, o.rect.y, std::max(0, o.rect.width), std::max(0, o.rect.height));
  if (auto* combo = dynamic_cast<ComboControl*>(w)) {
    // The template's height holds the dropped list; the box itself is one line high.
    r.setHeight(std::min(r.height(), combo->sizeHint().height()));
  }
  w->setGeometry(r);
  if (auto* s = dynamic_cast<GripControl*>(w)) s->raise();
  w->setEnabled((o.style & style::disabled) == 0);
  w->setVisible((o.style & style::visible) != 0);
  watch(w);
  return wd.handle;
}

void destroy_control(Handle control) {
  WindowBase* b = base_of(control);
  if (b == nullptr || b->wd.control_class == ControlClass::none) return;
  QWidget* w = b->widget();
  b->release();
  w->hide();
  w->deleteLater();
}

ControlClass control_class(Handle h) {
  WindowBase* b = base_of(h);
  return b != nullptr ? b->wd.control_class : ControlClass::none;
}

int control_id(Handle h) {
  WindowBase* b = base_of(h);
  return b != nullptr ? b->wd.id : 0;
}

std::vector<Handle> dialog_children(Handle dialog) {
  std::vector<Handle> out;
  DialogWidget* d = dialog_widget(dialog);
  if (d == nullptr) return out;
  for (QObject* o : d->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (w == nullptr) continue;
    WindowBase* b = base_of(w);
    if (b != nullptr && b->wd.handle != Handle::none && !(w->isWindow())) out.push_back(b->wd.handle);
  }
  return out;
}

Handle dialog_item(Handle dialog, int id) {
  DialogWidget* d = dialog_widget(dialog);
  if (d == nullptr) return Handle::none;
  for (QObject* o : d->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    WindowBase* b = base_of(w);
    if (b != nullptr && b->wd.control_class != ControlClass::none && b->wd.id == id &&
        b->wd.handle != Handle::none)
      return b->wd.handle;
  }
  return Handle::none;
}

Handle parent_of(Handle h) {
  QWidget* w = resolve_any(h);
  if (w == nullptr || w->isWindow()) return Handle::none;
  QWidget* p = w->parentWidget();
  if (auto* c = dynamic_cast<ClientWidget*>(p)) return c->handle;
  if (WindowBase* b = base_of(p)) return b->wd.handle;
  return Handle::none;
}

std::uint32_t window_style(Handle h) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return 0;
  std::uint32_t s = b->wd.style & ~(style::visible | style::disabled);
  QWidget* w = b->widget();
  if (is_shown(h)) s |= style::visible;
  if (w->testAttribute(Qt::WA_ForceDisabled)) s |= style::disabled;
  return s;
}

void set_window_style(Handle h, std::uint32_t s) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return;
  const std::uint32_t old = b->wd.style;
  b->wd.style = s;
  QWidget* w = b->widget();
  if ((s & style::visible) != (window_style(h) & style::visible)) w->setVisible((s & style::visible) != 0);
  w->setEnabled((s & style::disabled) == 0);
  switch (b->wd.control_class) {
    case ControlClass::static_text:
      if ((old & style::static_type_mask) != (s & style::static_type_mask) ||
          (old & style::static_no_prefix) != (s & style::static_no_prefix))
        apply_static_kind(static_cast<StaticControl*>(w));
      break;
    case ControlClass::button:
      if (auto* c = dynamic_cast<CheckControl*>(w)) {
        const std::uint32_t k = s & style::button_kind_mask;
        c->setTristate(k == style::three_state || k == style::auto_three_state);
      }
      if (auto* p = dynamic_cast<PushControl*>(w)) {
        // A button whose picture styles went shows its caption again.
        if ((s & (style::button_bitmap | style::button_icon)) == 0 && b->wd.picture) {
          p->setIcon(QIcon());
          b->wd.picture = false;
          p->setText(from_latin1(b->wd.text));
        }
      }
      break;
    case ControlClass::none:
    case ControlClass::combo_box:
    case ControlClass::list_box:
    case ControlClass::tab:
    case ControlClass::progress:
    case ControlClass::trackbar:
    case ControlClass::tree_view:
    case ControlClass::grid:
    case ControlClass::scroll_bar:
    case ControlClass::up_down: break;
    default: apply_edit_style(w, s); break;
  }
  if (b->wd.control_class != ControlClass::none) apply_focus_policy(w, b->wd);
  w->update();
}

bool is_transparent(Handle h) {
  WindowBase* b = base_of(h);
  return b != nullptr && b->wd.transparent;
}

void set_transparent(Handle h, bool transparent) {
  if (WindowBase* b = base_of(h)) b->wd.transparent = transparent;
}

Rect window_rect(Handle h) {
  QWidget* w = resolve_any(h);
  if (w == nullptr) return {};
  const QRect g = w->geometry();
  return Rect{g.x(), g.y(), g.width(), g.height()};
}

void set_window_rect(Handle h, const Rect& r) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return;
  QWidget* w = b->widget();
  QRect g(r.x, r.y, std::max(0, r.width), std::max(0, r.height));
  if (auto* d = dynamic_cast<DialogWidget*>(w)) {
    g.setSize(QSize(clamp_side(r.width), clamp_side(r.height)));
    if (!d->sizable && d->isWindow()) d->setFixedSize(g.size());
  }
  if (auto* combo = dynamic_cast<ComboControl*>(w)) g.setHeight(std::min(g.height(), combo->sizeHint().height()));
  w->setGeometry(g);
}

Rect control_client_rect(Handle h) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return {};
  QWidget* w = b->widget();
  if (dynamic_cast<DialogWidget*>(w) != nullptr) return Rect{0, 0, w->width(), w->height()};
  QRect inner = w->contentsRect();
  if (auto* area = dynamic_cast<QAbstractScrollArea*>(w)) {
    inner = QRect(area->viewport()->mapTo(w, QPoint(0, 0)), area->viewport()->size());
  }
  DialogWidget* d = dialog_containing(w->parentWidget());
  const QPoint origin = d != nullptr ? w->mapTo(d, inner.topLeft()) : inner.topLeft();
  return Rect{origin.x(), origin.y(), inner.width(), inner.height()};
}

Point window_to_screen(Handle h, Point p) {
  QWidget* w = resolve_any(h);
  if (w == nullptr) return p;
  const QPoint g = w->mapToGlobal(QPoint(p.x, p.y));
  return Point{g.x(), g.y()};
}

Point screen_to_window(Handle h, Point p) {
  QWidget* w = resolve_any(h);
  if (w == nullptr) return p;
  const QPoint l = w->mapFromGlobal(QPoint(p.x, p.y));
  return Point{l.x(), l.y()};
}

Handle child_at(Handle dialog, Point p) {
  DialogWidget* d = dialog_widget(dialog);
  if (d == nullptr) return Handle::none;
  QWidget* w = d->childAt(p.x, p.y);
  for (; w != nullptr && w != d; w = w->parentWidget()) {
    if (w->parentWidget() == d) {
      WindowBase* b = base_of(w);
      return b != nullptr ? b->wd.handle : Handle::none;
    }
  }
  return Handle::none;
}

void set_shown(Handle h, bool shown) {
  if (WindowBase* b = base_of(h)) b->widget()->setVisible(shown);
}

bool is_shown(Handle h) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return false;
  QWidget* w = b->widget();
  if (w->isWindow()) return w->isVisible();
  return w->isVisibleTo(w->parentWidget());
}

bool is_really_visible(Handle h) {
  QWidget* w = resolve_any(h);
  return w != nullptr && w->isVisible();
}

void set_enabled(Handle h, bool enabled) {
  if (WindowBase* b = base_of(h)) b->widget()->setEnabled(enabled);
}

bool is_enabled(Handle h) {
  WindowBase* b = base_of(h);
  return b != nullptr && !b->widget()->testAttribute(Qt::WA_ForceDisabled);
}

void raise_window(Handle h) {
  if (WindowBase* b = base_of(h)) b->widget()->raise();
}

void stack_after(Handle h, Handle after) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return;
  QWidget* w = b->widget();
  WindowBase* a = base_of(after);
  if (a == nullptr || a->widget()->parentWidget() != w->parentWidget()) {
    w->raise();
    return;
  }
  // Directly above `after`: under whatever sibling followed it.
  const QObjectList& list = w->parentWidget()->children();
  const qsizetype at = list.indexOf(a->widget());
  QWidget* following = nullptr;
  for (qsizetype i = at + 1; i < list.size(); ++i) {
    auto* s = qobject_cast<QWidget*>(list[i]);
    if (s != nullptr && s != w && !s->isWindow()) {
      following = s;
      break;
    }
  }
  if (following == nullptr) w->raise();
  else w->stackUnder(following);
}

void repaint(Handle h) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return;
  QWidget* w = b->widget();
  w->update();
  if (b->wd.surface && w->isVisible()) {
    guarded([&] {
      DialogMessage m;
      m.kind = DialogMessageKind::paint;
      DialogWidget* d = dialog_containing(w);
      if (d == w) {
        m.dialog = d->wd.handle;
      } else {
        d = dialog_containing(w->parentWidget());
        m.dialog = d != nullptr ? d->wd.handle : Handle::none;
        m.control = b->wd.handle;
        m.id = b->wd.id;
      }
      deliver_dialog(m);
    });
  }
}

void set_focus(Handle h) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return;
  QWidget* w = b->widget();
  if (auto* d = dynamic_cast<DialogWidget*>(w)) {
    // A dialog passes the focus on to its first control that takes it.
    std::vector<QWidget*> order;
    collect_tab_order(d, order);
    if (d->isWindow()) d->activateWindow();
    if (!order.empty()) order.front()->setFocus(Qt::OtherFocusReason);
    else d->setFocus(Qt::OtherFocusReason);
    return;
  }
  w->setFocus(Qt::OtherFocusReason);
}

void set_focus_self(Handle h) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return;
  QWidget* w = b->widget();
  if (w->isWindow()) w->activateWindow();
  w->setFocus(Qt::OtherFocusReason);
}

Handle focused_window() {
  if (QApplication::instance() == nullptr) return Handle::none;
  QWidget* f = QApplication::focusWidget();
  if (f == nullptr) return Handle::none;
  if (WindowBase* c = control_of(f)) return c->wd.handle;
  if (WindowBase* b = base_of(f)) return b->wd.handle;
  return Handle::none;
}

Handle next_tab_stop(Handle h) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return Handle::none;
  DialogWidget* d = dialog_containing(b->widget());
  if (d == nullptr) return Handle::none;
  std::vector<QWidget*> order;
  collect_tab_order(d->outermost(), order);
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i] == b->widget()) {
      if (order.size() < 2) return Handle::none;
      return base_of(order[(i + 1) % order.size()])->wd.handle;
    }
  }
  return order.empty() ? Handle::none : base_of(order.front())->wd.handle;
}

void set_text(Handle h, std::string_view t) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return;
  QWidget* w = b->widget();
  b->wd.text = std::string(t);
  const QSignalBlocker block(w);
  if (auto* d = dynamic_cast<DialogWidget*>(w)) {
    d->setWindowTitle(from_latin1(t));
  } else if (auto* s = dynamic_cast<StaticControl*>(w)) {
    if (is_text_static(b->wd.style) && !b->wd.picture) s->setText(static_display(b->wd, s->buddy() != nullptr));
  } else if (auto* e = dynamic_cast<QLineEdit*>(w)) {
    e->setText(from_latin1(t));
  } else if (auto* te = dynamic_cast<QPlainTextEdit*>(w)) {
    te->setPlainText(from_latin1(t));
  } else if (auto* g = dynamic_cast<GroupControl*>(w)) {
    g->setTitle(from_latin1(t));
  } else if (auto* btn = dynamic_cast<QAbstractButton*>(w)) {
    if (!b->wd.picture) btn->setText(from_latin1(t));
  } else if (auto* c = dynamic_cast<ComboControl*>(w)) {
    if (c->isEditable()) c->setEditText(from_latin1(t));
  } else if (auto* sc = dynamic_cast<SimpleCombo*>(w)) {
    const QSignalBlocker block_edit(sc->edit);
    sc->edit->setText(from_latin1(t));
  }
}

std::string text(Handle h) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return {};
  QWidget* w = b->widget();
  if (auto* e = dynamic_cast<QLineEdit*>(w)) return to_latin1(e->text());
  if (auto* te = dynamic_cast<QPlainTextEdit*>(w)) return to_latin1(te->toPlainText());
  if (auto* c = dynamic_cast<ComboControl*>(w)) return to_latin1(c->currentText());
  if (auto* sc = dynamic_cast<SimpleCombo*>(w)) return to_latin1(sc->edit->text());
  if (auto* d = dynamic_cast<DialogWidget*>(w)) return to_latin1(d->windowTitle());
  return b->wd.text;
}

void set_user_data(Handle h, void* data) {
  if (WindowBase* b = base_of(h)) b->wd.user = data;
}

void* user_data(Handle h) {
  WindowBase* b = base_of(h);
  return b != nullptr ? b->wd.user : nullptr;
}

void set_control_colours(Handle control, int text_colour, int background_colour) {
  WindowBase* b = base_of(control);
  if (b == nullptr) return;
  QWidget* w = b->widget();
  QPalette p = QApplication::palette(w);
  if (text_colour >= 0) {
    const QColor c = to_qcolor(text_colour);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      p.setColor(role, c);
  }
  if (background_colour >= 0) {
    const QColor c = to_qcolor(background_colour);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button}) p.setColor(role, c);
  }
  w->setPalette(p);
  w->setAutoFillBackground(background_colour >= 0);
  w->update();
}

void set_control_font(Handle control, std::string_view face, int pixel_height, int weight, bool italic) {
  WindowBase* b = base_of(control);
  if (b == nullptr) return;
  QWidget* w = b->widget();
  QFont f = w->font();
  if (!face.empty()) f.setFamilies({from_latin1(face), QStringLiteral("DejaVu Sans")});
  if (pixel_height > 0) f.setPixelSize(pixel_height);
  const int clamped = weight <= 0 ? 400 : std::min(weight, 1000);
  f.setWeight(static_cast<QFont::Weight>(clamped));
  f.setItalic(italic);
  w->setFont(f);
  b->wd.own_font = true;
}

bool has_own_font(Handle control) {
  WindowBase* b = base_of(control);
  return b != nullptr && b->wd.own_font;
}

void set_tooltip(Handle control, std::string_view t, int max_width, int delay_ms) {
  WindowBase* b = base_of(control);
  if (b == nullptr) return;
  b->wd.tooltip = std::string(t);
  tooltip_apply(b->widget(), t, max_width, delay_ms);
}

std::string tooltip(Handle control) {
  WindowBase* b = base_of(control);
  return b != nullptr ? b->wd.tooltip : std::string();
}

void set_picture(Handle control, const Picture& picture) {
  WindowBase* b = base_of(control);
  if (b == nullptr) return;
  QWidget* w = b->widget();
  const QImage image = picture_image(picture);
  if (auto* s = dynamic_cast<StaticControl*>(w)) {
    if (image.isNull()) {
      s->clear();
      b->wd.picture = false;
      apply_static_kind(s);
    } else {
      s->setPixmap(QPixmap::fromImage(image));
      b->wd.picture = true;
    }
  } else if (auto* p = dynamic_cast<PushControl*>(w)) {
    if (image.isNull()) {
      p->setIcon(QIcon());
      b->wd.picture = false;
      p->setText(from_latin1(b->wd.text));
    } else {
      p->setIcon(QIcon(QPixmap::fromImage(image)));
      p->setIconSize(image.size());
      p->setText(QString());
      b->wd.picture = true;
    }
  }
}

bool has_picture(Handle control) {
  WindowBase* b = base_of(control);
  return b != nullptr && b->wd.picture;
}

// ---- edits --------------------------------------------------------------------------------

void set_read_only(Handle edit, bool read_only) {
  WindowBase* b = base_of(edit);
  if (b == nullptr) return;
  if (read_only) b->wd.style |= style::edit_read_only;
  else b->wd.style &= ~style::edit_read_only;
  apply_edit_style(b->widget(), b->wd.style);
}

// The one-line editor of an edit field or of an editable combo box; null for other classes.
QLineEdit* line_edit_of(QWidget* w) {
  if (auto* c = dynamic_cast<ComboControl*>(w)) return c->lineEdit();
  if (auto* sc = dynamic_cast<SimpleCombo*>(w)) return sc->edit;
  return dynamic_cast<QLineEdit*>(w);
}

void set_text_limit(Handle h, int limit) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return;
  if (QLineEdit* e = line_edit_of(b->widget())) e->setMaxLength(limit <= 0 ? 32767 : limit);
}

void select_text(Handle h, int start, int end) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return;
  QWidget* w = b->widget();
  QLineEdit* e = line_edit_of(w);
  if (e != nullptr) {
    const int n = static_cast<int>(e->text().size());
    const int s = std::clamp(start, 0, n);
    const int t = end < 0 ? n : std::clamp(end, 0, n);
    if (t > s) e->setSelection(s, t - s);
    else e->setCursorPosition(s);
    return;
  }
  if (auto* te = dynamic_cast<QPlainTextEdit*>(w)) {
    QTextCursor cursor = te->textCursor();
    const int n = te->document()->characterCount() - 1;
    const int s = std::clamp(start, 0, n);
    const int t = end < 0 ? n : std::clamp(end, 0, n);
    cursor.setPosition(s);
    if (t > s) cursor.setPosition(t, QTextCursor::KeepAnchor);
    te->setTextCursor(cursor);
    te->ensureCursorVisible();
  }
}

void text_selection(Handle h, int& start, int& end) {
  start = end = 0;
  WindowBase* b = base_of(h);
  if (b == nullptr) return;
  QWidget* w = b->widget();
  QLineEdit* e = line_edit_of(w);
  if (e != nullptr) {
    if (e->hasSelectedText()) {
      start = e->selectionStart();
      end = start + static_cast<int>(e->selectedText().size());
    } else {
      start = end = e->cursorPosition();
    }
    return;
  }
  if (auto* te = dynamic_cast<QPlainTextEdit*>(w)) {
    start = te->textCursor().selectionStart();
    end = te->textCursor().selectionEnd();
  }
}

void set_modified(Handle edit, bool m) {
  WindowBase* b = base_of(edit);
  if (b == nullptr) return;
  if (auto* e = dynamic_cast<QLineEdit*>(b->widget())) e->setModified(m);
  else if (auto* te = dynamic_cast<QPlainTextEdit*>(b->widget())) te->document()->setModified(m);
}

bool modified(Handle edit) {
  WindowBase* b = base_of(edit);
  if (b == nullptr) return false;
  if (auto* e = dynamic_cast<QLineEdit*>(b->widget())) return e->isModified();
  if (auto* te = dynamic_cast<QPlainTextEdit*>(b->widget())) return te->document()->isModified();
  return false;
}

// ---- buttons ------------------------------------------------------------------------------

void set_check(Handle button, int state) {
  WindowBase* b = base_of(button);
  if (b == nullptr) return;
  QWidget* w = b->widget();
  const QSignalBlocker block(w);
  if (auto* c = dynamic_cast<CheckControl*>(w)) {
    // The indeterminate state makes any box a three-state one while it lasts.
    if (state == 2) c->setTristate(true);
    c->setCheckState(state == 1 ? Qt::Checked : (state == 2 ? Qt::PartiallyChecked : Qt::Unchecked));
  } else if (auto* r = dynamic_cast<RadioControl*>(w)) {
    r->setChecked(state == 1);
  }
}

int check(Handle button) {
  WindowBase* b = base_of(button);
  if (b == nullptr) return 0;
  if (auto* c = dynamic_cast<CheckControl*>(b->widget())) {
    switch (c->checkState()) {
      case Qt::Checked: return 1;
      case Qt::PartiallyChecked: return 2;
      default: return 0;
    }
  }
  if (auto* r = dynamic_cast<RadioControl*>(b->widget())) return r->isChecked() ? 1 : 0;
  return 0;
}

// ---- lists and combo boxes ----------------------------------------------------------------

void clear_items(Handle h) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return;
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
// Where a sorting control puts a new item: after every item that is not greater, case ignored.
int sorted_position(const QStringList& items, const QString& text) {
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

void insert_at(WindowBase* b, int index, const QString& text) {
  QWidget* w = b->widget();
  const QSignalBlocker block(w);
  if (QListWidget* l = list_part(w)) {
    const QSignalBlocker block_list(l);
    l->insertItem(std::clamp(index, 0, l->count()), text);
  } else if (auto* c = dynamic_cast<ComboControl*>(w)) {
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

void add_item(Handle h, std::string_view t) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return;
  const QString text = from_latin1(t);
  const int count = item_count(h);
  insert_at(b, sorts(b->wd) ? sorted_position(item_texts(b->widget()), text) : count, text);
}

void insert_item(Handle h, int index, std::string_view t) {
  if (WindowBase* b = base_of(h)) insert_at(b, index, from_latin1(t));
}

void remove_item(Handle h, int index) {
  edit_item(
      h, index, [&](QWidget*, QListWidget* l) { delete l->takeItem(index); },
      [&](ComboControl* c) { c->removeItem(index); });
}

void set_item_text(Handle h, int index, std::string_view t) {
  edit_item(
      h, index,
      [&](QWidget* w, QListWidget* l) {
        l->item(index)->setText(from_latin1(t));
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
    if (index < 0 || index >= l->count()) {
      l->clearSelection();
      l->setCurrentRow(-1);
    } else {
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
  const QPoint o = l->viewport()->mapTo(b->widget(), r.topLeft());
  return Rect{o.x(), o.y(), r.width(), r.height()};
}

int top_item(Handle h) {
  WindowBase* b = base_of(h);
  QListWidget* l = b != nullptr ? list_part(b->widget()) : nullptr;
  if (l == nullptr || l->count() == 0) return 0;
  QListWidgetItem* item = l->itemAt(QPoint(1, 1));
  return item != nullptr ? l->row(item) : 0;
}

void set_top_item(Handle h, int index) {
  WindowBase* b = base_of(h);
  QListWidget* l = b != nullptr ? list_part(b->widget()) : nullptr;
  if (l == nullptr || index < 0 || index >= l->count()) return;
  l->scrollToItem(l->item(index), QAbstractItemView::PositionAtTop);
}

// ---- tab controls -------------------------------------------------------------------------

void insert_tab(Handle tab, int position, std::string_view label, std::int64_t param) {
  auto* t = as<TabControl>(tab);
  if (t == nullptr) return;
  const QSignalBlocker block(t->bar);
  const int at = t->bar->insertTab(position, from_latin1(label));
  t->bar->setTabData(at, QVariant::fromValue<qlonglong>(param));
  t->wd.last_tab = t->bar->currentIndex();
}

void clear_tabs(Handle tab) {
  auto* t = as<TabControl>(tab);
  if (t == nullptr) return;
  const QSignalBlocker block(t->bar);
  while (t->bar->count() > 0) t->bar->removeTab(0);
  t->wd.last_tab = -1;
}

int tab_count(Handle tab) {
  auto* t = as<TabControl>(tab);
  return t != nullptr ? t->bar->count() : 0;
}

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

int current_tab(Handle tab) {
  auto* t = as<TabControl>(tab);
  return t != nullptr ? t->bar->currentIndex() : -1;
}

void set_current_tab(Handle tab, int position) {
  auto* t = as<TabControl>(tab);
  if (t == nullptr || position < 0 || position >= t->bar->count()) return;
  const QSignalBlocker block(t->bar);
  t->bar->setCurrentIndex(position);
  t->wd.last_tab = position;
}

Rect tab_display_area(Handle tab) {
  auto* t = as<TabControl>(tab);
  if (t == nullptr) return {};
  const QRect a = t->display_area();
  const QPoint o = t->mapToParent(a.topLeft());
  return Rect{o.x(), o.y(), a.width(), a.height()};
}

int tab_at(Handle tab, Point p) {
  auto* t = as<TabControl>(tab);
  if (t == nullptr) return -1;
  return t->bar->tabAt(t->bar->mapFrom(t, QPoint(p.x, p.y)));
}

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
  t->bar->repaint();
}

// ---- bars ---------------------------------------------------------------------------------

void set_range(Handle h, int minimum, int maximum) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return;
  const QSignalBlocker block(b->widget());
  if (auto* p = dynamic_cast<ProgressControl*>(b->widget())) p->setRange(minimum, std::max(minimum, maximum));
  else if (auto* s = dynamic_cast<SliderControl*>(b->widget())) s->setRange(minimum, std::max(minimum, maximum));
}

void range(Handle h, int& minimum, int& maximum) {
  minimum = maximum = 0;
  WindowBase* b = base_of(h);
  if (b == nullptr) return;
  if (auto* p = dynamic_cast<ProgressControl*>(b->widget())) {
    minimum = p->minimum();
    maximum = p->maximum();
  } else if (auto* s = dynamic_cast<SliderControl*>(b->widget())) {
    minimum = s->minimum();
    maximum = s->maximum();
  }
}

void set_position(Handle h, int value) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return;
  const QSignalBlocker block(b->widget());
  if (auto* p = dynamic_cast<ProgressControl*>(b->widget())) p->setValue(std::clamp(value, p->minimum(), p->maximum()));
  else if (auto* s = dynamic_cast<SliderControl*>(b->widget())) s->setValue(value);
}

int position(Handle h) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return 0;
  if (auto* p = dynamic_cast<ProgressControl*>(b->widget())) return std::max(p->value(), p->minimum());
  if (auto* s = dynamic_cast<SliderControl*>(b->widget())) return s->value();
  return 0;
}

void set_trackbar_steps(Handle trackbar, int tick_frequency, int line_size, int page_size) {
  auto* s = as<SliderControl>(trackbar);
  if (s == nullptr) return;
  s->wd.tick = tick_frequency;
  s->wd.line_size = line_size;
  s->wd.page_size = page_size;
  s->setTickInterval(std::max(0, tick_frequency));
  s->setSingleStep(std::max(1, line_size));
  s->setPageStep(std::max(1, page_size));
}

void trackbar_steps(Handle trackbar, int& tick_frequency, int& line_size, int& page_size) {
  auto* s = as<SliderControl>(trackbar);
  tick_frequency = s != nullptr ? s->wd.tick : 0;
  line_size = s != nullptr ? s->wd.line_size : 0;
  page_size = s != nullptr ? s->wd.page_size : 0;
}

void set_trackbar_selection(Handle trackbar, int start, int end) {
  auto* s = as<SliderControl>(trackbar);
  if (s == nullptr) return;
  s->wd.selection_start = start;
  s->wd.selection_end = end;
  s->update();
}

void trackbar_selection(Handle trackbar, int& start, int& end) {
  auto* s = as<SliderControl>(trackbar);
  start = s != nullptr ? s->wd.selection_start : 0;
  end = s != nullptr ? s->wd.selection_end : -1;
}

// ---- up-down ------------------------------------------------------------------------------

void set_buddy(Handle up_down, Handle buddy_handle) {
  auto* u = as<UpDownControl>(up_down);
  if (u == nullptr) return;
  WindowBase* b = base_of(buddy_handle);
  u->wd.buddy = b != nullptr ? b->widget() : nullptr;
}

Handle buddy(Handle up_down) {
  auto* u = as<UpDownControl>(up_down);
  if (u == nullptr || !u->wd.buddy) return Handle::none;
  WindowBase* b = base_of(u->wd.buddy.data());
  return b != nullptr ? b->wd.handle : Handle::none;
}

// ---- tree views ---------------------------------------------------------------------------

namespace {

QTreeWidgetItem* tree_item(TreeControl* t, TreeItem item) {
  const auto it = t->wd.tree_items.find(static_cast<std::uint64_t>(item));
  return it != t->wd.tree_items.end() ? it->second : nullptr;
}

TreeItem id_of(QTreeWidgetItem* item) {
  return item != nullptr ? static_cast<TreeItem>(item->data(0, kItemIdRole).toULongLong()) : TreeItem::none;
}

void forget_subtree(TreeControl* t, QTreeWidgetItem* item) {
  t->wd.tree_items.erase(static_cast<std::uint64_t>(id_of(item)));
  for (int i = 0; i < item->childCount(); ++i) forget_subtree(t, item->child(i));
}

}  // namespace

TreeItem tree_insert(Handle tree, TreeItem parent, std::string_view t, std::int64_t param) {
  return tree_insert_at(tree, parent, -1, t, param);
}

TreeItem tree_insert_at(Handle tree, TreeItem parent, int index, std::string_view t, std::int64_t param) {
  auto* tw = as<TreeControl>(tree);
  if (tw == nullptr) return TreeItem::none;
  const QSignalBlocker block(tw);
  QTreeWidgetItem* p = parent == TreeItem::none ? nullptr : tree_item(tw, parent);
  if (parent != TreeItem::none && p == nullptr) return TreeItem::none;
  auto* item = new QTreeWidgetItem();
  const int count = p != nullptr ? p->childCount() : tw->topLevelItemCount();
  if (index < 0 || index > count) index = count;
  if (p != nullptr) p->insertChild(index, item);
  else tw->insertTopLevelItem(index, item);
  const std::uint64_t id = g_next_tree_item++;
  item->setText(0, from_latin1(t));
  item->setData(0, kItemParamRole, QVariant::fromValue<qlonglong>(param));
  item->setData(0, kItemIdRole, QVariant::fromValue<qulonglong>(id));
  if ((tw->wd.style & style::tree_check_boxes) != 0) {
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
  }
  tw->wd.tree_items[id] = item;
  return static_cast<TreeItem>(id);
}

TreeItem tree_parent(Handle tree, TreeItem item) {
  auto* tw = as<TreeControl>(tree);
  QTreeWidgetItem* i = tw != nullptr ? tree_item(tw, item) : nullptr;
  return i != nullptr ? id_of(i->parent()) : TreeItem::none;
}

void tree_remove(Handle tree, TreeItem item) {
  auto* tw = as<TreeControl>(tree);
  QTreeWidgetItem* i = tw != nullptr ? tree_item(tw, item) : nullptr;
  if (i == nullptr) return;
  const QSignalBlocker block(tw);
  forget_subtree(tw, i);
  delete i;
}

void tree_set_text(Handle tree, TreeItem item, std::string_view text) {
  auto* tw = as<TreeControl>(tree);
  QTreeWidgetItem* i = tw != nullptr ? tree_item(tw, item) : nullptr;
  if (i == nullptr) return;
  const QSignalBlocker block(tw);
  i->setText(0, from_latin1(text));
}

void tree_scroll_to(Handle tree, TreeItem item) {
  auto* tw = as<TreeControl>(tree);
  QTreeWidgetItem* i = tw != nullptr ? tree_item(tw, item) : nullptr;
  if (i == nullptr) return;
  const QSignalBlocker block(tw);
  for (QTreeWidgetItem* p = i->parent(); p != nullptr; p = p->parent()) p->setExpanded(true);
  tw->scrollToItem(i);
}

void tree_clear(Handle tree) {
  auto* tw = as<TreeControl>(tree);
  if (tw == nullptr) return;
  const QSignalBlocker block(tw);
  tw->clear();
  tw->wd.tree_items.clear();
}

void tree_set_expanded(Handle tree, TreeItem item, bool expanded) {
  auto* tw = as<TreeControl>(tree);
  if (tw == nullptr) return;
  if (QTreeWidgetItem* i = tree_item(tw, item)) {
    const QSignalBlocker block(tw);
    i->setExpanded(expanded);
  }
}

bool tree_expanded(Handle tree, TreeItem item) {
  auto* tw = as<TreeControl>(tree);
  QTreeWidgetItem* i = tw != nullptr ? tree_item(tw, item) : nullptr;
  return i != nullptr && i->isExpanded();
}

void tree_select(Handle tree, TreeItem item) {
  auto* tw = as<TreeControl>(tree);
  if (tw == nullptr) return;
  const QSignalBlocker block(tw);
  QTreeWidgetItem* i = item == TreeItem::none ? nullptr : tree_item(tw, item);
  tw->setCurrentItem(i);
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
    for (int i = 0; i < tw->topLevelItemCount(); ++i) out.push_back(id_of(tw->topLevelItem(i)));
  } else if (QTreeWidgetItem* p = tree_item(tw, item)) {
    for (int i = 0; i < p->childCount(); ++i) out.push_back(id_of(p->child(i)));
  }
  return out;
}

std::int64_t tree_param(Handle tree, TreeItem item) {
  auto* tw = as<TreeControl>(tree);
  QTreeWidgetItem* i = tw != nullptr ? tree_item(tw, item) : nullptr;
  return i != nullptr ? i->data(0, kItemParamRole).toLongLong() : 0;
}

std::string tree_text(Handle tree, TreeItem item) {
  auto* tw = as<TreeControl>(tree);
  QTreeWidgetItem* i = tw != nullptr ? tree_item(tw, item) : nullptr;
  return i != nullptr ? to_latin1(i->text(0)) : std::string();
}

void tree_set_checked(Handle tree, TreeItem item, bool checked) {
  auto* tw = as<TreeControl>(tree);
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

TreeItem tree_item_at(Handle tree, Point p) {
  auto* tw = as<TreeControl>(tree);
  if (tw == nullptr) return TreeItem::none;
  return id_of(tw->itemAt(tw->viewport()->mapFrom(tw, QPoint(p.x, p.y))));
}

Rect tree_item_rect(Handle tree, TreeItem item) {
  auto* tw = as<TreeControl>(tree);
  QTreeWidgetItem* i = tw != nullptr ? tree_item(tw, item) : nullptr;
  if (i == nullptr) return {};
  const QRect r = tw->visualItemRect(i);
  const QPoint o = tw->viewport()->mapTo(tw, r.topLeft());
  return Rect{o.x(), o.y(), r.width(), r.height()};
}

// ---- drawing ------------------------------------------------------------------------------

Canvas window_canvas(Handle h) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return Canvas::none;
  if (!b->wd.surface) {
    QWidget* w = b->widget();
    b->wd.surface = std::make_unique<Surface>();
    b->wd.surface->background = from_qcolor(w->palette().color(
        dynamic_cast<DialogWidget*>(w) != nullptr ? QPalette::Window : QPalette::Base));
    resize_surface(*b->wd.surface, w->size(), w->devicePixelRatioF());
    w->setAttribute(Qt::WA_OpaquePaintEvent);
    w->setMouseTracking(true);
    w->update();
  }
  return client_canvas(b->wd.handle);
}

bool has_canvas(Handle h) {
  WindowBase* b = base_of(h);
  return b != nullptr && b->wd.surface != nullptr;
}

void set_dialog_sink(DialogSink sink) { g_dialog_sink = sink; }

}  // namespace platform
