#pragma once
// The canvas's own writer of one-pixel lines (canvas.cpp): a pixel writer on an image's scan
// lines, and the lines of a polyline walked, clipped and dashed through it.

#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "canvas_record.h"

namespace platform::detail {

// One pixel set by a direct line writer: the colour (or, on odd pixels of a hatched pen, the other
// colour) combined with what the pixel holds by the raster operation (0 copy, 1 OR, 2 AND,
// 3 XOR), and the rectangle of the pixels changed so far (empty while left > right).
struct PixelWriter {
  uchar* bits = nullptr;
  qsizetype stride = 0;
  int rop = 0;
  QRgb colour = 0;
  QRgb other = 0;
  // Empty to start with, so that the first pixel needs no test of its own.
  int changed_left = std::numeric_limits<int>::max();
  int changed_right = std::numeric_limits<int>::min();
  int changed_top = std::numeric_limits<int>::max();
  int changed_bottom = std::numeric_limits<int>::min();

  void set(int x, int y) {
    put(x, y);
    touch(x, y);
  }

  // The pixel alone, the changed rectangle left as it is.
  void put(int x, int y) {
    const QRgb c = ((x + y) % 2 == 0) ? colour : other;
    auto* px = reinterpret_cast<QRgb*>(bits + static_cast<qsizetype>(y) * stride) + x;
    if (rop == 0) {
      *px = 0xff000000u | c;
      return;
    }
    const QRgb d = *px & 0xffffffu;
    QRgb out = c;
    switch (rop) {
      case 1: out = d | c; break;
      case 2: out = d & c; break;
      case 3: out = d ^ c; break;
      default: break;
    }
    *px = 0xff000000u | out;
  }

  // Widens the changed rectangle to hold (x, y).
  void touch(int x, int y) {
    changed_left = std::min(changed_left, x);
    changed_right = std::max(changed_right, x);
    changed_top = std::min(changed_top, y);
    changed_bottom = std::max(changed_bottom, y);
  }

  QRect changed() const {
    if (changed_left > changed_right) return {};
    return QRect(QPoint(changed_left, changed_top), QPoint(changed_right, changed_bottom));
  }
};

// A one-pixel polyline, segment by segment: clipped to the image and the canvas's clip, each
// segment's last pixel left out, the pen's dashes running on along it.
class ThinLine {
 public:
  // pixels: the writer on r's image in its pen's colours.
  // Made and walked in one drawing call's loop: inlined there, as the canvas's own (internal)
  // functions would be.
  [[gnu::always_inline]] ThinLine(CanvasRecord& r, const PixelWriter& pixels) : image_(r.image()) {
    pixels_ = pixels;
    const std::size_t n = r.pen.dashes.size() & ~static_cast<std::size_t>(1);
    for (std::size_t i = 0; i < n; ++i) {
      const int length = std::max(1, static_cast<int>(std::lround(r.pen.dashes[i])));
      for (int k = 0; k < length; ++k) dash_.push_back(i % 2 == 0);
    }
    area_ = QRect(0, 0, image_.width(), image_.height());
    if (r.clip) area_ = area_.intersected(r.clip_rect);
    near_area_ = area_.right() < (1 << 29) && area_.bottom() < (1 << 29);
  }

  // From (x1, y1) towards (x2, y2), the last pixel left out.
  [[gnu::always_inline]] void segment(long long x1, long long y1, long long x2, long long y2) {
    const long long dx = x2 - x1;
    const long long dy = y2 - y1;
    const long long adx = dx < 0 ? -dx : dx;
    const long long ady = dy < 0 ? -dy : dy;
    const long long n = std::max(adx, ady);
    if (n == 0) return;
    // Every pixel of the line lies within the rectangle of its ends: a line wholly beside
    // the area sets none, and one wholly within it needs no clipping.
    const long long left = std::min(x1, x2), right = std::max(x1, x2);
    const long long top = std::min(y1, y2), bottom = std::max(y1, y2);
    if (right < area_.left() || left > area_.right() || bottom < area_.top() ||
        top > area_.bottom()) {
      phase_ += n;
      return;
    }
    const bool x_major = adx >= ady;
    const long long major0 = x_major ? x1 : y1;
    const long long step = (x_major ? dx : dy) < 0 ? -1 : 1;
    const long long minor0 = x_major ? y1 : x1;
    const long long minor_d = x_major ? dy : dx;
    if (left >= area_.left() && right <= area_.right() && top >= area_.top() &&
        bottom <= area_.bottom()) {
      walk<long long>(x_major, major0, step, minor0, minor_d, n, 0, n - 1);
      phase_ += n;
      return;
    }
    // Ends and area within 2^29 of the origin keep every product below 2^63; far ends (off
    // by up to 2^32) need 128 bits.
    constexpr long long kNear = 1LL << 29;
    const auto near = [](long long v) { return v > -kNear && v < kNear; };
    const bool small = near(x1) && near(y1) && near(x2) && near(y2) && near_area_;
    // Step i sets the pixel (major0 + i step, minor0 + floor((2 i d + n) / 2n)): the nearest
    // pixel of the minor axis, halves rounded up. The steps whose pixel lies on the image (and
    // the clip) are found before walking, on both axes: the minor coordinate moves one way
    // only, so they are one run.
    const long long lo = x_major ? area_.left() : area_.top();
    const long long hi = x_major ? area_.right() : area_.bottom();
    long long i_first = step > 0 ? lo - major0 : major0 - hi;
    long long i_last = step > 0 ? hi - major0 : major0 - lo;
    i_first = std::max(i_first, 0LL);
    i_last = std::min(i_last, n - 1);
    if (i_first <= i_last) {
      const long long m_lo = (x_major ? area_.top() : area_.left()) - minor0;
      const long long m_hi = (x_major ? area_.bottom() : area_.right()) - minor0;
      if (small) {
        narrow_to_minor_range<long long>(n, minor_d, m_lo, m_hi, i_first, i_last);
      } else {
        narrow_to_minor_range<__int128>(n, minor_d, m_lo, m_hi, i_first, i_last);
      }
    }
    if (i_first <= i_last) {
      if (small) {
        walk<long long>(x_major, major0, step, minor0, minor_d, n, i_first, i_last);
      } else {
        walk<__int128>(x_major, major0, step, minor0, minor_d, n, i_first, i_last);
      }
    }
    phase_ += n;
  }

  // The single pixel of a line of length 0.
  void point(long long x, long long y) { plot(x, y, phase_); }

  // The next segment starts a line of its own: its dashes from the pattern's start.
  void restart() { phase_ = 0; }

  QRect changed() const { return pixels_.changed(); }

 private:
  // floor(a / b) and ceil(a / b) for b != 0.
  template <typename Wide>
  static Wide floor_div(Wide a, Wide b) {
    Wide q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
  }
  template <typename Wide>
  static Wide ceil_div(Wide a, Wide b) {
    return -floor_div(-a, b);
  }

  // Narrows [i_first, i_last] to the steps whose minor offset floor((2 i d + n) / 2n) lies in
  // [m_lo, m_hi]: offset >= m_lo holds where 2 i d >= n (2 m_lo - 1), offset <= m_hi where
  // 2 i d <= n (2 m_hi + 1) - 1.
  // Wide: an integer type that holds n (2 m + 1) and 2 i d.
  template <typename Wide>
  static void narrow_to_minor_range(long long n, long long d, long long m_lo, long long m_hi,
                                    long long& i_first, long long& i_last) {
    if (d == 0) {
      if (m_lo > 0 || m_hi < 0) i_last = i_first - 1;
      return;
    }
    const Wide two_d = static_cast<Wide>(2) * d;
    const Wide k_lo = static_cast<Wide>(n) * (2 * static_cast<Wide>(m_lo) - 1);
    const Wide k_hi = static_cast<Wide>(n) * (2 * static_cast<Wide>(m_hi) + 1) - 1;
    Wide first = i_first;
    Wide last = i_last;
    if (d > 0) {
      first = std::max(first, ceil_div(k_lo, two_d));
      last = std::min(last, floor_div(k_hi, two_d));
    } else {
      first = std::max(first, ceil_div(k_hi, two_d));
      last = std::min(last, floor_div(k_lo, two_d));
    }
    if (first > last) {
      i_last = i_first - 1;
      return;
    }
    i_first = static_cast<long long>(first);
    i_last = static_cast<long long>(last);
  }

  // The minor offset floor((2 i d + n) / 2n) of step i. At the last step, n - 1, it is
  // d + floor((n - 2 d) / 2n), and |d| <= n leaves that floor -1, 0 or 1: no division.
  template <typename Wide>
  static long long last_offset(long long n, long long d, long long i) {
    if (i == n - 1) return d >= 0 ? d - (2 * d > n ? 1 : 0) : d + (-2 * d >= n ? 1 : 0);
    return static_cast<long long>(floor_div<Wide>(static_cast<Wide>(2) * i * d + n, 2 * n));
  }

  // The plain line's count pixels from at: the error e (< 0) grows by e_inc a step and moves
  // the minor axis once it reaches 0.
  [[gnu::noinline]] static void run(uchar* at, long long count, long long e, long long e_inc,
                                    long long two_n, qsizetype major_bytes,
                                    qsizetype minor_bytes, QRgb value) {
    for (long long k = count;;) {
      *reinterpret_cast<QRgb*>(at) = value;
      if (--k == 0) break;
      at += major_bytes;
      e += e_inc;
      if (e >= 0) {
        e -= two_n;
        at += minor_bytes;
      }
    }
  }

  // The pixel at a major and a minor coordinate.
  static void place(bool x_major, long long major, long long minor, int& x, int& y) {
    x = static_cast<int>(x_major ? major : minor);
    y = static_cast<int>(x_major ? minor : major);
  }

  // Sets the pixels of steps i_first..i_last, all on the image and the clip.
  template <typename Wide>
  void walk(bool x_major, long long major0, long long step, long long minor0, long long minor_d,
            long long n, long long i_first, long long i_last) {
    // The first step's minor offset is divided out in full; after it the offset moves by at
    // most one per step, so a remainder in [0, 2n) carries it.
    const long long two_n = 2 * n;
    // From the line's start the offset is 0 with n over (the common case: nothing clipped).
    Wide q0 = 0;
    Wide r0 = n;
    if (i_first != 0) {
      const Wide num = static_cast<Wide>(2) * i_first * minor_d + n;
      q0 = num / two_n;
      r0 = num % two_n;
      if (r0 < 0) {
        r0 += two_n;
        --q0;
      }
    }
    long long rem = static_cast<long long>(r0);
    const long long inc = 2 * minor_d;
    const auto pixel = [&](long long i, long long q_at, int& px, int& py) {
      place(x_major, major0 + i * step, minor0 + q_at, px, py);
    };
    int x = 0, y = 0;
    pixel(i_first, static_cast<long long>(q0), x, y);
    const long long count = i_last - i_first + 1;
    if (pixels_.rop == 0 && pixels_.colour == pixels_.other && dash_.empty()) {
      // The plain line: one store a pixel, walked by address. The minor axis moves one way
      // only: counted as an error that steps it once it reaches 0 (for a falling minor axis
      // the remainder is mirrored, rem < 0 becoming e >= 0).
      const qsizetype major_bytes = x_major ? step * 4 : step * pixels_.stride;
      const qsizetype minor_unit = x_major ? pixels_.stride : 4;
      const qsizetype minor_bytes = minor_d < 0 ? -minor_unit : minor_unit;
      const long long e_inc = minor_d < 0 ? -inc : inc;
      long long e = (minor_d < 0 ? two_n - 1 - rem : rem) - two_n;
      uchar* at = pixels_.bits + static_cast<qsizetype>(y) * pixels_.stride + static_cast<qsizetype>(x) * 4;
      const QRgb value = 0xff000000u | pixels_.colour;
      run(at, count, e, e_inc, two_n, major_bytes, minor_bytes, value);
      // A line's pixels run one way on each axis: its first and last hold the rest.
      pixels_.touch(x, y);
      pixel(i_last, last_offset<Wide>(n, minor_d, i_last), x, y);
      pixels_.touch(x, y);
      return;
    }
    styled<Wide>(x_major, major0, step, minor0, minor_d, n, i_first, i_last,
                 static_cast<long long>(q0), rem, x, y);
  }

  // Dashed, two-colour and raster-op lines, pixel by pixel from step i_first, whose pixel
  // (x, y) has minor offset q and remainder rem. Kept apart from the plain line's walk, whose
  // loop it would otherwise crowd.
  template <typename Wide>
  [[gnu::noinline]] void styled(bool x_major, long long major0, long long step, long long minor0,
                                long long minor_d, long long n, long long i_first,
                                long long i_last, long long q, long long rem, int x, int y) {
    const long long two_n = 2 * n;
    const long long inc = 2 * minor_d;
    const auto pixel = [&](long long i, long long q_at, int& px, int& py) {
      place(x_major, major0 + i * step, minor0 + q_at, px, py);
    };
    const std::size_t period = dash_.size();
    std::size_t along =
        period == 0 ? 0 : static_cast<std::size_t>((phase_ + i_first) % static_cast<long long>(period));
    if (period == 0) {
      // Undashed, every step sets its pixel: the first and the last hold the changed rectangle.
      pixels_.touch(x, y);
      pixel(i_last, last_offset<Wide>(n, minor_d, i_last), x, y);
      pixels_.touch(x, y);
    }
    for (long long i = i_first;; ++i) {
      if (period == 0 || dash_[along]) {
        pixel(i, q, x, y);
        if (period == 0) {
          pixels_.put(x, y);
        } else {
          pixels_.set(x, y);
        }
      }
      if (i == i_last) break;
      if (period != 0 && ++along == period) along = 0;
      rem += inc;
      if (rem >= two_n) {
        rem -= two_n;
        ++q;
      } else if (rem < 0) {
        rem += two_n;
        --q;
      }
    }
  }

  void plot(long long x, long long y, long long along) {
    if (x < area_.left() || x > area_.right() || y < area_.top() || y > area_.bottom()) return;
    if (!dash_.empty() && !dash_[static_cast<std::size_t>(along % static_cast<long long>(dash_.size()))]) {
      return;
    }
    pixels_.set(static_cast<int>(x), static_cast<int>(y));
  }

  QImage& image_;
  std::vector<bool> dash_;
  QRect area_;
  bool near_area_ = true;
  PixelWriter pixels_;
  long long phase_ = 0;
};

}  // namespace platform::detail
