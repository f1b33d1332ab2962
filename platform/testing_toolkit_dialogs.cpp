// The test facility's responders for the toolkit's own dialogs, and the dialog identities the
// toolkit gives the platform (by which tests address dialogs).

#include "platform/testing_toolkit_dialogs.h"

#include <algorithm>

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <charconv>
#include <deque>
#include <map>
#include <utility>

#include "dialog_widgets_internal.h"
#include "grid_field_internal.h"
#include "internal.h"
#include "platform/clipboard.h"
#include "platform/dialog_widgets.h"
#include "platform/grid_field.h"
#include "testing_state.h"

namespace platform::detail {
namespace {

constexpr const char* kIdentityProperty = "fundara_dialog_id";

struct ToolkitDialogScripts {
  std::map<int, std::deque<testing::ToolkitDialogResponder>> responders;
  std::vector<testing::ToolkitDialogSeen> seen;
  std::map<int, Handle> dialogs;  // by identity, the last dialog given it
};

ToolkitDialogScripts& scripts() {
  static ToolkitDialogScripts s;
  return s;
}

bool test_program() { return testing_state().silent_beeps; }

std::string number_text(int n) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  return std::string(digits, end);
}

Handle field_handle(int dialog_id, int field) {
  const auto it = scripts().dialogs.find(dialog_id);
  if (it == scripts().dialogs.end() || !is_dialog(it->second)) return Handle::none;
  return field == 0 ? it->second : dialog_item(it->second, field);
}

// Where the mouse goes on a control: a list's or tree's items lie in its viewport, a simple
// combo box's in its list's.
QWidget* mouse_target(QWidget* w) {
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) return area->viewport();
  if (qobject_cast<QComboBox*>(w) == nullptr) {
    if (auto* list = w->findChild<QListWidget*>(QString(), Qt::FindDirectChildrenOnly); list != nullptr && list->isVisible())
      return list->viewport();
  }
  return w;
}

// The arrows of a spin field: the up-down control whose buddy it is, or the partner of a grid's
// editor.
UpDownWidget* spin_partner(QWidget* control, Handle field) {
  if (auto* grid = dynamic_cast<GridArea*>(control)) return dynamic_cast<UpDownWidget*>(grid->arrows());
  for (const Handle h : dialog_children(dialog_of(field)))
    if (control_class(h) == ControlClass::up_down && buddy(h) == field) return dynamic_cast<UpDownWidget*>(resolve_any(h));
  return nullptr;
}

// The input's text as the widgets take it.
QString input_text(const testing::FieldInput& input) {
  return input.utf8 ? QString::fromUtf8(input.text.data(), static_cast<qsizetype>(input.text.size()))
                    : from_latin1(input.text);
}

// Types the input's text: the toolkit's bytes a key each as the test keyboard types them, UTF-8
// text a key press per character (both halves of a character beyond 16 bits in one press, as a
// keyboard or an input method sends it).
void type_text_into(QWidget* w, const testing::FieldInput& input) {
  if (!input.utf8) {
    QTest::keyClicks(w, from_latin1(input.text));
    return;
  }
  QPointer<QWidget> target = w;
  for (const char32_t c : input_text(input).toUcs4()) {
    if (target.isNull()) return;
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString::fromUcs4(&c, 1), Qt::NoModifier);
  }
}

// Text dragged from elsewhere over the field and dropped at `at`: the enter, a move and the drop,
// each only when the one before was accepted, as the window system's drag goes on.
bool& drop_taken() {
  static bool taken = false;
  return taken;
}

void drop_text(QWidget* w, const QString& text, QPoint at) {
  drop_taken() = false;
  QPointer<QWidget> target = w;
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
    at = area->viewport()->mapFrom(w, at);
    target = area->viewport();
  }
  if (!target->acceptDrops()) return;
  QMimeData data;
  data.setText(text);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  if (target.isNull() || !enter.isAccepted()) return;
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &move);
  if (target.isNull() || !move.isAccepted()) return;
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  drop_taken() = drop.isAccepted();
}

// The modifier keys a key_down holds until its key_up: keys pressed meanwhile carry them,
// without the press and release of the modifier that a plain key click sends around a key.
Qt::KeyboardModifiers& held_modifiers() {
  static Qt::KeyboardModifiers held;
  return held;
}

Qt::KeyboardModifiers modifier_of_key(Qt::Key key) {
  if (key == Qt::Key_Shift) return Qt::ShiftModifier;
  if (key == Qt::Key_Control) return Qt::ControlModifier;
  if (key == Qt::Key_Alt) return Qt::AltModifier;
  return Qt::NoModifier;
}

void send_key(QWidget* target, testing::FieldInput::Kind kind, Qt::Key key, Qt::KeyboardModifiers mods) {
  using Kind = testing::FieldInput::Kind;
  Qt::KeyboardModifiers& held = held_modifiers();
  if (kind == Kind::key_down) {
    QTest::simulateEvent(target, true, key, held, QString(), false);
    held |= modifier_of_key(key);
  } else if (kind == Kind::key_up) {
    held &= ~modifier_of_key(key);
    QTest::simulateEvent(target, false, key, held | modifier_of_key(key), QString(), false);
  } else if (held != Qt::NoModifier) {
    QPointer<QWidget> guard = target;
    QTest::simulateEvent(target, true, key, mods | held, QString(), false);
    if (!guard.isNull()) QTest::simulateEvent(target, false, key, mods | held, QString(), false);
  } else {
    QTest::keyClick(target, key, mods);
  }
}

void held_field_input(QWidget* w, const testing::FieldInput& input, QPoint centre) {
  using Kind = testing::FieldInput::Kind;
  QPointer<QWindow> window = w->window()->windowHandle();
  const QPoint at = window.isNull() ? centre : window->mapFromGlobal(w->mapToGlobal(centre));
  switch (input.kind) {
    case Kind::click:
    case Kind::right_click:
      if (!window.isNull())
        QTest::mouseClick(window, input.kind == Kind::click ? Qt::LeftButton : Qt::RightButton,
                          Qt::NoModifier, at);
      break;
    case Kind::double_click:
      if (!window.isNull()) QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
      if (!window.isNull()) QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, at);
      break;
    case Kind::type:
      type_text_into(w, input);
      break;
    case Kind::spin:
    case Kind::wheel:
    case Kind::drag:
    case Kind::drop:
    case Kind::commit: break;
    case Kind::paste:
      // The text is on the clipboard all the same, so that a paste that got through shows.
      QGuiApplication::clipboard()->setText(input_text(input));
      QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
      break;
    case Kind::key:
    case Kind::key_down:
    case Kind::key_up: {
      bool keypad = input.stroke.keypad;
      const int qt_key = qt_key_for_vk(input.stroke.vk, keypad);
      if (qt_key != 0) send_key(w, input.kind, static_cast<Qt::Key>(qt_key), qt_modifiers(input.stroke.modifiers));
      break;
    }
  }
}

// The control the focus goes to once the clicks the gate keeps now have had their turn: the
// last one clicked while the program is busy.
QPointer<QWidget>& focus_to_come() {
  static QPointer<QWidget> control;
  return control;
}

// A left click at the control's centre that the gate keeps: sent to the widget under the
// pointer as the window hands it on, not as the window system's own (which would move the focus
// before the gate sees it), so that the focus moves at the click's turn.
void kept_click(QWidget* control) {
  QWidget* target = mouse_target(control);
  const QPoint centre = target->rect().center();
  QWidget* under = target->childAt(centre);
  QPointer<QWidget> w = under != nullptr ? under : target;
  const QPoint at = w->mapFrom(target, centre);
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    if (w.isNull()) return;
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton,
                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
}

// While the program is busy the gate keeps the user's input for its turn, and the focus moves
// only by a click or a key the gate keeps: the field is clicked unless the focus is there, or
// will be there once the clicks kept before have had their turn, and the keys go to the widget
// focused now (in the field's dialog), which the gate hands on to the focus at their turn.
QWidget* focus_by_a_kept_click(QWidget* control) {
  QWidget* window = control->window();
  QWidget* expected = focus_to_come().isNull() ? window->focusWidget() : focus_to_come().data();
  QPointer<QWidget> guard = control;
  if (expected == nullptr || (expected != control && !control->isAncestorOf(expected))) {
    kept_click(control);
    if (guard.isNull()) return nullptr;
    focus_to_come() = control;
  }
  const DialogWidget* dialog = dialog_containing(control);
  QWidget* focus = window->focusWidget();
  const DialogWidget* focus_dialog = focus != nullptr ? dialog_containing(focus) : nullptr;
  if (focus_dialog == nullptr || dialog == nullptr ||
      const_cast<DialogWidget*>(focus_dialog)->outermost() != const_cast<DialogWidget*>(dialog)->outermost())
    return control;
  return focus;
}

void do_input(int dialog_id, const testing::FieldInput& input) {
  QPointer<QWidget> control = resolve_any(field_handle(dialog_id, input.field));
  if (control.isNull() || blocked_by_modal_window(control)) return;
  using Kind = testing::FieldInput::Kind;
  const bool kept = !user_input_dropped() && input_kept_for(control);
  if (!kept) focus_to_come() = nullptr;
  const bool mouse = input.kind == Kind::click || input.kind == Kind::double_click || input.kind == Kind::right_click ||
                     input.kind == Kind::wheel || input.kind == Kind::drag;
  QPointer<QWidget> w = mouse ? mouse_target(control) : control.data();
  QPoint centre = w->rect().center();
  if (input.column >= 0 && input.row > 0) {
    // A grid's cell: click it (its editor then has the focus), and the keys go to the editor.
    // Column 0 is the row's label, left of its first cell.
    Rect cell;
    const GridWidgetHooks& hooks = grid_widget_hooks();
    if (hooks.cell_rect == nullptr ||
        !hooks.cell_rect(field_handle(dialog_id, input.field), std::max(input.column - 1, 0), input.row - 1, cell))
      return;
    QPointer<QWidget> viewport = mouse_target(control);
    centre = input.column == 0 ? QPoint(cell.x / 2, cell.y + cell.height / 2)
                               : QPoint(cell.x + cell.width / 2, cell.y + cell.height / 2);
    if (!mouse) {
      QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, centre);
      if (viewport.isNull()) return;
      w = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : control.data();
    } else {
      w = viewport;
    }
  }
  if (user_input_dropped()) {
    // While input is held the window drops the user's input before a click could move the
    // focus: the mouse goes through the window, and no field takes the focus for the keys.
    held_field_input(w, input, centre);
    return;
  }
  // The whole field typed into, pasted into or given a commit while the program is busy, or a
  // key pressed in a text field then.
  // (Other controls, a grid or a list among them, still take the focus at once.)
  const auto* combo = qobject_cast<QComboBox*>(control);
  const bool text_field = qobject_cast<QLineEdit*>(control) != nullptr ||
                          qobject_cast<QAbstractSpinBox*>(control) != nullptr || (combo != nullptr && combo->isEditable());
  const bool focus_kept = kept && text_field && input.column == 0 && input.row == 0 && input.field != 0 &&
                          (input.kind == Kind::type || input.kind == Kind::paste || input.kind == Kind::commit ||
                           input.kind == Kind::key || input.kind == Kind::key_down);
  // Typing into field 0: where the dialog's focus is, which stays there.
  const bool at_focus = input.field == 0 && input.kind == Kind::type;
  if (focus_kept) {
    w = focus_by_a_kept_click(control);
    if (w.isNull()) return;
  } else if (at_focus && control->window()->focusWidget() != nullptr) {
    w = control->window()->focusWidget();
  }
  if (kept && input.column == 0 && (input.kind == Kind::click || input.kind == Kind::double_click))
    focus_to_come() = control;
  switch (input.kind) {
    case Kind::click:
      QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, centre);
      break;
    case Kind::right_click:
      QTest::mouseClick(w, Qt::RightButton, Qt::NoModifier, centre);
      break;
    case Kind::double_click:
      // As the window system gives it: the second press is a plain press, then the double click.
      QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, centre);
      if (!w.isNull()) QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, centre);
      if (!w.isNull()) QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, centre);
      if (!w.isNull()) QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, centre);
      if (!w.isNull()) QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, centre);
      break;
    case Kind::type:
      if (input.column == 0 && !focus_kept && !at_focus) w->setFocus(Qt::MouseFocusReason);
      if (!w.isNull()) type_text_into(w, input);
      break;
    case Kind::paste: {
      // Through the clipboard and the paste key, as the user pastes.
      if (input.column == 0 && !focus_kept) w->setFocus(Qt::MouseFocusReason);
      if (w.isNull()) break;
      QGuiApplication::clipboard()->setText(input_text(input));
      QWidget* target = w->focusWidget() != nullptr && !focus_kept ? w->focusWidget() : w.data();
      QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
      break;
    }
    case Kind::commit: {
      if (input.column == 0 && !focus_kept) w->setFocus(Qt::OtherFocusReason);
      if (w.isNull()) break;
      QWidget* target = w->focusWidget() != nullptr && !focus_kept ? w->focusWidget() : w.data();
      QInputMethodEvent e;
      e.setCommitString(input_text(input), -input.direction, input.direction);
      QApplication::sendEvent(target, &e);
      break;
    }
    case Kind::drop:
      // A drop takes no focus: the field is where the pointer lets go.
      drop_text(w, input_text(input), centre);
      break;
    case Kind::drag: {
      // The widget under the press keeps the mouse until the release, as the window system's
      // grab does: the moves and the release go to it.
      const GridWidgetHooks& hooks = grid_widget_hooks();
      QWidget* under = w->childAt(centre);
      QPointer<QWidget> grab = under != nullptr ? under : w.data();
      const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        if (grab.isNull() || w.isNull()) return;
        const QPoint local = grab->mapFrom(w, at);
        QMouseEvent e(type, QPointF(local), QPointF(grab->mapToGlobal(local)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QSpontaneKeyEvent::setSpontaneous(&e);
        QApplication::sendEvent(grab, &e);
      };
      send(QEvent::MouseButtonPress, centre, Qt::LeftButton);
      QPoint at = centre + QPoint(2, 0);
      send(QEvent::MouseMove, at, Qt::LeftButton);
      for (const auto& [column, row] : input.cells) {
        Rect cell;
        if (hooks.cell_rect == nullptr || !hooks.cell_rect(field_handle(dialog_id, input.field), column - 1, row - 1, cell))
          continue;
        at = QPoint(cell.x + cell.width / 2, cell.y + cell.height / 2);
        send(QEvent::MouseMove, at, Qt::LeftButton);
      }
      send(QEvent::MouseButtonRelease, at, Qt::NoButton);
      break;
    }
    case Kind::wheel: {
      QWheelEvent e(QPointF(centre), QPointF(w->mapToGlobal(centre)), QPoint(), QPoint(0, 120 * input.direction),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QSpontaneKeyEvent::setSpontaneous(&e);
      QApplication::sendEvent(w, &e);
      break;
    }
    case Kind::spin: {
      UpDownWidget* arrows = spin_partner(control, field_handle(dialog_id, input.field));
      if (arrows == nullptr) break;
      QToolButton* arrow = input.direction > 0 ? arrows->up_ : arrows->down_;
      QTest::mouseClick(arrow, Qt::LeftButton, Qt::NoModifier, arrow->rect().center());
      break;
    }
    case Kind::key_up: {
      bool keypad = input.stroke.keypad;
      const int qt_key = qt_key_for_vk(input.stroke.vk, keypad);
      QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : w.data();
      if (qt_key != 0 && target != nullptr)
        send_key(target, input.kind, static_cast<Qt::Key>(qt_key), qt_modifiers(input.stroke.modifiers));
      break;
    }
    case Kind::key_down: {
      if (input.column == 0 && !focus_kept) w->setFocus(Qt::TabFocusReason);
      bool keypad = input.stroke.keypad;
      const int qt_key = qt_key_for_vk(input.stroke.vk, keypad);
      QWidget* target = w->focusWidget() != nullptr ? w->focusWidget() : w.data();
      if (qt_key != 0) send_key(target, input.kind, static_cast<Qt::Key>(qt_key), qt_modifiers(input.stroke.modifiers));
      break;
    }
    case Kind::key: {
      if (input.column == 0 && !focus_kept) w->setFocus(Qt::TabFocusReason);
      bool keypad = input.stroke.keypad;
      int qt_key = qt_key_for_vk(input.stroke.vk, keypad);
      if (qt_key == 0 || w.isNull()) break;
      Qt::KeyboardModifiers mods = qt_modifiers(input.stroke.modifiers);
      if (keypad) mods |= Qt::KeypadModifier;
      if (qt_key == Qt::Key_Tab && input.stroke.modifiers.shift) qt_key = Qt::Key_Backtab;
      QWidget* target = w->focusWidget() != nullptr ? w->focusWidget() : w.data();
      // The Delete key carries the DEL character, as the X11 window system sends it.
      if (qt_key == Qt::Key_Delete && held_modifiers() == Qt::NoModifier)
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_Delete, QString(QChar(0x7f)), mods);
      else
        send_key(target, input.kind, static_cast<Qt::Key>(qt_key), mods);
      break;
    }
  }
}

// A modal show nobody answers: the user's Escape ends it.
void escape(Handle dialog) {
  QPointer<QWidget> w = resolve_any(dialog);
  if (w.isNull()) return;
  QWidget* target = QApplication::focusWidget();
  if (target == nullptr || target->window() != w->window()) target = w;
  QTest::keyClick(target, Qt::Key_Escape);
}

}  // namespace
}  // namespace platform::detail

namespace platform {

Handle dialog_owner(Handle dialog) {
  Handle owner = Handle::none;
  detail::guarded([&] {
    QWidget* w = detail::resolve(dialog, HandleKind::dialog);
    if (w == nullptr || !w->isWindow()) return;
    for (QWidget* p = w->parentWidget(); p != nullptr && owner == Handle::none; p = p->parentWidget()) {
      const Handle h = detail::handle_of_widget(p);
      const HandleKind kind = handle_kind(h);
      if (kind == HandleKind::frame || kind == HandleKind::dialog) owner = h;
      if (kind == HandleKind::client) owner = frame_of(h);
    }
  });
  return owner;
}

void set_dialog_identity(Handle dialog, int dialog_id) {
  detail::guarded([&] {
    QWidget* w = detail::resolve(dialog, HandleKind::dialog);
    if (w == nullptr) return;
    w->setProperty(detail::kIdentityProperty, dialog_id);
    detail::scripts().dialogs[dialog_id] = dialog;
  });
}

int dialog_identity(Handle dialog) {
  int id = 0;
  detail::guarded([&] {
    if (QWidget* w = detail::resolve(dialog, HandleKind::dialog)) id = w->property(detail::kIdentityProperty).toInt();
  });
  return id;
}

void dialog_shown(Handle dialog, bool waits) {
  if (!detail::test_program()) return;
  detail::guarded([&] {
    const int id = dialog_identity(dialog);
    testing::ToolkitDialogSeen seen;
    seen.dialog_id = id;
    seen.title = dialog_title(dialog);
    seen.waits = waits;
    seen.dialog = dialog;
    detail::scripts().seen.push_back(seen);
    auto& queue = detail::scripts().responders[id];
    if (queue.empty()) {
      if (!waits) return;
      detail::queue_injection([dialog] { detail::escape(dialog); });
      detail::testing_state().report_fault("the toolkit dialog " + detail::number_text(id) + " \"" + seen.title +
                                           "\" was shown modal with no responder");
      return;
    }
    testing::ToolkitDialogResponder responder = std::move(queue.front());
    queue.pop_front();
    const std::vector<testing::FieldInput> inputs = responder ? responder(seen) : std::vector<testing::FieldInput>{};
    for (const testing::FieldInput& input : inputs) {
      detail::queue_injection([id, input] { detail::do_input(id, input); });
    }
  });
}

}  // namespace platform

namespace platform::testing {

FieldInput click(int field) { return FieldInput{FieldInput::Kind::click, field, {}, {}}; }
FieldInput double_click(int field) { return FieldInput{FieldInput::Kind::double_click, field, {}, {}}; }
FieldInput right_click(int field) { return FieldInput{FieldInput::Kind::right_click, field, {}, {}}; }
FieldInput type_into(int field, std::string_view text) {
  return FieldInput{FieldInput::Kind::type, field, std::string(text), {}};
}
FieldInput press_key(int field, KeyStroke stroke) { return FieldInput{FieldInput::Kind::key, field, {}, stroke}; }
FieldInput paste_into(int field, std::string_view text) {
  return FieldInput{FieldInput::Kind::paste, field, std::string(text), {}};
}
FieldInput drop_into(int field, std::string_view text) {
  return FieldInput{FieldInput::Kind::drop, field, std::string(text), {}};
}
bool last_drop_taken() { return detail::drop_taken(); }
FieldInput commit_into(int field, std::string_view text, int replaced) {
  FieldInput input{FieldInput::Kind::commit, field, std::string(text), {}};
  input.direction = replaced;
  return input;
}
FieldInput in_utf8(FieldInput input) {
  input.utf8 = true;
  return input;
}
FieldInput spin_arrow(int field, int direction) {
  FieldInput input{FieldInput::Kind::spin, field, {}, {}};
  input.direction = direction;
  return input;
}
FieldInput wheel_over(int field, int notches) {
  FieldInput input{FieldInput::Kind::wheel, field, {}, {}};
  input.direction = notches;
  return input;
}
FieldInput drag_through(int field, std::vector<std::pair<int, int>> cells) {
  FieldInput input{FieldInput::Kind::drag, field, {}, {}};
  input.cells = std::move(cells);
  return input;
}
FieldInput at_cell(FieldInput input, int column, int row) {
  input.column = column;
  input.row = row;
  return input;
}

std::string clipboard_text() {
  std::string text;
  if (!platform::clipboard_get_text(text)) return std::string();
  return text;
}

FieldInput press_key(int field, int vk) {
  KeyStroke stroke;
  stroke.vk = vk;
  return press_key(field, stroke);
}
FieldInput hold_key(int field, int vk) {
  FieldInput input = press_key(field, vk);
  input.kind = FieldInput::Kind::key_down;
  return input;
}
FieldInput release_key(int field, int vk) {
  FieldInput input = press_key(field, vk);
  input.kind = FieldInput::Kind::key_up;
  return input;
}

void respond_to_toolkit_dialog(int dialog_id, ToolkitDialogResponder responder) {
  detail::scripts().responders[dialog_id].push_back(std::move(responder));
}

void answer_toolkit_dialog(int dialog_id, std::vector<FieldInput> inputs) {
  respond_to_toolkit_dialog(dialog_id, [inputs = std::move(inputs)](const ToolkitDialogSeen&) { return inputs; });
}

const std::vector<ToolkitDialogSeen>& toolkit_dialogs_seen() { return detail::scripts().seen; }

void reset_toolkit_dialog_responders() {
  detail::scripts().responders.clear();
  detail::scripts().seen.clear();
  detail::held_modifiers() = Qt::NoModifier;
}

void inject(int dialog_id, FieldInput input) {
  detail::queue_injection([dialog_id, input = std::move(input)] { detail::do_input(dialog_id, input); });
}

void inject_now(int dialog_id, const FieldInput& input) {
  detail::guarded([&] { detail::do_input(dialog_id, input); });
}

std::vector<TreeWalkItem> walk_tree(int dialog_id, int field) {
  std::vector<TreeWalkItem> out;
  const Handle tree = detail::field_handle(dialog_id, field);
  if (tree == Handle::none || field == 0) return out;
  const auto visit = [&](const auto& self, TreeItem parent, int depth) -> void {
    for (const TreeItem item : tree_children(tree, parent)) {
      out.push_back(TreeWalkItem{depth, tree_param(tree, item), tree_text(tree, item), tree_expanded(tree, item)});
      self(self, item, depth + 1);
    }
  };
  visit(visit, TreeItem::none, 0);
  return out;
}

std::vector<ShownText> shown_texts(int dialog_id, int field) {
  std::vector<ShownText> out;
  const Handle h = detail::field_handle(dialog_id, field);
  detail::WindowBase* base = h == Handle::none || field == 0 ? nullptr : detail::base_of(h);
  if (base == nullptr) return out;
  QWidget* w = base->widget();
  const QFontMetrics metrics(w->font());
  if (auto* label = qobject_cast<QLabel*>(w)) {
    // A mnemonic's "&" takes no room; "&&" shows one.
    QString shown = label->text();
    if (label->buddy() != nullptr) {
      shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    }
    out.push_back(ShownText{detail::to_latin1(shown), metrics.horizontalAdvance(shown), label->contentsRect().width()});
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    option.subControls = QStyle::SC_All;
    const int room =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
    for (int i = 0; i < combo->count(); ++i) {
      const QString item = combo->itemText(i);
      out.push_back(ShownText{detail::to_latin1(item), metrics.horizontalAdvance(item), room});
    }
  }
  return out;
}

}  // namespace platform::testing
