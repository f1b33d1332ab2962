#pragma once
// One sheet with a category chart (bars in depth), a chart in depth and a polar chart side by
// side, drawn into the current target through the chart layer's front ends, each in a third
// of the target: the golden picture of these presentations and a page of the toolkit demo.
// Colours are RGB values; the caller sets RGB colour numbering.

#include <array>
#include <cmath>
#include <string_view>

#include "graphics/charts.h"
#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/targets.h"

namespace chart_sheet {

inline void titles(std::string_view main, std::string_view x, std::string_view y) {
  graphics::IPgChartTitle(main, "C");
  graphics::IPgXAxisTitle(x, "C");
  graphics::IPgYAxisTitle(y, "C9");
}

// Eight soil layers as bars standing in front of the back wall of the grid.
inline void category_chart() {
  graphics::IGrArea(0.0f, 0.0f, 0.333f, 1.0f);
  graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IPgChartStart(1, 1, 8, 1, 1);
  graphics::IPgChartArea(0.18f, 0.18f, 0.95f, 0.85f);
  graphics::IPgChartUnits(0.0f, 0.0f, 8.0f, 50.0f);
  titles("Soil layers", "Layer", "Thickness");
  graphics::IPgChartFrame();
  graphics::IPgYAxisDraw(1);
  // The front faces of the bars, scaled like the scales by the bar depth.
  const float shrink = 1.0f - graphics::chart_state().depthFraction;
  const float heights[] = {12.0f, 7.5f, 31.0f, 22.0f, 4.0f, 17.5f, 26.0f, 44.0f};
  for (int i = 0; i < 8; ++i) {
    const float x1 = (static_cast<float>(i) + 0.2f) * shrink, x2 = (static_cast<float>(i) + 0.8f) * shrink;
    const float h = heights[i] * shrink;
    const float xs[] = {x1, x2, x2, x1};
    const float ys[] = {0.0f, 0.0f, h, h};
    const int colour = graphics::RgbValue(70 + 20 * i, 120, 200 - 15 * i);
    const int colours[] = {colour, colour, colour, colour};
    graphics::IPgShadedPolygon(xs, ys, colours, 4);
  }
  const std::string_view names[] = {"Clay", "Silt", "Sand", "Gravel", "Peat", "Loam", "Marl", "Rock"};
  graphics::ChartScaleDraw(names, "", 1, 1, -1);
  graphics::IPgYScaleOptions("NT");
}

// A surface z(x, y) over the projected box: one line per value of y.
inline void projected_chart() {
  graphics::IGrArea(0.333f, 0.0f, 0.667f, 1.0f);
  graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IPgChartStart(6, 1, 11, 1, 1);
  graphics::IPgChartArea(0.15f, 0.15f, 0.9f, 0.85f);
  graphics::IPgUnitsXYZ(0.0f, 0.0f, 0.0f, 10.0f, 20.0f, 1.0f);
  titles("Settlement", "Depth", "Offset");
  graphics::IPgXAxisDraw(1);
  graphics::IPgYAxisDraw(1);
  float cx[4], cy[4], y0 = 0.0f;
  int corner = 0;
  graphics::Chart3DAxisCorners(cx, cy, corner, y0);
  const std::array<float, 5> bx{cx[0], cx[1], cx[2], cx[3], cx[0]};
  const std::array<float, 5> by{cy[0], cy[1], cy[2], cy[3], cy[0]};
  graphics::IGrLineStyle(0);
  graphics::IGrColourN(0);
  graphics::IGrPolylineDraw(bx.data(), by.data(), 5);
  float xv = 0, xs = 0, ys = 0, yv = 0, z = 0, ox = 0, oy = 0;
  graphics::Chart3DProjection(xv, xs, ys, yv, z, ox, oy);
  graphics::IGrColourN(graphics::RgbValue(200, 40, 40));
  for (int j = 0; j < 11; ++j) {
    std::array<float, 11> px{}, py{};
    for (int i = 0; i < 11; ++i) {
      const float h = 0.5f + 0.4f * std::sin(0.6f * static_cast<float>(i)) * std::cos(0.3f * static_cast<float>(j));
      px[static_cast<std::size_t>(i)] = ox + static_cast<float>(i) * xv + static_cast<float>(j) * xs;
      py[static_cast<std::size_t>(i)] = oy + static_cast<float>(i) * yv + static_cast<float>(j) * ys + h * z;
    }
    graphics::IGrPolylineDraw(px.data(), py.data(), 11);
  }
  graphics::IGrColourN(0);
  graphics::IPgXScaleOptions("NT");
  graphics::IPgYScaleOptions("NT");
}

// A rose and a cardioid over the polar grid.
inline void polar_chart() {
  graphics::IGrArea(0.667f, 0.0f, 1.0f, 1.0f);
  graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IPgChartStart(6, 2, 73, 64, 1);
  graphics::IPgChartArea(0.1f, 0.15f, 0.9f, 0.85f);
  graphics::IPgChartUnits(0.0f, 0.0f, 360.0f, 1.0f);
  graphics::IPgChartTitle("Pile group", "C");
  graphics::IPgXAxisDraw(1);
  graphics::IPgYAxisDraw(1);
  graphics::IPgXScaleOptions("NT");
  graphics::IPgYScaleOptions("NT");
  std::array<float, 73> a{}, rose{}, cardioid{};
  for (std::size_t i = 0; i < a.size(); ++i) {
    a[i] = 5.0f * static_cast<float>(i);
    const float t = a[i] * 0.017453292f;
    rose[i] = std::fabs(std::cos(2.0f * t));
    cardioid[i] = 0.5f * (1.0f + std::cos(t));
  }
  graphics::IPgDataSetStyle(1, 0, 0, 0, graphics::RgbValue(30, 90, 200), 0, 2);
  graphics::IPgDataSetStyle(2, 0, 3, 0, graphics::RgbValue(200, 120, 20), graphics::RgbValue(200, 120, 20), 1);
  graphics::IPgDataSetMarker(2, 14);
  graphics::IPgMarkerSpacing(1, 6);
  graphics::IPgPlotData(a, rose);
  graphics::IPgPlotData(a, cardioid);
  graphics::IPgMarkerSpacing(1, 1);
}

inline void draw() {
  category_chart();
  projected_chart();
  polar_chart();
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
}

}  // namespace chart_sheet
