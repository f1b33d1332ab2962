// Viewport, user-to-device transforms under the plot rotation, line clipping, the text size
// and angle arithmetic, and the segment helpers.

#include "graphics/transforms.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "graphics/driver.h"
#include "graphics/state.h"
#include "graphics/targets.h"

namespace graphics {
namespace {

// Keeps the viewport, the rotation and the text measures in the shared state consistent, and maps
// and clips coordinates with them. Setting the viewport refreshes its pixel limits and the
// driver's copy; a rotation change goes on through the aspect update, which swaps the device
// dimensions and then recomputes angle and size. That order matters, because both computations
// read the rotated viewport. Text results reach the drivers by dispatch, and measured character
// sizes come back through the text state.
constexpr float kDegree = 0.017453292f;

template <typename T>
int saturate_trunc(T v) {
  // The range must be checked before the cast, because converting NaN or an out-of-range value to
  // int is undefined in C++.
  if (std::isnan(v)) return 0;
  // 2147483648 is exact in float and double; anything at or beyond it saturates.
  if (v >= static_cast<T>(2147483648.0)) return std::numeric_limits<int>::max();
  if (v <= static_cast<T>(-2147483648.0)) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// The general case of the line clip (neither end in the other's pixel column or row), in
// the precision T. Returns false when an intersection is not a number, so that the caller
// can try again in double precision (coordinates near the float range overflow the
// intercept).
template <typename T>
bool clip_general(float& x1, float& y1, float& x2, float& y2, bool& visible) {
  const GraphicsState& g = state();
  // The caller has handled ends in the same pixel column or row, so neither the run nor the
  // slope's rise is zero in the divisions here.
  const T m = (static_cast<T>(y2) - static_cast<T>(y1)) / (static_cast<T>(x2) - static_cast<T>(x1));
  const T b = static_cast<T>(y1) - m * static_cast<T>(x1);
  struct Edge {
    T x, y;
  };
  const Edge top{(static_cast<T>(g.viewY2) - b) / m, static_cast<T>(g.viewY2)};
  const Edge bottom{(static_cast<T>(g.viewY1) - b) / m, static_cast<T>(g.viewY1)};
  const Edge right{static_cast<T>(g.viewX2), m * static_cast<T>(g.viewX2) + b};
  const Edge left{static_cast<T>(g.viewX1), m * static_cast<T>(g.viewX1) + b};
  for (const Edge& e : {top, bottom, right, left}) {
    if (!std::isfinite(e.x) || !std::isfinite(e.y)) return false;
  }
  // An intersection counts if it lies in the viewport and between the ends as they stand now,
  // including an end already moved to another edge.
  const auto usable = [&](const Edge& e) {
    const float ix = static_cast<float>(e.x);
    const float iy = static_cast<float>(e.y);
    return GrClipPointInside(ix, iy) && ix >= std::fmin(x1, x2) && ix <= std::fmax(x1, x2) &&
           iy >= std::fmin(y1, y2) && iy <= std::fmax(y1, y2);
  };
  const auto put = [](float& px, float& py, const Edge& e) {
    px = static_cast<float>(e.x);
    py = static_cast<float>(e.y);
  };

  // An edge finishes the clip when one end is inside; otherwise it moves the end on its side and
  // the search goes on. In a viewport from 0 to 10, the line (-2,3) to (12,10) meets the right
  // edge at (10,9), which replaces the second end; the left edge then gives (0,4) and completes
  // it.
  if (usable(top)) {
    if (GrClipPointInside(x1, y1) && y1 < y2) {
      put(x2, y2, top);
      return true;
    }
    if (GrClipPointInside(x2, y2) && y2 < y1) {
      put(x1, y1, top);
      return true;
    }
    if (y2 <= y1) {
      put(x1, y1, top);
    } else {
      put(x2, y2, top);
    }
  }
  if (usable(bottom)) {
    if (GrClipPointInside(x1, y1) && y2 < y1) {
      put(x2, y2, bottom);
      return true;
    }
    if (GrClipPointInside(x2, y2) && y1 < y2) {
      put(x1, y1, bottom);
      return true;
    }
    if (y1 <= y2) {
      put(x1, y1, bottom);
    } else {
      put(x2, y2, bottom);
    }
  }
  if (usable(right)) {
    if (GrClipPointInside(x1, y1) && x1 < x2) {
      put(x2, y2, right);
      return true;
    }
    if (GrClipPointInside(x2, y2) && x2 < x1) {
      put(x1, y1, right);
      return true;
    }
    if (x2 <= x1) {
      put(x1, y1, right);
    } else {
      put(x2, y2, right);
    }
  }
  if (usable(left)) {
    if (GrClipPointInside(x1, y1)) {
      put(x2, y2, left);
      return true;
    }
    if (GrClipPointInside(x2, y2)) {
      put(x1, y1, left);
      return true;
    }
  }
  // No edge completed the line, so it misses the viewport. The return value is still true, as the
  // arithmetic worked and a retry would gain nothing.
  visible = false;
  return true;
}

// The whole pixels from first to last, held to the int range: a page of the largest size a
// driver takes spans one pixel more than an int holds.
int pixel_span(int first, int last) {
  return static_cast<int>(std::min<std::int64_t>(std::int64_t{last} - first + 1, std::numeric_limits<int>::max()));
}

}  // namespace

int device_int(double v) { return saturate_trunc(v); }
// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int device_round(double v) { return saturate_trunc(v < 0.0 ? v - 0.5 : v + 0.5); }

void GrViewportSet(float x1, float y1, float x2, float y2) {
  GraphicsState& g = state();
  x1 = std::fmax(x1, 0.0f);
  y1 = std::fmax(y1, 0.0f);
  // The upper limit stays just under the device size so that truncation yields the last pixel: 800
  // becomes 799.99 and then 799.
  x2 = std::fmin(x2, static_cast<float>(g.deviceWidth) - 0.01f);
  y2 = std::fmin(y2, static_cast<float>(g.deviceHeight) - 0.01f);
  g.viewX1 = x1;
  g.viewY1 = y1;
  g.viewX2 = x2;
  g.viewY2 = y2;
  // A margin of 0.001 lets points computed to lie on the border pass GrClipPointInside despite
  // rounding.
  g.clipLimitX1 = x1 - 0.001f;
  g.clipLimitY1 = y1 - 0.001f;
  g.clipLimitX2 = x2 + 0.001f;
  g.clipLimitY2 = y2 + 0.001f;
  g.pixelViewX1 = device_int(x1);
  g.pixelViewY1 = device_int(y1);
  g.pixelViewX2 = device_int(x2);
  g.pixelViewY2 = device_int(y2);
  g.viewWidth = x2 - x1;
  g.viewHeight = y2 - y1;
  g.pixelViewWidth = pixel_span(g.pixelViewX1, g.pixelViewX2);
  g.pixelViewHeight = pixel_span(g.pixelViewY1, g.pixelViewY2);
  // The driver's clip fields must be refreshed before the dispatch that makes the screen driver
  // use them.
  GrAreaPixelsUpdate();
  GrScreenDispatch(op::clip_rectangle);
}

void GrAreaPixelsUpdate() {
  GraphicsState& g = state();
  DriverParameters& p = driver_parameters();
  if (g.screenOutput > 0) {
    p.areaX1 = g.viewX1;
    p.areaY1 = g.viewY1;
    p.areaX2 = g.viewX2;
    p.areaY2 = g.viewY2;
    p.clipX1 = g.pixelViewX1;
    p.clipY1 = g.pixelViewY1;
    p.clipX2 = g.pixelViewX2;
    p.clipY2 = g.pixelViewY2;
  } else {
    // A hardcopy pass has redefined the viewport: the screen rectangle from the fractions.
    const float width = static_cast<float>(g.targetWidth);
    const float height = static_cast<float>(g.targetHeight);
    p.areaX1 = std::fmax(g.areaX1 * width, 0.0f);
    p.areaY1 = std::fmax(g.areaY1 * height, 0.0f);
    p.areaX2 = std::fmin(g.areaX2 * width, width - 0.01f);
    p.areaY2 = std::fmin(g.areaY2 * height, height - 0.01f);
    p.clipX1 = device_int(p.areaX1);
    p.clipY1 = device_int(p.areaY1);
    p.clipX2 = device_int(p.areaX2);
    p.clipY2 = device_int(p.areaY2);
  }
  p.areaWidth = p.areaX2 - p.areaX1;
  p.areaHeight = p.areaY2 - p.areaY1;
  // Both end pixels belong to the rectangle, hence the 1: pixels 0 to 799 make 800.
  p.clipWidth = p.clipX2 - p.clipX1 + 1;
  p.clipHeight = p.clipY2 - p.clipY1 + 1;
  // The window layer maps mouse positions through the same rectangle.
  g.mapLeft = p.areaX1;
  g.mapBottom = p.areaY1;
  g.mapSpanX = p.areaWidth;
  g.mapSpanY = p.areaHeight;
}

void GrAspectUpdate() {
  GraphicsState& g = state();
  DriverParameters& p = driver_parameters();
  float aspect = 0.0f;
  // At 0 and 180 degrees the axes keep their roles; at 90 and 270 width and height change places
  // in the maxima, the scales, the viewport and the aspect.
  if (g.rotation % 180 == 0) {
    g.rotatedMaxX = g.deviceMaxX;
    g.rotatedMaxY = g.deviceMaxY;
    p.rotatedScaleX = p.hardcopyScaleX;
    p.rotatedScaleY = p.hardcopyScaleY;
    g.rotatedViewWidth = g.viewWidth;
    g.rotatedViewHeight = g.viewHeight;
    aspect = static_cast<float>(g.deviceWidth) / static_cast<float>(g.deviceHeight);
  } else {
    g.rotatedMaxX = g.deviceMaxY;
    g.rotatedMaxY = g.deviceMaxX;
    p.rotatedScaleX = p.hardcopyScaleY;
    p.rotatedScaleY = p.hardcopyScaleX;
    g.rotatedViewWidth = g.viewHeight;
    g.rotatedViewHeight = g.viewWidth;
    aspect = static_cast<float>(g.deviceHeight) / static_cast<float>(g.deviceWidth);
  }
  g.deviceAspect = g.screenOutput > 0 ? aspect : p.hardcopyAspect;
  // The stored angle is set again because its device angle and corrected sines depend on the
  // rotation and viewport just updated.
  TextAngleSet(text_state().textAngle);
  TextSizeUpdate();
}

void TextSizeDefault(float width, float height) {
  TextState& t = text_state();
  // Not a positive number (NaN included): the default size.
  if (!(width > 0.0f) || !std::isfinite(width)) width = 0.01333333f;
  if (!(height > 0.0f) || !std::isfinite(height)) height = 0.03333333f;
  t.givenWidth = width;
  t.givenHeight = height;
  t.characterWidth = width;
  t.characterHeight = height;
}

// Derives the sizes in force from the given ones, not from earlier results, so repeated updates
// don't drift. New sizes are taken only when both are passed.
void TextSizeUpdate(std::optional<float> width, std::optional<float> height) {
  TextState& t = text_state();
  const GraphicsState& g = state();
  if (width.has_value() && height.has_value()) TextSizeDefault(*width, *height);

  const float w_pixels = t.givenWidth * g.rotatedViewWidth;
  const float h_pixels = t.givenHeight * g.rotatedViewHeight;
  const float r = t.characterRatio;
  const auto height_follows = [&] {
    // With a ratio of 2, a given width of 0.01 and a viewport of 1000 by 500, the width is 10
    // pixels, the height 20, and the stored fraction 0.04.
    if (g.rotatedViewHeight != 0.0f) t.characterHeight = r * w_pixels / g.rotatedViewHeight;
  };
  const auto width_follows = [&] {
    if (r != 0.0f && g.rotatedViewWidth != 0.0f) {
      t.characterWidth = (h_pixels / r) / g.rotatedViewWidth;
    }
  };
  switch (t.proportionRule) {
    case 1: height_follows(); break;
    case 2: width_follows(); break;
    // Rule 3 fits the character into the given size by shrinking the dimension that is too large:
    // 12 by 20 pixels at ratio 2 becomes 10 by 20, while 8 by 20 becomes 8 by 16.
    case 3:
      if (r != 0.0f && w_pixels > h_pixels / r) {
        width_follows();
      } else {
        height_follows();
      }
      break;
    default: break;
  }

  // Also decides which stroke font stands in when the Windows font can't be drawn.
  t.hardcopyFontKind = t.windowsFamily != 0 ? t.windowsFamily : (t.spacingMode == 0 ? 1 : 2);
  GrHardcopyDispatch(op::select_font);

  // Without a screen there is no font to measure, so the scales come from the requested size.
  if (state().screenOutput <= 0) {
    const float cw = t.characterWidth * g.rotatedViewWidth;
    const float ch = t.characterHeight * g.rotatedViewHeight;
    if (cw != 0.0f) t.textScaleX = g.rotatedMaxX / cw;
    if (ch != 0.0f) t.textScaleY = g.rotatedMaxY / ch;
  } else if (t.strokeText == 0) {
    GrScreenDispatch(op::select_font);
    if (t.windowsFamily >= 101 && t.windowsFamily <= 103) {
      // These families are scaled by the measured character size. A measurement of 0 leaves the
      // old scale.
      if (t.measuredCharWidth != 0.0f) t.textScaleX = g.rotatedMaxX / t.measuredCharWidth;
      if (t.measuredCharHeight != 0.0f) t.textScaleY = g.rotatedMaxY / t.measuredCharHeight;
    }
  }
}

void TextAngleSet(float angle) {
  TextState& t = text_state();
  const GraphicsState& g = state();
  if (!std::isfinite(angle)) angle = 0.0f;
  float normal = 0.0f;
  if (std::fabs(angle) < 1.0e6f) {
    // Enough turns are added to make the angle positive before fmod: -30 gets one turn and gives
    // 330, while 750 gets three and gives 30.
    const int turns = static_cast<int>(std::fabs(angle)) / 360 + 1;
    normal = std::fmod(angle + 360.0f * static_cast<float>(turns), 360.0f);
  } else {
    // Beyond the turn count's reach: the remainder alone, moved into [0, 360).
    normal = std::fmod(angle, 360.0f);
    if (normal < 0.0f) normal += 360.0f;
  }
  // A tiny negative angle plus 360 can round to exactly 360, which must count as 0.
  if (normal >= 360.0f) normal = 0.0f;
  t.textAngle = normal;
  t.deviceTextAngle = std::fmod(static_cast<float>(state().rotation) + t.textAngle, 360.0f);
  t.cosTextAngle = std::cos(t.textAngle * kDegree);
  t.cosDeviceTextAngle = std::cos(t.deviceTextAngle * kDegree);

  const bool upright = state().rotation % 180 == 0;
  const float device_aspect =
      upright ? static_cast<float>(g.deviceWidth) / static_cast<float>(g.deviceHeight)
              : static_cast<float>(g.deviceHeight) / static_cast<float>(g.deviceWidth);
  // Corrects the sines for unequal horizontal and vertical scales, so that turned text keeps its
  // angle and shape. Sines along the text are multiplied by k, those up the characters divided by
  // it.
  float k = device_aspect * (g.rotatedViewHeight / g.rotatedViewWidth) *
            (g.areaFractionWidth / g.areaFractionHeight);
  // No area yet (or an empty one): no aspect correction rather than a division by zero.
  if (!std::isfinite(k) || k == 0.0f) k = 1.0f;
  const float s = std::sin(t.textAngle * kDegree);
  const float sd = std::sin(t.deviceTextAngle * kDegree);
  t.sinTextAngleWide = s * k;
  t.sinTextAngleTall = s / k;
  t.sinDeviceAngleWide = sd * k;
  t.sinDeviceAngleTall = sd / k;
  GrScreenDispatch(op::text_angle);
  GrHardcopyDispatch(op::text_angle);
}

namespace {

// Inlined into GrUserToDevice, whose single point keeps only the loads it uses.
[[gnu::always_inline]] inline DeviceTransform transform_of(const GraphicsState& g) {
  DeviceTransform t;
  t.userX1 = g.userX1;
  t.userY1 = g.userY1;
  t.userWidth = g.userWidth;
  t.userHeight = g.userHeight;
  t.viewX1 = g.viewX1;
  t.viewY1 = g.viewY1;
  t.viewX2 = g.viewX2;
  t.viewY2 = g.viewY2;
  t.viewWidth = g.viewWidth;
  t.viewHeight = g.viewHeight;
  t.rotation = g.rotation;
  return t;
}

}  // namespace

// A snapshot for converting many points; it doesn't follow later changes to the viewport or
// rotation.
DeviceTransform device_transform() { return transform_of(state()); }

void GrUserToDevice(float xu, float yu, float& xd, float& yd) { transform_of(state()).apply(xu, yu, xd, yd); }

// NaN fails these comparisons and so counts as outside.
bool GrClipPointInside(float x, float y) {
  const GraphicsState& g = state();
  return g.clipLimitX1 <= x && x <= g.clipLimitX2 && g.clipLimitY1 <= y && y <= g.clipLimitY2;
}

void GrLineClip(float& x1, float& y1, float& x2, float& y2, bool& visible) {
  const GraphicsState& g = state();
  visible = true;
  if (GrClipPointInside(x1, y1) && GrClipPointInside(x2, y2)) return;

  // Nearly vertical lines are limited in y alone, avoiding a division by a tiny or zero run. low
  // and high are references to the ends, so the line's direction is kept.
  if (std::trunc(x1) == std::trunc(x2)) {
    if (std::fmin(y1, y2) > g.viewY2 || std::fmax(y1, y2) < g.viewY1) {
      visible = false;
      return;
    }
    float& low = y1 <= y2 ? y1 : y2;
    float& high = y1 <= y2 ? y2 : y1;
    low = std::fmax(low, g.viewY1);
    high = std::fmin(high, g.viewY2);
    visible = GrClipPointInside(x1, y1);
    return;
  }
  if (std::trunc(y1) == std::trunc(y2)) {
    if (std::fmin(x1, x2) > g.viewX2 || std::fmax(x1, x2) < g.viewX1) {
      visible = false;
      return;
    }
    if (x1 != x2) {
      float& low = x1 <= x2 ? x1 : x2;
      float& high = x1 <= x2 ? x2 : x1;
      low = std::fmax(low, g.viewX1);
      high = std::fmin(high, g.viewX2);
    }
    visible = GrClipPointInside(x1, y1);
    return;
  }

  const float ox1 = x1, oy1 = y1, ox2 = x2, oy2 = y2;
  if (clip_general<float>(x1, y1, x2, y2, visible)) return;
  x1 = ox1;
  y1 = oy1;
  x2 = ox2;
  y2 = oy2;
  // Float overflowed on the way to an intersection; double has the range for it. If that fails
  // too, the line is treated as invisible.
  if (clip_general<double>(x1, y1, x2, y2, visible)) return;
  visible = false;
}

void PlotRotationSet(int angle) {
  // Angles other than the four quarter turns are ignored, and the current rotation stays.
  if (angle != 0 && angle != 90 && angle != 180 && angle != 270) return;
  state().rotation = angle;
  // The page aspect first: the hardcopy pass's device aspect is taken from it.
  if (target_seams().page_aspect_update != nullptr) target_seams().page_aspect_update();
  GrAspectUpdate();
}

int ByteCode(std::string_view text) {
  // Going through unsigned char keeps high codes positive: byte 0xE9 gives 233 even where char is
  // signed.
  return text.empty() ? 0 : static_cast<unsigned char>(text[0]);
}

}  // namespace graphics
