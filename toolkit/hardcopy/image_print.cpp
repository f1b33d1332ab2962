// Printing the picture on the screen: the current graphics area's pixels on the image-print
// device, apart from any hardcopy document.

#include <array>
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "graphics/state.h"
#include "hardcopy/documents.h"
#include "hardcopy/header_footer.h"
#include "hardcopy/image_files.h"
#include "hardcopy/image_print.h"
#include "hardcopy/output_files.h"
#include "hardcopy/printer.h"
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

// The image-print page on the printer: the job and where the plot area lies on it.
struct ImagePage {
  platform::PrintJob job = platform::PrintJob::none;
  platform::Rect destination{};
};

// Starts the document and its page with the plot area of o1-o5; status 1 when the printer
// is gone or the document cannot start.
ImagePage ImagePrintPageStart(const Options& o, int copies, int header, int footer, int& status,
                              std::string_view document, std::string_view output) {
  ImagePage page;
  status = st::kOpenFailed;
  PrinterPage query;
  PrinterPageQuery(0, query);
  platform::PrintJobSpec spec;
  if (!PrinterDcCreate(o[5], copies, spec)) return page;
  spec.title = std::string(document);
  spec.output_file = std::string(output);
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

// The area's pixels stretched over the plot area; 64 when they cannot be had.
int ImagePrintScreenBlit(const ImagePage& page, const ImageArea& a) {
  if (a.width < 1 || a.height < 1) return st::kImageTransferFailed;
  std::vector<std::int32_t> pixels(static_cast<std::size_t>(a.width) * static_cast<std::size_t>(a.height));
  int status = 0;
  PixelsFromDC(pixels, a.firstColumn, a.firstRow, a.width, a.height, status);
  if (status != 0) return st::kImageTransferFailed;
  platform::print_image(page.job, page.destination, reinterpret_cast<const int*>(pixels.data()), a.width, a.height);
  return 0;
}

void print_on_printer(const ImageArea& area, std::optional<std::string_view> fileName,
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
  const ImagePage page = ImagePrintPageStart(ip.options, ip.options[38], plot[42], plot[43], status, document, output);
  if (status != 0) {
    report_open_failed();
    return;
  }
  const int blit = ImagePrintScreenBlit(page, area);
  platform::print_end(page.job);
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

// The media comment and the page device text of a paper name and size.
void media_texts(std::string_view name, int width, int height, std::string& comment, std::string& device) {
  std::string n(services::trimmed(name));
  for (char& c : n) {
    if (c == '(' || c == ' ') c = '_';
    else if (c == ')') c = ' ';
  }
  n = std::string(services::trimmed(n));
  comment = "%%DocumentMedia: " + n + " " + right(width, 6) + " " + right(height, 6) + " 0 () ()";
  device = "<< /PageSize [" + right(width, 6) + " " + right(height, 6) + "] /Orientation 0 >> setpagedevice";
}

// The area as one PostScript colour image on unit 1, in EPS with option 22. An output name
// holding " @ " is a print command: the image goes to the temporary image-print file, which
// the command then prints (its "@" word) and which is deleted afterwards. Any other "@"
// belongs to a plain file name.
void print_postscript(const ImageArea& area, std::optional<std::string_view> fileName,
                      std::optional<std::string_view> title) {
  ImagePrintSettingsState& ip = image_print();
  const Options& o = ip.options;
  const std::string chosen(fileName ? services::trimmed(*fileName) : ip.dump_file.trimmed());
  const bool command = chosen.find(" @ ") != std::string::npos;
  const std::string file = command ? std::string(settings().spool_dump.trimmed()) : chosen;
  HardcopyFileOpen(1, file);
  if (output_state() != 0) return;
  const bool eps = o[22] != 0;
  auto line = [](std::string_view text) { HardcopyRecordWrite(1, text); };
  line(eps ? "%!PS-Adobe-3.0 EPSF-3.0" : "%!PS-Adobe-3.0");
  int w = eps ? o[1] : ip.page_width;
  int h = eps ? o[2] : ip.page_height;
  if (o[5] != 0) std::swap(w, h);
  if (eps) line("%%BoundingBox: 0 0 " + right(w, 5) + " " + right(h, 5));
  if (title) line("%%Title: " + std::string(services::trimmed(*title)));
  line("%%Creator: Halvenstrom PostScript driver");
  line(o[5] != 0 ? "%%Orientation: Landscape" : "%%Orientation: Portrait");
  std::string comment;
  std::string device;
  if (eps) {
    media_texts("-", w, h, comment, device);
  } else {
    const int paper = o[33] >= 1 && o[33] <= kPaperSizes ? o[33] : 5;
    const PaperSize& p = paper_sizes()[static_cast<std::size_t>(paper - 1)];
    media_texts(p.name, p.width, p.height, comment, device);
  }
  line(comment);
  line("%%EndComments");
  line("%%BeginProlog");
  line("%%EndProlog");
  if (!eps) {
    line("%%BeginSetup");
    line("/#copies " + integer(o[38]) + " def");
    line(device);
    line("%%EndSetup");
  }
  line("%%BeginPageSetup");
  if (o[5] != 0) {
    line("90. rotate");
    line("0 " + integer(-(eps ? o[2] : ip.page_width)) + " translate");
  }
  line("%%EndPageSetup");
  line("%%Page: 1 1");
  if (!eps) line(integer(o[34]) + " " + integer(o[37]) + " translate");
  line("newpath");
  line("/picstr " + integer(3 * area.width) + " string def");
  line(integer(o[1]) + " " + integer(o[2]) + " scale");
  const std::string iw = integer(area.width);
  const std::string ih = integer(area.height);
  line(iw + " " + ih + " 8 [" + iw + " 0 0 -" + ih + " 0 " + ih + "]");
  line("{currentfile picstr readhexstring pop}");
  line("false 3");
  line("colorimage");
  std::vector<std::int32_t> pixels(static_cast<std::size_t>(std::max(area.width, 0)) * static_cast<std::size_t>(std::max(area.height, 0)));
  int status = 0;
  PixelsFromDC(pixels, area.firstColumn, area.firstRow, area.width, area.height, status);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (const std::int32_t p : pixels) {
    for (int shift = 0; shift < 24; shift += 8) {
      const int byte = (p >> shift) & 0xFF;
      hex.push_back(kHex[byte >> 4]);
      hex.push_back(kHex[byte & 15]);
    }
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
    HardcopyFileWrite(1, "\x04", 1);
  }
  HardcopyFileClose(1);
  if (!command) return;
  PrintCommandRun(chosen, file);
  std::remove(file.c_str());
}

}  // namespace

void IGrPrintImage(std::optional<std::string_view> fileName, std::optional<std::string_view> title) {
  graphics::GraphicsState& g = graphics::state();
  if (g.targetKind == graphics::kTargetMetafile) {
    services::ErrorReport(st::kPrintImageOfMetafile, "IGrPrintImage");
    return;
  }
  g.routineName = services::FixedText<32>::blank();
  g.routineName.assign("IGrPrintImage");
  if (fileName && services::trimmed(*fileName).empty()) fileName.reset();
  const ImageArea area = image_area();
  // The raster printer dump (device 4) comes with its driver.
  if (image_print().device == 10) print_on_printer(area, fileName, title);
  if (image_print().device == 2) print_postscript(area, fileName, title);
}

}  // namespace hardcopy
