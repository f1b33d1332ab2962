// The lateral load-deflection curve plot: ranges from the points, scales and titles drawn by
// hand into a memory bitmap, which the picture field then shows.

#include "results_settlement/hy_plot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "dialogs/dialog_table.h"
#include "graphics/bitmaps.h"
#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "graphics/text.h"
#include "results/window_state.h"
#include "services/fixed_text.h"
#include "services/number_casts.h"
#include "services/number_text.h"

namespace results_settlement {
namespace {

constexpr int kBitmapTarget = 2;
constexpr int kFieldTarget = 3;
constexpr int kPalette = 8;
constexpr int kGrey = 208;
constexpr int kTitleColour = 160;
constexpr int kCurveColour = 16;
constexpr int kArial = 100;
constexpr int kMarker = 33;
constexpr int kWhite = graphics::RgbValue(255, 255, 255);
constexpr float kLargest = 3.4028235e38f;
// A scale of more ticks than this is unreadable; the counts stop there whatever the data.
constexpr int kMaxTicks = 2000;

float x_step(float width) {
  const float w = 0.02f * width;
  struct Band {
    float below, step;
  };
  constexpr Band kBands[] = {{0.0001f, 0.00005f}, {0.0005f, 0.00025f}, {0.001f, 0.00075f}, {0.005f, 0.0025f},
                             {0.01f, 0.0075f},    {0.05f, 0.025f},     {0.1f, 0.075f},     {0.5f, 0.25f},
                             {1.0f, 0.75f},       {2.0f, 1.0f},        {3.0f, 2.0f},       {4.0f, 3.0f},
                             {5.0f, 4.0f}};
  for (const Band& b : kBands)
    if (w < b.below) return b.step;
  return 5.0f;
}

float y_step(float height) {
  const float v = 0.02f * height;
  struct Band {
    float below, step;
  };
  constexpr Band kBands[] = {{5.0f, 2.5f},     {10.0f, 7.5f},    {50.0f, 25.0f},   {100.0f, 75.0f},
                             {200.0f, 150.0f}, {300.0f, 250.0f}, {400.0f, 350.0f}, {500.0f, 450.0f},
                             {600.0f, 550.0f}, {800.0f, 750.0f}, {1000.0f, 900.0f}};
  for (const Band& b : kBands)
    if (v < b.below) return b.step;
  return 5.0f * std::trunc(0.004f * height);
}

int bounded_count(double count) { return std::clamp(services::saturated_int(count), 0, kMaxTicks); }

void palette(int entry) {
  graphics::IGrColourNumbering(kPalette);
  graphics::IGrColourN(entry);
}

void arial(int style, float width, float height) {
  graphics::WGrTextFont(kArial, style, width, height, "Arial");
  graphics::IGrTextAttribute(3, 3);
}

void text_at(float x, float y, std::string_view text, float angle) {
  graphics::WGrTextPlacement(1, angle);
  graphics::TextOutput(x, y, text);
}

std::string formatted(double value, std::string_view format, std::size_t width) {
  std::string text(width, ' ');
  services::IDoubleToString(value, services::TextRef(text.data(), text.size()), format);
  std::string_view view = services::trimmed(text);
  while (!view.empty() && view.front() == ' ') view.remove_prefix(1);
  return std::string(view);
}

void segment(float x1, float y1, float x2, float y2, int line_type) {
  graphics::IGrLineStyle(line_type);
  graphics::IGrSegment(x1, y1, x2, y2);
  graphics::IGrLineStyle(0);
}

void draw(const HyPlot& p) {
  const float w = p.width, h = p.height;
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrPaletteEntry(0, kWhite);
  graphics::IGrAreaErase();
  const float left = p.xmin - 0.0857143f * w, right = p.xmax + 0.0571429f * w;
  const float bottom = p.ymin - 0.0909091f * h, top = p.ymax + 0.121212f * h;
  graphics::IGrUnits(left, bottom, right, top);
  palette(kGrey);
  graphics::IGrPenWidth(1);
  graphics::IGrLineStyle(0);
  graphics::IGrFillStyle(0);

  for (const float x : hy_minor_x_ticks(p)) graphics::IGrSegment(x, p.ymin, x, p.ymin + 0.0090909f * h);
  for (const float x : hy_x_ticks(p, 5.0f * p.x_step)) graphics::IGrSegment(x, p.ymin, x, p.ymin + 0.0159091f * h);
  for (const float x : hy_x_ticks(p, 10.0f * p.x_step)) {
    graphics::IGrSegment(x, p.ymin, x, p.ymin + 0.0227273f * h);
    arial(0, 0.01496f, 0.024937f);
    text_at(x, p.ymin - 0.0181818f * h, formatted(x, "(F6.1)", 6), 0.0f);
    segment(x, p.ymin, x, p.ymax, 1);
  }
  graphics::IGrSegment(p.xmin, p.ymin, p.xmax, p.ymin);
  arial(0, 0.0167552f, 0.0279294f);
  text_at((p.xmin + p.xmax) / 2.0f, p.ymin - 0.0545455f * h, p.x_title, 0.0f);

  palette(kTitleColour);
  arial(1, 0.017204f, 0.0311713f);
  text_at((p.xmin + p.xmax) / 2.0f, p.ymax + 0.0606061f * h, p.title, 0.0f);

  palette(kGrey);
  for (const float y : hy_y_ticks(p, p.y_step, true)) graphics::IGrSegment(p.xmin, y, p.xmin - 0.0085714f * w, y);
  for (const float y : hy_y_ticks(p, 5.0f * p.y_step, false))
    graphics::IGrSegment(p.xmin, y, p.xmin - 0.0128571f * w, y);
  for (const float y : hy_y_ticks(p, 10.0f * p.y_step, false)) {
    graphics::IGrSegment(p.xmin, y, p.xmin - 0.0214286f * w, y);
    arial(0, 0.01496f, 0.024937f);
    text_at(p.xmin - 0.0342857f * w, y, formatted(y, "(F9.1)", 9), 90.0f);
    segment(p.xmin, y, p.xmax, y, 1);
  }
  graphics::IGrSegment(p.xmin, p.ymin, p.xmin, p.ymax);
  arial(0, 0.01496f, 0.024937f);
  text_at(p.xmin - 0.0642857f * w, (p.ymin + p.ymax) / 2.0f, p.y_title, 90.0f);

  graphics::IGrRectangle(left, bottom, right, top);
  graphics::IGrSegment(p.xmin, p.ymax, p.xmax, p.ymax);
  graphics::IGrSegment(p.xmax, p.ymax, p.xmax, p.ymin);

  palette(kCurveColour);
  graphics::IGrPenWidth(1);
  graphics::IGrLineStyle(0);
  const int n = static_cast<int>(p.x.size());
  if (n > 1) graphics::IGrPolylineDraw(p.x.data(), p.y.data(), n);
  graphics::WGrTextFont(kArial, 0, 0.012716f, 0.0211965f, "Arial");
  for (int i = 0; i < n; ++i) graphics::MarkerDraw(p.x[static_cast<std::size_t>(i)], p.y[static_cast<std::size_t>(i)], kMarker);
}

}  // namespace

HyPlot hy_plot(std::span<const double> quantity, std::span<const double> movement, int n, int kind) {
  HyPlot p;
  switch (kind) {
    case 1:
      p.title = "Top Horizontal Force vs Top Deflection";
      p.x_title = "Horizontal Displacement (mm)";
      p.y_title = "Horizontal Force at Pile Head (kN)";
      break;
    case 2:
      p.title = "Top Bending Moment vs Top Rotation";
      p.x_title = "Rotation (Rad x 10^3)";
      p.y_title = "Bending Moment at Pile Head (kN.m)";
      break;
    default:
      p.title = "Maximum Bending Moment Vs Top Deflection";
      p.x_title = "Horizontal Displacement (mm)";
      p.y_title = "Maximum Bending Moment in Pile (kN.m)";
      break;
  }
  const int count = std::clamp(n, 0, static_cast<int>(std::min(quantity.size(), movement.size())));
  float largest = 0.0f, smallest = kLargest;
  for (int i = 0; i < count; ++i) {
    const float y = services::saturated_float(quantity[static_cast<std::size_t>(i)]);
    const float x = std::fabs(services::saturated_float(movement[static_cast<std::size_t>(i)])) * 1000.0f;
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(y) >= kLargest) continue;
    p.x.push_back(x);
    p.y.push_back(y);
    largest = std::max(largest, std::fabs(y));
    smallest = std::min(smallest, std::fabs(y));
  }
  if (p.x.empty()) {
    p.xmin = 0.0f;
    p.xmax = 0.0f;
    smallest = 0.0f;
  } else {
    p.xmin = *std::min_element(p.x.begin(), p.x.end());
    p.xmax = *std::max_element(p.x.begin(), p.x.end());
  }
  p.ymin = smallest;
  const float top = std::min(1.1f * largest, kLargest);
  p.ymax = top <= 0.01f ? 50.0f : top;
  p.width = p.xmax - p.xmin;
  if (!(p.width > 0.0f) || !std::isfinite(p.width)) {
    p.xmax = p.xmin + 1.0f;
    p.width = 1.0f;
  }
  p.height = p.ymax - p.ymin;
  if (!(p.height > 0.0f)) {
    p.ymax = p.ymin + 1.0f;
    p.height = 1.0f;
  }
  p.x_step = x_step(p.width);
  p.y_step = y_step(p.height);
  return p;
}

std::vector<float> hy_minor_x_ticks(const HyPlot& p) {
  std::vector<float> ticks;
  const int a = bounded_count(static_cast<double>(p.width) / p.x_step);
  for (int k = 0; k < a; ++k) ticks.push_back(p.xmin + static_cast<float>(k) * p.x_step);
  return ticks;
}

std::vector<float> hy_x_ticks(const HyPlot& p, float step) {
  std::vector<float> ticks;
  if (!(step > 0.0f)) return ticks;
  const int count = bounded_count(static_cast<double>(p.width) / step);
  for (int k = 1; k <= count; ++k) ticks.push_back(static_cast<float>(k) * step);
  return ticks;
}

std::vector<float> hy_y_ticks(const HyPlot& p, float step, bool minor) {
  std::vector<float> ticks;
  if (!(step > 0.0f)) return ticks;
  const int count = bounded_count(static_cast<double>(p.height) / step);
  const int last = minor ? count - 1 : count;
  for (int k = 0; k <= last; ++k) ticks.push_back(p.ymin + static_cast<float>(k) * step);
  return ticks;
}

void HYCURVESPLOT(std::span<const double> quantity, std::span<const double> movement, int n, int kind) {
  const HyPlot p = hy_plot(quantity, movement, n, kind);
  if (dialogs::dialog_window_by_id(kLateralPlotPage) == platform::Handle::none) dialogs::WDialogLoad(kLateralPlotDialog);
  dialogs::WDialogSelect(kLateralPlotPage);
  graphics::IGrSelect(kFieldTarget, kLateralPicture);
  const int width = graphics::IGrDrawableInfo(4);
  const int height = graphics::IGrDrawableInfo(5);
  if (width <= 0 || height <= 0) return;
  std::int32_t& bitmap = results::results_window_state().LATERALPLOTBITMAP;
  int created = -1;
  graphics::WBitmapCreate(created, width, height);
  if (created <= 0) return;
  bitmap = created;
  graphics::IGrSelect(kBitmapTarget, bitmap);
  draw(p);
  dialogs::WDialogSelect(kLateralPlotPage);
  graphics::IGrSelect(kFieldTarget, kLateralPicture);
  graphics::WBitmapPut(bitmap, 2, 0);
  graphics::WBitmapDestroy(bitmap);
  bitmap = -1;
}

}  // namespace results_settlement
