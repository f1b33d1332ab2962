// Arrows with open or filled heads, in user units, kept in shape on the device by its
// aspect: the arrow samples of legends.

#include <array>
#include <cmath>

#include "chart_devices.h"
#include "graphics/charts.h"
#include "graphics/primitives.h"
#include "graphics/state.h"

namespace graphics {
namespace {

// Draws an arrow with its tip at a given point, either as a shaft with two head strokes or as one
// filled outline of seven points. LegendArrowTo turns two end points into a length and an angle
// for ArrowHeadDraw, which runs arrow_once with the aspect of each device. Lengths count in user x
// units, and y offsets are scaled by y_per_x so that the shape holds on the device.
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kHalfRoot = 0.70710677f;

void arrow_once(float x, float y, float length, float angle, int style, std::optional<float> size,
                float aspect) {
  const float b = angle * kDegreesToRadians;
  const float L = length;
  const float Ly = length * y_per_x(aspect);
  // A given size is the full head width in user y units: each head stroke is size * 0.7071 long at
  // 45 degrees and so reaches size / 2 sideways.
  const float h = size.has_value() && Ly != 0.0f ? *size * kHalfRoot / Ly : 0.25f;
  const float b1 = b - 45.0f * kDegreesToRadians, b2 = b + 45.0f * kDegreesToRadians;
  const float p1x = x - h * L * std::cos(b1), p1y = y - h * Ly * std::sin(b1);
  const float p6x = x - h * L * std::cos(b2), p6y = y - h * Ly * std::sin(b2);
  if (style == 2) {
    const float ox = 0.5f * h * L * std::sin(b), oy = -0.5f * h * Ly * std::cos(b);
    // The shaft stops short by the depth of the head, so the tail lies exactly length behind the
    // tip: h = 0.25 gives 0.823 + 0.177 = 1.
    const float back = 1.0f - kHalfRoot * h;
    const float sx = back * L * std::cos(b), sy = back * Ly * std::sin(b);
    std::array<float, 7> px{}, py{};
    px[0] = x;
    py[0] = y;
    px[1] = p1x;
    py[1] = p1y;
    px[2] = p1x + ox;
    py[2] = p1y + oy;
    px[3] = px[2] - sx;
    py[3] = py[2] - sy;
    px[6] = p6x;
    py[6] = p6y;
    px[5] = p6x - ox;
    py[5] = p6y - oy;
    px[4] = px[5] - sx;
    py[4] = py[5] - sy;
    IGrPolygonFilled(px.data(), py.data(), 7);
    return;
  }
  IGrPenMove(x - L * std::cos(b), y - Ly * std::sin(b));
  IGrDrawTo(x, y);
  IGrDrawTo(p1x, p1y);
  IGrPenMove(x, y);
  IGrDrawTo(p6x, p6y);
  IGrPenMove(x, y);
}

}  // namespace

void ArrowHeadDraw(float x, float y, float length, float angle, int style, std::optional<float> size) {
  if (length == 0.0f || !std::isfinite(length) || !std::isfinite(angle)) return;
  // Each device draws with its own aspect.
  per_device([&](float aspect) { arrow_once(x, y, length, angle, style, size, aspect); });
}

void LegendArrowTo(float x1, float y1, float x2, float y2, int mode, std::optional<float> size) {
  if (x1 == x2 && y1 == y2) return;
  const float dx = x2 - x1;
  // Back to x units, as arrow_once multiplies by the factor again.
  const float dy = (y2 - y1) / y_per_x(current_aspect());
  const float length = std::sqrt(dx * dx + dy * dy);
  const float angle = std::atan2(dy, dx) / kDegreesToRadians;
  ArrowHeadDraw(x2, y2, length, angle, mode, size);
}

}  // namespace graphics
