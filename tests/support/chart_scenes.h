#pragma once
// Two charts drawn through the chart front ends in the fixed order the program's chart
// routines follow, for the golden pictures and the drawing benchmark: an x/y chart of load
// against depth (linear axes, depth downwards, shaded bands, curves with markers and a gap,
// legend, the frame again on top) and a CPT-style panel with a logarithmic x axis and user
// ticks on y. Both draw into the current graphics area, whatever its units.

#include <cmath>
#include <string>
#include <vector>

#include "graphics/charts.h"
#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "graphics/text.h"

namespace chart_scenes {

inline constexpr float kMissing = -100.0f;

struct Curve {
  std::vector<float> x, y;
};

// Set s of n points: load against depth 0..30, each set a little stiffer; the third set has
// missing values (a gap) a third of the way down.
inline Curve load_curve(int s, int n) {
  Curve c;
  c.x.resize(static_cast<std::size_t>(n));
  c.y.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
    const float depth = 30.0f * t;
    const float stiff = 1.0f + 0.12f * static_cast<float>(s - 1);
    float load = stiff * (620.0f * (1.0f - std::exp(-2.2f * t)) + 90.0f * t * t) + 25.0f * std::sin(9.0f * t);
    if (s == 3 && t > 0.3f && t < 0.38f) load = kMissing;
    c.x[static_cast<std::size_t>(i)] = load;
    c.y[static_cast<std::size_t>(i)] = depth;
  }
  return c;
}

// The chart's curves: a legend text and a style per set.
inline const char* curve_name(int s) {
  static const char* const names[] = {"Shaft friction", "Total capacity", "Base resistance", "Design load"};
  return names[(s - 1) % 4];
}

inline void xy_chart(int sets, int points) {
  using namespace graphics;
  const int rule = IGrStateQuery(103);
  IGrTextAttribute(3, 3);
  WGrTextFont(102, 0, 0.009f, 0.028f);

  IPgNoDataMarkers(kMissing);
  IPgChartStart(6, sets, points, 0, 1);
  IPgChartOptions(" ");
  const int colours[] = {RgbValue(0, 0, 200), RgbValue(200, 0, 0), RgbValue(0, 140, 0), RgbValue(140, 0, 140),
                         RgbValue(0, 130, 130)};
  for (int s = 1; s <= sets; ++s) {
    const int colour = colours[(s - 1) % 5];
    IPgDataSetStyle(s, s == 4 ? 2 : 0, s == 2 ? 3 : 0, 0, colour, colour);
    IPgDataSetMarker(s, 14, 1.0f);
  }
  IPgMarkerSpacing(1, 50);

  IPgChartUnits(0.0f, 30.0f, 1000.0f, 0.0f);
  IPgChartArea(0.1f, 0.14f, 0.78f, 0.88f);
  // Soil layers as shaded bands behind everything.
  const float tops[] = {0.0f, 6.0f, 14.0f, 22.0f};
  const float bottoms[] = {6.0f, 14.0f, 22.0f, 30.0f};
  const int shades[][2] = {{RgbValue(255, 245, 210), RgbValue(240, 220, 170)},
                           {RgbValue(225, 235, 250), RgbValue(190, 210, 240)},
                           {RgbValue(235, 250, 225), RgbValue(205, 235, 190)},
                           {RgbValue(245, 230, 230), RgbValue(225, 200, 200)}};
  for (int b = 0; b < 4; ++b) {
    const float bx[4] = {0.0f, 1000.0f, 1000.0f, 0.0f};
    const float by[4] = {tops[b], tops[b], bottoms[b], bottoms[b]};
    const int bc[4] = {shades[b][0], shades[b][1], shades[b][1], shades[b][0]};
    IPgShadedPolygon(bx, by, bc, 4);
  }

  IPgTitlePlace(0.5f);
  IPgChartTitle("Axial capacity against depth", "C");
  IPgXTitlePlace(0.7f);
  IPgXAxisTitle("Load (kN)", "C");
  IPgYTitlePlace(0.8f);
  IPgYAxisTitle("Depth (m)", "C9");

  IPgChartFrame();
  IPgXAxisCrossing(1, 0.0f);
  IPgXScaleSize(1.0f);
  IPgScaleDecimals(-1);
  IPgXTickValues(std::nullopt, 0);
  IPgAxisKinds("LIN", "LIN");
  IPgXNumberAngle(0.0f, 0.0f);
  IPgXScaleGap(0.28f);
  IPgXScaleOptions("NT");
  IPgAxisPen(1, RgbValue(90, 90, 90));
  IPgAxisPen(2, 1);
  IPgXAxisDraw(1);
  IPgYAxisCrossing(1, 0.0f);
  IPgYScaleSize(1.0f);
  IPgScaleDecimals(-1);
  IPgYTickValues(std::nullopt, 0);
  IPgYNumberAngle(0.0f, 0.0f);
  IPgYScaleGap(1.5f);
  IPgYScaleOptions("NT");
  IPgAxisPen(1, RgbValue(90, 90, 90));
  IPgAxisPen(2, 1);
  IPgYAxisDraw(4);

  for (int s = 1; s <= sets; ++s) {
    const Curve c = load_curve(s, points);
    IPgPlotData(c.x, c.y);
  }
  // The legend right of the chart area, one line per set.
  float lx = 0.0f, ly = 0.0f;
  IPgToUserUnits(1000.0f, 2.0f, lx, ly);
  const GraphicsState& g = state();
  const float step = 0.045f * (g.userY2 - g.userY1);
  lx += 0.015f * (g.userX2 - g.userX1);
  for (int s = 1; s <= sets; ++s) {
    std::string text = curve_name(s);
    if (s > 4) text += std::string(" ") + static_cast<char>('0' + s % 10);
    IPgLegendEntry(s, lx, ly - step * static_cast<float>(s - 1), text);
  }
  IPgChartFrame();
  IGrTextAttribute(3, rule);
}

// A CPT-style panel: cone resistance (MPa, logarithmic) against depth, depth downwards with
// user ticks every 5 m, on the left part of the area.
inline void cpt_panel(int points) {
  using namespace graphics;
  const int rule = IGrStateQuery(103);
  IGrTextAttribute(3, 3);
  WGrTextFont(102, 0, 0.009f, 0.028f);
  IPgNoDataMarkers(std::nullopt);
  IPgChartStart(6, 1, points, 0, 1);
  IPgDataSetStyle(1, 0, 0, 0, RgbValue(0, 0, 160), RgbValue(0, 0, 160));
  IPgChartUnits(0.1f, 30.0f, 100.0f, 0.0f);
  IPgChartArea(0.12f, 0.12f, 0.45f, 0.88f);
  IPgTitlePlace(0.5f);
  IPgChartTitle("Cone resistance", "C");
  IPgXTitlePlace(0.7f);
  IPgXAxisTitle("qc (MPa)", "C");
  IPgYTitlePlace(0.8f);
  IPgYAxisTitle("Depth (m)", "C9");
  IPgChartFrame();
  IPgXScaleSize(0.5f);
  IPgScaleDecimals(-1);
  IPgXTickValues(std::nullopt, 0);
  IPgAxisKinds("LOG", "LIN");
  IPgXNumberAngle(0.0f, 0.0f);
  IPgXScaleGap(0.25f);
  IPgXScaleOptions("NI");
  IPgAxisPen(1, 0);
  IPgAxisPen(2, 1);
  IPgXAxisDraw(1);
  const std::vector<float> ticks{30.0f, 0.0f, 5.0f, 10.0f, 15.0f, 20.0f, 25.0f};
  IPgYScaleSize(0.5f);
  IPgScaleDecimals(0);
  IPgYTickValues(ticks, static_cast<int>(ticks.size()));
  IPgYNumberAngle(0.0f, 0.0f);
  IPgYScaleGap(1.0f);
  IPgYScaleOptions("NI");
  IPgYAxisDraw(1);
  std::vector<float> x(static_cast<std::size_t>(points)), y(x.size());
  for (int i = 0; i < points; ++i) {
    const float t = points > 1 ? static_cast<float>(i) / static_cast<float>(points - 1) : 0.0f;
    const float layer = 2.0f + 12.0f * t + 6.0f * std::sin(13.0f * t) * std::sin(13.0f * t);
    const float noise = 1.0f + 0.12f * std::sin(997.0f * t) * std::cos(431.0f * t);
    x[static_cast<std::size_t>(i)] = t < 0.2f ? 0.4f + 3.0f * t * noise : layer * noise;
    y[static_cast<std::size_t>(i)] = 30.0f * t;
  }
  IPgPlotData(x, y);
  IPgAxisKinds("LIN", "LIN");
  IPgYTickValues(std::nullopt, 0);
  IGrTextAttribute(3, rule);
}

}  // namespace chart_scenes
