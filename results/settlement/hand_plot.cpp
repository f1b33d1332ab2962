// The hand-drawn plots' common frame and their road into a picture field.

#include "results_settlement/hand_plot.h"

#include <algorithm>
#include <cmath>

#include "dialogs/dialog_table.h"
#include "graphics/bitmaps.h"
#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "graphics/text.h"
#include "services/fixed_text.h"
#include "services/number_casts.h"
#include "services/number_text.h"

namespace results_settlement {
namespace {

constexpr int kBitmapTarget = 2;
constexpr int kFieldTarget = 3;
constexpr int kPalette = 8;
constexpr int kGrey = 208;
constexpr int kArial = 100;
constexpr int kWhite = graphics::RgbValue(255, 255, 255);
constexpr float kLargest = 3.4028235e38f;
// A scale of more ticks than this is unreadable; the counts stop there whatever the data.
constexpr int kMaxTicks = 2000;

int bounded_count(double count) { return std::clamp(services::saturated_int(count), 0, kMaxTicks); }

float truncated(float g, float) { return std::trunc(g); }
float five(float, float) { return 5.0f; }
float five_times(float, float span) { return 5.0f * std::trunc(0.004f * span); }

constexpr StepBand kDisplacementBands[] = {
    {0.0001f, 0.00005f}, {0.0005f, 0.00025f}, {0.001f, 0.00075f}, {0.005f, 0.0025f}, {0.01f, 0.0075f},
    {0.05f, 0.025f},     {0.1f, 0.075f},      {0.5f, 0.25f},      {1.0f, 0.75f},     {2.0f, 1.0f},
    {3.0f, 2.0f},        {4.0f, 3.0f},        {5.0f, 4.0f}};
constexpr StepBand kSettlementBands[] = {
    {0.0001f, 0.00005f}, {0.0005f, 0.00025f}, {0.001f, 0.00075f}, {0.005f, 0.0025f}, {0.01f, 0.0075f},
    {0.025f, 0.01f},     {0.05f, 0.025f},     {0.1f, 0.075f},     {0.5f, 0.25f},     {1.0f, 0.75f}};
constexpr StepBand kLoadBands[] = {{5.0f, 2.5f},     {10.0f, 7.5f},    {50.0f, 25.0f},   {100.0f, 75.0f},
                                   {200.0f, 150.0f}, {300.0f, 250.0f}, {400.0f, 350.0f}, {500.0f, 450.0f},
                                   {600.0f, 550.0f}, {800.0f, 750.0f}, {1000.0f, 900.0f}};
// The load bands with three finer ones in front.
constexpr StepBand kResistanceBands[] = {{0.1f, 0.1f},     {0.5f, 0.25f},    {1.0f, 0.75f},    {5.0f, 2.5f},
                                         {10.0f, 7.5f},    {50.0f, 25.0f},   {100.0f, 75.0f},  {200.0f, 150.0f},
                                         {300.0f, 250.0f}, {400.0f, 350.0f}, {500.0f, 450.0f}, {600.0f, 550.0f},
                                         {800.0f, 750.0f}, {1000.0f, 900.0f}};

bool selected(int kind, int number) {
  return graphics::IGrDrawableInfo(1) == kind && graphics::IGrDrawableInfo(2) == number;
}

// The field of the dialog as the target; false (and the window as the target) when the dialog
// is not loaded or holds no such field.
bool select_field(int dialog, int field) {
  if (dialogs::dialog_window_by_id(dialog) == platform::Handle::none) return false;
  dialogs::WDialogSelect(dialog);
  graphics::IGrSelect(kFieldTarget, field);
  return selected(kFieldTarget, field) && graphics::IGrDrawableInfo(3) == dialog;
}

bool names_bitmap(int number) {
  return number >= 1 && number <= graphics::kMemoryBitmapCount &&
         graphics::bitmap_canvas(number - 1) != platform::Canvas::none;
}

}  // namespace

const StepTable kDisplacementSteps{kDisplacementBands, five};
const StepTable kSettlementSteps{kSettlementBands, truncated};
const StepTable kLoadSteps{kLoadBands, five_times};
const StepTable kResistanceSteps{kResistanceBands, five_times};

float hand_plot_step(const StepTable& table, float span) {
  const float g = 0.02f * span;
  for (const StepBand& b : table.bands)
    if (g < b.below) return b.step;
  return table.beyond != nullptr ? table.beyond(g, span) : 1.0f;
}

float plotted(double value) {
  const float v = services::saturated_float(value);
  return std::isfinite(v) && std::fabs(v) < kLargest ? v : std::nanf("");
}

void hand_point(HandPlot& p, float x, float y) {
  const bool finite = std::isfinite(x) && std::isfinite(y) && std::fabs(x) < kLargest && std::fabs(y) < kLargest;
  p.x.push_back(finite ? x : std::nanf(""));
  p.y.push_back(finite ? y : std::nanf(""));
}

void hand_single_points(HandPlot& p, std::span<const double> y, std::span<const double> x, int n, float factor) {
  p.count = n;
  const int count = std::clamp(n, 0, static_cast<int>(std::min(x.size(), y.size())));
  for (int i = 0; i < count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    hand_point(p, std::fabs(services::saturated_float(x[k])) * factor, plotted(y[k]));
  }
}

void hand_moment_titles(HandPlot& p, int kind) {
  if (kind == 2) {
    p.title = "Top Bending Moment vs Top Rotation";
    p.x_title = "Rotation (Rad x 10^3)";
    p.y_title = "Bending Moment at Pile Head (kN.m)";
  } else {
    p.title = "Maximum Bending Moment Vs Top Deflection";
    p.x_title = "Horizontal Displacement (mm)";
    p.y_title = "Maximum Bending Moment in Pile (kN.m)";
  }
}

void hand_plot_ranges(HandPlot& p, const HandPlotLook& look) {
  float xlow = kLargest, xhigh = 0.0f, ylow = kLargest, yhigh = 0.0f;
  bool any_x = false, any_y = false;
  for (std::size_t i = 0; i < p.x.size() && i < p.y.size(); ++i) {
    const float x = std::fabs(p.x[i]), y = std::fabs(p.y[i]);
    if (std::isfinite(x) && x < kLargest) {
      xlow = std::min(xlow, x);
      xhigh = std::max(xhigh, x);
      any_x = true;
    }
    if (std::isfinite(y) && y < kLargest) {
      ylow = std::min(ylow, y);
      yhigh = std::max(yhigh, y);
      any_y = true;
    }
  }
  p.xmin = any_x ? xlow : 0.0f;
  p.xmax = any_x ? xhigh : 0.0f;
  p.ymin = any_y ? ylow : 0.0f;
  const float top = std::min(1.1f * yhigh, kLargest);
  p.ymax = top <= 0.01f ? 50.0f : top;
  p.width = p.xmax - p.xmin;
  if (!(p.width > 0.0f) || !std::isfinite(p.width)) {
    p.xmax = p.xmin + 1.0f;
    p.width = 1.0f;
  }
  p.height = p.ymax - p.ymin;
  if (!(p.height > 0.0f) || !std::isfinite(p.height)) {
    p.ymax = p.ymin + 1.0f;
    p.height = 1.0f;
  }
  p.x_step = hand_plot_step(look.x_steps, p.width);
  p.y_step = hand_plot_step(look.y_steps, p.height);
  p.left = p.xmin - 0.085714296f * p.width;
  p.right = p.xmax + 0.05714286f * p.width;
  p.bottom = p.ymin - 0.09090909f * p.height;
  p.top = p.ymax + 0.121212125f * p.height;
}

std::vector<float> hand_minor_x_ticks(const HandPlot& p) {
  std::vector<float> ticks;
  if (!(p.x_step > 0.0f)) return ticks;
  const int a = bounded_count(static_cast<double>(p.width) / p.x_step);
  for (int k = 0; k < a; ++k) ticks.push_back(p.xmin + static_cast<float>(k) * p.x_step);
  return ticks;
}

std::vector<float> hand_x_ticks(const HandPlot& p, float step) {
  std::vector<float> ticks;
  if (!(step > 0.0f)) return ticks;
  const int count = bounded_count(static_cast<double>(p.width) / step);
  for (int k = 1; k <= count; ++k) ticks.push_back(static_cast<float>(k) * step);
  return ticks;
}

std::vector<float> hand_y_ticks(const HandPlot& p, float step, bool minor) {
  std::vector<float> ticks;
  if (!(step > 0.0f)) return ticks;
  const int count = bounded_count(static_cast<double>(p.height) / step);
  const int last = minor ? count - 1 : count;
  for (int k = 0; k <= last; ++k) ticks.push_back(p.ymin + static_cast<float>(k) * step);
  return ticks;
}

std::string hand_number(double value, std::string_view format) {
  std::string text(32, ' ');
  services::IDoubleToString(value, services::TextRef(text.data(), text.size()), format);
  std::string_view view = services::trimmed(text);
  while (!view.empty() && view.front() == ' ') view.remove_prefix(1);
  return std::string(view);
}

std::string hand_x_label(const HandPlotLook& look, float x) {
  const bool wide = !look.x_wide_format.empty() && x >= look.x_wide_from;
  return hand_number(x, wide ? look.x_wide_format : look.x_format);
}

void hand_palette(int entry) {
  graphics::IGrColourNumbering(kPalette);
  graphics::IGrColourN(entry);
}

void hand_text(float x, float y, std::string_view text, TextSize size, int style, float angle, int justification) {
  graphics::WGrTextFont(kArial, style, size.width, size.height, "Arial");
  graphics::IGrTextAttribute(3, 3);
  graphics::WGrTextPlacement(justification, angle);
  graphics::TextOutput(x, y, text);
}

void hand_polyline(std::span<const float> x, std::span<const float> y) {
  const std::size_t n = std::min(x.size(), y.size());
  std::size_t start = 0;
  while (start < n) {
    while (start < n && !(std::isfinite(x[start]) && std::isfinite(y[start]))) ++start;
    std::size_t end = start;
    while (end < n && std::isfinite(x[end]) && std::isfinite(y[end])) ++end;
    if (end - start > 1) graphics::IGrPolylineDraw(x.data() + start, y.data() + start, static_cast<int>(end - start));
    start = end;
  }
}

void hand_plot_erase() {
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrPaletteEntry(0, kWhite);
  graphics::IGrAreaErase();
}

namespace {

void dotted(float x1, float y1, float x2, float y2) {
  graphics::IGrLineStyle(1);
  graphics::IGrSegment(x1, y1, x2, y2);
  graphics::IGrLineStyle(0);
}

}  // namespace

bool hand_plot_frame(const HandPlot& p, const HandPlotLook& look) {
  const float w = p.width, h = p.height;
  hand_plot_erase();
  if (p.count < 1) return false;
  graphics::IGrUnits(p.left, p.bottom, p.right, p.top);
  hand_palette(kGrey);
  graphics::IGrPenWidth(1);
  graphics::IGrLineStyle(0);
  graphics::IGrFillStyle(0);

  for (const float x : hand_minor_x_ticks(p)) graphics::IGrSegment(x, p.ymin, x, p.ymin + 0.00909091f * h);
  for (const float x : hand_x_ticks(p, 5.0f * p.x_step)) graphics::IGrSegment(x, p.ymin, x, p.ymin + 0.01590909f * h);
  for (const float x : hand_x_ticks(p, 10.0f * p.x_step)) {
    graphics::IGrSegment(x, p.ymin, x, p.ymin + 0.022727273f * h);
    hand_text(x, p.ymin - look.x_label_drop * h, hand_x_label(look, x), look.x_label);
    dotted(x, p.ymin, x, p.ymax);
  }
  graphics::IGrSegment(p.xmin, p.ymin, p.xmax, p.ymin);
  hand_text((p.xmin + p.xmax) / 2.0f, p.ymin - 0.05454546f * h, p.x_title, look.x_title);

  for (const float y : hand_y_ticks(p, p.y_step, true)) graphics::IGrSegment(p.xmin, y, p.xmin - 0.00857143f * w, y);
  for (const float y : hand_y_ticks(p, 5.0f * p.y_step, false))
    graphics::IGrSegment(p.xmin, y, p.xmin - 0.012857145f * w, y);
  for (const float y : hand_y_ticks(p, 10.0f * p.y_step, false)) {
    graphics::IGrSegment(p.xmin, y, p.xmin - 0.021428574f * w, y);
    hand_text(p.xmin - 0.03428572f * w, y, hand_number(y, "(F9.1)"), look.y_label, 0, 90.0f);
    dotted(p.xmin, y, p.xmax, y);
  }
  graphics::IGrSegment(p.xmin, p.ymin, p.xmin, p.ymax);
  hand_text(p.xmin - 0.064285725f * w, (p.ymin + p.ymax) / 2.0f, p.y_title, look.y_title, 0, 90.0f);

  graphics::IGrRectangle(p.left, p.bottom, p.right, p.top);
  graphics::IGrSegment(p.xmin, p.ymax, p.xmax, p.ymax);
  graphics::IGrSegment(p.xmax, p.ymax, p.xmax, p.ymin);
  return true;
}

void hand_single_curve(const HandPlot& p) {
  hand_palette(160);
  hand_text((p.xmin + p.xmax) / 2.0f, p.ymax + 0.060606062f * p.height, p.title, {0.017204f, 0.03117125f}, 1);
  hand_palette(16);
  graphics::IGrPenWidth(1);
  graphics::IGrLineStyle(0);
  hand_polyline(p.x, p.y);
  graphics::WGrTextFont(kArial, std::nullopt, 0.012716f, 0.021196453f);
  for (std::size_t i = 0; i < p.x.size() && i < p.y.size(); ++i)
    if (std::isfinite(p.x[i]) && std::isfinite(p.y[i])) graphics::MarkerDraw(p.x[i], p.y[i], 33);
}

void hand_single_curve_plot(const HandPlot& p, const HandPlotLook& look) {
  if (hand_plot_frame(p, look)) hand_single_curve(p);
}

bool hand_plot_into_field(std::int32_t& bitmap, int dialog, int field, const std::function<void()>& draw) {
  if (names_bitmap(bitmap)) {
    const int number = bitmap;
    graphics::IGrSelect(kBitmapTarget, number);
    if (!selected(kBitmapTarget, number)) return false;
    draw();
    if (!select_field(dialog, field)) return false;
    graphics::WBitmapPut(number, 2, 0);
    return true;
  }
  if (!select_field(dialog, field)) return false;
  const int width = graphics::IGrDrawableInfo(4);
  const int height = graphics::IGrDrawableInfo(5);
  if (width <= 0 || height <= 0) return false;
  int created = -1;
  graphics::WBitmapCreate(created, width, height);
  if (created <= 0) return false;
  bool put = false;
  bitmap = created;
  graphics::IGrSelect(kBitmapTarget, created);
  if (selected(kBitmapTarget, created)) {
    draw();
    if (select_field(dialog, field)) {
      graphics::WBitmapPut(created, 2, 0);
      put = true;
    }
  }
  graphics::WBitmapDestroy(created);
  bitmap = -1;
  return put;
}

}  // namespace results_settlement
