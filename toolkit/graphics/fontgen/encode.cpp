// From Hershey strokes to a font's glyph strings: mapping onto the font's grid, squeezing into
// its range, thickening centre lines into simple outlines, simplification, and the checks.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "fontgen/stroke_fontgen.h"

namespace fontgen {
namespace {

// Builds a font's glyph string and its two start tables from stroke data, then decodes the result
// again to check it. encode_font runs assemble and check_font for one tolerance after another and
// stops at the first font without a fault. Inside assemble, a glyph given as strokes goes through
// encode_glyph: mapping to the grid, simplification, then rounded polylines for a line font or pen
// outlines otherwise, and finally two characters per point. A character's position in this
// alphabet is its coordinate value, so encode_points and check_font must use the same string.
constexpr std::string_view kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrst";

using IPoint = std::array<int, 2>;
using IPolygon = std::vector<IPoint>;

std::string number(int v) {
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, v);
  return std::string(digits, result.ptr);
}

std::string fault(const FontSpec& spec, int code, std::string_view message) {
  return "font " + spec.name + ", code " + number(code) + ": " + std::string(message);
}

// Gives -1 for a character outside the alphabet, which is how check_font recognises a pen lift. A
// font's lift character must therefore not be one of the 56.
int alphabet_value(char c) {
  const std::size_t at = kAlphabet.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// ---- mapping ----------------------------------------------------------------------------

// Hershey to grid, then a piecewise squeeze about the reference point so that the glyph with
// its margin stays inside the range on every side.
Strokes to_grid(const FontSpec& spec, const Strokes& in) {
  const double kx = spec.ky * spec.x_aspect;
  Strokes out;
  // The extents start at the reference point, so the four distances measured from it below cannot
  // be negative, even for a glyph without strokes.
  double xlo = spec.x_centre, xhi = spec.x_centre, ylo = spec.reference_gy,
         yhi = spec.reference_gy;
  for (const Stroke& s : in) {
    Stroke t;
    for (const HPoint& p : s) {
      // Hershey y grows downwards, hence the subtraction from reference_hy. With reference_hy 9
      // and ky 2, a capital's top at -12 lands 42 grid units above reference_gy.
      const HPoint q{spec.x_centre + p.x * kx, spec.reference_gy + (spec.reference_hy - p.y) * spec.ky};
      xlo = std::min(xlo, q.x);
      xhi = std::max(xhi, q.x);
      ylo = std::min(ylo, q.y);
      yhi = std::max(yhi, q.y);
      t.push_back(q);
    }
    out.push_back(t);
  }
  // Mitres reach 1.5 pens from the centre line, square ends 1.42.
  const double margin = 1.5 * spec.pen + 0.5;
  // Shrinks but does not enlarge: room 10 with extent 12.5 gives 0.8, with extent 8 it gives 1.
  // Negative room counts as zero and collapses that side onto the reference point.
  const auto factor = [](double room, double extent) {
    return extent > room && extent > 0.0 ? std::max(room, 0.0) / extent : 1.0;
  };
  const double fx_low = factor(spec.x_centre - spec.x_min - margin, spec.x_centre - xlo);
  const double fx_high = factor(spec.x_max - margin - spec.x_centre, xhi - spec.x_centre);
  const double fy_low = factor(spec.reference_gy - spec.y_min - margin, spec.reference_gy - ylo);
  const double fy_high = factor(spec.y_max - margin - spec.reference_gy, yhi - spec.reference_gy);
  for (Stroke& s : out) {
    for (HPoint& p : s) {
      // Each side of the reference point has its own factor, so squeezing a deep descender leaves
      // the points above reference_gy where they were.
      const double dx = p.x - spec.x_centre;
      const double dy = p.y - spec.reference_gy;
      p.x = spec.x_centre + dx * (dx < 0.0 ? fx_low : fx_high);
      p.y = spec.reference_gy + dy * (dy < 0.0 ? fy_low : fy_high);
    }
  }
  return out;
}

// ---- simplification ---------------------------------------------------------------------

double segment_distance(const HPoint& p, const HPoint& a, const HPoint& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  // t is the nearest position along a-b as a fraction. When a and b coincide, as at the ends of a
  // closed stroke, it stays 0 and the result is the distance to that point.
  double t = len2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
  return std::sqrt(ex * ex + ey * ey);
}

// A Douglas-Peucker step: the point farthest from the chord a-b is kept if it lies beyond the
// tolerance, and both halves are treated alike; otherwise all points between stay dropped. For
// (0,0), (5,1), (10,0) the middle distance is 1, so tolerance 0.5 keeps the point and tolerance 1
// does not.
void simplify_range(const Stroke& s, std::size_t a, std::size_t b, double tolerance,
                    std::vector<bool>& keep) {
  if (b <= a + 1) return;
  double worst = -1.0;
  std::size_t at = a;
  for (std::size_t i = a + 1; i < b; ++i) {
    const double d = segment_distance(s[i], s[a], s[b]);
    if (d > worst) {
      worst = d;
      at = i;
    }
  }
  if (worst > tolerance) {
    keep[at] = true;
    simplify_range(s, a, at, tolerance, keep);
    simplify_range(s, at, b, tolerance, keep);
  }
}

Stroke simplified(const Stroke& s, double tolerance) {
  // Zero tolerance leaves the stroke untouched, including points on a straight run that the
  // recursion would drop.
  if (tolerance <= 0.0 || s.size() <= 2) return s;
  std::vector<bool> keep(s.size(), false);
  keep.front() = true;
  keep.back() = true;
  simplify_range(s, 0, s.size() - 1, tolerance, keep);
  Stroke out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (keep[i]) out.push_back(s[i]);
  }
  return out;
}

// ---- integer polygons -------------------------------------------------------------------

std::int64_t cross(const IPoint& o, const IPoint& a, const IPoint& b) {
  // Positive when b lies to the left of o-a with y up, zero when the three are in line. Casting
  // the first factor makes each product 64 bits wide.
  return static_cast<std::int64_t>(a[0] - o[0]) * (b[1] - o[1]) -
         static_cast<std::int64_t>(a[1] - o[1]) * (b[0] - o[0]);
}

int sign(std::int64_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// A bounding-box test, which is enough only when p is already known to lie on the line through a
// and b; segments_meet calls it after a zero cross product.
bool on_segment(const IPoint& p, const IPoint& a, const IPoint& b) {
  return std::min(a[0], b[0]) <= p[0] && p[0] <= std::max(a[0], b[0]) &&
         std::min(a[1], b[1]) <= p[1] && p[1] <= std::max(a[1], b[1]);
}

// Closed segments a-b and c-d share a point.
bool segments_meet(const IPoint& a, const IPoint& b, const IPoint& c, const IPoint& d) {
  const int d1 = sign(cross(c, d, a)), d2 = sign(cross(c, d, b));
  const int d3 = sign(cross(a, b, c)), d4 = sign(cross(a, b, d));
  // Opposite signs on both lines mean a true crossing. A zero sign puts an end on the other
  // segment's line, and the tests below settle touching and overlapping segments.
  if (d1 * d2 < 0 && d3 * d4 < 0) return true;
  if (d1 == 0 && on_segment(a, c, d)) return true;
  if (d2 == 0 && on_segment(b, c, d)) return true;
  if (d3 == 0 && on_segment(c, a, b)) return true;
  if (d4 == 0 && on_segment(d, a, b)) return true;
  return false;
}

// Rounding can bring neighbouring points onto the same grid point, and polygon_simple rejects
// edges of zero length. A last point equal to the first goes too, because the polygon closes
// itself.
IPolygon without_repeats(const IPolygon& in) {
  IPolygon out;
  for (const IPoint& p : in) {
    if (out.empty() || out.back() != p) out.push_back(p);
  }
  while (out.size() > 1 && out.front() == out.back()) out.pop_back();
  return out;
}

IPoint rounded(const HPoint& p) {
  return IPoint{static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
}

// The pen's outline of a centre line: offsets to both sides with mitred joins (the mitre
// held to 1.5 pens) and square ends, on the integer grid.
IPolygon pen_outline(const Stroke& line, double pen) {
  const std::size_t n = line.size();
  // Needs at least two points; outlines_of deals with a single point before it calls.
  std::vector<HPoint> dir(n - 1);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const double dx = line[i + 1].x - line[i].x, dy = line[i + 1].y - line[i].y;
    const double len = std::hypot(dx, dy);
    dir[i] = len > 0.0 ? HPoint{dx / len, dy / len} : HPoint{1.0, 0.0};
  }
  std::vector<HPoint> left(n), right(n);
  for (std::size_t i = 0; i < n; ++i) {
    HPoint offset;
    HPoint along{0.0, 0.0};
    if (i == 0 || i + 1 == n) {
      const HPoint d = i == 0 ? dir.front() : dir.back();
      offset = HPoint{-d.y * pen, d.x * pen};
      // The first end moves backwards and the last forwards by one pen, so the outline covers the
      // stroke's end points instead of stopping at them.
      const double cap = i == 0 ? -pen : pen;
      along = HPoint{d.x * cap, d.y * cap};
    } else {
      const HPoint n1{-dir[i - 1].y, dir[i - 1].x};
      const HPoint n2{-dir[i].y, dir[i].x};
      HPoint m{n1.x + n2.x, n1.y + n2.y};
      const double ml = std::hypot(m.x, m.y);
      // Where the line turns straight back the two normals cancel and their sum has no direction,
      // so the next segment's normal serves.
      if (ml < 1e-9) {
        m = n2;
      } else {
        m = HPoint{m.x / ml, m.y / ml};
      }
      // The cosine of half the turn. A right angle gives 0.707 and a mitre of 1.414 pens; beyond a
      // turn of about 96 degrees the limit of 1.5 takes over, which the margin in to_grid relies
      // on.
      const double cosine = m.x * n2.x + m.y * n2.y;
      const double scale = std::min(pen / std::max(cosine, 1e-9), 1.5 * pen);
      offset = HPoint{m.x * scale, m.y * scale};
    }
    left[i] = HPoint{line[i].x + along.x + offset.x, line[i].y + along.y + offset.y};
    right[i] = HPoint{line[i].x + along.x - offset.x, line[i].y + along.y - offset.y};
  }
  IPolygon out;
  // Out along the left side and back along the right makes one ring of at most 2n points, the
  // number outlines_of compares with the point limit.
  for (std::size_t i = 0; i < n; ++i) out.push_back(rounded(left[i]));
  for (std::size_t i = n; i-- > 0;) out.push_back(rounded(right[i]));
  return without_repeats(out);
}

IPolygon square_around(const HPoint& a, const HPoint& b, double pen) {
  // Sides round to the nearest grid line, halves inwards, and stay at least 1 apart so that the
  // area is not zero. A dot at x 10 spans 9 to 11 with pen 1.5; with pen 0.25 both sides round to
  // 10 and x2 becomes 11.
  const int x1 = static_cast<int>(std::floor(std::min(a.x, b.x) - pen + 0.5));
  const int x2 = std::max(x1 + 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + pen - 0.5)));
  const int y1 = static_cast<int>(std::floor(std::min(a.y, b.y) - pen + 0.5));
  const int y2 = std::max(y1 + 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + pen - 0.5)));
  return IPolygon{{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
}

// Outlines of one centre line, split until each is simple and within the point limit.
void outlines_of(const Stroke& line, double pen, std::vector<IPolygon>& out) {
  if (line.size() == 1) {
    out.push_back(square_around(line[0], line[0], pen));
    return;
  }
  if (2 * line.size() <= static_cast<std::size_t>(kStrokePointLimit)) {
    IPolygon p = pen_outline(line, pen);
    if (polygon_simple(p)) {
      out.push_back(std::move(p));
      return;
    }
  }
  // Two points cannot be split further, so a box around both ends the recursion.
  if (line.size() == 2) {
    out.push_back(square_around(line[0], line[1], pen));
    return;
  }
  // Both halves contain the middle point, so their outlines overlap there. From three points up
  // each half is shorter than the line, which makes the recursion end.
  const std::size_t mid = line.size() / 2;
  outlines_of(Stroke(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(mid) + 1), pen, out);
  outlines_of(Stroke(line.begin() + static_cast<std::ptrdiff_t>(mid), line.end()), pen, out);
}

// Removes points closer than a tenth of a unit to their predecessor.
Stroke distinct_points(const Stroke& s) {
  Stroke out;
  for (const HPoint& p : s) {
    // The comparison is with the last point kept, so small steps add up: of x 0, 0.06 and 0.12
    // only the middle one goes.
    if (out.empty() || std::hypot(p.x - out.back().x, p.y - out.back().y) > 0.1) out.push_back(p);
  }
  return out;
}

std::string encode_points(const IPolygon& points) {
  std::string out;
  for (const IPoint& p : points) {
    // The clamp keeps the index inside the 56 characters. Point (12, 40) becomes "Ce".
    const int x = std::clamp(p[0], 0, 55);
    const int y = std::clamp(p[1], 0, 55);
    out += kAlphabet[static_cast<std::size_t>(x)];
    out += kAlphabet[static_cast<std::size_t>(y)];
  }
  return out;
}

// One glyph's string at a tolerance.
std::string encode_glyph(const FontSpec& spec, const Strokes& hershey, double tolerance) {
  const Strokes grid = to_grid(spec, hershey);
  std::vector<IPolygon> pieces;
  const bool line_font = (spec.flags & 1) != 0;
  for (const Stroke& raw : grid) {
    // Simplification works on unrounded grid coordinates, so the tolerance is in grid units.
    const Stroke s = distinct_points(simplified(raw, tolerance));
    if (s.empty()) continue;
    if (line_font) {
      IPolygon p;
      for (const HPoint& q : s) p.push_back(rounded(q));
      IPolygon d;
      for (const IPoint& q : p) {
        if (d.empty() || d.back() != q) d.push_back(q);
      }
      // A dot keeps two points, so that it is drawn.
      if (d.size() == 1) d.push_back(d.front());
      // The step is one less than the part length, so neighbouring parts share a point and the
      // line has no gap: 150 points become indexes 0 to 99 and 99 to 149.
      for (std::size_t at = 0; at < d.size(); at += kStrokePointLimit - 1) {
        const std::size_t end = std::min(d.size(), at + kStrokePointLimit);
        IPolygon part(d.begin() + static_cast<std::ptrdiff_t>(at),
                      d.begin() + static_cast<std::ptrdiff_t>(end));
        if (part.size() == 1) break;
        pieces.push_back(std::move(part));
        if (end == d.size()) break;
      }
    } else {
      outlines_of(s, spec.pen, pieces);
    }
  }
  std::string out;
  for (const IPolygon& p : pieces) {
    if (!out.empty()) out += spec.lift;
    out += encode_points(p);
  }
  return out;
}

BuiltFont assemble(const FontSpec& spec, const FontDesign& design, double tolerance) {
  BuiltFont font;
  font.spec = spec;
  font.tolerance = tolerance;
  const bool has128 = (spec.flags & 2) != 0;
  const auto glyph_of = [&](int code) -> std::string {
    // A verbatim string wins over strokes for the same code and skips the mapping, but check_font
    // still tests it.
    if (const auto v = design.verbatim.find(code); v != design.verbatim.end()) return v->second;
    if (const auto s = design.strokes.find(code); s != design.strokes.end()) {
      return encode_glyph(spec, s->second, tolerance);
    }
    return {};
  };
  for (int code = 33; code <= 126; ++code) {
    // Starts count from 1. If code 33 takes 12 characters, low[0] is 1 and low[1] is 13; an empty
    // glyph has the same start as its successor.
    font.low[static_cast<std::size_t>(code - 33)] = static_cast<int>(font.glyphs.size()) + 1;
    const std::string g = glyph_of(code);
    if (g.empty()) font.empty_codes.push_back(code);
    font.glyphs += g;
  }
  // Ends code 126 and, in a font with code 128, also starts that glyph.
  font.low[94] = static_cast<int>(font.glyphs.size()) + 1;
  if (has128) {
    const std::string g = glyph_of(128);
    if (g.empty()) font.empty_codes.push_back(128);
    font.glyphs += g;
    font.low[95] = static_cast<int>(font.glyphs.size()) + 1;
  }
  for (int code = 161; code <= 255; ++code) {
    font.high[static_cast<std::size_t>(code - 161)] = static_cast<int>(font.glyphs.size()) + 1;
    const std::string g = glyph_of(code);
    if (g.empty()) font.empty_codes.push_back(code);
    font.glyphs += g;
  }
  font.high[95] = static_cast<int>(font.glyphs.size()) + 1;
  return font;
}

}  // namespace

bool polygon_simple(const std::vector<std::array<int, 2>>& points) {
  const std::size_t n = points.size();
  if (n < 3) return false;
  // Sums to twice the signed area; only zero matters, so either winding passes.
  std::int64_t area = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const IPoint& a = points[i];
    const IPoint& b = points[(i + 1) % n];
    if (a == b) return false;
    area += static_cast<std::int64_t>(a[0]) * b[1] - static_cast<std::int64_t>(b[0]) * a[1];
  }
  if (area == 0) return false;
  for (std::size_t i = 0; i < n; ++i) {
    const IPoint& a = points[i];
    const IPoint& b = points[(i + 1) % n];
    const IPoint& c = points[(i + 2) % n];
    // Adjacent edges meet only at their shared point: no turn back along the same line.
    if (cross(a, b, c) == 0) {
      // For points in line, the sign tells going on from turning back: (0,0), (5,0), (2,0) gives
      // -15 and fails, while (8,0) as the third gives 15.
      const std::int64_t dot = static_cast<std::int64_t>(b[0] - a[0]) * (c[0] - b[0]) +
                               static_cast<std::int64_t>(b[1] - a[1]) * (c[1] - b[1]);
      if (dot < 0) return false;
    }
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // adjacent through the closing edge
      if (segments_meet(a, b, points[j], points[(j + 1) % n])) return false;
    }
  }
  return true;
}

std::string check_font(const BuiltFont& font) {
  const FontSpec& spec = font.spec;
  const bool has128 = (spec.flags & 2) != 0;
  const bool line_font = (spec.flags & 1) != 0;
  const int length = static_cast<int>(font.glyphs.size());
  struct Entry {
    int code;
    int start;
    int end;
  };
  std::vector<Entry> entries;
  for (int code = 33; code <= 126; ++code) {
    const auto i = static_cast<std::size_t>(code - 33);
    entries.push_back({code, font.low[i], font.low[i + 1]});
  }
  if (has128) entries.push_back({128, font.low[94], font.low[95]});
  for (int code = 161; code <= 255; ++code) {
    const auto i = static_cast<std::size_t>(code - 161);
    entries.push_back({code, font.high[i], font.high[i + 1]});
  }
  int previous = 1;
  for (const Entry& e : entries) {
    if (e.start < previous || e.end < e.start) return fault(spec, e.code, "start table not sorted");
    if (e.start < 1 || e.end > length + 1) return fault(spec, e.code, "start entry outside the glyph string");
    // Tests the glyph's last position in the whole string, not its own length: an end of 17001
    // passes, 17002 does not.
    if (e.end - 1 > kGlyphCharacterLimit) {
      return fault(spec, e.code, "glyph data beyond 17000 characters");
    }
    previous = e.end;
    // The range checks above must come first, since substr throws on a start beyond the string.
    const std::string_view glyph = std::string_view(font.glyphs).substr(
        static_cast<std::size_t>(e.start - 1), static_cast<std::size_t>(e.end - e.start));
    std::size_t at = 0;
    while (at < glyph.size()) {
      IPolygon stroke;
      while (at + 1 < glyph.size() && alphabet_value(glyph[at]) >= 0) {
        const int x = alphabet_value(glyph[at]);
        const int y = alphabet_value(glyph[at + 1]);
        if (y < 0) return fault(spec, e.code, "point cut by a pen lift");
        if (x < spec.x_min || x > spec.x_max || y < spec.y_min || y > spec.y_max) {
          return fault(spec, e.code, "point off the font's range");
        }
        stroke.push_back({x, y});
        at += 2;
      }
      if (at < glyph.size() && alphabet_value(glyph[at]) >= 0) {
        return fault(spec, e.code, "odd character at the glyph's end");
      }
      // Also catches a leading lift or two lifts in a row, which leave an empty stroke.
      if (stroke.size() < 2) return fault(spec, e.code, "stroke of fewer than two points");
      if (stroke.size() > static_cast<std::size_t>(kStrokePointLimit)) {
        return fault(spec, e.code, "stroke of more than 100 points");
      }
      if (!line_font && !polygon_simple(stroke)) return fault(spec, e.code, "outline not simple");
      ++at;  // the pen lift
    }
  }
  return {};
}

// Tolerances are tried in the listed order, so the finest should come first. If none passes, the
// last attempt is returned with its error set.
BuiltFont encode_font(const FontSpec& spec, const FontDesign& design) {
  BuiltFont last;
  for (const double tolerance : spec.tolerances) {
    last = assemble(spec, design, tolerance);
    last.error = check_font(last);
    if (last.error.empty()) return last;
  }
  return last;
}

}  // namespace fontgen
