#pragma once
// The record behind a canvas handle (canvas.cpp), shared with the stamps of small shapes.

#include <QImage>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "internal.h"
#include "platform/canvas.h"

namespace platform::detail {

struct CanvasRecord {
  std::uint64_t id = 0;
  Handle client = Handle::none;  // window canvases: the client whose surface this is
  Surface* surface = nullptr;    // window canvases: the widget's surface
  QImage own;                    // memory canvases
  std::unique_ptr<QPainter> painter;
  bool begun = false;
  PenSpec pen;
  int brush_kind = 0;  // 0 none, 1 solid, 2 checks
  int brush_colour = 0;
  int brush_other = 0;
  int rop = 0;
  bool clip = false;
  QRect clip_rect;
  // What of the pen, brush, raster op and clip above the open painter does not hold yet: it
  // takes them when it next draws (most drawing sets pixels without it).
  unsigned painter_stale = 0;
  QRect dirty;
  bool flush_posted = false;

  // A window's image is made when first drawn on or read (until then the surface is its
  // background all over): the const form is for calls that have had the image already.
  QImage& image() { return surface != nullptr ? surface_image(*surface) : own; }
  const QImage& image() const { return surface != nullptr ? surface->image : own; }
  // Whether the surface has no image yet, so that it is its background all over.
  bool unmade() const { return surface != nullptr && surface->image.isNull(); }
};

enum PainterStale : unsigned { kStalePen = 1, kStaleBrush = 2, kStaleRop = 4, kStaleClip = 8 };

inline int pen_width(const PenSpec& p) { return std::max(1, p.width); }
// How far beyond its points a drawing with the canvas's pen may set pixels.
inline int pen_grow(const CanvasRecord& r) { return r.pen.none ? 1 : pen_width(r.pen) + 2; }

}  // namespace platform::detail
