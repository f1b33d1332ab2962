#pragma once
// The hardcopy benchmarks' page scene: a polyline of 100,000 points and 1,000 hatched
// rectangles in units of 1000 x 500, and optionally text labels.

#include <cmath>
#include <string>
#include <vector>

#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/text.h"

namespace bench {

struct PolylinePoints {
  std::vector<float> x, y;
};

inline const PolylinePoints& scene_polyline() {
  static const PolylinePoints points = [] {
    PolylinePoints p;
    p.x.resize(100000);
    p.y.resize(100000);
    for (std::size_t i = 0; i < p.x.size(); ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(p.x.size() - 1);
      p.x[i] = 1000.0f * t;
      p.y[i] = 250.0f + 200.0f * std::sin(60.0f * t) * std::cos(7.0f * t) + 20.0f * std::sin(2000.0f * t);
    }
    return p;
  }();
  return points;
}

// The scene in 24-bit colour numbering, units already set to 1000 x 500.
inline void draw_page_scene() {
  const PolylinePoints& p = scene_polyline();
  graphics::IGrColourN(graphics::RgbValue(0, 0, 255));
  graphics::IGrPolylineDraw(p.x.data(), p.y.data(), static_cast<int>(p.x.size()));
  graphics::IGrColourN(graphics::RgbValue(200, 0, 0));
  for (int i = 0; i < 1000; ++i) {
    const float rx = static_cast<float>((i * 137) % 880);
    const float ry = static_cast<float>((i * 71) % 440);
    graphics::IGrFillStyle(1 + (i % 2), 1 + (i % 5), 1 + (i % 4));
    graphics::IGrRectangle(rx, ry, rx + 20.0f + static_cast<float>((i * 13) % 100),
                           ry + 10.0f + static_cast<float>((i * 7) % 50));
  }
  graphics::IGrFillStyle(0);
}

// count text labels in a grid over the page, black. The cell is a fraction of the area: 22
// characters fit the 95 units between two columns.
inline void draw_scene_labels(int count) {
  graphics::IGrColourN(0);
  graphics::WGrTextFont(2, 0, 0.004f, 0.012f);
  for (int i = 0; i < count; ++i) {
    const float x = 20.0f + static_cast<float>((i % 10) * 95);
    const float y = 20.0f + static_cast<float>((i / 10) % 20) * 23.0f;
    graphics::TextOutput(x, y, "Label " + std::to_string(i + 1) + ": 1234.567 kN");
  }
}

}  // namespace bench
