// The image decoder's device-independent bitmaps (BMP files, icon and cursor images, with their
// run-length codes) and PCX files.

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "hardcopy/image_decode.h"
#include "services/errors.h"

namespace hardcopy {

namespace {

constexpr int kShort = services::status::kReadWriteFailed;
constexpr int kUnsupported = services::status::kImageFormatUnsupported;
constexpr std::uint32_t kTransparent = 0xFF000000U;

bool read_exactly(int unit, std::span<std::uint8_t> out) {
  int got = 0;
  ImageSourceRead(unit, out, static_cast<int>(out.size()), got);
  return got == static_cast<int>(out.size());
}

std::int32_t rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return r + 256 * g + 65536 * b; }

// One stored row of bits per pixel into the pixels of an image row.
void dib_row(const ImageDecoder& d, const std::uint8_t* row, int bits, int compression, bool icon,
             std::span<std::int32_t> out) {
  const std::size_t w = out.size();
  const bool alpha = icon && (d.flag & 1) != 0;
  for (std::size_t x = 0; x < w; ++x) {
    switch (bits) {
      case 1: out[x] = d.palette[(row[x / 8] >> (7 - x % 8)) & 1U]; break;
      case 4: out[x] = d.palette[(row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 15U]; break;
      case 8: out[x] = d.palette[row[x]]; break;
      case 16: {
        const unsigned v = row[2 * x] | (static_cast<unsigned>(row[2 * x + 1]) << 8);
        if (compression == 3) {
          out[x] = static_cast<std::int32_t>(((v >> 11) & 31U) * 8 + 256 * (((v >> 5) & 63U) * 4) + 65536 * ((v & 31U) * 8));
        } else {
          out[x] = static_cast<std::int32_t>(((v >> 10) & 31U) * 8 + 256 * (((v >> 5) & 31U) * 8) + 65536 * ((v & 31U) * 8));
        }
        break;
      }
      case 24: out[x] = rgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]); break;
      case 32: {
        std::uint32_t p = static_cast<std::uint32_t>(rgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]));
        if (alpha) p |= static_cast<std::uint32_t>(255 - row[4 * x + 3]) << 24;
        out[x] = static_cast<std::int32_t>(p);
        break;
      }
      default: break;
    }
  }
}

// Run-length codes from the bottom row up; nothing is stored outside the picture, and nothing
// at all when only the codes' outcome is wanted (stored false).
void dib_runs(ImageDecoder& d, int bits, std::int64_t width, std::int64_t height, bool stored, int& status,
              std::int64_t& consumed) {
  ImageSourceBytes in(d.unit, d.buffer);
  std::int64_t x = 0;
  std::int64_t y = height - 1;  // image row, from the top
  auto store = [&](std::int64_t column, int index) {
    if (stored && column >= 0 && column < width && y >= 0 && y < height) {
      d.image[static_cast<std::size_t>(y * width + column)] = d.palette[static_cast<std::size_t>(index)];
    }
  };
  for (;;) {
    std::uint8_t count = 0;
    std::uint8_t value = 0;
    if (!in.next(count) || !in.next(value)) {
      status = kShort;
      break;
    }
    if (count > 0) {
      for (int k = 0; k < count; ++k) store(x + k, bits == 8 ? value : (k % 2 == 0 ? value >> 4 : value & 15));
      x += count;
    } else if (value == 0) {
      --y;
      x = 0;
    } else if (value == 1) {
      break;
    } else if (value == 2) {
      std::uint8_t dx = 0;
      std::uint8_t dy = 0;
      if (!in.next(dx) || !in.next(dy)) {
        status = kShort;
        break;
      }
      x += dx;
      y -= dy;
    } else {
      const int bytes = bits == 8 ? value : (value + 1) / 2;
      std::uint8_t b = 0;
      for (int k = 0; k < bytes + bytes % 2 && status == 0; ++k) {
        if (!in.next(b)) {
          status = kShort;
          break;
        }
        if (bits == 8) {
          if (k < value) store(x + k, b);
        } else {
          if (2 * k < value) store(x + 2 * k, b >> 4);
          if (2 * k + 1 < value) store(x + 2 * k + 1, b & 15);
        }
      }
      if (status != 0) break;
      x += value;
    }
  }
  consumed = in.consumed();
}

}  // namespace

void DibDecode(ImageDecoder& d, int& status) {
  const ImageInfo& info = d.info;
  const bool file = info[1] == 1;
  const std::int64_t h = info[13];
  const int bits = info[6];
  const std::int64_t width = info[2];
  const std::int64_t height = info[3];
  const int entrySize = h == 12 ? 3 : 4;
  std::int64_t entries = 0;
  int compression = 0;
  std::int64_t paletteStart = 0;
  bool topDown = false;
  if (file) {
    entries = (static_cast<std::int64_t>(info[14]) - h - 14) / entrySize;
    compression = info[7];
    paletteStart = 14 + h;
    topDown = info[15] < 0;
  } else {
    entries = info[4];
    compression = info[12];
    paletteStart = static_cast<std::int64_t>(info[14]) + h;
  }
  if (compression == 5) {
    PngDecodeAt(d, info[14], status);
    return;
  }
  std::int64_t pixelStart = file ? info[14] : paletteStart;
  if (bits <= 8) {
    const std::int64_t paletteBytes = std::max<std::int64_t>(0, file ? info[14] - h - 14 : entries * entrySize);
    if (!file) pixelStart = paletteStart + paletteBytes;
    // The first 256 entries are kept; the rest are passed over.
    const std::int64_t kept = std::min<std::int64_t>(paletteBytes / entrySize, 256);
    std::vector<std::uint8_t> stored(static_cast<std::size_t>(kept * entrySize));
    if (!ImageSourceSeekTo(d.unit, paletteStart) || !read_exactly(d.unit, stored)) {
      status = kShort;
      return;
    }
    for (std::int64_t i = 0; i < kept; ++i) {
      const std::uint8_t* e = stored.data() + i * entrySize;
      d.palette[static_cast<std::size_t>(i)] = rgb(e[2], e[1], e[0]);
    }
  }
  if (!image_wanted(d)) return;
  if (!image_size_fits(width, height, image_room(d))) {
    status = kUnsupported;
    return;
  }
  if (!ImageSourceSeekTo(d.unit, pixelStart)) {
    status = kShort;
    return;
  }
  // Plain rows, the two run-length codes and 16-bit 5-6-5 fields have readers; any other
  // compression (JPEG data, bit fields over palette rows, unknown values) is not read as runs.
  if (compression < 0 || compression > 3 || (compression == 3 && (bits == 4 || bits == 8))) {
    status = kUnsupported;
    return;
  }
  const bool runs = (bits == 4 || bits == 8) && compression != 0;
  const bool known = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
  const auto w = static_cast<std::size_t>(width);
  std::int64_t rowsEnd = pixelStart;
  // A picture of its own is made only for data that fill it: the rows must all be there,
  // and the run codes must end well (tried once without storing).
  if (runs) {
    std::int64_t consumed = 0;
    if (d.grown != nullptr) {
      dib_runs(d, bits, width, height, false, status, consumed);
      if (status != 0) return;
      if (!ImageSourceSeekTo(d.unit, pixelStart)) {
        status = kShort;
        return;
      }
      if (image_reach(d, w * static_cast<std::size_t>(height)).empty()) {
        status = kUnsupported;
        return;
      }
    }
    dib_runs(d, bits, width, height, true, status, consumed);
    rowsEnd += consumed;
  } else if (known) {
    const std::int64_t stride = (width * bits + 31) / 32 * 4;
    if (d.grown != nullptr) {
      if (ImageSourceLength(d.unit) < pixelStart + stride * height) {
        status = kShort;
        return;
      }
      if (image_reach(d, w * static_cast<std::size_t>(height)).empty()) {
        status = kUnsupported;
        return;
      }
    }
    std::vector<std::uint8_t> row(static_cast<std::size_t>(stride));
    for (std::int64_t r = 0; r < height; ++r) {
      if (!read_exactly(d.unit, row)) {
        status = kShort;
        return;
      }
      const std::int64_t y = topDown ? r : height - 1 - r;
      dib_row(d, row.data(), bits, compression, !file, d.image.subspan(static_cast<std::size_t>(y) * w, w));
    }
    rowsEnd += stride * height;
  } else {
    // A bit count no row layout exists for: refused, not a blank picture of the header's size.
    status = kUnsupported;
    return;
  }
  if (file || (d.flag & 1) == 0 || bits > 24 || status != 0) return;
  // The icon's mask rows follow its pixels, bottom row first.
  if (!ImageSourceSeekTo(d.unit, rowsEnd)) {
    status = kShort;
    return;
  }
  const std::int64_t stride = (width + 31) / 32 * 4;
  std::vector<std::uint8_t> row(static_cast<std::size_t>(stride));
  for (std::int64_t r = 0; r < height; ++r) {
    if (!read_exactly(d.unit, row)) {
      status = kShort;
      return;
    }
    const std::int64_t y = height - 1 - r;
    for (std::size_t x = 0; x < w; ++x) {
      if (((row[x / 8] >> (7 - x % 8)) & 1U) != 0) {
        auto& p = d.image[static_cast<std::size_t>(y) * w + x];
        p = static_cast<std::int32_t>(static_cast<std::uint32_t>(p) | kTransparent);
      }
    }
  }
}

void PcxDecode(ImageDecoder& d, int& status) {
  std::array<std::uint8_t, 128> header{};
  if (!ImageSourceSeekTo(d.unit, 0) || !read_exactly(d.unit, header)) {
    status = kShort;
    return;
  }
  const int lineBytes = header[66] | (header[67] << 8);
  const int bits = d.info[6];
  if (bits == 1) {
    d.palette[0] = 0;
    d.palette[1] = 0xFFFFFF;
  } else if (bits == 4) {
    for (std::size_t i = 0; i < 16; ++i) d.palette[i] = rgb(header[16 + 3 * i], header[17 + 3 * i], header[18 + 3 * i]);
  } else if (bits == 8) {
    const std::int64_t length = ImageSourceLength(d.unit);
    std::array<std::uint8_t, 769> tail{};
    if (length < 769 || !ImageSourceSeekTo(d.unit, length - 769) || !read_exactly(d.unit, tail) || tail[0] != 12) {
      services::ErrorReport(kShort, d.routine);
      status = kShort;
      return;
    }
    for (std::size_t i = 0; i < 256; ++i) d.palette[i] = rgb(tail[1 + 3 * i], tail[2 + 3 * i], tail[3 + 3 * i]);
    if (!ImageSourceSeekTo(d.unit, 128)) {
      status = kShort;
      return;
    }
  }
  if (!image_wanted(d)) return;
  const std::int64_t width = d.info[2];
  const std::int64_t height = d.info[3];
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) {
    status = kUnsupported;
    return;
  }
  if (!image_size_fits(width, height, image_room(d))) {
    status = kUnsupported;
    return;
  }
  const auto w = static_cast<std::size_t>(width);
  ImageSourceBytes in(d.unit, d.buffer);
  const std::size_t planeBytes = (w + 7) / 8;
  // Each plane line is as long as the header says, padding included (writers pad beyond the
  // minimum, and an odd length that holds the width is read as it stands); a value below the
  // minimum keeps the minimum: a line shorter than the width would build the whole declared
  // picture from no data.
  const auto stated = static_cast<std::size_t>(lineBytes);
  const std::size_t lineLength = std::max(stated, bits == 8 || bits == 24 ? w : planeBytes);
  const int planes = bits == 24 ? 3 : (bits == 4 ? 4 : 1);
  std::vector<std::uint8_t> line(lineLength);
  for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
    const std::span<std::int32_t> all = image_reach(d, (y + 1) * w);
    if (all.size() < (y + 1) * w) {
      status = kUnsupported;
      return;
    }
    const std::span<std::int32_t> out = all.subspan(y * w, w);
    if (bits == 1 || bits == 4) std::fill(out.begin(), out.end(), 0);
    for (int p = 0; p < planes; ++p) {
      if (!PcxRunRead(in, line)) {
        status = kShort;
        return;
      }
      for (std::size_t x = 0; x < w; ++x) {
        switch (bits) {
          case 8: out[x] = d.palette[line[x]]; break;
          case 24:
            out[x] = p == 0 ? line[x] : out[x] + (line[x] << (8 * p));
            break;
          case 4:
            if (((line[x / 8] >> (7 - x % 8)) & 1U) != 0) out[x] += 1 << p;
            break;
          default:
            if (((line[x / 8] >> (7 - x % 8)) & 1U) != 0) out[x] = 0xFFFFFF;
            break;
        }
      }
    }
    if (bits == 4) {
      for (auto& v : out) v = d.palette[static_cast<std::size_t>(v & 15)];
    }
  }
}

}  // namespace hardcopy
