// Glyph lookup in the stroke font record.

#include "graphics/stroke_font.h"

namespace graphics {

// Finds the slice of a font's glyph string that belongs to a character code, and gives the number
// behind a glyph character. The decoder in the header takes the -1 returned here as a pen lift.
int stroke_alphabet_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 't') return c - 'a' + 36;
  return -1;
}

std::string_view stroke_glyph(const StrokeFont& font, int code) {
  int start = 0;
  int end = 0;
  if (code >= 33 && code <= 126) {
    // A glyph ends where the next one starts: code 33 uses entries 0 and 1, code 126 entries 93
    // and 94.
    start = font.lowStarts[static_cast<std::size_t>(code - 33)];
    end = font.lowStarts[static_cast<std::size_t>(code - 32)];
  } else if (code == 128 && font.hasCode128 == 1) {
    start = font.lowStarts[94];
    end = font.lowStarts[95];
  } else if (code >= 161 && code <= 255 && font.codeBits != 7) {
    start = font.highStarts[static_cast<std::size_t>(code - 161)];
    end = font.highStarts[static_cast<std::size_t>(code - 160)];
  } else {
    return {};
  }
  // Positions count from 1 and end is exclusive: 1 and 5 give four characters from offset 0.
  if (start < 1 || end <= start || end - 1 > kStrokeGlyphCapacity) return {};
  return std::string_view(font.glyphs.data() + (start - 1), static_cast<std::size_t>(end - start));
}

}  // namespace graphics
