// The caption lines of child dialogs, their window states, and the system menu they pop.

#include "platform/dialog_caption.h"

#include <QCursor>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "dialog_widgets_internal.h"
#include "internal.h"
#include "menus_internal.h"

namespace platform {
namespace detail {
namespace {

// The width of a minimised child dialog, cut to the parent's width where that is less.
constexpr int kMinimisedWidth = 160;

// A strip in the dialog's parent that follows the dialog: placed on top of it, shown and
// hidden with it, restacked with it, and showing its title.
class CaptionLine final : public QWidget {
 public:
  // The line is a sibling of the dialog, not its child, so it can lie outside the dialog's own
  // area. Both rectangles are thus in the same parent's coordinates.
  CaptionLine(DialogWidget* dialog, bool system_box) : QWidget(dialog->parentWidget()), dialog_(dialog), box_(system_box) {
    // paintEvent fills the whole rectangle, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    // A font 15 pixels high gives a line of 21; one of 10 gives the least height, 18.
    setFixedHeight(std::max(QFontMetrics(dialog->font()).height() + 6, 18));
    dialog->installEventFilter(this);
    // The parent owns the line, so without this it would stay behind when the dialog is destroyed.
    QObject::connect(dialog, &QObject::destroyed, this, &QObject::deleteLater);
    follow();
    // isHidden, not isVisible: a dialog whose parent is not shown yet is not visible, but will
    // appear along with the parent, and so must its line.
    setVisible(!dialog->isHidden());
  }

  bool active = false;

  // The system-menu box: a square at the left end.
  QRect box() const { return box_ ? QRect(2, 2, height() - 4, height() - 4) : QRect(); }

  // Moving or sizing the dialog from its system menu: the pointer and the arrow keys move the
  // dialog (or its lower right corner) until a click or Enter ends it; Escape puts it back.
  void track(bool sizing) {
    if (dialog_.isNull()) return;
    tracking_ = true;
    sizing_ = sizing;
    // Moves and sizes are measured from this rectangle, and Escape restores it.
    start_ = dialog_->geometry();
    pointer_ = QCursor::pos();
    setFocus(Qt::OtherFocusReason);
    // With both grabs, clicks and keys come here wherever the pointer and the focus are.
    // end_tracking must release the two, or the rest of the program stays without input.
    grabMouse();
    grabKeyboard();
  }
  bool tracking() const { return tracking_; }

  void follow() {
    if (dialog_.isNull()) return;
    const QRect g = dialog_->geometry();
    // The line ends where the dialog begins: a dialog at y 51 with a line of 21 puts the line at y
    // 30.
    setGeometry(g.x(), g.y() - height(), g.width(), height());
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    // The filter returns false on each path: it watches the dialog's events and leaves the dialog
    // to handle them.
    if (watched != dialog_.data()) return false;
    guarded([&] {
      switch (e->type()) {
        case QEvent::Move:
        case QEvent::Resize: follow(); break;
        case QEvent::Show: show(); raise(); break;
        case QEvent::Hide: hide(); break;
        // Raising the dialog would put it and its fields over neighbours while the line stayed
        // below them. Raising the line sends this event to the line, not to the dialog, so it does
        // not repeat.
        case QEvent::ZOrderChange: raise(); break;
        case QEvent::WindowTitleChange: update(); break;
        case QEvent::ParentChange:
          // A dialog that has become a top-level window has no parent area for the line to lie in.
          if (dialog_->isWindow()) {
            hide();
          } else {
            // setParent hides a widget, so the visibility is set again after the move to the new
            // parent.
            setParent(dialog_->parentWidget());
            follow();
            setVisible(!dialog_->isHidden());
          }
          break;
        default: break;
      }
    });
    return false;
  }

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), active ? pal.color(QPalette::Highlight) : pal.color(QPalette::Mid));
    const QColor ink = active ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Window);
    int left = 4;
    if (box_) {
      const QRect b = box();
      p.fillRect(b, pal.color(QPalette::Button));
      p.setPen(pal.color(QPalette::ButtonText));
      // drawRect draws one pixel further right and down than its rectangle; the adjustment keeps
      // the outline within the filled box.
      p.drawRect(b.adjusted(0, 0, -1, -1));
      // The bar of a child window's system-menu box.
      const int y = b.center().y();
      p.fillRect(QRect(b.left() + 3, y - 1, b.width() - 6, 3), pal.color(QPalette::ButtonText));
      // With a line of 21 the box covers x 2 to 18, and the title starts at 23.
      left = b.right() + 5;
    }
    p.setPen(ink);
    QFont f = dialog_.isNull() ? font() : dialog_->font();
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(left, 0, width() - left - 2, height()), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
               dialog_.isNull() ? QString() : dialog_->windowTitle());
  }

  void mouseMoveEvent(QMouseEvent* e) override {
    if (!tracking_) return;
    guarded([&] {
      // The whole distance since tracking began, not since the last event, as shift expects.
      const QPoint d = e->globalPosition().toPoint() - pointer_;
      shift(d.x(), d.y());
    });
  }

  void keyPressEvent(QKeyEvent* e) override {
    if (!tracking_) {
      QWidget::keyPressEvent(e);
      return;
    }
    guarded([&] {
      const QRect now = dialog_.isNull() ? start_ : dialog_->geometry();
      // Arrow keys add to the offset reached so far: started at x 40 and now at 56, the offset is
      // 16, and Right asks for 24, which puts the dialog at 64.
      const QPoint at = sizing_ ? QPoint(now.width() - start_.width(), now.height() - start_.height())
                                : now.topLeft() - start_.topLeft();
      constexpr int kStep = 8;
      switch (e->key()) {
        case Qt::Key_Left: shift(at.x() - kStep, at.y()); break;
        case Qt::Key_Right: shift(at.x() + kStep, at.y()); break;
        case Qt::Key_Up: shift(at.x(), at.y() - kStep); break;
        case Qt::Key_Down: shift(at.x(), at.y() + kStep); break;
        case Qt::Key_Escape:
          if (!dialog_.isNull()) dialog_->setGeometry(start_);
          end_tracking();
          break;
        case Qt::Key_Return:
        case Qt::Key_Enter: end_tracking(); break;
        default: break;
      }
    });
  }

  void mousePressEvent(QMouseEvent* e) override {
    // The press that ends the tracking does nothing else: no menu opens and no activation is sent.
    if (tracking_) {
      guarded([&] { end_tracking(); });
      return;
    }
    guarded([&] {
      if (dialog_.isNull() || e->button() != Qt::LeftButton) return;
      if (box_ && box().contains(e->position().toPoint())) {
        DialogMessage m = dialog_->message(DialogMessageKind::system_menu_box);
        // The screen point just under the box's lower left corner, where a menu can drop from it.
        const QPoint at = mapToGlobal(box().bottomLeft() + QPoint(0, 1));
        m.screen_x = at.x();
        m.screen_y = at.y();
        deliver_dialog(m);
        return;
      }
      // A left press beside the box asks for activation.
      DialogMessage m = dialog_->message(DialogMessageKind::mouse_activate);
      deliver_dialog(m);
    });
  }

  void mouseReleaseEvent(QMouseEvent* e) override {
    guarded([&] {
      if (dialog_.isNull() || e->button() != Qt::RightButton) return;
      DialogMessage m = dialog_->message(DialogMessageKind::frame_right_click);
      const QPoint at = mapToGlobal(e->position().toPoint());
      m.screen_x = at.x();
      m.screen_y = at.y();
      deliver_dialog(m);
    });
  }

 private:
  // The dialog moved (or its size changed) by d from where the tracking started.
  void shift(int dx, int dy) {
    if (dialog_.isNull()) return;
    if (sizing_) {
      // The width stays at least twice the line's height, 42 for a line of 21, while the height
      // may shrink to 0, which leaves just the line.
      dialog_->resize(std::max(height() * 2, start_.width() + dx), std::max(0, start_.height() + dy));
    } else {
      dialog_->move(start_.x() + dx, start_.y() + dy);
    }
  }
  void end_tracking() {
    tracking_ = false;
    releaseKeyboard();
    releaseMouse();
  }

  // Turns null once the dialog is destroyed. The line lives on until its deleteLater runs and can
  // still get events, hence the null checks.
  QPointer<DialogWidget> dialog_;
  bool box_;
  bool tracking_ = false;
  bool sizing_ = false;
  // Set by track, along with pointer_; neither means anything before the first tracking.
  QRect start_;
  QPoint pointer_;
};

CaptionLine* caption_of(DialogWidget* d) {
  // Null for a null dialog, for one without a line and for one whose line is gone, so callers need
  // one check.
  return d != nullptr ? dynamic_cast<CaptionLine*>(d->caption_line.data()) : nullptr;
}

}  // namespace

void attach_caption_line(DialogWidget* dialog, bool system_box) {
  if (dialog == nullptr || dialog->parentWidget() == nullptr) return;
  // Made before the move below, so that the event filter is in place and the line follows it.
  // Asked for at y 30 with a line of 21, the dialog ends at 51 and the line takes 30.
  auto* line = new CaptionLine(dialog, system_box);
  dialog->caption_line = line;
  // A window of its own inside the parent: its face, not the parent's picture, behind its
  // fields.
  dialog->setAutoFillBackground(true);
  dialog->setBackgroundRole(QPalette::Button);
  // The window rectangle asked for at creation starts with the caption line.
  dialog->move(dialog->x(), dialog->y() + line->height());
}

void caption_line_set_active(DialogWidget* dialog, bool active) {
  // Repaints just on a change, so repeated calls with the same state cost nothing.
  if (CaptionLine* line = caption_of(dialog); line != nullptr && line->active != active) {
    line->active = active;
    line->update();
  }
}

}  // namespace detail

using namespace detail;

int dialog_caption_height(Handle dialog) {
  DialogWidget* d = dialog_widget(dialog);
  return d != nullptr ? d->caption_height() : 0;
}

void set_child_dialog_state(Handle dialog, int state) {
  DialogWidget* d = dialog_widget(dialog);
  // The states are 0 minimised, 1 normal and 2 filling the parent; others are ignored, as is a
  // dialog without a caption line.
  if (d == nullptr || d->caption_line.isNull() || d->parentWidget() == nullptr || state < 0 || state > 2) return;
  if (state == d->child_state) return;
  guarded([&] {
    const int caption = d->caption_height();
    // The dialog's geometry leaves out the line, so it is added on top: a dialog at y 51, 100
    // high, with a line of 21 is a window at y 30, 121 high.
    const QRect window(d->x(), d->y() - caption, d->width(), d->height() + caption);
    // Recorded just on leaving the normal state. Going from minimised to full size keeps the
    // earlier rectangle, so state 1 still returns to it.
    if (d->child_state == 1) d->normal_window = window;
    QRect to = d->normal_window;
    const QSize area = d->parentWidget()->size();
    // Minimised, the window is its line alone at the parent's lower left: in a parent of 400 by
    // 300 with a line of 21 that is (0, 279), 160 by 21, and the dialog's height is 0.
    if (state == 0) to = QRect(0, area.height() - caption, std::min(kMinimisedWidth, area.width()), caption);
    if (state == 2) to = QRect(QPoint(0, 0), area);
    // Set before the geometry, so that a size message sent during the resize already has the new
    // state.
    d->child_state = state;
    const QRect client(to.x(), to.y() + caption, to.width(), std::max(0, to.height() - caption));
    // Compared before setGeometry, after which the two sizes would no longer show whether a resize
    // took place.
    const bool same_size = client.size() == d->size();
    d->setGeometry(client);
    d->raise();
    // The size message carries the state; a change of state alone still sends one.
    if (same_size) d->deliver_size();
  });
}

int child_dialog_state(Handle dialog) {
  DialogWidget* d = dialog_widget(dialog);
  return d != nullptr ? d->child_state : 1;
}

int dialog_window_state(Handle dialog) {
  DialogWidget* d = dialog_widget(dialog);
  if (d == nullptr) return 1;
  if (!d->isWindow()) return d->child_state;
  // Tested before maximised because a window can be both at once: one minimised from full size
  // counts as minimised.
  if (d->isMinimized()) return 0;
  return d->isMaximized() ? 2 : 1;
}

void set_dialog_window_state(Handle dialog, int state) {
  DialogWidget* d = dialog_widget(dialog);
  if (d == nullptr || state < 0 || state > 2) return;
  if (!d->isWindow()) {
    set_child_dialog_state(dialog, state);
    return;
  }
  guarded([&] {
    // Clears these two bits and keeps the others, such as full screen. State 1 adds none back.
    Qt::WindowStates states = d->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (state == 0) states |= Qt::WindowMinimized;
    if (state == 2) states |= Qt::WindowMaximized;
    // A hidden dialog keeps the state for when it shows.
    d->setWindowState(states);
  });
}

void set_dialog_frame_boxes(Handle dialog, bool minimise, bool maximise) {
  DialogWidget* d = dialog_widget(dialog);
  if (d == nullptr || !d->isWindow()) return;
  guarded([&] {
    Qt::WindowFlags flags = d->windowFlags();
    flags.setFlag(Qt::WindowMinimizeButtonHint, minimise);
    flags.setFlag(Qt::WindowMaximizeButtonHint, maximise);
    // Leaves the window alone when nothing changes, which spares it being hidden and shown again.
    if (flags == d->windowFlags()) return;
    // New flags hide the window; it keeps its place and visibility.
    const bool shown = d->isVisible();
    const QRect g = d->geometry();
    d->setWindowFlags(flags);
    d->setGeometry(g);
    if (shown) d->show();
  });
}

void dialog_frame_boxes(Handle dialog, bool& minimise, bool& maximise) {
  DialogWidget* d = dialog_widget(dialog);
  minimise = d != nullptr && d->windowFlags().testFlag(Qt::WindowMinimizeButtonHint);
  maximise = d != nullptr && d->windowFlags().testFlag(Qt::WindowMaximizeButtonHint);
}

void track_child_dialog(Handle dialog, bool sizing) {
  DialogWidget* d = dialog_widget(dialog);
  CaptionLine* line = caption_of(d);
  // A line is found just for a dialog that exists, so d needs no check of its own. The other two
  // states take their place from the parent, so they are not moved or sized by hand.
  if (line == nullptr || d->child_state != 1) return;
  guarded([&] { line->track(sizing); });
}

int popup_system_menu(Handle dialog, const std::vector<MenuEntry>& items, int default_command, Point screen,
                      const std::function<void(int command)>& highlighted) {
  DialogWidget* d = dialog_widget(dialog);
  // 0 also stands for a menu closed without a choice, so a command numbered 0 cannot be told from
  // that.
  if (d == nullptr || QApplication::instance() == nullptr || items.empty()) return 0;
  int chosen = 0;
  guarded([&] {
    // The menu has no parent and is deleted below; should it go during exec, the pointer is null
    // and the delete does nothing.
    QPointer<QMenu> menu = new QMenu();
    for (const MenuEntry& e : items) {
      if (e.separator) {
        menu->addSeparator();
        continue;
      }
      QAction* a = menu->addAction(from_latin1(e.text));
      // The hovered handler reads the command back from here.
      a->setData(e.command);
      a->setEnabled(e.enabled);
      const int command = e.command;
      // Capturing chosen by reference holds because exec blocks: the choice is made while this
      // function is still running.
      QObject::connect(a, &QAction::triggered, a, [&chosen, command] { chosen = command; });
      if (command == default_command) {
        QFont f = a->font();
        f.setBold(true);
        a->setFont(f);
        menu->setDefaultAction(a);
      }
    }
    if (highlighted) {
      QObject::connect(menu.data(), &QMenu::hovered, menu.data(),
                       [&highlighted](QAction* a) { guarded([&] { highlighted(a != nullptr ? a->data().toInt() : 0); }); });
    }
    floating_menu_opening(menu, screen);
    // Spans the event loop that exec runs, and ends with this block.
    NestedLoopScope nested;
    menu->exec(QPoint(screen.x, screen.y));
    delete menu.data();
  });
  return chosen;
}

namespace testing {

bool caption_click(Handle dialog, int button, bool on_box) {
  DialogWidget* d = dialog_widget(dialog);
  CaptionLine* line = caption_of(d);
  if (line == nullptr) return false;
  // Inside the next pump, as the window system delivers a click.
  QPointer<CaptionLine> target(line);
  // True from this function means the click is queued, not done: the caller must let events run
  // first. With the line as the timer's context, a click on a line destroyed meanwhile is dropped.
  QTimer::singleShot(0, line, [target, button, on_box] {
    guarded([&] {
      if (target.isNull()) return;
      // Six pixels from the right end, away from the box at the left.
      const QPoint at = on_box ? target->box().center() : QPoint(target->width() - 6, target->height() / 2);
      // 2 is the middle button and 3 the right; other numbers give the left.
      const Qt::MouseButton b = button == 3 ? Qt::RightButton : (button == 2 ? Qt::MiddleButton : Qt::LeftButton);
      QTest::mouseClick(target.data(), b, Qt::NoModifier, at);
    });
  });
  return true;
}

bool caption_key(Handle dialog, int vk) {
  CaptionLine* line = caption_of(dialog_widget(dialog));
  if (line == nullptr || !line->tracking()) return false;
  guarded([&] {
    Qt::Key key = Qt::Key_unknown;
    switch (vk) {
      case 0x25: key = Qt::Key_Left; break;
      case 0x26: key = Qt::Key_Up; break;
      case 0x27: key = Qt::Key_Right; break;
      case 0x28: key = Qt::Key_Down; break;
      case 0x0D: key = Qt::Key_Return; break;
      case 0x1B: key = Qt::Key_Escape; break;
      // Leaves just the lambda: an unlisted code sends no key, yet the function returns true.
      default: return;
    }
    QTest::keyClick(line, key);
  });
  return true;
}

int caption_colour(Handle dialog, int x, int y) {
  CaptionLine* line = caption_of(dialog_widget(dialog));
  if (line == nullptr) return -1;
  // grab renders the line afresh, so windows lying over it do not show in the colours.
  const QImage image = line->grab().toImage();
  const qreal ratio = image.devicePixelRatio();
  // The image is in device pixels: at a ratio of 2 the point (10, 5) is read at (20, 10).
  const QPoint at(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
  return image.rect().contains(at) ? from_qcolor(image.pixelColor(at)) : -1;
}

}  // namespace testing

}  // namespace platform
