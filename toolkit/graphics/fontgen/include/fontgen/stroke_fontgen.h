#pragma once
// The build-time conversion of Hershey stroke data (.jhf files) into the built-in stroke
// fonts: glyph strings in the 56-character glyph code and their start tables. A host tool
// (fundara_fontgen) runs it while the graphics library builds; the tests call it directly.
//
// Hershey coordinates: x to the right of the glyph's centre, y DOWN, capitals from -12 to the
// baseline at 9. Font grids: integers, x to the right, y UP.

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fontgen {

struct HPoint {
  double x = 0.0;
  double y = 0.0;
};
using Stroke = std::vector<HPoint>;
using Strokes = std::vector<Stroke>;

// One .jhf file: glyphs in file order (glyph k stands for code 32 + k in the files used here).
struct JhfFile {
  std::vector<Strokes> glyphs;
  std::string error;  // "file:line: ..." when the file is malformed
};
[[nodiscard]] JhfFile parse_jhf(std::string_view text, std::string_view file_name);

// The source files by their base name ("rowmans", "timesr", "greeks", ...).
using Sources = std::map<std::string, JhfFile>;

struct FontSpec {
  std::string name;                 // "standard.chr"
  float units_per_width = 0.0f;     // grid width and height of a cell
  float units_per_height = 0.0f;
  float box_width = 0.0f, box_height = 0.0f;
  int code_bits = 8;
  int flags = 0;                    // 1 line font, 2 has a glyph for code 128
  int proportional = 0;
  double pen = 0.0;                 // outline fonts: half the pen width in grid units
  // Grid y of Hershey y = reference_hy is reference_gy; one Hershey unit is ky grid units
  // upwards and ky * x_aspect across, about x_centre.
  double reference_hy = 9.0, reference_gy = 0.0, ky = 1.0;
  double x_centre = 0.0, x_aspect = 1.0;
  int x_min = 0, x_max = 55, y_min = 0, y_max = 55;  // the font's coordinate range
  char lift = 'u';
  // Simplification tolerances (grid units) tried in turn until the font meets its limits.
  std::vector<double> tolerances{0.0};
  std::string fallback;             // another font's name when no tolerance meets them
};

// The glyphs of one font before encoding: per code (33-126, 128, 161-255) its strokes in
// Hershey coordinates, or a glyph string used verbatim.
struct FontDesign {
  std::map<int, Strokes> strokes;
  std::map<int, std::string> verbatim;
};

struct BuiltFont {
  FontSpec spec;
  std::string glyphs;
  std::array<int, 96> low{};
  std::array<int, 96> high{};
  std::vector<int> empty_codes;  // codes of the font's ranges without a glyph
  double tolerance = 0.0;        // the simplification that met the limits
  std::string error;             // "font name, code c: ..." when it cannot be built
};

inline constexpr int kGlyphCharacterLimit = 17000;
inline constexpr int kStrokePointLimit = 100;

// Encodes a design into a font: maps, squeezes into the range, thickens outline fonts,
// simplifies until the limits hold, and checks the result.
[[nodiscard]] BuiltFont encode_font(const FontSpec& spec, const FontDesign& design);

// The checks every built-in font passes: at most 17000 glyph characters, at most 100 points
// a stroke, coordinates within the range, simple outlines (outline fonts), sorted start
// tables within the string. Empty when it passes, else the fault naming font and code.
[[nodiscard]] std::string check_font(const BuiltFont& font);

// True when the closed polygon of integer points is simple (no crossing or touching edges,
// no reversal, non-zero area).
[[nodiscard]] bool polygon_simple(const std::vector<std::array<int, 2>>& points);

// The nine built-in fonts from the sources, in the order standard, fixed, fixedbld, swiss,
// swissbld, roman, romanbld, symbols, symbol. A font whose error is set failed.
[[nodiscard]] std::vector<BuiltFont> build_all(const Sources& sources);
// The source files build_all reads.
[[nodiscard]] std::vector<std::string> source_names();

// The C++ source of the built-in font table (graphics/stroke_font_data.h declares it).
[[nodiscard]] std::string emit_cpp(const std::vector<BuiltFont>& fonts);
// The acknowledgements block of the data's copyright file, as the notice to install.
[[nodiscard]] std::string notice_text(std::string_view copyright);

}  // namespace fontgen
