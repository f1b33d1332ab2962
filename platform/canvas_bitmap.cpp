// The registry of picture resources and the copy of a bitmap resource into a canvas.

#include "platform/canvas_bitmap.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <map>
#include <utility>

namespace platform {
namespace {

// The key pairs the type with the number, so one number can exist under several types. The
// function-local static is built on first call, so registering during static initialisation works
// too.
std::map<std::pair<int, int>, std::vector<std::uint8_t>>& resources() {
  static std::map<std::pair<int, int>, std::vector<std::uint8_t>> table;
  return table;
}

// Wraps without copying, so the source bytes must outlive the result.
QByteArray bytes_of(std::span<const std::uint8_t> bytes) {
  return QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                 static_cast<qsizetype>(bytes.size()));
}

}  // namespace

// An entry already held under the same key is replaced, which invalidates spans handed out for it.
void register_resource(ResourceType type, int number, std::vector<std::uint8_t> bytes) {
  resources()[{static_cast<int>(type), number}] = std::move(bytes);
}

void unregister_resource(ResourceType type, int number) {
  resources().erase({static_cast<int>(type), number});
}

// The span views the table's own storage. A missing entry and one registered with no bytes both
// come back empty.
std::span<const std::uint8_t> resource_bytes(ResourceType type, int number) {
  const auto it = resources().find({static_cast<int>(type), number});
  if (it == resources().end()) return {};
  return it->second;
}

// On false, width and height keep their old values.
bool resource_bitmap_size(int number, int& width, int& height) {
  const std::span<const std::uint8_t> bytes = resource_bytes(ResourceType::bitmap, number);
  if (bytes.empty()) return false;
  QByteArray data = bytes_of(bytes);
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  if (!size.isValid() || size.isEmpty()) return false;
  width = size.width();
  height = size.height();
  return true;
}

// Returns 0 on success, 1 when there are no bytes, and 2 for a dead canvas, a size below 1 or
// undecodable data.
int canvas_load_resource_bitmap(Canvas c, int number, int width, int height) {
  const std::span<const std::uint8_t> bytes = resource_bytes(ResourceType::bitmap, number);
  if (bytes.empty()) return 1;
  if (!canvas_live(c) || width < 1 || height < 1) return 2;
  QImage picture;
  if (!picture.loadFromData(bytes_of(bytes))) return 2;
  // The row loop reads pixels as QRgb, which needs this 32-bit layout.
  picture = picture.convertToFormat(QImage::Format_RGB32);
  if (picture.isNull()) return 2;
  const Point size = canvas_size(c);
  // Crops, never scales: width 100, picture 64 and canvas 48 give 48.
  const int w = std::min({width, picture.width(), size.x});
  const int h = std::min({height, picture.height(), size.y});
  std::vector<int> row(static_cast<std::size_t>(std::max(w, 0)));
  for (int y = 0; y < h; ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    // Red goes in the low byte: red 1, green 2, blue 3 gives 1 + 512 + 196608 = 197121.
    for (int x = 0; x < w; ++x) row[static_cast<std::size_t>(x)] = qRed(in[x]) + 256 * qGreen(in[x]) + 65536 * qBlue(in[x]);
    canvas_put_row(c, 0, y, row.data(), w);
  }
  return 0;
}

}  // namespace platform
