// Progress bars, trackbars and the up-down arrows of spin fields.

#include "dialog_widgets_internal.h"
#include "platform/dialog_tabs_trees.h"

namespace platform {

using namespace detail;

// ---- bars ---------------------------------------------------------------------------------

void set_range(Handle h, int minimum, int maximum) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return;
  // Holds back the widget's signals until the function returns, so handlers connected to it do not
  // hear of a range the program sets.
  const QSignalBlocker block(b->widget());
  // A maximum below the minimum gives a range of one value: 10 and 5 become 10 to 10.
  if (auto* p = dynamic_cast<ProgressControl*>(b->widget())) p->setRange(minimum, std::max(minimum, maximum));
  else if (auto* s = dynamic_cast<SliderControl*>(b->widget())) s->setRange(minimum, std::max(minimum, maximum));
}

void range(Handle h, int& minimum, int& maximum) {
  // Zeroed first, so a handle that names no window, or one that is neither kind of bar, yields 0
  // and 0.
  minimum = maximum = 0;
  WindowBase* b = base_of(h);
  if (b == nullptr) return;
  if (auto* p = dynamic_cast<ProgressControl*>(b->widget())) {
    minimum = p->minimum();
    maximum = p->maximum();
  } else if (auto* s = dynamic_cast<SliderControl*>(b->widget())) {
    minimum = s->minimum();
    maximum = s->maximum();
  }
}

void set_position(Handle h, int value) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return;
  const QSignalBlocker block(b->widget());
  // QProgressBar ignores a value outside its range, so it is clamped here: 150 on a bar of 0 to
  // 100 fills it. The slider bounds its value itself.
  if (auto* p = dynamic_cast<ProgressControl*>(b->widget())) p->setValue(std::clamp(value, p->minimum(), p->maximum()));
  else if (auto* s = dynamic_cast<SliderControl*>(b->widget())) s->setValue(value);
}

int position(Handle h) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return 0;
  // A progress bar that was never set, or was reset, holds a value below its minimum; it reads as
  // the minimum.
  if (auto* p = dynamic_cast<ProgressControl*>(b->widget())) return std::max(p->value(), p->minimum());
  if (auto* s = dynamic_cast<SliderControl*>(b->widget())) return s->value();
  return 0;
}

void set_trackbar_steps(Handle trackbar, int tick_frequency, int line_size, int page_size) {
  auto* s = as<SliderControl>(trackbar);
  if (s == nullptr) return;
  // The sizes are kept as given for trackbar_steps, while Qt gets bounded ones: a line size of 0
  // reads back as 0, yet the slider steps by 1.
  s->wd.tick = tick_frequency;
  s->wd.line_size = line_size;
  s->wd.page_size = page_size;
  s->setTickInterval(std::max(0, tick_frequency));
  s->setSingleStep(std::max(1, line_size));
  s->setPageStep(std::max(1, page_size));
}

void trackbar_steps(Handle trackbar, int& tick_frequency, int& line_size, int& page_size) {
  auto* s = as<SliderControl>(trackbar);
  tick_frequency = s != nullptr ? s->wd.tick : 0;
  line_size = s != nullptr ? s->wd.line_size : 0;
  page_size = s != nullptr ? s->wd.page_size : 0;
}

void set_trackbar_selection(Handle trackbar, int start, int end) {
  auto* s = as<SliderControl>(trackbar);
  if (s == nullptr) return;
  s->wd.selection_start = start;
  s->wd.selection_end = end;
  // The selection lives in wd, where Qt does not see it change, so the repaint is asked for here.
  s->update();
}

void trackbar_selection(Handle trackbar, int& start, int& end) {
  auto* s = as<SliderControl>(trackbar);
  start = s != nullptr ? s->wd.selection_start : 0;
  // For a handle that is no trackbar the end lies before the start, 0 and -1, which tells it from
  // a selection at 0.
  end = s != nullptr ? s->wd.selection_end : -1;
}

// ---- up-down ------------------------------------------------------------------------------

void set_buddy(Handle up_down, Handle buddy_handle) {
  auto* u = as<UpDownControl>(up_down);
  if (u == nullptr) return;
  WindowBase* b = base_of(buddy_handle);
  // A buddy handle that names no window clears the link.
  u->wd.buddy = b != nullptr ? b->widget() : nullptr;
}

Handle buddy(Handle up_down) {
  auto* u = as<UpDownControl>(up_down);
  if (u == nullptr || !u->wd.buddy) return Handle::none;
  WindowBase* b = base_of(u->wd.buddy.data());
  return b != nullptr ? b->wd.handle : Handle::none;
}

}  // namespace platform
