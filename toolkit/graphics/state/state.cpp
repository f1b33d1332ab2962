// The drawing state, the device target, the colour split and the mouse-position mapping.

#include "graphics/state.h"

#include <algorithm>
#include <cmath>

namespace graphics {
namespace {

// The library's writable globals in one record. The reset leaves the device target (its
// painter ends only through DrawableReleaseDC) and the window-closing seam (an installation
// link of the layer above).
struct DrawingStateRecord {
  GraphicsState state;
  TextState text;
  StrokeFont stroke_font;
  StrokeFontSave stroke_save;
  CharacterWidthTable widths;
  DeviceTarget device;
  WindowClosingSeam window_closing = nullptr;
};
DrawingStateRecord g_record{};

}  // namespace

GraphicsState& state() { return g_record.state; }
TextState& text_state() { return g_record.text; }
StrokeFont& stroke_font() { return g_record.stroke_font; }
StrokeFontSave& stroke_font_save() { return g_record.stroke_save; }
CharacterWidthTable& character_width_table() { return g_record.widths; }
DeviceTarget& device_target() { return g_record.device; }

// Each member is assigned in place, so references already handed out by the accessors stay valid
// and see the fresh values. A member added to the record keeps its old contents through a reset
// unless it gets a line here.
void graphics_state_reset() {
  g_record.state = GraphicsState{};
  g_record.text = TextState{};
  g_record.stroke_font = StrokeFont{};
  g_record.stroke_save = StrokeFontSave{};
  g_record.widths = CharacterWidthTable{};
}

void RgbToHls(int rgb, float& hue, float& saturation, float& value) {
  const int r = rgb_red(rgb);
  const int g = rgb_green(rgb);
  const int b = rgb_blue(rgb);
  const int mx = std::max({r, g, b});
  const int mn = std::min({r, g, b});
  value = static_cast<float>(mx) / 255.0f;
  // Greys must leave here: D would be 0 below, and for black V as well, and both are divisors.
  if (mx == mn) {
    saturation = 0.0f;
    hue = 0.0f;
    return;
  }
  const float R = static_cast<float>(r) / 255.0f;
  const float G = static_cast<float>(g) / 255.0f;
  const float B = static_cast<float>(b) / 255.0f;
  const float V = value;
  const float N = static_cast<float>(mn) / 255.0f;
  const float D = V - N;
  constexpr float t = 0.039f;
  float H = 0.0f;
  // H counts sextants of 60 degrees. Red is tested first and so wins near-ties; the tolerance
  // covers differences of up to 9 of 255 levels. For 255, 128, 0 the largest is red and green is
  // not near the smallest, so H = 1 - 0.498 = 0.502, about 30 degrees or 0.526 radians.
  if (std::fabs(V - R) < t) {
    H = std::fabs(N - G) < t ? 5.0f + (V - B) / D : 1.0f - (V - G) / D;
  } else if (std::fabs(V - G) < t) {
    H = std::fabs(N - B) < t ? 1.0f + (V - R) / D : 3.0f - (V - B) / D;
  } else {
    H = std::fabs(N - R) < t ? 3.0f + (V - G) / D : 5.0f - (V - R) / D;
  }
  saturation = D / V;
  hue = H * 60.0f * 0.017453292f;
}

// Clearing the whole record makes a second call harmless and stops later marker and number checks
// from matching the old target.
void DrawableReleaseDC() {
  if (g_record.device.canvas != platform::Canvas::none) platform::canvas_end(g_record.device.canvas);
  g_record.device = DeviceTarget{};
}

void DrawableWindowSelect(int window, platform::Canvas canvas) {
  // Reselecting the same window keeps its painter open. The canvas is compared too, so a new image
  // under the same window number still switches.
  if (g_record.device.canvas == canvas && g_record.device.marker == kTargetWindow && g_record.device.number == window) {
    return;
  }
  // The old painter has to end first, because the next line overwrites the canvas it is ended
  // through.
  DrawableReleaseDC();
  g_record.device = DeviceTarget{canvas, kTargetWindow, window};
  platform::canvas_begin(canvas);
}

WindowClosingSeam& window_closing_seam() { return g_record.window_closing; }

void DrawableWindowClosing(int window) {
  // The marker is tested because a bitmap, field or metafile target may carry the same number.
  if (g_record.device.marker == kTargetWindow && g_record.device.number == window) DrawableReleaseDC();
  if (const WindowClosingSeam seam = window_closing_seam()) seam(window);
}

void gr_map_area(int width, int height) {
  auto& g = g_record.state;
  g.targetWidth = width;
  g.targetHeight = height;
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  g.mapLeft = std::max(g.areaX1 * w, 0.0f);
  g.mapBottom = std::max(g.areaY1 * h, 0.0f);
  // The far edge stops 0.01 short of the target size: width 640 with fractions 0.25 to 1 gives
  // mapLeft 160 and a span of 479.99.
  g.mapSpanX = std::min(g.areaX2 * w, w - 0.01f) - g.mapLeft;
  g.mapSpanY = std::min(g.areaY2 * h, h - 0.01f) - g.mapBottom;
}

void GrDeviceToUser(float device_x, float device_y, float& user_x, float& user_y) {
  const auto& g = g_record.state;
  // An empty area (no target yet) maps everything to the units' origin.
  if (g.mapSpanX == 0.0f || g.mapSpanY == 0.0f) {
    user_x = g.userX1;
    user_y = g.userY1;
    return;
  }
  const float ex = device_x - g.mapLeft;
  const float ey = device_y - g.mapBottom;
  const float uw = g.userX2 - g.userX1;
  const float uh = g.userY2 - g.userY1;
  // With units 0 to 1, spans 200 by 100 and offsets ex 50, ey 20, the result is (0.25, 0.2) at 0
  // degrees, (0.2, 0.75) at 90, (0.75, 0.8) at 180 and (0.8, 0.25) at 270. Nothing is clamped, so
  // points outside the area give values outside the units.
  switch (g.rotation) {
    case 0:
      user_x = g.userX1 + ex * uw / g.mapSpanX;
      user_y = g.userY1 + ey * uh / g.mapSpanY;
      break;
    case 90:
      user_x = g.userX1 + ey * uw / g.mapSpanY;
      user_y = g.userY2 - ex * uh / g.mapSpanX;
      break;
    case 180:
      user_x = g.userX2 - ex * uw / g.mapSpanX;
      user_y = g.userY2 - ey * uh / g.mapSpanY;
      break;
    case 270:
      user_x = g.userX2 - ey * uw / g.mapSpanY;
      user_y = g.userY1 + ex * uh / g.mapSpanX;
      break;
    // Any other rotation leaves both outputs as the caller passed them.
    default:
      break;
  }
}

}  // namespace graphics
