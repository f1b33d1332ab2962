#pragma once
// What every input figure does first: select its dialog and picture field, and only when both
// selections took, clear the field and set the figure's user units.

#include <string_view>

namespace profile::detail {

// True when the dialog is current and its field is the drawing target; the field is then
// cleared and carries the user units. False (nothing drawn, nothing cleared) otherwise.
[[nodiscard]] bool figure_begin(int dialog, int field, float x1, float y1, float x2, float y2);

// Drawing colours: an RGB triple (colour numbering 24) or a default-palette entry (8).
void rgb_colour(int red, int green, int blue);
void palette_colour(int entry);

// An "Arial" font chosen by name (style 0 regular, 1 bold), each character kept within the
// given width and height (fractions of the graphics area).
void arial(int style, float width, float height);

// A text in the current colour and font with the given justification (0 left, 1 centre,
// 2 right) and angle in degrees.
void text_at(float x, float y, std::string_view text, int justification, float angle = 0.0f);

}  // namespace profile::detail
