#include "chart_sequence.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "chart_legend.h"
#include "chart_text.h"
#include "chart_titles.h"
#include "graphics/charts.h"
#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "graphics/text.h"
#include "model/material_codes.h"
#include "results_values/capacity_values.h"
#include "results_values/chart_ranges.h"
#include "services/number_casts.h"

namespace results {

namespace {

constexpr float kChartY1 = 0.075f;
constexpr float kChartY2 = 0.95f;
// The width of one of the printer page's three charts, as the page lays them out.
constexpr float kPageThird = 0.33333334f;

// The results page's own chart: the one whose fonts follow the page's text size, with a
// hardcopy pen width and the legend column.
bool page_chart(const ChartCall& call) { return call.kind == ChartKind::capacity && !call.printerPage; }

// The counts the arrays can serve: no point is read beyond them.
struct Counts {
  int npts = 0, ncurves = 0;
};

Counts served(const ChartCall& call) {
  Counts c;
  c.npts = std::max(call.npts, 0);
  c.ncurves = call.printerPage ? 1 : std::max(call.ncurves, 0);
  const std::size_t held = std::min(call.x.size(), call.y.size());
  if (call.printerPage) {
    c.npts = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(c.npts), held));
  } else if (c.npts > 0) {
    c.ncurves = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(c.ncurves),
                                                       held / static_cast<std::size_t>(c.npts)));
  }
  return c;
}

std::span<const float> column(std::span<const float> values, const Counts& counts, int n) {
  return values.subspan(static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(counts.npts),
                        static_cast<std::size_t>(counts.npts));
}

// Extremes over the finite values of every curve; the chart layer draws the others as
// missing points.
results_values::Extremes extremes(const ChartCall& call, const Counts& counts) {
  const std::size_t n = static_cast<std::size_t>(counts.npts) * static_cast<std::size_t>(counts.ncurves);
  return results_values::finite_extremes(call.x.first(n), call.y.first(n));
}

std::string chart_title(const ChartCall& call, const results_values::Extremes& e) {
  std::string title;
  if (call.kind == ChartKind::pipe && call.printerPage) {
    title = "Pile Section " + number_text(call.section, "(I3)");
    if (!e.has_x) return title;
    title += "\n - ";
  }
  if (!e.has_x) return title;
  title += "Min: " + number_text(e.xmin, "(F10.1)") + "  " + "Max: " + number_text(e.xmax, "(F10.1)");
  return title;
}

// Lines of a heading centred on x, the first centred at y, each below the one before.
void stacked_lines(const std::vector<std::string>& lines, float x, float y) {
  const int justification = graphics::text_state().justification;
  const float step = graphics::text_state().characterHeight;
  graphics::WGrTextPlacement(1);
  for (const std::string& line : lines) {
    graphics::TextOutput(x, y, line);
    y -= step;
  }
  graphics::WGrTextPlacement(justification);
}

// The screen's charts under the least text size: the page's and the open-pipe page's.
bool floored(const ChartCall& call) { return !call.printerPage && page_text_floor() > 0; }

// Fonts: the page chart's follow the page's text-size factor; the others are fixed. On the screen
// both are raised to the least text size where one is in force.
struct Fonts {
  const ChartCall& call;
  float k = 10.0f;
  void title() const { fixed_or_scaled(0, 0.0078408f, 0.027204f, 0.0007293577f, 0.0025305387f); }
  void axis_title() const { fixed_or_scaled(1, 0.0078408f, 0.027204f, 0.000744876f, 0.00258438f); }
  void scale() const { fixed_or_scaled(0, 0.0075141f, 0.0260705f, 0.0007138394f, 0.0024766976f); }
  void fixed_or_scaled(int style, float w, float h, float per_k_w, float per_k_h) const {
    if (page_chart(call)) {
      graphics::WGrTextFont(102, style, per_k_w * k, per_k_h * k);
      raise_to_page_floor();
    } else {
      graphics::WGrTextFont(100, style, w, h, "Arial");
      if (!call.printerPage) raise_to_page_floor();
    }
  }
};

// The chart's margins within its slot (user units over the page area): from the slot's left
// edge to the frame, the turned depth title's centre left of the frame (0: the page's own rule),
// the frame's bottom and the load numbers' gap below it (a share of the bottom).
struct Margins {
  float left = 0.045f;
  float right = 0.02f;  // from the frame to the slot's right edge
  float title = 0.0f;
  float bottom = kChartY1;
  float x_gap = 0.28f;
};

// Under the screen's least text size the margins hold the scale numbers and axis titles at that
// size: the frame stands right of the depth numbers and the turned title, and above the load
// numbers (below the depth axis's last number) and the axis title, and left of the room the last
// load number, centred on the frame's right edge, takes beyond it.
Margins floor_margins(const Fonts& fonts, const results_values::Ticks& ticks, float ymax, int title_lines) {
  const graphics::GraphicsState& g = graphics::state();
  const graphics::TextState& t = graphics::text_state();
  if (!(g.rotatedViewWidth > 0.0f) || !(g.rotatedViewHeight > 0.0f)) return {};
  const float pixel_x = 1.0f / g.rotatedViewWidth, pixel_y = 1.0f / g.rotatedViewHeight;
  fonts.scale();
  const float numbers = graphics::GrTextWidth(number_text(ymax, "(F10.1)")) * t.characterWidth;
  const float number_height = t.characterHeight;
  const float last_load = graphics::GrTextWidth(number_text(ticks[5], "(F10.1)")) * t.characterWidth;
  fonts.axis_title();
  const float turned = t.characterHeight * g.rotatedViewHeight * pixel_x;
  const float title_height = t.characterHeight;
  Margins m;
  m.title = numbers + 0.5f * turned + 6.0f * pixel_x;
  m.left = std::max(m.left, m.title + 0.5f * turned + 2.0f * pixel_x);
  m.right = std::max(m.right, 0.5f * last_load + 3.0f * pixel_x);
  // The axis title's last line stands at three tenths of the bottom margin, its lines below the
  // numbers.
  const float lines = static_cast<float>(std::max(title_lines, 1));
  m.bottom = std::max({m.bottom, (1.5f * number_height + (lines - 0.5f) * title_height + 4.0f * pixel_y) / 0.7f,
                       0.5f * title_height / 0.3f});
  m.x_gap = (number_height + 2.0f * pixel_y) / m.bottom;
  return m;
}

// Pen widths: the page chart gives a hardcopy width too; the others only the screen's.
void pen_width(const ChartCall& call, int screen) {
  if (page_chart(call)) {
    graphics::IGrPenWidth(screen, 5 * screen);
  } else {
    graphics::IGrPenWidth(screen);
  }
}

void data_set_styles(const ChartCall& call, const Counts& counts) {
  if (!call.printerPage) {
    const auto at = [](std::span<const int> values, int n) {
      return static_cast<std::size_t>(n - 1) < values.size() ? values[static_cast<std::size_t>(n - 1)] : 0;
    };
    for (int n = 1; n <= counts.ncurves; ++n) {
      const int colour = at(call.styles.colours, n);
      graphics::IPgDataSetStyle(n, at(call.styles.lineTypes, n), 0, 0, colour, colour,
                                at(call.styles.thicknesses, n));
    }
    return;
  }
  const int t = call.slot;
  if (call.item == 11) {
    const int yellow = graphics::RgbValue(255, 255, 0);
    graphics::IPgDataSetStyle(1, 0, 0, 0, yellow, yellow, 1);
    return;
  }
  if (t >= 1 && t <= 3) {
    graphics::IPgDataSetStyle(1, call.lineType, 0, 0, call.colour, call.colour, call.thickness);
  } else if (t == 4) {
    const int purple = graphics::RgbValue(191, 0, 191);
    graphics::IPgDataSetStyle(1, 0, 0, 0, purple, purple, 1);
  } else if (t == 5) {
    const int orange = graphics::RgbValue(255, 128, 64);
    graphics::IPgDataSetStyle(1, 0, 0, 0, orange, orange, 1);
  }
  if (t >= 1 && t <= 5) {
    graphics::IPgDataSetMarker(1, 14, 0.35f);
    graphics::IPgMarkerSpacing(1, 1);
  }
}

// The soil layers as bands across the chart, down to the longest pile analysed. Each band is
// held to the depth axis, so that thicknesses a file may hold (huge, NaN) draw what can be seen
// of them and never reach the chart layer beyond single precision; a band of no height on the
// axis (below it, or a negative thickness) is not drawn.
void soil_bands(const model::ProjectModel& project, const results_values::Ticks& ticks, float ymax) {
  const double lmax = project.ANALYSISOPTIONS.ANALYSISMAXLENGTH;
  const model::MaterialSet& set = model::material_set(project, project.ANALYSISOPTIONS.SELECTEDPILETYPE);
  const int layers = std::clamp(project.SOILLAYERTABLE.NUMLAYERS, 0, model::kMaxLayers);
  const auto on_axis = [ymax](double depth) {
    return static_cast<float>(std::clamp(depth, 0.0, static_cast<double>(ymax)));
  };
  double top = 0.0;
  for (int k = 1; k <= layers; ++k) {
    const double bottom = top + project.SOILLAYERTABLE.LAYERTHICKNESS[k];
    double band_bottom = 0.0;
    bool drawn = true;
    if (lmax >= bottom) {
      band_bottom = bottom;
    } else if (top <= lmax) {
      band_bottom = lmax;
    } else {
      drawn = false;
    }
    const float t = on_axis(top), b = on_axis(band_bottom);
    if (drawn && t < b) {
      const int m = model::layer_material(project, k);
      const int colour = m == 0 || set.MODELNUMBER[m] == model::kNullMaterial ? graphics::RgbValue(255, 255, 255)
                                                              : set.MATERIALCOLOUR[m];
      graphics::IGrColourNumbering(24);
      const float xs[4] = {ticks[0], ticks[0], ticks[5], ticks[5]};
      const float ys[4] = {t, b, b, t};
      const int colours[4] = {colour, colour, colour, colour};
      graphics::IPgShadedPolygon(xs, ys, colours, 4);
    }
    top = bottom;
  }
}

std::string y_axis_title(const model::ProjectModel& project, const ChartCall& call) {
  const bool si = project.ANALYSISOPTIONS.UNITFLAG == 1;
  if (!call.printerPage) {
    if (call.kind == ChartKind::pipe) return si ? "Pile Toe Depth (m)" : "Pile Toe Depth (ft)";
    return si ? "Depth below Pile Top (m)" : "Depth below Pile Top (ft)";
  }
  const std::string name(section_name(project, call.section));
  if (call.kind == ChartKind::pipe && !si) return "Length (ft) for " + name;
  return (si ? "Pile Toe Depth (m) for " : "Pile Toe Depth (ft) for ") + name;
}

void x_axis_settings(const ChartCall& call, const results_values::Ticks& ticks, float ymax, float gap) {
  if (call.kind == ChartKind::pipe) {
    graphics::IPgXAxisCrossing(2);
  } else {
    graphics::IPgXAxisCrossing(1, ymax);
  }
  graphics::IPgXScaleSize(0.5f);
  graphics::IPgScaleDecimals(-1);
  graphics::IPgXTickValues(std::span<const float>(ticks), 6);
  graphics::IPgAxisKinds("LIN", "LIN");
  graphics::IPgXNumberAngle(0.0f, 0.0f);
  graphics::IPgXScaleGap(gap);
  graphics::IPgXScaleOptions("NT");
}

// Axis and grid lines in the grey axis pen, line type 4; the open-pipe page chart keeps the
// chart layer's pen and draws them in line type 1 in the current grey.
void axis_lines(const ChartCall& call, bool x_axis) {
  const bool layer_pen = call.kind == ChartKind::pipe && !call.printerPage;
  if (layer_pen) {
    graphics::IGrColourN(graphics::RgbValue(163, 163, 163));
  } else {
    graphics::IPgAxisPen(1, graphics::RgbValue(192, 192, 192));
    graphics::IPgAxisPen(2, 1);
  }
  const int line_type = layer_pen ? 1 : 4;
  if (x_axis) {
    graphics::IPgXAxisDraw(line_type);
  } else {
    graphics::IPgYAxisDraw(line_type);
  }
}

void y_axis(const ChartCall& call, float tick0) {
  graphics::IGrColourN(0);
  graphics::IPgYAxisCrossing(1, tick0);
  graphics::IPgYScaleSize(1.0f);
  graphics::IPgScaleDecimals(1);
  graphics::IPgYTickValues(std::nullopt, 0);
  graphics::IPgYNumberAngle(0.0f, 0.0f);
  graphics::IPgYScaleGap(1.5f);
  graphics::IPgYScaleOptions("NT");
  axis_lines(call, false);
}

void curves(const ChartCall& call, const Counts& counts) {
  graphics::IGrColourNumbering(24);
  graphics::IGrColourN(graphics::RgbValue(0, 0, 255));
  for (int n = 1; n <= counts.ncurves; ++n) {
    const std::span<const float> x = column(call.x, counts, n), y = column(call.y, counts, n);
    if (call.printerPage) {
      graphics::IPgPlotData(x, y);
    } else {
      graphics::IPgPlotData(x, y, counts.npts);
    }
  }
}

// The vertical line at the factored design load, labelled upwards beside it, when the load
// lies strictly inside the x axis.
void design_load_line(const model::ProjectModel& project, const ChartCall& call, DesignLine line,
                      const results_values::Ticks& ticks, float ymax) {
  const bool compression = line == DesignLine::compression;
  const double load =
      compression ? project.DESIGNFACTORS.COMPRESSIONLOAD1 : project.DESIGNFACTORS.TENSIONLOAD1;
  if (!(load > 0.0 && load < static_cast<double>(ticks[5]))) return;
  const float l = static_cast<float>(load);
  graphics::IGrColourNumbering(24);
  graphics::IGrColourN(compression ? graphics::RgbValue(191, 0, 0) : graphics::RgbValue(0, 0, 255));
  graphics::IGrLineStyle(compression ? 4 : 5);
  pen_width(call, page_chart(call) ? 1 : 2);
  graphics::IPgSegment(l, 0.0f, l, ymax);

  const bool si = project.ANALYSISOPTIONS.UNITFLAG == 1;
  const std::string_view unit = si ? "(kN)" : call.kind == ChartKind::pipe ? "(kips)" : "(kip)";
  const std::string label = std::string(compression ? "Design Compression " : "Design Tension ") +
                            std::string(unit) + " - " + number_text(load, "(F15.2)");
  float ux = 0.0f, uy = 0.0f;
  graphics::IPgToUserUnits(services::saturated_float(1.1 * load), 0.75f * ymax, ux, uy);
  graphics::IGrColourN(0);
  graphics::TextOutput(ux, uy, label);
  graphics::IGrLineStyle(0);
  pen_width(call, 1);
}

}  // namespace

void draw_capacity_chart(const model::ProjectModel& project, const ChartCall& call) {
  const bool page = page_chart(call);
  const Counts counts = served(call);
  const ResultsDisplay display = results_display(project);

  // The character proportion rule: kept on the page, free on the others.
  const int rule = graphics::IGrStateQuery(103);
  graphics::IGrTextAttribute(3, page ? 3 : 1);
  if (call.printerPage) {
    graphics::IGrArea(0.05f, 0.05f, 0.95f, 0.95f);
    if (call.kind == ChartKind::capacity) graphics::IGrAreaErase();
  }

  // The chart area: the page's N charts and legend column share its width, the printer page
  // holds three charts. Slots are counted in single precision (any int: the chart layer
  // refuses an area off the page and keeps its last one).
  const float before = static_cast<float>(call.slot) - 1.0f;
  const float w = call.printerPage ? kPageThird : 1.0f / static_cast<float>(display.chartCount + 1);

  // The chart and its data sets; no value counts as missing.
  graphics::IPgNoDataMarkers(std::nullopt);
  graphics::IPgChartStart(6, counts.ncurves, counts.npts, 0, 1);
  graphics::IPgChartOptions("G");
  data_set_styles(call, counts);

  // Extremes, title text, x ticks, chart units and area.
  const results_values::Extremes e = extremes(call, counts);
  const std::string title = chart_title(call, e);
  const results_values::Ticks ticks =
      call.kind == ChartKind::pipe ? results_values::open_pipe_x_ticks(e) : results_values::capacity_x_ticks(e);
  const float ymax = results_values::depth_axis_end(e);
  const int units = project.ANALYSISOPTIONS.UNITFLAG;
  const std::int32_t standard = results_values::drawn_standard(project.DESIGNFACTORS);
  const AxisTitle x_title = call.kind == ChartKind::pipe ? pipe_axis_title(standard, call.item, units)
                                                         : capacity_axis_title(standard, call.item, units);
  const Fonts fonts{call, static_cast<float>(display.textScale)};
  // On the screen an axis title too wide for its slot at the least text size is wrapped, centred
  // under the chart, and the chart stands above its lines.
  std::vector<std::string> x_lines{std::string(x_title.text)};
  Margins margins;
  if (floored(call)) {
    margins = floor_margins(fonts, ticks, ymax, 1);
    const float centre = before * w + 0.5f * (margins.left + w - margins.right);
    const float room = 2.0f * std::min(centre - before * w, static_cast<float>(call.slot) * w - centre) - 0.01f;
    fonts.axis_title();
    if (!x_title.text.empty()) x_lines = wrapped_lines(x_title.text, room);
    if (x_lines.size() > 1) margins = floor_margins(fonts, ticks, ymax, static_cast<int>(x_lines.size()));
  }
  const float x1 = before * w + margins.left;
  const float x2 = static_cast<float>(call.slot) * w - margins.right;

  // On the screen a heading too wide for its chart at the least text size is wrapped, and the
  // chart starts below its lines.
  std::vector<std::string> heading{std::string(trimmed_both(title))};
  float chart_top = kChartY2;
  float heading_step = 0.0f;
  if (floored(call)) {
    fonts.title();
    heading = wrapped_lines(heading.front(), x2 - x1);
    heading_step = graphics::text_state().characterHeight;
    if (heading.size() > 1)
      chart_top = std::min(kChartY2, 1.0f - (static_cast<float>(heading.size()) + 0.25f) * heading_step);
  }
  graphics::IPgChartUnits(ticks[0], ymax, ticks[5], 0.0f);
  graphics::IPgChartArea(x1, margins.bottom, x2, chart_top);

  // Pen, titles and frame; the printer page draws them before the bands.
  const auto titles_and_frame = [&] {
    pen_width(call, 1);
    if (!page) graphics::IGrTextAttribute(3, 1);
    fonts.title();
    graphics::IGrColourNumbering(24);
    graphics::IGrColourN(graphics::RgbValue(0, 0, 128));
    graphics::WGrTextPlacement(std::nullopt, 0.0f);
    graphics::IPgTitlePlace(0.5f);
    if (heading.size() > 1) {
      stacked_lines(heading, 0.5f * (x1 + x2), 1.0f - 0.5f * heading_step);
    } else {
      graphics::IPgChartTitle(trimmed_both(title), "C");
    }

    graphics::WGrTextPlacement(std::nullopt, 0.0f);
    graphics::IPgXTitlePlace(0.7f);
    fonts.axis_title();
    if (x_lines.size() > 1) {
      const float step = graphics::text_state().characterHeight;
      stacked_lines(x_lines, 0.5f * (x1 + x2), 0.3f * margins.bottom + static_cast<float>(x_lines.size() - 1) * step);
    } else if (!x_title.text.empty()) {
      graphics::IPgXAxisTitle(x_title.text, "C");
    }

    const float spacing = call.printerPage ? 0.333f : 0.233f;
    graphics::WGrTextPlacement(std::nullopt, 90.0f);
    graphics::IPgYTitlePlace(margins.title > 0.0f ? margins.title / x1 : 0.036f / (spacing * before + 0.045f));
    graphics::IPgYAxisTitle(y_axis_title(project, call), "C9");

    fonts.scale();
    graphics::IGrColourN(0);
    graphics::IPgChartFrame();
  };

  if (call.printerPage) {
    titles_and_frame();
    x_axis_settings(call, ticks, ymax, margins.x_gap);
    soil_bands(project, ticks, ymax);
  } else {
    soil_bands(project, ticks, ymax);
    titles_and_frame();
    x_axis_settings(call, ticks, ymax, margins.x_gap);
  }
  axis_lines(call, true);
  y_axis(call, ticks[0]);

  // The curves, each in its data set's style.
  curves(call, counts);

  // The design-load line: the page chart and its twin only when the design action is
  // displayed, the open-pipe charts whenever the item asks for one.
  const bool asked = x_title.line != DesignLine::none;
  if (asked && (call.kind == ChartKind::pipe || display.designAction > 0)) {
    design_load_line(project, call, x_title.line, ticks, ymax);
  }

  // Left-justified upright text again, and the legend column after the last chart.
  if (page) {
    graphics::WGrTextPlacement(0, 0.0f);
    if (call.slot == display.chartCount) {
      draw_legend_column(project, call.styles, counts.ncurves, display);
    }
  }

  // The frame again over the bands' edges.
  graphics::IGrColourN(0);
  graphics::IPgChartFrame();
  // Charts drawn after this one find the page's own gap.
  if (margins.x_gap != Margins{}.x_gap) graphics::IPgXScaleGap(Margins{}.x_gap);
  graphics::IGrTextAttribute(3, rule);
}

}  // namespace results
