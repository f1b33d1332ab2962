// A dialog larger than the screen's room: its controls in a scroll area, its button row
// outside it.

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "dialog_widgets_internal.h"
#include "platform/dialog_widgets.h"

namespace platform {
namespace detail {
namespace {

inline const QString kName = QStringLiteral("fundara-dialog-fit");

// The scroll area of one dialog: the controls moved as the bars say, the buttons pinned.
class DialogFit final : public QObject {
 public:
  explicit DialogFit(DialogWidget* d) : QObject(d), dialog_(d) { setObjectName(kName); }

  // (Found by name: a class without its own meta-object would match any child object.)
  static DialogFit* of(DialogWidget* d) {
    for (QObject* o : d->children()) {
      if (o->objectName() == kName) return dynamic_cast<DialogFit*>(o);
    }
    return nullptr;
  }

  // Puts the dialog back as it was designed; the record goes with it.
  void undo() {
    // The record outlives this call until its deferred deletion, maybe the dialog too.
    QObject::disconnect(qApp, nullptr, this, nullptr);
    if (watched_) watched_->removeEventFilter(this);
    scroll_to(0, 0);
    for (qsizetype i = 0; i < pinned_.size(); ++i) {
      if (pinned_[i]) pinned_[i]->move(pinned_[i]->pos() + shifts_[i]);
    }
    delete horizontal_.data();
    delete vertical_.data();
    delete strip_.data();
    resize_dialog(full_);
    deleteLater();
    setParent(nullptr);
  }

  void fit(int max_width, int max_height) {
    full_ = dialog_->size();
    const QList<QWidget*> children = dialog_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // The button row: the lowest push button and every control level with it (a menu or a
    // label beside the buttons too), so that nothing of the row lies under its strip.
    QRect lowest;
    for (QWidget* w : children) {
      if (qobject_cast<QPushButton*>(w) != nullptr && w->geometry().bottom() > lowest.bottom()) lowest = w->geometry();
    }
    int row_top = full_.height();
    int content_bottom = 0;
    for (QWidget* w : children) {
      const QRect g = w->geometry();
      const int middle = g.center().y();
      const bool in_row = lowest.isValid() && middle >= lowest.top() && middle <= lowest.bottom();
      if (in_row) {
        pinned_.push_back(w);
        row_top = std::min(row_top, g.top());
      } else {
        content_.push_back(w);
        if (!w->isHidden()) content_bottom = std::max(content_bottom, g.bottom() + 1);
      }
    }
    // The strip under the row reaches up to the row's top less the gap the design leaves below it.
    const int gap = pinned_.isEmpty() ? 0 : std::max(0, full_.height() - 1 - lowest.bottom());
    const int strip_height = pinned_.isEmpty() ? 0 : std::min(full_.height(), full_.height() - row_top + gap);
    // A control beside the row reaching below its top (a picture beside OK) is shown whole above
    // the strip.
    const int content_height = std::min(full_.height(), std::max(full_.height() - strip_height, content_bottom));
    const int bar = dialog_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Each direction scrolls only where the room is too small for it: the room's width holds the
    // vertical bar, and its height the horizontal bar (and a strip below the content), before the
    // controls scroll the other way.
    const auto wanted_width = [&](bool down) { return full_.width() + (down ? bar : 0); };
    const auto wanted_height = [&](bool across) { return content_height + strip_height + (across ? bar : 0); };
    bool across = full_.width() > max_width;
    const bool down = wanted_height(across) > max_height;
    if (down && !across) across = wanted_width(down) > max_width;
    const int width = std::min(wanted_width(down), max_width);
    const int height = std::min(wanted_height(across), max_height);
    view_ = QSize(std::max(1, width - (down ? bar : 0)), std::max(1, height - strip_height - (across ? bar : 0)));

    resize_dialog(QSize(width, height));
    // A button of the row's right half keeps its distance from the right edge, one of its left
    // half its place: OK and Close at the right, Plot/Update at the left, as designed.
    for (const QPointer<QWidget>& w : pinned_) {
      const bool right = 2 * w->geometry().center().x() > full_.width();
      shifts_.push_back(QPoint(right ? full_.width() - width : 0, full_.height() - height));
    }
    if (strip_height > 0) {
      strip_ = new QWidget(dialog_);
      strip_->setAutoFillBackground(true);
      strip_->setGeometry(0, height - strip_height, width, strip_height);
      strip_->show();
    }
    if (across) {
      horizontal_ = make_bar(Qt::Horizontal, QRect(0, view_.height(), view_.width(), bar), full_.width() - view_.width(),
                             view_.width());
    }
    if (down) {
      vertical_ = make_bar(Qt::Vertical, QRect(view_.width(), 0, bar, view_.height()), content_height - view_.height(),
                           view_.height());
    }
    for (qsizetype i = 0; i < pinned_.size(); ++i) {
      pinned_[i]->move(pinned_[i]->pos() - shifts_[i]);
      pinned_[i]->raise();
    }
    // The keyboard's focus is followed: a control Tab reaches out of sight is scrolled into view.
    // The dialog opens at its top left, as designed: the focus it opens with comes from outside
    // and is not followed; every later move of the focus is.
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget* before, QWidget* now) {
      if (!opened_) {
        if (now == nullptr || !dialog_->isAncestorOf(now)) return;
        opened_ = true;
        if (before == nullptr || !dialog_->isAncestorOf(before)) return;
      }
      follow(now);
    });
  }

  [[nodiscard]] QRect content() const { return QRect(-offset_, full_); }
  [[nodiscard]] Point limit() const {
    return Point{horizontal_ ? horizontal_->maximum() : 0, vertical_ ? vertical_->maximum() : 0};
  }

  // Scrolls the least that shows the focused control whole (its left and top edges first where
  // it is larger than the view); for a grid, its current cell (the editor over it), which is
  // followed as it moves from cell to cell.
  void follow(QWidget* focused) {
    if (watched_) watched_->removeEventFilter(this);
    watched_ = nullptr;
    if (focused == nullptr || focused == dialog_ || !dialog_->isAncestorOf(focused)) return;
    QWidget* top = focused;
    while (top->parentWidget() != dialog_) top = top->parentWidget();
    if (!content_.contains(top)) return;
    QWidget* shown = focused;
    for (QWidget* w = focused; w != dialog_; w = w->parentWidget()) {
      if (auto* grid = dynamic_cast<GridArea*>(w)) {
        if (grid->editor() != nullptr && grid->editor()->isVisible()) shown = grid->editor();
        break;
      }
    }
    watched_ = shown;
    shown->installEventFilter(this);
    // Where the control lies with the controls at their designed places.
    const QRect r(shown->mapTo(dialog_, QPoint(0, 0)) + offset_, shown->size());
    const auto into_view = [](int at, int low, int high, int view) {
      if (high > at + view) at = high - view;
      return std::min(at, low);
    };
    scroll_to(into_view(offset_.x(), r.left(), r.right() + 1, view_.width()),
              into_view(offset_.y(), r.top(), r.bottom() + 1, view_.height()));
  }

  bool eventFilter(QObject* watched, QEvent* e) override {
    const QEvent::Type t = e->type();
    if (watched == watched_ && !scrolling_ && (t == QEvent::Move || t == QEvent::Resize || t == QEvent::Show))
      follow(QApplication::focusWidget());
    return false;
  }

  void scroll_to(int x, int y) {
    const QPoint to(horizontal_ ? std::clamp(x, 0, horizontal_->maximum()) : 0,
                    vertical_ ? std::clamp(y, 0, vertical_->maximum()) : 0);
    const QPoint delta = offset_ - to;
    offset_ = to;
    if (delta.isNull()) return;
    scrolling_ = true;
    for (const QPointer<QWidget>& w : content_) {
      if (w) w->move(w->pos() + delta);
    }
    scrolling_ = false;
    if (horizontal_ && horizontal_->value() != to.x()) horizontal_->setValue(to.x());
    if (vertical_ && vertical_->value() != to.y()) vertical_->setValue(to.y());
  }

 private:
  QScrollBar* make_bar(Qt::Orientation orientation, const QRect& at, int maximum, int page) {
    auto* b = new QScrollBar(orientation, dialog_);
    b->setFocusPolicy(Qt::NoFocus);
    b->setRange(0, std::max(0, maximum));
    b->setPageStep(page);
    b->setSingleStep(20);
    b->setGeometry(at);
    QObject::connect(b, &QScrollBar::valueChanged, this, [this](int) {
      scroll_to(horizontal_ ? horizontal_->value() : 0, vertical_ ? vertical_->value() : 0);
    });
    b->show();
    b->raise();
    return b;
  }

  void resize_dialog(QSize size) {
    if (!dialog_->sizable) dialog_->setFixedSize(size);
    else dialog_->resize(size);
  }

  DialogWidget* dialog_;
  QSize full_;
  QList<QPoint> shifts_;  // how far each pinned button moved up and left
  QPoint offset_;
  QSize view_;  // the part of the dialog the controls scroll in
  QPointer<QWidget> watched_;  // the focused control (a grid's editor) as it moves
  bool scrolling_ = false;
  bool opened_ = false;  // the dialog has had the focus once
  QList<QPointer<QWidget>> pinned_;
  QList<QPointer<QWidget>> content_;
  QPointer<QScrollBar> horizontal_;
  QPointer<QScrollBar> vertical_;
  QPointer<QWidget> strip_;
};

}  // namespace
}  // namespace detail

void fit_dialog_within(Handle dialog, int max_width, int max_height) {
  detail::DialogWidget* d = detail::dialog_widget(dialog);
  if (d == nullptr || !d->isWindow()) return;
  if (detail::DialogFit* fit = detail::DialogFit::of(d)) fit->undo();
  if (d->width() <= max_width && d->height() <= max_height) return;
  (new detail::DialogFit(d))->fit(std::max(1, max_width), std::max(1, max_height));
}

bool dialog_scrolls(Handle dialog) {
  detail::DialogWidget* d = detail::dialog_widget(dialog);
  return d != nullptr && detail::DialogFit::of(d) != nullptr;
}

void scroll_dialog_to(Handle dialog, int x, int y) {
  detail::DialogWidget* d = detail::dialog_widget(dialog);
  if (d == nullptr) return;
  if (detail::DialogFit* fit = detail::DialogFit::of(d)) fit->scroll_to(x, y);
}

Point dialog_scroll_limit(Handle dialog) {
  detail::DialogWidget* d = detail::dialog_widget(dialog);
  if (d == nullptr) return Point{0, 0};
  if (const detail::DialogFit* fit = detail::DialogFit::of(d)) return fit->limit();
  return Point{0, 0};
}

Rect dialog_content_rect(Handle dialog) {
  detail::DialogWidget* d = detail::dialog_widget(dialog);
  if (d == nullptr) return control_client_rect(dialog);
  if (const detail::DialogFit* fit = detail::DialogFit::of(d)) {
    const QRect r = fit->content();
    return Rect{r.x(), r.y(), r.width(), r.height()};
  }
  return Rect{0, 0, d->width(), d->height()};
}

}  // namespace platform
