#pragma once
// Further behaviour of dialog controls: tab stops of list boxes and multi-line edits, the
// trackbar's selection band and its keys. Every call here is a put: no signal reaches the
// dialog sink.

#include <vector>

#include "platform/dialog_widgets.h"

namespace platform {

// ---- tab stops ----
// A tab in an item of a list box, or in the text of a multi-line edit, advances to the next of
// stops (pixels from the left of the text, ascending), and beyond the last to the next
// multiple of every (pixels; 0: the widget's own distance). Other controls ignore it.
void set_tab_stops(Handle h, const std::vector<int>& stops, int every);

// ---- trackbars ----
// A trackbar with the selection-range style paints its selection (set_trackbar_selection,
// start < end) as a band in its channel in the highlight colour, with a tick at each end on the
// tick side.
// The channel's rectangle and the pixel (x across a horizontal trackbar, y down a vertical one)
// of a value, in the control's pixels.
[[nodiscard]] Rect trackbar_channel(Handle trackbar);
[[nodiscard]] int trackbar_value_pixel(Handle trackbar, int value);

// The trackbar's keys and focus, reported before its own handling. key_down returns true when
// the key goes no further (the slider does not move for it). Slots: the dialog layer above turns
// them into its field-change events and keeps the selection, which the platform knows nothing of.
struct TrackbarHooks {
  // Why: the dialog layer above turns them into its field-change events.
  bool (*key_down)(Handle trackbar, int vk, Modifiers modifiers, bool auto_repeat) = nullptr;
  // Why: the dialog layer above turns them into its field-change events.
  void (*key_up)(Handle trackbar, int vk) = nullptr;
  // Why: the dialog layer above turns them into its field-change events.
  void (*focus_out)(Handle trackbar) = nullptr;
};
TrackbarHooks& trackbar_hooks();

}  // namespace platform
