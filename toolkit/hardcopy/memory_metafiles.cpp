// Enhanced memory metafiles: recordings of the screen-side drawing operations, closed into EMF
// bytes, played onto canvases and recordings, saved, loaded; metafile files played into the
// targets.

#include "hardcopy/memory_metafiles.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "graphics/clipboard.h"
#include "graphics/colours.h"
#include "graphics/drawables.h"
#include "graphics/driver.h"
#include "graphics/hatch.h"
#include "graphics/screen_driver.h"
#include "graphics/state.h"
#include "hardcopy/metafile.h"
#include "hardcopy/metafile_writer.h"
#include "hardcopy/printer.h"
#include "platform/canvas_bitmap.h"
#include "platform/clipboard.h"
#include "platform/printer.h"
#include "platform/window_system.h"
#include "services/file_io.h"
#include "services/statuses.h"
#include "state.h"

namespace hardcopy {
namespace memory_metafile_detail {
namespace {

namespace st = services::status;

// A recording and what its drawing objects are now: a pen or brush is written only when it
// changes.
struct Recording {
  std::unique_ptr<MetafileWriter> writer;
  int ppi = 96;  // the reference device's pixels per inch, which the recording is drawn in
  int made_style = -1, made_width = -1, made_colour = -1;
  int brush = -2;
};

// The pen and colours the screen-side operations set; they belong to the target, not to a
// recording.
struct RecorderState {
  int colour = 0, previous = 0xffffff, saved_colour = 0, saved_previous = 0;
  int pen_style = 0, pen_width = 1;
  int ascent = 0;
  float measured_height = 0.0f;
  MetafileFont font;
  bool font_valid = false;
};

struct Tables {
  std::vector<std::unique_ptr<Recording>> recordings;
  RecorderState recorder;
  // The last resource found: its type (none: not found) and number.
  bool found = false;
  platform::ResourceType found_type = platform::ResourceType::metafile;
  int found_number = 0;
};

Tables& tables() {
  static Tables t;
  return t;
}

graphics::MetafileEntry* entry(int slot) {
  graphics::MetafileTableRecord& table = graphics::metafile_table();
  if (slot < 0 || slot >= table.metafileCount || static_cast<std::size_t>(slot) >= table.entries.size()) return nullptr;
  return &table.entries[static_cast<std::size_t>(slot)];
}

Recording* recording(int slot) {
  std::vector<std::unique_ptr<Recording>>& r = tables().recordings;
  if (slot < 0 || static_cast<std::size_t>(slot) >= r.size() || !r[static_cast<std::size_t>(slot)] ||
      !r[static_cast<std::size_t>(slot)]->writer) {
    return nullptr;
  }
  return r[static_cast<std::size_t>(slot)].get();
}

// Ends the slot's recording: its bytes become the entry's metafile. A recording that is the
// current target stops taking the drawing steps.
void close(int slot) {
  graphics::MetafileEntry* e = entry(slot);
  Recording* r = recording(slot);
  if (r == nullptr) return;
  std::vector<std::uint8_t> bytes = r->writer->finish();
  tables().recordings[static_cast<std::size_t>(slot)].reset();
  if (e == nullptr || e->kind != 3) return;
  e->buffer = std::move(bytes);
  e->bufferUsed = e->bufferCapacity = static_cast<int>(e->buffer.size());
  e->open = 0;
  graphics::GraphicsState& g = graphics::state();
  if (g.targetKind == graphics::kTargetMetafile && g.targetNumber == slot + 1) g.metafileRecording = 0;
}

// The closed metafile of a kind-3 slot (its recording ends first); empty when there is none.
std::span<const std::uint8_t> closed_bytes(int slot) {
  close(slot);
  const graphics::MetafileEntry* e = entry(slot);
  if (e == nullptr || e->kind != 3 || e->open != 0) return {};
  return std::span<const std::uint8_t>(e->buffer.data(), std::min(e->buffer.size(), static_cast<std::size_t>(std::max(e->bufferUsed, 0))));
}

// The entry made a closed metafile of the bytes, its sizes from the picture's frame.
void entry_take(graphics::MetafileEntry& e, std::vector<std::uint8_t> bytes) {
  const int ppi = graphics::state().pixelsPerInch > 0 ? graphics::state().pixelsPerInch : 96;
  int w = 0, h = 0;
  (void)MetafilePictureSize(bytes, ppi, w, h);
  e = graphics::MetafileEntry{};
  e.kind = 3;
  e.surfaceWidth = w;
  e.surfaceHeight = h;
  e.width = static_cast<int>((static_cast<long long>(w) * 72 + ppi / 2) / ppi);
  e.height = static_cast<int>((static_cast<long long>(h) * 72 + ppi / 2) / ppi);
  e.bufferUsed = e.bufferCapacity = static_cast<int>(bytes.size());
  e.buffer = std::move(bytes);
}

// ---- the bitmap playback sink --------------------------------------------------------------

int saturate(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::clamp(std::round(v), -1073741824.0, 1073741823.0));
}

// The shaded triangles' pixels straight onto the canvas.
class CanvasShading final : public graphics::ShadedFillSink {
 public:
  explicit CanvasShading(platform::Canvas c) : c_(c) {}
  void pixel(int x, int y, int colour) override { platform::canvas_set_pixel(c_, x, y, colour & 0xffffff); }

 private:
  platform::Canvas c_;
};

// Draws what a metafile plays onto a canvas, its view mapped onto a rectangle.
class CanvasSink final : public MetafileSink {
 public:
  CanvasSink(platform::Canvas c, const platform::Rect& into, const platform::Rect& clip, const MetafileInfo& info)
      : c_(c), into_(into), clip_(clip), info_(info) {
    platform::canvas_set_brush(c_, -1);
    platform::canvas_set_pen(c_, platform::PenSpec{});
    platform::canvas_set_raster_op(c_, 0);
    clip_reset();
  }
  ~CanvasSink() override {
    platform::canvas_clear_clip(c_);
    platform::canvas_set_brush(c_, -1);
  }
  CanvasSink(const CanvasSink&) = delete;
  CanvasSink& operator=(const CanvasSink&) = delete;

  void pen(int style, int width, int colour) override {
    platform::PenSpec pen;
    pen.colour = colour & 0xffffff;
    pen.width = std::max(1, saturate(width * scale()));
    pen.none = style == 5;
    switch (style) {
      case 1: pen.dashes = {18, 6}; break;
      case 2: pen.dashes = {3, 3}; break;
      case 3: pen.dashes = {9, 6, 3, 6}; break;
      case 4: pen.dashes = {9, 3, 3, 3, 3, 3}; break;
      default: break;
    }
    pen_none_ = pen.none;
    platform::canvas_set_pen(c_, pen);
  }
  void pen_extended(const MetafilePen& p) override {
    pen(p.style == 7 ? 0 : p.style, p.width, p.colour);
    if (!p.geometric || p.style == 5) return;
    platform::PenSpec spec;
    spec.colour = p.colour & 0xffffff;
    spec.width = std::max(1, saturate(p.width * scale()));
    // The record's caps are round, square, flat and its joins round, bevel, miter.
    spec.cap = p.cap == 0 ? 1 : p.cap == 1 ? 2 : 0;
    spec.join = p.join == 0 ? 1 : p.join == 1 ? 2 : 0;
    if (p.style == 7) {
      for (const int v : p.dashes) spec.dashes.push_back(std::max(1.0, v * scale()));
      if (spec.dashes.size() % 2 != 0) spec.dashes.push_back(spec.dashes.back());
    }
    platform::canvas_set_pen(c_, spec);
  }
  void gradient(std::span<const MetafileVertex> vertices, std::span<const int> triangles) override {
    graphics::ShadedPolygon shape;
    for (const MetafileVertex& v : vertices) {
      shape.x.push_back(x(v.x));
      shape.y.push_back(y(v.y));
      shape.colour.push_back(v.colour & 0xffffff);
    }
    const platform::Point size = platform::canvas_size(c_);
    platform::Rect box{0, 0, size.x, size.y};
    if (clip_.width > 0 && clip_.height > 0) box = meet(box, clip_);
    CanvasShading out(c_);
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
      const int triangle[3] = {triangles[t] + 1, triangles[t + 1] + 1, triangles[t + 2] + 1};
      graphics::ShadedTriangleScan(shape, triangle, box.x, box.y, box.x + box.width - 1, box.y + box.height - 1, out);
    }
  }
  void brush(int colour) override {
    brush_ = colour;
    platform::canvas_set_brush(c_, colour < 0 ? -1 : colour & 0xffffff);
  }
  void font(const MetafileFont& f) override {
    font_ = platform::TextFont{};
    font_.family = 0;
    font_.face = f.face;
    font_.height = std::clamp(saturate(std::abs(f.height) * sy()), 1, platform::kTextPixelsMax);
    font_.width = f.width > 0 ? std::clamp(saturate(f.width * sx()), 1, platform::kTextPixelsMax) : 0;
    font_.bold = f.weight >= 600;
    font_.italic = f.italic;
    font_.underline = f.underline;
    angle_ = f.escapement / 10.0;
  }
  void line(MetafilePoint a, MetafilePoint b) override { platform::canvas_line(c_, x(a.x), y(a.y), x(b.x), y(b.y)); }
  void polyline(std::span<const MetafilePoint> points) override {
    const std::vector<platform::Point> pts = mapped(points);
    platform::canvas_polyline(c_, pts.data(), static_cast<int>(pts.size()));
  }
  void polygon(std::span<const MetafilePoint> points) override {
    const std::vector<platform::Point> pts = mapped(points);
    platform::canvas_polygon(c_, pts.data(), static_cast<int>(pts.size()));
  }
  void rectangle(int left, int top, int right, int bottom) override {
    // The right and bottom edges lie outside, as the formats draw rectangles.
    const int l = x(left), t = y(top), r = x(right), b = y(bottom);
    if (r <= l || b <= t) return;
    if (brush_ >= 0) platform::canvas_rect(c_, platform::Rect{l, t, r - l, b - t});
    if (!pen_none_) {
      const platform::Point edge[5] = {{l, t}, {r - 1, t}, {r - 1, b - 1}, {l, b - 1}, {l, t}};
      platform::canvas_polyline(c_, edge, 5);
    }
  }
  void ellipse(int left, int top, int right, int bottom) override {
    const int l = x(left), t = y(top), r = x(right), b = y(bottom);
    if (r <= l || b <= t) return;
    platform::canvas_ellipse(c_, platform::Rect{l, t, r - l, b - t}, brush_ >= 0);
  }
  void pixel(MetafilePoint p, int colour) override {
    const int px = x(p.x), py = y(p.y);
    if (clip_.width > 0 && (px < clip_.x || py < clip_.y || px >= clip_.x + clip_.width || py >= clip_.y + clip_.height)) return;
    platform::canvas_set_pixel(c_, px, py, colour & 0xffffff);
  }
  void text(MetafilePoint at, std::string_view bytes, int align, int colour, int background) override {
    platform::canvas_text(c_, font_, x(at.x), y(at.y), angle_, bytes, align, colour & 0xffffff,
                          background < 0 ? -1 : background & 0xffffff);
  }
  void image(int left, int top, int width, int height, int source_width, int source_height,
             std::span<const std::int32_t> rgb) override {
    const int l = x(left), t = y(top), r = x(left + width), b = y(top + height);
    if (r <= l || b <= t) return;
    const platform::Canvas src = platform::canvas_create(source_width, source_height, 0xffffff);
    if (src == platform::Canvas::none) return;
    for (int row = 0; row < source_height; ++row) {
      platform::canvas_put_row(src, 0, row, reinterpret_cast<const int*>(rgb.data()) + static_cast<std::size_t>(row) * static_cast<std::size_t>(source_width),
                               source_width);
    }
    platform::canvas_blit(c_, platform::Rect{l, t, r - l, b - t}, src, platform::Rect{0, 0, source_width, source_height}, false);
    platform::canvas_destroy(src);
  }
  void clip(int left, int top, int right, int bottom) override {
    platform::Rect r{x(left), y(top), x(right) - x(left), y(bottom) - y(top)};
    if (clip_.width > 0) r = meet(r, clip_);
    // An empty meeting clips everything away: a clip off the image.
    platform::canvas_set_clip(c_, r.width > 0 && r.height > 0 ? r : platform::Rect{-2, -2, 1, 1});
  }

 private:
  static platform::Rect meet(const platform::Rect& a, const platform::Rect& b) {
    const int l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    const int r = std::min(a.x + a.width, b.x + b.width), bt = std::min(a.y + a.height, b.y + b.height);
    return platform::Rect{l, t, std::max(0, r - l), std::max(0, bt - t)};
  }
  void clip_reset() {
    if (clip_.width > 0 && clip_.height > 0) platform::canvas_set_clip(c_, clip_);
    else platform::canvas_clear_clip(c_);
  }
  double sx() const { return info_.view_width > 0 ? static_cast<double>(into_.width) / info_.view_width : 1.0; }
  double sy() const { return info_.view_height > 0 ? static_cast<double>(into_.height) / info_.view_height : 1.0; }
  double scale() const { return (sx() + sy()) / 2.0; }
  int x(int lx) const { return saturate(into_.x + (static_cast<double>(lx) - info_.view_left) * sx()); }
  int y(int ly) const { return saturate(into_.y + (static_cast<double>(ly) - info_.view_top) * sy()); }
  std::vector<platform::Point> mapped(std::span<const MetafilePoint> points) const {
    std::vector<platform::Point> out;
    out.reserve(points.size());
    for (const MetafilePoint& p : points) out.push_back(platform::Point{x(p.x), y(p.y)});
    return out;
  }

  platform::Canvas c_;
  platform::Rect into_, clip_;
  const MetafileInfo& info_;
  platform::TextFont font_;
  double angle_ = 0.0;
  int brush_ = -1;
  bool pen_none_ = false;
};

// Hands what a metafile plays to a recording, its view mapped onto a rectangle of the
// recording's units.
class WriterSink final : public MetafileSink {
 public:
  WriterSink(MetafileWriter& w, const platform::Rect& into, const MetafileInfo& info) : w_(w), into_(into), info_(info) {}
  void pen(int style, int width, int colour) override { w_.pen(style, std::max(0, saturate(width * sx())), colour); }
  void pen_extended(const MetafilePen& p) override {
    MetafilePen q = p;
    q.width = std::max(0, saturate(p.width * sx()));
    for (int& v : q.dashes) v = std::max(1, saturate(v * sx()));
    w_.pen_extended(q);
  }
  void gradient(std::span<const MetafileVertex> vertices, std::span<const int> triangles) override {
    std::vector<MetafileVertex> v(vertices.begin(), vertices.end());
    for (MetafileVertex& q : v) {
      const MetafilePoint m = map({q.x, q.y});
      q.x = m.x;
      q.y = m.y;
    }
    w_.gradient(v, triangles);
  }
  void brush(int colour) override { w_.brush(colour); }
  void font(const MetafileFont& f) override {
    MetafileFont g = f;
    g.height = std::max(1, saturate(std::abs(f.height) * sy()));
    g.width = saturate(f.width * sx());
    w_.font(g);
  }
  void line(MetafilePoint a, MetafilePoint b) override { w_.line(map(a), map(b)); }
  void polyline(std::span<const MetafilePoint> points) override { w_.polyline(mapped(points)); }
  void polygon(std::span<const MetafilePoint> points) override { w_.polygon(mapped(points)); }
  void rectangle(int left, int top, int right, int bottom) override {
    const MetafilePoint a = map({left, top}), b = map({right, bottom});
    w_.rectangle(a.x, a.y, b.x, b.y);
  }
  void ellipse(int left, int top, int right, int bottom) override {
    const MetafilePoint a = map({left, top}), b = map({right, bottom});
    w_.ellipse(a.x, a.y, b.x, b.y);
  }
  void pixel(MetafilePoint p, int colour) override { w_.pixel(map(p), colour); }
  void text(MetafilePoint at, std::string_view bytes, int align, int colour, int background) override {
    w_.text(map(at), bytes, align, colour, background);
  }
  void clip(int left, int top, int right, int bottom) override {
    const MetafilePoint a = map({left, top}), b = map({right, bottom});
    w_.clip(a.x, a.y, b.x, b.y);
  }
  void image(int left, int top, int width, int height, int source_width, int source_height,
             std::span<const std::int32_t> rgb) override {
    const MetafilePoint a = map({left, top}), b = map({left + width, top + height});
    w_.image(a.x, a.y, b.x - a.x, b.y - a.y, source_width, source_height, rgb);
  }

 private:
  double sx() const { return info_.view_width > 0 ? static_cast<double>(into_.width) / info_.view_width : 1.0; }
  double sy() const { return info_.view_height > 0 ? static_cast<double>(into_.height) / info_.view_height : 1.0; }
  MetafilePoint map(MetafilePoint p) const {
    return {MetafileCoordinate(into_.x + (static_cast<double>(p.x) - info_.view_left) * sx(), w_.kind()),
            MetafileCoordinate(into_.y + (static_cast<double>(p.y) - info_.view_top) * sy(), w_.kind())};
  }
  std::vector<MetafilePoint> mapped(std::span<const MetafilePoint> points) const {
    std::vector<MetafilePoint> out;
    out.reserve(points.size());
    for (const MetafilePoint& p : points) out.push_back(map(p));
    return out;
  }

  MetafileWriter& w_;
  platform::Rect into_;
  const MetafileInfo& info_;
};

// A sink that draws nothing: a metafile walked to check it.
class NullSink final : public MetafileSink {
 public:
  void pen(int, int, int) override {}
  void brush(int) override {}
  void font(const MetafileFont&) override {}
  void line(MetafilePoint, MetafilePoint) override {}
  void polyline(std::span<const MetafilePoint>) override {}
  void polygon(std::span<const MetafilePoint>) override {}
  void rectangle(int, int, int, int) override {}
  void ellipse(int, int, int, int) override {}
  void pixel(MetafilePoint, int) override {}
  void text(MetafilePoint, std::string_view, int, int, int) override {}
  void clip(int, int, int, int) override {}
};

// Plays the bytes into a rectangle (pixels, rows down) of the current target: its canvas, or
// the recording of a kind-3 target. The target's clip applies.
int play_into_target(std::span<const std::uint8_t> bytes, int x1, int y1, int x2, int y2) {
  const graphics::GraphicsState& g = graphics::state();
  const platform::Rect into{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1};
  if (g.targetKind == graphics::kTargetMetafile && g.metafileRecording == graphics::kRecordingEmf) {
    Recording* r = recording(g.targetNumber - 1);
    if (r == nullptr) return 2;
    MetafileInfo info;
    WriterSink sink(*r->writer, into, info);
    r->made_colour = r->made_style = r->made_width = -1;
    r->brush = -2;
    return hardcopy::MetafilePlay(bytes, sink, &info);
  }
  const graphics::DriverParameters& p = graphics::driver_parameters();
  const platform::Rect clip{p.clipX1, graphics::DeviceRow(p.clipY2), p.clipX2 - p.clipX1 + 1,
                            graphics::DeviceRow(p.clipY1) - graphics::DeviceRow(p.clipY2) + 1};
  const int status = MetafileCanvasPlay(bytes, graphics::device_target().canvas, into, clip);
  // The player left its own pen, brush and clip on the target's canvas: the screen driver
  // gives it its own again before it next draws.
  graphics::DashPatternScale();
  return status;
}

std::string file_name(std::string_view name) { return std::string(name.substr(0, name.find_last_not_of(' ') + 1)); }

// A whole file read: status 0, 1 (not opened), 2 (read failed), with the system code.
bool file_read(const std::string& name, std::vector<std::uint8_t>& bytes, int limit, int& status, int& detail) {
  int handle = -1, code = 0;
  services::FileHandleOpen(services::kFileRead, handle, code, name.c_str());
  if (handle < 0 || code != 0) {
    status = 1;
    detail = code;
    return false;
  }
  int size = 0, end_code = 0;
  services::FileHandleSeek(handle, size, services::kSeekEnd, end_code);
  int start = 0;
  services::FileHandleSeek(handle, start, services::kSeekStart, end_code);
  const int wanted = limit >= 0 ? limit : size;
  bytes.assign(static_cast<std::size_t>(std::max(0, std::min(wanted, std::max(size, 0)))), 0);
  int got = 0;
  if (!bytes.empty()) services::FileHandleRead(handle, bytes.data(), static_cast<int>(bytes.size()), got, code);
  services::FileHandleClose(handle);
  if (code != 0 || got < wanted || wanted < 0) {
    status = 2;
    detail = code;
    return false;
  }
  status = 0;
  detail = 0;
  return true;
}

// ---- the kind-3 recorder -------------------------------------------------------------------

int row(int y) { return graphics::DeviceRow(y); }
int row_f(float y) { return row(saturate(y)); }

void pen_realise(Recording& r) {
  const RecorderState& s = tables().recorder;
  if (r.made_style == s.pen_style && r.made_width == s.pen_width && r.made_colour == s.colour) return;
  r.made_style = s.pen_style;
  r.made_width = s.pen_width;
  r.made_colour = s.colour;
  r.writer->pen(s.pen_style, s.pen_width, s.colour);
}

void pen_none(Recording& r) {
  if (r.made_style == 5) return;
  r.made_style = 5;
  r.made_colour = -1;
  r.writer->pen(5, 0, 0);
}

void brush(Recording& r, int colour) {
  if (r.brush == colour) return;
  r.brush = colour;
  r.writer->brush(colour);
}

std::vector<MetafilePoint> buffer_points(int n) {
  const graphics::PolygonPoints& pts = graphics::polygon_points();
  std::vector<MetafilePoint> out;
  const int m = std::clamp(n, 0, static_cast<int>(std::min(pts.pointX.size(), pts.pointY.size())));
  for (int i = 0; i < m; ++i) out.push_back({saturate(pts.pointX[static_cast<std::size_t>(i)]), row_f(pts.pointY[static_cast<std::size_t>(i)])});
  return out;
}

// The font the screen driver makes for the text state, in the recording's pixels.
void font_select() {
  RecorderState& s = tables().recorder;
  const graphics::GraphicsState& g = graphics::state();
  const graphics::TextState& t = graphics::text_state();
  double w = t.characterWidth * g.rotatedViewWidth;
  double h = t.characterHeight * g.rotatedViewHeight;
  int style = t.textStyle & 7;
  if (t.spacingMode == 1 || t.spacingMode == 2) {
    w *= (t.spacingMode == 1 ? 0.607 : 0.725) * (t.windowsFamily == 4 ? 1.22 : 1.0);
    h *= 0.821;
    if (t.spacingMode == 1) style &= ~4;
  }
  const auto pixels = [](double v) { return std::isfinite(v) ? std::clamp(saturate(v), 1, platform::kTextPixelsMax) : 1; };
  platform::TextFont font;
  font.family = t.windowsFamily;
  font.face = t.windowsFamily == 0 ? std::string(t.faceName.trimmed()) : std::string();
  font.height = pixels(h);
  font.width = pixels(w);
  const platform::TextFontCell cell = platform::text_font_cell(font);
  s.ascent = cell.ascent;
  s.measured_height = static_cast<float>(cell.height);
  MetafileFont f;
  f.height = cell.height;
  f.width = std::max(1, cell.sample_width / 54);
  f.escapement = static_cast<int>(std::trunc(t.deviceTextAngle)) * 10;
  f.weight = (style & 1) != 0 ? 700 : 400;
  f.italic = (style & 2) != 0;
  f.underline = (style & 4) != 0;
  f.charset = t.windowsFamily == 4 ? 2 : t.characterSet;
  f.face = cell.face;
  s.font = f;
  s.font_valid = true;
}

void text(Recording& r) {
  const RecorderState& s = tables().recorder;
  graphics::DriverParameters& p = graphics::driver_parameters();
  const graphics::TextState& t = graphics::text_state();
  if (!s.font_valid) return;
  const int n = std::clamp(p.ix[1], 0, static_cast<int>(p.text.size()));
  const std::string_view bytes = p.text.view().substr(0, static_cast<std::size_t>(n));
  // Reference points lie on the characters' vertical centre: to the baseline.
  const float shift = static_cast<float>(s.ascent) - 0.5f * s.measured_height;
  const float sx = p.x[1] + shift * t.sinDeviceAngleTall, sy = p.y[1] - shift * t.cosDeviceTextAngle;
  const float ex = p.x[4] + shift * t.sinDeviceAngleTall, ey = p.y[4] - shift * t.cosDeviceTextAngle;
  const int align = t.spacingMode == 1 ? 0 : std::clamp(t.justification, 0, 2);
  float x = sx, y = sy;
  if (align == 1) {
    x = (sx + ex) / 2.0f;
    y = (sy + ey) / 2.0f;
  } else if (align == 2) {
    x = ex;
    y = ey;
  }
  const int background = (t.textStyle & 8) != 0 && t.spacingMode != 1 ? s.previous : -1;
  r.writer->font(s.font);
  r.writer->text({saturate(x), row_f(y)}, bytes, align, s.colour, background);
}

void recorder(int& operation) {
  RecorderState& s = tables().recorder;
  graphics::DriverParameters& p = graphics::driver_parameters();
  const graphics::GraphicsState& g = graphics::state();
  // The device description and the text measures are the screen's.
  if (operation == graphics::op::initialise || operation == graphics::op::measure_text) {
    graphics::ScreenDriver(operation);
    return;
  }
  if (operation == graphics::op::read_pixel) {
    p.ix[1] = -1;
    return;
  }
  Recording* r = g.targetKind == graphics::kTargetMetafile ? recording(g.targetNumber - 1) : nullptr;
  if (r == nullptr) return;
  const auto ellipse = [&] {
    r->writer->ellipse(saturate(p.x[1] - p.x[2]), row_f(p.y[1] + p.y[2]), saturate(p.x[1] + p.x[2]) + 1, row_f(p.y[1] - p.y[2]) + 1);
  };
  switch (operation) {
    case graphics::op::line: {
      std::vector<MetafilePoint> pts = {{p.ix[1], row(p.iy[1])}, {p.ix[2], row(p.iy[2])}};
      if (s.pen_style == 0) MetafileSolidEnd(pts);
      pen_realise(*r);
      r->writer->line(pts[0], pts[1]);
      break;
    }
    case graphics::op::set_colour:
    case graphics::op::realise_palette:
      s.colour = g.currentColour.rgb & 0xffffff;
      s.previous = g.previousColour.rgb & 0xffffff;
      break;
    case graphics::op::ellipse_outline:
      if (p.x[5] != 0.0f) {
        p.value = 2;
        break;
      }
      pen_realise(*r);
      brush(*r, -1);
      ellipse();
      break;
    case graphics::op::ellipse_filled: {
      const int style = s.pen_style, width = s.pen_width;
      s.pen_style = 0;
      s.pen_width = 1;
      pen_realise(*r);
      s.pen_style = style;
      s.pen_width = width;
      brush(*r, s.colour);
      ellipse();
      break;
    }
    case graphics::op::quadrilateral_filled:
    case graphics::op::triangle_filled: {
      std::vector<MetafilePoint> pts;
      for (int i = 1; i <= (operation == graphics::op::quadrilateral_filled ? 4 : 3); ++i) pts.push_back({p.ix[i], row(p.iy[i])});
      pen_none(*r);
      brush(*r, s.colour);
      r->writer->polygon(pts);
      break;
    }
    case graphics::op::polygon_filled: {
      const std::vector<MetafilePoint> pts = buffer_points(p.count);
      if (pts.size() < 2) break;
      pen_none(*r);
      brush(*r, s.colour);
      r->writer->polygon(pts);
      break;
    }
    case graphics::op::rectangle_filled:
      // Both corner pixels belong to the rectangle.
      pen_none(*r);
      brush(*r, s.colour);
      r->writer->rectangle(std::min(p.ix[1], p.ix[2]), std::min(row(p.iy[2]), row(p.iy[1])), std::max(p.ix[1], p.ix[2]) + 1,
                           std::max(row(p.iy[2]), row(p.iy[1])) + 1);
      break;
    case graphics::op::arc_filled: {
      std::vector<MetafilePoint> pts;
      for (const auto& [px, py] : metafile_arc_points()) pts.push_back({saturate(px), row_f(py)});
      pen_none(*r);
      brush(*r, s.colour);
      r->writer->polygon(pts);
      break;
    }
    case graphics::op::arc_outline: {
      if (p.x[5] != 0.0f || p.x[6] != 1.0f) {
        p.value = 2;
        break;
      }
      std::vector<MetafilePoint> pts;
      for (const auto& [px, py] : metafile_arc_points()) pts.push_back({saturate(px), row_f(py)});
      if (p.count == 1 && pts.size() > 1) pts.push_back(pts.front());  // the pie's edges
      else if (p.count == 0 && !pts.empty()) pts.erase(pts.begin());
      pen_realise(*r);
      r->writer->polyline(pts);
      break;
    }
    case graphics::op::erase_target:
      pen_none(*r);
      brush(*r, graphics::DeviceFormRgb(p.value));
      r->writer->rectangle(0, 0, g.targetWidth + 2, g.targetHeight + 2);
      break;
    case graphics::op::start_output:
      s.font_valid = false;
      break;
    case graphics::op::select_font:
    case graphics::op::text_angle:
      // The screen driver keeps the text state's measures; the recording the same font.
      graphics::ScreenDriver(operation);
      font_select();
      break;
    case graphics::op::draw_text: text(*r); break;
    case graphics::op::clip_rectangle:
      r->writer->clip(p.clipX1, row(p.clipY2), p.clipX2 + 1, row(p.clipY1) + 1);
      break;
    case graphics::op::set_pixel: r->writer->pixel({p.ix[1], row(p.iy[1])}, s.colour); break;
    case graphics::op::line_type: s.pen_style = MetafilePenStyle(std::clamp(g.lineType, 0, 9)); break;
    case graphics::op::pen_width: {
      // The metafile pen width is in tenths of a point, drawn in the reference device's pixels.
      s.pen_width = std::max(1, static_cast<int>(static_cast<long long>(g.penWidthMetafile) * r->ppi / 720));
      break;
    }
    case graphics::op::polyline: {
      std::vector<MetafilePoint> pts = buffer_points(p.count);
      if (pts.size() < 2) break;
      if (s.pen_style == 0) MetafileSolidEnd(pts);
      pen_realise(*r);
      r->writer->polyline(pts);
      break;
    }
    case graphics::op::draw_image_file: {
      // The image file turned by the plot rotation and stretched over the clip rectangle, as
      // the screen draws it.
      int status = 0, detail = 0;
      ImagePicture picture;
      ImageFileRead(p.ix[1], g.imageFileName.trimmed(), picture, status, detail);
      if (status == 0) {
        const ImagePicture turned = image_rotated(picture, g.rotation);
        const int top = row(p.clipY2);
        r->writer->image(p.clipX1, top, p.clipX2 - p.clipX1 + 1, row(p.clipY1) - top + 1, turned.width, turned.height, turned.pixels);
      }
      p.value = status;
      p.count = detail;
      break;
    }
    case graphics::op::shaded_polygon: {
      // As the file driver records it: the triangles as gradients, in the recording's pixels.
      const graphics::PolygonPoints& pts = graphics::polygon_points();
      const std::size_t n = static_cast<std::size_t>(std::max(pts.shadedPointCount, 0));
      if (n < 3 || pts.pointX.size() < n || pts.pointY.size() < n || pts.pointColour.size() < n) break;
      graphics::ShadedPolygon shape;
      for (std::size_t i = 0; i < n; ++i) {
        shape.x.push_back(saturate(pts.pointX[i]));
        shape.y.push_back(row_f(pts.pointY[i]));
        shape.colour.push_back(pts.pointColour[i]);
      }
      MetafileShadedRecord(*r->writer, shape, 2, p.clipX1, row(p.clipY2), p.clipX2, row(p.clipY1));
      break;
    }
    case graphics::op::prepare_fill: {
      if ((p.shapeKind == 1 && p.x[5] != 0.0f) || (p.shapeKind == 5 && (p.x[5] != 0.0f || p.x[6] != 1.0f))) p.fillRoute = 3;
      s.saved_colour = s.colour;
      s.saved_previous = s.previous;
      if (std::abs(g.fillStyle) == 3) {
        int mixed = 0;
        for (int shift = 0; shift <= 16; shift += 8) mixed |= ((((s.colour >> shift) & 0xff) + ((s.previous >> shift) & 0xff)) / 2) << shift;
        s.colour = mixed;
      }
      break;
    }
    case graphics::op::end_fill:
      s.colour = s.saved_colour;
      s.previous = s.saved_previous;
      break;
    default: break;
  }
}

bool picture(int kind, int number, int width, int height, platform::Picture& out) {
  std::span<const std::uint8_t> bytes;
  if (kind == 4) bytes = closed_bytes(number - 1);
  else if (kind == 5) bytes = platform::resource_bytes(platform::ResourceType::metafile, number);
  if (bytes.empty()) return false;
  if (width < 1 || height < 1) {
    const int ppi = graphics::state().pixelsPerInch > 0 ? graphics::state().pixelsPerInch : 96;
    if (!MetafilePictureSize(bytes, ppi, width, height)) return false;
  }
  ImagePicture p;
  if (!MetafilePicture(bytes, width, height, p)) return false;
  out.width = p.width;
  out.height = p.height;
  out.argb.clear();
  out.argb.reserve(p.pixels.size());
  for (const std::int32_t c : p.pixels) {
    const auto v = static_cast<std::uint32_t>(c);
    out.argb.push_back(0xff000000u | ((v & 0xffu) << 16) | (v & 0xff00u) | ((v >> 16) & 0xffu));
  }
  return true;
}

}  // namespace
}  // namespace memory_metafile_detail

namespace mmd = memory_metafile_detail;

int MetafileCanvasPlay(std::span<const std::uint8_t> bytes, platform::Canvas canvas, const platform::Rect& into,
                       const platform::Rect& clip) {
  if (!platform::canvas_live(canvas)) return 2;
  MetafileInfo info;
  int status = 0;
  {
    mmd::CanvasSink sink(canvas, into, clip, info);
    status = hardcopy::MetafilePlay(bytes, sink, &info);
  }
  return status;
}

namespace memory_metafile_detail {
namespace {

// The bytes played onto a canvas of the background colour, read back as a picture.
bool picture_on(std::span<const std::uint8_t> bytes, int width, int height, int background, ImagePicture& picture) {
  // A picture of at most 16 million pixels: the size comes from a file or a field.
  if (width < 1 || height < 1 || static_cast<long long>(width) * height > (1LL << 24)) return false;
  const platform::Canvas c = platform::canvas_create(width, height, background);
  if (c == platform::Canvas::none) return false;
  const int status = MetafileCanvasPlay(bytes, c, platform::Rect{0, 0, width, height});
  picture.width = width;
  picture.height = height;
  picture.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    platform::canvas_get_row(c, 0, y, reinterpret_cast<int*>(picture.pixels.data()) + static_cast<std::size_t>(y) * static_cast<std::size_t>(width), width);
  }
  platform::canvas_destroy(c);
  return status == 0;
}

// The picture with the pixels the metafile leaves untouched as -1 (transparent): played onto
// white and onto black, a pixel that keeps both backgrounds was not drawn.
bool masked_picture(std::span<const std::uint8_t> bytes, int width, int height, ImagePicture& picture) {
  ImagePicture on_black;
  if (!picture_on(bytes, width, height, 0xffffff, picture) || !picture_on(bytes, width, height, 0, on_black)) return false;
  for (std::size_t i = 0; i < picture.pixels.size() && i < on_black.pixels.size(); ++i) {
    if ((picture.pixels[i] & 0xffffff) == 0xffffff && (on_black.pixels[i] & 0xffffff) == 0) picture.pixels[i] = -1;
  }
  return true;
}

}  // namespace
}  // namespace memory_metafile_detail

bool MetafilePicture(std::span<const std::uint8_t> bytes, int width, int height, ImagePicture& picture) {
  return mmd::picture_on(bytes, width, height, 0xffffff, picture);
}

bool MetafilePictureSize(std::span<const std::uint8_t> bytes, int ppi, int& width, int& height) {
  mmd::NullSink sink;
  MetafileInfo info;
  if (hardcopy::MetafilePlay(bytes, sink, &info) != 0) return false;
  const auto pixels = [ppi](long long hundredths) {
    return static_cast<int>(std::clamp((hundredths * ppi + 1270) / 2540, 1LL, 32767LL));
  };
  if (info.frame_width > 0 && info.frame_height > 0) {
    width = pixels(info.frame_width);
    height = pixels(info.frame_height);
  } else {
    width = std::clamp(info.view_width, 1, 32767);
    height = std::clamp(info.view_height, 1, 32767);
  }
  return true;
}

void MetafileTableAlloc(int n, int current) {
  for (int slot = 0; slot < current; ++slot) mmd::close(slot);
  mmd::tables().recordings.clear();
  if (n >= 1) mmd::tables().recordings.resize(static_cast<std::size_t>(n));
}

namespace {

// The reference device's surface: the page of the selection's printer (its stored paper and
// orientation) when the printer is named, else the primary screen; in pixels and millimetres.
struct ReferenceSurface {
  int width = 0, height = 0, width_mm = 0, height_mm = 0;
};

ReferenceSurface reference_surface() {
  ReferenceSurface out;
  const PrinterSelectionState& sel = printer_selection();
  platform::PrinterInfo printer;
  platform::PaperInfo paper;
  if (sel.name_known != 0 && platform::printer_find(sel.name.trimmed(), printer) && printer.dpi > 0 &&
      platform::printer_paper(printer, sel.paper != 0 ? sel.paper : printer.paper, paper)) {
    int across = paper.width_tenth_mm, down = paper.height_tenth_mm;
    if (sel.orientation != 0) std::swap(across, down);
    out.width = static_cast<int>(static_cast<long long>(across) * printer.dpi / 254);
    out.height = static_cast<int>(static_cast<long long>(down) * printer.dpi / 254);
    out.width_mm = across / 10;
    out.height_mm = down / 10;
    return out;
  }
  const platform::ScreenInfo screen = platform::screens().front();
  out.width = screen.geometry.width;
  out.height = screen.geometry.height;
  out.width_mm = screen.width_mm;
  out.height_mm = screen.height_mm;
  return out;
}

}  // namespace

void MetafileCreate(int slot, int width, int height, int& hres, int& vres, int& hsize, int& vsize, int& status) {
  status = mmd::st::kMetafileCreationFailed;
  graphics::MetafileEntry* e = mmd::entry(slot);
  if (e == nullptr || width < 1 || height < 1 || width > 32767 || height > 32767) return;
  // The reference device: the selected printer when it is named, else the screen. The
  // recording is made in its pixels.
  const int ppi = MetafileReferencePpi();
  const int pixels_w = std::max(1, static_cast<int>(static_cast<long long>(width) * ppi / 72));
  const int pixels_h = std::max(1, static_cast<int>(static_cast<long long>(height) * ppi / 72));
  const ReferenceSurface reference = reference_surface();
  hres = reference.width;
  vres = reference.height;
  hsize = reference.width_mm;
  vsize = reference.height_mm;
  if (mmd::recording(slot) != nullptr || e->kind == 3) MetafileDelete(slot);
  std::vector<std::unique_ptr<mmd::Recording>>& r = mmd::tables().recordings;
  if (r.size() <= static_cast<std::size_t>(slot)) r.resize(static_cast<std::size_t>(slot) + 1);
  r[static_cast<std::size_t>(slot)] = std::make_unique<mmd::Recording>();
  r[static_cast<std::size_t>(slot)]->ppi = ppi;
  r[static_cast<std::size_t>(slot)]->writer =
      std::make_unique<MetafileWriter>(kMetafileEmf, pixels_w, pixels_h, width * 2540 / 72, height * 2540 / 72);
  *e = graphics::MetafileEntry{};
  e->kind = 3;
  e->open = 1;
  e->width = width;
  e->height = height;
  e->surfaceWidth = pixels_w;
  e->surfaceHeight = pixels_h;
  status = 0;
}

void MetafileDelete(int slot) {
  mmd::close(slot);
  if (static_cast<std::size_t>(slot) < mmd::tables().recordings.size() && slot >= 0) mmd::tables().recordings[static_cast<std::size_t>(slot)].reset();
  graphics::MetafileEntry* e = mmd::entry(slot);
  if (e != nullptr && e->kind == 3) *e = graphics::MetafileEntry{};
}

void MetafileSelect(int slot, int width, int height, int& status) {
  (void)width;
  (void)height;
  mmd::Recording* r = mmd::recording(slot);
  if (r == nullptr) {
    status = 1;
    return;
  }
  // The pen and brush are written afresh on the target's first drawing.
  r->made_colour = r->made_style = r->made_width = -1;
  r->brush = -2;
  mmd::tables().recorder.font_valid = false;
  status = 0;
}

void MetafilePlay(int slot, int x1, int y1, int x2, int y2) {
  const std::span<const std::uint8_t> bytes = mmd::closed_bytes(slot);
  if (!bytes.empty()) (void)mmd::play_into_target(bytes, x1, y1, x2, y2);
}

void MetafileSave(int slot, int& status, int& detail, std::string_view name) {
  const std::span<const std::uint8_t> bytes = mmd::closed_bytes(slot);
  detail = 0;
  if (bytes.empty()) {
    status = 2;
    return;
  }
  int handle = -1, code = 0;
  services::FileHandleOpen(services::kFileCreate, handle, code, mmd::file_name(name).c_str());
  if (handle < 0 || code != 0) {
    status = 1;
    detail = code;
    return;
  }
  int written = 0;
  services::FileHandleWrite(handle, bytes.data(), static_cast<int>(bytes.size()), written, code);
  services::FileHandleClose(handle);
  status = code == 0 && written == static_cast<int>(bytes.size()) ? 0 : 1;
  detail = status == 0 ? 0 : code != 0 ? code : ENOSPC;
}

void MetafileLoadFile(int slot, int count, int& status, int& detail, std::string_view name) {
  graphics::MetafileEntry* e = mmd::entry(slot);
  if (e != nullptr && e->kind == 3) MetafileDelete(slot);
  std::vector<std::uint8_t> bytes;
  if (!mmd::file_read(mmd::file_name(name), bytes, count, status, detail)) return;
  mmd::NullSink check;
  if (e == nullptr || hardcopy::MetafilePlay(bytes, check) != 0) {
    status = 2;
    detail = 0;
    return;
  }
  mmd::entry_take(*e, std::move(bytes));
}

void MetafileResourceFind(int number, int& count1, int& count2, int& type) {
  mmd::Tables& t = mmd::tables();
  t.found = false;
  type = 0;
  for (const auto& [kind, code] : {std::pair{platform::ResourceType::metafile, 3}, std::pair{platform::ResourceType::cgm_file, 6}}) {
    const std::span<const std::uint8_t> bytes = platform::resource_bytes(kind, number);
    if (bytes.empty()) continue;
    t.found = true;
    t.found_type = kind;
    t.found_number = number;
    count1 = count2 = static_cast<int>(bytes.size());
    type = code;
    return;
  }
}

void MetafileLoadResource(int slot, int& width, int& height) {
  const mmd::Tables& t = mmd::tables();
  graphics::MetafileEntry* e = mmd::entry(slot);
  if (!t.found || t.found_type != platform::ResourceType::metafile || e == nullptr) return;
  const std::span<const std::uint8_t> bytes = platform::resource_bytes(t.found_type, t.found_number);
  mmd::NullSink check;
  MetafileInfo info;
  if (bytes.empty() || hardcopy::MetafilePlay(bytes, check, &info) != 0) return;
  if (e->kind == 3) MetafileDelete(slot);
  mmd::entry_take(*e, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  // The frame (hundredths of a millimetre) in points.
  width = static_cast<int>(static_cast<long long>(info.frame_width) * 72 / 2540);
  height = static_cast<int>(static_cast<long long>(info.frame_height) * 72 / 2540);
}

void MetafileResourceCopy(int count, std::span<std::uint8_t> destination) {
  const mmd::Tables& t = mmd::tables();
  if (!t.found) return;
  const std::span<const std::uint8_t> bytes = platform::resource_bytes(t.found_type, t.found_number);
  const std::size_t n = std::min({static_cast<std::size_t>(std::max(count, 0)), bytes.size(), destination.size()});
  std::copy_n(bytes.begin(), n, destination.begin());
}

void MetafileFilePlay(int kind, int x1, int y1, int x2, int y2, int device, int rotation, int ox, int oy, int& status,
                      std::string_view name) {
  std::vector<std::uint8_t> bytes;
  int detail = 0;
  if (mmd::file_name(name).size() <= 1) {
    const platform::ClipboardContents c = platform::clipboard_contents();
    if (!c.metafile) {
      status = mmd::st::kClipboardTypeMismatch;
      return;
    }
    std::vector<std::uint8_t> raw;
    if (!platform::clipboard_get_data(platform::kClipboardMetafileType, raw) || raw.size() < 12) {
      status = mmd::st::kClipboardTypeMismatch;
      return;
    }
    // The block's header: width, height and the byte count.
    bytes.assign(raw.begin() + 12, raw.end());
  } else if (!mmd::file_read(mmd::file_name(name), bytes, -1, status, detail)) {
    return;
  }
  if (kind == kMetafilePlaceable && (bytes.size() < 4 || bytes[0] != 0xD7 || bytes[1] != 0xCD)) {
    status = 2;
    return;
  }
  mmd::NullSink check;
  if (hardcopy::MetafilePlay(bytes, check) != 0) {
    status = 2;
    return;
  }
  status = 0;
  if (rotation != 90 && rotation != 180 && rotation != 270) rotation = 0;
  if (device == 11) {
    MetafileWriter* w = metafile_driver_writer();
    if (w == nullptr) {
      status = 1;
      return;
    }
    MetafileInfo info;
    mmd::WriterSink sink(*w, platform::Rect{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1}, info);
    (void)hardcopy::MetafilePlay(bytes, sink, &info);
    return;
  }
  if (device == 0 && rotation == 0) {
    if (mmd::play_into_target(bytes, x1, y1, x2, y2) != 0) status = 2;
    return;
  }
  // Turned, or on the printer page: drawn as a picture, which the image drawing places; what
  // the metafile does not draw stays as it was.
  ImagePicture picture;
  if (!mmd::masked_picture(bytes, std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1, picture)) {
    status = 2;
    return;
  }
  ImagePictureDraw(picture, device, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), 1, 4, rotation, ox, oy,
                   status);
}

void MemoryMetafileRecorder(int& operation) { mmd::recorder(operation); }

void memory_metafiles_install() {
  graphics::MetafileSeams& m = graphics::metafile_seams();
  m.select = MetafileSelect;
  m.recorder = MemoryMetafileRecorder;
  m.close = mmd::close;
  m.remove = MetafileDelete;
  m.picture = mmd::picture;
}

void memory_metafiles_reset() { mmd::tables() = mmd::Tables{}; }

}  // namespace hardcopy
