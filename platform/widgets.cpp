// The widgets behind frames, client areas and status bars. Each turns what the window
// system tells it into neutral messages; none lets an exception out.

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QSizeGrip>
#include <QTimerEvent>
#include <QWheelEvent>
#include <QWindow>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "child_windows_internal.h"
#include "internal.h"

namespace platform::detail {
namespace {

// Turns Qt events on a frame, its client area and its status bar into Message values handed to
// deliver, addressed by the handle the widget got on construction. The frame places its children
// in layout_children, and the client's resize event that follows first fits the off-screen image
// and then reports the new size. Painting only copies that image, which is allocated on first use.
// Timers run under the caller's ids, and a TimerSet per widget maps Qt's ids back to them.
// release_handles stops the timers before it clears the handles, so a late timer event finds no id
// and sends nothing.
int frame_state_of(const QWidget* w) {
  // Visibility is tested first, so a hidden window gives 3 even if it is also maximised. A
  // minimised window still counts as visible in Qt and gets past this line to give 0.
  if (!w->isVisible()) return 3;
  if (w->isMinimized()) return 0;
  if (w->isMaximized()) return 2;
  return 1;
}

void fill_mouse_fields(Message& m, const QWidget* w, QPointF pos, Qt::MouseButtons held,
                       Qt::KeyboardModifiers mods) {
  // Floor, not a plain cast: a position of -0.5 just left of the widget must become -1. A cast
  // would cut it to 0, which lies inside.
  m.x = static_cast<int>(std::floor(pos.x()));
  m.y = static_cast<int>(std::floor(pos.y()));
  // Mapped from the rounded point, so the screen position and the local one name the same pixel.
  const QPoint global = w->mapToGlobal(QPoint(m.x, m.y));
  m.screen_x = global.x();
  m.screen_y = global.y();
  m.left_held = held.testFlag(Qt::LeftButton);
  m.middle_held = held.testFlag(Qt::MiddleButton);
  m.right_held = held.testFlag(Qt::RightButton);
  m.modifiers = modifiers_of(mods);
}

void timer_message(Handle target, const TimerSet& timers, QTimerEvent* e) {
  const int id = timers.toolkit_id(e->timerId());
  // An id that is not in the set belongs to a timer already stopped or not started through it. Its
  // event is dropped.
  if (id < 0) return;
  Message m;
  m.kind = MessageKind::timer;
  m.target = target;
  m.timer_id = id;
  deliver(m);
}

}  // namespace

// Gives 0 for the extra buttons, such as back and forward. The callers here take 0 as "send no
// message".
int button_number(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::MiddleButton: return 2;
    case Qt::RightButton: return 3;
    default: return 0;
  }
}

// Not an exact inverse of button_number: 0 and unknown numbers come back as the left button.
Qt::MouseButton qt_button(int button) {
  switch (button) {
    case 2: return Qt::MiddleButton;
    case 3: return Qt::RightButton;
    default: return Qt::LeftButton;
  }
}

// ---- timers -------------------------------------------------------------------------------

bool TimerSet::start(QObject* owner, int id, int interval_ms) {
  // Restarting an id must kill its old timer first. Overwriting the map entry alone would lose the
  // system id, and the old timer would keep firing with nothing able to stop it.
  stop(owner, id);
  const int system_id = owner->startTimer(interval_ms < 0 ? 0 : interval_ms, Qt::PreciseTimer);
  // Qt reports failure with 0. The earlier timer of this id is already gone by then, so a failed
  // restart leaves none running.
  if (system_id == 0) return false;
  by_id_[id] = system_id;
  return true;
}

// The owner must be the object that started the timer, since Qt kills timers per object. An
// unknown id is ignored.
void TimerSet::stop(QObject* owner, int id) {
  const auto it = by_id_.find(id);
  if (it == by_id_.end()) return;
  owner->killTimer(it->second);
  by_id_.erase(it);
}

void TimerSet::stop_all(QObject* owner) {
  for (const auto& [id, system_id] : by_id_) owner->killTimer(system_id);
  by_id_.clear();
}

// Searches by value, the reverse of the map's own order. Because -1 means not found and
// timer_message drops any negative result, a timer started under a negative id would never be
// heard.
int TimerSet::toolkit_id(int system_id) const {
  for (const auto& [id, sid] : by_id_) {
    if (sid == system_id) return id;
  }
  return -1;
}

// ---- frame --------------------------------------------------------------------------------

FrameWidget::FrameWidget(const FrameOptions& o) : QWidget(nullptr), sizable(o.sizable) {
  // With CustomizeWindowHint Qt shows only the decorations named here, so the boxes below appear
  // only when asked for. The close button comes with the system menu.
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (o.system_menu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (o.minimise_box) flags |= Qt::WindowMinimizeButtonHint;
  if (o.maximise_box) flags |= Qt::WindowMaximizeButtonHint;
  if (o.topmost) flags |= Qt::WindowStaysOnTopHint;
  setWindowFlags(flags);
  // Closing must not delete the widget: closeEvent only passes the request on, and the object's
  // lifetime is decided elsewhere.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setWindowTitle(from_latin1(o.title));
  handle = register_handle(this, HandleKind::frame);

  const int w = clamp_side(o.client_width);
  const int h = clamp_side(o.client_height);
  client = new ClientWidget(this, w, h, o.background);
  if (o.status_bar) status_bar = new StatusBarWidget(this, o.sizable);
  // Focus given to the frame lands on the client, which is the widget that handles the keys.
  setFocusProxy(client);
  setFocusPolicy(Qt::StrongFocus);
  // The options give the client's size, so the status bar's height is added on top: 300 by 200
  // with a bar of 23 makes a frame of 300 by 223. The bar must exist by now, or status_height
  // gives 0.
  const QSize inner(w, h + status_height());
  resize(inner);
  if (!o.sizable) setFixedSize(inner);
  // Qt holds back the resize event of a widget not yet shown, so the children are placed by hand
  // to have their geometry at once.
  layout_children();
  if (o.has_position) move(o.x, o.y);
}

FrameWidget::~FrameWidget() { release_handles(); }

// Silences the frame and both children while the widgets themselves still exist. Timers stop
// first, while the ids in the sets are still known. The cleared handles then make closeEvent,
// mousePressEvent, changeEvent and deliver_size return early.
void FrameWidget::release_handles() {
  timers.stop_all(this);
  when_decorated = nullptr;
  unregister_handle(handle);
  handle = Handle::none;
  if (client != nullptr) {
    client->timers.stop_all(client);
    unregister_handle(client->handle);
    client->handle = Handle::none;
  }
  if (status_bar != nullptr) {
    status_bar->timers.stop_all(status_bar);
    unregister_handle(status_bar->handle);
    status_bar->handle = Handle::none;
  }
}

int FrameWidget::status_height() const {
  return status_bar != nullptr ? status_bar->preferred_height() : 0;
}

int FrameWidget::caption_height() const {
  return caption != nullptr ? caption->sizeHint().height() : 0;
}

namespace {
int menu_bar_height(const QWidget* bar, int width) {
  if (bar == nullptr) return 0;
  // A menu bar may wrap into more rows when narrow, so its height depends on the width. Qt gives
  // -1 when a widget has no such dependency, and the size hint is used then.
  const int h = bar->heightForWidth(width);
  return h > 0 ? h : bar->sizeHint().height();
}
}  // namespace

// Must add up the same bars as layout_children, or sizes computed from it will not match the real
// layout. Slots 4 and 0 lie at the top, 1 left, 2 right, 3 at the bottom. A menu of 22, a top bar
// of 30 and a status bar of 23 give a top margin of 52 and a bottom one of 23.
QMargins FrameWidget::bar_margins() const {
  QMargins m(0, caption_height() + menu_bar_height(menu_bar, width()), 0, status_height());
  for (const std::size_t top : {std::size_t{4}, std::size_t{0}}) {
    if (toolbars[top] != nullptr) m.setTop(m.top() + toolbars[top]->minimumHeight());
  }
  if (toolbars[1] != nullptr) m.setLeft(toolbars[1]->minimumWidth());
  if (toolbars[2] != nullptr) m.setRight(toolbars[2]->minimumWidth());
  if (toolbars[3] != nullptr) m.setBottom(m.bottom() + toolbars[3]->minimumHeight());
  return m;
}

// What the frame needs beyond its client in each direction. The menu's share is measured at the
// frame's present width, so it can change after a resize.
QSize FrameWidget::chrome() const {
  const QMargins m = bar_margins();
  return QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FrameWidget::layout_children() {
  // Caption line (panes inside a parent) on top, then the menu bar; the status bar at the
  // bottom; then the toolbars: the owner's own bar and the top one, and the bottom one, across
  // the whole width, left and right between them; the client takes the rest.
  const int sh = status_height();
  int top = 0;
  // Clamped, since a frame can be lower than its status bar.
  int bottom = std::max(0, height() - sh);
  int left = 0;
  int right = width();
  if (status_bar != nullptr) status_bar->setGeometry(0, bottom, width(), sh);
  if (caption != nullptr) {
    const int ch = caption_height();
    caption->setGeometry(0, 0, width(), ch);
    top += ch;
  }
  if (menu_bar != nullptr) {
    const int mh = menu_bar_height(menu_bar, width());
    menu_bar->setGeometry(0, top, width(), mh);
    top += mh;
  }
  // The owner's own bar (an editor's) above the window's top bar.
  for (const std::size_t at : {std::size_t{4}, std::size_t{0}}) {
    if (QWidget* bar = toolbars[at]) {
      bar->setGeometry(0, top, width(), bar->minimumHeight());
      top += bar->minimumHeight();
    }
  }
  if (QWidget* bar = toolbars[3]) {
    bottom -= bar->minimumHeight();
    bar->setGeometry(0, bottom, width(), bar->minimumHeight());
  }
  // The bars keep their thickness in a frame that is too small, so bottom can end up above top.
  // The middle then gets height 0, not a negative one.
  const int between = std::max(0, bottom - top);
  if (QWidget* bar = toolbars[1]) {
    bar->setGeometry(0, top, bar->minimumWidth(), between);
    left += bar->minimumWidth();
  }
  if (QWidget* bar = toolbars[2]) {
    right -= bar->minimumWidth();
    bar->setGeometry(right, top, bar->minimumWidth(), between);
  }
  // Side bars of 40 and 50 in a frame 300 wide leave the client at x 40 with width 210. A changed
  // size reaches the client's resizeEvent, which sends the size message.
  client->setGeometry(left, top, std::max(0, right - left), between);
}

void FrameWidget::resizeEvent(QResizeEvent*) {
  guarded([&] { layout_children(); });
}

void FrameWidget::closeEvent(QCloseEvent* e) {
  // The toolkit decides whether a window closes; the request becomes a message.
  e->ignore();
  // The event was refused before this point, so the window stays open even if delivering the
  // message fails.
  guarded([&] {
    if (handle == Handle::none) return;
    Message m;
    m.kind = MessageKind::close;
    m.target = handle;
    deliver(m);
  });
}

// A press on the caption line or border of a frame inside another window is the frame's own,
// never a click in the window that holds it. A top-level frame's caption and border are the
// window manager's (on X11 it reports no press on them to the program): such a frame hears of
// no press there.
void FrameWidget::mousePressEvent(QMouseEvent* e) {
  // Accepted even when no message follows. An ignored press would travel on to the parent widget
  // and look like a click there.
  e->accept();
  if (isWindow()) return;
  guarded([&] {
    if (handle == Handle::none) return;
    Message m;
    m.kind = MessageKind::mouse_down;
    m.target = handle;
    m.button = button_number(e->button());
    if (m.button == 0) return;
    fill_mouse_fields(m, this, e->position(), e->buttons(), e->modifiers());
    deliver(m);
  });
}

void FrameWidget::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  guarded([&] {
    if (handle == Handle::none) return;
    if (e->type() == QEvent::ActivationChange) {
      Message m;
      m.kind = isActiveWindow() ? MessageKind::activate : MessageKind::deactivate;
      m.target = handle;
      deliver(m);
    } else if (e->type() == QEvent::WindowStateChange) {
      const bool minimised = isMinimized();
      // A geometry held back while the frame was minimised or maximised is applied once it is
      // normal again. It is cleared before setGeometry, so that a state change arising from that
      // call does not apply it twice.
      if (!isMinimized() && !isMaximized() && pending_normal.isValid()) {
        const QRect r = pending_normal;
        pending_normal = QRect();
        setGeometry(r);
      }
      // Minimising need not resize the client, so no resize event can be relied on to report it.
      // The flag is updated before the message goes out, so a nested state change compares with
      // the current value.
      if (minimised != was_minimised_) {
        was_minimised_ = minimised;
        if (client != nullptr) client->deliver_size(minimised);
      }
    }
  });
}

void FrameWidget::timerEvent(QTimerEvent* e) {
  guarded([&] { timer_message(handle, timers, e); });
}

// ---- client -------------------------------------------------------------------------------

ClientWidget::ClientWidget(FrameWidget* f, int w, int h, int bg) : QWidget(f), frame(f) {
  // Tells Qt not to erase before painting. This holds only as long as paint_surface covers the
  // widget itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, Qt reports moves only while a button is held.
  setMouseTracking(true);
  // A negative colour selects the palette's base colour; otherwise only the low 24 bits count.
  surface.background =
      bg >= 0 ? (bg & 0xffffff) : from_qcolor(QApplication::palette().color(QPalette::Base));
  handle = register_handle(this, HandleKind::client);
  resize(w, h);
  resize_image(QSize(w, h));
  // The starting size counts as already reported, so the first resize event sends a message only
  // if the size differs from it.
  delivered_size = QSize(w, h);
}

ClientWidget::~ClientWidget() {
  canvas_surface_gone(surface);
  timers.stop_all(this);
  unregister_handle(handle);
}

void ClientWidget::resize_image(QSize size) { resize_surface(surface, size, devicePixelRatioF()); }

void resize_surface(Surface& surface, QSize size, double device_pixel_ratio) {
  size = QSize(clamp_side(size.width()), clamp_side(size.height()));
  // The image follows the device pixel ratio, but never beyond the pixel count of the
  // largest client at ratio 1: a huge window on a dense screen gets a coarser image, not an
  // allocation of gigabytes.
  double dpr = device_pixel_ratio > 0 ? device_pixel_ratio : 1.0;
  const double limit = double(kMaxImageSide) * double(kMaxImageSide);
  const double area = double(size.width()) * double(size.height());
  // The ratio drops until the area fits, but not below 1. A client with half the permitted area at
  // ratio 2 would need twice the limit, so it gets the square root of 2, about 1.41.
  if (area * dpr * dpr > limit) dpr = std::max(1.0, std::sqrt(limit / area));
  // Rounded up so the image covers the last partial pixel: 101 at ratio 1.25 is 126.25 and becomes
  // 127.
  const int pw = static_cast<int>(std::ceil(size.width() * dpr));
  const int ph = static_cast<int>(std::ceil(size.height() * dpr));
  QImage& old = surface.image;
  if (old.isNull()) {
    // Nothing drawn yet: the background at any size, made when first used.
    surface.pixels = QSize(pw, ph);
    surface.device_pixel_ratio = dpr;
    return;
  }
  if (old.width() == pw && old.height() == ph) return;
  QImage fresh(pw, ph, QImage::Format_RGB32);
  if (fresh.isNull()) return;  // out of memory: keep the old image
  // Recorded only once the new image exists, so that after a failed allocation these values still
  // describe the old one.
  surface.pixels = QSize(pw, ph);
  surface.device_pixel_ratio = dpr;
  fresh.setDevicePixelRatio(dpr);
  const QColor background = to_qcolor(surface.background);
  // Rows cannot be copied one to one between different ratios or formats. The painter scales by
  // ratio, so the drawing keeps its logical size: 200 pixels at ratio 2 become 150 at ratio 1.5.
  // Its scope ends before the image is moved, as a painter must not outlive its device.
  if (old.devicePixelRatio() != dpr || old.format() != fresh.format()) {
    fresh.fill(background);
    QPainter p(&fresh);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPointF(0, 0), old);
  } else {
    // Each pixel written once: the old content as far as it reaches, the background beyond.
    const int keep_w = std::min(pw, old.width());
    const int keep_h = std::min(ph, old.height());
    const QRgb fill = background.rgb();
    for (int y = 0; y < ph; ++y) {
      auto* row = reinterpret_cast<QRgb*>(fresh.scanLine(y));
      int from = 0;
      if (y < keep_h) {
        std::memcpy(row, old.constScanLine(y), static_cast<std::size_t>(keep_w) * sizeof(QRgb));
        from = keep_w;
      }
      std::fill(row + from, row + pw, fill);
    }
  }
  // Called while the old image is still in place, because the move below replaces the pixels that
  // drawing in progress may refer to.
  canvas_surface_suspend(surface);
  surface.image = std::move(fresh);
}

// Allocates the image on first use, from the size and ratio resize_surface noted. The result is
// still null if memory ran out or no size was set, so callers have to allow for that.
QImage& surface_image(Surface& surface) {
  if (surface.image.isNull() && !surface.pixels.isEmpty()) {
    QImage fresh(surface.pixels, QImage::Format_RGB32);
    if (!fresh.isNull()) {
      fresh.setDevicePixelRatio(surface.device_pixel_ratio);
      fresh.fill(to_qcolor(surface.background));
      surface.image = std::move(fresh);
    }
  }
  return surface.image;
}

void paint_surface(QWidget* w, const Surface& surface) {
  guarded([&] {
    QPainter p(w);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // An undrawn surface is painted as plain background without allocating an image for it.
    if (surface.image.isNull()) {
      p.fillRect(w->rect(), to_qcolor(surface.background));
    } else {
      p.drawImage(QPointF(0, 0), surface.image);
    }
  });
}

void ClientWidget::deliver_size(bool minimised) {
  if (handle == Handle::none) return;
  // Noted before delivery: if the receiver resizes the client, the nested resize event compares
  // with this size and not with an older one.
  delivered_size = size();
  Message m;
  m.kind = MessageKind::size;
  m.target = handle;
  m.width = width();
  m.height = height();
  m.minimised = minimised;
  m.state = minimised ? 0 : frame_state_of(frame);
  deliver(m);
}

bool ClientWidget::event(QEvent* e) {
  // Tab and Shift+Tab belong to the toolkit, not to the focus chain; the shortcut machinery
  // must not take them either.
  if (e->type() == QEvent::ShortcutOverride) {
    const auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
      // Accepting the override makes Qt send the key as an ordinary key press instead of trying it
      // as a shortcut.
      e->accept();
      return true;
    }
  }
  return QWidget::event(e);
}

// Returning false tells Qt that the focus did not move, so Tab goes on to keyPressEvent.
bool ClientWidget::focusNextPrevChild(bool) { return false; }

void ClientWidget::paintEvent(QPaintEvent*) { paint_surface(this, surface); }

void ClientWidget::resizeEvent(QResizeEvent*) {
  guarded([&] {
    // The image is fitted first, so a receiver that draws on hearing of the new size already has
    // room for it.
    resize_image(size());
    if (size() != delivered_size) deliver_size(frame->isMinimized());
  });
}

void ClientWidget::keyPressEvent(QKeyEvent* e) {
  guarded([&] {
    // Keys that move the focus between panes are used up here and do not become messages.
    if (pane_key_moves_focus(this, e)) return;
    const KeyTranslation t = translate_key(e->key(), e->modifiers(), e->text());
    if (t.vk == 0 && t.character == 0) return;
    Message m;
    m.kind = MessageKind::key_down;
    m.target = handle;
    m.vk = t.vk;
    m.character = t.character;
    m.keypad = t.keypad;
    m.modifiers = modifiers_of(e->modifiers());
    // Shift+Tab arrives as Backtab, sometimes without the modifier.
    if (e->key() == Qt::Key_Backtab) m.modifiers.shift = true;
    deliver(m);
  });
}

void ClientWidget::deliver_mouse(MessageKind kind, QMouseEvent* e) {
  Message m;
  m.kind = kind;
  m.target = handle;
  // A move has no button of its own, so 0 is valid for it. For the other kinds 0 means an
  // unsupported button, and nothing is sent.
  m.button = kind == MessageKind::mouse_move ? 0 : button_number(e->button());
  if (kind != MessageKind::mouse_move && m.button == 0) return;
  fill_mouse_fields(m, this, e->position(), e->buttons(), e->modifiers());
  deliver(m);
}

void ClientWidget::mousePressEvent(QMouseEvent* e) {
  guarded([&] { deliver_mouse(MessageKind::mouse_down, e); });
}
void ClientWidget::mouseReleaseEvent(QMouseEvent* e) {
  guarded([&] { deliver_mouse(MessageKind::mouse_up, e); });
}
// Qt sends this in place of the second press, so a double click arrives as mouse_down, mouse_up,
// double_click, mouse_up.
void ClientWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  guarded([&] { deliver_mouse(MessageKind::double_click, e); });
}
void ClientWidget::mouseMoveEvent(QMouseEvent* e) {
  guarded([&] { deliver_mouse(MessageKind::mouse_move, e); });
}

void ClientWidget::wheelEvent(QWheelEvent* e) {
  e->accept();
  guarded([&] {
    // One message per notch of 120; finer wheels accumulate. Turning back drops the rest.
    const int delta = e->angleDelta().y();
    // A purely horizontal scroll has no vertical part and leaves the remainder alone.
    if (delta == 0) return;
    if ((delta > 0) != (wheel_rest > 0) && wheel_rest != 0) wheel_rest = 0;
    // Three turns of 50 add up to 150: one message goes out and 30 stay for later. With 80 left
    // over, a turn of -40 starts afresh at -40.
    wheel_rest += delta;
    // A receiver may destroy this widget during deliver. The guard is tested before wheel_rest is
    // read again.
    const QPointer<ClientWidget> self(this);
    while (self && (wheel_rest >= 120 || wheel_rest <= -120)) {
      const int step = wheel_rest > 0 ? 1 : -1;
      // Taken off before delivery, so a wheel event arriving inside deliver does not count the
      // same notch again.
      wheel_rest -= step * 120;
      Message m;
      m.kind = MessageKind::wheel;
      m.target = handle;
      m.wheel = step;
      fill_mouse_fields(m, this, e->position(), e->buttons(), e->modifiers());
      deliver(m);
    }
  });
}

void ClientWidget::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  guarded([&] {
    Message m;
    m.kind = MessageKind::focus_in;
    m.target = handle;
    deliver(m);
  });
}

void ClientWidget::timerEvent(QTimerEvent* e) {
  guarded([&] { timer_message(handle, timers, e); });
}

// ---- status bar ---------------------------------------------------------------------------

StatusBarWidget::StatusBarWidget(FrameWidget* f, bool size_grip) : QWidget(f), frame(f) {
  // The bar starts with one part, so text set before any division has somewhere to go.
  parts.push_back(Part{});
  handle = register_handle(this, HandleKind::status_bar);
  if (size_grip) grip_ = new QSizeGrip(this);
  setFixedHeight(preferred_height());
}

StatusBarWidget::~StatusBarWidget() {
  timers.stop_all(this);
  unregister_handle(handle);
}

// The 8 covers the insets of panel_rect and text_rect with room to spare: a font height of 15
// gives a bar of 23, a panel of 21 and a text area of 19.
int StatusBarWidget::preferred_height() const { return fontMetrics().height() + 8; }

// Parts store only their right edge, and a negative one means "up to the end of the bar". Edges
// 100, 250 and -1 in a bar of 400 give 0 to 100, 100 to 250 and 250 to 400. In a bar of 200 the
// second ends at 200 and the third is empty, as is a part that follows an open-ended one.
QRect StatusBarWidget::part_rect(int index) const {
  if (index < 0 || index >= static_cast<int>(parts.size())) return {};
  const int left = index == 0 ? 0 : parts[static_cast<std::size_t>(index) - 1].right;
  const int right_edge = parts[static_cast<std::size_t>(index)].right;
  const int right = right_edge < 0 ? width() : std::min(right_edge, width());
  if (left < 0 || right <= left) return {};
  return QRect(left, 0, right - left, height());
}

void StatusBarWidget::resizeEvent(QResizeEvent*) {
  guarded([&] {
    if (grip_ != nullptr) {
      const QSize g = grip_->sizeHint();
      grip_->setGeometry(width() - g.width(), height() - g.height(), g.width(), g.height());
    }
  });
}

namespace {
// Leading tabs align a part's text: one centres it, two put it at the right edge.
int aligning_tabs(const QString& text) {
  int tabs = 0;
  while (tabs < 2 && tabs < text.size() && text[tabs] == QLatin1Char('\t')) ++tabs;
  return tabs;
}
// A part's panel inside its rectangle: clear of the bar's top and of the next part.
QRect panel_rect(const QRect& part) { return part.adjusted(0, 2, -2, 0); }
// A part without a border needs less room at its sides.
int text_padding(int style) { return style == 0 ? 1 : 4; }
}  // namespace

// Takes the whole part, not its panel. A part 100 by 23 with a border has a panel of 98 by 21 and
// leaves 90 by 19 for the text.
QRect StatusBarWidget::text_rect(const QRect& part, int style) {
  const int padding = text_padding(style);
  return panel_rect(part).adjusted(padding, 1, -padding, -1);
}

// Removes at most two tabs; a third one stays in the text.
QString StatusBarWidget::without_tabs(const QString& text) { return text.mid(aligning_tabs(text)); }

QString StatusBarWidget::shown_text(const QRect& inner, const QString& text) const {
  return fontMetrics().elidedText(without_tabs(text), Qt::ElideRight, inner.width());
}

int StatusBarWidget::part_width_for(const QString& text, int style) const {
  // The margins: what a part of no width leaves for its text (a negative width).
  const int margins = -text_rect(QRect(0, 0, 0, preferred_height()), style).width();
  const QString shown = without_tabs(text);
  // The advance, widened while the paint's shortening still cuts it (its measure has fractions).
  int room = fontMetrics().horizontalAdvance(shown);
  while (room < 4096 && shown_text(QRect(0, 0, room, 1), shown) != shown) ++room;
  // A borderless part adds 4 and a bordered one 10, so text 60 wide needs 64 or 70. The widening
  // stops at 4096, beyond which the text may still be shortened.
  return room + margins;
}

void StatusBarWidget::paintEvent(QPaintEvent*) {
  guarded([&] {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::WindowText));
    const auto draw_text = [&](const QRect& inner, const QString& text) {
      const int tabs = aligning_tabs(text);
      const Qt::Alignment align = tabs == 0 ? Qt::AlignLeft : (tabs == 1 ? Qt::AlignHCenter : Qt::AlignRight);
      p.drawText(inner, align | Qt::AlignVCenter, shown_text(inner, text));
    };
    // In simple mode one text takes the whole bar and the parts are not drawn, though they are
    // kept.
    if (simple) {
      draw_text(rect().adjusted(4, 1, -4, -1), simple_text);
      return;
    }
    for (int i = 0; i < static_cast<int>(parts.size()); ++i) {
      const QRect r = panel_rect(part_rect(i));
      // Covers hidden parts and also those up to 2 wide, which the gap to the next part uses up
      // entirely.
      if (r.isEmpty()) continue;
      const Part& part = parts[static_cast<std::size_t>(i)];
      // Style 1 looks sunken and style 2 raised; other values get no panel.
      if (part.style == 1) qDrawShadePanel(&p, r, palette(), true, 1);
      if (part.style == 2) qDrawShadePanel(&p, r, palette(), false, 1);
      // Passes the full part rectangle, because text_rect applies the panel inset itself. Passing
      // r would apply it twice.
      draw_text(text_rect(part_rect(i), part.style), part.text);
    }
  });
}

void StatusBarWidget::mousePressEvent(QMouseEvent* e) {
  guarded([&] {
    if (e->button() != Qt::RightButton || frame == nullptr) return;
    const QPoint pos = e->position().toPoint();
    for (int i = 0; i < static_cast<int>(parts.size()); ++i) {
      if (!part_rect(i).contains(pos)) continue;
      Message m;
      m.kind = MessageKind::status_bar_right_click;
      // Addressed to the frame, not to the bar's own handle, while x and y stay relative to the
      // bar.
      m.target = frame->handle;
      // Parts count from 1 in the message. With edges 100 and 250, a press at x 100 is in part 2,
      // since the first covers 0 to 99.
      m.part = i + 1;
      const QPoint global = mapToGlobal(pos);
      m.x = pos.x();
      m.y = pos.y();
      m.screen_x = global.x();
      m.screen_y = global.y();
      m.modifiers = modifiers_of(e->modifiers());
      deliver(m);
      // Leaves at once: the rectangles do not overlap, and the receiver may have changed the parts
      // or destroyed the bar.
      return;
    }
  });
}

void StatusBarWidget::timerEvent(QTimerEvent* e) {
  guarded([&] { timer_message(handle, timers, e); });
}

}  // namespace platform::detail
