// Polar charts: x is the angle in degrees, y the radius. The circle is fitted into the chart
// area on each device with that device's aspect, so everything that depends on it (scales,
// grid, data) is drawn once per device.

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "chart_devices.h"
#include "chart_scale.h"
#include "chart_text.h"
#include "graphics/charts.h"
#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/state.h"
#include "graphics/text.h"

namespace graphics {
namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr int kEllipsePoints = 73;  // every 5 degrees, closed

// Radius value r as a fraction of the frame's radius: linear, or by decades from 10^-38
// on a log y axis.
float radius_fraction(float r) {
  const ChartState& c = chart_state();
  float f = 0.0f;
  if (c.logY != 0)
    f = c.logRadius != 0.0f ? (LogTenSafe(r) + 38.0f) / c.logRadius : 0.0f;
  else
    f = c.maxRadius != 0.0f ? r / c.maxRadius : 0.0f;
  return std::isfinite(f) ? f : 0.0f;
}

struct Frame {
  float cx = 0.0f, cy = 0.0f, rx = 0.0f, ry = 0.0f;
  [[nodiscard]] float x(float angle, float fraction) const {
    return cx + fraction * rx * std::cos(angle * kDegreesToRadians);
  }
  [[nodiscard]] float y(float angle, float fraction) const {
    return cy + fraction * ry * std::sin(angle * kDegreesToRadians);
  }
};

Frame frame() {
  Frame f;
  PolarFrame(f.cx, f.cy, f.rx, f.ry);
  return f;
}

// The radial tick values: the y user ticks, decades on a log y axis, else the linear steps
// from 0 to the maximum radius.
struct RadialTicks {
  std::vector<float> values;
  std::vector<int> decades;  // log axis: the power of each value
  int exponent = 0;
};

RadialTicks radial_ticks() {
  const ChartState& c = chart_state();
  RadialTicks t;
  if (c.logY != 0) {
    int step = 1, decades = 0, first = 0, last = 0;
    PolarLogDecades(c.maxRadius, step, decades, first, last);
    for (int e = first; e <= last; e += step) {
      t.values.push_back(static_cast<float>(std::pow(10.0, e)));
      t.decades.push_back(e);
    }
    return t;
  }
  float step = 0.0f;
  int count = 0;
  PolarRadiusSteps(c.maxRadius, step, count, t.exponent);
  const int users = std::min(c.userTickCount[2], static_cast<int>(c.userTicksY.size()));
  for (int i = 0; i < count; ++i) {
    const float v = users > 0 ? c.userTicksY[static_cast<std::size_t>(i)] : static_cast<float>(i) * step;
    if (v >= 0.0f && v <= c.maxRadius * 1.00001f) t.values.push_back(v);
  }
  return t;
}

// The angles of the angular scale: the x user ticks, or every 30 degrees.
std::vector<float> angles() {
  const ChartState& c = chart_state();
  const int users = std::min(c.userTickCount[1], static_cast<int>(c.userTicksX.size()));
  std::vector<float> out;
  if (users > 0) return {c.userTicksX.begin(), c.userTicksX.begin() + users};
  for (int i = 0; i < 12; ++i) out.push_back(30.0f * static_cast<float>(i));
  return out;
}

void angular_scale(const ScaleFrame& s) {
  const ChartState& c = chart_state();
  const TextState& t = text_state();
  const std::vector<float> values = angles();
  float step = 0.0f, intervals = 0.0f, first = 0.0f, offset = 0.0f;
  int count = 0, exponent = 0;
  LinearScaleStepFine(0.0f, 360.0f, step, count, intervals, exponent, first, offset);
  per_device([&](float) {
    const Frame f = frame();
    const float k = f.rx != 0.0f ? f.ry / f.rx : 1.0f;
    const float tick = s.tick * 2.0f * std::fabs(f.rx);  // a fortieth of the diameter
    for (const float a : values) {
      const float ca = std::cos(a * kDegreesToRadians), sa = std::sin(a * kDegreesToRadians);
      if (s.ticks) ChartTickDraw(f.x(a, 1.0f), f.y(a, 1.0f), tick * ca, tick * k * sa);
    }
    if (!s.numbers) return;
    const ColourValue current = state().currentColour;
    IGrColourN(chart_colour(c.textColour[3]));
    for (std::size_t i = 0; i < values.size(); ++i) {
      const float a = values[i];
      std::string_view text = ScaleNumberText(a, exponent);
      if (s.label_mode) text = i < s.labels.size() ? trimmed(s.labels[i]) : std::string_view();
      if (text.empty()) continue;
      // Outside the circle, one tick length and half a character beyond the outward tick,
      // and moved by half the text's extent so that it stays clear of the circle at every
      // angle.
      const float ca = std::cos(a * kDegreesToRadians), sa = std::sin(a * kDegreesToRadians);
      const float out = 2.0f * std::fabs(tick) + 0.5f * t.characterWidth;
      const float w = GrTextWidth(text) * t.characterWidth;
      const float x = f.x(a, 1.0f) + ca * (out + 0.5f * w);
      const float y = f.y(a, 1.0f) + sa * out * k + 0.5f * (sa - 1.0f) * t.characterHeight;
      TextOutput(x, y, text);
    }
    GrColourSet(current, 0);
  });
}

void radial_scale(const ScaleFrame& s) {
  const ChartState& c = chart_state();
  const TextState& t = text_state();
  const RadialTicks ticks = radial_ticks();
  const float side = s.position == 1 ? -1.0f : 1.0f;  // to the left or to the right
  per_device([&](float) {
    const Frame f = frame();
    const float k = f.rx != 0.0f ? f.ry / f.rx : 1.0f;
    const float tick = s.tick * 2.0f * std::fabs(f.rx) * k;  // in y units
    const auto x_of = [&](float v) { return f.cx + side * radius_fraction(v) * std::fabs(f.rx); };
    if (s.ticks)
      for (const float v : ticks.values) ChartTickDraw(x_of(v), f.cy, 0.0f, -tick);
    if (!s.numbers) return;
    const ColourValue current = state().currentColour;
    IGrColourN(chart_colour(c.textColour[3]));
    const float y = f.cy - 2.0f * std::fabs(tick) - t.characterHeight;
    for (std::size_t i = 0; i < ticks.values.size(); ++i) {
      const float x = x_of(ticks.values[i]);
      if (!ticks.decades.empty()) {
        // Centred as a pair: "10" ends half its width right of the tick.
        power_of_ten_label(x + 0.5f * GrTextWidth("10") * t.characterWidth, y, "10", ticks.decades[i], 0.0f);
        continue;
      }
      std::string_view text = ScaleNumberText(ticks.values[i], ticks.exponent);
      if (s.label_mode) text = i < s.labels.size() ? trimmed(s.labels[i]) : std::string_view();
      if (!text.empty()) TextOutput(x, y, text);
    }
    GrColourSet(current, 0);
  });
}

void ellipse(const Frame& f, float fraction) {
  std::array<float, kEllipsePoints> xs{}, ys{};
  for (int i = 0; i < kEllipsePoints; ++i) {
    const float a = 5.0f * static_cast<float>(i);
    xs[static_cast<std::size_t>(i)] = f.x(a, fraction);
    ys[static_cast<std::size_t>(i)] = f.y(a, fraction);
  }
  IGrPolylineDraw(xs.data(), ys.data(), kEllipsePoints);
}

}  // namespace

void PolarFrame(float& cx, float& cy, float& rx, float& ry) {
  const ChartState& c = chart_state();
  const GraphicsState& g = state();
  const float ux = g.userX2 - g.userX1, uy = g.userY2 - g.userY1;
  const float left = g.userX1 + ux * c.areaX1, right = g.userX1 + ux * c.areaX2;
  const float bottom = g.userY1 + uy * c.areaY1, top = g.userY1 + uy * c.areaY2;
  cx = 0.5f * (left + right);
  cy = 0.5f * (bottom + top);
  const float k = std::fabs(y_per_x(current_aspect()));
  // Half the smaller side, measured on the device, as an x and a y radius.
  const float r = 0.5f * std::min(std::fabs(right - left), std::fabs(top - bottom) / k);
  rx = ux < 0.0f ? -r : r;
  ry = uy < 0.0f ? -r * k : r * k;
}

void PolarToUser(float angle, float radius, float& ux, float& uy) {
  const Frame f = frame();
  const float r = radius_fraction(radius);
  ux = f.x(angle, r);
  uy = f.y(angle, r);
}

void PolarRadiusSteps(float maxRadius, float& step, int& count, int& exponent) {
  float intervals = 0.0f, first = 0.0f, offset = 0.0f;
  LinearScaleStepFine(0.0f, maxRadius, step, count, intervals, exponent, first, offset);
  const ChartState& c = chart_state();
  const int users = std::min(c.userTickCount[2], static_cast<int>(c.userTicksY.size()));
  if (users > 0) count = users;
}

void PolarLogDecades(float maxRadius, int& step, int& decades, int& first, int& last) {
  const float b = LogTenSafe(maxRadius);
  last = std::clamp(static_cast<int>(std::isfinite(b) ? std::trunc(b + 0.0001f) : 0.0f) - (b < 0.0f ? 1 : 0), -38, 38);
  decades = last + 38 + 1;
  step = (decades + 4) / 5;
  // Labelled from the outermost decade inwards, so the rim carries a label.
  first = last - ((last + 38) / step) * step;
}

void polar_scale(const ScaleFrame& f) {
  if (f.axis == 1)
    angular_scale(f);
  else
    radial_scale(f);
}

void polar_grid(bool x_axis, int lineType) {
  const ChartState& c = chart_state();
  GrStyleSaveRestore(1);
  ChartWidthFactor(c.axisWidth);
  IGrColourN(chart_colour(c.axisColour));
  IGrLineStyle(lineType);
  const int users = std::min(c.userTickCount[1], static_cast<int>(c.userTicksX.size()));
  const RadialTicks radii = x_axis ? RadialTicks{} : radial_ticks();
  per_device([&](float) {
    const Frame f = frame();
    if (!x_axis) {
      for (const float v : radii.values)
        if (v > 0.0f) ellipse(f, radius_fraction(v));
    } else if (users > 0) {
      for (int i = 0; i < users; ++i) {
        const float a = c.userTicksX[static_cast<std::size_t>(i)];
        IGrSegment(f.cx, f.cy, f.x(a, 1.0f), f.y(a, 1.0f));
      }
    } else {
      for (const float a : {30.0f, 60.0f, 120.0f, 150.0f})
        IGrSegment(f.x(a + 180.0f, 1.0f), f.y(a + 180.0f, 1.0f), f.x(a, 1.0f), f.y(a, 1.0f));
    }
  });
  ChartWidthFactor(0);
  GrStyleSaveRestore(0);
}

}  // namespace graphics
