#include "hardcopy/image_decode.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

#include "hardcopy/jpeg_access.h"
#include "hardcopy/png_blocks.h"
#include "codec_state.h"
#include "services/errors.h"
#include "services/file_io.h"

namespace hardcopy {

namespace {

using detail::MemorySource;

MemorySource& memory_source() { return detail::codec_state().memory; }

constexpr int kTrueColour = 16777216;
constexpr std::int32_t kWhite = 0xFFFFFF;

// Moves the source on by count bytes.
void source_skip(int unit, std::int64_t count) {
  if (unit == kMemorySource) {
    memory_source().position += count;
    return;
  }
  while (count > 0) {
    int step = static_cast<int>(std::min<std::int64_t>(count, std::numeric_limits<int>::max()));
    count -= step;
    services::IFileSeek(unit, step, services::kSeekCurrent);
  }
}

// Reads a chunk's data and CRC (n + 4 bytes) into the decoder's buffer, as much as it holds,
// and passes over the rest. False when the source ends first.
bool chunk_read(ImageDecoder& d, std::int64_t n, std::int64_t& kept) {
  const std::int64_t total = n + 4;
  kept = std::min<std::int64_t>(total, kDecodeBufferSize);
  int got = 0;
  ImageSourceRead(d.unit, d.buffer, static_cast<int>(kept), got);
  if (got < kept) return false;
  if (total > kept) {
    source_skip(d.unit, total - kept - 1);
    std::uint8_t last = 0;
    ImageSourceRead(d.unit, std::span<std::uint8_t>(&last, 1), 1, got);
    if (got < 1) return false;
  }
  return true;
}

// The layout of one filtered row: its length with the filter byte, and the bytes per pixel
// the filters step by; false for a combination the decoder has no layout for.
struct RowLayout {
  std::int64_t length = 0;
  int bytesPerPixel = 1;
  int depth = 8;        // palette images: bits per index
  int sampleSize = 1;   // truecolour: bytes per sample
  int pixelSize = 3;
};

bool row_layout(int colourType, int bitDepth, int colours, std::int64_t width, RowLayout& l) {
  if (colourType == 3) {
    switch (colours) {
      case 2: l.depth = 1; break;
      case 4: l.depth = 2; break;
      case 16: l.depth = 4; break;
      case 256: l.depth = 8; break;
      default: return false;
    }
    const int perByte = 8 / l.depth;
    l.length = (width + perByte - 1) / perByte + 1;
    l.bytesPerPixel = 1;
    return true;
  }
  if (colours != kTrueColour || (bitDepth != 8 && bitDepth != 16)) return false;
  l.sampleSize = bitDepth / 8;
  l.pixelSize = (colourType == 2 ? 3 : 4) * l.sampleSize;
  l.length = static_cast<std::int64_t>(l.pixelSize) * width + 1;
  l.bytesPerPixel = l.pixelSize;
  return true;
}

// The collected image data inflated one filtered row at a time, each row grown as its bytes
// arrive, so that rows the data never reach cost nothing. The outcome is what zlib's
// whole-buffer uncompress into rows x length bytes would answer.
class RowInflater {
 public:
  RowInflater(std::span<const std::uint8_t> data, std::size_t rowLength) : left_(data.size()), length_(rowLength) {
    z_.next_in = const_cast<Bytef*>(data.data());
    result_ = inflateInit(&z_);
    open_ = result_ == Z_OK;
  }
  ~RowInflater() {
    if (open_) inflateEnd(&z_);
  }
  RowInflater(const RowInflater&) = delete;
  RowInflater& operator=(const RowInflater&) = delete;

  // The next row; false when the data end first (result() 0) or fail (result() zlib's code).
  bool next(std::vector<std::uint8_t>& row) {
    row.clear();
    if (!open_ || ended_) return false;
    while (row.size() < length_) {
      const std::size_t at = row.size();
      const std::size_t piece = std::min<std::size_t>(length_ - at, kPiece);
      row.resize(at + piece);
      z_.next_out = row.data() + at;
      z_.avail_out = static_cast<uInt>(piece);
      feed();
      const int r = inflate(&z_, Z_NO_FLUSH);
      row.resize(at + piece - z_.avail_out);
      if (r == Z_STREAM_END) {
        ended_ = true;
        return row.size() == length_;
      }
      if (r != Z_OK) {
        // Room was left for the output, so a stall is data that stop short.
        result_ = r == Z_BUF_ERROR || r == Z_NEED_DICT ? Z_DATA_ERROR : r;
        return false;
      }
    }
    return true;
  }
  // After the last row: 0 when the data end there, else zlib's code for data left over.
  int finish() {
    if (!open_ || ended_ || result_ != Z_OK) return result_;
    std::uint8_t none = 0;
    int r = Z_OK;
    do {
      z_.next_out = &none;
      z_.avail_out = 0;
      feed();
      r = inflate(&z_, Z_NO_FLUSH);
    } while (r == Z_OK);
    result_ = r == Z_STREAM_END ? Z_OK : (r == Z_NEED_DICT ? Z_DATA_ERROR : r);
    return result_;
  }
  [[nodiscard]] int result() const { return result_; }

 private:
  static constexpr std::size_t kPiece = std::size_t{1} << 16;
  void feed() {
    if (z_.avail_in > 0 || left_ == 0) return;
    const std::size_t n = std::min<std::size_t>(left_, std::numeric_limits<uInt>::max());
    z_.avail_in = static_cast<uInt>(n);
    left_ -= n;
  }
  z_stream z_{};
  std::size_t left_;
  std::size_t length_;
  int result_ = Z_OK;
  bool open_ = false;
  bool ended_ = false;
};

}  // namespace

ImageInfo image_info_blank() {
  ImageInfo info;
  info.fill(-1);
  return info;
}

void ImageMemorySourceSet(std::span<const std::uint8_t> data, int count) {
  MemorySource& m = memory_source();
  const std::size_t n = count <= 0 ? 0 : std::min(static_cast<std::size_t>(count), data.size());
  m.bytes.assign(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(n));
  m.position = 1;
}

void ImageMemorySourceRelease() {
  MemorySource& m = memory_source();
  m.bytes.clear();
  m.bytes.shrink_to_fit();
  m.position = 1;
}

void ImageSourceSeek(int unit, int& position, int mode) {
  if (unit != kMemorySource) {
    services::IFileSeek(unit, position, mode);
    return;
  }
  MemorySource& m = memory_source();
  const std::int64_t length = static_cast<std::int64_t>(m.bytes.size());
  switch (mode) {
    case 0: m.position = static_cast<std::int64_t>(position) + 1; break;
    case 1: m.position += position; break;
    case 2: m.position = length - position; break;
    default: break;
  }
}

void ImageSourceRead(int unit, std::span<std::uint8_t> buffer, int count, int& got) {
  got = 0;
  const std::int64_t wanted = std::min<std::int64_t>(std::max(count, 0), static_cast<std::int64_t>(buffer.size()));
  if (wanted == 0) return;
  if (unit != kMemorySource) {
    services::IFileReadChar(unit, services::TextRef(reinterpret_cast<char*>(buffer.data()), static_cast<std::size_t>(wanted)),
                            static_cast<int>(wanted), got);
    got = std::clamp(got, 0, static_cast<int>(wanted));
    return;
  }
  MemorySource& m = memory_source();
  const std::int64_t length = static_cast<std::int64_t>(m.bytes.size());
  if (m.position < 1 || m.position > length) return;
  const std::int64_t n = std::min(wanted, length - m.position + 1);
  std::copy_n(m.bytes.begin() + (m.position - 1), n, buffer.begin());
  m.position += n;
  got = static_cast<int>(n);
}

std::int64_t ImageSourceLength(int unit) {
  if (unit == kMemorySource) return static_cast<std::int64_t>(memory_source().bytes.size());
  int here = 0;
  services::IFileSeek(unit, here, services::kSeekCurrent);
  int end = 0;
  services::IFileSeek(unit, end, services::kSeekEnd);
  if (here >= 0) services::IFileSeek(unit, here, services::kSeekStart);
  return std::max(end, 0);
}

bool ImageSourceSeekTo(int unit, std::int64_t offset) {
  if (offset < 0 || offset > std::numeric_limits<int>::max()) return false;
  int position = static_cast<int>(offset);
  ImageSourceSeek(unit, position, 0);
  return position >= 0;
}

bool ImageSourceBytes::next(std::uint8_t& byte) {
  if (at_ == end_) {
    int got = 0;
    ImageSourceRead(unit_, buffer_, static_cast<int>(buffer_.size()), got);
    if (got <= 0) return false;
    at_ = 0;
    end_ = static_cast<std::size_t>(got);
  }
  byte = buffer_[at_++];
  ++consumed_;
  return true;
}

bool PcxRunRead(ImageSourceBytes& in, std::span<std::uint8_t> line) {
  std::size_t x = 0;
  while (x < line.size()) {
    std::uint8_t b = 0;
    if (!in.next(b)) return false;
    if (b < 192) {
      line[x++] = b;
      continue;
    }
    std::uint8_t value = 0;
    if (!in.next(value)) return false;
    const std::size_t n = std::min<std::size_t>(b & 63U, line.size() - x);
    std::fill_n(line.begin() + static_cast<std::ptrdiff_t>(x), n, value);
    x += n;
  }
  return true;
}

bool image_size_fits(std::int64_t width, std::int64_t height, std::size_t room) {
  return width >= 1 && height >= 1 && width <= kMaxImagePixels && height <= kMaxImagePixels &&
         width * height <= kMaxImagePixels && width * height <= static_cast<std::int64_t>(room);
}

void PngDecode(ImageDecoder& decoder, int& status) { PngDecodeAt(decoder, 0, status); }

void PngDecodeAt(ImageDecoder& d, std::int64_t offset, int& status) {
  status = 0;
  int position = static_cast<int>(std::clamp<std::int64_t>(offset, 0, std::numeric_limits<int>::max()));
  ImageSourceSeek(d.unit, position, 0);
  std::array<std::uint8_t, 33> head{};
  int got = 0;
  ImageSourceRead(d.unit, head, 33, got);
  if (got < 33) {
    status = services::status::kReadWriteFailed;
    return;
  }
  const int colourType = head[25];
  if ((colourType != 2 && colourType != 3 && colourType != 6) || head[27] != 0 || head[28] != 0) {
    status = services::status::kImageFormatUnsupported;
    return;
  }
  const bool alpha = colourType == 6 && (d.flag & 1) != 0;
  const bool withImage = image_wanted(d);
  const std::int64_t width = std::max(d.info[2], 0);
  const std::int64_t height = std::max(d.info[3], 0);
  RowLayout layout;
  // The image data grow chunk by chunk up to the most that rows of this size can deflate to,
  // so that a well-compressed picture holds (and clears) no more than its own bytes.
  std::vector<std::uint8_t> compressed;
  std::int64_t compressedLimit = 0;
  std::int64_t collected = 0;
  if (withImage) {
    if (width < 1 || height < 1 || width * height > static_cast<std::int64_t>(image_room(d)) ||
        !row_layout(colourType, head[24], d.info[4], width, layout)) {
      status = services::status::kImageFormatUnsupported;
      return;
    }
    const std::int64_t raw = layout.length * height;
    compressedLimit = raw + raw / 1000 + 22;
  }
  std::array<std::uint32_t, 256> transparency{};
  int covered = -1;  // highest palette index with a transparency entry

  for (;;) {
    std::array<std::uint8_t, 8> chunk{};
    ImageSourceRead(d.unit, chunk, 8, got);
    if (got < 8) {
      status = services::status::kReadWriteFailed;
      return;
    }
    std::uint32_t length = 0;
    BigEndian32Read(chunk.data(), length);
    const std::int64_t n = length;
    const std::uint8_t* type = chunk.data() + 4;
    std::int64_t kept = 0;
    if (PngChunkTypeIs(type, "IDAT") != 0) {
      if (!withImage) {
        source_skip(d.unit, n + 4);
        continue;
      }
      if (collected + n > compressedLimit) {
        services::ErrorReport(services::status::kReadWriteFailed, d.routine);
        status = services::status::kReadWriteFailed;
        return;
      }
      // Grown by what is read, a piece at a time: a length the file does not hold costs
      // no more than the file.
      for (std::int64_t left = n; left > 0;) {
        const std::int64_t piece = std::min<std::int64_t>(left, kDecodeBufferSize);
        compressed.resize(static_cast<std::size_t>(collected + piece));
        ImageSourceRead(d.unit, std::span<std::uint8_t>(compressed).subspan(static_cast<std::size_t>(collected)),
                        static_cast<int>(piece), got);
        if (got < piece) {
          status = services::status::kReadWriteFailed;
          return;
        }
        collected += piece;
        left -= piece;
      }
      std::array<std::uint8_t, 4> crc{};
      ImageSourceRead(d.unit, crc, 4, got);
      if (got < 4) {
        status = services::status::kReadWriteFailed;
        return;
      }
    } else if (PngChunkTypeIs(type, "PLTE") != 0) {
      if (!chunk_read(d, n, kept)) {
        status = services::status::kReadWriteFailed;
        return;
      }
      const std::int64_t entries = std::min<std::int64_t>({n / 3, 256, (kept - 4) / 3});
      for (std::int64_t i = 0; i < entries; ++i) {
        const std::uint8_t* rgb = d.buffer.data() + 3 * i;
        d.palette[static_cast<std::size_t>(i)] = rgb[0] + 256 * rgb[1] + 65536 * rgb[2];
      }
      if (!withImage) return;
    } else if (PngChunkTypeIs(type, "tRNS") != 0) {
      if (!chunk_read(d, n, kept)) {
        status = services::status::kReadWriteFailed;
        return;
      }
      if (colourType == 3 && withImage && (d.flag & 1) != 0) {
        const std::int64_t entries = std::min<std::int64_t>({n, 256, kept - 4});
        for (std::int64_t i = 0; i < entries; ++i) {
          transparency[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(255 - d.buffer[static_cast<std::size_t>(i)]) << 24;
        }
        covered = static_cast<int>(entries) - 1;
      }
    } else if (PngChunkTypeIs(type, "IEND") != 0) {
      break;
    } else if (!chunk_read(d, n, kept)) {
      status = services::status::kReadWriteFailed;
      return;
    }
  }
  if (!withImage) return;

  // Rows are inflated, unfiltered and converted one at a time. Data that end early convert
  // their complete rows and give 2; data that do not inflate are reported as WUnCompress
  // reports them, their complete rows converted and the rest left untouched.
  RowInflater inflater(std::span<const std::uint8_t>(compressed).first(static_cast<std::size_t>(collected)),
                       static_cast<std::size_t>(layout.length));
  std::vector<std::uint8_t> row;
  std::vector<std::uint8_t> above;
  const auto w = static_cast<std::size_t>(width);
  const auto convert = [&](std::size_t y, const std::uint8_t* bytes) {
    const std::span<std::int32_t> all = image_reach(d, (y + 1) * w);
    if (all.size() < (y + 1) * w) return false;
    const std::span<std::int32_t> out = all.subspan(y * w, w);
    for (std::size_t x = 0; x < w; ++x) {
      std::uint32_t pixel = 0;
      if (colourType == 3) {
        const std::size_t perByte = 8 / static_cast<std::size_t>(layout.depth);
        const int shift = 8 - layout.depth * (static_cast<int>(x % perByte) + 1);
        const int k = (bytes[x / perByte] >> shift) & ((1 << layout.depth) - 1);
        pixel = static_cast<std::uint32_t>(d.palette[static_cast<std::size_t>(k)]);
        if (k <= covered) pixel |= transparency[static_cast<std::size_t>(k)];
      } else {
        const std::uint8_t* p = bytes + x * static_cast<std::size_t>(layout.pixelSize);
        const int s = layout.sampleSize;
        pixel = static_cast<std::uint32_t>(p[0]) + 256U * p[s] + 65536U * p[2 * s];
        if (alpha) pixel |= static_cast<std::uint32_t>(255 - p[3 * s]) << 24;
      }
      out[x] = static_cast<std::int32_t>(pixel);
    }
    return true;
  };
  std::size_t y = 0;
  for (; y < static_cast<std::size_t>(height) && inflater.next(row); ++y) {
    PngUnfilterRow(row, above, layout.bytesPerPixel);
    if (!convert(y, row.data() + 1)) {
      status = services::status::kImageFormatUnsupported;
      return;
    }
    std::swap(row, above);
  }
  const int result = y == static_cast<std::size_t>(height) ? inflater.finish() : inflater.result();
  if (result == Z_OK) {
    if (y < static_cast<std::size_t>(height)) status = services::status::kReadWriteFailed;
    return;
  }
  // Rows the data never reached are left as the caller had them: converting rows of zeros
  // into them would cost the whole declared picture for a file that holds none of it.
  WUnCompressFailed(result);
}

bool image_wanted(const ImageDecoder& d) { return d.grown != nullptr || !d.image.empty(); }

std::size_t image_room(const ImageDecoder& d) {
  return d.grown != nullptr ? static_cast<std::size_t>(kMaxImagePixels) : d.image.size();
}

std::span<std::int32_t> image_reach(ImageDecoder& d, std::size_t count) {
  if (d.grown != nullptr && d.grown->size() < count) {
    if (count > d.ceiling) return {};
    // Doubling, but never past the whole picture or the ceiling.
    const auto whole = std::min(static_cast<std::size_t>(std::max(d.info[2], 0)) * static_cast<std::size_t>(std::max(d.info[3], 0)),
                                d.ceiling);
    if (count > d.grown->capacity()) d.grown->reserve(std::max(count, std::min(2 * d.grown->capacity(), whole)));
    d.grown->resize(count, kWhite);
    d.image = *d.grown;
  }
  return d.image;
}

namespace {

void decode(ImageDecoder& d, std::string_view name, int& status, std::span<std::int32_t> palette) {
  status = 0;
  d.mask = (d.flag & 1) != 0 ? 0xFF000000U : 0U;
  d.buffer.assign(kDecodeBufferSize, 0);
  switch (d.info[1]) {
    case 1:
    case 17:
    case 18:
      DibDecode(d, status);
      break;
    case 2:
      PcxDecode(d, status);
      break;
    case 15:
      PngDecode(d, status);
      break;
    case 19:
      if (image_wanted(d)) {
        int detail = 0;
        JpegReadImage(d.image, status, detail, name, d.grown, d.ceiling);
        if (status == services::status::kOpenFailed) services::error_detail_set(detail, 2);
        if (status == services::status::kJpegError) services::error_second_detail_set(detail);
      }
      break;
    default:
      break;
  }
  if (!palette.empty() && d.info[4] >= 1 && d.info[4] <= 256) {
    const std::size_t n = std::min(static_cast<std::size_t>(d.info[4]), palette.size());
    std::copy_n(d.palette.begin(), n, palette.begin());
  }
}

}  // namespace

void ImageDecode(int unit, const ImageInfo& info, std::string_view name, int flag, int& status,
                 std::span<std::int32_t> image, std::span<std::int32_t> palette,
                 std::string_view routine) {
  ImageDecoder d;
  d.unit = unit;
  d.info = info;
  d.flag = flag;
  d.image = image;
  d.routine = routine;
  decode(d, name, status, palette);
}

void ImageDecodeGrown(int unit, const ImageInfo& info, std::string_view name, int& status,
                      std::vector<std::int32_t>& picture, std::string_view routine, std::int64_t ceiling) {
  picture.clear();
  ImageDecoder d;
  d.unit = unit;
  d.info = info;
  d.grown = &picture;
  d.ceiling = static_cast<std::size_t>(std::clamp<std::int64_t>(ceiling, 0, kMaxImagePixels));
  d.routine = routine;
  decode(d, name, status, {});
}

void png_bitmap_pixels(int width, int height, int count, int& status,
                       std::span<const std::uint8_t> data, std::span<std::int32_t> pixels,
                       std::string_view routine) {
  ImageMemorySourceSet(data, count);
  ImageInfo info = image_info_blank();
  info[1] = 15;
  info[2] = width;
  info[3] = height;
  const std::size_t held = count <= 0 ? 0 : std::min(static_cast<std::size_t>(count), data.size());
  if (held > 25) {
    const int colourType = data[25];
    if (colourType == 2 || colourType == 6) {
      info[4] = kTrueColour;
      info[6] = 24;
    } else if (colourType == 3) {
      const int depth = data[24];
      info[4] = depth > 30 ? 0 : 1 << depth;
      info[6] = depth;
    }
  }
  ImageDecode(kMemorySource, info, {}, 0, status, pixels, {}, routine);
  ImageMemorySourceRelease();
}

}  // namespace hardcopy
