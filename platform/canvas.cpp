// Canvases over images for the graphics layer.

#include "platform/canvas.h"

#include <QPainter>

#include <cstdint>
#include <map>
#include <memory>

#include "canvas_image.h"
#include "internal.h"

namespace platform {
namespace {

struct CanvasData {
  QImage image;
  std::unique_ptr<QPainter> painter;
  bool begun = false;
  int raster = 0;
};

std::map<std::uint64_t, CanvasData>& canvases() {
  static std::map<std::uint64_t, CanvasData> table;
  return table;
}
std::uint64_t& last_id() {
  static std::uint64_t id = 0;
  return id;
}

CanvasData* find(Canvas c) {
  auto it = canvases().find(static_cast<std::uint64_t>(c));
  return it == canvases().end() ? nullptr : &it->second;
}

QPainter::CompositionMode composition(int raster) {
  switch (raster) {
    case 1: return QPainter::RasterOp_SourceOrDestination;
    case 2: return QPainter::RasterOp_SourceAndDestination;
    case 3: return QPainter::RasterOp_SourceXorDestination;
    default: return QPainter::CompositionMode_SourceOver;
  }
}

QPainter* painter_of(CanvasData& d) {
  if (!d.begun) return nullptr;
  if (!d.painter) {
    d.painter = std::make_unique<QPainter>(&d.image);
    d.painter->setCompositionMode(composition(d.raster));
  }
  return d.painter.get();
}

}  // namespace

namespace detail {
QImage* canvas_owned_image(Canvas c) {
  CanvasData* d = find(c);
  return d != nullptr ? &d->image : nullptr;
}
}  // namespace detail

Canvas client_canvas(Handle) { return Canvas::none; }

Canvas canvas_create(int width, int height, int colour) {
  if (width < 1 || height < 1) return Canvas::none;
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) return Canvas::none;
  image.fill(detail::to_qcolor(colour));
  const auto id = ++last_id();
  canvases()[id].image = std::move(image);
  return static_cast<Canvas>(id);
}

void canvas_destroy(Canvas c) {
  if (CanvasData* d = find(c)) {
    d->painter.reset();
    canvases().erase(static_cast<std::uint64_t>(c));
  }
}

bool canvas_live(Canvas c) { return find(c) != nullptr; }

Point canvas_size(Canvas c) {
  CanvasData* d = find(c);
  return d != nullptr ? Point{d->image.width(), d->image.height()} : Point{};
}

void canvas_begin(Canvas c) {
  if (CanvasData* d = find(c)) d->begun = true;
}
void canvas_end(Canvas c) {
  if (CanvasData* d = find(c)) {
    d->painter.reset();
    d->begun = false;
  }
}
bool canvas_painting(Canvas c) {
  CanvasData* d = find(c);
  return d != nullptr && d->begun;
}

void canvas_set_pen(Canvas, const PenSpec&) {}
void canvas_set_brush(Canvas, int) {}
void canvas_set_raster_op(Canvas c, int mode) {
  if (CanvasData* d = find(c)) {
    d->raster = mode;
    if (d->painter) d->painter->setCompositionMode(composition(mode));
  }
}
void canvas_set_clip(Canvas, const Rect&) {}
void canvas_clear_clip(Canvas) {}
void canvas_line(Canvas c, int x1, int y1, int x2, int y2) {
  CanvasData* d = find(c);
  if (d == nullptr) return;
  if (QPainter* p = painter_of(*d)) p->drawLine(x1, y1, x2, y2);
}
void canvas_polyline(Canvas, const Point*, int) {}
void canvas_polygon(Canvas, const Point*, int) {}
void canvas_fill_rect(Canvas c, const Rect& r, int colour) {
  CanvasData* d = find(c);
  if (d == nullptr) return;
  if (QPainter* p = painter_of(*d)) p->fillRect(QRect(r.x, r.y, r.width, r.height), detail::to_qcolor(colour));
}
void canvas_ellipse(Canvas, const Rect&, bool) {}
void canvas_arc(Canvas, const Rect&, double, double, int, bool) {}
void canvas_set_pixel(Canvas c, int x, int y, int colour) {
  CanvasData* d = find(c);
  if (d == nullptr || x < 0 || y < 0 || x >= d->image.width() || y >= d->image.height()) return;
  d->image.setPixelColor(x, y, detail::to_qcolor(colour));
}
int canvas_pixel(Canvas c, int x, int y) {
  CanvasData* d = find(c);
  if (d == nullptr || x < 0 || y < 0 || x >= d->image.width() || y >= d->image.height()) return -1;
  return detail::from_qcolor(d->image.pixelColor(x, y));
}

void canvas_blit(Canvas dst, const Rect& dst_rect, Canvas src, const Rect& src_rect, bool smooth) {
  CanvasData* d = find(dst);
  CanvasData* s = find(src);
  if (d == nullptr || s == nullptr) return;
  const QImage source = s->image.copy(QRect(src_rect.x, src_rect.y, src_rect.width, src_rect.height));
  const QRect target(dst_rect.x, dst_rect.y, dst_rect.width, dst_rect.height);
  auto draw = [&](QPainter& p) {
    p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    p.setCompositionMode(d->raster == 0 ? QPainter::CompositionMode_Source : composition(d->raster));
    p.drawImage(target, source);
    p.setCompositionMode(composition(d->raster));
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  };
  if (QPainter* open = painter_of(*d)) {
    draw(*open);
  } else {
    QPainter temporary(&d->image);
    draw(temporary);
  }
}

void canvas_changed(Canvas, const Rect&) {}

}  // namespace platform
