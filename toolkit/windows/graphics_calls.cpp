// The drawing routines the window layer calls, and the window-side resize routines.

#include "windows/graphics_calls.h"

#include "graphics/state.h"
#include "internal.h"
#include "state.h"
#include "windows/window_units.h"

namespace windows {
// Returned by reference, so a drawing layer installs its routines by assigning through it. A hook
// left empty makes the matching call below do nothing.
GraphicsHooks& graphics_hooks() { return detail::layer_state().links_above.graphics; }

namespace detail {

void target_resize(int kind, int number, int width, int height) {
  if (const auto hook = graphics_hooks().target_resize) hook(kind, number, width, height);
}

void dash_pattern_scale() {
  if (const auto hook = graphics_hooks().dash_pattern_scale) hook();
}

}  // namespace detail

void GrWindowAreaUpdate() {
  auto& g = graphics::state();
  UnitsToPixels(g.charWidthUnits, g.charHeightUnits, g.charWidthPx, g.charHeightPx);
}

// Only the current window matters here; other windows are ignored. Its new size is stored before
// the character size is recomputed and the target told, so both steps run with the new size in
// place.
void GrWindowResized(int window, int width, int height) {
  CurrentWindow& current = current_window();
  if (window != current.number) return;
  current.width = width;
  current.height = height;
  GrWindowAreaUpdate();
  detail::target_resize(graphics::kTargetWindow, window, width, height);
}

// Acts only while the drawing target is a field of this dialog. The field number is not compared
// here but handed on for the hook.
void GrFieldResized(int dialog, int field, int width, int height) {
  const auto& g = graphics::state();
  if (g.targetKind != graphics::kTargetField || g.targetDialog != dialog) return;
  detail::target_resize(graphics::kTargetField, field, width, height);
}

}  // namespace windows
