// The DXF driver (device 8): a text DXF file in inches, one entity per drawing step, on one
// layer, with the line types and colours of the graphics state.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "graphics/driver.h"
#include "graphics/state.h"
#include "hardcopy/cgm_elements.h"
#include "hardcopy/file_drivers.h"
#include "hardcopy/output_files.h"
#include "hardcopy/raster.h"
#include "hardcopy/settings.h"

namespace hardcopy {
namespace {
namespace dxf {

constexpr int kUnit = 2;

// Departure: a solid fill's lines lie option 12 hundredths of a point apart, and a gradient's
// lines a dot apart at 90 dpi, only while a fill or a gradient across the whole page needs no
// more than kPageLineCap; on a larger page they spread out so that it takes that many. Each
// line is an entity of its own, so a fill, a text's glyphs or a gradient then cost the same on
// any page, not a line per point of a page of millions of points. The tallest standard sheet
// (A0 upright, 3,370 points) needs 4,213 at the default option 12 of 80 and at 90 dpi: its
// pages and every smaller one are written as before.

struct Driver {
  bool open = false;
  // The document's output name, the page being written and whether it has ended: the next
  // drawing then begins the next page's file.
  std::string name;
  int page = 1;
  bool page_ended = false, next_page = false;
  double sx = 1.0 / 72.0, sy = 1.0 / 72.0;
  int colour = 7;
  int last_rgb = -1, last_index = 7;
};

Driver& drv() {
  static Driver d;
  return d;
}

void put(std::string_view text) {
  if (output_state() == 0) HardcopyRecordWrite(kUnit, text);
}

// Codes below 32 would break the one-line value: blanks.
void DxfTextGroup(std::string_view code, std::string_view text) {
  put(code);
  std::string value(text);
  for (char& c : value) {
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  }
  put(value);
}

void DxfIntegerGroup(std::string_view code, long long value) {
  put(code);
  put(integer_text(value));
}

// Seven significant digits, plain from 0.1 to below ten million, else 0.ddddddd E+xx; zeros
// at the end of the digits dropped.
std::string real_text(double v) {
  if (!std::isfinite(v) || v == 0.0) return "0.";
  const double a = std::fabs(v);
  std::string out;
  std::string exponent;
  if (a >= 0.1 && a < 1.0e7) {
    const int whole_digits = a >= 1.0 ? static_cast<int>(std::floor(std::log10(a))) + 1 : 0;
    out = fixed_number(v, std::max(0, 7 - whole_digits));
    if (out.find('.') == std::string::npos) out += '.';
  } else {
    int e = static_cast<int>(std::floor(std::log10(a))) + 1;
    std::string digits = fixed_number(a / std::pow(10.0, e), 7);
    if (digits[0] == '1') {  // rounded up to 1: one more power of ten
      ++e;
      digits = fixed_number(a / std::pow(10.0, e), 7);
    }
    out = (v < 0.0 ? "-" : "") + digits;
    const int magnitude = std::abs(e);
    exponent = std::string("E") + (e < 0 ? "-" : "+") + (magnitude < 10 ? "0" : "") + integer_text(magnitude);
  }
  while (!out.empty() && out.back() == '0') out.pop_back();
  return out + exponent;
}

void DxfRealGroup(std::string_view code, double value) {
  put(code);
  put(real_text(value));
}

void DxfPointGroups(std::string_view cx, std::string_view cy, double x, double y) {
  const Options& o = plot_options();
  DxfRealGroup(cx, o[3] / 72.0 + x * drv().sx);
  DxfRealGroup(cy, o[4] / 72.0 + y * drv().sy);
}

void DxfEntityHeader(std::string_view name) {
  DxfTextGroup("0", name);
  DxfTextGroup("8", "1");
  DxfIntegerGroup(plot_options()[23] == 24 ? "420" : "62", drv().colour);
}

constexpr std::array<std::string_view, 7> kTypeNames = {"DOT", "DASHED", "DASHDOT", "DIVIDE", "CENTER", "HIDDEN", "PHANTOM"};

struct LineTypeDef {
  std::string_view description;
  std::string_view pattern;
  std::array<std::string_view, 6> elements;
  int count;
};
constexpr std::array<LineTypeDef, 7> kTypes = {{
    {"..............................................", "0.25", {"0", "-0.25"}, 2},
    {"__ __ __ __ __ __ __ __ __ __ __ __ __ __ __  ", "0.75", {"0.5", "-0.25"}, 2},
    {"__ . __ . __ . __ . __ . __ . __ . __ . __ .  ", "1", {"0.5", "-0.25", "0", "-0.25"}, 4},
    {"__ . . __ . . __ . . __ . . __ . . __ . . __  ", "1.25", {"0.5", "-0.25", "0", "-0.25", "0", "-0.25"}, 6},
    {"____ _ ____ _ ____ _ ____ _ ____ _ ____ _ ____", "2", {"1.25", "-0.25", "0.25", "-0.25"}, 4},
    {"_ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ ", "0.25", {"0.12", "-0.12"}, 2},
    {"____ _ _ ____ _ _ ____ _ _ ____ _ _ ____ _ _ _", "2.5", {"1.25", "-0.25", "0.25", "-0.25", "0.25", "-0.25"}, 6},
}};

void line_type_group(bool allowed = true) {
  const int type = graphics::state().lineType;
  if (allowed && type >= 1 && type <= 7) DxfTextGroup("6", kTypeNames[static_cast<std::size_t>(type - 1)]);
}

void thickness() { DxfRealGroup("39", plot_options()[9] / 720.0); }

void initialise() {
  HardcopySettingsState& s = settings();
  graphics::DriverParameters& p = graphics::driver_parameters();
  graphics::TextState& t = graphics::text_state();
  s.driver_flags = 0;
  HardcopyOptionsReset();
  Options& o = plot_options();
  o[1] = 756;
  o[2] = 540;
  o[12] = 80;
  o[23] = 8;
  p.capability[1][2] = 360;
  p.capability[2][2] = 2;
  p.capability[3][2] = 1;
  p.capability[4][2] = 0;
  p.capability[5][2] = 1;
  p.capability[6][2] = 0;
  p.capabilityText[2].assign("00000100000011000010000000010");
  t.deviceTextMaxSize[2] = 0.222f;
  t.deviceTextFamilies[2] = 8;
  graphics::state().hardcopyColourCount = 255;
  graphics::state().hardcopyPaletteSize = 255;
  s.output_file.assign("halvplot.dxf");
  s.options_device = 8;
}

void start_output() {
  Driver& d = drv();
  graphics::GraphicsState& g = graphics::state();
  graphics::DriverParameters& p = graphics::driver_parameters();
  const Options& o = plot_options();
  d.sx = g.deviceMaxX > 0.0f ? o[1] / (72.0 * g.deviceMaxX) : 1.0 / 72.0;
  d.sy = g.deviceMaxY > 0.0f ? o[2] / (72.0 * g.deviceMaxY) : 1.0 / 72.0;
  // Dots per device unit at 90 dpi (Sx and Sy are inches per unit), for the gradient's one
  // scan line per dot, at most the cap across the page.
  p.dotScaleX = g.deviceMaxX > 0.0f ? static_cast<float>(std::min(90.0 * d.sx, kPageLineCap / g.deviceMaxX)) : 0.0f;
  p.dotScaleY = g.deviceMaxY > 0.0f ? static_cast<float>(std::min(90.0 * d.sy, kPageLineCap / g.deviceMaxY)) : 0.0f;
  if (p.value <= 0) return;
  if (!d.next_page) {
    d.name = std::string(settings().current_output.trimmed());
    d.page = 1;
    d.page_ended = false;
  }
  HardcopyFileOpen(kUnit, page_file_name(d.name, d.page));
  if (output_state() != 0) {
    g.hardcopyOutput = 0;
    d.open = false;
    return;
  }
  d.open = true;
  g.hardcopyColourCount = o[23] >= 8 ? 255 : o[23] == 4 ? 14 : 7;
  p.capability[3][2] = o[23] >= 8 ? 1 : 0;
  const auto pair = [](std::string_view a, std::string_view b) { DxfTextGroup(a, b); };
  pair("0", "SECTION");
  pair("2", "HEADER");
  pair("9", "$MEASUREMENT");
  pair("70", "0");
  pair("9", "$EXTMIN");
  pair("10", "0.0");
  pair("20", "0.0");
  pair("9", "$EXTMAX");
  DxfRealGroup("10", o[1] / 72.0);
  DxfRealGroup("20", o[2] / 72.0);
  pair("9", "$CECOLOR");
  pair("62", "7");
  pair("9", "$CELTYPE");
  pair("6", "DASHDOT");
  pair("9", "$VIEWCTR");
  DxfRealGroup("10", o[1] / 144.0);
  DxfRealGroup("20", o[2] / 144.0);
  pair("9", "$LIMMIN");
  pair("10", "0.0");
  pair("20", "0.0");
  pair("9", "$LIMMAX");
  DxfRealGroup("10", o[1] / 72.0);
  DxfRealGroup("20", o[2] / 72.0);
  pair("0", "ENDSEC");
  pair("0", "SECTION");
  pair("2", "TABLES");
  pair("0", "TABLE");
  pair("2", "LTYPE");
  pair("70", "9");
  for (std::size_t i = 0; i < kTypes.size(); ++i) {
    const LineTypeDef& t = kTypes[i];
    pair("0", "LTYPE");
    pair("2", kTypeNames[i]);
    pair("70", "0");
    pair("3", t.description);
    pair("72", "65");
    DxfIntegerGroup("73", t.count);
    pair("40", t.pattern);
    for (int k = 0; k < t.count; ++k) pair("49", t.elements[static_cast<std::size_t>(k)]);
  }
  pair("0", "ENDTAB");
  pair("0", "TABLE");
  pair("2", "STYLE");
  pair("70", "1");
  pair("0", "STYLE");
  pair("2", "STANDARD");
  pair("70", "0");
  pair("40", "0");
  pair("41", "1");
  pair("50", "0");
  pair("71", "0");
  pair("42", "0");
  pair("3", "txt");
  pair("0", "ENDTAB");
  pair("0", "TABLE");
  pair("2", "LAYER");
  pair("70", "1");
  pair("0", "LAYER");
  pair("2", "1");
  pair("70", "0");
  pair("62", "7");
  pair("6", "CONTINUOUS");
  pair("0", "ENDTAB");
  pair("0", "ENDSEC");
  pair("0", "SECTION");
  pair("2", "ENTITIES");
  d.last_rgb = -1;
}

void document_end() {
  DxfTextGroup("0", "ENDSEC");
  DxfTextGroup("0", "EOF");
  HardcopyFileClose(kUnit);
  drv().open = false;
}

// The operations that put something on the page.
bool draws(int operation) {
  switch (operation) {
    case 2: case 4: case 7: case 9: case 11: case 22: case 26: case 32: case 34: case 41:
      return true;
    default: return false;
  }
}

// The format has no pages: a later page is a document of its own under the name with "-k",
// begun at its first drawing with the drawing state carried over.
void page_next() {
  Driver& d = drv();
  page_document_next(d.page, d.next_page, d.page_ended, document_end, start_output);
}

}  // namespace dxf
}  // namespace

// The 255 colours of the colour-index numbers 1-255 (packed red + 256 green + 65536 blue).
const std::array<int, 255>& dxf_colour_table() {
  using namespace dxf;
  static const std::array<int, 255> table = [] {
    std::array<int, 255> t{};
    const auto pack = [](int r, int g, int b) { return r | g << 8 | b << 16; };
    const int base[9] = {pack(255, 0, 0),     pack(255, 255, 0), pack(0, 255, 0),
                         pack(0, 255, 255),   pack(0, 0, 255),   pack(255, 0, 255),
                         pack(255, 255, 255), pack(76, 76, 76),  pack(165, 165, 165)};
    for (int i = 0; i < 9; ++i) t[static_cast<std::size_t>(i)] = base[i];
    static constexpr int kLevels[5] = {255, 165, 127, 76, 38};
    for (int row = 0; row < 24; ++row) {
      // The hue 15 row degrees round the colour circle: red, yellow, green, cyan, blue, magenta.
      const double hue = 15.0 * row;
      const auto channel = [hue](double offset) {
        double h = std::fmod(hue - offset + 360.0, 360.0);
        if (h > 180.0) h = 360.0 - h;
        return h <= 60.0 ? 1.0 : h >= 120.0 ? 0.0 : (120.0 - h) / 60.0;
      };
      const double rgb[3] = {channel(0.0), channel(120.0), channel(240.0)};
      for (int level = 0; level < 5; ++level) {
        const double l = kLevels[level];
        int pure[3], tint[3];
        for (int c = 0; c < 3; ++c) {
          pure[c] = static_cast<int>(rgb[c] * l);
          tint[c] = static_cast<int>((pure[c] + static_cast<int>(l)) / 2);
        }
        const std::size_t at = static_cast<std::size_t>(9 + 10 * row + 2 * level);
        t[at] = pack(pure[0], pure[1], pure[2]);
        t[at + 1] = pack(tint[0], tint[1], tint[2]);
      }
    }
    static constexpr int kGreys[6] = {84, 118, 152, 186, 220, 255};
    for (int i = 0; i < 6; ++i) t[static_cast<std::size_t>(249 + i)] = pack(kGreys[i], kGreys[i], kGreys[i]);
    return t;
  }();
  return table;
}

namespace {
namespace dxf {

void colour_set() {
  Driver& d = drv();
  const graphics::GraphicsState& g = graphics::state();
  const int colours = plot_options()[23];
  const int rgb = DriverColourUnpack(g.currentColour);
  const int number = std::max(0, g.currentColour.colourNumber);
  if (colours == 24) {
    d.colour = (rgb & 0xff) * 65536 + ((rgb >> 8) & 0xff) * 256 + ((rgb >> 16) & 0xff);
  } else if (colours == 8) {
    if (rgb != d.last_rgb) {
      d.last_rgb = rgb;
      d.last_index = NearestColourIndex(rgb, dxf_colour_table());
    }
    d.colour = d.last_index;
  } else if (colours == 4) {
    static constexpr int kSixteen[16] = {8, 1, 9, 2, 2, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15, 8};
    d.colour = kSixteen[std::clamp(number / 16, 0, 15)];
  } else {
    const int v = ((number + 16) / 32) % 8;
    d.colour = v == 0 ? 7 : v;
  }
}

void line_entity() {
  const graphics::DriverParameters& p = graphics::driver_parameters();
  DxfEntityHeader("LINE");
  line_type_group(p.hatchActive == 0);
  thickness();
  DxfPointGroups("10", "20", p.x[1], p.y[1]);
  DxfPointGroups("11", "21", p.x[2], p.y[2]);
}

void circle() {
  graphics::DriverParameters& p = graphics::driver_parameters();
  const graphics::GraphicsState& g = graphics::state();
  const bool equal_area = std::fabs((g.areaX2 - g.areaX1) - (g.areaY2 - g.areaY1)) < 1.0e-6f;
  if (p.x[6] != 1.0f || !equal_area) {
    p.value = 2;
    return;
  }
  DxfEntityHeader("CIRCLE");
  thickness();
  DxfPointGroups("10", "20", p.x[1], p.y[1]);
  DxfRealGroup("40", p.x[2] * drv().sx);
}

void arc() {
  graphics::DriverParameters& p = graphics::driver_parameters();
  if (p.x[2] != p.y[2]) {
    p.value = 2;
    return;
  }
  DxfEntityHeader("ARC");
  line_type_group();
  thickness();
  DxfPointGroups("10", "20", p.x[1], p.y[1]);
  DxfRealGroup("40", p.x[2] * drv().sx);
  const double a = p.x[4], b = static_cast<double>(p.x[4]) + p.y[4];
  DxfRealGroup("50", std::min(a, b));
  DxfRealGroup("51", std::max(a, b));
  p.value = 1;
}

float px(int i) {
  const auto& v = graphics::polygon_points().pointX;
  return static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : 0.0f;
}
float py(int i) {
  const auto& v = graphics::polygon_points().pointY;
  return static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : 0.0f;
}

void solid(int a, int b, int c, int e) {
  DxfEntityHeader("SOLID");
  DxfPointGroups("10", "20", px(a), py(a));
  DxfPointGroups("11", "21", px(b), py(b));
  DxfPointGroups("12", "22", px(c), py(c));
  DxfPointGroups("13", "23", px(e), py(e));
}

void rectangle() {
  const graphics::DriverParameters& p = graphics::driver_parameters();
  const graphics::GraphicsState& g = graphics::state();
  const float xl = std::max(p.x[1], g.clipLimitX1), yb = std::max(p.y[1], g.clipLimitY1);
  const float xr = std::min(p.x[2], g.clipLimitX2), yt = std::min(p.y[2], g.clipLimitY2);
  DxfEntityHeader("SOLID");
  DxfPointGroups("10", "20", xl, yb);
  DxfPointGroups("11", "21", xl, yt);
  DxfPointGroups("12", "22", xr, yb);
  DxfPointGroups("13", "23", xr, yt);
}

void prepare_fill() {
  graphics::DriverParameters& p = graphics::driver_parameters();
  const graphics::GraphicsState& g = graphics::state();
  const Options& o = plot_options();
  const double asked = o[2] > 0 ? o[12] / 100.0 * g.deviceMaxY / o[2] : 1.0;
  const double spacing = std::max(asked, g.deviceMaxY / kPageLineCap);
  if (std::abs(g.fillStyle) == 3) {
    p.fillRoute = 2;
    p.hatchSpacing = static_cast<float>(2.0 * spacing);
  } else if (p.shapeKind == 1 || p.shapeKind == 5 || p.shapeKind == 6) {
    p.fillRoute = 2;
    p.hatchSpacing = static_cast<float>(spacing);
  }
}

void text() {
  const graphics::DriverParameters& p = graphics::driver_parameters();
  const graphics::GraphicsState& g = graphics::state();
  const graphics::TextState& t = graphics::text_state();
  Driver& d = drv();
  DxfEntityHeader("TEXT");
  const double w = static_cast<double>(t.characterWidth) * g.rotatedViewWidth * d.sx;
  const double h = static_cast<double>(t.characterHeight) * g.rotatedViewHeight * d.sy;
  static constexpr double kFont[4] = {0.78, 0.63, 0.63, 0.0};
  DxfRealGroup("40", h * kFont[std::clamp(t.spacingMode, 0, 3)]);
  const double aspect = settings().page_aspect > 0.0f ? settings().page_aspect : 1.0;
  DxfRealGroup("41", h > 0.0 ? w * aspect / h : 1.0);
  DxfIntegerGroup("50", std::isfinite(t.deviceTextAngle) ? static_cast<long long>(t.deviceTextAngle) : 0);
  const int n = std::clamp(p.ix[1], 0, static_cast<int>(p.text.size()));
  DxfTextGroup("1", p.text.view().substr(0, static_cast<std::size_t>(n)));
  DxfTextGroup("7", "STANDARD");
  const double angle = t.deviceTextAngle * 3.14159265358979323846 / 180.0;
  const double height = static_cast<double>(t.characterHeight) * g.rotatedViewHeight;
  const double dx = 0.22 * height * std::sin(angle), dy = -0.22 * height * std::cos(angle);
  const double x = p.x[1] + dx, y = p.y[1] + dy;
  if (t.justification == 1 && t.spacingMode != 1) {
    DxfIntegerGroup("72", 1);
    DxfPointGroups("10", "20", x, y);
    DxfPointGroups("11", "21", (p.x[1] + p.x[3]) / 2.0 + dx, (p.y[1] + p.y[3]) / 2.0 + dy);
  } else {
    DxfIntegerGroup("72", 0);
    DxfPointGroups("10", "20", x, y);
  }
}

void polyline() {
  const graphics::DriverParameters& p = graphics::driver_parameters();
  const graphics::PolygonPoints& pts = graphics::polygon_points();
  const int n = std::clamp(p.count, 0, static_cast<int>(std::min(pts.pointX.size(), pts.pointY.size())));
  if (n < 1) return;
  const bool r13 = (plot_options()[40] & 1) != 0;
  DxfEntityHeader(r13 ? "POLYLINE" : "LWPOLYLINE");
  line_type_group();
  thickness();
  const bool closed = n > 1 && px(0) == px(n - 1) && py(0) == py(n - 1);
  DxfIntegerGroup("70", closed ? 1 : 0);
  const int m = closed ? n - 1 : n;
  if (!r13) {
    // Departure: the documented group list has no "100" subclass markers, but readers take
    // the polyline only with them; written before the vertices, so that a reader of this
    // header-only file keeps the thickness and the closed flag.
    DxfTextGroup("100", "AcDbEntity");
    DxfTextGroup("100", "AcDbPolyline");
  }
  if (r13) {
    DxfIntegerGroup("66", 1);
    for (int i = 0; i < m; ++i) {
      DxfTextGroup("0", "VERTEX");
      DxfTextGroup("8", "1");
      DxfPointGroups("10", "20", px(i), py(i));
    }
    DxfTextGroup("0", "SEQEND");
  } else {
    DxfIntegerGroup("90", m);
    for (int i = 0; i < m; ++i) DxfPointGroups("10", "20", px(i), py(i));
  }
}

}  // namespace dxf
}  // namespace

void DxfDriver(int& operation) {
  using namespace dxf;
  Driver& d = drv();
  graphics::DriverParameters& p = graphics::driver_parameters();
  switch (operation) {
    case 1: initialise(); return;
    case 18: start_output(); return;
    case 43: p.value = 8; return;
    default: break;
  }
  if (!d.open) return;
  if (operation == 20) {
    d.page_ended = true;
    return;
  }
  if (d.page_ended && draws(operation)) {
    page_next();
    if (!d.open) return;
  }
  switch (operation) {
    case 2: line_entity(); break;
    case 3: colour_set(); break;
    case 4: circle(); break;
    case 7: solid(0, 1, 3, 2); break;
    case 9: rectangle(); break;
    case 11: solid(0, 1, 2, 2); break;
    case 19: document_end(); break;
    case 22: text(); break;
    case 26:
      DxfEntityHeader("POINT");
      DxfPointGroups("10", "20", p.x[1], p.y[1]);
      break;
    case 32: polyline(); break;
    case 34: arc(); break;
    case 41: prepare_fill(); break;
    default: break;
  }
}

}  // namespace hardcopy
