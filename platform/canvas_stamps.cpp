#include "canvas_stamps.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

namespace platform::detail {
namespace {

// Chart markers come by the thousand: small polygons and circles of one shape, pen and brush
// each. The painter's pixels of a shape with whole-pixel corners move with it by whole pixels,
// so the pixels of its first drawing are kept as a stamp and copied for the later ones, where
// the painter's own drawing of the shape is the cost. Only where nothing else could tell the
// two apart: a plain pen of one pixel or none, a solid brush or none, source-over, opaque
// pixels only, one image pixel per unit, and the stamp wholly inside the image and the clip.
constexpr int kStampReach = 40;  // corners within this many pixels of the first
constexpr std::size_t kStampsKept = 16;

struct Stamp {
  // The shape: polygon corners relative to the first, or an ellipse's box size.
  bool ellipse = false;
  bool filled = false;
  int count = 0;
  std::array<Point, kStampCorners> corners{};
  PenSpec pen;
  int brush_kind = 0;
  int brush_colour = 0;
  bool made = false;    // the pixels taken (on the shape's second drawing)
  bool usable = false;
  QRect box;  // where its pixels lie, relative to the origin
  // Its pixels as runs along rows: each run's start relative to the origin, its length and
  // the index of its first pixel in `pixels`.
  struct Run {
    int dx = 0;
    int dy = 0;
    int count = 0;
    std::size_t first = 0;
  };
  std::vector<Run> runs;
  std::vector<QRgb> pixels;
};

bool stampable(const CanvasRecord& r) {
  const QImage& img = r.image();
  if (r.rop != 0 || r.brush_kind > 1 || img.devicePixelRatio() != 1.0) return false;
  if (!r.pen.none && (r.pen.width > 1 || r.pen.dashes.size() >= 2 || r.pen.pattern_colour >= 0)) return false;
  const QImage::Format f = img.format();
  return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
}

bool same_shape(const Stamp& s, const StampShape& shape, const CanvasRecord& r) {
  if (s.ellipse != shape.ellipse || s.count != shape.count || s.filled != shape.filled) return false;
  if (s.brush_kind != r.brush_kind || (r.brush_kind == 1 && s.brush_colour != r.brush_colour)) return false;
  // The corners before the pen: the stamps of one marker in one pen differ by a pixel here
  // and there, where the marker fell between pixels.
  if (shape.ellipse) {
    if (s.corners[0].x != shape.width || s.corners[0].y != shape.height) return false;
  } else {
    const Point o = shape.points[0];
    for (int i = 1; i < shape.count; ++i) {
      const Point q = s.corners[static_cast<std::size_t>(i)];
      if (q.x != shape.points[i].x - o.x || q.y != shape.points[i].y - o.y) return false;
    }
  }
  return s.pen == r.pen;
}

// Notes the shape's key: its corners relative to the first (or its box), its pen and brush.
void note_shape(const CanvasRecord& r, const StampShape& shape, Stamp& s) {
  s = Stamp{};
  s.ellipse = shape.ellipse;
  s.filled = shape.filled;
  s.count = shape.count;
  if (shape.ellipse) {
    s.corners[0] = Point{shape.width, shape.height};
  } else {
    for (int i = 1; i < shape.count; ++i) {
      s.corners[static_cast<std::size_t>(i)] =
          Point{shape.points[i].x - shape.points[0].x, shape.points[i].y - shape.points[0].y};
    }
  }
  s.pen = r.pen;
  s.brush_kind = r.brush_kind;
  s.brush_colour = r.brush_colour;
}

// Draws the shape at an offset into a clear picture of its own with the canvas's pen and brush,
// and keeps what the painter set.
void make_stamp(const CanvasRecord& r, const StampShape& shape, DrawShape draw_shape, Stamp& s) {
  s.made = true;
  // The painter writes within the pen's growth of the shape; a ring beyond it must stay clear.
  const int margin = pen_grow(r) + 2;
  int x1 = 0, y1 = 0, x2 = shape.width, y2 = shape.height;
  if (!shape.ellipse) {
    for (int i = 1; i < shape.count; ++i) {
      const Point q = s.corners[static_cast<std::size_t>(i)];
      x1 = std::min(x1, q.x);
      x2 = std::max(x2, q.x);
      y1 = std::min(y1, q.y);
      y2 = std::max(y2, q.y);
    }
  }
  const Point origin{margin - x1, margin - y1};
  CanvasRecord scratch;
  scratch.own = QImage(x2 - x1 + 2 * margin + 1, y2 - y1 + 2 * margin + 1, QImage::Format_ARGB32_Premultiplied);
  scratch.own.fill(0);
  scratch.pen = r.pen;
  scratch.brush_kind = r.brush_kind;
  scratch.brush_colour = r.brush_colour;
  draw_shape(scratch, shape, origin);
  const QImage& img = scratch.own;
  for (int y = 0; y < img.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      const int alpha = qAlpha(row[x]);
      if (alpha == 0) continue;
      const bool ring = x == 0 || y == 0 || x == img.width() - 1 || y == img.height() - 1;
      if (alpha != 255 || ring) {
        s.pixels.clear();
        s.runs.clear();
        return;  // not usable
      }
      const QPoint at(x - origin.x, y - origin.y);
      const bool goes_on = x > 0 && qAlpha(row[x - 1]) != 0 && !s.runs.empty();
      if (!goes_on) s.runs.push_back({at.x(), at.y(), 0, s.pixels.size()});
      ++s.runs.back().count;
      s.pixels.push_back(row[x]);
      s.box = s.box.united(QRect(at, QSize(1, 1)));
    }
  }
  s.usable = true;
}

std::vector<Stamp>& stamps() {
  thread_local std::vector<Stamp> kept;
  return kept;
}

// Where the last stamp was found: a marker's few shapes come again and again in turn, so the
// search starts there.
std::size_t& last_found() {
  thread_local std::size_t at = 0;
  return at;
}

std::vector<Stamp>::iterator find_stamp(std::vector<Stamp>& kept, const StampShape& shape, const CanvasRecord& r) {
  const std::size_t n = kept.size();
  const std::size_t start = last_found() < n ? last_found() : 0;
  // Round from there without a division a step: the search runs for every marker.
  for (std::size_t i = 0, at = start; i < n; ++i, at = at + 1 == n ? 0 : at + 1) {
    if (same_shape(kept[at], shape, r)) {
      last_found() = at;
      return kept.begin() + static_cast<std::ptrdiff_t>(at);
    }
  }
  return kept.end();
}

}  // namespace

bool stamp_shape(CanvasRecord& r, const StampShape& shape, Point origin, const QRect& area, DrawShape draw_shape) {
  if (!stampable(r) || shape.count > kStampCorners) return false;
  if (!shape.ellipse) {
    for (int i = 1; i < shape.count; ++i) {
      if (std::abs(static_cast<long long>(shape.points[i].x) - origin.x) > kStampReach ||
          std::abs(static_cast<long long>(shape.points[i].y) - origin.y) > kStampReach) {
        return false;
      }
    }
  } else if (shape.width > 2 * kStampReach || shape.height > 2 * kStampReach) {
    return false;
  }
  std::vector<Stamp>& kept = stamps();
  auto it = find_stamp(kept, shape, r);
  if (it == kept.end()) {
    // A shape seen once is only noted: one that never comes again is not worth a stamp.
    if (kept.size() == kStampsKept) kept.erase(kept.begin());
    kept.emplace_back();
    note_shape(r, shape, kept.back());
    return false;
  }
  if (!it->made) make_stamp(r, shape, draw_shape, *it);
  const Stamp& s = *it;
  if (!s.usable) return false;
  if (!s.pixels.empty() && !area.contains(s.box.translated(origin.x, origin.y))) return false;
  QImage& img = r.image();
  uchar* bits = img.bits();
  const qsizetype stride = img.bytesPerLine();
  for (const Stamp::Run& run : s.runs) {
    QRgb* to = reinterpret_cast<QRgb*>(bits + (origin.y + run.dy) * stride) + (origin.x + run.dx);
    const QRgb* from = s.pixels.data() + run.first;
    for (int i = 0; i < run.count; ++i) to[i] = from[i];
  }
  return true;
}

}  // namespace platform::detail
