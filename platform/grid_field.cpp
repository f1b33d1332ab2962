// The grid field's widget: a scrolling area the grid control paints through GridPainter, and
// the one in-cell editor it places over the current cell.

#include <algorithm>

#include <QApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QFontInfo>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>
#include <QToolButton>
#include <QWheelEvent>

#include "dialog_widgets_internal.h"
#include "grid_field_internal.h"
#include "internal.h"

namespace platform {

using detail::GridArea;

namespace {

// Project texts in the code page the dialog fields keep them in.
QString qstr(std::string_view s) { return detail::from_latin1(s); }

QRect qrect(const Rect& r) { return QRect(r.x, r.y, r.width, r.height); }

// Gives null for a handle that has no window and for one whose widget is not a GridArea. The
// public functions further down reach the widget through this, and with null they do nothing or
// answer with defaults.
GridArea* area_of(Handle grid) {
  detail::WindowBase* b = detail::base_of(grid);
  return b != nullptr ? dynamic_cast<GridArea*>(b->widget()) : nullptr;
}

// Serves a single paint event: it borrows the painter and the widget and owns neither, so it must
// not be kept after the paint hook returns. Rectangles and points are in viewport coordinates.
class QtGridPainter final : public GridPainter {
 public:
  QtGridPainter(QPainter& p, QWidget* w) : p_(p), w_(w) {}
  void fill(const Rect& r, int colour) override { p_.fillRect(qrect(r), detail::to_qcolor(colour)); }
  void line(int x1, int y1, int x2, int y2, int colour) override {
    // Width 0 makes a cosmetic pen, one pixel wide whatever transform the painter has.
    p_.setPen(QPen(detail::to_qcolor(colour), 0));
    p_.drawLine(x1, y1, x2, y2);
  }
  // The clip and pen set for one cell's text are undone by the restore, so the next draw is not
  // cut off at this cell.
  void text(const Rect& clip, int x, int y, std::string_view text, int colour) override {
    p_.save();
    p_.setClipRect(qrect(clip));
    p_.setPen(detail::to_qcolor(colour));
    // drawText wants the baseline while y is the top of the text, so the ascent is added: y 10
    // with an ascent of 12 draws at 22.
    p_.drawText(QPoint(x, y + p_.fontMetrics().ascent()), qstr(text));
    p_.restore();
  }
  void button(const Rect& r, int kind, std::string_view text, bool checked, bool enabled, bool highlighted) override {
    QStyleOptionButton o;
    o.initFrom(w_);
    o.rect = qrect(r);
    o.text = qstr(text);
    // initFrom copied the state of the whole area, its focus and hover included. It is wiped so
    // that only the cell's own flags decide how the button looks.
    o.state = QStyle::State_None;
    if (enabled) o.state |= QStyle::State_Enabled;
    o.state |= checked ? QStyle::State_On : QStyle::State_Off;
    // A push button paints its own face. Check boxes and radio buttons draw only the mark and
    // label, so their background is filled first; a highlighted cell is filled whatever its kind.
    if (kind != 0 || highlighted) {
      p_.fillRect(o.rect, w_->palette().color(highlighted ? QPalette::Highlight : QPalette::Button));
    }
    // The inset comes after the fill, so the background still reaches the cell's edge: a cell at x
    // 10, 50 wide, is filled from 10 while its mark starts at 12.
    if (kind != 0) o.rect.adjust(2, 0, 0, 0);
    // Here 1 is a check box and 2 a radio button. GridEditorView::kind numbers them differently, 2
    // and 3, so the two must not be mixed.
    const QStyle::ControlElement e = kind == 1 ? QStyle::CE_CheckBox : kind == 2 ? QStyle::CE_RadioButton : QStyle::CE_PushButton;
    // The style may leave its clip and pen behind.
    p_.save();
    w_->style()->drawControl(e, &o, &p_, w_);
    p_.restore();
  }
  void header(const Rect& r, std::string_view text, int align) override {
    QStyleOptionHeader o;
    o.initFrom(w_);
    o.rect = qrect(r);
    o.text = qstr(text);
    // Only 1 centres the text; every other value puts it at the left.
    o.textAlignment = (align == 1 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
    o.position = QStyleOptionHeader::Middle;
    p_.save();
    w_->style()->drawControl(QStyle::CE_Header, &o, &p_, w_);
    p_.restore();
  }

 private:
  QPainter& p_;
  QWidget* w_;
};

}  // namespace

// One set of hooks serves all grid areas. The static inside the function is built on the first
// call, so it can be filled in during start-up whatever the order of initialisation; input and
// paintEvent test each pointer before they call it.
GridWidgetHooks& grid_widget_hooks() {
  static GridWidgetHooks hooks;
  return hooks;
}

// The palette is read anew on each call, so a change of theme shows at the next paint without
// anything to refresh.
int grid_system_colour(GridColour c) {
  const QPalette p = QApplication::palette();
  switch (c) {
    case GridColour::window: return detail::from_qcolor(p.color(QPalette::Base));
    case GridColour::window_text: return detail::from_qcolor(p.color(QPalette::Text));
    case GridColour::button_face: return detail::from_qcolor(p.color(QPalette::Button));
    case GridColour::highlight: return detail::from_qcolor(p.color(QPalette::Highlight));
    case GridColour::highlight_text: return detail::from_qcolor(p.color(QPalette::HighlightedText));
    // The grey comes from the Disabled group's Text role, the only colour here taken from a group
    // other than the current one.
    case GridColour::gray_text: return detail::from_qcolor(p.color(QPalette::Disabled, QPalette::Text));
    case GridColour::button_text: return detail::from_qcolor(p.color(QPalette::ButtonText));
  }
  return 0;
}

namespace detail {

GridArea::GridArea(QWidget* parent) : QAbstractScrollArea(parent) {
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  // Both bars stay off until grid_scroll_bars turns them on, as the grid and not Qt decides when
  // they are needed.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(true);
  QPalette p = viewport()->palette();
  // The viewport fills itself with its Window role, so whatever the grid leaves unpainted shows
  // the button colour.
  p.setColor(QPalette::Window, p.color(QPalette::Button));
  viewport()->setPalette(p);
  setFocusPolicy(Qt::StrongFocus);
  // actionTriggered fires after the slider has moved but before the bar's value changes. That gap
  // lets scrolled read the wanted position and still take the move back.
  connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int a) { scrolled(Qt::Vertical, a); });
  connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, [this](int a) { scrolled(Qt::Horizontal, a); });
}

// The const_cast is there only for the lookup, which takes a plain pointer; nothing is changed
// through it.
Handle GridArea::handle() const {
  const WindowBase* b = base_of(const_cast<GridArea*>(this));
  return b != nullptr ? b->wd.handle : Handle::none;
}

// The single way from the widget's events to the grid. The answer is true only if the hook ran and
// took the input; with no hook or no handle it is false, and callers that look at it let Qt go on
// with the event.
bool GridArea::input(const GridInput& in) const {
  bool taken = false;
  const Handle h = handle();
  if (grid_widget_hooks().input != nullptr && h != Handle::none)
    guarded([&] { taken = grid_widget_hooks().input(h, in); });
  return taken;
}

void GridArea::scrolled(Qt::Orientation o, int action) {
  GridInput in;
  in.kind = o == Qt::Vertical ? GridInputKind::vscroll : GridInputKind::hscroll;
  QScrollBar* bar = o == Qt::Vertical ? verticalScrollBar() : horizontalScrollBar();
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: in.action = grid_scroll::line_up; break;
    case QAbstractSlider::SliderSingleStepAdd: in.action = grid_scroll::line_down; break;
    case QAbstractSlider::SliderPageStepSub: in.action = grid_scroll::page_up; break;
    case QAbstractSlider::SliderPageStepAdd: in.action = grid_scroll::page_down; break;
    // Dragging lands here, and so do jumps to either end; for these the grid needs in.value, the
    // position asked for.
    default: in.action = grid_scroll::thumb; break;
  }
  // Read before the slider is put back, as it holds the target only now: with value 10 and a page
  // step of 5, a page down gives 15 here while value() is still 10.
  in.value = bar->sliderPosition();
  // The grid sets the bar itself; the slider goes back to where the grid left it.
  const int before = bar->value();
  // This has to come before input. The bar adopts its slider position once this handler returns,
  // so a reset made afterwards would undo a position the grid set while handling the input.
  bar->setSliderPosition(before);
  (void)input(in);
}

void GridArea::paintEvent(QPaintEvent* e) {
  QPainter p(viewport());
  // The painter works on the viewport but uses the area's font, the one grid_text_width measures
  // with, so measured and drawn widths agree.
  p.setFont(font());
  QtGridPainter painter(p, this);
  // The grid is handed the exposed rectangle, so it can limit its painting to the cells that touch
  // it.
  const QRect r = e->rect();
  const Handle h = handle();
  if (grid_widget_hooks().paint != nullptr && h != Handle::none)
    guarded([&] { grid_widget_hooks().paint(h, painter, Rect{r.x(), r.y(), r.width(), r.height()}); });
}

void GridArea::mousePressEvent(QMouseEvent* e) {
  GridInput in;
  in.kind = GridInputKind::press;
  in.x = static_cast<int>(e->position().x());
  in.y = static_cast<int>(e->position().y());
  in.button = button_number(e->button());
  in.modifiers = modifiers_of(e->modifiers());
  (void)input(in);
}

void GridArea::mouseMoveEvent(QMouseEvent* e) {
  // Only drags with the left button held are reported; plain hovering never reaches the grid.
  if ((e->buttons() & Qt::LeftButton) == 0) return;
  GridInput in;
  in.kind = GridInputKind::move;
  in.x = static_cast<int>(e->position().x());
  in.y = static_cast<int>(e->position().y());
  (void)input(in);
}

void GridArea::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  GridInput in;
  in.kind = GridInputKind::release;
  in.x = static_cast<int>(e->position().x());
  in.y = static_cast<int>(e->position().y());
  (void)input(in);
}

void GridArea::contextMenuEvent(QContextMenuEvent* e) {
  GridInput in;
  in.kind = GridInputKind::context_menu;
  in.x = e->pos().x();
  in.y = e->pos().y();
  // The value is 1 when a key asked for the menu, as the position is then not one the user pointed
  // at.
  in.value = e->reason() == QContextMenuEvent::Keyboard ? 1 : 0;
  (void)input(in);
  e->accept();
}
// Qt sends a double click in place of the second press. Passed on as a press, it keeps the grid's
// presses and releases in pairs.
void GridArea::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

// The base class is not called, so the wheel moves nothing by itself; the grid gets the vertical
// delta, in eighths of a degree, and scrolls as it sees fit.
void GridArea::wheelEvent(QWheelEvent* e) {
  GridInput in;
  in.kind = GridInputKind::wheel;
  in.value = e->angleDelta().y();
  (void)input(in);
  e->accept();
}

void GridArea::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  GridInput in;
  in.kind = GridInputKind::resize;
  // The viewport's size is reported, not the widget's, as the frame and any bars take their share
  // first.
  in.x = viewport()->width();
  in.y = viewport()->height();
  (void)input(in);
}

// Used by keyPressEvent for the area and by eventFilter for the editor, so the grid gets first
// refusal of a key wherever the focus is.
bool GridArea::key(QKeyEvent* e) {
  const KeyTranslation t = translate_key(e->key(), e->modifiers(), e->text());
  GridInput in;
  in.kind = GridInputKind::key;
  in.vk = t.vk;
  in.character = t.character;
  in.modifiers = modifiers_of(e->modifiers());
  if (auto* line = dynamic_cast<QLineEdit*>(editor_.data())) {
    // A selection is reported as -2 in place of a caret position. With no line editor open, caret
    // and textLength keep their defaults.
    in.caret = line->hasSelectedText() ? -2 : line->cursorPosition();
    in.textLength = static_cast<int>(line->text().size());
  }
  // Tells the grid that the drop-down list is showing, so that it can leave the keys that move
  // through the list to the combo box.
  if (auto* c = dynamic_cast<QComboBox*>(editor_.data())) in.listOpen = c->view() != nullptr && c->view()->isVisible();
  return input(in);
}

void GridArea::keyPressEvent(QKeyEvent* e) {
  if (!key(e)) QAbstractScrollArea::keyPressEvent(e);
}

// True (reported) unless the area moves the focus itself.
bool GridArea::focus_entered() {
  // focus_inside_ covers the area and its children together, so in.value is 1 only when the focus
  // comes from elsewhere and 0 when it moves between the cells and the editor.
  const bool from_outside = !focus_inside_;
  focus_inside_ = true;
  // Tested after focus_inside_ is set, so the flag stays right through quiet moves; only the
  // report is held back.
  if (quiet_focus_) return false;
  GridInput in;
  in.kind = GridInputKind::focus_in;
  in.value = from_outside ? 1 : 0;
  (void)input(in);
  return true;
}

bool GridArea::focus_left() {
  QWidget* next = QApplication::focusWidget();
  // By now Qt already names the new focus widget. A move from the area to its editor, or back, is
  // not a departure; no focus widget at all counts as one.
  if (next != nullptr && (next == this || isAncestorOf(next))) return false;
  focus_inside_ = false;
  if (quiet_focus_) return false;
  GridInput in;
  in.kind = GridInputKind::focus_out;
  (void)input(in);
  return true;
}

void GridArea::focusInEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusInEvent(e);
  (void)focus_entered();
}

void GridArea::focusOutEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusOutEvent(e);
  (void)focus_left();
}

// Watches the in-cell editor. Returning true keeps an event from the editor, false lets it through
// after the grid has been told.
bool GridArea::eventFilter(QObject* watched, QEvent* e) {
  if (watched != editor_) return false;
  switch (e->type()) {
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(e);
      // A read-only check box or radio button keeps its state.
      if (editor_read_only_ && (editor_kind_ == 2 || editor_kind_ == 3) && k->key() == Qt::Key_Space) return true;
      return key(k);
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      // A read-only check box, radio button or combo box never sees the mouse, so a click cannot
      // change it. A read-only line editor still does, so its text can be selected.
      return editor_read_only_ && (editor_kind_ == 2 || editor_kind_ == 3 || editor_kind_ == 5);
    case QEvent::MouseMove: {
      auto* m = static_cast<QMouseEvent*>(e);
      if ((m->buttons() & Qt::LeftButton) == 0) return false;
      GridInput in;
      in.kind = GridInputKind::move;
      // The editor's coordinates are turned into the viewport's, which the grid expects: with the
      // editor at 40,20 a point at 5,3 becomes 45,23.
      const QPoint p = editor_->mapTo(viewport(), m->position().toPoint());
      in.x = p.x();
      in.y = p.y();
      (void)input(in);
      // The editor gets the move as well, so selecting text by dragging still works in it.
      return false;
    }
    case QEvent::Wheel: {
      // The wheel over the editor scrolls the grid; passed through, it would change a combo box's
      // choice instead.
      wheelEvent(static_cast<QWheelEvent*>(e));
      return true;
    }
    case QEvent::ContextMenu: {
      // The editor's context menu is the grid's.
      auto* c = static_cast<QContextMenuEvent*>(e);
      GridInput in;
      in.kind = GridInputKind::context_menu;
      const QPoint p = editor_->mapTo(viewport(), c->pos());
      in.x = p.x();
      in.y = p.y();
      in.value = c->reason() == QContextMenuEvent::Keyboard ? 1 : 0;
      (void)input(in);
      return true;
    }
    case QEvent::InputMethod: return editor_commit(watched, *static_cast<QInputMethodEvent*>(e));
    case QEvent::FocusIn: (void)focus_entered(); return false;
    case QEvent::FocusOut: (void)focus_left(); return false;
    default: return false;
  }
}

// An input method's commit into the editable line editor is offered to the grid as typed keys
// are; one the grid takes goes on as the composition alone, replacing nothing. (A read-only
// editor's commit goes on as none in the editor's own filter.)
bool GridArea::editor_commit(QObject* editor, const QInputMethodEvent& e) {
  const auto* line = dynamic_cast<QLineEdit*>(editor_.data());
  // resending_ is needed because the event sent below comes through this same filter again;
  // without it the method would be entered anew from inside its own send.
  if (resending_ || line == nullptr || line->isReadOnly() || e.commitString().isEmpty()) return false;
  GridInput in;
  in.kind = GridInputKind::editor_commit;
  in.text = to_latin1(composed(e.commitString()));
  if (!input(in)) return false;
  // Carries the composition and its attributes but no commit string, so the editor keeps showing
  // what is being composed and inserts nothing.
  QInputMethodEvent held(e.preeditString(), e.attributes());
  resending_ = true;
  QCoreApplication::sendEvent(editor, &held);
  resending_ = false;
  return true;
}

void GridArea::arrows_show(const GridEditorView& v) {
  // Only an open editor of kind 1 with spin set has arrows. In any other state they are deleted,
  // and the next view that wants them builds a new pair.
  if (!v.open || !v.spin || v.kind != 1) {
    delete arrows_.data();
    return;
  }
  if (arrows_ == nullptr) {
    auto* u = new UpDownWidget(viewport());
    const auto step = [this, u](int delta) {
      // The arrows act on the editor: it gets the focus first, as a click on it would.
      if (editor_ != nullptr && !editor_->hasFocus()) editor_->setFocus(Qt::MouseFocusReason);
      GridInput in;
      in.kind = GridInputKind::editor_spin;
      in.value = delta;
      // The count is sent as it was before the increment, so a step that finds 0 reports 0 and the
      // next one 1, which sets the first step of a press apart from those after it.
      in.action = u->steps_since_press++;
      (void)input(in);
    };
    // The arrows themselves are the context of both connections, so these end with them and the
    // captured pointer is never used after the deletion.
    connect(u->up_, &QToolButton::clicked, u, [step] { step(1); });
    connect(u->down_, &QToolButton::clicked, u, [step] { step(-1); });
    arrows_ = u;
    u->show();
  }
  arrows_->setGeometry(qrect(v.spinRect));
  // A read-only cell's partner is disabled.
  arrows_->setEnabled(v.enabled && !v.readOnly);
}

// Brings the editor in line with the view and may be called again at any time: the widget is
// rebuilt only when there is none or its kind differs, otherwise its contents and looks are just
// updated.
void GridArea::editor_show(const GridEditorView& v) {
  arrows_show(v);
  if (!v.open) {
    if (editor_ != nullptr) {
      const bool had_focus = editor_->hasFocus();
      // The proxy goes first; while it is set, the setFocus below would lead straight back to the
      // editor about to be deleted.
      setFocusProxy(nullptr);
      editor_->removeEventFilter(this);
      // The old value is kept and put back rather than cleared, so a caller that is already quiet
      // stays so afterwards.
      const bool quiet = quiet_focus_;
      // Handing the focus from the editor to the area is housekeeping, so the grid is not told of
      // it.
      quiet_focus_ = true;
      if (had_focus) setFocus(Qt::OtherFocusReason);
      delete editor_.data();
      quiet_focus_ = quiet;
    }
    editor_kind_ = 0;
    return;
  }
  bool made = false;
  if (editor_ == nullptr || editor_kind_ != v.kind) {
    // The new editor takes the focus only if the old one or the area had it, so opening an editor
    // does not pull the focus from another field.
    const bool had_focus = (editor_ != nullptr && editor_->hasFocus()) || hasFocus();
    const bool quiet = quiet_focus_;
    quiet_focus_ = true;
    if (had_focus) setFocus(Qt::OtherFocusReason);
    if (editor_ != nullptr) {
      setFocusProxy(nullptr);
      editor_->removeEventFilter(this);
      delete editor_.data();
    }
    QWidget* w = nullptr;
    switch (v.kind) {
      case 2:
      case 3: {
        QAbstractButton* b = nullptr;
        if (v.kind == 2) {
          b = new QCheckBox(viewport());
        } else {
          b = new QRadioButton(viewport());
          // Radio buttons under one parent are exclusive by default. With that off, the button's
          // state depends only on the cell's value and on clicks.
          b->setAutoExclusive(false);
        }
        // clicked fires for the user's clicks and for click(), but not for setChecked, so loading
        // a cell's state is not reported as a change.
        connect(b, &QAbstractButton::clicked, this, [this](bool on) {
          GridInput in;
          in.kind = GridInputKind::editor_check;
          in.value = on ? 1 : 0;
          (void)input(in);
        });
        w = b;
        break;
      }
      case 4: {
        auto* b = new QPushButton(viewport());
        // In a dialog an auto-default button would answer the Enter key.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this](bool) {
          GridInput in;
          in.kind = GridInputKind::editor_pressed;
          (void)input(in);
        });
        w = b;
        break;
      }
      case 5: {
        auto* c = new QComboBox(viewport());
        // activated is sent when the user picks an item, even the one already chosen, and not when
        // the index is set by code.
        connect(c, &QComboBox::activated, this, [this](int index) {
          GridInput in;
          in.kind = GridInputKind::editor_select;
          in.value = index;
          (void)input(in);
        });
        w = c;
        break;
      }
      // Every kind other than 2 to 5 gets a line editor.
      default: {
        auto* e = new QLineEdit(viewport());
        e->setFrame(false);
        // What the cell cannot keep is refused as in a dialog's field, not stored as "?".
        detail::hold_to_kept_characters(e);
        // Only what the user types is reported; loading the editor is not an edit.
        connect(e, &QLineEdit::textEdited, this, [this](const QString& text) {
          GridInput in;
          in.kind = GridInputKind::editor_edited;
          in.text = detail::to_latin1(text);
          (void)input(in);
        });
        w = e;
        break;
      }
    }
    editor_ = w;
    editor_kind_ = v.kind;
    w->setFont(font());
    // Installed before the focus is given below, so focus_entered sees the editor's first FocusIn
    // and keeps focus_inside_ right.
    w->installEventFilter(this);
    // From here on, focus given to the area goes on to the editor.
    setFocusProxy(w);
    w->show();
    if (had_focus) w->setFocus(Qt::OtherFocusReason);
    quiet_focus_ = quiet;
    made = true;
  }
  (void)made;
  QWidget* w = editor_;
  // What follows only loads the view. With the editor's signals blocked, none of it comes back to
  // the grid as input.
  const QSignalBlocker block(w);
  // Refreshed on every call, as a kept widget can move to a cell with another setting; eventFilter
  // and editor_click go by this flag.
  editor_read_only_ = v.readOnly;
  w->setGeometry(qrect(v.rect));
  w->setEnabled(v.enabled);
  // Starts from the area's palette each time, so the colours of the cell shown before do not
  // linger; -1 leaves a colour as the area has it.
  QPalette p = palette();
  if (v.textColour != -1) {
    p.setColor(QPalette::Text, to_qcolor(v.textColour));
    p.setColor(QPalette::WindowText, to_qcolor(v.textColour));
    p.setColor(QPalette::ButtonText, to_qcolor(v.textColour));
  }
  if (v.backgroundColour != -1) {
    p.setColor(QPalette::Base, to_qcolor(v.backgroundColour));
    p.setColor(QPalette::Window, to_qcolor(v.backgroundColour));
  }
  w->setPalette(p);
  // These two draw no background of their own, so the painted cell would show through beneath
  // them.
  w->setAutoFillBackground(v.kind == 2 || v.kind == 3);
  if (auto* e = dynamic_cast<QLineEdit*>(w)) {
    const QString text = qstr(v.text);
    // setText moves the caret to the end and drops the undo history. Skipping it for equal text
    // lets the grid show the same view again while the user types.
    if (e->text() != text) e->setText(text);
    // A limit of 0 or less means none of the cell's own and gives 32767, QLineEdit's default.
    e->setMaxLength(v.textLimit > 0 ? v.textLimit : 32767);
    e->setReadOnly(v.readOnly);
    e->setAlignment((v.align == 2 ? Qt::AlignRight : v.align == 1 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    if (v.selectAll) e->selectAll();
  } else if (auto* c = dynamic_cast<QComboBox*>(w)) {
    QStringList items;
    for (const std::string& s : v.items) items << qstr(s);
    bool same = c->count() == items.size();
    // The list is refilled only if it differs in length or in some item, which leaves an open list
    // undisturbed when the same view is shown again.
    for (int i = 0; same && i < c->count(); ++i) same = c->itemText(i) == items[i];
    if (!same) {
      c->clear();
      c->addItems(items);
    }
    c->setCurrentIndex(v.selection);
  } else if (auto* b = dynamic_cast<QAbstractButton*>(w)) {
    b->setText(qstr(v.text));
    // Kind 4 is a push button, which is not checkable.
    if (v.kind != 4) b->setChecked(v.check != 0);
  }
}

void GridArea::editor_focus(bool select_all) {
  if (editor_ == nullptr) {
    setFocus(Qt::OtherFocusReason);
    return;
  }
  editor_->setFocus(Qt::OtherFocusReason);
  if (select_all)
    if (auto* e = dynamic_cast<QLineEdit*>(editor_.data())) e->selectAll();
}

// Same as editor_focus with the text selected, but the grid gets no focus report, so it can be
// used while a focus change is being handled.
void GridArea::editor_focus_back() {
  const bool quiet = quiet_focus_;
  quiet_focus_ = true;
  editor_focus(true);
  quiet_focus_ = quiet;
}

// Acts on the editor as a click at this viewport point would; a point outside the editor does
// nothing.
void GridArea::editor_click(int x, int y) {
  if (editor_ == nullptr) return;
  const QPoint at = editor_->mapFrom(viewport(), QPoint(x, y));
  if (!editor_->rect().contains(at)) return;
  if (auto* b = dynamic_cast<QAbstractButton*>(editor_.data())) {
    // click() emits clicked, so the grid hears of it just as it does of a real click.
    if (!editor_read_only_) b->click();
    return;
  }
  if (auto* c = dynamic_cast<QComboBox*>(editor_.data())) {
    if (!editor_read_only_) c->showPopup();
    return;
  }
  if (auto* e = dynamic_cast<QLineEdit*>(editor_.data())) e->setCursorPosition(e->cursorPositionAt(at));
}

}  // namespace detail

void grid_editor_show(Handle grid, const GridEditorView& view) {
  if (GridArea* a = area_of(grid)) a->editor_show(view);
}

void grid_editor_focus(Handle grid, bool selectAll) {
  if (GridArea* a = area_of(grid)) a->editor_focus(selectAll);
}

void grid_editor_focus_back(Handle grid) {
  if (GridArea* a = area_of(grid)) a->editor_focus_back();
}

void grid_editor_click(Handle grid, int x, int y) {
  if (GridArea* a = area_of(grid)) a->editor_click(x, y);
}

// True for the editor alone, whereas grid_has_focus also counts the area and its other children.
bool grid_editor_has_focus(Handle grid) {
  GridArea* a = area_of(grid);
  return a != nullptr && a->editor() != nullptr && a->editor()->hasFocus();
}

void grid_editor_type(Handle grid, char ch) {
  GridArea* a = area_of(grid);
  auto* e = a != nullptr ? dynamic_cast<QLineEdit*>(a->editor()) : nullptr;
  // An insertion is an edit: the editor reports it as typed text.
  if (e != nullptr && !e->isReadOnly()) e->insert(qstr(std::string_view(&ch, 1)));
}

void grid_editor_deselect(Handle grid) {
  GridArea* a = area_of(grid);
  if (auto* e = a != nullptr ? dynamic_cast<QLineEdit*>(a->editor()) : nullptr) e->deselect();
}

void grid_editor_caret(Handle grid, int n) {
  GridArea* a = area_of(grid);
  if (a == nullptr) return;
  // Out-of-range positions go to the nearer end: in a text of 5 characters, 9 becomes 5 and -1
  // becomes 0.
  if (auto* e = dynamic_cast<QLineEdit*>(a->editor())) e->setCursorPosition(std::clamp(n, 0, static_cast<int>(e->text().size())));
}

GridEditorText grid_editor_text_state(Handle grid) {
  GridEditorText t;
  GridArea* a = area_of(grid);
  auto* e = a != nullptr ? dynamic_cast<QLineEdit*>(a->editor()) : nullptr;
  // With no line editor open, the defaults are returned and text is left unset.
  if (e == nullptr) return t;
  t.text = true;
  t.canUndo = e->isUndoAvailable();
  t.readOnly = e->isReadOnly();
  t.selectionLength = static_cast<int>(e->selectedText().size());
  t.length = static_cast<int>(e->text().size());
  return t;
}

void grid_editor_command(Handle grid, GridEditCommand command) {
  GridArea* a = area_of(grid);
  auto* e = a != nullptr ? dynamic_cast<QLineEdit*>(a->editor()) : nullptr;
  if (e == nullptr) return;
  detail::guarded([&] {
    switch (command) {
      case GridEditCommand::undo: e->undo(); break;
      case GridEditCommand::cut: e->cut(); break;
      case GridEditCommand::copy: e->copy(); break;
      case GridEditCommand::paste: e->paste(); break;
      // del removes the selection or, when there is none, the character after the caret.
      case GridEditCommand::clear: e->del(); break;
      case GridEditCommand::select_all: e->selectAll(); break;
    }
  });
}

bool grid_has_focus(Handle grid) {
  GridArea* a = area_of(grid);
  if (a == nullptr) return false;
  QWidget* f = QApplication::focusWidget();
  return f != nullptr && (f == a || a->isAncestorOf(f));
}

void grid_scroll_bars(Handle grid, int vmax, int vpage, int vpos, int hmax, int hpage, int hpos, bool vertical,
                      bool horizontal) {
  GridArea* a = area_of(grid);
  if (a == nullptr) return;
  const auto set = [](QScrollBar* b, int max, int page, int pos) {
    // Keeps these settings from coming back through scrolled as if the user had moved the bar.
    const QSignalBlocker block(b);
    // max is the last position's index, so the range ends where the final page starts: max 99 with
    // page 10 gives 90, which shows 90 to 99. A page below 1 counts as 1, and a page longer than
    // the content gives 0.
    b->setRange(0, std::max(0, max - std::max(1, page) + 1));
    b->setPageStep(std::max(1, page));
    b->setSingleStep(1);
    b->setValue(pos);
    b->setSliderPosition(pos);
  };
  // Switching a bar on or off can resize the viewport, and resizeEvent then reports to the grid
  // from within this call.
  a->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  a->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  set(a->verticalScrollBar(), vmax, vpage, vpos);
  set(a->horizontalScrollBar(), hmax, hpage, hpos);
}

GridBar grid_horizontal_bar(Handle grid) {
  GridArea* a = area_of(grid);
  if (a == nullptr) return GridBar{};
  const QScrollBar* b = a->horizontalScrollBar();
  // Whether the bar is shown is read from the policy, not from the widget's visibility, so it
  // holds even while the window is hidden.
  return GridBar{a->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, b->value(), b->maximum()};
}

Rect grid_viewport(Handle grid) {
  GridArea* a = area_of(grid);
  if (a == nullptr) return Rect{};
  return Rect{0, 0, a->viewport()->width(), a->viewport()->height()};
}

void grid_repaint(Handle grid, const Rect& r) {
  GridArea* a = area_of(grid);
  if (a == nullptr) return;
  // An empty rectangle stands for the whole viewport. update only queues the repaint, so the paint
  // hook is not run from here.
  if (r.width <= 0 || r.height <= 0) a->viewport()->update();
  else a->viewport()->update(qrect(r));
}

int grid_list_height(Handle grid) {
  GridArea* a = area_of(grid);
  // A combo box that is never shown, made only to ask the style how tall one is in the grid's
  // font.
  QComboBox probe;
  if (a != nullptr) probe.setFont(a->font());
  return probe.sizeHint().height();
}

int grid_text_width(Handle grid, std::string_view text) {
  GridArea* a = area_of(grid);
  const QFontMetrics m = a != nullptr ? a->fontMetrics() : QFontMetrics(QApplication::font());
  return m.horizontalAdvance(qstr(text));
}

GridFontInfo grid_font_info(Handle grid) {
  GridArea* a = area_of(grid);
  const QFont font = a != nullptr ? a->font() : QApplication::font();
  // QFontInfo describes the font actually found, which can differ from the one asked for.
  const QFontInfo info(font);
  GridFontInfo out;
  out.face = detail::to_latin1(info.family());
  out.em = std::max(1, info.pixelSize());
  // Bold starts at DemiBold, 600: a weight of 700 counts, 500 does not.
  out.bold = info.weight() >= QFont::DemiBold;
  out.italic = info.italic();
  out.underline = info.underline();
  if (a != nullptr) {
    out.dpi_x = a->logicalDpiX();
    out.dpi_y = a->logicalDpiY();
  } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    out.dpi_x = screen->logicalDotsPerInchX();
    out.dpi_y = screen->logicalDotsPerInchY();
  }
  return out;
}

int grid_scroll_bar_breadth() { return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

}  // namespace platform
