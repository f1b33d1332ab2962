// Frame size limits, the decorations to expect and what waits for them, cursors, the mouse
// position, composition, the lock keys and frozen views.

#include "platform/frames.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "internal.h"
#include "testing_state.h"
#include "platform/testing_frames.h"

namespace platform {
namespace {

using detail::guarded;

// Answers questions about windows and their surroundings and changes how they look: size limits,
// decorations, cursors, lock keys, composition and frozen views. Most functions turn a handle into
// a widget first and do nothing, or return a default, when there is none. What Qt does not tell is
// asked of the X server over Qt's own connection, unless a testing function has pinned the answer.
// A callback waiting for decorations is kept on its frame; a native event filter notices the
// property change and decorations_arrived runs the callback. A frozen view is an overlay child,
// found again by its object name.
constexpr const char* kCursorProperty = "fundara_cursor";
// Found by name: the class has no meta-object of its own to be found by.
constexpr const char* kFrozenViewName = "fundara_frozen_view";

// The widget a cursor or a frozen view belongs to: a client area for a frame or client
// handle, else the widget of the handle (dialog, control, status bar).
QWidget* view_widget(Handle h) {
  switch (handle_kind(h)) {
    case HandleKind::frame:
    case HandleKind::client:
      return detail::client_widget(h);
    case HandleKind::none:
      return nullptr;
    default:
      return detail::resolve_any(h);
  }
}

// The index is not checked here: callers must pass 0 to kCursorShapeCount - 1, as set_cursor does.
Qt::CursorShape qt_shape(int shape) {
  static constexpr Qt::CursorShape kShapes[kCursorShapeCount] = {
      Qt::ArrowCursor,     Qt::WaitCursor,       Qt::BusyCursor,      Qt::CrossCursor,
      Qt::IBeamCursor,     Qt::ForbiddenCursor,  Qt::SizeAllCursor,   Qt::SizeVerCursor,
      Qt::SizeHorCursor,   Qt::SizeBDiagCursor,  Qt::SizeFDiagCursor, Qt::UpArrowCursor,
      Qt::PointingHandCursor, Qt::WhatsThisCursor};
  return kShapes[shape];
}

// For this and the two pins below, -1 means not pinned, 0 off and 1 on. A pinned value is returned
// without asking the system.
int pinned_composition = -1;
int pinned_caps = -1;
int pinned_num = -1;

// The screen number of the X display name ("host:display.screen"), 0 when it names none.
int x11_screen_number() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr) return 0;
  const std::string_view name(display);
  const auto colon = name.rfind(':');
  // The search starts at the last colon because a host name may hold dots itself: "a.b:0.1" gives
  // screen 1 and "a.b:0" gives 0.
  const auto dot = name.find('.', colon == std::string_view::npos ? 0 : colon);
  if (dot == std::string_view::npos) return 0;
  int screen = 0;
  const auto [end, error] = std::from_chars(name.data() + dot + 1, name.data() + name.size(), screen);
  return error == std::errc() ? screen : 0;
}

// Whether a compositing manager owns the screen's composition selection.
bool x11_compositing_manager() {
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  // With no X connection to ask, composition is taken to be on, the same answer
  // desktop_composition_on gives for other platforms.
  if (x11 == nullptr || x11->connection() == nullptr) return true;
  xcb_connection_t* connection = x11->connection();
  std::string atom_name = "_NET_WM_CM_S";
  char digits[16];
  const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), x11_screen_number());
  // The selection is named per screen: screen 0 gives "_NET_WM_CM_S0". to_chars writes no
  // terminator, so its end pointer bounds the digits.
  atom_name.append(digits, end);
  // The 0 has the server create the atom if it is missing. Such a new selection has no owner,
  // which correctly reads as no compositor.
  const xcb_intern_atom_cookie_t atom_cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(atom_name.size()), atom_name.c_str());
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(connection, atom_cookie, nullptr);
  if (atom == nullptr) return false;
  // Replies are allocated by xcb and released with free(), so the value is copied out first.
  const xcb_atom_t selection = atom->atom;
  std::free(atom);
  xcb_get_selection_owner_reply_t* owner =
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
  if (owner == nullptr) return false;
  const bool owned = owner->owner != XCB_NONE;
  std::free(owner);
  return owned;
}

// Whether a window manager runs on the X server: one that follows the desktop's conventions
// names its check window on the root window.
bool x11_window_manager() {
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->connection() == nullptr) return true;
  xcb_connection_t* connection = x11->connection();
  constexpr std::string_view kCheck = "_NET_SUPPORTING_WM_CHECK";
  // The 1 asks for the atom only if it already exists. When no client has ever used the name the
  // server returns XCB_NONE, and no window manager has announced itself.
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(kCheck.size()), kCheck.data()), nullptr);
  if (atom == nullptr) return false;
  const xcb_atom_t check = atom->atom;
  std::free(atom);
  if (check == XCB_NONE) return false;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  // One unit of the value is enough, as just its presence counts. A property that is not set still
  // brings a reply, with length 0.
  xcb_get_property_reply_t* property = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
  if (property == nullptr) return false;
  const bool named = xcb_get_property_value_length(property) > 0;
  std::free(property);
  return named;
}

// The modifier bit Num Lock sets: the modifier whose keys include the Num_Lock key (Mod2 on
// most keyboards, and when the mapping says nothing).
std::uint16_t x11_num_lock_mask(xcb_connection_t* connection) {
  constexpr xcb_keysym_t kNumLock = 0xff7f;
  const xcb_setup_t* setup = xcb_get_setup(connection);
  const auto first = setup->min_keycode;
  // The range includes both ends: keycodes 8 to 255 make 248, which still fits the 8-bit count of
  // the request.
  const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
  xcb_get_keyboard_mapping_reply_t* keys =
      xcb_get_keyboard_mapping_reply(connection, xcb_get_keyboard_mapping(connection, first, count), nullptr);
  std::uint16_t mask = XCB_MOD_MASK_2;
  if (keys == nullptr) return mask;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(keys);
  const int per = keys->keysyms_per_keycode;
  const int total = xcb_get_keyboard_mapping_keysyms_length(keys);
  xcb_keycode_t num_lock = 0;
  for (int i = 0; i < total && per > 0; ++i) {
    if (syms[i] != kNumLock) continue;
    // The table holds a fixed number of symbols for each keycode in turn. With first 8 and 7
    // symbols per keycode, index 483 belongs to keycode 8 + 69 = 77. The loop's test of per keeps
    // this division from dividing by zero.
    num_lock = static_cast<xcb_keycode_t>(first + i / per);
    break;
  }
  std::free(keys);
  // Unused slots in the modifier table hold keycode 0, so searching it for 0 would match them and
  // yield a wrong bit.
  if (num_lock == 0) return mask;
  xcb_get_modifier_mapping_reply_t* modifiers =
      xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr);
  if (modifiers == nullptr) return mask;
  const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(modifiers);
  const int width = modifiers->keycodes_per_modifier;
  for (int modifier = 0; modifier < 8; ++modifier) {
    for (int k = 0; k < width; ++k) {
      // The table has one row of width keycodes per modifier, from Shift at 0 to Mod5 at 7. A hit
      // in row 4 gives 1 << 4, the Mod2 bit. If several rows hold the key, the last one counts.
      if (codes[modifier * width + k] == num_lock) mask = static_cast<std::uint16_t>(1U << modifier);
    }
  }
  std::free(modifiers);
  return mask;
}

// The lock keys from the modifier mask the core pointer query reports.
LockKeys x11_lock_keys() {
  LockKeys keys;
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->connection() == nullptr) return keys;
  xcb_connection_t* connection = x11->connection();
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  if (screen == nullptr) return keys;
  xcb_query_pointer_reply_t* pointer =
      xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr);
  if (pointer == nullptr) return keys;
  const std::uint16_t mask = pointer->mask;
  std::free(pointer);
  // Set once the server has answered; the returns above hand back the keys as constructed.
  keys.known = true;
  keys.caps = (mask & XCB_MOD_MASK_LOCK) != 0;
  // The Num Lock bit is looked up again on each call, so a changed keyboard mapping is followed at
  // the cost of extra round trips.
  keys.num = (mask & x11_num_lock_mask(connection)) != 0;
  return keys;
}

// The snapshot shown over a frozen view. It follows the view's size (what the snapshot does
// not cover shows the view's background) and stays above the windows inside the view.
class FrozenView final : public QWidget {
 public:
  // The view owns the overlay as its child, and the overlay filters the view's events to follow
  // its size and its new children.
  FrozenView(QWidget* view, QPixmap snapshot, QColor background)
      : QWidget(view), snapshot_(std::move(snapshot)), background_(background) {
    setObjectName(kFrozenViewName);
    // Mouse events pass through to what lies beneath, so freezing changes the picture and not the
    // input.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Lets Qt skip erasing the background, which holds because paintEvent fills the whole
    // rectangle first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(view->rect());
    view->installEventFilter(this);
    raise();
    show();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    guarded([&] {
      if (watched != parent()) return;
      if (e->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
      // A child added later is stacked above its siblings and would cover the snapshot.
      if (e->type() == QEvent::ChildAdded) raise();
    });
    return false;
  }
  void paintEvent(QPaintEvent*) override {
    guarded([&] {
      QPainter p(this);
      // Painted before the snapshot: if the view grows from 200 to 300 pixels wide, the added 100
      // show this colour.
      p.fillRect(rect(), background_);
      p.drawPixmap(QPoint(0, 0), snapshot_);
    });
  }

 private:
  QPixmap snapshot_;
  QColor background_;
};

FrozenView* frozen_view_of(QWidget* w) {
  if (w == nullptr) return nullptr;
  // The cast relies on no other child bearing this name. Searching direct children alone keeps a
  // frozen view nested deeper from being taken for this widget's own.
  return static_cast<FrozenView*>(w->findChild<QWidget*>(QLatin1String(kFrozenViewName), Qt::FindDirectChildrenOnly));
}

// Under X11 the window manager tells a frame's decorations by its window's _NET_FRAME_EXTENTS,
// set once it has framed the window. A frame waiting for them is checked when the property
// changes, once the window system has taken the notice in (the next turn of the loop).
class FrameExtentsWatch final : public QAbstractNativeEventFilter {
 public:
  explicit FrameExtentsWatch(xcb_atom_t extents) : extents_(extents) {}
  // Sees each native event of the application, so the cheap tests come first. It returns false
  // throughout, which leaves the event to Qt's normal handling.
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) override {
    if (type != QByteArrayLiteral("xcb_generic_event_t")) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit merely marks an event sent by another client, so it is masked off before
    // comparing.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* notice = static_cast<const xcb_property_notify_event_t*>(message);
    if (notice->atom != extents_) return false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* frame = dynamic_cast<detail::FrameWidget*>(w);
      // internalWinId() reads the window id without creating a native window, which winId() would
      // do.
      if (frame == nullptr || !frame->when_decorated || frame->internalWinId() != notice->window) continue;
      // With the frame as context, the call is dropped if the frame is destroyed before the next
      // turn. Several notices may queue several calls; after the first success the rest find no
      // callback.
      QTimer::singleShot(0, frame, [frame] { detail::decorations_arrived(frame); });
    }
    return false;
  }

 private:
  xcb_atom_t extents_;
};

// Installs the filter once. A failure leaves watching false, so the next waiting frame tries
// again.
void watch_frame_extents() {
  static bool watching = false;
  if (watching) return;
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->connection() == nullptr) return;
  constexpr std::string_view kExtents = "_NET_FRAME_EXTENTS";
  xcb_connection_t* connection = x11->connection();
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(kExtents.size()), kExtents.data()),
      nullptr);
  if (atom == nullptr) return;
  // Static because Qt does not take ownership of the filter, which must outlive this call. The
  // atom's value is copied in before the reply is freed.
  static FrameExtentsWatch watch(atom->atom);
  std::free(atom);
  qGuiApp->installNativeEventFilter(&watch);
  watching = true;
}

}  // namespace

void set_frame_size_limits(Handle frame, const SizeLimits& limits) {
  detail::FrameWidget* f = detail::frame_widget(frame);
  if (f == nullptr || !f->sizable || !f->isWindow()) return;
  guarded([&] {
    const auto side = [](int v) { return std::clamp(v, 0, kNoSizeLimit); };
    f->setMinimumSize(side(limits.minimum.x), side(limits.minimum.y));
    // A maximum below the minimum is raised to it: minimum 300 with maximum 200 gives 300. It is
    // stored rather than set directly because apply_maximum also weighs in the largest client
    // size.
    f->limit_maximum = QSize(std::max(side(limits.maximum.x), side(limits.minimum.x)),
                             std::max(side(limits.maximum.y), side(limits.minimum.y)));
    f->apply_maximum();
  });
}

namespace detail {

// Takes the smaller of the caller's limit and the largest client plus its chrome, but not less
// than the minimum. A limit of 1000x800, a client of 600x400 and chrome of 10x30 give 610x430; a
// minimum width of 640 makes that 640x430.
void FrameWidget::apply_maximum() {
  QSize most = limit_maximum;
  if (!largest_client.isEmpty()) {
    const QSize room = chrome();
    most = most.boundedTo(QSize(std::min(QWIDGETSIZE_MAX, largest_client.width() + room.width()),
                                std::min(QWIDGETSIZE_MAX, largest_client.height() + room.height())));
  }
  setMaximumSize(most.expandedTo(minimumSize()));
}

}  // namespace detail

// Reads the limits in force on the widget, so the maximum may be smaller than the one asked for
// when the largest client size restricts it.
SizeLimits frame_size_limits(Handle frame) {
  detail::FrameWidget* f = detail::frame_widget(frame);
  if (f == nullptr) return {};
  const QSize low = f->minimumSize();
  const QSize high = f->maximumSize();
  return SizeLimits{Point{low.width(), low.height()},
                    Point{std::min(high.width(), kNoSizeLimit), std::min(high.height(), kNoSizeLimit)}};
}

bool set_cursor(Handle h, const CursorSpec& cursor) {
  QWidget* w = view_widget(h);
  if (w == nullptr) return false;
  bool done = false;
  guarded([&] {
    // An image wins over the shape number. A size below 1 is refused and leaves the current cursor
    // in place.
    if (cursor.argb != nullptr) {
      if (cursor.width < 1 || cursor.height < 1) return;
      QImage image(cursor.width, cursor.height, QImage::Format_ARGB32);
      for (int y = 0; y < cursor.height; ++y) {
        // The source rows follow one another without gaps, so row y starts at y * width. Widening
        // before the multiplication keeps a large image from overflowing int.
        std::copy_n(cursor.argb + static_cast<std::size_t>(y) * static_cast<std::size_t>(cursor.width),
                    cursor.width, reinterpret_cast<std::uint32_t*>(image.scanLine(y)));
      }
      // The hot spot must lie inside the image: for a width of 32 it is held to 0 to 31.
      const int hot_x = std::clamp(cursor.hot_x, 0, cursor.width - 1);
      const int hot_y = std::clamp(cursor.hot_y, 0, cursor.height - 1);
      w->setCursor(QCursor(QPixmap::fromImage(image), hot_x, hot_y));
      // The property records what was set, since cursor_shape reads it back instead of asking the
      // widget's cursor.
      w->setProperty(kCursorProperty, kCursorImage);
      done = true;
      return;
    }
    if (cursor.shape == -1) {
      // Without a cursor of its own the widget shows its parent's again.
      w->unsetCursor();
      w->setProperty(kCursorProperty, QVariant());
      done = true;
      return;
    }
    if (cursor.shape < 0 || cursor.shape >= kCursorShapeCount) return;
    w->setCursor(qt_shape(cursor.shape));
    w->setProperty(kCursorProperty, cursor.shape);
    done = true;
  });
  return done;
}

// Gives -1 both for a handle without a widget and for a widget on which no cursor was set here.
int cursor_shape(Handle h) {
  const QWidget* w = view_widget(h);
  if (w == nullptr) return -1;
  const QVariant v = w->property(kCursorProperty);
  return v.isValid() ? v.toInt() : -1;
}

void clear_control_cursors(Handle dialog) {
  QWidget* d = detail::resolve(dialog, HandleKind::dialog);
  if (d == nullptr) return;
  guarded([&] {
    for (QWidget* w : d->findChildren<QWidget*>()) {
      // Child widgets that are not registered as controls, such as the inner parts of a composite
      // one, keep their cursors.
      if (handle_kind(detail::handle_of_widget(w)) != HandleKind::control) continue;
      w->unsetCursor();
      w->setProperty(kCursorProperty, QVariant());
    }
  });
}

void set_cursor_position(Point screen) {
  guarded([&] { QCursor::setPos(screen.x, screen.y); });
}

bool desktop_composition_on() {
  if (pinned_composition >= 0) return pinned_composition != 0;
  if (qGuiApp == nullptr) return true;
  // Wayland and the offscreen platform compose whatever happens; so, here, does anything
  // that is not X11.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return true;
  bool on = true;
  guarded([&] { on = x11_compositing_manager(); });
  return on;
}

LockKeys lock_keys() {
  LockKeys keys;
  if (pinned_caps >= 0 || pinned_num >= 0) {
    keys.known = true;
    keys.caps = pinned_caps > 0;
    keys.num = pinned_num > 0;
    return keys;
  }
  // Only X11 tells the lock keys' state; Wayland and the offscreen platform tell none.
  if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) return keys;
  guarded([&] { keys = x11_lock_keys(); });
  return keys;
}

// Goes from the surest source to the weakest: pinned margins, those measured on a visible frame,
// the pinned late expectation, then the style's metrics. Offscreen, or on X11 without a window
// manager, it skips the style and returns the margins as constructed.
Margins expected_frame_decorations() {
  const detail::TestingState& pins = detail::testing_state();
  if (pins.decorations) return *pins.decorations;
  Margins expected;
  if (qGuiApp == nullptr) return expected;
  guarded([&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      const auto* frame = dynamic_cast<const FrameWidget*>(w);
      if (frame == nullptr || !frame->isVisible()) continue;
      if (const Margins m = frame_decorations(frame->handle); m.any()) {
        expected = m;
        return;
      }
    }
    if (pins.late_decorations) {
      expected = pins.late_expected;
      return;
    }
    const QString name = QGuiApplication::platformName();
    if (name == QLatin1String("offscreen") || (name == QLatin1String("xcb") && !x11_window_manager())) return;
    const QStyle* style = QApplication::style();
    const int border = std::max(0, style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth));
    // The top takes the title bar and a border: border 4 and title height 24 give 4, 28, 4, 4 for
    // left, top, right and bottom.
    expected = Margins{border, std::max(0, style->pixelMetric(QStyle::PM_TitleBarHeight)) + border, border, border};
  });
  return expected;
}

// Takes the larger value side by side, so the result does not fall below kFrameAllowance on any
// side.
Margins dialog_frame_allowance() {
  const Margins expected = expected_frame_decorations();
  return Margins{std::max(expected.left, kFrameAllowance.left), std::max(expected.top, kFrameAllowance.top),
                 std::max(expected.right, kFrameAllowance.right), std::max(expected.bottom, kFrameAllowance.bottom)};
}

// The callback is dropped, not called, when the decorations are already known, so a caller has to
// look at them first. A frame holds a single callback: a second call replaces the first.
void when_decorations_known(Handle frame, std::function<void()> then) {
  detail::FrameWidget* f = detail::frame_widget(frame);
  if (f == nullptr || f->handle != frame || !f->isWindow() || frame_decorations(frame).any()) return;
  f->when_decorated = std::move(then);
  if (QGuiApplication::platformName() == QLatin1String("xcb")) guarded([] { watch_frame_extents(); });
}

namespace detail {

void decorations_arrived(FrameWidget* f) {
  // A notice can come while the margins are still empty; the callback then stays and waits for the
  // next one.
  if (!f->when_decorated || !frame_decorations(f->handle).any()) return;
  const std::function<void()> then = std::move(f->when_decorated);
  // A moved-from std::function has no specified content, so it is emptied explicitly. Doing this
  // before the call makes the callback run once and lets it register a new one.
  f->when_decorated = nullptr;
  guarded([&] { then(); });
}

// The test facility's late window manager frames a frame in the pump after it shows.
void FrameWidget::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (!testing_state().late_decorations || !isWindow()) return;
  QTimer::singleShot(0, this, [this] {
    TestingState& pins = testing_state();
    // Checked again because the pin, the handle or the visibility may have gone between the show
    // and this turn of the loop.
    if (!pins.late_decorations || handle == Handle::none || !isVisible()) return;
    const QPoint client = geometry().topLeft();
    // Notes the outer corner the decorations would have: a client at 100,100 with margins of 4
    // left and 24 top gives 96,76.
    pins.late_framed[handle] = Point{client.x() - pins.late_decorations->left, client.y() - pins.late_decorations->top};
    decorations_arrived(this);
  });
}

}  // namespace detail

bool freeze_view(Handle h) {
  QWidget* w = view_widget(h);
  if (w == nullptr) return false;
  // Freezing twice keeps the first snapshot and still counts as success.
  if (frozen_view_of(w) != nullptr) return true;
  guarded([&] {
    const Surface* surface = detail::surface_for(h);
    const QColor background = surface != nullptr ? detail::to_qcolor(surface->background)
                                                 : w->palette().color(w->backgroundRole());
    // grab() runs before the constructor, so the overlay is not in its own snapshot. The view owns
    // the new widget.
    new FrozenView(w, w->grab(), background);
  });
  return frozen_view_of(w) != nullptr;
}

// A handle without a widget, or a view that is not frozen, is left alone.
void thaw_view(Handle h) {
  QWidget* w = view_widget(h);
  FrozenView* frozen = frozen_view_of(w);
  if (frozen == nullptr) return;
  guarded([&] {
    // Gone at once: a freeze right after finds none and takes a new snapshot.
    delete frozen;
    w->update();
  });
}

bool view_frozen(Handle h) { return frozen_view_of(view_widget(h)) != nullptr; }

namespace testing {

// Any negative value lifts the pin; other values become 0 or 1.
void pin_desktop_composition(int on) { pinned_composition = on < 0 ? -1 : (on != 0 ? 1 : 0); }

void pin_frame_decorations(const Margins& margins) { detail::testing_state().decorations = margins; }

void pin_late_frame_decorations(const Margins& given, const Margins& expected) {
  detail::TestingState& pins = detail::testing_state();
  pins.late_decorations = given;
  pins.late_expected = expected;
  // Forgets frames placed under an earlier pin, so late_framed_at does not return their positions.
  pins.late_framed.clear();
}

Point late_framed_at(Handle frame) {
  const detail::TestingState& pins = detail::testing_state();
  const auto found = pins.late_framed.find(frame);
  // A frame not yet framed gives a default Point, the same as one framed exactly there.
  return found != pins.late_framed.end() ? found->second : Point{};
}

void unpin_frame_decorations() {
  detail::TestingState& pins = detail::testing_state();
  pins.decorations.reset();
  pins.late_decorations.reset();
  pins.late_framed.clear();
}

void pin_lock_keys(int caps, int num) {
  pinned_caps = caps < 0 ? -1 : (caps != 0 ? 1 : 0);
  pinned_num = num < 0 ? -1 : (num != 0 ? 1 : 0);
  // Both keys are pinned or neither is: caps 1 with num -1 lifts both, since lock_keys would
  // otherwise report the unpinned one as off.
  if (caps < 0 || num < 0) pinned_caps = pinned_num = -1;
}

}  // namespace testing
}  // namespace platform
