/*
 * Supplies the byte-level work behind PNG data: CRC-32, big- and little-endian integers, undoing
 * row filters, and zlib compression. Most functions are stateless and work on caller-owned
 * buffers, with lengths clamped to the spans. Compression comes in two forms: one-shot calls that
 * share a helper, and a streaming object that takes input through add, hands output to a sink, and
 * is closed by finish. zlib failures in both forms go through one reporter.
 */
#include "hardcopy/png_blocks.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

#include "services/errors.h"

namespace hardcopy {

namespace {

// Built on the first call and then shared. Entry i is the register left after shifting byte i out
// through eight steps, low bit first: 128 shifts down to 1 in seven steps, and the eighth yields
// 0xEDB88320.
const std::array<std::uint32_t, 256>& crc_table() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  return table;
}

// Picks the neighbour closest to a + b - c. Ties go to a, then b, then c, an order that must match
// the encoder's or the rows decode wrongly. With a=10, b=20, c=15 the estimate is 15, so c wins.
int paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a);
  const int pb = std::abs(p - b);
  const int pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  if (pb <= pc) return b;
  return c;
}

// The clamped byte count of a span argument.
std::size_t clamp_count(int n, std::size_t size) {
  // The sign test comes before the cast, since a negative int would turn into a huge size_t and
  // select the whole span.
  return n <= 0 ? 0 : std::min(static_cast<std::size_t>(n), size);
}

void zlib_failure_report(int result, std::string_view routine) {
  services::error_second_detail_set(result);
  services::ErrorReport(services::status::kZlibError, routine);
}

// zlib's compress or uncompress from the source into the destination; a failure is reported
// under the routine's name with zlib's result and leaves the length 0.
using ZlibWhole = int (*)(Bytef*, uLongf*, const Bytef*, uLong);
void zlib_whole_buffer(ZlibWhole call, std::string_view routine, std::span<const std::uint8_t> source,
                       std::span<std::uint8_t> destination, int sourceLength, int& destinationLength) {
  // In-out value: the capacity on entry, the bytes written once zlib returns. A destination that
  // is too small therefore ends in the failure branch.
  uLongf produced = clamp_count(destinationLength, destination.size());
  const int result = call(destination.data(), &produced, source.data(),
                          static_cast<uLong>(clamp_count(sourceLength, source.size())));
  if (result != Z_OK) {
    destinationLength = 0;
    zlib_failure_report(result, routine);
    return;
  }
  destinationLength = static_cast<int>(produced);
}

}  // namespace

std::uint32_t Crc32(std::span<const std::uint8_t> bytes, int n) {
  return Crc32Continue(0, bytes.first(clamp_count(n, bytes.size())));
}

std::uint32_t Crc32Continue(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
  const auto& table = crc_table();
  // Inverting here undoes the inversion on return, so a CRC can be carried across pieces; starting
  // from 0 gives the all-ones register.
  std::uint32_t reg = ~crc;
  for (const std::uint8_t b : bytes) reg = table[(reg ^ b) & 0xFFU] ^ (reg >> 8);
  return ~reg;
}

std::uint32_t PngChunkCrc(int n, std::uint32_t& crc, std::span<const std::uint8_t> bytes) {
  crc = Crc32(bytes, n);
  return crc;
}

int PngChunkTypeIs(const std::uint8_t* bytes, std::string_view name) {
  // Only the first four characters count, so a longer name matches on its prefix; bytes must hold
  // four readable bytes.
  if (name.size() < 4) return 0;
  for (std::size_t i = 0; i < 4; ++i) {
    if (bytes[i] != static_cast<std::uint8_t>(name[i])) return 0;
  }
  return 1;
}

std::uint32_t BigEndian32Get(const std::uint8_t* bytes) {
  return (static_cast<std::uint32_t>(bytes[0]) << 24) | (static_cast<std::uint32_t>(bytes[1]) << 16) |
         (static_cast<std::uint32_t>(bytes[2]) << 8) | static_cast<std::uint32_t>(bytes[3]);
}

void BigEndian32Read(const std::uint8_t* bytes, std::uint32_t& value) { value = BigEndian32Get(bytes); }

void BigEndian32Put(std::uint32_t value, std::uint8_t* destination) {
  destination[0] = static_cast<std::uint8_t>(value >> 24);
  destination[1] = static_cast<std::uint8_t>(value >> 16);
  destination[2] = static_cast<std::uint8_t>(value >> 8);
  destination[3] = static_cast<std::uint8_t>(value);
}

// Any size other than 4 reads just two bytes and leaves the upper half zero: 34 12 gives 0x1234.
void LittleEndianGet(const std::uint8_t* bytes, int size, std::uint32_t& value) {
  value = static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8);
  if (size == 4) {
    value |= (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
  }
}

// Works in place and leaves the filter byte at row[0] as it was. Filter 0 and values above 4
// return with the row unchanged.
void PngUnfilterRow(std::span<std::uint8_t> row, std::span<const std::uint8_t> above, int bytesPerPixel) {
  const int filter = row.empty() ? 0 : row[0];
  if (filter < 1 || filter > 4 || bytesPerPixel < 1) return;
  const std::size_t bpp = static_cast<std::size_t>(bytesPerPixel);
  const bool hasAbove = above.size() >= row.size();
  for (std::size_t i = 1; i < row.size(); ++i) {
    // Strictly greater, because index 0 is the filter byte: with bpp 3, indexes 1 to 3 have no
    // left neighbour and index 4 uses row[1].
    const int a = i > bpp ? row[i - bpp] : 0;
    const int b = hasAbove ? above[i] : 0;
    const int c = hasAbove && i > bpp ? above[i - bpp] : 0;
    int add = 0;
    switch (filter) {
      case 1: add = a; break;
      case 2: add = b; break;
      case 3: add = (a + b) / 2; break;
      default: add = paeth(a, b, c); break;
    }
    // The sum wraps modulo 256, as the filters require: 250 + 10 stores 4.
    row[i] = static_cast<std::uint8_t>(row[i] + add);
  }
}

void PngUnfilter(std::span<std::uint8_t> buffer, int rowLength, int rowCount, int bytesPerPixel) {
  if (rowLength < 2 || rowCount < 1 || bytesPerPixel < 1) return;
  const std::size_t length = static_cast<std::size_t>(rowLength);
  // Limits the work to whole rows present in the buffer; a partial row at the end stays untouched.
  const std::size_t rows = std::min(static_cast<std::size_t>(rowCount), buffer.size() / length);
  for (std::size_t r = 0; r < rows; ++r) {
    const std::span<std::uint8_t> row = buffer.subspan(r * length, length);
    // Rows must go top to bottom, since each one needs the row above already unfiltered. The first
    // gets an empty span, which reads as zeros.
    PngUnfilterRow(row, r > 0 ? buffer.subspan((r - 1) * length, length) : std::span<std::uint8_t>(), bytesPerPixel);
  }
}

void PngUnfilterRows(int rowLength, int rowCount, int bytesPerPixel, std::span<std::uint8_t> buffer) {
  PngUnfilter(buffer, rowLength, rowCount, bytesPerPixel);
}

void WCompress(std::span<const std::uint8_t> source, std::span<std::uint8_t> destination,
               int sourceLength, int& destinationLength) {
  zlib_whole_buffer(compress, "WCompress", source, destination, sourceLength, destinationLength);
}

void WUnCompress(std::span<const std::uint8_t> source, std::span<std::uint8_t> destination,
                 int sourceLength, int& destinationLength) {
  zlib_whole_buffer(uncompress, "WUnCompress", source, destination, sourceLength, destinationLength);
}

struct PngDeflate::Stream {
  z_stream z{};
  bool open = false, failed = false;
  std::uint64_t produced = 0;
  std::array<Bytef, 65536> out{};
};

PngDeflate::PngDeflate() : z_(std::make_unique<Stream>()) {
  // compress's own settings: the default level, window and memory.
  const int result = deflateInit(&z_->z, Z_DEFAULT_COMPRESSION);
  z_->open = result == Z_OK;
  if (!z_->open) {
    z_->failed = true;
    zlib_failure_report(result, "WCompress");
  }
}

PngDeflate::~PngDeflate() {
  if (z_->open) deflateEnd(&z_->z);
}

bool PngDeflate::run(std::span<const std::uint8_t> bytes, bool last, const Sink& sink) {
  Stream& s = *z_;
  if (s.failed) return false;
  s.z.next_in = const_cast<Bytef*>(bytes.data());
  s.z.avail_in = static_cast<uInt>(bytes.size());
  for (;;) {
    s.z.next_out = s.out.data();
    s.z.avail_out = static_cast<uInt>(s.out.size());
    const int result = deflate(&s.z, last ? Z_FINISH : Z_NO_FLUSH);
    // Without last, Z_BUF_ERROR only means there was nothing to do, as with empty input, and the
    // loop exit below returns true. A failure is sticky: later calls return false at once.
    if (result == Z_STREAM_ERROR || (result == Z_BUF_ERROR && last)) {
      s.failed = true;
      zlib_failure_report(result, "WCompress");
      return false;
    }
    const std::size_t made = s.out.size() - s.z.avail_out;
    if (made > 0) {
      s.produced += made;
      // The sink must use or copy the bytes before returning, because the next pass overwrites
      // this buffer.
      sink(std::span<const std::uint8_t>(s.out.data(), made));
    }
    // A completely filled buffer may mean output is still pending, so go round again; when
    // finishing, only Z_STREAM_END proves the trailer is out.
    if (last ? result == Z_STREAM_END : s.z.avail_out != 0) return true;
  }
}

bool PngDeflate::add(std::span<const std::uint8_t> bytes, const Sink& sink) { return run(bytes, false, sink); }

bool PngDeflate::finish(const Sink& sink) { return run({}, true, sink); }

std::uint64_t PngDeflate::produced() const { return z_->produced; }

void WUnCompressFailed(int result) { zlib_failure_report(result, "WUnCompress"); }

}  // namespace hardcopy
