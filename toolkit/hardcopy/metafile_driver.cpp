// The Windows metafile driver (device 11): each document recorded as a WMF, a placeable WMF or
// an EMF, written to the output file or, with a blank name, put on the clipboard.

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "graphics/clipboard.h"
#include "graphics/driver.h"
#include "graphics/hatch.h"
#include "graphics/shapes.h"
#include "graphics/state.h"
#include "hardcopy/image_draw.h"
#include "hardcopy/metafile.h"
#include "hardcopy/metafile_writer.h"
#include "hardcopy/output_files.h"
#include "hardcopy/printer.h"
#include "hardcopy/raster.h"
#include "hardcopy/settings.h"
#include "platform/canvas.h"
#include "platform/printer.h"
#include "services/errors.h"
#include "services/file_io.h"

namespace hardcopy {
namespace metafile_detail {
namespace {

struct DriverState {
  std::unique_ptr<MetafileWriter> writer;
  int kind = kMetafileEmf;
  bool to_clipboard = false;
  std::string output;
  int width = 0, height = 0;  // recording units
  int frame_width = 0, frame_height = 0;
  int placeable_right = 0, placeable_bottom = 0, units_per_inch = 1000;
  float emf_scale = 1.0f;
  double sx = 1.0, sy = 1.0;
  int colour = 0, previous = 0xffffff, saved_colour = 0, saved_previous = 0;
  int pen_width = 1, line_type = 0;
  int line_end = 0, line_join = 0;  // options 11 and 10: 0 flat, 1 round, 2 square; 0 miter, 1 round, 2 bevel
  // The pen in the recording: -1 none made yet, line type -2 the empty pen of fills.
  int made_colour = -1, made_type = -1, made_width = -1, made_end = -1, made_join = -1;
  int brush_colour = -2;
  int reference_dpi = 96;
  // The user-style dash patterns of line types 1-7 for the current pen width.
  std::array<std::vector<int>, 8> dashes;
  MetafileFont font;
  bool font_valid = false;
  bool font_waiting = false;  // a font chosen between a page's end and the next page's drawing
  // The document's output name and its EMF description; the page being recorded, and whether
  // it has ended (the next drawing then begins the next page's file).
  std::string name, description;
  int page = 1;
  bool page_ended = false;
};

DriverState& drv() {
  static DriverState state;
  return state;
}

int X(double x) { return MetafileCoordinate(x * drv().sx, drv().kind); }
int Y(double y) { return MetafileCoordinate((static_cast<double>(graphics::state().deviceMaxY) - y) * drv().sy, drv().kind); }

int windows_colour(int rgb) {
  const int change = plot_options()[6];
  int r = rgb & 0xff, g = (rgb >> 8) & 0xff, b = (rgb >> 16) & 0xff;
  const bool invert = change == 1 || (change == 2 && ((r < 10 && g < 10 && b < 10) || (r >= 246 && g >= 246 && b >= 246)));
  if (invert) {
    r = 255 - r;
    g = 255 - g;
    b = 255 - b;
  }
  return r + 256 * g + 65536 * b;
}

// The dash patterns (dash, gap, ...) of line types 1-7 in reference-device pixels: the
// screen's lengths scaled by the reference device's resolution, each gap lengthened by the
// pen width beyond one pixel.
void dashes_compute() {
  DriverState& d = drv();
  static const std::array<std::vector<int>, 8> kBase = {std::vector<int>{}, {1, 4}, {8, 6}, {1, 4, 8, 4}, {1, 4, 1, 4, 8, 4},
                                                         {8, 4, 4, 4}, {4, 4}, {8, 4, 4, 4, 4, 4}};
  const int screen = graphics::state().pixelsPerInch > 0 ? graphics::state().pixelsPerInch : 96;
  const int reference = MetafileReferencePpi();
  for (std::size_t type = 0; type < kBase.size(); ++type) {
    d.dashes[type].clear();
    for (std::size_t i = 0; i < kBase[type].size(); ++i) {
      int v = kBase[type][i] * reference / screen;
      if (d.pen_width >= 2 && i % 2 == 1) v += d.pen_width - 1;
      d.dashes[type].push_back(std::max(v, 1));
    }
  }
}

// The pen of the line type and width in the current colour, made when it differs from the one
// in the recording. In an EMF a dashed line, or any line when geometric pens are asked for
// (option 30), takes a geometric pen; dashes follow the user patterns unless option 29 asks
// for the predefined styles.
void pen_make(int type, int width, bool cosmetic) {
  DriverState& d = drv();
  if (d.made_colour == d.colour && d.made_type == type && d.made_width == width && d.made_end == d.line_end &&
      d.made_join == d.line_join) {
    return;
  }
  d.made_colour = d.colour;
  d.made_type = type;
  d.made_width = width;
  d.made_end = d.line_end;
  d.made_join = d.line_join;
  const Options& o = plot_options();
  if (cosmetic || d.kind != kMetafileEmf || (type == 0 && o[30] == 0)) {
    d.writer->pen(MetafilePenStyle(type), width, d.colour);
    return;
  }
  // The pen record's cap is 0 round, 1 square, 2 flat; its join 0 round, 1 bevel, 2 miter.
  const int cap = d.line_end == 0 ? 2 : d.line_end == 1 ? 0 : 1;
  const int join = d.line_join == 0 ? 2 : d.line_join == 1 ? 0 : 1;
  MetafilePen pen;
  pen.geometric = true;
  pen.width = width;
  pen.colour = d.colour;
  const std::vector<int>& pattern = d.dashes[static_cast<std::size_t>(std::clamp(type, 0, 7))];
  if (type == 0 || pattern.empty()) {
    pen.cap = cap;
    pen.join = join;
  } else if (o[29] != 0) {
    pen.style = MetafilePenStyle(type);
    pen.cap = 1;
    pen.join = 2;
  } else {
    pen.style = 7;
    pen.cap = 1;
    pen.join = join;
    pen.dashes = pattern;
  }
  d.writer->pen_extended(pen);
}

void pen_realise() { pen_make(drv().line_type, drv().pen_width, false); }

void pen_none() {
  DriverState& d = drv();
  if (d.made_type == -2) return;
  d.made_type = -2;
  d.made_colour = -1;
  d.writer->pen(5, 0, 0);
}

void brush_realise(int colour) {
  DriverState& d = drv();
  if (d.brush_colour == colour) return;
  d.brush_colour = colour;
  d.writer->brush(colour);
}

void initialise() {
  HardcopySettingsState& s = settings();
  HardcopyOptionsReset();
  s.driver_flags = kTextFlag16;
  Options& o = plot_options();
  o[1] = 756;
  o[2] = 540;
  o[27] = 2;
  o[29] = 0;
  o[30] = 0;
  graphics::DriverParameters& p = graphics::driver_parameters();
  graphics::TextState& t = graphics::text_state();
  p.capability[1][2] = 360;
  p.capability[2][2] = 1;
  p.capability[3][2] = 1;
  p.capability[4][2] = 2;
  p.capability[5][2] = 1;
  p.capability[6][2] = 1;
  p.capabilityText[2].assign("00000111111111100010011011110");
  t.deviceTextMaxSize[2] = 1.7e38f;
  t.deviceTextFamilies[2] = 8;
  graphics::state().hardcopyColourCount = 256;
  graphics::state().hardcopyPaletteSize = 256;
  s.output_file.fill_blank();
  s.options_device = 11;
}

void scales() {
  DriverState& d = drv();
  const graphics::GraphicsState& g = graphics::state();
  d.sx = g.deviceMaxX > 0.0f ? d.width / static_cast<double>(g.deviceMaxX) : 1.0;
  d.sy = g.deviceMaxY > 0.0f ? d.height / static_cast<double>(g.deviceMaxY) : 1.0;
  graphics::DriverParameters& p = graphics::driver_parameters();
  p.hardcopyScaleX = static_cast<float>(d.sx);
  p.hardcopyScaleY = static_cast<float>(d.sy);
  p.dotScaleX = p.hardcopyScaleX;
  p.dotScaleY = p.hardcopyScaleY;
}

// The placeable header's box of a page in points: units per inch from the most given down to
// where right and bottom fit their 16 bits.
void placeable_box(int points_w, int points_h, int most) {
  DriverState& d = drv();
  const int longest = std::max({points_w, points_h, 1});
  d.units_per_inch = std::clamp(static_cast<int>(32767LL * 72 / longest), 1, most);
  while (d.units_per_inch > 1 && static_cast<long long>(longest) * d.units_per_inch / 72 > 32767) --d.units_per_inch;
  d.placeable_right = static_cast<int>(static_cast<long long>(points_w) * d.units_per_inch / 72);
  d.placeable_bottom = static_cast<int>(static_cast<long long>(points_h) * d.units_per_inch / 72);
}

// The recording of one file: the document's first page, or a later page's file of its own
// (none of the formats has pages). False when the file cannot be made.
bool recording_open(const std::string& output) {
  DriverState& d = drv();
  const Options& o = plot_options();
  d.writer.reset();
  d.output = output;
  d.to_clipboard = d.output.empty();
  const int points_w = std::max(o[1], 1), points_h = std::max(o[2], 1);
  d.width = points_w * 10;
  d.height = points_h * 10;
  d.frame_width = static_cast<int>(static_cast<long long>(d.width) * 254 / 72);
  d.frame_height = static_cast<int>(static_cast<long long>(d.height) * 254 / 72);
  if (d.kind == kMetafileEmf) {
    d.reference_dpi = MetafileReferencePpi();
    d.width = static_cast<int>(static_cast<long long>(d.width) * d.reference_dpi / 720);
    d.height = static_cast<int>(static_cast<long long>(d.height) * d.reference_dpi / 720);
    d.emf_scale = static_cast<float>(d.width) / (10.0f * static_cast<float>(points_w));
  } else {
    // The window extent is 16-bit: large pages record in coarser units.
    int unit = 1;
    while (d.width / unit + 1 > 32767 || d.height / unit + 1 > 32767) ++unit;
    d.width /= unit;
    d.height /= unit;
    d.emf_scale = 1.0f / static_cast<float>(unit);
    // The placeable box too: fewer units per inch until it fits.
    placeable_box(points_w, points_h, 1000);
  }
  if (!d.to_clipboard) {
    // The file is made now, so that a name that cannot be written fails the document's start.
    HardcopyFileOpen(2, d.output);
    if (output_state() == -1) {
      graphics::state().hardcopyOutput = 0;
      return false;
    }
  }
  if (d.to_clipboard && d.kind != kMetafileEmf) {
    // The clipboard carries WMF as a placeable one, its box in hundredths of a millimetre
    // (fewer units per inch when they would not fit).
    placeable_box(points_w, points_h, 2540);
  }
  const int recorded = d.to_clipboard && d.kind == kMetafileWmf ? kMetafilePlaceable : d.kind;
  d.writer = std::make_unique<MetafileWriter>(recorded, d.width, d.height, d.frame_width, d.frame_height, d.description);
  d.made_colour = d.made_type = d.made_width = d.made_end = d.made_join = -1;
  d.brush_colour = -2;
  d.font_valid = false;
  dashes_compute();
  return true;
}

void start() {
  DriverState& d = drv();
  graphics::DriverParameters& p = graphics::driver_parameters();
  if (p.value > 0) {
    d.kind = std::clamp(plot_options()[27], 0, 2);
    d.description.clear();
    if (d.kind == kMetafileEmf) {
      const std::string title = p.ix[1] != 0 ? std::string(settings().title.trimmed()) : std::string("Halvenstrom graphic");
      d.description = std::string("KVQ metafile driver") + '\0' + title + '\0' + '\0';
    }
    d.name = std::string(settings().current_output.trimmed());
    d.page = 1;
    d.page_ended = false;
    d.font_waiting = false;
    if (!recording_open(d.name)) return;
    d.colour = 0;
    d.previous = 0xffffff;
  }
  scales();
}

void finish() {
  DriverState& d = drv();
  if (!d.writer) return;
  const std::vector<std::uint8_t> bytes = d.writer->finish(d.placeable_right, d.placeable_bottom, d.units_per_inch);
  d.writer.reset();
  if (d.to_clipboard) {
    int status = 0;
    graphics::ClipboardPutMetafileBytes(plot_options()[1], plot_options()[2], bytes, status);
    if (status != 0) services::ErrorReport(services::status::kClipboardError, graphics::state().routineName.trimmed());
    return;
  }
  HardcopyFileWrite(2, bytes.data(), static_cast<int>(bytes.size()));
  HardcopyFileClose(2);
}

std::vector<MetafilePoint> buffer_points(int n) {
  const graphics::PolygonPoints& pts = graphics::polygon_points();
  std::vector<MetafilePoint> out;
  const int m = std::min(n, static_cast<int>(std::min(pts.pointX.size(), pts.pointY.size())));
  for (int i = 0; i < m; ++i) out.push_back({X(pts.pointX[static_cast<std::size_t>(i)]), Y(pts.pointY[static_cast<std::size_t>(i)])});
  return out;
}

void extend_end(std::vector<MetafilePoint>& pts) {
  if (MetafilePenStyle(drv().line_type) == 0) MetafileSolidEnd(pts);
}

void font_select() {
  DriverState& d = drv();
  const graphics::GraphicsState& g = graphics::state();
  const graphics::TextState& t = graphics::text_state();
  static const char* const kFaces[8] = {"", "Courier New", "Arial", "Times New Roman", "Symbol", "Lucida Console", "Tahoma", "Georgia"};
  const int family = t.windowsFamily >= 0 && t.windowsFamily <= 7 ? t.windowsFamily : 2;
  double w = static_cast<double>(t.characterWidth) * g.rotatedViewWidth * d.sx;
  double h = static_cast<double>(t.characterHeight) * g.rotatedViewHeight * d.sy;
  if (t.spacingMode != 0) {
    w *= (t.spacingMode == 1 ? 0.607 : 0.725) * (family == 4 ? 1.22 : 1.0);
    h *= 0.821;
  }
  const auto whole = [](double v) { return std::isfinite(v) ? std::clamp(static_cast<int>(std::lround(v)), 1, 32767) : 1; };
  MetafileFont f;
  f.height = whole(h);
  f.width = whole(w);
  f.escapement = static_cast<int>(std::trunc(t.deviceTextAngle)) * 10;
  f.weight = (t.textStyle & 1) != 0 ? 700 : 400;
  f.italic = (t.textStyle & 2) != 0;
  f.underline = (t.textStyle & 4) != 0 && t.spacingMode != 1;
  f.charset = family == 4 ? 2 : t.characterSet;
  f.face = family == 0 ? std::string(t.faceName.trimmed()) : std::string(kFaces[family]);
  d.font = f;
  d.font_valid = true;
  if (d.writer) d.writer->font(f);
}

// The width of the parameter block's text in the selected font, in device units (EMF only:
// a WMF leaves the measuring to the graphics layer).
void measure() {
  DriverState& d = drv();
  graphics::DriverParameters& p = graphics::driver_parameters();
  if (d.kind != kMetafileEmf || d.sx <= 0.0) return;
  if (!d.font_valid) font_select();
  const graphics::TextState& t = graphics::text_state();
  platform::TextFont f;
  f.family = t.windowsFamily >= 0 && t.windowsFamily <= 7 ? t.windowsFamily : 2;
  f.face = f.family == 0 ? d.font.face : std::string();
  f.height = std::clamp(d.font.height, 1, platform::kTextPixelsMax);
  f.width = std::clamp(d.font.width, 1, platform::kTextPixelsMax);
  f.bold = d.font.weight >= 700;
  f.italic = d.font.italic;
  const int n = std::clamp(p.value, 0, static_cast<int>(p.text.size()));
  p.x[1] = static_cast<float>(platform::text_width(f, p.text.view().substr(0, static_cast<std::size_t>(n))) / d.sx);
  p.count = 1;
}

// The arc of the parameter block: a pie or chord filled in the current colour, or its outline
// with the current pen. A flattened arc (the area's y unit shorter or longer than its x unit)
// is the circle stretched vertically about its centre.
void arc(bool filled) {
  DriverState& d = drv();
  const graphics::DriverParameters& p = graphics::driver_parameters();
  const graphics::GraphicsState& g = graphics::state();
  for (const float v : {p.x[1], p.y[1], p.x[2], p.y[2], p.x[3], p.y[3], p.x[4], p.y[4]}) {
    if (!std::isfinite(v)) return;
  }
  double ratio = static_cast<double>(g.areaFractionHeight) / g.areaFractionWidth;
  if (!std::isfinite(ratio) || ratio <= 0.0) ratio = 1.0;
  const MetafilePoint centre{X(p.x[1]), Y(p.y[1])};
  const int r = MetafileCoordinate(p.x[2] * d.sx, d.kind);
  const int depth = MetafileCoordinate(std::trunc(ratio * r), d.kind);
  const MetafilePoint start{X(p.x[1] + p.x[2] * std::cos(p.x[3])), Y(p.y[1] + p.y[2] * std::sin(p.x[3]))};
  const MetafilePoint end{X(p.x[1] + p.x[2] * std::cos(p.y[3])), Y(p.y[1] + p.y[2] * std::sin(p.y[3]))};
  const int kind = filled ? (p.count == 1 ? 1 : 2) : p.count;
  const bool emf = d.kind == kMetafileEmf;
  const bool stretched = emf && ratio != 1.0;
  // The box in wide integers: centres and radii near the format's limits stay held within it.
  const auto held = [&](long long v) { return MetafileCoordinate(static_cast<double>(v), d.kind); };
  const int left = held(static_cast<long long>(centre.x) - r), top = held(static_cast<long long>(centre.y) - depth);
  const int right = held(static_cast<long long>(centre.x) + r + 1), bottom = held(static_cast<long long>(centre.y) + depth + 1);
  if (filled) {
    pen_none();
    brush_realise(d.colour);
    if (kind == 1 && emf) {
      if (stretched) d.writer->world_stretch(ratio, centre.y);
      d.writer->path_begin();
      d.writer->move_to(centre);
      d.writer->angle_arc(centre, r, p.x[4], p.y[4]);
      d.writer->path_close_figure();
      d.writer->path_end_fill();
      if (stretched) d.writer->world_reset();
    } else {
      d.writer->arc_box(kind, left, top, right, bottom, start, end);
    }
    return;
  }
  pen_realise();
  if (emf) {
    // The circle's own start: the stretch takes it onto the arc's start.
    const double a = static_cast<double>(p.x[4]) * 3.14159265358979323846 / 180.0;
    if (stretched) d.writer->world_stretch(ratio, centre.y);
    d.writer->move_to({MetafileCoordinate(centre.x + r * std::cos(a), d.kind), MetafileCoordinate(centre.y - r * std::sin(a), d.kind)});
    d.writer->angle_arc(centre, r, p.x[4], p.y[4]);
    if (stretched) d.writer->world_reset();
  } else {
    d.writer->arc_box(0, left, top, right, bottom, start, end);
  }
  if (kind == 1) {
    const std::vector<MetafilePoint> edges = {start, centre, end};
    d.writer->polyline(edges);
  } else if (kind == 2) {
    d.writer->line(start, end);
  }
}

// The shaded polygon scanned in recording units: pixels into pixel records, or (EMF) whole
// triangles into gradient records.
class ShadedRecords final : public graphics::ShadedFillSink {
 public:
  ShadedRecords(MetafileWriter& w, bool gradients) : w_(w), gradients_(gradients) {}
  void pixel(int x, int y, int colour) override { w_.pixel({x, y}, colour & 0xffffff); }
  bool triangles(std::span<const int> xs, std::span<const int> ys, std::span<const int> colours,
                 std::span<const int> triangles) override {
    if (!gradients_) return false;
    std::vector<MetafileVertex> v;
    for (std::size_t i = 0; i < xs.size() && i < ys.size() && i < colours.size(); ++i) v.push_back({xs[i], ys[i], colours[i] & 0xffffff});
    std::vector<int> from_zero;
    for (const int k : triangles) {
      if (k < 1 || static_cast<std::size_t>(k) > v.size()) return false;
      from_zero.push_back(k - 1);
    }
    w_.gradient(v, from_zero);
    return true;
  }

 private:
  MetafileWriter& w_;
  bool gradients_;
};

void shaded_polygon() {
  DriverState& d = drv();
  const graphics::PolygonPoints& pts = graphics::polygon_points();
  const graphics::GraphicsState& g = graphics::state();
  graphics::ShadedPolygon shape;
  const std::size_t n = static_cast<std::size_t>(std::max(pts.shadedPointCount, 0));
  if (n < 3 || pts.pointX.size() < n || pts.pointY.size() < n || pts.pointColour.size() < n) return;
  for (std::size_t i = 0; i < n; ++i) {
    if (!std::isfinite(pts.pointX[i]) || !std::isfinite(pts.pointY[i])) return;
    shape.x.push_back(X(pts.pointX[i]));
    shape.y.push_back(Y(pts.pointY[i]));
    shape.colour.push_back(pts.pointColour[i]);
  }
  const int mode = d.kind == kMetafileEmf ? graphics::driver_parameters().capability[4][2] : 1;
  MetafileShadedRecord(*d.writer, shape, mode, X(g.clipLimitX1), Y(g.clipLimitY2), X(g.clipLimitX2), Y(g.clipLimitY1));
}

void text() {
  DriverState& d = drv();
  graphics::DriverParameters& p = graphics::driver_parameters();
  const graphics::TextState& t = graphics::text_state();
  const int n = std::clamp(p.ix[1], 0, static_cast<int>(p.text.size()));
  const double angle = t.deviceTextAngle * 3.14159265358979323846 / 180.0;
  const double ch = p.y[2];
  const double hx = ch * std::sin(angle), hy = ch * std::cos(angle);
  const int align = t.spacingMode == 1 ? 0 : std::clamp(t.justification, 0, 2);
  double x = p.x[1], y = p.y[1];
  if (align == 1) {
    x = (p.x[1] + p.x[3]) / 2.0;
    y = (p.y[1] + p.y[3]) / 2.0;
  } else if (align == 2) {
    x = p.x[3];
    y = p.y[3];
  }
  x += 0.25 * hx;
  y -= 0.25 * hy;
  const bool opaque = (t.textStyle & 8) != 0 && t.spacingMode != 1 && t.perCharacter == 0;
  d.writer->text({X(x), Y(y)}, p.text.view().substr(0, static_cast<std::size_t>(n)), align, d.colour, opaque ? d.previous : -1);
}

// The operations that put something on the page.
bool draws(int operation) {
  switch (operation) {
    case 2: case 4: case 5: case 7: case 9: case 11: case 13: case 15: case 22: case 26: case 32: case 34: case 38: case 40:
      return true;
    default: return false;
  }
}

void driver(int& operation) {
  DriverState& d = drv();
  graphics::DriverParameters& p = graphics::driver_parameters();
  const graphics::GraphicsState& g = graphics::state();
  if (operation == 1) {
    initialise();
    return;
  }
  if (operation == 43) {
    p.value = 11;
    return;
  }
  if (operation == 18) {
    start();
    return;
  }
  if (!d.writer) return;
  if (operation == 20) {
    d.page_ended = true;
    return;
  }
  if (d.page_ended && draws(operation)) {
    // The page before is a whole file (or the clipboard's, where the last page wins); this
    // one begins its own with the drawing state and clip carried over.
    d.page_ended = false;
    const bool font = d.font_valid || d.font_waiting;
    d.font_waiting = false;
    finish();
    ++d.page;
    if (!recording_open(d.name.empty() ? std::string() : page_file_name(d.name, d.page))) return;
    int clip = 24;
    driver(clip);
    if (font) font_select();
  } else if (d.page_ended && (operation == 21 || operation == 24 || operation == 33)) {
    // Font and clip records wait for the next page, which takes them from the state then.
    if (operation != 24) d.font_waiting = true;
    return;
  }
  switch (operation) {
    case 2: {
      std::vector<MetafilePoint> pts = {{X(p.x[1]), Y(p.y[1])}, {X(p.x[2]), Y(p.y[2])}};
      extend_end(pts);
      pen_realise();
      d.writer->line(pts[0], pts[1]);
      break;
    }
    case 3:
    case 35:
      d.previous = d.colour;
      d.colour = windows_colour(DriverColourUnpack(g.currentColour));
      break;
    case 4:
      if (p.x[5] != 0.0f) {
        p.value = 2;
        break;
      }
      pen_realise();
      brush_realise(-1);
      d.writer->ellipse(X(p.x[1] - p.x[2]), Y(p.y[1] + p.y[2]), X(p.x[1] + p.x[2]), Y(p.y[1] - p.y[2]));
      break;
    case 5:
      pen_make(0, 1, true);
      brush_realise(d.colour);
      d.writer->ellipse(X(p.x[1] - p.x[2]), Y(p.y[1] + p.y[2]), X(p.x[1] + p.x[2]), Y(p.y[1] - p.y[2]));
      break;
    case 7:
    case 11:
    case 15: {
      const std::vector<MetafilePoint> pts = buffer_points(operation == 7 ? 4 : operation == 11 ? 3 : p.count);
      pen_none();
      brush_realise(d.colour);
      d.writer->polygon(pts);
      break;
    }
    case 9: {
      const double left = std::max(std::min(p.x[1], p.x[2]), g.clipLimitX1);
      const double right = std::min(std::max(p.x[1], p.x[2]), g.clipLimitX2);
      const double bottom = std::max(std::min(p.y[1], p.y[2]), g.clipLimitY1);
      const double top = std::min(std::max(p.y[1], p.y[2]), g.clipLimitY2);
      if (right < left || top < bottom) break;
      pen_none();
      brush_realise(d.colour);
      // The far corner two units out, held within the format's range like every coordinate.
      d.writer->rectangle(X(left), Y(top), MetafileCoordinate(X(right) + 2.0, d.kind), MetafileCoordinate(Y(bottom) + 2.0, d.kind));
      break;
    }
    case 13: arc(true); break;
    case 19: finish(); break;
    case 21:
    case 33: font_select(); break;
    case 22: text(); break;
    case 24:
      d.writer->clip(X(g.clipLimitX1), Y(g.clipLimitY2), static_cast<int>(g.clipLimitX2 * d.sx + 0.99),
                     static_cast<int>((g.deviceMaxY - g.clipLimitY1) * d.sy + 0.99));
      break;
    case 25: measure(); break;
    case 26:
      d.writer->pixel({X(p.x[1]), Y(p.y[1])}, d.colour);
      break;
    case 29: d.line_type = std::clamp(g.lineType, 0, 9); break;
    case 30:
      d.pen_width = static_cast<int>(std::clamp(static_cast<float>(plot_options()[9]) * d.emf_scale, 1.0f, 32767.0f));
      dashes_compute();
      break;
    case 36:
      if (plot_options()[10] >= 0 && plot_options()[10] <= 2) d.line_join = plot_options()[10];
      break;
    case 37:
      if (plot_options()[11] >= 0 && plot_options()[11] <= 2) d.line_end = plot_options()[11];
      break;
    case 32: {
      std::vector<MetafilePoint> pts = buffer_points(p.count);
      extend_end(pts);
      pen_realise();
      d.writer->polyline(pts);
      break;
    }
    case 34:
      if (p.x[5] != 0.0f || p.x[6] != 1.0f) {
        p.value = 2;
        break;
      }
      brush_realise(-1);
      arc(false);
      break;
    case 38: {
      // The clip window in recording units, truncated; the image drawing turns it.
      const double h = std::floor(g.deviceMaxY + 0.01);
      const int left = static_cast<int>(d.sx * g.clipLimitX1);
      const int top = static_cast<int>(d.sy * (h - 1.0 - g.clipLimitY2));
      const int right = static_cast<int>(d.sx * g.clipLimitX2);
      const int bottom = static_cast<int>(d.sy * (h - 1.0 - g.clipLimitY1));
      const graphics::ImageFileRectangle r =
          graphics::image_file_rectangle(g.rotation, left, top, right - left + 1, bottom - top + 1);
      int status = 0, detail = 0;
      ImageFileDraw(p.ix[1], 11, r.x1, r.y1, r.x2, r.y2, p.iy[1], p.iy[3], g.rotation, r.ox, r.oy, status, detail,
                    g.imageFileName.trimmed());
      p.value = status;
      p.count = detail;
      break;
    }
    case 40: shaded_polygon(); break;
    case 41: {
      p.fillRoute = 0;
      if ((p.shapeKind == 1 && p.x[5] != 0.0f) || (p.shapeKind == 5 && (p.x[5] != 0.0f || p.x[6] != 1.0f))) p.fillRoute = 3;
      const int style = std::abs(g.fillStyle);
      d.saved_colour = d.colour;
      d.saved_previous = d.previous;
      if (style >= 3) {
        int rgb = DriverColourUnpack(g.currentColour);
        if (style == 3) {
          const int a = DriverColourUnpack(g.previousColour);
          int mixed = 0;
          for (int shift = 0; shift <= 16; shift += 8) mixed |= ((((a >> shift) & 0xff) + ((rgb >> shift) & 0xff)) / 2) << shift;
          rgb = mixed;
        }
        d.colour = windows_colour(rgb);
      }
      break;
    }
    case 42:
      if (std::abs(g.fillStyle) >= 3) {
        d.colour = d.saved_colour;
        d.previous = d.saved_previous;
      }
      break;
    default: break;
  }
}

}  // namespace
}  // namespace metafile_detail

std::vector<std::pair<float, float>> metafile_arc_points() {
  // The pie or chord as its outline polygon.
  const graphics::DriverParameters& p = graphics::driver_parameters();
  std::vector<std::pair<float, float>> pts;
  if (p.count == 1) pts.emplace_back(p.x[1], p.y[1]);
  const float sweep = p.y[3] - p.x[3];
  const int steps = std::isfinite(sweep) ? std::clamp(static_cast<int>(std::fabs(sweep) * 20.0f) + 2, 2, 720) : 2;
  for (int i = 0; i <= steps; ++i) {
    float px = 0.0f, py = 0.0f;
    graphics::EllipsePoint(p.x[1], p.y[1], p.x[3] + sweep * static_cast<float>(i) / static_cast<float>(steps), p.y[5], p.x[2],
                           p.y[2], px, py);
    pts.emplace_back(px, py);
  }
  return pts;
}

int MetafileReferencePpi() {
  platform::PrinterInfo printer;
  if (printer_selection().name_known != 0 && platform::printer_find(printer_selection().name.trimmed(), printer) && printer.dpi > 0) {
    return printer.dpi;
  }
  return graphics::state().pixelsPerInch > 0 ? graphics::state().pixelsPerInch : 96;
}

void MetafileShadedRecord(MetafileWriter& writer, graphics::ShadedPolygon& shape, int mode, int xmin, int ymin, int xmax,
                          int ymax) {
  metafile_detail::ShadedRecords sink(writer, mode == 2);
  graphics::PolygonScanFill(shape, mode, xmin, ymin, xmax, ymax, sink);
}

MetafileWriter* metafile_driver_writer() { return metafile_detail::drv().writer.get(); }

void MetafileDriver(int& operation) { metafile_detail::driver(operation); }
void metafile_driver_reset() {
  if (metafile_detail::drv().writer && !metafile_detail::drv().to_clipboard) HardcopyFileClose(2);
  metafile_detail::drv() = metafile_detail::DriverState{};
}

}  // namespace hardcopy
