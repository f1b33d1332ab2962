// The input hold: one application-wide event filter, installed while a hold is in force.

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>

#include <algorithm>
#include <memory>
#include <vector>

#include "dialog_widgets_internal.h"
#include "internal.h"
#include "platform/window_system.h"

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
// control with a canvas gives the toolkit a press event, which it holds itself; a press on a tab
// bar gives a tab change, which it holds and puts back itself.
bool aimed_at_dialog_control(QObject* watched, QEvent::Type type) {
  if (!watched->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(watched);
  const DialogWidget* dialog = dialog_containing(w);
  if (dialog == nullptr || !dialog->input_kept_while_busy) return false;
  const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
  if (!mouse) return true;
  const WindowBase* control = control_of(w);
  if (control == nullptr || control->wd.surface || control->wd.control_class == ControlClass::tab) return false;
  for (const QWidget* p = w; p != nullptr && !p->isWindow(); p = p->parentWidget())
    if (qobject_cast<const QTabBar*>(p) != nullptr) return false;
  return true;
}

// A release goes with its kept press, whether or not the program is still busy when it comes;
// a release whose press was not kept goes on.
bool attached_to_its_press(const QEvent* e) {
  const int key = pair_key(e);
  for (auto it = g_kept.rbegin(); it != g_kept.rend(); ++it) {
    if (!it->awaits_release || pair_key(it->press.get()) != key) continue;
    it->release.reset(e->clone());
    it->awaits_release = false;
    return true;
  }
  return false;
}

void keep(QWidget* receiver, const QEvent* e) {
  DialogWidget* dialog = dialog_containing(receiver);
  KeptInput kept;
  kept.number = ++g_last_kept;
  kept.receiver = receiver;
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
    if (g_replaying || !watched->isWidgetType()) return false;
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

}  // namespace

void input_hold_application_started() {
  guarded([] { busy_filter_install(); });
  if (g_holds > 0) guarded([] { install(); });
}

bool user_input_dropped() { return g_installed; }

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
  // A control that the events before it took off the screen (its dialog ended) takes nothing,
  // press and release alike.
  if (kept.receiver.isNull() || !kept.receiver->isVisible()) return;
  g_replaying = true;
  guarded([&] {
    QApplication::sendEvent(kept.receiver, kept.press.get());
    // A press given without its release (the button still held) lets that release through.
    if (kept.release && !kept.receiver.isNull()) QApplication::sendEvent(kept.receiver, kept.release.get());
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
