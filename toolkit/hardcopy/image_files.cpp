/*
 * Saves a rectangle of the current canvas as a BMP, PCX, PNG or JPEG file or puts it on the
 * clipboard, and loads PNG data into table bitmaps. IGrSaveImage chooses the format from the file
 * name and the area from the viewport, then ImageAreaSave runs the matching writer and
 * IGrSaveImage reports any error. The writers get their pixels from PixelsFromDC, as 24-bit values
 * with rows from the top. BMP, PCX and PNG share OutputFile, which keeps the first file error
 * until the end, while JPEG goes through its own open, row and close calls. The loader is reached
 * directly or through a hook that image_files_install must set first.
 */
#include "hardcopy/image_files.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <vector>

#include "graphics/bitmaps.h"
#include "graphics/clipboard.h"
#include "graphics/drawables.h"
#include "graphics/state.h"
#include "hardcopy/image_decode.h"
#include "hardcopy/jpeg_access.h"
#include "hardcopy/png_blocks.h"
#include "services/errors.h"
#include "services/fixed_text.h"
#include "hardcopy/settings.h"

namespace hardcopy {

namespace {

namespace st = services::status;

using Bytes = std::vector<std::uint8_t>;

// Pixels per metre of a resolution in dots per inch (whole part of dpi / 0.0254).
std::uint32_t pixels_per_metre(int dpi) {
  // For 96 dpi this is 960000 / 254 = 3779. The product is formed in 64 bits so that a large dpi
  // does not overflow.
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(dpi) * 10000 / 254);
}

// Writes the low byte first and drops anything above 16 bits.
void put16le(Bytes& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32le(Bytes& out, std::uint32_t v) {
  put16le(out, v & 0xFFFFU);
  put16le(out, v >> 16);
}

void put32be(Bytes& out, std::uint32_t v) {
  std::uint8_t b[4];
  BigEndian32Put(v, b);
  out.insert(out.end(), b, b + 4);
}

// One PNG chunk: length, type, data, CRC over type and data.
void png_chunk(Bytes& out, std::string_view type, const Bytes& data) {
  put32be(out, static_cast<std::uint32_t>(data.size()));
  // Marks the place after the length field, which the checksum must leave out.
  const std::size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  put32be(out, Crc32(std::span<const std::uint8_t>(out).subspan(start), static_cast<int>(out.size() - start)));
}

// The area's pixels, rows from the top; false when the target cannot be read.
bool capture(int x, int y, int width, int height, std::vector<std::int32_t>& pixels) {
  // The buffer is sized first because PixelsFromDC refuses a span smaller than the area. Width and
  // height must already be known to be positive.
  pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  int status = 0;
  PixelsFromDC(pixels, x, y, width, height, status);
  return status == 0;
}

// Red sits in the lowest byte, then green, then blue, so 0x0000FF is pure red. The writers below
// rely on this order.
std::uint8_t red(std::int32_t p) { return static_cast<std::uint8_t>(p); }
std::uint8_t green(std::int32_t p) { return static_cast<std::uint8_t>(p >> 8); }
std::uint8_t blue(std::int32_t p) { return static_cast<std::uint8_t>(p >> 16); }

// A file written in one go; status 1 (create) or 2 (write or close) with the system's code.
struct OutputFile {
  // Null when the open failed and again after close(), so a non-null pointer means there is still
  // a file to close.
  std::FILE* file = nullptr;
  int status = 0;
  int detail = 0;

  explicit OutputFile(std::string_view name) {
    // fopen needs a terminated string, which a string_view does not promise.
    const std::string path(name);
    file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) fail(st::kOpenFailed);
  }
  // A copy would hold the same FILE pointer and close it a second time.
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // Covers paths that leave without close(); an error from this fclose is not recorded.
  ~OutputFile() {
    if (file != nullptr) std::fclose(file);
  }
  void fail(int s) {
    // The first failure wins, so a later one cannot replace its code. errno is read at once,
    // before another call can change it.
    if (status != 0) return;
    status = s;
    detail = errno;
  }
  bool write(std::span<const std::uint8_t> bytes) {
    // After a failure further writes do nothing, which also keeps a null file away from fwrite.
    if (status != 0) return false;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) fail(st::kReadWriteFailed);
    return status == 0;
  }
  void close() {
    if (file == nullptr) return;
    // fclose flushes buffered data, so a full disk may first show up here. The pointer is cleared
    // even on failure, because the stream is gone either way and the destructor must not close it
    // again.
    const int closed = std::fclose(file);
    file = nullptr;
    if (closed != 0) fail(st::kReadWriteFailed);
  }
};

void save_bmp(const std::vector<std::int32_t>& pixels, int w, int h, int dpi, OutputFile& out) {
  // Rows are padded to a multiple of 4 bytes. A width of 5 gives (120 + 31) / 32 = 4 words, or 16
  // bytes, of which 15 hold pixels.
  const std::uint32_t stride = ((static_cast<std::uint32_t>(w) * 24 + 31) / 32) * 4;
  const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(h);
  Bytes head{'B', 'M'};
  // The 54 bytes are the 14 of this file header and the 40 of the info header; the same number is
  // the offset of the pixels below.
  put32le(head, imageSize + 54);
  put32le(head, 0);
  put32le(head, 54);
  if (!out.write(head)) return;
  Bytes body;
  body.reserve(40 + imageSize);
  for (std::uint32_t v : {40U, static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h)}) put32le(body, v);
  put16le(body, 1);
  put16le(body, 24);
  for (std::uint32_t v : {0U, imageSize, pixels_per_metre(dpi), pixels_per_metre(dpi), 0U, 0U}) put32le(body, v);
  // A positive height in the header means that the bottom row is stored first, while the capture
  // starts at the top. Each pixel is also written blue first.
  for (int y = h - 1; y >= 0; --y) {
    const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    for (int x = 0; x < w; ++x) {
      const std::int32_t p = pixels[row + static_cast<std::size_t>(x)];
      body.insert(body.end(), {blue(p), green(p), red(p)});
    }
    // Fills the row up to the stride with zeros: 1 byte for a width of 5, none when the row
    // already ends on a multiple of 4.
    body.resize(body.size() + (stride - 3 * static_cast<std::uint32_t>(w)), 0);
  }
  out.write(body);
}

// Runs of equal bytes, at most 63 each.
void pcx_plane(const Bytes& plane, OutputFile& out) {
  // Splits one plane of one line into runs, so a run never crosses into the next plane or line.
  // 100 equal bytes become a run of 63 and one of 37; more than 63 would not fit in the count
  // byte.
  std::size_t i = 0;
  while (i < plane.size() && out.status == 0) {
    std::size_t n = 1;
    while (i + n < plane.size() && n < 63 && plane[i + n] == plane[i]) ++n;
    if (PcxRunWrite(plane[i], static_cast<int>(n), out.file) != 0) out.fail(st::kReadWriteFailed);
    i += n;
  }
}

// Writes the header, then captures the area itself, because the lines it needs may be one pixel
// wider than the area. A failed capture goes to status, a failed write to out.
void save_pcx(int x1, int y1, int w, int h, int dpi, OutputFile& out, int& status) {
  // A width of 5 gives 6 bytes per line.
  const int p = w + (w & 1);  // bytes per line, even
  Bytes head(128, 0);
  head[0] = 10;
  head[1] = 5;
  head[2] = 1;
  head[3] = 8;
  auto put16 = [&head](std::size_t at, int v) {
    head[at] = static_cast<std::uint8_t>(v);
    head[at + 1] = static_cast<std::uint8_t>(v >> 8);
  };
  // The header stores the last column and row, not the size. It uses the real width, so a reader
  // ignores the extra column; the first column and row stay 0.
  put16(8, w - 1);
  put16(10, h - 1);
  put16(12, dpi);
  put16(14, dpi);
  head[65] = 3;  // red, green and blue planes of the 24-bit capture
  put16(66, p);
  put16(68, 1);
  put16(70, p);
  put16(72, h);
  if (!out.write(head)) return;
  std::vector<std::int32_t> pixels;
  // Takes p columns, so the padding column holds whatever the canvas has to the right of the area.
  if (!capture(x1, y1, p, h, pixels)) {
    status = st::kImageSaveApiError;
    return;
  }
  Bytes plane(static_cast<std::size_t>(p));
  for (int y = 0; y < h && out.status == 0; ++y) {
    const std::int32_t* row = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(p);
    // Each line is stored as three separate planes, not as pixel triples.
    for (std::uint8_t (*component)(std::int32_t) : {red, green, blue}) {
      for (int x = 0; x < p; ++x) plane[static_cast<std::size_t>(x)] = component(row[x]);
      pcx_plane(plane, out);
    }
  }
}

void save_png(const std::vector<std::int32_t>& pixels, int w, int h, int dpi, OutputFile& out,
              int& status, int& detail) {
  // One filter byte, then three bytes for each pixel.
  const std::size_t rowLength = 3 * static_cast<std::size_t>(w) + 1;
  Bytes raw;
  raw.reserve(rowLength * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    // Filter type 0 means the row is stored unfiltered.
    raw.push_back(0);
    const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    for (int x = 0; x < w; ++x) {
      const std::int32_t q = pixels[row + static_cast<std::size_t>(x)];
      raw.insert(raw.end(), {red(q), green(q), blue(q)});
    }
  }
  // Leaves room for data that does not compress and grows slightly. compress takes this as the
  // capacity and replaces it with the length used, to which the buffer is then cut.
  uLongf packedLength = static_cast<uLongf>(raw.size() + raw.size() / 1000 + 14);
  Bytes packed(packedLength);
  const int result = compress(packed.data(), &packedLength, raw.data(), static_cast<uLong>(raw.size()));
  if (result != Z_OK) {
    status = st::kZlibError;
    detail = result;
    return;
  }
  packed.resize(packedLength);
  Bytes file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes ihdr;
  put32be(ihdr, static_cast<std::uint32_t>(w));
  put32be(ihdr, static_cast<std::uint32_t>(h));
  // 8 bits per sample, colour type 2 for plain RGB, the standard compression and filter methods,
  // and no interlacing.
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
  png_chunk(file, "IHDR", ihdr);
  Bytes phys;
  put32be(phys, pixels_per_metre(dpi));
  put32be(phys, pixels_per_metre(dpi));
  // Unit 1 says that the two values above are per metre.
  phys.push_back(1);
  png_chunk(file, "pHYs", phys);
  png_chunk(file, "IDAT", packed);
  png_chunk(file, "IEND", {});
  // The file is assembled in memory first, so a compression failure returns before a byte has been
  // written.
  out.write(file);
}

// Opens the JPEG writer before capturing. Once the open has succeeded the close must run, so a
// failed capture skips the rows instead of returning early.
void save_jpeg(int x1, int y1, int w, int h, int quality, int dpi, std::string_view name,
               int& status, int& detail) {
  JpegWriteOpen(name, w, h, quality, dpi, status, detail);
  if (status != 0) return;
  std::vector<std::int32_t> pixels;
  const bool captured = capture(x1, y1, w, h, pixels);
  Bytes line(3 * static_cast<std::size_t>(w));
  for (int y = 0; y < h && captured; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    for (int x = 0; x < w; ++x) {
      const std::int32_t q = pixels[row + static_cast<std::size_t>(x)];
      line[3 * static_cast<std::size_t>(x)] = red(q);
      line[3 * static_cast<std::size_t>(x) + 1] = green(q);
      line[3 * static_cast<std::size_t>(x) + 2] = blue(q);
    }
    int fatal = 0;
    // A failed row ends the loop, and the status comes from the close call.
    if (JpegWriteRow(line, fatal) != 0) break;
  }
  JpegWriteClose(status, detail);
  // An error from the close takes precedence over the failed capture.
  if (!captured && status == 0) status = st::kImageSaveApiError;
}

void png_bitmap_seam(int slot, int count, int& status, std::span<const unsigned char> data) {
  // The hook counts slots from 0, the loader from 1.
  PngBitmapLoad(slot + 1, count, status, data);
}

}  // namespace

// Decodes PNG data into an existing table bitmap, at the size the entry already has. The pixels go
// to a buffer first, so the bitmap is left alone unless decoding succeeds.
void PngBitmapLoad(int n, int count, int& status, std::span<const std::uint8_t> data) {
  const graphics::BitmapTableRecord& table = graphics::bitmap_table();
  // n counts from 1, and an entry of width 0 is refused like a number outside the table.
  if (n < 1 || static_cast<std::size_t>(n) > table.entries.size() ||
      table.entries[static_cast<std::size_t>(n - 1)].width == 0) {
    status = st::kInvalidBitmap;
    return;
  }
  const graphics::BitmapEntry& e = table.entries[static_cast<std::size_t>(n - 1)];
  std::vector<std::int32_t> pixels(static_cast<std::size_t>(e.width) * static_cast<std::size_t>(e.height));
  // A failed inflate is known only by the last error it leaves (the decoder answers 0): the
  // bitmap keeps what it had and the caller gets 1044.
  services::ErrorNumberSet(0);
  png_bitmap_pixels(e.width, e.height, count, status, data, pixels, graphics::state().routineName.trimmed());
  const int last = services::ErrorQuery(1);
  // The number is put back after the query, so the caller can still find it as the last error.
  services::ErrorNumberSet(last);
  if (status == 0 && last == st::kZlibError) status = st::kZlibError;
  if (status != 0) return;
  const std::span<const int> values(reinterpret_cast<const int*>(pixels.data()), pixels.size());
  // Back to a slot counted from 0, with inclusive corners covering the whole bitmap.
  graphics::BitmapPutPixels(n - 1, values, 0, 0, e.width - 1, e.height - 1, status);
}

// Reads rows straight into the caller's buffer. On a bad canvas, size or span the buffer is left
// untouched and status is set.
void PixelsFromDC(std::span<std::int32_t> pixels, int x, int y, int width, int height, int& status) {
  const platform::Canvas canvas = graphics::device_target().canvas;
  if (!platform::canvas_live(canvas) || width < 1 || height < 1 ||
      pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    status = st::kBitmapPutGetFailed;
    return;
  }
  for (int row = 0; row < height; ++row) {
    int* line = reinterpret_cast<int*>(pixels.data()) + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
    platform::canvas_get_row(canvas, x, y + row, line, width);
    for (int i = 0; i < width; ++i) {
      // Negative values from the canvas become white, so callers get plain colours and need no
      // check of their own.
      if (line[i] < 0) line[i] = 0xFFFFFF;
    }
  }
  status = 0;
}

// Option 31 sets the JPEG quality, 1 to 100, and option 32 the dots per inch. Other options and
// values out of range are ignored and the old setting stays.
void IGrSaveImageSet(int option, int value) {
  ImageSaveOptionsState& o = image_save_options();
  if (option == 31 && value >= 1 && value <= 100) o.jpeg_quality = value;
  if (option == 32 && value > 0) o.dots_per_inch = value;
}

// The types are 0 for the clipboard, 1 for BMP, 2 for PCX and 19 for JPEG; anything else is
// written as PNG. The corners are inclusive, so x1 = 0 and x2 = 9 save 10 columns.
void ImageAreaSave(int type, int x1, int y1, int x2, int y2, int quality, int dpi, int& status,
                   int& detail, std::string_view name) {
  status = 0;
  detail = 0;
  const int w = x2 - x1 + 1;
  const int h = y2 - y1 + 1;
  std::vector<std::int32_t> pixels;
  if (w < 1 || h < 1) {
    status = st::kImageSaveApiError;
    return;
  }
  if (type == 0) {
    if (!capture(x1, y1, w, h, pixels)) {
      status = st::kImageSaveApiError;
      return;
    }
    int put = 0;
    graphics::ClipboardPutPixels(std::span<const int>(reinterpret_cast<const int*>(pixels.data()), pixels.size()), w, h, put);
    if (put != 0) status = st::kClipboardError;
    return;
  }
  // This must come before OutputFile is built, because the JPEG writer opens the named file
  // itself.
  if (type == 19) return save_jpeg(x1, y1, w, h, quality, dpi, name, status, detail);
  OutputFile out(name);
  if (out.status == 0) {
    if (type == 2) {
      save_pcx(x1, y1, w, h, dpi, out, status);
    } else if (!capture(x1, y1, w, h, pixels)) {
      status = st::kImageSaveApiError;
    } else if (type == 1) {
      save_bmp(pixels, w, h, dpi, out);
    } else {
      save_png(pixels, w, h, dpi, out, status, detail);
    }
    // Closing comes before the check of out.status, so that an error in the final flush is still
    // seen.
    out.close();
  }
  // An error from the capture or the encoder is kept; the file's own error is used when there was
  // none.
  if (status == 0 && out.status != 0) {
    status = out.status;
    detail = out.detail;
  }
}

// The count must be 1 to 63, as it is added to 192 in a single byte. Five bytes of 7 become 197,
// 7. A lone value below 192 is written as itself, but a lone 200 needs 193, 200, or it would be
// read as a count.
int PcxRunWrite(int value, int count, std::FILE* file) {
  std::array<std::uint8_t, 2> bytes{static_cast<std::uint8_t>(192 + count), static_cast<std::uint8_t>(value)};
  std::size_t n = 2;
  if (count == 1 && value < 192) {
    bytes[0] = static_cast<std::uint8_t>(value);
    n = 1;
  }
  return std::fwrite(bytes.data(), 1, n, file) == n ? 0 : 2;
}

void IGrSaveImage(std::string_view name) {
  const graphics::GraphicsState& g = graphics::state();
  if (g.targetKind == graphics::kTargetMetafile) {
    services::ErrorReport(st::kSaveImageOfMetafile, "IGrSaveImage");
    return;
  }
  // A name that is blank after trimming leaves the type at 0, which sends the picture to the
  // clipboard.
  const std::string_view file = services::trimmed(name);
  int type = 0;
  if (!file.empty()) {
    const std::size_t slash = file.find_last_of('/');
    const std::size_t dot = file.find_last_of('.');
    std::string extension;
    // A dot counts only after the last slash, so "out.d/shot" has no extension and is saved as
    // PNG, like a name with an unknown one. Letters are lowered first, so "BMP" works too.
    if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) {
      for (char c : file.substr(dot + 1)) extension.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c));
    }
    type = extension == "bmp" ? 1 : extension == "pcx" ? 2 : extension == "jpg" || extension == "jpeg" ? 19 : 15;
  }
  const int x1 = g.pixelViewX1;
  const int x2 = g.pixelViewX2;
  // The viewport counts rows from the bottom, the canvas from the top, so the two bounds swap.
  // With a height of 480, rows 0 to 99 become 380 to 479.
  const int y1 = g.targetHeight - g.pixelViewY2 - 1;
  const int y2 = g.targetHeight - g.pixelViewY1 - 1;
  const ImageSaveOptionsState& o = image_save_options();
  int status = 0;
  int detail = 0;
  ImageAreaSave(type, x1, y1, x2, y2, o.jpeg_quality, o.dots_per_inch, status, detail, file);
  if (status == 0) return;
  // For file errors the detail is the system's code and is stored as such; for others, such as a
  // zlib result, it goes in the second detail. Both must be set before the report.
  if (status == st::kOpenFailed || status == st::kReadWriteFailed || status == st::kCloseFailed) {
    services::error_detail_set(detail, 2);
  } else {
    services::error_second_detail_set(detail);
  }
  services::ErrorReport(status, "IGrSaveImage");
}

// Until this has run, bitmap code that loads PNG data through the hook does not reach the loader
// here.
void image_files_install() { graphics::bitmap_seams().PngBitmapLoad = png_bitmap_seam; }

}  // namespace hardcopy
