#pragma once
// The drawing routines that window opening, window selection and resizes call at run time.
// The drawing layer sits above this one (its target selection makes a window current), so it
// fills these slots at toolkit start-up; while a slot is unset the
// window layer leaves that drawing step out. The drawing state itself is graphics/state.h,
// which this layer links.

#include <string_view>

namespace windows {

struct GraphicsHooks {
  // WindowOpen resets the drawing state as its last step: IGrStateReset.
  // Why: the reset reaches the drawing layer's fonts, targets and devices, above.
  void (*state_reset)(std::string_view options) = nullptr;
  // Window selection and resizes re-apply the area on the resized target: GrTargetResize.
  // Why: resizes arrive at this layer; the target's mapping is the drawing layer's, above.
  void (*target_resize)(int kind, int number, int width, int height) = nullptr;
  // A window made the target rescales the screen driver's dash pattern: DashPatternScale.
  // Why: the screen driver is the drawing layer's, above.
  void (*dash_pattern_scale)() = nullptr;
};
GraphicsHooks& graphics_hooks();

// A window whose client has a new size: when it is the current window, its size is stored,
// the character cell converted again and the drawing target told.
void GrWindowResized(int window, int width, int height);
// A dialog field resized while invisible: the target told when it is a field of that dialog.
void GrFieldResized(int dialog, int field, int width, int height);
// Character cell from window units to pixels of the current window.
void GrWindowAreaUpdate();

}  // namespace windows
