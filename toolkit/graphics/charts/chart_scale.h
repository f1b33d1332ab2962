#pragma once
// What ChartScaleDraw hands to the scales of the polar and projected presentations once its
// common start has run: units 0..1 over the graphics area, the text angle and justification
// set, the tick flags in force.

#include <span>
#include <string_view>

namespace graphics {

struct ScaleFrame {
  int position = 1;  // 1 bottom or left, 2 top or right
  int axis = 1;      // 1 x, 2 y
  bool inward = false, ticks = false, numbers = false;
  float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;  // chart area
  float tick = 0.0f;  // tick length (outward positive), a fraction of the chart area's extent
  int justification = 1;
  std::span<const std::string_view> labels;
  bool label_mode = false;
};

// LinearScaleStep without the shrinking of the bars in depth of category charts: the values
// the numbers show.
void linear_step(float min, float max, bool category, int categoryCount, int axis, float& step,
                 float& first, int& count, int& exponent, float& step2, float& first2);

// Angular (axis 1) or radial (axis 2) scale of a polar chart.
void polar_scale(const ScaleFrame& f);
// The x, y and z scales of a projected chart: the x front end draws x, the y front end y
// and z.
void projected_scale(const ScaleFrame& f);
// base ("10" or "k*10") right-justified at (x, y) and the power e after it, raised and
// smaller: the labels of log scales, written along the text angle (degrees).
void power_of_ten_label(float x, float y, std::string_view base, int e, float angle);

// An x (kind 1) or y (kind 2) title of a projected chart laid along its base edge: the
// reference point, with the text angle, justification and character width set for it.
void projected_title(int kind, bool L, bool R, float place, float measured, float& x, float& y);

// Grid lines of the polar and projected presentations (x_axis false: the y axis).
void polar_grid(bool x_axis, int lineType);
void projected_grid(bool x_axis, int lineType);

}  // namespace graphics
