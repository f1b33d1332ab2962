// Test facility for child frames and splitter bars.

#include "platform/testing_panes.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QtTest/qtestspontaneevent.h>


#include "child_windows_internal.h"
#include "internal.h"
#include "testing_state.h"

namespace platform::testing {
namespace {

using namespace platform::detail;

// Sends one mouse event to the bar as the window system would; false when the bar is gone.
bool send(QPointer<QWidget>& w, QEvent::Type type, QPoint local, QPoint global, Qt::MouseButton button,
          Qt::MouseButtons held) {
  if (w.isNull()) return false;
  QMouseEvent e(type, QPointF(local), QPointF(global), button, held, Qt::NoModifier);
  // Marks the event as coming from the window system, so a handler that asks spontaneous() takes
  // it for real input.
  QSpontaneKeyEvent::setSpontaneous(&e);
  QApplication::sendEvent(w, &e);
  // Handling the event may have deleted the bar, so callers stop their sequence on false.
  return !w.isNull();
}

void do_drag(Splitter bar, int distance) {
  QPointer<QWidget> w = splitter_widget(bar);
  if (w.isNull()) return;
  const QPoint centre(w->width() / 2, w->height() / 2);
  const QPoint start = w->mapToGlobal(centre);
  // The end is fixed on the screen, because the bar may move under the pointer during the drag;
  // each later event works out its local position from it. From (200, 100), a distance of 30 ends
  // at (200, 130) for a bar lying across, otherwise at (230, 100).
  const QPoint end = splitter_lies_across(bar) ? start + QPoint(0, distance) : start + QPoint(distance, 0);
  if (!send(w, QEvent::MouseButtonPress, centre, start, Qt::LeftButton, Qt::LeftButton)) return;
  // A move has no button as its cause, only the one held; the release names the button and holds
  // none.
  if (!send(w, QEvent::MouseMove, w->mapFromGlobal(end), end, Qt::NoButton, Qt::LeftButton)) return;
  send(w, QEvent::MouseButtonRelease, w->mapFromGlobal(end), end, Qt::LeftButton, Qt::NoButton);
}

void do_click(Splitter bar, int button) {
  QPointer<QWidget> w = splitter_widget(bar);
  if (w.isNull()) return;
  const QPoint centre(w->width() / 2, w->height() / 2);
  const QPoint global = w->mapToGlobal(centre);
  const Qt::MouseButton b = qt_button(button);
  if (!send(w, QEvent::MouseButtonPress, centre, global, b, b)) return;
  send(w, QEvent::MouseButtonRelease, centre, global, b, Qt::NoButton);
}

}  // namespace

// The arguments are captured by value, since the job runs after this call has returned.
void drag_splitter(Splitter bar, int distance) { queue_injection([=] { do_drag(bar, distance); }); }
// Runs before returning, so capturing by reference is enough here.
void drag_splitter_now(Splitter bar, int distance) { guarded([&] { do_drag(bar, distance); }); }
void click_splitter(Splitter bar, int button) { queue_injection([=] { do_click(bar, button); }); }
void click_splitter_now(Splitter bar, int button) { guarded([&] { do_click(bar, button); }); }

bool splitter_shows_sizing_cursor(Splitter bar) {
  const QWidget* w = splitter_widget(bar);
  // A widget with no cursor of its own reports its parent's, which would say nothing about the
  // bar.
  if (w == nullptr || !w->testAttribute(Qt::WA_SetCursor)) return false;
  const Qt::CursorShape wanted = splitter_lies_across(bar) ? Qt::SizeVerCursor : Qt::SizeHorCursor;
  return w->cursor().shape() == wanted;
}

bool frame_has_caption(Handle frame) {
  const FrameWidget* f = frame_widget(frame);
  return f != nullptr && f->caption != nullptr;
}

std::string frame_caption(Handle frame) {
  const FrameWidget* f = frame_widget(frame);
  if (f == nullptr || f->caption == nullptr) return {};
  const auto* label = qobject_cast<const QLabel*>(f->caption);
  // A caption that is not a label gives the same empty text as a frame without one.
  return label != nullptr ? to_latin1(label->text()) : std::string();
}

int frame_caption_colour(Handle frame, int x, int y) {
  const FrameWidget* f = frame_widget(frame);
  if (f == nullptr || f->caption == nullptr) return -1;
  const QImage image = f->caption->grab().toImage();
  const qreal ratio = image.devicePixelRatio();
  // The grab is in device pixels while x and y are logical: at a ratio of 2, (10, 4) reads pixel
  // (20, 8). A point outside the image gives -1, as does a missing caption.
  const QPoint at(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
  return image.rect().contains(at) ? from_qcolor(image.pixelColor(at)) : -1;
}

Point frame_caption_size(Handle frame) {
  const FrameWidget* f = frame_widget(frame);
  if (f == nullptr || f->caption == nullptr) return Point{0, 0};
  return Point{f->caption->width(), f->caption->height()};
}

bool frame_on_top(Handle frame) {
  const FrameWidget* f = frame_widget(frame);
  if (f == nullptr || f->parentWidget() == nullptr) return false;
  // Children are kept in stacking order, the topmost last.
  const QObjectList& siblings = f->parentWidget()->children();
  for (auto it = siblings.crbegin(); it != siblings.crend(); ++it) {
    // Hidden frames and children of other kinds are passed over, so the first visible frame met
    // from the end decides; a hidden frame is thus never on top.
    if (const auto* other = dynamic_cast<const FrameWidget*>(*it); other != nullptr && other->isVisible()) {
      return other == f;
    }
  }
  return false;
}

}  // namespace platform::testing
