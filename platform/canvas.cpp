// Canvases over images for the graphics layer: a registry of images (window backing images
// and memory images) with the painter, pen, brush, raster op and clip of each.

#include "platform/canvas.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "canvas_stamps.h"
#include "canvas_thin_line.h"
#include "internal.h"

namespace platform {
namespace {

using detail::kStampCorners;
using detail::StampShape;
using detail::to_qcolor;

using detail::CanvasRecord;
using detail::pen_grow;
using detail::pen_width;
using detail::PixelWriter;
using detail::ThinLine;

std::map<std::uint64_t, std::unique_ptr<CanvasRecord>>& registry() {
  static std::map<std::uint64_t, std::unique_ptr<CanvasRecord>> table;
  return table;
}
std::uint64_t g_next_id = 1;

// The record found last: a drawing makes call after call on one canvas. Cleared whenever a
// record leaves the registry.
struct LastFound {
  std::uint64_t id = 0;
  CanvasRecord* record = nullptr;
};
LastFound g_last_found;

void unregister(std::map<std::uint64_t, std::unique_ptr<CanvasRecord>>::iterator it) {
  g_last_found = LastFound{};
  registry().erase(it);
}

CanvasRecord* find(Canvas c) {
  if (c == Canvas::none) return nullptr;
  const auto id = static_cast<std::uint64_t>(c);
  CanvasRecord* r = g_last_found.id == id ? g_last_found.record : nullptr;
  if (r == nullptr) {
    auto& table = registry();
    const auto it = table.find(id);
    if (it == table.end()) return nullptr;
    r = it->second.get();
    g_last_found = LastFound{id, r};
  }
  // A window's canvas goes stale with its handle, before the widget itself is deleted.
  if (r->client != Handle::none && detail::surface_widget(r->client) == nullptr) {
    if (r->painter) {
      if (r->painter->isActive()) r->painter->end();
      r->painter.reset();
    }
    return nullptr;
  }
  if (r->surface != nullptr ? r->surface->pixels.isEmpty() : r->own.isNull()) return nullptr;
  return r;
}

// As find(), for a call that sets or reads pixels: a window's image is made now.
CanvasRecord* find_pixels(Canvas c) {
  CanvasRecord* r = find(c);
  return r != nullptr && !r->image().isNull() ? r : nullptr;
}

// Coordinates beyond this many pixels from the image are clipped here before Qt sees them:
// the painter's fixed-point rasteriser cannot take the whole int range.
constexpr double kSafeCoordinate = 1 << 20;
// Ellipses with larger radii are drawn as polygons of our own.
constexpr double kLargestNativeRadius = 100000.0;

QColor colour_of(int colour) { return to_qcolor(colour & 0xffffff); }
// The image pixel of a colour (red in the low byte), as colour_of(colour).rgb() gives it.
QRgb opaque_pixel(int colour) {
  const auto c = static_cast<std::uint32_t>(colour);
  return 0xff000000u | ((c & 0xffu) << 16) | (c & 0xff00u) | ((c >> 16) & 0xffu);
}

// Whether a fill with this pixel leaves the surface as it shows: a surface nobody has drawn on
// yet is its background all over (a window erased when it opens).
bool fill_keeps_unmade(const Surface& s, QRgb pixel) {
  return s.image.isNull() && pixel == opaque_pixel(s.background);
}

QBrush checks(int colour, int other) {
  QImage tile(2, 2, QImage::Format_RGB32);
  const QRgb a = colour_of(colour).rgb();
  const QRgb b = colour_of(other).rgb();
  tile.setPixel(0, 0, a);
  tile.setPixel(1, 1, a);
  tile.setPixel(1, 0, b);
  tile.setPixel(0, 1, b);
  return QBrush(tile);
}

QBrush brush_of(const CanvasRecord& r) {
  switch (r.brush_kind) {
    case 1: return QBrush(colour_of(r.brush_colour));
    case 2: return checks(r.brush_colour, r.brush_other);
    default: return QBrush(Qt::NoBrush);
  }
}

QPen qpen_of(const PenSpec& p, double dash_offset = 0.0) {
  if (p.none) return QPen(Qt::NoPen);
  const QBrush brush =
      p.pattern_colour >= 0 ? checks(p.colour, p.pattern_colour) : QBrush(colour_of(p.colour));
  const int w = pen_width(p);
  const Qt::PenCapStyle caps[] = {Qt::FlatCap, Qt::RoundCap, Qt::SquareCap};
  const Qt::PenJoinStyle joins[] = {Qt::MiterJoin, Qt::RoundJoin, Qt::BevelJoin};
  const Qt::PenCapStyle cap = caps[std::clamp(p.cap, 0, 2)];
  const Qt::PenJoinStyle join = joins[std::clamp(p.join, 0, 2)];
  if (p.dashes.size() < 2) {
    // The one-pixel line leaves its last pixel out whatever the caps; wider lines end as asked.
    if (w <= 1) return QPen(brush, 1, Qt::SolidLine, Qt::FlatCap, join);
    QPen pen(brush, w, Qt::SolidLine, cap, join);
    pen.setMiterLimit(10.0);
    return pen;
  }
  // Dash lengths in pixels become the pen's width-relative units.
  QList<qreal> pattern;
  const std::size_t n = p.dashes.size() & ~static_cast<std::size_t>(1);
  for (std::size_t i = 0; i < n; ++i) {
    pattern.append(std::max(p.dashes[i], 0.01) / static_cast<double>(w));
  }
  QPen pen(brush, w, Qt::CustomDashLine, cap, join);
  pen.setDashPattern(pattern);
  pen.setMiterLimit(10.0);
  if (dash_offset != 0.0) pen.setDashOffset(dash_offset / static_cast<double>(w));
  return pen;
}

QPainter::CompositionMode mode_of(int rop) {
  switch (rop) {
    case 1: return QPainter::RasterOp_SourceOrDestination;
    case 2: return QPainter::RasterOp_SourceAndDestination;
    case 3: return QPainter::RasterOp_SourceXorDestination;
    default: return QPainter::CompositionMode_SourceOver;
  }
}

void apply_clip(QPainter& p, const CanvasRecord& r) {
  if (r.clip) {
    p.setClipRect(r.clip_rect);
  } else {
    p.setClipping(false);
  }
}

void set_up(QPainter& p, const CanvasRecord& r) {
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(qpen_of(r.pen));
  p.setBrush(brush_of(r));
  p.setCompositionMode(mode_of(r.rop));
  apply_clip(p, r);
}

// The open painter takes what changed of the record since it last drew.
void catch_up(QPainter& p, CanvasRecord& r) {
  const unsigned stale = r.painter_stale;
  r.painter_stale = 0;
  if ((stale & detail::kStalePen) != 0) p.setPen(qpen_of(r.pen));
  if ((stale & detail::kStaleBrush) != 0) p.setBrush(brush_of(r));
  if ((stale & detail::kStaleRop) != 0) p.setCompositionMode(mode_of(r.rop));
  if ((stale & detail::kStaleClip) != 0) apply_clip(p, r);
}

// Notes a change of the record's state for the open painter, if there is one.
void stale(CanvasRecord& r, unsigned what) {
  if (r.painter) r.painter_stale |= what;
}

// The painter for one drawing call: the canvas's own while it is begun (opened on first
// use), else one for the duration of the call.
class Paint {
 public:
  explicit Paint(CanvasRecord& r) {
    if (r.begun) {
      if (!r.painter) {
        r.painter = std::make_unique<QPainter>();
        r.painter_stale = 0;
        if (r.painter->begin(&r.image())) {
          set_up(*r.painter, r);
        }
      } else if (r.painter_stale != 0 && r.painter->isActive()) {
        catch_up(*r.painter, r);
      }
      p_ = r.painter.get();
    } else {
      temp_.emplace();
      if (temp_->begin(&r.image())) set_up(*temp_, r);
      p_ = &*temp_;
    }
  }
  bool ok() const { return p_ != nullptr && p_->isActive(); }
  QPainter& operator*() { return *p_; }
  QPainter* operator->() { return p_; }

 private:
  QPainter* p_ = nullptr;
  std::optional<QPainter> temp_;
};

QRect image_rect(const CanvasRecord& r) {
  const bool unmade = r.unmade();
  const QSize pixels = unmade ? r.surface->pixels : r.image().size();
  const double ratio = unmade ? r.surface->device_pixel_ratio : r.image().devicePixelRatio();
  const double dpr = ratio > 0 ? ratio : 1.0;
  return QRect(0, 0, static_cast<int>(std::ceil(pixels.width() / dpr)),
               static_cast<int>(std::ceil(pixels.height() / dpr)));
}

void flush(std::uint64_t id) {
  auto& table = registry();
  const auto it = table.find(id);
  if (it == table.end()) return;
  CanvasRecord& r = *it->second;
  r.flush_posted = false;
  const QRect dirty = r.dirty;
  r.dirty = QRect();
  if (dirty.isEmpty()) return;
  if (QWidget* w = detail::surface_widget(r.client)) w->update(dirty);
}

// Marks a changed rectangle (in image pixels, any size); window canvases show it after the
// next pump.
void mark(CanvasRecord& r, QRect changed) {
  if (r.client == Handle::none) return;
  changed = changed.intersected(image_rect(r));
  if (changed.isEmpty()) return;
  r.dirty = r.dirty.united(changed);
  if (r.flush_posted || QCoreApplication::instance() == nullptr) return;
  r.flush_posted = true;
  const std::uint64_t id = r.id;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [id] { detail::guarded([&] { flush(id); }); },
      Qt::QueuedConnection);
}

// Bounding rectangle of points, widened by the pen.
QRect bounds_of(const QPointF* pts, int n, int grow) {
  double x1 = pts[0].x(), x2 = x1, y1 = pts[0].y(), y2 = y1;
  for (int i = 1; i < n; ++i) {
    x1 = std::min(x1, pts[i].x());
    x2 = std::max(x2, pts[i].x());
    y1 = std::min(y1, pts[i].y());
    y2 = std::max(y2, pts[i].y());
  }
  const double g = grow;
  const auto clampi = [](double v) {
    return static_cast<int>(std::clamp(v, -2.0e9, 2.0e9));
  };
  return QRect(QPoint(clampi(std::floor(x1 - g)), clampi(std::floor(y1 - g))),
               QPoint(clampi(std::ceil(x2 + g)), clampi(std::ceil(y2 + g))));
}

// ---- keeping coordinates within the rasteriser's reach -------------------------------------

// The rectangle beyond which nothing can show: the image widened by the pen.
QRectF guard_of(CanvasRecord& r) {
  const QRect img = image_rect(r);
  const double m = pen_width(r.pen) + 8.0;
  return QRectF(-m, -m, img.width() + 2 * m, img.height() + 2 * m);
}

bool within_reach(double v) { return v > -kSafeCoordinate && v < kSafeCoordinate; }

// Liang-Barsky: clips the segment a-b to the rectangle; t0, t1 the kept parameter range.
bool clip_segment(const QPointF& a, const QPointF& b, const QRectF& g, double& t0, double& t1) {
  t0 = 0.0;
  t1 = 1.0;
  const double dx = b.x() - a.x();
  const double dy = b.y() - a.y();
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x() - g.left(), g.right() - a.x(), a.y() - g.top(), g.bottom() - a.y()};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
  }
  return t0 <= t1;
}

// ---- one-pixel lines --------------------------------------------------------------------

// One-pixel lines are set pixel by pixel here: their pixels must not depend on the
// direction the painter would choose to walk them, and every line leaves its last pixel out
// (the next segment of a polyline starts there). Dash patterns run on along a polyline.
bool thin_pen(const CanvasRecord& r) {
  const QImage& img = r.image();
  return !r.pen.none && pen_width(r.pen) <= 1 && img.devicePixelRatio() == 1.0;
}

// The pixel writer of a line drawn on the record's image in its pen's colours.
PixelWriter pixel_writer(const CanvasRecord& r, QImage& image) {
  PixelWriter w;
  w.colour = opaque_pixel(r.pen.colour) & 0xffffffu;
  w.other = r.pen.pattern_colour >= 0 ? (opaque_pixel(r.pen.pattern_colour) & 0xffffffu) : w.colour;
  w.rop = r.rop;
  // One detach for the whole line; scanLine() would check for one at every pixel.
  w.bits = image.bits();
  w.stride = image.bytesPerLine();
  return w;
}

// ---- two-pixel lines --------------------------------------------------------------------

// Two-pixel polylines (most chart curves, many of them dashed) are set here: the painter's
// dashing and outline building for such short dashes cost far more than the pixels. Each
// column (or row) along the major axis gets the pixels whose centres lie within the pen's
// band, as the painter's fill does; a dash pattern runs on along the polyline by arc length,
// square caps lengthening every dash by half the width at each end. Anything that would
// look different is left to the painter: XOR (overlaps would cancel), scaled images, other
// pixel formats and sharp mitred corners, whose spikes stick out beyond the band.
constexpr int kWideWidth = 2;

bool wide_pen(const CanvasRecord& r, const Point* points, int n) {
  const QImage& img = r.image();
  if (r.pen.none || pen_width(r.pen) != kWideWidth || r.pen.cap == 1 || r.rop == 3 ||
      img.devicePixelRatio() != 1.0 || n < 2) {
    return false;
  }
  const QImage::Format f = img.format();
  if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 &&
      f != QImage::Format_ARGB32_Premultiplied) {
    return false;
  }
  // A mitred corner reaches more than a pixel beyond the band once the segments meet at
  // less than 60 degrees (the direction turns by more than 120).
  bool moved = false;
  double px = 0.0, py = 0.0;  // the last segment's direction
  bool have_last = false;
  for (int i = 0; i + 1 < n; ++i) {
    const double dx = static_cast<double>(points[i + 1].x) - points[i].x;
    const double dy = static_cast<double>(points[i + 1].y) - points[i].y;
    if (dx == 0.0 && dy == 0.0) continue;
    moved = true;
    // Turns of 90 degrees or less (most of a curve's joins) need no lengths.
    const double dot = dx * px + dy * py;
    if (r.pen.join == 0 && have_last && dot < 0.0) {
      const double cosine = dot / (std::hypot(dx, dy) * std::hypot(px, py));
      if (cosine < -0.5) return false;
    }
    px = dx;
    py = dy;
    have_last = true;
  }
  return moved;
}

class WideLine {
 public:
  explicit WideLine(CanvasRecord& r) : image_(r.image()) {
    cap_ = r.pen.cap == 2 ? kWideWidth / 2.0 : 0.0;
    const std::size_t n = r.pen.dashes.size() & ~static_cast<std::size_t>(1);
    if (n >= 2) {
      // In pixels, at least a hundredth, as the painter is given them.
      double at = 0.0;
      for (std::size_t i = 0; i < n; ++i) {
        const double length = std::max(r.pen.dashes[i], 0.01);
        if (i % 2 == 0) {
          on_.push_back({at - cap_, length + 2 * cap_});
        }
        at += length;
      }
      period_ = at;
      // A dash that covers the whole pattern, caps and all, leaves no gap.
      const bool gapless =
          std::any_of(on_.begin(), on_.end(), [&](const Dash& d) { return d.length >= period_; });
      dashed_ = !gapless;
    }
    area_ = QRect(0, 0, image_.width(), image_.height());
    if (r.clip) area_ = area_.intersected(r.clip_rect);
    pixels_ = pixel_writer(r, image_);
  }

  // The segment from a to b, at arc length walked_ from the polyline's start; first and last
  // say whether the polyline's ends (and their caps) lie here.
  void segment(const Point& a, const Point& b, bool first, bool last) {
    const long long ldx = static_cast<long long>(b.x) - a.x;
    const long long ldy = static_cast<long long>(b.y) - a.y;
    if (ldx == 0 && ldy == 0) return;
    const double dx = static_cast<double>(ldx);
    const double dy = static_cast<double>(ldy);
    const bool x_major = std::llabs(ldx) >= std::llabs(ldy);
    const long long major0 = x_major ? a.x : a.y;
    const double minor0 = x_major ? a.y : a.x;
    const long long d_major = x_major ? ldx : ldy;
    const double slope = (x_major ? dy : dx) / static_cast<double>(d_major);
    const double half = std::sqrt(1.0 + slope * slope) * (kWideWidth / 2.0);  // band, minor axis
    // The columns (rows) whose centres lie within the segment's arc lengths, the ends
    // carrying the caps. Without dashes no length is needed: a column's centre lies half a
    // step off the whole-pixel ends, and a cap of one pixel reaches between 0.71 and 1 step
    // beyond an end, so each end gains exactly one column for its cap.
    const long long steps = d_major < 0 ? -d_major : d_major;
    const long long lo_cap = first && cap_ > 0.0 ? 1 : 0;
    const long long hi_cap = last && cap_ > 0.0 ? 1 : 0;
    long long k_first = d_major > 0 ? major0 - lo_cap : major0 - steps - hi_cap;
    long long k_last = d_major > 0 ? major0 + steps - 1 + hi_cap : major0 - 1 + lo_cap;
    double length = 0.0;
    double per_step = 0.0;  // arc length per major step
    if (dashed_) {
      length = std::hypot(dx, dy);
      per_step = length / static_cast<double>(steps);
    }
    const long long lo = x_major ? area_.left() : area_.top();
    const long long hi = x_major ? area_.right() : area_.bottom();
    const long long m_lo = x_major ? area_.top() : area_.left();
    const long long m_hi = x_major ? area_.bottom() : area_.right();
    k_first = std::max(k_first, lo);
    k_last = std::min(k_last, hi);
    const double sign = d_major > 0 ? 1.0 : -1.0;
    const double origin = static_cast<double>(major0);
    for (long long k = k_first; k <= k_last; ++k) {
      const double u = (static_cast<double>(k) + 0.5 - origin) * sign;  // major steps along
      if (dashed_ && !on(walked_ + u * per_step)) continue;
      const double c = minor0 + u * sign * slope;
      long long j0 = ceil_of(c - half - 0.5);
      long long j1 = ceil_of(c + half - 0.5) - 1;
      j0 = std::max(j0, m_lo);
      j1 = std::min(j1, m_hi);
      for (long long j = j0; j <= j1; ++j) {
        if (x_major) {
          plot(static_cast<int>(k), static_cast<int>(j));
        } else {
          plot(static_cast<int>(j), static_cast<int>(k));
        }
      }
    }
    walked_ += length;
  }

  QRect changed() const { return pixels_.changed(); }

  bool dashed() const { return dashed_; }
  // The polyline's length, which the dashes need.
  void set_total(double total) { total_ = total; }

 private:
  struct Dash {
    double start;   // within the pattern, caps included (may be negative)
    double length;  // caps included
  };

  // Caps lengthen the dashes that lie on the polyline, but add none beyond its ends.
  bool on(double s) const {
    for (const Dash& d : on_) {
      const double turns = std::floor((s - d.start) / period_);
      const double t = s - d.start - turns * period_;
      if (t >= d.length) continue;
      const double begins = d.start + cap_ + turns * period_;
      if (begins < total_ && begins + d.length - 2 * cap_ > 0.0) return true;
    }
    return false;
  }

  void plot(int x, int y) { pixels_.set(x, y); }

  // ceil(v) for the band's edges, which stay far within the range of a long long: without
  // the library call a column costs a few instructions.
  static long long ceil_of(double v) {
    const auto t = static_cast<long long>(v);
    return static_cast<double>(t) < v ? t + 1 : t;
  }

  QImage& image_;
  double total_ = 0.0;
  double cap_ = 0.0;
  std::vector<Dash> on_;
  double period_ = 1.0;
  bool dashed_ = false;
  QRect area_;
  PixelWriter pixels_;
  double walked_ = 0.0;
};

// Draws an open polyline, cut into the runs that lie within the guard when its points are
// beyond the rasteriser's reach; a dashed pen keeps its phase along the whole line.
void stroke_polyline(CanvasRecord& r, QPainter& p, const QPointF* pts, int n) {
  bool reach = true;
  for (int i = 0; i < n && reach; ++i) reach = within_reach(pts[i].x()) && within_reach(pts[i].y());
  if (reach) {
    p.drawPolyline(pts, n);
    return;
  }
  const QRectF g = guard_of(r);
  std::vector<QPointF> run;
  double walked = 0.0;
  double run_start = 0.0;
  auto finish = [&] {
    if (run.size() >= 2) {
      p.setPen(qpen_of(r.pen, run_start));
      p.drawPolyline(run.data(), static_cast<int>(run.size()));
    }
    run.clear();
  };
  for (int i = 0; i + 1 < n; ++i) {
    const QPointF a = pts[i];
    const QPointF b = pts[i + 1];
    const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
    double t0 = 0.0;
    double t1 = 0.0;
    if (clip_segment(a, b, g, t0, t1)) {
      const QPointF s = a + (b - a) * t0;
      const QPointF e = a + (b - a) * t1;
      if (t0 > 0.0 || run.empty()) {
        finish();
        run_start = walked + t0 * length;
        run.push_back(s);
      }
      run.push_back(e);
      if (t1 < 1.0) finish();
    } else {
      finish();
    }
    walked += length;
  }
  finish();
  p.setPen(qpen_of(r.pen));
}

// Sutherland-Hodgman against the guard rectangle: the fill inside it is unchanged.
std::vector<QPointF> clip_polygon(std::vector<QPointF> poly, const QRectF& g) {
  auto clip_edge = [&](auto inside, auto cross) {
    std::vector<QPointF> out;
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
      const QPointF& cur = poly[i];
      const QPointF& prev = poly[(i + n - 1) % n];
      const bool ci = inside(cur);
      const bool pi = inside(prev);
      if (ci) {
        if (!pi) out.push_back(cross(prev, cur));
        out.push_back(cur);
      } else if (pi) {
        out.push_back(cross(prev, cur));
      }
    }
    poly.swap(out);
  };
  const auto at_x = [](const QPointF& a, const QPointF& b, double x) {
    const double t = (x - a.x()) / (b.x() - a.x());
    return QPointF(x, a.y() + (b.y() - a.y()) * t);
  };
  const auto at_y = [](const QPointF& a, const QPointF& b, double y) {
    const double t = (y - a.y()) / (b.y() - a.y());
    return QPointF(a.x() + (b.x() - a.x()) * t, y);
  };
  const double l = g.left(), rgt = g.right(), t = g.top(), b = g.bottom();
  clip_edge([&](const QPointF& q) { return q.x() >= l; },
            [&](const QPointF& a, const QPointF& c) { return at_x(a, c, l); });
  clip_edge([&](const QPointF& q) { return q.x() <= rgt; },
            [&](const QPointF& a, const QPointF& c) { return at_x(a, c, rgt); });
  clip_edge([&](const QPointF& q) { return q.y() >= t; },
            [&](const QPointF& a, const QPointF& c) { return at_y(a, c, t); });
  clip_edge([&](const QPointF& q) { return q.y() <= b; },
            [&](const QPointF& a, const QPointF& c) { return at_y(a, c, b); });
  return poly;
}

void fill_polygon(CanvasRecord& r, QPainter& p, std::vector<QPointF> poly) {
  bool reach = true;
  for (const QPointF& q : poly) reach = reach && within_reach(q.x()) && within_reach(q.y());
  if (!reach) {
    poly = clip_polygon(std::move(poly), guard_of(r));
    if (poly.size() < 3) return;
  }
  p.drawPolygon(poly.data(), static_cast<int>(poly.size()), Qt::OddEvenFill);
}

// Points of an ellipse arc (screen angles, counter-clockwise) as a polygon fine enough that
// no chord strays half a pixel from the curve; for ellipses too large for the painter's own.
std::vector<QPointF> arc_points(double cx, double cy, double rx, double ry, double start,
                                double sweep) {
  const double r = std::max({rx, ry, 1.0});
  const double step = std::sqrt(4.0 / r);
  const double a0 = start * std::numbers::pi / 180.0;
  const double span = sweep * std::numbers::pi / 180.0;
  const long long count =
      std::clamp(static_cast<long long>(std::ceil(std::fabs(span) / step)), 8LL, 1000000LL);
  std::vector<QPointF> pts;
  pts.reserve(static_cast<std::size_t>(count) + 1);
  for (long long i = 0; i <= count; ++i) {
    const double a = a0 + span * static_cast<double>(i) / static_cast<double>(count);
    pts.emplace_back(cx + rx * std::cos(a), cy - ry * std::sin(a));
  }
  return pts;
}

void draw_arc(CanvasRecord& r, double cx, double cy, double rx, double ry, double start,
              double sweep, int kind, bool filled) {
  if (!(std::isfinite(cx) && std::isfinite(cy) && std::isfinite(rx) && std::isfinite(ry) &&
        std::isfinite(start) && std::isfinite(sweep))) {
    return;
  }
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  Paint p(r);
  if (!p.ok()) return;
  const bool full = std::fabs(sweep) >= 360.0;
  const bool native = rx <= kLargestNativeRadius && ry <= kLargestNativeRadius &&
                      within_reach(cx) && within_reach(cy);
  QBrush saved = p->brush();
  if (!filled) p->setBrush(Qt::NoBrush);
  if (native) {
    const QRectF box(cx - rx, cy - ry, 2 * rx, 2 * ry);
    QPainterPath path;
    if (full && kind != 1) {
      path.addEllipse(box);
    } else if (kind == 1) {
      path.moveTo(cx, cy);
      path.arcTo(box, start, sweep);
      path.closeSubpath();
    } else {
      path.arcMoveTo(box, start);
      path.arcTo(box, start, sweep);
      if (kind == 2) path.closeSubpath();
    }
    if (kind == 0 && !full) {
      p->strokePath(path, p->pen());
    } else {
      p->drawPath(path);
    }
  } else {
    std::vector<QPointF> pts = arc_points(cx, cy, rx, ry, start, full ? 360.0 : sweep);
    if (kind == 1 && !full) pts.emplace_back(cx, cy);
    const bool closed = full || kind != 0;
    if (closed && filled) {
      const QPen pen = p->pen();
      p->setPen(Qt::NoPen);
      fill_polygon(r, *p, pts);
      p->setPen(pen);
    }
    if (p->pen().style() != Qt::NoPen) {
      if (closed) pts.push_back(pts.front());
      stroke_polyline(r, *p, pts.data(), static_cast<int>(pts.size()));
    }
  }
  if (!filled) p->setBrush(saved);
  const double g = pen_grow(r);
  const QPointF corners[2] = {QPointF(cx - rx, cy - ry), QPointF(cx + rx, cy + ry)};
  mark(r, bounds_of(corners, 2, static_cast<int>(g)));
}

void end_painter(CanvasRecord& r) {
  if (r.painter) {
    if (r.painter->isActive()) r.painter->end();
    r.painter.reset();
  }
}

}  // namespace

namespace detail {

void canvas_surface_suspend(Surface& surface) {
  if (surface.canvas == 0) return;
  const auto it = registry().find(surface.canvas);
  if (it != registry().end()) end_painter(*it->second);
}

void canvas_surface_gone(Surface& surface) {
  if (surface.canvas == 0) return;
  const auto it = registry().find(surface.canvas);
  if (it != registry().end()) {
    end_painter(*it->second);
    unregister(it);
  }
  surface.canvas = 0;
}

void canvas_surface_fill(Surface& surface, const QRect& rect, const QColor& colour) {
  CanvasRecord* r = nullptr;
  if (surface.canvas != 0) {
    const auto it = registry().find(surface.canvas);
    if (it != registry().end() && it->second->painter && it->second->painter->isActive()) {
      r = it->second.get();
    }
  }
  if (r == nullptr) {
    if (fill_keeps_unmade(surface, colour.rgb())) return;
    QPainter p(&surface_image(surface));
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(rect, colour);
    return;
  }
  QPainter& p = *r->painter;
  p.save();
  p.setClipping(false);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.fillRect(rect, colour);
  p.restore();
}

const QImage* canvas_image(Canvas c) {
  CanvasRecord* r = find_pixels(c);
  return r != nullptr ? &r->image() : nullptr;
}

QImage canvas_picture(Canvas c, int width, int height) {
  CanvasRecord* r = find_pixels(c);
  if (r == nullptr || width < 1 || height < 1) return {};
  const QImage& image = r->image();
  if (image.devicePixelRatio() != 1.0 || image.format() != QImage::Format_RGB32 || width > image.width() ||
      height > image.height()) {
    return {};
  }
  if (width < image.width() || height < image.height()) return image.copy(0, 0, width, height);
  // An image with a painter open on it is copied whole when shared: the painter ends here, and
  // the next drawing call opens one on the image, which then gets pixels of its own.
  end_painter(*r);
  return image;
}

}  // namespace detail

Canvas client_canvas(Handle h) {
  Surface* found = detail::surface_for(h);
  if (found == nullptr) return Canvas::none;
  Surface& s = *found;
  if (s.canvas != 0 && registry().count(s.canvas) != 0) return Canvas{s.canvas};
  auto rec = std::make_unique<CanvasRecord>();
  rec->id = g_next_id++;
  rec->client = detail::surface_handle(h);
  rec->surface = &s;
  s.canvas = rec->id;
  const Canvas c{rec->id};
  registry().emplace(rec->id, std::move(rec));
  return c;
}

Canvas canvas_create(int width, int height, int colour) {
  if (width < 1 || height < 1) return Canvas::none;
  // Four bytes a pixel; sizes whose byte count overflows are refused before Qt sees them.
  if (static_cast<long long>(width) * static_cast<long long>(height) > (1LL << 31) / 4) {
    return Canvas::none;
  }
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) return Canvas::none;
  image.fill(colour_of(colour));
  auto rec = std::make_unique<CanvasRecord>();
  rec->id = g_next_id++;
  rec->own = std::move(image);
  const Canvas c{rec->id};
  registry().emplace(rec->id, std::move(rec));
  return c;
}

void canvas_destroy(Canvas c) {
  if (c == Canvas::none) return;
  auto& table = registry();
  const auto it = table.find(static_cast<std::uint64_t>(c));
  if (it == table.end()) return;
  end_painter(*it->second);
  it->second->begun = false;
  if (it->second->surface == nullptr) unregister(it);
}

bool canvas_live(Canvas c) { return find(c) != nullptr; }

Point canvas_size(Canvas c) {
  CanvasRecord* r = find(c);
  if (r == nullptr) return {};
  const QRect rect = image_rect(*r);
  return {rect.width(), rect.height()};
}

void canvas_begin(Canvas c) {
  if (CanvasRecord* r = find(c)) r->begun = true;
}

void canvas_end(Canvas c) {
  if (c == Canvas::none) return;
  const auto it = registry().find(static_cast<std::uint64_t>(c));
  if (it == registry().end()) return;
  end_painter(*it->second);
  it->second->begun = false;
}

bool canvas_painting(Canvas c) {
  CanvasRecord* r = find(c);
  return r != nullptr && r->begun;
}

void canvas_set_pen(Canvas c, const PenSpec& pen) {
  CanvasRecord* r = find(c);
  if (r == nullptr || r->pen == pen) return;
  r->pen = pen;
  stale(*r, detail::kStalePen);
}

void canvas_set_brush(Canvas c, int colour) {
  CanvasRecord* r = find(c);
  if (r == nullptr) return;
  const int kind = colour < 0 ? 0 : 1;
  if (r->brush_kind == kind && (kind == 0 || r->brush_colour == colour)) return;
  r->brush_kind = kind;
  r->brush_colour = colour;
  stale(*r, detail::kStaleBrush);
}

void canvas_set_brush_pattern(Canvas c, int colour, int other) {
  CanvasRecord* r = find(c);
  if (r == nullptr) return;
  if (r->brush_kind == 2 && r->brush_colour == colour && r->brush_other == other) return;
  r->brush_kind = 2;
  r->brush_colour = colour;
  r->brush_other = other;
  stale(*r, detail::kStaleBrush);
}

void canvas_set_raster_op(Canvas c, int mode) {
  CanvasRecord* r = find(c);
  if (r == nullptr || mode < 0 || mode > 3 || r->rop == mode) return;
  r->rop = mode;
  stale(*r, detail::kStaleRop);
}

void canvas_set_clip(Canvas c, const Rect& rect) {
  CanvasRecord* r = find(c);
  if (r == nullptr) return;
  if (rect.width <= 0 || rect.height <= 0) {
    canvas_clear_clip(c);
    return;
  }
  const QRect wanted(rect.x, rect.y, rect.width, rect.height);
  if (r->clip && r->clip_rect == wanted) return;
  r->clip = true;
  r->clip_rect = wanted;
  stale(*r, detail::kStaleClip);
}

void canvas_clear_clip(Canvas c) {
  CanvasRecord* r = find(c);
  if (r == nullptr || !r->clip) return;
  r->clip = false;
  stale(*r, detail::kStaleClip);
}

void canvas_line(Canvas c, int x1, int y1, int x2, int y2) {
  const Point pts[2] = {{x1, y1}, {x2, y2}};
  canvas_polyline(c, pts, 2);
}

void canvas_polyline(Canvas c, const Point* points, int n) {
  CanvasRecord* r = find_pixels(c);
  if (r == nullptr || points == nullptr || n < 1 || r->pen.none) return;
  if (thin_pen(*r)) {
    ThinLine line(*r, pixel_writer(*r, r->image()));
    bool moved = false;
    for (int i = 0; i + 1 < n; ++i) {
      if (points[i].x != points[i + 1].x || points[i].y != points[i + 1].y) moved = true;
      line.segment(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
    }
    if (!moved) line.point(points[0].x, points[0].y);
    mark(*r, line.changed());
    return;
  }
  if (wide_pen(*r, points, n)) {
    WideLine line(*r);
    // The whole length matters only where dashes run along it.
    if (line.dashed()) {
      double total = 0.0;
      for (int i = 0; i + 1 < n; ++i) {
        total += std::hypot(static_cast<double>(points[i + 1].x) - points[i].x,
                            static_cast<double>(points[i + 1].y) - points[i].y);
      }
      line.set_total(total);
    }
    int first = 0;
    while (points[first].x == points[first + 1].x && points[first].y == points[first + 1].y) {
      ++first;
    }
    int last = n - 2;
    while (points[last].x == points[last + 1].x && points[last].y == points[last + 1].y) --last;
    for (int i = first; i <= last; ++i) line.segment(points[i], points[i + 1], i == first, i == last);
    mark(*r, line.changed());
    return;
  }
  Paint p(*r);
  if (!p.ok()) return;
  std::vector<QPointF> pts(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) pts[static_cast<std::size_t>(i)] = QPointF(points[i].x, points[i].y);
  if (n == 1) pts.push_back(pts.front());
  stroke_polyline(*r, *p, pts.data(), static_cast<int>(pts.size()));
  mark(*r, bounds_of(pts.data(), static_cast<int>(pts.size()), pen_grow(*r)));
}

void canvas_lines(Canvas c, const Point* ends, int n) {
  CanvasRecord* r = find_pixels(c);
  if (r == nullptr || ends == nullptr || n < 1 || r->pen.none) return;
  if (!thin_pen(*r)) {
    for (int i = 0; i < n; ++i) canvas_polyline(c, ends + 2 * i, 2);
    return;
  }
  // One writer for all of them; each line starts its dashes afresh.
  ThinLine line(*r, pixel_writer(*r, r->image()));
  for (int i = 0; i < n; ++i) {
    const Point a = ends[2 * i];
    const Point b = ends[2 * i + 1];
    line.restart();
    if (a.x != b.x || a.y != b.y) {
      line.segment(a.x, a.y, b.x, b.y);
    } else {
      line.point(a.x, a.y);
    }
  }
  mark(*r, line.changed());
}

namespace {

void painter_polygon(CanvasRecord& r, const Point* points, int n) {
  Paint p(r);
  if (!p.ok()) return;
  std::vector<QPointF> pts(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) pts[static_cast<std::size_t>(i)] = QPointF(points[i].x, points[i].y);
  const QRect changed = bounds_of(pts.data(), n, pen_grow(r));
  fill_polygon(r, *p, std::move(pts));
  mark(r, changed);
}

void painter_ellipse(CanvasRecord& r, const Rect& bounds, bool filled) {
  const double rx = (static_cast<double>(bounds.width) - 1.0) / 2.0;
  const double ry = (static_cast<double>(bounds.height) - 1.0) / 2.0;
  draw_arc(r, bounds.x + rx, bounds.y + ry, rx, ry, 0.0, 360.0, 2, filled);
}

// Where a stamp may be set: the image within the clip.
QRect stamp_area(CanvasRecord& r) {
  QRect area = image_rect(r);
  if (r.clip) area = area.intersected(r.clip_rect);
  return area;
}

// The painter's drawing of a stamp's shape with its origin moved to `origin`.
void draw_shape(CanvasRecord& r, const StampShape& shape, Point origin) {
  if (shape.ellipse) {
    painter_ellipse(r, Rect{origin.x, origin.y, shape.width, shape.height}, shape.filled);
    return;
  }
  std::array<Point, kStampCorners> moved{};
  for (int i = 0; i < shape.count; ++i) {
    moved[static_cast<std::size_t>(i)] =
        Point{shape.points[i].x - shape.points[0].x + origin.x, shape.points[i].y - shape.points[0].y + origin.y};
  }
  painter_polygon(r, moved.data(), shape.count);
}

}  // namespace

void canvas_polygon(Canvas c, const Point* points, int n) {
  CanvasRecord* r = find_pixels(c);
  if (r == nullptr || points == nullptr || n < 2) return;
  if (n >= 3 && n <= kStampCorners) {
    StampShape shape;
    shape.count = n;
    shape.points = points;
    if (detail::stamp_shape(*r, shape, points[0], stamp_area(*r), draw_shape)) {
      // Only a window's canvas keeps what changed (a memory canvas has nothing to show).
      if (r->client != Handle::none) {
        std::array<QPointF, kStampCorners> pts;
        for (int i = 0; i < n; ++i) pts[static_cast<std::size_t>(i)] = QPointF(points[i].x, points[i].y);
        mark(*r, bounds_of(pts.data(), n, pen_grow(*r)));
      }
      return;
    }
  }
  painter_polygon(*r, points, n);
}

void canvas_fill_rect(Canvas c, const Rect& rect, int colour) {
  CanvasRecord* r = find(c);
  if (r == nullptr || rect.width <= 0 || rect.height <= 0) return;
  if (r->surface != nullptr && fill_keeps_unmade(*r->surface, opaque_pixel(colour))) return;
  const QRect area = QRect(rect.x, rect.y, rect.width, rect.height).intersected(image_rect(*r));
  if (area.isEmpty()) return;
  Paint p(*r);
  if (!p.ok()) return;
  p->save();
  p->setClipping(false);
  p->setCompositionMode(QPainter::CompositionMode_Source);
  p->fillRect(area, colour_of(colour));
  p->restore();
  mark(*r, area);
}

void canvas_rect(Canvas c, const Rect& rect) {
  CanvasRecord* r = find_pixels(c);
  if (r == nullptr || rect.width <= 0 || rect.height <= 0 || r->brush_kind == 0) return;
  // Only the part on the image matters; the rest is cut before the painter sees it.
  const QRect area = QRect(rect.x, rect.y, rect.width, rect.height).intersected(image_rect(*r));
  if (area.isEmpty()) return;
  Paint p(*r);
  if (!p.ok()) return;
  p->fillRect(area, p->brush());
  mark(*r, area);
}

void canvas_ellipse(Canvas c, const Rect& bounds, bool filled) {
  CanvasRecord* r = find_pixels(c);
  if (r == nullptr || bounds.width <= 0 || bounds.height <= 0) return;
  StampShape shape;
  shape.ellipse = true;
  shape.filled = filled;
  shape.width = bounds.width;
  shape.height = bounds.height;
  if (detail::stamp_shape(*r, shape, Point{bounds.x, bounds.y}, stamp_area(*r), draw_shape)) {
    if (r->client == Handle::none) return;
    const double rx = (static_cast<double>(bounds.width) - 1.0) / 2.0;
    const double ry = (static_cast<double>(bounds.height) - 1.0) / 2.0;
    const QPointF corners[2] = {QPointF(bounds.x, bounds.y), QPointF(bounds.x + 2 * rx, bounds.y + 2 * ry)};
    mark(*r, bounds_of(corners, 2, pen_grow(*r)));
    return;
  }
  painter_ellipse(*r, bounds, filled);
}

void canvas_arc(Canvas c, double cx, double cy, double rx, double ry, double start, double sweep,
                int kind, bool filled) {
  CanvasRecord* r = find_pixels(c);
  if (r == nullptr) return;
  draw_arc(*r, cx, cy, rx, ry, start, sweep, kind, filled);
}

void canvas_set_pixel(Canvas c, int x, int y, int colour) {
  canvas_put_row(c, x, y, &colour, 1);
}

int canvas_pixel(Canvas c, int x, int y) {
  int colour = -1;
  canvas_get_row(c, x, y, &colour, 1);
  return colour;
}

void canvas_put_row(Canvas c, int x, int y, const int* colours, int n) {
  CanvasRecord* r = find_pixels(c);
  if (r == nullptr || colours == nullptr || n < 1) return;
  const QRect img = image_rect(*r);
  if (y < 0 || y >= img.height()) return;
  const long long first = std::max<long long>(x, 0);
  const long long last = std::min<long long>(static_cast<long long>(x) + n - 1, img.width() - 1);
  if (first > last) return;
  QImage& image = r->image();
  const double dpr = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
  if (dpr == 1.0) {
    // Straight into the pixels: the painter (if open) paints on the same buffer.
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (long long i = first; i <= last; ++i) row[i] = opaque_pixel(colours[i - x]);
  } else {
    Paint p(*r);
    if (!p.ok()) return;
    p->save();
    p->setClipping(false);
    p->setCompositionMode(QPainter::CompositionMode_Source);
    for (long long i = first; i <= last; ++i) {
      p->fillRect(QRect(static_cast<int>(i), y, 1, 1), colour_of(colours[i - x]));
    }
    p->restore();
  }
  mark(*r, QRect(static_cast<int>(first), y, static_cast<int>(last - first + 1), 1));
}

void canvas_get_row(Canvas c, int x, int y, int* colours, int n) {
  if (colours == nullptr || n < 1) return;
  std::fill(colours, colours + n, -1);
  CanvasRecord* r = find_pixels(c);
  if (r == nullptr) return;
  const QImage& image = r->image();
  const double dpr = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
  const int py = static_cast<int>(std::floor(y * dpr));
  if (y < 0 || py >= image.height()) return;
  const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(py));
  for (int i = 0; i < n; ++i) {
    const long long xi = static_cast<long long>(x) + i;
    if (xi < 0) continue;
    const long long px = static_cast<long long>(std::floor(static_cast<double>(xi) * dpr));
    if (px >= image.width()) break;
    const QRgb v = row[px];
    colours[i] = qRed(v) + 256 * qGreen(v) + 65536 * qBlue(v);
  }
}

void canvas_blit(Canvas dst, const Rect& dst_rect, Canvas src, const Rect& src_rect, bool smooth) {
  CanvasRecord* d = find_pixels(dst);
  CanvasRecord* s = find_pixels(src);
  if (d == nullptr || s == nullptr || dst_rect.width <= 0 || dst_rect.height <= 0 ||
      src_rect.width <= 0 || src_rect.height <= 0) {
    return;
  }
  // A copy of the source keeps a blit within one image (or onto an image being painted)
  // from reading what it writes.
  const QImage source = s->image().copy(QRect(src_rect.x, src_rect.y, src_rect.width,
                                              src_rect.height));
  if (source.isNull()) return;
  Paint p(*d);
  if (!p.ok()) return;
  p->save();
  p->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
  p->drawImage(QRect(dst_rect.x, dst_rect.y, dst_rect.width, dst_rect.height), source);
  p->restore();
  mark(*d, QRect(dst_rect.x, dst_rect.y, dst_rect.width, dst_rect.height));
}

namespace {

// Replaces a memory canvas's image; the painter ends first and reopens on the next call.
bool replace_image(CanvasRecord& r, QImage fresh) {
  if (fresh.isNull() || r.surface != nullptr) return false;
  end_painter(r);
  r.own = std::move(fresh);
  return true;
}

}  // namespace

bool canvas_rotate(Canvas c, int degrees) {
  CanvasRecord* r = find_pixels(c);
  if (r == nullptr || r->surface != nullptr) return false;
  const QImage& src = r->own;
  const int w = src.width();
  const int h = src.height();
  const bool turn = degrees == 90 || degrees == 270;
  if (!turn && degrees != 180) return false;
  QImage out(turn ? h : w, turn ? w : h, QImage::Format_RGB32);
  if (out.isNull()) return false;
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      int nx = 0;
      int ny = 0;
      if (degrees == 90) {
        nx = y;
        ny = w - 1 - x;
      } else if (degrees == 180) {
        nx = w - 1 - x;
        ny = h - 1 - y;
      } else {
        nx = h - 1 - y;
        ny = x;
      }
      reinterpret_cast<QRgb*>(out.scanLine(ny))[nx] = row[x];
    }
  }
  return replace_image(*r, std::move(out));
}

bool canvas_mirror(Canvas c, int axis) {
  CanvasRecord* r = find_pixels(c);
  if (r == nullptr || r->surface != nullptr || (axis != 1 && axis != 2)) return false;
  return replace_image(*r, r->own.mirrored(axis == 1, axis == 2));
}

}  // namespace platform

// ---- text ---------------------------------------------------------------------------------

namespace platform {
namespace {

constexpr std::string_view kSample = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz9 ";

// A font's average character width, against which a width asked for is measured: the advances
// of the lower-case letters and the space weighted by how often each occurs in English text (in
// thousandths), as font tables define the average. The figures' fixed coordinates were laid out
// for fonts made this way; the plain mean of the sample is about a third wider for a
// proportional face, and a font stretched to it drew every label narrower than its place. The
// letters are measured as the font shows them: the Symbol family's are the Greek ones, whose
// average in the serif face is about a twelfth above the Latin letters'.
constexpr std::array<std::pair<char, int>, 27> kAverageWeights{{
    {'a', 64}, {'b', 14}, {'c', 27}, {'d', 35}, {'e', 100}, {'f', 20}, {'g', 14}, {'h', 42}, {'i', 63},
    {'j', 3},  {'k', 6},  {'l', 35}, {'m', 20}, {'n', 56},  {'o', 56}, {'p', 17}, {'q', 4},  {'r', 49},
    {'s', 56}, {'t', 71}, {'u', 31}, {'v', 10}, {'w', 18},  {'x', 3},  {'y', 18}, {'z', 2},  {' ', 166}}};

QString text_of(const TextFont& f, std::string_view bytes) { return detail::text_qstring(f, bytes); }

double average_char_width(const TextFont& f, const QFontMetricsF& fm) {
  double sum = 0.0;
  for (const auto& [ch, weight] : kAverageWeights) {
    sum += weight * fm.horizontalAdvance(text_of(f, std::string_view(&ch, 1)));
  }
  return sum / 1000.0;
}

QFont base_font(const TextFont& f) {
  const char* menu_class = f.family == 101 ? "QMenu" : (f.family == 102 ? "QStatusBar" : "QMessageBox");
  if (f.family >= 101 && f.family <= 103) return QApplication::font(menu_class);
  QFont font(QString::fromStdString(font_face_name(f.family, f.face)));
  font.setStyleStrategy(QFont::NoFontMerging);
  return font;
}

// Text by its bytes, found by a view of them.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The font with its stretch along the baseline, kept for the last fonts asked for.
struct MadeFont {
  TextFont spec;
  QFont font;
  double stretch = 1.0;
  TextFontCell cell;
  bool made = false;
  std::uint64_t used = 0;  // when last asked for
  // Advances of the texts measured in this font: a chart measures and draws the same labels
  // again at every redraw, and shaping them is most of a label's cost.
  std::unordered_map<std::string, double, TextHash, std::equal_to<>> advances;
  // The texts drawn in this font, shaped once in the painter's font and resolution they were
  // drawn at: the painter would shape a label again at every draw.
  struct Shaped {
    int dpi = 0;
    QFont font;
    std::unique_ptr<QTextLayout> layout;
  };
  std::unordered_map<std::string, Shaped, TextHash, std::equal_to<>> shaped;
};

// The text's advance in the font, unstretched, as the font's metrics give it.
double advance_of(MadeFont& m, std::string_view bytes) {
  const auto it = m.advances.find(bytes);
  if (it != m.advances.end()) return it->second;
  const double advance = QFontMetricsF(m.font).horizontalAdvance(text_of(m.spec, bytes));
  constexpr std::size_t kAdvancesKept = 4096;
  if (m.advances.size() >= kAdvancesKept) m.advances.clear();
  m.advances.emplace(std::string(bytes), advance);
  return advance;
}

// The text laid out on one line in the painter's font (which holds the device's resolution), as
// the painter lays it out to draw it; null for a text whose controls (tabs, line breaks) a
// one-line layout would place otherwise.
QTextLine shaped_line(MadeFont& m, std::string_view bytes, const QString& text, QPainter& p) {
  if (std::any_of(text.cbegin(), text.cend(), [](QChar ch) { return ch.unicode() < 0x20; })) return {};
  const int dpi = p.device() != nullptr ? p.device()->logicalDpiY() : 0;
  auto it = m.shaped.find(bytes);
  if (it == m.shaped.end() || it->second.dpi != dpi || it->second.font != p.font()) {
    constexpr std::size_t kShapedKept = 512;
    if (it == m.shaped.end() && m.shaped.size() >= kShapedKept) m.shaped.clear();
    if (it == m.shaped.end()) it = m.shaped.emplace(std::string(bytes), MadeFont::Shaped{}).first;
    auto layout = std::make_unique<QTextLayout>(text, p.font());
    QTextOption option;
    option.setTextDirection(p.layoutDirection());
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    (void)layout->createLine();
    layout->endLayout();
    it->second = MadeFont::Shaped{dpi, p.font(), std::move(layout)};
  }
  const QTextLayout& layout = *it->second.layout;
  return layout.lineCount() == 1 ? layout.lineAt(0) : QTextLine();
}

MadeFont& made_font(const TextFont& spec) {
  // A few fonts alternate in most drawings (labels, titles, axis numbers): each keeps its cell.
  // Text fitted to a box tries several sizes before it draws in one, so the font unused longest
  // makes way, not the drawn ones.
  static std::array<MadeFont, 16> fonts;
  static std::uint64_t clock = 0;
  ++clock;
  for (MadeFont& f : fonts) {
    if (f.made && f.spec == spec) {
      f.used = clock;
      return f;
    }
  }
  MadeFont& cache = *std::min_element(fonts.begin(), fonts.end(),
                                      [](const MadeFont& a, const MadeFont& b) { return a.used < b.used; });
  cache.used = clock;
  cache.spec = spec;
  cache.advances.clear();
  cache.shaped.clear();
  QFont font = base_font(spec);
  const bool desktop = spec.family >= 101 && spec.family <= 103;
  if (!desktop) font.setPixelSize(std::clamp(spec.height, 1, kTextPixelsMax));
  font.setWeight(spec.bold ? QFont::Bold : QFont::Normal);
  font.setItalic(spec.italic);
  font.setUnderline(spec.underline);
  font.setKerning(false);
  const QFontMetricsF fm(font);
  // A font at its own width keeps the sample's mean as its cell width; one stretched to a width
  // asked for has that width as its average, and reports it.
  double cell_width = fm.horizontalAdvance(QString::fromLatin1(kSample.data(), kSample.size())) / 54.0;
  cache.stretch = 1.0;
  if (const double average = average_char_width(spec, fm); !desktop && spec.width > 0 && average > 0.0) {
    cache.stretch = std::clamp(std::min(spec.width, kTextPixelsMax) / average, 0.01, 100.0);
    cell_width = average;
  }
  cache.font = font;
  cache.cell.height = static_cast<int>(std::lround(fm.height()));
  cache.cell.ascent = static_cast<int>(std::lround(fm.ascent()));
  cache.cell.sample_width = static_cast<int>(std::lround(cell_width * 54.0 * cache.stretch));
  cache.cell.face = detail::to_latin1(QFontInfo(font).family());
  cache.made = true;
  return cache;
}

}  // namespace

namespace detail {
QFont text_qfont(const TextFont& font, double& stretch) {
  const MadeFont& m = made_font(font);
  stretch = m.stretch;
  return m.font;
}
}  // namespace detail

std::string font_face_name(int family, std::string_view face) {
  const auto named = [](std::string_view name) -> const char* {
    const QString n = detail::from_latin1(name).trimmed();
    const auto is = [&](const char* s) { return n.compare(QLatin1String(s), Qt::CaseInsensitive) == 0; };
    if (is("Arial") || is("Tahoma")) return "Liberation Sans";
    if (is("Times New Roman") || is("Georgia")) return "Liberation Serif";
    if (is("Courier New") || is("Lucida Console")) return "Liberation Mono";
    if (is("Symbol")) return "Liberation Serif";
    return nullptr;
  };
  const char* chosen = nullptr;
  switch (family) {
    case 0: chosen = named(face); break;
    case 1:
    case 5: chosen = "Liberation Mono"; break;
    case 2:
    case 6: chosen = "Liberation Sans"; break;
    case 3:
    case 7: chosen = "Liberation Serif"; break;
    // The Symbol family's text reaches the painter as Unicode Greek and signs, which the serif
    // face holds.
    case 4: chosen = "Liberation Serif"; break;
    default: break;
  }
  if (chosen == nullptr) return "DejaVu Sans";
  // A face fontconfig does not resolve to itself is not there: the fallback face.
  if (QGuiApplication::instance() != nullptr &&
      QFontInfo(QFont(QString::fromLatin1(chosen))).family() != QLatin1String(chosen)) {
    return "DejaVu Sans";
  }
  return chosen;
}

TextFontCell text_font_cell(const TextFont& font) {
  if (QGuiApplication::instance() == nullptr) return {};
  return made_font(font).cell;
}

double text_width(const TextFont& font, std::string_view bytes) {
  if (QGuiApplication::instance() == nullptr) return 0.0;
  MadeFont& m = made_font(font);
  return advance_of(m, bytes) * m.stretch;
}

void canvas_text(Canvas c, const TextFont& font, double x, double y, double angle,
                 std::string_view bytes, int align, int colour, int background) {
  CanvasRecord* r = find_pixels(c);
  if (r == nullptr || bytes.empty() || !std::isfinite(x) || !std::isfinite(y) ||
      !std::isfinite(angle) || !within_reach(x) || !within_reach(y)) {
    return;
  }
  MadeFont& m = made_font(font);
  const QString text = text_of(font, bytes);
  const QFontMetricsF fm(m.font);
  const double width = advance_of(m, bytes);
  const double offset = align == 1 ? -width / 2.0 : (align == 2 ? -width : 0.0);
  Paint p(*r);
  if (!p.ok()) return;
  p->save();
  p->setRenderHint(QPainter::Antialiasing, r->rop == 0);
  p->setRenderHint(QPainter::TextAntialiasing, r->rop == 0);
  p->translate(x, y);
  p->rotate(-angle);
  p->scale(m.stretch, 1.0);
  const QRectF box(offset, -fm.ascent(), width, fm.height());
  if (background >= 0) p->fillRect(box, colour_of(background));
  p->setFont(m.font);
  p->setPen(colour_of(colour));
  if (const QTextLine line = shaped_line(m, bytes, text, *p); line.isValid()) {
    line.draw(&*p, QPointF(offset, -line.ascent()));
  } else {
    p->drawText(QPointF(offset, 0.0), text);
  }
  const QRect changed = p->transform().mapRect(box).toAlignedRect().adjusted(-2, -2, 2, 2);
  p->restore();
  mark(*r, changed);
}

}  // namespace platform
