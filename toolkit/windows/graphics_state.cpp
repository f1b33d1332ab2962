// The drawing layer's state as start-up, the window routines and event completion use it.

#include "windows/graphics_state.h"

#include <algorithm>
#include <cctype>

#include "services/text_helpers.h"
#include "windows/window_units.h"

namespace windows {
namespace {

GraphicsState g_graphics{};
GraphicsHooks g_hooks{};

constexpr float kPi = 3.14159265f;

}  // namespace

// The third result is the largest component over 255, not a lightness, and the hue is in radians
// from 0 up to 2 pi. For red 255, green 0, blue 128 the sextant is -128/255 = -0.50, raised by 6
// to 5.50, which gives a hue of about 5.76.
void RgbToHls(int colour, float& hue, float& saturation, float& value) {
  const int r = rgb_red(colour);
  const int g = rgb_green(colour);
  const int b = rgb_blue(colour);
  const int largest = std::max({r, g, b});
  const int smallest = std::min({r, g, b});
  value = static_cast<float>(largest) / 255.0f;
  // Greys have no hue, and leaving here keeps both divisions below from dividing by zero, black
  // included.
  if (largest == smallest) {
    hue = 0.0f;
    saturation = 0.0f;
    return;
  }
  const float spread = static_cast<float>(largest - smallest);
  saturation = spread / static_cast<float>(largest);
  float sextant = 0.0f;
  if (largest == r) {
    sextant = static_cast<float>(g - b) / spread;
    if (sextant < 0.0f) sextant += 6.0f;
  } else if (largest == g) {
    sextant = 2.0f + static_cast<float>(b - r) / spread;
  } else {
    sextant = 4.0f + static_cast<float>(r - g) / spread;
  }
  hue = sextant * kPi / 3.0f;
}

GraphicsState& graphics_state() { return g_graphics; }

// The two names are blanked after the assignment because it puts back their default contents. The
// hooks are kept apart in g_hooks and survive the reset.
void graphics_state_reset() {
  g_graphics = GraphicsState{};
  g_graphics.stroke_font_name.fill_blank();
  g_graphics.user_font_file.fill_blank();
}

// Turns the area's fractions of the target into a pixel origin and span. On a target 640 wide, an
// area from 0.25 to 0.75 gives left 160 and span 320. Run it again after changing the area or the
// target size, as GrDeviceToUser reads only the stored results.
void gr_map_area(int width, int height) {
  auto& g = g_graphics;
  g.target_width = width;
  g.target_height = height;
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  g.map_left = std::max(g.area_x1 * w, 0.0f);
  g.map_bottom = std::max(g.area_y1 * h, 0.0f);
  // The far edge is held 0.01 short of the target's size, so a full area on a 640 target spans
  // 639.99 and its last position stays inside.
  g.map_span_x = std::min(g.area_x2 * w, w - 0.01f) - g.map_left;
  g.map_span_y = std::min(g.area_y2 * h, h - 0.01f) - g.map_bottom;
}

void GrDeviceToUser(float device_x, float device_y, float& user_x, float& user_y) {
  const auto& g = g_graphics;
  // An empty area (no target yet) maps everything to the units' origin.
  if (g.map_span_x == 0.0f || g.map_span_y == 0.0f) {
    user_x = g.user_x1;
    user_y = g.user_y1;
    return;
  }
  const float ex = device_x - g.map_left;
  const float ey = device_y - g.map_bottom;
  const float uw = g.user_x2 - g.user_x1;
  const float uh = g.user_y2 - g.user_y1;
  // With spans 100 by 200, units 0 to 1 and a point 25 across and 50 up from the area's origin,
  // rotation 0 gives (0.25, 0.25), 90 gives (0.25, 0.75), 180 gives (0.75, 0.75) and 270 gives
  // (0.75, 0.25). At 90 and 270 the axes swap, so each offset is divided by the span it was
  // measured along.
  switch (g.rotation) {
    case 0:
      user_x = g.user_x1 + ex * uw / g.map_span_x;
      user_y = g.user_y1 + ey * uh / g.map_span_y;
      break;
    case 90:
      user_x = g.user_x1 + ey * uw / g.map_span_y;
      user_y = g.user_y2 - ex * uh / g.map_span_x;
      break;
    case 180:
      user_x = g.user_x2 - ex * uw / g.map_span_x;
      user_y = g.user_y2 - ey * uh / g.map_span_y;
      break;
    case 270:
      user_x = g.user_x2 - ey * uw / g.map_span_y;
      user_y = g.user_y1 + ex * uh / g.map_span_x;
      break;
    default:
      break;
  }
}

// An installed hook takes over completely. Otherwise the map is redone only if kind and number
// both match the present target; a resize of anything else must not disturb it.
void GrTargetResize(int kind, int number, int width, int height) {
  if (g_hooks.target_resize != nullptr) {
    g_hooks.target_resize(kind, number, width, height);
    return;
  }
  auto& g = g_graphics;
  if (kind != g.target_kind || number != g.target_number) return;
  if (kind != kTargetWindow && kind != kTargetField) return;
  gr_map_area(width, height);
}

void GrWindowAreaUpdate() {
  auto& g = g_graphics;
  UnitsToPixels(g.char_width_units, g.char_height_units, g.char_width_px, g.char_height_px);
}

void GrWindowResized(int window, int width, int height) {
  CurrentWindow& current = current_window();
  if (window != current.number) return;
  current.width = width;
  current.height = height;
  GrWindowAreaUpdate();
  GrTargetResize(kTargetWindow, window, width, height);
}

void GrFieldResized(int dialog, int field, int width, int height) {
  const auto& g = g_graphics;
  if (g.target_kind != kTargetField || g.target_dialog != dialog) return;
  GrTargetResize(kTargetField, field, width, height);
}

// Without a hook, this returns the area, units and rotation to their starting values and aims
// drawing at the current window. Option H stops after switching hardcopy output off, leaving the
// rest of the drawing state as it was.
void IGrStateReset(std::string_view options) {
  if (g_hooks.state_reset != nullptr) {
    g_hooks.state_reset(options);
    return;
  }
  auto& g = g_graphics;
  g.hardcopy_output = 0;
  if (services::OptionLetterTest(options, 'H')) return;
  g.current_colour = 15;
  g.plot_mode = 0;
  g.area_x1 = g.area_y1 = 0.0f;
  g.area_x2 = g.area_y2 = 1.0f;
  g.user_x1 = g.user_y1 = 0.0f;
  g.user_x2 = g.user_y2 = 1.0f;
  g.rotation = 0;
  const CurrentWindow& current = current_window();
  g.target_kind = kTargetWindow;
  g.target_number = current.number;
  g.target_dialog = 0;
  // Must follow the area assignments above, since the map is computed from them.
  gr_map_area(current.width, current.height);
}

void DashPatternScale() {
  if (g_hooks.dash_pattern_scale != nullptr) g_hooks.dash_pattern_scale();
}

GraphicsHooks& graphics_hooks() { return g_hooks; }

}  // namespace windows
