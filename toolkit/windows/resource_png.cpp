// The plain resource image read without the platform's image readers: 8-bit RGB or RGBA, not
// interlaced, nothing but its header, data and end chunks, every CRC right. The readers cost
// more to find and set up than such a picture costs to read (about 0.1 ms an image and 2 ms
// for the first, against some microseconds here); whatever else a file holds, they read.

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "hardcopy/png_blocks.h"
#include "services/resource_parse.h"
#include "windows/resources.h"

namespace windows {
namespace {

constexpr std::size_t kSignatureLength = 8;
// Larger pictures are left to the readers: no resource comes near.
constexpr std::uint32_t kLargestSide = 4096;

// The chunks in order, each with its CRC checked.
class Chunks {
 public:
  explicit Chunks(std::span<const std::uint8_t> bytes) : bytes_(bytes), at_(kSignatureLength) {}
  // False at the end of the bytes or on a chunk that does not fit or whose CRC is wrong.
  bool next(const std::uint8_t*& type, std::span<const std::uint8_t>& data) {
    if (bytes_.size() - at_ < 12) return false;
    const std::uint32_t length = hardcopy::BigEndian32Get(bytes_.data() + at_);
    if (length > bytes_.size() - at_ - 12) return false;
    const std::span<const std::uint8_t> typed = bytes_.subspan(at_ + 4, std::size_t{length} + 4);
    if (hardcopy::Crc32(typed, static_cast<int>(typed.size())) !=
        hardcopy::BigEndian32Get(typed.data() + typed.size())) {
      return false;
    }
    type = typed.data();
    data = typed.subspan(4);
    at_ += std::size_t{length} + 12;
    return true;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_;
};

}  // namespace

std::optional<ResourceImage> resource_png_decode(std::span<const std::uint8_t> bytes) {
  // The signature and the header chunk's kind and size; then the header, its CRC checked.
  const std::optional<services::PngSize> size = services::png_size(bytes);
  if (!size.has_value()) return std::nullopt;
  Chunks chunks(bytes);
  const std::uint8_t* type = nullptr;
  std::span<const std::uint8_t> data;
  if (!chunks.next(type, data)) return std::nullopt;
  const auto width = static_cast<std::uint32_t>(size->width);
  const auto height = static_cast<std::uint32_t>(size->height);
  const int depth = data[8];
  const int colour_type = data[9];
  if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide || depth != 8 ||
      (colour_type != 2 && colour_type != 6) || data[10] != 0 || data[11] != 0 || data[12] != 0) {
    return std::nullopt;
  }
  // The data chunks, then the end.
  std::vector<std::uint8_t> compressed;
  bool ended = false;
  while (!ended && chunks.next(type, data)) {
    if (hardcopy::PngChunkTypeIs(type, "IDAT") != 0) {
      compressed.insert(compressed.end(), data.begin(), data.end());
    } else if (hardcopy::PngChunkTypeIs(type, "IEND") != 0 && data.empty()) {
      ended = true;
    } else {
      return std::nullopt;
    }
  }
  if (!ended || compressed.empty()) return std::nullopt;

  const int channels = colour_type == 6 ? 4 : 3;
  const std::size_t row_length = 1 + std::size_t{width} * static_cast<std::size_t>(channels);
  const std::size_t expected = row_length * height;
  // One byte of room beyond the rows: data that inflates to more than them is not plain.
  std::vector<std::uint8_t> rows(expected + 1);
  uLongf produced = static_cast<uLongf>(rows.size());
  if (::uncompress(rows.data(), &produced, compressed.data(), static_cast<uLong>(compressed.size())) != Z_OK ||
      produced != expected) {
    return std::nullopt;
  }
  rows.pop_back();
  for (std::size_t r = 0; r < height; ++r) {
    if (rows[r * row_length] > 4) return std::nullopt;
  }
  hardcopy::PngUnfilter(rows, static_cast<int>(row_length), static_cast<int>(height), channels);

  ResourceImage image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.argb.resize(std::size_t{width} * height);
  std::uint32_t* out = image.argb.data();
  for (std::size_t r = 0; r < height; ++r) {
    const std::uint8_t* p = rows.data() + r * row_length + 1;
    for (std::uint32_t x = 0; x < width; ++x, p += channels) {
      const std::uint32_t alpha = channels == 4 ? p[3] : 0xffu;
      *out++ = alpha << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
    }
  }
  return image;
}

}  // namespace windows
