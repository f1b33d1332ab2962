// The scrolling window of a bitmap viewer: a scroll area over a frame's client area that
// paints a memory canvas from the scroll position and reports what the user does.

#include "platform/bitmap_viewer.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "internal.h"
#include "testing_state.h"

namespace platform {
namespace detail {
namespace {

// The single receiver for what the viewers report. The widget's handlers fill a ViewerMessage,
// deliver_viewer stamps it and passes it here; the answer comes back through the viewer_set
// functions below. While it is null, messages are stamped and counted but go nowhere.
ViewerSink g_viewer_sink = nullptr;

void deliver_viewer(ViewerMessage& m) {
  // A released viewer has no handle, so events that still reach it before it is deleted are
  // dropped here instead of being reported without an owner.
  if (m.viewer == Handle::none) return;
  m.time_ms = now_ms();
  m.depth = dispatch_depth();
  testing_state().note_message();
  if (g_viewer_sink != nullptr) g_viewer_sink(m);
}

// Every handler only reports: keys, the wheel and the scroll bars don't move the picture
// themselves. The picture moves when viewer_set_bars changes a bar's value, which repaints the
// viewport.
class ViewerWidget final : public QAbstractScrollArea {
 public:
  explicit ViewerWidget(ClientWidget* client) : QAbstractScrollArea(client), client_(client) {
    setFrameStyle(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    // Qt won't erase the viewport before painting, so paintEvent has to cover all of it itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    background_ = QApplication::palette().color(QPalette::Base);
    // Registered before the geometry is set and the widget shown, so that the resize events these
    // cause carry a valid handle. Such a message can reach the sink before create_viewer has
    // returned.
    handle = register_handle(this, HandleKind::control);
    setObjectName(QStringLiteral("1001"));
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
      bar->setSingleStep(1);
      const bool vertical = bar == verticalScrollBar();
      // Only user actions on a bar emit actionTriggered; setValue from viewer_set_bars does not,
      // so setting the bars never comes back as a scroll message.
      connect(bar, &QScrollBar::actionTriggered, this, [this, vertical](int a) { bar_action(vertical, a); });
      connect(bar, &QScrollBar::valueChanged, viewport(), [this] { viewport()->update(); });
    }
    client->installEventFilter(this);
    // Focus given to the client area lands on the viewer, so keys arrive here.
    client->setFocusProxy(this);
    // What reaches the frame itself of a press is one on its own parts: the caption line a
    // frame inside another window draws (which lets presses through) or its edges.
    frame_ = client->frame;
    frame_->installEventFilter(this);
    setGeometry(client->rect());
    show();
  }
  ~ViewerWidget() override { release(); }

  // Runs once: destroy_viewer calls it early and the destructor calls it again, where the cleared
  // handle ends it at once. The pointers are tested because the client or the frame may be gone
  // already.
  void release() {
    if (handle == Handle::none) return;
    unregister_handle(handle);
    handle = Handle::none;
    if (client_ != nullptr) {
      client_->removeEventFilter(this);
      // The proxy is cleared only if it is still this viewer, so one set later by someone else
      // stays.
      if (client_->focusProxy() == this) client_->setFocusProxy(nullptr);
    }
    if (frame_ != nullptr) frame_->removeEventFilter(this);
  }

  Handle handle = Handle::none;
  // Looked up again at each paint and not freed by the viewer. With none, or one that has no
  // image, the background is shown.
  Canvas canvas = Canvas::none;
  Handle client() const { return client_ != nullptr ? client_->handle : Handle::none; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    // Keeps the viewer filling the client area. The event isn't consumed, so the client still
    // handles its own resize.
    if (watched == client_ && e->type() == QEvent::Resize) setGeometry(client_->rect());
    if (watched == frame_ && e->type() == QEvent::MouseButtonPress) {
      // Taken here: it is no click on the window that holds the frame.
      guarded([&] {
        ViewerMessage m;
        m.kind = ViewerMessage::Kind::frame_click;
        m.viewer = handle;
        m.button = button_number(static_cast<QMouseEvent*>(e)->button());
        if (m.button != 0) deliver_viewer(m);
      });
      // Consumed even when the button has no number and no message was sent.
      return true;
    }
    return false;
  }

  // Refusing focus traversal lets Tab and Shift+Tab reach keyPressEvent like other keys.
  bool focusNextPrevChild(bool) override { return false; }

  // Mouse input sent to the widget itself, not to its picture area (the bars lie right and
  // below, so the two share their coordinates): the scroll area would drop it.
  bool event(QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress: mousePressEvent(static_cast<QMouseEvent*>(e)); return true;
      case QEvent::MouseButtonRelease: mouseReleaseEvent(static_cast<QMouseEvent*>(e)); return true;
      case QEvent::MouseButtonDblClick: mouseDoubleClickEvent(static_cast<QMouseEvent*>(e)); return true;
      case QEvent::MouseMove: mouseMoveEvent(static_cast<QMouseEvent*>(e)); return true;
      case QEvent::Wheel: wheelEvent(static_cast<QWheelEvent*>(e)); return true;
      default: return QAbstractScrollArea::event(e);
    }
  }

  void paintEvent(QPaintEvent*) override {
    guarded([&] {
      QPainter p(viewport());
      const QImage* image = canvas_image(canvas);
      const QSize area = viewport()->size();
      // Without an image the whole area must still be filled, as nothing else erases it.
      if (image == nullptr) {
        p.fillRect(QRect(QPoint(0, 0), area), background_);
        return;
      }
      const QPoint from(horizontalScrollBar()->value(), verticalScrollBar()->value());
      const double dpr = image->devicePixelRatio() > 0 ? image->devicePixelRatio() : 1.0;
      // What is left of the picture right of and below the scroll position, in logical pixels. An
      // image 300 pixels wide at ratio 2 is 150 wide; scrolled to 100, 50 remain, so in a 200 wide
      // area the background starts at x 50. Rounding up counts a partly covered last pixel as
      // picture.
      const QSize shown(static_cast<int>(std::ceil(image->width() / dpr)) - from.x(),
                        static_cast<int>(std::ceil(image->height() / dpr)) - from.y());
      // Only what the picture leaves free is erased, so scrolling does not flicker.
      if (shown.width() < area.width()) {
        // When scrolled past the picture's end the remainder is negative, and the fill starts at
        // 0. The part of the rectangle beyond the viewport is clipped.
        p.fillRect(QRect(std::max(0, shown.width()), 0, area.width(), area.height()), background_);
      }
      if (shown.height() < area.height()) {
        p.fillRect(QRect(0, std::max(0, shown.height()), area.width(), area.height()), background_);
      }
      // Copies the pixels with their alpha instead of blending them over what was painted before.
      p.setCompositionMode(QPainter::CompositionMode_Source);
      // The source rectangle is in image pixels, hence the factor: position 100 at ratio 2 reads
      // from pixel 200.
      p.drawImage(QPointF(0, 0), *image,
                  QRectF(from.x() * dpr, from.y() * dpr, area.width() * dpr, area.height() * dpr));
    });
  }

  // Qt calls this when the picture area changes size, so showing or hiding a bar can report a
  // resize too. The size sent is that of the whole widget, bars included.
  void resizeEvent(QResizeEvent* e) override {
    QAbstractScrollArea::resizeEvent(e);
    guarded([&] {
      ViewerMessage m;
      m.kind = ViewerMessage::Kind::resize;
      m.viewer = handle;
      m.width = width();
      m.height = height();
      deliver_viewer(m);
    });
  }

  void keyPressEvent(QKeyEvent* e) override {
    guarded([&] {
      const KeyTranslation t = translate_key(e->key(), e->modifiers(), e->text());
      // A key that translates to neither a code nor a character is not reported.
      if (t.vk == 0 && t.character == 0) return;
      ViewerMessage m;
      m.kind = ViewerMessage::Kind::key_down;
      m.viewer = handle;
      m.vk = t.vk;
      m.character = t.character;
      m.modifiers = modifiers_of(e->modifiers());
      // Qt turns Shift+Tab into a key of its own, Backtab; shift is set here so the receiver can
      // tell it from Tab.
      if (e->key() == Qt::Key_Backtab) m.modifiers.shift = true;
      deliver_viewer(m);
    });
  }

  void mousePressEvent(QMouseEvent* e) override { mouse(ViewerMessage::Kind::mouse_down, e); }
  void mouseReleaseEvent(QMouseEvent* e) override { mouse(ViewerMessage::Kind::mouse_up, e); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { mouse(ViewerMessage::Kind::double_click, e); }
  void mouseMoveEvent(QMouseEvent* e) override { mouse(ViewerMessage::Kind::mouse_move, e); }

  void wheelEvent(QWheelEvent* e) override {
    guarded([&] {
      const int delta = e->angleDelta().y();
      // Purely horizontal wheel movement is not reported.
      if (delta == 0) return;
      ViewerMessage m;
      m.kind = ViewerMessage::Kind::wheel;
      m.viewer = handle;
      m.delta = delta;
      m.x = static_cast<int>(std::floor(e->position().x()));
      m.y = static_cast<int>(std::floor(e->position().y()));
      m.modifiers = modifiers_of(e->modifiers());
      deliver_viewer(m);
    });
  }

 private:
  // Qt sends a double click in place of the second press, so the sink sees mouse_down, mouse_up,
  // double_click, mouse_up.
  void mouse(ViewerMessage::Kind kind, QMouseEvent* e) {
    guarded([&] {
      ViewerMessage m;
      m.kind = kind;
      m.viewer = handle;
      m.button = kind == ViewerMessage::Kind::mouse_move ? 0 : button_number(e->button());
      // Moves carry button 0 by design; for the other kinds 0 means a button without a number,
      // which is dropped.
      if (kind != ViewerMessage::Kind::mouse_move && m.button == 0) return;
      // Floor, not a plain cast, because a drag can leave the widget: -0.5 becomes -1, where a
      // cast would give 0, a point inside.
      m.x = static_cast<int>(std::floor(e->position().x()));
      m.y = static_cast<int>(std::floor(e->position().y()));
      const Qt::MouseButtons held = e->buttons();
      m.left_held = held.testFlag(Qt::LeftButton);
      m.middle_held = held.testFlag(Qt::MiddleButton);
      m.right_held = held.testFlag(Qt::RightButton);
      m.modifiers = modifiers_of(e->modifiers());
      deliver_viewer(m);
    });
  }

  // Qt emits the action after moving the slider position but before changing the value. With value
  // 100 and page step 50, a page down reports position 150 while the bar stays at 100 until
  // viewer_set_bars gives a new position.
  void bar_action(bool vertical, int action) {
    guarded([&] {
      ViewerMessage m;
      m.kind = ViewerMessage::Kind::scroll;
      m.viewer = handle;
      m.vertical = vertical;
      QScrollBar* bar = vertical ? verticalScrollBar() : horizontalScrollBar();
      switch (action) {
        case QAbstractSlider::SliderSingleStepSub: m.action = ViewerMessage::line_up; break;
        case QAbstractSlider::SliderSingleStepAdd: m.action = ViewerMessage::line_down; break;
        case QAbstractSlider::SliderPageStepSub: m.action = ViewerMessage::page_up; break;
        case QAbstractSlider::SliderPageStepAdd: m.action = ViewerMessage::page_down; break;
        case QAbstractSlider::SliderToMinimum: m.action = ViewerMessage::top; break;
        case QAbstractSlider::SliderToMaximum: m.action = ViewerMessage::bottom; break;
        default: m.action = ViewerMessage::thumb; break;
      }
      // Must be read before the reset below, which overwrites it.
      m.position = bar->sliderPosition();
      // The bar goes where the toolkit puts it: back to the old value until it says.
      bar->setSliderPosition(bar->value());
      deliver_viewer(m);
    });
  }

  QPointer<ClientWidget> client_;
  QPointer<QWidget> frame_;
  QColor background_;
};

// Null also for a control handle that belongs to another type of widget; the functions below check
// for it.
ViewerWidget* viewer_widget(Handle h) { return dynamic_cast<ViewerWidget*>(resolve(h, HandleKind::control)); }

}  // namespace
}  // namespace detail

using detail::viewer_widget;

Handle create_viewer(Handle h) {
  detail::ClientWidget* client = detail::client_widget(h);
  // If h has no client area itself, the frame it belongs to is tried.
  if (client == nullptr) client = detail::client_widget(frame_of(h));
  if (client == nullptr) return Handle::none;
  // The client is the Qt parent and deletes the viewer with itself if destroy_viewer hasn't done
  // so.
  auto* w = new detail::ViewerWidget(client);
  return w->handle;
}

void destroy_viewer(Handle viewer) {
  detail::ViewerWidget* w = viewer_widget(viewer);
  if (w == nullptr) return;
  // Released first, so that nothing hiding causes is reported. Deletion is deferred because the
  // call may come from the sink, with a handler of this widget still running.
  w->release();
  w->hide();
  w->deleteLater();
}

Handle viewer_client(Handle viewer) {
  const detail::ViewerWidget* w = viewer_widget(viewer);
  return w != nullptr ? w->client() : Handle::none;
}

void viewer_set_canvas(Handle viewer, Canvas canvas) {
  if (detail::ViewerWidget* w = viewer_widget(viewer)) {
    w->canvas = canvas;
    w->viewport()->update();
  }
}

void viewer_set_bars(Handle viewer, const ViewerBars& b) {
  detail::ViewerWidget* w = viewer_widget(viewer);
  if (w == nullptr) return;
  detail::guarded([&] {
    w->setHorizontalScrollBarPolicy(b.horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    w->setVerticalScrollBarPolicy(b.vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    QScrollBar* h = w->horizontalScrollBar();
    QScrollBar* v = w->verticalScrollBar();
    // Range before value, since Qt clamps the value to the current range: with an old maximum of
    // 100, a new position of 300 would end at 100 even if the new maximum is 500.
    h->setRange(0, std::max(0, b.h_max));
    h->setPageStep(std::max(1, b.h_page));
    h->setValue(b.h_pos);
    v->setRange(0, std::max(0, b.v_max));
    v->setPageStep(std::max(1, b.v_page));
    v->setValue(b.v_pos);
    w->viewport()->update();
  });
}

ViewerBars viewer_bars(Handle viewer) {
  ViewerBars b;
  detail::ViewerWidget* w = viewer_widget(viewer);
  if (w == nullptr) return b;
  const QScrollBar* h = w->horizontalScrollBar();
  const QScrollBar* v = w->verticalScrollBar();
  // Taken from the policy, not from visibility, so it matches what viewer_set_bars was given even
  // while the window is hidden.
  b.horizontal = w->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
  b.vertical = w->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
  b.h_max = h->maximum();
  b.h_page = h->pageStep();
  b.h_pos = h->value();
  b.v_max = v->maximum();
  b.v_page = v->pageStep();
  b.v_pos = v->value();
  return b;
}

Point viewer_size(Handle viewer) {
  const detail::ViewerWidget* w = viewer_widget(viewer);
  return w != nullptr ? Point{w->width(), w->height()} : Point{};
}

Point viewer_picture_size(Handle viewer) {
  detail::ViewerWidget* w = viewer_widget(viewer);
  if (w == nullptr) return {};
  // The bars' room as the policies leave it, also before the next layout has run.
  const int breadth = viewer_scroll_bar_breadth();
  // The vertical bar costs width and the horizontal one height: 400 by 300 with only a vertical
  // bar of 16 gives 384 by 300.
  const int width = w->width() - (w->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ? breadth : 0);
  const int height = w->height() - (w->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ? breadth : 0);
  return {std::max(0, width), std::max(0, height)};
}

int viewer_scroll_bar_breadth() {
  // The style is asked only once an application object exists; before that a fixed breadth is
  // used.
  return QApplication::instance() != nullptr ? QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 16;
}

void viewer_set_drag_cursor(Handle viewer, bool on) {
  if (detail::ViewerWidget* w = viewer_widget(viewer)) {
    if (on) {
      // Set on the picture area alone, so the bars keep their own cursor.
      w->viewport()->setCursor(Qt::SizeAllCursor);
    } else {
      w->viewport()->unsetCursor();
    }
  }
}

void viewer_focus(Handle viewer) {
  if (detail::ViewerWidget* w = viewer_widget(viewer)) w->setFocus(Qt::OtherFocusReason);
}

bool viewer_has_focus(Handle viewer) {
  const detail::ViewerWidget* w = viewer_widget(viewer);
  return w != nullptr && w->hasFocus();
}

void set_frame_client_limit(Handle h, int width, int height) {
  detail::FrameWidget* f = detail::frame_widget(h);
  if (f == nullptr) return;
  // A value below 1 leaves that direction unlimited: 800 and 0 limit the width only. If both are
  // below 1, the next line stores an invalid size instead.
  f->largest_client = QSize(width < 1 ? QWIDGETSIZE_MAX : width, height < 1 ? QWIDGETSIZE_MAX : height);
  if (width < 1 && height < 1) f->largest_client = QSize();
  f->apply_maximum();
}

void set_frame_modal(Handle h, bool modal) {
  detail::FrameWidget* f = detail::frame_widget(h);
  if (f == nullptr || !f->isWindow()) return;
  const Qt::WindowModality wanted = modal ? Qt::ApplicationModal : Qt::NonModal;
  // Leaves early when nothing changes, which spares a visible frame the hide and show below.
  if (f->windowModality() == wanted) return;
  detail::guarded([&] {
    // The window system reads the modality when the window maps.
    const bool shown = f->isVisible();
    if (shown) f->hide();
    f->setWindowModality(wanted);
    if (shown) f->show();
  });
}

void set_viewer_sink(ViewerSink sink) { detail::g_viewer_sink = sink; }

}  // namespace platform
