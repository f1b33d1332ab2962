// The binary CGM file driver (device 9) and the CGM memory-metafile recorder: one element
// writer over the plot file, or over the recording entry's buffer.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "graphics/driver.h"
#include "graphics/drawables.h"
#include "graphics/hatch.h"
#include "graphics/shapes.h"
#include "graphics/state.h"
#include "hardcopy/cgm.h"
#include "hardcopy/cgm_elements.h"
#include "hardcopy/file_info.h"
#include "hardcopy/output_files.h"
#include "hardcopy/settings.h"
#include "services/errors.h"

namespace hardcopy {
// Helpers under a name of their own: the library's files compile in batches.
namespace cgm_detail {
namespace {

// None of the values remembered here as type, font index, height or alignment is negative, so
// after a reset the first comparison differs and the attribute is written.
constexpr int kUnset = -1;

// The last value written of each attribute, so that unchanged ones are not written again.
struct AttributeMemory {
  int line_colour = kUnset, edge_colour = kUnset, fill_colour = kUnset, text_colour = kUnset, aux_colour = kUnset;
  int edge_type = kUnset, edge_width = kUnset, font_index = kUnset, char_height = kUnset, text_align = kUnset;
  // These start at 0 and not at kUnset: in a fresh picture join_write and cap_write take option 0
  // as already in force and write nothing.
  int join = 0, cap = 0;
};

// Kept between operations, since each call of a driver carries one drawing step only. The file
// driver and the recorder have separate colours and attribute memories, so recording a metafile
// while a plot file is open does not make either one skip an attribute the other has written.
struct CgmState {
  bool open = false;          // a document's file is open
  bool picture_open = false;  // BEGIN PICTURE written, END PICTURE not yet
  // The extent of the default page: 756 by 540 points at 600 units an inch gives 756 * 600 / 72 =
  // 6300 and 540 * 600 / 72 = 4500. file_start works it out again from the options.
  int vdc_width = 6300, vdc_height = 4500;
  int colour = 0;
  int secondary = 0;
  // Set by operation 33 while a document is open. drawing() repeats the character orientation in a
  // new picture only when this is set, as until then there is none to repeat.
  bool orientation_sent = false;
  AttributeMemory memory;
  // The recorder's own.
  AttributeMemory recorder_memory;
  int recorder_colour = 0;
  int recorder_secondary = 0;
};

CgmState& cgm() {
  // One state for the process, made on first use. reset() assigns to it in place, so references to
  // it and to its memories stay valid.
  static CgmState state;
  return state;
}

constexpr std::array<int, 10> kLineTypeMap = {1, 3, 2, 4, 5, 10, 12, 13, 8, 24};

// A type outside 0-9 takes the nearest end of the table: 12 is written as 24, and -3 as 1.
int line_type_value(int type) { return kLineTypeMap[static_cast<std::size_t>(std::clamp(type, 0, 9))]; }

// The order of the names is a contract with font_index, which returns 1-based positions in these
// lists. Adding, removing or respelling a name also changes the byte counts that descriptor()
// writes for the list.
const std::vector<std::string_view>& font_list(int set) {
  static const std::vector<std::string_view> kMil = {
      "COURIER", "COURIER_BOLD", "COURIER_ITALIC", "COURIER_BOLD_ITALIC", "HELVETICA", "HELVETICA_BOLD",
      "HELVETICA_OBLIQUE", "HELVETICA_BOLD_OBLIQUE", "TIMES_ROMAN", "TIMES_BOLD", "TIMES_ITALIC",
      "TIMES_BOLD_ITALIC", "SYMBOL", "SYMBOL", "SYMBOL", "SYMBOL"};
  static const std::vector<std::string_view> kIso = {
      "Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique", "Helvetica", "Helvetica-Bold",
      "Helvetica-Oblique", "Helvetica-BoldOblique", "Times-Roman", "Times-Bold", "Times-Italic",
      "Times-BoldItalic", "Symbol", "Symbol", "Symbol", "Symbol"};
  static const std::vector<std::string_view> kWindows = {
      "Courier New", "Courier New Bold", "Courier New Italic", "Courier New Bold Italic", "Arial", "Arial Bold",
      "Arial Italic", "Arial Bold Italic", "Times New Roman", "Times New Roman Bold", "Times New Roman Italic",
      "Times New Roman Bold Italic", "Symbol", "Symbol Italic", "Symbol Bold", "Symbol Bold Italic",
      "Lucida Console", "Lucida Console Bold", "Lucida Console Italic", "Lucida Console Bold Italic", "Tahoma",
      "Tahoma Bold", "Tahoma Italic", "Tahoma Bold Italic", "Georgia", "Georgia Bold", "Georgia Italic",
      "Georgia Bold Italic"};
  return set == 0 ? kMil : set == 1 ? kIso : kWindows;
}

// The font index of a family (1-7) and style bits; sets outside 0-2 count as the Windows set,
// families outside 1-7 as the first.
int font_index(int set, int family, int style) {
  // Only the two low bits choose among a family's four names. Higher bits have other uses, such as
  // bit 8, which text_write reads for opaque text.
  const int s = style & 3;
  if (family < 1 || family > 7) return 1;
  // Four names to a family: family 2 with style 1 gives 4 * 2 - 3 + 1 = 6, which is "Arial Bold"
  // in the Windows list.
  if (set != 0 && set != 1) return 4 * family - 3 + s;
  // The two shorter lists hold four families in 16 names, so families 5, 6 and 7 fall back on the
  // starts of the Courier, Helvetica and Times groups. Entry 0 is never reached, as family 0 has
  // returned above.
  static constexpr std::array<int, 8> kBase = {1, 1, 5, 9, 13, 1, 5, 9};
  return kBase[static_cast<std::size_t>(family)] + s;
}

// Rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3. NaN becomes 0 and large values
// are clamped before the cast, because converting a double that does not fit an int is undefined.
int nint(double v) {
  if (std::isnan(v)) return 0;
  const double r = v < 0.0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5);
  return static_cast<int>(std::clamp(r, -2147483647.0, 2147483647.0));
}

// The device's two column: written by the file driver at operation 1, the recorder's is the
// screen's.
void device_description(int column) {
  graphics::DriverParameters& p = graphics::driver_parameters();
  graphics::TextState& t = graphics::text_state();
  p.capability[1][column] = 360;
  p.capability[2][column] = 2;
  p.capability[3][column] = 1;
  p.capability[4][column] = 2;
  p.capability[5][column] = 1;
  p.capability[6][column] = 1;
  p.capabilityText[column].assign("00000110111111100010011011100");
  t.deviceTextMaxSize[static_cast<std::size_t>(column)] = 1.7e38f;
  t.deviceTextFamilies[static_cast<std::size_t>(column)] = 8;
}

// The VDC extent for a picture of width x height points at dpi, held within 32767, with its
// millimetres per VDC unit.
void vdc_extent(int width, int height, int dpi, int& w, int& h, float& scale) {
  // A point is 1/72 inch. The product is taken in 64 bits, so a large page does not overflow
  // before the clamp, and a page of no size still gets an extent of 1.
  w = static_cast<int>(std::clamp(static_cast<long long>(width) * dpi / 72, 1LL, 2147483647LL));
  h = static_cast<int>(std::clamp(static_cast<long long>(height) * dpi / 72, 1LL, 2147483647LL));
  scale = 25.4f / static_cast<float>(dpi);
  const int m = std::max(w, h);
  // VDC coordinates are written as signed 16-bit integers. Both sides shrink by one factor and the
  // scale grows by its inverse, so shape and printed size hold: 60000 by 30000 becomes 32767 by
  // 16383, with the millimetres per unit multiplied by 60000 / 32767, about 1.83.
  if (m > 32767) {
    w = std::min(32767, static_cast<int>(static_cast<float>(w) * 32767.0f / static_cast<float>(m)));
    h = std::min(32767, static_cast<int>(static_cast<float>(h) * 32767.0f / static_cast<float>(m)));
    // Shrinking a very long, thin page can truncate its short side to 0, which would leave the
    // picture without an extent.
    w = std::max(w, 1);
    h = std::max(h, 1);
    scale = scale * static_cast<float>(m) / 32767.0f;
  }
}

// An IEEE single, sign and exponent byte first.
std::array<std::uint8_t, 4> ieee_single(float v) {
  // The bits are copied and then shifted out from the top, so the byte order does not depend on
  // the machine: 1.0 gives 3F 80 00 00 everywhere.
  std::uint32_t bits = 0;
  static_assert(sizeof bits == sizeof v);
  std::memcpy(&bits, &v, sizeof bits);
  return {static_cast<std::uint8_t>(bits >> 24), static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 8),
          static_cast<std::uint8_t>(bits)};
}

// Everything one writer does, file or memory alike.
class Output {
 public:
  // Holds references only, so one can be made for each operation at no cost, provided the writer
  // and the memory outlive it. The memory flag tells polygon_point and cell_array whether
  // coordinates still need scaling and where image rows go.
  Output(CgmWriter& w, bool memory, AttributeMemory& m) : w_(w), memory_(memory), m_(m) {}

  // The metafile descriptor: BEGIN METAFILE to COLOUR VALUE EXTENT.
  void descriptor(std::string_view title, int font_set) {
    // A title of more than 30 bytes with its count takes the long form.
    const std::string_view t = title.substr(0, std::min<std::size_t>(title.size(), 255));
    // The 1 added is the string's count byte. That byte is also why the title is cut at 255.
    w_.element(0, 1, static_cast<int>(t.size()) + 1);
    w_.string(t);
    w_.header(1, 1, 2);
    w_.word(1);
    // Fixed lengths like this one count the text and its count byte: 25 letters and 1 make 26. A
    // changed text needs its header changed with it, or a reader loses its place in all that
    // follows.
    w_.header(1, 2, 26);
    w_.string("Halvenstrom CGM driver v4");
    w_.header(1, 3, 2);
    w_.word(0);
    w_.header(1, 4, 2);
    w_.word(16);
    w_.header(1, 5, 6);
    w_.word(1);
    w_.word_pair(16, 16);
    w_.header(1, 6, 2);
    w_.word(16);
    // The same rule as in font_index, so that the indexes written later point into the list
    // declared here.
    const bool windows = font_set != 0 && font_set != 1;
    const std::vector<std::string_view>& names = font_list(windows ? 2 : font_set);
    // The names' bytes; the ISO list's last name ends with the string's pad, not counted.
    w_.element(1, 13, windows ? 452 : font_set == 1 ? 203 : 204);
    // Each name costs its letters and a count byte. The first list has 188 letters in 16 names,
    // hence 204; the ISO list has 187, hence 203, an odd length that needs the pad; the Windows
    // list has 424 in 28 names, hence 452.
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (font_set == 1 && i + 1 == names.size()) w_.string(names[i]);
      else w_.name(names[i]);
    }
    w_.header(1, 7, 2);
    w_.word(8);
    w_.header(1, 10, 6);
    w_.bytes(std::array<std::uint8_t, 6>{0, 0, 0, 255, 255, 255});
  }

  // BEGIN PICTURE to TEXT ALIGNMENT, the attribute memory forgotten.
  void picture_begin(int w, int h, float scale) {
    // 20 letters and the count byte; the length has to follow any change of the text.
    w_.header(0, 3, 21);
    w_.string("Halvenstrom CGM data");
    w_.header(2, 3, 2);
    w_.word(0);
    w_.header(2, 5, 2);
    w_.word(0);
    w_.header(2, 2, 2);
    w_.word(1);
    w_.header(3, 1, 2);
    w_.word(16);
    w_.header(3, 2, 6);
    w_.word(1);
    w_.word_pair(16, 16);
    w_.header(2, 6, 8);
    // The VDC extent runs from 0,0 to the page's width and height, two points of four bytes each.
    // Coordinates written later are in these units.
    w_.word_pair(0, 0);
    w_.word_pair(w, h);
    w_.header(2, 1, 6);
    w_.word(1);
    // The scale is the one real number here: a two-byte mode word and four bytes of IEEE single
    // make up the length of 6.
    w_.bytes(ieee_single(scale));
    w_.header(0, 4, 0);
    text_alignment_write(1);
    // A new picture starts from the metafile's default attributes, so values remembered from the
    // last one would hold back elements that are needed again. The alignment just written is
    // forgotten as well, so the first text of the picture writes it once more.
    m_ = AttributeMemory{};
  }

  // The length of 12 is the two alignment words and eight zero bytes for the continuous
  // alignments. The caller updates text_align; this only writes.
  void text_alignment_write(int h) {
    w_.header(5, 18, 12);
    w_.word_pair(h, 5);
    w_.bytes(std::array<std::uint8_t, 8>{});
  }

  // The field passed as remembered must be the one that belongs to the element id, as it is both
  // the test and the record of what was written. It covers class 5 elements; text_write handles
  // the auxiliary colour, which is class 3, itself.
  void colour_if_changed(int id, int& remembered, int rgb) {
    if (remembered == rgb) return;
    remembered = rgb;
    w_.colour(5, id, rgb);
  }

  // The colour goes first, since an attribute affects only the elements after it. Both ends may be
  // the same point, which is how operation 26 draws a dot.
  void line(float x1, float y1, float x2, float y2, int colour) {
    colour_if_changed(4, m_.line_colour, colour);
    w_.header(4, 1, 8);
    w_.point(x1, y1);
    w_.point(x2, y2);
  }

  // Not kept in the memory: filled shapes ask for style 1 and the ellipse outline for 4 just
  // before they draw, so neither relies on what was drawn earlier.
  void interior(int style) {
    w_.header(5, 22, 2);
    w_.word(style);
  }

  // An ellipse is given by its centre and the ends of two radii, the second a quarter turn from
  // the first. The angle is in radians: at 0 the ends are (cx + r1, cy) and (cx, cy + r2), so a
  // turned ellipse needs no element of its own.
  void ellipse(float cx, float cy, float r1, float r2, float a) {
    w_.header(4, 17, 12);
    w_.point(cx, cy);
    w_.point(cx + r1 * std::cos(a), cy + r1 * std::sin(a));
    w_.point(cx - r2 * std::sin(a), cy + r2 * std::cos(a));
  }

  // POLYGON of the first points of the buffer (at most 8191).
  void polygon(int count) {
    const graphics::PolygonPoints& pts = graphics::polygon_points();
    const int n = std::min({count, 8191, static_cast<int>(std::min(pts.pointX.size(), pts.pointY.size()))});
    if (n < 1) return;
    w_.element(4, 7, 4 * n);
    if (4 * n <= 30) {
      // Short forms come only from the recorder's fixed shapes; the file form is always long.
    }
    std::vector<std::uint8_t> run;
    run.reserve(4 * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) polygon_point(run, pts.pointX[static_cast<std::size_t>(i)], pts.pointY[static_cast<std::size_t>(i)]);
    w_.bytes(run);
  }

  void polygon_long(const std::vector<std::pair<float, float>>& points) {
    // A point takes four bytes and one length word holds at most 32767: 8191 points make 32764
    // bytes, and one more would not fit. Points beyond that are dropped.
    const int n = std::min(static_cast<int>(points.size()), 8191);
    // 31 in the header's length field announces the long form, so a length word has to come next
    // and the data after it.
    w_.header(4, 7, 31);
    w_.length_word(4 * n);
    std::vector<std::uint8_t> run;
    for (int i = 0; i < n; ++i) polygon_point(run, points[static_cast<std::size_t>(i)].first, points[static_cast<std::size_t>(i)].second);
    w_.bytes(run);
  }

  void polygon_point(std::vector<std::uint8_t>& run, float x, float y) {
    // File coordinates arrive in device units and are scaled here by the writer's factors, which
    // file_scales sets. The recorder's are VDC units already, and scaling them would move the
    // shape.
    const int vx = CgmSaturate(memory_ ? x : static_cast<double>(x * w_.scale_x()));
    const int vy = CgmSaturate(memory_ ? y : static_cast<double>(y * w_.scale_y()));
    // Each coordinate goes out as two bytes, high byte first: 300 becomes 01 2C and -2 becomes FF
    // FE.
    for (const int v : {vx, vy}) {
      run.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
      run.push_back(static_cast<std::uint8_t>(v & 0xff));
    }
  }

  void polyline(int n, int colour) {
    colour_if_changed(4, m_.line_colour, colour);
    if (n <= 8191) {
      if (n >= 1) w_.polyline(1, n);
      return;
    }
    // Long lines are cut into pieces of up to 8191 points that share their end point, so no gap
    // shows. 10000 points go out as 1-8191 and 8191-10000. Stopping at n - 1 avoids a last piece
    // of a single point when a cut falls exactly on the end.
    for (int first = 1; first <= n - 1; first += 8190) w_.polyline(first, std::min(first + 8190, n));
  }

  CgmWriter& writer() { return w_; }
  AttributeMemory& memory() { return m_; }
  [[nodiscard]] bool in_memory() const { return memory_; }

 private:
  CgmWriter& w_;
  bool memory_;
  AttributeMemory& m_;
};

}  // namespace
}  // namespace cgm_detail

int CgmColourChange(int rgb, int change) {
  // Red is the low byte. Bits above the low 24 are dropped, so the result is never negative and
  // cannot equal kUnset.
  int r = rgb & 0xff, g = (rgb >> 8) & 0xff, b = (rgb >> 16) & 0xff;
  // Change 1 inverts every colour. Change 2 swaps only near-black and near-white, as for moving a
  // dark screen's picture to white paper: (5, 5, 5) becomes (250, 250, 250), while pure red stays,
  // its parts not being all low or all high. Other values leave the colour alone.
  const bool invert = change == 1 || (change == 2 && ((r < 10 && g < 10 && b < 10) || (r > 245 && g > 245 && b > 245)));
  if (invert) {
    r = 255 - r;
    g = 255 - g;
    b = 255 - b;
  }
  return r + 256 * g + 65536 * b;
}

namespace cgm_detail {
namespace {

// ---- the file driver ------------------------------------------------------------------------

CgmWriter& file_writer() {
  static CgmFileSink sink;
  static CgmWriter writer(sink, true);
  return writer;
}

Output file_output() { return Output(file_writer(), false, cgm().memory); }

// Works out VDC units per device unit for the writer, the text code and the shared driver
// parameters. A width of 6300 over a deviceMaxX of 1050 gives 6. A device extent of zero or less
// gives 1, which avoids dividing by zero.
void file_scales() {
  graphics::DriverParameters& p = graphics::driver_parameters();
  const graphics::GraphicsState& g = graphics::state();
  const float sx = g.deviceMaxX > 0.0f ? static_cast<float>(cgm().vdc_width) / g.deviceMaxX : 1.0f;
  const float sy = g.deviceMaxY > 0.0f ? static_cast<float>(cgm().vdc_height) / g.deviceMaxY : 1.0f;
  p.hardcopyScaleX = sx;
  p.hardcopyScaleY = sy;
  p.dotScaleX = sx;
  p.dotScaleY = sy;
  // At 90 and 270 degrees the view's axes lie across the page's, so the rotated scales change
  // places. Text sizes and positions use these; lines and shapes use the plain ones.
  const bool turned = g.rotation % 180 != 0;
  p.rotatedScaleX = turned ? sy : sx;
  p.rotatedScaleY = turned ? sx : sy;
  file_writer().set_scales(sx, sy);
}

float file_scale_mm() {
  int w = 0, h = 0;
  float scale = 0.0f;
  // The width and height are thrown away: pictures of one document share the extent set at its
  // start, and only the millimetres per unit are wanted here.
  vdc_extent(plot_options()[1], plot_options()[2], 600, w, h, scale);
  return scale;
}

void pen_width_write(Output& o);
void line_type_write(Output& o);
void clip_write(Output& o);
void font_write(Output& o);
void orientation_write(Output& o);
void join_write(Output& o, bool always);
void cap_write(Output& o, bool always);

// Whether a drawing operation may write: a document is open, its picture begun.
bool drawing() {
  CgmState& s = cgm();
  if (!s.open) return false;
  // Ending a picture does not begin the next one. The first drawing after it does, so a document
  // that ends there gets no empty last page.
  if (!s.picture_open) {
    // picture_begin has to come before the attribute writes below: it clears the memory, and
    // without that font_write would find its values unchanged and write nothing into the new
    // picture.
    Output o = file_output();
    o.picture_begin(s.vdc_width, s.vdc_height, file_scale_mm());
    s.picture_open = true;
    // The new picture starts from the drawing state the last one ended with.
    pen_width_write(o);
    line_type_write(o);
    join_write(o, false);
    cap_write(o, false);
    clip_write(o);
    font_write(o);
    if (s.orientation_sent) orientation_write(o);
  }
  return true;
}

// Attribute operations between pictures wait for the next one.
bool attributes() { return cgm().open && cgm().picture_open; }

void file_initialise() {
  HardcopySettingsState& s = settings();
  s.driver_flags = kTextFlag16;
  // The general reset comes first and this device's own values are laid over it: a page of 756 by
  // 540 points, which is 10.5 by 7.5 inches, and the Windows font list.
  HardcopyOptionsReset();
  Options& o = plot_options();
  o[1] = 756;
  o[2] = 540;
  o[28] = 2;
  device_description(2);
  graphics::state().hardcopyColourCount = 256;
  graphics::state().hardcopyPaletteSize = 256;
  s.output_file.assign("halvplot.cgm");
  s.options_device = 9;
}

void file_start() {
  CgmState& s = cgm();
  graphics::DriverParameters& p = graphics::driver_parameters();
  // Only a positive value starts a new document. Otherwise the call just brings the scales up to
  // date with the present device size and rotation, leaving the open file as it is.
  if (p.value > 0) {
    if (s.open) HardcopyFileClose(2);
    s.open = false;
    s.picture_open = false;
    HardcopyFileOpen(2, settings().current_output.view());
    // When the file cannot be opened, s.open stays false, so drawing() and attributes() turn down
    // what follows and nothing is written without a file.
    if (output_state() == -1) {
      graphics::state().hardcopyOutput = 0;
      return;
    }
    const Options& o = plot_options();
    float scale = 0.0f;
    vdc_extent(o[1], o[2], 600, s.vdc_width, s.vdc_height, scale);
    std::string title = p.ix[1] != 0 ? std::string(settings().title.trimmed()) : std::string("Halvenstrom CGM file");
    Output out = file_output();
    // The font list named here must be the one font_write indexes; both read option 28.
    out.descriptor(title, o[28]);
    out.picture_begin(s.vdc_width, s.vdc_height, scale);
    s.open = true;
    s.picture_open = true;
    // An orientation sent to an earlier document is not carried into this one; operation 33 has to
    // be called again.
    s.orientation_sent = false;
  }
  file_scales();
}

void file_end_picture() {
  CgmState& s = cgm();
  // Ending twice is harmless: the second call finds no picture open. This also lets
  // file_end_document call it whether or not operation 20 came first.
  if (!s.open || !s.picture_open) return;
  file_writer().header(0, 5, 0);
  s.picture_open = false;
}

void file_end_document() {
  CgmState& s = cgm();
  if (!s.open) return;
  file_end_picture();
  // The picture has to be ended before the metafile, and both before the file is closed, as
  // elements nest in that order.
  file_writer().header(0, 2, 0);
  HardcopyFileClose(2);
  s.open = false;
}

// Nothing is written here. The colour is only noted, and the next shape or text writes it if it
// differs from the last one written. Option 6 is applied at this moment, so changing the option
// later affects only colours chosen afterwards.
void file_colour() {
  const graphics::GraphicsState& g = graphics::state();
  cgm().colour = CgmColourChange(DriverColourUnpack(g.currentColour), plot_options()[6]);
  cgm().secondary = CgmColourChange(DriverColourUnpack(g.previousColour), plot_options()[6]);
}

// Averages each channel by itself, so no carry runs from one into the next. Halves are cut: 0000FF
// and 00FF00 give 007F7F.
int mean_colour(int a, int b) {
  int out = 0;
  for (int shift = 0; shift <= 16; shift += 8) out |= ((((a >> shift) & 0xff) + ((b >> shift) & 0xff)) / 2) << shift;
  return out;
}

int vdc_width_of_pen() {
  const Options& o = plot_options();
  // Option 9 counts tenths of a point. A value of 10 on the default page gives 10 * 6300 / (756 *
  // 10) = 8 VDC units after truncation. The product is taken in 64 bits, and a page width of zero
  // gives 0.
  return o[1] > 0 ? static_cast<int>(static_cast<long long>(o[9]) * cgm().vdc_width / (static_cast<long long>(o[1]) * 10)) : 0;
}

void pen_width_write(Output& o) {
  o.writer().header(5, 3, 2);
  o.writer().word(vdc_width_of_pen());
}

void line_type_write(Output& o) {
  o.writer().header(5, 2, 2);
  o.writer().word(line_type_value(graphics::state().lineType));
}

// Turns clipping on and then gives the rectangle as two opposite corners. The writer scales them
// from device units; the recorder has integer limits and writes its own version.
void clip_write(Output& o) {
  const graphics::GraphicsState& g = graphics::state();
  o.writer().header(3, 6, 2);
  o.writer().word(1);
  o.writer().header(3, 5, 8);
  o.writer().point(g.clipLimitX1, g.clipLimitY1);
  o.writer().point(g.clipLimitX2, g.clipLimitY2);
}

void join_write(Output& o, bool always) {
  const int join = plot_options()[10];
  // The memory starts at 0, so option 0 in a new picture writes nothing. The value written is the
  // option plus 2, so 1 goes out as 3.
  if (!always && join == o.memory().join) return;
  o.memory().join = join;
  o.writer().header(5, 38, 2);
  o.writer().word(join + 2);
}

void cap_write(Output& o, bool always) {
  const int cap = plot_options()[11];
  if (!always && cap == o.memory().cap) return;
  o.memory().cap = cap;
  o.writer().header(5, 37, 4);
  o.writer().word_pair(cap + 2, 1);
}

void font_write(Output& o) {
  const graphics::GraphicsState& g = graphics::state();
  const graphics::TextState& t = graphics::text_state();
  const graphics::DriverParameters& p = graphics::driver_parameters();
  // Uses the option that chose the descriptor's font list, so the index points at a name the file
  // declares.
  const int index = font_index(plot_options()[28], t.windowsFamily, t.textStyle);
  if (index != o.memory().font_index) {
    o.memory().font_index = index;
    o.writer().header(5, 10, 2);
    o.writer().word(index);
  }
  // characterHeight is a fraction of the view's height, and 0.55 of that cell becomes the
  // character height. With 0.04, a view of 1000 and a scale of 5 the result is 110. The clamp
  // keeps it positive and within 16 bits.
  const int height = std::clamp(
      nint(0.55 * t.characterHeight * static_cast<double>(g.rotatedViewHeight) * p.rotatedScaleY), 1, 32767);
  if (height != o.memory().char_height) {
    o.memory().char_height = height;
    o.writer().header(5, 15, 2);
    o.writer().word(height);
  }
}

void orientation_write(Output& o) {
  const graphics::GraphicsState& g = graphics::state();
  const graphics::TextState& t = graphics::text_state();
  const graphics::DriverParameters& p = graphics::driver_parameters();
  const double k = t.characterWidth * static_cast<double>(g.rotatedViewWidth) * p.hardcopyScaleX;
  const double angle = t.deviceTextAngle * 3.14159265358979323846 / 180.0;
  // An aspect that is zero or negative counts as 1, since the sine is divided by it below.
  const double aspect = p.hardcopyAspect > 0.0f ? p.hardcopyAspect : 1.0;
  const double c = std::cos(angle), s1 = std::sin(angle) * aspect, s2 = std::sin(angle) / aspect;
  o.writer().header(5, 16, 8);
  // Writes the up vector, then the base vector. At angle 0 these are (0, 1.2k) and (k, 0), k being
  // the character width in VDC units. The aspect is applied to the sine parts only, one multiplied
  // and the other divided.
  o.writer().word_pair(CgmSaturate(-1.2 * k * s2), CgmSaturate(1.2 * k * c));
  o.writer().word_pair(CgmSaturate(k * c), CgmSaturate(k * s1));
}

// Shared by the file driver and the recorder, which differ in writer, memory, colours and scales.
// The text and its start and end points come from the driver parameters; the scales take those
// points to VDC units, and the recorder passes 1 as its points are there already.
void text_write(Output& o, int colour, int secondary, float sx, float sy) {
  const graphics::DriverParameters& p = graphics::driver_parameters();
  const graphics::TextState& t = graphics::text_state();
  CgmWriter& w = o.writer();
  // The length is held to the buffer and to 255, the most that one count byte can state.
  const int n = std::clamp(p.ix[1], 0, std::min(255, static_cast<int>(p.text.size())));
  const std::string_view text = p.text.view().substr(0, static_cast<std::size_t>(n));
  const bool single = t.spacingMode == 1;
  const bool opaque = (t.textStyle & 8) != 0 && !single && t.perCharacter == 0;
  // Transparency is switched off and the auxiliary colour set before the text, so that its
  // background is painted. It is switched on again at the end, as later elements would otherwise
  // be opaque too.
  if (opaque) {
    w.header(3, 4, 2);
    w.word(0);
    if (o.memory().aux_colour != secondary) {
      o.memory().aux_colour = secondary;
      w.colour(3, 3, secondary);
    }
  }
  o.colour_if_changed(14, o.memory().text_colour, colour);
  // Justification 0, 1 or 2 becomes alignment 1, 2 or 3. Text in spacing mode 1 is always placed
  // from its start.
  const int h = single ? 1 : std::clamp(t.justification, 0, 2) + 1;
  if (h != o.memory().text_align) {
    o.memory().text_align = h;
    o.text_alignment_write(h);
  }
  const double angle = t.deviceTextAngle * 3.14159265358979323846 / 180.0;
  const double aspect = p.hardcopyAspect > 0.0f ? p.hardcopyAspect : 1.0;
  const double ch = p.y[2];
  // The reference line is moved by 0.38 of the character height against the text's up direction.
  // At angle 0 that leaves x alone and lowers y by 0.38 * ch; turned text moves along its own up
  // direction.
  const double hx = ch * std::sin(angle) / aspect, hy = ch * std::cos(angle);
  const double x1 = p.x[1] + 0.38 * hx, y1 = p.y[1] - 0.38 * hy;
  const double x2 = p.x[3] + 0.38 * hx, y2 = p.y[3] - 0.38 * hy;
  double rx = x1, ry = y1;
  // The point written must match the alignment: the middle of the run for 2 and its end for 3.
  // Otherwise the reader would align the text about the wrong place.
  if (h == 2) {
    rx = (x1 + x2) / 2.0;
    ry = (y1 + y2) / 2.0;
  } else if (h == 3) {
    rx = x2;
    ry = y2;
  }
  const int px = CgmSaturate(nint(rx * sx)), py = CgmSaturate(nint(ry * sy));
  if (single) {
    // Four bytes of position, two for the flag word, one count byte and the n letters: 7 + n.
    w.element(4, 4, 7 + n);
    w.word_pair(px, py);
    w.word(1);
    w.string(text);
  } else {
    // This form also carries a box for the text to fit: as wide as the distance from start to end,
    // and 1.25 times the remembered character height. A height of 110 gives 137.5, rounded to 138.
    // The height must therefore have been written first, and an unset one counts as 0.
    const double distance = std::hypot(static_cast<double>(p.x[3]) - p.x[1], static_cast<double>(p.y[3]) - p.y[1]);
    w.element(4, 5, n + 11);
    w.word_pair(CgmSaturate(nint(distance * sx)), CgmSaturate(nint(1.25 * std::max(o.memory().char_height, 0))));
    w.word_pair(px, py);
    w.word(1);
    w.string(text);
  }
  if (opaque) {
    w.header(3, 4, 2);
    w.word(1);
  }
}

// The ellipse outline: its edge on, in the colour, line type and width, no interior.
void ellipse_outline(Output& o, int colour, int width) {
  const graphics::DriverParameters& p = graphics::driver_parameters();
  CgmWriter& w = o.writer();
  w.header(5, 30, 2);
  w.word(1);
  o.colour_if_changed(29, o.memory().edge_colour, colour);
  const int type = line_type_value(graphics::state().lineType);
  if (type != o.memory().edge_type) {
    o.memory().edge_type = type;
    w.header(5, 27, 2);
    w.word(type);
  }
  if (width != o.memory().edge_width) {
    o.memory().edge_width = width;
    w.header(5, 28, 2);
    w.word(width);
  }
  // Style 4 leaves the inside empty, so what was drawn beneath the outline still shows.
  o.interior(4);
  o.ellipse(p.x[1], p.y[1], p.x[2], p.y[2], p.y[5]);
  // Edges go off again because the filled shapes do not set the edge visibility and would
  // otherwise gain an outline. Colour, type and width keep their values, so the memory stays true.
  w.header(5, 30, 2);
  w.word(0);
}

// The filled arc as a polygon, its points in device units.
std::vector<std::pair<float, float>> arc_points(int device_width) {
  const graphics::DriverParameters& p = graphics::driver_parameters();
  std::vector<std::pair<float, float>> out;
  const double radius = p.x[2];
  if (!std::isfinite(radius) || !std::isfinite(p.y[4]) || device_width <= 0) return out;
  // The step gets finer as the arc grows against the device. A radius of 100 on a width of 1000
  // gives 7500 / 1000 + 25 = 32 steps to a half turn, and a tiny arc still gets 25. The radius is
  // clamped before the cast so that it fits.
  const long long divisor = static_cast<long long>(std::clamp(std::trunc(radius), -1.0e9, 1.0e9)) * 75 / device_width + 25;
  if (divisor <= 0) return out;
  const float step = static_cast<float>(3.14159265358979323846 / static_cast<double>(divisor));
  // The sweep arrives in degrees. For 100 degrees at 32 steps to a half turn the loop below counts
  // 18 points.
  const float sweep = p.y[4] * 0.017453292f;
  // A filled arc keeps at most 8191 points with its centre.
  int n = 0;
  while (static_cast<float>(n) * step < sweep && n < 8189) ++n;
  // With a count of 1 the centre is the first point, giving a pie slice. Without it the polygon
  // closes straight from the arc's end to its start.
  if (p.count == 1) out.emplace_back(p.x[1], p.y[1]);
  for (int i = 0; i < n; ++i) {
    float x = 0.0f, y = 0.0f;
    graphics::EllipsePoint(p.x[1], p.y[1], p.x[3] + static_cast<float>(i) * step, p.y[5], p.x[2], p.y[2], x, y);
    out.emplace_back(x, y);
  }
  float x = 0.0f, y = 0.0f;
  // The last point is taken at the end angle itself, because the sweep is seldom a whole number of
  // steps and the shape would fall short. With the centre, the limit of 8189 steps and this point
  // make 8191.
  graphics::EllipsePoint(p.x[1], p.y[1], p.y[3], p.y[5], p.x[2], p.y[2], x, y);
  out.emplace_back(x, y);
  return out;
}

// The shaded triangles of operation 40, from the VDC integers of the point buffer.
class TriangleSink final : public graphics::ShadedFillSink {
 public:
  explicit TriangleSink(CgmWriter& w) : w_(w) {}
  // Single pixels are dropped; this sink passes on triangles only.
  void pixel(int, int, int) override {}
  bool triangles(std::span<const int> xs, std::span<const int> ys, std::span<const int> colours,
                 std::span<const int> vertices) override {
    CgmWriteTriangles(w_, xs, ys, colours, vertices);
    return true;
  }

 private:
  CgmWriter& w_;
};

void shaded(Output& o, float sx, float sy) {
  graphics::PolygonPoints& pts = graphics::polygon_points();
  graphics::ShadedPolygon shape;
  // The count is held to the shorter coordinate array, and a point without a colour of its own
  // gets 0. Fewer than three points draw nothing.
  const int n = std::min(pts.shadedPointCount, static_cast<int>(std::min(pts.pointX.size(), pts.pointY.size())));
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    shape.x.push_back(CgmSaturate(static_cast<double>(pts.pointX[k] * sx)));
    shape.y.push_back(CgmSaturate(static_cast<double>(pts.pointY[k] * sy)));
    shape.colour.push_back(k < pts.pointColour.size() ? pts.pointColour[k] : 0);
  }
  if (shape.x.size() < 3) return;
  TriangleSink sink(o.writer());
  // The limits are the whole signed 16-bit range, so the fill is not cut to the page here.
  graphics::PolygonScanFill(shape, 2, -32768, -32768, 32767, 32767, sink);
}

// CELL ARRAY of the image file, run-length rows, into the rectangle P, Q, R.
void cell_array(Output& o, float px, float py, float qx, float qy, float rx, float ry) {
  graphics::DriverParameters& p = graphics::driver_parameters();
  const graphics::GraphicsState& g = graphics::state();
  const int width = p.ix[2], height = p.iy[2];
  // The size is checked before the image is allocated; the limit is 64 million pixels of 1024 *
  // 1024 to the million. A refusal is reported as value 2 with a count of 0.
  if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > 64LL * 1024 * 1024) {
    p.value = 2;
    p.count = 0;
    return;
  }
  // On a quarter turn the image's columns become rows, so the cell counts change places.
  const bool turned = g.rotation == 90 || g.rotation == 270;
  const int nx = turned ? height : width, ny = turned ? width : height;
  std::vector<std::int32_t> image(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // The caller's error mode is saved and put back once the error is read. The load runs silently
  // and with the number cleared, so a failure reaches the caller through p.value and an older
  // error is not taken for this one.
  const int mode = services::ErrorQuery(4);
  services::ErrorModeSet(services::kErrorSilent);
  services::ErrorNumberSet(0);
  IGrLoadImageData(g.imageFileName.trimmed(), image);
  const int error = services::ErrorQuery(1);
  const int detail = services::ErrorQuery(2);
  services::ErrorModeSet(mode);
  // The load is checked before the header is written, so an image that cannot be read leaves no
  // half-written cell array behind.
  if (error != 0) {
    p.value = error;
    p.count = detail;
    return;
  }
  p.value = 0;
  CgmWriter& w = o.writer();
  w.header(4, 9, 31);
  // 20 bytes: three points of four, the two cell counts, then the colour precision and the
  // run-length mode. The flag says that more partitions follow, which are the rows.
  w.length_word(20, true);
  w.point(px, py);
  w.point(qx, qy);
  w.point(rx, ry);
  w.word_pair(nx, ny);
  w.word_pair(8, 0);
  // Finds the stored pixel for row l and column j, all counted from 1. For an image 3 wide and 2
  // high turned by 90, nx is 2 and ny 3: cell (1, 1) takes pixel 3, the end of the first stored
  // row, and cell (3, 2) takes pixel 4, the start of the second. An index outside the image gives
  // 0.
  const auto pixel = [&](int l, int j) -> std::int32_t {
    long long k = 0;
    switch (g.rotation) {
      case 90: k = static_cast<long long>(ny) * j - l + 1; break;
      case 180: k = static_cast<long long>(nx) * (ny - l + 1) - j + 1; break;
      case 270: k = static_cast<long long>(nx - j) * ny + l; break;
      default: k = static_cast<long long>(l - 1) * nx + j; break;
    }
    return k >= 1 && static_cast<std::size_t>(k) <= image.size() ? image[static_cast<std::size_t>(k - 1)] : 0;
  };
  std::vector<std::uint8_t> row;
  for (int l = 1; l <= ny; ++l) {
    row.clear();
    int j = 1;
    while (j <= nx) {
      const std::int32_t c = pixel(l, j);
      int run = 1;
      while (j + run <= nx && pixel(l, j + run) == c && run < 32767) ++run;
      // A run is five bytes: its length with the high byte first, then red, green and blue. The
      // length is capped at 32767.
      row.push_back(static_cast<std::uint8_t>(run >> 8));
      row.push_back(static_cast<std::uint8_t>(run & 0xff));
      row.push_back(static_cast<std::uint8_t>(c & 0xff));
      row.push_back(static_cast<std::uint8_t>((c >> 8) & 0xff));
      row.push_back(static_cast<std::uint8_t>((c >> 16) & 0xff));
      j += run;
    }
    // Rows start on a 16-bit boundary. An odd number of runs leaves an odd length, so three runs
    // make 15 bytes and one of padding.
    if (row.size() % 2 != 0) row.push_back(0);
    // A row longer than a partition holds goes on in the next ones: every row stays whole.
    for (std::size_t at = 0; at < row.size();) {
      // 32766 is the largest even length a partition can state, so a split row needs no padding in
      // its middle.
      const std::size_t part = std::min<std::size_t>(row.size() - at, 32766);
      // The flag stays set until the last part of the last row. If it were cleared sooner, a
      // reader would take the remaining rows for new elements.
      w.length_word(static_cast<int>(part), l < ny || at + part < row.size());
      const std::span<const std::uint8_t> bytes = std::span<const std::uint8_t>(row).subspan(at, part);
      // The file branch writes to the plot file itself and not through the writer, so the length
      // word before it must already have reached that file.
      if (o.in_memory()) {
        w.bytes(bytes);
      } else {
        // The rows are the bulk of the file: a short write ends the cell array with the
        // system's code in the count word, not a report per row.
        int code = 0;
        if (HardcopyFileWriteQuiet(2, bytes.data(), static_cast<int>(part), code) < static_cast<int>(part)) {
          p.value = 2;
          p.count = code;
          return;
        }
      }
      at += part;
    }
  }
}

void reset() {
  if (cgm().open) HardcopyFileClose(2);
  // Returns everything to its starting values, the recorder's colours and memory included.
  cgm() = CgmState{};
}

// Runs one operation, whose arguments lie in the driver parameters, the graphics state and the
// point buffer. Shapes and text go through drawing(), which may begin a picture; attributes go
// through attributes() and are skipped between pictures, as drawing() writes them again from the
// current state. Numbers not listed are ignored.
void file_driver(int& operation) {
  CgmState& s = cgm();
  graphics::DriverParameters& p = graphics::driver_parameters();
  const graphics::GraphicsState& g = graphics::state();
  switch (operation) {
    case 1: file_initialise(); break;
    case 2:
      if (drawing()) file_output().line(p.x[1], p.y[1], p.x[2], p.y[2], s.colour);
      break;
    case 3:
    case 35: file_colour(); break;
    case 4:
      if (drawing()) {
        Output o = file_output();
        ellipse_outline(o, s.colour, vdc_width_of_pen());
      }
      break;
    case 5:
      if (drawing()) {
        Output o = file_output();
        o.interior(1);
        o.ellipse(p.x[1], p.y[1], p.x[2], p.y[2], p.y[5]);
      }
      break;
    case 7:
    case 11:
    case 15:
      if (drawing()) {
        Output o = file_output();
        o.interior(1);
        // A four-sided shape, a triangle and a general polygon share one path: the points lie in
        // the polygon buffer and only their number differs.
        const int count = operation == 7 ? 4 : operation == 11 ? 3 : p.count;
        o.writer().header(4, 7, 31);
        const graphics::PolygonPoints& pts = graphics::polygon_points();
        std::vector<std::pair<float, float>> points;
        const int n = std::min(count, static_cast<int>(std::min(pts.pointX.size(), pts.pointY.size())));
        for (int i = 0; i < n; ++i) points.emplace_back(pts.pointX[static_cast<std::size_t>(i)], pts.pointY[static_cast<std::size_t>(i)]);
        // header written above: the length word and points follow
        const int m = std::min(n, 8191);
        o.writer().length_word(4 * std::max(m, 0));
        std::vector<std::uint8_t> run;
        for (int i = 0; i < m; ++i) o.polygon_point(run, points[static_cast<std::size_t>(i)].first, points[static_cast<std::size_t>(i)].second);
        o.writer().bytes(run);
      }
      break;
    case 9:
      if (drawing()) {
        Output o = file_output();
        o.interior(1);
        o.writer().header(4, 11, 8);
        // The rectangle is cut to the clip limits before it is written. This relies on the first
        // corner holding the smaller coordinates.
        o.writer().point(std::max(p.x[1], g.clipLimitX1), std::max(p.y[1], g.clipLimitY1));
        o.writer().point(std::min(p.x[2], g.clipLimitX2), std::min(p.y[2], g.clipLimitY2));
      }
      break;
    case 13:
      if (drawing()) {
        Output o = file_output();
        o.interior(1);
        o.polygon_long(arc_points(g.deviceWidth));
      }
      break;
    case 18: file_start(); break;
    case 19: file_end_document(); break;
    case 20: file_end_picture(); break;
    case 21:
      if (attributes()) {
        Output o = file_output();
        font_write(o);
      }
      break;
    case 22:
      if (drawing()) {
        Output o = file_output();
        // The font as the text state holds it now: its settings need not have sent 21.
        font_write(o);
        text_write(o, s.colour, s.secondary, p.rotatedScaleX, p.rotatedScaleY);
      }
      break;
    case 24:
      if (attributes()) {
        Output o = file_output();
        clip_write(o);
      }
      break;
    case 26:
      // A dot is a line whose two ends are the same point.
      if (drawing()) file_output().line(p.x[1], p.y[1], p.x[1], p.y[1], s.colour);
      break;
    case 29:
      if (attributes()) {
        Output o = file_output();
        line_type_write(o);
      }
      break;
    case 30:
      if (attributes()) {
        Output o = file_output();
        pen_width_write(o);
      }
      break;
    case 32:
      if (drawing()) file_output().polyline(p.count, s.colour);
      break;
    case 33:
      // Noted even between pictures, where nothing can be written yet, so that drawing() supplies
      // the orientation when the next picture begins.
      s.orientation_sent = s.open;
      if (attributes()) {
        Output o = file_output();
        orientation_write(o);
      }
      break;
    case 36:
      if (attributes()) {
        Output o = file_output();
        join_write(o, false);
      }
      break;
    case 37:
      if (attributes()) {
        Output o = file_output();
        cap_write(o, false);
      }
      break;
    case 38:
      if (drawing()) {
        Output o = file_output();
        // The image fills the clip rectangle, its first row along the Y2 edge from X1 to X2.
        cell_array(o, g.clipLimitX1, g.clipLimitY2, g.clipLimitX2, g.clipLimitY1, g.clipLimitX2, g.clipLimitY2);
      }
      break;
    case 40:
      if (drawing()) {
        Output o = file_output();
        shaded(o, p.hardcopyScaleX, p.hardcopyScaleY);
      }
      break;
    case 41:
      // The fill colour belongs to the shape that follows, so it opens a pending picture
      // as a drawing does; held back, it would be lost with the picture's fresh attributes.
      if (drawing()) {
        Output o = file_output();
        // Fill style 3, of either sign, is drawn as a solid fill in the mean of the two current
        // colours.
        const int fill = std::abs(g.fillStyle) == 3 ? mean_colour(s.colour, s.secondary) : s.colour;
        o.colour_if_changed(23, o.memory().fill_colour, fill);
      }
      break;
    case 43: p.value = 9; break;
    default: break;
  }
}

// ---- the recorder ---------------------------------------------------------------------------

graphics::MetafileEntry* recording_entry() {
  const graphics::GraphicsState& g = graphics::state();
  graphics::MetafileTableRecord& table = graphics::metafile_table();
  const int n = g.targetNumber;
  // The target number counts from 1 and is checked against both the table's count and its real
  // size before it is used as an index. An entry that is not open or not of kind 6 gives null, and
  // the recorder then does nothing.
  if (g.targetKind != graphics::kTargetMetafile || n < 1 || n > table.metafileCount ||
      static_cast<std::size_t>(n) > table.entries.size()) {
    return nullptr;
  }
  graphics::MetafileEntry& e = table.entries[static_cast<std::size_t>(n - 1)];
  return e.kind == 6 && e.open != 0 ? &e : nullptr;
}

int recorder_pen_width(const graphics::MetafileEntry& e) {
  // The same sum as vdc_width_of_pen, with the entry's own page and extent in place of the plot
  // options.
  return e.width > 0 ? static_cast<int>(static_cast<long long>(graphics::state().penWidthMetafile) * e.surfaceWidth /
                                        (static_cast<long long>(e.width) * 10))
                     : 0;
}

void recorder_begin(graphics::MetafileEntry& e, Output& o) {
  int w = 0, h = 0;
  float scale = 0.0f;
  vdc_extent(std::max(e.width, 1), std::max(e.height, 1), 600, w, h, scale);
  // Stored in the entry because later operations need it: pen width, arc steps and the character
  // cell are worked out from this size.
  e.surfaceWidth = w;
  e.surfaceHeight = h;
  AttributeMemory kept = o.memory();
  // Set 2 is the Windows list, whatever the plot options say, so operation 21 must index that same
  // list.
  o.descriptor("Halvenstrom CGM file", 2);
  o.picture_begin(w, h, scale);
  o.memory() = kept;  // the attribute memory is the start operation's to clear
}

void recorder(int& operation) {
  CgmState& s = cgm();
  graphics::DriverParameters& p = graphics::driver_parameters();
  const graphics::GraphicsState& g = graphics::state();
  // The device's description needs no recording, so it is dealt with before the entry is looked
  // for.
  if (operation == 1) {
    device_description(1);
    return;
  }
  graphics::MetafileEntry* entry = recording_entry();
  if (entry == nullptr) return;
  // Sink, writer and output are built anew for each call around the open entry. What must last
  // between calls is in the entry itself and in the recorder's part of CgmState.
  CgmMemorySink sink(*entry);
  CgmWriter w(sink);
  Output o(w, true, s.recorder_memory);
  // Copies the first n points of the shared buffer, or as many as it holds.
  const auto integer_points = [&](int n) {
    const graphics::PolygonPoints& pts = graphics::polygon_points();
    std::vector<std::pair<float, float>> out;
    const int m = std::min(n, static_cast<int>(std::min(pts.pointX.size(), pts.pointY.size())));
    for (int i = 0; i < m; ++i) out.emplace_back(pts.pointX[static_cast<std::size_t>(i)], pts.pointY[static_cast<std::size_t>(i)]);
    return out;
  };
  switch (operation) {
    case 2: o.line(p.x[1], p.y[1], p.x[2], p.y[2], s.recorder_colour); break;
    case 3:
    case 35:
      // The colours are taken as they are, without option 6, which belongs to the plot file. With
      // no recording open this line is not reached and the old colours stay.
      s.recorder_colour = DriverColourUnpack(g.currentColour);
      s.recorder_secondary = DriverColourUnpack(g.previousColour);
      break;
    case 4: ellipse_outline(o, s.recorder_colour, recorder_pen_width(*entry)); break;
    case 5:
      o.interior(1);
      o.ellipse(p.x[1], p.y[1], p.x[2], p.y[2], p.y[5]);
      break;
    case 7:
    case 11: {
      o.interior(1);
      const std::vector<std::pair<float, float>> pts = integer_points(operation == 7 ? 4 : 3);
      // Four points take 16 bytes and three take 12, so the length fits the header and no length
      // word follows. The general polygon below may be longer and always uses the long form.
      w.header(4, 7, 4 * static_cast<int>(pts.size()));
      std::vector<std::uint8_t> run;
      for (const auto& [x, y] : pts) o.polygon_point(run, x, y);
      w.bytes(run);
      break;
    }
    case 15:
      o.interior(1);
      o.polygon_long(integer_points(p.count));
      break;
    case 9:
      o.interior(1);
      w.header(4, 11, 8);
      // Points here are VDC units, so they are made integers first and then cut to the integer
      // clip limits. As in the file driver, the first corner is taken to hold the smaller values.
      w.word_pair(std::max(CgmSaturate(p.x[1]), p.clipX1), std::max(CgmSaturate(p.y[1]), p.clipY1));
      w.word_pair(std::min(CgmSaturate(p.x[2]), p.clipX2), std::min(CgmSaturate(p.y[2]), p.clipY2));
      break;
    case 13:
      o.interior(1);
      // The arc's radius is in VDC units here, so its steps are measured against the entry's
      // surface width and not the device's.
      o.polygon_long(arc_points(entry->surfaceWidth));
      break;
    case 18: o.memory() = AttributeMemory{kUnset, kUnset, kUnset, kUnset, kUnset, kUnset, kUnset, kUnset, kUnset, kUnset, kUnset, kUnset}; break;
    case 19:
      // Ends the picture and then the metafile, the counterpart of what operation 39 wrote.
      w.header(0, 5, 0);
      w.header(0, 2, 0);
      break;
    case 21: {
      graphics::TextState& t = graphics::text_state();
      const int index = font_index(2, t.windowsFamily, t.textStyle);
      if (index != o.memory().font_index) {
        o.memory().font_index = index;
        w.header(5, 10, 2);
        w.word(index);
      }
      const int height = std::clamp(nint(0.55 * t.characterHeight * static_cast<double>(p.areaHeight)), 1, 32767);
      if (height != o.memory().char_height) {
        o.memory().char_height = height;
        w.header(5, 15, 2);
        w.word(height);
      }
      // The character cell, as the screen driver reports its font's: how many cells the
      // picture holds across and down, and one cell's size in VDC units.
      t.characterCellsAcross = g.deviceMaxX / (t.characterWidth * p.areaWidth);
      t.characterCellsDown = g.deviceMaxY / (t.characterHeight * p.areaHeight);
      const auto cell = [](int extent, float cells) {
        const double size = static_cast<double>(extent) / cells;
        // A cell count of zero makes the size infinite or NaN; 0 is reported then, as casting such
        // a value to int is undefined.
        return std::isfinite(size) ? static_cast<int>(std::clamp(std::trunc(size), -2147483647.0, 2147483647.0)) : 0;
      };
      t.screenFontCell[1] = cell(entry->surfaceWidth, t.characterCellsAcross);
      t.screenFontCell[2] = cell(entry->surfaceHeight, t.characterCellsDown);
      break;
    }
    case 22: text_write(o, s.recorder_colour, s.recorder_secondary, 1.0f, 1.0f); break;
    case 24:
      w.header(3, 6, 2);
      w.word(1);
      w.header(3, 5, 8);
      w.word_pair(p.clipX1, p.clipY1);
      w.word_pair(p.clipX2, p.clipY2);
      break;
    case 26: o.line(p.x[1], p.y[1], p.x[1], p.y[1], s.recorder_colour); break;
    case 29: line_type_write(o); break;
    case 30:
      w.header(5, 3, 2);
      w.word(recorder_pen_width(*entry));
      break;
    case 31: p.ix[1] = -1; break;
    case 32: o.polyline(p.count, s.recorder_colour); break;
    case 33: {
      const graphics::TextState& t = graphics::text_state();
      // Built like orientation_write's vectors, but measured against the recording's area and
      // without the aspect correction.
      const double k = t.characterWidth * static_cast<double>(p.areaWidth);
      const double angle = t.deviceTextAngle * 3.14159265358979323846 / 180.0;
      w.header(5, 16, 8);
      w.word_pair(CgmSaturate(-1.2 * k * std::sin(angle)), CgmSaturate(1.2 * k * std::cos(angle)));
      w.word_pair(CgmSaturate(k * std::cos(angle)), CgmSaturate(k * std::sin(angle)));
      break;
    }
    case 36:
      w.header(5, 38, 2);
      // Taken from the graphics state and not the plot options, and clamped so that 2, 3 or 4 is
      // written. It is written on every call, without asking the memory.
      w.word(std::clamp(g.lineJoin, 0, 2) + 2);
      break;
    case 37:
      w.header(5, 37, 4);
      w.word_pair(std::clamp(g.lineEnd, 0, 2) + 2, 1);
      break;
    case 38:
      // The same corners as in the file driver, from the integer clip limits, so a recorded image
      // lies the same way up.
      cell_array(o, static_cast<float>(p.clipX1), static_cast<float>(p.clipY2), static_cast<float>(p.clipX2),
                 static_cast<float>(p.clipY1), static_cast<float>(p.clipX2), static_cast<float>(p.clipY2));
      break;
    case 39: recorder_begin(*entry, o); break;
    case 40: shaded(o, 1.0f, 1.0f); break;
    case 41: {
      // The same rule as the file driver's operation 41, with the recorder's own colours and
      // memory.
      const int fill = std::abs(g.fillStyle) == 3 ? mean_colour(s.recorder_colour, s.recorder_secondary) : s.recorder_colour;
      o.colour_if_changed(23, o.memory().fill_colour, fill);
      break;
    }
    default: break;
  }
}

}  // namespace
}  // namespace cgm_detail

void cgm_driver_reset() { cgm_detail::reset(); }
void CgmFileDriver(int& operation) { cgm_detail::file_driver(operation); }
void CgmRecorder(int& operation) { cgm_detail::recorder(operation); }

}  // namespace hardcopy
