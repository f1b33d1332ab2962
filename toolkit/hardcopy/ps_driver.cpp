// The PostScript and EPS driver (device 2): the document frame (header comments, prolog, font
// re-encoding, pages) and the drawing operations. Lines and polylines gather into one path
// that is stroked only when it must be; pages after the first start at their first drawing.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "graphics/driver.h"
#include "graphics/shapes.h"
#include "graphics/state.h"
#include "hardcopy/file_drivers.h"
#include "hardcopy/file_info.h"
#include "hardcopy/header_footer.h"
#include "hardcopy/output_files.h"
#include "hardcopy/settings.h"
#include "services/errors.h"
#include "services/text_helpers.h"

namespace hardcopy {
namespace {
namespace ps {

// Every write of the driver goes to this unit: line(), the closing bytes of end_document() and,
// through hf.unit, the header and footer text.
constexpr int kUnit = 2;
// The longest show line in bytes, counting both parentheses and the operator; text() cuts its
// string to stay within it.
constexpr std::size_t kTextLineLimit = 2048;

// Components run from 0 to 1. Equality is exact, which is enough here because equal colour values
// pass through the same arithmetic and give the same floats.
struct Colour {
  float r = 0.0f, g = 0.0f, b = 0.0f;
  friend bool operator==(const Colour&, const Colour&) = default;
};

// The state of the one document being written. start_output() sets it up again for each document;
// the written_ fields, font_state and written mirror what the file already says, so an operation
// can leave out what would change nothing.
struct Driver {
  bool open = false;
  bool eps = false;
  bool page_begun = false;  // the current page's %%Page line is written
  // Between a page's end and the next page's first drawing, attribute lines wait here, to
  // follow that page's %%Page line; a page never begun drops them.
  bool holding = false;
  std::vector<std::string> held;
  int page = 1;
  // Factors slightly above 1 that point_write() puts on its coordinates; start_output() derives
  // them from the drawing's size.
  float fx = 1.0f, fy = 1.0f;
  // Pieces in the path not yet painted. At 0, path_end() has nothing to stroke or fill, and the
  // next segment must begin with its own moveto.
  int segments = 0;
  // Where the last segment ended, in unscaled device coordinates. -9999 is a place no drawing is
  // expected to reach, so it forces a moveto.
  float last_x = -9999.0f, last_y = -9999.0f;
  int written_width = 0, written_type = 0;
  // -1 makes the next text() write its font line; 0 means the font in the file still holds.
  int font_state = -1;
  // pending is the colour asked for, written the one last sent to the file. They meet in
  // path_end(), just before painting, so colour changes with no drawing between them cost no
  // output.
  Colour pending{}, written{-1.0f, -1.0f, -1.0f};
  bool value_black = true;  // the remembered colour value of operations 3 and 35
  graphics::ColourValue value{};
  int page_width = 0, page_height = 0;
  int margin_x = 0, margin_y = 0;
  std::string output, title;
  PsHeaderFooter hf;
};

Driver& drv() {
  static Driver d;
  return d;
}

// The gate for the driver's own lines: kept in held while a page is awaited, otherwise written
// only while output_state() is 0, so nothing more is sent once the output has failed.
void line(std::string_view text) {
  Driver& d = drv();
  if (d.holding) {
    d.held.emplace_back(text);
    return;
  }
  if (output_state() == 0) HardcopyRecordWrite(kUnit, text);
}

void held_drop() {
  Driver& d = drv();
  d.holding = false;
  d.held.clear();
}

std::string integer(long long v) { return integer_text(v); }

std::string right_text(std::string t, std::size_t width) {
  if (t.size() < width) t.insert(0, width - t.size(), ' ');
  return t;
}

// Keeps the last two digits with a leading zero, so font 5 becomes "05" and its name /font05.
std::string two_digits(int v) {
  const char digits[2] = {static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)};
  return std::string(digits, 2);
}

// Right-aligned in width characters; wider numbers in full.
std::string right(long long v, std::size_t width) {
  std::string t = integer(v);
  return std::string(width > t.size() ? width - t.size() : 0, ' ') + t;
}

// Two decimals in 9 characters, a last digit 0 blanked; a number too wide stays whole.
std::string field(double v) {
  if (!std::isfinite(v) || std::fabs(v) < 0.005) v = 0.0;  // never "-0.00"
  std::string t = fixed_number(v, 2);
  if (t.size() < 9) t.insert(0, 9 - t.size(), ' ');
  // Only one digit goes: 72 is first "72.00", then "72.0" and a blank, while 10.25 keeps both
  // decimals.
  if (t.back() == '0') t.back() = ' ';
  return t;
}

std::string compact(std::string_view text) {
  std::string out;
  bool blank = false;
  for (const char c : text) {
    if (c == ' ') {
      // A blank is only remembered, and written when a further character arrives, so leading and
      // trailing blanks vanish and runs shrink to one: "    72.0     10.25 m" becomes "72.0 10.25
      // m".
      blank = !out.empty();
      continue;
    }
    if (blank) out.push_back(' ');
    blank = false;
    out.push_back(c);
  }
  return out;
}

void value_write(double v, std::string_view op) { line(compact(field(v) + " " + std::string(op))); }
// Takes unscaled device coordinates and applies fx and fy itself; callers must not scale them
// beforehand.
void point_write(double x, double y, std::string_view op) {
  line(compact(field(x * drv().fx) + field(y * drv().fy) + " " + std::string(op)));
}
// Writes the pair as given. It serves the quarter-turned image, where the first number is a page
// height and needs fy, not fx.
void raw_pair_write(double a, double b, std::string_view op) { line(compact(field(a) + field(b) + " " + std::string(op))); }
void colour_write(const Colour& c, std::string_view op) {
  line(compact(field(c.r) + field(c.g) + field(c.b) + " " + std::string(op)));
}

// Backslashes before "(", ")" and "\"; at most limit characters, cut between whole pairs.
std::string escaped(std::string_view text, std::size_t limit = std::string::npos) {
  std::string out;
  for (const char c : text) {
    const std::size_t n = (c == '(' || c == ')' || c == '\\') ? 2 : 1;
    // The test counts the backslash together with its character, so the cut cannot leave a lone
    // backslash that would escape the closing parenthesis.
    if (out.size() + n > limit) break;
    if (n == 2) out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

// The position plus one is the font's number in /fontNN, and kFontTable refers to these numbers. A
// change of order needs that table changed too, and the test for index 12, Symbol, in
// font_reencoding().
constexpr std::array<std::string_view, 24> kFonts = {
    "Courier",        "Courier-Bold",         "Courier-Oblique",        "Courier-BoldOblique",
    "Helvetica",      "Helvetica-Bold",       "Helvetica-Oblique",      "Helvetica-BoldOblique",
    "Times-Roman",    "Times-Bold",           "Times-Italic",           "Times-BoldItalic",
    "Symbol",         "LetterGothic",         "LetterGothic-Bold",      "LetterGothic-Slanted",
    "AvantGarde-Book", "AvantGarde-Demi",     "AvantGarde-BookOblique", "AvantGarde-DemiOblique",
    "Palatino-Roman", "Palatino-Bold",        "Palatino-Italic",        "Palatino-BoldItalic"};

// The short operators the drawing code writes. el takes X Y Rx Ry Astart Aend Arot, popped from
// the last to the first, and restores the matrix after the arc so that the scaling does not
// distort the pen. Entries 3 and 4 are also picked by index in PsHeaderFooterPrepare().
constexpr std::array<std::string_view, 7> kProlog = {
    "/l {lineto} def/m {moveto} def/g {setrgbcolor} def/w {setlinewidth} def",
    "/d {setdash} def/cf {closepath fill} def/s {stroke} def/ff {findfont} def",
    "/ms {makefont setfont} def/ro {rotate} def/tr {translate} def/cs {closepath stroke} def",
    "/lsh {show} def/rsh {dup stringwidth pop 0 exch sub 0 rmoveto show} def",
    "/csh {dup stringwidth pop 2 div 0 exch sub 0 rmoveto show} def",
    "/el {/Arot exch def/Aend exch def/Astart exch def/Ry exch def/Rx exch def/Y exch def/X exch def/savematrix "
    "matrix currentmatrix def",
    "X Y translate Arot rotate Rx Ry scale 0 0 1 Astart Aend arc savematrix setmatrix} def"};

// Indexed by line type 0 to 7. Each entry is a dash array and its offset, the two operands of the
// d operator that line_type() appends.
constexpr std::array<std::string_view, 8> kDashes = {"[] 0",          "[1 5] 4",     "[6 6] 3", "[1 3 4 4] 0",
                                                     "[1 2 1 2 4 2] 0", "[5 2 3 2] 2", "[3 3] 1", "[5 2 3 2 3 2] 0"};

// The row is the text style's two low bits, the column the family less one. Style 1 with family 2
// gives 6, which is Helvetica-Bold. Symbol has a single face, so 13 stands in all four rows.
constexpr int kFontTable[4][7] = {
    {1, 5, 9, 13, 14, 17, 21}, {2, 6, 10, 13, 15, 18, 22}, {3, 7, 11, 13, 16, 19, 23}, {4, 8, 12, 13, 16, 20, 24}};

// ---- colours and the path

Colour colour_get(bool black, const graphics::ColourValue& value) {
  // The start value is black, so with black set the colour value is not looked at, but the
  // inversion below still applies to it.
  Colour c;
  if (!black) {
    const int rgb = DriverColourUnpack(value);
    // Red is the low byte, then green, then blue.
    c = {static_cast<float>(rgb & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
         static_cast<float>((rgb >> 16) & 0xff) / 255.0f};
  }
  const int change = plot_options()[6];
  const bool dark = c.r < 0.04f && c.g < 0.04f && c.b < 0.04f;
  const bool light = c.r > 0.96f && c.g > 0.96f && c.b > 0.96f;
  // Option 6 at 1 inverts every colour; at 2 it swaps only near-black and near-white, where all
  // three bytes are at most 10 or at least 245, and leaves other colours as they are.
  if (change == 1 || (change == 2 && (dark || light))) c = {1.0f - c.r, 1.0f - c.g, 1.0f - c.b};
  return c;
}

// mode 1 stroke, 2 fill, 3 the colour only.
void path_end(int mode) {
  Driver& d = drv();
  // With no segments a stroke or fill writes nothing, not even the colour, which stays pending.
  // Mode 3 goes on regardless, for text that needs the colour without painting a path.
  if (mode != 3 && d.segments == 0) return;
  if (!(d.pending == d.written)) {
    d.written = d.pending;
    colour_write(d.written, "g");
  }
  if (mode == 3) return;
  line(mode == 1 ? "s" : "cf");
  // last_x and last_y keep their values here; segment_to() and polyline() look at segments as
  // well, so a new path still begins with a moveto.
  d.segments = 0;
}

// The colour of an ellipse or arc inside its gsave: grestore takes it back.
void colour_inside() {
  if (!(drv().pending == drv().written)) colour_write(drv().pending, "g");
}

// ---- the page header and footer, pages

void header_footer_block() {
  Driver& d = drv();
  const std::string_view title = d.title;
  PsHeaderFooterDraw(d.hf, d.page_width, d.page_height, d.page, "", d.output, &title);
}

void page_begin() {
  Driver& d = drv();
  // The held lines are taken out and holding is switched off before the first write; otherwise the
  // %%Page line would itself be held. They are then written right after it, in the order they
  // came.
  std::vector<std::string> held = std::move(d.held);
  held_drop();
  line("%%Page: " + integer(d.page) + " " + integer(d.page));
  for (const std::string& text : held) line(text);
  if (!d.eps && (d.hf.header != 0 || d.hf.footer != 0)) {
    // Later pages stand in the first page's margin translation: undone for the block, and the
    // block's colour, font and clip put back after it.
    const bool later = d.page > 1;
    if (later) {
      line("gsave");
      line(integer(-d.margin_x) + " " + integer(-d.margin_y) + " translate");
    }
    header_footer_block();
    if (later) line("grestore");
  }
  d.page_begun = true;
}

// Whether a drawing operation may write: a document is open and its page begun.
bool drawing() {
  Driver& d = drv();
  if (!d.open) return false;
  if (!d.page_begun) {
    page_begin();
    // The first text of the new page selects its font again and does not lean on an earlier page's
    // font line.
    d.font_state = -1;
  }
  return true;
}

// ---- operations 1, 18, 19, 20

void initialise() {
  HardcopySettingsState& s = settings();
  graphics::DriverParameters& p = graphics::driver_parameters();
  graphics::TextState& t = graphics::text_state();
  s.driver_flags = kPageDevice | kPaperChoice | kPrintCommand;
  HardcopyOptionsReset();
  Options& o = plot_options();
  // With the value -998 the paper and layout stay as they are; the rest of the set-up still runs.
  if (p.value != -998) {
    o[5] = 1;
    o[34] = 43;
    o[35] = 28;
    o[36] = 43;
    o[37] = 27;
    PaperSizeSelect(1, s.default_paper);
    s.layout_mode = 2;
    HardcopyPageLayout(o, s.page_width, s.page_height, 2, s.driver_flags);
  }
  o[15] = 1;
  // The number of segments one path may gather before segment_to() and polyline() stroke it and
  // start another.
  o[16] = 255;
  p.capability[1][2] = 360;
  p.capability[2][2] = 2;
  p.capability[3][2] = 1;
  p.capability[4][2] = 2;
  p.capability[5][2] = 1;
  p.capability[6][2] = 0;
  p.capabilityText[2].assign("00000111111111100010011011110");
  t.deviceTextMaxSize[2] = 1.7e38f;
  t.deviceTextFamilies[2] = 8;
  graphics::state().hardcopyColourCount = 256;
  graphics::state().hardcopyPaletteSize = 256;
  s.output_file.assign("halvplot.ps");
  s.options_device = 2;
}

// Registers each font a second time as /font01 to /font24 with the ISO Latin 1 encoding, by
// copying its dictionary; text() uses only these names.
void font_reencoding() {
  for (std::size_t k = 0; k < kFonts.size(); ++k) {
    std::string font = "/";
    font.append(kFonts[k]).append(" ff");
    line(font);
    line("dup length dict begin");
    // FID is left out of the copy, since definefont gives the new font its own.
    line("{1 index /FID ne {def} {pop pop} ifelse} forall");
    // Index 12 is Symbol, whose characters are not Latin letters; it keeps its built-in encoding.
    if (k != 12) line("/Encoding ISOLatin1Encoding def");
    line("currentdict end /font" + two_digits(static_cast<int>(k + 1)) + " exch definefont pop");
  }
}

void start_output() {
  Driver& d = drv();
  HardcopySettingsState& s = settings();
  graphics::DriverParameters& p = graphics::driver_parameters();
  const Options& o = plot_options();
  // Stretches a coordinate of width minus 0.01 to the full width: for 612 the factor is 612 /
  // 611.99, so 611.99 is written as 612. A size of zero or less gives 1 and avoids a senseless
  // division.
  d.fx = o[1] > 0 ? static_cast<float>(o[1]) / (static_cast<float>(o[1]) - 0.01f) : 1.0f;
  d.fy = o[2] > 0 ? static_cast<float>(o[2]) / (static_cast<float>(o[2]) - 0.01f) : 1.0f;
  // Dots per device unit at 600 dpi, for the gradient's one scan line per dot.
  const graphics::GraphicsState& g = graphics::state();
  // For a drawing 612 points wide with a device maximum of 612 this is 600 * 612 / (72 * 612),
  // about 8.33 dots a unit. A device maximum of zero gives 0.
  p.dotScaleX = g.deviceMaxX > 0.0f ? 600.0f * static_cast<float>(o[1]) / (72.0f * g.deviceMaxX) : 0.0f;
  p.dotScaleY = g.deviceMaxY > 0.0f ? 600.0f * static_cast<float>(o[2]) / (72.0f * g.deviceMaxY) : 0.0f;
  // A call with a value of zero or less only refreshes the scales above; no file is opened and the
  // document state is untouched.
  if (p.value <= 0) return;
  d.output = std::string(s.current_output.trimmed());
  HardcopyFileOpen(kUnit, s.current_output.view());
  if (output_state() != 0) {
    // After a failed open the hard-copy output is cleared and open stays false, so the later
    // drawing operations return without writing.
    graphics::state().hardcopyOutput = 0;
    d.open = false;
    return;
  }
  // Lines held for an unbegun page of an earlier document must go, and holding must be off, or the
  // header below would be held too.
  held_drop();
  d.open = true;
  d.eps = o[22] != 0;
  d.segments = 0;
  d.written_width = 0;
  d.written_type = 0;
  d.font_state = -1;
  // No real colour has negative components, so the first paint always finds a difference and
  // writes its colour.
  d.written = {-1.0f, -1.0f, -1.0f};
  d.pending = {};
  d.value_black = true;
  d.last_x = d.last_y = -9999.0f;
  line(d.eps ? "%!PS-Adobe-3.0 EPSF-3.0" : "%!PS-Adobe-3.0");
  line("%%LanguageLevel: 3");
  // An EPS page is the drawing itself, with the bounding box as its size; otherwise it is the
  // paper. Landscape exchanges the two sides.
  d.page_width = d.eps ? o[1] : s.page_width;
  d.page_height = d.eps ? o[2] : s.page_height;
  if (o[5] != 0) std::swap(d.page_width, d.page_height);
  if (d.eps) line(compact("%%BoundingBox: 0 0 " + right(d.page_width, 5) + " " + right(d.page_height, 5)));
  d.title.clear();
  if (p.ix[1] != 0) {
    d.title = ps_comment_text(s.title.view());
    line("%%Title: " + d.title);
  }
  line("%%Creator: Halvenstrom PostScript driver");
  line(o[5] == 0 ? "%%Orientation: Portrait" : "%%Orientation: Landscape");
  const PsMedia media = d.eps ? PsMediaTexts("-", d.page_width, d.page_height) : PsMediaTextsPaper(o[33]);
  line(media.comment);
  line("%%EndComments");
  line("%%BeginProlog");
  for (const std::string_view text : kProlog) line(text);
  line("%%EndProlog");
  d.hf = PsHeaderFooter{};
  d.margin_x = o[34];
  d.margin_y = o[37];
  if (!d.eps) {
    d.hf.header = o[42];
    d.hf.footer = o[43];
    d.hf.unit = kUnit;
    d.hf.left = static_cast<float>(o[34]);
    // The drawing's top is the bottom margin plus its height; the header and footer are placed
    // from these four edges.
    d.hf.top = static_cast<float>(o[37] + o[2]);
    d.hf.right = static_cast<float>(o[34] + o[1]);
    d.hf.bottom = static_cast<float>(o[37]);
    // 0 because the prolog above already holds the show procedures that the header and footer use.
    PsHeaderFooterPrepare(d.hf, 0);
    line("%%BeginSetup");
    // No copies is no print: at least one.
    line("/#copies " + integer(std::clamp(o[38], 1, 999)) + " def");
    line(media.device);
    line("%%EndSetup");
  }
  font_reencoding();
  if (o[5] != 0) {
    line("%%BeginPageSetup");
    value_write(90.0, "ro");
    // After the quarter turn the origin must move across the unturned page: on a sheet 612 wide
    // the lines are "90.0 ro" and "0 -612 translate", which put it in the lower right corner of
    // the upright sheet.
    line("0 " + integer(-(d.eps ? o[2] : s.page_width)) + " translate");
    line("%%EndPageSetup");
  }
  d.page = 1;
  // The first page begins before the margin translation is written, so its header block is already
  // in page coordinates; only later pages have to undo the margins.
  page_begin();
  if (!d.eps) line(integer(o[34]) + " " + integer(o[37]) + " translate");
  line("newpath");
}

void end_page() {
  Driver& d = drv();
  if (!d.open) return;
  // A page not begun is left out: no empty page, no showpage without its %%Page line.
  if (!d.page_begun) return;
  path_end(1);
  // showpage resets the graphics state. The gsave and grestore around it bring back the rotation,
  // margins, line width and dash, which the next page relies on.
  if (!d.eps) line("gsave showpage grestore");
  // With a non-zero value another page may follow: the number moves on and attribute lines are
  // held until a drawing begins it. With zero the page state is left alone.
  if (graphics::driver_parameters().value != 0) {
    ++d.page;
    d.page_begun = false;
    d.font_state = -1;
    d.holding = true;
  }
}

void end_document() {
  Driver& d = drv();
  if (!d.open) return;
  // Must come first: after an end_page() that awaits another page, holding is on and the closing
  // lines would be kept back instead of written.
  held_drop();
  line("%%EOF");
  if (!d.eps) {
    line("initgraphics");
    // A blank and byte 4, the end-of-job mark of PostScript printers, written when option 15 is
    // on. This bypasses line(), so it tests the output state itself.
    if (plot_options()[15] != 0 && output_state() == 0) HardcopyFileWrite(kUnit, " \x04", 2);
  }
  HardcopyFileClose(kUnit);
  d.open = false;
}

// ---- drawing

void colour_set() {
  Driver& d = drv();
  const graphics::GraphicsState& g = graphics::state();
  // The background is white in colour model 2 and colour number 0 otherwise. With option 7 on,
  // everything but the background is drawn as black.
  const bool indexed_black = g.colourModel == 2 ? (g.currentColour.rgb & 0xffffff) != 0xffffff
                                                : g.currentColour.colourNumber != 0;
  d.value_black = plot_options()[7] != 0 && indexed_black;
  d.value = g.currentColour;
  const Colour c = colour_get(d.value_black, d.value);
  if (c == d.pending) return;
  // The waiting path belongs to the old colour and must be stroked before pending changes. A
  // colour equal to pending returned above, so repeated requests do not split the path.
  path_end(1);
  d.pending = c;
}

void prepare_fill() {
  Driver& d = drv();
  const graphics::GraphicsState& g = graphics::state();
  const int style = std::abs(g.fillStyle);
  // Styles 3 and 4 set a fill colour in every case, 1 and 2 only with option 7 on, when pending
  // may be black while the fill needs its real colour. Other styles keep pending.
  if (!(style == 3 || style == 4 || ((style == 1 || style == 2) && plot_options()[7] != 0))) return;
  path_end(1);
  Colour c = colour_get(false, g.currentColour);
  if (style == 3) {
    const Colour a = colour_get(false, g.previousColour);
    // Style 3 fills with the colour halfway between the previous and the current one: components 0
    // and 1 give 0.5.
    c = {(a.r + c.r) / 2.0f, (a.g + c.g) / 2.0f, (a.b + c.b) / 2.0f};
  }
  d.pending = c;
}

void end_fill() {
  Driver& d = drv();
  if (std::abs(graphics::state().fillStyle) > 0) path_end(1);
  // Puts back the colour remembered by colour_set(), whatever prepare_fill() chose for the fill.
  d.pending = colour_get(d.value_black, d.value);
}

void segment_to(float x1, float y1, float x2, float y2) {
  Driver& d = drv();
  const int frequency = plot_options()[16];
  if (d.segments >= frequency) path_end(1);
  // A segment that starts where the last one ended needs no moveto: (0,0) to (10,0) and then
  // (10,0) to (10,5) write one m and two l lines. After the stroke above segments is 0, so the new
  // path gets its moveto.
  if (x1 != d.last_x || y1 != d.last_y || d.segments == 0) point_write(x1, y1, "m");
  point_write(x2, y2, "l");
  ++d.segments;
  d.last_x = x2;
  d.last_y = y2;
}

float px(int i) {
  const auto& v = graphics::polygon_points().pointX;
  // An index past the end reads as 0; a negative one turns into a huge unsigned number and takes
  // the same way out.
  return static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : 0.0f;
}
float py(int i) {
  const auto& v = graphics::polygon_points().pointY;
  return static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : 0.0f;
}
int point_count(int n) {
  return std::clamp(n, 0, static_cast<int>(std::min(graphics::polygon_points().pointX.size(),
                                                    graphics::polygon_points().pointY.size())));
}

void polyline() {
  Driver& d = drv();
  const int n = point_count(graphics::driver_parameters().count);
  if (n < 1) return;
  const int frequency = plot_options()[16];
  if (d.segments >= frequency) path_end(1);
  // A polyline that starts where the waiting path ended continues that path.
  if (!(d.segments > 0 && px(0) == d.last_x && py(0) == d.last_y)) point_write(px(0), py(0), "m");
  for (int i = 1; i < n; ++i) {
    if (d.segments >= frequency) {
      path_end(1);
      // The new path restarts at the previous point so that the line has no gap. With a limit of
      // 255 and an empty path, 300 points give 299 segments: one path of 255 and one of 44.
      point_write(px(i - 1), py(i - 1), "m");
    }
    point_write(px(i), py(i), "l");
    ++d.segments;
  }
  d.last_x = px(n - 1);
  d.last_y = py(n - 1);
}

void polygon(int n) {
  n = point_count(n);
  if (n < 1) return;
  // Waiting lines are stroked first; otherwise they would be part of the path that is filled.
  path_end(1);
  point_write(px(0), py(0), "m");
  for (int i = 1; i < n; ++i) point_write(px(i), py(i), "l");
  // path_end() paints only when segments is above 0, and sets it back to 0 afterwards.
  drv().segments = n;
  path_end(2);
}

void rectangle() {
  const graphics::DriverParameters& p = graphics::driver_parameters();
  const graphics::GraphicsState& g = graphics::state();
  float x1 = p.x[1], y1 = p.y[1], x2 = p.x[2], y2 = p.y[2];
  // clip() writes nothing for EPS, so the rectangle is cut to the clip limits here.
  if (drv().eps) {
    x1 = std::max(x1, g.clipLimitX1);
    y1 = std::max(y1, g.clipLimitY1);
    x2 = std::min(x2, g.clipLimitX2);
    y2 = std::min(y2, g.clipLimitY2);
  }
  path_end(1);
  point_write(x1, y1, "m");
  point_write(x2, y1, "l");
  point_write(x2, y2, "l");
  point_write(x1, y2, "l");
  drv().segments = 4;
  path_end(2);
}

std::string one_decimal(double v) { return right_text(fixed_number(v, 1), 8); }

// The el line and what it draws, inside gsave and a fresh path.
// Departure: a "newpath" follows the gsave (a sector's centre is moved to after it), where the
// plain sequence has el straight after gsave. Without it a path under construction (lines not
// yet stroked) would join the curve and be painted with it; this way it is left out of the
// curve's paint and comes back at grestore, to be stroked as its own.
void curve(bool arc, std::string_view paint) {
  const graphics::DriverParameters& p = graphics::driver_parameters();
  line("gsave");
  line("newpath");
  std::string angles;
  if (arc) {
    // With a count of 1 the path starts at the centre, and closing it then gives a sector.
    if (p.count == 1) point_write(p.x[1], p.y[1], "m");
    constexpr double kRadian = 0.017453292;
    // The division turns radians into degrees, which the arc operator expects. p.x[3] holds the
    // start and p.y[3] the end.
    angles = one_decimal(graphics::EllipseAngle(p.x[3], p.x[2], p.y[2]) / kRadian) +
             one_decimal(graphics::EllipseAngle(p.y[3], p.x[2], p.y[2]) / kRadian);
  } else {
    angles = " 0 360";
  }
  line(compact(one_decimal(p.x[1]) + one_decimal(p.y[1]) + one_decimal(p.x[2]) + one_decimal(p.y[2]) + angles +
               one_decimal(p.x[5]) + " el"));
  colour_inside();
  line(paint);
  line("grestore");
}

void text() {
  Driver& d = drv();
  const graphics::DriverParameters& p = graphics::driver_parameters();
  const graphics::GraphicsState& g = graphics::state();
  const graphics::TextState& t = graphics::text_state();
  // Only the colour is written: the waiting path is left unstroked and can go on growing after the
  // text.
  path_end(3);
  const int spacing = std::clamp(t.spacingMode, 0, 2);
  if (d.font_state != 0) {
    static constexpr float kWidth[3] = {1.65f, 1.33f, 1.72f};
    static constexpr float kHeight[3] = {1.0f, 0.82f, 0.82f};
    // Sizes stay between 1 and 999, and a value that is not finite counts as 1, so the font matrix
    // cannot collapse to zero.
    const auto limited = [](double v) { return std::isfinite(v) ? std::clamp(v, 1.0, 999.0) : 1.0; };
    const double w = limited(static_cast<double>(t.characterWidth) * g.rotatedViewWidth * d.fx) * kWidth[spacing];
    const double h = limited(static_cast<double>(t.characterHeight) * g.rotatedViewHeight * d.fy) * kHeight[spacing];
    const int family = t.windowsFamily >= 1 && t.windowsFamily <= 7 ? t.windowsFamily : 2;
    const std::string sizes = right_text(fixed_number(w, 1), 5) + " 0 0 " + right_text(fixed_number(h, 1), 5);
    // Width and height are separate entries of the matrix, so letters can be stretched one way.
    // Style 0 with family 2 selects /font05, Helvetica.
    line(compact("/font" + two_digits(kFontTable[t.textStyle & 3][family - 1]) + " ff [" + sizes + " 0 0] ms"));
    d.font_state = 0;
  }
  const double angle = t.deviceTextAngle * 3.14159265358979323846 / 180.0;
  const double height = static_cast<double>(t.characterHeight) * g.rotatedViewHeight;
  // Moves the baseline by 0.27 of the character height, downwards as the text reads: at height 10
  // and 0 degrees the shift is (0, -2.7), at 90 degrees it is (2.7, 0).
  const double hx = 0.27 * height * std::sin(angle);
  const double hy = -0.27 * height * std::cos(angle);
  double x = p.x[1] + hx, y = p.y[1] + hy;
  std::string_view show = "lsh";
  // Spacing mode 1 starts at the first point whatever the justification. The other modes use the
  // midpoint with csh or the end point with rsh.
  if (spacing != 1) {
    const double ex = p.x[3] + hx, ey = p.y[3] + hy;
    if (t.justification == 1) {
      x = (x + ex) / 2.0;
      y = (y + ey) / 2.0;
      show = "csh";
    } else if (t.justification == 2) {
      x = ex;
      y = ey;
      show = "rsh";
    }
  }
  const int n = std::clamp(p.ix[1], 0, static_cast<int>(p.text.size()));
  const std::string_view bytes = p.text.view().substr(0, static_cast<std::size_t>(n));
  const std::string tail = ") " + std::string(show);
  // The opening parenthesis and the five characters of the tail are taken off the limit, which
  // leaves 2042 for the escaped text.
  const std::string body = "(" + escaped(bytes, kTextLineLimit - 1 - tail.size()) + tail;
  point_write(x, y, "m");
  const int whole = static_cast<int>(std::isfinite(t.deviceTextAngle) ? t.deviceTextAngle : 0.0f);
  if (t.deviceTextAngle != 0.0f) value_write(whole, "ro");
  line(body);
  // Completes the full turn, 30 and then 330 degrees, instead of saving and restoring the state.
  // Both rotations share one test, so they are written in pairs.
  if (t.deviceTextAngle != 0.0f) value_write(360 - whole, "ro");
  // moveto and show moved the current point, so the next segment must not assume it still stands
  // at the end of the last line.
  d.last_x = d.last_y = -9999.0f;
}

void clip() {
  if (drv().eps) return;
  const graphics::GraphicsState& g = graphics::state();
  const auto whole = [](float v) { return std::isfinite(v) ? std::trunc(v) : 0.0f; };
  // The waiting path has to be painted under the old clip, and the newpath below would discard it.
  path_end(1);
  // clip can only narrow the region, so each new rectangle starts again from the full page.
  line("initclip");
  point_write(whole(g.clipLimitX1), whole(g.clipLimitY1), "m");
  // Adding 0.99 before truncating rounds the upper limits up: 100.2 becomes 101, while 100 stays
  // 100.
  point_write(whole(g.clipLimitX2 + 0.99f), whole(g.clipLimitY1), "l");
  point_write(whole(g.clipLimitX2 + 0.99f), whole(g.clipLimitY2 + 0.99f), "l");
  point_write(whole(g.clipLimitX1), whole(g.clipLimitY2 + 0.99f), "l");
  line("clip");
  line("newpath");
}

void line_type() {
  Driver& d = drv();
  const int type = graphics::state().lineType;
  // An unchanged type writes nothing, and a type outside kDashes is ignored, which keeps the index
  // valid.
  if (type == d.written_type || type < 0 || type > 7) return;
  // A stroke uses the dash in force when it is painted, so the waiting lines go out before the
  // change; the width, join and cap functions do the same.
  path_end(1);
  line(std::string(kDashes[static_cast<std::size_t>(type)]) + " d");
  d.written_type = type;
}

void pen_width() {
  Driver& d = drv();
  const int width = plot_options()[9];
  if (width == d.written_width) return;
  path_end(1);
  // Option 9 counts tenths: 5 is written as "0.5 w".
  value_write(width / 10.0, "w");
  d.written_width = width;
}

void line_join() {
  path_end(1);
  const int join = std::clamp(plot_options()[10], 0, 2);
  line(integer(join) + " setlinejoin");
  // The miter limit matters only for join 0, the mitred corner.
  if (join == 0) value_write(5.0, "setmiterlimit");
}

void line_end() {
  path_end(1);
  line(integer(std::clamp(plot_options()[11], 0, 2)) + " setlinecap");
}

void image_file() {
  graphics::DriverParameters& p = graphics::driver_parameters();
  const graphics::GraphicsState& g = graphics::state();
  path_end(1);
  const int w = p.ix[2], h = p.iy[2];
  // An image no larger than memory can hold sensibly; anything else fails to load.
  const bool sized = w > 0 && h > 0 && static_cast<long long>(w) * h <= 64LL * 1024 * 1024;
  std::vector<std::int32_t> pixels(sized ? static_cast<std::size_t>(w) * static_cast<std::size_t>(h) : 0);
  const int mode = services::ErrorQuery(4);
  const int saved = services::ErrorQuery(1);
  // The load runs silently and the caller's error mode comes back straight after it. A failure is
  // handed over in p.value and p.count, before anything of the image is written.
  services::ErrorModeSet(services::kErrorSilent);
  if (sized) IGrLoadImageData(g.imageFileName.trimmed(), pixels);
  else services::ErrorNumberSet(services::status::kOpenFailed);
  services::ErrorModeSet(mode);
  const int error = services::ErrorQuery(1);
  if (error != 0) {
    p.value = error;
    p.count = services::ErrorQuery(2);
    return;
  }
  services::ErrorNumberSet(saved);
  p.value = 0;
  line("gsave");
  // The string holds one row at three bytes a pixel: 300 for a width of 100.
  line("/picstr " + integer(3LL * w) + " string def");
  value_write(g.rotation, "ro");
  const float x1 = g.clipLimitX1, y1 = g.clipLimitY1, x2 = g.clipLimitX2, y2 = g.clipLimitY2;
  Driver& d = drv();
  switch (g.rotation) {
    case 0:
      point_write(x1, y1, "translate");
      point_write(x2 - x1, y2 - y1, "scale");
      break;
    case 90:
      // After a quarter turn the user point (a, b) lies at page (-b, a). For a box from (10,20) to
      // (110,70) the pair 20 -110 puts the origin at its corner (110,20), and the scale is 50 by
      // 100, height first.
      raw_pair_write(y1 * d.fy, -x2 * d.fx, "translate");
      raw_pair_write((y2 - y1) * d.fy, (x2 - x1) * d.fx, "scale");
      break;
    case 180:
      point_write(-x2, -y2, "translate");
      point_write(x2 - x1, y2 - y1, "scale");
      break;
    case 270:
      raw_pair_write(-y2 * d.fy, x1 * d.fx, "translate");
      raw_pair_write((y2 - y1) * d.fy, (x2 - x1) * d.fx, "scale");
      break;
    default: break;
  }
  const std::string sw = integer(w), sh = integer(h);
  // The matrix maps the picture to the unit square and flips it, since the rows come from the top
  // down while y grows upwards.
  line(sw + " " + sh + " 8 [" + sw + " 0 0 -" + sh + " 0 " + sh + "]");
  line("{currentfile picstr readhexstring pop}");
  line("false 3");
  line("colorimage");
  std::string hex;
  for (const std::int32_t c : pixels) {
    const std::array<char, 6> six = HexColourPut(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff);
    hex.append(six.data(), six.size());
    // Forty pixels of six digits make exactly 240, so the equality is met without splitting a
    // pixel; the last, shorter row is written after the loop.
    if (hex.size() == 240) {
      line(hex);
      hex.clear();
    }
  }
  if (!hex.empty()) line(hex);
  line("grestore");
}

void shaded_polygon() {
  graphics::PolygonPoints& pts = graphics::polygon_points();
  int n = std::min(pts.shadedPointCount, point_count(pts.shadedPointCount));
  n = std::min(n, static_cast<int>(pts.pointColour.size()));
  if (n < 3) return;
  // Works on copies, because merging points below removes entries and the shared point arrays must
  // stay as they are.
  std::vector<float> xs(pts.pointX.begin(), pts.pointX.begin() + n);
  std::vector<float> ys(pts.pointY.begin(), pts.pointY.begin() + n);
  std::vector<int> cs(pts.pointColour.begin(), pts.pointColour.begin() + n);
  for (std::size_t i = 0; i < xs.size() && !xs.empty(); ++i) {
    // One coordinate that is not finite drops the whole shape before any output.
    if (!std::isfinite(xs[i]) || !std::isfinite(ys[i])) return;
  }
  const auto mean = [](const std::vector<int>& colours, std::size_t from, std::size_t to) {
    int out = 0;
    const int count = static_cast<int>(to - from);
    for (int shift = 0; shift <= 16; shift += 8) {
      int sum = 0;
      for (std::size_t k = from; k < to; ++k) sum += (colours[k] >> shift) & 0xff;
      // Each channel is averaged apart with integer division, so 0x10 and 0x20 give 0x18 and no
      // channel carries into its neighbour.
      out |= (sum / count) << shift;
    }
    return out;
  };
  for (std::size_t i = 0; i < xs.size(); ++i) {
    std::size_t j = i + 1;
    while (j < xs.size() && xs[j] == xs[i] && ys[j] == ys[i]) ++j;
    if (j == i + 1) continue;
    if (xs.size() == 3) return;
    // A run of equal neighbouring points becomes one point with the run's mean colour. With just
    // three points left, a repeat means there is no area, and nothing is drawn.
    cs[i] = mean(cs, i, j);
    const auto from = static_cast<std::ptrdiff_t>(i + 1), to = static_cast<std::ptrdiff_t>(j);
    xs.erase(xs.begin() + from, xs.begin() + to);
    ys.erase(ys.begin() + from, ys.begin() + to);
    cs.erase(cs.begin() + from, cs.begin() + to);
  }
  // A closing point that repeats the first is merged into it in the same way, since the polygon is
  // closed without it.
  if (xs.size() > 1 && xs.front() == xs.back() && ys.front() == ys.back()) {
    if (xs.size() == 3) return;
    int c = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
      c |= ((((cs.front() >> shift) & 0xff) + ((cs.back() >> shift) & 0xff)) / 2) << shift;
    }
    cs.front() = c;
    xs.pop_back();
    ys.pop_back();
    cs.pop_back();
  }
  if (xs.size() < 3) return;
  const int m = static_cast<int>(xs.size());
  // A polygon of m points splits into m - 2 triangles of three indexes, with room for one more:
  // for 5 points that is 12 entries.
  std::vector<int> triangles(3 * static_cast<std::size_t>(m - 2) + 3, 0);
  int count = 0;
  if (m == 3) {
    triangles = {1, 2, 3};
    count = 1;
  } else {
    graphics::GrPolygonSimpleFill(xs.data(), ys.data(), m, triangles.data(), count);
  }
  if (count <= 0) return;
  Driver& d = drv();
  // An EPS file has no clip of its own: the shading is held to the polygon's box, which is
  // what readers take the picture's extent from.
  if (d.eps) {
    const auto [x1, x2] = std::minmax_element(xs.begin(), xs.end());
    const auto [y1, y2] = std::minmax_element(ys.begin(), ys.end());
    line("gsave");
    point_write(*x1, *y1, "m");
    point_write(*x2, *y1, "l");
    point_write(*x2, *y2, "l");
    point_write(*x1, *y2, "l");
    line("clip newpath");
  }
  line("<< /ShadingType 4 /ColorSpace /DeviceRGB /DataSource [");
  for (int k = 0; k < 3 * count; ++k) {
    // Triangle indexes count from 1; the clamp keeps an index outside the polygon from reading
    // past the arrays.
    const int v = std::clamp(triangles[static_cast<std::size_t>(k)], 1, m) - 1;
    const int c = cs[static_cast<std::size_t>(v)];
    // The leading 0 is the edge flag that starts a new triangle, so each triangle lists its three
    // corners in full, each with position and colour.
    line(compact("0" + field(xs[static_cast<std::size_t>(v)] * d.fx) + field(ys[static_cast<std::size_t>(v)] * d.fy) +
                 field((c & 0xff) / 255.0) + field(((c >> 8) & 0xff) / 255.0) + field(((c >> 16) & 0xff) / 255.0)));
  }
  line("] >> shfill");
  if (d.eps) line("grestore");
}

}  // namespace ps
}  // namespace

std::string fixed_number(double value, int decimals) {
  char buffer[400];
  // to_chars ignores the locale, so the decimal sign is a point as PostScript requires. A value
  // that is not finite is written as 0.
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::isfinite(value) ? value : 0.0,
                               std::chars_format::fixed, decimals);
  return r.ec == std::errc() ? std::string(buffer, r.ptr) : std::string("0");
}

std::string integer_text(long long value) {
  char buffer[32];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

PsMedia PsMediaTexts(std::string_view name, int width, int height) {
  using namespace ps;
  // The fields of the media comment are divided by blanks, so the name must be one word: "A4 (210
  // x 297)" becomes "A4__210_x_297", the closing parenthesis turning into a blank that the second
  // trim removes.
  std::string n(services::trimmed(name));
  for (char& c : n) {
    if (c == '(' || c == ' ') c = '_';
    else if (c == ')') c = ' ';
  }
  n = std::string(services::trimmed(n));
  return {"%%DocumentMedia: " + n + " " + right(width, 6) + " " + right(height, 6) + " 0 () ()",
          "<< /PageSize [" + right(width, 6) + " " + right(height, 6) + "] /Orientation 0 >> setpagedevice"};
}

PsMedia PsMediaTextsPaper(int paper) {
  using namespace ps;
  // Paper numbers count from 1; one outside the table falls back to entry 5.
  const int entry = paper >= 1 && paper <= kPaperSizes ? paper : 5;
  const PaperSize& p = paper_sizes()[static_cast<std::size_t>(entry - 1)];
  return PsMediaTexts(p.name, p.width, p.height);
}

std::array<char, 6> HexColourPut(int red, int green, int blue) {
  using namespace ps;
  static constexpr char kHex[] = "0123456789abcdef";
  std::array<char, 6> out{};
  const int c[3] = {red & 0xff, green & 0xff, blue & 0xff};
  for (std::size_t i = 0; i < 3; ++i) {
    // High digit first, so 255, 128, 0 gives ff8000.
    out[2 * i] = kHex[c[i] >> 4];
    out[2 * i + 1] = kHex[c[i] & 15];
  }
  return out;
}

std::string ps_comment_text(std::string_view title) {
  using namespace ps;
  std::string out(services::trimmed(title));
  for (char& c : out) {
    // A line break in the title would end the comment line and leave the rest to be run as
    // PostScript, so control characters become blanks.
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  }
  return std::string(services::trimmed(out));
}

void PsHeaderFooterPrepare(PsHeaderFooter& hf, int prolog) {
  using namespace ps;
  if (hf.header == 0 && hf.footer == 0) return;
  // Bit 0 asks for the show procedures, for a caller whose own prolog lacks them.
  if ((prolog & 1) != 0) HardcopyRecordWrite(hf.unit, std::string(kProlog[3]) + std::string(kProlog[4]));
  // Taken once here and stored, so all pages of a document carry the same time.
  hf.date_time = hf.footer == 2 || hf.footer == 3 ? page_date_time() : std::string();
}

void PsTextShow(int unit, float x, float y, std::string_view text, std::string_view show) {
  using namespace ps;
  const std::string_view trimmed = services::trimmed(text);
  // A text that is empty after trimming writes nothing, not even the moveto.
  if (trimmed.empty()) return;
  HardcopyRecordWrite(unit, fixed_number(x, 2) + " " + fixed_number(y, 2) + " moveto");
  HardcopyRecordWrite(unit, "(" + escaped(trimmed) + ") " + std::string(show));
}

void PsHeaderFooterDraw(const PsHeaderFooter& hf, int page_width, int page_height, int page, std::string_view text1,
                        std::string_view text2, const std::string_view* text3) {
  using namespace ps;
  if (hf.header == 0 && hf.footer == 0) return;
  const auto put = [&](std::string_view text) { HardcopyRecordWrite(hf.unit, text); };
  const std::string w = integer(page_width), h = integer(page_height);
  // Opens the clip to the whole page, because the header and footer lie outside the drawing area.
  put("initclip");
  put("0 0 moveto");
  put(w + " 0 lineto");
  put(w + " " + h + " lineto");
  put("0 " + h + " lineto");
  put("clip newpath");
  // The block changes the colour and font behind the driver's back. On the first page written is
  // still -1 and font_state -1, so the next drawing sets its own; later pages wrap the block in
  // gsave and grestore.
  put("0 0 0 setrgbcolor");
  put("/Helvetica findfont 10.0 scalefont setfont");
  const float middle = (hf.left + hf.right) / 2.0f;
  if (hf.header == 1) PsTextShow(hf.unit, middle, hf.top + 10.0f, text1, "csh");
  if (hf.header == 2) PsTextShow(hf.unit, middle, hf.top + 10.0f, text2, "csh");
  if (hf.header == 3 && text3 != nullptr) PsTextShow(hf.unit, middle, hf.top + 10.0f, *text3, "csh");
  // The footer sits 20 below the drawing, at y = 7 for a bottom margin of 27.
  const float y = hf.bottom - 20.0f;
  if (hf.footer == 1) PsTextShow(hf.unit, middle, y, integer(page), "csh");
  if (hf.footer == 2) PsTextShow(hf.unit, middle, y, hf.date_time, "csh");
  if (hf.footer == 3) {
    PsTextShow(hf.unit, hf.left, y, integer(page), "lsh");
    PsTextShow(hf.unit, hf.right, y, hf.date_time, "rsh");
  }
}

void PostScriptDriver(int& operation) {
  using namespace ps;
  Driver& d = drv();
  graphics::DriverParameters& p = graphics::driver_parameters();
  // These operations run without an open document; the ones after the open test do nothing until
  // start_output() has succeeded.
  switch (operation) {
    case 1: initialise(); return;
    case 18: start_output(); return;
    case 19: end_document(); return;
    case 20: end_page(); return;
    case 43: p.value = 2; return;
    default: break;
  }
  if (!d.open) return;
  switch (operation) {
    case 2:
      if (drawing()) segment_to(p.x[1], p.y[1], p.x[2], p.y[2]);
      break;
    // Attribute operations such as this one do not call drawing(), so they never begin a page:
    // after a page's end their lines are held until an operation that draws.
    case 3:
    case 35: colour_set(); break;
    case 4:
      if (drawing()) curve(false, "s");
      break;
    case 5:
      if (drawing()) curve(false, "cf");
      break;
    case 7:
      if (drawing()) polygon(4);
      break;
    case 9:
      if (drawing()) rectangle();
      break;
    case 11:
      if (drawing()) polygon(3);
      break;
    case 13:
      if (drawing()) curve(true, "cf");
      break;
    case 15:
      if (drawing()) polygon(p.count);
      break;
    case 21: d.font_state = -1; break;
    case 22:
      if (drawing()) text();
      break;
    case 24: clip(); break;
    case 26:
      // A point is a segment whose two ends are the same.
      if (drawing()) segment_to(p.x[1], p.y[1], p.x[1], p.y[1]);
      break;
    case 29: line_type(); break;
    case 30: pen_width(); break;
    case 32:
      if (drawing()) polyline();
      break;
    case 34:
      // A non-zero count closes the arc before it is stroked.
      if (drawing()) curve(true, p.count != 0 ? "cs" : "s");
      break;
    case 36: line_join(); break;
    case 37: line_end(); break;
    case 38:
      if (drawing()) image_file();
      break;
    case 40:
      if (drawing()) shaded_polygon();
      break;
    case 41: prepare_fill(); break;
    case 42: end_fill(); break;
    default: break;
  }
}

}  // namespace hardcopy
