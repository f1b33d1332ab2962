// Resource images decoded with Qt's image readers.

#include "platform/image_decode.h"

#include <QByteArray>
#include <QImage>
#include <cstring>

namespace platform {

bool decode_image(std::span<const std::uint8_t> bytes, int& width, int& height,
                  std::vector<std::uint32_t>& argb) {
  width = 0;
  height = 0;
  argb.clear();
  try {
    const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<qsizetype>(bytes.size()));
    QImage image;
    if (!image.loadFromData(data)) return false;
    image = image.convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) return false;
    width = image.width();
    height = image.height();
    argb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
      std::memcpy(argb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width),
                  image.constScanLine(y), static_cast<std::size_t>(width) * sizeof(std::uint32_t));
    }
    return true;
  } catch (...) {
    width = 0;
    height = 0;
    argb.clear();
    return false;
  }
}

}  // namespace platform
