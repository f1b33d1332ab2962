// The SVG driver (device 3): one SVG 1.1 document per hardcopy, elements grouped by stroke
// style, fill colour and text style, y turned to grow downwards.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "graphics/driver.h"
#include "graphics/shapes.h"
#include "graphics/state.h"
#include "hardcopy/file_drivers.h"
#include "hardcopy/output_files.h"
#include "hardcopy/raster.h"
#include "hardcopy/settings.h"
#include "services/text_helpers.h"
#include "services/windows1252.h"

namespace hardcopy {
namespace {
namespace svg {

// Turns numbered drawing operations into the text lines of an SVG document. SvgDriver receives
// each operation and takes coordinates and style from the shared driver parameters, graphics state
// and plot options; start_output writes the header and sets the scales that the shape routines
// use. One stroke group stays open at a time, with fill and text groups opened and closed inside
// it, so every opening line needs its matching end. A page end is only marked, and the next
// drawing operation closes that document and begins another.
constexpr int kUnit = 2;
constexpr std::size_t kLineLimit = 256;

// A red value of -1 means no stroke group has been written yet. Real channels are 0-255, so it
// cannot match a colour.
struct Style {
  int r = -1, g = -1, b = -1, width = -1, type = -1, join = -1, end = -1;
  friend bool operator==(const Style&, const Style&) = default;
};

// Survives between operations, because each one arrives as a separate call. start_output renews
// the per-document part.
struct Driver {
  bool open = false;
  // The document's output name, the page being written and whether it has ended: the next
  // drawing then begins the next page's file.
  std::string name;
  int page = 1;
  // While next_page is set, start_output keeps the name and page number instead of starting again
  // at page 1.
  bool page_ended = false, next_page = false;
  double sx = 1.0, sy = 1.0;
  // The style of the stroke group now open, compared by stroke_group to avoid writing the same
  // group twice.
  Style last;
  // Kept because text is filled with the stroke colour, which text() reads from here.
  std::string stroke_colour = "000000";
  bool clipped = false;
  // Numbers the clip paths within a document; the latest number is the one fill_group refers to.
  int clips = 0;
};

Driver& drv() {
  static Driver d;
  return d;
}

// Every line of the document goes through here. Once an open has failed, the output state is
// nonzero and nothing more is written.
void line(std::string_view text) {
  if (output_state() == 0) HardcopyRecordWrite(kUnit, text);
}

// Two decimals, no leading blanks; a number too wide is written whole.
std::string number(double v) {
  return fixed_number(v, 2);
}
std::string X(double x) { return number(x * drv().sx); }
// SVG measures y from the top, so the distance from the upper device edge is scaled. With a device
// height of 1000 and a plot height of 480, y = 1000 gives 0 and y = 250 gives 360.
std::string Y(double y) { return number((static_cast<double>(graphics::state().deviceMaxY) - y) * drv().sy); }
std::string point(double x, double y) { return X(x) + "," + Y(y); }

// Colours are packed with red in the lowest byte, so the channels are taken apart in that order
// and not printed as one number.
std::string hex(int rgb) {
  const std::array<char, 6> h = HexColourPut(rgb & 0xff, (rgb >> 8) & 0xff, (rgb >> 16) & 0xff);
  return std::string(h.data(), h.size());
}

// Option 6 at 1 inverts every colour; at 2 it inverts only near black and near white. With 2,
// (5,5,5) becomes (250,250,250), while (5,5,20) stays because one channel is not below 10.
int colour_changed(int rgb) {
  const int change = plot_options()[6];
  const int r = rgb & 0xff, g = (rgb >> 8) & 0xff, b = (rgb >> 16) & 0xff;
  const bool near = (r < 10 && g < 10 && b < 10) || (r >= 246 && g >= 246 && b >= 246);
  if (change == 1 || (change == 2 && near)) return (255 - r) | (255 - g) << 8 | (255 - b) << 16;
  return rgb;
}

// Indexed by line type 0-7, as the two tables below are by options 10 and 11. stroke_group clamps
// the values, since HardcopyOptionsReset copies joins and ends from the graphics state without a
// check.
constexpr std::array<std::string_view, 8> kDashes = {"none", "1 5", "6 6", "1 3 4 4", "1 2 1 2 4 2", "5 2 3 2",
                                                     "3 3", "5 2 3 2 3 2"};
constexpr std::array<std::string_view, 3> kJoins = {"miter", "round", "bevel"};
constexpr std::array<std::string_view, 3> kCaps = {"butt", "round", "square"};

// The text carries its own closing semicolon, so text() can append the next property directly. The
// factor turns the scaled character width into a font size.
struct Family {
  std::string_view text;
  float factor;
};
constexpr std::array<Family, 7> kFamilies = {{{"'Courier New',Courier;", 1.68f},
                                              {"Arial,Helvetica;", 1.52f},
                                              {"'Times New Roman','Times Roman';", 1.72f},
                                              {"Symbol;", 1.51f},
                                              {"'Lucida Console','Courier New';", 1.68f},
                                              {"Tahoma,Arial;", 1.52f},
                                              {"Georgia,'Times New Roman';", 1.52f}}};

void initialise() {
  HardcopySettingsState& s = settings();
  graphics::DriverParameters& p = graphics::driver_parameters();
  graphics::TextState& t = graphics::text_state();
  HardcopyOptionsReset();
  // With no flags set, HardcopyPageLayout does nothing and option 33 is refused for this device,
  // so the size comes from options 1 and 2 alone.
  s.driver_flags = 0;
  // Set after HardcopyOptionsReset, which has just cleared the size.
  plot_options()[1] = 640;
  plot_options()[2] = 480;
  p.capability[1][2] = 360;
  p.capability[2][2] = 2;
  p.capability[3][2] = 1;
  p.capability[4][2] = 0;
  p.capability[5][2] = 1;
  p.capability[6][2] = 0;
  p.capabilityText[2].assign("00000111111111100010011011110");
  t.deviceTextMaxSize[2] = 1.7e38f;
  t.deviceTextFamilies[2] = 8;
  graphics::state().hardcopyColourCount = 256;
  graphics::state().hardcopyPaletteSize = 256;
  s.output_file.assign("halvplot.svg");
  s.options_device = 3;
}

// Limits scale times units to kPageLineCap, so a gradient over the full extent needs no more lines
// than that. An extent of 0 skips the division.
float dot_scale(double points_per_unit, float units) {
  return static_cast<float>(units > 0.0f ? std::min(points_per_unit, kPageLineCap / units) : points_per_unit);
}

void start_output() {
  Driver& d = drv();
  const graphics::GraphicsState& g = graphics::state();
  const Options& o = plot_options();
  // Output points per device unit; a device extent of 0 falls back to 1 so that nothing is divided
  // by zero.
  d.sx = g.deviceMaxX > 0.0f ? o[1] / static_cast<double>(g.deviceMaxX) : 1.0;
  d.sy = g.deviceMaxY > 0.0f ? o[2] / static_cast<double>(g.deviceMaxY) : 1.0;
  // Dots per device unit at 72 dpi, for the gradient's one scan line per dot.
  // Departure: a line a point only while a gradient across the whole page needs no more than
  // kPageLineCap lines; on a larger page they spread out to that many, so a page of millions
  // of points costs what a sheet does, not a line per point. An upright A0 sheet (3,370
  // points) and every smaller page are written as before.
  graphics::driver_parameters().dotScaleX = dot_scale(d.sx, g.deviceMaxX);
  graphics::driver_parameters().dotScaleY = dot_scale(d.sy, g.deviceMaxY);
  // Below 1 the call ends here with only the scales set, and no file is opened.
  if (graphics::driver_parameters().value < 1) return;
  // A fresh plot takes its name from the settings. A following page keeps the name and number
  // already held, from which page_file_name makes its own file name.
  if (!d.next_page) {
    d.name = std::string(settings().current_output.trimmed());
    d.page = 1;
    d.page_ended = false;
  }
  HardcopyFileOpen(kUnit, page_file_name(d.name, d.page));
  if (output_state() != 0) {
    // A failed open turns hardcopy output off and leaves the driver closed, so SvgDriver ignores
    // the drawing operations that follow.
    graphics::state().hardcopyOutput = 0;
    d.open = false;
    return;
  }
  d.open = true;
  line("<?xml version=\"1.0\" standalone=\"no\"?>");
  line("<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">");
  const std::string w = integer_text(o[1]), h = integer_text(o[2]);
  // The viewBox repeats the width and height, so one unit in the coordinates equals one unit of
  // the stated size.
  line("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + w + "\" height=\"" + h +
       "\" viewBox=\"0 0 " + w + " " + h + "\">");
  // Forgets the previous document's style; otherwise stroke_group could skip its first group or
  // close one that this document never opened. Clip numbers may restart because they need to be
  // unique only within a file.
  d.last = Style{};
  d.clipped = false;
  d.clips = 0;
}

void stroke_group() {
  Driver& d = drv();
  const Options& o = plot_options();
  // The width below is option 9 times 150/720, rounded and at least 1: a value of 10 gives 2.08
  // and so 2, and 0 gives 1.
  const int rgb = colour_changed(DriverColourUnpack(graphics::state().currentColour));
  Style s{rgb & 0xff, (rgb >> 8) & 0xff, (rgb >> 16) & 0xff,
          std::max(1, static_cast<int>(o[9] * 150.0 / 720.0 + 0.5)), std::clamp(graphics::state().lineType, 0, 7),
          std::clamp(o[10], 0, 2), std::clamp(o[11], 0, 2)};
  if (s == d.last) return;
  // Stroke groups are not nested: the old one is closed first, except when none has been written
  // in this document.
  if (d.last.r != -1) line("</g>");
  d.stroke_colour = hex(rgb);
  line("<g style=\"fill:none;stroke:#" + d.stroke_colour + ";stroke-dasharray:" +
       std::string(kDashes[static_cast<std::size_t>(s.type)]) + ";stroke-width:" + integer_text(s.width) +
       ";stroke-linejoin:" + std::string(kJoins[static_cast<std::size_t>(s.join)]) +
       ";stroke-linecap:" + std::string(kCaps[static_cast<std::size_t>(s.end)]) + "\">");
  d.last = s;
}

// Operation 41 opens a fill group and 42 closes it by this same test. The fill style must not
// cross 3 between them, or the group tags no longer match.
bool solid_fill() { return std::abs(graphics::state().fillStyle) >= 3; }

void fill_group() {
  if (!solid_fill()) return;
  const graphics::GraphicsState& g = graphics::state();
  int rgb = DriverColourUnpack(g.currentColour);
  if (std::abs(g.fillStyle) == 3) {
    const int a = DriverColourUnpack(g.previousColour);
    int mixed = 0;
    // Style 3 averages the current and previous colours channel by channel, so 255 and 0 give 127.
    // Working on single bytes keeps a carry from spilling into the next channel.
    for (int shift = 0; shift <= 16; shift += 8) mixed |= ((((a >> shift) & 0xff) + ((rgb >> shift) & 0xff)) / 2) << shift;
    rgb = mixed;
  }
  std::string text = "<g style=\"stroke:none;fill:#" + hex(colour_changed(rgb));
  // The clip is attached to the fill group and names the latest path written by clip().
  if (drv().clipped) text += ";clip-path:url(#clip" + integer_text(drv().clips) + ")";
  line(text + "\">");
}

// The points of the point buffer in lines of at most 256 characters, split between points.
void points_element(std::string_view head, int n) {
  const graphics::PolygonPoints& pts = graphics::polygon_points();
  // The count is cut to the shorter coordinate buffer, so neither array is read past its end.
  n = std::clamp(n, 0, static_cast<int>(std::min(pts.pointX.size(), pts.pointY.size())));
  std::string buffer(head);
  for (int i = 0; i < n; ++i) {
    const std::string text = point(pts.pointX[static_cast<std::size_t>(i)], pts.pointY[static_cast<std::size_t>(i)]) + " ";
    if (buffer.size() + text.size() > kLineLimit && !buffer.empty()) {
      // The line break itself separates two points inside the attribute, so the trailing blank can
      // go.
      if (buffer.back() == ' ') buffer.pop_back();
      line(buffer);
      buffer.clear();
    }
    buffer += text;
  }
  if (!buffer.empty() && buffer.back() == ' ') buffer.pop_back();
  // The closing text takes 3 characters: 253 + 3 is exactly the limit of 256, while from 254 on it
  // needs a line of its own.
  if (buffer.size() >= 254) {
    line(buffer);
    line("\"/>");
  } else {
    line(buffer + "\"/>");
  }
}

// The angle is negated because y grows downwards in SVG, where a positive angle turns clockwise.
// The centre must already be scaled and turned by X and Y.
std::string rotation(double degrees, const std::string& cx, const std::string& cy) {
  return "rotate(" + number(-degrees) + "," + cx + "," + cy + ")";
}

void ellipse() {
  const graphics::DriverParameters& p = graphics::driver_parameters();
  const std::string cx = X(p.x[1]), cy = Y(p.y[1]);
  // Radii are lengths, so they are scaled without the y turn that Y() applies to positions.
  std::string text = "<ellipse cx=\"" + cx + "\" cy=\"" + cy + "\" rx=\"" + number(p.x[2] * drv().sx) + "\" ry=\"" +
                     number(p.y[2] * drv().sy) + "\"";
  if (p.x[5] != 0.0f) text += " transform=\"" + rotation(p.x[5], cx, cy) + "\"";
  line(text + "/>");
}

void arc() {
  const graphics::DriverParameters& p = graphics::driver_parameters();
  constexpr float kRadian = 0.017453292f;
  const float turn = p.x[5] * kRadian;
  float xs = 0.0f, ys = 0.0f, xe = 0.0f, ye = 0.0f;
  // x[3] and y[3] are the start and end angles. The end points are found in device units and then
  // converted by point(), like other positions.
  graphics::EllipsePoint(p.x[1], p.y[1], p.x[3], turn, p.x[2], p.y[2], xs, ys);
  graphics::EllipsePoint(p.x[1], p.y[1], p.y[3], turn, p.x[2], p.y[2], xe, ye);
  const std::string start = point(xs, ys), centre = point(p.x[1], p.y[1]);
  // The two flags after the 0 are large arc and sweep. A span of 180 degrees or more sets the
  // first, so 270 takes the long way round; sweep 0 runs anticlockwise on the page.
  std::string text = "<path d=\"M " + start + "A " + number(p.x[2] * drv().sx) + "," + number(p.y[2] * drv().sy) + " 0" +
                     (std::fabs(p.y[4]) >= 180.0f ? " 1 0" : " 0 0") + " " + point(xe, ye);
  // Count 1 closes the arc through the centre as a wedge, count 2 closes it with a straight chord,
  // and other values leave it open.
  if (p.count == 1) text += " L " + centre + " L " + start;
  if (p.count == 2) text += " L " + start;
  // The path attribute is still open at this point, so its quote is closed before the transform
  // begins; the final line closes whichever attribute came last.
  if (p.x[5] != 0.0f) text += "\" transform=\"" + rotation(p.x[5], X(p.x[1]), Y(p.y[1]));
  line(text + "\"/>");
}

void clip() {
  Driver& d = drv();
  const graphics::GraphicsState& g = graphics::state();
  const double w = g.deviceMaxX > 0.0f ? g.deviceMaxX : 1.0f, h = g.deviceMaxY > 0.0f ? g.deviceMaxY : 1.0f;
  // Limits that cover the whole device mean no clipping, and then no path is written.
  const bool inside = g.clipLimitX2 / w < 1.0 || g.clipLimitX1 / w > 0.0 || g.clipLimitY1 / h > 0.0 ||
                      g.clipLimitY2 / h < 1.0;
  if (!inside) {
    d.clipped = false;
    return;
  }
  d.clipped = true;
  // Each change gets a new number, because fill groups already written still refer to the earlier
  // paths.
  ++d.clips;
  // The upper clip limit becomes the top edge. With height 100, limits 20 and 70 and scale 1, y is
  // 30, the bottom 80 and the rectangle 50 high.
  const double x = g.clipLimitX1 * d.sx, y = (g.deviceMaxY - g.clipLimitY2) * d.sy;
  const double right = g.clipLimitX2 * d.sx, bottom = (g.deviceMaxY - g.clipLimitY1) * d.sy;
  line("<defs><clipPath id=\"clip" + integer_text(d.clips) + "\"><rect width=\"" + number(right - x) +
       "\" height=\"" + number(bottom - y) + "\" x=\"" + number(x) + "\" y=\"" + number(y) + "\"/></clipPath></defs>");
}

// Writes one piece of text. Bit 1 of iy[1] opens a style group and bit 2 closes it, so several
// pieces can share a group if the first carries bit 1 and the last bit 2.
void text() {
  Driver& d = drv();
  const graphics::DriverParameters& p = graphics::driver_parameters();
  const graphics::GraphicsState& g = graphics::state();
  const graphics::TextState& t = graphics::text_state();
  // In this mode each piece is placed at its own start point, so both the anchor and the justified
  // position are skipped.
  const bool stroke_mode = t.spacingMode == 1;
  if ((p.iy[1] & 1) != 0) {
    const int font = t.windowsFamily;
    const bool known = font >= 1 && font <= 7;
    std::string text = "<g style=\"fill:#" + d.stroke_colour + ";stroke:none;font-family:";
    if (known) text += kFamilies[static_cast<std::size_t>(font - 1)].text;
    // Family 4 is the symbol font, which gets neither bold nor italic.
    if (font != 4) {
      if ((t.textStyle & 1) != 0) text += "font-weight:bold;";
      if ((t.textStyle & 2) != 0) text += "font-style:italic;";
    }
    if (!stroke_mode && t.justification == 1) text += "text-anchor:middle;";
    if (!stroke_mode && t.justification == 2) text += "text-anchor:end;";
    const float factor = stroke_mode ? 1.33f : (known ? kFamilies[static_cast<std::size_t>(font - 1)].factor : 0.0f);
    text += "font-size:" + number(static_cast<double>(t.characterWidth) * g.rotatedViewWidth * d.sx * factor) + "px\">";
    line(text);
  }
  double x = p.x[1], y = p.y[1];
  // The position has to agree with the text-anchor above: the midpoint between start and end for
  // centred text, the end point for right-justified text.
  if (!stroke_mode && t.justification == 1) {
    x = (p.x[1] + p.x[3]) / 2.0;
    y = (p.y[1] + p.y[3]) / 2.0;
  } else if (!stroke_mode && t.justification == 2) {
    x = p.x[3];
    y = p.y[3];
  }
  const double angle = t.deviceTextAngle * 3.14159265358979323846 / 180.0;
  const double height = static_cast<double>(t.characterHeight) * g.rotatedViewHeight;
  // Shifts the text by a fifth of its height at right angles to the baseline, in device units
  // where y still grows upwards. At 0 degrees only y drops by 0.2 of the height; at 90 degrees
  // only x moves, to the right.
  x += 0.2 * height * std::sin(angle);
  y -= 0.2 * height * std::cos(angle);
  // Bounds the given length by the text field, so a negative count gives an empty element.
  const int n = std::clamp(p.ix[1], 0, static_cast<int>(p.text.size()));
  // Departure: the text element is written with every code below 161 but & and < as it comes.
  // The file is XML in UTF-8, where a raw control code (1-31, 127) makes it invalid and a single
  // byte from 128 up is no character: the control codes become blanks, 1252's characters 128-159
  // their references (its unassigned codes blanks) and 160 up theirs ("&#160;").
  std::string encoded;
  for (const char c : p.text.view().substr(0, static_cast<std::size_t>(n))) {
    const auto code = static_cast<unsigned char>(c);
    if (c == '&') encoded += "&#38;";
    else if (c == '<') encoded += "&#60;";
    else if (code == 128) encoded += "&#x20AC;";
    else if (code < 32 || code == 127) encoded += ' ';
    else if (code < 128) encoded += c;
    else if (code < 160) {
      // The file is UTF-8: 1252's characters as references, its unassigned codes blank.
      const char16_t mapped = services::kWindows1252High[code - 128];
      // A reference is plain ASCII, so the character number can be written without encoding it as
      // UTF-8 bytes.
      encoded += mapped == 0 ? std::string(" ") : "&#" + integer_text(static_cast<int>(mapped)) + ";";
    } else {
      encoded += "&#" + integer_text(static_cast<int>(code)) + ";";
    }
  }
  std::string element = "<text transform=\"translate(" + point(x, y) + ")";
  // The rotation follows the translation, so the text turns about its own start point and not
  // about the page corner.
  if (t.deviceTextAngle != 0.0f) element += "rotate(" + number(-t.deviceTextAngle) + ")";
  line(element + "\">" + encoded + "</text>");
  if ((p.iy[1] & 2) != 0) line("</g>");
}

void document_end() {
  if (drv().last.r == -1) line("<g>");  // the closing line always ends a group
  line("</g></svg>");
  HardcopyFileClose(kUnit);
  // Until start_output opens another document, SvgDriver drops the drawing operations.
  drv().open = false;
}

// The operations that put something on the page.
bool draws(int operation) {
  switch (operation) {
    // Operation 41 counts as drawing although it only opens a fill group: the group has to land in
    // the new document together with the shapes that follow it.
    case 2: case 4: case 5: case 7: case 9: case 11: case 13: case 15: case 22: case 26: case 32: case 34: case 41:
      return true;
    default: return false;
  }
}

// The format has no pages: a later page is a document of its own under the name with "-k",
// begun at its first drawing with the drawing state carried over.
void page_next() {
  Driver& d = drv();
  page_document_next(d.page, d.next_page, d.page_ended, document_end, start_output);
  // The new document has no style group or clip path of its own yet. start_output has reset the
  // stored style, so stroke_group is sure to write one.
  stroke_group();
  clip();
}

}  // namespace svg
}  // namespace

void SvgDriver(int& operation) {
  using namespace svg;
  Driver& d = drv();
  graphics::DriverParameters& p = graphics::driver_parameters();
  switch (operation) {
    // Operations 1, 18 and 43 are handled ahead of the open test, because they must work while no
    // document is open.
    case 1: initialise(); return;
    case 18: start_output(); return;
    case 43: p.value = 3; return;
    default: break;
  }
  if (!d.open) return;
  if (operation == 20) {
    // Only marks the end, so a page end with no drawing after it produces no empty extra file.
    d.page_ended = true;
    return;
  }
  if (d.page_ended && draws(operation)) {
    page_next();
    // Opening the next page's file can fail, and the pending drawing is then dropped.
    if (!d.open) return;
  } else if (d.page_ended && operation != 19) {
    // Style and clip changes between the pages are taken when the next one begins.
    return;
  }
  switch (operation) {
    case 2: line("<line x1=\"" + X(p.x[1]) + "\" y1=\"" + Y(p.y[1]) + "\" x2=\"" + X(p.x[2]) + "\" y2=\"" + Y(p.y[2]) + "\"/>"); break;
    case 3:
    case 29:
    case 30:
    case 36:
    // A change of style is not written as such: stroke_group reads the whole current style and
    // starts a new group only if something differs.
    case 37: stroke_group(); break;
    case 4:
    case 5: ellipse(); break;
    case 7: points_element("<polygon points=\"", 4); break;
    case 9: {
      const std::string x1 = X(p.x[1]), y1 = Y(p.y[1]), x2 = X(p.x[2]), y2 = Y(p.y[2]);
      // Two opposite corners are expanded to four points, in order round the rectangle.
      line("<polygon points=\"" + x1 + "," + y1 + " " + x2 + "," + y1 + " " + x2 + "," + y2 + " " + x1 + "," + y2 + "\"/>");
      break;
    }
    case 11: points_element("<polygon points=\"", 3); break;
    case 13:
    case 34: arc(); break;
    case 15: points_element("<polygon points=\"", p.count); break;
    case 19: document_end(); break;
    case 22: text(); break;
    case 24: clip(); break;
    case 26: {
      const std::string x = X(p.x[1]), y = Y(p.y[1]);
      line("<line x1=\"" + x + "\" y1=\"" + y + "\" x2=\"" + x + "\" y2=\"" + y + "\" />");
      break;
    }
    case 32: points_element("<polyline points=\"", p.count); break;
    case 41: fill_group(); break;
    case 42:
      // Closes the group only under the test that opened it in fill_group.
      if (solid_fill()) line("</g>");
      break;
    default: break;
  }
}

}  // namespace hardcopy
