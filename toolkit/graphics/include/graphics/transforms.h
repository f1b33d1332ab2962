#pragma once
// Viewport, user-to-device transforms under the plot rotation, clipping, the text size and
// angle arithmetic. The plane geometry helpers are graphics/geometry.h.

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace graphics {

// Real to int32 for device coordinates: truncation toward zero, saturating at the int32
// range; NaN gives 0. Callers drop non-finite primitives before they get here.
// (Inline: senders convert every end of every line.)
[[nodiscard]] inline int device_int(float v) {
  if (std::isnan(v)) return 0;
  // 2147483648 is exact in float; anything at or beyond it saturates.
  if (v >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}
[[nodiscard]] int device_int(double v);
// The same, rounded half away from zero.
[[nodiscard]] int device_round(double v);

void GrViewportSet(float x1, float y1, float x2, float y2);
void GrAreaPixelsUpdate();
void GrAspectUpdate();
void TextSizeDefault(float width, float height);
void TextSizeUpdate(std::optional<float> width = std::nullopt,
                    std::optional<float> height = std::nullopt);
void TextAngleSet(float angle);
void GrUserToDevice(float xu, float yu, float& xd, float& yd);

// The user-to-device mapping of GrUserToDevice with the state's constants taken once, for a
// sender that maps many points (GrUserToDevice maps through it too).
struct DeviceTransform {
  float userX1 = 0.0f, userY1 = 0.0f, userWidth = 1.0f, userHeight = 1.0f;
  float viewX1 = 0.0f, viewY1 = 0.0f, viewX2 = 0.0f, viewY2 = 0.0f;
  float viewWidth = 0.0f, viewHeight = 0.0f;
  int rotation = 0;

  // An unknown rotation leaves xd and yd as they are.
  void apply(float xu, float yu, float& xd, float& yd) const {
    const float dx = xu - userX1;
    const float dy = yu - userY1;
    switch (rotation) {
      case 0:
        xd = viewX1 + dx * viewWidth / userWidth;
        yd = viewY1 + dy * viewHeight / userHeight;
        break;
      case 90:
        xd = viewX2 - dy * viewWidth / userHeight;
        yd = viewY1 + dx * viewHeight / userWidth;
        break;
      case 180:
        xd = viewX2 - dx * viewWidth / userWidth;
        yd = viewY2 - dy * viewHeight / userHeight;
        break;
      case 270:
        xd = viewX1 + dy * viewWidth / userHeight;
        yd = viewY2 - dx * viewHeight / userWidth;
        break;
      default:
        break;
    }
  }
};
[[nodiscard]] DeviceTransform device_transform();
[[nodiscard]] bool GrClipPointInside(float x, float y);
// Clips a device line to the viewport in place; visible false when nothing of it shows.
void GrLineClip(float& x1, float& y1, float& x2, float& y2, bool& visible);
void PlotRotationSet(int angle);
[[nodiscard]] int ByteCode(std::string_view text);

}  // namespace graphics
