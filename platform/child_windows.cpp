// Frames other than the main window (owned and unowned popups, frames inside a client area)
// and the splitter bars between panes.

#include "platform/child_windows.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>

#include <algorithm>
#include <map>
#include <vector>

#include "child_windows_internal.h"
#include "internal.h"
#include "testing_state.h"

namespace platform {
namespace detail {
namespace {

// The caption line of a frame inside a client area: a plain label that follows the frame's
// title.
class CaptionLabel final : public QLabel {
 public:
  explicit CaptionLabel(FrameWidget* frame) : QLabel(frame), frame_(frame) {
    setText(frame->windowTitle());
    setMargin(2);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    setForegroundRole(QPalette::ButtonText);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    frame->installEventFilter(this);
  }
  // Active: the highlight colours of the desktop's active captions.
  void set_active(bool active) {
    setBackgroundRole(active ? QPalette::Highlight : QPalette::Button);
    setForegroundRole(active ? QPalette::HighlightedText : QPalette::ButtonText);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == frame_ && e->type() == QEvent::WindowTitleChange) {
      guarded([&] { setText(frame_->windowTitle()); });
    }
    return false;
  }

 private:
  FrameWidget* frame_;
};

// ---- splitter bars ------------------------------------------------------------------------

SplitterSink g_splitter_sink = nullptr;

class SplitterWidget final : public QWidget {
 public:
  SplitterWidget(QWidget* parent, bool across) : QWidget(parent), across_(across) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    set_draggable(true);
  }
  Splitter id = Splitter::none;

  bool draggable() const { return draggable_; }
  bool across() const { return across_; }
  void set_draggable(bool on) {
    draggable_ = on;
    if (on) {
      setCursor(across_ ? Qt::SizeVerCursor : Qt::SizeHorCursor);
    } else {
      unsetCursor();
      dragging_ = false;
    }
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    guarded([&] {
      const int button = button_number(e->button());
      if (button == 0) return;
      const QPointer<SplitterWidget> self(this);
      report(SplitterMessage::Kind::press, button, along());
      if (self.isNull() || button != 1 || !draggable_) return;
      dragging_ = true;
      press_global_ = e->globalPosition().toPoint();
      start_ = along();
      report(SplitterMessage::Kind::drag_start, 1, start_);
    });
  }

  void mouseMoveEvent(QMouseEvent* e) override {
    guarded([&] {
      if (!dragging_ || parentWidget() == nullptr) return;
      const QPoint g = e->globalPosition().toPoint();
      const int delta = across_ ? g.y() - press_global_.y() : g.x() - press_global_.x();
      const int room = across_ ? parentWidget()->height() - height() : parentWidget()->width() - width();
      const int to = std::clamp(start_ + delta, 0, std::max(0, room));
      if (to == along()) return;
      // The bar only moves along its axis.
      if (across_) {
        move(x(), to);
      } else {
        move(to, y());
      }
      report(SplitterMessage::Kind::moved, 1, to);
    });
  }

  void mouseReleaseEvent(QMouseEvent* e) override {
    guarded([&] {
      if (e->button() != Qt::LeftButton || !dragging_) return;
      dragging_ = false;
      report(SplitterMessage::Kind::drag_end, 1, along());
    });
  }

 private:
  int along() const { return across_ ? y() : x(); }
  void report(SplitterMessage::Kind kind, int button, int position) {
    SplitterMessage m;
    m.kind = kind;
    m.bar = id;
    m.button = button;
    m.position = position;
    m.time_ms = now_ms();
    m.depth = depth_counter();
    testing_state().note_message();
    if (g_splitter_sink == nullptr) return;
    try {
      g_splitter_sink(m);
    } catch (...) {
    }
  }

  bool across_;
  bool draggable_ = true;
  bool dragging_ = false;
  QPoint press_global_;
  int start_ = 0;
};

std::map<std::uint64_t, QPointer<SplitterWidget>>& bars() {
  static std::map<std::uint64_t, QPointer<SplitterWidget>> table;
  return table;
}
std::uint64_t g_next_bar = 1;

SplitterWidget* bar_widget(Splitter bar) {
  const auto it = bars().find(static_cast<std::uint64_t>(bar));
  return it != bars().end() ? it->second.data() : nullptr;
}

// The panes of a client area in the order F6 visits them: a split client's two panes along
// its bar (the one before the bar first), each split again in its turn; a client that is not
// split is a pane itself. Hidden panes are passed over.
void collect_panes(ClientWidget* client, std::vector<ClientWidget*>& out) {
  const SplitterWidget* bar = nullptr;
  std::vector<FrameWidget*> panes;
  for (QObject* o : client->children()) {
    if (auto* b = dynamic_cast<SplitterWidget*>(o); b != nullptr && !b->isHidden()) {
      bar = b;
    } else if (auto* f = dynamic_cast<FrameWidget*>(o); f != nullptr && !f->isWindow() && f->client != nullptr) {
      panes.push_back(f);
    }
  }
  if (bar == nullptr) {
    out.push_back(client);
    return;
  }
  // The raise that follows the focus reorders the children: the place on the screen decides.
  std::sort(panes.begin(), panes.end(), [across = bar->across()](const FrameWidget* a, const FrameWidget* b) {
    return across ? a->y() < b->y() : a->x() < b->x();
  });
  for (FrameWidget* f : panes) {
    if (!f->isHidden()) collect_panes(f->client, out);
  }
}

bool pane_key_taken(QWidget* at, const QKeyEvent* e) {
  if (at == nullptr || e->key() != Qt::Key_F6) return false;
  if ((e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0) return false;
  auto* top = dynamic_cast<FrameWidget*>(at->window());
  if (top == nullptr || top->client == nullptr) return false;
  std::vector<ClientWidget*> panes;
  collect_panes(top->client, panes);
  if (panes.size() < 2) return false;
  const bool forward = (e->modifiers() & Qt::ShiftModifier) == 0;
  const auto n = static_cast<std::ptrdiff_t>(panes.size());
  std::ptrdiff_t here = -1;
  for (std::ptrdiff_t i = 0; i < n; ++i) {
    const ClientWidget* pane = panes[static_cast<std::size_t>(i)];
    if (pane == at || pane->isAncestorOf(at)) here = i;
  }
  const std::ptrdiff_t to = here < 0 ? (forward ? 0 : n - 1) : (here + (forward ? 1 : n - 1)) % n;
  // The pane's client takes the focus; the toolkit hands it on to the pane's dialog, to the
  // field last used there.
  panes[static_cast<std::size_t>(to)]->setFocus(Qt::OtherFocusReason);
  return true;
}

}  // namespace

bool pane_key_moves_focus(QWidget* at, const QKeyEvent* e) {
  bool taken = false;
  guarded([&] { taken = pane_key_taken(at, e); });
  return taken;
}

QWidget* splitter_widget(Splitter bar) { return bar_widget(bar); }
bool splitter_lies_across(Splitter bar) {
  const SplitterWidget* w = bar_widget(bar);
  return w != nullptr && w->across();
}

}  // namespace detail

using namespace detail;

Handle create_child_frame(const ChildFrameOptions& o) {
  if (QApplication::instance() == nullptr) return Handle::none;
  Handle result = Handle::none;
  guarded([&] {
    if (o.kind == FrameKind::inside) {
      ClientWidget* parent = client_widget(o.parent);
      if (parent == nullptr) return;
      // Built as a fixed-size frame to leave the size grip out, then freed again: a grip
      // would size the top-level window, not this frame.
      FrameOptions inner = o.frame;
      inner.sizable = false;
      inner.has_position = false;
      auto* frame = new FrameWidget(inner);
      frame->sizable = true;
      frame->setMinimumSize(0, 0);
      frame->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      frame->setParent(parent, Qt::Widget);
      // Its own background under its bars: the parent's client must not show through.
      frame->setAutoFillBackground(true);
      if (o.caption) frame->caption = new CaptionLabel(frame);
      const int w = clamp_side(o.frame.client_width);
      const int h = clamp_side(o.frame.client_height);
      frame->setGeometry(o.frame.has_position ? o.frame.x : 0, o.frame.has_position ? o.frame.y : 0, w,
                         h + frame->status_height() + frame->caption_height());
      frame->layout_children();
      result = frame->handle;
      if (o.frame.show != InitialShow::hidden) {
        frame->show();
        frame->raise();
      }
      return;
    }
    FrameWidget* owner = o.kind == FrameKind::owned ? frame_widget(o.parent) : nullptr;
    auto* frame = new FrameWidget(o.frame);
    // The owner as parent keeps the frame above it and takes it along when destroyed.
    if (owner != nullptr) frame->setParent(owner, frame->windowFlags());
    if (o.frame.has_position) frame->move(o.frame.x, o.frame.y);
    result = frame->handle;
    switch (o.frame.show) {
      case InitialShow::shown: frame->show(); break;
      case InitialShow::maximised: frame->showMaximized(); break;
      case InitialShow::hidden: break;
    }
  });
  return result;
}

FrameKind frame_kind(Handle frame) {
  FrameWidget* f = frame_widget(frame);
  if (f == nullptr) return FrameKind::unowned;
  if (!f->isWindow()) return FrameKind::inside;
  return f->parentWidget() != nullptr ? FrameKind::owned : FrameKind::unowned;
}

bool frame_has_caption(Handle frame) {
  FrameWidget* f = frame_widget(frame);
  if (f == nullptr) return false;
  return f->isWindow() || f->caption_height() > 0;
}

void set_frame_caption_active(Handle frame, bool active) {
  FrameWidget* f = frame_widget(frame);
  if (f == nullptr || f->isWindow()) return;
  if (auto* label = dynamic_cast<CaptionLabel*>(f->caption)) guarded([&] { label->set_active(active); });
}

Handle frame_parent(Handle frame) {
  FrameWidget* f = frame_widget(frame);
  if (f == nullptr) return Handle::none;
  QWidget* p = f->parentWidget();
  if (p == nullptr) return Handle::none;
  if (!f->isWindow()) {
    auto* c = dynamic_cast<ClientWidget*>(p);
    return c != nullptr && c->frame != nullptr ? c->frame->handle : Handle::none;
  }
  auto* owner = dynamic_cast<FrameWidget*>(p);
  return owner != nullptr ? owner->handle : Handle::none;
}

Rect frame_geometry(Handle frame) {
  FrameWidget* f = frame_widget(frame);
  if (f == nullptr) return {};
  return Rect{f->x(), f->y(), f->width(), f->height()};
}

void set_frame_geometry(Handle frame, const Rect& r) {
  FrameWidget* f = frame_widget(frame);
  if (f == nullptr) return;
  const int w = std::max(0, r.width);
  const int h = std::max(0, r.height);
  if (!f->sizable) f->setFixedSize(w, h);
  f->setGeometry(r.x, r.y, w, h);
  // A hidden widget keeps its resize pending; the bars and client follow at once all the same.
  f->layout_children();
}

// ---- splitter bars ------------------------------------------------------------------------

int splitter_thickness() {
  if (QApplication::instance() == nullptr) return 4;
  const int width = QApplication::style()->pixelMetric(QStyle::PM_SplitterWidth);
  return width > 0 ? width : 4;
}

Splitter create_splitter(Handle parent, bool across) {
  if (QApplication::instance() == nullptr) return Splitter::none;
  Splitter result = Splitter::none;
  guarded([&] {
    ClientWidget* c = client_widget(parent);
    if (c == nullptr) return;
    std::erase_if(bars(), [](const auto& entry) { return entry.second.isNull(); });
    auto* bar = new SplitterWidget(c, across);
    bar->id = static_cast<Splitter>(g_next_bar++);
    bars()[static_cast<std::uint64_t>(bar->id)] = bar;
    bar->show();
    bar->raise();
    result = bar->id;
  });
  return result;
}

void destroy_splitter(Splitter bar) {
  const auto it = bars().find(static_cast<std::uint64_t>(bar));
  if (it == bars().end()) return;
  SplitterWidget* w = it->second.data();
  bars().erase(it);
  if (w == nullptr) return;
  w->hide();
  // A bar may be destroyed from inside its own report; it goes once control is back in the pump.
  w->deleteLater();
}

bool splitter_live(Splitter bar) { return bar_widget(bar) != nullptr; }

Rect splitter_geometry(Splitter bar) {
  SplitterWidget* w = bar_widget(bar);
  if (w == nullptr) return {};
  return Rect{w->x(), w->y(), w->width(), w->height()};
}

void set_splitter_geometry(Splitter bar, const Rect& r) {
  if (SplitterWidget* w = bar_widget(bar)) w->setGeometry(r.x, r.y, std::max(0, r.width), std::max(0, r.height));
}

void raise_splitter(Splitter bar) {
  if (SplitterWidget* w = bar_widget(bar)) w->raise();
}

void set_splitter_draggable(Splitter bar, bool draggable) {
  if (SplitterWidget* w = bar_widget(bar)) w->set_draggable(draggable);
}

bool splitter_draggable(Splitter bar) {
  SplitterWidget* w = bar_widget(bar);
  return w != nullptr && w->draggable();
}

void set_splitter_sink(SplitterSink sink) { g_splitter_sink = sink; }

}  // namespace platform
