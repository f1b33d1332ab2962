// The raster canvas and its colour reduction, and the raster drawing driver the bit-image
// device draws through: lines, dashes, pens, triangles, spans, images and shaded polygons.

#include "hardcopy/raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "graphics/colour_match.h"
#include "graphics/driver.h"
#include "graphics/hatch.h"
#include "graphics/state.h"
#include "hardcopy/file_info.h"
#include "hardcopy/output_files.h"
#include "hardcopy/settings.h"
#include "services/errors.h"

namespace hardcopy {
namespace {

// One table per channel, red first, each holding 4096 words once built and indexed r * 256 + g *
// 16 + b with levels from 0 to 15. Empty tables mean not built yet, which dither_entry tests.
struct DitherTables {
  std::vector<std::uint32_t> channel[3];
};
DitherTables& dither() {
  static DitherTables tables;
  return tables;
}

// Indexed by a 0 to 255 palette number divided by 16: palette number 40 gives entry 2 and so the
// value 1.
constexpr std::uint32_t kPaletteTo16[16] = {0, 9, 1, 11, 3, 10, 2, 14, 6, 12, 4, 13, 5, 15, 7, 8};
// A set bit is ink. Entry 0 inks every pixel and entry 15 none, so a higher index prints lighter
// at the two ends.
constexpr std::uint32_t kGreyShades[16] = {0xFFFFFFFF, 0xBFBFF7F7, 0x73CE7CC7, 0xC6EC3373, 0xE7EF7E7F, 0x7377EE67,
                                           0x676EE676, 0x311148C8, 0xEDED7777, 0xECEC3776, 0x6643CCC8, 0x64641313,
                                           0x3C669999, 0xC663366C, 0x32668CCC, 0x00000000};
// Dash patterns read from bit 0 upward and repeated after the length below. The first is solid;
// 0x104 has bits 2 and 8 set, two dots six steps apart in a cycle of twelve. A new pattern needs
// its own length entry.
constexpr std::uint32_t kDashBits[8] = {0xFFF, 0x104, 0xE07, 0x1E1, 0x3C9, 0xCE7, 0x8E3, 0x19CE7};
constexpr int kDashLength[8] = {12, 12, 12, 12, 12, 12, 12, 17};

RasterCanvas& cv() { return raster_canvas(); }

// The bounds are inclusive. The test for empty words matters because xmax and ymax keep their old
// values after release() has freed the pixels.
bool inside(int x, int y) {
  const RasterCanvas& c = cv();
  return x >= 0 && y >= 0 && x <= c.xmax && y <= c.ymax && !c.words.empty();
}

// Rows follow one another without gaps, words_per_row apart. With 4 pixels to a word, x = 10 falls
// in word 2 of its row; the caller works out the position inside the word from the remainder.
std::size_t word_of(int x, int y, int pixels_per_word) {
  const RasterCanvas& c = cv();
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(c.words_per_row) +
         static_cast<std::size_t>(x / pixels_per_word);
}

bool bit(std::uint32_t word, int q) { return ((word >> q) & 1U) != 0; }

// Bit q of a word's pixel pattern: column mod 8 and row mod 4.
int pattern_bit(int x, int y) { return (x & 7) + 8 * (y & 3); }

// Reduces each channel to 16 levels and reads one dither bit per channel: red adds 1, green 2,
// blue 4. Pure red has level 15, whose pattern is all ones, while green and blue give zero words,
// so the index is 1 at any position.
int eight_colour_index(int x, int y, int r, int g, int b) {
  const int q = pattern_bit(x, y);
  const int ir = std::clamp(r, 0, 255) / 16, ig = std::clamp(g, 0, 255) / 16, ib = std::clamp(b, 0, 255) / 16;
  return static_cast<int>(bit(dither_entry(0, ir, ig, ib), q)) + 2 * static_cast<int>(bit(dither_entry(1, ir, ig, ib), q)) +
         4 * static_cast<int>(bit(dither_entry(2, ir, ig, ib), q));
}

// The byte widens to int before shifting, so the bits pushed past bit 7 survive until the mask. A
// turn by 1 makes 0x81 into 0x03, and the number of set bits never changes.
std::uint8_t rot8(std::uint8_t x, int s) {
  s &= 7;
  return static_cast<std::uint8_t>(((x << s) | (x >> (8 - s))) & 0xFF);
}

// Device coordinates to pixels; large values are held at a bound that keeps loops short.
int pixel_of(float v, double scale) {
  const double p = static_cast<double>(v) * scale;
  // NaN and infinity become the smallest int, which the clamp below can never produce, so valid()
  // can tell a bad coordinate from a distant one. Callers must test valid() before doing
  // arithmetic on the result.
  if (!std::isfinite(p)) return std::numeric_limits<int>::min();
  // Clamping comes before the cast because converting an out-of-range double to int is undefined.
  // The cast drops the fraction toward zero, so both 2.9 and 2.1 land on pixel 2.
  return static_cast<int>(std::clamp(p, -1.0e6, 1.0e6));
}
bool valid(int v) { return v != std::numeric_limits<int>::min(); }

}  // namespace

// The single canvas shared by the functions here; its pixel words, clip window, pen, dash phase
// and colours persist from one driver call to the next.
RasterCanvas& raster_canvas() {
  static RasterCanvas canvas;
  return canvas;
}

void PixelBytesSplit(std::uint32_t pixel, int* b0, int* b1, int* b2, int* b3) {
  if (b0 != nullptr) *b0 = static_cast<int>(pixel & 0xFF);
  if (b1 != nullptr) *b1 = static_cast<int>((pixel >> 8) & 0xFF);
  if (b2 != nullptr) *b2 = static_cast<int>((pixel >> 16) & 0xFF);
  if (b3 != nullptr) *b3 = static_cast<int>((pixel >> 24) & 0xFF);
}

// The pixel already there stays in front, and the new colour fills only the transparency it
// leaves. An opaque old pixel gives k = 0 and is unchanged; a fully transparent one is replaced by
// an opaque colour. With old 200 at alpha 128 and new 100 at alpha 255, the channel becomes (25600
// + 12700) / 255 = 150.
std::uint32_t PixelBlend(std::uint32_t pixel, int r, int g, int b, int a) {
  int r0 = 0, g0 = 0, b0 = 0, a0 = 0;
  PixelBytesSplit(pixel, &r0, &g0, &b0, &a0);
  const int k = 255 - a0;
  const int alpha = a0 + (k * a) / 255;
  // Both pixels are fully transparent here; returning early also avoids dividing by zero in mixed.
  if (alpha == 0) return 0;
  const auto mixed = [&](int old, int add) { return (old * a0 + (add * k * a) / 255) / alpha; };
  return static_cast<std::uint32_t>(mixed(r0, r) + 256 * mixed(g0, g) + 65536 * mixed(b0, b)) |
         (static_cast<std::uint32_t>(alpha) << 24);
}

// The other drawing routines write pixels through here, so the storage layout is known in one
// place. The value must already be in the form the layout stores. Points off the canvas are
// dropped, but the clip window is not checked; callers do that.
void RasterPixelStore(std::uint32_t value, int x, int y) {
  if (!inside(x, y)) return;
  RasterCanvas& c = cv();
  switch (c.layout) {
    case 1: {
      // One bit per pixel, with the leftmost pixel in the lowest bit. Any nonzero value sets it.
      std::uint32_t& w = c.words[word_of(x, y, 32)];
      if (value != 0) w |= 1U << (x % 32);
      else w &= ~(1U << (x % 32));
      break;
    }
    case 2:
      // Each bit of the value goes to its own plane, and the planes lie one after another. With
      // three planes, value 5 sets the pixel in planes 0 and 2 and clears it in plane 1, so an
      // older colour does not show through.
      for (int p = 0; p < c.planes; ++p) {
        std::uint32_t& w = c.words[static_cast<std::size_t>(p * c.words_per_plane) + word_of(x, y, 32)];
        if (((value >> p) & 1U) != 0) w |= 1U << (x % 32);
        else w &= ~(1U << (x % 32));
      }
      break;
    case 3: {
      std::uint32_t& w = c.words[word_of(x, y, 4)];
      const int shift = 8 * (x % 4);
      // The old byte is cleared before the new one is merged in. The value is not masked, so it
      // must fit in 8 bits or it would change the neighbouring pixels.
      w = (w & ~(0xFFU << shift)) | (value << shift);
      break;
    }
    default: {
      std::uint32_t& w = c.words[word_of(x, y, 1)];
      // Blending needs both the alpha canvas and option 39 set to 1; otherwise the new word
      // replaces the old one, top byte included.
      if (c.alpha && plot_options()[39] == 1) {
        int r = 0, g = 0, b = 0, a = 0;
        PixelBytesSplit(value, &r, &g, &b, &a);
        w = PixelBlend(w, r, g, b, a);
      } else {
        w = value;
      }
      break;
    }
  }
}

// Both ends are included. The span is cut to the canvas before the loop, so a long line costs no
// more than the row width, and reversed ends draw nothing.
void RasterSpanStore(std::uint32_t value, int x1, int y, int x2) {
  const RasterCanvas& c = cv();
  if (y < 0 || y > c.ymax) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, c.xmax);
  for (int x = x1; x <= x2; ++x) RasterPixelStore(value, x, y);
}

// The top byte is forced to 255, so the pixel counts as fully covered when PixelBlend later reads
// it.
void RasterPixelStoreOpaque(int x, int y, int colour) {
  RasterPixelStore((static_cast<std::uint32_t>(colour) & 0xFFFFFFU) | 0xFF000000U, x, y);
}

// Turns a colour, packed with red in the low byte, into the form stored at the canvas depth.
// Depths 8 and 4 look for the nearest palette entry, while 3 and 1 dither by position, so the same
// colour may give different values at neighbouring pixels.
void RasterPixelSetColour(int x, int y, int colour) {
  const RasterCanvas& c = cv();
  int r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
  std::uint32_t value = 0;
  switch (c.bits) {
    case 24: value = static_cast<std::uint32_t>(colour) & 0xFFFFFFU; break;
    case 8: {
      int index = 0;
      graphics::PaletteNearest(colour & 0xFFFFFF, index);
      value = static_cast<std::uint32_t>(std::clamp(index, 0, 255));
      break;
    }
    case 4: {
      int index = 0;
      graphics::PaletteNearest(colour & 0xFFFFFF, index);
      value = kPaletteTo16[std::clamp(index, 0, 255) / 16];
      break;
    }
    case 3: {
      int index = eight_colour_index(x, y, r, g, b);
      // Option 6 swaps black and white alone; colour kind 2 then complements every index, for
      // example red 1 becomes 6. With both active, black goes from 0 to 7 and back to 0.
      if (plot_options()[6] != 0 && (index == 0 || index == 7)) index = 7 - index;
      if (c.colour_kind == 2) index = 7 - index;
      value = static_cast<std::uint32_t>(index);
      break;
    }
    default: {
      int index = eight_colour_index(x, y, r, g, b);
      if (plot_options()[6] != 0 && (index == 0 || index == 7)) {
        index = 7 - index;
        // The channels are turned together with the index because the brightness test below reads
        // them. Black then becomes index 7 plus 8, which is shade 15 and prints no ink.
        r = 255 - r;
        g = 255 - g;
        b = 255 - b;
      }
      // A channel above 191 selects the upper eight shades. White gives 7 + 8 = 15, no ink, and
      // black gives 0, solid ink.
      if (r > 191 || g > 191 || b > 191) index += 8;
      value = grey_shade_ink(index, x, y) ? 1 : 0;
      break;
    }
  }
  RasterPixelStore(value, x, y);
}

// Fills a row with the current fill colour, inclusive at both ends. On a one-bit canvas it reads
// the two words set by prepare_fill, so that must run after a colour or style change and before
// the fill.
void RasterSpanFill(int x1, int x2, int y) {
  const RasterCanvas& c = cv();
  if (y < 0 || y > c.ymax) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, c.xmax);
  if (x2 < x1) return;
  if (c.bits == 1) {
    for (int x = x1; x <= x2; ++x) {
      const std::uint32_t pattern = (x & 1) != 0 ? c.fill_odd : c.fill_even;
      RasterPixelStore(bit(pattern, pattern_bit(x, y)) ? 1 : 0, x, y);
    }
  } else if (c.bits == 3) {
    for (int x = x1; x <= x2; ++x) {
      // A mixed fill is a checkerboard of the current and previous colours, chosen by the parity
      // of x + y. The choice is made per pixel, so separate spans still line up.
      const std::uint32_t* p = c.mix && ((x + y) & 1) != 0 ? c.previous_pattern : c.pattern;
      const int q = pattern_bit(x, y);
      RasterPixelStore(static_cast<std::uint32_t>(bit(p[0], q)) + 2U * bit(p[1], q) + 4U * bit(p[2], q), x, y);
    }
  } else if (!c.mix) {
    RasterSpanStore(c.value, x1, y, x2);
  } else {
    for (int x = x1; x <= x2; ++x) RasterPixelStore(((x + y) & 1) != 0 ? c.value : c.previous_value, x, y);
  }
}

bool grey_shade_ink(int index, int x, int y) { return bit(kGreyShades[std::clamp(index, 0, 15)], (x & 7) + 3 * (y & 3)); }

bool raster_draws(int operation) {
  switch (operation) {
    case 2: case 4: case 5: case 7: case 9: case 11: case 13: case 15: case 22: case 26: case 32: case 34: case 38: case 40:
      return true;
    default: return false;
  }
}

// Builds a 32-bit word, 8 columns by 4 rows, with about 32 * v / 255 bits set. Channels run from 1
// to 3 and shift the start and the row turns, so the colours do not repeat one pattern. For v =
// 127 and channel 1, 16 bits are set in every second place, and the row turns make 0xAA55AA55, a
// checkerboard.
std::uint32_t dither_pattern(float v, int channel) {
  const int U = channel + 2, V = channel + 1;
  int n = static_cast<int>(32.0f * v / 255.0f + 0.5f);
  if (n <= 0) return 0;
  if (v / 255.0f > 0.975f) return 0xFFFFFFFFU;
  // Dense patterns set runs of neighbouring bits; sparse ones set single bits and jump. With n = 4
  // the run is 1 and the skip 7, so the bits lie 8 apart.
  const int run = std::max(n / std::max(32 - n, 1), 1);
  const int m = n > 1 ? n : 1;
  const int skip = std::max((32 - n) / m, 1);
  std::uint32_t word = 0;
  int pos = ((n / V) * U) % 32;
  int r = 0;
  // The walk is limited to 32 steps, since it can spend steps on jumps or on bits already set.
  // What is left of n is placed by the loop below.
  for (int step = 0; step < 32; ++step) {
    if (r < run && n > 0 && !bit(word, pos)) {
      word |= 1U << pos;
      ++r;
      --n;
      pos = (pos + 1) % 32;
    } else {
      pos = (pos + skip) % 32;
      r = 0;
    }
  }
  // Leftover bits go into free places from both ends inward. At most 31 bits are wanted here, so a
  // free place exists and the loop ends.
  while (n > 0) {
    for (int k = 0; k <= 31 && n > 0; ++k) {
      if (!bit(word, k)) {
        word |= 1U << k;
        --n;
      }
      if (n > 0 && !bit(word, 31 - k)) {
        word |= 1U << (31 - k);
        --n;
      }
    }
  }
  std::uint8_t b0 = word & 0xFF, b1 = (word >> 8) & 0xFF, b2 = (word >> 16) & 0xFF, b3 = (word >> 24) & 0xFF;
  const auto mid = [](std::uint8_t b) { return b != 0 && b != 255; };
  // Each byte is one pixel row, and equal rows would print as vertical stripes. Turning a byte
  // moves its dots but keeps their number, so the shade stays the same. Empty and full bytes are
  // left out because a turn cannot change them. The tests depend on earlier turns, so their order
  // is part of the pattern.
  if (mid(b0)) {
    if (b0 == b1) b1 = rot8(b1, U);
    if (b1 == b0) b0 = rot8(b0, V);
    if (b0 == b2) b2 = rot8(b2, U);
    if (b2 == b1) b1 = rot8(b1, V);
    if (b2 == b0) b0 = rot8(b0, V);
    if (b0 == b3) b3 = rot8(b3, U);
    if (b3 == b2) b2 = rot8(b2, V);
    if (b3 == b1) b1 = rot8(b1, V);
    if (b3 == b0) b0 = rot8(b0, V);
  }
  if (mid(b1)) {
    if (b1 == b2) b2 = rot8(b2, U);
    if (b2 == b1) b1 = rot8(b1, V);
    if (b2 == b0) b0 = rot8(b0, V);
    if (b1 == b3) b3 = rot8(b3, U);
    if (b3 == b2) b2 = rot8(b2, V);
    if (b3 == b1) b1 = rot8(b1, V);
    if (b3 == b0) b0 = rot8(b0, V);
  }
  if (mid(b2)) {
    if (b2 == b3) b3 = rot8(b3, U);
    if (b3 == b2) b2 = rot8(b2, V);
    if (b3 == b1) b1 = rot8(b1, V);
    if (b3 == b0) b0 = rot8(b0, V);
  }
  return static_cast<std::uint32_t>(b0) | (static_cast<std::uint32_t>(b1) << 8) | (static_cast<std::uint32_t>(b2) << 16) |
         (static_cast<std::uint32_t>(b3) << 24);
}

void DitherTablesBuild() {
  DitherTables& t = dither();
  for (auto& table : t.channel) table.assign(16 * 16 * 16, 0);
  // Level 0 stays exactly black and the others use the top of their 16-value band: 1 gives 31 and
  // 15 gives 255, so white reaches the full pattern.
  const auto level = [](int l) { return l == 0 ? 0.0f : static_cast<float>(16 * l + 15); };
  for (int r = 0; r < 16; ++r) {
    for (int g = 0; g < 16; ++g) {
      for (int b = 0; b < 16; ++b) {
        const std::size_t k = static_cast<std::size_t>(r * 256 + g * 16 + b);
        const float vr = level(r), vg = level(g), vb = level(b);
        t.channel[0][k] = dither_pattern(vr, 1);
        // Different levels are at least 16 apart, so this is true only for equal ones. Sharing one
        // word makes the three channels switch together, and a grey prints without coloured dots.
        if (std::max({vr, vg, vb}) - std::min({vr, vg, vb}) < 4.0f) {
          t.channel[1][k] = t.channel[0][k];
          t.channel[2][k] = t.channel[0][k];
        } else {
          t.channel[1][k] = dither_pattern(vg, 2);
          t.channel[2][k] = dither_pattern(vb, 3);
        }
      }
    }
  }
}

// Clearing alone would keep the memory. A later dither_entry call finds the tables empty and
// builds them again.
void DitherTablesFree() {
  for (auto& table : dither().channel) {
    table.clear();
    table.shrink_to_fit();
  }
}

// Builds the tables on first need, so it works before a document starts. Only the channel is
// clamped; the levels must already lie between 0 and 15, as eight_colour_index ensures.
std::uint32_t dither_entry(int channel, int r, int g, int b) {
  const std::vector<std::uint32_t>& t = dither().channel[std::clamp(channel, 0, 2)];
  if (t.empty()) DitherTablesBuild();
  return dither().channel[std::clamp(channel, 0, 2)][static_cast<std::size_t>(r * 256 + g * 16 + b)];
}

// Turns the current colour into one dither word per channel. These words feed area fills, while
// single pixels take their dither from the tables.
void ColourPatternWords(int mode, std::uint32_t& red, std::uint32_t& green, std::uint32_t& blue) {
  const graphics::GraphicsState& gs = graphics::state();
  const int rgb = DriverColourUnpack(gs.currentColour);
  int r = rgb & 0xFF, g = (rgb >> 8) & 0xFF, b = (rgb >> 16) & 0xFF;
  const int change = plot_options()[6];
  // Change 1 inverts every colour; change 2 inverts only near-black and near-white ones, with all
  // channels up to 9 or all from 246, so other colours keep their look.
  if (change == 1 || (change == 2 && ((r <= 9 && g <= 9 && b <= 9) || (r >= 246 && g >= 246 && b >= 246)))) {
    r = 255 - r;
    g = 255 - g;
    b = 255 - b;
  }
  const int colours = gs.hardcopyColourCount;
  if (mode == 2 && colours > 2) {
    r = 255 - r;
    g = 255 - g;
    b = 255 - b;
  }
  if (colours == 2) {
    // On two-colour output the channels are weighed into one brightness. Black with change 1 was
    // turned to white above, gives all ones, and the inversion below makes it 0, so it prints no
    // ink.
    const float v = 0.35f * static_cast<float>(r) + 0.59f * static_cast<float>(g) + 0.11f * static_cast<float>(b);
    std::uint32_t w = dither_pattern(v, 1);
    if (change != 0) w = ~w;
    red = green = blue = w;
    return;
  }
  red = dither_pattern(static_cast<float>(r), 1);
  // Channels within 3 of each other count as grey and share the red word, for the same reason as
  // in DitherTablesBuild.
  if (std::max({r, g, b}) - std::min({r, g, b}) > 3) {
    green = dither_pattern(static_cast<float>(g), 2);
    blue = dither_pattern(static_cast<float>(b), 3);
  } else {
    green = blue = red;
  }
}

// ---- The drawing driver ----

void RasterLine(int x1, int y1, int x2, int y2, bool skip) {
  // Solid horizontal and vertical lines are drawn as spans; the rest walk pixel by pixel. Only the
  // walk moves the dash phase. With skip set the starting pixel is left out, because the previous
  // segment has already drawn it and a blended canvas would mix it twice.
  RasterCanvas& c = cv();
  if (c.words.empty()) return;
  const bool solid = c.dash_bits == kDashBits[0] && c.dash_length == kDashLength[0];
  if (solid && y1 == y2) {
    int lo = std::min(x1, x2), hi = std::max(x1, x2);
    if (skip) {
      // The pixel is taken from whichever end the line starts at. This must happen before
      // clipping: a line from x = -5 with the clip at 0 skips -5 and still draws pixel 0.
      if (x1 <= x2) ++lo;
      else --hi;
    }
    lo = std::max(lo, c.clip_x1);
    hi = std::min(hi, c.clip_x2);
    // tx is the thickness less one. With tx = 3 and hx = 1 the line covers four rows, from y1 - 1
    // to y1 + 2.
    const int top = std::min(y1 - c.hx + c.tx, c.clip_y2);
    for (int y = std::max(y1 - c.hx, c.clip_y1); y <= top; ++y) RasterSpanStore(c.value, lo, y, hi);
    return;
  }
  if (solid && x1 == x2) {
    int lo = std::min(y1, y2), hi = std::max(y1, y2);
    if (skip) {
      if (y1 <= y2) ++lo;
      else --hi;
    }
    lo = std::max(lo, c.clip_y1);
    hi = std::min(hi, c.clip_y2);
    const int left = std::max(x1 - c.hy, c.clip_x1), right = std::min(x1 - c.hy + c.ty, c.clip_x2);
    for (int y = lo; y <= hi; ++y) RasterSpanStore(c.value, left, y, right);
    return;
  }
  const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  const bool y_major = dx < dy;
  const int major = y_major ? dy : dx, minor = y_major ? dx : dy;
  const int step_x = x2 >= x1 ? 1 : -1, step_y = y2 >= y1 ? 1 : -1;
  const int copies = y_major ? c.tx : c.ty;
  const int half = y_major ? c.hx : c.hy;
  const int per_bit = y_major ? c.dash_sy : c.dash_sx;
  // Each parallel copy starts from the same dash phase, so the dashes of a thick line stay side by
  // side. The phase reached by the last copy is stored at the end, and the next segment continues
  // the pattern.
  const int bit0 = c.dash_bit, count0 = c.dash_count;
  int last_bit = bit0, last_count = count0;
  for (int i = 0; i <= copies; ++i) {
    int x = y_major ? x1 + i - half : x1;
    int y = y_major ? y1 : y1 + i - half;
    int dash = bit0, count = count0;
    // Integer error stepping: the minor coordinate moves when e is not negative. For 5 across and
    // 2 up, the heights of the six pixels are 0, 0, 1, 1, 2, 2.
    int e = 2 * minor - major;
    for (int k = 0; k <= major; ++k) {
      const bool first = k == 0;
      // Clipping hides a pixel but the walk goes on, so a dash pattern enters the window at the
      // phase it would have had without a clip.
      if (!(first && skip) && bit(c.dash_bits, dash) && x >= c.clip_x1 && x <= c.clip_x2 && y >= c.clip_y1 &&
          y <= c.clip_y2) {
        RasterPixelStore(c.value, x, y);
      }
      // The major coordinate steps; the minor one when the error says so, held in the clip.
      if (y_major) y += step_y;
      else x += step_x;
      if (e < 0) {
        e += 2 * minor;
      } else {
        if (y_major) x = step_x > 0 ? std::min(x + 1, std::max(c.clip_x2, x)) : std::max(x - 1, std::min(c.clip_x1, x));
        else y = step_y > 0 ? std::min(y + 1, std::max(c.clip_y2, y)) : std::max(y - 1, std::min(c.clip_y1, y));
        e += 2 * (minor - major);
      }
      // The skipped pixel was already counted by the segment before, so it must not advance the
      // dash a second time.
      if (first && skip) continue;
      // One pattern bit covers per_bit pixels, counted from 1. With per_bit 4, the fifth count
      // moves to the next bit and starts again at 1.
      if (++count > per_bit) {
        dash = (dash + 1) % c.dash_length;
        count = 1;
      }
    }
    last_bit = dash;
    last_count = count;
  }
  c.dash_bit = last_bit;
  c.dash_count = last_count;
}

namespace {

void description() {
  graphics::DriverParameters& p = graphics::driver_parameters();
  p.capability[1][2] = 0;
  p.capability[2][2] = 2;
  p.capability[3][2] = 1;
  p.capability[4][2] = 1;
  p.capability[5][2] = 0;
  p.capability[6][2] = 1;
  graphics::text_state().deviceTextMaxSize[2] = 0.0f;
  graphics::text_state().deviceTextFamilies[2] = 0;
  cv().total_words = 0;
}

void scales() {
  RasterCanvas& c = cv();
  const graphics::GraphicsState& g = graphics::state();
  // Pixels per device unit: 2400 pixels over 800 units gives 3. A device size of zero falls back
  // to 1 instead of dividing by it.
  c.scale_x = g.deviceWidth > 0 ? static_cast<double>(c.width) / g.deviceWidth : 1.0;
  c.scale_y = g.deviceHeight > 0 ? static_cast<double>(c.height) / g.deviceHeight : 1.0;
  graphics::DriverParameters& p = graphics::driver_parameters();
  p.hardcopyScaleX = static_cast<float>(c.scale_x);
  p.hardcopyScaleY = static_cast<float>(c.scale_y);
  p.dotScaleX = p.hardcopyScaleX;
  p.dotScaleY = p.hardcopyScaleY;
}

// Empty words are the sign that there is no canvas; inside() and the drawing cases of RasterDriver
// rely on it, so the storage must really be emptied.
void release() {
  RasterCanvas& c = cv();
  c.words.clear();
  c.words.shrink_to_fit();
}

void start_document() {
  RasterCanvas& c = cv();
  graphics::DriverParameters& p = graphics::driver_parameters();
  if (p.value > 0) {
    const HardcopySettingsState& s = settings();
    // With this pair of options no file is opened here. end_document makes the same test before
    // closing, and the two must stay alike.
    const bool jpeg = s.options_device == 6 && plot_options()[26] == 4;
    if (!jpeg) {
      HardcopyFileOpen(2, s.current_output.view());
      // A failed open drops the canvas, so later drawing calls do nothing instead of filling pages
      // that have no file.
      if (output_state() == -1) {
        release();
        graphics::state().hardcopyOutput = 0;
        return;
      }
    }
    c.xmax = c.width - 1;
    c.ymax = c.height - 1;
    // The layout follows the depth: 24 bits use a word per pixel, 8 a byte, 3 and 4 separate
    // planes, and the rest single bits. RasterPixelStore depends on this choice.
    c.layout = c.bits == 24 ? 4 : c.bits == 8 ? 3 : (c.bits == 3 || c.bits == 4) ? 2 : 1;
    c.clip_x1 = 0;
    c.clip_y1 = 0;
    c.clip_x2 = c.xmax;
    c.clip_y2 = c.ymax;
    ColourPatternWords(c.colour_kind, c.pattern[0], c.pattern[1], c.pattern[2]);
    DitherTablesBuild();
    graphics::state().hardcopyColourCount = c.bits >= 8 ? 256 : 1 << c.bits;
    // A pen position far off the page, so the first line draws its starting pixel.
    c.last_x = c.last_y = -9999.0f;
  }
  scales();
}

void colour_set() {
  RasterCanvas& c = cv();
  const graphics::GraphicsState& g = graphics::state();
  // The old value and patterns must be saved before they are overwritten; mixed fills combine them
  // with the new colour.
  c.previous_value = c.value;
  std::copy(std::begin(c.pattern), std::end(c.pattern), std::begin(c.previous_pattern));
  ColourPatternWords(c.colour_kind, c.pattern[0], c.pattern[1], c.pattern[2]);
  const int number = g.currentColour.colourNumber;
  const int change = plot_options()[6];
  switch (c.bits) {
    case 1:
      // On one bit the colour number decides, not its brightness: number 0 leaves paper, or number
      // 223 when the colour change is on.
      c.value = change != 0 ? (number == 223 ? 0 : 1) : (number == 0 ? 0 : 1);
      break;
    case 3: {
      const int rgb = DriverColourUnpack(g.currentColour);
      // Lines are not dithered: each channel becomes on or off at 128. Red 128, green 255 and blue
      // 0 give 1 + 2 = 3, and colour kind 2 turns that into 4.
      int index = ((rgb & 0xFF) >= 128 ? 1 : 0) + (((rgb >> 8) & 0xFF) >= 128 ? 2 : 0) + (((rgb >> 16) & 0xFF) >= 128 ? 4 : 0);
      if (change == 2 && (index == 0 || index == 7)) index = 7 - index;
      if (c.colour_kind == 2) index = 7 - index;
      c.value = static_cast<std::uint32_t>(index);
      break;
    }
    case 4: c.value = kPaletteTo16[std::clamp(number, 0, 255) / 16]; break;
    case 8: c.value = static_cast<std::uint32_t>(std::clamp(number, 0, 255)); break;
    default: {
      const std::uint32_t rgb = static_cast<std::uint32_t>(g.currentColour.rgb);
      // The top byte is flipped because the canvas keeps opacity there: a colour with 0 in it is
      // stored with 255 and covers fully.
      c.value = c.alpha ? rgb ^ 0xFF000000U : (rgb & 0xFFFFFFU);
      break;
    }
  }
}

void erase() {
  RasterCanvas& c = cv();
  // The count is held to the words that exist, so erasing without a canvas writes nothing. That is
  // why RasterDriver can call this without its ready test.
  const std::int64_t n = std::min<std::int64_t>(c.erase_count + 1, static_cast<std::int64_t>(c.words.size()));
  std::fill_n(c.words.begin(), std::max<std::int64_t>(n, 0), c.erase_value);
}

void end_document() {
  const HardcopySettingsState& s = settings();
  if (!(s.options_device == 6 && plot_options()[26] == 4)) HardcopyFileClose(2);
  release();
  DitherTablesFree();
}

void line() {
  RasterCanvas& c = cv();
  const graphics::DriverParameters& p = graphics::driver_parameters();
  const int x1 = pixel_of(p.x[1], c.scale_x), y1 = pixel_of(p.y[1], c.scale_y);
  const int x2 = pixel_of(p.x[2], c.scale_x), y2 = pixel_of(p.y[2], c.scale_y);
  // One unusable coordinate drops the whole line, and the pen position stays where it was.
  if (!valid(x1) || !valid(y1) || !valid(x2) || !valid(y2)) return;
  // A hatch line is laid as a fill span along row y1, so a filled area gets its pattern and mixing
  // from RasterSpanFill instead of the plain line value.
  if (p.hatchActive != 0) {
    RasterSpanFill(std::max(std::min(x1, x2), c.clip_x1), std::min(std::max(x1, x2), c.clip_x2), y1);
  } else {
    // Pixels are held within a million, which float stores exactly, so comparing for equality is
    // reliable. A match means this line continues the last one.
    const bool skip = static_cast<float>(x1) == c.last_x && static_cast<float>(y1) == c.last_y;
    RasterLine(x1, y1, x2, y2, skip);
  }
  c.last_x = static_cast<float>(x2);
  c.last_y = static_cast<float>(y2);
}

void polyline() {
  RasterCanvas& c = cv();
  const graphics::PolygonPoints& pts = graphics::polygon_points();
  const int n = std::min<int>(graphics::driver_parameters().count, static_cast<int>(pts.pointX.size()));
  if (n < 1) return;
  std::vector<int> xs, ys;
  for (int i = 0; i < n; ++i) {
    const int x = pixel_of(pts.pointX[static_cast<std::size_t>(i)], c.scale_x);
    const int y = pixel_of(pts.pointY[static_cast<std::size_t>(i)], c.scale_y);
    // Points are all converted before anything is drawn, so a bad one drops the whole polyline
    // rather than leaving part of it.
    if (!valid(x) || !valid(y)) return;
    xs.push_back(x);
    ys.push_back(y);
  }
  for (int i = 1; i < n; ++i) {
    const std::size_t a = static_cast<std::size_t>(i - 1), b = static_cast<std::size_t>(i);
    // Inner joints always skip their shared pixel; the first segment does so only when it starts
    // where the last drawing ended.
    const bool skip = i > 1 || (static_cast<float>(xs[a]) == c.last_x && static_cast<float>(ys[a]) == c.last_y);
    RasterLine(xs[a], ys[a], xs[b], ys[b], skip);
  }
  c.last_x = static_cast<float>(xs.back());
  c.last_y = static_cast<float>(ys.back());
}

void rectangle() {
  RasterCanvas& c = cv();
  const graphics::DriverParameters& p = graphics::driver_parameters();
  const int x1 = pixel_of(p.x[1], c.scale_x), x2 = pixel_of(p.x[2], c.scale_x);
  const int y1 = pixel_of(p.y[1], c.scale_y), y2 = pixel_of(p.y[2], c.scale_y);
  if (!valid(x1) || !valid(y1) || !valid(x2) || !valid(y2)) return;
  // The corners are expected in rising order; a reversed pair gives an empty loop or an empty
  // span.
  const int top = std::min(y2, c.clip_y2);
  for (int y = std::max(y1, c.clip_y1); y <= top; ++y) {
    RasterSpanFill(std::max(x1, c.clip_x1), std::min(x2, c.clip_x2), y);
  }
}

void triangle() {
  RasterCanvas& c = cv();
  const graphics::PolygonPoints& pts = graphics::polygon_points();
  if (pts.pointX.size() < 3 || pts.pointY.size() < 3) return;
  int x[3], y[3];
  for (std::size_t i = 0; i < 3; ++i) {
    x[i] = pixel_of(pts.pointX[i], c.scale_x);
    y[i] = pixel_of(pts.pointY[i], c.scale_y);
    if (!valid(x[i]) || !valid(y[i])) return;
  }
  // Any order: the rows go from the lowest point to the highest.
  for (int a = 0; a < 2; ++a) {
    for (int b = 0; b < 2 - a; ++b) {
      if (y[b] > y[b + 1]) {
        std::swap(y[b], y[b + 1]);
        std::swap(x[b], x[b + 1]);
      }
    }
  }
  // Change of x per row. A level edge returns 0 to avoid dividing by zero, and the middle-row case
  // below handles such edges.
  const auto slope = [](int xa, int ya, int xb, int yb) {
    return ya == yb ? 0.0f : static_cast<float>(xa - xb) / static_cast<float>(ya - yb);
  };
  const float s12 = slope(x[0], y[0], x[1], y[1]), s23 = slope(x[1], y[1], x[2], y[2]), s13 = slope(x[0], y[0], x[2], y[2]);
  // Where the long edge crosses the middle row, used when neither short edge is level.
  const int xm = static_cast<int>(static_cast<float>(y[1] - y[2]) * s13 + static_cast<float>(x[2]));
  const int low = std::max(c.clip_y1, y[0]);
  // Each row fills between the long edge and the short edge beside it. For (0,0), (10,5) and
  // (0,10), row 3 has e1 = (3 - 5) * 2 + 10 = 6 and e2 = 0, so columns 0 to 6 are filled.
  for (int row = std::min(c.clip_y2, y[2]); row >= low; --row) {
    int e1 = 0, e2 = 0;
    if (row < y[1]) {
      e1 = static_cast<int>(static_cast<float>(row - y[1]) * s12 + static_cast<float>(x[1]));
      e2 = static_cast<int>(static_cast<float>(row - y[2]) * s13 + static_cast<float>(x[2]));
    } else if (row > y[1]) {
      e1 = static_cast<int>(static_cast<float>(row - y[2]) * s13 + static_cast<float>(x[2]));
      e2 = static_cast<int>(static_cast<float>(row - y[2]) * s23 + static_cast<float>(x[2]));
    } else {
      e1 = x[1];
      e2 = y[1] == y[0] ? x[0] : y[1] == y[2] ? x[2] : xm;
    }
    RasterSpanFill(std::max(std::min(e1, e2), c.clip_x1), std::min(std::max(e1, e2), c.clip_x2), row);
  }
}

void dot() {
  RasterCanvas& c = cv();
  const graphics::DriverParameters& p = graphics::driver_parameters();
  const int x = pixel_of(p.x[1], c.scale_x), y = pixel_of(p.y[1], c.scale_y);
  if (!valid(x) || !valid(y)) return;
  RasterSpanStore(c.value, std::max(x - c.hy, c.clip_x1), y, std::min(x - c.hy + c.ty, c.clip_x2));
  // The dot becomes the pen position, so a line starting from it does not paint that pixel again.
  c.last_x = static_cast<float>(x);
  c.last_y = static_cast<float>(y);
}

void clip() {
  RasterCanvas& c = cv();
  const graphics::GraphicsState& g = graphics::state();
  // Limits may go one pixel past the page so that a window lying wholly outside stays empty. With
  // xmax 99 and limits 150 and 200, clip_x1 is 100 and clip_x2 is 99, and the spans between them
  // draw nothing.
  const auto held = [](int v, int limit) { return valid(v) ? std::clamp(v, -1, limit + 1) : 0; };
  c.clip_x1 = std::max(held(pixel_of(g.clipLimitX1, c.scale_x), c.xmax), 0);
  c.clip_x2 = std::min(held(pixel_of(g.clipLimitX2, c.scale_x), c.xmax), c.xmax);
  c.clip_y1 = std::max(held(pixel_of(g.clipLimitY1, c.scale_y), c.ymax), 0);
  c.clip_y2 = std::min(held(pixel_of(g.clipLimitY2, c.scale_y), c.ymax), c.ymax);
}

void line_type() {
  RasterCanvas& c = cv();
  const int type = std::clamp(graphics::state().lineType, 0, 7);
  c.dash_bits = kDashBits[type];
  c.dash_length = kDashLength[type];
  // A new line type starts its pattern from the beginning; the count starts at 1, as the walk in
  // RasterLine expects.
  c.dash_bit = 0;
  c.dash_count = 1;
  const auto nint = [](float v) { return static_cast<int>(std::lround(v)); };
  // A dash step is 1/72 inch in pixels, 4 at 300 per inch, and at least one pixel at low
  // resolutions.
  c.dash_sx = std::max(1, nint(c.hres / 72.0f));
  c.dash_sy = std::max(1, nint(c.vres / 72.0f));
  // No pixel can have this position, since pixel_of stops at a million, so the next line draws its
  // first pixel.
  c.last_x = c.last_y = -1.0e30f;
}

void pen_width() {
  RasterCanvas& c = cv();
  const int w = std::clamp(plot_options()[9], 0, 100000);
  // The width is in 1/720 inch and stored less one, because the drawing loops count from 0 up to
  // it. Width 10 at 300 per inch gives 4 pixels, so 3 is kept; width 0 gives one pixel.
  const int a = std::max(static_cast<int>(c.hres * static_cast<float>(w) / 720.0f + 0.5f), 1) - 1;
  const int b = std::max(static_cast<int>(c.vres * static_cast<float>(w) / 720.0f + 0.5f), 1) - 1;
  c.tx = plot_options()[5] != 0 ? b : a;
  c.ty = plot_options()[5] != 0 ? a : b;
  c.hx = c.tx / 2;
  c.hy = c.ty / 2;
}

// The image file named in the graphics state scaled into the clip rectangle.
void image() {
  RasterCanvas& c = cv();
  graphics::DriverParameters& p = graphics::driver_parameters();
  const int w = p.ix[2], h = p.iy[2];
  const std::int64_t size = static_cast<std::int64_t>(w) * h;
  // The error mode is saved and set to 0 during the load, so that a failure comes back through the
  // driver parameters. The mode is restored before either way out.
  const int saved_mode = services::ErrorQuery(4);
  services::ErrorNumberSet(0);
  services::ErrorModeSet(0);
  std::vector<std::int32_t> pixels;
  // The size is computed in 64 bits and checked before allocating; a pixel takes 4 bytes, hence
  // the division.
  if (w > 0 && h > 0 && size <= kRasterMaxBytes / 4) {
    pixels.assign(static_cast<std::size_t>(size), 0);
    IGrLoadImageData(graphics::state().imageFileName.trimmed(), pixels);
  } else {
    services::ErrorNumberSet(services::status::kPageTooLarge);
  }
  const int error = services::ErrorQuery(1);
  services::ErrorModeSet(saved_mode);
  if (error != 0) {
    // The caller reads the outcome here: value is 0 on success, otherwise the error number with
    // its detail in count. The number is set again so that it remains visible after the mode is
    // restored.
    p.value = error;
    p.count = services::ErrorQuery(2);
    services::ErrorNumberSet(error);
    return;
  }
  p.value = 0;
  const int C = c.clip_x2 - c.clip_x1 + 1, R = c.clip_y2 - c.clip_y1 + 1;
  if (C <= 0 || R <= 0) return;
  const int rotation = graphics::state().rotation;
  if (rotation != 0 && rotation != 90 && rotation != 180 && rotation != 270) return;
  for (int y = c.clip_y1; y <= c.clip_y2; ++y) {
    for (int x = c.clip_x1; x <= c.clip_x2; ++x) {
      // Nearest-pixel scaling: u and v are offsets in the window and top counts down from clip_y2,
      // so unrotated image row 0 lands on clip_y2. Multiplying before dividing keeps precision: u
      // = 5 with 4 image columns over 8 pixels gives column 2.
      const std::int64_t u = x - c.clip_x1, v = y - c.clip_y1, top = c.clip_y2 - y;
      std::int64_t k = 0;
      switch (rotation) {
        case 0: k = (top * h / R) * w + u * w / C; break;
        case 90: k = (u * h / C) * w + v * w / R; break;
        // A half turn counts back from the end of the image: with top and u at 0, k is h * w - 1,
        // the last pixel.
        case 180: k = (h - top * h / R) * w - u * w / C - 1; break;
        default: k = static_cast<std::int64_t>(h) * w - 1 - (u * h / C) * w - v * w / R; break;
      }
      if (k < 0 || k >= size) continue;
      const int colour = pixels[static_cast<std::size_t>(k)];
      // Images are opaque: in alpha mode they keep what they cover from showing through.
      if (c.alpha) RasterPixelStoreOpaque(x, y, colour);
      else RasterPixelSetColour(x, y, colour);
    }
  }
}

// Receives the pixels of a shaded polygon one at a time and stores them as image() does, opaque on
// an alpha canvas and otherwise reduced to the canvas depth.
class CanvasSink : public graphics::ShadedFillSink {
 public:
  void pixel(int x, int y, int colour) override {
    if (cv().alpha) RasterPixelStoreOpaque(x, y, colour);
    else RasterPixelSetColour(x, y, colour & 0xFFFFFF);
  }
};

void shaded_polygon() {
  RasterCanvas& c = cv();
  const graphics::PolygonPoints& pts = graphics::polygon_points();
  graphics::ShadedPolygon shape;
  const int n = pts.shadedPointCount;
  for (int i = 0; i < n && static_cast<std::size_t>(i) < pts.pointX.size(); ++i) {
    const int x = pixel_of(pts.pointX[static_cast<std::size_t>(i)], c.scale_x);
    const int y = pixel_of(pts.pointY[static_cast<std::size_t>(i)], c.scale_y);
    // One unusable point abandons the polygon, since leaving it out would change the shape.
    if (!valid(x) || !valid(y)) return;
    shape.x.push_back(x);
    shape.y.push_back(y);
    // Points beyond the end of the colour list take colour 0, which keeps the three lists equally
    // long.
    shape.colour.push_back(static_cast<std::size_t>(i) < pts.pointColour.size() ? pts.pointColour[static_cast<std::size_t>(i)] : 0);
  }
  if (shape.x.size() < 3 || c.clip_x2 < c.clip_x1 || c.clip_y2 < c.clip_y1) return;
  CanvasSink sink;
  graphics::PolygonScanFill(shape, 1, c.clip_x1, c.clip_y1, c.clip_x2, c.clip_y2, sink);
}

// A set bit on a one-bit page is ink, while the two-colour pattern word marks the light pixels;
// only the colour change hands it over already turned (black then prints none, as its lines do).
std::uint32_t ink_pattern(std::uint32_t word) { return cv().bits == 1 && plot_options()[6] == 0 ? ~word : word; }

void prepare_fill() {
  RasterCanvas& c = cv();
  graphics::DriverParameters& p = graphics::driver_parameters();
  const graphics::GraphicsState& g = graphics::state();
  if (p.shapeKind == 1 || p.shapeKind == 2 || p.shapeKind == 5 || p.shapeKind == 6) p.fillRoute = 1;
  // The height of one pixel row in device units: 800 units over 2400 rows is a third. Hatch lines
  // at this spacing meet each row about once, so line() can build a solid area from them.
  if (c.height > 0) p.hatchSpacing = static_cast<float>(g.deviceHeight) / static_cast<float>(c.height);
  // Mixing needs two different colours; with equal ones the plain fill is used.
  c.mix = std::abs(g.fillStyle) == 3 && DriverColourUnpack(g.currentColour) != DriverColourUnpack(g.previousColour);
  if (g.strokeTextFill != 0) {
    // Glyphs filled by the graphics layer print solid in ink, as lines do: the colour's
    // brightness pattern would leave black text on a one-bit page without a single dot.
    std::uint32_t solid = g.currentColour.colourNumber != 0 ? 0xFFFFFFFFU : 0U;
    if (plot_options()[6] != 0) solid = ~solid;
    c.fill_even = solid;
  } else {
    c.fill_even = ink_pattern(c.pattern[0]);
  }
  // Odd columns take the previous colour in a mixed fill; otherwise both words are equal and the
  // column makes no difference.
  c.fill_odd = c.mix ? ink_pattern(c.previous_pattern[0]) : c.fill_even;
}

}  // namespace

// Carries out one driver operation, with its arguments in the shared driver parameters and
// graphics state. Drawing without a canvas is ignored, while colour, clip, line type and pen calls
// still take effect. Unlisted operation numbers do nothing.
void RasterDriver(int& operation) {
  graphics::DriverParameters& p = graphics::driver_parameters();
  const bool ready = !cv().words.empty();
  switch (operation) {
    case 1:
      HardcopyOptionsReset();
      description();
      break;
    case 2:
      if (ready) line();
      break;
    case 3:
    case 35: colour_set(); break;
    case 4: p.value = 2; break;
    case 9:
      if (ready) rectangle();
      break;
    case 11:
      if (ready) triangle();
      break;
    case 17: erase(); break;
    // Starting a document resets the clip window to the whole page, so a clip call must come after
    // it to have an effect.
    case 18: start_document(); break;
    case 19: end_document(); break;
    case 24: clip(); break;
    case 26:
      if (ready) dot();
      break;
    case 29: line_type(); break;
    case 30: pen_width(); break;
    case 32:
      if (ready) polyline();
      break;
    case 38:
      if (ready) image();
      break;
    case 40:
      if (ready) shaded_polygon();
      break;
    // Must come before the rectangles, triangles and hatch lines of a fill, because it sets the
    // words and the mixing they read.
    case 41: prepare_fill(); break;
    default: break;
  }
}

}  // namespace hardcopy
