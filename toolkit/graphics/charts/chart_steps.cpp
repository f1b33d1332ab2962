// Tick layouts of linear, category and logarithmic axes, the text of one scale number and
// the character-size fitting of scale texts.

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "chart_scale.h"
#include "graphics/charts.h"
#include "graphics/state.h"
#include "graphics/transforms.h"
#include "services/number_text.h"
#include "layer_state.h"

namespace graphics {
namespace {

// Counts of ticks and labels are worked out in double and bounded before they become
// integers: a range near the float limits must not turn into an out-of-range conversion.
int bounded_count(double v) {
  if (!(v > 0.0)) return 0;
  return static_cast<int>(std::min(v, static_cast<double>(kChartTickLimit)));
}

int trunc_int(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(v, -2147483647.0, 2147483647.0));
}

float power_of_ten(int n) { return static_cast<float>(std::pow(10.0, n)); }

// Normalises |diff| to 1 <= l < 10 with its decimal exponent n; extreme values stop the
// loop at exponents above 38 or below -45.
void normalise(float diff, float& l, int& n) {
  n = 0;
  float d = std::fabs(diff);
  while (d >= 10.0f && n <= 38) {
    d /= 10.0f;
    ++n;
  }
  while (d < 1.0f && n >= -45) {
    d *= 10.0f;
    --n;
  }
  l = d;
}

// The first multiple of the step at or above min, within a tolerance of step / 100000.
float first_tick(float min, float step) {
  const float m = std::fmod(std::fabs(min), step);
  const float t = step / 100000.0f;
  if (m < t || step - m < t) return min;
  return min < 0.0f ? min + m : step + (min - m);
}

int user_count(int axis) {
  const ChartState& c = chart_state();
  if (axis == 1) return std::min<int>(c.userTickCount[1], static_cast<int>(c.userTicksX.size()));
  if (axis == 2) return std::min<int>(c.userTickCount[2], static_cast<int>(c.userTicksY.size()));
  return 0;
}

// The label step of category axes: every category up to 12, else a round step that leaves
// about ten labels.
int category_label_step(int c) {
  if (c < 13) return 1;
  double q = c;
  int k = 0;
  while (q > 10.0 && k < 39) {
    q /= 10.0;
    ++k;
  }
  const double p = std::pow(10.0, k - 1);
  const double m = q < 3.0 ? 2.0 * p : q < 7.0 ? 5.0 * p : 10.0 * p;
  return static_cast<int>(std::min(m, static_cast<double>(c)));
}

// The scale text buffer: one number at a time.
std::array<char, 200>& scale_text() { return detail::chart_layer_state().scale_text; }

// The decimals of a fixed-point scale number. The step (m * 10^(n-1) for exponent n) needs
// one place below the point for each power of ten it lies below 1, and none from n = 1 on.
// Departure: an axis given its own decimals (IPgScaleDecimals) takes the larger of those and
// the ones its tick step needs, where the documented scale writes the given decimals whatever
// the step: over small ranges ("0 .00 .00 .01 .01" for a settlement of hundredths) the labels
// of neighbouring ticks read the same. An axis whose labels at the given decimals would fit
// their tick interval only shrunk below a stated share of the axis's number size
// (scale_crowded, kLeastNumberShare; a spring stiffness of six digits and a decimal) takes only
// the step's decimals, where the documented scale writes the given ones and the labels run
// together or shrink past reading. Labels that fit shrunk less keep the given decimals, so
// that an axis reads the same on a narrow chart as on a wide one; an axis labelled at its
// given decimals stays as the documented scale writes it (".50 1.00 1.50").
int fixed_decimals(int decimals, int n, bool extraDigit) {
  const int step = n < 1 ? -n + (extraDigit ? 2 : 1) : 0;
  if (decimals < 0 || detail::chart_layer_state().scale_crowded) return -1;
  return std::max(decimals, step);
}

}  // namespace

void linear_step(float min, float max, bool category, int categoryCount, int axis, float& step,
                 float& first, int& count, int& exponent, float& step2, float& first2) {
  const float diff = max - min;
  if (category) {
    const int cats = std::max(categoryCount, 1);
    const int m = category_label_step(cats);
    const int d = (cats + m / 2) / m;
    const int u = cats - m * (d - 1);
    const int v = u == 0 ? 0 : (u - 1) / 2;
    const float cell = diff / static_cast<float>(cats);
    step = cell * static_cast<float>(m);
    first = min + cell * (static_cast<float>(v) + 0.5f);
    const float spread = cats > 1 ? diff / static_cast<float>(cats - 1) : 0.0f;
    step2 = spread * static_cast<float>(m);
    first2 = min + spread * static_cast<float>(v);
    count = cats < 2 ? 1 : d;
    exponent = trunc_int(LogTenSafe(diff));
  } else {
    float l = 0.0f;
    int n = 0;
    normalise(diff, l, n);
    float multiplier = 10.0f;
    if (l < 1.3f && axis != 3)
      multiplier = 1.0f;
    else if (l < 2.6f)
      multiplier = 2.0f;
    else if (l < 6.5f)
      multiplier = 5.0f;
    step = multiplier * power_of_ten(n - 1);
    exponent = n;
    first = first_tick(min, step);
    const float t = step / 100000.0f;
    const int users = user_count(axis);
    if (users > 0) {
      count = users;
    } else if (step > 0.0f && std::isfinite(step)) {
      count = bounded_count((static_cast<double>(diff) + t) / step);
      const double last = static_cast<double>(first) + (count - 1.0) * step;
      if (step <= max + t - last && count < kChartTickLimit) ++count;
    } else {
      count = 0;
    }
    step2 = step;
    first2 = first;
  }
}

void LinearScaleStep(float min, float max, bool category, int categoryCount, int axis,
                     float& step, float& first, int& count, int& exponent, float& step2,
                     float& first2) {
  const ChartState& c = chart_state();
  linear_step(min, max, category, categoryCount, axis, step, first, count, exponent, step2, first2);
  if (c.threeD != 0 && (c.type == 1 || c.type == 2)) {
    const float shrink = 1.0f - c.depthFraction;
    step *= shrink;
    first = min + (first - min) * shrink;
  }
}

void LinearScaleStepFine(float min, float max, float& step, int& count, float& intervals,
                         int& exponent, float& first, float& firstOffset) {
  const float diff = max - min;
  float l = 0.0f;
  int n = 0;
  normalise(diff, l, n);
  const float multiplier = l < 0.6f ? 1.0f : l < 1.3f ? 2.0f : l < 2.6f ? 5.0f : 10.0f;
  // l is at least 1 after normalising, so the thresholds give 2, 5 or 10 times 10^(n-1).
  step = multiplier * power_of_ten(n - 1);
  exponent = n;
  first = first_tick(min, step);
  const float t = step / 100000.0f;
  if (step > 0.0f && std::isfinite(step)) {
    count = bounded_count((static_cast<double>(diff) + t) / step);
    const double last = static_cast<double>(first) + (count - 1.0) * step;
    if (step <= max + t - last && count < kChartTickLimit) ++count;
    intervals = diff / step;
    firstOffset = (first - min) / step;
  } else {
    count = 0;
    intervals = 0.0f;
    firstOffset = 0.0f;
  }
}

void LogDecadeRange(float min, float max, int& step, int& decades, int& first, int& last) {
  const float a = LogTenSafe(min);
  const float b = LogTenSafe(max);
  first = trunc_int(a - 0.0001f) + (a > 0.0f ? 1 : 0);
  last = trunc_int(b + 0.0001f) - (b < 0.0f ? 1 : 0);
  first = std::clamp(first, -38, 39);
  last = std::clamp(last, -39, 38);
  decades = last - first + 1;
  step = std::max((decades + 9) / 10, 1);
  first = std::max(first - step, -38);
}

std::string_view ScaleNumberText(float value, int exponent, bool extraDigit) {
  const ChartState& c = chart_state();
  auto& buffer = scale_text();
  buffer.fill(' ');
  const int n = exponent;
  const bool fixed_point = n >= -4 && n <= 5;
  const int decimals = fixed_point ? fixed_decimals(c.decimals, n, extraDigit) : c.decimals;
  char format[16] = "(F9. )";
  std::string_view text;
  if (value == 0.0f) {
    buffer[0] = '0';
  } else if (fixed_point && !(n >= 1 && decimals <= 0)) {
    const int an = n < 0 ? -n : n;
    const int d = decimals >= 0 ? decimals : an + (extraDigit ? 2 : 1);
    format[4] = static_cast<char>('0' + std::min(d, 9));
    services::IRealToString(value, services::TextRef(buffer.data(), 9), std::string_view(format, 6));
    if (extraDigit && decimals < 0 && buffer[8] == '0') buffer[8] = ' ';
  } else if (n >= 1 && n <= 5) {
    const double v = std::trunc(static_cast<double>(value));
    services::IntegerToString(trunc_int(v), services::TextRef(buffer.data(), 9), "(I9)");
  } else {
    int d = 1;
    if (decimals >= 0) {
      d = decimals;
    } else if (n < 0) {
      const double spread = std::fabs(std::log10(std::fabs(static_cast<double>(value))) - n);
      d = std::min(6, trunc_int(spread) + 1);
    }
    // "(1PEww.d)" with ww = d + 7 as two digits.
    const int w = d + 7;
    const char spec[] = {'(', '1', 'P', 'E', static_cast<char>('0' + w / 10),
                         static_cast<char>('0' + w % 10), '.', static_cast<char>('0' + d), ')'};
    services::IRealToString(value, services::TextRef(buffer.data(), 13),
                            std::string_view(spec, sizeof spec));
  }
  std::size_t b = 0;
  std::size_t e = buffer.size();
  while (b < e && buffer[b] == ' ') ++b;
  while (e > b && buffer[e - 1] == ' ') --e;
  text = std::string_view(buffer.data() + b, e - b);
  if (text == "0.0") text = "0";
  if (text.size() >= 3 && text[0] == '0') text.remove_prefix(1);
  if (text.size() >= 2 && text[0] == '-' && text[1] == '0') {
    // "-0.5" -> "-.5": the sign moves onto the zero's place.
    buffer[b + 1] = '-';
    text = std::string_view(buffer.data() + b + 1, text.size() - 1);
  }
  if (decimals != 1 && text.size() >= 2 && text.substr(text.size() - 2) == ".0")
    text.remove_suffix(2);
  return text;
}

float ScreenFontPixels() {
  const TextState& t = text_state();
  const float cell = t.characterHeight * state().rotatedViewHeight;
  return t.spacingMode == 1 || t.spacingMode == 2 ? 0.821f * cell : cell;
}

void ChartLeastTextSize(int pixels) { detail::chart_layer_state().least_text_pixels = std::max(pixels, 0); }

void TextFitLength(float value, int code) {
  const TextState& t = text_state();
  const float w = t.characterWidth;
  const float h = t.characterHeight;
  const float size = code == 0 ? w : h;
  if (!(size > value) || !(size > 0.0f)) return;
  // On the screen never below the least pixel size: shrunk only down to it.
  const int least = detail::chart_layer_state().least_text_pixels;
  if (least > 0 && state().screenOutput > 0) {
    const float pixels = ScreenFontPixels();
    const float share = std::max(value / size, static_cast<float>(least) / pixels);
    if (!(pixels > static_cast<float>(least))) return;
    if (share > value / size) {
      TextSizeUpdate(w * share, h * share);
      return;
    }
  }
  if (code == 0) TextSizeUpdate(value, h * value / w);
  if (code == 1) TextSizeUpdate(w * value / h, value);
}

void TextFitCell(float width, float height) {
  const TextState& t = text_state();
  const float w = t.characterWidth;
  const float h = t.characterHeight;
  if (!(width > 0.0f) || !(height > 0.0f)) return;
  const float rw = w / width;
  const float rh = h / height;
  float r = 0.0f;
  if (rw > 1.0f && rh > 1.0f)
    r = std::max(rw, rh);
  else if (rw > 1.0f)
    r = rw;
  else if (rh > 1.0f)
    r = rh;
  if (r > 1.0f) TextSizeUpdate(w / r, h / r);
}

}  // namespace graphics
