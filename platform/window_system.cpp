// The window-system interface on Qt 6 Widgets: application, pump, handles, frames, status
// bars, backing images, timers, screens and the odds and ends.

#include "platform/window_system.h"

#include <QApplication>
#include <QCursor>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QScreen>
#include <QStyleHints>
#include <QTimer>
#include <QWindow>

#include <langinfo.h>
#include <locale.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "desktop_sound.h"
#include "internal.h"
#include "testing_state.h"

namespace platform {
namespace detail {
namespace {

// One entry of the handle table. A handle packs the slot's generation into its upper 32 bits and
// its one-based table index into its lower 32, so a handle kept after its slot was reused is told
// apart by a generation that no longer matches.
struct Slot {
  // QPointer turns null by itself when the widget is deleted, so a handle resolves to nothing
  // after Qt has deleted the widget, for instance along with its parent, even if no one
  // unregistered it.
  QPointer<QWidget> widget;
  // Raised by each register_handle on this slot and left as it is by unregister_handle.
  std::uint32_t generation = 0;
  HandleKind kind = HandleKind::none;
};

// Built at first use. register_handle may grow the vector and so move its entries: a Slot pointer
// or reference must not be kept across a registration.
std::vector<Slot>& slot_table() {
  static std::vector<Slot> table;
  return table;
}
// Holds one-based indices, as the handles do. The one freed last is reused first.
std::vector<std::uint32_t>& free_slots() {
  static std::vector<std::uint32_t> list;
  return list;
}

// Finds the live slot behind a handle, or null. The handle 0x0000000200000003, for example, means
// index 3 and generation 2: entry 2 of the vector must still be at generation 2, be registered and
// have a living widget.
Slot* slot_of(Handle h) {
  const auto v = static_cast<std::uint64_t>(h);
  const std::uint32_t index = static_cast<std::uint32_t>(v & 0xffffffffu);
  const std::uint32_t generation = static_cast<std::uint32_t>(v >> 32);
  if (index == 0 || index > slot_table().size()) return nullptr;
  Slot& s = slot_table()[index - 1];
  if (s.generation != generation || s.kind == HandleKind::none || s.widget.isNull()) return nullptr;
  return &s;
}

MessageSink g_sink = nullptr;
// How many pumps and NestedLoopScope objects are active at the moment; deliver copies it into each
// message.
int g_depth = 0;

}  // namespace

// Gives the widget a slot, a freed one before a new one. The first use of slot 1 yields
// 0x0000000100000001; after that is unregistered and the slot taken again, the handle is
// 0x0000000200000001 and the earlier one no longer resolves.
Handle register_handle(QWidget* widget, HandleKind kind) {
  std::uint32_t index;
  if (!free_slots().empty()) {
    index = free_slots().back();
    free_slots().pop_back();
  } else {
    slot_table().push_back(Slot{});
    index = static_cast<std::uint32_t>(slot_table().size());
  }
  Slot& s = slot_table()[index - 1];
  ++s.generation;  // never 0, so Handle::none is never produced
  s.widget = widget;
  s.kind = kind;
  return static_cast<Handle>((static_cast<std::uint64_t>(s.generation) << 32) | index);
}

// Retires a handle without touching the widget. Unlike slot_of it accepts a slot whose widget is
// already gone, so such a slot can still be given back.
void unregister_handle(Handle h) {
  const auto v = static_cast<std::uint64_t>(h);
  const std::uint32_t index = static_cast<std::uint32_t>(v & 0xffffffffu);
  if (index == 0 || index > slot_table().size()) return;
  Slot& s = slot_table()[index - 1];
  // A second call for the same handle stops here, which keeps an index from entering free_slots
  // twice and being handed to two widgets.
  if (s.generation != static_cast<std::uint32_t>(v >> 32) || s.kind == HandleKind::none) return;
  s.widget = nullptr;
  s.kind = HandleKind::none;
  free_slots().push_back(index);
}

QWidget* resolve_any(Handle h) {
  Slot* s = slot_of(h);
  return s != nullptr ? s->widget.data() : nullptr;
}

Handle handle_of_widget(const QWidget* widget) {
  // Slots that are retired or whose widget has died hold a null pointer too, so a null argument is
  // turned away before any comparison.
  if (widget == nullptr) return Handle::none;
  const std::vector<Slot>& table = slot_table();
  for (std::size_t i = 0; i < table.size(); ++i) {
    const Slot& s = table[i];
    if (s.kind == HandleKind::none || s.widget.data() != widget) continue;
    // The loop counts from 0 and handles count from 1.
    return static_cast<Handle>((static_cast<std::uint64_t>(s.generation) << 32) | (i + 1));
  }
  return Handle::none;
}

// Stricter than resolve_any: the slot must also be of the given kind. Callers cast the result to
// the concrete class on the strength of that check.
QWidget* resolve(Handle h, HandleKind kind) {
  Slot* s = slot_of(h);
  return s != nullptr && s->kind == kind ? s->widget.data() : nullptr;
}

// Leads from a frame, its client or its status bar to the frame itself; dialogs and controls give
// null. Functions built on it, such as set_title or frame_state, therefore also take the handle of
// a client or a status bar.
FrameWidget* frame_widget(Handle h) {
  Slot* s = slot_of(h);
  if (s == nullptr) return nullptr;
  switch (s->kind) {
    case HandleKind::frame: return static_cast<FrameWidget*>(s->widget.data());
    // The kind recorded at registration is what makes these static casts valid, so a widget must
    // be registered under the kind of its real class.
    case HandleKind::client: return static_cast<ClientWidget*>(s->widget.data())->frame;
    case HandleKind::status_bar: return static_cast<StatusBarWidget*>(s->widget.data())->frame;
    case HandleKind::none:
    case HandleKind::dialog:
    case HandleKind::control: break;
  }
  return nullptr;
}

// Goes from a frame down to its client, but not sideways: the handle of a status bar gives null.
ClientWidget* client_widget(Handle h) {
  Slot* s = slot_of(h);
  if (s == nullptr) return nullptr;
  if (s->kind == HandleKind::client) return static_cast<ClientWidget*>(s->widget.data());
  if (s->kind == HandleKind::frame) return static_cast<FrameWidget*>(s->widget.data())->client;
  return nullptr;
}

StatusBarWidget* status_bar_widget(Handle h) {
  Slot* s = slot_of(h);
  if (s == nullptr) return nullptr;
  if (s->kind == HandleKind::status_bar) return static_cast<StatusBarWidget*>(s->widget.data());
  if (s->kind == HandleKind::frame) return static_cast<FrameWidget*>(s->widget.data())->status_bar;
  return nullptr;
}

// Returns a reference, so the caller can change the nesting count as well as read it.
int& depth_counter() { return g_depth; }

void deliver(Message& message) {
  // A window destroyed while its input was being dispatched says nothing more.
  if (message.target == Handle::none) return;
  // Time and depth are filled in here and overwrite whatever the caller had put there, which keeps
  // all messages on the one clock of now_ms.
  message.time_ms = now_ms();
  message.depth = g_depth;
  // Counted whether or not a sink is set.
  testing_state().note_message();
  if (g_sink != nullptr) {
    // Qt does not support exceptions thrown through its event handling, so one that leaves the
    // sink ends here; the message counts as delivered.
    try {
      g_sink(message);
    } catch (...) {
    }
  }
}

}  // namespace detail

using namespace detail;

// Answers none for a stale handle, an index out of range or a dead widget. A retired slot needs no
// test of its own, because unregister_handle has set its widget to null.
HandleKind handle_kind(Handle h) {
  Slot* s = nullptr;
  {
    const auto v = static_cast<std::uint64_t>(h);
    const std::uint32_t index = static_cast<std::uint32_t>(v & 0xffffffffu);
    if (index == 0 || index > slot_table().size()) return HandleKind::none;
    s = &slot_table()[index - 1];
    if (s->generation != static_cast<std::uint32_t>(v >> 32) || s->widget.isNull())
      return HandleKind::none;
  }
  return s->kind;
}

// ---- application and pump -----------------------------------------------------------------

namespace {

// QApplication keeps using the argc and argv it was given for as long as it lives. The strings,
// the pointer array and the count therefore have static storage instead of living in
// start_application.
std::vector<std::string>& kept_arguments() {
  static std::vector<std::string> args;
  return args;
}
std::vector<char*>& kept_argv() {
  static std::vector<char*> argv;
  return argv;
}
// Passed to QApplication by reference; Qt lowers it when it takes out options that it recognises.
int g_argc = 0;

// A variable set to the empty string counts as not set.
bool env_set(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && v[0] != '\0';
}

// The platform plugin Qt would pick: a -platform argument, else QT_QPA_PLATFORM, else empty
// (Qt's own choice, xcb on an X11 or Wayland desktop).
std::string chosen_platform(int argc, const char* const* argv) {
  // Skips the program name and stops one short of the end, because the option needs a value after
  // it. A trailing -platform without one falls through to the environment variable.
  for (int i = 1; i + 1 < argc; ++i) {
    if (argv[i] != nullptr && (std::strcmp(argv[i], "-platform") == 0 ||
                               std::strcmp(argv[i], "--platform") == 0))
      return argv[i + 1] != nullptr ? argv[i + 1] : "";
  }
  const char* env = std::getenv("QT_QPA_PLATFORM");
  return env != nullptr ? env : "";
}

}  // namespace

// Returns an empty string when a window could be opened, otherwise a text for the user. It has to
// be asked before QApplication is constructed, since Qt aborts the process when it cannot start a
// platform plugin.
std::string display_problem(int argc, const char* const* argv) {
  const std::string plugin = chosen_platform(argc, argv);
  // Options may follow the plugin's name after a colon: "offscreen:abc" gives "offscreen". Without
  // a colon, find returns npos and substr keeps the whole text.
  const std::string name = plugin.substr(0, plugin.find(':'));
  const bool display_needed = name.empty() || name == "xcb";
  // With no plugin named, either kind of display will do; with xcb named, only DISPLAY counts.
  // Other names, such as offscreen, pass this test without a display.
  const bool have_display = env_set("DISPLAY") || (name.empty() && env_set("WAYLAND_DISPLAY"));
  if (display_needed && !have_display) {
    return "No display to open windows on: DISPLAY is not set. Run under an X server, or set "
           "QT_QPA_PLATFORM=offscreen to run without one.";
  }
  if (name == "wayland" && !env_set("WAYLAND_DISPLAY")) {
    return "No display to open windows on: WAYLAND_DISPLAY is not set. Run under a Wayland "
           "compositor, or set QT_QPA_PLATFORM=offscreen to run without one.";
  }
  return {};
}

// Creates the one QApplication and returns an empty string, or returns the text of display_problem
// and creates nothing. Once an application exists, further calls succeed at once and ignore their
// arguments.
std::string start_application(int argc, const char* const* argv) {
  if (QApplication::instance() != nullptr) return {};
  std::string problem = display_problem(argc, argv);
  if (!problem.empty()) return problem;
  auto& args = kept_arguments();
  args.clear();
  // A null argument becomes an empty string, so positions and count stay the same.
  for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] != nullptr ? argv[i] : "");
  if (args.empty()) args.emplace_back("fundara");
  auto& v = kept_argv();
  v.clear();
  // Pointers are taken only after the last string is in place: adding another could reallocate the
  // vector and leave the earlier pointers dangling.
  for (auto& a : args) v.push_back(a.data());
  // The closing null that argv has by convention; g_argc does not count it.
  v.push_back(nullptr);
  g_argc = static_cast<int>(args.size());
  auto* app = new QApplication(g_argc, v.data());  // lives until the process ends
  app->setQuitOnLastWindowClosed(false);
  (void)apply_caret_setting();
  input_hold_application_started();
  return {};
}

bool application_started() { return QApplication::instance() != nullptr; }

// Tells whether the text caret stands still; a flash time of 0 is Qt's way of saying that it does
// not blink. Without the environment variable the desktop's own setting decides, and without an
// application the answer is false.
bool apply_caret_setting() {
  if (QApplication::instance() == nullptr) return false;
  if (env_set("FUNDARA_STEADY_CARET")) QApplication::setCursorFlashTime(0);
  return QApplication::cursorFlashTime() <= 0;
}

// Destroys the frames still alive but leaves the application object in place.
void shutdown_application() {
  if (QApplication::instance() == nullptr) return;
  // Unregistering a handle changes its slot in place and never resizes slot_table, so the loop can
  // go on while frames give up their handles.
  for (Slot& s : slot_table()) {
    if (s.kind != HandleKind::frame || s.widget.isNull()) continue;
    destroy_frame(static_cast<FrameWidget*>(s.widget.data())->handle);
  }
  // destroy_frame only schedules the deletion with deleteLater. The null receiver means any
  // object, so this carries out what is waiting without handling other posted events.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs one round of event handling. With wait it blocks until there is something to handle;
// without, it deals with what is pending and returns.
void pump(bool wait) {
  if (QApplication::instance() == nullptr) return;
  TestingState& ts = testing_state();
  QTimer* wake = nullptr;
  // The two testing hooks belong together round a wait: the timer the first one returns is handed
  // back to the second.
  if (wait) wake = ts.before_waiting_pump();
  // The count covers the deferred deletions too, so a message sent while a widget is being
  // destroyed still carries the depth of this pump. A pump called by the sink from within the
  // outermost one delivers at depth 2.
  ++g_depth;
  QCoreApplication::processEvents(wait ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
  // Outside an exec() loop nothing else deletes what deleteLater() left.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  --g_depth;
  if (wait) ts.after_waiting_pump(wake);
}

int dispatch_depth() { return g_depth; }
// For code that runs an event loop without going through pump. As the destructor lowers the count
// again, it stays balanced also when the scope is left by an exception.
NestedLoopScope::NestedLoopScope() { ++g_depth; }
NestedLoopScope::~NestedLoopScope() { --g_depth; }

// The monotonic clock does not jump when the wall clock is set, so the differences between two
// readings can be relied on, but a single value is no time of day. 12 s and 345678901 ns give
// 12345.
std::int64_t now_ms() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// There is one sink at a time and a new one replaces it. With null, deliver still counts messages
// but passes them to no one.
void set_message_sink(MessageSink sink) { g_sink = sink; }

// ---- screens ------------------------------------------------------------------------------

namespace {
Rect to_rect(const QRect& r) { return Rect{r.x(), r.y(), r.width(), r.height()}; }
QRect to_qrect(const Rect& r) { return QRect(r.x, r.y, r.width, r.height); }
}  // namespace

// The result holds at least one screen, and each one in it has an area. A table pinned by a test
// takes the place of Qt's list, but goes through the same filter and fallback.
std::vector<ScreenInfo> screens() {
  std::vector<ScreenInfo> table;
  TestingState& ts = testing_state();
  if (ts.screens_overridden) {
    table = ts.screen_table;
  } else if (QGuiApplication::instance() != nullptr) {
    QList<QScreen*> list = QGuiApplication::screens();
    QScreen* primary = QGuiApplication::primaryScreen();
    // Puts the primary screen first and keeps the order of the rest: with B as the primary, A, B,
    // C becomes B, A, C.
    if (primary != nullptr) {
      list.removeAll(primary);
      list.prepend(primary);
    }
    for (QScreen* s : list) {
      ScreenInfo info;
      info.geometry = to_rect(s->geometry());
      info.available = to_rect(s->availableGeometry());
      info.dpi_x = s->logicalDotsPerInchX();
      info.dpi_y = s->logicalDotsPerInchY();
      // Qt gives the physical size in fractions of a millimetre, so it is rounded rather than cut
      // off.
      info.width_mm = static_cast<int>(std::lround(s->physicalSize().width()));
      info.height_mm = static_cast<int>(std::lround(s->physicalSize().height()));
      info.depth = s->depth();
      table.push_back(info);
    }
  }
  // A screen without area is no place for a window.
  std::erase_if(table, [](const ScreenInfo& s) {
    return s.geometry.width < 1 || s.geometry.height < 1;
  });
  // The millimetres agree with 96 dots per inch: 1024 / 96 * 25.4 is about 271, and 768 / 96 *
  // 25.4 about 203.
  if (table.empty()) {
    ScreenInfo fallback;
    fallback.geometry = Rect{0, 0, 1024, 768};
    fallback.available = fallback.geometry;
    fallback.width_mm = 271;
    fallback.height_mm = 203;
    table.push_back(fallback);
  }
  return table;
}

// Takes a client's handle or its frame's. An unknown handle gives the point back unchanged, which
// the caller cannot tell from a real result.
Point client_to_screen(Handle h, Point p) {
  QWidget* w = client_widget(h);
  if (w == nullptr) return p;
  const QPoint g = w->mapToGlobal(QPoint(p.x, p.y));
  return Point{g.x(), g.y()};
}

Point screen_to_client(Handle h, Point p) {
  QWidget* w = client_widget(h);
  if (w == nullptr) return p;
  const QPoint l = w->mapFromGlobal(QPoint(p.x, p.y));
  return Point{l.x(), l.y()};
}

Point cursor_position() {
  if (QGuiApplication::instance() == nullptr) return {};
  const QPoint p = QCursor::pos();
  return Point{p.x(), p.y()};
}

// ---- frames -------------------------------------------------------------------------------

Handle create_frame(const FrameOptions& options) {
  // Qt aborts when a widget is constructed before the application object, so none is tried.
  if (QApplication::instance() == nullptr) return Handle::none;
  Handle result = Handle::none;
  guarded([&] {
    auto* frame = new FrameWidget(options);
    // The handle has to be set by the time the constructor returns; nothing here registers one.
    result = frame->handle;
    switch (options.show) {
      case InitialShow::shown: frame->show(); break;
      case InitialShow::maximised: frame->showMaximized(); break;
      case InitialShow::hidden: break;
    }
  });
  return result;
}

// Works only with the frame's own handle. Given that of a client or a status bar, it does nothing,
// because it uses resolve and not frame_widget.
void destroy_frame(Handle frame) {
  FrameWidget* f = static_cast<FrameWidget*>(resolve(frame, HandleKind::frame));
  if (f == nullptr) return;
  // The handles are given up before hide(), ahead of the events that hiding sets off.
  f->release_handles();
  f->hide();
  // The sink may destroy a frame from inside one of its own callbacks; the widget goes once
  // control is back in the pump.
  f->deleteLater();
}

Handle frame_client(Handle frame) {
  auto* f = static_cast<FrameWidget*>(resolve(frame, HandleKind::frame));
  return f != nullptr && f->client != nullptr ? f->client->handle : Handle::none;
}

Handle frame_status_bar(Handle frame) {
  auto* f = static_cast<FrameWidget*>(resolve(frame, HandleKind::frame));
  // A frame may have no status bar; that gives Handle::none, as does an unknown handle.
  return f != nullptr && f->status_bar != nullptr ? f->status_bar->handle : Handle::none;
}

Handle frame_of(Handle h) {
  FrameWidget* f = frame_widget(h);
  return f != nullptr ? f->handle : Handle::none;
}

void set_title(Handle frame, std::string_view text) {
  if (FrameWidget* f = frame_widget(frame)) f->setWindowTitle(from_latin1(text));
}

std::string title(Handle frame) {
  FrameWidget* f = frame_widget(frame);
  return f != nullptr ? to_latin1(f->windowTitle()) : std::string();
}

namespace {

// Where a test stands in for a window manager that frames a window only after it shows
// (pin_late_frame_decorations): the decorations it has given the frame so far, none before it
// framed it; absent where it stands for no window manager of the frame's.
std::optional<Margins> late_decorations(const FrameWidget* f) {
  const TestingState& pins = testing_state();
  if (!pins.late_decorations || !f->isWindow()) return std::nullopt;
  return pins.late_framed.count(f->handle) != 0 ? *pins.late_decorations : Margins{};
}

}  // namespace

// Answers the outer corner, decorations included, which is what pos() means for a window.
Point frame_position(Handle frame) {
  FrameWidget* f = frame_widget(frame);
  if (f == nullptr) return {};
  if (const std::optional<Margins> late = late_decorations(f)) {
    const QPoint client = f->geometry().topLeft();
    // geometry() starts inside the decorations. With margins of 4 on the left and 20 on top and
    // the inside at 104, 120, the answer is 100, 100; before the frame was framed the margins are
    // zero and it is 104, 120.
    return Point{client.x() - late->left, client.y() - late->top};
  }
  const QPoint p = f->pos();
  return Point{p.x(), p.y()};
}

void move_frame(Handle frame, int x, int y) {
  FrameWidget* f = frame_widget(frame);
  if (f == nullptr) return;
  if (const std::optional<Margins> late = late_decorations(f)) {
    // The client where the late window manager's frame (or none yet) round it stands at x, y,
    // whatever decorations the offscreen platform reckons of its own.
    const QPoint own = f->geometry().topLeft() - f->pos();
    // move() adds the platform's own offset again, so it is taken off first. To stand at 100, 100
    // with late margins of 4 and 20, the inside must be at 104, 120; if the platform reckons 2, 2,
    // move() is given 102, 118.
    f->move(QPoint(x + late->left, y + late->top) - own);
    return;
  }
  f->move(x, y);
}

// The size inside the decorations, which still includes the frame's chrome; client_size gives the
// client alone.
Point frame_inner_size(Handle frame) {
  FrameWidget* f = frame_widget(frame);
  return f != nullptr ? Point{f->width(), f->height()} : Point{};
}

// Margins pinned by a test come first, then those of the simulated late window manager, and only
// then what Qt measures. Both kinds of test margins apply only to a frame that is a window of its
// own.
Margins frame_decorations(Handle frame) {
  FrameWidget* f = frame_widget(frame);
  if (f == nullptr) return {};
  if (const std::optional<Margins>& pinned = testing_state().decorations; pinned && f->isWindow())
    return *pinned;
  if (const std::optional<Margins> late = late_decorations(f)) return *late;
  const QRect outer = f->frameGeometry();
  const QRect inner = f->geometry();
  Margins m;
  m.left = std::max(0, inner.left() - outer.left());
  m.top = std::max(0, inner.top() - outer.top());
  // QRect::right() is x + width - 1, but the 1 cancels out between the two rectangles. An outer x
  // of 100 with width 408 and an inner x of 104 with width 400 give 507 - 503, so 4.
  m.right = std::max(0, outer.right() - inner.right());
  m.bottom = std::max(0, outer.bottom() - inner.bottom());
  return m;
}

Point client_size(Handle h) {
  ClientWidget* c = client_widget(h);
  return c != nullptr ? Point{c->width(), c->height()} : Point{};
}

void set_client_size(Handle frame, int width, int height) {
  FrameWidget* f = frame_widget(frame);
  if (f == nullptr) return;
  // The size asked for is the client's, and the frame has to be larger than that by its chrome.
  const QSize inner = QSize(clamp_side(width), clamp_side(height)) + f->chrome();
  // A frame that is not sizable has equal minimum and maximum sizes, and resize() would be held to
  // the old ones. The limits have to move first.
  if (!f->sizable) f->setFixedSize(inner);
  f->resize(inner);
}

Rect client_screen_rect(Handle h) {
  ClientWidget* c = client_widget(h);
  if (c == nullptr) return {};
  const QPoint g = c->mapToGlobal(QPoint(0, 0));
  return Rect{g.x(), g.y(), c->width(), c->height()};
}

// Mixes two measures: the position is the outer corner, the size is that of the client. An inside
// at 104, 120 of 400 by 320, with margins of 4 and 20 and a chrome of 0 by 20, gives 100, 100,
// 400, 300. set_normal_placement takes the same form.
Rect normal_placement(Handle frame) {
  FrameWidget* f = frame_widget(frame);
  if (f == nullptr) return {};
  // A placement set while the frame was minimised or maximised has not reached the window yet, so
  // it goes before Qt's normal geometry. That one can be empty, for example for a widget that is
  // not a window; then the present geometry serves.
  QRect r = f->pending_normal.isValid() ? f->pending_normal : f->normalGeometry();
  if (!r.isValid()) r = f->geometry();
  const Margins m = frame_decorations(frame);
  const QSize chrome = f->chrome();
  return Rect{r.x() - m.left, r.y() - m.top, std::max(0, r.width() - chrome.width()),
              std::max(0, r.height() - chrome.height())};
}

void set_normal_placement(Handle frame, const Rect& p) {
  FrameWidget* f = frame_widget(frame);
  if (f == nullptr) return;
  const Margins m = frame_decorations(frame);
  const QSize chrome = f->chrome();
  // The inside of the frame as geometry() would report it, in contrast to p, which has the outer
  // corner and the client's size.
  const QRect r(p.x + m.left, p.y + m.top, clamp_side(p.width) + chrome.width(),
                clamp_side(p.height) + chrome.height());
  // The window keeps its state and its present size here; the rectangle is only stored, and
  // normal_placement answers from it meanwhile.
  if (f->isMinimized() || f->isMaximized()) {
    f->pending_normal = r;
    return;
  }
  if (!f->sizable) f->setFixedSize(r.size());
  // move() takes a window's outer corner, hence p and not r, while resize() takes the inner size,
  // hence r.
  f->move(p.x, p.y);
  f->resize(r.size());
}

// The states are 0 minimised, 1 normal, 2 maximised and 3 hidden, the same numbers that
// set_frame_state takes. An unknown handle also answers 3.
int frame_state(Handle frame) {
  FrameWidget* f = frame_widget(frame);
  if (f == nullptr || !f->isVisible()) return 3;
  // Asked before isMaximized(), because a window minimised from its maximised state can carry both
  // states in Qt; it answers 0.
  if (f->isMinimized()) return 0;
  if (f->isMaximized()) return 2;
  return 1;
}

void set_frame_state(Handle frame, int state) {
  FrameWidget* f = frame_widget(frame);
  if (f == nullptr) return;
  switch (state) {
    case 0: f->showMinimized(); break;
    case 1: f->showNormal(); break;
    case 2: f->showMaximized(); break;
    case 3: f->hide(); break;
    default: break;
  }
}

void set_frame_sizing(Handle frame, bool sizable, bool maximise_box) {
  FrameWidget* f = frame_widget(frame);
  // A frame placed inside another widget is left as it is.
  if (f == nullptr || f->parentWidget() != nullptr) return;
  guarded([&] {
    f->sizable = sizable;
    if (sizable) {
      // Undoes setFixedSize, which had made the minimum and the maximum the same.
      f->setMinimumSize(0, 0);
      f->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
      // Freezes the frame at the size it has now.
      f->setFixedSize(f->size());
    }
    // Compared first, so that a call that changes nothing does not make the window flicker.
    if (f->windowFlags().testFlag(Qt::WindowMaximizeButtonHint) != maximise_box) {
      // Changing a window's flags hides it: it is shown again where it was.
      const bool shown = f->isVisible();
      f->setWindowFlag(Qt::WindowMaximizeButtonHint, maximise_box);
      if (shown) f->show();
    }
  });
}

void set_client_shown(Handle client, bool shown) {
  if (ClientWidget* c = client_widget(client)) c->setVisible(shown);
}

bool client_shown(Handle client) {
  const ClientWidget* c = client_widget(client);
  // isVisibleTo asks whether the client itself is hidden, whether or not its frame is on the
  // screen. isVisible() would answer false for a shown client in a hidden frame.
  return c != nullptr && c->isVisibleTo(c->parentWidget());
}

bool frame_sizable(Handle frame) {
  const FrameWidget* f = frame_widget(frame);
  return f != nullptr && f->sizable;
}

bool frame_has_maximise_box(Handle frame) {
  const FrameWidget* f = frame_widget(frame);
  return f != nullptr && f->windowFlags().testFlag(Qt::WindowMaximizeButtonHint);
}

void show_frame(Handle frame) {
  if (FrameWidget* f = frame_widget(frame)) f->show();
}
void hide_frame(Handle frame) {
  if (FrameWidget* f = frame_widget(frame)) f->hide();
}
bool is_visible(Handle frame) {
  FrameWidget* f = frame_widget(frame);
  return f != nullptr && f->isVisible();
}
void raise_frame(Handle frame) {
  if (FrameWidget* f = frame_widget(frame)) f->raise();
}
void activate_frame(Handle frame) {
  if (FrameWidget* f = frame_widget(frame)) f->activateWindow();
}
void focus_client(Handle h) {
  if (ClientWidget* c = client_widget(h)) c->setFocus(Qt::OtherFocusReason);
}

// Only a client that has the focus itself is found; focus in a dialog gives none.
Handle focused_client() {
  if (QApplication::instance() == nullptr) return Handle::none;
  for (Slot& s : slot_table()) {
    if (s.kind == HandleKind::client && !s.widget.isNull() && s.widget->hasFocus())
      return static_cast<ClientWidget*>(s.widget.data())->handle;
  }
  return Handle::none;
}

Handle active_frame() {
  if (QApplication::instance() == nullptr) return Handle::none;
  // This may be a dialog, or null when no window of the program is active. Neither matches below,
  // since only slots of living frames are compared.
  QWidget* w = QApplication::activeWindow();
  for (Slot& s : slot_table()) {
    if (s.kind == HandleKind::frame && !s.widget.isNull() && s.widget.data() == w)
      return static_cast<FrameWidget*>(w)->handle;
  }
  return Handle::none;
}

// ---- status bar ---------------------------------------------------------------------------

int status_bar_height(Handle bar) {
  StatusBarWidget* b = status_bar_widget(bar);
  return b != nullptr ? b->preferred_height() : 0;
}

void set_status_bar_parts(Handle bar, const int* right_edges, int count) {
  StatusBarWidget* b = status_bar_widget(bar);
  // A call with a bad count is dropped as a whole and the parts stay as they were.
  if (b == nullptr || right_edges == nullptr || count < 1 || count > 255) return;
  // Parts that remain keep their text and style: going from three to two loses only the third.
  b->parts.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const int edge = right_edges[i];
    // Any negative edge is stored as the one value -1.
    b->parts[static_cast<std::size_t>(i)].right = edge < 0 ? -1 : edge;
  }
  b->update();
}

int status_bar_part_count(Handle bar) {
  StatusBarWidget* b = status_bar_widget(bar);
  return b != nullptr ? static_cast<int>(b->parts.size()) : 0;
}

Rect status_bar_part_rect(Handle bar, int part) {
  StatusBarWidget* b = status_bar_widget(bar);
  if (b == nullptr) return {};
  // Callers number the parts from 1, part_rect and the vector from 0.
  const QRect r = b->part_rect(part - 1);
  return r.isValid() ? to_rect(r) : Rect{};
}

void set_status_bar_text(Handle bar, int part, std::string_view text, int style) {
  StatusBarWidget* b = status_bar_widget(bar);
  if (b == nullptr || part < 1 || part > static_cast<int>(b->parts.size())) return;
  auto& p = b->parts[static_cast<std::size_t>(part) - 1];
  p.text = from_latin1(text);
  // Only 0, 1 and 2 are kept as styles; anything else, such as 7, becomes 1.
  p.style = style == 0 || style == 2 ? style : 1;
  // Shown at once, also in the middle of a long computation that pumps nothing.
  const QRect r = b->part_rect(part - 1);
  // repaint() draws before it returns, where update() would wait for the next pump. In simple mode
  // the text is only stored.
  if (r.isValid() && b->isVisible() && !b->simple) b->repaint(r);
}

std::string status_bar_text(Handle bar, int part) {
  StatusBarWidget* b = status_bar_widget(bar);
  if (b == nullptr || part < 1 || part > static_cast<int>(b->parts.size())) return {};
  return to_latin1(b->parts[static_cast<std::size_t>(part) - 1].text);
}

int status_bar_part_width_for(Handle bar, std::string_view text, int style) {
  StatusBarWidget* b = status_bar_widget(bar);
  // Treats the style as set_status_bar_text does, so the width is measured for the style that
  // would be stored.
  return b != nullptr ? b->part_width_for(from_latin1(text), style == 0 || style == 2 ? style : 1) : 0;
}

bool status_bar_text_elided(Handle bar, int part) {
  StatusBarWidget* b = status_bar_widget(bar);
  if (b == nullptr || part < 1 || part > static_cast<int>(b->parts.size())) return false;
  const auto& p = b->parts[static_cast<std::size_t>(part) - 1];
  // Compares the text as it fits its part with the full text, tabs removed. Without that removal,
  // a text with a tab would count as elided even where there is room.
  return b->shown_text(StatusBarWidget::text_rect(b->part_rect(part - 1), p.style), p.text) !=
         StatusBarWidget::without_tabs(p.text);
}

// The parts keep their own texts while simple mode is on, so they are there again when it ends.
// Switching it off discards the simple text.
void set_status_bar_simple(Handle bar, bool on, std::string_view text) {
  StatusBarWidget* b = status_bar_widget(bar);
  if (b == nullptr) return;
  b->simple = on;
  b->simple_text = on ? from_latin1(text) : QString();
  if (b->isVisible()) b->repaint();
}

bool status_bar_is_simple(Handle bar) {
  StatusBarWidget* b = status_bar_widget(bar);
  return b != nullptr && b->simple;
}

std::string status_bar_simple_text(Handle bar) {
  StatusBarWidget* b = status_bar_widget(bar);
  return b != nullptr ? to_latin1(b->simple_text) : std::string();
}

// ---- backing image ------------------------------------------------------------------------

void fill_rect(Handle h, const Rect& r, int colour) {
  ClientWidget* c = client_widget(h);
  if (c == nullptr || r.width <= 0 || r.height <= 0) return;
  canvas_surface_fill(c->surface, QRect(r.x, r.y, r.width, r.height), to_qcolor(colour));
}

// Reads a colour back from the backing image, not from the screen. An unknown handle or a point
// outside the image gives -1.
int pixel(Handle h, int x, int y) {
  ClientWidget* c = client_widget(h);
  if (c == nullptr) return -1;
  const QImage& img = surface_image(c->surface);
  const double dpr = img.devicePixelRatio();
  // Coordinates are logical and the image is in device pixels: at a ratio of 1.5, x = 3 reads
  // column 4.
  const int px = static_cast<int>(std::floor(x * dpr));
  const int py = static_cast<int>(std::floor(y * dpr));
  if (x < 0 || y < 0 || px >= img.width() || py >= img.height()) return -1;
  return from_qcolor(img.pixelColor(px, py));
}

int background(Handle h) {
  ClientWidget* c = client_widget(h);
  return c != nullptr ? c->surface.background : -1;
}

// update() only asks for a repaint; Qt merges such requests and paints in a later round of events.
void refresh(Handle h) {
  if (ClientWidget* c = client_widget(h)) c->update();
}

void refresh(Handle h, const Rect& r) {
  if (ClientWidget* c = client_widget(h)) c->update(to_qrect(r));
}

// The pointer leads into the client widget itself and is valid only while that lives, so ask again
// after a pump instead of keeping it.
Surface* surface(Handle h) {
  ClientWidget* c = client_widget(h);
  return c != nullptr ? &c->surface : nullptr;
}

// ---- timers -------------------------------------------------------------------------------

bool start_timer(Handle h, int id, int interval_ms) {
  Slot* s = slot_of(h);
  if (s == nullptr) return false;
  // Each of the three widget classes has its own timers member, so the cast has to follow the
  // kind. Dialogs and controls have no timers here and the call returns false.
  switch (s->kind) {
    case HandleKind::frame: {
      auto* w = static_cast<FrameWidget*>(s->widget.data());
      return w->timers.start(w, id, interval_ms);
    }
    case HandleKind::client: {
      auto* w = static_cast<ClientWidget*>(s->widget.data());
      return w->timers.start(w, id, interval_ms);
    }
    case HandleKind::status_bar: {
      auto* w = static_cast<StatusBarWidget*>(s->widget.data());
      return w->timers.start(w, id, interval_ms);
    }
    case HandleKind::none:
    case HandleKind::dialog:
    case HandleKind::control: break;
  }
  return false;
}

void stop_timer(Handle h, int id) {
  Slot* s = slot_of(h);
  if (s == nullptr) return;
  // Takes the same kinds as start_timer; for others it does nothing.
  switch (s->kind) {
    case HandleKind::frame: {
      auto* w = static_cast<FrameWidget*>(s->widget.data());
      w->timers.stop(w, id);
      break;
    }
    case HandleKind::client: {
      auto* w = static_cast<ClientWidget*>(s->widget.data());
      w->timers.stop(w, id);
      break;
    }
    case HandleKind::status_bar: {
      auto* w = static_cast<StatusBarWidget*>(s->widget.data());
      w->timers.stop(w, id);
      break;
    }
    case HandleKind::none:
    case HandleKind::dialog:
    case HandleKind::control: break;
  }
}

// ---- odds and ends ------------------------------------------------------------------------

void beep() { beep(0); }

void beep(int kind) {
  TestingState& ts = testing_state();
  // Counted before the check for an application, so a test can see beeps that a program without
  // windows asked for.
  ++ts.beeps;
  ++ts.beeps_by_kind[kind];
  // Only a program with windows beeps; a test hears nothing unless it answers for the player.
  if (QApplication::instance() == nullptr) return;
  const std::string_view sound = detail::beep_sound_name(kind);
  bool played = false;
  // A test's player goes first, even with silent_beeps set. With silent_beeps alone the function
  // ends here, and no plain bell is counted.
  if (ts.sound_player) {
    played = ts.sound_player(sound);
  } else if (ts.silent_beeps) {
    return;
  } else {
    played = detail::play_desktop_sound(sound);
  }
  if (played) return;
  // No sound could play: the window system's bell.
  ++ts.plain_bells;
  // Reached with silent_beeps when a test's player answered false: the bell is counted but not
  // sounded.
  if (!ts.silent_beeps) QApplication::beep();
}

int system_colour(SystemColour role) {
  // Before the application exists, a default palette answers, so a colour comes back in any case.
  const QPalette pal = QGuiApplication::instance() != nullptr ? QGuiApplication::palette() : QPalette();
  QColor c;
  switch (role) {
    case SystemColour::window_text: c = pal.color(QPalette::Text); break;
    case SystemColour::window: c = pal.color(QPalette::Base); break;
    case SystemColour::button_text: c = pal.color(QPalette::ButtonText); break;
    case SystemColour::button_face: c = pal.color(QPalette::Button); break;
    case SystemColour::button_highlight: c = pal.color(QPalette::Light); break;
    case SystemColour::light_3d: c = pal.color(QPalette::Midlight); break;
    case SystemColour::shadow_3d: c = pal.color(QPalette::Dark); break;
    case SystemColour::dark_shadow_3d: c = pal.color(QPalette::Shadow); break;
    case SystemColour::highlight: c = pal.color(QPalette::Highlight); break;
    case SystemColour::highlight_text: c = pal.color(QPalette::HighlightedText); break;
    case SystemColour::menu_text: c = pal.color(QPalette::WindowText); break;
    case SystemColour::menu: c = pal.color(QPalette::Window); break;
    case SystemColour::menu_bar: c = pal.color(QPalette::Window); break;
    case SystemColour::info_text: c = pal.color(QPalette::ToolTipText); break;
    case SystemColour::info_background: c = pal.color(QPalette::ToolTipBase); break;
    // The one role taken from the palette's disabled group.
    case SystemColour::gray_text: c = pal.color(QPalette::Disabled, QPalette::Text); break;
  }
  return from_qcolor(c);
}

FontMetrics font_metrics(int kind, bool bold, bool italic, int width, int height) {
  FontMetrics out;
  // Fonts need the application object; without it the default metrics are returned.
  if (QGuiApplication::instance() == nullptr) return out;
  QFont font;
  switch (kind) {
    case 1: font = QFontDatabase::systemFont(QFontDatabase::FixedFont); break;
    case 2:
      font = QFont(QStringLiteral("Liberation Serif"));
      // The style hint tells Qt what sort of face to fall back on where the named family is not
      // installed.
      font.setStyleHint(QFont::Serif);
      break;
    case 3:
      font = QFont(QStringLiteral("Liberation Sans"));
      font.setStyleHint(QFont::SansSerif);
      break;
    case 4:
      font = QFont(QStringLiteral("Liberation Mono"));
      font.setStyleHint(QFont::TypeWriter);
      font.setFixedPitch(true);
      break;
    case 5:
    case 6:
      // No symbol faces here; their text is mapped to ordinary letters elsewhere.
      font = QFont(QStringLiteral("DejaVu Sans"));
      font.setStyleHint(QFont::SansSerif);
      break;
    default: font = QFontDatabase::systemFont(QFontDatabase::GeneralFont); break;
  }
  font.setWeight(bold ? QFont::Bold : QFont::Normal);
  font.setItalic(italic);
  if (height != 0) {
    // A positive height is the cell; take the em so that the cell comes out close to it.
    int em = height < 0 ? -height : height;
    // For a height of 20, a probe at 20 pixels that turns out 23 high gives an em of 20 * 20 / 23,
    // so 17. A height of -20 is taken as an em of 20 without a probe.
    if (height > 0) {
      font.setPixelSize(std::max(1, em));
      const QFontMetrics probe(font);
      if (probe.height() > 0) em = std::max(1, em * em / probe.height());
    }
    font.setPixelSize(std::max(1, std::min(em, 2000)));
  }
  // The stretch is a percentage of the natural width, so it is measured after size, weight and
  // slant are set. A natural average of 8 and a wanted width of 10 give 125.
  if (width > 0) {
    const QFontMetrics probe(font);
    const int natural = probe.averageCharWidth();
    if (natural > 0) font.setStretch(std::clamp(width * 100 / natural, 1, 4000));
  }
  const QFontMetrics fm(font);
  out.height = fm.height();
  out.average_width = fm.averageCharWidth();
  // QFontInfo names the family that was really matched, which may differ from the one asked for.
  out.family = to_latin1(QFontInfo(font).family());
  return out;
}

namespace {

// Matches sizes to within a millimetre on each side: 215 by 280 gives 1. Only upright sizes are
// listed, so 297 by 210 matches none and gets 9, the code also used for any unknown size.
int paper_code_from_size(int width_mm, int height_mm) {
  struct Paper {
    int w, h, code;
  };
  static constexpr Paper kPapers[] = {
      {216, 279, 1}, {279, 432, 3}, {216, 356, 5}, {184, 267, 7}, {297, 420, 8},
      {210, 297, 9}, {148, 210, 11}, {257, 364, 12}, {182, 257, 13}, {250, 353, 42},
  };
  for (const Paper& p : kPapers) {
    if (std::abs(p.w - width_mm) <= 1 && std::abs(p.h - height_mm) <= 1) return p.code;
  }
  return 9;
}

}  // namespace

int locale_paper_code() {
  const int pinned = testing_state().pinned_paper;
  // Zero counts as pinned too; only a negative value leaves the choice to the locale.
  if (pinned >= 0) return pinned;
  // The user's LC_PAPER, whatever the process-wide locale was set to.
  locale_t loc = newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(nullptr));
  if (loc == static_cast<locale_t>(nullptr)) return 9;
  // glibc answers these two items with a number in the pointer's place.
  const auto word = [&](nl_item item) {
    // The pointer is never followed: it goes through an integer of its own width and then keeps
    // the low 32 bits.
    return static_cast<int>(
        static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(nl_langinfo_l(item, loc))));
  };
  const int code = paper_code_from_size(word(_NL_PAPER_WIDTH), word(_NL_PAPER_HEIGHT));
  // Both items have been read by now; loc must not be used after this.
  freelocale(loc);
  return code;
}

// Both results are cleared first, so without an application the caller gets an empty face and 0
// points, not what the variables held before.
void desktop_font(int which, std::string& face, int& points) {
  face.clear();
  points = 0;
  if (QApplication::instance() == nullptr) return;
  // Menu font for 1, status bar font for 2, message box font for any other number.
  const char* widget_class = which == 1 ? "QMenu" : (which == 2 ? "QStatusBar" : "QMessageBox");
  const QFont font = QApplication::font(widget_class);
  face = to_latin1(QFontInfo(font).family());
  points = font.pointSize();
  // pointSize() is -1 for a font set in pixels.
  if (points <= 0 && font.pixelSize() > 0) {
    // A font given in pixels: points at the screen's vertical resolution.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
    // There are 72 points to the inch: 16 pixels at 96 dots per inch give 12, and 15 pixels give
    // 11, as the division drops the fraction.
    points = dpi > 0 ? static_cast<int>(font.pixelSize() * 72 / static_cast<int>(dpi)) : 0;
  }
}

int mouse_button_count() { return 3; }

int double_click_ms() {
  // Before the application exists there are no style hints to ask, so a fixed 500 ms stands in.
  if (QGuiApplication::instance() == nullptr) return 500;
  return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

}  // namespace platform

#include "platform/qt_bridge.h"

namespace platform::qt_bridge {
// Accepts a handle of any kind, dialogs and controls included, and gives null once it is stale.
// The widget may be deleted in a later pump, so the pointer is not one to keep.
QWidget* widget_of(Handle h) { return detail::resolve_any(h); }
}  // namespace platform::qt_bridge
