#pragma once
// Widths of texts in the dialog font (Liberation Sans 8 pt at 96 DPI), known without a window
// system, so that the resource parser can size label columns at build time. The dialog-unit
// base is 6 x 13 pixels for 4 x 8 units.

#include <string_view>

namespace services {

// The advance of one 8-bit character (U+0000 to U+00FF) in 1/64 pixel at 96 DPI; 0 for the
// control characters.
[[nodiscard]] int dialog_font_advance_64(unsigned char c);

// The shown width of a caption in pixels at 96 DPI: "&" marks a mnemonic and is not shown, "&&"
// shows one ampersand.
[[nodiscard]] double dialog_text_pixels(std::string_view caption);

// The same width in horizontal dialog units, rounded up.
[[nodiscard]] int dialog_text_units(std::string_view caption);

// A dialog's title bar as the program plans for it, whoever draws it: the title in the caption
// font (Liberation Sans Bold 9 pt at 96 DPI), after the icon and before three caption buttons
// (minimise, maximise, close), with a space at either end. The caption font's widths are taken
// as the dialog font's scaled by kCaptionFontScale, which covers the larger size and the bold
// face's wider letters (tests/platform/caption_width_test.cpp holds it to the font).
inline constexpr const char* kCaptionFontFamily = "Liberation Sans";
inline constexpr double kCaptionFontPoints = 9.0;
inline constexpr double kCaptionFontScale = 1.3;
inline constexpr int kCaptionIconPixels = 24;    // a 16-pixel icon and its spaces
inline constexpr int kCaptionButtonPixels = 26;  // each of the three buttons
inline constexpr int kCaptionEndPixels = 8;      // the space at either end of the bar
// The width in pixels at 96 DPI a title bar needs to show this title whole (no mnemonics).
[[nodiscard]] double caption_bar_pixels(std::string_view title);
// The same width in horizontal dialog units, rounded up.
[[nodiscard]] int caption_bar_units(std::string_view title);

}  // namespace services
