#pragma once
// The pieces the PNG readers and writers share: the CRC-32 of chunks, chunk types, byte order,
// the reversal of row filters and the whole-buffer zlib bridges.
//
// Readers of a fixed number of bytes take a pointer to at least that many; the others read no
// more than their spans hold.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

namespace hardcopy {

// CRC-32 of the first n bytes (no more than the span holds); 0 for n of 0 or less.
[[nodiscard]] std::uint32_t Crc32(std::span<const std::uint8_t> bytes, int n);
// The CRC-32 of the bytes before (crc, 0 for none) followed by these bytes.
[[nodiscard]] std::uint32_t Crc32Continue(std::uint32_t crc, std::span<const std::uint8_t> bytes);
// The CRC-32 of the first n bytes (the chunk type and its data), also stored in crc.
std::uint32_t PngChunkCrc(int n, std::uint32_t& crc, std::span<const std::uint8_t> bytes);
// 1 when the four bytes spell the four-character name exactly, else 0.
[[nodiscard]] int PngChunkTypeIs(const std::uint8_t* bytes, std::string_view name);

// Four bytes, most significant first.
[[nodiscard]] std::uint32_t BigEndian32Get(const std::uint8_t* bytes);
void BigEndian32Read(const std::uint8_t* bytes, std::uint32_t& value);
void BigEndian32Put(std::uint32_t value, std::uint8_t* destination);
// Size 4: four bytes, least significant first; any other size: two bytes.
void LittleEndianGet(const std::uint8_t* bytes, int size, std::uint32_t& value);

// Undoes the row filters in place. Each row is rowLength bytes: the filter-type byte (left as
// it is) and the filtered data; rows past the end of the buffer are left alone.
void PngUnfilter(std::span<std::uint8_t> buffer, int rowLength, int rowCount, int bytesPerPixel);
// One row the same way, above the row before it (empty for the first row).
void PngUnfilterRow(std::span<std::uint8_t> row, std::span<const std::uint8_t> above, int bytesPerPixel);
void PngUnfilterRows(int rowLength, int rowCount, int bytesPerPixel, std::span<std::uint8_t> buffer);

// zlib's whole-buffer compress and uncompress of sourceLength bytes into the destination,
// whose capacity is destinationLength on entry and the bytes produced on return. A zlib
// failure is reported as 1044 with zlib's result as detail, and leaves destinationLength 0.
void WCompress(std::span<const std::uint8_t> source, std::span<std::uint8_t> destination,
               int sourceLength, int& destinationLength);
void WUnCompress(std::span<const std::uint8_t> source, std::span<std::uint8_t> destination,
                 int sourceLength, int& destinationLength);
// WCompress taken a piece at a time: zlib's compress with its own settings, so the bytes are
// those WCompress gives for the whole, each piece of output handed to the sink as it is made.
// A zlib failure is reported as WCompress reports it and ends the stream.
class PngDeflate {
 public:
  using Sink = std::function<void(std::span<const std::uint8_t>)>;
  PngDeflate();
  ~PngDeflate();
  PngDeflate(const PngDeflate&) = delete;
  PngDeflate& operator=(const PngDeflate&) = delete;
  // false once zlib has failed.
  bool add(std::span<const std::uint8_t> bytes, const Sink& sink);
  bool finish(const Sink& sink);
  // The compressed bytes handed on so far.
  [[nodiscard]] std::uint64_t produced() const;

 private:
  struct Stream;
  bool run(std::span<const std::uint8_t> bytes, bool last, const Sink& sink);
  std::unique_ptr<Stream> z_;
};

// The report WUnCompress makes of a failed inflate with zlib's result, for inflates done a
// piece at a time.
void WUnCompressFailed(int result);

}  // namespace hardcopy
