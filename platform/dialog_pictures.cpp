// Pictures read back from buttons and statics; tooltips with their lines wrapped to a width
// and a delay of their own.

#include "platform/dialog_pictures.h"

#include <QAbstractButton>
#include <QCursor>
#include <QEvent>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>

#include <vector>

#include "internal.h"
#include "tooltips_internal.h"

namespace platform {
namespace detail {
namespace {

Picture picture_of(const QImage& source) {
  Picture p;
  if (source.isNull()) return p;
  const QImage image = source.convertToFormat(QImage::Format_ARGB32);
  p.width = image.width();
  p.height = image.height();
  p.argb.reserve(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height));
  for (int y = 0; y < p.height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < p.width; ++x) p.argb.push_back(row[x]);
  }
  return p;
}

int text_width(const QString& s) { return QFontMetrics(QToolTip::font()).horizontalAdvance(s); }

// One paragraph broken between words so that each line fits the width; a word wider than the
// width alone is broken between characters.
void wrap_paragraph(const QString& paragraph, int width, QStringList& lines) {
  if (width <= 0 || text_width(paragraph) <= width) {
    lines << paragraph;
    return;
  }
  QString line;
  const QStringList words = paragraph.split(QLatin1Char(' '));
  for (const QString& word : words) {
    const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
    if (text_width(joined) <= width) {
      line = joined;
      continue;
    }
    if (!line.isEmpty()) lines << line;
    line = word;
    while (text_width(line) > width && line.size() > 1) {
      int n = line.size() - 1;
      while (n > 1 && text_width(line.left(n)) > width) --n;
      lines << line.left(n);
      line = line.mid(n);
    }
  }
  lines << line;
}

QStringList tooltip_line_list(std::string_view text, int max_width) {
  QStringList paragraphs;
  QString current;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      paragraphs << current;
      current.clear();
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      current += QChar(static_cast<unsigned char>(text[i]));
    }
  }
  paragraphs << current;
  QStringList lines;
  for (const QString& p : paragraphs) wrap_paragraph(p, max_width, lines);
  return lines;
}

// The tooltip of one widget: its lines and what was fixed when it was made. With a delay of
// its own it holds the window system's tip back and shows the tip itself once the pointer has
// rested on the widget that long, counted from the pointer's arrival (approximate: a move
// inside the widget does not start the count again).
class TooltipFilter final : public QObject {
 public:
  TooltipFilter(QWidget* widget, int max_width, int delay_ms)
      : QObject(widget), widget_(widget), max_width_(max_width), delay_ms_(delay_ms) {
    setObjectName(QStringLiteral("fundara-tooltip"));
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
      guarded([&] {
        if (inside_ && widget_->isVisible()) QToolTip::showText(at_, widget_->toolTip(), widget_);
      });
    });
    widget->installEventFilter(this);
  }

  QWidget* widget_;
  int max_width_;
  int delay_ms_;
  QStringList lines;

  bool eventFilter(QObject* object, QEvent* e) override {
    if (object != widget_ || delay_ms_ < 0) return false;
    switch (e->type()) {
      case QEvent::Enter:
        arrive(static_cast<QEnterEvent*>(e)->globalPosition().toPoint());
        break;
      case QEvent::MouseMove:
      case QEvent::HoverEnter:
      case QEvent::HoverMove: {
        const QPoint global = static_cast<QSinglePointEvent*>(e)->globalPosition().toPoint();
        if (!inside_) arrive(global);
        else at_ = global;
        break;
      }
      case QEvent::Leave:
      case QEvent::HoverLeave:
      case QEvent::MouseButtonPress:
      case QEvent::Hide:
        inside_ = false;
        timer_.stop();
        break;
      case QEvent::ToolTip:
        // The window system asks after its own delay; the tip waits for ours.
        if (!inside_) arrive(static_cast<QHelpEvent*>(e)->globalPos());
        return true;
      default: break;
    }
    return false;
  }

 private:
  void arrive(QPoint global) {
    inside_ = true;
    at_ = global;
    timer_.start(delay_ms_);
  }

  QTimer timer_;
  bool inside_ = false;
  QPoint at_;
};

TooltipFilter* filter_of(QWidget* w) {
  return w != nullptr ? w->findChild<TooltipFilter*>(QStringLiteral("fundara-tooltip"), Qt::FindDirectChildrenOnly)
                      : nullptr;
}

}  // namespace

void tooltip_apply(QWidget* widget, std::string_view text, int max_width, int delay_ms) {
  if (widget == nullptr) return;
  TooltipFilter* f = filter_of(widget);
  if (text.empty()) {
    delete f;
    widget->setToolTip(QString());
    return;
  }
  if (f == nullptr) f = new TooltipFilter(widget, max_width < 0 ? 0 : max_width, delay_ms < 0 ? -1 : delay_ms);
  f->lines = tooltip_line_list(text, f->max_width_);
  // Kept out of rich-text guessing, and unwrapped by the tip itself: the lines are ours.
  widget->setToolTip(Qt::convertFromPlainText(f->lines.join(QLatin1Char('\n')), Qt::WhiteSpacePre));
}

}  // namespace detail

Picture shown_picture(Handle control) {
  QWidget* w = detail::resolve_any(control);
  if (auto* label = qobject_cast<QLabel*>(w)) return detail::picture_of(label->pixmap().toImage());
  if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    if (button->icon().isNull()) return {};
    return detail::picture_of(button->icon().pixmap(button->iconSize()).toImage());
  }
  return {};
}

std::string tooltip_lines(Handle control) {
  const detail::TooltipFilter* f = detail::filter_of(detail::resolve_any(control));
  return f != nullptr ? detail::to_latin1(f->lines.join(QLatin1Char('\n'))) : std::string();
}

int tooltip_max_width(Handle control) {
  const detail::TooltipFilter* f = detail::filter_of(detail::resolve_any(control));
  return f != nullptr ? f->max_width_ : 0;
}

int tooltip_delay(Handle control) {
  const detail::TooltipFilter* f = detail::filter_of(detail::resolve_any(control));
  return f != nullptr ? f->delay_ms_ : -1;
}

int tooltip_text_width(std::string_view line) { return detail::text_width(detail::from_latin1(line)); }

}  // namespace platform
