// Which Hershey glyph stands for which code in each built-in font, the composed glyphs of the
// upper half (accented letters, signs, superscripts, fractions), and the nine font specs.

#include <algorithm>
#include <cmath>
#include <string>

#include "fontgen/stroke_fontgen.h"

namespace fontgen {
namespace {

// ---- Hershey-space helpers --------------------------------------------------------------

struct Box {
  // With y growing downwards, (x1, y1) is the top left corner and (x2, y2) the bottom right.
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

// The box starts inside out, so the first point sets all four sides. Strokes without points leave
// it at 1e9 and -1e9, which a caller must not scale by.
Box bounds(const Strokes& s) {
  Box b{1e9, 1e9, -1e9, -1e9};
  for (const Stroke& st : s) {
    for (const HPoint& p : st) {
      b.x1 = std::min(b.x1, p.x);
      b.y1 = std::min(b.y1, p.y);
      b.x2 = std::max(b.x2, p.x);
      b.y2 = std::max(b.y2, p.y);
    }
  }
  return b;
}

// x' = x sx + dx, y' = y sy + dy.
Strokes affine(const Strokes& s, double sx, double sy, double dx, double dy) {
  Strokes out = s;
  for (Stroke& st : out) {
    for (HPoint& p : st) p = HPoint{p.x * sx + dx, p.y * sy + dy};
  }
  return out;
}

// Scaled uniformly (at most by limit) to fit the box, centred in x, bottom on the box's
// bottom (Hershey y grows downwards).
Strokes fit(const Strokes& s, Box box, double limit = 10.0) {
  // Nothing to measure: a missing glyph passes through as empty, and join() then adds nothing for
  // it.
  if (s.empty()) return s;
  const Box b = bounds(s);
  // The floor keeps a flat or upright line from dividing by zero. A flat stroke 18 wide in a box
  // 14 by 2 gives 14 / 18, about 0.78, since 2 / 1e-6 is far larger; a single point ends at the
  // limit.
  const double w = std::max(b.x2 - b.x1, 1e-6), h = std::max(b.y2 - b.y1, 1e-6);
  const double k = std::min({(box.x2 - box.x1) / w, (box.y2 - box.y1) / h, limit});
  const double cx = (box.x1 + box.x2) / 2.0;
  // The shifts are worked out after scaling. A figure 10 wide from y -12 to 9 in the box {-4, -12,
  // 4, -3} gets k = 9 / 21, about 0.43, and a y shift of -3 - 3.86 = -6.86, which puts its bottom
  // on -3 and its top on -12.
  return affine(s, k, k, cx - (b.x1 + b.x2) / 2.0 * k, box.y2 - b.y2 * k);
}

// Turns about the centre of the strokes' own box, clockwise on the page for positive angles
// because y grows downwards. A turn of 180 degrees therefore leaves the box where it was. Empty
// strokes come back empty.
Strokes rotated(const Strokes& s, double degrees) {
  const Box b = bounds(s);
  const double cx = (b.x1 + b.x2) / 2.0, cy = (b.y1 + b.y2) / 2.0;
  const double c = std::cos(degrees * 3.14159265358979 / 180.0);
  const double sn = std::sin(degrees * 3.14159265358979 / 180.0);
  Strokes out = s;
  for (Stroke& st : out) {
    for (HPoint& p : st) {
      const double x = p.x - cx, y = p.y - cy;
      p = HPoint{cx + x * c - y * sn, cy + x * sn + y * c};
    }
  }
  return out;
}

// Only lists the strokes one after another; no line is drawn from the end of one part to the start
// of the next.
Strokes join(Strokes a, const Strokes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Vertical squeeze about the baseline, so that an accent fits above a capital.
Strokes squeezed(const Strokes& s, double k) { return affine(s, 1.0, k, 0.0, 9.0 * (1.0 - k)); }

// Gives the glyphs of a Latin font from a base file, with a Greek file for the few signs borrowed
// from it. Plain codes are looked up directly; upper() composes the rest afresh at each call, so
// callers should keep its result.
class Latin {
 public:
  Latin(const JhfFile& base, const JhfFile& greek) : base_(base), greek_(greek) {}

  [[nodiscard]] Strokes ascii(int code) const { return at(base_, code); }
  [[nodiscard]] Strokes greek(char letter) const { return at(greek_, letter); }

  // The Latin-1 and Windows-1252 glyphs composed from the base font.
  [[nodiscard]] std::map<int, Strokes> upper() const {
    std::map<int, Strokes> g;
    const Strokes grave = ascii('`');
    // The grave mirrored about x = 0. Its position does not matter, as each use goes through
    // fit(), which centres it again.
    const Strokes acute = affine(grave, -1.0, 1.0, 0.0, 0.0);
    const Strokes circumflex = ascii('^');
    const Strokes tilde = ascii('~');
    const Strokes dot = ascii('.');
    // Two dots centred on x = -2.5 and 2.5. The pair is fitted again as one accent, so here only
    // the proportion of dot to gap counts.
    const Strokes diaeresis = join(fit(dot, {-3.5, 0, -1.5, 2}), fit(dot, {1.5, 0, 3.5, 2}));
    const Strokes ring = fit(ascii('o'), {-3, 0, 3, 4});
    // Placed from the baseline at 9 down to 15, so it can be joined under C and c without a
    // further shift.
    const Strokes cedilla = fit(ascii(','), {-2, 9, 2, 15});
    const Strokes slash = ascii('/');
    // An l shortened to two thirds about the baseline: a top at -12 moves to -8 + 3 = -5, clear of
    // the lower-case accent box that ends at -6.5.
    const Strokes dotless_i = squeezed(ascii('l'), 14.0 / 21.0);

    const auto accent_box = [](bool capital) {
      return capital ? Box{-4, -12, 4, -8} : Box{-4, -12, 4, -6.5};
    };
    const auto accented = [&](int base, const Strokes& accent) {
      const bool capital = base >= 'A' && base <= 'Z';
      Strokes body = base == 'i' ? dotless_i : ascii(base);
      // Makes room for the accent while the baseline stays at 9: a top at -12 moves to -8.4 + 2.7
      // = -5.7, below the capital accent box, which ends at -8.
      if (capital) body = squeezed(body, 0.7);
      return join(body, fit(accent, accent_box(capital)));
    };
    // Points at the accent strokes above, which are locals of upper(), so these records are of use
    // only within this call.
    struct Accented {
      int code;
      int base;
      const Strokes* accent;
    };
    const Accented list[] = {
        {192, 'A', &grave}, {193, 'A', &acute}, {194, 'A', &circumflex}, {195, 'A', &tilde},
        {196, 'A', &diaeresis}, {197, 'A', &ring}, {200, 'E', &grave}, {201, 'E', &acute},
        {202, 'E', &circumflex}, {203, 'E', &diaeresis}, {204, 'I', &grave}, {205, 'I', &acute},
        {206, 'I', &circumflex}, {207, 'I', &diaeresis}, {209, 'N', &tilde}, {210, 'O', &grave},
        {211, 'O', &acute}, {212, 'O', &circumflex}, {213, 'O', &tilde}, {214, 'O', &diaeresis},
        {217, 'U', &grave}, {218, 'U', &acute}, {219, 'U', &circumflex}, {220, 'U', &diaeresis},
        {221, 'Y', &acute}, {224, 'a', &grave}, {225, 'a', &acute}, {226, 'a', &circumflex},
        {227, 'a', &tilde}, {228, 'a', &diaeresis}, {229, 'a', &ring}, {232, 'e', &grave},
        {233, 'e', &acute}, {234, 'e', &circumflex}, {235, 'e', &diaeresis}, {236, 'i', &grave},
        {237, 'i', &acute}, {238, 'i', &circumflex}, {239, 'i', &diaeresis}, {241, 'n', &tilde},
        {242, 'o', &grave}, {243, 'o', &acute}, {244, 'o', &circumflex}, {245, 'o', &tilde},
        {246, 'o', &diaeresis}, {249, 'u', &grave}, {250, 'u', &acute}, {251, 'u', &circumflex},
        {252, 'u', &diaeresis}, {253, 'y', &acute}, {255, 'y', &diaeresis},
    };
    for (const Accented& a : list) g[a.code] = accented(a.base, *a.accent);

    // Narrows about x = 0 and then shifts, leaving the height alone. With 0.6 and -4, a point at x
    // = 5 lands on -1; the partner letter is shifted the other way so that the two stand side by
    // side.
    const auto half_width = [&](int code, double k, double shift) {
      return affine(ascii(code), k, 1.0, shift, 0.0);
    };
    const auto superscript = [&](int code) { return fit(ascii(code), {-4, -12, 4, -3}); };
    // The upper figure sits at the top left and the lower one ends on the baseline at the right,
    // each in a box 7 by 9, with the slash between them over the full height.
    const auto fraction = [&](int top, int bottom) {
      Strokes f = fit(ascii(top), {-8, -12, -1, -3});
      f = join(f, fit(slash, {-5, -12, 5, 9}));
      return join(f, fit(ascii(bottom), {1, 0, 8, 9}));
    };
    const Strokes plus = ascii('+');
    const Strokes minus = ascii('-');

    g[128] = join(ascii('C'), join(affine(minus, 0.6, 1.0, -4.0, -2.0), affine(minus, 0.6, 1.0, -4.0, 2.0)));
    // The turn keeps the mark in its own box, so the shift of 5 is what hangs it below the
    // baseline: -12 to 9 becomes -7 to 14.
    g[161] = affine(rotated(ascii('!'), 180.0), 1.0, 1.0, 0.0, 5.0);
    g[162] = join(ascii('c'), fit(ascii('|'), {-1, -8, 1, 12}));
    g[163] = join(ascii('L'), fit(minus, {-6, -3, 2, 0}));
    g[164] = join(fit(ascii('o'), {-5, -8, 5, 4}), fit(ascii('x'), {-7, -10, 7, 6}));
    g[165] = join(ascii('Y'), join(fit(minus, {-5, -1, 5, 1}), fit(minus, {-5, 2, 5, 4})));
    g[166] = join(fit(ascii('|'), {-1, -12, 1, -2}), fit(ascii('|'), {-1, 4, 1, 14}));
    // The two boxes overlap between -2 and -1, so that the two S shapes can meet instead of
    // standing apart.
    g[167] = join(fit(ascii('S'), {-5, -12, 5, -1}), fit(ascii('S'), {-5, -2, 5, 9}));
    g[168] = fit(diaeresis, {-4, -12, 4, -9});
    g[169] = join(ascii('O'), fit(ascii('c'), {-4, -6, 4, 3}));
    g[170] = fit(ascii('a'), {-4, -12, 4, -4});
    g[171] = join(fit(ascii('<'), {-7, -6, -1, 6}), fit(ascii('<'), {0, -6, 6, 6}));
    g[172] = join(minus, fit(ascii('|'), {6, 0, 10, 4}));
    g[173] = minus;
    g[175] = fit(minus, {-6, -13, 6, -11});
    g[174] = join(ascii('O'), fit(ascii('R'), {-4, -6, 4, 3}));
    g[176] = fit(ascii('o'), {-3, -12, 3, -6});
    g[177] = join(fit(plus, {-7, -11, 7, 3}), fit(minus, {-7, 5, 7, 7}));
    g[178] = superscript('2');
    g[179] = superscript('3');
    g[180] = fit(acute, {-4, -12, 4, -8});
    g[181] = greek('l');  // mu
    g[182] = join(ascii('P'), fit(ascii('|'), {2, -12, 4, 9}));
    g[183] = fit(dot, {-1.5, -4, 1.5, -1});
    g[184] = cedilla;
    g[185] = superscript('1');
    g[186] = fit(ascii('o'), {-4, -12, 4, -4});
    g[187] = join(fit(ascii('>'), {-7, -6, -1, 6}), fit(ascii('>'), {0, -6, 6, 6}));
    g[188] = fraction('1', '4');
    g[189] = fraction('1', '2');
    g[190] = fraction('3', '4');
    g[191] = affine(rotated(ascii('?'), 180.0), 1.0, 1.0, 0.0, 5.0);
    g[198] = join(half_width('A', 0.6, -4.0), half_width('E', 0.6, 4.0));
    g[199] = join(ascii('C'), cedilla);
    g[208] = join(ascii('D'), fit(minus, {-8, -2, -1, 0}));
    // Fitted before it is turned: the square box gives the plus its size, and the turn about its
    // centre then makes the cross.
    g[215] = rotated(fit(plus, {-6, -6, 6, 6}), 45.0);
    g[216] = join(ascii('O'), fit(slash, {-9, -14, 9, 11}));
    g[222] = affine(ascii('p'), 1.0, 1.0, 0.0, -7.0);
    g[223] = greek('b');  // beta for sharp s
    g[230] = join(half_width('a', 0.6, -3.5), half_width('e', 0.6, 3.5));
    g[231] = join(ascii('c'), cedilla);
    g[240] = greek('d');  // delta for eth
    g[247] = join(minus, join(fit(dot, {-1, -8, 1, -5}), fit(dot, {-1, 5, 1, 8})));
    g[248] = join(ascii('o'), fit(slash, {-7, -7, 7, 11}));
    g[254] = join(ascii('b'), ascii('p'));
    return g;
  }

 private:
  // The first glyph of a file is code 32, so 'A' (65) is glyph 33. Codes outside the file give
  // empty strokes rather than an error.
  static Strokes at(const JhfFile& f, int code) {
    const int i = code - 32;
    if (i < 0 || i >= static_cast<int>(f.glyphs.size())) return {};
    return f.glyphs[static_cast<std::size_t>(i)];
  }
  // Both files are held by reference and must outlive this object.
  const JhfFile& base_;
  const JhfFile& greek_;
};

// The same lookup as Latin::at, for the symbol fonts: a code the file lacks gives empty strokes,
// and a composed sign merely goes without that part.
Strokes glyph_at(const JhfFile& f, int code) {
  const int i = code - 32;
  if (i < 0 || i >= static_cast<int>(f.glyphs.size())) return {};
  return f.glyphs[static_cast<std::size_t>(i)];
}

FontDesign latin_design(const JhfFile& base, const JhfFile& greek) {
  const Latin latin(base, greek);
  FontDesign d;
  for (int code = 33; code <= 126; ++code) d.strokes[code] = latin.ascii(code);
  // The composed codes start at 128, so they replace none of the plain ones set above.
  for (auto& [code, strokes] : latin.upper()) d.strokes[code] = strokes;
  return d;
}

// The pieces that stack into tall parentheses, brackets, braces and integrals: top, extension
// and bottom (a brace's middle too), each over the whole height of the cell so that stacked
// pieces join; the right-hand ones mirror the left.
std::map<int, Strokes> tall_pieces() {
  // The extension pieces run from edge to edge of this 32 unit height; a piece that stopped short
  // would leave a gap in a stacked bracket.
  constexpr double kTop = -16.0, kBottom = 16.0;
  // An elliptic arc about (cx, cy) from one angle to another in degrees (y grows downwards:
  // 90 is straight down, 270 straight up).
  const auto arc = [](double cx, double cy, double rx, double ry, double from, double to) {
    Stroke s;
    constexpr int kSteps = 8;
    // Nine points for eight steps, both ends included. The angle may run backwards: about (5, -2)
    // with radii 8 and 14, 270 to 180 goes from (5, -16) to (-3, -2), just where the parenthesis
    // stem begins.
    for (int i = 0; i <= kSteps; ++i) {
      const double a = (from + (to - from) * i / kSteps) * 3.14159265358979 / 180.0;
      s.push_back(HPoint{cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return s;
  };
  const auto then = [](Stroke a, const Stroke& b) {
    // Drops the first point of b, since it repeats the last one of a. This holds only if b starts
    // where a ends; otherwise the pen would draw a joining line and b's first point would be lost.
    a.insert(a.end(), b.begin() + (a.empty() ? 0 : 1), b.end());
    return a;
  };
  const auto line = [](double x1, double y1, double x2, double y2) { return Stroke{{x1, y1}, {x2, y2}}; };
  std::map<int, Strokes> left;
  // Parenthesis: a stem at x = -3 bending out to the right at its ends.
  left[230] = {then(arc(5, kTop + 14, 8, 14, 270, 180), line(-3, kTop + 14, -3, kBottom))};
  left[231] = {line(-3, kTop, -3, kBottom)};
  left[232] = {then(line(-3, kTop, -3, kBottom - 14), arc(5, kBottom - 14, 8, 14, 180, 90))};
  // Bracket: a stem at x = -3 with its arms.
  left[233] = {Stroke{{5, kTop}, {-3, kTop}, {-3, kBottom}}};
  left[234] = {line(-3, kTop, -3, kBottom)};
  left[235] = {Stroke{{-3, kTop}, {-3, kBottom}, {5, kBottom}}};
  // Brace: a stem at x = 1, curled at its ends, pointing left at its middle.
  left[236] = {then(arc(5, kTop + 5, 4, 5, 270, 180), line(1, kTop + 5, 1, kBottom))};
  // One unbroken stroke: down to (1, -5), round to the tip at (-3, 0), back to (1, 5) and on to
  // the bottom. Each arc's angles are chosen so that its ends meet its neighbours.
  left[237] = {then(then(then(line(1, kTop, 1, -5), arc(-3, -5, 4, 5, 0, 90)), arc(-3, 5, 4, 5, 270, 360)),
                    line(1, 5, 1, kBottom))};
  left[238] = {then(line(1, kTop, 1, kBottom - 5), arc(5, kBottom - 5, 4, 5, 180, 90))};
  left[239] = {line(1, kTop, 1, kBottom)};
  // The copy also takes 239, which is not mirrored: 239 + 16 would be 255, a code symbol_design
  // fills with the empty box.
  std::map<int, Strokes> pieces = left;
  // The right-hand pieces 246-254 mirror 230-238.
  for (int code = 230; code <= 238; ++code) pieces[code + 16] = affine(left[code], -1.0, 1.0, 0.0, 0.0);
  // Integral: a stem at x = 0 with a hook to the right at its top and to the left at its bottom.
  pieces[243] = {then(line(0, kBottom, 0, kTop + 4), arc(3, kTop + 4, 3, 4, 180, 330))};
  pieces[244] = {line(0, kTop, 0, kBottom)};
  pieces[245] = {then(line(0, kTop, 0, kBottom - 4), arc(-3, kBottom - 4, 3, 4, 0, 150))};
  return pieces;
}

// The Symbol layout: Greek by letter. The Hershey Greek files hold the 24 letters in the
// order alpha, beta, gamma, ... omega at a-x; forms they lack take the nearest one.
FontDesign symbol_design(const Sources& src) {
  const JhfFile& greek = src.at("greeks");
  const JhfFile& low = src.at("mathlow");
  const JhfFile& sym = src.at("symbolic");
  FontDesign d;
  // Lays down the file's own order first; the letters and signs below then replace entries, so
  // this has to come before them.
  for (int code = 33; code <= 126; ++code) d.strokes[code] = glyph_at(greek, code);
  // Symbol letter -> Hershey letter (upper and lower alike).
  const std::string_view symbol_letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // Both strings are read by position and must stay 26 long like the one above. 'G' is at position
  // 6 and takes 'C', the third letter of the file's order, which is gamma.
  const std::string_view hershey_upper = "ABVDEUCGIhJKLMOPHQRSTrXNWF";
  const std::string_view hershey_lower = "abvdeucgiujklmophqrstpxnwf";
  for (std::size_t i = 0; i < symbol_letters.size(); ++i) {
    // Read from the file and not from d.strokes, where earlier rounds have already replaced
    // letters that later ones still need.
    d.strokes[symbol_letters[i]] = glyph_at(greek, hershey_upper[i]);
    d.strokes[symbol_letters[i] - 'A' + 'a'] = glyph_at(greek, hershey_lower[i]);
  }
  // The code in the finished font, and the file and the character code there that supply its
  // glyph; that code still counts from 32.
  struct Sign {
    int code;
    const JhfFile* file;
    int at;
  };
  const Sign signs[] = {
      {161, &greek, 'T'}, {163, &low, 38}, {165, &low, 95}, {167, &sym, 112},
      {168, &sym, 111},   {169, &sym, 110}, {170, &sym, 109}, {172, &low, 107},
      {173, &low, 106},   {174, &low, 105}, {175, &low, 108}, {176, &low, 96},
      {179, &low, 39},    {180, &low, 35},  {181, &low, 94},  {182, &low, 109},
      {183, &sym, 80},    {184, &low, 120}, {185, &low, 63},  {186, &low, 64},
      {192, &low, 119},   {199, &low, 103}, {200, &low, 101}, {201, &low, 102},
      {204, &low, 100},   {206, &low, 104}, {208, &low, 124}, {209, &low, 110},
      {213, &low, 58},    {214, &low, 99},  {215, &low, 36},  {225, &low, 60},
      {229, &low, 59},    {241, &low, 62},  {242, &low, 112},
  };
  for (const Sign& s : signs) d.strokes[s.code] = glyph_at(*s.file, s.at);
  // Signs the files lack, composed from the ones they have.
  const Strokes circle = fit(glyph_at(sym, 72), {-8, -10, 8, 6});
  const Strokes slash = glyph_at(low, 47);
  const Strokes prime = fit(glyph_at(greek, '\''), {-2, -12, 2, -6});
  const Strokes dot = glyph_at(greek, '.');
  const Strokes bar = fit(glyph_at(low, 45), {-7, 6, 7, 8});
  const Strokes left = glyph_at(low, 107), right = glyph_at(low, 105);
  const Strokes up = glyph_at(low, 106), down = glyph_at(low, 108);
  const auto doubled = [](const Strokes& arrow, double dx, double dy) {
    // Two copies moved by equal amounts either way, so an offset of 2 sets them 4 apart. Callers
    // shift across the arrow: in y for level arrows, in x for upright ones.
    return join(affine(arrow, 1.0, 1.0, dx, dy), affine(arrow, 1.0, 1.0, -dx, -dy));
  };
  d.strokes[162] = prime;
  d.strokes[178] = join(affine(prime, 1.0, 1.0, -2.0, 0.0), affine(prime, 1.0, 1.0, 2.0, 0.0));
  d.strokes[188] = join(affine(dot, 1.0, 1.0, -6.0, 0.0), join(dot, affine(dot, 1.0, 1.0, 6.0, 0.0)));
  d.strokes[171] = join(left, right);
  d.strokes[196] = join(circle, fit(glyph_at(low, 35), {-5, -7, 5, 3}));
  d.strokes[197] = join(circle, fit(glyph_at(low, 43), {-7, -9, 7, 5}));
  d.strokes[198] = join(circle, fit(slash, {-9, -12, 9, 8}));
  d.strokes[202] = join(glyph_at(low, 102), bar);
  d.strokes[205] = join(glyph_at(low, 100), bar);
  d.strokes[203] = join(glyph_at(low, 100), fit(slash, {-6, -12, 6, 8}));
  d.strokes[207] = join(glyph_at(low, 104), fit(slash, {-6, -12, 6, 8}));
  d.strokes[216] = join(fit(glyph_at(low, 45), {-7, -3, 7, -1}), fit(glyph_at(low, 124), {5, -2, 7, 3}));
  d.strokes[218] = fit(glyph_at(low, 86), {-6, -8, 6, 8});
  // Made from the entry for 218, so that one must be set first.
  d.strokes[217] = rotated(d.strokes[218], 180.0);
  d.strokes[224] = fit(glyph_at(sym, 75), {-6, -12, 6, 9});
  d.strokes[210] = d.strokes[226] = join(circle, fit(glyph_at(low, 82), {-4, -6, 4, 1}));
  d.strokes[211] = d.strokes[227] = join(circle, fit(glyph_at(low, 67), {-4, -6, 4, 1}));
  d.strokes[212] = d.strokes[228] =
      join(fit(glyph_at(low, 84), {-8, -12, -2, -5}), fit(glyph_at(low, 77), {-1, -12, 8, -5}));
  d.strokes[164] = fit(slash, {-5, -12, 5, 9});
  d.strokes[166] = glyph_at(low, 70);
  const Strokes tilde = fit(glyph_at(low, 127), {-7, -3, 7, 0});
  d.strokes[187] = join(affine(tilde, 1.0, 1.0, 0.0, -2.0), affine(tilde, 1.0, 1.0, 0.0, 2.0));
  // Spans y -16 to 16, the same height as the tall pieces, so that copies set above one another
  // join.
  d.strokes[189] = fit(glyph_at(greek, '|'), {-1, -16, 1, 16});
  d.strokes[190] = fit(glyph_at(low, 45), {-16, -1, 16, 1});
  d.strokes[195] = glyph_at(sym, 119);
  d.strokes[219] = doubled(join(left, right), 0.0, 2.0);
  d.strokes[220] = doubled(left, 0.0, 2.0);
  d.strokes[221] = doubled(up, 2.0, 0.0);
  d.strokes[222] = doubled(right, 0.0, 2.0);
  d.strokes[223] = doubled(down, 2.0, 0.0);
  // The bullet is the filled dot drawn smaller.
  d.strokes[183] = fit(glyph_at(sym, 80), {-3, -6, 3, 0});
  // The carriage-return arrow: down, then left to the arrowhead.
  d.strokes[191] = Strokes{{{7, -10}, {7, 1}, {-7, 1}}, {{-3, -3}, {-7, 1}, {-3, 5}}};
  // The black-letter I and R (imaginary and real parts).
  const JhfFile& gothic = src.at("gothicger");
  d.strokes[193] = fit(glyph_at(gothic, 'I'), {-9, -12, 9, 9});
  d.strokes[194] = fit(glyph_at(gothic, 'R'), {-10, -12, 10, 9});
  // Fills 230 to 239 and 243 to 254, leaving alone 241 and 242, which the sign table has set.
  for (const auto& [code, piece] : tall_pieces()) d.strokes[code] = piece;
  // The layout leaves 240 and 255 without a sign: the empty box of a character not there.
  const Strokes empty_box{{{-6, -12}, {6, -12}, {6, 9}, {-6, 9}, {-6, -12}}};
  d.strokes[240] = d.strokes[255] = empty_box;
  // The three glyphs this font has always had, as given.
  d.verbatim[33] = "QGQFSDTDVFVGTISIvSMTMVdVgTiSiQgQd";
  d.verbatim[177] = "fEfGEGEEvQTQJTJTTfTfVTVTgQgQVEVET";
  return d;
}

// Markers and other single-line symbols: the symbolic file at its own codes, mathematical
// signs and a few symbolic shapes from 161, the sixteen marker shapes from 203 (twice their size, so that a marker
// fills its cell) and further symbolic shapes after them.
FontDesign symbols_design(const Sources& src) {
  const JhfFile& low = src.at("mathlow");
  const JhfFile& sym = src.at("symbolic");
  const JhfFile& markers = src.at("markers");
  FontDesign d;
  for (int code = 33; code <= 126; ++code) d.strokes[code] = glyph_at(sym, code);
  // The order fixes the codes: these 38 glyphs take 161 to 198, just ahead of the loop that starts
  // at 199. Adding one would have its glyph overwritten there, and removing one would shift those
  // after it.
  const int math[] = {33, 34, 35, 36, 38, 39, 58, 59, 63, 64, 94, 95, 96, 98, 99, 100, 101,
                      102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 118, 119, 120,
                      121, 122, 123, 124, 125, 126};
  int code = 161;
  for (const int m : math) d.strokes[code++] = glyph_at(low, m);
  for (int k = 199; k <= 202; ++k) d.strokes[k] = glyph_at(sym, 100 + (k - 199));
  // Doubled about the origin instead of fitted, so the markers keep their sizes and positions
  // relative to one another.
  for (int m = 65; m <= 80; ++m) d.strokes[203 + m - 65] = affine(glyph_at(markers, m), 2.0, 2.0, 0.0, 0.0);
  // Runs from glyph 64 up to 100, so glyph 100 stands at both 199 and 255.
  for (int k = 219; k <= 255; ++k) d.strokes[k] = glyph_at(sym, 64 + (k - 219));
  return d;
}

// Common numbers of the fixed, swiss and roman fonts. cap_low and cap_high are the font heights of
// the baseline and of the capitals' top.
FontSpec family_spec(std::string name, int proportional, double cap_low, double cap_high,
                     double pen, double ratio) {
  FontSpec s;
  s.name = std::move(name);
  s.units_per_width = 36.3f;
  s.units_per_height = 55.0f;
  s.box_width = 55.0f;
  s.box_height = 55.0f;
  s.flags = 2;
  s.proportional = proportional;
  s.pen = pen;
  s.reference_hy = 9.0;
  s.reference_gy = cap_low;
  // Capitals are 21 Hershey units high, from 9 up to -12. For 16 and 42 this gives 26 / 21, about
  // 1.24 font units for each.
  s.ky = (cap_high - cap_low) / 21.0;
  s.x_centre = 27.5;
  // Corrects for the unequal width and height units: 36.3 / 55 is 0.66, so a ratio of 1.6 becomes
  // 1.056 and 1.95 becomes 1.287.
  s.x_aspect = ratio * 36.3 / 55.0;
  s.x_min = 2;
  s.x_max = 52;
  s.y_min = 1;
  s.y_max = 55;
  s.lift = 'v';
  s.tolerances = {0.0, 0.3, 0.5, 0.75, 1.0, 1.5, 2.0};
  return s;
}

}  // namespace

// These are the very names the design functions and build_all look up, so a new src.at() name has
// to be added here as well.
std::vector<std::string> source_names() {
  return {"rowmans", "timesr", "greeks", "markers", "mathlow", "symbolic", "gothicger"};
}

// Builds the nine fonts in a fixed order. The two Latin designs are made once and shared; a bold
// font reuses the strokes of its regular one with a thicker pen, and for some families other
// heights.
std::vector<BuiltFont> build_all(const Sources& src) {
  std::vector<BuiltFont> fonts;
  const JhfFile& simplex = src.at("rowmans");
  const JhfFile& complex = src.at("timesr");
  const JhfFile& greek = src.at("greeks");
  const FontDesign simplex_latin = latin_design(simplex, greek);
  const FontDesign complex_latin = latin_design(complex, greek);

  FontSpec standard;
  standard.name = "standard.chr";
  standard.units_per_width = 7.68f;
  standard.units_per_height = 11.88f;
  standard.box_width = 6.0f;
  standard.box_height = 11.0f;
  standard.flags = 3;
  standard.reference_gy = 2.0;
  // Capitals rise 9 units from the baseline at 2, which puts their top at 11, the upper limit set
  // below.
  standard.ky = 9.0 / 21.0;
  standard.x_centre = 3.0;
  standard.x_aspect = 0.875;  // the given "A": (0,2) (3,11) (6,2)
  standard.x_min = 0;
  standard.x_max = 6;
  standard.y_min = 0;
  standard.y_max = 11;
  standard.lift = 'u';
  standard.tolerances = {0.0, 0.3, 0.5};
  // A copy, so that the ready-made "A" below stays out of the other fonts that share the simplex
  // design.
  FontDesign standard_design = simplex_latin;
  standard_design.verbatim['A'] = "023B62u1555";
  fonts.push_back(encode_font(standard, standard_design));

  fonts.push_back(encode_font(family_spec("fixed.chr", 0, 16, 42, 1.5, 1.6), simplex_latin));
  fonts.push_back(encode_font(family_spec("fixedbld.chr", 0, 16, 42, 2.5, 1.6), simplex_latin));
  fonts.push_back(encode_font(family_spec("swiss.chr", 1, 11, 44, 1.75, 1.95), simplex_latin));
  fonts.push_back(encode_font(family_spec("swissbld.chr", 1, 12, 45, 2.75, 1.95), simplex_latin));
  for (const auto& [name, low, high, pen] :
       {std::tuple{"roman.chr", 14.0, 44.0, 1.25}, std::tuple{"romanbld.chr", 12.0, 44.0, 2.25}}) {
    FontSpec spec = family_spec(name, 1, low, high, pen, 1.95);
    spec.tolerances = {0.0, 0.3, 0.5, 0.75, 1.0};
    BuiltFont font = encode_font(spec, complex_latin);
    if (!font.error.empty()) {
      // Complex Roman does not meet the limits even simplified: simplex Roman thickened.
      spec.fallback = "simplex Roman";
      // The complex attempt stopped at a tolerance of 1.0; the simplex one gets the family's full
      // list back, up to 2.0.
      spec.tolerances = family_spec(name, 1, low, high, pen, 1.95).tolerances;
      font = encode_font(spec, simplex_latin);
      font.spec.fallback = "simplex Roman";
    }
    fonts.push_back(font);
  }

  FontSpec symbols;
  symbols.name = "symbols.chr";
  symbols.units_per_width = 36.75f;
  symbols.units_per_height = 36.75f;
  symbols.box_width = 35.0f;
  symbols.box_height = 35.0f;
  symbols.flags = 1;
  symbols.reference_hy = 0.0;
  symbols.reference_gy = 17.5;
  // Centred on 17.5, the Hershey heights -16 to 16 fill the box exactly, as 16 * 35 / 32 is 17.5
  // either way.
  symbols.ky = 35.0 / 32.0;
  symbols.x_centre = 17.5;
  symbols.x_aspect = 1.0;
  symbols.x_min = 0;
  symbols.x_max = 35;
  symbols.y_min = 0;
  symbols.y_max = 35;
  symbols.lift = 'u';
  symbols.tolerances = {0.0, 0.3, 0.5, 0.75};
  fonts.push_back(encode_font(symbols, symbols_design(src)));

  FontSpec symbol;
  symbol.name = "symbol.chr";
  symbol.units_per_width = 30.25f;
  symbol.units_per_height = 55.0f;
  symbol.box_width = 55.0f;
  symbol.box_height = 55.0f;
  symbol.flags = 0;
  symbol.pen = 2.0;
  // The given "!" spans y 13-44: the Hershey "!" (-12 to 9) with the pen fills that box.
  symbol.reference_hy = 9.0;
  symbol.reference_gy = 13.0 + 2.0;
  // The pen takes 2 units at each end of the 31 high box, leaving 27 for 21 Hershey units: the
  // strokes run from 15 to 42 and the ink from 13 to 44.
  symbol.ky = (44.0 - 13.0 - 4.0) / 21.0;
  symbol.x_centre = 28.5;
  symbol.x_aspect = 1.8 * 30.25 / 55.0;
  symbol.x_min = 0;
  symbol.x_max = 55;
  symbol.y_min = 4;
  symbol.y_max = 55;
  symbol.lift = 'v';
  symbol.tolerances = {0.0, 0.3, 0.5, 0.75, 1.0, 1.5};
  fonts.push_back(encode_font(symbol, symbol_design(src)));
  return fonts;
}

}  // namespace fontgen
