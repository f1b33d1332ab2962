// The current stroke font: installing, the built-in fonts, the family selectors, the
// one-level save area, the width table of proportional text and the height-to-width ratio.

#include <algorithm>
#include <array>

#include "graphics/stroke_font_data.h"
#include "graphics/text.h"
#include "services/errors.h"
#include "services/statuses.h"

namespace graphics {
namespace {

// Default relative widths: codes 32-126, then 128.
constexpr std::array<float, 96> kLowWidths = {
    0.7f,  0.56f, 0.69f, 0.84f, 0.84f, 1.39f, 1.3f,  0.56f, 0.56f, 0.56f, 0.84f, 0.94f,
    0.42f, 0.56f, 0.42f, 0.47f, 0.84f, 0.84f, 0.84f, 0.84f, 0.84f, 0.84f, 0.84f, 0.84f,
    0.84f, 0.84f, 0.47f, 0.47f, 0.94f, 0.94f, 0.94f, 0.74f, 1.54f, 1.11f, 1.11f, 1.11f,
    1.2f,  1.02f, 0.93f, 1.2f,  1.05f, 0.56f, 0.65f, 1.2f,  0.98f, 1.3f,  1.2f,  1.2f,
    0.93f, 1.2f,  1.11f, 0.93f, 1.02f, 1.11f, 1.02f, 1.5f,  1.2f,  1.2f,  1.02f, 0.56f,
    0.47f, 0.56f, 0.78f, 0.84f, 0.56f, 0.74f, 0.84f, 0.74f, 0.84f, 0.74f, 0.56f, 0.84f,
    0.84f, 0.46f, 0.46f, 0.84f, 0.46f, 1.3f,  0.84f, 0.84f, 0.84f, 0.84f, 0.56f, 0.65f,
    0.5f,  0.84f, 0.84f, 1.2f,  0.84f, 0.84f, 0.74f, 0.8f,  0.33f, 0.8f,  0.9f,  0.74f};
// Codes 161-255.
constexpr std::array<float, 95> kHighWidths = {
    0.55f, 0.83f, 0.83f, 0.83f, 0.83f, 0.33f, 0.83f, 0.55f, 1.27f, 0.46f, 0.83f, 0.94f,
    0.55f, 1.27f, 0.55f, 0.67f, 0.94f, 0.5f,  0.5f,  0.55f, 0.83f, 0.75f, 0.42f, 0.55f,
    0.5f,  0.52f, 0.83f, 1.25f, 1.25f, 1.25f, 0.74f, 1.2f,  1.2f,  1.2f,  1.2f,  1.2f,
    1.2f,  1.49f, 1.11f, 1.02f, 1.02f, 1.02f, 1.02f, 0.55f, 0.55f, 0.55f, 0.55f, 1.2f,
    1.2f,  1.2f,  1.2f,  1.2f,  1.2f,  1.2f,  0.94f, 1.2f,  1.2f,  1.2f,  1.2f,  1.2f,
    1.2f,  0.93f, 0.83f, 0.74f, 0.74f, 0.74f, 0.74f, 0.74f, 0.74f, 1.11f, 0.74f, 0.74f,
    0.74f, 0.74f, 0.74f, 0.46f, 0.46f, 0.46f, 0.46f, 0.83f, 0.83f, 0.83f, 0.83f, 0.83f,
    0.83f, 0.83f, 0.94f, 0.83f, 0.83f, 0.83f, 0.83f, 0.83f, 0.83f, 0.83f, 0.83f};

// The index is not checked, so it must name an entry of kBuiltInStrokeFonts. The glyph view takes
// its length from the entry rather than from a terminator, so a zero byte in the data does not cut
// it short.
void install_built_in(BuiltInFontIndex index) {
  const BuiltInStrokeFont& f = kBuiltInStrokeFonts[static_cast<std::size_t>(index)];
  StrokeFontInstall(f.unitsPerWidth, f.unitsPerHeight, f.boxWidth, f.boxHeight, f.codeBits,
                    f.flags, f.proportional, f.name,
                    std::string_view(f.glyphs, static_cast<std::size_t>(f.length)), f.low, f.high);
}

// The choice between the two faces is made once, from bit 0 of textStyle at the time of the call.
void family_select(BuiltInFontIndex plain, BuiltInFontIndex bold) {
  const int bold_bit = text_state().textStyle & 1;
  install_built_in(bold_bit == 1 ? bold : plain);
  // This has to follow the install, which sets boldVariant to 0.
  stroke_font().boldVariant = bold_bit;
}

}  // namespace

// Replaces the shared current font by copying everything into it, so the caller's arrays need not
// outlive the call. Glyph data longer than the destination is cut without an error.
void StrokeFontInstall(float unitsPerWidth, float unitsPerHeight, float boxWidth, float boxHeight,
                       int codeBits, int flags, int proportional, std::string_view name,
                       std::string_view glyphs, std::span<const int> lowStarts,
                       std::span<const int> highStarts) {
  StrokeFont& f = stroke_font();
  f.unitsPerWidth = unitsPerWidth;
  f.unitsPerHeight = unitsPerHeight;
  f.boxWidth = boxWidth;
  f.boxHeight = boxHeight;
  f.codeBits = codeBits;
  f.proportional = proportional;
  // Bit 0 of flags becomes singleLine and bit 1 hasCode128, so flags 2 gives 0 and 1, and flags 3
  // sets both.
  f.singleLine = flags & 1;
  f.hasCode128 = (flags & 2) != 0 ? 1 : 0;
  const std::size_t n = std::min(glyphs.size(), f.glyphs.size());
  std::copy_n(glyphs.begin(), n, f.glyphs.begin());
  // The first 95 entries serve codes 32 to 126. A 96th is taken only for a font that has code 128,
  // so hasCode128 must already be set here.
  const std::size_t low = std::min<std::size_t>(lowStarts.size(), f.hasCode128 == 1 ? 96 : 95);
  std::copy_n(lowStarts.begin(), low, f.lowStarts.begin());
  std::copy_n(highStarts.begin(), std::min<std::size_t>(highStarts.size(), 96), f.highStarts.begin());
  f.name.assign(name);
  f.boldVariant = 0;
  // The graphics state holds its own copy of the name, so whatever replaces the font must also set
  // this, as the restore below does.
  state().strokeFontName = f.name;
}

// These selectors name one face outright: they ignore the bold bit of textStyle and leave
// boldVariant at 0, even for the bold faces.
void StrokeFontStandard() { install_built_in(kFontStandard); }
void StrokeFontFixedPlain() { install_built_in(kFontFixed); }
void StrokeFontFixedBold() { install_built_in(kFontFixedBold); }
void StrokeFontSwissPlain() { install_built_in(kFontSwiss); }
void StrokeFontSwissBold() { install_built_in(kFontSwissBold); }
void StrokeFontRomanPlain() { install_built_in(kFontRoman); }
void StrokeFontRomanBold() { install_built_in(kFontRomanBold); }
void StrokeFontSymbols() { install_built_in(kFontSymbols); }
void StrokeFontInit() { install_built_in(kFontSymbol); }

// These three follow the bold bit of textStyle and record it in boldVariant.
void StrokeFontFixed() { family_select(kFontFixed, kFontFixedBold); }
void StrokeFontSwiss() { family_select(kFontSwiss, kFontSwissBold); }
void StrokeFontRoman() { family_select(kFontRoman, kFontRomanBold); }

// An odd code saves the current font and the strokeText setting, an even one restores them. There
// is a single level: a second save overwrites the first, while a restore leaves the save area as
// it was and can be repeated.
void StrokeFontSaveRestore(int code) {
  StrokeFontSave& save = stroke_font_save();
  StrokeFont& f = stroke_font();
  if (code % 2 != 0) {
    const int bold = f.boldVariant;
    save.font = f;
    save.font.boldVariant = bold;
    save.strokeText = text_state().strokeText;
  } else {
    const int bold = f.boldVariant;  // not part of the save area
    f = save.font;
    // The struct assignment has just replaced boldVariant with the saved one, so the value in
    // force before the restore goes back.
    f.boldVariant = bold;
    text_state().strokeText = save.strokeText;
    state().strokeFontName = f.name;
  }
}

// Maps a code to its place in the two tables: 126 is low entry 94, 128 is low entry 95 and 161 is
// high entry 0. A code outside them, such as 127 or 150, gets the width of the space, 0.7.
float character_width_default(int code) {
  if (code >= 32 && code <= 126) return kLowWidths[static_cast<std::size_t>(code - 32)];
  if (code == 128) return kLowWidths[95];
  if (code >= 161 && code <= 255) return kHighWidths[static_cast<std::size_t>(code - 161)];
  return kLowWidths[0];
}

// Code 0 resets the whole table, and a code with a default width resets its own entry. Unlike
// character_width_default, a code outside the tables is an error here and leaves the table
// unchanged.
void CharacterWidthsReset(int code, CharacterWidthTable& table) {
  if (code == 0) {
    table.lowWidths = kLowWidths;
    table.highWidths = kHighWidths;
  } else if (code >= 32 && code <= 126) {
    table.lowWidths[static_cast<std::size_t>(code - 32)] = kLowWidths[static_cast<std::size_t>(code - 32)];
  } else if (code == 128) {
    table.lowWidths[95] = kLowWidths[95];
  } else if (code >= 161 && code <= 255) {
    table.highWidths[static_cast<std::size_t>(code - 161)] = kHighWidths[static_cast<std::size_t>(code - 161)];
  } else {
    services::ErrorReport(services::status::kInvalidCharacterCode, state().routineName.trimmed());
  }
}

// Leaves characterRatio alone while proportionRule is 0. Otherwise a nonzero ratioPercent wins
// over the font, so 150 gives 1.5, and only a zero percentage lets the font family or stroke font
// decide.
void CharacterRatioUpdate() {
  TextState& t = text_state();
  if (t.proportionRule == 0) return;
  if (t.ratioPercent != 0) {
    t.characterRatio = static_cast<float>(t.ratioPercent) / 100.0f;
    return;
  }
  if (t.strokeText == 0) {
    switch (t.windowsFamily) {
      case 0:
      case 4: t.characterRatio = 1.8f; break;
      case 1:
      case 5: t.characterRatio = 1.6f; break;
      case 2:
      case 3:
      case 6:
      case 7: t.characterRatio = 1.95f; break;
      // A family outside 0 to 7 keeps the ratio already set.
      default: break;
    }
    return;
  }
  const StrokeFont& f = stroke_font();
  // The shorter names below end in a blank to make up ten characters, so the match relies on the
  // stored name being padded with blanks.
  const std::string_view name = f.name.view().substr(0, 10);
  // Tested before the names, so a single-line font gets 1.8 even if its name is one of those
  // below.
  if (f.singleLine == 1) {
    t.characterRatio = 1.8f;
  } else if (name == "fixed.chr ") {
    t.characterRatio = 1.6f;
  } else if (name == "symbol.chr" || name == "dingo.chr ") {
    t.characterRatio = 1.8f;
  } else {
    t.characterRatio = 1.95f;
  }
}

void stroke_font_reset() {
  CharacterWidthsReset(0, character_width_table());
  StrokeFontStandard();
}

}  // namespace graphics
