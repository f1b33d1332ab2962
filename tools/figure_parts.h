#pragma once
// What the short-pile figures share: the picture selected, the fonts and colours, the design
// standard lines of the text block.

#include <string>
#include <string_view>

#include "tools_calc/tool_inputs.h"

namespace tools::detail {

// The dialog current and its picture the drawing target; false (nothing selected) when the
// dialog is not loaded.
[[nodiscard]] bool select_picture(int dialog, int picture);

// The character proportion rule kept over a figure: set to 1 on entry, put back on exit.
class ProportionRule {
 public:
  ProportionRule();
  ~ProportionRule();
  ProportionRule(const ProportionRule&) = delete;
  ProportionRule& operator=(const ProportionRule&) = delete;

 private:
  int saved_;
};

inline constexpr int kDarkGrey = 208;  // default-palette entry, RGB (60, 60, 60)

void rgb(int red, int green, int blue);
void palette(int entry);
void arial(int style, float width, float height);
void greek(float height);
void text(float x, float y, std::string_view s, int justification = 0, float angle = 0.0f);
// A piece after the text drawn before it on its line (symbol, subscript, value): at x, or where
// that text ended when the face draws it past x.
void text_after(float x, float y, std::string_view s);
// A piece set on the text drawn before it on its line, where that text ends (a subscript at its
// letter, the next term of a formula), on the screen and on paper alike.
void text_on(float y, std::string_view s);

// Font heights of a figure (widths are fixed).
struct FontHeights {
  float label, heading, banner, block, greek;
};
inline constexpr FontHeights kInputFonts{0.0850125f, 0.104282f, 0.09068f, 0.104282f, 0.131486f};
inline constexpr FontHeights kSoilFonts = kInputFonts;
inline constexpr FontHeights kRockFonts{0.0925125f, 0.113482f, 0.09868f, 0.113482f, 0.143086f};

void label_font(const FontHeights& f);
void heading_font(const FontHeights& f);
void block_font(const FontHeights& f);

// A four-cornered polygon in the current fill style.
void polygon4(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
// A pile outlined as a closed path from its first corner.
void outline4(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);

// A solid triangle; a solid dot of radius r.
void triangle(float x1, float y1, float x2, float y2, float x3, float y3);
void dot(float x, float y, float r);

// The right half, erased, in units 0 to 1, black.
void text_half();
// The text block's name of a design standard and the label of its factor (both empty for an
// unknown code); the figures add their own force and moment labels.
struct StandardTexts {
  std::string_view standard, factor;
};
StandardTexts standard_texts(int design_standard);
// The lines of the design standard at 0.73 to 0.64 (none for an unknown code).
void standard_lines(const tools_calc::ShortPileInput& in);
// The unit weight line at 0.79 with its γ; the printer copies stand the symbol and the value
// further right.
void unit_weight_line(const FontHeights& f, double gamma, bool printer);

// The rock-socket results figures' sentence in place of their values when a run found no length,
// at the left edge at y in the current font.
void no_length_text(float y);

std::string f153(double value);
std::string f122(double value);

}  // namespace tools::detail
