// The input hold: one application-wide event filter, installed while a hold is in force.

#include <QApplication>
#include <QEvent>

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
bool g_busy_installed = false;

// Refuses a drag and its drop while the program is busy (set_busy_query).
class BusyDropFilter final : public QObject {
 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* e) override {
    const QEvent::Type type = e->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
    bool refused = false;
    guarded([&] { refused = g_busy != nullptr && g_busy(); });
    if (refused) e->ignore();
    return refused;
  }
};

void busy_filter_install() {
  QCoreApplication* app = QCoreApplication::instance();
  if (g_busy_installed || g_busy == nullptr || app == nullptr) return;
  static auto* object = new BusyDropFilter();  // lives as long as the application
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

void set_busy_query(BusyQuery query) {
  g_busy = query;
  guarded([] { busy_filter_install(); });
}

}  // namespace platform
