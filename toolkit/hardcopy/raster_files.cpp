// The bitmap writers of the raster canvas (BMP with its run-length forms, PNG, PCX, JPEG) and
// the bit-image file device, which writes one file per page.

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <span>
#include <string>
#include <new>

#include "graphics/driver.h"
#include "graphics/state.h"
#include "hardcopy/image_print.h"
#include "hardcopy/jpeg_access.h"
#include "hardcopy/output_files.h"
#include "hardcopy/png_blocks.h"
#include "hardcopy/raster.h"
#include "hardcopy/settings.h"
#include "services/errors.h"

namespace hardcopy {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Every writer below reads the canvas through this const view; the code that allocates or clears
// it goes through raster_canvas() instead.
const RasterCanvas& cv() { return raster_canvas(); }

// Low byte first, as BMP and PCX headers want it. The buffer must already reach at + 1, since
// nothing is appended: 300 (0x012C) is stored as 0x2C, 0x01.
void put16(Bytes& b, std::size_t at, int v) {
  b[at] = static_cast<std::uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}
void put32(Bytes& b, std::size_t at, std::int64_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}
// PNG counts are high byte first. Unlike put16 and put32 this one appends, so the order of the
// calls is the order of the fields.
void put_be32(Bytes& b, std::uint32_t v) {
  for (int i = 3; i >= 0; --i) b.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

// The shared output state is how a failed write is noticed: the writers test it after their writes
// and stop when it is -1.
bool failed() { return output_state() == -1; }

void write_line(const Bytes& b) {
  if (!b.empty()) HardcopyFileWriteLine(2, b.data(), static_cast<int>(b.size()), 0);
}

// Bit x of row y in plane p (layouts 1 and 2).
bool plane_bit(int p, int x, int y) {
  const RasterCanvas& c = cv();
  // Planes lie one after another, each words_per_plane long. Bit 0 of a word is its leftmost
  // pixel, so x = 37 is bit 5 of the row's second word.
  const std::size_t w = static_cast<std::size_t>(p * c.words_per_plane + y * c.words_per_row + x / 32);
  return ((c.words[w] >> (x % 32)) & 1U) != 0;
}

// The value a writer stores for a pixel: the bit, the file index of four planes, the palette
// index or the word.
std::uint32_t file_pixel(int x, int y) {
  const RasterCanvas& c = cv();
  // The layout decides how many pixels share a word: 32 per plane in layouts 1 and 2, four in
  // layout 3 with the leftmost in the low byte, and one otherwise.
  switch (c.layout) {
    case 1: return plane_bit(0, x, y) ? 1 : 0;
    case 2:
      // Plane 0 carries weight 4 and plane 2 weight 1, so the planes are not in the order of the
      // index bits. PcxFileWrite relies on the same weights when it picks its plane order.
      return 4U * plane_bit(0, x, y) + 2U * plane_bit(1, x, y) + 1U * plane_bit(2, x, y) +
             (c.planes > 3 ? 8U * plane_bit(3, x, y) : 0U);
    case 3: return (c.words[static_cast<std::size_t>(y * c.words_per_row + x / 4)] >> (8 * (x % 4))) & 0xFF;
    default: return c.words[static_cast<std::size_t>(y * c.words_per_row + x)];
  }
}

// One canvas row as packed bytes: 1 bit MSB first, 4 bits high nibble first, 8 bits one
// byte, 24 bits in the given channel order (bytes of the word), alpha appended when asked.
Bytes row_bytes(int y, int bits, const int* channels, int channel_count) {
  // For 1, 4 and 8 bits the channel arguments are not read, so callers may pass null. The result
  // has no alignment padding; each writer resizes it to its own format's row length.
  const RasterCanvas& c = cv();
  Bytes out;
  if (bits == 1) {
    out.assign(static_cast<std::size_t>((c.width + 7) / 8), 0);
    for (int x = 0; x < c.width; ++x) {
      // The canvas keeps its leftmost pixel in the lowest bit and the files in the highest, so x =
      // 10 sets mask 0x20 of byte 1.
      if (file_pixel(x, y) != 0) out[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
  } else if (bits == 4) {
    out.assign(static_cast<std::size_t>((c.width + 1) / 2), 0);
    for (int x = 0; x < c.width; ++x) {
      const std::uint32_t v = file_pixel(x, y) & 0xF;
      out[static_cast<std::size_t>(x / 2)] |= static_cast<std::uint8_t>((x % 2) == 0 ? v << 4 : v);
    }
  } else if (bits == 8) {
    for (int x = 0; x < c.width; ++x) out.push_back(static_cast<std::uint8_t>(file_pixel(x, y)));
  } else {
    for (int x = 0; x < c.width; ++x) {
      const std::uint32_t v = file_pixel(x, y);
      for (int k = 0; k < channel_count; ++k) out.push_back(static_cast<std::uint8_t>((v >> (8 * channels[k])) & 0xFF));
    }
  }
  return out;
}

// Dots per inch to dots per metre, with the fraction cut off: 150 gives 5905.
int dpm() { return static_cast<int>(static_cast<double>(plot_options()[32]) / 0.0254); }

// Palette entries as red, green, blue: the paper-white and ink-black pair, the 16 colours or
// the toolkit palette.
std::vector<int> palette_of(int bits) {
  const graphics::GraphicsState& g = graphics::state();
  // Index 0 is paper and index 1 ink, which matches a canvas erased to 0. In every entry red is
  // the low byte and blue the third, so writers pick their bytes accordingly.
  if (bits == 1) return {0xFFFFFF, 0x000000};
  if (bits == 4) return {g.StandardColours16.begin(), g.StandardColours16.end()};
  return {g.DefaultPalette.begin(), g.DefaultPalette.end()};
}

// Works in groups of four bytes, which stand for 4 pixels at 8 bits and 8 pixels at 4 bits. A
// group of equal bytes becomes or extends a run; other groups are stored literally. Four literal
// bytes keep the even length that BMP asks of absolute groups, so no filler byte is needed.
void rle_row(const Bytes& row, int bits, Bytes& out) {
  const int n = bits == 8 ? 4 : 8;
  // A count must fit one byte and grows in steps of n. At 8 bits 248 may still grow to 252, which
  // is past the limit and starts a new run; at 4 bits the last step is 240 to 248.
  const int limit = bits == 8 ? 251 : 247;
  std::ptrdiff_t run_at = -1;  // the count byte of this row's last run, when the last group was one
  for (std::size_t i = 0; i < row.size(); i += 4) {
    std::uint8_t g[4] = {0, 0, 0, 0};
    for (std::size_t k = 0; k < 4 && i + k < row.size(); ++k) g[k] = row[i + k];
    if (g[0] == g[1] && g[1] == g[2] && g[2] == g[3]) {
      // run_at is an index and not a pointer because out may reallocate as it grows. The byte
      // after the count is the run's value, so only a group of the same value can extend it.
      if (run_at >= 0 && out[static_cast<std::size_t>(run_at) + 1] == g[0] && out[static_cast<std::size_t>(run_at)] < limit) {
        out[static_cast<std::size_t>(run_at)] = static_cast<std::uint8_t>(out[static_cast<std::size_t>(run_at)] + n);
      } else {
        run_at = static_cast<std::ptrdiff_t>(out.size());
        out.push_back(static_cast<std::uint8_t>(n));
        out.push_back(g[0]);
      }
    } else {
      // A literal group ends the run. Without this a later equal group would be added to a count
      // that lies before the literal pixels, and pixels would change places.
      run_at = -1;
      // A zero first byte is the escape, and the n after it counts pixels, not bytes.
      out.insert(out.end(), {0, static_cast<std::uint8_t>(n), g[0], g[1], g[2], g[3]});
    }
  }
  // The pair 0, 0 marks the end of a row.
  out.push_back(0);
  out.push_back(0);
}

}  // namespace

// Writes the 54 header bytes, the colour table below 24 bits, and then the rows. With run-length
// coding the sizes in the header are not final, because the coded length is unknown until the rows
// are out; BmpSizeFixup sets them once the file is closed.
void BmpFileWrite() {
  const RasterCanvas& c = cv();
  const int bits = c.bits;
  const bool rle = plot_options()[26] == 2 && (bits == 4 || bits == 8);
  const std::int64_t row_length = bits == 1 ? (c.width + 7) / 8 : bits == 4 ? (c.width + 1) / 2 : bits == 8 ? c.width : 3LL * c.width;
  // BMP rows fill whole groups of four bytes: five pixels at 24 bits take 15 bytes and are padded
  // to 16.
  const std::int64_t padded = (row_length + 3) / 4 * 4;
  Bytes h(54, 0);
  h[0] = 'B';
  h[1] = 'M';
  put32(h, 14, 40);
  put32(h, 18, c.width);
  put32(h, 22, c.height);
  put16(h, 26, 1);
  put16(h, 28, bits);
  // The colour table size is worked out from the info header that starts at byte 14, so its
  // fields, the bit count above all, must be set before this call.
  const auto palette_bytes = static_cast<std::int64_t>(ColourTableBytes(std::span<const std::uint8_t>(h).subspan(14)));
  put32(h, 2, 54 + palette_bytes + padded * c.height);
  put32(h, 10, 54 + palette_bytes);
  // BMP compression codes: 1 is 8-bit run-length, 2 is 4-bit run-length, 0 is none.
  put32(h, 30, rle ? (bits == 8 ? 1 : 2) : 0);
  put32(h, 38, dpm());
  put32(h, 42, dpm());
  write_line(h);
  if (failed()) return;
  if (bits != 24) {
    Bytes pal;
    // BMP colour table entries are blue, green, red and a zero byte, hence the high colour byte
    // first.
    for (const int rgb : palette_of(bits)) pal.insert(pal.end(), {static_cast<std::uint8_t>((rgb >> 16) & 0xFF), static_cast<std::uint8_t>((rgb >> 8) & 0xFF), static_cast<std::uint8_t>(rgb & 0xFF), 0});
    write_line(pal);
    if (failed()) return;
  }
  static constexpr int kBgr[3] = {2, 1, 0};
  // A BMP of positive height stores its bottom row first, and canvas row 0 is the bottom one, so
  // the rows go out in canvas order. PNG and PCX start at the top and count down instead.
  for (int y = 0; y < c.height; ++y) {
    Bytes row = row_bytes(y, bits, kBgr, 3);
    // rle_row takes four bytes at a time, so the row is filled to whole groups: 10 pixels give 5
    // bytes, extended to 8. For an uncompressed file this equals the padded length.
    if (bits == 4) row.resize(static_cast<std::size_t>(4 * ((c.width + 7) / 8)), 0);
    Bytes out;
    if (rle) {
      rle_row(row, bits, out);
      // The pair 0, 1 ends the bitmap and belongs after the last row only.
      if (y == c.height - 1) out.insert(out.end(), {0, 1});
    } else {
      out = std::move(row);
      out.resize(static_cast<std::size_t>(padded), 0);
    }
    write_line(out);
    if (failed()) return;
  }
}

// Needs the file closed, as it reopens it by name and takes its length from the end. It does
// nothing unless the format is run-length BMP and the output state is 0, so callers may call it
// for any format.
void BmpSizeFixup(std::string_view name) {
  const int bits = cv().bits;
  if (!(plot_options()[26] == 2 && (bits == 4 || bits == 8) && output_state() == 0)) return;
  const std::string path(name);
  std::FILE* f = std::fopen(path.c_str(), "r+b");
  if (f == nullptr) {
    services::error_detail_set(errno, 2);
    services::ErrorReport(services::status::kOpenFailed, graphics::state().routineName.trimmed());
    return;
  }
  std::fseek(f, 0, SEEK_END);
  const long length = std::ftell(f);
  Bytes field(4, 0);
  bool ok = true;
  put32(field, 0, length);
  ok = ok && std::fseek(f, 2, SEEK_SET) == 0 && std::fwrite(field.data(), 1, 4, f) == 4;
  // What remains after the header and the colour table is the image size. The table has four bytes
  // for each of 2^bits colours, so the part taken off is 118 bytes at 4 bits and 1078 at 8.
  put32(field, 0, length - ((4L << bits) + 54));
  ok = ok && std::fseek(f, 34, SEEK_SET) == 0 && std::fwrite(field.data(), 1, 4, f) == 4;
  // fclose comes first in the expression so that the file is closed even when a write failed; its
  // own result counts too, since buffered bytes may fail only here.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) services::ErrorReport(services::status::kReadWriteFailed, graphics::state().routineName.trimmed());
}

void PngFileWrite() {
  const RasterCanvas& c = cv();
  const int bits = c.bits;
  // Builds a whole chunk in memory: length, type, data, check sum. The length counts the data
  // alone, while the sum covers type and data, which is why those two are joined in body first.
  const auto chunk = [](std::string_view type, const Bytes& data) {
    Bytes out;
    put_be32(out, static_cast<std::uint32_t>(data.size()));
    Bytes body(type.begin(), type.end());
    body.insert(body.end(), data.begin(), data.end());
    std::uint32_t crc = 0xFFFFFFFFU;
    const std::uint32_t sum = PngChunkCrc(static_cast<int>(body.size()), crc, body);
    out.insert(out.end(), body.begin(), body.end());
    put_be32(out, sum);
    return out;
  };
  // Once the output has failed further sends do nothing, so the small chunks can be sent in a row
  // without a test after each.
  const auto send = [](const Bytes& b) {
    if (!failed()) HardcopyFileWrite(2, b.data(), static_cast<int>(b.size()));
  };
  Bytes head = {137, 80, 78, 71, 13, 10, 26, 10};
  Bytes ihdr;
  put_be32(ihdr, static_cast<std::uint32_t>(c.width));
  put_be32(ihdr, static_cast<std::uint32_t>(c.height));
  // Bit depth is per channel, so 24-bit pixels are written as 8. Colour type 6 is RGB with alpha,
  // 2 is RGB and 3 is palette; the three zeros are compression, filter and no interlace.
  ihdr.insert(ihdr.end(), {static_cast<std::uint8_t>(std::min(bits, 8)),
                           static_cast<std::uint8_t>(c.alpha ? 6 : bits == 24 ? 2 : 3), 0, 0, 0});
  const Bytes ih = chunk("IHDR", ihdr);
  head.insert(head.end(), ih.begin(), ih.end());
  send(head);
  Bytes phys;
  put_be32(phys, static_cast<std::uint32_t>(dpm()));
  put_be32(phys, static_cast<std::uint32_t>(dpm()));
  // Unit 1 means the two densities are per metre.
  phys.push_back(1);
  send(chunk("pHYs", phys));
  if (bits != 24) {
    Bytes plte;
    for (const int rgb : palette_of(bits)) plte.insert(plte.end(), {static_cast<std::uint8_t>(rgb & 0xFF), static_cast<std::uint8_t>((rgb >> 8) & 0xFF), static_cast<std::uint8_t>((rgb >> 16) & 0xFF)});
    send(chunk("PLTE", plte));
  }
  // Departure: the image data is compressed a row at a time as the rows are made, not from a
  // copy of the whole image into an output buffer of its size, so a page at the canvas limit
  // needs little memory beyond its canvas. zlib's settings are WCompress's, so the bytes are
  // the same; the one IDAT chunk's length is known only at its end and is written then, over
  // the zeros that held its place.
  if (failed()) return;
  // Taken before the chunk head is sent, so it points at the four length bytes that are
  // overwritten at the end.
  const int length_at = HardcopyFilePosition(2);
  if (length_at < 0) return;
  const Bytes idat = {0, 0, 0, 0, 'I', 'D', 'A', 'T'};
  send(idat);
  // The sum starts with the four type letters and leaves out the length, so the length can be
  // filled in later without changing it.
  std::uint32_t crc = Crc32Continue(0, std::span(idat).subspan(4));
  // Each compressed piece is added to the sum as it is written. finish() also sends pieces through
  // here, so crc is complete only after it returns.
  const PngDeflate::Sink sink = [&crc](std::span<const std::uint8_t> piece) {
    crc = Crc32Continue(crc, piece);
    if (!failed()) HardcopyFileWrite(2, piece.data(), static_cast<int>(piece.size()));
  };
  PngDeflate deflate;
  static constexpr int kRgba[4] = {0, 1, 2, 3};
  bool compressed = true;
  for (int y = c.height - 1; y >= 0 && compressed && !failed(); --y) {
    // Each PNG row starts with a filter byte; 0 means the pixels follow unfiltered.
    Bytes row = {0};
    const Bytes pixels = row_bytes(y, bits, kRgba, c.alpha ? 4 : 3);
    row.insert(row.end(), pixels.begin(), pixels.end());
    compressed = deflate.add(row, sink);
  }
  // A page that could not be compressed, or gave no bytes, marks the output as failed, so no
  // closing chunks are written and later steps that test the state hold back.
  if (!compressed || !deflate.finish(sink) || deflate.produced() == 0) {
    output_state() = -1;
    return;
  }
  Bytes tail;
  put_be32(tail, crc);
  send(tail);
  Bytes length;
  put_be32(length, static_cast<std::uint32_t>(deflate.produced()));
  if (!failed()) HardcopyFileWriteAt(2, length_at, length.data(), static_cast<int>(length.size()));
  send(chunk("IEND", {}));
}

namespace {

// Codes one scan line of one plane. A byte with its two top bits set is a count for the byte after
// it, which leaves six bits and a longest run of 63: 70 zeros become 255, 0, 199, 0. Runs do not
// cross from one call to the next.
void pcx_line(const Bytes& line) {
  Bytes out;
  for (std::size_t i = 0; i < line.size();) {
    std::size_t n = 1;
    while (i + n < line.size() && line[i + n] == line[i] && n < 63) ++n;
    // A single byte of 192 or more would be read as a count, so it too gets one: 200 is written as
    // 193, 200.
    if (n == 1 && line[i] < 192) {
      out.push_back(line[i]);
    } else {
      out.push_back(static_cast<std::uint8_t>(192 + n));
      out.push_back(line[i]);
    }
    i += n;
  }
  write_line(out);
}

}  // namespace

void PcxFileWrite() {
  const RasterCanvas& c = cv();
  const int bits = c.bits;
  int b = bits == 1 || bits == 4 ? (c.width + 7) / 8 : c.width;
  // PCX wants an even number of bytes per line, so 17 pixels at 1 bit need 3 bytes and take 4. The
  // same b goes into the header and sets the length of every line below; the two must agree.
  if ((b % 2) != 0) ++b;
  Bytes h(128, 0);
  h[0] = 10;
  h[1] = bits == 1 ? 3 : 5;
  h[2] = 1;
  h[3] = bits == 1 || bits == 4 ? 1 : 8;
  // The window holds the last column and row, not the size, so 1024 pixels are stored as 1023.
  put16(h, 8, c.width - 1);
  put16(h, 10, c.height - 1);
  put16(h, 12, plot_options()[32]);
  put16(h, 14, plot_options()[32]);
  if (bits == 4) {
    const std::vector<int> pal = palette_of(4);
    for (std::size_t i = 0; i < 16; ++i) {
      h[16 + 3 * i] = static_cast<std::uint8_t>(pal[i] & 0xFF);
      h[17 + 3 * i] = static_cast<std::uint8_t>((pal[i] >> 8) & 0xFF);
      h[18 + 3 * i] = static_cast<std::uint8_t>((pal[i] >> 16) & 0xFF);
    }
  }
  // Colour planes per row: 24 bits are three planes of 8 bits, and 4 bits are four planes of 1
  // bit.
  h[65] = static_cast<std::uint8_t>(bits == 24 ? 3 : bits == 4 ? 4 : 1);
  put16(h, 66, b);
  put16(h, 70, b);
  put16(h, 72, c.height);
  write_line(h);
  if (failed()) return;
  const std::size_t width = static_cast<std::size_t>(b);
  for (int y = c.height - 1; y >= 0; --y) {
    if (bits == 1) {
      // Readers take a set bit of a 1-bit file as white: ink goes out as 0.
      Bytes line = row_bytes(y, 1, nullptr, 0);
      for (std::uint8_t& v : line) v = static_cast<std::uint8_t>(~v);
      line.resize(width, 0);
      pcx_line(line);
    } else if (bits == 4) {
      // PCX wants the plane of the lowest index bit first. By the weights in file_pixel, canvas
      // planes 2, 1, 0 and 3 stand for 1, 2, 4 and 8.
      for (const int plane : {2, 1, 0, 3}) {
        Bytes line(width, 0);
        for (int x = 0; x < c.width; ++x) {
          if (plane_bit(plane, x, y)) line[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
        pcx_line(line);
      }
    } else if (bits == 8) {
      Bytes line = row_bytes(y, 8, nullptr, 0);
      line.resize(width, 0);
      pcx_line(line);
    } else {
      // The whole row goes out in red, then again in green, then in blue, not pixel by pixel.
      for (const int channel : {0, 1, 2}) {
        Bytes line = row_bytes(y, 24, &channel, 1);
        line.resize(width, 0);
        pcx_line(line);
      }
    }
    if (failed()) return;
  }
  if (bits == 8) {
    // The 256-colour palette follows the image data, and the byte 12 marks its start.
    Bytes pal = {12};
    for (const int rgb : palette_of(8)) pal.insert(pal.end(), {static_cast<std::uint8_t>(rgb & 0xFF), static_cast<std::uint8_t>((rgb >> 8) & 0xFF), static_cast<std::uint8_t>((rgb >> 16) & 0xFF)});
    write_line(pal);
  }
}

// Takes the file name because JpegWriteImage writes the file itself, not through the open output
// file that the other writers share. That is why page_begin neither closes nor opens a file for
// this format.
void JpegFileWrite(std::string_view name) {
  const RasterCanvas& c = cv();
  const std::size_t n = static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height);
  // The encoder is given one word per pixel, so a canvas with fewer words than pixels is left
  // alone; the view below would run past its end.
  if (c.words.size() < n) return;
  int status = 0, detail = 0;
  const std::span<const std::int32_t> pixels(reinterpret_cast<const std::int32_t*>(c.words.data()), n);
  JpegWriteImage(pixels, c.width, c.height, plot_options()[31], plot_options()[32], 1, status, detail, name);
  if (status != 0) {
    if (status == 1) services::error_detail_set(detail, 2);
    services::ErrorReport(status, graphics::state().routineName.trimmed());
    output_state() = -1;
  }
}

// Ends one document and starts the next as a further page. document_end runs before the page
// number moves, so it still sees the old page. The start call needs a positive value, so the
// caller's is set aside and put back afterwards, and next_page is true only during that call.
void page_document_next(int& page, bool& next_page, bool& page_ended, void (*document_end)(), void (*start_output)()) {
  graphics::DriverParameters& p = graphics::driver_parameters();
  document_end();
  ++page;
  const int value = p.value;
  p.value = 1;
  next_page = true;
  start_output();
  next_page = false;
  p.value = value;
  page_ended = false;
}

std::string page_file_name(std::string_view name, int page) {
  std::string out(name);
  if (page <= 1) return out;
  const std::size_t slash = out.find_last_of('/');
  const std::size_t dot = out.find_last_of('.');
  std::string digits;
  for (int n = page; n > 0; n /= 10) digits.insert(digits.begin(), static_cast<char>('0' + n % 10));
  std::string tag(1, '-');
  tag += digits;
  // The tag goes before the extension: page 2 of "plot.png" is "plot-2.png". A dot in a directory
  // name, or one that starts the file name, is no extension, so "a.b/plot" becomes "a.b/plot-2"
  // and ".plot" becomes ".plot-2".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == (slash == std::string::npos ? 0 : slash + 1)) {
    return out + tag;
  }
  return std::string(name.substr(0, dot)) + tag + std::string(name.substr(dot));
}

// ---- The bit-image file device ----

namespace {

// open is set from a successful start until the document ends or a page file cannot be opened.
// page_pending means a page has ended and no drawing has followed yet; page_written means at least
// one page image was made. page counts from 1 while a document is open.
struct BitImageState {
  bool open = false;
  bool page_pending = false;
  bool page_written = false;
  int page = 0;
  std::string name;  // the document's output name
};
BitImageState& bi() {
  static BitImageState state;
  return state;
}

bool jpeg() { return plot_options()[26] == 4; }

void report_too_large() {
  services::ErrorReport(services::status::kPageTooLarge, graphics::state().routineName.trimmed());
}

// The canvas for width x height; shrinks until it fits the limit and the memory, false when
// nothing is left.
bool canvas_allocate(int pixels_per_word, int planes) {
  RasterCanvas& c = raster_canvas();
  std::int64_t w = c.width, h = c.height;
  while (w >= 1 && h >= 1) {
    const std::int64_t per_row = (w + pixels_per_word - 1) / pixels_per_word;
    // Weighed in floating point first: the sides of a huge page overflow the product.
    const double bytes = 4.0 * (static_cast<double>(planes) * static_cast<double>(h) * static_cast<double>(per_row) + 1.0);
    if (bytes > static_cast<double>(kRasterMaxBytes)) {
      report_too_large();
      // Memory grows with the area, so each side is divided by the square root of the excess: at
      // four times the limit both sides are halved.
      const double s = std::sqrt(bytes / static_cast<double>(kRasterMaxBytes));
      const std::int64_t nw = static_cast<std::int64_t>(static_cast<double>(w) / s);
      const std::int64_t nh = static_cast<std::int64_t>(static_cast<double>(h) / s);
      // Rounding could leave a side unchanged, so each pass takes at least one pixel off. This is
      // what makes the loop end.
      w = nw < w ? nw : w - 1;
      h = nh < h ? nh : h - 1;
      continue;
    }
    const std::int64_t total = planes * h * per_row;
    try {
      c.words.assign(static_cast<std::size_t>(total + 1), 0);
    } catch (const std::bad_alloc&) {
      report_too_large();
      // When memory runs out the aim is about nine tenths of the words, roughly 5 percent off each
      // side, and then another try.
      const double s = std::sqrt(static_cast<double>(total) / std::max<double>(std::floor(static_cast<double>(total) * 0.9), 1.0));
      const std::int64_t nw = static_cast<std::int64_t>(static_cast<double>(w) / s);
      const std::int64_t nh = static_cast<std::int64_t>(static_cast<double>(h) / s);
      w = nw < w ? nw : w - 1;
      h = nh < h ? nh : h - 1;
      continue;
    }
    // The canvas takes its new size only after the allocation succeeded, so width and height may
    // end up smaller than asked for, and the writers must use these and not the options.
    c.width = static_cast<int>(w);
    c.height = static_cast<int>(h);
    c.words_per_row = per_row;
    c.words_per_plane = h * per_row;
    c.total_words = total;
    c.erase_count = total;
    return true;
  }
  return false;
}

void bit_image_initialise() {
  HardcopySettingsState& s = settings();
  graphics::DriverParameters& p = graphics::driver_parameters();
  s.driver_flags = 0;
  int op = graphics::op::initialise;
  // The shared initialise runs first, and this device's own defaults are set after it.
  RasterDriver(op);
  s.options_device = 6;
  Options& o = plot_options();
  o[1] = 1024;
  o[2] = 768;
  o[23] = 24;
  // Option 26 picks the format, as page_write reads it: 0 is PCX, 1 plain BMP, 2 run-length BMP, 4
  // JPEG, and other values PNG, with 5 adding alpha. Options 1 and 2 are the page size in pixels,
  // 23 the bits per pixel and 32 the dots per inch.
  o[26] = 3;
  o[31] = 80;
  o[32] = 150;
  s.output_file.assign("halvplot.png");
  graphics::state().hardcopyColourCount = 16777216;
  graphics::state().hardcopyPaletteSize = 256;
  p.capabilityText[2].assign("00000111111111110010011111000");
  raster_canvas().alpha = false;
}

// With a positive value the canvas is built before the shared driver starts the output, so a page
// that cannot be held ends here with no output begun. With other values the call is only passed
// on.
void bit_image_start() {
  graphics::DriverParameters& p = graphics::driver_parameters();
  RasterCanvas& c = raster_canvas();
  const Options& o = plot_options();
  if (p.value > 0) {
    c.alpha = o[26] == 5;
    // JPEG and PNG with alpha exist only in 24 bits, whatever option 23 says. Any depth other than
    // 1, 4, 8 or 24 falls back to 1.
    c.bits = o[26] == 4 || o[26] == 5 ? 24 : o[23];
    if (c.bits != 1 && c.bits != 4 && c.bits != 8 && c.bits != 24) c.bits = 1;
    const int per_word = c.bits == 24 ? 1 : c.bits == 8 ? 4 : 32;
    c.planes = c.bits == 4 ? 4 : 1;
    if (c.bits < 24) p.capability[3][2] = 0;
    // White for plain 24-bit pages, fully transparent with alpha, and index 0 at the lower depths.
    c.erase_value = c.bits == 24 && !c.alpha ? 0x00FFFFFFU : 0U;
    c.hres = c.vres = static_cast<float>(o[32]);
    c.width = o[1];
    c.height = o[2];
    c.words.clear();
    // A page below one pixel has nothing to hold: no canvas, no file.
    if (c.width <= 0 || c.height <= 0 || !canvas_allocate(per_word, c.planes)) {
      if (c.width <= 0 || c.height <= 0) report_too_large();
      graphics::state().hardcopyOutput = 0;
      return;
    }
    bi().name = std::string(settings().current_output.trimmed());
  }
  int op = graphics::op::start_output;
  RasterDriver(op);
  if (p.value > 0 && graphics::state().hardcopyOutput > 0) {
    // The new state is built in full, with a copy of the old name, before it replaces the old one,
    // so the name outlives the reset. The erase then gives the canvas its background.
    bi() = BitImageState{true, false, false, 1, bi().name};
    op = graphics::op::erase_target;
    RasterDriver(op);
  }
}

std::string current_page_name() { return page_file_name(bi().name, bi().page); }

void page_write() {
  switch (plot_options()[26]) {
    case 0: PcxFileWrite(); break;
    case 1:
    case 2: BmpFileWrite(); break;
    case 4: JpegFileWrite(current_page_name()); break;
    default: PngFileWrite(); break;
  }
  // The canvas is erased as soon as it is written, so the next page starts blank.
  int op = graphics::op::erase_target;
  RasterDriver(op);
  bi().page_written = true;
}

// A drawing operation after a page end starts the next page in a file of its own.
// Departure: the documented device writes every page's image into the one output file; here
// each page goes to a file of its own (page_file_name), since an image reader shows only the
// first image of such a file and the pages after it would be lost to the user.
void page_begin() {
  BitImageState& d = bi();
  if (!d.open || !d.page_pending) return;
  d.page_pending = false;
  // The order matters: the file is closed before BmpSizeFixup reopens it, and both steps come
  // before the page number moves, because current_page_name is built from it.
  if (!jpeg()) {
    HardcopyFileClose(2);
    BmpSizeFixup(current_page_name());
  }
  ++d.page;
  if (!jpeg()) {
    HardcopyFileOpen(2, current_page_name());
    if (output_state() == -1) {
      // If the next file cannot be opened the document counts as closed and the canvas is
      // released. BitImageDriver then drops the drawing operations that follow, which would have
      // no canvas to draw on.
      d.open = false;
      raster_canvas().words.clear();
      DitherTablesFree();
      graphics::state().hardcopyOutput = 0;
    }
  }
}

void bit_image_end_page() {
  BitImageState& d = bi();
  // A second page end with no drawing between is ignored, so it makes no file. The next file is
  // opened by page_begin, not here, so a document that ends after its last page leaves no empty
  // one behind.
  if (!d.open || d.page_pending) return;
  if (output_state() == 0) page_write();
  d.page_pending = true;
}

void bit_image_end_document() {
  BitImageState& d = bi();
  const bool was_open = d.open;
  // A document with no page end still gets its image. It must be written before end_document
  // reaches the shared driver, and the size fixup comes after that, on the finished file.
  if (was_open && !d.page_written && output_state() == 0) page_write();
  int op = graphics::op::end_document;
  RasterDriver(op);
  if (was_open) BmpSizeFixup(current_page_name());
  d.open = false;
  d.page_pending = false;
}

}  // namespace

void BitImageDriver(int& operation) {
  switch (operation) {
    case 1: bit_image_initialise(); break;
    case 18: bit_image_start(); break;
    case 19: bit_image_end_document(); break;
    case 20: bit_image_end_page(); break;
    // Answers with the same device number that initialise stores in options_device.
    case 43: graphics::driver_parameters().value = 6; break;
    default:
      if (raster_draws(operation)) {
        // page_begin has to run before the drawing itself, since it may switch to a new file or
        // find that the document can no longer go on.
        page_begin();
        if (!bi().open) return;
      }
      RasterDriver(operation);
      break;
  }
}

// Puts printer, document and canvas back to their initial state without writing a pending page or
// ending the document.
void raster_reset() {
  raster_printer_reset();
  bi() = BitImageState{};
  raster_canvas() = RasterCanvas{};
  DitherTablesFree();
}

}  // namespace hardcopy
