// Software fills of polygons: hatch lines and the pixel scan of shaded polygons.

#include "graphics/hatch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "graphics/colours.h"
#include "graphics/driver.h"
#include "graphics/geometry.h"
#include "graphics/primitives.h"
#include "graphics/shapes.h"
#include "graphics/state.h"
#include "graphics/transforms.h"

namespace graphics {
namespace {

// Ranges longer than this are sorted without the quicksort.
constexpr int kLongSort = 1000;

}  // namespace

// Densities 1 to 5 give the divisors 30, 50, 90, 170 and 330, so a higher density means a smaller
// step between lines. The clamp also keeps the shift count in range.
int hatch_divisor_x(int density) {
  const int d = std::clamp(density, 1, 5);
  return (1 << d) * 10 + 10;
}

// Gives 30, 40, 60, 100 and 180 for densities 1 to 5. It grows more slowly than the x divisor.
int hatch_divisor_y(int density) {
  const int d = std::clamp(density, 1, 5);
  return (1 << (d - 1)) * 10 + 20;
}

// Derives the line distances for one pass: pass 2 measures against the rotated page extents, other
// passes against the device size. For styles 1 and 2 on a 1920 by 1080 device at density 3, step_x
// is 1920 / 90 = 21 and step_y is 1080 / 60 = 18. The solid styles get a row distance only.
HatchSpacingRecord hatch_spacing(int pass, int density, const HatchSpacingInputs& in) {
  HatchSpacingRecord r;
  const bool screen = pass != 2;
  if (in.fill_style == 1 || in.fill_style == 2) {
    const int w = screen ? in.device_width : device_round(in.rotated_max_x);
    const int h = screen ? in.device_height : device_round(in.rotated_max_y);
    // Integer division gives 0 for a small extent, such as 100 / 180. The floor of 2 keeps the
    // lines apart.
    r.step_y = std::max(2, h / hatch_divisor_y(density));
    r.step_x = std::max(2, w / hatch_divisor_x(density));
    r.spacing_y = static_cast<float>(r.step_y);
    r.spacing_x = static_cast<float>(r.step_x);
    r.alternate = !screen;
  } else if (screen) {
    // A solid fill needs a line on each row. Style 3 on route 2 takes every second row, because
    // HatchFill then draws two families and the second one fills the gaps.
    r.step_y = (in.fill_style == 3 && in.fill_route == 2) ? 2 : 1;
    r.spacing_y = static_cast<float>(r.step_y);
  } else {
    // A spacing the hardcopy driver left unusable would never advance the scan.
    const float s = (in.hatch_spacing > 0.0f && std::isfinite(in.hatch_spacing)) ? in.hatch_spacing
                                                                                  : 1.0f;
    r.spacing_y = s;
    r.step_y = std::max(1, device_int(s));
  }
  r.inset = (screen && in.plot_mode != 0) ? 1.0f : 0.0f;
  return r;
}

// Sorts keys[lo..hi], both ends included, in ascending order and moves the companion values along
// with their keys. Callers pass the coordinate that varies along the line as the key. The order of
// equal keys is not kept by the quicksort branch.
void PairedSort(std::span<float> keys, std::span<float> companion, int lo, int hi) {
  auto exchange = [&](int a, int b) {
    std::swap(keys[static_cast<std::size_t>(a)], keys[static_cast<std::size_t>(b)]);
    std::swap(companion[static_cast<std::size_t>(a)], companion[static_cast<std::size_t>(b)]);
  };
  auto key = [&](int i) { return keys[static_cast<std::size_t>(i)]; };
  if (hi - lo >= kLongSort) {
    // Long lines (polygons of thousands of edges) often cross them in order, where a
    // quicksort on the first key turns quadratic; points of one line with equal keys are the
    // same point, so any sort gives the same pairs.
    std::vector<std::pair<float, float>> pairs;
    pairs.reserve(static_cast<std::size_t>(hi - lo + 1));
    for (int i = lo; i <= hi; ++i) pairs.emplace_back(key(i), companion[static_cast<std::size_t>(i)]);
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int i = lo; i <= hi; ++i) {
      keys[static_cast<std::size_t>(i)] = pairs[static_cast<std::size_t>(i - lo)].first;
      companion[static_cast<std::size_t>(i)] = pairs[static_cast<std::size_t>(i - lo)].second;
    }
    return;
  }
  // Quicksort on the first key of each range, exchanges for six entries or fewer.
  std::vector<std::pair<int, int>> pending;
  // Ranges still to be sorted wait here instead of in recursive calls. The larger part is put
  // aside and the smaller one worked on at once, so the list stays within about the base-2
  // logarithm of the range length.
  pending.emplace_back(lo, hi);
  while (!pending.empty()) {
    auto [a, b] = pending.back();
    pending.pop_back();
    while (a < b) {
      if (b < a + 6) {
        for (int i = a; i < b; ++i) {
          for (int j = i + 1; j <= b; ++j) {
            if (key(j) < key(i)) exchange(i, j);
          }
        }
        break;
      }
      // The pivot is itself in the range, so it stops both scans the first time. After an exchange
      // the swapped entries do so, which is why the scans need no bounds check.
      const float pivot = key(a);
      int i = a;
      int j = b;
      for (;;) {
        while (key(i) < pivot) ++i;
        while (key(j) > pivot) --j;
        if (j > i) {
          // Entries equal to the pivot are exchanged too. That looks wasteful, but it splits a run
          // of equal keys near its middle instead of peeling off one entry at a time.
          exchange(i, j);
          ++i;
          --j;
        } else {
          break;
        }
      }
      // The scans end either on one shared entry equal to the pivot or with i = j + 1. In both
      // cases a..j and right..b cover the range without overlap.
      const int right = (i == j) ? i + 1 : i;
      if (j - a < b - right) {
        pending.emplace_back(right, b);
        b = j;
      } else {
        pending.emplace_back(a, j);
        a = right;
      }
    }
  }
}

// Replaces the contents of lines with the parallel lines of one direction that can touch the given
// box. They are full lines, not yet cut to the polygon; hatch_line_pieces does that. Starting
// positions are taken from multiples of the whole step, not from the box corner, so hatching with
// the same step lines up between neighbouring polygons. The window serves to skip lines that would
// not be seen.
void hatch_family(int direction, const HatchSpacingRecord& sp, float xmin, float ymin,
                  float xmax, float ymax, const HatchWindow& window, bool offset_half,
                  std::vector<HatchLine>& lines) {
  lines.clear();
  // Infinite or NaN limits have no usable integer position, so such a box yields no lines.
  if (!(std::isfinite(xmin) && std::isfinite(ymin) && std::isfinite(xmax) &&
        std::isfinite(ymax))) {
    return;
  }
  const long long step_x = std::max(1, sp.step_x);
  const long long step_y = std::max(1, sp.step_y);
  // A spacing of zero or less falls back to the whole step, which is at least 1, so index_range
  // has a positive divisor.
  const double sx = sp.spacing_x > 0.0f ? sp.spacing_x : static_cast<double>(step_x);
  const double sy = sp.spacing_y > 0.0f ? sp.spacing_y : static_cast<double>(step_y);
  const long long ix = device_int(xmin);
  const long long iy1 = device_int(ymin);
  const long long iy2 = device_int(ymax);
  const long long h = iy2 - iy1;
  constexpr double kMargin = 1.0;
  const double wx1 = window.x1 - kMargin;
  const double wx2 = window.x2 + kMargin;
  const double wy1 = window.y1 - kMargin;
  const double wy2 = window.y2 + kMargin;
  // Horizontal and vertical lines reach a little beyond the box: an edge at the box's end
  // then still meets the line although the crossing is computed in single precision.
  const auto reach = [](double v) { return std::max(1.0, std::fabs(v) * 1e-6); };
  auto emit = [&](double x1, double y1, double x2, double y2) {
    lines.push_back({static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                     static_cast<float>(y2)});
  };
  // Index range j_lo..j_hi of positions first + j * spacing inside [lo, hi].
  auto index_range = [](double first, double spacing, double lo, double hi, long long& j_lo,
                        long long& j_hi) {
    // Starting at 0 with spacing 10, the range 25 to 61 gives ceil(2.5) = 3 and floor(6.1) = 6,
    // hence lines at 30, 40, 50 and 60. Lines outside the range are not even generated, however
    // large the polygon.
    const double a = std::ceil((lo - first) / spacing);
    const double b = std::floor((hi - first) / spacing);
    // Bounds are limited before the cast, since converting a double outside the range of long long
    // is undefined. An upper index of -1 against a lower one of 0 makes the loop empty.
    j_lo = a < 0.0 ? 0 : (a > 4e18 ? 4000000000000000000LL : static_cast<long long>(a));
    j_hi = b < -1.0 ? -1 : (b > 4e18 ? 4000000000000000000LL : static_cast<long long>(b));
  };
  switch (direction) {
    case 1:
    case 2: {
      const long long x0 = step_x * (ix / step_x);
      const double r = static_cast<double>(step_x) / static_cast<double>(step_y);
      long long k = 0;
      double y_left = 0.0;
      double y_right = 0.0;
      double cmin = 0.0;
      double cmax = 0.0;
      if (direction == 1) {
        const long long y0 = step_y * (iy2 / step_y);
        // In direction 1 y grows with x. For a box from 0 to 95 and a step of 10, y0 is 90 and k
        // is 10, so the lines run from -10 to 190 and span the box.
        k = h / step_y + 1;
        y_left = static_cast<double>(y0 - k * step_y);
        y_right = static_cast<double>(y0 + k * step_y);
        // The line x - (y - y_left) r = c meets the window for c in [cmin, cmax].
        cmin = wx1 - (wy2 - y_left) * r;
        cmax = wx2 - (wy1 - y_left) * r;
      } else {
        const long long y0 = step_y * (iy1 / step_y);
        // The extra step makes up for y0 being rounded down from the lower end. With a step of 10
        // and a box from 9 to 18, y0 is 0: one step would reach 10, two reach 20.
        k = h / step_y + 2;
        y_left = static_cast<double>(y0 + k * step_y);
        y_right = static_cast<double>(y0 - k * step_y);
        // Here y falls as x grows, so the line is x + (y - y_left) r = c and the terms change
        // sign. As before, c is the x at which the line starts.
        cmin = wx1 + (wy1 - y_left) * r;
        cmax = wx2 + (wy2 - y_left) * r;
      }
      // Starting k steps to the left catches lines that enter the box through its side. A width of
      // 2k steps in x against 2k steps in y gives them the slope step_y / step_x.
      const double x_left = static_cast<double>(x0 - k * step_x);
      const double width = static_cast<double>(2 * k * step_x);
      long long j_lo = 0;
      long long j_hi = 0;
      // These lines run only to the right from their start, so one that starts beyond xmax cannot
      // reach the box.
      index_range(x_left, sx, cmin, std::min(cmax, static_cast<double>(xmax)), j_lo, j_hi);
      for (long long j = j_lo; j <= j_hi; ++j) {
        const double xl = x_left + static_cast<double>(j) * sx;
        if (xl > xmax) break;
        emit(xl, y_left, xl + width, y_right);
      }
      break;
    }
    case 3: {
      // The second family of the mixture lies midway between the lines of the first: with a
      // spacing of 2 it is moved by one row.
      const double y0 = static_cast<double>(step_y * (iy1 / step_y)) + (offset_half ? sy / 2 : 0.0);
      long long j_lo = 0;
      long long j_hi = 0;
      index_range(y0, sy, wy1, std::min(wy2, static_cast<double>(ymax)), j_lo, j_hi);
      for (long long j = j_lo; j <= j_hi; ++j) {
        const double y = y0 + static_cast<double>(j) * sy;
        if (y > ymax) break;
        emit(xmin - reach(xmin), y, xmax + reach(xmax), y);
      }
      break;
    }
    case 4: {
      long long x0 = step_x * (ix / step_x);
      // Integer division rounds towards zero, which left of the origin lands inside the box: -25
      // with a step of 10 gives -20, so x0 moves back to -30.
      if (x0 > ix) x0 -= step_x;
      long long j_lo = 0;
      long long j_hi = 0;
      index_range(static_cast<double>(x0), sx, wx1, std::min(wx2, static_cast<double>(xmax)),
                  j_lo, j_hi);
      for (long long j = j_lo; j <= j_hi; ++j) {
        const double x = static_cast<double>(x0) + static_cast<double>(j) * sx;
        if (x > xmax) break;
        emit(x, ymin - reach(ymin), x, ymax + reach(ymax));
      }
      break;
    }
    default:
      break;
  }
}

// Cuts one line to the polygon by the even-odd rule: it gathers the crossings with the edges,
// sorts them along the line and joins first to second, third to fourth. Crossings at x = 10, 20,
// 40 and 50 give the pieces 10 to 20 and 40 to 50. Fewer than two crossings return false with
// pieces empty; reverse changes the drawing order, not the pieces covered.
bool hatch_line_pieces(const HatchLine& line, int direction, std::span<const float> xs,
                       std::span<const float> ys, int n, bool reverse,
                       std::vector<HatchLine>& pieces) {
  pieces.clear();
  // The buffers keep their capacity from one line to the next, which saves allocations in the fill
  // loop. They are per thread and must be cleared on entry.
  thread_local std::vector<float> px;
  thread_local std::vector<float> py;
  px.clear();
  py.clear();
  for (int i = 0; i < n; ++i) {
    const std::size_t a = static_cast<std::size_t>(i);
    // The last vertex joins back to the first, so the polygon may be given open.
    const std::size_t b = static_cast<std::size_t>(i + 1 < n ? i + 1 : 0);
    float xi = 0.0f;
    float yi = 0.0f;
    if (direction == 3 || direction == 4) {
      // Lines along an axis cross an edge where the edge's span along the other axis holds
      // the line, both ends included (a vertex counts on each of its edges); an edge along
      // the line gives no crossing.
      const bool across = direction == 3;
      const double at = across ? line.y1 : line.x1;
      const double pa = across ? ys[a] : xs[a];
      const double pb = across ? ys[b] : xs[b];
      if (pa == pb || at < std::min(pa, pb) || at > std::max(pa, pb)) continue;
      const double qa = across ? xs[a] : ys[a];
      const double qb = across ? xs[b] : ys[b];
      const double lo = across ? std::min(line.x1, line.x2) : std::min(line.y1, line.y2);
      const double hi = across ? std::max(line.x1, line.x2) : std::max(line.y1, line.y2);
      // pa and pb differ here, so the division is defined. A level line at y = 5 meets the edge
      // (0, 0)-(20, 10) at 0 + 5 * 20 / 10 = 10.
      const double q = qa + (at - pa) * (qb - qa) / (pb - pa);
      if (q < lo || q > hi) continue;
      xi = across ? static_cast<float>(q) : line.x1;
      yi = across ? line.y1 : static_cast<float>(q);
    } else {
      int code = 0;
      SegmentIntersection(line.x1, line.y1, line.x2, line.y2, xs[a], ys[a], xs[b], ys[b], xi, yi,
                          code);
      // Code 5 is 2 + 1 + 2: the crossing lies on the hatch line and on the edge. Other codes mean
      // parallel lines or a meeting point beyond an end.
      if (code != 5) continue;
    }
    px.push_back(xi);
    py.push_back(yi);
  }
  const int count = static_cast<int>(px.size());
  if (count < 2) return false;
  // Lines of direction 4 share one x, so only y can order their crossings.
  if (direction == 4) {
    PairedSort(py, px, 0, count - 1);
  } else {
    PairedSort(px, py, 0, count - 1);
  }
  // With an odd number of crossings the last one has no partner and is left out: five give two
  // pairs.
  const int pairs = count / 2;
  for (int p = 0; p < pairs; ++p) {
    if (!reverse) {
      const std::size_t a = static_cast<std::size_t>(2 * p);
      pieces.push_back({px[a], py[a], px[a + 1], py[a + 1]});
    } else {
      // From the far end, each pair drawn from the larger towards the smaller coordinate.
      const std::size_t hi = static_cast<std::size_t>(2 * pairs - 1 - 2 * p);
      pieces.push_back({px[hi], py[hi], px[hi - 1], py[hi - 1]});
    }
  }
  return true;
}

// Fills a polygon with lines in the current fill style. It turns the graphics state into a
// spacing, picks one or two line families, and for each line draws the pieces inside the polygon
// with GrLine. The caller supplies the bounding box, which is not checked against the vertices; a
// box too small leaves part of the polygon without lines. Styles outside 1 to 4 draw nothing.
void HatchFill(int pass, const float* xs, const float* ys, float xmin, float ymin, float xmax,
               float ymax, int n) {
  if (xs == nullptr || ys == nullptr || n < 2) return;
  GraphicsState& g = state();
  DriverParameters& p = driver_parameters();
  const int style = g.fillStyle;
  if (style < 1 || style > 4) return;
  HatchSpacingInputs in;
  in.fill_style = style;
  in.fill_route = p.fillRoute;
  in.plot_mode = state().plotMode;
  in.device_width = g.deviceWidth;
  in.device_height = g.deviceHeight;
  in.rotated_max_x = g.rotatedMaxX;
  in.rotated_max_y = g.rotatedMaxY;
  in.hatch_spacing = p.hatchSpacing;
  const HatchSpacingRecord spacing = hatch_spacing(pass, g.fillDensity, in);
  const HatchWindow window{g.viewX1, g.viewY1, g.viewX2, g.viewY2};

  // Families: the direction, and its partner for cross-hatching; solid styles horizontal
  // lines, in two interleaved families for the two-colour mixture.
  int directions[2] = {std::clamp(g.fillDirection, 1, 4), 0};
  int families = 1;
  const bool mixture = style == 3 && p.fillRoute == 2;
  if (style == 2) {
    // Indexed by direction: 1 pairs with 2 and 3 with 4. Entry 0 is a filler, as directions start
    // at 1.
    static constexpr int kPartner[5] = {0, 2, 1, 4, 3};
    directions[1] = kPartner[directions[0]];
    families = 2;
  } else if (style >= 3) {
    directions[0] = 3;
    directions[1] = 3;
    families = mixture ? 2 : 1;
  }
  const bool solid = style >= 3;
  // Stays set while GrLine draws the lines of a solid fill and is cleared at the end. A return
  // added in between would have to clear it as well.
  if (solid) p.hatchActive = 1;

  const std::span<const float> vx(xs, static_cast<std::size_t>(n));
  const std::span<const float> vy(ys, static_cast<std::size_t>(n));
  std::vector<HatchLine> lines;
  std::vector<HatchLine> pieces;
  bool reverse = false;
  bool colours_saved = false;
  ColourValue saved_current{};
  ColourValue saved_previous{};
  for (int f = 0; f < families; ++f) {
    if (f == 1 && mixture) {
      const int colours = pass == 1 ? g.deviceColourCount : g.outputColourCount;
      // With a single colour there is nothing to mix, so the second family keeps the current one.
      if (colours > 1) {
        saved_current = g.currentColour;
        saved_previous = g.previousColour;
        colours_saved = true;
        ColourValue second = g.previousColour;
        // On a two-colour device a nonzero current colour is mixed with the all-zero colour value
        // instead of the previous colour.
        if (colours == 2 && g.currentColour.colourNumber != 0) second = ColourValue{0, 0, 0, 0};
        GrColourSet(second, pass);
      }
    }
    hatch_family(directions[f], spacing, xmin, ymin, xmax, ymax, window, f == 1 && mixture,
                 lines);
    for (const HatchLine& line : lines) {
      if (!hatch_line_pieces(line, directions[f], vx, vy, n, reverse, pieces)) continue;
      for (const HatchLine& piece : pieces) GrLine(piece.x1, piece.y1, piece.x2, piece.y2, 1);
      // The direction turns only after a line that gave pieces, so skipped lines do not upset the
      // back-and-forth order of the drawn ones.
      if (spacing.alternate) reverse = !reverse;
    }
  }
  if (colours_saved) {
    // The saved current colour is set last, so it is the one selected when the function returns.
    GrColourSet(saved_previous, pass);
    GrColourSet(saved_current, pass);
  }
  p.hatchActive = 0;
}

// ---- shaded polygons --------------------------------------------------------------------

namespace {

// Removes the vertex from the three arrays together, so that one index keeps naming the same
// corner and its colour.
void erase_vertex(ShadedPolygon& p, std::size_t i) {
  p.x.erase(p.x.begin() + static_cast<std::ptrdiff_t>(i));
  p.y.erase(p.y.begin() + static_cast<std::ptrdiff_t>(i));
  p.colour.erase(p.colour.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace

// Cleans up the polygon in place, cuts it into triangles and has them filled. In mode 2 the sink
// is offered the whole triangle list first; if it declines, or in other modes, ShadedTriangleScan
// fills them one by one. The caller's vertex arrays may be shorter afterwards.
void PolygonScanFill(ShadedPolygon& polygon, int mode, int xmin, int ymin, int xmax, int ymax,
                     ShadedFillSink& sink) {
  ShadedPolygon& p = polygon;
  const std::size_t size = std::min({p.x.size(), p.y.size(), p.colour.size()});
  p.x.resize(size);
  p.y.resize(size);
  p.colour.resize(size);
  if (size < 3) return;
  // Runs of vertices at one pixel become one vertex with the mean colour of the run.
  std::size_t keep = 0;
  while (keep < p.x.size()) {
    std::size_t end = keep + 1;
    while (end < p.x.size() && p.x[end] == p.x[keep] && p.y[end] == p.y[keep]) ++end;
    const std::size_t run = end - keep;
    if (run > 1) {
      // With three vertices left, merging two would leave no area to fill.
      if (p.x.size() == 3) return;
      // Channels are summed apart, as packed colours cannot be averaged directly. The mean is cut
      // to a whole number: 10 and 11 give 10.
      long long r = 0;
      long long g = 0;
      long long b = 0;
      for (std::size_t i = keep; i < end; ++i) {
        int red = 0, green = 0, blue = 0;
        ColourUnpack(p.colour[i], &red, &green, &blue);
        r += red;
        g += green;
        b += blue;
      }
      const long long len = static_cast<long long>(run);
      p.colour[keep] = RgbValue(static_cast<int>(r / len), static_cast<int>(g / len),
                                static_cast<int>(b / len));
      const auto first = static_cast<std::ptrdiff_t>(keep + 1);
      const auto last = static_cast<std::ptrdiff_t>(end);
      p.x.erase(p.x.begin() + first, p.x.begin() + last);
      p.y.erase(p.y.begin() + first, p.y.begin() + last);
      p.colour.erase(p.colour.begin() + first, p.colour.begin() + last);
    }
    ++keep;
  }
  // The loop above compares neighbours in array order, so a closing point equal to the first
  // vertex is merged here.
  if (p.x.size() >= 2 && p.x.back() == p.x.front() && p.y.back() == p.y.front()) {
    if (p.x.size() <= 3) return;
    int r1 = 0, g1 = 0, b1 = 0, r2 = 0, g2 = 0, b2 = 0;
    ColourUnpack(p.colour.front(), &r1, &g1, &b1);
    ColourUnpack(p.colour.back(), &r2, &g2, &b2);
    p.colour.front() = RgbValue((r1 + r2) / 2, (g1 + g2) / 2, (b1 + b2) / 2);
    erase_vertex(p, p.x.size() - 1);
  }
  const int n = static_cast<int>(p.x.size());
  if (n < 3) return;
  std::vector<int> triangles;
  if (n == 3) {
    // Triangle corners count from 1, as ShadedTriangleScan expects.
    triangles = {1, 2, 3};
  } else {
    std::vector<float> fx(p.x.begin(), p.x.end());
    std::vector<float> fy(p.y.begin(), p.y.end());
    // A simple polygon of n corners splits into n - 2 triangles: six corners need 4 * 3 = 12
    // entries. The list is then cut to the count actually returned.
    triangles.assign(static_cast<std::size_t>(3 * (n - 2)), 0);
    int count = 0;
    GrPolygonSimpleFill(fx.data(), fy.data(), n, triangles.data(), count);
    triangles.resize(static_cast<std::size_t>(3 * count));
    if (count == 0) return;
  }
  if (mode == 2 && sink.triangles(p.x, p.y, p.colour, triangles)) return;
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    ShadedTriangleScan(p, &triangles[t], xmin, ymin, xmax, ymax, sink);
  }
}

// Fills one triangle row by row. On each row it finds the leftmost and rightmost edge crossings
// with their interpolated colours, blends between them and hands the pixels inside the box to the
// sink.
void ShadedTriangleScan(const ShadedPolygon& p, const int triangle[3], int xmin, int ymin,
                        int xmax, int ymax, ShadedFillSink& sink) {
  // A corner number of 0 wraps to a huge index here, which the range check below then rejects.
  const std::size_t v[3] = {static_cast<std::size_t>(triangle[0] - 1),
                            static_cast<std::size_t>(triangle[1] - 1),
                            static_cast<std::size_t>(triangle[2] - 1)};
  for (std::size_t i : v) {
    if (i >= p.x.size() || i >= p.y.size() || i >= p.colour.size()) return;
  }
  int ylow = std::min({p.y[v[0]], p.y[v[1]], p.y[v[2]]});
  int yhigh = std::max({p.y[v[0]], p.y[v[1]], p.y[v[2]]});
  // Past this test the clipped rows still satisfy ylow <= yhigh, which the row loop relies on to
  // meet its end.
  if (ymin > ymax || xmin > xmax || yhigh < ymin || ylow > ymax) return;
  ylow = std::max(ylow, ymin);
  yhigh = std::min(yhigh, ymax);
  float rgb[3][3];
  for (int i = 0; i < 3; ++i) {
    int red = 0, green = 0, blue = 0;
    ColourUnpack(p.colour[v[i]], &red, &green, &blue);
    rgb[i][0] = static_cast<float>(red) / 255.0f;
    rgb[i][1] = static_cast<float>(green) / 255.0f;
    rgb[i][2] = static_cast<float>(blue) / 255.0f;
  }
  static constexpr int kEdges[3][2] = {{2, 0}, {0, 1}, {1, 2}};
  // The channel's whole part held to 0..255 (none for NaN), as device_int and a clamp give it,
  // without a call for every channel of every pixel.
  auto channel = [](float c) {
    // The factor 255.99 lets 1.0 reach 255 without a special case, and a corner's channel comes
    // back unchanged: 128 / 255 * 255.99 is about 128.5, cut to 128.
    const double v = static_cast<double>(c * 255.99f);
    if (!(v > 0.0)) return 0;
    if (v >= 255.0) return 255;
    return static_cast<int>(v);
  };
  std::vector<int> run;
  // The end is tested at the foot of the loop, so y is not increased past yhigh even when that is
  // the largest int.
  for (int y = ylow;; ++y) {
    bool found = false;
    int left = 0;
    int right = 0;
    float lc[3] = {0, 0, 0};
    float rc[3] = {0, 0, 0};
    for (const auto& e : kEdges) {
      const std::size_t a = v[e[0]];
      const std::size_t b = v[e[1]];
      const int ya = p.y[a];
      const int yb = p.y[b];
      // A level edge would divide by zero, and its ends are supplied by the other edges. Both end
      // rows count, so a corner is found on the edges that meet there.
      if (ya == yb || y < std::min(ya, yb) || y > std::max(ya, yb)) continue;
      // The subtraction is done in double because the difference of two distant int values could
      // overflow.
      const float t = static_cast<float>(static_cast<double>(y) - ya) /
                      static_cast<float>(static_cast<double>(yb) - ya);
      // Adding 0.5 rounds to the nearest pixel: halfway between 10 and 21 is 15.5, which becomes
      // 16.
      const int x = device_int(static_cast<double>(static_cast<float>(p.x[a]) * (1.0f - t) +
                                                  0.5f + static_cast<float>(p.x[b]) * t));
      float c[3];
      for (int k = 0; k < 3; ++k) c[k] = rgb[e[0]][k] * (1.0f - t) + rgb[e[1]][k] * t;
      if (!found || x < left) {
        left = x;
        std::copy(c, c + 3, lc);
      }
      if (!found || x > right) {
        right = x;
        std::copy(c, c + 3, rc);
      }
      found = true;
    }
    if (found && left <= xmax && right >= xmin) {
      float step[3] = {0, 0, 0};
      // A row one pixel wide keeps a step of zero, avoiding a division by zero.
      if (right != left) {
        const float span = static_cast<float>(static_cast<double>(right) - left);
        for (int k = 0; k < 3; ++k) step[k] = (rc[k] - lc[k]) / span;
      }
      const int start = std::max(left, xmin);
      const int end = std::min(right, xmax);
      float c[3];
      // Pixels cut off at the left still count for the blend: with left at -20 and xmin at 0, the
      // colour starts 20 steps on.
      const float advance = static_cast<float>(static_cast<double>(start) - left);
      for (int k = 0; k < 3; ++k) c[k] = lc[k] + step[k] * advance;
      // The row's pixels go to the sink as one run.
      const auto count = static_cast<std::size_t>(static_cast<long long>(end) - start + 1);
      run.resize(count);
      if (step[0] == 0.0f && step[1] == 0.0f && step[2] == 0.0f) {
        // One colour along the row (a band of one colour): worked out once.
        std::fill(run.begin(), run.end(), RgbValue(channel(c[0]), channel(c[1]), channel(c[2])));
      } else {
        // A step below the channels' precision leaves them as they were: their colour is
        // worked out again only when one of them changes.
        float seen[3] = {c[0], c[1], c[2]};
        int colour = RgbValue(channel(c[0]), channel(c[1]), channel(c[2]));
        for (int& pixel : run) {
          if (c[0] != seen[0] || c[1] != seen[1] || c[2] != seen[2]) {
            std::copy(c, c + 3, seen);
            colour = RgbValue(channel(c[0]), channel(c[1]), channel(c[2]));
          }
          pixel = colour;
          for (int k = 0; k < 3; ++k) c[k] += step[k];
        }
      }
      // The buffer is reused for the next row, so its pixels hold good only during this call.
      sink.row(start, y, run.data(), static_cast<int>(count));
    }
    if (y == yhigh) break;
  }
}

}  // namespace graphics
