#include "chart_layout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>

#include "graphics/charts.h"
#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "graphics/text.h"
#include "results_values/chart_ranges.h"
#include "services/fixed_text.h"
#include "services/number_text.h"

namespace results_design {
namespace {

// Places in the picture's user units (0 to 1 across and up).
constexpr float kAreaX1 = 0.075f, kAreaY1 = 0.075f, kAreaX2 = 0.475f, kAreaY2 = 0.97f;
constexpr float kSampleX1 = 0.5f, kSampleX2 = 0.55f, kLabelX = 0.575f;
constexpr float kCompressionY = 0.375f, kTensionY = 0.415f;
constexpr float kLegendX = 0.5f, kLegendTop = 0.995f, kLegendStep = 0.05f;
// A legend entry stands at least this far from a design load's row (a line of the chart font).
constexpr float kLoadRowClear = 0.028f;

constexpr int kGrey = 12632256;  // RGB (192, 192, 192)
constexpr int kCompressionColour = 191;
constexpr int kTensionColour = 16711680;

void chart_font() { graphics::WGrTextFont(102, 0, 0.009916419f, 0.02727083f); }

// The counts the arrays serve: no value is read beyond them.
struct Served {
  int m = 0, k = 0;
};

Served served(const ChartCurves& c) {
  Served s;
  s.m = std::max(c.m, 0);
  s.k = std::max(c.k, 0);
  if (s.m == 0) return s;
  const std::size_t held = std::min(c.x.size(), c.y.size()) / static_cast<std::size_t>(s.m);
  s.k = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(s.k), held));
  return s;
}

int entry(std::span<const int> values, int j, int otherwise) {
  const auto i = static_cast<std::size_t>(j - 1);
  return i < values.size() ? values[i] : otherwise;
}

// The deepest finite depth handed in; an empty or degenerate range (no curve, one point at
// depth 0, nothing finite) gives the depth axis 0 to 1.
float depth_end(const ChartCurves& c, const Served& s) {
  const std::size_t n = static_cast<std::size_t>(s.m) * static_cast<std::size_t>(s.k);
  return results_values::depth_axis_end(results_values::finite_extremes({}, c.y.first(n)));
}

// The capacity axis as the caller wrote it; one that was never written (or cannot be drawn)
// runs 0 to 1.
results_values::Ticks x_ticks(const model::ProjectModel& project) {
  results_values::Ticks t{};
  for (int i = 1; i <= 6; ++i) t[static_cast<std::size_t>(i - 1)] = project.RESULTSDISPLAYSTATE.XAXISTICKVALUES[i];
  if (!(std::isfinite(t[0]) && std::isfinite(t[5]) && t[0] < t[5])) {
    return results_values::axis_end_ticks(-std::numeric_limits<float>::infinity());
  }
  return t;
}

std::string load_text(double value) {
  auto text = services::FixedText<60>::blank();
  services::IDoubleToString(value, text, "(F15.2)");
  // Without the leading blanks of the field, and the trailing ones of the text.
  const std::string_view v = text.trimmed();
  const std::size_t first = v.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(v.substr(first));
}

// Whether the load was drawn.
bool design_load(const model::ProjectModel& project, const ChartLayout& layout, bool compression,
                 float axisEnd, float ymax, float shift) {
  const model::DesignFactors& d = project.DESIGNFACTORS;
  const double load = compression ? d.COMPRESSIONLOAD1 : d.TENSIONLOAD1;
  if (!(load > 0.0 && load < static_cast<double>(axisEnd))) return false;
  const float y = compression ? kCompressionY : kTensionY;
  graphics::IGrColourN(compression ? kCompressionColour : kTensionColour);
  if (layout.printerPage) {
    graphics::IGrLineStyle(compression ? 4 : 5);
    graphics::IGrPenWidth(std::nullopt, 2);
  } else {
    graphics::IGrLineStyle(0);
    graphics::IGrPenWidth(3, 15);
  }
  graphics::IGrSegment(kSampleX1 - shift, y, kSampleX2 - shift, y);
  const auto l = static_cast<float>(load);
  graphics::IPgSegment(l, 0.0f, l, ymax);
  const bool si = project.ANALYSISOPTIONS.UNITFLAG == 1;
  std::string label = compression ? (si ? "Design Compression (kN) - " : "Design Compression (kip) - ")
                                  : (si ? "Design Tension (kN) - " : "Design Tension (kip) - ");
  label += load_text(load);
  graphics::IGrColourN(0);
  // Along the chart whatever angle the drawing before left; the printer page keeps its
  // justification.
  graphics::WGrTextPlacement(layout.printerPage ? std::nullopt : std::optional<int>(0), 0.0f);
  graphics::TextOutput(kLabelX - shift, y, label);
  return true;
}

// Legend entry i's text without its trailing blanks: on the screen the whole name where the
// caller gave one, else the CurveName's.
std::string_view legend_text(const ChartCurves& curves, std::size_t i, bool whole) {
  std::string_view text;
  if (whole && i < curves.wholeLegend.size()) {
    text = curves.wholeLegend[i];
  } else if (i < curves.legend.size()) {
    text = curves.legend[i].view();
  }
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

// How far the legend column (with the design loads' rows) moves left, and the chart's right edge
// with it, so that its longest entry ends inside the picture; in the chart font.
// Departure: the legend column stands at the middle of the picture whatever its entries, and its
// texts are the names' first 60 characters, so an open pipe's longest names ("... - Rd,ug
// (Plugged)") were cut. On the screen the legend shows each name whole and the column is sized to
// its longest entry, the chart narrowed by as much, down to half its width; the copied picture and
// the printed page keep the fixed column and the cut names.
float legend_shift(const ChartCurves& curves, int count) {
  chart_font();
  float cw = 0.0f, ch = 0.0f;
  graphics::LegendCellSize(cw, ch);
  const float cell = graphics::text_state().characterWidth;
  float longest = 0.0f;
  for (int j = 1; j <= count; ++j) {
    const std::string_view text = legend_text(curves, static_cast<std::size_t>(j - 1), true);
    if (!text.empty()) longest = std::max(longest, graphics::GrTextWidth(text) * cell);
  }
  // The text starts 2.35 cells right of the sample's start (the legend's own offset), and keeps
  // half a cell from the edge.
  const float past = kLegendX + 2.35f * cw + longest + 0.5f * cw - 1.0f;
  if (!(past > 0.0f)) return 0.0f;
  return std::min(past, 0.5f * (kAreaX2 - kAreaX1));
}

}  // namespace

void draw_chart_layout(const model::ProjectModel& project, const ChartCurves& curves,
                       const ChartLayout& layout) {
  const Served s = served(curves);
  const results_values::Ticks ticks = x_ticks(project);

  // 1. The character keeps both its width and its height; the caller's rule comes back at the end.
  const int rule = graphics::IGrStateQuery(103);
  graphics::IGrTextAttribute(3, 3);
  if (layout.printerPage) {
    graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
    graphics::IGrLineStyle(0);
  }

  // 2, 3. The chart and its data sets, plain lines in each curve's style.
  graphics::IPgChartStart(6, s.k, std::max(s.m, 1), 0, 1);
  if (layout.chartOptionG) graphics::IPgChartOptions("G");
  for (int j = 1; j <= s.k; ++j) {
    const int colour = entry(curves.colours, j, 0);
    graphics::IPgDataSetStyle(j, entry(curves.lineTypes, j, 0), 0, 0, colour, colour,
                              std::max(entry(curves.thicknesses, j, 1), 1));
  }

  // 4, 5. Depth grows downward from 0 at the top edge.
  const float ymax = depth_end(curves, s);
  graphics::IPgChartUnits(ticks[0], ymax, ticks[5], 0.0f);
  graphics::IGrPenWidth(1, layout.printerPage ? 5 : 10);

  // 6 to 8. Area and titles.
  const float shift = layout.legendWhole ? legend_shift(curves, s.k) : 0.0f;
  graphics::IPgChartArea(kAreaX1, kAreaY1, kAreaX2 - shift, kAreaY2);
  chart_font();
  graphics::IGrColourNumbering(24);
  graphics::IGrColourN(0);
  graphics::IPgTitlePlace(0.3f);
  graphics::WGrTextPlacement(std::nullopt, 0.0f);
  if (!layout.title.empty()) graphics::IPgChartTitle(layout.title, "C");
  graphics::IPgXTitlePlace(0.7f);
  graphics::WGrTextPlacement(std::nullopt, 0.0f);
  if (!layout.xTitle.empty()) graphics::IPgXAxisTitle(layout.xTitle, "C");
  graphics::IPgYTitlePlace(0.8f);
  graphics::IPgYAxisTitle(layout.yTitle, "C9");

  // 9. The frame.
  chart_font();
  graphics::IGrColourN(0);
  graphics::IPgChartFrame();

  // 10. The capacity axis along the bottom edge, a grey grid line at every tick.
  graphics::IPgXAxisCrossing(1, ymax);
  graphics::IPgXScaleSize(0.5f);
  graphics::IPgScaleDecimals(-1);
  graphics::IPgXTickValues(std::span<const float>(ticks), 6);
  graphics::IPgXNumberAngle(0.0f, 0.0f);
  graphics::IPgXScaleGap(0.28f);
  graphics::IPgXScaleOptions("NT");
  graphics::IPgAxisPen(1, kGrey);
  graphics::IPgAxisPen(2, 1);
  graphics::IPgXAxisDraw(4);

  // 11. The depth axis along the left edge, its ticks the chart layer's.
  graphics::IGrColourN(0);
  graphics::IPgYAxisCrossing(1, ticks[0]);
  graphics::IPgYScaleSize(1.0f);
  graphics::IPgScaleDecimals(-1);
  graphics::IPgYTickValues(std::nullopt, 0);
  graphics::IPgYNumberAngle(0.0f, 0.0f);
  graphics::IPgYScaleGap(1.5f);
  graphics::IPgYScaleOptions("NT");
  graphics::IPgAxisPen(1, kGrey);
  graphics::IPgAxisPen(2, 1);
  graphics::IPgYAxisDraw(4);

  // 12. The frame again, over the ends of the grid lines.
  graphics::IGrColourN(0);
  graphics::IPgChartFrame();

  // 13. The curves; the chart layer leaves out the points that are not finite.
  for (int j = 1; j <= s.k; ++j) {
    const int points = std::min(entry(curves.points, j, s.m), s.m);
    if (points <= 0) continue;
    const std::size_t start = static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(s.m);
    graphics::IPgPlotData(curves.x.subspan(start, static_cast<std::size_t>(s.m)),
                          curves.y.subspan(start, static_cast<std::size_t>(s.m)), points);
  }

  // 14. The factored design loads inside the axis, compression first.
  bool loads_drawn = false;
  if (layout.designLoads) {
    loads_drawn = design_load(project, layout, true, ticks[5], ymax, shift);
    loads_drawn = design_load(project, layout, false, ticks[5], ymax, shift) || loads_drawn;
  }

  // 15. Plain black lines and the chart font again.
  graphics::IGrLineStyle(0);
  if (layout.printerPage) {
    graphics::IGrPenWidth(1);
  } else {
    graphics::IGrPenWidth(1, 10);
  }
  graphics::IGrColourN(0);
  chart_font();

  // 16. The legend down the right of the picture. A long legend (the open pipe's curves) goes on
  // below the design loads' rows rather than over them.
  float y = kLegendTop;
  for (int j = 1; j <= s.k; ++j) {
    y -= kLegendStep;
    if (loads_drawn && y > kCompressionY - kLoadRowClear && y < kTensionY + kLoadRowClear) {
      y = kCompressionY - kLegendStep;
    }
    graphics::IPgLegendEntry(j, kLegendX - shift, y,
                             legend_text(curves, static_cast<std::size_t>(j - 1), layout.legendWhole));
  }

  // 17.
  graphics::IGrTextAttribute(3, rule);
}

std::string_view design_chart_title(int standard) {
  switch (standard) {
    case 1: return "Working Load Design";
    case 2: return "AASHTO";
    case 3: return "Eurocode 7 - UK(DA1)";
    case 4: return "Eurocode 7 - (Others)";
    case 5: return "Australian Standard AS 2159-2009";
    case 6: return "Eurocode 7 - Singapore National Annex";
    case 7: return "Eurocode 7 - Malaysia National Annex";
    default: return {};
  }
}

std::string design_x_title(const model::ProjectModel& project, int section) {
  std::string title = project.ANALYSISOPTIONS.UNITFLAG == 1 ? "Axial Capacity (kN) - " : "Axial Capacity (kip) - ";
  if (section >= 1 && section <= model::kMaxSections) {
    const std::string_view name = project.PILESECTIONTABLE.SECTIONNAME[section].view();
    const std::size_t end = name.find_last_not_of(' ');
    if (end != std::string_view::npos) title += name.substr(0, end + 1);
  }
  return title;
}

std::string_view multiple_x_title(int standard, int item, int unitSystem) {
  // Columns: working load; AASHTO; Eurocode 7 UK; Eurocode 7 others, Singapore, Malaysia; AS 2159.
  static constexpr std::string_view kSi[12][5] = {
      {"ULS fs (kPa)", "qs (kPa)", "qsk (kPa)", "qsk (kPa)", "ULS fs (kPa)"},
      {"ULS fb x 10^3 (kPa)", "qb x 10^3 (kPa)", "qbk x 10^3 (kPa)", "qbk x 10^3 (kPa)", "ULS fb x 10^3 (kPa)"},
      {"ULS Qs (kN)", "Rsn (kN)", "Rsk (kN)", "Rsk (kN)", "Qs (kN)"},
      {"ULS Qb (kN)", "Rbn (kN)", "Rbk (kN)", "Rbk (kN)", "Qb (kN)"},
      {"Qult (kN)", "Rn (kN)", "Rk (kN)", "Rk (kN)", "Rd,ug (kN)"},
      {"Qa1 (kN)", "Rsr(kN)", "Rd1 (kN)", "Rsd (kN)", "Qs,g (kN)"},
      {"Qa2 (kN)", "Rbr (kN)", "Rd2 (kN)", "Rbd (kN)", "Qb,g (kN)"},
      {"Qa (kN)", "Rr (kN)", "Rd (kN)", "Rd (kN)", "Rd,g (kN)"},
      {"Qt-ult (kN)", "Rtn (kN)", "Rtk (kN)", "Rtk (kN)", "Rt,ug (kN)"},
      {"Qta (kN)", "Rtr (kN)", "Rtd1 (kN)", "Rtd (kN)", "Rt,g (kN)"},
      {"SigmaV' (kPa)", "SigmaV' (kPa)", "Rtd2 (kN)", "SigmaV' (kPa)", "SigmaV' (kPa)"},
      {"", "", "SigmaV' (kPa)", "", ""},
  };
  static constexpr std::string_view kEnglish[12][5] = {
      {"ULS fs (psf)", "qs (psf)", "qsk (psf)", "qsk (psf)", "ULS fs (psf)"},
      {"ULS fb x 10^3 (psf)", "qb x 10^3 (psf)", "qbk x 10^3 (psf)", "qbk x 10^3 (psf)", "ULS fb x 10^3 (psf)"},
      {"Qs (kip)", "Rsn (kip)", "Rsk (kip)", "Rsk (kip)", "Qs (kip)"},
      {"Qb (kip)", "Rbn (kip)", "Rbk (kip)", "Rbk (kip)", "Qb (kip)"},
      {"Qult (kip)", "Rn (kip)", "Rk (kip)", "Rk (kip)", "Rd,ug (kip)"},
      {"Qa1 (kip)", "Rsr (kip)", "Rd1 (kip)", "Rsd (kip)", "Qs,g (kip)"},
      {"Qa2 (kip)", "Rbr (kip)", "Rd2 (kip)", "Rbd (kip)", "Qb,g (kip)"},
      {"Qa (kip)", "Rr (kip)", "Rd (kip)", "Rd (kip)", "Rd,g (kip)"},
      {"Qtult (kip)", "Rtn (kip)", "Rtk (kip)", "Rtk (kip)", "Rt,ug (kip)"},
      {"Qta (kip)", "Rtr (kip)", "Rtd1 (kip)", "Rtd (kip)", "Rt,g (kip)"},
      {"SigmaV' (psf)", "SigmaV' (psf)", "Rtd2 (kip)", "SigmaV' (psf)", "SigmaV' (psf)"},
      {"", "", "SigmaV' (psf)", "", ""},
  };
  int column = 0;
  switch (standard) {
    case 1: column = 0; break;
    case 2: column = 1; break;
    case 3: column = 2; break;
    case 4:
    case 6:
    case 7: column = 3; break;
    case 5: column = 4; break;
    default: return {};
  }
  if (item < 1 || item > 12) return {};
  const auto& table = unitSystem == 1 ? kSi : kEnglish;
  return table[item - 1][column];
}

}  // namespace results_design
