// The test facility: offscreen application, queued and immediate input injection, screen
// override, beep counter, grabs and the watchdog.

#include "platform/testing.h"

#include <QImage>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QMessageLogContext>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include "internal.h"
#include "testing_state.h"

namespace platform::detail {

TestingState& testing_state() {
  static TestingState state;
  return state;
}

QTimer* TestingState::before_waiting_pump() {
  if (watchdog_limit_ms <= 0) return nullptr;
  const std::int64_t now = now_ms();
  if (wait_started_ms < 0) wait_started_ms = now;
  const std::int64_t left = wait_started_ms + watchdog_limit_ms - now;
  // Wakes the wait at the deadline so that a silent wait cannot block for ever.
  auto* wake = new QTimer();
  wake->setSingleShot(true);
  wake->start(static_cast<int>(left < 1 ? 1 : left));
  return wake;
}

void TestingState::after_waiting_pump(QTimer* wake) {
  delete wake;
  if (watchdog_limit_ms <= 0 || wait_started_ms < 0) return;
  if (now_ms() - wait_started_ms < watchdog_limit_ms) return;
  wait_started_ms = -1;
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, watchdog_limit_ms).ptr;
  report_fault("a waiting pump got no message within " + std::string(digits, end) + " ms");
}

void TestingState::report_fault(std::string_view what) {
  ++watchdog_fires;
  const std::string text = "watchdog: " + std::string(what);
  if (watchdog_handler != nullptr) {
    watchdog_handler(text.c_str());
    return;
  }
  const std::string line = text + "\n";
  [[maybe_unused]] const auto written = ::write(STDERR_FILENO, line.data(), line.size());
  std::abort();
}

namespace {

// Runs an injection inside the next pump: posted to this object, it is dispatched by the
// event processing that pump() does, as input from the window system would be.
class Injector final : public QObject {
 public:
  static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 77);
  struct Job final : QEvent {
    explicit Job(std::function<void()> f) : QEvent(kType), run(std::move(f)) {}
    std::function<void()> run;
  };
  bool event(QEvent* e) override {
    if (e->type() != kType) return QObject::event(e);
    guarded([&] { static_cast<Job*>(e)->run(); });
    return true;
  }
};

Injector& injector() {
  static Injector* object = new Injector();  // lives as long as the application
  return *object;
}

}  // namespace

bool blocked_by_modal_window(const QWidget* w) {
  if (w == nullptr) return false;
  const QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr) return false;
  const QWidget* window = w->window();
  if (window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip) return false;
  // The modal window and the windows it owns take input; every other window waits.
  for (const QWidget* p = window; p != nullptr;) {
    if (p == modal) return false;
    const QWidget* owner = p->parentWidget();
    p = owner != nullptr ? owner->window() : nullptr;
  }
  return true;
}

void queue_injection(std::function<void()> job) {
  if (QApplication::instance() == nullptr) return;
  QCoreApplication::postEvent(&injector(), new Injector::Job(std::move(job)));
}

}  // namespace platform::detail

namespace platform::testing {
namespace {

using namespace platform::detail;

// Resolved when the injection runs, not when it was asked for: the window may be gone by then.
// Input for a window that a modal window blocks is dropped, as the window system drops it.
QWidget* target(Handle h) {
  QWidget* w = resolve_any(h);
  return blocked_by_modal_window(w) ? nullptr : w;
}

// A key stroke as the window system gives it; key 0 when it has no key of its own.
struct QtStroke {
  int key = 0;
  Qt::KeyboardModifiers modifiers;
};
QtStroke qt_stroke(KeyStroke key) {
  QtStroke out;
  bool keypad = key.keypad;
  out.key = qt_key_for_vk(key.vk, keypad);
  out.modifiers = qt_modifiers(key.modifiers);
  if (keypad) out.modifiers |= Qt::KeypadModifier;
  // The window system reports Shift+Tab as Backtab.
  if (out.key == Qt::Key_Tab && key.modifiers.shift) out.key = Qt::Key_Backtab;
  return out;
}

void do_key(Handle h, KeyStroke key) {
  QWidget* w = target(h);
  if (w == nullptr) return;
  const QtStroke stroke = qt_stroke(key);
  if (stroke.key == 0) return;
  QTest::keyClick(w, static_cast<Qt::Key>(stroke.key), stroke.modifiers);
}

void do_text(Handle h, const std::string& text) {
  QWidget* w = target(h);
  if (w == nullptr) return;
  QTest::keyClicks(w, detail::from_latin1(text));
}

enum class MouseAct { press, release, click, double_click };

// While input is held, the window system's mouse input stops at the window, before a press
// could move the keyboard focus; injected presses take that road then.
void do_held_mouse(QWidget* w, MouseAct act, Qt::MouseButton b, Qt::KeyboardModifiers mods,
                   QPoint pos) {
  QPointer<QWindow> window = w->window()->windowHandle();
  if (window.isNull()) return;
  pos = window->mapFromGlobal(w->mapToGlobal(pos));
  switch (act) {
    case MouseAct::press: QTest::mousePress(window, b, mods, pos); break;
    case MouseAct::release: QTest::mouseRelease(window, b, mods, pos); break;
    case MouseAct::click: QTest::mouseClick(window, b, mods, pos); break;
    case MouseAct::double_click:
      QTest::mouseClick(window, b, mods, pos);
      if (!window.isNull()) QTest::mouseDClick(window, b, mods, pos);
      break;
  }
}

void do_mouse(Handle h, MouseAct act, int button, int x, int y, Modifiers m) {
  QPointer<QWidget> w = target(h);
  if (w.isNull()) return;
  const Qt::MouseButton b = qt_button(button);
  const Qt::KeyboardModifiers mods = qt_modifiers(m);
  const QPoint pos(x, y);
  if (user_input_dropped()) {
    do_held_mouse(w, act, b, mods, pos);
    return;
  }
  switch (act) {
    case MouseAct::press: QTest::mousePress(w, b, mods, pos); break;
    case MouseAct::release: QTest::mouseRelease(w, b, mods, pos); break;
    case MouseAct::click: QTest::mouseClick(w, b, mods, pos); break;
    case MouseAct::double_click:
      QTest::mousePress(w, b, mods, pos);
      if (!w.isNull()) QTest::mouseRelease(w, b, mods, pos);
      if (!w.isNull()) QTest::mouseDClick(w, b, mods, pos);
      if (!w.isNull()) QTest::mouseRelease(w, b, mods, pos);
      break;
  }
}

void do_move(Handle h, int x, int y) {
  QWidget* w = target(h);
  if (w == nullptr) return;
  QPointF pos(x, y);
  // A scrolling control takes the pointer in its viewport, as the window system delivers it.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w); area != nullptr && area->viewport() != nullptr) {
    pos = QPointF(area->viewport()->mapFrom(area, QPoint(x, y)));
    w = area->viewport();
  }
  QMouseEvent e(QEvent::MouseMove, pos, QPointF(w->mapToGlobal(pos.toPoint())), Qt::NoButton,
                QApplication::mouseButtons(), QApplication::keyboardModifiers());
  QSpontaneKeyEvent::setSpontaneous(&e);
  QApplication::sendEvent(w, &e);
}

void do_wheel(Handle h, int x, int y, int notches, Modifiers m) {
  QWidget* w = target(h);
  if (w == nullptr || notches == 0) return;
  const QPointF pos(x, y);
  QWheelEvent e(pos, QPointF(w->mapToGlobal(QPoint(x, y))), QPoint(), QPoint(0, 120 * notches),
                Qt::NoButton, qt_modifiers(m), Qt::NoScrollPhase, false);
  QSpontaneKeyEvent::setSpontaneous(&e);
  QApplication::sendEvent(w, &e);
}

// As the window manager asks: through the frame's window, which hands the frame a
// spontaneous close (a close the program makes is not spontaneous). A frame inside another
// window, or never shown, gets the spontaneous close straight away.
void do_close(Handle frame) {
  QWidget* w = resolve(frame, HandleKind::frame);
  if (w == nullptr) w = resolve(frame, HandleKind::dialog);
  if (w == nullptr) return;
  QCloseEvent e;
  if (QWindow* window = w->isWindow() ? w->windowHandle() : nullptr) {
    QApplication::sendEvent(window, &e);
  } else {
    QSpontaneKeyEvent::setSpontaneous(&e);
    QApplication::instance()->notify(w, &e);
  }
}

}  // namespace

void ensure_test_application() {
  if (QApplication::instance() != nullptr) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static const char* const argv[] = {"fundara-test", nullptr};
  start_application(1, argv);
  TestingState& ts = testing_state();
  ts.silent_beeps = true;
  if (ts.watchdog_limit_ms <= 0) ts.watchdog_limit_ms = 10000;
}

void key_click(Handle h, KeyStroke key) { queue_injection([=] { do_key(h, key); }); }
void key_click_now(Handle h, KeyStroke key) { guarded([&] { do_key(h, key); }); }
void type_text(Handle h, std::string_view text) {
  queue_injection([h, t = std::string(text)] { do_text(h, t); });
}

void type_at_focus(std::string_view text) {
  queue_injection([t = std::string(text)] {
    for (const char c : t) {
      QWindow* window = QGuiApplication::focusWindow();
      if (window == nullptr) return;
      QTest::keyClick(window, c);
    }
  });
}

void key_at_focus(KeyStroke key) {
  queue_injection([key] {
    QWindow* window = QGuiApplication::focusWindow();
    const QtStroke stroke = qt_stroke(key);
    if (window == nullptr || stroke.key == 0) return;
    QTest::keyClick(window, static_cast<Qt::Key>(stroke.key), stroke.modifiers);
  });
}

void mouse_click(Handle h, int button, int x, int y, Modifiers m) {
  queue_injection([=] { do_mouse(h, MouseAct::click, button, x, y, m); });
}
void mouse_click_now(Handle h, int button, int x, int y, Modifiers m) {
  guarded([&] { do_mouse(h, MouseAct::click, button, x, y, m); });
}
void mouse_press(Handle h, int button, int x, int y, Modifiers m) {
  queue_injection([=] { do_mouse(h, MouseAct::press, button, x, y, m); });
}
void mouse_release(Handle h, int button, int x, int y, Modifiers m) {
  queue_injection([=] { do_mouse(h, MouseAct::release, button, x, y, m); });
}
void mouse_double_click(Handle h, int button, int x, int y, Modifiers m) {
  queue_injection([=] { do_mouse(h, MouseAct::double_click, button, x, y, m); });
}
void mouse_move(Handle h, int x, int y) { queue_injection([=] { do_move(h, x, y); }); }
void mouse_move_now(Handle h, int x, int y) { guarded([&] { do_move(h, x, y); }); }
void wheel(Handle h, int x, int y, int notches, Modifiers m) {
  queue_injection([=] { do_wheel(h, x, y, notches, m); });
}
void wheel_now(Handle h, int x, int y, int notches, Modifiers m) {
  guarded([&] { do_wheel(h, x, y, notches, m); });
}
void request_close(Handle frame) { queue_injection([=] { do_close(frame); }); }

void override_screens(const std::vector<ScreenInfo>& table) {
  TestingState& ts = testing_state();
  ts.screens_overridden = true;
  ts.screen_table = table;
}

void clear_screen_override() {
  TestingState& ts = testing_state();
  ts.screens_overridden = false;
  ts.screen_table.clear();
}

bool timer_running(Handle h, int id) {
  QWidget* w = resolve_any(h);
  if (const auto* frame = dynamic_cast<FrameWidget*>(w)) return frame->timers.running(id);
  if (const auto* client = dynamic_cast<ClientWidget*>(w)) return client->timers.running(id);
  if (const auto* bar = dynamic_cast<StatusBarWidget*>(w)) return bar->timers.running(id);
  return false;
}

int beep_count() { return testing_state().beeps; }
void reset_beep_count() {
  testing_state().beeps = 0;
  testing_state().beeps_by_kind.clear();
  testing_state().plain_bells = 0;
}
void set_sound_player(SoundPlayer player) { testing_state().sound_player = std::move(player); }
int plain_bell_count() { return testing_state().plain_bells; }
int beep_count(int kind) {
  const auto& by_kind = testing_state().beeps_by_kind;
  const auto it = by_kind.find(kind);
  return it != by_kind.end() ? it->second : 0;
}
namespace {

struct LibraryWarnings {
  QtMessageHandler before = nullptr;
  std::vector<std::string> kept;
};

LibraryWarnings& library_warnings() {
  static LibraryWarnings w;
  return w;
}

void keep_warning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  LibraryWarnings& w = library_warnings();
  if (type == QtWarningMsg || type == QtCriticalMsg) w.kept.push_back(message.toStdString());
  if (w.before != nullptr) w.before(type, context, message);
}

}  // namespace

void keep_library_warnings() {
  static const bool installed = [] {
    library_warnings().before = qInstallMessageHandler(keep_warning);
    return true;
  }();
  (void)installed;
}

std::vector<std::string> kept_library_warnings() { return std::exchange(library_warnings().kept, {}); }

void pin_locale_paper(int code) { testing_state().pinned_paper = code < 0 ? -1 : code; }

bool grab_to_png(Handle h, const std::string& path) {
  bool ok = false;
  guarded([&] {
    const QString file = QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size()));
    if (auto* c = static_cast<ClientWidget*>(resolve(h, HandleKind::client))) {
      ok = detail::surface_image(c->surface).save(file, "PNG");
    } else if (QWidget* w = resolve_any(h)) {
      ok = w->grab().save(file, "PNG");
    }
  });
  return ok;
}

bool write_png(const std::string& path, int width, int height, const std::vector<int>& pixels) {
  if (width < 1 || height < 1 || pixels.size() < static_cast<std::size_t>(width) * height) return false;
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int v = pixels[static_cast<std::size_t>(y) * width + x];
      image.setPixel(x, y, qRgb(v & 0xff, (v >> 8) & 0xff, (v >> 16) & 0xff));
    }
  }
  return image.save(QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size())), "PNG");
}

bool read_png(const std::string& path, int& width, int& height, std::vector<int>& pixels) {
  const QImage image(QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size())));
  width = image.width();
  height = image.height();
  pixels.clear();
  if (image.isNull()) return false;
  pixels.reserve(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const QRgb c = image.pixel(x, y);
      pixels.push_back(qRed(c) + 256 * qGreen(c) + 65536 * qBlue(c));
    }
  }
  return true;
}

namespace {

// The colour of one pixel of a control's own pixels (a scrolling control's: its viewport's),
// read from the image read gives of that widget; -1 outside it or for a stale handle.
int pixel_colour(Handle h, int x, int y, const std::function<QImage(QWidget*)>& read) {
  int colour = -1;
  guarded([&] {
    QWidget* w = resolve_any(h);
    if (w == nullptr) return;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) w = area->viewport();
    const QImage image = read(w);
    const qreal ratio = image.devicePixelRatio();
    const QPoint at(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
    if (image.isNull() || !image.rect().contains(at)) return;
    colour = from_qcolor(image.pixelColor(at));
  });
  return colour;
}

}  // namespace

int grab_colour(Handle h, int x, int y) {
  return pixel_colour(h, x, y, [](QWidget* w) { return w->grab().toImage(); });
}

int shown_colour(Handle h, int x, int y) {
  // What the window holds: its screen's copy of the widget's rectangle.
  return pixel_colour(h, x, y, [](QWidget* w) -> QImage {
    QWidget* top = w->window();
    QScreen* screen = top->screen();
    if (screen == nullptr) return QImage();
    const QPoint at = w->mapTo(top, QPoint(0, 0));
    return screen->grabWindow(top->winId(), at.x(), at.y(), w->width(), w->height()).toImage();
  });
}

namespace {

// The widget whole in its window and on top there: its corners and middle show it (or a part
// of it), not a sibling laid over it nor nothing.
bool widget_in_sight(QWidget* w) {
  if (w == nullptr || !w->isVisible()) return false;
  QWidget* top = w->window();
  const QRect r(w->mapTo(top, QPoint(0, 0)), w->size());
  if (!top->rect().contains(r)) return false;
  const QPoint points[] = {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight(), r.center()};
  for (const QPoint& p : points) {
    QWidget* at = top->childAt(p);
    if (at != w && (at == nullptr || !w->isAncestorOf(at))) return false;
  }
  return true;
}

}  // namespace

bool in_sight(Handle h) {
  bool seen = false;
  guarded([&] { seen = widget_in_sight(resolve_any(h)); });
  return seen;
}

bool focus_in_sight() {
  bool seen = false;
  guarded([&] { seen = widget_in_sight(QApplication::focusWidget()); });
  return seen;
}

void arm_watchdog(int limit_ms, WatchdogHandler on_fire) {
  TestingState& ts = testing_state();
  ts.watchdog_limit_ms = limit_ms > 0 ? limit_ms : 0;
  ts.watchdog_handler = on_fire;
  ts.wait_started_ms = -1;
}

int watchdog_fire_count() { return testing_state().watchdog_fires; }

}  // namespace platform::testing
