// Pixel-level work on memory canvases: pixel arrays, plain fills, turning and mirroring the
// image; and the registry of picture resources.

#include "platform/canvas_bitmap.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#include "canvas_image.h"

namespace platform {
namespace {

QRgb to_rgb(int colour) {
  return qRgb(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff);
}
int from_rgb(QRgb value) { return qRed(value) + 256 * qGreen(value) + 65536 * qBlue(value); }

// The part of r inside a width x height image, as [x0, x1) x [y0, y1); empty when r misses.
struct Span {
  std::int64_t x0, x1, y0, y1;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
};
Span clipped(const Rect& r, int width, int height) {
  const std::int64_t left = r.x, top = r.y;
  return Span{std::max<std::int64_t>(left, 0),
              std::min<std::int64_t>(left + r.width, width),
              std::max<std::int64_t>(top, 0),
              std::min<std::int64_t>(top + r.height, height)};
}

// Pixel count of a pixel-array rectangle, 0 when it is empty.
std::int64_t array_size(const Rect& r) {
  if (r.width < 1 || r.height < 1) return 0;
  return std::int64_t{r.width} * r.height;
}

// Writable pixels of the image: RGB32 rows of 32-bit values.
QRgb* row(QImage& image, std::int64_t y) {
  return reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
}
const QRgb* const_row(const QImage& image, std::int64_t y) {
  return reinterpret_cast<const QRgb*>(image.constScanLine(static_cast<int>(y)));
}

// Puts a finished image in place of the canvas's image; the painter goes first, since it
// draws into the pixels being replaced.
void replace_image(Canvas c, QImage& target, QImage&& image) {
  canvas_end(c);
  target = std::move(image);
}

std::map<std::pair<int, int>, std::vector<std::uint8_t>>& resources() {
  static std::map<std::pair<int, int>, std::vector<std::uint8_t>> table;
  return table;
}

QImage resource_image(int number) {
  const std::span<const std::uint8_t> bytes = resource_bytes(ResourceType::bitmap, number);
  if (bytes.empty()) return {};
  QImage image;
  image.loadFromData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  if (image.isNull()) return {};
  return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

bool canvas_put_pixels(Canvas c, const Rect& r, std::span<const int> pixels) {
  QImage* image = detail::canvas_owned_image(c);
  const std::int64_t n = array_size(r);
  if (image == nullptr || n == 0 || static_cast<std::int64_t>(pixels.size()) < n) return false;
  const Span s = clipped(r, image->width(), image->height());
  for (std::int64_t y = s.y0; y < s.y1; ++y) {
    QRgb* out = row(*image, y);
    const int* in = pixels.data() + (y - r.y) * r.width;
    for (std::int64_t x = s.x0; x < s.x1; ++x) out[x] = to_rgb(in[x - r.x]);
  }
  return true;
}

bool canvas_get_pixels(Canvas c, const Rect& r, std::span<int> pixels) {
  const QImage* image = detail::canvas_owned_image(c);
  const std::int64_t n = array_size(r);
  if (image == nullptr || n == 0 || static_cast<std::int64_t>(pixels.size()) < n) return false;
  std::fill(pixels.begin(), pixels.begin() + n, 0);
  const Span s = clipped(r, image->width(), image->height());
  for (std::int64_t y = s.y0; y < s.y1; ++y) {
    const QRgb* in = const_row(*image, y);
    int* out = pixels.data() + (y - r.y) * r.width;
    for (std::int64_t x = s.x0; x < s.x1; ++x) out[x - r.x] = from_rgb(in[x]);
  }
  return true;
}

bool canvas_fill_pixels(Canvas c, const Rect& r, int colour) {
  QImage* image = detail::canvas_owned_image(c);
  if (image == nullptr) return false;
  const Span s = clipped(r, image->width(), image->height());
  const QRgb value = to_rgb(colour);
  for (std::int64_t y = s.y0; y < s.y1; ++y) std::fill(row(*image, y) + s.x0, row(*image, y) + s.x1, value);
  return true;
}

bool canvas_rotate(Canvas c, int degrees) {
  QImage* image = detail::canvas_owned_image(c);
  if (image == nullptr || (degrees != 90 && degrees != 180 && degrees != 270)) return false;
  const int w = image->width();
  const int h = image->height();
  QImage turned = degrees == 180 ? QImage(w, h, QImage::Format_RGB32)
                                 : QImage(h, w, QImage::Format_RGB32);
  if (turned.isNull()) return false;
  // Source pixel (x, y) goes to (y, w-1-x), (w-1-x, h-1-y) or (h-1-y, x): a turn
  // counter-clockwise by the angle.
  for (int y = 0; y < h; ++y) {
    const QRgb* in = const_row(*image, y);
    for (int x = 0; x < w; ++x) {
      switch (degrees) {
        case 90: row(turned, w - 1 - x)[y] = in[x]; break;
        case 180: row(turned, h - 1 - y)[w - 1 - x] = in[x]; break;
        default: row(turned, x)[h - 1 - y] = in[x]; break;
      }
    }
  }
  replace_image(c, *image, std::move(turned));
  return true;
}

bool canvas_mirror(Canvas c, int axis) {
  QImage* image = detail::canvas_owned_image(c);
  if (image == nullptr || (axis != 1 && axis != 2)) return false;
  const int w = image->width();
  const int h = image->height();
  // In place: an open painter keeps drawing into the same pixels.
  if (axis == 1) {
    for (int y = 0; y < h; ++y) std::reverse(row(*image, y), row(*image, y) + w);
  } else {
    for (int y = 0; y < h / 2; ++y) std::swap_ranges(row(*image, y), row(*image, y) + w, row(*image, h - 1 - y));
  }
  return true;
}

void register_resource(ResourceType type, int number, std::vector<std::uint8_t> bytes) {
  resources()[{static_cast<int>(type), number}] = std::move(bytes);
}

void unregister_resource(ResourceType type, int number) {
  resources().erase({static_cast<int>(type), number});
}

std::span<const std::uint8_t> resource_bytes(ResourceType type, int number) {
  const auto it = resources().find({static_cast<int>(type), number});
  if (it == resources().end()) return {};
  return it->second;
}

bool resource_bitmap_size(int number, int& width, int& height) {
  const std::span<const std::uint8_t> bytes = resource_bytes(ResourceType::bitmap, number);
  if (bytes.empty()) return false;
  QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                            static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  if (!size.isValid()) return false;
  width = size.width();
  height = size.height();
  return true;
}

int canvas_load_resource_bitmap(Canvas c, int number, int width, int height) {
  if (resource_bytes(ResourceType::bitmap, number).empty()) return 1;
  QImage* image = detail::canvas_owned_image(c);
  if (image == nullptr || width < 1 || height < 1) return 2;
  const QImage picture = resource_image(number);
  if (picture.isNull()) return 2;
  const int w = std::min({width, picture.width(), image->width()});
  const int h = std::min({height, picture.height(), image->height()});
  for (int y = 0; y < h; ++y) std::copy_n(const_row(picture, y), w, row(*image, y));
  return 0;
}

}  // namespace platform
