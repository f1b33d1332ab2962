// The printer driver (device 10): plot coordinates (points from the plot area's bottom-left
// corner, y up) onto the pixels of a print job's page, pens, fills and fonts kept in step
// with the graphics state, pages started lazily with their header and footer.

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <string>
#include <vector>

#include "graphics/driver.h"
#include "graphics/hatch.h"
#include "graphics/state.h"
#include "hardcopy/header_footer.h"
#include "hardcopy/image_draw.h"
#include "hardcopy/output_files.h"
#include "hardcopy/printer.h"
#include "hardcopy/settings.h"
#include "platform/printer.h"
#include "services/errors.h"
#include "state.h"

namespace hardcopy {
namespace {

using Driver = detail::PrinterDriverState;
using detail::kWhite;
using detail::PenKey;

// Carries out the numbered driver operations that turn plot output into a print job. PrinterDriver
// passes each operation to a helper; the helpers share the state drv() returns, take their
// arguments from graphics::driver_parameters() and put answers back there. start_output opens the
// job and sets the resolution, origin and scales that X and Y need, so drawing has to follow it. A
// new page is merely marked as pending and starts with the next drawing operation. Line settings
// are recorded as they change and reach the job when pen_realise finds a difference.
Driver& drv() { return detail::layer_state().printer_driver; }

// Halves go away from zero on both sides: 2.5 gives 3, -2.5 gives -3.
double round_away(double v) { return v < 0.0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5); }
// The bound of ten million keeps later casts to int within range; NaN and infinities fail too.
bool finite(double v) { return std::isfinite(v) && std::abs(v) < 1.0e7; }

// Rounds before adding the origin. At 600 dots per inch, where the scale is about 8.333, an x of
// 72 with an origin of 300 lands on pixel 900.
double X(double x) { return round_away(x * drv().scale_x) + drv().origin_x; }
double Y(double y) {
  // Plot y runs up and page y runs down, so the distance from deviceMaxY is scaled: y equal to
  // deviceMaxY falls on origin_y.
  return round_away((static_cast<double>(graphics::state().deviceMaxY) - y) * drv().scale_y) + drv().origin_y;
}

int colour_changed(int rgb) {
  const int change = plot_options()[6];
  int r = rgb & 0xff, g = (rgb >> 8) & 0xff, b = (rgb >> 16) & 0xff;
  // Change 1 inverts every colour; change 2 inverts just near-black and near-white, judged on all
  // three components. (5, 5, 5) becomes (250, 250, 250), while (5, 5, 20) stays.
  const bool invert = change == 1 || (change == 2 && ((r <= 9 && g <= 9 && b <= 9) || (r >= 246 && g >= 246 && b >= 246)));
  if (invert) {
    r = 255 - r;
    g = 255 - g;
    b = 255 - b;
  }
  return r + 256 * g + 65536 * b;
}

void colour_set() {
  Driver& d = drv();
  const graphics::GraphicsState& g = graphics::state();
  // The colour being replaced is kept because text() paints its background with it.
  d.previous = d.colour;
  // With option 7 at zero the real colour is used. Otherwise the result is white or black: under
  // colour model 2 exact white stays white, under the other models colour number 0 is white, and
  // the rest print black.
  if (plot_options()[7] == 0) {
    d.colour = colour_changed(DriverColourUnpack(g.currentColour));
  } else if (g.colourModel == 2) {
    d.colour = (g.currentColour.rgb & 0xffffff) == kWhite ? kWhite : 0;
  } else {
    d.colour = g.currentColour.colourNumber == 0 ? kWhite : 0;
  }
}

// Besides reporting the code, it sets hardcopyOutput to 0, so each failure that comes through here
// also leaves the output state cleared.
void report(int code) {
  services::error_detail_set(code, 2);
  services::ErrorReport(services::status::kOpenFailed, graphics::state().routineName.trimmed());
  graphics::state().hardcopyOutput = 0;
}

// Option 9 counts 720ths of an inch. A value of 10 at 600 dots per inch gives 8 dots each way, and
// (8 + 8 - 2) / 2 makes a pen of 7; the result is at least 1. It needs the resolution set by
// start_output.
void pen_width_set() {
  const int w = plot_options()[9];
  const int wx = std::max(1, static_cast<int>(drv().dpi_x * static_cast<double>(w) / 720.0 + 0.5));
  const int wy = std::max(1, static_cast<int>(drv().dpi_y * static_cast<double>(w) / 720.0 + 0.5));
  drv().pen_width = std::max(1, (wx + wy - 2) / 2);
}

// Dash lengths by line type: the screen's pixels scaled to the printer's dots, each gap
// lengthened by the pen width beyond one dot to make up for the square ends of wide pens;
// given in pen widths, as the painter measures them.
std::vector<double> dashes_of(int type) {
  // Dashes stand at even positions and gaps at odd ones; type 0 has no entries and is solid.
  static const std::vector<int> kDashes[8] = {
      {}, {1, 4}, {8, 6}, {1, 4, 8, 4}, {1, 4, 1, 4, 8, 4}, {8, 4, 4, 4}, {4, 4}, {8, 4, 4, 4, 4, 4}};
  const int screen = graphics::state().pixelsPerInch > 0 ? graphics::state().pixelsPerInch : 96;
  const int width = std::max(drv().pen_width, 1);
  std::vector<double> out;
  const std::vector<int>& base = kDashes[std::clamp(type, 0, 7)];
  for (std::size_t i = 0; i < base.size(); ++i) {
    // For type 6 at 600 dots per inch on a 96 pixel screen, 4 becomes 25 dots. With a pen of 7 the
    // gap grows to 31, so the pair comes out as about 3.57 and 4.43 pen widths.
    int dots = std::max(base[i] * drv().dpi_x / screen, 1);
    if (width >= 2 && i % 2 == 1) dots += width - 1;
    out.push_back(static_cast<double>(dots) / width);
  }
  return out;
}

void pen_realise(int width_override = 0) {
  Driver& d = drv();
  const int width = width_override > 0 ? width_override : d.pen_width;
  // A width override also forces a solid line: the fills use it for a one-dot edge that must not
  // take on the current line type.
  const int type = width_override > 0 ? 0 : d.line_type;
  const PenKey key{d.colour, type, width, d.line_end, d.line_join};
  // Skips sending a pen the job already has. Whatever changes the job's pen by another way has to
  // reset pen_made, or the next line would be drawn with the wrong pen.
  if (key == d.pen_made) return;
  d.pen_made = key;
  platform::PenSpec pen;
  pen.colour = d.colour;
  pen.width = width;
  pen.join = d.line_join;
  if (type >= 1 && type <= 7) {
    pen.cap = 2;
    // dashes_of measures in drv().pen_width, which agrees with this pen's width because an
    // override never gets here with a dashed type.
    pen.dashes = dashes_of(type);
  } else {
    pen.cap = d.line_end;
  }
  platform::print_set_pen(d.job, pen);
}

void pen_none() {
  // The job no longer holds the recorded pen, so the record is cleared and the next pen_realise
  // sends one again.
  drv().pen_made = PenKey{};
  platform::PenSpec pen;
  pen.none = true;
  platform::print_set_pen(drv().job, pen);
}

void font_select();

void page_start() {
  Driver& d = drv();
  // The job comes with its first page already begun; asking for a new one here would leave a blank
  // sheet in front.
  if (d.first_page_fresh) d.first_page_fresh = false;
  else platform::print_new_page(d.job);
  ++d.page;
  PageHeaderFooterDraw(d.header, d.footer, d.job, d.rect, d.page, "", d.output, d.title);
  // Drawing the header and footer may have changed the job's pen, so the record is dropped.
  d.pen_made = PenKey{};
  d.page_pending = false;
}

// Whether a drawing operation can draw: a document is open, and its page has started.
bool drawing() {
  Driver& d = drv();
  // Without an open document a drawing operation is silently dropped.
  if (!d.open) return false;
  if (d.page_pending) page_start();
  return true;
}

std::vector<platform::Point> points_of(int n) {
  const graphics::PolygonPoints& pts = graphics::polygon_points();
  std::vector<platform::Point> out;
  for (int i = 0; i < n && static_cast<std::size_t>(i) < pts.pointX.size(); ++i) {
    const double x = X(pts.pointX[static_cast<std::size_t>(i)]);
    const double y = Y(pts.pointY[static_cast<std::size_t>(i)]);
    // One point out of range empties the whole list, and the callers' minimum counts then drop the
    // figure instead of drawing it misshapen.
    if (!finite(x) || !finite(y)) return {};
    out.push_back({static_cast<int>(x), static_cast<int>(y)});
  }
  return out;
}

void initialise() {
  Driver& d = drv();
  HardcopySettingsState& s = settings();
  graphics::DriverParameters& p = graphics::driver_parameters();
  graphics::TextState& t = graphics::text_state();
  // A value word of -998 asks for the defaults without consulting the printer; the page size,
  // layout and colours are then not set here.
  const bool query = p.value != -998;
  // Comes before the settings below, which would otherwise be reset again.
  HardcopyOptionsReset();
  s.driver_flags = kPageDevice | kOffsetFromTop | kTextFlag16;
  s.options_device = 10;
  s.output_file.assign("halvplot.prn");
  if (query) {
    PrinterPage page;
    PrinterPageQuery(0, page);
    s.page_width = page.width;
    s.page_height = page.height;
    Options& o = plot_options();
    // Options 34 to 37 are the four margins in points, so 72 is an inch on each side.
    for (int n = 34; n <= 37; ++n) o[n] = 72;
    o[5] = 1;
    s.layout_mode = 2;
    // Works out the plot area from the margins, orientation and page size set just above.
    HardcopyPageLayout(o, s.page_width, s.page_height, 2, s.driver_flags);
    // A printer with two colours or fewer switches to black and white output, which colour_set
    // then follows.
    o[7] = page.colours <= 2 ? 1 : 0;
    image_print().printer_available = page.error != 0 ? 0 : 1;
    // Kept for start_output, which refuses to open a document while it is not 0.
    d.query_error = page.error;
    d.colours = std::min(page.colours, 256);
    // The graphics layer learns the printer's colours now, as from every other device, not
    // at the first document; a printer not found has none to tell (its documents fail).
    if (page.error == 0) {
      graphics::state().hardcopyColourCount = d.colours;
      graphics::state().hardcopyPaletteSize = 256;
    }
  }
  p.capability[1][2] = 360;
  p.capability[2][2] = 2;
  p.capability[3][2] = 1;
  p.capability[4][2] = 1;
  p.capability[5][2] = 1;
  p.capability[6][2] = 1;
  p.capabilityText[2].assign("00000111111111100010011011110");
  t.deviceTextMaxSize[2] = 1.7e38f;
  t.deviceTextFamilies[2] = 8;
}

// Page pixels per unit of the graphics layer. A plot 451 points wide at 600 dots per inch has 3758
// pixels, so a device width of 451 gives about 8.33. A zero device width or height gives a scale
// of 1 instead of a division by zero.
void scales() {
  Driver& d = drv();
  const graphics::GraphicsState& g = graphics::state();
  d.scale_x = g.deviceWidth > 0 ? static_cast<double>(d.device_width) / g.deviceWidth : 1.0;
  d.scale_y = g.deviceHeight > 0 ? static_cast<double>(d.device_height) / g.deviceHeight : 1.0;
  graphics::DriverParameters& p = graphics::driver_parameters();
  p.hardcopyScaleX = static_cast<float>(d.scale_x);
  p.hardcopyScaleY = static_cast<float>(d.scale_y);
  p.dotScaleX = p.hardcopyScaleX;
  p.dotScaleY = p.hardcopyScaleY;
}

void start_output() {
  Driver& d = drv();
  graphics::DriverParameters& p = graphics::driver_parameters();
  HardcopySettingsState& s = settings();
  const Options& o = plot_options();
  // A value of 0 or less just renews the scales; no document or page is begun.
  if (p.value <= 0) {
    scales();
    return;
  }
  if (d.query_error != 0) {
    report(d.query_error);
    return;
  }
  d.title = p.ix[1] == 0 ? std::string("Halvenstrom graphic") : std::string(s.title.trimmed());
  d.output = o[41] != 0 ? std::string(s.current_output.trimmed()) : std::string();
  // A document already open is kept: the geometry is read again and a further page starts in the
  // same job.
  if (!d.open) {
    platform::PrintJobSpec spec;
    if (!PrinterDcCreate(o[5], o[38], spec)) {
      report(ENOENT);
      return;
    }
    spec.title = d.title;
    // A file given by the options goes before the one the page set-up named.
    if (!d.output.empty()) spec.output_file = d.output;
    int error = 0;
    d.job = platform::print_begin(spec, error);
    // d.open is still false here, so later drawing operations do nothing after this failure.
    if (d.job == platform::PrintJob::none) {
      report(error);
      return;
    }
    d.page = 0;
    // Tells page_start that the page begun with the job is still unused.
    d.first_page_fresh = true;
    d.header = o[42];
    d.footer = o[43];
    PageHeaderFooterInit(d.header, d.footer, d.job);
    d.open = true;
  }
  const platform::PrintJobInfo info = platform::print_job_info(d.job);
  d.colours = std::min(info.colours, 256);
  d.dpi_x = info.dpi;
  d.dpi_y = info.dpi;
  // The page has no unprintable margin: the plot's corner lies options 3 and 4 points in.
  d.origin_x = o[3] * d.dpi_x / 72;
  d.origin_y = o[4] * d.dpi_y / 72;
  // The rectangle for headers and footers is in twentieths of a point: an offset of 36 gives 720,
  // and a width of 451 puts the right edge at 9740.
  d.rect.left = o[3] * 20;
  d.rect.top = o[4] * 20;
  d.rect.right = d.rect.left + o[1] * 20;
  d.rect.bottom = d.rect.top + o[2] * 20;
  pen_width_set();
  // Follows the rectangle, which the header and footer are placed by. This page starts at once and
  // not at the first drawing operation.
  page_start();
  platform::print_clear_clip(d.job);
  d.pen_made = PenKey{};
  d.device_width = o[1] * d.dpi_x / 72;
  d.device_height = o[2] * d.dpi_y / 72;
  graphics::state().hardcopyColourCount = d.colours;
  d.colour = kWhite;
  // Needs the device width and height set a few lines above.
  scales();
}

void end_document() {
  Driver& d = drv();
  if (!d.open) return;
  platform::print_clear_clip(d.job);
  const bool ended = platform::print_end(d.job);
  d.job = platform::PrintJob::none;
  // The state is cleared before a failure is reported, so the same job is not ended a second time.
  d.open = false;
  d.page_pending = false;
  // The cell measurements belong to the finished job; the next document has to select its font
  // again.
  d.font_valid = false;
  // A document that did not end may never reach the printer: the caller must hear of it.
  if (!ended) report(EIO);
}

void line() {
  if (!drawing()) return;
  const graphics::DriverParameters& p = graphics::driver_parameters();
  pen_realise();
  platform::print_line(drv().job, X(p.x[1]), Y(p.y[1]), X(p.x[2]), Y(p.y[2]));
}

void polyline() {
  if (!drawing()) return;
  const std::vector<platform::Point> pts = points_of(graphics::driver_parameters().count);
  if (pts.size() < 2) return;
  pen_realise();
  platform::print_polyline(drv().job, pts.data(), static_cast<int>(pts.size()));
}

void ellipse(bool filled) {
  graphics::DriverParameters& p = graphics::driver_parameters();
  // An outline with a non-zero x[5] is not drawn here and is answered with 2. The test comes
  // before drawing(), so a pending page is not started for it.
  if (!filled && p.x[5] != 0.0f) {
    p.value = 2;
    return;
  }
  if (!drawing()) return;
  Driver& d = drv();
  const double rx = static_cast<double>(p.x[2]) * d.scale_x;
  const double ry = static_cast<double>(p.y[2]) * d.scale_x;
  if (filled) {
    // Edges the fill with a solid one-dot pen, whatever line type and width are in force.
    pen_realise(1);
    platform::print_set_brush(d.job, d.colour);
  } else {
    pen_realise();
    // -1 stands for no brush, so that the inside stays as it is.
    platform::print_set_brush(d.job, -1);
  }
  platform::print_ellipse(d.job, X(p.x[1]), Y(p.y[1]), rx, ry, filled);
}

// Serves triangles, quadrilaterals and general polygons, with n giving the number of points to
// take. Fewer than three usable points draw nothing.
void polygon(int n) {
  if (!drawing()) return;
  Driver& d = drv();
  const std::vector<platform::Point> pts = points_of(n);
  if (pts.size() < 3) return;
  if (graphics::state().fillOutline != 0) pen_realise(1);
  else pen_none();
  platform::print_set_brush(d.job, d.colour);
  platform::print_polygon(d.job, pts.data(), static_cast<int>(pts.size()));
}

void rectangle() {
  if (!drawing()) return;
  const graphics::DriverParameters& p = graphics::driver_parameters();
  const graphics::GraphicsState& g = graphics::state();
  // Sorts the corners and cuts them to the clip limits: a rectangle from 10 to 50 with limits of
  // 20 and 40 is drawn from 20 to 40. One wholly outside comes out reversed and is dropped below.
  const double left = std::max(std::min(p.x[1], p.x[2]), g.clipLimitX1);
  const double right = std::min(std::max(p.x[1], p.x[2]), g.clipLimitX2);
  const double bottom = std::max(std::min(p.y[1], p.y[2]), g.clipLimitY1);
  const double top = std::min(std::max(p.y[1], p.y[2]), g.clipLimitY2);
  if (right < left || top < bottom) return;
  const double x1 = X(left), y1 = Y(top), x2 = X(right), y2 = Y(bottom);
  if (!finite(x1) || !finite(y1) || !finite(x2) || !finite(y2)) return;
  platform::print_set_brush(drv().job, drv().colour);
  // Both edge pixels belong to the rectangle, hence the + 1: equal edges still give one pixel.
  platform::print_rect(drv().job, platform::Rect{static_cast<int>(x1), static_cast<int>(y1),
                                                 static_cast<int>(x2 - x1) + 1, static_cast<int>(y2 - y1) + 1});
}

void pixel() {
  if (!drawing()) return;
  const graphics::DriverParameters& p = graphics::driver_parameters();
  const double x = X(p.x[1]), y = Y(p.y[1]);
  if (!finite(x) || !finite(y)) return;
  const int w = drv().pen_width;
  platform::print_set_brush(drv().job, drv().colour);
  // A point is a square one dot larger than the pen and placed around the pixel: with a pen of 7
  // it starts 3 dots before it and is 8 wide.
  platform::print_rect(drv().job, platform::Rect{static_cast<int>(x) - w / 2, static_cast<int>(y) - w / 2, w + 1, w + 1});
}

void arc(bool filled) {
  graphics::DriverParameters& p = graphics::driver_parameters();
  // As for ellipses, an outline with these words set is answered with 2 and left undrawn.
  if (!filled && (p.x[5] != 0.0f || p.x[6] != 1.0f)) {
    p.value = 2;
    return;
  }
  if (!drawing()) return;
  Driver& d = drv();
  const double r = static_cast<double>(p.x[2]) * d.scale_x;
  // The vertical radius is passed as a ratio to the horizontal one; a zero horizontal radius uses
  // 1 to avoid dividing by zero.
  const double vscale = p.x[2] != 0.0f ? static_cast<double>(p.y[2]) / p.x[2] : 1.0;
  // A filled arc is kind 1 when the count word is 1 and kind 2 otherwise; an outline passes the
  // count word on unchanged.
  const int kind = filled ? (p.count == 1 ? 1 : 2) : p.count;
  if (filled) {
    pen_none();
    platform::print_set_brush(d.job, d.colour);
  } else {
    pen_realise();
    platform::print_set_brush(d.job, -1);
  }
  platform::print_arc(d.job, X(p.x[1]), Y(p.y[1]), r, vscale, p.x[4], p.y[4], kind, filled);
}

// The clip limits on the page; false when they give no finite box.
bool clip_box(platform::Rect& box) {
  const Driver& d = drv();
  const graphics::GraphicsState& g = graphics::state();
  const double left = X(g.clipLimitX1);
  const double top = Y(g.clipLimitY2);
  // The far edges are pushed outwards instead of rounded, so that a partly covered pixel stays
  // inside: 100.3 gives 101, where rounding would give 100.
  const double right = std::floor(g.clipLimitX2 * d.scale_x + 0.99) + d.origin_x;
  const double bottom = std::floor((g.deviceMaxY - g.clipLimitY1) * d.scale_y + 0.99) + d.origin_y;
  if (!finite(left) || !finite(top) || !finite(right) || !finite(bottom)) return false;
  box = platform::Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                       static_cast<int>(bottom - top)};
  return true;
}

void clip() {
  Driver& d = drv();
  platform::Rect box;
  // A box that is not finite leaves the previous clip in force.
  if (d.open && clip_box(box)) platform::print_set_clip(d.job, box);
}

// The image file of the graphics state drawn into the clip rectangle on the page, as the screen
// driver does; status into the value word, detail into the count word.
void image_file() {
  graphics::DriverParameters& p = graphics::driver_parameters();
  platform::Rect box;
  if (!drv().open || !clip_box(box)) return;
  const graphics::GraphicsState& g = graphics::state();
  const graphics::ImageFileRectangle r = graphics::image_file_rectangle(g.rotation, box.x, box.y, box.width, box.height);
  int status = 0;
  int detail = 0;
  ImageFileDraw(p.ix[1], 10, r.x1, r.y1, r.x2, r.y2, p.iy[1], p.iy[3], g.rotation, r.ox, r.oy, status, detail,
                g.imageFileName.trimmed());
  p.value = status;
  p.count = detail;
}

void font_select() {
  Driver& d = drv();
  const graphics::GraphicsState& g = graphics::state();
  const graphics::TextState& t = graphics::text_state();
  // Character sizes are fractions of the view, brought to plot units by the view's size and then
  // to page pixels by the scale.
  double w = static_cast<double>(t.characterWidth) * g.rotatedViewWidth * d.scale_x;
  double h = static_cast<double>(t.characterHeight) * g.rotatedViewHeight * d.scale_y;
  int style = t.textStyle & 7;
  if (t.spacingMode == 1 || t.spacingMode == 2) {
    // The spacing modes shrink the cell: in mode 2 a width of 10 becomes 7.25, or about 8.85 for
    // family 4, and a height of 10 becomes 8.21.
    w *= (t.spacingMode == 1 ? 0.607 : 0.725) * (t.windowsFamily == 4 ? 1.22 : 1.0);
    h *= 0.821;
    // Bit 4 is the underline, which mode 1 drops.
    if (t.spacingMode == 1) style &= ~4;
  }
  const auto pixels = [](double v) {
    // A size that is not finite or rounds to 0 becomes 1 pixel, so the font has a usable height
    // and width.
    return std::isfinite(v) ? std::clamp(static_cast<int>(round_away(v)), 1, platform::kTextPixelsMax) : 1;
  };
  d.font.family = t.windowsFamily;
  // A face name counts for family 0 alone; for the others it is left empty.
  d.font.face = t.windowsFamily == 0 ? std::string(t.faceName.trimmed()) : std::string();
  d.font.height = pixels(h);
  d.font.width = pixels(w);
  d.font.bold = (style & 1) != 0;
  d.font.italic = (style & 2) != 0;
  d.font.underline = (style & 4) != 0;
  // text() uses the cell height and ascent to find the baseline, so they are measured together
  // with the font that they describe.
  const platform::TextFontCell cell = platform::print_font_cell(d.job, d.font);
  d.cell_height = cell.height;
  d.ascent = cell.ascent;
  d.font_valid = true;
}

void text() {
  if (!drawing()) return;
  Driver& d = drv();
  if (!d.font_valid) font_select();
  graphics::DriverParameters& p = graphics::driver_parameters();
  const graphics::TextState& t = graphics::text_state();
  // Holds the length word within the text buffer, so the substring cannot start or end outside it.
  const int n = std::clamp(p.ix[1], 0, static_cast<int>(p.text.size()));
  const std::string_view bytes = p.text.view().substr(0, static_cast<std::size_t>(n));
  // From the centre line to the baseline, along the text's downward normal, in plot units.
  const double shift = d.ascent - d.cell_height / 2.0;
  const double angle = t.deviceTextAngle * 3.14159265358979323846 / 180.0;
  // At angle 0 the whole shift goes downwards in y; at 90 degrees it goes to the right in x.
  // Dividing by the scales returns it to plot units, because X and Y scale it again.
  const double dx = shift * std::sin(angle) / d.scale_x;
  const double dy = shift * std::cos(angle) / d.scale_y;
  const double sx = p.x[1] + dx, sy = p.y[1] - dy;
  const double ex = p.x[3] + dx, ey = p.y[3] - dy;
  // 0 anchors at the start point, 1 halfway and 2 at the end point: between x 100 and 200, centred
  // text is anchored at 150. Spacing mode 1 is anchored at the start whatever the justification.
  const int align = t.spacingMode == 1 ? 0 : std::clamp(t.justification, 0, 2);
  double x = sx, y = sy;
  if (align == 1) {
    x = (sx + ex) / 2.0;
    y = (sy + ey) / 2.0;
  } else if (align == 2) {
    x = ex;
    y = ey;
  }
  // Style bit 8 asks for a background in the colour set before the current one; -1 means none.
  const int background = (t.textStyle & 8) != 0 && t.spacingMode != 1 ? d.previous : -1;
  platform::print_text(d.job, d.font, X(x), Y(y), t.deviceTextAngle, bytes, align, d.colour, background);
}

// Takes the character count from the value word and answers in plot units in x[1], with the count
// word set to 1. It does not start a pending page.
void measure() {
  graphics::DriverParameters& p = graphics::driver_parameters();
  Driver& d = drv();
  if (!d.font_valid) font_select();
  const int n = std::clamp(p.value, 0, static_cast<int>(p.text.size()));
  const double pixels = platform::print_text_width(d.job, d.font, p.text.view().substr(0, static_cast<std::size_t>(n)));
  p.x[1] = static_cast<float>(pixels / d.scale_x);
  p.count = 1;
}

// The shaded polygon: scanned into one image over its clipped box, drawn once.
class ImageSink : public graphics::ShadedFillSink {
 public:
  // Each pixel begins as -1, which no stored colour can equal because pixel() keeps 24 bits;
  // untouched pixels therefore stay distinguishable from painted ones.
  ImageSink(int x0, int y0, int w, int h)
      : x0_(x0), y0_(y0), w_(w), h_(h), pixels_(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), -1) {}
  void pixel(int x, int y, int colour) override {
    const int ix = x - x0_, iy = y - y0_;
    // Points outside the box are ignored, which keeps the index below inside the buffer.
    if (ix < 0 || iy < 0 || ix >= w_ || iy >= h_) return;
    // Rows follow one another from the top: in an image 10 wide, column 3 of row 2 is element 23.
    pixels_[static_cast<std::size_t>(iy) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(ix)] = colour & 0xffffff;
  }
  const std::vector<int>& pixels() const { return pixels_; }

 private:
  int x0_, y0_, w_, h_;
  std::vector<int> pixels_;
};

void shaded_polygon() {
  if (!drawing()) return;
  Driver& d = drv();
  graphics::PolygonPoints& pts = graphics::polygon_points();
  const graphics::GraphicsState& g = graphics::state();
  graphics::ShadedPolygon shape;
  const int n = pts.shadedPointCount;
  for (int i = 0; i < n && static_cast<std::size_t>(i) < pts.pointX.size(); ++i) {
    const double x = X(pts.pointX[static_cast<std::size_t>(i)]);
    const double y = Y(pts.pointY[static_cast<std::size_t>(i)]);
    // One point out of range drops the whole shape.
    if (!finite(x) || !finite(y)) return;
    shape.x.push_back(static_cast<int>(x));
    shape.y.push_back(static_cast<int>(y));
    // A point without a colour of its own gets 0, so the three lists stay the same length.
    shape.colour.push_back(static_cast<std::size_t>(i) < pts.pointColour.size() ? pts.pointColour[static_cast<std::size_t>(i)] : 0);
  }
  if (shape.x.size() < 3) return;
  int x1 = static_cast<int>(X(g.clipLimitX1)), x2 = static_cast<int>(X(g.clipLimitX2));
  int y1 = static_cast<int>(Y(g.clipLimitY2)), y2 = static_cast<int>(Y(g.clipLimitY1));
  // Narrows the clip limits to the shape's own extent, so that the image is no larger than the
  // part to be painted.
  x1 = std::max(x1, *std::min_element(shape.x.begin(), shape.x.end()));
  x2 = std::min(x2, *std::max_element(shape.x.begin(), shape.x.end()));
  y1 = std::max(y1, *std::min_element(shape.y.begin(), shape.y.end()));
  y2 = std::min(y2, *std::max_element(shape.y.begin(), shape.y.end()));
  if (x2 < x1 || y2 < y1) return;
  // One image the size of the box: larger than a page at the printer's resolution is held.
  const long long area = static_cast<long long>(x2 - x1 + 1) * (y2 - y1 + 1);
  // An int for each pixel makes this limit about 800 million bytes; a larger box is not drawn at
  // all. A page of 4960 by 7016 dots has about 35 million pixels.
  if (area > 200LL * 1000 * 1000) return;
  ImageSink sink(x1, y1, x2 - x1 + 1, y2 - y1 + 1);
  graphics::PolygonScanFill(shape, 1, x1, y1, x2, y2, sink);
  platform::print_image(d.job, platform::Rect{x1, y1, x2 - x1 + 1, y2 - y1 + 1}, sink.pixels().data(), x2 - x1 + 1,
                        y2 - y1 + 1);
}

void prepare_fill() {
  Driver& d = drv();
  graphics::DriverParameters& p = graphics::driver_parameters();
  const graphics::GraphicsState& g = graphics::state();
  p.fillRoute = 0;
  // Fills with the same words set that ellipse and arc decline for outlines get route 3; other
  // shapes keep 0.
  if ((p.shapeKind == 1 && p.x[5] != 0.0f) || (p.shapeKind == 5 && (p.x[5] != 0.0f || p.x[6] != 1.0f))) {
    p.fillRoute = 3;
  }
  const int style = std::abs(g.fillStyle);
  // Saved before the colour is replaced, and put back by end_fill.
  d.saved_colour = d.colour;
  d.saved_previous = d.previous;
  // Styles 3 and 4 take the real colour in any case; styles 1 and 2 need it just when option 7 has
  // reduced the current colour to black or white.
  if (style == 3 || style == 4 || ((style == 1 || style == 2) && plot_options()[7] != 0)) {
    int rgb = DriverColourUnpack(g.currentColour);
    if (style == 3) {
      const int a = DriverColourUnpack(g.previousColour);
      int mixed = 0;
      // Averages the previous and current colours one component at a time, so nothing carries into
      // the next: 255 and 0 give 127.
      for (int shift = 0; shift <= 16; shift += 8) mixed |= ((((a >> shift) & 0xff) + ((rgb >> shift) & 0xff)) / 2) << shift;
      rgb = mixed;
    }
    d.colour = colour_changed(rgb);
  }
}

void end_fill() {
  Driver& d = drv();
  const int style = std::abs(graphics::state().fillStyle);
  // Has to be the same condition as in prepare_fill. The fill style and option 7 therefore must
  // not change between the two, or the colour would stay replaced.
  if (style == 3 || style == 4 || ((style == 1 || style == 2) && plot_options()[7] != 0)) {
    d.colour = d.saved_colour;
    d.previous = d.saved_previous;
  }
}

}  // namespace

platform::PrintJob printer_job() { return drv().job; }

void printer_driver_reset() {
  // The document is ended first, because overwriting the state would lose the handle of an open
  // job.
  end_document();
  drv() = Driver{};
}

// Operation numbers not listed are ignored, with the parameter words left as they were.
void PrinterDriver(int& operation) {
  Driver& d = drv();
  switch (operation) {
    case 1: initialise(); break;
    case 2: line(); break;
    case 3:
    case 35: colour_set(); break;
    case 4: ellipse(false); break;
    case 5: ellipse(true); break;
    case 7: polygon(4); break;
    case 9: rectangle(); break;
    case 11: polygon(3); break;
    case 13: arc(true); break;
    case 15: polygon(graphics::driver_parameters().count); break;
    case 18: start_output(); break;
    case 19: end_document(); break;
    case 20:
      // Several requests in a row still give one new page, and a request with no drawing after it
      // adds no blank sheet at the end.
      if (d.open && !d.page_pending) d.page_pending = true;
      break;
    case 21:
    case 33:
      // The font is measured on the job, so without an open document nothing happens; text()
      // selects the font later if it is not valid.
      if (d.open) font_select();
      break;
    case 22: text(); break;
    case 24: clip(); break;
    case 25: measure(); break;
    case 26: pixel(); break;
    case 29: {
      const int type = graphics::state().lineType;
      // A line type outside 0 to 7 leaves the earlier one in force, as the join and end cases
      // below do for values outside 0 to 2.
      if (type >= 0 && type <= 7) d.line_type = type;
      break;
    }
    case 30: pen_width_set(); break;
    case 32: polyline(); break;
    case 34: arc(false); break;
    case 36:
      if (plot_options()[10] >= 0 && plot_options()[10] <= 2) d.line_join = plot_options()[10];
      break;
    case 37:
      if (plot_options()[11] >= 0 && plot_options()[11] <= 2) d.line_end = plot_options()[11];
      break;
    case 40: shaded_polygon(); break;
    case 41: prepare_fill(); break;
    case 42: end_fill(); break;
    case 38: image_file(); break;
    case 43: graphics::driver_parameters().value = 10; break;
    default: break;
  }
}

}  // namespace hardcopy
