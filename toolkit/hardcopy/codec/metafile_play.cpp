// Windows metafile playback: the record walk of EMF and WMF.

#include "hardcopy/metafile_play.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

namespace hardcopy {
namespace metafile_reading {
namespace {

struct Reader {
  std::span<const std::uint8_t> b;
  [[nodiscard]] bool has(std::size_t at, std::size_t n) const { return at <= b.size() && n <= b.size() - at; }
  [[nodiscard]] int u16(std::size_t at) const { return has(at, 2) ? (b[at] | (b[at + 1] << 8)) : 0; }
  [[nodiscard]] int s16(std::size_t at) const { return static_cast<std::int16_t>(u16(at)); }
  [[nodiscard]] std::uint32_t u32(std::size_t at) const {
    return has(at, 4) ? static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16)) |
                            (static_cast<std::uint32_t>(b[at + 3]) << 24)
                      : 0u;
  }
  [[nodiscard]] int s32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }
};

// One object of the playing table.
struct Object {
  int type = 0;  // 0 free, 1 pen, 2 brush, 3 font, 4 kept (selects nothing), 5 extended pen
  int style = 0, width = 0, colour = 0;
  MetafileFont font;
  MetafilePen ext;
};

// The world transform of an EMF: x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy.
struct Xform {
  double m11 = 1.0, m12 = 0.0, m21 = 0.0, m22 = 1.0, dx = 0.0, dy = 0.0;
};

int whole(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::clamp(std::round(v), -2147483648.0, 2147483647.0));
}

// The points of an elliptic arc about (cx, cy) from start over sweep (radians, counter-clockwise
// on the page, y down), one every two units or so of the longer radius. The points come out of
// the player's budget: once it is spent an arc takes 16 steps, so that a file of arcs (each
// record at least 22 bytes) costs in proportion to its size.
void arc_points(double cx, double cy, double rx, double ry, double start, double sweep, std::vector<std::pair<double, double>>& out,
                std::size_t& budget) {
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(rx) || !std::isfinite(ry) || !std::isfinite(start) ||
      !std::isfinite(sweep)) {
    return;
  }
  const double along = std::fabs(sweep) * std::max(std::fabs(rx), std::fabs(ry)) / 2.0;
  const int wanted = static_cast<int>(std::clamp(along, 0.0, 4096.0)) + 2;
  const int n = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(wanted), std::max<std::size_t>(budget, 16)));
  budget -= std::min(budget, static_cast<std::size_t>(n));
  out.reserve(out.size() + static_cast<std::size_t>(n) + 1);
  for (int k = 0; k <= n; ++k) {
    const double t = start + sweep * k / n;
    out.emplace_back(cx + rx * std::cos(t), cy - ry * std::sin(t));
  }
}

struct Player {
  Player(MetafileSink& s, std::size_t file_bytes, MetafileArcBudget arcs)
      : sink(s),
        arc_budget(arcs.base + arcs.per_byte * file_bytes),
        path_cap(std::min<std::size_t>(arcs.base + arcs.path_per_byte * file_bytes, std::size_t{1} << 22)) {}
  MetafileSink& sink;
  std::size_t arc_budget;
  std::size_t path_cap;
  std::vector<Object> objects;
  MetafilePoint position;
  int text_colour = 0, text_align = 0, background = 0xffffff, background_mode = 1;
  Xform xf;
  // A path being recorded: its figures in transformed units.
  bool in_path = false;
  std::vector<std::vector<MetafilePoint>> figures;
  Object pen_now{1, 0, 1, 0, {}, {}};

  void select(const Object& o) {
    if (o.type == 1 || o.type == 5) pen_now = o;
    if (o.type == 1) sink.pen(o.style, o.width, o.colour);
    else if (o.type == 5) sink.pen_extended(o.ext);
    else if (o.type == 2) sink.brush(o.style == 1 ? -1 : o.colour);
    else if (o.type == 3) sink.font(o.font);
  }
  [[nodiscard]] MetafilePoint tp(double x, double y) const {
    return {whole(xf.m11 * x + xf.m21 * y + xf.dx), whole(xf.m12 * x + xf.m22 * y + xf.dy)};
  }
  [[nodiscard]] MetafilePoint tp(MetafilePoint q) const { return tp(q.x, q.y); }
  // The open figure of the path, begun at the current position when none is open.
  std::vector<MetafilePoint>& figure() {
    if (figures.empty()) figures.push_back({tp(position)});
    return figures.back();
  }
  // A path holds at most 4096 figures and, in proportion to the file, up to 4 million points:
  // a hostile file cannot grow it, nor what filling it costs, without end.
  std::size_t path_points = 0;
  [[nodiscard]] bool path_full() const { return figures.size() > 4096 || path_points > path_cap; }
  // A line from the current position through the points (transformed), or into the path.
  void draw_through(const std::vector<MetafilePoint>& pts) {
    if (in_path) {
      if (path_full()) return;
      std::vector<MetafilePoint>& f = figure();
      f.insert(f.end(), pts.begin(), pts.end());
      path_points += pts.size() + 1;
      return;
    }
    std::vector<MetafilePoint> line;
    line.reserve(pts.size() + 1);
    line.push_back(tp(position));
    line.insert(line.end(), pts.begin(), pts.end());
    sink.polyline(line);
  }
  // The path's figures filled (no outline) or stroked with the pen.
  void path_paint(bool fill, bool stroke) {
    if (fill) {
      sink.pen(5, 0, 0);
      for (const std::vector<MetafilePoint>& f : figures) {
        if (f.size() >= 3) sink.polygon(f);
      }
      select(pen_now);
    }
    if (stroke) {
      for (const std::vector<MetafilePoint>& f : figures) {
        if (f.size() >= 2) sink.polyline(f);
      }
    }
    figures.clear();
    path_points = 0;
  }
  // An arc of the ellipse inscribed in the box (right and bottom outside it), counter-
  // clockwise from the ray through start to the ray through end; kind 0 arc, 1 pie, 2 chord.
  void box_arc(int kind, int left, int top, int right, int bottom, MetafilePoint start, MetafilePoint end, bool transformed) {
    const double cx = (static_cast<double>(left) + right - 1.0) / 2.0, cy = (static_cast<double>(top) + bottom - 1.0) / 2.0;
    const double rx = std::fabs(static_cast<double>(right) - left - 1.0) / 2.0, ry = std::fabs(static_cast<double>(bottom) - top - 1.0) / 2.0;
    if (rx <= 0.0 || ry <= 0.0) return;
    const double a = std::atan2(-(start.y - cy) / ry, (start.x - cx) / rx);
    double sweep = std::atan2(-(end.y - cy) / ry, (end.x - cx) / rx) - a;
    while (sweep <= 0.0) sweep += 2.0 * 3.14159265358979323846;
    std::vector<std::pair<double, double>> curve;
    arc_points(cx, cy, rx, ry, a, sweep, curve, arc_budget);
    std::vector<MetafilePoint> pts;
    pts.reserve(curve.size() + 1);
    if (kind == 1) pts.push_back(transformed ? tp(cx, cy) : MetafilePoint{whole(cx), whole(cy)});
    for (const auto& [x, y] : curve) pts.push_back(transformed ? tp(x, y) : MetafilePoint{whole(x), whole(y)});
    if (kind == 0) sink.polyline(pts);
    else sink.polygon(pts);
  }
  int align() const { return (text_align & 6) == 6 ? 1 : (text_align & 6) == 2 ? 2 : 0; }
  void text(MetafilePoint at, std::string_view s) {
    sink.text(at, s, align(), text_colour, background_mode == 2 ? background : -1);
  }
  // WMF: the lowest free slot; EMF handles name their slot.
  Object& slot_at(std::size_t i) {
    if (i >= objects.size()) objects.resize(i + 1);
    return objects[i];
  }
  std::size_t free_slot() {
    for (std::size_t i = 0; i < objects.size(); ++i) {
      if (objects[i].type == 0) return i;
    }
    objects.emplace_back();
    return objects.size() - 1;
  }
};

// Handles past this are refused: no table grows with a hostile index.
constexpr std::size_t kMaxObjects = 4096;

// A device-independent bitmap of 24 or 32 bits without compression, its header at info and its
// bits at bits, all within [.., end): the picture's rows from the top. False for any other or
// a broken one (the record is skipped).
bool dib_at(const Reader& r, std::size_t info, std::size_t bits, std::size_t end, int& width, int& height,
            std::vector<std::int32_t>& rgb) {
  if (!r.has(info, 40) || info + 40 > end || r.u32(info) < 40) return false;
  width = r.s32(info + 4);
  const int h = r.s32(info + 8);
  const int bpp = r.u16(info + 14);
  if (width < 1 || h == 0 || h == INT32_MIN || r.u32(info + 16) != 0 || (bpp != 24 && bpp != 32)) return false;
  height = std::abs(h);
  // At most 16 million pixels, each within the record.
  if (static_cast<long long>(width) * height > (1LL << 24)) return false;
  const std::size_t stride = (static_cast<std::size_t>(width) * static_cast<std::size_t>(bpp / 8) + 3) / 4 * 4;
  if (bits > end || stride * static_cast<std::size_t>(height) > end - bits || !r.has(bits, stride * static_cast<std::size_t>(height))) return false;
  rgb.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    const std::size_t from = bits + stride * static_cast<std::size_t>(h > 0 ? height - 1 - y : y);
    for (int x = 0; x < width; ++x) {
      const std::size_t px = from + static_cast<std::size_t>(x) * static_cast<std::size_t>(bpp / 8);
      rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
          r.b[px + 2] | (r.b[px + 1] << 8) | (r.b[px] << 16);
    }
  }
  return true;
}

MetafileFont font_at(const Reader& r, std::size_t at, bool wide, std::size_t end) {
  MetafileFont f;
  const std::size_t word = wide ? 4 : 2;
  const auto value = [&](int k) { return wide ? r.s32(at + word * static_cast<std::size_t>(k)) : r.s16(at + word * static_cast<std::size_t>(k)); };
  f.height = value(0) == INT32_MIN ? INT32_MAX : std::abs(value(0));
  f.width = value(1);
  f.escapement = value(2);
  f.weight = value(4);
  const std::size_t bytes = at + 5 * word;
  if (r.has(bytes, 8)) {
    f.italic = r.b[bytes] != 0;
    f.underline = r.b[bytes + 1] != 0;
    f.charset = r.b[bytes + 3];
    f.pitch_family = r.b[bytes + 7];
  }
  for (std::size_t i = bytes + 8; i < end && f.face.size() < 32; i += wide ? 2 : 1) {
    const int c = wide ? r.u16(i) : (r.has(i, 1) ? r.b[i] : 0);
    if (c == 0) break;
    f.face.push_back(static_cast<char>(c & 0xff));
  }
  return f;
}

int play_wmf(const Reader& r, std::size_t start, Player& p, MetafileInfo& info) {
  if (!r.has(start, 18) || (r.u16(start) != 1 && r.u16(start) != 2) || r.u16(start + 2) != 9) return 2;
  if (static_cast<std::uint64_t>(r.u32(start + 6)) * 2 > r.b.size() - start) return 2;
  std::size_t i = start + 18;
  std::vector<MetafilePoint> pts;
  while (true) {
    if (!r.has(i, 6)) return 2;
    const std::uint32_t words = r.u32(i);
    const int function = r.u16(i + 4);
    if (words < 3 || !r.has(i, static_cast<std::size_t>(words) * 2)) return 2;
    const std::size_t a = i + 6;
    const std::size_t end = i + static_cast<std::size_t>(words) * 2;
    const std::size_t n = end - a;  // parameter bytes
    switch (function) {
      case 0x0000: return 0;
      case 0x020B:
        if (n >= 4) {
          info.top = info.view_top = r.s16(a);
          info.left = info.view_left = r.s16(a + 2);
        }
        break;
      case 0x020C:
        if (n >= 4) {
          info.height = info.view_height = r.s16(a);
          info.width = info.view_width = r.s16(a + 2);
        }
        break;
      case 0x0102:
        if (n >= 2) p.background_mode = r.u16(a);
        break;
      case 0x0201:
        if (n >= 4) p.background = static_cast<int>(r.u32(a) & 0xffffff);
        break;
      case 0x0209:
        if (n >= 4) p.text_colour = static_cast<int>(r.u32(a) & 0xffffff);
        break;
      case 0x012E:
        if (n >= 2) p.text_align = r.u16(a);
        break;
      case 0x02FA:
      case 0x02FC:
      case 0x02FB: {
        if (p.objects.size() >= kMaxObjects) break;
        Object& o = p.slot_at(p.free_slot());
        o = Object{};
        if (function == 0x02FA && n >= 10) {
          o = Object{1, r.u16(a) & 0xff, r.s16(a + 2), static_cast<int>(r.u32(a + 6) & 0xffffff), {}, {}};
        } else if (function == 0x02FC && n >= 8) {
          o = Object{2, r.u16(a), 0, static_cast<int>(r.u32(a + 2) & 0xffffff), {}, {}};
        } else if (function == 0x02FB && n >= 18) {
          o.type = 3;
          o.font = font_at(r, a, false, end);
        } else {
          o.type = 4;  // kept in its slot, selects nothing
        }
        break;
      }
      case 0x012D:
        if (n >= 2 && static_cast<std::size_t>(r.u16(a)) < p.objects.size()) p.select(p.objects[static_cast<std::size_t>(r.u16(a))]);
        break;
      case 0x01F0:
        if (n >= 2 && static_cast<std::size_t>(r.u16(a)) < p.objects.size()) p.objects[static_cast<std::size_t>(r.u16(a))].type = 0;
        break;
      case 0x0214:
        if (n >= 4) p.position = {r.s16(a + 2), r.s16(a)};
        break;
      case 0x0213:
        if (n >= 4) {
          const MetafilePoint to{r.s16(a + 2), r.s16(a)};
          p.sink.line(p.position, to);
          p.position = to;
        }
        break;
      case 0x0325:
      case 0x0324: {
        if (n < 2) break;
        const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(r.u16(a)), (n - 2) / 4);
        pts.clear();
        for (std::size_t k = 0; k < count; ++k) pts.push_back({r.s16(a + 2 + 4 * k), r.s16(a + 4 + 4 * k)});
        if (function == 0x0325) p.sink.polyline(pts);
        else p.sink.polygon(pts);
        break;
      }
      case 0x041B:
      case 0x0418:
        if (n >= 8) {
          const int bottom = r.s16(a), right = r.s16(a + 2), top = r.s16(a + 4), left = r.s16(a + 6);
          if (function == 0x041B) p.sink.rectangle(left, top, right, bottom);
          else p.sink.ellipse(left, top, right, bottom);
        }
        break;
      case 0x041F:
        if (n >= 8) p.sink.pixel({r.s16(a + 6), r.s16(a + 4)}, static_cast<int>(r.u32(a) & 0xffffff));
        break;
      case 0x0817:
      case 0x081A:
      case 0x0830:  // Arc, Pie, Chord: end and start rays, then the box from the bottom
        if (n >= 16) {
          p.box_arc(function == 0x0817 ? 0 : function == 0x081A ? 1 : 2, r.s16(a + 14), r.s16(a + 12), r.s16(a + 10), r.s16(a + 8),
                    {r.s16(a + 6), r.s16(a + 4)}, {r.s16(a + 2), r.s16(a)}, false);
        }
        break;
      case 0x0521: {
        if (n < 2) break;
        const std::size_t length = static_cast<std::size_t>(r.u16(a));
        const std::size_t padded = length + (length % 2);
        if (2 + padded + 4 > n) break;
        const std::string_view s(reinterpret_cast<const char*>(r.b.data() + a + 2), length);
        p.text({r.s16(a + 2 + padded + 2), r.s16(a + 2 + padded)}, s);
        break;
      }
      case 0x0F43: {  // StretchDIB: operation, usage, source size and corner, destination, bitmap
        int w = 0, h = 0;
        std::vector<std::int32_t> rgb;
        if (n >= 22 && dib_at(r, a + 22, a + 22 + static_cast<std::size_t>(std::max<std::uint32_t>(r.u32(a + 22), 40u)), end, w, h, rgb)) {
          p.sink.image(r.s16(a + 20), r.s16(a + 18), r.s16(a + 16), r.s16(a + 14), w, h, rgb);
        }
        break;
      }
      case 0x0A32: {  // ExtTextOut: y, x, count, options, [rectangle], string
        if (n < 8) break;
        const std::size_t length = static_cast<std::size_t>(r.u16(a + 4));
        const int options = r.u16(a + 6);
        const std::size_t text_at = a + 8 + ((options & 6) != 0 ? 8 : 0);
        if (text_at + length > end) break;
        const std::string_view s(reinterpret_cast<const char*>(r.b.data() + text_at), length);
        p.text({r.s16(a + 2), r.s16(a)}, s);
        break;
      }
      default: break;
    }
    i = end;
  }
}

// The frame (hundredths of a millimetre) in logical units: the reference device's pixels per
// millimetre from the header's device size and its size in micrometres where the header has
// them, else in whole millimetres.
void view_of_frame(const Reader& r, MetafileInfo& info) {
  const long long dev_w = r.s32(72), dev_h = r.s32(76);
  long long mm_w = static_cast<long long>(r.s32(80)) * 1000, mm_h = static_cast<long long>(r.s32(84)) * 1000;
  if (r.u32(4) >= 108 && r.s32(100) > 0 && r.s32(104) > 0) {
    mm_w = r.s32(100);
    mm_h = r.s32(104);
  }
  if (dev_w <= 0 || dev_h <= 0 || mm_w <= 0 || mm_h <= 0 || info.frame_width <= 0 || info.frame_height <= 0) {
    info.view_left = info.left;
    info.view_top = info.top;
    info.view_width = info.width;
    info.view_height = info.height;
    return;
  }
  const auto logical = [](long long v, long long dev, long long mm) {
    // In reals: a hostile header's product would not fit 64 bits.
    return static_cast<int>(std::clamp(static_cast<double>(v) * static_cast<double>(dev) * 10.0 / static_cast<double>(mm), -2147483647.0, 2147483647.0));
  };
  info.view_left = logical(r.s32(24), dev_w, mm_w);
  info.view_top = logical(r.s32(28), dev_h, mm_h);
  info.view_width = std::max(1, logical(info.frame_width, dev_w, mm_w));
  info.view_height = std::max(1, logical(info.frame_height, dev_h, mm_h));
}

int play_emf(const Reader& r, Player& p, MetafileInfo& info) {
  const std::uint32_t header = r.u32(4);
  if (header < 88 || header % 4 != 0 || !r.has(0, header)) return 2;
  // Inclusive rectangles; a hostile one gives a span held within an int.
  const auto span = [&](std::size_t from, std::size_t to) {
    return static_cast<int>(std::clamp(static_cast<long long>(r.s32(to)) - r.s32(from) + 1, -2147483647LL, 2147483647LL));
  };
  info.left = r.s32(8);
  info.top = r.s32(12);
  info.width = span(8, 16);
  info.height = span(12, 20);
  info.frame_width = span(24, 32);
  info.frame_height = span(28, 36);
  view_of_frame(r, info);
  if (r.u32(48) > r.b.size()) return 2;
  std::size_t i = header;
  std::vector<MetafilePoint> pts;
  while (true) {
    if (!r.has(i, 8)) return 2;
    const std::uint32_t type = r.u32(i);
    const std::uint32_t size = r.u32(i + 4);
    if (size < 8 || size % 4 != 0 || !r.has(i, size)) return 2;
    const std::size_t a = i + 8;
    const std::size_t n = size - 8;
    switch (type) {
      case 14: return 0;
      case 18:
        if (n >= 4) p.background_mode = static_cast<int>(r.u32(a));
        break;
      case 22:
        if (n >= 4) p.text_align = static_cast<int>(r.u32(a));
        break;
      case 24:
        if (n >= 4) p.text_colour = static_cast<int>(r.u32(a) & 0xffffff);
        break;
      case 25:
        if (n >= 4) p.background = static_cast<int>(r.u32(a) & 0xffffff);
        break;
      case 38:
      case 39:
      case 82: {
        if (n < 4) break;
        const std::uint32_t handle = r.u32(a);
        if (handle == 0 || handle >= kMaxObjects) break;
        Object& o = p.slot_at(handle);
        o = Object{};
        if (type == 38 && n >= 20) o = Object{1, static_cast<int>(r.u32(a + 4) & 0xff), r.s32(a + 8), static_cast<int>(r.u32(a + 16) & 0xffffff), {}, {}};
        else if (type == 39 && n >= 16) o = Object{2, static_cast<int>(r.u32(a + 4)), 0, static_cast<int>(r.u32(a + 8) & 0xffffff), {}, {}};
        else if (type == 82 && n >= 4 + 28) {
          o.type = 3;
          o.font = font_at(r, a + 4, true, i + size);
        }
        break;
      }
      case 95: {  // ExtCreatePen: handle, bitmap offsets and sizes, style, width, brush, colour, hatch, pattern
        if (n < 44) break;
        const std::uint32_t handle = r.u32(a);
        if (handle == 0 || handle >= kMaxObjects) break;
        Object& o = p.slot_at(handle);
        o = Object{};
        o.type = 5;
        const std::uint32_t style = r.u32(a + 20);
        MetafilePen& pen = o.ext;
        pen.style = static_cast<int>(style & 0xf);
        pen.geometric = (style & 0x10000u) != 0;
        pen.cap = (style & 0xf00u) == 0x100u ? 1 : (style & 0xf00u) == 0x200u ? 2 : 0;
        pen.join = (style & 0xf000u) == 0x1000u ? 1 : (style & 0xf000u) == 0x2000u ? 2 : 0;
        pen.width = r.s32(a + 24);
        pen.colour = static_cast<int>(r.u32(a + 32) & 0xffffff);
        // A brush style other than solid draws nothing the sinks know: hollow.
        if (r.u32(a + 28) == 1) pen.style = 5;
        const std::size_t entries = std::min<std::size_t>(r.u32(a + 40), (n - 44) / 4);
        if (pen.style == 7) {
          for (std::size_t k = 0; k < std::min<std::size_t>(entries, 16); ++k) pen.dashes.push_back(std::max(0, r.s32(a + 44 + 4 * k)));
        }
        break;
      }
      case 35:
      case 36: {  // SetWorldTransform; ModifyWorldTransform (identity, or set)
        if (n < 24) break;
        const auto f = [&](std::size_t k) {
          const double v = std::bit_cast<float>(r.u32(a + 4 * k));
          return std::isfinite(v) ? v : 0.0;
        };
        const Xform given{f(0), f(1), f(2), f(3), f(4), f(5)};
        const std::uint32_t mode = type == 36 && n >= 28 ? r.u32(a + 24) : 4;
        if (mode == 1) p.xf = Xform{};
        else if (mode == 4) p.xf = given;
        break;
      }
      case 41: {  // AngleArc: centre, radius, start and sweep in degrees
        if (n < 20) break;
        const double start = std::bit_cast<float>(r.u32(a + 12)), sweep = std::bit_cast<float>(r.u32(a + 16));
        const double radius = r.u32(a + 8);
        const double from = start * 3.14159265358979323846 / 180.0, over = sweep * 3.14159265358979323846 / 180.0;
        if (p.in_path && p.path_full()) {
          // Into a full path only the end point counts: where the next drawing starts.
          const double end = from + over;
          if (std::isfinite(end)) p.position = {whole(r.s32(a) + radius * std::cos(end)), whole(r.s32(a + 4) - radius * std::sin(end))};
          break;
        }
        std::vector<std::pair<double, double>> curve;
        arc_points(r.s32(a), r.s32(a + 4), radius, radius, from, over, curve, p.arc_budget);
        if (curve.empty()) break;
        std::vector<MetafilePoint> through;
        through.reserve(curve.size());
        for (const auto& [x, y] : curve) through.push_back(p.tp(x, y));
        p.draw_through(through);
        p.position = {whole(curve.back().first), whole(curve.back().second)};
        break;
      }
      case 45:
      case 46:
      case 47:  // Arc, Chord, Pie: box, start and end rays
        if (n >= 32) {
          p.box_arc(type == 45 ? 0 : type == 47 ? 1 : 2, r.s32(a), r.s32(a + 4), r.s32(a + 8), r.s32(a + 12), {r.s32(a + 16), r.s32(a + 20)},
                    {r.s32(a + 24), r.s32(a + 28)}, true);
        }
        break;
      case 59:
        p.in_path = true;
        p.figures.clear();
        p.path_points = 0;
        break;
      case 60: p.in_path = false; break;
      case 61:
        // The figure closes; the next drawing begins another at the current position.
        if (p.in_path && !p.figures.empty() && !p.path_full()) p.figures.push_back({p.tp(p.position)});
        break;
      case 62:
      case 63:
      case 64:
        if (!p.in_path) p.path_paint(type != 64, type != 62);
        break;
      case 118: {  // GradientFill: bounds, vertex and object counts, mode, vertices, triangles
        if (n < 28 || r.u32(a + 24) != 2) break;
        const std::size_t vertices = r.u32(a + 16), count = r.u32(a + 20);
        if (vertices > (n - 28) / 16 || count > (n - 28 - 16 * vertices) / 12) break;
        std::vector<MetafileVertex> v;
        for (std::size_t k = 0; k < vertices; ++k) {
          const std::size_t q = a + 28 + 16 * k;
          const MetafilePoint at = p.tp(r.s32(q), r.s32(q + 4));
          v.push_back({at.x, at.y, (r.u16(q + 8) >> 8) | ((r.u16(q + 10) >> 8) << 8) | ((r.u16(q + 12) >> 8) << 16)});
        }
        std::vector<int> triangles;
        for (std::size_t k = 0; k < 3 * count; ++k) {
          const std::uint32_t index = r.u32(a + 28 + 16 * vertices + 4 * k);
          if (index >= vertices) {
            triangles.clear();
            break;
          }
          triangles.push_back(static_cast<int>(index));
        }
        if (!triangles.empty()) p.sink.gradient(v, triangles);
        break;
      }
      case 37: {
        if (n < 4) break;
        const std::uint32_t handle = r.u32(a);
        if ((handle & 0x80000000u) != 0) {
          // Stock objects: the hollow brush and pen, the plain white and black ones.
          switch (handle & 0xff) {
            case 0: p.sink.brush(0xffffff); break;
            case 4: p.sink.brush(0); break;
            case 5: p.sink.brush(-1); break;
            case 6: p.select(Object{1, 0, 1, 0xffffff, {}, {}}); break;
            case 7: p.select(Object{1, 0, 1, 0, {}, {}}); break;
            case 8: p.select(Object{1, 5, 0, 0, {}, {}}); break;
            default: break;
          }
        } else if (handle < p.objects.size()) {
          p.select(p.objects[handle]);
        }
        break;
      }
      case 40:
        if (n >= 4 && r.u32(a) < p.objects.size()) p.objects[r.u32(a)].type = 0;
        break;
      case 27:
        if (n >= 8) {
          p.position = {r.s32(a), r.s32(a + 4)};
          if (p.in_path && !p.path_full()) p.figures.push_back({p.tp(p.position)});
        }
        break;
      case 54:
        if (n >= 8) {
          const MetafilePoint to{r.s32(a), r.s32(a + 4)};
          if (p.in_path) p.draw_through({p.tp(to)});
          else p.sink.line(p.tp(p.position), p.tp(to));
          p.position = to;
        }
        break;
      case 3:
      case 4:
      case 86:
      case 87: {
        if (n < 20) break;
        const bool small = type >= 86;
        const std::size_t step = small ? 4 : 8;
        const std::size_t count = std::min<std::size_t>(r.u32(a + 16), (n - 20) / step);
        pts.clear();
        for (std::size_t k = 0; k < count; ++k) {
          const std::size_t q = a + 20 + step * k;
          pts.push_back(p.tp(small ? MetafilePoint{r.s16(q), r.s16(q + 2)} : MetafilePoint{r.s32(q), r.s32(q + 4)}));
        }
        if (type == 4 || type == 87) p.sink.polyline(pts);
        else p.sink.polygon(pts);
        break;
      }
      case 42:
      case 43:
        if (n >= 16) {
          if (type == 43) p.sink.rectangle(r.s32(a), r.s32(a + 4), r.s32(a + 8), r.s32(a + 12));
          else p.sink.ellipse(r.s32(a), r.s32(a + 4), r.s32(a + 8), r.s32(a + 12));
        }
        break;
      case 15:
        if (n >= 12) p.sink.pixel({r.s32(a), r.s32(a + 4)}, static_cast<int>(r.u32(a + 8) & 0xffffff));
        break;
      case 30:
        if (n >= 16) p.sink.clip(r.s32(a), r.s32(a + 4), r.s32(a + 8), r.s32(a + 12));
        break;
      case 81: {  // StretchDIBits: bounds, destination corner, source, bitmap offsets, size
        int w = 0, h = 0;
        std::vector<std::int32_t> rgb;
        if (n >= 72 && dib_at(r, i + r.u32(a + 40), i + r.u32(a + 48), i + size, w, h, rgb)) {
          p.sink.image(r.s32(a + 16), r.s32(a + 20), r.s32(a + 64), r.s32(a + 68), w, h, rgb);
        }
        break;
      }
      case 84: {
        if (n < 68) break;
        const MetafilePoint at{r.s32(a + 28), r.s32(a + 32)};
        const std::size_t chars = r.u32(a + 36);
        const std::size_t offset = r.u32(a + 40);
        if (offset < 8 || chars > size || offset > size || chars * 2 > size - offset) break;
        std::string s;
        for (std::size_t k = 0; k < chars; ++k) s.push_back(static_cast<char>(r.u16(i + offset + 2 * k) & 0xff));
        p.text(at, s);
        break;
      }
      default: break;
    }
    i += size;
  }
}

}  // namespace
}  // namespace metafile_reading

int MetafilePlay(std::span<const std::uint8_t> bytes, MetafileSink& sink, MetafileInfo* info, MetafileArcBudget arcs) {
  using namespace metafile_reading;
  const Reader r{bytes};
  MetafileInfo local;
  MetafileInfo& out = info != nullptr ? *info : local;
  out = MetafileInfo{};
  Player player{sink, bytes.size(), arcs};
  if (r.has(0, 44) && r.u32(0) == 1 && r.u32(40) == 0x464D4520u) {
    out.kind = kMetafileEmf;
    return play_emf(r, player, out);
  }
  if (r.has(0, 22) && r.u32(0) == 0x9AC6CDD7u) {
    out.kind = kMetafilePlaceable;
    int sum = 0;
    for (std::size_t k = 0; k < 20; k += 2) sum ^= r.u16(k);
    const int units = r.u16(14);
    if (sum != r.u16(20) || units == 0) return 2;
    // The box in hundredths of a millimetre.
    out.frame_width = static_cast<int>(static_cast<long long>(r.s16(10) - r.s16(6)) * 2540 / units);
    out.frame_height = static_cast<int>(static_cast<long long>(r.s16(12) - r.s16(8)) * 2540 / units);
    return play_wmf(r, 22, player, out);
  }
  out.kind = kMetafileWmf;
  return play_wmf(r, 0, player, out);
}

}  // namespace hardcopy
