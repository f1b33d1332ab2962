// Printing the picture on the screen: the current graphics area's pixels on the image-print
// device, apart from any hardcopy document.

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "graphics/state.h"
#include "hardcopy/documents.h"
#include "hardcopy/file_drivers.h"
#include "hardcopy/header_footer.h"
#include "hardcopy/image_files.h"
#include "hardcopy/image_print.h"
#include "hardcopy/output_files.h"
#include "hardcopy/printer.h"
#include "hardcopy/raster.h"
#include "hardcopy/settings.h"
#include "platform/printer.h"
#include "services/errors.h"

namespace hardcopy {

namespace {

namespace st = services::status;

// The graphics area in pixels of the drawing target, rows counted from the top.
struct ImageArea {
  int firstColumn = 0, firstRow = 0, lastColumn = 0, lastRow = 0, width = 0, height = 0;
  int targetHeight = 0;
};

ImageArea image_area() {
  const graphics::GraphicsState& g = graphics::state();
  ImageArea a;
  a.targetHeight = g.targetHeight;
  a.firstColumn = g.pixelViewX1;
  a.lastColumn = g.pixelViewX2;
  a.firstRow = g.targetHeight - g.pixelViewY2 - 1;
  a.lastRow = g.targetHeight - g.pixelViewY1 - 1;
  a.width = a.lastColumn - a.firstColumn + 1;
  a.height = a.lastRow - a.firstRow + 1;
  return a;
}

std::string_view routine() { return graphics::state().routineName.trimmed(); }

void report_open_failed() {
  services::error_detail_set(0, 0);
  services::error_second_detail_set(0);
  services::ErrorReport(st::kOpenFailed, routine());
}

// Little-endian fields of a bitmap header.
std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint32_t le16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8;
}
void put_le(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

constexpr std::size_t kInfoHeader = 40;
constexpr std::size_t kCoreHeader = 12;

// Bytes of a row of width pixels at bit_count bits, padded to a multiple of 4.
std::size_t dib_stride(std::size_t width, std::size_t bit_count) { return (width * bit_count + 31) / 32 * 4; }

// A 24-bit device-independent bitmap of width x height pixels: its 40-byte header, its
// colour table (none at 24 bits) and the rows, zero-filled; stored row 0 is the picture's
// bottom row.
struct Dib24 {
  std::vector<std::uint8_t> bytes;
  std::size_t stride = 0;
  std::size_t offset = 0;  // of the first row
  Dib24(int width, int height) : stride(dib_stride(static_cast<std::size_t>(width), 24)) {
    std::vector<std::uint8_t> header(kInfoHeader, 0);
    put_le(header, 0, kInfoHeader, 4);
    put_le(header, 4, static_cast<std::uint32_t>(width), 4);
    put_le(header, 8, static_cast<std::uint32_t>(height), 4);
    put_le(header, 12, 1, 2);  // one plane
    put_le(header, 14, 24, 2);
    offset = kInfoHeader + DibColourTableSize(header);
    bytes.assign(offset + stride * static_cast<std::size_t>(height), 0);
    std::copy(header.begin(), header.end(), bytes.begin());
  }
  std::uint8_t* row(int k) { return bytes.data() + offset + stride * static_cast<std::size_t>(k); }
  // A pixel red + 256 green + 65536 blue (the fourth byte unread) as blue, green, red.
  static void put(std::uint8_t* at, std::int32_t pixel) {
    at[0] = static_cast<std::uint8_t>(pixel >> 16);
    at[1] = static_cast<std::uint8_t>(pixel >> 8);
    at[2] = static_cast<std::uint8_t>(pixel);
  }
};

// Stretches a true-colour device-independent bitmap (a header of 40 bytes or more, its colour
// table, 24- or 32-bit rows uncompressed, bottom-up unless the height is negative) over the
// plot area of the page; 64 when there is no page or the bitmap is not one of those.
int dib_stretch(const ImagePage& page, std::span<const std::uint8_t> dib) {
  const int failed = st::kImageTransferFailed;
  if (page.job == platform::PrintJob::none || dib.size() < kInfoHeader) return failed;
  const std::size_t header = le32(dib, 0);
  if (header < kInfoHeader || header > dib.size()) return failed;
  const long long width = static_cast<std::int32_t>(le32(dib, 4));
  const long long signed_height = static_cast<std::int32_t>(le32(dib, 8));
  const std::uint32_t bit_count = le16(dib, 14);
  if (width < 1 || signed_height == 0 || le32(dib, 16) != 0 || (bit_count != 24 && bit_count != 32)) return failed;
  const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(std::llabs(signed_height));
  const std::size_t stride = dib_stride(w, bit_count);
  const std::size_t offset = header + DibColourTableSize(dib.first(header));
  if (offset > dib.size() || (dib.size() - offset) / stride < h) return failed;
  std::vector<int> pixels(w * h);
  for (std::size_t y = 0; y < h; ++y) {
    const std::uint8_t* row = dib.data() + offset + stride * (signed_height < 0 ? y : h - 1 - y);
    for (std::size_t x = 0; x < w; ++x) {
      const std::uint8_t* bgr = row + x * (bit_count / 8);
      pixels[y * w + x] = bgr[2] | bgr[1] << 8 | bgr[0] << 16;
    }
  }
  platform::print_image(page.job, page.destination, pixels.data(), static_cast<int>(w), static_cast<int>(h));
  return 0;
}

void print_on_printer(const ImageArea& area, ImageScreenBlit blit_area, std::optional<std::string_view> fileName,
                      std::optional<std::string_view> title) {
  ImagePrintSettingsState& ip = image_print();
  HardcopySettingsState& s = settings();
  if (ip.printer_available == 0) {
    report_open_failed();
    return;
  }
  const std::string document(title ? services::trimmed(*title) : std::string_view("Halvenstrom"));
  s.current_output.assign(document);
  std::string output;
  if (ip.options[41] != 0) output = std::string(fileName ? services::trimmed(*fileName) : ip.dump_file.trimmed());
  const Options& plot = plot_options();
  int status = 0;
  ImagePage page = ImagePrintPageStart(ip.options, ip.options[38], plot[42], plot[43], status, document, output);
  if (status != 0) {
    report_open_failed();
    return;
  }
  int blit = 0;
  blit_area(page, area.firstColumn, area.firstRow, area.width, area.height, blit);
  ImagePrintPageEnd(page);
  if (blit != 0) services::ErrorReport(blit, routine());
}

std::string integer(int value) {
  std::array<char, 16> digits{};
  return std::string(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr);
}

// Right-aligned in a field of width characters.
std::string right(int value, std::size_t width) {
  const std::string text = integer(value);
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

// The area as one PostScript colour image on unit 1, in EPS with option 22. An output name
// holding " @ " is a print command: the image goes to the temporary image-print file, which
// the command then prints (its "@" word) and which is deleted afterwards. Any other "@"
// belongs to a plain file name.
void print_postscript(const ImageArea& area, ImagePixelCopy copy, std::optional<std::string_view> fileName,
                      std::optional<std::string_view> title) {
  ImagePrintSettingsState& ip = image_print();
  const Options& o = ip.options;
  const std::string chosen(fileName ? services::trimmed(*fileName) : ip.dump_file.trimmed());
  const bool command = chosen.find(" @ ") != std::string::npos;
  const std::string file = command ? std::string(settings().spool_dump.trimmed()) : chosen;
  // The pixels first: a screen that cannot be read leaves no file that claims to hold it.
  std::vector<std::int32_t> pixels(static_cast<std::size_t>(std::max(area.width, 0)) *
                                   static_cast<std::size_t>(std::max(area.height, 0)));
  int status = 0;
  copy(pixels, area.firstColumn, area.firstRow, area.width, area.height, status);
  if (status != 0) {
    services::ErrorReport(status, routine());
    return;
  }
  HardcopyFileOpen(1, file);
  if (output_state() != 0) return;
  const bool eps = o[22] != 0;
  auto line = [](std::string_view text) {
    if (output_state() == 0) HardcopyRecordWrite(1, text);
  };
  line(eps ? "%!PS-Adobe-3.0 EPSF-3.0" : "%!PS-Adobe-3.0");
  int w = eps ? o[1] : ip.page_width;
  int h = eps ? o[2] : ip.page_height;
  if (o[5] != 0) std::swap(w, h);
  if (eps) line("%%BoundingBox: 0 0 " + right(w, 5) + " " + right(h, 5));
  const std::string shown_title = title ? ps_comment_text(*title) : std::string();
  if (title) line("%%Title: " + shown_title);
  line("%%Creator: Halvenstrom PostScript driver");
  line(o[5] != 0 ? "%%Orientation: Landscape" : "%%Orientation: Portrait");
  const PsMedia media = eps ? PsMediaTexts("-", w, h) : PsMediaTextsPaper(o[33]);
  line(media.comment);
  line("%%EndComments");
  line("%%BeginProlog");
  PsHeaderFooter hf;
  hf.unit = 1;
  if (!eps) {
    hf.header = o[42];
    hf.footer = o[43];
    hf.left = static_cast<float>(o[34]);
    hf.top = static_cast<float>(o[37] + o[2]);
    hf.right = static_cast<float>(o[34] + o[1]);
    hf.bottom = static_cast<float>(o[37]);
    PsHeaderFooterPrepare(hf, -1);
  }
  line("%%EndProlog");
  if (!eps) {
    line("%%BeginSetup");
    // At least one copy, as the PostScript driver writes it; no upper limit.
    line("/#copies " + integer(std::max(o[38], 1)) + " def");
    line(media.device);
    line("%%EndSetup");
  }
  line("%%BeginPageSetup");
  if (o[5] != 0) {
    line("90. rotate");
    line("0 " + integer(-(eps ? o[2] : ip.page_width)) + " translate");
  }
  line("%%EndPageSetup");
  line("%%Page: 1 1");
  if (!eps) {
    const std::string_view text3 = shown_title;
    PsHeaderFooterDraw(hf, w, h, 1, "", file, title ? &text3 : nullptr);
    line(integer(o[34]) + " " + integer(o[37]) + " translate");
  }
  line("newpath");
  line("/picstr " + integer(3 * area.width) + " string def");
  line(integer(o[1]) + " " + integer(o[2]) + " scale");
  const std::string iw = integer(area.width);
  const std::string ih = integer(area.height);
  line(iw + " " + ih + " 8 [" + iw + " 0 0 -" + ih + " 0 " + ih + "]");
  line("{currentfile picstr readhexstring pop}");
  line("false 3");
  line("colorimage");
  std::string hex;
  for (const std::int32_t p : pixels) {
    const std::array<char, 6> six = HexColourPut(p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF);
    hex.append(six.data(), six.size());
    if (hex.size() == 240) {
      line(hex);
      hex.clear();
    }
  }
  if (!hex.empty()) line(hex);
  if (!eps) line("showpage");
  line("%%EOF");
  if (!eps) {
    line("initgraphics");
    if (output_state() == 0) HardcopyFileWrite(1, "\x04", 1);
  }
  HardcopyFileClose(1);
  if (!command) return;
  PrintCommandRun(chosen, file);
  std::remove(file.c_str());
}

// The raster printer's image dump: the picture is copied first, so a failed copy writes no
// file; a print command prints the temporary image-print file, which is deleted afterwards.
void print_raster(const ImageArea& area, ImagePixelCopy copy, std::optional<std::string_view> fileName) {
  ImagePrintSettingsState& ip = image_print();
  const std::string chosen(fileName ? services::trimmed(*fileName) : ip.dump_file.trimmed());
  const bool command = chosen.find(" @ ") != std::string::npos;
  const std::string file = command ? std::string(settings().spool_dump.trimmed()) : chosen;
  if (area.width < 1 || area.height < 1) return;
  std::vector<std::int32_t> pixels(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height));
  int status = 0;
  copy(pixels, area.firstColumn, area.firstRow, area.width, area.height, status);
  if (status != 0) {
    services::ErrorReport(status, "IGrPrintImage");
    return;
  }
  HardcopyFileOpen(1, file);
  if (output_state() != 0) return;
  RasterPrinterImageDump(pixels, area.width, area.height);
  HardcopyFileClose(1);
  if (!command) return;
  PrintCommandRun(chosen, file);
  std::remove(file.c_str());
}

}  // namespace

std::size_t DibColourTableSize(std::span<const std::uint8_t> header) {
  if (header.size() < 4) return 0;
  const std::uint32_t size = le32(header, 0);
  const auto entries_by_bits = [](std::uint32_t bits) -> std::size_t {
    return bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
  };
  if (size == kCoreHeader && header.size() >= kCoreHeader) return entries_by_bits(le16(header, 10)) * 3;
  if (size >= kInfoHeader && header.size() >= kInfoHeader) {
    const std::uint32_t used = le32(header, 32);
    return (used != 0 ? used : entries_by_bits(le16(header, 14))) * std::size_t{4};
  }
  return 0;
}

ImagePage ImagePrintPageStart(const Options& o, int copies, int header, int footer, int& status,
                              std::string_view document, std::string_view output) {
  ImagePage page;
  status = st::kOpenFailed;
  PrinterPage query;
  PrinterPageQuery(0, query);
  platform::PrintJobSpec spec;
  if (!PrinterDcCreate(o[5], copies, spec)) return page;
  spec.title = std::string(document);
  // A file given here goes before the one the page set-up named.
  if (!output.empty()) spec.output_file = std::string(output);
  int error = 0;
  page.job = platform::print_begin(spec, error);
  if (page.job == platform::PrintJob::none) return page;
  PageHeaderFooterInit(header, footer, page.job);
  // The painter covers the whole paper: no printable-area offsets.
  const platform::PrintJobInfo info = platform::print_job_info(page.job);
  const int rx = info.dpi;
  const int ry = info.dpi;
  page.destination = {o[3] * rx / 72, o[4] * ry / 72, o[1] * rx / 72, o[2] * ry / 72};
  TwipsRect rect;
  rect.left = o[3] * 1440 / 72;
  rect.top = o[4] * 1440 / 72;
  rect.right = rect.left + o[1] * 1440 / 72;
  rect.bottom = rect.top + o[2] * 1440 / 72;
  PageHeaderFooterDraw(header, footer, page.job, rect, 1, {}, output, document);
  status = 0;
  return page;
}

void ImagePrintArrayBlit(const ImagePage& page, std::span<const std::int32_t> pixels, int width, int height,
                         int& status) {
  status = st::kImageTransferFailed;
  if (width < 1 || height < 1) return;
  const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
  if (pixels.size() / w < h) return;
  Dib24 dib(width, height);
  for (std::size_t y = 0; y < h; ++y) {
    std::uint8_t* row = dib.row(static_cast<int>(y));
    for (std::size_t x = 0; x < w; ++x) Dib24::put(row + 3 * x, pixels[y * w + x]);
  }
  status = dib_stretch(page, dib.bytes);
}

void ImagePrintPageEnd(ImagePage& page) {
  if (page.job == platform::PrintJob::none) return;
  platform::print_end(page.job);
  page.job = platform::PrintJob::none;
}

void ImagePrintScreenBlit(const ImagePage& page, int firstColumn, int firstRow, int width, int height, int& status) {
  status = st::kImageTransferFailed;
  if (width < 1 || height < 1) return;
  const auto w = static_cast<std::size_t>(width);
  std::vector<std::int32_t> pixels(w * static_cast<std::size_t>(height));
  int copied = 0;
  PixelsFromDC(pixels, firstColumn, firstRow, width, height, copied);
  if (copied != 0) return;
  Dib24 dib(width, height);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = dib.row(height - 1 - y);  // the area's top row stored last
    for (std::size_t x = 0; x < w; ++x) Dib24::put(row + 3 * x, pixels[static_cast<std::size_t>(y) * w + x]);
  }
  status = dib_stretch(page, dib.bytes);
}

void ImagePrintRun(ImagePixelCopy copy, ImageScreenBlit blit, std::optional<std::string_view> fileName,
                   std::optional<std::string_view> title) {
  if (fileName && services::trimmed(*fileName).empty()) fileName.reset();
  const ImageArea area = image_area();
  if (image_print().device == 4) print_raster(area, copy, fileName);
  if (image_print().device == 10) print_on_printer(area, blit, fileName, title);
  if (image_print().device == 2) print_postscript(area, copy, fileName, title);
}

void IGrPrintImage(std::optional<std::string_view> fileName, std::optional<std::string_view> title) {
  graphics::GraphicsState& g = graphics::state();
  if (g.targetKind == graphics::kTargetMetafile) {
    services::ErrorReport(st::kPrintImageOfMetafile, "IGrPrintImage");
    return;
  }
  g.routineName = services::FixedText<32>::blank();
  g.routineName.assign("IGrPrintImage");
  ImagePrintRun(PixelsFromDC, ImagePrintScreenBlit, fileName, title);
}

}  // namespace hardcopy
