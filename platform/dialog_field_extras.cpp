// Tab stops of list boxes and multi-line edits, the trackbar's selection band and keys, and the
// arrow keys of radio groups.

#include "platform/dialog_field_extras.h"

#include <QStyleOptionSlider>
#include <QStyledItemDelegate>
#include <QTextOption>

#include "dialog_widgets_internal.h"

namespace platform {

using namespace detail;

namespace {

QTextOption tab_option(const WindowData& wd) {
  QTextOption option;
  QList<QTextOption::Tab> tabs;
  for (const int stop : wd.tab_stops) tabs.append(QTextOption::Tab(stop, QTextOption::LeftTab));
  option.setTabs(tabs);
  if (wd.tab_every > 0) option.setTabStopDistance(wd.tab_every);
  return option;
}

// Draws a list item's text itself, so that its tabs stop where the toolkit set them.
class TabStopDelegate final : public QStyledItemDelegate {
 public:
  explicit TabStopDelegate(QListWidget* list) : QStyledItemDelegate(list), list_(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    item.text.clear();
    QStyle* style = list_->style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, list_);
    const WindowBase* self = base_of(list_);
    if (self == nullptr) return;
    item.text = text;
    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, list_);
    QTextOption option_of_text = tab_option(self->wd);
    option_of_text.setWrapMode(QTextOption::NoWrap);
    option_of_text.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const bool selected = (item.state & QStyle::State_Selected) != 0;
    painter->save();
    painter->setFont(item.font);
    painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    // The item view leaves a margin inside the text rectangle; the text starts after it.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1;
    painter->drawText(QRectF(area.adjusted(margin, 0, -margin, 0)), text, option_of_text);
    painter->restore();
  }

 private:
  QListWidget* list_;
};

}  // namespace

namespace detail {

// The controls of the radio button's group, in child order: the run of controls of its class
// that starts at the nearest one with the group style (or where the run of that class begins)
// and ends before the next one with the group style.
std::vector<Handle> radio_group_of(Handle button) {
  const std::vector<Handle> children = dialog_children(parent_of(button));
  const auto at = std::find(children.begin(), children.end(), button);
  if (at == children.end()) return {button};
  const ControlClass cls = control_class(button);
  auto first = at;
  while (first != children.begin() && (window_style(*first) & style::group) == 0) {
    const auto before = std::prev(first);
    if (control_class(*before) != cls) break;
    first = before;
  }
  auto last = std::next(first);
  while (last != children.end() && control_class(*last) == cls && (window_style(*last) & style::group) == 0) ++last;
  return {first, last};
}

bool is_radio_button(Handle h) {
  const std::uint32_t kind = window_style(h) & style::button_kind_mask;
  return kind == style::radio_button || kind == style::auto_radio_button;
}

void RadioButton::keyPressEvent(QKeyEvent* e) {
  const int key = e->key();
  const bool back = key == Qt::Key_Left || key == Qt::Key_Up;
  const bool forward = key == Qt::Key_Right || key == Qt::Key_Down;
  const WindowBase* self = base_of(this);
  if ((!back && !forward) || self == nullptr || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0) {
    QRadioButton::keyPressEvent(e);
    return;
  }
  e->accept();
  guarded([&] {
    const std::vector<Handle> group = radio_group_of(self->wd.handle);
    const auto n = static_cast<std::ptrdiff_t>(group.size());
    const std::ptrdiff_t here = std::find(group.begin(), group.end(), self->wd.handle) - group.begin();
    // Round the group from this button, past controls that cannot take the focus.
    for (std::ptrdiff_t step = 1; step < n; ++step) {
      const std::ptrdiff_t i = ((here + (back ? -step : step)) % n + n) % n;
      const Handle next = group[static_cast<std::size_t>(i)];
      WindowBase* b = base_of(next);
      if (b == nullptr || !b->widget()->isVisibleTo(parentWidget()) || !b->widget()->isEnabled() ||
          b->widget()->focusPolicy() == Qt::NoFocus)
        continue;
      b->widget()->setFocus(Qt::TabFocusReason);
      if (is_radio_button(next)) {
        if (auto* radio = dynamic_cast<QAbstractButton*>(b->widget())) radio->click();
      }
      return;
    }
  });
}

QRect TrackbarSlider::channel() const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
}

int TrackbarSlider::value_pixel(int value) const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
  const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
  const bool across = orientation() == Qt::Horizontal;
  const int length = across ? handle.width() : handle.height();
  const int start = across ? groove.x() : groove.y();
  const int end = (across ? groove.right() : groove.bottom()) - length + 1;
  const int clamped = std::clamp(value, minimum(), maximum());
  return QStyle::sliderPositionFromValue(minimum(), maximum(), clamped, end - start, option.upsideDown) + start +
         length / 2;
}

void TrackbarSlider::paintEvent(QPaintEvent* /*e*/) {
  QStylePainter painter(this);
  QStyleOptionSlider option;
  initStyleOption(&option);
  // What the slider paints itself: the channel, the ticks when it has them, the thumb.
  option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
  if (tickPosition() != QSlider::NoTicks) option.subControls |= QStyle::SC_SliderTickmarks;
  const WindowBase* self = base_of(this);
  const bool band = self != nullptr && (self->wd.style & style::trackbar_selection_range) != 0 &&
                    self->wd.selection_start < self->wd.selection_end;
  // Channel and ticks first, then the band over the channel, then the thumb over both. The
  // channel is drawn as for the thumb at the minimum: a style that fills it up to the thumb
  // would otherwise paint a band of its own that is no selection.
  QStyleOptionSlider channel_option = option;
  channel_option.subControls &= ~QStyle::SubControls(QStyle::SC_SliderHandle);
  channel_option.sliderPosition = channel_option.minimum;
  channel_option.sliderValue = channel_option.minimum;
  painter.drawComplexControl(QStyle::CC_Slider, channel_option);
  option.subControls = QStyle::SC_SliderHandle;
  if (!band) {
    painter.drawComplexControl(QStyle::CC_Slider, option);
    return;
  }

  const QRect groove = channel();
  const int from = value_pixel(self->wd.selection_start);
  const int to = value_pixel(self->wd.selection_end);
  const bool across = orientation() == Qt::Horizontal;
  const QColor highlight = palette().color(QPalette::Highlight);
  const QColor tick = palette().color(QPalette::WindowText);
  if (across) {
    const int y = groove.center().y();
    painter.fillRect(QRect(QPoint(from, y - 2), QPoint(to, y + 2)), highlight);
    // The end ticks: on the tick side below the channel (above it for ticks above).
    const bool above = tickPosition() == QSlider::TicksAbove;
    const int t0 = above ? 0 : groove.bottom() + 2;
    const int t1 = above ? groove.top() - 2 : height() - 1;
    for (const int x : {from, to}) painter.fillRect(QRect(QPoint(x, t0), QPoint(x, t1)), tick);
  } else {
    const int x = groove.center().x();
    painter.fillRect(QRect(QPoint(x - 2, from), QPoint(x + 2, to)), highlight);
    const bool left = tickPosition() == QSlider::TicksLeft;
    const int t0 = left ? 0 : groove.right() + 2;
    const int t1 = left ? groove.left() - 2 : width() - 1;
    for (const int y : {from, to}) painter.fillRect(QRect(QPoint(t0, y), QPoint(t1, y)), tick);
  }
  painter.drawComplexControl(QStyle::CC_Slider, option);
}

void TrackbarSlider::keyPressEvent(QKeyEvent* e) {
  const WindowBase* self = base_of(this);
  const TrackbarHooks& hooks = trackbar_hooks();
  if (self != nullptr && self->wd.handle != Handle::none && hooks.key_down != nullptr) {
    const Handle bar = self->wd.handle;
    const int vk = translate_key(e->key(), e->modifiers(), e->text()).vk;
    bool consumed = false;
    guarded([&] { consumed = hooks.key_down(bar, vk, modifiers_of(e->modifiers()), e->isAutoRepeat()); });
    if (consumed) {
      e->accept();
      return;
    }
  }
  QSlider::keyPressEvent(e);
}

void TrackbarSlider::keyReleaseEvent(QKeyEvent* e) {
  QSlider::keyReleaseEvent(e);
  const WindowBase* self = base_of(this);
  const TrackbarHooks& hooks = trackbar_hooks();
  if (self == nullptr || self->wd.handle == Handle::none || hooks.key_up == nullptr || e->isAutoRepeat()) return;
  const Handle bar = self->wd.handle;
  const int vk = translate_key(e->key(), e->modifiers(), e->text()).vk;
  guarded([&] { hooks.key_up(bar, vk); });
}

void TrackbarSlider::focusOutEvent(QFocusEvent* e) {
  QSlider::focusOutEvent(e);
  const WindowBase* self = base_of(this);
  const TrackbarHooks& hooks = trackbar_hooks();
  if (self == nullptr || self->wd.handle == Handle::none || hooks.focus_out == nullptr) return;
  const Handle bar = self->wd.handle;
  guarded([&] { hooks.focus_out(bar); });
}

}  // namespace detail

void set_tab_stops(Handle h, const std::vector<int>& stops, int every) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return;
  guarded([&] {
    b->wd.tab_stops = stops;
    b->wd.tab_every = every;
    if (auto* list = dynamic_cast<ListControl*>(b->widget())) {
      if (dynamic_cast<TabStopDelegate*>(list->itemDelegate()) == nullptr)
        list->setItemDelegate(new TabStopDelegate(list));
      list->viewport()->update();
    } else if (auto* edit = dynamic_cast<TextEditControl*>(b->widget())) {
      QTextDocument* document = edit->document();
      QTextOption option = document->defaultTextOption();
      const QTextOption tabs = tab_option(b->wd);
      option.setTabs(tabs.tabs());
      option.setTabStopDistance(every > 0 ? every : tabs.tabStopDistance());
      document->setDefaultTextOption(option);
      edit->viewport()->update();
    }
  });
}

Rect trackbar_channel(Handle trackbar) {
  auto* s = as<SliderControl>(trackbar);
  if (s == nullptr) return Rect{};
  const QRect r = s->channel();
  return Rect{r.x(), r.y(), r.width(), r.height()};
}

int trackbar_value_pixel(Handle trackbar, int value) {
  auto* s = as<SliderControl>(trackbar);
  return s != nullptr ? s->value_pixel(value) : 0;
}

TrackbarHooks& trackbar_hooks() {
  static TrackbarHooks hooks;
  return hooks;
}

}  // namespace platform
