// The scale of one axis of a two-dimensional chart: tick marks and scale numbers, with
// power-of-ten labels on logarithmic axes.

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "chart_scale.h"
#include "chart_table.h"
#include "chart_text.h"
#include "graphics/charts.h"
#include "graphics/colours.h"
#include "graphics/primitives.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "graphics/text.h"
#include "graphics/transforms.h"
#include "services/number_text.h"
#include "layer_state.h"

namespace graphics {
namespace {

constexpr float kRadiansToDegrees = 57.29578f;

detail::TickFlags& tick_flags() { return detail::chart_layer_state().ticks; }

struct ScaleOptions {
  bool inward = false, both = false, ticks = false, numbers = false;
};

ScaleOptions parse_options(std::string_view options) {
  ScaleOptions o;
  bool blank = true;
  for (const char ch : options) {
    if (ch != ' ') blank = false;
    const char u = ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
    if (u == 'I') o.inward = true;
    if (u == 'B') o.both = true;
    if (u == 'T') o.ticks = true;
    if (u == 'N') o.numbers = true;
  }
  if (blank) {
    o.ticks = true;
    o.numbers = true;
  }
  if (o.inward) o.both = false;
  o.ticks = o.ticks || o.inward || o.both;
  return o;
}

// The power e as "(I3)", trimmed.
std::string_view exponent_text(int e, std::array<char, 16>& buffer) {
  buffer.fill(' ');
  services::IntegerToString(e, services::TextRef(buffer.data(), 3), "(I3)");
  return trimmed(std::string_view(buffer.data(), 3));
}

// What one scale drawing works with, in the temporary units 0..1 over the graphics area.
struct Scale {
  bool x_axis = true;
  int position = 1;
  int axis = 1;
  ScaleOptions options;
  float tick_dx = 0.0f, tick_dy = 0.0f;  // full-length tick vector
  float line = 0.0f;                      // where the ticks start across the axis
  float numbers_at = 0.0f;                // where the numbers stand across the axis
  int justification = 1;
  float angle = 0.0f;                     // number text angle, degrees
  std::span<const std::string_view> labels;
  bool label_mode = false;
};

// Position along the axis of chart value v.
float along(const Scale& s, float v) { return s.x_axis ? ChartXToUser(v) : ChartYToUser(v); }

void tick_at(const Scale& s, float v, float scale) {
  const float a = along(s, v);
  if (s.x_axis)
    ChartTickDraw(a, s.line, s.tick_dx * scale, s.tick_dy * scale);
  else
    ChartTickDraw(s.line, a, s.tick_dx * scale, s.tick_dy * scale);
}

void text_at(const Scale& s, float v, std::string_view text) {
  const float a = along(s, v);
  if (s.x_axis)
    TextOutput(a, s.numbers_at, text);
  else
    TextOutput(s.numbers_at, a, text);
}

// "10" (or "k*10") and its raised, smaller exponent, as one label at chart value v.
void power_label(const Scale& s, float v, std::string_view base, int e, float shift) {
  const float ca = std::cos(s.angle / kRadiansToDegrees), sa = std::sin(s.angle / kRadiansToDegrees);
  float x = s.x_axis ? along(s, v) : s.numbers_at;
  float y = s.x_axis ? s.numbers_at : along(s, v);
  power_of_ten_label(x + shift * ca, y + shift * sa, base, e, s.angle);
}

// The character width at which a number label_width characters wide, turned by the number
// angle, fills one tick interval (that fraction of the axis); none when it lies along the ticks.
std::optional<float> fitting_width(const Scale& s, float label_width, float fraction) {
  const ChartState& c = chart_state();
  const float a = s.angle / kRadiansToDegrees;
  const float across = s.x_axis ? label_width * std::cos(a) : label_width * std::sin(a) * state().aspectRatio;
  const float extent = s.x_axis ? ChartXToUser(c.unitX2) - ChartXToUser(c.unitX1)
                                : ChartYToUser(c.unitY2) - ChartYToUser(c.unitY1);
  if (across == 0.0f) return std::nullopt;
  return std::fabs(extent * fraction / across);
}

// Shrinks the characters so that a number label_width characters wide, turned by the
// number angle, fits one tick interval (that fraction of the axis).
void numbers_fit(const Scale& s, float label_width, float fraction) {
  if (const std::optional<float> fit = fitting_width(s, label_width, fraction)) TextFitLength(*fit, 0);
}

// Numbers held at the least text size (ChartLeastTextSize) where their interval wants them
// smaller: every how many of the `count` ticks one is labelled, so that each has the room of the
// intervals up to the next, the last tick labelled as the first is where such a step reaches it;
// 1 where they fit.
std::size_t labelled_every(const Scale& s, float label_width, float fraction, std::size_t count) {
  if (detail::chart_layer_state().least_text_pixels <= 0 || fraction == 0.0f) return 1;
  const std::optional<float> fit = fitting_width(s, label_width, fraction);
  const float width = text_state().characterWidth;
  if (!fit || !(*fit > 0.0f) || !(width > *fit)) return 1;
  const auto needed = static_cast<std::size_t>(std::ceil(width / *fit));
  const std::size_t intervals = count > 1 ? count - 1 : 1;
  for (std::size_t every = needed; every <= intervals; ++every)
    if (intervals % every == 0) return every;
  return needed;
}

// The smallest share of the axis's number size that numbers at their given decimals may shrink
// to: a scale to 3.5 with two decimals on a narrow chart (about three quarters) still reads,
// a spring stiffness of six digits and a decimal (about a third) does not.
constexpr float kLeastNumberShare = 0.5f;

void linear_scale(Scale& s) {
  const ChartState& c = chart_state();
  const float lo = s.x_axis ? c.minX : c.minY;
  const float hi = s.x_axis ? c.maxX : c.maxY;
  const bool category = (s.x_axis && c.type == 1) || (!s.x_axis && c.type == 2);
  const std::vector<float>& user = s.x_axis ? c.userTicksX : c.userTicksY;
  const int users = category ? 0 : std::min(c.userTickCount[s.axis], static_cast<int>(user.size()));
  float step = 0.0f, first = 0.0f, step2 = 0.0f, first2 = 0.0f;
  int count = 0, exponent = 0;
  linear_step(lo, hi, category, c.valueCount, s.axis, step, first, count, exponent, step2, first2);
  // Bars in depth leave the front face (1 - depth) of the chart area: the ticks move towards
  // the minimum while their numbers keep their values.
  const float shrink = c.threeD != 0 && (c.type == 1 || c.type == 2) ? 1.0f - c.depthFraction : 1.0f;
  const auto at = [&](float v) { return lo + (v - lo) * shrink; };
  // The tick values, by count: user values from the axis minimum, or the automatic steps
  // with a residue next to zero written as zero.
  std::vector<float> values;
  if (users > 0) {
    for (int i = 0; i < users; ++i) {
      const float v = user[static_cast<std::size_t>(i)];
      if (v >= lo) values.push_back(v);
    }
  } else {
    values.reserve(static_cast<std::size_t>(count));
    float v = first;
    for (int i = 0; i < count; ++i) {
      if (i > 0) {
        const float next = v + step;
        v = v != 0.0f && std::fabs(next / v) < 0.01f ? 0.0f : next;
      }
      values.push_back(v);
    }
  }
  const bool ticks = s.options.ticks && !(s.label_mode && !s.labels.empty());
  if (ticks)
    for (const float v : values) tick_at(s, at(v), 1.0f);
  if (!s.options.numbers) return;
  const auto widest_number = [&] {
    float widest = 0.0f;
    for (const float v : values) widest = std::max(widest, GrTextWidth(ScaleNumberText(v, exponent, category)));
    return widest;
  };
  float widest = widest_number();
  const float fraction = hi - lo != 0.0f ? step * shrink / (hi - lo) : 0.0f;
  // Numbers that fit their interval only shrunk below kLeastNumberShare of the axis's number
  // size take the step's decimals (ScaleNumberText names the rule); shrunk less, they read.
  bool& crowded = detail::chart_layer_state().scale_crowded;
  const std::optional<float> fit = fraction != 0.0f ? fitting_width(s, widest, fraction) : std::nullopt;
  crowded = fit && *fit < kLeastNumberShare * text_state().characterWidth;
  if (crowded) widest = widest_number();
  IGrColourN(chart_colour(c.textColour[3]));
  if (fraction != 0.0f) numbers_fit(s, widest, fraction);
  // The share of the axis between two ticks as drawn (user ticks stand apart by their own step).
  const float spacing =
      values.size() >= 2 && hi - lo != 0.0f ? std::fabs(values[1] - values[0]) * shrink / (hi - lo) : fraction;
  const std::size_t every = labelled_every(s, widest, spacing, values.size());
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (k % every != 0) continue;
    std::string_view text = ScaleNumberText(values[k], exponent, category);
    if (s.label_mode && !s.labels.empty()) text = k < s.labels.size() ? trimmed(s.labels[k]) : std::string_view();
    if (!text.empty()) text_at(s, at(values[k]), text);
  }
  crowded = false;
}

void log_scale(Scale& s) {
  const ChartState& c = chart_state();
  const float lo = s.x_axis ? c.minX : c.minY;
  const float hi = s.x_axis ? c.maxX : c.maxY;
  int step = 1, decades = 0, first = 0, last = 0;
  LogDecadeRange(lo, hi, step, decades, first, last);
  const int count = last >= first ? (last - first) / step + 1 : 0;
  const auto decade_value = [](int e) { return static_cast<float>(std::pow(10.0, e)); };
  std::array<char, 16> buffer{};
  float widest = 0.0f;
  for (int i = 0; i < count; ++i) {
    const int e = first + i * step;
    const float d = decade_value(e);
    if (d >= lo) {
      if (s.options.ticks) tick_at(s, d, 1.0f);
      widest = std::max(widest, GrTextWidth(exponent_text(e, buffer)));
    }
    if (decades > 5) continue;
    for (int k = 2; k <= 9; ++k) {
      const float v = static_cast<float>(k) * d;
      if (v > hi) break;
      if (v >= lo && s.options.ticks) tick_at(s, v, 0.5f);
    }
  }
  if (!s.options.numbers) return;
  IGrColourN(chart_colour(c.textColour[3]));
  const bool whole = decades > 0;
  const float label = widest * c.exponentSize + GrTextWidth(whole ? "10" : "1*10");
  const float log_span = s.x_axis ? c.logSpanX : c.logSpanY;
  if (log_span != 0.0f) numbers_fit(s, label, static_cast<float>(step) / log_span);

  // On a y axis the pair keeps the numbers' justification: right-justified numbers end with
  // the exponent at the number position, left-justified ones start with "10" there.
  const TextState& t = text_state();
  float shift = 0.0f;
  if (!s.x_axis && s.justification == 2) {
    const int fe = std::abs(first);
    const std::string_view sample = fe < 10 ? "-9" : fe < 100 ? "-99" : fe <= 999 ? "-999" : "-9999";
    shift = -c.exponentSize * GrTextWidth(sample) * t.characterWidth;
  } else if (!s.x_axis && s.justification == 0) {
    shift = GrTextWidth("10") * t.characterWidth;
  }
  for (int i = 0; i < count; ++i) {
    const int e = first + i * step;
    const float d = decade_value(e);
    if (whole) {
      if (d >= lo) power_label(s, d, "10", e, shift);
      continue;
    }
    for (int k = 1; k <= 9; ++k) {
      const float v = static_cast<float>(k) * d;
      if (v > hi) break;
      if (v < lo) continue;
      std::array<char, 16> digits{};
      digits.fill(' ');
      services::IntegerToString(k, services::TextRef(digits.data(), 11), "(I11)");
      char base[8] = {trimmed(std::string_view(digits.data(), 11))[0], '*', '1', '0'};
      power_label(s, v, std::string_view(base, 4), e, shift);
    }
  }
}

// The scale of a two-dimensional chart: its tick vector, axis line and number line, then
// the linear or log ticks and numbers.
void flat_scale(Scale& s, float tick_angle) {
  const ChartState& c = chart_state();
  const float left = ChartXToUser(c.unitX1), right = ChartXToUser(c.unitX2);
  const float bottom = ChartYToUser(c.unitY1), top = ChartYToUser(c.unitY2);
  const float d = s.options.inward ? -1.0f : 1.0f;
  const float size = d * c.scaleSize[s.axis];
  const float outward = s.position == 1 ? 1.0f : -1.0f;
  const float ct = std::cos(tick_angle), st = std::sin(tick_angle);
  if (s.x_axis) {
    const float lx = outward * size * (bottom - top) / 80.0f;
    s.tick_dx = -lx * st;
    s.tick_dy = lx * ct;
    s.line = s.position == 1 ? bottom : top;
    const int cross = s.position;
    if (c.crossX[cross] != 0)
      s.line = ChartYToUser(c.crossXValue[cross]);
    else if (c.minY < 0.0f && c.maxY > 0.0f)
      s.line = ChartYToUser(0.0f);
    const float gap = c.scaleGap[1];
    s.numbers_at = s.position == 1 ? bottom - gap * bottom : top + gap * (1.0f - top);
  } else {
    const float ly = outward * size * (left - right) / 80.0f;
    s.tick_dx = ly * ct;
    s.tick_dy = ly * st;
    s.line = s.position == 1 ? left : right;
    const int cross = s.position;
    if (c.crossY[cross] != 0)
      s.line = ChartXToUser(c.crossYValue[cross]);
    else if (c.minX < 0.0f && c.maxX > 0.0f)
      s.line = ChartXToUser(0.0f);
    const float gap = c.scaleGap[2] * std::fabs(ly) + (s.justification == 1 ? std::fabs(ly) : 0.0f);
    s.numbers_at = s.position == 1 ? left - gap : right + gap;
  }
  if (c.type == 9)
    table_labels_draw(s.labels, s.position, s.axis);
  else if (s.x_axis ? c.logX != 0 : c.logY != 0)
    log_scale(s);
  else
    linear_scale(s);
}

int number_justification(bool x_axis, int position, float angle, float tick_angle, bool ticks) {
  float a = (angle < 0.0f ? angle + 360.0f : angle) - (ticks ? tick_angle * kRadiansToDegrees : 0.0f) + 45.0f;
  a = std::fmod(a, 360.0f);
  if (a < 0.0f) a += 360.0f;
  const int q = std::isfinite(a) ? static_cast<int>(a / 90.0f) : 0;
  if (x_axis) {
    if (position == 1) return q == 1 ? 2 : q == 3 ? 0 : 1;
    return q == 3 ? 2 : q == 1 ? 0 : 1;
  }
  if (position == 1) return q == 0 ? 2 : q == 2 ? 0 : 1;
  return q == 2 ? 2 : q == 0 ? 0 : 1;
}

}  // namespace

void power_of_ten_label(float x, float y, std::string_view base, int e, float angle) {
  TextState& t = text_state();
  const ChartState& c = chart_state();
  std::array<char, 16> buffer{};
  const std::string_view exp = exponent_text(e, buffer);
  const float w = t.givenWidth, h = t.givenHeight;
  const int just = t.justification;
  const float ca = std::cos(angle / kRadiansToDegrees), sa = std::sin(angle / kRadiansToDegrees);
  WGrTextPlacement(2);
  TextOutput(x, y, base);
  const float raise = c.exponentRaise * t.characterHeight;
  TextSizeUpdate(c.exponentSize * w, c.exponentSize * h);
  WGrTextPlacement(0);
  TextOutput(x - raise * sa, y + raise * ca, exp);
  TextSizeUpdate(w, h);
  WGrTextPlacement(just);
}

void ChartTickDraw(float x, float y, float dx, float dy) {
  const detail::TickFlags& f = tick_flags();
  if (!f.on) return;
  if (f.both)
    IGrSegment(x - dx, y - dy, x + dx, y + dy);
  else
    IGrSegment(x, y, x + dx, y + dy);
}

void ChartScaleDraw(std::span<const std::string_view> labels, std::string_view options,
                    int position, int axis, int labelMode) {
  ChartState& c = chart_state();
  if (c.type == 12) return;
  if (axis != 1 && axis != 2) return;
  Scale s;
  s.x_axis = axis == 1;
  s.axis = axis;
  s.position = position == 2 ? 2 : 1;
  s.label_mode = labelMode != 0;
  s.labels = labels;
  if (s.label_mode) {
    s.options.numbers = true;
  } else {
    s.options = parse_options(options);
  }
  // Value tables take only their label row.
  if (c.type == 9 && !s.label_mode) return;

  GraphicsState& g = state();
  TextState& t = text_state();
  GrStyleSaveRestore(1);
  const int justification = t.justification;
  const int stacking = t.stacking;
  const float angle = t.textAngle;
  const float width = t.givenWidth, height = t.givenHeight;
  const int fill = g.fillStyle;
  const float ux1 = g.userX1, uy1 = g.userY1, ux2 = g.userX2, uy2 = g.userY2;
  IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
  t.stacking = 0;
  tick_flags() = {s.options.ticks, s.options.both};

  const float tick_angle = c.tickAngle[axis];
  s.angle = c.numberAngle[axis];
  WGrTextPlacement(std::nullopt, s.angle);
  s.justification = c.polar != 0       ? 1
                    : c.threeDAxes != 0 ? (s.x_axis ? 0 : 2)
                                        : number_justification(s.x_axis, s.position, s.angle, tick_angle, s.options.ticks);
  WGrTextPlacement(s.justification);

  if (c.polar != 0 || c.threeDAxes != 0) {
    ScaleFrame f;
    f.position = s.position;
    f.axis = axis;
    f.inward = s.options.inward;
    f.ticks = s.options.ticks;
    f.numbers = s.options.numbers;
    f.left = c.areaX1;
    f.right = c.areaX2;
    f.bottom = c.areaY1;
    f.top = c.areaY2;
    f.tick = (s.options.inward ? -1.0f : 1.0f) * c.scaleSize[axis] / 80.0f;
    f.justification = s.justification;
    f.labels = labels;
    f.label_mode = s.label_mode;
    if (c.polar != 0)
      polar_scale(f);
    else
      projected_scale(f);
  } else {
    flat_scale(s, tick_angle);
  }

  GrStyleSaveRestore(0);
  t.stacking = stacking;
  WGrTextPlacement(justification);
  if (t.textAngle != angle) WGrTextPlacement(std::nullopt, angle);
  if (t.givenWidth != width || t.givenHeight != height) TextSizeUpdate(width, height);
  g.fillStyle = fill;
  IGrUnits(ux1, uy1, ux2, uy2);
  tick_flags() = {};
}

void IPgXScaleOptions(std::string_view options) {
  ChartScaleDraw({}, options, chart_state().threeDAxes != 0 ? 2 : 1, 1, 0);
}
void IPgYScaleOptions(std::string_view options) { ChartScaleDraw({}, options, 1, 2, 0); }

}  // namespace graphics
