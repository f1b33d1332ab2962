// How small and how large the user can make a top-level frame.

#include "internal.h"
#include "platform/child_windows.h"
#include "platform/frames.h"
#include "windows/grid_editor.h"
#include "windows/split_windows.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

namespace windows {

// Axis 0 is the width and axis 1 the height. With a horizontal split and only pane 1 fixed on both
// axes, the width is fixed and the height stays free. A proportional split is not fixed along the
// split direction, because both() then fails at once.
SplitFrameFixed split_frame_fixed(const SplitWindowRecord& r) {
  const bool proportional = (r.splitFlags & split_flag::proportional) != 0;
  const auto both = [&](int axis) { return !proportional && PaneIsFixed(r, 1, axis) && PaneIsFixed(r, 2, axis); };
  const auto either = [&](int axis) { return PaneIsFixed(r, 1, axis) || PaneIsFixed(r, 2, axis); };
  // Along the split the panes share the room: both must be fixed; across it one is enough.
  if ((r.splitFlags & split_flag::horizontal) != 0) return SplitFrameFixed{either(0), both(1)};
  return SplitFrameFixed{both(0), either(1)};
}

// Limits are worked out afresh and sent even when no branch fills them, so limits set earlier do
// not linger once their cause has gone. Missing windows and frames inside another are left alone.
void frame_limits_apply(int window) {
  if (WindowExists(window) == 0) return;
  const WindowSlot& slot = window_slot(window);
  if (platform::frame_kind(slot.frame) == platform::FrameKind::inside) return;
  platform::SizeLimits limits;
  // A split window in the middle of a resize is not pinned, since parentWidth and parentHeight
  // would hold it at those sizes.
  if (const SplitWindowRecord* r = split_record(window); r != nullptr && r->resizing == 0) {
    const SplitFrameFixed fixed = split_frame_fixed(*r);
    // Equal minimum and maximum pin the width; the height can still be free.
    if (fixed.width) limits.minimum.x = limits.maximum.x = r->parentWidth;
    if (fixed.height) limits.minimum.y = limits.maximum.y = r->parentHeight;
  } else if (slot.kind == window_kind::grid_editor) {
    platform::Point minimum;
    platform::Point maximum;
    // The hook fills local points that are copied only when it returns true, so half-filled values
    // from a refusal are dropped.
    if (const auto hook = grid_editor_size_limits(); hook != nullptr && hook(window, minimum, maximum)) {
      limits.minimum = minimum;
      limits.maximum = maximum;
    }
  } else if (slot.kind == window_kind::combined) {
    int width = 0;
    int height = 0;
    if (const auto hook = window_layer_hooks().combined_min_frame; hook != nullptr && hook(window, width, height)) {
      limits.minimum = platform::Point{width, height};
    }
  }
  platform::set_frame_size_limits(slot.frame, limits);
}

void frame_limits_refresh() {
  // The highest number is included, and kWindowCount bounds the loop as well. Unused numbers in
  // between are passed over by frame_limits_apply.
  for (int n = 0; n <= window_table().highest && n < kWindowCount; ++n) frame_limits_apply(n);
}

}  // namespace windows
