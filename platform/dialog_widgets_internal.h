#pragma once
// Inside the platform library: the widgets behind dialogs and their controls, shared by
// dialog_widgets.cpp (dialogs and what every control has) and the files of the control kinds
// (edits, buttons, lists, tabs and trees, bars).

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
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
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "grid_field_internal.h"
#include "internal.h"
#include "platform/dialog_buttons.h"
#include "platform/dialog_widgets.h"

namespace platform::detail {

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
  // A text static in the Symbol face: its letters show as the Greek letters that face has there.
  bool symbol_face = false;
  // Kind-specific state.
  int last_tab = -1;
  int selection_start = 0, selection_end = -1;
  int tick = 1, line_size = 1, page_size = 1;
  QPointer<QWidget> buddy;
  std::map<std::uint64_t, QTreeWidgetItem*> tree_items;
  // The tree's items by their param, for finds that would otherwise walk the whole tree.
  std::unordered_map<std::int64_t, std::vector<QTreeWidgetItem*>> tree_params;
  QSize template_size;
  // List boxes and multi-line edits: tab stops in pixels, and the distance of the stops beyond.
  std::vector<int> tab_stops;
  int tab_every = 0;
  // Multi-line edits: the most characters they take (0: no limit), and whether edits are held
  // to it yet.
  int text_limit = 0;
  bool text_limit_held = false;
};

class WindowBase;

// Every live dialog and control by its widget. Field lookups scan a dialog's children many
// times per put and get; a cross-cast from QWidget to WindowBase per child cost most of that.
std::unordered_map<const QObject*, WindowBase*>& window_bases();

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


// The pointer in the widget's pixels (rounded down) and on the screen.
void set_pointer(DialogMessage& m, const QWidget* w, QPointF position);

// The pointer, the buttons held and the modifiers of a mouse event.
void set_mouse(DialogMessage& m, const QWidget* w, const QMouseEvent* e);

WindowBase* base_of(QWidget* w);
WindowBase* base_of(Handle h);
DialogWidget* dialog_widget(Handle h);

// Stamps time and depth and hands the message to the dialog sink.
void deliver_dialog(DialogMessage& m);

// The caption line of a child dialog with a caption (dialog_caption.cpp): made with the
// dialog, following it; drawn active or inactive.
void attach_caption_line(DialogWidget* dialog, bool system_box);
void caption_line_set_active(DialogWidget* dialog, bool active);

// The control a widget belongs to (a control or one of its parts); null when the widget is a
// dialog or lies outside any control.
WindowBase* control_of(QWidget* w);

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
  // A child dialog's caption line goes with it: it watches the dialog's events, which the
  // base class would still send it while the dialog is no longer one.
  ~DialogWidget() override {
    delete caption_line.data();
    release();
  }
  QWidget* widget() override { return this; }

  // The outermost dialog of a chain of dialogs inside dialogs. A window ends the chain: a dialog
  // opened from a dialog is owned by it but is a window of its own, with its own fields and keys.
  DialogWidget* outermost() {
    DialogWidget* d = this;
    while (!d->isWindow()) {
      auto* p = dynamic_cast<DialogWidget*>(d->parentWidget());
      if (p == nullptr) break;
      d = p;
    }
    return d;
  }

  bool sizable = true;
  bool child = false;
  bool input_kept_while_busy = true;  // DialogOptions::input_kept_while_busy
  QPointer<QWidget> pending_buddy_label;  // a static waiting for the next control
  // A child dialog's caption line (dialog_caption.cpp), a sibling just above the dialog, and
  // its window state there: 0 minimised, 1 normal, 2 maximised.
  QPointer<QWidget> caption_line;
  int child_state = 1;
  QRect normal_window;  // the window rectangle (caption line included) to restore

  int caption_height() const { return caption_line.isNull() ? 0 : caption_line->height(); }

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

  // Its window in the window system, made now (before its first show).
  void make_window() {
    if (windowHandle() == nullptr) create();
  }
  void deliver_size() {
    DialogMessage m = message(DialogMessageKind::size);
    m.width = width();
    m.height = height();
    m.state = child ? child_state : (isMinimized() ? 0 : (isMaximized() ? 2 : 1));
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
    // Keys that reach a dialog inside a dialog belong to the outer one (a dialog owned by
    // another keeps its own).
    if (outermost() != this) {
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

// The dialog a widget lies in.
DialogWidget* dialog_containing(QWidget* w);

// The controls of a dialog and of the dialogs inside it, in child order: the tab order.
void collect_tab_order(QWidget* dialog, std::vector<QWidget*>& out);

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

DialogMessage message_for(WindowBase* c, DialogMessageKind kind);
void post(WindowBase* c, DialogMessageKind kind, int value = 0);
std::uint32_t button_kind_of(QWidget* w);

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

// The controls of a radio button's group, in child order (dialog_field_extras.cpp); whether a
// control is a radio button.
std::vector<Handle> radio_group_of(Handle button);
bool is_radio_button(Handle h);

// A radio button outside any group of the widget toolkit: a click checks it and never
// unchecks it; the toolkit unchecks the rest of its group, which it works out itself.
class RadioButton : public QRadioButton {
 public:
  explicit RadioButton(QWidget* parent) : QRadioButton(parent) { setAutoExclusive(false); }

 protected:
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
  // The arrow keys move the focus round the button's group and click the button they reach
  // (dialog_field_extras.cpp).
  void keyPressEvent(QKeyEvent* e) override;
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

  // The visual-style look: no lines, an arrow before each branch, the row under the pointer
  // lit.
  bool explorer = false;
  void set_explorer(bool on) {
    explorer = on;
    setMouseTracking(on);
    viewport()->setMouseTracking(on);
    viewport()->setAttribute(Qt::WA_Hover, on);
    hovered_ = QPersistentModelIndex();
    viewport()->update();
  }

 protected:
  bool viewportEvent(QEvent* e) override {
    if (explorer) {
      switch (e->type()) {
        case QEvent::MouseMove: hover_at(static_cast<QMouseEvent*>(e)->position().toPoint()); break;
        case QEvent::HoverMove: hover_at(static_cast<QHoverEvent*>(e)->position().toPoint()); break;
        case QEvent::Leave:
        case QEvent::HoverLeave: hover_at(QPoint(-1, -1)); break;
        default: break;
      }
    }
    return QTreeWidget::viewportEvent(e);
  }
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (explorer && hovered_.isValid() && index.row() == hovered_.row() && index.parent() == hovered_.parent()) {
      QColor lit = palette().color(QPalette::Highlight);
      lit.setAlpha(48);
      painter->fillRect(option.rect, lit);
    }
    QTreeWidget::drawRow(painter, option, index);
  }
  void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override {
    if (!explorer) {
      QTreeWidget::drawBranches(painter, rect, index);
      return;
    }
    // Only the arrow of a branch, in the last indentation step of the row.
    if (model() == nullptr || !model()->hasChildren(index)) return;
    const int step = indentation();
    const QRect cell(rect.right() - step + 1, rect.top(), step, rect.height());
    const int side = std::max(4, std::min(cell.width(), cell.height()) / 3);
    const QPoint c = cell.center();
    QPolygon arrow;
    if (isExpanded(index)) {
      arrow << QPoint(c.x() - side, c.y() - side / 2) << QPoint(c.x() + side, c.y() - side / 2)
            << QPoint(c.x(), c.y() + side / 2 + 1);
    } else {
      arrow << QPoint(c.x() - side / 2, c.y() - side) << QPoint(c.x() - side / 2, c.y() + side)
            << QPoint(c.x() + side / 2 + 1, c.y());
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->setBrush(palette().color(QPalette::Text));
    painter->drawPolygon(arrow);
    painter->restore();
  }
  void focusInEvent(QFocusEvent* e) override {
    const bool had_current = currentItem() != nullptr;
    const QSignalBlocker block(this);
    QTreeWidget::focusInEvent(e);
    if (!had_current && currentItem() != nullptr) {
      selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
  }

 private:
  void hover_at(QPoint p) {
    const QPersistentModelIndex at(indexAt(p));
    if (at == hovered_) return;
    hovered_ = at;
    viewport()->update();
  }

  QPersistentModelIndex hovered_;
};

// A multi-line edit field (dialog_edits.cpp). What a key, a paste, a drop or an input method
// would put in is looked at before it goes in: text with a character the field cannot keep
// (latin1_keeps) is refused with a beep, and what would take the text beyond the field's limit
// is cut (a key at the limit types nothing). A refused edit so leaves no step for Undo. A paste
// or a drop is a step of its own, as in a one-line edit: typing after it does not join it.
class PlainTextField : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  // How much of text may go in over the selection (and the replaced characters before or after
  // it): all of it, a first part within the limit, or none (after a beep) when it holds a
  // character the field cannot keep.
  std::optional<QString> admitted(const QString& text, int replaced = 0);
  // Types what a key or an input method brings, in a step of its own right after a paste.
  template <class Typing>
  void type(Typing typing);

  bool pasted_last_ = false;
};

// A one-line edit (an edit field, a number field, the edit of a combo box) refuses, with a
// beep, an edit that would bring in a character the field cannot keep (dialog_edits.cpp).
void hold_to_kept_characters(QLineEdit* edit);

using StaticControl = Control<QLabel>;
using LineEditControl = Control<QLineEdit>;
using TextEditControl = Control<PlainTextField>;
using PushControl = Control<PushButton>;
using CheckControl = Control<CheckBox>;
using RadioControl = Control<RadioButton>;
using GroupControl = Control<QGroupBox>;
using ComboControl = Control<QComboBox>;
using SimpleComboControl = Control<SimpleCombo>;
using ListControl = Control<QListWidget>;
using TabControl = Control<TabWidget>;
using ProgressControl = Control<QProgressBar>;
// A trackbar: paints its selection band and reports its keys and focus to the toolkit first
// (dialog_field_extras.cpp).
class TrackbarSlider : public QSlider {
 public:
  explicit TrackbarSlider(QWidget* parent) : QSlider(parent) {}
  [[nodiscard]] QRect channel() const;
  [[nodiscard]] int value_pixel(int value) const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
};

using SliderControl = Control<TrackbarSlider>;
using TreeControl = Control<TreeWidget>;
using GridControl = Control<GridArea>;
using ScrollControl = Control<QScrollBar>;
using GripControl = Control<QSizeGrip>;
using UpDownControl = Control<UpDownWidget>;

template <class T>
T* as(Handle h) {
  return dynamic_cast<T*>(resolve(h, HandleKind::control));
}

// The alignment, read-only and password styles of an edit (dialog_edits.cpp).
void apply_edit_style(QWidget* w, std::uint32_t s);

}  // namespace platform::detail
