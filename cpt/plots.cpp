// The CPT Plots window: five charts of the CPT interpreted last, each an item against depth or
// level, on the chart layer. The routines draw into the current target: the picture field on
// the screen, and the printer page too while a hardcopy is open.

#include "cpt/plots.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cpt/import.h"
#include "cpt_plot/plot_data.h"
#include "dialogs/dialog_table.h"
#include "graphics/charts.h"
#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "graphics/text.h"
#include "model/records_project.h"
#include "services/fixed_text.h"

namespace cpt {
namespace {

constexpr float kMetresPerFoot = 0.3048f;
constexpr float kLargest = 3.4028235e38f;
constexpr int kBlack = 0;
constexpr int kNavy = 8388608;        // blue 128: the titles
constexpr int kCurveColour = 16711680;  // the pen the curve is plotted in
constexpr int kWaterBlue = 12517376;  // blue 191: the water table marker
constexpr int kYellow = 65535;        // any panel showing Ic
constexpr int kDashed = 3;
constexpr int kMarkerSymbol = 14;
constexpr int kMarkerStep = 50;

constexpr std::array<int, 5> kPanelColours = {0, 16711680, 48896, 16711808, 4227327};
constexpr std::array<int, 9> kZoneColours = {1647319, 3958196, 7624006, 8490560, 8308599,
                                             6201275, 4626412, 9539985, 14342874};

struct IcBand {
  float to;  // the last band ends at the top of the scale
  int colour;
};
constexpr std::array<IcBand, 6> kIcBands = {{{1.31f, 4824047},
                                             {2.05f, 6595264},
                                             {2.6f, 10601852},
                                             {2.95f, 8753732},
                                             {3.6f, 7886665},
                                             {0.0f, 4090039}}};

// The panels' scale, kept between calls: an item whose rule gives no result for a maximum goes
// on with the scale drawn before it.
CptScale& panel_scale() {
  static CptScale scale{};
  return scale;
}

// Items whose axis shows the six scale values as its ticks; the others tick automatically.
bool user_ticks(std::int32_t item) {
  const auto in = [item](int a, int b) { return item >= a && item <= b; };
  return in(1, 12) || in(15, 18) || in(20, 28) || item == 30 || item == 33 || in(42, 54) || in(60, 65);
}

std::string_view trimmed_both(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The CPT the views show, by name; blank when it names no stored CPT.
std::string displayed_name(const model::CptStore& store) {
  const int count = std::clamp(store.NUMCPT, 0, model::kMaxCptRecords);
  const int k = store.DISPLAYEDCPT;
  if (k < 1 || k > count) return {};
  return std::string(trimmed_both(store.CPTNAME[k].view()));
}

// The vertical range over the points: bottom and top in the chart's y units.
struct Vertical {
  float bottom;
  float top;
};

Vertical vertical_range(const capacity::CptWork& work, std::span<const float> y, int n) {
  const bool by_level = work.settings.use_levels != 0;
  const float top = by_level ? static_cast<float>(work.settings.ground_level) : 0.0f;
  float bottom = by_level ? kLargest : -kLargest;
  for (int i = 0; i < n; ++i) {
    const float v = y[static_cast<std::size_t>(i)];
    if (!std::isfinite(v)) continue;
    bottom = by_level ? std::min(bottom, v) : std::max(bottom, v);
  }
  // A range of no height (every point at the top, or a ground level a file made NaN) would
  // divide by zero in the chart units: one unit below the top instead.
  if (!std::isfinite(top) || !std::isfinite(bottom) || bottom == top) {
    const float t = std::isfinite(top) ? top : 0.0f;
    return {by_level ? t - 1.0f : t + 1.0f, t};
  }
  return {bottom, top};
}

void ic_bands(float xmin, float s6, const Vertical& v) {
  float from = xmin;
  for (std::size_t b = 0; b < kIcBands.size(); ++b) {
    const float to = b + 1 == kIcBands.size() ? s6 : kIcBands[b].to;
    const std::array<float, 4> xs = {from, from, to, to};
    const std::array<float, 4> ys = {v.bottom, v.top, v.top, v.bottom};
    const std::array<int, 4> colours = {kIcBands[b].colour, kIcBands[b].colour, kIcBands[b].colour,
                                        kIcBands[b].colour};
    graphics::IPgShadedPolygon(xs, ys, colours, 4);
    from = to;
  }
}

// SBTn: a bar from the axis to the zone of each point, in the zone's colour.
void zone_bars(std::span<const float> x, std::span<const float> y, int n) {
  for (int i = 0; i < n; ++i) {
    const float v = x[static_cast<std::size_t>(i)];
    if (!(v > 0.1f)) continue;
    const int zone = v < 10.0f ? static_cast<int>(v) : 0;
    if (zone < 1 || zone > static_cast<int>(kZoneColours.size())) continue;
    graphics::IGrColourN(kZoneColours[static_cast<std::size_t>(zone - 1)]);
    graphics::IGrLineStyle(0);
    graphics::IGrPenWidth(2);
    graphics::IPgSegment(0.0f, y[static_cast<std::size_t>(i)], v, y[static_cast<std::size_t>(i)]);
  }
}

// The water table: a dashed line across the panel at its level and the triangle above it.
void water_marker(const capacity::CptWork& work, float xmin, float s6, const Vertical& v) {
  const bool by_level = work.settings.use_levels != 0;
  const double level = by_level ? work.settings.ground_level - work.settings.water_depth : work.settings.water_depth;
  if (!std::isfinite(level)) return;
  const float at = static_cast<float>(level);
  graphics::IGrColourN(kWaterBlue);
  graphics::IGrLineStyle(kDashed);
  graphics::IGrPenWidth(1);
  graphics::IPgSegment(xmin, at, s6, at);
  graphics::IGrLineStyle(0);
  const float a = (xmin + 3.0f * s6) / 4.0f;
  const float w = 0.05f * (s6 - xmin);
  const float h = 0.01f * (v.top - v.bottom);
  graphics::IPgSegment(a, at, a - w, at + h);
  graphics::IPgSegment(a - w, at + h, a + w, at + h);
  graphics::IPgSegment(a + w, at + h, a, at);
}

std::string_view vertical_title(bool by_level, std::int32_t unit_system) {
  const bool english = unit_system == model::kUnitsEnglish;
  if (by_level) return english ? "Level (ft)" : "Level (m)";
  return english ? "Depth (ft)" : "Depth (m)";
}

enum class Ranges { from_data, from_stored };

void draw_panels(model::ProjectModel& project, const capacity::CptWork& work, std::int32_t unit_system,
                 Ranges ranges) {
  // Nothing is drawn until the window exists: the picture would otherwise land elsewhere.
  if (dialogs::dialog_window_by_id(kPlotsDialog) == platform::Handle::none) return;
  const int n = std::clamp(work.settings.n, 0, model::kMaxCptPoints);
  const bool english = unit_system == model::kUnitsEnglish;
  const bool by_level = work.settings.use_levels != 0;

  // Work arrays of this call: the values of one panel at a time, and the vertical coordinate.
  const auto x = std::make_unique<CptPlotValues>();
  x->fill(0.0f);
  std::vector<float> y(static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i) {
    float d = static_cast<float>(work.depth[i]);
    if (english) d /= kMetresPerFoot;
    y[static_cast<std::size_t>(i - 1)] = by_level ? static_cast<float>(work.settings.ground_level) - d : d;
  }

  dialogs::WDialogSelect(kPlotsDialog);
  graphics::IGrSelect(graphics::kTargetField, kPlotsPicture);
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrAreaErase();

  if (ranges == Ranges::from_data) {
    CALCULATEMAXMINXDATA(project.CPTPLOTCOLUMNS, unit_system, work, project.CPTPLOTLAYOUT);
  } else {
    UPDATEMAXMINXDATA(project.CPTPLOTCOLUMNS, unit_system, project.CPTPLOTLAYOUT);
  }

  const model::CptPlotLayout& layout = project.CPTPLOTLAYOUT;
  for (int k = 1; k <= model::kCptPlotColumns; ++k) {
    const std::int32_t item = project.CPTPLOTCOLUMNS[k];
    CALCULATECPTPLOTDATA(work, *x, n, item, unit_system);
    // Points outside the panel's range, at or above the ground surface, or missing are 0: the
    // chart leaves them out.
    for (int i = 1; i <= n; ++i) {
      if (!cpt_point_shown((*x)[i], layout.XMIN[k], layout.XMAX[k], work.depth[i])) (*x)[i] = 0.0f;
    }
    PLOTCPTDATA1(project, work, std::span<const float>(x->data(), static_cast<std::size_t>(n)), y, n, item, k,
                 unit_system);
  }
}

}  // namespace

void reset_plot_panels() { panel_scale().fill(0.0f); }

void PLOTCPTDATA1(const model::ProjectModel& project, const capacity::CptWork& work, std::span<const float> x,
                  std::span<const float> y, std::int32_t n, std::int32_t item, std::int32_t k,
                  std::int32_t unit_system) {
  if (k < 1 || k > model::kCptPlotColumns) return;
  n = std::clamp<std::int32_t>(n, 0, static_cast<std::int32_t>(std::min(x.size(), y.size())));
  const bool by_level = work.settings.use_levels != 0;
  const std::size_t panel = static_cast<std::size_t>(k - 1);

  const int rule = graphics::IGrStateQuery(103);
  graphics::IGrTextAttribute(3, 3);
  graphics::IGrColourNumbering(24);

  // One data set; points whose value is 0 are missing.
  graphics::IPgChartStart(6, 1, n);
  graphics::IPgNoDataMarkers(0.0f);
  graphics::IPgChartOptions("G");
  const int colour = item == kIcItem ? kYellow : kPanelColours[panel];
  graphics::IPgDataSetStyle(1, 0, 0, 0, colour, colour, 1);
  if (item != kIcItem) {
    graphics::IPgDataSetMarker(1, kMarkerSymbol);
    graphics::IPgMarkerSpacing(1, kMarkerStep);
  }

  // The x scale for the panel's maximum, and the chart units over it.
  const model::CptPlotLayout& layout = project.CPTPLOTLAYOUT;
  CptScale& s = panel_scale();
  CALCULATEUSERXSCALECPT(item, static_cast<float>(layout.XMAX[k]), s);
  const bool logarithmic = item == kPermeabilityItem;
  const CptXRange range = drawable_x_range(layout.XMIN[k], s[6], logarithmic);
  const float xmin = static_cast<float>(range.low);
  const float s6 = static_cast<float>(range.high);
  const Vertical v = vertical_range(work, y, n);
  graphics::IPgChartUnits(xmin, v.bottom, s6, v.top);
  graphics::IPgChartArea(0.2f * static_cast<float>(k - 1) + 0.045f, 0.075f, 0.2f * static_cast<float>(k) - 0.02f,
                         0.95f);

  if (item == kIcItem) ic_bands(xmin, s6, v);
  if (item == kSbtnItem) zone_bars(x, y, n);

  // Titles: the CPT's name over the middle panel only, the item under each, the vertical axis.
  graphics::IGrPenWidth(1);
  graphics::IGrTextAttribute(3, 1);
  graphics::WGrTextFont(102, 1, 0.0078408f, 0.027204f);
  graphics::IGrColourN(kNavy);
  graphics::WGrTextPlacement(std::nullopt, 0.0f);
  graphics::IPgTitlePlace(0.5f);
  if (k == 3) {
    const std::string name = displayed_name(project.CPTSTORE);
    if (!name.empty()) graphics::IPgChartTitle(name, "C");
  }
  graphics::WGrTextFont(102, 1, 0.0071874f, 0.024937f);
  graphics::IPgXTitlePlace(0.7f);
  const std::string_view x_title = cpt_plot_axis_title(item, unit_system);
  if (!x_title.empty()) graphics::IPgXAxisTitle(x_title, "C");
  graphics::IPgYTitlePlace(0.15f / (static_cast<float>(k - 1) + 0.2f));
  graphics::IPgYAxisTitle(vertical_title(by_level, unit_system), "C9");

  graphics::WGrTextFont(102, 0, 0.0062073f, 0.0215365f);
  graphics::IGrColourN(kBlack);
  graphics::IPgChartFrame();

  // x axis along the bottom, in the grey axis pen.
  const int grey = graphics::RgbValue(192, 192, 192);
  graphics::IPgXAxisCrossing(1, v.bottom);
  graphics::IPgXScaleSize(0.5f);
  graphics::IPgScaleDecimals(-1);
  if (user_ticks(item)) {
    graphics::IPgXTickValues(std::span<const float>(s.data(), 6), 6);
  } else {
    graphics::IPgXTickValues(std::nullopt, 0);
  }
  graphics::IPgAxisKinds(logarithmic ? "LOG" : "LIN", "LIN");
  graphics::IPgXNumberAngle(0.0f);
  graphics::IPgXScaleGap(0.28f);
  graphics::IPgXScaleOptions("NT");
  graphics::IPgAxisPen(1, grey);
  graphics::IPgAxisPen(2, 1);
  graphics::IPgXAxisDraw(4);

  // y axis at the panel's minimum: against depth at the depth ticks, against level automatic.
  graphics::IGrColourN(kBlack);
  graphics::IPgYAxisCrossing(1, xmin);
  graphics::IPgYScaleSize(1.0f);
  graphics::IPgScaleDecimals(1);
  std::vector<float> ticks;
  if (!by_level) {
    const int count = std::clamp(work.grid_count, 0, capacity::kCptGridValues);
    for (int j = 1; j <= count; ++j) ticks.push_back(static_cast<float>(work.grid[j]));
  }
  if (ticks.empty()) {
    graphics::IPgYTickValues(std::nullopt, 0);
  } else {
    graphics::IPgYTickValues(std::span<const float>(ticks), static_cast<int>(ticks.size()));
  }
  graphics::IPgYNumberAngle(0.0f);
  graphics::IPgYScaleGap(1.5f);
  graphics::IPgYScaleOptions("NT");
  graphics::IPgAxisPen(1, grey);
  graphics::IPgAxisPen(2, 1);
  graphics::IPgYAxisDraw(4);

  if (item != kSbtnItem) {
    graphics::IGrColourN(kCurveColour);
    graphics::IPgPlotData(x.first(static_cast<std::size_t>(n)), y.first(static_cast<std::size_t>(n)));
  }
  graphics::IGrColourN(kBlack);
  graphics::IPgChartFrame();

  if (item == 7 || item == 8) water_marker(work, xmin, s6, v);

  graphics::IGrTextAttribute(3, rule);
  graphics::IPgNoDataMarkers(std::nullopt);
}

void PLOTCPTDATASIDMORA(model::ProjectModel& project, const capacity::CptWork& work, std::int32_t unit_system) {
  draw_panels(project, work, unit_system, Ranges::from_data);
}

void UPDATEPLOTCPTDATA(model::ProjectModel& project, const capacity::CptWork& work, std::int32_t unit_system) {
  draw_panels(project, work, unit_system, Ranges::from_stored);
}

}  // namespace cpt
