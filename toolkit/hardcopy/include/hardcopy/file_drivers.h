#pragma once
// The file drivers: PostScript and EPS (device 2), SVG (device 3) and DXF (device 8), and the
// PostScript pieces the image print shares with the PostScript driver.

#include <array>
#include <string>
#include <string_view>

#include "hardcopy/settings.h"

namespace hardcopy {

void PostScriptDriver(int& operation);
void SvgDriver(int& operation);
void DxfDriver(int& operation);
// The most lines the SVG and DXF drivers spend on a fill or a gradient across a whole page,
// above what the largest standard sheet needs: a larger page's lines spread out instead.
inline constexpr double kPageLineCap = 5000.0;

// The DXF driver's colours of the colour-index numbers 1-255 (entry n at [n - 1]).
const std::array<int, 255>& dxf_colour_table();

// The media comment ("%%DocumentMedia: ...") and the page device text of a paper name and size.
struct PsMedia {
  std::string comment;
  std::string device;
};
[[nodiscard]] PsMedia PsMediaTexts(std::string_view name, int width, int height);
// The same for paper size entry 1-22 (others: A4).
[[nodiscard]] PsMedia PsMediaTextsPaper(int paper);

// Two lower-case hexadecimal digits each of red, green and blue.
[[nodiscard]] std::array<char, 6> HexColourPut(int red, int green, int blue);

// The page header and footer of a PostScript file, written through a line writer on a unit.
struct PsHeaderFooter {
  int header = 0, footer = 0;
  int unit = 2;
  float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
  std::string date_time;  // footer modes 2 and 3
};
// With either mode set: the show procedures when bit 0 of prolog is set, and the date and time
// for footer modes 2 and 3.
void PsHeaderFooterPrepare(PsHeaderFooter& hf, int prolog);
// The block of one page; text3 may be absent (null).
void PsHeaderFooterDraw(const PsHeaderFooter& hf, int page_width, int page_height, int page,
                        std::string_view text1, std::string_view text2, const std::string_view* text3);
// One text at a position, "(" text ")" and the show operator; a blank text writes nothing.
void PsTextShow(int unit, float x, float y, std::string_view text, std::string_view show);

// Numbers as the file drivers write them, whatever the locale: fixed-point with the decimals
// given (a non-finite value as 0), and whole numbers.
[[nodiscard]] std::string fixed_number(double value, int decimals);
[[nodiscard]] std::string integer_text(long long value);

// A title as one PostScript comment line's text: trailing blanks dropped, control codes blank.
[[nodiscard]] std::string ps_comment_text(std::string_view title);

}  // namespace hardcopy
