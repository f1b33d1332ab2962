#pragma once
// Viewport, user-to-device transforms under the plot rotation, clipping, the text size and
// angle arithmetic. The plane geometry helpers are graphics/geometry.h.

#include <optional>
#include <string_view>

namespace graphics {

// Real to int32 for device coordinates: truncation toward zero, saturating at the int32
// range; NaN gives 0. Callers drop non-finite primitives before they get here.
[[nodiscard]] int device_int(float v);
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
[[nodiscard]] bool GrClipPointInside(float x, float y);
// Clips a device line to the viewport in place; visible false when nothing of it shows.
void GrLineClip(float& x1, float& y1, float& x2, float& y2, bool& visible);
void PlotRotationSet(int angle);
[[nodiscard]] int ByteCode(std::string_view text);

}  // namespace graphics
