// The input hold: one application-wide event filter, installed while a hold is in force.

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <vector>

#include "dialog_widgets_internal.h"
#include "internal.h"
#include "platform/window_system.h"
#include "testing_state.h"

namespace platform {
namespace detail {
namespace {

int g_holds = 0;
bool g_installed = false;

bool is_user_input(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::NativeGesture:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::TabletEnterProximity:
    case QEvent::TabletLeaveProximity:
    case QEvent::ContextMenu:
      return true;
    default:
      return false;
  }
}

// Sees every event of the application before its receiver and its receiver's own filters
// do: input reaching a window from the window system is stopped there, input sent straight
// to a widget (the test facility's) at the widget.
class InputHoldFilter final : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    bool drop = false;
    guarded([&] {
      const QEvent::Type type = e->type();
      if (type == QEvent::ShortcutOverride) {
        // Claimed for the focus widget, so that no shortcut is looked up; the key press that
        // follows is dropped like any other.
        e->accept();
        drop = true;
      } else if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) {
        // A drag from another program ends in a drop into the field under the mouse, the
        // user's input like typing; refused, so that the source keeps what it dragged. The
        // leave still goes through, to end what a drag begun before the hold set up.
        e->ignore();
        drop = true;
      } else if (type == QEvent::Close) {
        // The window manager's request reaches the widget as a spontaneous close; a close
        // the program makes (a box or dialog ending) is not spontaneous and goes on.
        if (watched->isWidgetType() && e->spontaneous()) {
          e->ignore();
          drop = true;
        }
      } else {
        drop = is_user_input(type);
      }
    });
    return drop;
  }
};

InputHoldFilter& filter() {
  static auto* object = new InputHoldFilter();  // lives as long as the application
  return *object;
}

BusyQuery g_busy = nullptr;
BusyQuery g_keep = nullptr;
bool g_busy_installed = false;

// The user's input to a dialog's control, kept while the program was busy: the press (a key,
// a mouse press or double click; or input that has no release) and, once it came, its release.
struct KeptInput {
  int number = 0;
  QPointer<QWidget> receiver;
  // The outermost dialog it was given to: a key or a text commit goes to that dialog's focus as
  // it stands at its turn, as typing given after the input before it reaches the field that
  // input left focused.
  QPointer<QWidget> dialog;
  bool greyed = false;  // aimed at a control greyed when it was given: comes to nothing
  std::unique_ptr<QEvent> press;
  std::unique_ptr<QEvent> release;
  bool awaits_release = false;
};

std::vector<KeptInput> g_kept;  // in the order taken
int g_last_kept = 0;
bool g_replaying = false;  // a kept input is being given to its control

bool kept_with_release(QEvent::Type type) {
  return type == QEvent::KeyPress || type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
}

bool is_release(QEvent::Type type) { return type == QEvent::KeyRelease || type == QEvent::MouseButtonRelease; }

bool is_kept_kind(QEvent::Type type) {
  return kept_with_release(type) || type == QEvent::InputMethod || type == QEvent::Wheel ||
         type == QEvent::Shortcut;
}

// The key or the button a press or release is of.
int pair_key(const QEvent* e) {
  if (const auto* k = dynamic_cast<const QKeyEvent*>(e)) return k->key();
  if (const auto* m = dynamic_cast<const QMouseEvent*>(e)) return -static_cast<int>(m->button());
  return 0;
}

// Whether the input is aimed at a dialog's control. A press on the dialog's own surface or on a
// control with a canvas gives the toolkit a press event, which it holds itself.
bool aimed_at_dialog_control(QObject* watched, QEvent::Type type) {
  if (!watched->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(watched);
  const DialogWidget* dialog = dialog_containing(w);
  if (dialog == nullptr || !dialog->input_kept_while_busy) return false;
  const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
  if (!mouse) return true;
  const WindowBase* control = control_of(w);
  return control != nullptr && !control->wd.surface;
}

// A mouse event as the widget gets it: where the pointer is in the widget's pixels.
std::unique_ptr<QEvent> mouse_event_for(const QWidget* w, const QMouseEvent* e) {
  const QPointF global = e->globalPosition();
  return std::make_unique<QMouseEvent>(e->type(), w->mapFromGlobal(global), global, e->button(), e->buttons(),
                                       e->modifiers());
}

// The widget of ours under a mouse event the window system gives a window: the one the window
// hands it to. Null for a window that is none of our widgets'.
QWidget* widget_under(QObject* watched, const QMouseEvent* e) {
  auto* window = qobject_cast<QWindow*>(watched);
  if (window == nullptr) return nullptr;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->windowHandle() != window) continue;
    QWidget* under = top->childAt(e->position().toPoint());
    return under != nullptr ? under : top;
  }
  return nullptr;
}

// A release goes with its kept press, whether or not the program is still busy when it comes;
// a release whose press was not kept goes on.
bool attached_to_its_press(const QEvent* e) {
  const int key = pair_key(e);
  for (auto it = g_kept.rbegin(); it != g_kept.rend(); ++it) {
    if (!it->awaits_release || pair_key(it->press.get()) != key) continue;
    const auto* mouse = dynamic_cast<const QMouseEvent*>(e);
    if (mouse != nullptr && !it->receiver.isNull())
      it->release = mouse_event_for(it->receiver, mouse);
    else
      it->release.reset(e->clone());
    it->awaits_release = false;
    return true;
  }
  return false;
}

// Keys and text go where the focus is; presses, wheel steps and shortcuts to their control.
bool goes_to_the_focus(QEvent::Type type) { return type == QEvent::KeyPress || type == QEvent::InputMethod; }

void keep(QWidget* receiver, const QEvent* e) {
  DialogWidget* dialog = dialog_containing(receiver);
  KeptInput kept;
  kept.number = ++g_last_kept;
  kept.receiver = receiver;
  kept.dialog = dialog->outermost();
  kept.greyed = !goes_to_the_focus(e->type()) && !receiver->isEnabled();
  kept.press.reset(e->clone());
  kept.awaits_release = kept_with_release(e->type());
  g_kept.push_back(std::move(kept));
  Message m;
  m.kind = MessageKind::held_input;
  m.target = dialog->wd.handle;
  m.held_input = g_last_kept;
  deliver(m);
}

// Refuses a drag and its drop while the program is busy (set_busy_query), and keeps the user's
// input to a dialog's controls for its turn.
class BusyFilter final : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    const QEvent::Type type = e->type();
    if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) {
      bool refused = false;
      guarded([&] { refused = g_busy != nullptr && g_busy(); });
      if (refused) e->ignore();
      return refused;
    }
    if (g_replaying) return false;
    if (!watched->isWidgetType()) return taken_at_the_window(watched, e);
    bool taken = false;
    guarded([&] {
      if (is_release(type)) {
        if (!g_kept.empty()) taken = attached_to_its_press(e);
        return;
      }
      // The frame's shortcuts are looked up as ever (a command then waits as a window message);
      // the key press that reaches a control after the lookup is kept.
      if (!is_kept_kind(type) || g_keep == nullptr || !g_keep()) return;
      if (!aimed_at_dialog_control(watched, type)) return;
      keep(static_cast<QWidget*>(watched), e);
      taken = true;
    });
    if (taken) e->accept();
    return taken;
  }

 private:
  // The window system's press at a window is kept there, before the window hands it to the
  // widget under the pointer: handed on, the press would move the focus into that widget at
  // once, ahead of the input before it. Its release follows it there.
  static bool taken_at_the_window(QObject* watched, QEvent* e) {
    const QEvent::Type type = e->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
      return false;
    bool taken = false;
    guarded([&] {
      const auto* mouse = static_cast<const QMouseEvent*>(e);
      if (type == QEvent::MouseButtonRelease) {
        if (!g_kept.empty()) taken = attached_to_its_press(e);
        return;
      }
      if (g_keep == nullptr || !g_keep()) return;
      QWidget* under = widget_under(watched, mouse);
      if (under == nullptr || !aimed_at_dialog_control(under, type)) return;
      keep(under, mouse_event_for(under, mouse).get());
      taken = true;
    });
    if (taken) e->accept();
    return taken;
  }
};

void busy_filter_install() {
  QCoreApplication* app = QCoreApplication::instance();
  if (g_busy_installed || g_busy == nullptr || app == nullptr) return;
  static auto* object = new BusyFilter();  // lives as long as the application
  app->installEventFilter(object);
  g_busy_installed = true;
}

void install() {
  QCoreApplication* app = QCoreApplication::instance();
  if (g_installed || app == nullptr) return;
  app->installEventFilter(&filter());
  g_installed = true;
}

void remove() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!g_installed || app == nullptr) return;
  app->removeEventFilter(&filter());
  g_installed = false;
}


// Where a kept input goes at its turn, as the same input given then would go; null: nowhere.
// A key or a text commit: the widget the dialog it was given to has focused now (the input
// before it may have moved the focus), nothing once that dialog is gone or another window
// blocks it. A press, wheel step or shortcut: the control it was aimed at, unless that
// control was greyed then or is greyed or off the screen now (its dialog ended).
QWidget* held_input_target(const KeptInput& kept) {
  if (goes_to_the_focus(kept.press->type())) {
    if (kept.dialog.isNull() || !kept.dialog->isVisible()) return nullptr;
    QWidget* focus = kept.dialog->window()->focusWidget();
    if (focus == nullptr || !focus->isVisible() || !focus->isEnabled() || blocked_by_modal_window(focus)) return nullptr;
    const DialogWidget* in = dialog_containing(focus);
    if (in == nullptr || const_cast<DialogWidget*>(in)->outermost() != kept.dialog) return nullptr;
    return focus;
  }
  if (kept.greyed || kept.receiver.isNull() || !kept.receiver->isVisible() || !kept.receiver->isEnabled()) return nullptr;
  return kept.receiver;
}

// A press sent again is not the window system's, and the application gives the focus only for
// the window system's presses: the focus goes as it would have, to the first widget from the
// one pressed outwards whose focus policy takes a click (a wheel step: the wheel), stopping at
// the window or at a widget that has the focus already.
void focus_as_the_users_press(QWidget* pressed, const QEvent* e) {
  Qt::FocusPolicy policy = Qt::ClickFocus;
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: break;
    case QEvent::Wheel: policy = Qt::WheelFocus; break;
    default: return;
  }
  const auto takes = [policy](QWidget* w) {
    QWidget* proxy = w;
    while (proxy->focusProxy() != nullptr) proxy = proxy->focusProxy();
    return (w->focusPolicy() & policy) == policy && (proxy->focusPolicy() & policy) == policy;
  };
  for (QWidget* w = pressed; w != nullptr; w = w->parentWidget()) {
    if (w->isEnabled() && takes(w)) {
      w->setFocus(Qt::MouseFocusReason);
      return;
    }
    if (w->isWindow()) return;
    const QWidget* has = w->focusProxy() != nullptr ? w->focusProxy() : w;
    if (has->hasFocus()) return;
  }
}

}  // namespace

void input_hold_application_started() {
  guarded([] { busy_filter_install(); });
  if (g_holds > 0) guarded([] { install(); });
}

bool user_input_dropped() { return g_installed; }

bool input_kept_for(QWidget* control) {
  const DialogWidget* dialog = control != nullptr ? dialog_containing(control) : nullptr;
  return dialog != nullptr && dialog->input_kept_while_busy && !g_replaying && g_keep != nullptr && g_keep();
}

}  // namespace detail

using namespace detail;

void hold_user_input() {
  ++g_holds;
  guarded([] { install(); });
}

void release_user_input() {
  if (g_holds <= 0) return;
  if (--g_holds > 0) return;
  if (!g_installed) return;
  // Input the window system queued before the end goes the way of the rest.
  pump(false);
  // Something pumped meanwhile may have put a hold back.
  if (g_holds == 0) guarded([] { remove(); });
}

int user_input_hold_count() { return g_holds; }

void replay_held_input(int held_input) {
  const auto it = std::find_if(g_kept.begin(), g_kept.end(), [&](const KeptInput& k) { return k.number == held_input; });
  if (it == g_kept.end()) return;
  KeptInput kept = std::move(*it);
  g_kept.erase(it);
  const QPointer<QWidget> target = held_input_target(kept);
  if (target.isNull()) return;
  g_replaying = true;
  guarded([&] {
    focus_as_the_users_press(target, kept.press.get());
    if (target.isNull()) return;
    QApplication::sendEvent(target, kept.press.get());
    // A press given without its release (the button still held) lets that release through.
    if (kept.release && !target.isNull()) QApplication::sendEvent(target, kept.release.get());
  });
  g_replaying = false;
}

void drop_held_input(int held_input) {
  std::erase_if(g_kept, [&](const KeptInput& k) { return k.number == held_input; });
}

void set_input_keep_query(BusyQuery query) {
  g_keep = query;
  guarded([] { busy_filter_install(); });
}

void set_busy_query(BusyQuery query) {
  g_busy = query;
  guarded([] { busy_filter_install(); });
}

}  // namespace platform
