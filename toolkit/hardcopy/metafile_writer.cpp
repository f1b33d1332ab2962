// Windows metafile records.

#include "hardcopy/metafile_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <array>
#include <bit>
#include <functional>
#include <limits>

namespace hardcopy {
namespace metafile_bytes {
namespace {

// Writes the low 16 bits with the low byte first, so a negative value comes out in two's
// complement: -1 gives FF FF. A larger value wraps, which is why coordinates pass through clamp16
// first.
void u16(std::vector<std::uint8_t>& out, int v) {
  const auto w = static_cast<std::uint16_t>(v & 0xffff);
  out.push_back(static_cast<std::uint8_t>(w & 0xff));
  out.push_back(static_cast<std::uint8_t>(w >> 8));
}

// Takes 64 bits so that signed coordinates, sizes and constants above the int range share one
// path; only the low 32 bits are kept, low byte first.
void u32(std::vector<std::uint8_t>& out, std::int64_t v) {
  const auto w = static_cast<std::uint32_t>(v & 0xffffffff);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((w >> (8 * i)) & 0xff));
}

// Overwrites four bytes that are already there and does not grow the vector, so at + 4 must not
// pass its end. finish uses it to fill in a size known only once the output is complete.
void put32(std::vector<std::uint8_t>& out, std::size_t at, std::int64_t v) {
  const auto w = static_cast<std::uint32_t>(v & 0xffffffff);
  for (std::size_t i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>((w >> (8 * i)) & 0xff);
}

// Saturates where u16 alone would wrap: 40000 becomes 32767, not -25536, so a point far off the
// page stays on its own side.
int clamp16(int v) { return std::clamp(v, -32768, 32767); }

// Latin-1 bytes as UTF-16 code units: the toolkit's texts are single-byte.
std::u16string wide(std::string_view bytes) {
  std::u16string out;
  // The step through unsigned char stops sign extension: where char is signed, byte 0xE9 would
  // otherwise become 0xFFE9 instead of 0x00E9.
  for (const char c : bytes) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace
}  // namespace metafile_bytes


// Several line types share a style because the stock pens offer few patterns. An unlisted type,
// zero and negatives included, falls back to solid.
int MetafilePenStyle(int type) {
  switch (type) {
    case 1: return 2;  // dotted
    case 2:
    case 6: return 1;  // dashed
    case 3:
    // Dash-dot.
    case 5: return 3;
    case 4:
    // Dash-dot-dot.
    case 7: return 4;
    default: return 0;
  }
}

// A solid line's end moves one pixel on when the last segment is vertical, horizontal or
// exactly diagonal, so that the end pixel is drawn.
void MetafileSolidEnd(std::vector<MetafilePoint>& pts) {
  if (pts.size() < 2) return;
  const MetafilePoint& a = pts[pts.size() - 2];
  MetafilePoint& b = pts.back();
  // A closed outline returns to its first point, whose pixel the first segment has already drawn;
  // moving the end would leave a spur.
  if (pts.size() > 2 && b.x == pts.front().x && b.y == pts.front().y) return;
  // In wide integers: an end at the format's limit stays there rather than wrapping.
  const long long dx = static_cast<long long>(b.x) - a.x, dy = static_cast<long long>(b.y) - a.y;
  // The step is added in long long and clamped before it is narrowed, so an end at INT_MAX does
  // not overflow.
  const auto on = [](int& v, long long d) {
    v = static_cast<int>(std::clamp(v + (d > 0 ? 1LL : -1LL), static_cast<long long>(std::numeric_limits<int>::min()),
                                    static_cast<long long>(std::numeric_limits<int>::max())));
  };
  if (dx == 0 && dy != 0) on(b.y, dy);
  else if (dy == 0 && dx != 0) on(b.x, dx);
  else if (std::llabs(dx) == std::llabs(dy) && dx != 0) {
    on(b.x, dx);
    on(b.y, dy);
  }
}

// Rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3, then limits the result to 32
// bits for EMF or 16 bits for the other kinds.
int MetafileCoordinate(double value, int kind) {
  // NaN would pass through the clamp unchanged, and converting it to int is undefined.
  if (std::isnan(value)) return 0;
  const double limit = kind == kMetafileEmf ? 2147483647.0 : 32767.0;
  const double r = value < 0.0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5);
  // The clamp is done in double, before the cast, because casting a value outside int's range is
  // undefined. The low limit reaches one further than the high one: -32768 against 32767.
  return static_cast<int>(std::clamp(r, -limit - 1.0, limit));
}

// Writes the opening state straight into the body, ahead of any drawing; finish later puts the
// file header in front. Every kind other than EMF takes the WMF branch.
MetafileWriter::MetafileWriter(int kind, int width, int height, int frame_width, int frame_height,
                               std::string_view description)
    : kind_(kind), width_(width), height_(height), frame_width_(frame_width), frame_height_(frame_height),
      description_(metafile_bytes::wide(description)) {
  if (kind_ != kMetafileEmf) {
    std::vector<std::uint8_t> p;
    metafile_bytes::u16(p, 8);  // anisotropic
    record(0, 0x0103, p);
    p.clear();
    metafile_bytes::u16(p, 0);
    metafile_bytes::u16(p, 0);
    record(0, 0x020B, p);  // window origin
    p.clear();
    // WMF parameters run in reverse order, so height comes before width. An 800 by 600 picture
    // writes 601, then 801.
    metafile_bytes::u16(p, metafile_bytes::clamp16(height_ + 1));
    metafile_bytes::u16(p, metafile_bytes::clamp16(width_ + 1));
    record(0, 0x020C, p);  // window extent
    p.clear();
    metafile_bytes::u16(p, 1);
    record(0, 0x0102, p);  // transparent background
  } else {
    std::vector<std::uint8_t> p;
    metafile_bytes::u32(p, 1);
    record(18, 0, p);  // transparent background
  }
}

// Grows the box around the coordinates drawn so far. A right edge below the left marks it as
// empty, so the first point sets all four sides instead of being merged with them. Pen width is
// not allowed for, and only the EMF output reads the box.
void MetafileWriter::widen(int x, int y) {
  if (bounds_right_ < bounds_left_) {
    bounds_left_ = bounds_right_ = x;
    bounds_top_ = bounds_bottom_ = y;
    return;
  }
  bounds_left_ = std::min(bounds_left_, x);
  bounds_right_ = std::max(bounds_right_, x);
  bounds_top_ = std::min(bounds_top_, y);
  bounds_bottom_ = std::max(bounds_bottom_, y);
}

// Frames one record and appends it to the body. Callers give a code for each format and pass 0 for
// the one that does not apply. Parameters must already be padded, to 4 bytes for EMF and 2 for
// WMF, since nothing is padded here.
void MetafileWriter::record(std::uint32_t emf_type, std::uint16_t wmf_function, const std::vector<std::uint8_t>& params) {
  if (kind_ == kMetafileEmf) {
    metafile_bytes::u32(body_, emf_type);
    // The EMF size is in bytes and includes the 8 bytes of type and size: two coordinates make a
    // record of 16.
    metafile_bytes::u32(body_, 8 + static_cast<std::int64_t>(params.size()));
    body_.insert(body_.end(), params.begin(), params.end());
  } else {
    // The WMF size is in 16-bit words and includes three words of size and function: two
    // coordinates, 4 bytes, make 5 words. An odd byte count would round down and put a reader out
    // of step.
    const auto words = static_cast<std::uint32_t>(3 + params.size() / 2);
    metafile_bytes::u32(body_, words);
    metafile_bytes::u16(body_, wmf_function);
    body_.insert(body_.end(), params.begin(), params.end());
    // The WMF header must state the longest record, so the maximum is kept as records are added.
    max_record_words_ = std::max(max_record_words_, words);
  }
  ++records_;
}

// The lowest free object index (WMF) or handle (EMF, from 1).
int MetafileWriter::object_slot() {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i]) {
      slots_[i] = true;
      return static_cast<int>(i);
    }
  }
  slots_.push_back(true);
  return static_cast<int>(slots_.size() - 1);
}

// Selects the created object, then deletes the one it replaces, because an object must not be
// deleted while it is selected. A negative current means there is nothing to delete.
void MetafileWriter::select_new(int& current, int created) {
  std::vector<std::uint8_t> p;
  if (kind_ == kMetafileEmf) {
    metafile_bytes::u32(p, created + 1);
    record(37, 0, p);
  } else {
    metafile_bytes::u16(p, created);
    record(0, 0x012D, p);
  }
  if (current >= 0) {
    p.clear();
    if (kind_ == kMetafileEmf) {
      metafile_bytes::u32(p, current + 1);
      record(40, 0, p);
    } else {
      metafile_bytes::u16(p, current);
      record(0, 0x01F0, p);
    }
    // The slot is freed only once its delete record is written. With pens alone, the first takes
    // slot 0, the second takes 1 and frees 0, and the third takes 0 again.
    slots_[static_cast<std::size_t>(current)] = false;
  }
  current = created;
}

void MetafileWriter::pen(int style, int width, int colour) {
  // The new pen takes a free slot before the old one is released, as the format's reader
  // assigns them.
  const int slot = object_slot();
  std::vector<std::uint8_t> p;
  if (kind_ == kMetafileEmf) {
    metafile_bytes::u32(p, slot + 1);
    metafile_bytes::u32(p, style);
    // The width field is a point whose y part is unused, hence the zero that follows. A negative
    // width is written as 0.
    metafile_bytes::u32(p, std::max(width, 0));
    metafile_bytes::u32(p, 0);
    metafile_bytes::u32(p, colour & 0xffffff);
    record(38, 0, p);
  } else {
    metafile_bytes::u16(p, style);
    metafile_bytes::u16(p, metafile_bytes::clamp16(std::max(width, 0)));
    metafile_bytes::u16(p, 0);
    metafile_bytes::u32(p, colour & 0xffffff);
    record(0, 0x02FA, p);
  }
  select_new(pen_, slot);
}

// Writes a pen with caps, joins and its own dash lengths, which only EMF can hold. For WMF it
// falls back to the plain pen: style 7, the custom dashes, becomes ordinary dashed, and cap, join
// and dash lengths are dropped.
void MetafileWriter::pen_extended(const MetafilePen& pen) {
  if (kind_ != kMetafileEmf) {
    // The parameter hides the method of the same name, so the call needs this->.
    this->pen(pen.style == 7 ? 1 : pen.style, pen.width, pen.colour);
    return;
  }
  const int slot = object_slot();
  // Style, type, cap and join share one word in separate bit ranges. A geometric pen with style 7,
  // cap 2 and join 2 gives 0x12207.
  std::uint32_t style = static_cast<std::uint32_t>(pen.style & 0xf);
  if (pen.geometric) style |= 0x10000u;
  style |= pen.cap == 1 ? 0x100u : pen.cap == 2 ? 0x200u : 0u;
  style |= pen.join == 1 ? 0x1000u : pen.join == 2 ? 0x2000u : 0u;
  // Dash lengths belong to style 7 alone; for any other style the count is 0 and the list is
  // ignored.
  const std::size_t entries = pen.style == 7 ? pen.dashes.size() : 0;
  std::vector<std::uint8_t> p;
  metafile_bytes::u32(p, slot + 1);
  for (int i = 0; i < 4; ++i) metafile_bytes::u32(p, 0);  // no pattern bitmap
  metafile_bytes::u32(p, style);
  metafile_bytes::u32(p, std::max(pen.width, 0));
  metafile_bytes::u32(p, 0);  // solid brush
  metafile_bytes::u32(p, pen.colour & 0xffffff);
  metafile_bytes::u32(p, 0);
  metafile_bytes::u32(p, static_cast<std::int64_t>(entries));
  for (std::size_t i = 0; i < entries; ++i) metafile_bytes::u32(p, std::max(pen.dashes[i], 0));
  record(95, 0, p);
  select_new(pen_, slot);
}

// A negative colour asks for no fill, which is written as a hollow brush with colour 0.
void MetafileWriter::brush(int colour) {
  const int slot = object_slot();
  std::vector<std::uint8_t> p;
  const int style = colour < 0 ? 1 : 0;  // hollow or solid
  if (kind_ == kMetafileEmf) {
    metafile_bytes::u32(p, slot + 1);
    metafile_bytes::u32(p, style);
    // The test on colour comes before the mask, because -1 & 0xffffff would turn into white.
    metafile_bytes::u32(p, colour < 0 ? 0 : colour & 0xffffff);
    metafile_bytes::u32(p, 0);
    record(39, 0, p);
  } else {
    metafile_bytes::u16(p, style);
    metafile_bytes::u32(p, colour < 0 ? 0 : colour & 0xffffff);
    metafile_bytes::u16(p, 0);
    record(0, 0x02FC, p);
  }
  select_new(brush_, slot);
}

// A move to a followed by a line to b, which leaves the reader's current position at b. The end is
// written as given; a caller who wants the last pixel drawn applies MetafileSolidEnd beforehand.
void MetafileWriter::line(MetafilePoint a, MetafilePoint b) {
  widen(a.x, a.y);
  widen(b.x, b.y);
  std::vector<std::uint8_t> p;
  if (kind_ == kMetafileEmf) {
    metafile_bytes::u32(p, a.x);
    metafile_bytes::u32(p, a.y);
    record(27, 0, p);
    p.clear();
    metafile_bytes::u32(p, b.x);
    metafile_bytes::u32(p, b.y);
    record(54, 0, p);
  } else {
    // WMF stores y before x here.
    metafile_bytes::u16(p, metafile_bytes::clamp16(a.y));
    metafile_bytes::u16(p, metafile_bytes::clamp16(a.x));
    record(0, 0x0214, p);
    p.clear();
    metafile_bytes::u16(p, metafile_bytes::clamp16(b.y));
    metafile_bytes::u16(p, metafile_bytes::clamp16(b.x));
    record(0, 0x0213, p);
  }
}

namespace {

// Builds one polygon or polyline record and hands it to emit with the code for the format in use.
// The WMF count field holds 16 bits, so callers must pass at most 65535 points in that format.
void points_record(MetafileWriter& w, std::span<const MetafilePoint> points, bool closed,
                   const std::function<void(std::uint32_t, std::uint16_t, const std::vector<std::uint8_t>&)>& emit, int kind) {
  (void)w;
  std::vector<std::uint8_t> p;
  if (kind == kMetafileEmf) {
    // The EMF record carries its own box, for these points alone, apart from the one widen keeps.
    // It starts with right below left, so the first point sets it.
    int l = 0, t = 0, r = -1, b = -1;
    for (const MetafilePoint& q : points) {
      if (r < l) {
        l = r = q.x;
        t = b = q.y;
      }
      l = std::min(l, q.x);
      r = std::max(r, q.x);
      t = std::min(t, q.y);
      b = std::max(b, q.y);
    }
    for (const int v : {l, t, r, b}) metafile_bytes::u32(p, v);
    metafile_bytes::u32(p, static_cast<std::int64_t>(points.size()));
    for (const MetafilePoint& q : points) {
      metafile_bytes::u32(p, q.x);
      metafile_bytes::u32(p, q.y);
    }
    emit(closed ? 3 : 4, 0, p);
  } else {
    metafile_bytes::u16(p, static_cast<int>(points.size()));
    for (const MetafilePoint& q : points) {
      // Point lists keep x before y even in WMF, unlike the single-point records.
      metafile_bytes::u16(p, metafile_bytes::clamp16(q.x));
      metafile_bytes::u16(p, metafile_bytes::clamp16(q.y));
    }
    emit(0, closed ? 0x0324 : 0x0325, p);
  }
}

}  // namespace

void MetafileWriter::polyline(std::span<const MetafilePoint> points) {
  if (points.size() < 2) return;
  for (const MetafilePoint& q : points) widen(q.x, q.y);
  const auto emit = [this](std::uint32_t t, std::uint16_t f, const std::vector<std::uint8_t>& p) { record(t, f, p); };
  if (kind_ == kMetafileEmf) {
    points_record(*this, points, false, emit, kind_);
    return;
  }
  // A WMF count is 16 bits: long polylines go in pieces sharing their end points.
  for (std::size_t first = 0; first + 1 < points.size(); first += 65534) {
    const std::size_t n = std::min<std::size_t>(65535, points.size() - first);
    points_record(*this, points.subspan(first, n), false, emit, kind_);
  }
}

void MetafileWriter::polygon(std::span<const MetafilePoint> points) {
  if (points.size() < 3) return;
  // An outline cannot be cut into pieces without changing its fill, so points past the 65535th are
  // dropped, in EMF as well. The bounds take in only the points kept.
  const std::span<const MetafilePoint> kept = points.first(std::min<std::size_t>(points.size(), 65535));
  for (const MetafilePoint& q : kept) widen(q.x, q.y);
  points_record(*this, kept, true, [this](std::uint32_t t, std::uint16_t f, const std::vector<std::uint8_t>& p) { record(t, f, p); },
                kind_);
}

void MetafileWriter::rectangle(int left, int top, int right, int bottom) {
  widen(left, top);
  widen(right, bottom);
  std::vector<std::uint8_t> p;
  if (kind_ == kMetafileEmf) {
    for (const int v : {left, top, right, bottom}) metafile_bytes::u32(p, v);
    record(43, 0, p);
  } else {
    // The same four edges in reverse order, as WMF expects.
    for (const int v : {bottom, right, top, left}) metafile_bytes::u16(p, metafile_bytes::clamp16(v));
    record(0, 0x041B, p);
  }
}

// Takes the enclosing box and lays it out exactly as rectangle does; only the record codes differ.
void MetafileWriter::ellipse(int left, int top, int right, int bottom) {
  widen(left, top);
  widen(right, bottom);
  std::vector<std::uint8_t> p;
  if (kind_ == kMetafileEmf) {
    for (const int v : {left, top, right, bottom}) metafile_bytes::u32(p, v);
    record(42, 0, p);
  } else {
    for (const int v : {bottom, right, top, left}) metafile_bytes::u16(p, metafile_bytes::clamp16(v));
    record(0, 0x0418, p);
  }
}

void MetafileWriter::pixel(MetafilePoint q, int colour) {
  widen(q.x, q.y);
  std::vector<std::uint8_t> p;
  if (kind_ == kMetafileEmf) {
    metafile_bytes::u32(p, q.x);
    metafile_bytes::u32(p, q.y);
    metafile_bytes::u32(p, colour & 0xffffff);
    record(15, 0, p);
  } else {
    // In WMF the colour leads and the position follows, y first; EMF has them the other way round.
    metafile_bytes::u32(p, colour & 0xffffff);
    metafile_bytes::u16(p, metafile_bytes::clamp16(q.y));
    metafile_bytes::u16(p, metafile_bytes::clamp16(q.x));
    record(0, 0x041F, p);
  }
}

// Creates and selects a font. The angle goes in twice, as escapement and as orientation, so the
// letters turn together with their baseline.
void MetafileWriter::font(const MetafileFont& f) {
  const int slot = object_slot();
  std::vector<std::uint8_t> p;
  // The name field has 32 characters, and the last must stay free for the closing zero.
  const std::string face = f.face.substr(0, 31);
  if (kind_ == kMetafileEmf) {
    metafile_bytes::u32(p, slot + 1);
    // A negative height asks for the height of the characters rather than of the whole cell; abs
    // makes either sign from the caller mean that.
    for (const int v : {-std::abs(f.height), f.width, f.escapement, f.escapement, f.weight}) metafile_bytes::u32(p, v);
    for (const int v : {f.italic ? 1 : 0, f.underline ? 1 : 0, 0, f.charset, 0, 0, 0, f.pitch_family}) p.push_back(static_cast<std::uint8_t>(v));
    // EMF takes the name as a fixed field of 32 UTF-16 units, with zeros after the text.
    for (std::size_t i = 0; i < 32; ++i) metafile_bytes::u16(p, i < face.size() ? static_cast<unsigned char>(face[i]) : 0);
    record(82, 0, p);
  } else {
    for (const int v : {-std::abs(f.height), f.width, f.escapement, f.escapement, f.weight}) metafile_bytes::u16(p, metafile_bytes::clamp16(v));
    for (const int v : {f.italic ? 1 : 0, f.underline ? 1 : 0, 0, f.charset, 0, 0, 0, f.pitch_family}) p.push_back(static_cast<std::uint8_t>(v));
    for (const char c : face) p.push_back(static_cast<std::uint8_t>(c));
    p.push_back(0);
    // The WMF name has variable length, and records must fill whole words: "Symbol" plus its zero
    // is 7 bytes and gets one more, while "Arial" with its zero is 6 and gets none.
    if (p.size() % 2 != 0) p.push_back(0);
    record(0, 0x02FB, p);
  }
  select_new(font_, slot);
}

// Each call writes its own colour and alignment, so nothing depends on the text before it. A
// negative background means none; otherwise the background is made opaque for this string and set
// back to transparent afterwards, the state the constructor set up. The bounds take in only the
// anchor point, not the extent of the letters.
void MetafileWriter::text(MetafilePoint at, std::string_view bytes, int align, int colour, int background) {
  if (bytes.empty()) return;
  widen(at.x, at.y);
  const int ta = 24 | (align == 1 ? 6 : align == 2 ? 2 : 0);  // baseline, left / centre / right
  std::vector<std::uint8_t> p;
  if (kind_ == kMetafileEmf) {
    metafile_bytes::u32(p, colour & 0xffffff);
    record(24, 0, p);
    p.clear();
    metafile_bytes::u32(p, ta);
    record(22, 0, p);
    if (background >= 0) {
      p.clear();
      metafile_bytes::u32(p, background & 0xffffff);
      record(25, 0, p);
      p.clear();
      metafile_bytes::u32(p, 2);
      record(18, 0, p);
    }
    p.clear();
    const std::u16string w = metafile_bytes::wide(bytes);
    for (const int v : {0, 0, -1, -1}) metafile_bytes::u32(p, v);  // bounds not given
    metafile_bytes::u32(p, 1);                                     // compatible graphics mode
    metafile_bytes::u32(p, 0);
    metafile_bytes::u32(p, 0);  // scales (float 0)
    metafile_bytes::u32(p, at.x);
    metafile_bytes::u32(p, at.y);
    metafile_bytes::u32(p, static_cast<std::int64_t>(w.size()));
    // 76 is the 8-byte record head plus the 68 bytes of fields up to and including the offset
    // written below; adding a field would move it.
    metafile_bytes::u32(p, 76);  // the string's offset from the record's start
    metafile_bytes::u32(p, 0);
    for (const int v : {0, 0, -1, -1}) metafile_bytes::u32(p, v);
    // The string is rounded up to 4 bytes so that the array after it is aligned: 3 characters take
    // 6 bytes, rounded to 8, and the array starts at 84.
    const std::size_t string_bytes = (w.size() * 2 + 3) / 4 * 4;
    metafile_bytes::u32(p, 76 + static_cast<std::int64_t>(string_bytes));
    for (const char16_t c : w) metafile_bytes::u16(p, c);
    while ((p.size() + 8) % 4 != 0) p.push_back(0);
    for (std::size_t i = 0; i < w.size(); ++i) metafile_bytes::u32(p, 0);  // no spacing given: the font's own
    record(84, 0, p);
    if (background >= 0) {
      p.clear();
      metafile_bytes::u32(p, 1);
      record(18, 0, p);
    }
  } else {
    metafile_bytes::u32(p, colour & 0xffffff);
    record(0, 0x0209, p);
    p.clear();
    metafile_bytes::u16(p, ta);
    record(0, 0x012E, p);
    if (background >= 0) {
      p.clear();
      metafile_bytes::u32(p, background & 0xffffff);
      record(0, 0x0201, p);
      p.clear();
      metafile_bytes::u16(p, 2);
      record(0, 0x0102, p);
    }
    p.clear();
    // The WMF count is a signed 16-bit number, so a longer text is cut at 32767 bytes.
    const std::size_t n = std::min<std::size_t>(bytes.size(), 32767);
    metafile_bytes::u16(p, static_cast<int>(n));
    for (std::size_t i = 0; i < n; ++i) p.push_back(static_cast<std::uint8_t>(bytes[i]));
    // The pad byte keeps the position that follows on a word boundary; the count written above
    // leaves it out.
    if (n % 2 != 0) p.push_back(0);
    metafile_bytes::u16(p, metafile_bytes::clamp16(at.y));
    metafile_bytes::u16(p, metafile_bytes::clamp16(at.x));
    record(0, 0x0521, p);
    if (background >= 0) {
      p.clear();
      metafile_bytes::u16(p, 1);
      record(0, 0x0102, p);
    }
  }
}

// Stretches a source bitmap over a width by height box. The pixels come top row first with red in
// the low byte; an empty size or too few pixels writes nothing.
void MetafileWriter::image(int left, int top, int width, int height, int source_width, int source_height,
                           std::span<const std::int32_t> rgb) {
  if (width < 1 || height < 1 || source_width < 1 || source_height < 1 ||
      rgb.size() < static_cast<std::size_t>(source_width) * static_cast<std::size_t>(source_height)) {
    return;
  }
  // A 24-bit device-independent bitmap, rows from the bottom, each padded to 4 bytes.
  const std::size_t stride = (static_cast<std::size_t>(source_width) * 3 + 3) / 4 * 4;
  std::vector<std::uint8_t> dib;
  dib.reserve(40 + stride * static_cast<std::size_t>(source_height));
  for (const std::int64_t v : {std::int64_t{40}, std::int64_t{source_width}, std::int64_t{source_height}}) metafile_bytes::u32(dib, v);
  metafile_bytes::u16(dib, 1);
  metafile_bytes::u16(dib, 24);
  metafile_bytes::u32(dib, 0);
  metafile_bytes::u32(dib, static_cast<std::int64_t>(stride * static_cast<std::size_t>(source_height)));
  for (int i = 0; i < 4; ++i) metafile_bytes::u32(dib, 0);
  // A positive height in the bitmap header means the bottom row comes first, so the source is read
  // from its last row up.
  for (int y = source_height - 1; y >= 0; --y) {
    const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(source_width);
    for (int x = 0; x < source_width; ++x) {
      const auto c = static_cast<std::uint32_t>(rgb[row + static_cast<std::size_t>(x)]);
      // The bitmap wants blue, green, red, so the high byte goes first: 0x0000FF, pure red, is
      // written as 00 00 FF.
      dib.push_back(static_cast<std::uint8_t>((c >> 16) & 0xff));
      dib.push_back(static_cast<std::uint8_t>((c >> 8) & 0xff));
      dib.push_back(static_cast<std::uint8_t>(c & 0xff));
    }
    for (std::size_t pad = static_cast<std::size_t>(source_width) * 3; pad < stride; ++pad) dib.push_back(0);
  }
  widen(left, top);
  // Bounds include their last pixel, hence the -1: a box 10 wide at left 5 reaches 14.
  widen(left + width - 1, top + height - 1);
  std::vector<std::uint8_t> p;
  constexpr std::int64_t kSourceCopy = 0x00CC0020;
  if (kind_ == kMetafileEmf) {
    for (const int v : {left, top, left + width - 1, top + height - 1, left, top, 0, 0, source_width, source_height}) metafile_bytes::u32(p, v);
    // Offsets from the record's start: the fixed fields end at 80, the bitmap header takes 40
    // bytes, so the pixels begin at 120.
    metafile_bytes::u32(p, 80);
    metafile_bytes::u32(p, 40);
    metafile_bytes::u32(p, 120);
    metafile_bytes::u32(p, static_cast<std::int64_t>(dib.size() - 40));
    metafile_bytes::u32(p, 0);
    metafile_bytes::u32(p, kSourceCopy);
    metafile_bytes::u32(p, width);
    metafile_bytes::u32(p, height);
    p.insert(p.end(), dib.begin(), dib.end());
    record(81, 0, p);
    return;
  }
  metafile_bytes::u32(p, kSourceCopy);
  metafile_bytes::u16(p, 0);
  for (const int v : {source_height, source_width, 0, 0, height, width, top, left}) metafile_bytes::u16(p, metafile_bytes::clamp16(v));
  p.insert(p.end(), dib.begin(), dib.end());
  record(0, 0x0F43, p);
}

// Replaces the clip rectangle, in EMF only; WMF output stays unclipped. The old clip is cleared
// first because the second record only intersects: going from 0-100 to 200-300 without clearing
// would leave nothing visible.
void MetafileWriter::clip(int left, int top, int right, int bottom) {
  if (kind_ != kMetafileEmf) return;
  std::vector<std::uint8_t> p;
  metafile_bytes::u32(p, 0);
  metafile_bytes::u32(p, 5);  // copy: no region clears the clip
  record(75, 0, p);
  p.clear();
  for (const int v : {left, top, right, bottom}) metafile_bytes::u32(p, v);
  record(30, 0, p);
}

// Sets the current position without widening the bounds, since nothing is drawn by it. angle_arc
// starts from this position.
void MetafileWriter::move_to(MetafilePoint q) {
  std::vector<std::uint8_t> p;
  if (kind_ == kMetafileEmf) {
    metafile_bytes::u32(p, q.x);
    metafile_bytes::u32(p, q.y);
    record(27, 0, p);
  } else {
    metafile_bytes::u16(p, metafile_bytes::clamp16(q.y));
    metafile_bytes::u16(p, metafile_bytes::clamp16(q.x));
    record(0, 0x0214, p);
  }
}

// The reader joins the current position to the start of the arc with a line, so a move_to normally
// comes first. The bounds take the full circle, whatever the sweep.
void MetafileWriter::angle_arc(MetafilePoint centre, int radius, float start, float sweep) {
  if (kind_ != kMetafileEmf) return;
  widen(centre.x - radius, centre.y - radius);
  widen(centre.x + radius, centre.y + radius);
  std::vector<std::uint8_t> p;
  metafile_bytes::u32(p, centre.x);
  metafile_bytes::u32(p, centre.y);
  metafile_bytes::u32(p, std::max(radius, 0));
  // The bits of the float are stored, not its value as an integer: 90.0 is written as 0x42B40000.
  metafile_bytes::u32(p, std::bit_cast<std::uint32_t>(start));
  metafile_bytes::u32(p, std::bit_cast<std::uint32_t>(sweep));
  record(41, 0, p);
}

// Kind 0 is an open arc, 1 a pie and any other value a chord. The box gives the full ellipse, and
// the start and end points give the directions in which it is cut. The bounds take the whole box.
void MetafileWriter::arc_box(int kind, int left, int top, int right, int bottom, MetafilePoint start, MetafilePoint end) {
  widen(left, top);
  widen(right, bottom);
  std::vector<std::uint8_t> p;
  if (kind_ == kMetafileEmf) {
    for (const int v : {left, top, right, bottom, start.x, start.y, end.x, end.y}) metafile_bytes::u32(p, v);
    record(kind == 0 ? 45 : kind == 1 ? 47 : 46, 0, p);
    return;
  }
  for (const int v : {end.y, end.x, start.y, start.x, bottom, right, top, left}) metafile_bytes::u16(p, metafile_bytes::clamp16(v));
  record(0, kind == 0 ? 0x0817 : kind == 1 ? 0x081A : 0x0830, p);
}

void MetafileWriter::world_stretch(double ratio, int centre_y) {
  if (kind_ != kMetafileEmf) return;
  std::vector<std::uint8_t> p;
  // Chosen so that centre_y stays where it is, since y maps to ratio * y + dy. With ratio 0.5 and
  // centre_y 100, dy is 50: 100 stays at 100 and 120 moves to 110.
  const double dy = (1.0 - ratio) * centre_y;
  for (const double v : {1.0, 0.0, 0.0, ratio, 0.0, dy}) metafile_bytes::u32(p, std::bit_cast<std::uint32_t>(static_cast<float>(v)));
  record(35, 0, p);
}

void MetafileWriter::world_reset() {
  if (kind_ != kMetafileEmf) return;
  std::vector<std::uint8_t> p;
  // The identity mode written below makes the reader ignore the matrix, but the record still has
  // to contain its six floats.
  for (const float v : {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}) metafile_bytes::u32(p, std::bit_cast<std::uint32_t>(v));
  metafile_bytes::u32(p, 1);  // identity
  record(36, 0, p);
}

// Opens a path: outlines written from here on are collected until path_end_fill, with
// path_close_figure closing each figure. In WMF all three write nothing, so the shapes in between
// are drawn as ordinary ones.
void MetafileWriter::path_begin() {
  if (kind_ == kMetafileEmf) record(59, 0, {});
}

void MetafileWriter::path_close_figure() {
  if (kind_ == kMetafileEmf) record(61, 0, {});
}

// Ends the path, then fills it with the current brush; a path must be ended before it can be
// filled.
void MetafileWriter::path_end_fill() {
  if (kind_ != kMetafileEmf) return;
  record(60, 0, {});
  std::vector<std::uint8_t> p;
  if (bounds_right_ < bounds_left_) {
    for (const int v : {0, 0, -1, -1}) metafile_bytes::u32(p, v);
  } else {
    // This is the box of everything drawn so far, not of the path alone.
    for (const int v : {bounds_left_, bounds_top_, bounds_right_, bounds_bottom_}) metafile_bytes::u32(p, v);
  }
  record(62, 0, p);
}

// Fills triangles whose corner colours are blended, in EMF only. Indices are read in threes and a
// remainder is ignored, so 7 indices give 2 triangles.
void MetafileWriter::gradient(std::span<const MetafileVertex> vertices, std::span<const int> triangles) {
  if (kind_ != kMetafileEmf || vertices.empty() || triangles.size() < 3) return;
  const std::size_t count = triangles.size() / 3;
  int l = vertices[0].x, t = vertices[0].y, r = l, b = t;
  for (const MetafileVertex& v : vertices) {
    l = std::min(l, v.x);
    r = std::max(r, v.x);
    t = std::min(t, v.y);
    b = std::max(b, v.y);
    widen(v.x, v.y);
  }
  std::vector<std::uint8_t> p;
  for (const int v : {l, t, r, b}) metafile_bytes::u32(p, v);
  metafile_bytes::u32(p, static_cast<std::int64_t>(vertices.size()));
  metafile_bytes::u32(p, static_cast<std::int64_t>(count));
  metafile_bytes::u32(p, 2);  // triangles
  for (const MetafileVertex& v : vertices) {
    metafile_bytes::u32(p, v.x);
    metafile_bytes::u32(p, v.y);
    // Each component as a 16-bit intensity; no alpha.
    for (const int shift : {0, 8, 16}) metafile_bytes::u16(p, ((v.colour >> shift) & 0xff) << 8);
    metafile_bytes::u16(p, 0);
  }
  // An index outside the vertex list is pulled to the nearest valid one, so with 4 vertices a 9
  // becomes 3 and the record does not point past its own data.
  for (std::size_t i = 0; i < 3 * count; ++i) metafile_bytes::u32(p, std::clamp(triangles[i], 0, static_cast<int>(vertices.size()) - 1));
  record(118, 0, p);
}

// Puts the header before the collected body and returns the whole file. It adds the closing record
// to body_ itself, so it should be called once, after all drawing. The three arguments matter only
// for the placeable kind.
std::vector<std::uint8_t> MetafileWriter::finish(int placeable_right, int placeable_bottom, int units_per_inch) {
  std::vector<std::uint8_t> out;
  if (kind_ == kMetafileEmf) {
    std::vector<std::uint8_t> eof;
    metafile_bytes::u32(eof, 0);
    metafile_bytes::u32(eof, 16);
    metafile_bytes::u32(eof, 20);
    // Written before the header, so that the record count and body size used there include it. The
    // 20 is this record's own size, repeated at its end.
    record(14, 0, eof);
    const std::size_t desc_bytes = description_.size() * 2;
    // 108 fixed bytes plus the description rounded up to 4: five characters take 10 bytes, rounded
    // to 12, giving 120.
    const std::size_t header_size = 108 + (desc_bytes + 3) / 4 * 4;
    out.reserve(header_size + body_.size());
    metafile_bytes::u32(out, 1);
    metafile_bytes::u32(out, static_cast<std::int64_t>(header_size));
    if (bounds_right_ < bounds_left_) {
      for (const int v : {0, 0, -1, -1}) metafile_bytes::u32(out, v);
    } else {
      for (const int v : {bounds_left_, bounds_top_, bounds_right_, bounds_bottom_}) metafile_bytes::u32(out, v);
    }
    // The frame is in hundredths of a millimetre and includes its last unit, hence the -1.
    for (const int v : {0, 0, frame_width_ - 1, frame_height_ - 1}) metafile_bytes::u32(out, v);
    metafile_bytes::u32(out, 0x464D4520);
    metafile_bytes::u32(out, 0x10000);
    metafile_bytes::u32(out, 0);  // bytes, filled below
    // The extra one counts the header, which does not go through record.
    metafile_bytes::u32(out, records_ + 1);
    // The extra one is for the reserved handle 0.
    metafile_bytes::u16(out, static_cast<int>(slots_.size()) + 1);
    metafile_bytes::u16(out, 0);
    metafile_bytes::u32(out, static_cast<std::int64_t>(description_.size()));
    metafile_bytes::u32(out, description_.empty() ? 0 : 108);
    metafile_bytes::u32(out, 0);
    // The reference device: pixels and millimetres of the frame's size.
    metafile_bytes::u32(out, width_);
    metafile_bytes::u32(out, height_);
    // Hundredths of a millimetre to whole millimetres, 21000 to 210. At least 1 is written, as
    // readers divide by this size to get the resolution.
    metafile_bytes::u32(out, std::max(1, frame_width_ / 100));
    metafile_bytes::u32(out, std::max(1, frame_height_ / 100));
    metafile_bytes::u32(out, 0);
    metafile_bytes::u32(out, 0);
    metafile_bytes::u32(out, 0);
    // The same size in micrometres: 21000 becomes 210000.
    metafile_bytes::u32(out, static_cast<std::int64_t>(frame_width_) * 10);
    metafile_bytes::u32(out, static_cast<std::int64_t>(frame_height_) * 10);
    for (const char16_t c : description_) metafile_bytes::u16(out, c);
    while (out.size() < header_size) out.push_back(0);
    out.insert(out.end(), body_.begin(), body_.end());
    // Byte 48 is where the zero for the total size was written above; the total is known only now.
    metafile_bytes::put32(out, 48, static_cast<std::int64_t>(out.size()));
    return out;
  }
  std::vector<std::uint8_t> eof;
  // The closing WMF record is a bare head with function 0. It too must come before the size and
  // longest record are written.
  record(0, 0x0000, eof);
  if (kind_ == kMetafilePlaceable) {
    metafile_bytes::u32(out, 0x9AC6CDD7);
    metafile_bytes::u16(out, 0);
    const std::array<int, 4> box = {0, 0, metafile_bytes::clamp16(placeable_right), metafile_bytes::clamp16(placeable_bottom)};
    for (const int v : box) metafile_bytes::u16(out, v);
    metafile_bytes::u16(out, units_per_inch);
    metafile_bytes::u32(out, 0);
    // The checksum of the ten words written before it.
    int sum = 0;
    // Reads the words back low byte first, as they were written, and combines them with exclusive
    // or.
    for (std::size_t i = 0; i < 20; i += 2) sum ^= out[i] | (out[i + 1] << 8);
    metafile_bytes::u16(out, sum);
  }
  const std::size_t start = out.size();
  metafile_bytes::u16(out, 1);
  metafile_bytes::u16(out, 9);
  metafile_bytes::u16(out, 0x0300);
  // The size is in words and covers this 18-byte header and the body, but not the placeable block
  // before it: a body of 82 bytes gives 50.
  metafile_bytes::u32(out, static_cast<std::int64_t>((18 + body_.size()) / 2));
  metafile_bytes::u16(out, static_cast<int>(slots_.size()));
  metafile_bytes::u32(out, max_record_words_);
  metafile_bytes::u16(out, 0);
  (void)start;
  out.insert(out.end(), body_.begin(), body_.end());
  return out;
}

}  // namespace hardcopy
