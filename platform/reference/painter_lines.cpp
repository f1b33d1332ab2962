// QPainter drawing the lines of a frame with its own rasteriser, for bench_graphics_draw.
#include "painter_lines.h"

#include <QColor>
#include <QImage>
#include <QLine>
#include <QPainter>
#include <QPen>
#include <QPoint>

namespace platform::reference {

struct PainterLines::Image {
  QImage image;
  std::vector<QPoint> polyline;
  std::vector<QLine> lines;
};

namespace {
QColor colour_of(int c) { return QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff); }
}  // namespace

PainterLines::PainterLines(int width, int height)
    : image_(std::make_unique<Image>(Image{QImage(width, height, QImage::Format_RGB32), {}, {}})) {}

PainterLines::~PainterLines() = default;

void PainterLines::draw(const std::vector<Point>& polyline, int polyline_colour,
                        const std::vector<std::array<Point, 2>>& lines, int lines_colour) {
  // The points in Qt's form once: the canvas is handed its points as they are, too.
  Image& im = *image_;
  if (im.polyline.size() != polyline.size()) {
    im.polyline.clear();
    for (const Point& p : polyline) im.polyline.emplace_back(p.x, p.y);
  }
  if (im.lines.size() != lines.size()) {
    im.lines.clear();
    for (const auto& l : lines) im.lines.emplace_back(l[0].x, l[0].y, l[1].x, l[1].y);
  }
  im.image.fill(Qt::white);
  QPainter p(&im.image);
  if (im.polyline.size() >= 2) {
    p.setPen(QPen(colour_of(polyline_colour), 1));
    p.drawPolyline(im.polyline.data(), static_cast<int>(im.polyline.size()));
  }
  if (!im.lines.empty()) {
    p.setPen(QPen(colour_of(lines_colour), 1));
    p.drawLines(im.lines.data(), static_cast<int>(im.lines.size()));
  }
}

}  // namespace platform::reference
