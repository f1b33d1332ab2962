// Polygons with a colour per vertex (handed to the drivers as operation 40) and polygons
// with a linear gradient, drawn here as one line per pixel row or column (per dot on paper).

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "graphics/colours.h"
#include "graphics/driver.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/text.h"
#include "graphics/transforms.h"
#include "layer_state.h"
#include "services/errors.h"
#include "services/statuses.h"

namespace graphics {
namespace {

constexpr int kActiveEdgeLimit = 100;
constexpr int kSortRangeLimit = 30;

struct Edge {
  float slope;  // cross-axis change per unit along the scan axis
  float low;    // ends along the scan axis
  float high;
  float cross;  // cross-axis value at the low end
};

// Quicksort of the edges by their low end with its pending ranges on an explicit stack;
// false when more than 30 ranges are pending.
bool sort_edges(std::vector<Edge>& edges) {
  if (edges.size() < 2) return true;
  std::array<std::array<int, 2>, kSortRangeLimit> stack{};
  int top = 0;
  stack[0] = {0, static_cast<int>(edges.size()) - 1};
  top = 1;
  while (top > 0) {
    const auto [lo, hi] = stack[static_cast<std::size_t>(--top)];
    if (hi - lo < 1) continue;
    if (hi - lo == 1) {
      if (edges[static_cast<std::size_t>(hi)].low < edges[static_cast<std::size_t>(lo)].low) {
        std::swap(edges[static_cast<std::size_t>(hi)], edges[static_cast<std::size_t>(lo)]);
      }
      continue;
    }
    const float pivot = edges[static_cast<std::size_t>((lo + hi) / 2)].low;
    int i = lo, j = hi;
    while (i <= j) {
      while (edges[static_cast<std::size_t>(i)].low < pivot) ++i;
      while (edges[static_cast<std::size_t>(j)].low > pivot) --j;
      if (i <= j) {
        std::swap(edges[static_cast<std::size_t>(i)], edges[static_cast<std::size_t>(j)]);
        ++i;
        --j;
      }
    }
    for (const std::array<int, 2> range : {std::array<int, 2>{lo, j}, std::array<int, 2>{i, hi}}) {
      if (range[1] - range[0] < 1) continue;
      if (top >= kSortRangeLimit) return false;
      stack[static_cast<std::size_t>(top++)] = range;
    }
  }
  return true;
}

// One line per pixel on the screen, per output dot on paper: the hardcopy driver publishes
// its dots per device unit along each axis when its document starts. A device that does not
// keeps one line per device unit.
float scan_step(int pass, bool rows) {
  if (pass == 1) return 1.0f;
  const DriverParameters& p = driver_parameters();
  const float dots = rows ? p.dotScaleY : p.dotScaleX;
  return std::isfinite(dots) && dots > 0.0f ? 1.0f / dots : 1.0f;
}

// The first scan position: the middle of the first pixel on the screen, whose driver
// truncates device units to pixels; on paper the centre of the first dot, the hardcopy
// drivers rounding device units to dots (a line half-way between two dots would fall into
// either, leaving its neighbour's dot empty).
float scan_start(int pass, float low, float step) {
  if (pass == 1) return std::trunc(low) + (low < 0.0f ? -0.5f : 0.5f);
  return std::ceil(low / step) * step;
}

int pack(int red, int green, int blue) {
  return std::clamp(red, 0, 255) + 256 * std::clamp(green, 0, 255) + 65536 * std::clamp(blue, 0, 255);
}

}  // namespace

void GrShadedPolygonSend(const float* x, const float* y, const int* colours, int n) {
  GraphicsState& g = state();
  PolygonPoints& pts = polygon_points();
  pts.shadedPointCount = n;
  float xmin = 0.0f, xmax = 0.0f, ymin = 0.0f, ymax = 0.0f;
  for (int i = 0; i < n; ++i) {
    float xd = 0.0f, yd = 0.0f;
    GrUserToDevice(x[i], y[i], xd, yd);
    if (!std::isfinite(xd) || !std::isfinite(yd)) return;
    pts.pointX[static_cast<std::size_t>(i)] = xd;
    pts.pointY[static_cast<std::size_t>(i)] = yd;
    xmin = i == 0 ? xd : std::min(xmin, xd);
    xmax = i == 0 ? xd : std::max(xmax, xd);
    ymin = i == 0 ? yd : std::min(ymin, yd);
    ymax = i == 0 ? yd : std::max(ymax, yd);
  }
  if (xmin > g.viewX2 || xmax < g.viewX1 || ymin > g.viewY2 || ymax < g.viewY1) return;
  pts.pointIX.assign(static_cast<std::size_t>(n), 0);
  pts.pointIY.assign(static_cast<std::size_t>(n), 0);
  pts.pointColour.resize(static_cast<std::size_t>(n));
  // Colours are 24-bit RGB values; anything above is cut off.
  for (int i = 0; i < n; ++i) pts.pointColour[static_cast<std::size_t>(i)] = colours[i] & 0xffffff;
  GrScreenDispatch(op::shaded_polygon);
  GrHardcopyDispatch(op::shaded_polygon);
  pts.pointIX.clear();
  pts.pointIY.clear();
  pts.pointColour.clear();
}

void IGrPolygonShaded(const float* x, const float* y, const int* colours, int n) {
  if (x == nullptr || y == nullptr) return;
  if (n >= 3 && colours != nullptr) {
    polygon_points().allocate(n);
    routine_name_set("IGrPolygonShaded");
    GrShadedPolygonSend(x, y, colours, n);
    polygon_points().allocate(0);
  }
  if (n >= 1) IGrPenMove(x[0], y[0]);
}

void IGrPolygonGrad(const float* x, const float* y, int n, int direction,
                    std::optional<std::array<int, 2>> colours) {
  if (x == nullptr || y == nullptr || n < 1) return;
  GraphicsState& g = state();
  const float first_x = x[0], first_y = y[0];
  int m = n;
  if (m > 1 && x[m - 1] == x[0] && y[m - 1] == y[0]) --m;
  if (m <= 2) {
    IGrPenMove(first_x, first_y);
    return;
  }
  std::vector<float> dx(static_cast<std::size_t>(m)), dy(static_cast<std::size_t>(m));
  for (int i = 0; i < m; ++i) {
    GrUserToDevice(x[i], y[i], dx[static_cast<std::size_t>(i)], dy[static_cast<std::size_t>(i)]);
    if (!std::isfinite(dx[static_cast<std::size_t>(i)]) || !std::isfinite(dy[static_cast<std::size_t>(i)])) {
      IGrPenMove(first_x, first_y);
      return;
    }
  }

  const ColourValue current = g.currentColour;
  const ColourValue previous = g.previousColour;
  const int numbering = g.colourModel;
  const int screen = g.screenOutput;
  const int hardcopy = g.hardcopyOutput;
  const int line_type = g.lineType;
  auto& seams = detail::layer_state().target_seams;
  const int option7 = seams.hardcopy_option != nullptr ? seams.hardcopy_option(7) : 0;
  if (seams.hardcopy_set_option != nullptr) seams.hardcopy_set_option(7, 0);
  g.colourModel = 2;
  if (line_type != 0) IGrLineStyle(0);

  int k = direction - g.rotation / 90;
  if (k < 1) k += 4;
  const bool rows = k % 2 == 1;  // scan along device y: horizontal lines
  const int colour_a = colours.has_value() ? (*colours)[0] & 0xffffff : previous.rgb;
  const int colour_b = colours.has_value() ? (*colours)[1] & 0xffffff : current.rgb;
  const int start_colour = k <= 2 ? colour_a : colour_b;
  const int end_colour = k <= 2 ? colour_b : colour_a;
  const int r0 = rgb_red(start_colour), g0 = rgb_green(start_colour), b0 = rgb_blue(start_colour);
  const int dr = rgb_red(end_colour) - r0, dg = rgb_green(end_colour) - g0,
            db = rgb_blue(end_colour) - b0;

  // Scan axis s, cross axis c.
  const auto s_of = [&](int i) { return rows ? dy[static_cast<std::size_t>(i)] : dx[static_cast<std::size_t>(i)]; };
  const auto c_of = [&](int i) { return rows ? dx[static_cast<std::size_t>(i)] : dy[static_cast<std::size_t>(i)]; };
  float s_low = s_of(0), s_high = s_of(0), c_low = c_of(0), c_high = c_of(0);
  for (int i = 1; i < m; ++i) {
    s_low = std::min(s_low, s_of(i));
    s_high = std::max(s_high, s_of(i));
    c_low = std::min(c_low, c_of(i));
    c_high = std::max(c_high, c_of(i));
  }
  std::vector<Edge> edges;
  for (int i = 0; i < m; ++i) {
    const int j = (i + 1) % m;
    const float s1 = s_of(i), s2 = s_of(j);
    if (s1 == s2) continue;
    const float slope = (c_of(j) - c_of(i)) / (s2 - s1);
    edges.push_back(s1 < s2 ? Edge{slope, s1, s2, c_of(i)} : Edge{slope, s2, s1, c_of(j)});
  }
  bool too_complex = !sort_edges(edges);

  const auto draw = [&](float s, float c1, float c2) {
    if (rows) {
      GrLine(c1, s, c2, s, 1);
    } else {
      GrLine(s, c1, s, c2, 1);
    }
  };
  for (int pass = 1; pass <= 2 && !too_complex; ++pass) {
    if ((pass == 1 && screen <= 0) || (pass == 2 && hardcopy <= 0)) continue;
    g.screenOutput = pass == 1 ? screen : 0;
    g.hardcopyOutput = pass == 2 ? hardcopy : 0;
    const float step = scan_step(pass, rows);
    if (edges.empty()) {
      draw(s_of(0), c_low, c_high);
      continue;
    }
    const float s0 = scan_start(pass, s_low, step);
    int colour = -1;
    std::vector<std::size_t> active;
    std::size_t next = 0;
    std::vector<float> crossings;
    // Scan positions are counted, so that a huge extent cannot loop without end.
    const double positions = std::floor((static_cast<double>(s_high) - s0) / step) + 1.0;
    const long long count = positions > 1e7 ? 10000000LL : static_cast<long long>(std::max(positions, 0.0));
    for (long long index = 0; index < count && !too_complex; ++index) {
      const float s = s0 + static_cast<float>(index) * step;
      // No fraction where the scan ends where it starts: no edge is active there, the line
      // is not drawn, and the middle colour keeps the value defined.
      const float f = s_high > s0 ? 1.0f - (s_high - s) / (s_high - s0) : 0.5f;
      const int rgb = pack(r0 + static_cast<int>(static_cast<float>(dr) * f),
                           g0 + static_cast<int>(static_cast<float>(dg) * f),
                           b0 + static_cast<int>(static_cast<float>(db) * f));
      if (rgb != colour) {
        colour = rgb;
        IGrColourN(rgb);
      }
      while (next < edges.size() && edges[next].low <= s) active.push_back(next++);
      std::erase_if(active, [&](std::size_t e) { return !(edges[e].low <= s && s < edges[e].high); });
      if (active.size() >= static_cast<std::size_t>(kActiveEdgeLimit)) {
        too_complex = true;
        break;
      }
      crossings.clear();
      for (const std::size_t e : active) {
        crossings.push_back(edges[e].cross + (s - edges[e].low) * edges[e].slope);
      }
      if (crossings.size() % 2 != 0) continue;
      std::sort(crossings.begin(), crossings.end());
      for (std::size_t i = 0; i < crossings.size(); i += 2) {
        float c1 = crossings[i];
        float c2 = crossings[i + 1];
        // Spans that meet are drawn as one line.
        while (i + 2 < crossings.size() &&
               (pass == 1 ? device_int(c2) == device_int(crossings[i + 2]) : c2 == crossings[i + 2])) {
          c2 = crossings[i + 3];
          i += 2;
        }
        draw(s, c1, c2);
      }
    }
  }
  if (too_complex) services::ErrorReport(services::status::kFillTooComplex, "IGrPolygonGrad");

  g.screenOutput = screen;
  g.hardcopyOutput = hardcopy;
  g.colourModel = numbering;
  if (seams.hardcopy_set_option != nullptr) seams.hardcopy_set_option(7, option7);
  GrColourSet(previous, 0);
  GrColourSet(current, 0);
  if (line_type != 0) IGrLineStyle(line_type);
  IGrPenMove(first_x, first_y);
}

void IGrParallel(float x1, float y1, float x2, float y2, float h, int axis) {
  routine_name_set("IGrParallel");
  GrParallelDraw(x1, y1, x2, y2, h, h, axis, 0);
}

}  // namespace graphics
