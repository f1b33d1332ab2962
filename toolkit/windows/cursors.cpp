// Mouse cursors of the windows and dialogs, and the mouse position.

#include "windows/cursors.h"

#include <algorithm>

#include "platform/dialog_widgets.h"
#include "platform/frames.h"
#include "services/statuses.h"
#include "state.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

namespace windows {

namespace status = services::status;

namespace {

// The cursor of a shape number; false when it is neither a system shape nor a cursor
// resource.
bool cursor_spec(int shape, platform::CursorSpec& spec) {
  spec = platform::CursorSpec{};
  // The system range is tested before the resource table, so a cursor resource numbered inside
  // that range is not reached.
  if (shape >= 0 && shape < platform::kCursorShapeCount) {
    spec.shape = shape;
    return true;
  }
  const CursorResource* cursor = CursorResourceFind(shape);
  if (cursor == nullptr || cursor->image.width < 1) return false;
  spec.width = cursor->image.width;
  spec.height = cursor->image.height;
  // The spec borrows the pixels: argb points into the resource's own storage, so the resource must
  // stay loaded and unchanged while the spec is in use.
  spec.argb = cursor->image.argb.data();
  spec.hot_x = cursor->hot_x;
  spec.hot_y = cursor->hot_y;
  return true;
}

// Without a hook the result is Handle::none. The callers here test the handle with is_live before
// using it.
platform::Handle current_dialog_window() {
  const auto hook = window_layer_hooks().current_dialog_window;
  return hook != nullptr ? hook() : platform::Handle::none;
}

// The shape given to a dialog, -1 when none (dialogs unloaded since are forgotten).
int& dialog_cursor(platform::Handle dialog) {
  auto& cursors = detail::layer_state().dialog_cursors;
  std::erase_if(cursors, [](const auto& c) { return !platform::is_live(c.first); });
  const auto it = std::find_if(cursors.begin(), cursors.end(), [&](const auto& c) { return c.first == dialog; });
  if (it != cursors.end()) return it->second;
  // A first lookup adds an entry of -1, even when made by a query. The reference points into the
  // list, so use it before the next call, which may erase or append entries.
  return cursors.emplace_back(dialog, -1).second;
}

void all_windows_apply() {
  for (int n = 0; n <= window_table().highest && n < kWindowCount; ++n) window_cursor_apply(n);
}

}  // namespace

// Falls back in steps: the slot's own shape, then the toolkit cursor, then a default spec. A slot
// whose resource has since gone therefore still gets a cursor.
void window_cursor_apply(int n) {
  if (n < 0 || n >= kWindowCount) return;
  const WindowSlot& slot = window_slot(n);
  if (!platform::is_live(slot.client)) return;
  if (slot.kind != window_kind::plain && slot.kind != window_kind::bitmap_viewer) return;
  platform::CursorSpec spec;
  if (!cursor_spec(slot.cursor, spec) && !cursor_spec(detail::layer_state().toolkit_cursor, spec)) {
    spec = platform::CursorSpec{};
  }
  [[maybe_unused]] const bool shown = platform::set_cursor(slot.client, spec);
}

// Mode 1 sets one window or, with target_kind 3, the current dialog. Mode 2 changes the toolkit
// cursor and keeps individual choices, while other modes drop those choices first. The shape is
// checked before anything changes, so an unknown one leaves the state as it was.
void CursorShapeSet(int shape, int mode, int target_kind, int slot, int& status) {
  status = 0;
  platform::CursorSpec spec;
  if (!cursor_spec(shape, spec)) {
    status = status::kInvalidResourceImage;
    return;
  }
  if (mode == 1) {
    if (target_kind == 3) {
      const platform::Handle dialog = current_dialog_window();
      if (!platform::is_live(dialog)) {
        status = status::kCannotShowCursor;
        return;
      }
      // Recorded only once the platform has taken the cursor, so CursorShapeQuery does not report
      // a refused shape.
      if (platform::set_cursor(dialog, spec)) dialog_cursor(dialog) = shape;
      return;
    }
    if (WindowExists(slot) == 0) {
      status = status::kInvalidWindow;
      return;
    }
    // Stored first, because window_cursor_apply reads the shape back from the slot.
    window_slot(slot).cursor = shape;
    window_cursor_apply(slot);
    return;
  }
  if (mode != 2) {
    for (int n = 0; n < kWindowCount; ++n) window_slot(n).cursor = -1;
    // The dialogs' own cursors are per-window cursors too.
    for (const auto& given : detail::layer_state().dialog_cursors) {
      [[maybe_unused]] const bool cleared = platform::set_cursor(given.first, platform::CursorSpec{});
    }
    detail::layer_state().dialog_cursors.clear();
    if (const auto hook = window_layer_hooks().dialog_cursors_clear) hook();
  }
  // Must be set before the windows are reapplied, since it is their fallback.
  detail::layer_state().toolkit_cursor = shape;
  all_windows_apply();
}

void CursorShapeQuery(int& result, int item, int window) {
  const int toolkit = detail::layer_state().toolkit_cursor;
  // The toolkit cursor is the answer unless the window or dialog asked about has a shape of its
  // own, 0 or above.
  result = toolkit;
  if (item == 1 && WindowExists(window) != 0 && window_slot(window).cursor >= 0) {
    result = window_slot(window).cursor;
  } else if (item == 3 && window != 0) {
    const platform::Handle dialog = current_dialog_window();
    if (platform::is_live(dialog) && dialog_cursor(dialog) >= 0) result = dialog_cursor(dialog);
  }
}

// The point is relative to the current window's client area for target 1, otherwise to the current
// dialog. With no such target the pointer stays where it is.
void CursorPositionSet(int x, int y, int target) {
  if (target == 1) {
    const int n = current_window().number;
    if (WindowExists(n) == 0) return;
    platform::set_cursor_position(platform::client_to_screen(window_slot(n).client, platform::Point{x, y}));
    return;
  }
  const platform::Handle dialog = current_dialog_window();
  if (!platform::is_live(dialog)) return;
  platform::set_cursor_position(platform::window_to_screen(dialog, platform::Point{x, y}));
}

}  // namespace windows
