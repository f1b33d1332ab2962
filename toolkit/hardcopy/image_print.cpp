// Printing the picture on the screen: the current graphics area's pixels on the image-print
// device, apart from any hardcopy document.

#include <string>
#include <vector>

#include "graphics/state.h"
#include "hardcopy/header_footer.h"
#include "hardcopy/image_files.h"
#include "hardcopy/image_print.h"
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
  windows::ImagePrintSettingsState& ip = image_print();
  windows::HardcopySettingsState& s = settings();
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
  // The PostScript and raster printer dumps (devices 2 and 4) come with those drivers.
  if (image_print().device == 10) print_on_printer(area, fileName, title);
}

}  // namespace hardcopy
