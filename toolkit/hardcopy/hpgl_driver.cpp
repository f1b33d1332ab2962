// The HP-GL plotter driver (device 1) and the HP-GL/2 driver (device 12): text files of
// instruction lines in user units of 0 to 32760, which the file's own scaling maps onto the
// plot area.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "graphics/colour_match.h"
#include "graphics/driver.h"
#include "graphics/state.h"
#include "hardcopy/file_drivers.h"
#include "hardcopy/hpgl.h"
#include "hardcopy/output_files.h"
#include "hardcopy/raster.h"
#include "hardcopy/settings.h"

namespace hardcopy {
namespace {
namespace hpgl {

// Turns numbered drawing operations into HP-GL text, with one driver function for each device.
// Arguments come from the shared driver parameters and graphics state, not from the call.
// Operation 1 sets the options, 18 opens the file and writes the set-up lines, 20 ends a page and
// 19 closes the file. In between, each driver remembers what it last sent, so that unchanged
// settings are not written again. Both drivers use the same output unit, and their line, arc and
// clip helpers are shared.
constexpr int kUnit = 2;
// Marks the pen position as unknown. It lies outside the 0 to 32760 range, so it matches no start
// point there and the next line begins with its own PU.
constexpr float kUnset = -9999.0f;
// The normal user scaling. Whatever changes SC, such as clipping or circles, must write this line
// again, or later coordinates land in the wrong place.
constexpr std::string_view kScaling = "SC0 32760 0 32760";
constexpr char kEsc = '\x1b';

// What both drivers keep between operations.
struct Common {
  // Set by operation 18 and cleared by 19; while it is false the drivers ignore everything except
  // operations 1, 18 and 43.
  bool open = false;
  // Corners of the plot area in plotter units, set by plot_area and used again by clip_window.
  int p1x = 0, p1y = 0, p2x = 0, p2y = 0;
  float units_per_point = 1.0f;
  // The HP-GL driver wraps its pen choice at this count; for HP-GL/2 a count above 2 means a
  // colour device.
  int pens = 1;
  char terminator = '\x04';
  // True when the next text must send its size line first.
  bool text_pending = true;
  // Where the pen was left, in the coordinates the operations use, before scaling to user units.
  float last_x = kUnset, last_y = kUnset;
  int page = 1;
  // Set by every operation that draws() accepts and cleared at the page end, so that later empty
  // pages can be skipped.
  bool page_drawn = false;
};

// The plotter's own state.
struct Plotter {
  Common c;
  // A blank means that no pen has been chosen since the file was opened.
  char pen = ' ';
  // Set when the page end puts the pen away; the next drawing operation takes it up again through
  // pen_pending().
  bool pen_pending = false;
  // Spacings are at least 0.1, so -1 differs from each of them and forces the first one out.
  float last_spacing = -1.0f;
  int last_slant = -1, last_mode = 0;
  // A pen character for each colour number; a blank entry leaves the choice to plotter_colour.
  std::array<char, 256> pen_table{};
  std::array<std::string_view, 8> line_types{"    ", "1 .3", "2 2 ", "4 3 ", "6 2 ", "5 3 ", "3 1 ", "6 4 "};
};

// The HP-GL/2 driver's.
struct Hpgl2 {
  Common c;
  int device = 3;
  std::string pen, fill_pen;
  // True while the pen still needs a PC line before use, either because none was sent in this file
  // or because a mixed fill took over its number.
  std::array<bool, 256> define{};
  std::array<int, 256> defined_rgb{};
  // The colour whose pattern was last loaded as number 1. Packed colours are not negative, so -1
  // means none.
  int pattern1 = -1;
  long long pattern2 = -1;
  // The pattern number that FT11 last selected, or -1 when the next pattern fill must select
  // again.
  int fill_type = -1;
  int last_family = -1, last_style = -1, last_mode = 0, last_origin = -1;
  float width_divisor = 1.2f;
  char font_letter = 'A';
};

// One state for the whole program, built on first use. hpgl2() holds a separate one, so setting up
// one driver does not disturb the other.
Plotter& plotter() {
  static Plotter p;
  return p;
}
Hpgl2& hpgl2() {
  static Hpgl2 h;
  return h;
}

// After a failed write the three writers below do nothing, so drawing code can carry on without
// checking each line.
bool writable() { return output_state() == 0; }
void put(std::string_view line) {
  if (writable()) HpglLineWrite(line);
}
void raw(std::string_view line) {
  if (writable()) HardcopyRecordWrite(kUnit, line);
}
void point(std::string_view mnemonic, float x, float y) {
  if (writable()) HpglCoordinateWrite(mnemonic, x, y);
}

// A whole number right-aligned in width columns, in full when wider.
std::string right(long long v, std::size_t width) {
  std::string t = integer_text(v);
  if (t.size() < width) t.insert(0, width - t.size(), ' ');
  return t;
}
std::string right(std::string t, std::size_t width) {
  if (t.size() < width) t.insert(0, width - t.size(), ' ');
  return t;
}
std::string real(double v, int decimals, std::size_t width) { return right(fixed_number(v, decimals), width); }
// Truncates towards zero within the number limit and turns infinity or NaN into 0, which keeps the
// cast to an integer defined.
long long whole(double v) {
  return static_cast<long long>(std::isfinite(v) ? std::clamp(std::trunc(v), -kHpglNumberLimit, kHpglNumberLimit) : 0.0);
}

int option(int n) { return plot_options()[n]; }

// An index outside the held points reads as 0, so a short array cannot be overrun.
float px(int i) {
  const auto& v = graphics::polygon_points().pointX;
  return static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : 0.0f;
}
float py(int i) {
  const auto& v = graphics::polygon_points().pointY;
  return static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : 0.0f;
}
// A positive count wins but never exceeds the coordinates held in both arrays. Without one, filled
// quadrilaterals take 4 points, filled triangles 3, and other operations none.
int point_count(int operation) {
  const graphics::PolygonPoints& pts = graphics::polygon_points();
  const int held = static_cast<int>(std::min(pts.pointX.size(), pts.pointY.size()));
  const int n = graphics::driver_parameters().count;
  if (n > 0) return std::min(n, held);
  return std::min(operation == graphics::op::quadrilateral_filled ? 4 : operation == graphics::op::triangle_filled ? 3 : 0, held);
}

// The operations that leave marks on the sheet. A new drawing operation must be listed here, or a
// later page that holds nothing else is taken for empty and gets no page end.
bool draws(int operation) {
  switch (operation) {
    case 2: case 4: case 5: case 7: case 9: case 11: case 13: case 15: case 22: case 26: case 32: case 34:
      return true;
    default:
      return false;
  }
}

// Scales of the user units, from the device extent.
void scales_set() {
  graphics::DriverParameters& p = graphics::driver_parameters();
  const graphics::GraphicsState& g = graphics::state();
  // A device 800 units wide gives 32760 / 800 = 40.95 user units each; an extent of zero or less
  // falls back to 1 rather than dividing by it.
  p.hardcopyScaleX = g.deviceMaxX > 0.0f ? 32760.0f / g.deviceMaxX : 1.0f;
  p.hardcopyScaleY = g.deviceMaxY > 0.0f ? 32760.0f / g.deviceMaxY : 1.0f;
  p.dotScaleX = p.hardcopyScaleX;
  p.dotScaleY = p.hardcopyScaleY;
}

// P1 and P2 from the plot size and offset, and the "IN; IP" and "RO 90; IP" lines.
void plot_area(Common& c, bool ro90) {
  const float u = c.units_per_point;
  c.p1x = static_cast<int>(whole(option(3) * u));
  c.p1y = static_cast<int>(whole(option(4) * u));
  // Offset and size are added before scaling, so the corner is truncated once. A width of 769
  // points at 14.111111 units and no offset gives 10851.
  c.p2x = static_cast<int>(whole(static_cast<float>(option(3) + option(1)) * u));
  c.p2y = static_cast<int>(whole(static_cast<float>(option(4) + option(2)) * u));
  const std::string fields = right(c.p1x, 7) + right(c.p1y, 7) + right(c.p2x, 7) + right(c.p2y, 7);
  put("IN; IP" + fields);
  // RO turns the coordinate system, so the corners are sent again to hold in the turned one.
  put(std::string(ro90 ? "RO 90; IP" : "RO  0; IP") + " " + fields);
}

// Option 21 as the label terminator. DT cannot carry a semicolon (it ends DT itself and resets
// the terminator), nor LF or ESC: such a value, from the dialog or a stored file, falls back
// to ETX, so that the instructions after a label are still read as instructions.
char label_terminator() {
  // The clamp keeps the code a non-zero 7-bit character, so it fits a char on every platform.
  const int code = std::clamp(option(21), 1, 127);
  return code == ';' || code == '\n' || code == kEsc ? '\x03' : static_cast<char>(code);
}

// A label text: the terminator and ESC would end the label or leave the language.
std::string label_text(std::string_view text, char terminator) {
  std::string out(text);
  for (char& ch : out) {
    // Replaced by a blank and not removed, so the label keeps its length.
    if (ch == terminator || ch == kEsc) ch = ' ';
  }
  return out;
}

void label(std::string_view text, char terminator) {
  raw("LB" + label_text(text, terminator) + terminator);
}

std::string_view text_of_operation() {
  const graphics::DriverParameters& p = graphics::driver_parameters();
  // The length comes from the operation and is held within the buffer, so a negative or too large
  // value cannot reach past the text.
  const int n = std::clamp(p.ix[1], 0, static_cast<int>(p.text.size()));
  return p.text.view().substr(0, static_cast<std::size_t>(n));
}

// The clip window lines: scaling off, "IW", scaling back.
void clip_window(const Common& c) {
  const graphics::GraphicsState& g = graphics::state();
  const double u = c.units_per_point;
  // Plotter units per device unit: the plot width in points times units per point, divided by the
  // device extent.
  const double kx = g.deviceMaxX > 0.0f ? option(1) * u / g.deviceMaxX : 1.0;
  const double ky = g.deviceMaxY > 0.0f ? option(2) * u / g.deviceMaxY : 1.0;
  const long long left = whole(g.clipLimitX1 * kx) + c.p1x;
  const long long bottom = whole(g.clipLimitY1 * ky) + c.p1y;
  // Adding 0.99 before truncation moves the upper edges outwards, so 100.4 becomes 101 and a
  // partly covered unit stays visible. The limit at P2 keeps the window inside the plot area.
  const long long r = std::min<long long>(whole(g.clipLimitX2 * kx + 0.99) + c.p1x, c.p2x);
  const long long top = std::min<long long>(whole(g.clipLimitY2 * ky + 0.99) + c.p1y, c.p2y);
  // IW is read in user units while scaling is on, and these corners are in plotter units, so
  // scaling must be off first.
  put("SC");
  put("IW" + right(left, 7) + right(bottom, 7) + right(r, 7) + right(top, 7));
  put(kScaling);
}

void line_to(Common& c, float x1, float y1, float x2, float y2) {
  // The move is left out when the pen already stands at the start, so joined segments form one
  // stroke. The comparison is exact; a tiny difference just costs an extra PU.
  if (!(c.last_x == x1 && c.last_y == y1)) point("PU", x1, y1);
  point("PD", x2, y2);
  c.last_x = x2;
  c.last_y = y2;
}

// The factor k of the circle scaling and the scaling line that keeps user units square.
long long circle_k() {
  const graphics::GraphicsState& g = graphics::state();
  const graphics::DriverParameters& p = graphics::driver_parameters();
  const double rho = settings().page_aspect > 0.0f ? settings().page_aspect : 1.0;
  const double q = p.x[6] != 0.0f && std::isfinite(p.x[6]) ? p.x[6] : 1.0;
  const double aw = g.areaFractionWidth, ah = g.areaFractionHeight;
  // The height that the user range must have, against 32760 across, for equal steps on both axes
  // to be equally long on paper. A quarter turn swaps the part the page aspect plays.
  double k = g.rotation == 0 || g.rotation == 180 ? 32760.0 * aw / (rho * ah * q) : 32760.0 * aw * rho * q / ah;
  if (!std::isfinite(k) || k <= 0.0) k = 32760.0;
  // At least 1, since callers divide by k, and at most a thousand million, so that 32760 * 32760 /
  // k is still at least 1.
  return std::clamp<long long>(whole(k), 1, 1000000000LL);
}
void circle_scaling(long long k) {
  // The larger range stays at 32760 and the other shrinks. For k = 40000 the x range becomes
  // 1073217600 / 40000 = 26830; for k = 24000 the y range becomes 24000.
  if (k > 32760) {
    put("SC0 " + right(32760LL * 32760LL / k, 5) + " 0 32760");
  } else {
    put("SC0 32760 0 " + right(k, 5));
  }
}

// The pen goes to the centre under the normal scaling, because the same numbers would mean another
// place once the circle scaling is on. CI then draws around the pen and returns it to the centre.
void circle(Common& c, int operation) {
  const graphics::DriverParameters& p = graphics::driver_parameters();
  point("PU", p.x[1], p.y[1]);
  const long long k = circle_k();
  circle_scaling(k);
  // When the x range was shortened the radius shrinks with it: with k = 40000 a radius of 1000
  // becomes 819.
  const float r = k > 32760 ? static_cast<float>(32760.0 * p.x[2] / static_cast<double>(k)) : p.x[2];
  // For operation 5 the circle is recorded as a polygon between PM0 and PM2, which FP then fills.
  if (operation == 5) put("PM0");
  point("CI", r, 0.0f);
  if (operation == 5) put("PM2;FP");
  c.last_x = p.x[1];
  c.last_y = p.y[1];
  put(kScaling);
}

// Draws an open arc for count 0, a wedge for 1 and an arc closed by its chord for 2. Angles come
// twice: x[3] and y[3] are the start and end in radians for the end points, while x[4] and y[4]
// are the start and sweep in degrees for the instructions.
void arc(Common& c, int operation) {
  const graphics::DriverParameters& p = graphics::driver_parameters();
  const int kind = p.count;
  const double x1 = p.x[1], y1 = p.y[1], x2 = p.x[2];
  if (kind == 1) point("PU", p.x[1], p.y[1]);
  const long long k = circle_k();
  circle_scaling(k);
  double r = x2, cxd = x1, cyd = y1;
  // An arc names its centre while the circle scaling is on, so the centre is converted along with
  // the radius. With k = 24000, a centre half way up moves from user y 16380 to 12000.
  if (k > 32760) {
    r = 32760.0 * x2 / static_cast<double>(k);
    cxd = static_cast<double>(32760LL * 32760LL / k) * x1 / 32760.0;
  } else {
    cyd = static_cast<double>(k) * y1 / 32760.0;
  }
  // These numbers go out as text through put, so they are scaled to user units here. The radius
  // takes the x scale for both axes, because the circle scaling has made them equal.
  const double rs = r * p.hardcopyScaleX, cx = cxd * p.hardcopyScaleX, cy = cyd * p.hardcopyScaleY;
  if (kind == 1) {
    put(std::string(operation == 13 ? "WG" : "EW") + right(whole(rs), 6) + real(p.x[4], 1, 7) + real(p.y[4], 1, 7));
  } else {
    put("PU" + right(whole(cx + rs * std::cos(p.x[3])), 6) + right(whole(cy + rs * std::sin(p.x[3])), 6));
    put("PD;");
    put("AA" + right(whole(cx), 6) + right(whole(cy), 6) + real(p.y[4], 1, 7));
  }
  put(kScaling);
  // The end points are worked out again from the unconverted centre and radius, because the normal
  // scaling is back in force.
  const float sx = static_cast<float>(x1 + x2 * std::cos(p.x[3])), sy = static_cast<float>(y1 + x2 * std::sin(p.x[3]));
  const float ex = static_cast<float>(x1 + x2 * std::cos(p.y[3])), ey = static_cast<float>(y1 + x2 * std::sin(p.y[3]));
  if (kind == 2) {
    point("PU", ex, ey);
    point("PD", sx, sy);
  }
  // The pen ends at the arc's end, at the wedge's centre, or at the arc's start once the chord is
  // drawn.
  c.last_x = kind == 0 ? ex : kind == 1 ? p.x[1] : sx;
  c.last_y = kind == 0 ? ey : kind == 1 ? p.y[1] : sy;
}

// The filled shapes the plotter leaves to the graphics layer: rotated ellipses, rotated or
// squashed arcs and segments.
void fill_route() {
  graphics::DriverParameters& p = graphics::driver_parameters();
  if ((p.shapeKind == 1 && p.x[5] != 0.0f) || (p.shapeKind == 5 && (p.x[5] != 0.0f || p.x[6] != 1.0f || p.count == 2))) {
    p.fillRoute = 3;
  }
}

// Text size percentages of the "SR" line.
std::string size_line(const std::array<float, 4>& fw, const std::array<float, 4>& fh, double width_divisor) {
  const graphics::GraphicsState& g = graphics::state();
  const graphics::TextState& t = graphics::text_state();
  // The mode picks a factor from four-entry tables, so it is kept within 0 to 3.
  const int mode = std::clamp(t.spacingMode, 0, 3);
  // After a quarter turn the text runs along the other side of the device, so width and height are
  // measured against the exchanged extents.
  const bool turned = g.rotation == 90 || g.rotation == 270;
  const double dw = turned ? g.deviceMaxY : g.deviceMaxX, dh = turned ? g.deviceMaxX : g.deviceMaxY;
  // SR sizes are percentages of the plot area, hence the factor of 100. An extent of 0 gives size
  // 0 instead of a division by zero.
  double w = dw > 0.0 ? 100.0 * t.characterWidth * g.rotatedViewWidth * fw[static_cast<std::size_t>(mode)] / (width_divisor * dw) : 0.0;
  double h = dh > 0.0 ? 100.0 * t.characterHeight * g.rotatedViewHeight * fh[static_cast<std::size_t>(mode)] / (2.0 * dh) : 0.0;
  if (turned) {
    const double rho = settings().page_aspect > 0.0f ? settings().page_aspect : 1.0;
    w *= rho;
    h /= rho;
  }
  return "SR" + real(w, 2, 8) + real(h, 2, 8);
}

// The label point: the text's start moved along and down by fractions of a character.
void label_start(float& x, float& y) {
  const graphics::DriverParameters& p = graphics::driver_parameters();
  const graphics::GraphicsState& g = graphics::state();
  const graphics::TextState& t = graphics::text_state();
  // The shift along the text and the shift below it, in character cells: 0.22 of a cell both ways
  // in mode 0, and 0.3 downwards alone in the other modes.
  const double a = t.spacingMode == 0 ? 0.22 : 0.0, b = t.spacingMode == 0 ? 0.22 : 0.3;
  const double angle = t.deviceTextAngle * 3.14159265358979323846 / 180.0;
  const double cw = static_cast<double>(t.characterWidth) * g.rotatedViewWidth;
  const double ch = static_cast<double>(t.characterHeight) * g.rotatedViewHeight;
  // The shifts turn with the text. At angle 0 a cell of 10 by 20 in mode 0 moves the start 2.2 to
  // the right and 4.4 down.
  x = static_cast<float>(p.x[1] + a * cw * std::cos(angle) + b * ch * std::sin(angle));
  y = static_cast<float>(p.y[1] + a * cw * std::sin(angle) - b * ch * std::cos(angle));
}

void direction() {
  const graphics::TextState& t = graphics::text_state();
  put("DI" + real(t.cosDeviceTextAngle, 3, 6) + " " + real(t.sinDeviceAngleWide, 3, 6));
}

int family_code() {
  const graphics::TextState& t = graphics::text_state();
  return t.hardcopyFontKind != 0 ? t.hardcopyFontKind : t.windowsFamily;
}

// Option 9 sets the width: 10 gives 10 * 0.4 / 14.111111 = 0.283. The result is held between the
// caller's lower limit and 5, so option 0 gives the thinnest line allowed.
void pen_width(double lower) {
  const double w = option(9) * 0.4 / 14.111111;
  put("PW" + real(std::clamp(std::isfinite(w) ? w : lower, lower, 5.0), 3, 5));
}

// ---- HP-GL

struct PlotterModelRow {
  // Offset, width and height are in plotter units; plotter_initialise turns them into points with
  // units_per_inch / 72.
  int pens;
  float units_per_inch;
  float x_offset, width, height;
};
PlotterModelRow model_row(int model) {
  switch (model) {
    case 2: return {6, 1021.0f, 400.0f, 11040.0f, 7721.0f};
    case 3: return {6, 1021.0f, 400.0f, 16158.0f, 11040.0f};
    case 6: return {8, 1016.0f, 0.0f, 10880.0f, 7640.0f};
    case 7: return {8, 1016.0f, 0.0f, 10869.0f, 7600.0f};
    case 8: return {8, 1016.0f, 0.0f, 15970.0f, 10870.0f};
    default: return {4, 1016.0f, 0.0f, 0.0f, 0.0f};
  }
}

// Takes up again the pen that the page end put away. Operations that draw must call this before
// their first PD.
void pen_pending() {
  Plotter& d = plotter();
  if (!d.pen_pending) return;
  put(std::string("SP") + d.pen);
  d.pen_pending = false;
}

void plotter_initialise() {
  Plotter& d = plotter();
  HardcopySettingsState& s = settings();
  graphics::DriverParameters& p = graphics::driver_parameters();
  graphics::TextState& t = graphics::text_state();
  s.driver_flags = 8;
  // Must come before the option values below, which are this driver's changes to the reset table.
  HardcopyOptionsReset();
  const PlotterModelRow m = model_row(s.plotter_model_in_use);
  const float u = m.units_per_inch / 72.0f;
  d.c.units_per_point = u;
  Options& o = plot_options();
  o[3] = static_cast<int>(m.x_offset / u);
  // The offset counts as part of the row's width, so o[3] has to be set first. For model 2, u is
  // 14.18, the offset 28 points, and the width 778.5 - 28, stored as 750.
  o[1] = static_cast<int>(m.width / u - static_cast<float>(o[3]));
  o[2] = static_cast<int>(m.height / u);
  o[4] = 0;
  o[5] = 1;
  o[12] = 80;
  o[18] = 1;
  o[19] = 0;
  o[21] = 4;
  d.c.text_pending = true;
  d.c.pens = m.pens;
  p.capability[1][2] = 360;
  p.capability[2][2] = 2;
  p.capability[3][2] = 0;
  p.capability[4][2] = 0;
  p.capability[5][2] = 0;
  p.capability[6][2] = 0;
  p.capabilityText[2].assign("00000100000011100010001001010");
  t.deviceTextMaxSize[2] = 1.7e38f;
  t.deviceTextFamilies[2] = 7;
  graphics::state().hardcopyColourCount = m.pens;
  graphics::state().hardcopyPaletteSize = 9;
  d.line_types[1] = "1 .3";
  d.pen_table.fill(' ');
  s.output_file.assign("halvplot.plt");
  s.options_device = 1;
}

void plotter_start() {
  Plotter& d = plotter();
  graphics::GraphicsState& g = graphics::state();
  scales_set();
  // A value of zero or less opens no file; if one is already open, its normal scaling is written
  // again.
  if (graphics::driver_parameters().value <= 0) {
    if (d.c.open) put(kScaling);
    return;
  }
  HardcopyFileOpen(kUnit, settings().current_output.view());
  if (output_state() != 0) {
    // With output switched off and open false, the operations that follow are ignored instead of
    // writing to a file that is not there.
    g.hardcopyOutput = 0;
    d.c.open = false;
    return;
  }
  d.c.open = true;
  d.c.terminator = label_terminator();
  // The new file knows nothing of the last one, so every remembered setting goes back to its
  // unsent value, and the first use of each writes it out.
  d.pen_pending = false;
  d.pen = ' ';
  d.last_spacing = -1.0f;
  d.last_slant = -1;
  d.last_mode = 0;
  d.c.last_x = d.c.last_y = kUnset;
  d.c.page = 1;
  d.c.page_drawn = false;
  // Switches the plotter on for its commands; operation 19 sends the matching .Z under the same
  // option.
  if (option(19) != 0) raw(std::string(1, kEsc) + ".Y");
  plot_area(d.c, option(5) == 0);
  // Must come before the first label, because each label is ended with this character.
  put(std::string("DT") + d.c.terminator);
  put("DI1. 0.");
  HpGlReplayRecord(2, false, 11, 0, 0);
  HpGlReplayRecord(13, false, settings().plotter_model_in_use, 0, 0);
  put(kScaling);
}

void plotter_colour() {
  Plotter& d = plotter();
  const graphics::GraphicsState& g = graphics::state();
  int c = g.currentColour.colourNumber;
  if (c < 0 || c > 255) graphics::PaletteNearest(DriverColourUnpack(g.currentColour), c);
  c = std::clamp(c, 0, 255);
  static constexpr std::array<int, 8> kOrder = {0, 2, 4, 1, 5, 3, 6, 7};
  char pen = d.pen_table[static_cast<std::size_t>(c)];
  // Without a table entry, blocks of 32 colour numbers are spread over the pens. Colour 100 gives
  // block 3, order 1, so pen 2; colour 200 gives order 6, which on six pens wraps to pen 1.
  if (pen == ' ') pen = static_cast<char>('1' + kOrder[static_cast<std::size_t>(((c + 16) / 32) % 8)] % std::max(1, d.c.pens));
  if (pen != d.pen) {
    d.pen = pen;
    // The SP below already takes up the pen, so nothing is left pending. If the pen is unchanged
    // the mark stays, and the next drawing sends it.
    d.pen_pending = false;
    put(std::string("PU;SP") + pen);
  }
  HpGlReplayRecord(1, true, DriverColourUnpack(g.currentColour), 0, 0);
}

void plotter_prepare_fill() {
  Plotter& d = plotter();
  graphics::DriverParameters& p = graphics::driver_parameters();
  const graphics::GraphicsState& g = graphics::state();
  pen_pending();
  fill_route();
  // Styles below 3 in size need no fill set-up. The pending pen and the fill route were dealt with
  // above because they apply to every style.
  if (std::abs(g.fillStyle) < 3) return;
  static constexpr std::array<int, 7> kCodes = {0, 5, 8, 6, 7, 4, 11};
  const int code = p.shapeKind >= 1 && p.shapeKind <= 6 ? kCodes[static_cast<std::size_t>(p.shapeKind)] : 0;
  HpGlReplayRecord(code, true, g.fillStyle, g.fillDensity, g.fillDirection);
  // Hundredths of a point in millimetres: the initial 80 gives 80 * 25.4 / 7200 = 0.28. The limits
  // keep a stray option from giving a solid block or almost no lines.
  const float s = std::clamp(static_cast<float>(option(12)) * 25.4f / 7200.0f, 0.1f, 5.0f);
  if (s != d.last_spacing) {
    put("FT2;PT" + real(s, 2, 4));
    d.last_spacing = s;
  }
}

void plotter_polygon(int operation) {
  Plotter& d = plotter();
  const int n = point_count(operation);
  if (n < 1) return;
  // A long outline needs more polygon buffer, so 14 bytes per point are asked for first: 200
  // points ask for 2800. The bare GM after the fill gives the standard division back.
  if (n > 127) put("GM" + right(14LL * n, 5));
  point("PU", px(0), py(0));
  put("PM0");
  // Begins at point 1, since the PU above already stands on point 0. PM2 closes the outline, so
  // the first point is not repeated.
  for (int i = 1; i < n; ++i) point("PD", px(i), py(i));
  put("PM2;FP");
  if (n > 127) put("GM");
  d.c.last_x = px(0);
  d.c.last_y = py(0);
}

void plotter_text() {
  Plotter& d = plotter();
  const graphics::TextState& t = graphics::text_state();
  pen_pending();
  // Size is written once after each change, which operation 21 signals, and not with every label.
  if (d.c.text_pending) {
    put(size_line({1.0f, 1.007f, 1.007f, 0.0f}, {1.0f, 1.211f, 1.211f, 0.0f}, 1.5));
    d.c.text_pending = false;
  }
  if (t.textStyle != d.last_slant || t.spacingMode != d.last_mode) {
    // Bit 2 of the text style asks for slanted letters; the other bits do not change this line.
    put((t.textStyle & 2) != 0 ? "SL.2" : "SL0.");
    d.last_slant = t.textStyle;
    d.last_mode = t.spacingMode;
  }
  float x = 0.0f, y = 0.0f;
  label_start(x, y);
  point("PU", x, y);
  label(text_of_operation(), d.c.terminator);
  // The pen stops somewhere after the last letter, so its place is unknown and the next line must
  // start with a move.
  d.c.last_x = d.c.last_y = kUnset;
}

void plotter_end_page() {
  Plotter& d = plotter();
  // A page after the first that nothing was drawn on is not there: no sheet comes out.
  if (d.c.page > 1 && !d.c.page_drawn) return;
  HpGlReplayRecord(3, true, 32, 0, 0);
  const int model = settings().plotter_model_in_use;
  // Models 7 and 8 also get PG to bring out the sheet.
  put(model == 7 || model == 8 ? "PU;SP0 ;PG;" : "PU;SP0 ;");
  // SP0 has put the pen away, but d.pen still names it, so the next drawing can take it up without
  // a new colour operation.
  d.pen_pending = true;
  ++d.c.page;
  d.c.page_drawn = false;
}

// ---- HP-GL/2

struct Hpgl2DeviceRow {
  float width, height;
  int colours, resolution;
};
constexpr std::array<Hpgl2DeviceRow, 7> kDevices = {{{10860, 7918, 2, 300},
                                                     {10860, 7918, 2, 300},
                                                     {10860, 7918, 256, 300},
                                                     {10860, 7918, 2, 600},
                                                     {15836, 10860, 256, 600},
                                                     {10860, 7918, 256, 600},
                                                     {10860, 7918, 2, 600}}};
constexpr float kUnitsPerPoint = 14.111111f;

// Decides between defining pens by colour and using the two fixed pens with patterns.
bool colour_device() { return hpgl2().c.pens > 2; }

// Roman-8 codes of the characters A1-FF.
constexpr std::array<unsigned char, 95> kRoman8 = {
    0xB8, 0xBF, 0xAF, 0xBA, 0xBC, 0x7C, 0xBD, 0xAB, 0x63, 0xF9, 0xFB, 0x20, 0xF6, 0x52, 0xB0,
    0xB3, 0xFE, 0x32, 0x33, 0xA8, 0xF3, 0xF4, 0xF2, 0x2C, 0x31, 0xFA, 0xFD, 0xF7, 0xF8, 0xF5, 0xB9,
    0xA1, 0xE0, 0xA2, 0xE1, 0xD8, 0xD0, 0xD3, 0xB4, 0xA3, 0xDC, 0xA4, 0xA5, 0xE6, 0xE5, 0xA6, 0xA7,
    0xE3, 0xB6, 0xE8, 0xE7, 0xDF, 0xE9, 0xDA, 0x78, 0xD2, 0xAD, 0xED, 0xAE, 0xDB, 0xB1, 0xF0, 0xDE,
    0xC8, 0xC4, 0xC0, 0xE2, 0xCC, 0xD4, 0xD7, 0xB5, 0xC9, 0xC5, 0xC1, 0xCD, 0xD9, 0xD5, 0xD1, 0xDD,
    0xE4, 0xB7, 0xCA, 0xC6, 0xC2, 0xEA, 0xCE, 0x20, 0xD6, 0xCB, 0xC7, 0xC3, 0xCF, 0xB2, 0xF1, 0xEF};

// A comment record; the semicolon ends the instruction, so that a reader that takes the
// comment up to its terminator does not swallow the lines after it.
void comment(std::string_view fields) { put("CO\"" + std::string(fields) + "\";"); }

void hpgl2_initialise() {
  Hpgl2& d = hpgl2();
  HardcopySettingsState& s = settings();
  graphics::DriverParameters& p = graphics::driver_parameters();
  graphics::TextState& t = graphics::text_state();
  s.driver_flags = 8;
  HardcopyOptionsReset();
  // A device number outside 1 to 6 falls back to 3, which also keeps the table index in range.
  d.device = s.hpgl2_device_in_use >= 1 && s.hpgl2_device_in_use <= 6 ? s.hpgl2_device_in_use : 3;
  const Hpgl2DeviceRow& row = kDevices[static_cast<std::size_t>(d.device)];
  Options& o = plot_options();
  o[5] = 1;
  o[1] = static_cast<int>(row.width / kUnitsPerPoint);
  o[2] = static_cast<int>(row.height / kUnitsPerPoint);
  o[3] = o[4] = 0;
  o[18] = 0;
  o[21] = 4;
  d.c.units_per_point = kUnitsPerPoint;
  d.c.text_pending = true;
  d.c.pens = row.colours;
  const bool colour = row.colours > 2;
  p.capability[1][2] = 360;
  p.capability[2][2] = 2;
  p.capability[3][2] = 0;
  p.capability[4][2] = 0;
  p.capability[5][2] = 1;
  p.capability[6][2] = 0;
  p.capabilityText[2].assign(colour ? "00000100011111100010011011110" : "00000100000011100010001001110");
  t.deviceTextMaxSize[2] = 1.7e38f;
  t.deviceTextFamilies[2] = 8;
  graphics::state().hardcopyColourCount = colour ? 256 : 2;
  graphics::state().hardcopyPaletteSize = 256;
  // Device 1 gets its own character width factor and defines its font with SD; the others use AD,
  // whose alternate font hpgl2_start selects with SA.
  d.width_divisor = d.device == 1 ? 1.5f : 1.2f;
  d.font_letter = d.device == 1 ? 'S' : 'A';
  s.output_file.assign("halvplot.plt");
  s.options_device = 12;
}

void hpgl2_start() {
  Hpgl2& d = hpgl2();
  graphics::GraphicsState& g = graphics::state();
  const graphics::DriverParameters& p = graphics::driver_parameters();
  scales_set();
  if (p.value <= 0) {
    if (d.c.open) put(kScaling);
    return;
  }
  HardcopyFileOpen(kUnit, settings().current_output.view());
  if (output_state() != 0) {
    g.hardcopyOutput = 0;
    d.c.open = false;
    return;
  }
  d.c.open = true;
  d.pen.clear();
  d.fill_pen.clear();
  d.c.terminator = label_terminator();
  d.fill_type = -1;
  d.pattern1 = -1;
  d.pattern2 = -1;
  // A new file has no pen colours yet, so each pen gets its PC line at first use.
  d.define.fill(true);
  d.last_family = -1;
  d.last_style = -1;
  d.last_mode = 0;
  d.last_origin = -1;
  d.c.last_x = d.c.last_y = kUnset;
  d.c.page = 1;
  d.c.page_drawn = false;
  // Leaves PCL for HP-GL/2. Device 4 takes a plain plot file, without this sequence here or its
  // counterpart at the close.
  if (d.device != 4) raw(std::string(1, kEsc) + "%0B");
  if (p.ix[1] != 0) {
    // Quoted, so that no pair of letters in the title runs as an instruction.
    std::string title(services::trimmed(settings().title.view()));
    for (char& ch : title) {
      if (ch == '"') ch = '\'';
      // Control characters are blanked and double quotes became single ones, so the title cannot
      // end its own string.
      if (ch == kEsc || static_cast<unsigned char>(ch) < 32) ch = ' ';
    }
    put("CO\": " + title + "\";");
  }
  // Device 4 reads option 5 the other way round from the rest, so the same setting gives the
  // opposite RO there.
  plot_area(d.c, d.device == 4 ? option(5) == 0 : option(5) != 0);
  put(std::string("DT") + d.c.terminator);
  put("DI1. 0.");
  put("TR0");
  if (d.device != 1) put("AD1,14;SA");
  // Sets the number of pens before any PC line can name one of them.
  if (colour_device()) put("NP256");
  comment("13 " + right(d.device, 2) + " " + real(d.width_divisor, 1, 3) + " 11");
  comment("2 " + integer_text(option(6)));
  put(kScaling);
}

// Pen numbers are compared as text, so pen_select and the fill pen must both be written through
// here; colour devices pad to three columns.
std::string pen_text(int pen) { return colour_device() ? right(pen, 3) : integer_text(pen); }

void pen_select(const std::string& pen) {
  Hpgl2& d = hpgl2();
  if (pen != d.pen) {
    put("PU;SP" + pen);
    d.pen = pen;
  }
}

void hpgl2_colour() {
  Hpgl2& d = hpgl2();
  const graphics::GraphicsState& g = graphics::state();
  const int rgb = DriverColourUnpack(g.currentColour);
  int c = g.currentColour.colourNumber;
  if (c < 0 || c > 255) graphics::PaletteNearest(rgb, c);
  c = std::clamp(c, 0, 255);
  if (colour_device()) {
    // A pen whose definition is stale (RGB colours share palette numbers) is defined again.
    const std::size_t k = static_cast<std::size_t>(c);
    if (d.define[k] || d.defined_rgb[k] != rgb) {
      HpGl2PenColour(c, graphics::rgb_red(rgb), graphics::rgb_green(rgb), graphics::rgb_blue(rgb));
      d.define[k] = false;
      d.defined_rgb[k] = rgb;
    }
    pen_select(pen_text(c));
  } else {
    // Without colour there are two pens. Colour number 0, or 223 when option 6 is set, takes pen
    // 0, and every other colour takes pen 1.
    const bool white = option(6) == 0 ? c == 0 : c == 223;
    pen_select(pen_text(white ? 0 : 1));
  }
  if (graphics::driver_parameters().hatchActive == 0) comment("1 " + right(rgb, 8));
}

std::uint32_t pattern_word_of(const graphics::ColourValue& colour) {
  graphics::GraphicsState& g = graphics::state();
  const graphics::ColourValue kept = g.currentColour;
  // ColourPatternWords is given no colour, so the wanted one stands in the graphics state during
  // the call and the kept one is put back straight after.
  g.currentColour = colour;
  std::uint32_t r = 0, gr = 0, b = 0;
  ColourPatternWords(1, r, gr, b);
  g.currentColour = kept;
  return r;
}

void hpgl2_prepare_fill() {
  Hpgl2& d = hpgl2();
  graphics::DriverParameters& p = graphics::driver_parameters();
  const graphics::GraphicsState& g = graphics::state();
  d.fill_pen.clear();
  fill_route();
  const int style = std::abs(g.fillStyle);
  if (style < 3) return;
  const int current = DriverColourUnpack(g.currentColour), previous = DriverColourUnpack(g.previousColour);
  if (!colour_device()) {
    if (g.strokeTextFill != 0) {
      put("FT2");
      // FT2 replaces the pattern fill, so the remembered type is dropped and the next pattern fill
      // sends its FT11 again.
      d.fill_type = -1;
    } else if (style == 4 || previous == current) {
      // Loads the pattern again just when the colour changed; selecting it is tracked separately,
      // since pattern 2 may have been in use meanwhile.
      if (current != d.pattern1) {
        put("RF1,8,4,");
        HpGl2PatternRows(pattern_word_of(g.currentColour));
        d.pattern1 = current;
      }
      if (d.fill_type != 1) {
        put("FT11 1");
        d.fill_type = 1;
      }
    } else {
      // Both 24-bit colours in one number, previous above current, so a single comparison notices
      // a change in either.
      const long long pair = static_cast<long long>(previous) << 24 | current;
      if (pair != d.pattern2) {
        // The two masks have no bit in common and together cover all 32, so the sum takes
        // alternate dots from each colour and cannot carry.
        const std::uint32_t word = (pattern_word_of(g.previousColour) & 0xAA55AA55u) + (pattern_word_of(g.currentColour) & 0x55AA55AAu);
        put("RF2,8,4,");
        HpGl2PatternRows(word);
        d.pattern2 = pair;
      }
      if (d.fill_type != 2) {
        put("FT11 2");
        d.fill_type = 2;
      }
    }
  } else if (style == 3 && previous != current) {
    int c = g.currentColour.colourNumber;
    if (c < 0 || c > 255) graphics::PaletteNearest(current, c);
    // The mixed colour borrows the pen at the far end of the palette, so colour 10 uses pen 245,
    // and the current colour's own pen is kept as it was for almost every number.
    const int pen = 255 - std::clamp(c, 0, 255);
    HpGl2PenColour(pen, (graphics::rgb_red(current) + graphics::rgb_red(previous)) / 2,
                   (graphics::rgb_green(current) + graphics::rgb_green(previous)) / 2,
                   (graphics::rgb_blue(current) + graphics::rgb_blue(previous)) / 2);
    d.fill_pen = pen_text(pen);
    put("PU;SP" + d.fill_pen);
    // The pen no longer holds its palette colour, so hpgl2_colour must define it anew before it
    // draws with that number.
    d.define[static_cast<std::size_t>(pen)] = true;
  }
  static constexpr std::array<int, 7> kCodes = {0, 5, 8, 6, 7, 4, 11};
  const int code = p.shapeKind >= 1 && p.shapeKind <= 6 ? kCodes[static_cast<std::size_t>(p.shapeKind)] : 0;
  comment(right(code, 2) + " " + right(g.fillStyle, 2) + " " + integer_text(g.fillDensity) + " " + integer_text(g.fillDirection));
}

void hpgl2_end_fill() {
  Hpgl2& d = hpgl2();
  // Goes back to the pen used before the fill. Without this, later lines would come out in the
  // mixed colour, since d.pen was never changed and pen_select would see no difference.
  if (!d.fill_pen.empty() && d.fill_pen != d.pen) put("PU;SP" + d.pen);
  d.fill_pen.clear();
}

void hpgl2_polygon(int operation) {
  Hpgl2& d = hpgl2();
  const int n = point_count(operation);
  if (n < 1) return;
  // HpGl2EncodedPolyline counts the points as a polyline, which has no count of its own, so the 4
  // or 3 points of an implied shape must be stored first.
  graphics::driver_parameters().count = n;
  point("PU", px(0), py(0));
  put("PM0");
  HpGl2EncodedPolyline();
  put("PM2;FP");
  d.c.last_x = px(0);
  d.c.last_y = py(0);
}

void hpgl2_polyline() {
  Hpgl2& d = hpgl2();
  const int n = point_count(graphics::op::polyline);
  if (n < 1) return;
  graphics::driver_parameters().count = n;
  // The encoded line holds relative moves, so the pen must stand on the first point before it is
  // written.
  if (!(d.c.last_x == px(0) && d.c.last_y == py(0))) point("PU", px(0), py(0));
  if (n > 32) comment("14 " + right(n, 6));
  HpGl2EncodedPolyline();
  d.c.last_x = px(n - 1);
  d.c.last_y = py(n - 1);
}

std::string font_definition(int family, int bold, int device) {
  // Picks the posture digit's neighbour, the weight, by index: fixed fonts get 0 or 5 and
  // proportional ones 0 or 3. The index stays inside the string because the caller passes bold as
  // 0 or 1.
  const std::string fixed = std::string("0 6 ") + "0053"[static_cast<std::size_t>(0 + 2 * bold)];
  const std::string proportional = std::string("1 6 ") + "0053"[static_cast<std::size_t>(1 + 2 * bold)];
  switch (family) {
    case 1: return device == 1 ? fixed : fixed + " 7 4099";
    case 2: return proportional + (device == 1 || device == 6 ? " 7 4148" : " 7 16602");
    case 3: return proportional + (device == 1 || device == 6 ? " 7 4101" : " 7 16901");
    case 4: return proportional + " 7 4101 1 173";
    case 5: return device == 1 ? fixed : fixed + " 7 4102";
    case 6: return proportional + (device == 1 ? " 7 4148" : " 7 4168");
    case 7: return proportional + " 7 4101";
    default: return {};
  }
}

void hpgl2_text() {
  Hpgl2& d = hpgl2();
  const graphics::DriverParameters& p = graphics::driver_parameters();
  const graphics::TextState& t = graphics::text_state();
  const int family = family_code();
  const int mode = t.spacingMode;
  if (d.c.text_pending) {
    // Must precede the font block below, which overwrites the remembered mode and family that this
    // test needs.
    if (mode != d.last_mode || family != d.last_family) comment("10 " + integer_text(mode) + " " + integer_text(family));
    put(size_line({1.0f, 0.932f, 1.06f, 0.0f}, {1.3f, 1.211f, 1.211f, 0.0f}, d.width_divisor));
    d.c.text_pending = false;
  }
  if (family != d.last_family || t.textStyle != d.last_style || mode != d.last_mode) {
    std::string font = (t.textStyle & 2) != 0 ? "SL.2" : "SL0.";
    font += std::string(";") + d.font_letter + "D 2 ";
    font += font_definition(family, t.textStyle & 1, d.device);
    if (family != 4) font += " 1 277";
    put(font);
    d.last_family = family;
    d.last_style = t.textStyle;
    d.last_mode = mode;
  }
  // Every font line selects Roman-8, so every device gets its text in Roman-8.
  std::string text(text_of_operation());
  if (!(mode != 0 && family == 4)) {
    for (char& ch : text) {
      const unsigned char u = static_cast<unsigned char>(ch);
      // Codes below A1 pass unchanged, which keeps the table index between 0 and 94. Family 4
      // outside mode 0 skips the whole translation.
      if (u >= 0xA1) ch = static_cast<char>(kRoman8[static_cast<std::size_t>(u - 0xA1)]);
    }
  }
  float sx = 0.0f, sy = 0.0f;
  label_start(sx, sy);
  int j = 0;
  float lx = sx, ly = sy;
  if (mode != 1) {
    j = std::clamp(t.justification, 0, 2);
    // The end of the text, found by adding the operation's start-to-end distance to the shifted
    // start, so both ends carry the same shift.
    const float ex = sx + (p.x[3] - p.x[1]), ey = sy + (p.y[3] - p.y[1]);
    if (j == 1) {
      lx = (sx + ex) / 2.0f;
      ly = (sy + ey) / 2.0f;
    } else if (j == 2) {
      lx = ex;
      ly = ey;
    }
  }
  if (j != d.last_origin) {
    // Origins 1, 4 and 7 put the left end, the middle or the right end of the label on the pen, to
    // match the point chosen above.
    put(std::string("LO") + "147"[static_cast<std::size_t>(j)]);
    d.last_origin = j;
  }
  point("PU", lx, ly);
  label(text, d.c.terminator);
  d.c.last_x = d.c.last_y = kUnset;
}

void hpgl2_end_page() {
  Hpgl2& d = hpgl2();
  // An empty page after the first writes nothing and keeps its number, so a trailing page end does
  // not bring out a blank sheet.
  if (d.c.page > 1 && !d.c.page_drawn) return;
  comment("3 32");
  if (d.device == 4) {
    put("PG");
  } else {
    // The PCL copies field holds two digits.
    const int copies = std::clamp(option(38), 1, 99);
    const std::string e(1, kEsc);
    // Goes to PCL, sets the copies, ejects the sheet with a form feed and returns to HP-GL/2. The
    // copies must precede the form feed to count for this page. Three copies are written as 03.
    raw(e + "%1A" + e + "&l" + (copies < 10 ? "0" : "") + integer_text(copies) + "X\f" + e + "%0B");
  }
  ++d.c.page;
  d.c.page_drawn = false;
}

}  // namespace hpgl
}  // namespace

void HpGlReplayRecord(int code, bool appendix, long long v1, long long v2, long long v3) {
  using namespace hpgl;
  // Option 18 switches these records on. The HP-GL set-up starts it at 1 and the HP-GL/2 set-up at
  // 0.
  if (option(18) == 0) return;
  std::string line = "SC-";
  if (code == 1) {
    // The first value gets nine columns here, because a packed colour can take eight digits. The
    // 32760 added to the last value lets small negative values be stored without a sign.
    line += right(code, 1) + right(v1, 9) + right(v2, 6) + right(v3 + 32760, 6);
  } else if (code >= 2 && code <= 9) {
    line += right(code, 1) + right(v1, 6) + right(v2, 6) + right(v3 + 32760, 6);
  } else {
    line += right(code, 2) + right(v1, 6) + right(v2, 6) + right(v3 + 32760, 6);
  }
  if (appendix) {
    // The record is itself an SC instruction, so the normal scaling follows on the same line.
    // Padding to 25 starts it in the same column for all codes: code 1 fills 25 already, while
    // codes 2 to 9 reach 22.
    if (line.size() < 25) line.resize(25, ' ');
    line += ";SC0 32760 0 32760";
  }
  put(line);
}

void hpgl_driver_reset() {
  using namespace hpgl;
  // Both drivers share one unit, so one close serves either. It must come before the states are
  // replaced, because they hold the open marks.
  if (plotter().c.open || hpgl2().c.open) HardcopyFileClose(kUnit);
  plotter() = Plotter{};
  hpgl2() = Hpgl2{};
}

void HpGlArc(int operation) { hpgl::arc(hpgl::plotter().c, operation); }
void HpGl2Circle(int operation) { hpgl::circle(hpgl::hpgl2().c, operation); }
void HpGl2Arc(int operation) { hpgl::arc(hpgl::hpgl2().c, operation); }

void HpGl2PenColour(int pen, int red, int green, int blue) {
  using namespace hpgl;
  const int change = option(6);
  // Option 6 at 1 inverts every colour; at 2 it exchanges just the nearly black and nearly white
  // ones. Then 5, 5, 5 becomes 250, 250, 250, while 5, 5, 20 stays.
  if (change == 1 || (change == 2 && ((red < 10 && green < 10 && blue < 10) || (red > 245 && green > 245 && blue > 245)))) {
    red = 255 - red;
    green = 255 - green;
    blue = 255 - blue;
  }
  put("PC" + right(pen, 4) + " " + right(red, 3) + " " + right(green, 3) + " " + right(blue, 3));
}

// Writes a number in base 32, lowest digit first, with the sign in the lowest bit. Digits start at
// 63 and the last one at 95, which marks the end without a separator. So 100 becomes 200, written
// as G and e, and -5 becomes 11, written as j.
std::string hpgl2_encoded_number(long long v) {
  unsigned long long g = v >= 0 ? 2ULL * static_cast<unsigned long long>(v) : 2ULL * static_cast<unsigned long long>(-v) + 1ULL;
  std::string out;
  while (g >= 32) {
    out += static_cast<char>(g % 32 + 63);
    g /= 32;
  }
  out += static_cast<char>(g + 95);
  return out;
}

// Writes the moves from point 0 onwards; the caller must already have put the pen on point 0.
void HpGl2EncodedPolyline() {
  using namespace hpgl;
  const graphics::DriverParameters& p = graphics::driver_parameters();
  const int n = point_count(graphics::op::polyline);
  std::string line = "PE7";
  long long x0 = n > 0 ? whole(px(0) * p.hardcopyScaleX) : 0, y0 = n > 0 ? whole(py(0) * p.hardcopyScaleY) : 0;
  for (int i = 1; i < n; ++i) {
    // Each point is truncated first and the difference taken after, so rounding errors do not add
    // up along the line.
    const long long x = whole(px(i) * p.hardcopyScaleX), y = whole(py(i) * p.hardcopyScaleY);
    const std::string move = hpgl2_encoded_number(x - x0) + hpgl2_encoded_number(y - y0);
    // A line ends after 246 characters, or earlier where the point would not fit its 255.
    if (line.size() > 246 || line.size() + move.size() + 1 > 255) {
      // The moves are relative, so a fresh PE line simply carries on from where the last one
      // stopped.
      raw(line + ";");
      line = "PE7";
    }
    line += move;
    x0 = x;
    y0 = y;
  }
  raw(line + ";");
}

// Completes the RF line written just before it with 32 dots in two rows of 16, lowest bit first. A
// set bit gives pen 0 and a clear one pen 1; the final comma becomes the semicolon that ends RF.
void HpGl2PatternRows(std::uint32_t word) {
  for (int row = 0; row < 2; ++row) {
    std::string line;
    for (int k = 16 * row; k < 16 * row + 16; ++k) line += (word >> k & 1u) != 0 ? "0," : "1,";
    if (row == 1) line.back() = ';';
    hpgl::raw(line);
  }
}

// Operations 1, 18 and 43 come before the open check, because they must work without a file.
// Results go back through p.value: 43 reports the device number, and a 2 from operation 4 or 34
// means that nothing was written for that shape.
void HpGlDriver(int& operation) {
  using namespace hpgl;
  Plotter& d = plotter();
  graphics::DriverParameters& p = graphics::driver_parameters();
  switch (operation) {
    case 1: plotter_initialise(); return;
    case 18: plotter_start(); return;
    case 43: p.value = 1; return;
    default: break;
  }
  if (!d.c.open) return;
  // Marks the page before the operation runs, so plotter_end_page counts a page as drawn even if
  // the shape was handed back.
  if (draws(operation)) d.c.page_drawn = true;
  switch (operation) {
    case 2:
      pen_pending();
      line_to(d.c, p.x[1], p.y[1], p.x[2], p.y[2]);
      break;
    case 3: plotter_colour(); break;
    case 4:
    case 5:
      // CI draws a true circle and cannot turn an ellipse, so an outline with a rotation is handed
      // back.
      if (operation == 4 && p.x[5] != 0.0f) {
        p.value = 2;
        break;
      }
      pen_pending();
      circle(d.c, operation);
      break;
    case 7: case 11: case 15: plotter_polygon(operation); break;
    case 9:
      pen_pending();
      point("PU", p.x[1], p.y[1]);
      // RA fills the rectangle between the pen and the given corner and leaves the pen where it
      // began, so the first corner is remembered.
      point("RA", p.x[2], p.y[2]);
      d.c.last_x = p.x[1];
      d.c.last_y = p.y[1];
      break;
    case 13:
      pen_pending();
      HpGlArc(operation);
      break;
    case 19:
      if (option(19) != 0) raw(std::string(1, kEsc) + ".Z");
      HardcopyFileClose(kUnit);
      d.c.open = false;
      break;
    case 20: plotter_end_page(); break;
    case 21: {
      const graphics::TextState& t = graphics::text_state();
      HpGlReplayRecord(10, true, family_code(), t.textStyle, t.spacingMode);
      // Font, style or size may have changed, so the next text writes its size line again.
      d.c.text_pending = true;
      break;
    }
    case 22: plotter_text(); break;
    case 24: clip_window(d.c); break;
    case 26:
      pen_pending();
      // A line of no length: PD at the same place leaves a dot.
      line_to(d.c, p.x[1], p.y[1], p.x[1], p.y[1]);
      break;
    case 29:
      put("LT" + std::string(d.line_types[static_cast<std::size_t>(std::clamp(graphics::state().lineType, 0, 7))]));
      break;
    case 30:
      // The plotter gets a PW line just when option 18 is on.
      if (option(18) != 0) {
        const double w = option(9) * 0.4 / d.c.units_per_point;
        put("PW" + real(std::clamp(std::isfinite(w) ? w : 0.1, 0.1, 5.0), 3, 5));
      }
      break;
    case 32: {
      pen_pending();
      const int n = point_count(operation);
      if (n < 1) break;
      if (!(d.c.last_x == px(0) && d.c.last_y == py(0))) point("PU", px(0), py(0));
      for (int i = 1; i < n; ++i) point("PD", px(i), py(i));
      d.c.last_x = px(n - 1);
      d.c.last_y = py(n - 1);
      break;
    }
    case 33: direction(); break;
    case 34:
      // AA and EW draw round arcs alone, so a turned or squashed one is handed back.
      if (p.x[5] != 0.0f || p.x[6] != 1.0f) {
        p.value = 2;
        break;
      }
      pen_pending();
      HpGlArc(operation);
      break;
    case 41: plotter_prepare_fill(); break;
    default: break;
  }
}

// Follows the same sequence as HpGlDriver on its own state. It has no pending pen, and adds pen
// definitions, line ends and joins, and an operation that closes a fill.
void HpGl2Driver(int& operation) {
  using namespace hpgl;
  Hpgl2& d = hpgl2();
  graphics::DriverParameters& p = graphics::driver_parameters();
  switch (operation) {
    case 1: hpgl2_initialise(); return;
    case 18: hpgl2_start(); return;
    case 43: p.value = 12; return;
    default: break;
  }
  if (!d.c.open) return;
  if (draws(operation)) d.c.page_drawn = true;
  switch (operation) {
    case 2: line_to(d.c, p.x[1], p.y[1], p.x[2], p.y[2]); break;
    case 3: case 35: hpgl2_colour(); break;
    case 4:
    case 5:
      if (operation == 4 && p.x[5] != 0.0f) {
        p.value = 2;
        break;
      }
      HpGl2Circle(operation);
      break;
    case 7: case 11: case 15: hpgl2_polygon(operation); break;
    case 9:
      point("PU", p.x[1], p.y[1]);
      point("RA", p.x[2], p.y[2]);
      d.c.last_x = p.x[1];
      d.c.last_y = p.y[1];
      break;
    case 13: HpGl2Arc(operation); break;
    case 19:
      // Returns to PCL, the counterpart of the sequence sent at the start, and must be written
      // before the file is closed.
      if (d.device != 4) raw(std::string(1, kEsc) + "%0A");
      HardcopyFileClose(kUnit);
      d.c.open = false;
      break;
    case 20: hpgl2_end_page(); break;
    case 21: d.c.text_pending = true; break;
    case 22: hpgl2_text(); break;
    case 24: clip_window(d.c); break;
    case 26: line_to(d.c, p.x[1], p.y[1], p.x[1], p.y[1]); break;
    case 28: {
      const int pen = std::clamp(p.count, 0, 255);
      const int rgb = p.ix[1] & 0xffffff;
      HpGl2PenColour(pen, graphics::rgb_red(rgb), graphics::rgb_green(rgb), graphics::rgb_blue(rgb));
      // The definition was just sent, so hpgl2_colour need not repeat it unless the colour for
      // this number differs.
      d.define[static_cast<std::size_t>(pen)] = false;
      d.defined_rgb[static_cast<std::size_t>(pen)] = rgb;
      break;
    }
    case 29: {
      static constexpr std::array<std::string_view, 8> kTypes = {"    ", "1 .3", "2 2 ", "4 3 ", "7 2 ", "5 3 ", "3 1 ", "6 3 "};
      put("LT" + std::string(kTypes[static_cast<std::size_t>(std::clamp(graphics::state().lineType, 0, 7))]));
      break;
    }
    case 30: pen_width(0.0284); break;
    case 32: hpgl2_polyline(); break;
    case 33: direction(); break;
    case 34:
      if (p.x[5] != 0.0f || p.x[6] != 1.0f) {
        p.value = 2;
        break;
      }
      HpGl2Arc(operation);
      break;
    // LA kind 2 sets how lines join and kind 1 below sets their ends. The option indexes a
    // three-character string, hence the clamp to 0 to 2.
    case 36: put(std::string("LA2 ") + "145"[static_cast<std::size_t>(std::clamp(option(10), 0, 2))]); break;
    case 37: put(std::string("LA1 ") + "142"[static_cast<std::size_t>(std::clamp(option(11), 0, 2))]); break;
    case 41: hpgl2_prepare_fill(); break;
    // Belongs after each operation 41, which may have switched to a mixed fill pen.
    case 42: hpgl2_end_fill(); break;
    default: break;
  }
}

}  // namespace hardcopy
