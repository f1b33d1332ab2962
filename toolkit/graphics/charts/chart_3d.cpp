// Three-dimensional (projected) charts: the box over x (values), y (second direction) and z
// (up) drawn in oblique projection, its scales along two base edges and up one vertical
// edge, and the grid lines across its base and up its walls.

#include <algorithm>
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
constexpr float kRadiansToDegrees = 57.29578f;

struct ChartBox {
  float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;  // chart area, user units
};

ChartBox chart_box() {
  const ChartState& c = chart_state();
  const GraphicsState& g = state();
  const float ux = g.userX2 - g.userX1, uy = g.userY2 - g.userY1;
  return {g.userX1 + ux * c.areaX1, g.userX1 + ux * c.areaX2, g.userY1 + uy * c.areaY1,
          g.userY1 + uy * c.areaY2};
}

// The projection as user-unit vectors: the whole values edge, the whole second edge, the
// height per z unit and the origin corner.
struct Projection {
  float vx = 0.0f, vy = 0.0f, sx = 0.0f, sy = 0.0f, z = 0.0f, ox = 0.0f, oy = 0.0f;
  // User point of chart fractions fv (along the values), fs (along the second direction)
  // and height h (user y).
  [[nodiscard]] float x(float fv, float fs) const { return ox + fv * vx + fs * sx; }
  [[nodiscard]] float y(float fv, float fs, float h = 0.0f) const { return oy + fv * vy + fs * sy + h; }
};

Projection projection() {
  const ChartState& c = chart_state();
  Projection p;
  float xv = 0.0f, xs = 0.0f, ys = 0.0f, yv = 0.0f;
  Chart3DProjection(xv, xs, ys, yv, p.z, p.ox, p.oy);
  const float nv = std::max(c.valueCountLessOneF, 1.0f);
  const float ns = std::max(c.secondCountLessOneF, 1.0f);
  p.vx = xv * nv;
  p.vy = yv * nv;
  p.sx = xs * ns;
  p.sy = ys * ns;
  return p;
}

float fraction(float v, float lo, float span) { return span != 0.0f ? (v - lo) / span : 0.0f; }

// Type 10, and type 8 drawn as smooth curves or centred categories, give each point of a
// direction its own cell: the values edge holds one cell per value, the second edge one per
// point of the second count and, for type 10, the wall one per point of the third count.
// 0 when the chart's points sit on the box edges.
int cells_along(int axis) {
  const ChartState& c = chart_state();
  const bool in_cells = c.type == 10 || (c.type == 8 && (c.smooth != 0 || c.centredCategory != 0));
  if (!in_cells) return 0;
  return axis == 1 ? c.valueCount : axis == 2 ? c.secondCount : c.type == 10 ? c.thirdCount : 0;
}

// Edge fraction of an axis value: the range spans the whole edge, or with cells runs from
// the middle of the first cell to the middle of the last, so that each tick stands in the
// middle of its cell.
float edge_fraction(float v, float lo, float span, int cells) {
  const float f = fraction(v, lo, span);
  if (cells < 1) return f;
  const float n = static_cast<float>(cells);
  return (0.5f + f * (n - 1.0f)) / n;
}

// Which base edges carry the scales: from the leftmost corner, the x scale along the values
// direction and the y scale along the second direction. Each edge is given by the fraction
// of the other direction it stands at (0 or 1), and the direction the ticks point away
// from the box.
struct Edges {
  float x_at = 0.0f;  // second-direction fraction of the x edge
  float y_at = 0.0f;  // values fraction of the y edge
  float corner_v = 0.0f, corner_s = 0.0f;
};

Edges edges() {
  float cx[4], cy[4], y0 = 0.0f;
  int corner = 0;
  Chart3DAxisCorners(cx, cy, corner, y0);
  // Corners counter-clockwise: 0 (v0, s0), 1 (v1, s0), 2 (v1, s1), 3 (v0, s1).
  static constexpr float kV[4] = {0.0f, 1.0f, 1.0f, 0.0f};
  static constexpr float kS[4] = {0.0f, 0.0f, 1.0f, 1.0f};
  Edges e;
  e.corner_v = kV[corner];
  e.corner_s = kS[corner];
  e.x_at = e.corner_s;
  e.y_at = e.corner_v;
  return e;
}

// Ticks of a value range: the user ticks of the axis, or the fine linear steps.
struct Ticks {
  std::vector<float> values;
  int exponent = 0;
};

Ticks value_ticks(float lo, float hi, int axis) {
  const ChartState& c = chart_state();
  Ticks t;
  float step = 0.0f, intervals = 0.0f, first = 0.0f, offset = 0.0f;
  int count = 0;
  LinearScaleStepFine(lo, hi, step, count, intervals, t.exponent, first, offset);
  const std::vector<float>* user = axis == 1 ? &c.userTicksX : axis == 2 ? &c.userTicksY : nullptr;
  const int users = user != nullptr ? std::min(c.userTickCount[axis], static_cast<int>(user->size())) : 0;
  if (users > 0) {
    for (int i = 0; i < users; ++i) {
      const float v = (*user)[static_cast<std::size_t>(i)];
      if (v >= lo && v <= hi) t.values.push_back(v);
    }
    return t;
  }
  for (int i = 0; i < count; ++i) t.values.push_back(first + static_cast<float>(i) * step);
  return t;
}

void z_scale(const ScaleFrame& s, const Projection& p, const Edges& e) {
  const ChartState& c = chart_state();
  const TextState& t = text_state();
  float step = 0.0f, first = 0.0f, step2 = 0.0f, first2 = 0.0f;
  int count = 0, exponent = 0;
  LinearScaleStep(c.unitZ1, c.unitZ2, false, 0, 3, step, first, count, exponent, step2, first2);
  const float x = p.x(e.corner_v, e.corner_s);
  const float tick = s.tick * (s.right - s.left);
  // In cells the z range ends one cell below the top of the wall.
  const int cells = cells_along(3);
  const float height = cells > 0 ? p.z * static_cast<float>(cells - 1) / static_cast<float>(cells) : p.z;
  const auto y_of = [&](float v) { return p.y(e.corner_v, e.corner_s, (v - c.unitZ1) * height); };
  for (int i = 0; i < count && s.ticks; ++i) ChartTickDraw(x, y_of(first + static_cast<float>(i) * step), -tick, 0.0f);
  if (!s.numbers) return;
  // The z numbers keep their own angle: quadrant 0 right-justified, 2 left, else centred.
  const float angle = c.numberAngle[3];
  const float a = std::fmod(std::fmod(angle + 45.0f, 360.0f) + 360.0f, 360.0f);
  const int q = std::isfinite(a) ? static_cast<int>(a / 90.0f) : 0;
  WGrTextPlacement(q == 0 ? 2 : q == 2 ? 0 : 1, angle);
  const float gap = c.scaleGap[3] * std::fabs(tick) + std::fabs(tick);
  for (int i = 0; i < count; ++i) {
    const float v = first + static_cast<float>(i) * step;
    TextOutput(x - gap, y_of(v) - 0.5f * t.characterHeight, ScaleNumberText(v, exponent));
  }
}

// The x (axis 1) or y (axis 2) scale along its base edge: ticks parallel to the other base
// edge, pointing away from the box, and the numbers one tick length beyond them along the
// number angle (or the edge's slope with number flag 2).
void base_scale(const ScaleFrame& s, const Projection& p, const Edges& e) {
  const ChartState& c = chart_state();
  const bool x_axis = s.axis == 1;
  const float lo = x_axis ? c.unitX1 : c.unitY1, span = x_axis ? c.spanX : c.spanY;
  const Ticks ticks = value_ticks(std::min(lo, lo + span), std::max(lo, lo + span), s.axis);
  // Away from the box: against the other direction when the edge stands at its start.
  const float away = (x_axis ? e.x_at : e.y_at) == 0.0f ? -1.0f : 1.0f;
  const float ox = x_axis ? p.sx : p.vx, oy = x_axis ? p.sy : p.vy;
  const float olen = std::hypot(ox, oy);
  const float tick = std::fabs(s.tick) * (s.top - s.bottom) * 2.0f;
  const float outx = olen != 0.0f ? away * tick * ox / olen : 0.0f;
  const float outy = olen != 0.0f ? away * tick * oy / olen : -tick;
  const float inward = s.inward ? -1.0f : 1.0f;
  const float tdx = inward * outx, tdy = inward * outy;
  const int cells = cells_along(s.axis);
  const auto at = [&](float v) {
    const float f = edge_fraction(v, lo, span, cells);
    return x_axis ? std::pair{p.x(f, e.x_at), p.y(f, e.x_at)} : std::pair{p.x(e.y_at, f), p.y(e.y_at, f)};
  };
  if (s.ticks)
    for (const float v : ticks.values) {
      const auto [x, y] = at(v);
      ChartTickDraw(x, y, tdx, tdy);
    }
  if (!s.numbers) return;
  // Seen from the sides (view angles 45-135 and 225-315) the numbers turn their alignment.
  const float view = std::fmod(std::fmod(c.viewAngle, 360.0f) + 360.0f, 360.0f);
  if ((view >= 45.0f && view < 135.0f) || (view >= 225.0f && view < 315.0f))
    WGrTextPlacement(2 - s.justification);
  if ((c.numberFlags[s.axis] & 2) != 0) {
    const float ex = x_axis ? p.vx : p.sx, ey = x_axis ? p.vy : p.sy;
    const float k = y_per_x(current_aspect());
    WGrTextPlacement(std::nullopt, std::atan2(ey / k, ex) * kRadiansToDegrees);
  }
  for (std::size_t i = 0; i < ticks.values.size(); ++i) {
    const auto [x, y] = at(ticks.values[i]);
    std::string_view text = ScaleNumberText(ticks.values[i], ticks.exponent);
    if (s.label_mode) text = i < s.labels.size() ? trimmed(s.labels[i]) : std::string_view();
    // Beyond the outward tick end, as far again.
    if (!text.empty()) TextOutput(x + 2.0f * outx, y + 2.0f * outy, text);
  }
}

}  // namespace

void Chart3DProjection(float& xStepValues, float& xStepSecond, float& yStepSecond, float& yStepValues,
                       float& zScale, float& xOrigin, float& yOrigin) {
  const ChartState& c = chart_state();
  const ChartBox b = chart_box();
  const float width = b.right - b.left, height = b.top - b.bottom;
  const float k = y_per_x(current_aspect());
  // Unit directions on the device: the values run down to the right, the second direction
  // up to the right, both turned by the view angle.
  const float v = c.viewAngle * kDegreesToRadians;
  const float cv = std::cos(v), sv = std::sin(v);
  const float d1 = c.direction1, d2 = c.direction2;
  const float ux = d1 * cv + d2 * sv, uy = d1 * sv - d2 * cv;     // (d1, -d2) turned
  const float wx = d1 * cv - d2 * sv, wy = d1 * sv + d2 * cv;     // (d1, d2) turned
  // Edge lengths (x units) that split the chart width by the split fraction at view 0,
  // scaled down together until the base fits the width and its share of the height.
  const float split = std::clamp(c.splitFraction, 0.0f, 1.0f);
  float lv = d1 != 0.0f ? split * width / d1 : 0.0f;
  float ls = d1 != 0.0f ? (1.0f - split) * width / d1 : 0.0f;
  const float bw = std::fabs(lv * ux) + std::fabs(ls * wx);
  const float bh = (std::fabs(lv * uy) + std::fabs(ls * wy)) * k;
  float q = 1.0f;
  if (bw > std::fabs(width) && bw > 0.0f) q = std::fabs(width) / bw;
  const float room = c.baseFraction * std::fabs(height);
  if (bh * q > room && bh > 0.0f) q = room / bh;
  if (!std::isfinite(q)) q = 0.0f;
  lv *= q;
  ls *= q;
  const float nv = std::max(c.valueCountLessOneF, 1.0f), ns = std::max(c.secondCountLessOneF, 1.0f);
  xStepValues = lv * ux / nv;
  yStepValues = lv * uy * k / nv;
  xStepSecond = ls * wx / ns;
  yStepSecond = ls * wy * k / ns;
  zScale = c.spanZ != 0.0f ? 0.5f * height / c.spanZ : 0.0f;
  // Centre the box (base and the walls up to z2) in the chart area.
  const float ex[4] = {0.0f, lv * ux, lv * ux + ls * wx, ls * wx};
  const float ey[4] = {0.0f, lv * uy * k, (lv * uy + ls * wy) * k, ls * wy * k};
  const float x_lo = *std::min_element(ex, ex + 4), x_hi = *std::max_element(ex, ex + 4);
  const float y_lo = *std::min_element(ey, ey + 4), y_hi = *std::max_element(ey, ey + 4) + 0.5f * height;
  xOrigin = b.left + 0.5f * (width - (x_hi - x_lo)) - x_lo;
  yOrigin = b.bottom + 0.5f * (height - (y_hi - y_lo)) - y_lo;
}

void Chart3DAxisCorners(float (&cornerX)[4], float (&cornerY)[4], int& corner, float& cornerY0) {
  const Projection p = projection();
  const float fv[4] = {0.0f, 1.0f, 1.0f, 0.0f}, fs[4] = {0.0f, 0.0f, 1.0f, 1.0f};
  corner = 0;
  for (int i = 0; i < 4; ++i) {
    cornerX[i] = p.x(fv[i], fs[i]);
    cornerY[i] = p.y(fv[i], fs[i]);
    if (cornerX[i] < cornerX[corner] - 1e-6f) corner = i;
  }
  cornerY0 = cornerY[corner];
}

void projected_scale(const ScaleFrame& f) {
  const Projection p = projection();
  const Edges e = edges();
  base_scale(f, p, e);
  if (f.axis == 2) z_scale(f, p, e);
}

void projected_title(int kind, bool L, bool R, float place, float measured, float& x, float& y) {
  const ChartState& c = chart_state();
  const GraphicsState& g = state();
  float cx[4], cy[4], y0 = 0.0f;
  int leftmost = 0;
  Chart3DAxisCorners(cx, cy, leftmost, y0);
  // The view angle picks the starting corner; the x title runs to its lower neighbour,
  // the y title to its higher one.
  const float v = std::fmod(std::fmod(c.viewAngle, 360.0f) + 360.0f, 360.0f);
  const int start = v < 45.0f || v >= 315.0f ? 0 : v < 135.0f ? 3 : v < 225.0f ? 2 : 1;
  const int a = (start + 1) % 4, b = (start + 3) % 4;
  const bool a_lower = cy[a] < cy[b];
  const int end = kind == 1 ? (a_lower ? a : b) : (a_lower ? b : a);
  const float ex = cx[end] - cx[start], ey = cy[end] - cy[start];
  const float k = y_per_x(current_aspect());
  const float ux = g.userX2 - g.userX1, uy = g.userY2 - g.userY1;
  const float length = std::hypot(ex, ey / k);  // x units
  if (measured > 0.0f && ux != 0.0f) TextFitLength(std::fabs(length / ux) / measured, 0);
  const float angle = std::atan2(ey / k, ex) * kRadiansToDegrees;
  const float f = L ? 0.0f : R ? 1.0f : 0.5f;
  WGrTextPlacement(L ? 0 : R ? 2 : 1, angle, 0);
  // Off the edge, away from the box, by the title place's share of the margin on its side.
  const float m = kind == 1 ? c.areaY1 : c.areaX1;
  const float kk = m < 0.1f ? 2.0f : m < 0.25f ? 2.66666f - m / 0.15f : 1.0f;
  const float d = kind == 1 ? place * m * kk * std::fabs(uy) / k : place * m * kk * std::fabs(ux);
  float px = length != 0.0f ? -ey / k / length : 0.0f, py = length != 0.0f ? ex / length : -1.0f;
  const float mx = 0.25f * (cx[0] + cx[1] + cx[2] + cx[3]), my = 0.25f * (cy[0] + cy[1] + cy[2] + cy[3]);
  const float sx = cx[start] + f * ex, sy = cy[start] + f * ey;
  if (px * (sx - mx) + py * k * (sy - my) < 0.0f) {
    px = -px;
    py = -py;
  }
  x = sx + px * d;
  y = sy + py * d * k;
}

void projected_grid(bool x_axis, int lineType) {
  const ChartState& c = chart_state();
  const Projection p = projection();
  const Edges e = edges();
  const float lo = x_axis ? c.unitX1 : c.unitY1, span = x_axis ? c.spanX : c.spanY;
  const Ticks ticks = value_ticks(std::min(lo, lo + span), std::max(lo, lo + span), x_axis ? 1 : 2);
  const float rise = 0.5f * (chart_box().top - chart_box().bottom);
  GrStyleSaveRestore(1);
  ChartWidthFactor(c.axisWidth);
  IGrColourN(chart_colour(c.axisColour));
  IGrLineStyle(lineType);
  const int cells = cells_along(x_axis ? 1 : 2);
  for (const float v : ticks.values) {
    const float f = edge_fraction(v, lo, span, cells);
    // From the tick across the base to the far edge, then up the wall.
    const float from = x_axis ? e.x_at : e.y_at, to = 1.0f - from;
    const float xs[3] = {x_axis ? p.x(f, from) : p.x(from, f), x_axis ? p.x(f, to) : p.x(to, f),
                         x_axis ? p.x(f, to) : p.x(to, f)};
    const float ys[3] = {x_axis ? p.y(f, from) : p.y(from, f), x_axis ? p.y(f, to) : p.y(to, f),
                         (x_axis ? p.y(f, to) : p.y(to, f)) + rise};
    IGrPolylineDraw(xs, ys, 3);
  }
  ChartWidthFactor(0);
  GrStyleSaveRestore(0);
}

}  // namespace graphics
