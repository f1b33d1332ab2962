#pragma once
// The image decoder: image data into 32-bit pixel arrays (red + 256 green + 65536 blue, rows
// from the top; the top byte 255 - alpha where transparency is asked for and present), read
// from a file unit or from the memory source.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace hardcopy {

// The file unit that names the memory source.
inline constexpr int kMemorySource = -1;
// Size of the decoders' read buffer.
inline constexpr int kDecodeBufferSize = 40000;
// The largest picture a decoder accepts: the memory bitmaps' 1 GiB of 32-bit pixels.
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{1} << 28;

// The image information record: entries 1-15 (entry 0 unused), -1 where the type defines none.
// 1 image type (15 PNG, 19 JPEG), 2 width, 3 height, 4 colours, 6 bits per pixel.
using ImageInfo = std::array<int, 16>;
[[nodiscard]] ImageInfo image_info_blank();

// The memory source: a copy of the first count bytes (none for a negative count), read from
// its first byte.
void ImageMemorySourceSet(std::span<const std::uint8_t> data, int count);
void ImageMemorySourceRelease();
// Mode 0 from the start, 1 from the current position, 2 from the end. A file unit answers its
// new position (from 0) in position; the memory source leaves it.
void ImageSourceSeek(int unit, int& position, int mode);
// got: the bytes copied, fewer than count at the end of the data (never past it).
void ImageSourceRead(int unit, std::span<std::uint8_t> buffer, int count, int& got);

// What one decoder call works with.
struct ImageDecoder {
  int unit = kMemorySource;
  ImageInfo info{};
  int flag = 0;                    // bit 0: transparency asked for
  std::uint32_t mask = 0;          // set on transparent pixels
  std::vector<std::uint8_t> buffer;  // kDecodeBufferSize bytes
  std::array<std::int32_t, 256> palette{};
  std::span<std::int32_t> image;   // empty: only the palette is wanted (unless grown is set)
  std::string_view routine;        // the public routine in progress, for reports
  // When set, the picture is this array, grown (white) only as far as the data reach, so
  // that a header declaring more than the file holds costs no more than the file.
  std::vector<std::int32_t>* grown = nullptr;
  // The most pixels a grown picture may reach: data that reach further are refused (27), as
  // a header declaring more than kMaxImagePixels is.
  std::size_t ceiling = static_cast<std::size_t>(kMaxImagePixels);
};

// Whether the decoder is asked for pixels at all, and how many it may hold.
[[nodiscard]] bool image_wanted(const ImageDecoder& decoder);
[[nodiscard]] std::size_t image_room(const ImageDecoder& decoder);
// The picture holding at least count pixels (a grown picture is enlarged to it); empty when
// a grown picture may not reach count (its ceiling), which the decoder refuses with 27.
std::span<std::int32_t> image_reach(ImageDecoder& decoder, std::size_t count);

// The source's length in bytes.
[[nodiscard]] std::int64_t ImageSourceLength(int unit);
// Positions the source at offset bytes from its start; false for an offset no source holds.
bool ImageSourceSeekTo(int unit, std::int64_t offset);

// The source read byte by byte through the decoder's buffer, refilled a block at a time.
class ImageSourceBytes {
 public:
  ImageSourceBytes(int unit, std::vector<std::uint8_t>& buffer) : unit_(unit), buffer_(buffer) {}
  // False when the source has no byte left.
  bool next(std::uint8_t& byte);
  // The bytes handed out so far.
  [[nodiscard]] std::int64_t consumed() const { return consumed_; }

 private:
  int unit_;
  std::vector<std::uint8_t>& buffer_;
  std::size_t at_ = 0;
  std::size_t end_ = 0;
  std::int64_t consumed_ = 0;
};

// One PCX plane line of line.size() bytes: a run header (two top bits set) repeats the next
// byte (its count in the low six bits); a run is cut at the end of the line. False when the
// source ends first.
bool PcxRunRead(ImageSourceBytes& in, std::span<std::uint8_t> line);

// A picture a decoder accepts: sides of at least 1, no more than kMaxImagePixels pixels, and
// no more than the caller's array holds.
[[nodiscard]] bool image_size_fits(std::int64_t width, std::int64_t height, std::size_t room);

// Decodes the source by info[1] into image (width x height of info) and its palette entries
// 1 to info[4] into palette (when not empty and info[4] is 1-256): BMP, icon and cursor
// images (1, 17, 18), PCX (2), PNG data (15) and JPEG files (19, by name); other types decode
// nothing. status: 0, 1, 2 (short or inconsistent data),
// 27 (variant not supported), 1120.
void ImageDecode(int unit, const ImageInfo& info, std::string_view name, int flag, int& status,
                 std::span<std::int32_t> image, std::span<std::int32_t> palette,
                 std::string_view routine);
// The same into a picture of its own, grown as the data reach it: when status is 0 it holds
// the rows the data gave (up to width x height), the caller pads the rest. Data reaching
// beyond ceiling pixels give 27.
void ImageDecodeGrown(int unit, const ImageInfo& info, std::string_view name, int& status,
                      std::vector<std::int32_t>& picture, std::string_view routine,
                      std::int64_t ceiling = kMaxImagePixels);

// Device-independent bitmaps (BMP files, icon and cursor images; PNG inside them) and PCX.
void DibDecode(ImageDecoder& decoder, int& status);
void PcxDecode(ImageDecoder& decoder, int& status);

// PNG data at the start of the source, or at offset bytes into it.
void PngDecode(ImageDecoder& decoder, int& status);
void PngDecodeAt(ImageDecoder& decoder, std::int64_t offset, int& status);

// The decoding half of loading PNG data into a memory bitmap of width x height: pixels (that
// many values) receive the image when status is 0.
void png_bitmap_pixels(int width, int height, int count, int& status,
                       std::span<const std::uint8_t> data, std::span<std::int32_t> pixels,
                       std::string_view routine);

// The memory source and the JPEG state back to their values at load, an open JPEG file closed
// (tests).
void codec_reset();

}  // namespace hardcopy
