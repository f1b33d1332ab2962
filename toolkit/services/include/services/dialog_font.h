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

}  // namespace services
