// The screen driver: draws the numbered operations on the current target's canvas (a
// window's backing image, a dialog field's image or a memory bitmap).

#include "graphics/screen_driver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "graphics/colour_match.h"
#include "graphics/colours.h"
#include "graphics/driver.h"
#include "graphics/hatch.h"
#include "graphics/shapes.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "graphics/transforms.h"
#include "layer_state.h"
#include "platform/canvas.h"
#include "windows/system_info.h"

namespace graphics {
namespace {

using detail::DashPattern;
using detail::DriverState;
using detail::kBaseDashes;

DriverState& driver() { return detail::layer_state().driver; }

// The dash lengths of a line type 1-7 for a pen of the given width. The base lengths scale
// by the drawing surface's resolution over the screen's, which is 1 while no enhanced
// metafile is ever a target; gaps grow with the pen so that square ends do not close them.
DashPattern scaled_dashes(int line_type, int pen_width) {
  DashPattern d = kBaseDashes[static_cast<std::size_t>(line_type)];
  if (pen_width > 1) {
    for (int i = 1; i < d.count; i += 2) d.lengths[static_cast<std::size_t>(i)] += pen_width - 1;
  }
  return d;
}

// ---- conversions ------------------------------------------------------------------------

constexpr long long kIntMin = std::numeric_limits<int>::min();
constexpr long long kIntMax = std::numeric_limits<int>::max();

int saturate(long long v) { return static_cast<int>(std::clamp(v, kIntMin, kIntMax)); }

bool finite(float v) { return std::isfinite(v); }

// The canvas row of device row y on a target of the height given (device rows count upwards).
int row_in(long long height, int y) { return saturate(height - 1 - y); }
int row(int y) { return DeviceRow(y); }

// Device colour of a colour of the graphics state on a true-colour display: its RGB value.
int device_colour_of(const ColourValue& c) { return c.rgb & 0xffffff; }

// ---- pen and canvas ---------------------------------------------------------------------

platform::PenSpec line_pen() {
  platform::PenSpec pen;
  pen.colour = driver().deviceColour;
  pen.width = driver().penWidth;
  pen.join = driver().penJoin;
  const int type = driver().penLineType;
  if (type >= 1 && type <= 7) {
    const DashPattern& d = driver().dashLengths[static_cast<std::size_t>(type)];
    for (int i = 0; i < d.count; ++i) {
      pen.dashes.push_back(d.lengths[static_cast<std::size_t>(i)]);
    }
    pen.cap = 2;  // dashed lines always end square
  } else {
    pen.cap = driver().penWidth > 1 ? driver().penEndCap : 0;
  }
  return pen;
}

// The current target's canvas with the driver's pen and raster mode on it; none when the
// target has no canvas (nothing is drawn then).
platform::Canvas target_canvas() {
  const platform::Canvas c = device_target().canvas;
  if (c == platform::Canvas::none) return c;
  if (c != driver().applied || driver().penDirty) {
    platform::canvas_set_pen(c, line_pen());
    platform::canvas_set_brush(c, -1);
    platform::canvas_set_raster_op(c, driver().rasterMode);
    platform::canvas_clear_clip(c);
    driver().applied = c;
    driver().penDirty = false;
  }
  return c;
}

void pen_rebuilt() {
  driver().penDirty = true;
  target_canvas();
}

bool solid() { return driver().penLineType == 0; }

// Fill brush and edge of the fill mode. with_edge: the edge of the shape in the fill's own
// colour or pattern, so that a filled shape covers exactly what its outline would (left out
// in XOR mode, where the edge would be inverted twice).
void fill_style(platform::Canvas c, int mode, bool with_edge) {
  platform::PenSpec edge;
  edge.width = 1;
  edge.colour = driver().deviceColour;
  if (mode == 3) {
    platform::canvas_set_brush_pattern(c, driver().deviceColour, driver().previousDeviceColour);
    edge.pattern_colour = driver().previousDeviceColour;
  } else {
    platform::canvas_set_brush(c, driver().deviceColour);
  }
  edge.none = !with_edge || driver().rasterMode == 3;
  platform::canvas_set_pen(c, edge);
}

void fill_done(platform::Canvas c) {
  platform::canvas_set_brush(c, -1);
  platform::canvas_set_pen(c, line_pen());
}

void clip_on(platform::Canvas c) {
  if (driver().clipActive) platform::canvas_set_clip(c, driver().clipRect);
}
void clip_off(platform::Canvas c) {
  if (driver().clipActive) platform::canvas_clear_clip(c);
}

// Inclusive corners to a rectangle, held within a margin around the target.
platform::Rect rect_of(long long x1, long long y1, long long x2, long long y2) {
  const GraphicsState& g = state();
  const long long xmax = static_cast<long long>(g.targetWidth) + 2;
  const long long ymax = static_cast<long long>(g.targetHeight) + 2;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  x1 = std::clamp(x1, -2LL, xmax);
  x2 = std::clamp(x2, -2LL, xmax);
  y1 = std::clamp(y1, -2LL, ymax);
  y2 = std::clamp(y2, -2LL, ymax);
  return platform::Rect{static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2 - x1 + 1),
                        static_cast<int>(y2 - y1 + 1)};
}

// ---- operations -------------------------------------------------------------------------

void initialise() {
  DriverParameters& p = driver_parameters();
  int os = 0;
  windows::OsInformationLookup(16, os);
  p.capability[1][1] = 360;
  p.capability[2][1] = os == 4 ? 2 : 1;
  p.capability[3][1] = 1;  // true colour: colours pass as RGB values
  state().screenTrueColour = state().numberOfColours > 256 ? 1 : 0;
  p.capability[4][1] = 1;  // gradients are scanned in software
  p.capability[5][1] = 1;
  p.capability[6][1] = 1;
  auto text = services::FixedText<29>::from("11111111111111111110111011111");
  if (device_target().marker == kTargetMetafile) text[28] = '0';
  p.capabilityText[1] = text;
  TextState& t = text_state();
  t.deviceTextMaxSize[1] = 1.7e38f;
  t.deviceTextFamilies[1] = 8;
  target_canvas();
}

// The canvas lines that draw a device line: a solid pen's line ends as solid_line_end says.
template <typename Put>
void solid_aware_line(int x1, int y1, int x2, int y2, bool plain, Put&& put) {
  if (plain) {
    put(x1, y1, x2, y2);
    return;
  }
  const LineEnd end = solid_line_end(x1, y1, x2, y2, driver().penWidth);
  put(x1, y1, end.x, end.y);
  if (end.add_pixel) put(x2, y2, x2, y2);
}

void draw_solid_aware_line(platform::Canvas c, int x1, int y1, int x2, int y2) {
  solid_aware_line(x1, y1, x2, y2, !solid(), [c](int a, int b, int d, int e) { platform::canvas_line(c, a, b, d, e); });
}

void line() {
  const platform::Canvas c = target_canvas();
  if (c == platform::Canvas::none) return;
  const DriverParameters& p = driver_parameters();
  draw_solid_aware_line(c, p.ix[1], row(p.iy[1]), p.ix[2], row(p.iy[2]));
}

// Device points of pointX, pointY as canvas points; false when a point is not finite or the
// arrays are short (the primitive is dropped).
bool canvas_points(int count, std::vector<platform::Point>& out) {
  const PolygonPoints& pts = polygon_points();
  if (count < 1 || static_cast<std::size_t>(count) > pts.pointX.size() ||
      static_cast<std::size_t>(count) > pts.pointY.size()) {
    return false;
  }
  out.resize(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float x = pts.pointX[i];
    const float y = pts.pointY[i];
    if (!finite(x) || !finite(y)) return false;
    out[i] = platform::Point{device_int(x), row(device_int(y))};
  }
  return true;
}

void polyline() {
  const platform::Canvas c = target_canvas();
  if (c == platform::Canvas::none) return;
  const int count = driver_parameters().count;
  thread_local std::vector<platform::Point> pts;
  if (count < 2 || !canvas_points(count, pts)) return;
  const platform::Point first = pts.front();
  const platform::Point last = pts.back();
  const bool closed = first.x == last.x && first.y == last.y;
  if (!solid() || closed) {
    platform::canvas_polyline(c, pts.data(), count);
    return;
  }
  const platform::Point before = pts[pts.size() - 2];
  const LineEnd end = solid_line_end(before.x, before.y, last.x, last.y, driver().penWidth);
  pts.back() = platform::Point{end.x, end.y};
  platform::canvas_polyline(c, pts.data(), count);
  if (end.add_pixel) platform::canvas_line(c, last.x, last.y, last.x, last.y);
}

void fill_points(platform::Canvas c, const platform::Point* pts, int n) {
  clip_on(c);
  // Polygons edge themselves only in the solid mode; in XOR not at all.
  fill_style(c, driver().nextFillMode, driver().nextFillMode != 3);
  platform::canvas_polygon(c, pts, n);
  fill_done(c);
  clip_off(c);
}

void polygon() {
  const platform::Canvas c = target_canvas();
  if (c == platform::Canvas::none) return;
  const int count = driver_parameters().count;
  // The canvas points go into the point buffer and are drawn from there.
  std::vector<DevicePoint>& pts = point_buffer();
  if (count >= 2 && canvas_points(count, pts)) fill_points(c, pts.data(), count);
  PointBufferFree();
}

void corner_polygon(int corners) {
  const platform::Canvas c = target_canvas();
  if (c == platform::Canvas::none) return;
  const DriverParameters& p = driver_parameters();
  // Three or four corners: on the stack, not in the point buffer (markers come by the
  // thousand, and the buffer would be made and freed for each).
  std::array<platform::Point, 4> pts{};
  const int n = std::clamp(corners, 0, static_cast<int>(pts.size()));
  for (int i = 1; i <= n; ++i) pts[static_cast<std::size_t>(i - 1)] = platform::Point{p.ix[i], row(p.iy[i])};
  fill_points(c, pts.data(), n);
}

// Box of the ellipse of operations 4 and 5: centre +- radii, rounded, in canvas pixels.
bool ellipse_box(platform::Rect& box) {
  const DriverParameters& p = driver_parameters();
  const double x1 = p.x[1], x2 = p.x[2], y1 = p.y[1], y2 = p.y[2];
  if (!(std::isfinite(x1) && std::isfinite(x2) && std::isfinite(y1) && std::isfinite(y2))) {
    return false;
  }
  const int left = device_round(x1 - x2);
  const int right = device_round(x1 + x2);
  const int top = row(device_round(y1 + y2));
  const int bottom = row(device_round(y1 - y2));
  // Huge boxes keep their shape: the canvas cuts what lies off the image.
  box = platform::Rect{left, top, saturate(static_cast<long long>(right) - left + 1),
                       saturate(static_cast<long long>(bottom) - top + 1)};
  return right >= left && bottom >= top;
}

void ellipse_outline() {
  DriverParameters& p = driver_parameters();
  if (p.x[5] != 0.0f) {
    p.value = 2;
    return;
  }
  const platform::Canvas c = target_canvas();
  platform::Rect box;
  if (c == platform::Canvas::none || !ellipse_box(box)) return;
  clip_on(c);
  platform::canvas_ellipse(c, box, false);
  clip_off(c);
}

void ellipse_filled() {
  const int mode = driver().nextFillMode;
  if (mode != 3 && mode != 4) return;
  const platform::Canvas c = target_canvas();
  platform::Rect box;
  if (c == platform::Canvas::none || !ellipse_box(box)) return;
  clip_on(c);
  fill_style(c, mode, true);
  platform::canvas_ellipse(c, box, true);
  fill_done(c);
  clip_off(c);
}

void rectangle_filled() {
  const platform::Canvas c = target_canvas();
  if (c == platform::Canvas::none) return;
  const DriverParameters& p = driver_parameters();
  // Both corner pixels belong to the rectangle.
  const platform::Rect r = rect_of(p.ix[1], row(p.iy[2]), p.ix[2], row(p.iy[1]));
  if (driver().nextFillMode == 3) {
    platform::canvas_set_brush_pattern(c, driver().deviceColour, driver().previousDeviceColour);
  } else {
    platform::canvas_set_brush(c, driver().deviceColour);
  }
  platform::canvas_rect(c, r);
  platform::canvas_set_brush(c, -1);
}

// Vertical flattening of arcs: the area's height over its width as fractions of the target.
double arc_flattening() {
  const GraphicsState& g = state();
  const double q = static_cast<double>(g.areaFractionHeight) / g.areaFractionWidth;
  return std::isfinite(q) && q > 0.0 ? q : 1.0;
}

struct ArcGeometry {
  int cx = 0, cy = 0;       // centre, canvas pixels
  int r = 0;                // radius
  int sx = 0, sy = 0;       // start point
  int ex = 0, ey = 0;       // end point
  double q = 1.0;
};

bool arc_geometry(ArcGeometry& a) {
  const DriverParameters& p = driver_parameters();
  for (float v : {p.x[2], p.y[2], p.x[3], p.y[3], p.x[4], p.y[4]}) {
    if (!finite(v)) return false;
  }
  a.cx = p.ix[1];
  a.cy = row(p.iy[1]);
  a.r = device_round(p.x[2]);
  a.sx = saturate(static_cast<long long>(p.ix[1]) + device_round(std::cos(p.x[3]) * p.x[2]));
  a.sy = row(saturate(static_cast<long long>(p.iy[1]) + device_round(std::sin(p.x[3]) * p.y[2])));
  a.ex = saturate(static_cast<long long>(p.ix[1]) + device_round(std::cos(p.y[3]) * p.x[2]));
  a.ey = row(saturate(static_cast<long long>(p.iy[1]) + device_round(std::sin(p.y[3]) * p.y[2])));
  a.q = arc_flattening();
  return true;
}

// Parametric angle in degrees (counter-clockwise on the screen) of the ellipse over the box
// where the ray from the centre through (x, y) meets it.
double ray_angle(const ArcGeometry& a, double rx, double ry, int x, int y) {
  const double dx = (static_cast<double>(x) - a.cx) / rx;
  const double dy = (static_cast<double>(a.cy) - y) / ry;
  return std::atan2(dy, dx) * 180.0 / 3.14159265358979323846;
}

void arc_filled() {
  const int mode = driver().nextFillMode;
  const platform::Canvas c = target_canvas();
  ArcGeometry a;
  if (c == platform::Canvas::none || !arc_geometry(a)) return;
  const DriverParameters& p = driver_parameters();
  clip_on(c);
  fill_style(c, mode, true);
  if (p.count == 1) {
    platform::canvas_arc(c, a.cx, a.cy, a.r, a.r * a.q, p.x[4], p.y[4], 1, true);
  } else {
    const int t = device_int(a.r * a.q);
    const double start = ray_angle(a, a.r, t, a.sx, a.sy);
    double sweep = ray_angle(a, a.r, t, a.ex, a.ey) - start;
    while (sweep <= 0.0) sweep += 360.0;
    // The box from cx - r to cx + r and from the centre row - t to + t, given by its centre
    // and half sizes: near the int limits its corners or sizes would not fit an int.
    platform::canvas_arc(c, a.cx, a.cy, a.r, t, start, sweep, 2, true);
  }
  fill_done(c);
  clip_off(c);
}

void arc_outline() {
  DriverParameters& p = driver_parameters();
  if (p.x[5] != 0.0f || p.x[6] != 1.0f) {
    p.value = 2;
    return;
  }
  const platform::Canvas c = target_canvas();
  ArcGeometry a;
  if (c == platform::Canvas::none || !arc_geometry(a)) return;
  clip_on(c);
  platform::canvas_arc(c, a.cx, a.cy, a.r, a.r * a.q, p.x[4], p.y[4], 0, false);
  if (p.count == 1) {
    platform::canvas_line(c, a.sx, a.sy, a.cx, a.cy);
    platform::canvas_line(c, a.cx, a.cy, a.ex, a.ey);
  } else if (p.count != 0) {
    platform::canvas_line(c, a.sx, a.sy, a.ex, a.ey);
  }
  clip_off(c);
}

void erase_target() {
  const platform::Canvas c = target_canvas();
  if (c == platform::Canvas::none) return;
  const GraphicsState& g = state();
  platform::canvas_fill_rect(c, platform::Rect{0, 0, g.targetWidth + 2, g.targetHeight + 2},
                             DeviceFormRgb(driver_parameters().value));
}

void clip_rectangle() {
  const DriverParameters& p = driver_parameters();
  const GraphicsState& g = state();
  const bool whole = p.clipX1 <= 0 && p.clipX2 >= g.targetWidth - 1 && p.clipY1 <= 0 &&
                     p.clipY2 >= g.targetHeight - 1 && g.targetKind != kTargetField;
  driver().clipActive = !whole;
  if (!whole) driver().clipRect = rect_of(p.clipX1, row(p.clipY2), p.clipX2, row(p.clipY1));
}

void set_pixel() {
  const platform::Canvas c = target_canvas();
  if (c == platform::Canvas::none) return;
  const DriverParameters& p = driver_parameters();
  platform::canvas_set_pixel(c, p.ix[1], row(p.iy[1]), driver().deviceColour);
}

void read_pixel() {
  DriverParameters& p = driver_parameters();
  const platform::Canvas c = target_canvas();
  if (device_target().marker == kTargetMetafile || c == platform::Canvas::none) {
    p.ix[1] = -1;
    return;
  }
  const int colour = platform::canvas_pixel(c, p.ix[1], row(p.iy[1]));
  if (colour < 0) {
    p.ix[1] = -1;
    return;
  }
  // Green and blue beside the whole colour.
  ColourUnpack(colour, nullptr, &p.ix[2], &p.ix[3]);
  p.ix[1] = colour;
}

void colour_change() {
  driver().previousDeviceColour = driver().deviceColour;
  driver().deviceColour = device_colour_of(state().currentColour);
  pen_rebuilt();
}

// Previous, then current device colour again from the graphics state.
void colours_rederived() {
  driver().previousDeviceColour = device_colour_of(state().previousColour);
  driver().deviceColour = device_colour_of(state().currentColour);
  pen_rebuilt();
}

int device_index_of(const ColourValue& c) { return PaletteDeviceIndex(c.colourNumber); }

void palette_entry() {
  // True colour: no device palette to change; a changed slot still refreshes the colours
  // that use it.
  const GraphicsState& g = state();
  const int slot = driver_parameters().value;
  if (g.colourModel == 1 &&
      (slot == device_index_of(g.previousColour) || slot == device_index_of(g.currentColour))) {
    colours_rederived();
  }
}

void realise_palette() {
  GraphicsState& g = state();
  if (g.colourModel == 1) {
    const auto& palette = state().DefaultPalette;
    for (ColourValue* c : {&g.previousColour, &g.currentColour}) {
      if (c->colourNumber >= 0 && c->colourNumber < static_cast<int>(palette.size())) {
        c->rgb = palette[static_cast<std::size_t>(c->colourNumber)];
      }
    }
  }
  colours_rederived();
}

void prepare_fill() {
  DriverParameters& p = driver_parameters();
  driver().nextFillMode = FillModeQuery();
  if ((p.shapeKind == 1 && p.x[5] != 0.0f) ||
      (p.shapeKind == 5 && (p.x[5] != 0.0f || p.x[6] != 1.0f))) {
    p.fillRoute = 3;
  }
}

// Pixels of the shaded scan, gathered into runs along a row before they reach the canvas.
class ShadedPixels final : public ShadedFillSink {
 public:
  explicit ShadedPixels(platform::Canvas c) : canvas_(c) {}
  ~ShadedPixels() override { flush(); }
  ShadedPixels(const ShadedPixels&) = delete;
  ShadedPixels& operator=(const ShadedPixels&) = delete;
  void pixel(int x, int y, int colour) override {
    if (!run_.empty() && (y != y_ || x != x_ + static_cast<int>(run_.size()))) flush();
    if (run_.empty()) {
      x_ = x;
      y_ = y;
    }
    run_.push_back(colour);
  }
  void row(int x, int y, const int* colours, int n) override {
    if (n < 1) return;
    if (!run_.empty() && (y != y_ || x != x_ + static_cast<int>(run_.size()))) flush();
    if (run_.empty()) {
      x_ = x;
      y_ = y;
    }
    run_.insert(run_.end(), colours, colours + n);
  }
  void flush() {
    if (!run_.empty()) {
      platform::canvas_put_row(canvas_, x_, y_, run_.data(), static_cast<int>(run_.size()));
    }
    run_.clear();
  }

 private:
  platform::Canvas canvas_;
  int x_ = 0;
  int y_ = 0;
  std::vector<int> run_;
};

void shaded_polygon() {
  const platform::Canvas c = target_canvas();
  if (c == platform::Canvas::none) return;
  PolygonPoints& pts = polygon_points();
  const int n = pts.shadedPointCount;
  const std::size_t size = static_cast<std::size_t>(std::max(n, 0));
  if (n < 3 || pts.pointX.size() < size || pts.pointY.size() < size ||
      pts.pointColour.size() < size) {
    return;
  }
  ShadedPolygon shape;
  shape.x.resize(size);
  shape.y.resize(size);
  shape.colour.assign(pts.pointColour.begin(), pts.pointColour.begin() + n);
  for (std::size_t i = 0; i < size; ++i) {
    const float x = pts.pointX[i];
    const float y = pts.pointY[i];
    if (!finite(x) || !finite(y)) return;
    // Floor, with negative values taken one step down by truncation.
    shape.x[i] = x >= 0.0f ? device_int(x) : device_int(static_cast<double>(x) - 0.999);
    shape.y[i] = row(y >= 0.0f ? device_int(y) : device_int(static_cast<double>(y) - 0.999));
  }
  pts.pointIX = shape.x;
  pts.pointIY = shape.y;
  const DriverParameters& p = driver_parameters();
  {
    ShadedPixels sink(c);
    PolygonScanFill(shape, p.capability[4][1], p.clipX1, row(p.clipY2), p.clipX2, row(p.clipY1),
                    sink);
  }
  pts.pointIX = shape.x;
  pts.pointIY = shape.y;
  pts.pointColour = shape.colour;
  pts.shadedPointCount = static_cast<int>(shape.x.size());
}

// ---- text -------------------------------------------------------------------------------

// Font selection (operations 21 and 33): the text scale, the cell asked for, and a font made
// when anything of it changed.
void font_select() {
  const GraphicsState& g = state();
  TextState& t = text_state();
  const float wanted_w = t.characterWidth * g.rotatedViewWidth;
  const float wanted_h = t.characterHeight * g.rotatedViewHeight;
  if (wanted_w > 0.0f) t.textScaleX = g.rotatedMaxX / wanted_w;
  if (wanted_h > 0.0f) t.textScaleY = g.rotatedMaxY / wanted_h;
  double w = wanted_w;
  double h = wanted_h;
  int style = t.textStyle & 7;
  if (t.spacingMode == 1 || t.spacingMode == 2) {
    w *= (t.spacingMode == 1 ? 0.607 : 0.725) * (t.windowsFamily == 4 ? 1.22 : 1.0);
    h *= 0.821;
    if (t.spacingMode == 1) style &= ~4;
  }
  // Rounded, at least 1 and at most what the platform draws.
  const auto pixels = [](double v) {
    return std::isfinite(v) ? std::clamp(device_round(v), 1, platform::kTextPixelsMax) : 1;
  };
  platform::TextFont font;
  font.family = t.windowsFamily;
  font.face = t.windowsFamily == 0 ? std::string(t.faceName.trimmed()) : std::string();
  font.height = pixels(h);
  font.width = pixels(w);
  font.bold = (style & 1) != 0;
  font.italic = (style & 2) != 0;
  font.underline = (style & 4) != 0;
  DriverState& d = driver();
  d.fontAngle = device_int(t.deviceTextAngle);
  if (d.fontValid && d.font == font) return;
  d.font = font;
  d.fontValid = true;
  const platform::TextFontCell cell = platform::text_font_cell(font);
  t.measuredCharHeight = static_cast<float>(cell.height);
  d.fontAscent = cell.ascent;
  d.sampleWidth = cell.sample_width;
  t.measuredCharWidth = static_cast<float>(cell.sample_width / 54);
  t.screenFontCell[1] = cell.sample_width / 54;
  t.screenFontCell[2] = cell.height;
  if (t.spacingMode == 0 && d.sampleWidth > 0) {
    t.textScaleX = 54.0f * g.rotatedMaxX / static_cast<float>(d.sampleWidth);
  }
}

void draw_text() {
  DriverParameters& p = driver_parameters();
  const TextState& t = text_state();
  const DriverState& d = driver();
  const platform::Canvas c = target_canvas();
  if (c == platform::Canvas::none || !d.fontValid) return;
  const int n = std::clamp(p.ix[1], 0, static_cast<int>(p.text.size()));
  const std::string_view text = p.text.view().substr(0, static_cast<std::size_t>(n));
  // Reference points lie on the characters' vertical centre: to the baseline.
  const float shift = static_cast<float>(d.fontAscent) - 0.5f * t.measuredCharHeight;
  const float sx = p.x[1] + shift * t.sinDeviceAngleTall;
  const float sy = p.y[1] - shift * t.cosDeviceTextAngle;
  const float ex = p.x[4] + shift * t.sinDeviceAngleTall;
  const float ey = p.y[4] - shift * t.cosDeviceTextAngle;
  if (!finite(sx) || !finite(sy) || !finite(ex) || !finite(ey)) return;
  const int background = (t.textStyle & 8) != 0 && t.spacingMode != 1 ? d.previousDeviceColour : -1;
  const float angle = t.deviceTextAngle;
  if (t.perCharacter == 0) {
    int align = t.spacingMode == 1 ? 0 : std::clamp(t.justification, 0, 2);
    float x = sx, y = sy;
    if (align == 1) {
      x = static_cast<float>((device_round(sx) + device_round(ex)) / 2);
      y = static_cast<float>((device_round(sy) + device_round(ey)) / 2);
    } else if (align == 2) {
      x = ex;
      y = ey;
    }
    platform::canvas_text(c, d.font, device_round(x), row(device_round(y)), angle, text, align,
                          d.deviceColour, background);
    p.ix[4] = 0;
    return;
  }
  // Stacked: each character alone, centred in its cell, one cell below the one before.
  for (int i = 0; i < n; ++i) {
    const float x = sx - static_cast<float>(i) * t.characterStepX;
    const float y = sy - static_cast<float>(i) * t.characterStepY;
    platform::canvas_text(c, d.font, device_round(x), row(device_round(y)), angle,
                          text.substr(static_cast<std::size_t>(i), 1), 1, d.deviceColour, -1);
  }
}

// The parts of rectangle a that b does not cover: up to four bands (above, below, then left
// and right of b within a's rows).
std::vector<platform::Rect> uncovered(const platform::Rect& a, const platform::Rect& b) {
  const long long ax2 = static_cast<long long>(a.x) + a.width;
  const long long ay2 = static_cast<long long>(a.y) + a.height;
  const long long bx2 = static_cast<long long>(b.x) + b.width;
  const long long by2 = static_cast<long long>(b.y) + b.height;
  if (bx2 <= a.x || b.x >= ax2 || by2 <= a.y || b.y >= ay2) return {a};
  std::vector<platform::Rect> out;
  const auto band = [&](long long x1, long long y1, long long x2, long long y2) {
    if (x2 > x1 && y2 > y1) {
      out.push_back(platform::Rect{static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2 - x1),
                                   static_cast<int>(y2 - y1)});
    }
  };
  const long long top = std::max<long long>(a.y, b.y);
  const long long bottom = std::min(ay2, by2);
  band(a.x, a.y, ax2, top);
  band(a.x, bottom, ax2, ay2);
  band(a.x, top, std::max<long long>(a.x, b.x), bottom);
  band(std::min(ax2, bx2), top, ax2, bottom);
  return out;
}

// A block of the target copied within it, by the raster mode and inside the clip; with a
// value, what the copy leaves of the source is filled with palette entry 0.
// The image file of the graphics state drawn into the clip rectangle, turned by the plot
// rotation about the origin that keeps it there; status into the value word, detail into the
// count word.
void image_file() {
  DriverParameters& p = driver_parameters();
  if (driver_seams().image_file_draw == nullptr) return;
  const int left = p.clipX1;
  const int top = row(p.clipY2);
  const int width = p.clipX2 - p.clipX1 + 1;
  const int height = row(p.clipY1) - top + 1;
  const ImageFileRectangle r = image_file_rectangle(state().rotation, left, top, width, height);
  int status = 0;
  int detail = 0;
  driver_seams().image_file_draw(p.ix[1], 0, r.x1, r.y1, r.x2, r.y2, p.iy[1], p.iy[3], state().rotation, r.ox, r.oy,
                                 status, detail, state().imageFileName.trimmed());
  p.value = status;
  p.count = detail;
}

void move_block() {
  if (device_target().marker == kTargetMetafile) return;
  const platform::Canvas c = target_canvas();
  if (c == platform::Canvas::none) return;
  const DriverParameters& p = driver_parameters();
  const long long width = static_cast<long long>(p.ix[2]) - p.ix[1] + 1;
  const long long height = static_cast<long long>(p.iy[2]) - p.iy[1] + 1;
  if (width < 1 || height < 1 || width > INT32_MAX || height > INT32_MAX) return;
  const platform::Rect from{p.ix[1], row(p.iy[2]), static_cast<int>(width), static_cast<int>(height)};
  const platform::Rect to{p.ix[3], DeviceRow(saturate(static_cast<long long>(p.iy[3]) + p.iy[2] - p.iy[1])),
                          from.width, from.height};
  clip_on(c);
  platform::canvas_blit(c, to, c, from, false);
  clip_off(c);
  if (p.value == 0) return;
  const int colour = state().DefaultPalette[0];
  for (platform::Rect r : uncovered(from, to)) {
    if (driver().clipActive) {
      const platform::Rect& k = driver().clipRect;
      const int x1 = std::max(r.x, k.x), y1 = std::max(r.y, k.y);
      const int x2 = std::min(r.x + r.width, k.x + k.width), y2 = std::min(r.y + r.height, k.y + k.height);
      if (x2 <= x1 || y2 <= y1) continue;
      r = platform::Rect{x1, y1, x2 - x1, y2 - y1};
    }
    platform::canvas_fill_rect(c, r, colour);
  }
}

void measure_text() {
  DriverParameters& p = driver_parameters();
  const DriverState& d = driver();
  if (!d.fontValid) return;
  const int n = std::clamp(p.value, 0, static_cast<int>(p.text.size()));
  p.x[1] = static_cast<float>(platform::text_width(d.font, p.text.view().substr(0, static_cast<std::size_t>(n))));
  p.count = 1;
}

}  // namespace

// ---- public -----------------------------------------------------------------------------

void ScreenDriver(int& operation) {
  switch (operation) {
    case op::initialise: initialise(); break;
    case op::line: line(); break;
    case op::set_colour: colour_change(); break;
    case op::ellipse_outline: ellipse_outline(); break;
    case op::ellipse_filled: ellipse_filled(); break;
    case op::quadrilateral_filled: corner_polygon(4); break;
    case op::rectangle_filled: rectangle_filled(); break;
    case op::triangle_filled: corner_polygon(3); break;
    case op::arc_filled: arc_filled(); break;
    case op::polygon_filled: polygon(); break;
    case op::erase_target: erase_target(); break;
    case op::clip_rectangle: clip_rectangle(); break;
    case op::set_pixel: set_pixel(); break;
    case op::plot_mode: {
      const int mode = state().plotMode;
      if (mode >= 0 && mode <= 3) {
        driver().rasterMode = mode;
        const platform::Canvas c = target_canvas();
        if (c != platform::Canvas::none) platform::canvas_set_raster_op(c, mode);
      }
      break;
    }
    case op::palette_entry: palette_entry(); break;
    case op::line_type: {
      const int type = state().lineType;
      driver().penLineType = type >= 0 && type <= 7 ? type : 0;
      pen_rebuilt();
      break;
    }
    case op::pen_width:
      driver().penWidth = std::max(1, state().penWidthScreen);
      DashPatternScale();
      pen_rebuilt();
      break;
    case op::read_pixel: read_pixel(); break;
    case op::polyline: polyline(); break;
    case op::arc_outline: arc_outline(); break;
    case op::realise_palette: realise_palette(); break;
    case op::line_join:
      if (state().lineJoin >= 0 && state().lineJoin <= 2) driver().penJoin = state().lineJoin;
      pen_rebuilt();
      break;
    case op::line_end:
      if (state().lineEnd >= 0 && state().lineEnd <= 2) driver().penEndCap = state().lineEnd;
      pen_rebuilt();
      break;
    case op::shaded_polygon: shaded_polygon(); break;
    case op::prepare_fill: prepare_fill(); break;
    case op::select_font:
    case op::text_angle: font_select(); break;
    case op::draw_text: draw_text(); break;
    case op::measure_text: measure_text(); break;
    // Start of output empties the font cache; a true-colour display has no palette batch to
    // end.
    case op::start_output: driver().fontValid = false; break;
    case op::move_block: move_block(); break;
    case op::draw_image_file: image_file(); break;
    // 0, 19, 20, 42, 43 and the reserved numbers: ignored.
    default: break;
  }
}

void ScreenDriverLines(const DevicePoint* ends, int n) {
  const platform::Canvas c = target_canvas();
  if (c == platform::Canvas::none || ends == nullptr) return;
  // The canvas lines of line() for each, in its order, handed over in one call a batch.
  std::array<platform::Point, 64> out;
  std::size_t k = 0;
  const auto put = [&](int x1, int y1, int x2, int y2) {
    if (k == out.size()) {
      platform::canvas_lines(c, out.data(), static_cast<int>(k / 2));
      k = 0;
    }
    out[k++] = {x1, y1};
    out[k++] = {x2, y2};
  };
  const bool plain = !solid();
  const long long height = state().targetHeight;  // DeviceRow's, read once
  for (int i = 0; i < n; ++i) {
    const DevicePoint& from = ends[2 * i];
    const DevicePoint& to = ends[2 * i + 1];
    solid_aware_line(from.x, row_in(height, from.y), to.x, row_in(height, to.y), plain, put);
  }
  if (k > 0) platform::canvas_lines(c, out.data(), static_cast<int>(k / 2));
}

ImageFileRectangle image_file_rectangle(int rotation, int left, int top, int width, int height) {
  switch (rotation) {
    case 90: return {0, 0, height - 1, width - 1, left, top + height - 1};
    case 180: return {0, 0, width - 1, height - 1, left + width - 1, top + height - 1};
    case 270: return {0, 0, height - 1, width - 1, left + width - 1, top};
    default: return {left, top, left + width - 1, top + height - 1, 0, 0};
  }
}

void DashPatternScale() {
  for (int type = 1; type <= 7; ++type) {
    driver().dashLengths[static_cast<std::size_t>(type)] = scaled_dashes(type, driver().penWidth);
  }
  driver().penDirty = true;
}

std::vector<int> dash_lengths(int line_type, int pen_width) {
  if (line_type < 1 || line_type > 7) return {};
  const DashPattern d = scaled_dashes(line_type, pen_width);
  return std::vector<int>(d.lengths.begin(), d.lengths.begin() + d.count);
}

std::vector<int> current_dash_lengths(int line_type) {
  std::vector<int> out;
  if (line_type < 1 || line_type > 7) return out;
  const DashPattern& d = driver().dashLengths[static_cast<std::size_t>(line_type)];
  out.assign(d.lengths.begin(), d.lengths.begin() + d.count);
  return out;
}

int FillModeQuery() {
  const GraphicsState& g = state();
  if (g.fillStyle != 3) return 4;
  const bool differ = g.colourModel == 1
                          ? g.previousColour.colourNumber != g.currentColour.colourNumber
                          : g.previousColour.rgb != g.currentColour.rgb;
  return differ ? 3 : 4;
}

int DeviceRow(int y) { return row_in(state().targetHeight, y); }

LineEnd solid_line_end(int x1, int y1, int x2, int y2, int pen_width) {
  const int sx = x2 > x1 ? 1 : -1;
  const int sy = y2 > y1 ? 1 : -1;
  const long long dx = std::llabs(static_cast<long long>(x2) - x1);
  const long long dy = std::llabs(static_cast<long long>(y2) - y1);
  LineEnd end{x2, y2, false};
  if (x1 == x2) {
    end.y = saturate(static_cast<long long>(y2) + sy);
  } else if (y1 == y2) {
    end.x = saturate(static_cast<long long>(x2) + sx);
  } else if (dx == dy) {
    end.x = saturate(static_cast<long long>(x2) + sx);
    end.y = saturate(static_cast<long long>(y2) + sy);
  } else {
    end.add_pixel = pen_width <= 1;
  }
  return end;
}

ClipQuery screen_driver_clip() {
  ClipQuery q;
  q.active = driver().clipActive;
  if (q.active) {
    q.x1 = driver().clipRect.x;
    q.y1 = driver().clipRect.y;
    q.x2 = driver().clipRect.x + driver().clipRect.width - 1;
    q.y2 = driver().clipRect.y + driver().clipRect.height - 1;
  }
  return q;
}

void screen_driver_reset() {
  driver() = DriverState{};
  DashPatternScale();
}

}  // namespace graphics
