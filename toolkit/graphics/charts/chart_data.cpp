// Data sets of x/y charts: the runs of present points as lines, the markers at every
// step-th point, and the segments, polylines and shaded polygons given in chart units.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "chart_devices.h"
#include "chart_markers.h"
#include "chart_text.h"
#include "graphics/charts.h"
#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/state.h"
#include "graphics/text.h"
#include "graphics/transforms.h"
#include "services/number_text.h"
#include "layer_state.h"

namespace graphics {
namespace {

// Turns x/y data in chart units into lines and markers in user units. IPgPlotData limits the count
// and calls ChartDataPlot, which moves on to the next data set, draws its unbroken runs of present
// points and then its markers, all between a save and a restore of the chart area. Markers need
// DataMarkerSetUp before and after the DataMarkerDraw calls, since sizes and text settings pass
// between them through shared state. Segments, polylines and shaded polygons don't touch the set
// counter; they are only converted and drawn.
bool many_colours() { return state().deviceColourCount > 2; }

// A point whose value is the missing-value marker, or not a finite number, is missing.
bool present(float x, float y) {
  return std::isfinite(x) && std::isfinite(y) && RealPresent(x) && RealPresent(y);
}

// One unbroken stretch of present points, already in user units. The vectors grow together, so an
// index means the same point in each.
struct Run {
  std::vector<float> xs, ys;
  std::vector<int> colours;  // segment colour of each point (line mode 1)
};

// A run of one point draws no line, and one of two points is a plain segment even when smoothing
// is on.
void run_draw(const Run& r, bool segment_colours, bool smooth) {
  const int n = static_cast<int>(r.xs.size());
  if (n < 2) return;
  if (n == 2 && !segment_colours) {
    IGrSegment(r.xs[0], r.ys[0], r.xs[1], r.ys[1]);
    return;
  }
  if (segment_colours) {
    IGrPenMove(r.xs[0], r.ys[0]);
    for (int i = 1; i < n; ++i) {
      // A segment takes the colour of the point it starts from, so the colour of the run's last
      // point goes unused.
      IGrColourN(r.colours[static_cast<std::size_t>(i - 1)]);
      IGrDrawTo(r.xs[static_cast<std::size_t>(i)], r.ys[static_cast<std::size_t>(i)]);
    }
  } else if (smooth) {
    // Sixteen curve points per data point.
    IGrSmoothCurve(r.xs.data(), r.ys.data(), n,
                   static_cast<int>(std::min<long long>(16LL * n, std::numeric_limits<int>::max())));
  } else {
    GrPolyline(3, r.xs.data(), r.ys.data(), n, 0);
  }
}

int marker_symbol(int set, int kind) {
  return marker_symbol_of(set, kind, chart_state().styles.markerSymbol[static_cast<std::size_t>(set - 1)]);
}

}  // namespace

namespace {

detail::MarkerSave& marker_save() { return detail::chart_layer_state().marker; }

// The size of set n's markers: above 0 a factor of the base size, else the default.
float set_marker_size(int n) {
  const ChartState& c = chart_state();
  if (n < 1 || n > c.capacity) return 0.0f;
  const float size = c.styles.markerSize[static_cast<std::size_t>(n - 1)];
  return std::isfinite(size) ? size : 0.0f;
}

}  // namespace

// An odd start opens a group of markers and an even one closes it. Both calls need the same kind,
// which decides what is put back, and groups must not nest because the saved values live in a
// single record.
void DataMarkerSetUp(int start, int kind) {
  ChartState& c = chart_state();
  TextState& t = text_state();
  GraphicsState& g = state();
  detail::MarkerSave& m = marker_save();
  if (start % 2 == 0) {
    if ((kind == 1 || kind == 2) && m.sized) {
      t.strokeText = m.strokeText;
      CharacterRatioUpdate();
      TextSizeUpdate(m.givenWidth, m.givenHeight);
    }
    if (kind == 4) {
      SymbolFontSwitch(0);
      if (m.sized) {
        t.characterWidth = m.characterWidth;
        t.characterHeight = m.characterHeight;
      }
    }
    c.markerSizeX = c.markerSizeY = 0.0f;
    m.sized = false;
    return;
  }
  // The closing call doesn't put justification and slant back; in ChartDataPlot the surrounding
  // ChartAreaSaveRestore pair does.
  WGrTextPlacement(1, std::nullopt, 0);
  if (kind == 1 || kind == 2) t.slant = 0.0f;
  if (kind == 4) SymbolFontSwitch(1);
  c.markerSizeX = c.markerSizeY = 0.0f;
  const float size = set_marker_size(c.currentSet);
  m.sized = size > 0.0f && kind >= 1 && kind <= 4;
  // The marker sizes stay 0 here, which tells DataMarkerDraw to use the default size.
  if (!m.sized) return;
  // Base sizes are fractions of the graphics area's width; the height makes the marker
  // square on the device.
  const float width = (kind == 4 ? 0.01333333f : 0.01f) * size;
  // On a rotated view 800 wide and 400 high, a width of 0.02 gives a height of 0.04, and both come
  // to 16 units.
  const float height = g.rotatedViewHeight != 0.0f ? width * g.rotatedViewWidth / g.rotatedViewHeight : width;
  if (kind == 1 || kind == 2) {
    m.strokeText = t.strokeText;
    m.givenWidth = t.givenWidth;
    m.givenHeight = t.givenHeight;
    t.strokeText = 1;
    CharacterRatioUpdate();
    TextSizeUpdate(width, height);
    return;
  }
  // User ranges may run backwards; without fabs the size would turn negative and DataMarkerDraw
  // would take the marker as unsized.
  c.markerSizeX = width * std::fabs(g.userX2 - g.userX1);
  c.markerSizeY = height * std::fabs(g.userY2 - g.userY1);
  if (kind == 4) {
    m.characterWidth = t.characterWidth;
    m.characterHeight = t.characterHeight;
  }
}

void DataMarkerDraw(int kind, float x, float y, int symbol) {
  const ChartState& c = chart_state();
  const GraphicsState& g = state();
  const bool sized = c.markerSizeX > 0.0f && c.markerSizeY > 0.0f;
  switch (kind) {
    case 1: {
      // Eleven characters hold the longest 32-bit integer, -2147483648, with its sign.
      std::array<char, 11> buffer{};
      buffer.fill(' ');
      services::IntegerToString(symbol, services::TextRef(buffer.data(), buffer.size()), "(I11)");
      TextOutput(x, y, trimmed(std::string_view(buffer.data(), buffer.size())));
      break;
    }
    case 2: {
      if (symbol < 1 || symbol > 52) break;
      // Symbols 1 to 26 become A to Z (1 + 64 = 65) and 27 to 52 become a to z (27 + 70 = 97).
      const char letter = static_cast<char>(symbol <= 26 ? symbol + 64 : symbol + 70);
      TextOutput(x, y, std::string_view(&letter, 1));
      break;
    }
    case 3:
      if (sized)
        MarkerDraw(x, y, symbol, c.markerSizeX, c.markerSizeY);
      else
        MarkerDraw(x, y, symbol);
      break;
    case 4: {
      if (symbol < 0 || symbol > 255) break;
      // Text sizes are fractions of the area, so the marker size in user units is divided by the
      // user range again; an empty range would divide by zero.
      if (sized && g.userX2 != g.userX1 && g.userY2 != g.userY1) {
        TextState& t = text_state();
        t.characterWidth = c.markerSizeX / std::fabs(g.userX2 - g.userX1);
        t.characterHeight = c.markerSizeY / std::fabs(g.userY2 - g.userY1);
      }
      const char ch = static_cast<char>(symbol);
      TextOutput(x, y, std::string_view(&ch, 1));
      break;
    }
    default:
      IGrDot(x, y);
      break;
  }
}

namespace {

// Markers of set n at the present points start, start + step, ...
void markers_draw(int n, std::span<const float> x, std::span<const float> y, int count) {
  const ChartState& c = chart_state();
  const std::size_t i = static_cast<std::size_t>(n - 1);
  int kind = c.styles.markerKind[i];
  // A negative kind asks for markers only where the device has at most two colours: -3 gives kind
  // 3 there and no markers elsewhere.
  if (kind < 0) kind = many_colours() ? 0 : -kind;
  if (kind < 1 || kind > 4) return;
  const int symbol = marker_symbol(n, kind);
  DataMarkerSetUp(1, kind);
  if (state().lineType != 0) IGrLineStyle(0);
  IGrColourN(c.styles.markerColour[i]);
  // Positions count from 1: start 2, step 3 and count 10 mark points 2, 5 and 8, and the loop ends
  // there because 8 > 10 - 3.
  for (int p = c.markerStart; p <= count; p += c.markerStep) {
    const float xv = x[static_cast<std::size_t>(p - 1)];
    const float yv = y[static_cast<std::size_t>(p - 1)];
    if (present(xv, yv)) {
      float ux = 0.0f, uy = 0.0f;
      IPgToUserUnits(xv, yv, ux, uy);
      DataMarkerDraw(kind, ux, uy, symbol);
    }
    if (p > count - c.markerStep) break;  // the next step would pass the count (or overflow)
  }
  DataMarkerSetUp(0, kind);
}

}  // namespace

void ChartDataPlot(std::span<const float> x, std::span<const float> y, std::span<const int> colours,
                   int count) {
  ChartState& c = chart_state();
  if (c.type != 6 || c.currentSet >= c.setCount || c.threeD != 0) return;
  // The set is used up even when it lies beyond the capacity and nothing is drawn for it.
  const int n = ++c.currentSet;
  if (n > c.capacity) return;
  const std::size_t set = static_cast<std::size_t>(n - 1);
  count = std::min({count, static_cast<int>(std::min(x.size(), y.size()))});
  GraphicsState& g = state();
  // -1 counts as odd and therefore saves. It must come before the style changes below, so that the
  // restore at the end undoes them.
  ChartAreaSaveRestore(-1);
  int t = c.styles.lineType[set];
  // Negative line types work like negative marker kinds: -2 is type 2 on a device of at most two
  // colours and type 0 on others.
  if (t < 0) t = many_colours() ? 0 : -t;
  if (t != g.lineType) IGrLineStyle(t);
  const bool segment_colours = c.lineMode == 1 && c.smooth == 0;
  if (!segment_colours) IGrColourN(c.styles.lineColour[set]);
  ChartWidthFactor(c.styles.widthFactor[set]);

  float last_x = 0.0f, last_y = 0.0f;
  bool any = false;
  chart_drawn([&] {
    Run run;
    const auto flush = [&] {
      run_draw(run, segment_colours, c.smooth != 0);
      run.xs.clear();
      run.ys.clear();
      run.colours.clear();
    };
    for (int i = 0; i < count; ++i) {
      const float xv = x[static_cast<std::size_t>(i)], yv = y[static_cast<std::size_t>(i)];
      if (!present(xv, yv)) {
        // A missing point ends the run, so present points 1, 2, 4 and 5 give two separate lines. A
        // present point with missing neighbours gets no line but can still have a marker.
        flush();
        continue;
      }
      float ux = 0.0f, uy = 0.0f;
      IPgToUserUnits(xv, yv, ux, uy);
      run.xs.push_back(ux);
      run.ys.push_back(uy);
      // A segment without a colour of its own takes the set's line colour.
      run.colours.push_back(static_cast<std::size_t>(i) < colours.size() ? colours[static_cast<std::size_t>(i)]
                                                                         : c.styles.lineColour[set]);
      last_x = xv;
      last_y = yv;
      any = true;
    }
    // The first point is added to the run that holds the last one, which draws the closing
    // segment. If either end is missing the curve stays open.
    if (c.styles.closeCurve[set] != 0 && count > 1 && present(x[0], y[0]) &&
        present(x[static_cast<std::size_t>(count - 1)], y[static_cast<std::size_t>(count - 1)])) {
      float ux = 0.0f, uy = 0.0f;
      IPgToUserUnits(x[0], y[0], ux, uy);
      run.xs.push_back(ux);
      run.ys.push_back(uy);
      run.colours.push_back(colours.empty() ? c.styles.lineColour[set] : colours[0]);
    }
    flush();
  });
  // Back to the normal width before the markers, which would otherwise take on the line's width.
  ChartWidthFactor(0);
  // The last present point is kept in chart units; a set without one leaves the earlier entry
  // alone.
  if (any && set < c.lastX.size()) {
    c.lastX[set] = last_x;
    c.lastY[set] = last_y;
  }
  chart_drawn([&] { markers_draw(n, x, y, count); });
  ChartAreaSaveRestore(0);
}

void IPgPlotData(std::span<const float> x, std::span<const float> y, std::optional<int> count) {
  if (chart_front_observed()) {
    chart_front_report({.routine = "IPgPlotData",
                        .values = std::vector<float>(x.begin(), x.end()),
                        .yValues = std::vector<float>(y.begin(), y.end()),
                        .ints = count ? std::vector<int>{*count} : std::vector<int>{}});
  }
  const ChartState& c = chart_state();
  // With valueCount 100, a count of 0 becomes 1 and a count of 500 becomes 100; ChartDataPlot then
  // limits it to the lengths of x and y.
  const int n = count.has_value() ? std::min(c.valueCount, std::max(1, *count)) : c.valueCount;
  ChartDataPlot(x, y, {}, n);
}

void IPgSegment(float x1, float y1, float x2, float y2) {
  if (chart_front_observed()) chart_front_report({.routine = "IPgSegment", .values = {x1, y1, x2, y2}});
  float a = 0.0f, b = 0.0f, cx = 0.0f, d = 0.0f;
  chart_drawn([&] {
    IPgToUserUnits(x1, y1, a, b);
    IPgToUserUnits(x2, y2, cx, d);
    IGrSegment(a, b, cx, d);
  });
}

namespace {

// Callers must have limited n to the lengths of x and y. Missing values are not looked for here,
// unlike in ChartDataPlot.
void converted(std::span<const float> x, std::span<const float> y, int n, std::vector<float>& ux,
               std::vector<float>& uy) {
  ux.resize(static_cast<std::size_t>(n));
  uy.resize(static_cast<std::size_t>(n));
  for (std::size_t i = 0; i < ux.size(); ++i) IPgToUserUnits(x[i], y[i], ux[i], uy[i]);
}

}  // namespace

void IPgPolylineDraw(std::span<const float> x, std::span<const float> y, int n) {
  n = std::min(n, static_cast<int>(std::min(x.size(), y.size())));
  if (n < 2) return;
  std::vector<float> ux, uy;
  chart_drawn([&] {
    converted(x, y, n, ux, uy);
    IGrPolylineDraw(ux.data(), uy.data(), n);
  });
}

void IPgShadedPolygon(std::span<const float> x, std::span<const float> y, std::span<const int> colours,
                      int n) {
  // Each vertex needs its own colour, so a short colour list shortens the polygon too.
  n = std::min({n, static_cast<int>(std::min(x.size(), y.size())), static_cast<int>(colours.size())});
  if (n < 3) return;
  std::vector<float> ux, uy;
  chart_drawn([&] {
    converted(x, y, n, ux, uy);
    IGrPolygonShaded(ux.data(), uy.data(), colours.data(), n);
  });
}

}  // namespace graphics
