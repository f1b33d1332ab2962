/*
 * Draws the short-pile tool's input figure and its result figures for sand, clay and rock. The
 * result figures share draw_frame, which paints soil, pile, loads and headings in a fixed order
 * and calls back into a Frame for the reaction diagram, the material lines and the result lines.
 * Lengths and resistances arrive already calculated; apart from the passive coefficient, the code
 * here turns them into coordinates and text. The screen and hard-copy entry points for sand and
 * clay differ in one flag that moves some text. The banner line is shared state, to be set before
 * a result figure is drawn.
 */
#include "tools/short_pile_figures.h"

#include <algorithm>
#include <functional>

#include "figure_parts.h"
#include "short_pile_schematic.h"
#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/targets.h"
#include "services/number_casts.h"
#include "services/number_text.h"
#include "services/text_helpers.h"
#include "tools_calc/degree_trig.h"

namespace tools {
namespace {

using namespace detail;
using tools_calc::ShortPileInput;

// The banner line has this fixed width: shorter text is padded with blanks and longer text is cut.
constexpr std::size_t kBannerLength = 64;

// Any code other than the two Broms methods gets the Geoguide line, so there is no answer for an
// unknown method.
std::string_view method_line(std::int32_t method) {
  switch (method) {
    case tools_calc::kBromsCohesionless:
      return "Lateral Capacity Calculation Method: Broms Method for Cohesionless Soils";
    case tools_calc::kBromsCohesive:
      return "Lateral Capacity Calculation Method: Broms Method for Cohesive Soils";
    default:
      return "Lateral Capacity Calculation Method: Hong Kong Geoguide 1 (Figure 51) Method";
  }
}

void friction_line(const FontHeights& f, double phi, bool printer) {
  text(0.0f, 0.76f, "Effective Friction Angle, ");
  greek(f.greek);
  text_after(printer ? 0.28f : 0.25f, 0.765f, "f");
  block_font(f);
  text_after(printer ? 0.30f : 0.27f, 0.76f, "(Deg) = " + f153(phi));
}

// ---- the result figures' frame ----------------------------------------------------------

struct Frame {
  FontHeights fonts;
  // The default suits the sand figure, which leaves it unset; the clay and rock figures put in
  // their own method.
  std::int32_t method = tools_calc::kBromsCohesionless;  // of the method line
  bool red_after_lateral = false;  // the sand and rock figures turn to colour 32 after F7's line
  std::string_view caption;
  std::function<void(float l, float u, float yg, float yb)> reaction;  // F11
  std::function<void()> material_lines;                                // T3 from 0.76 up
  std::function<void()> results;                                       // T5 after its heading
};

// Coordinates are multiples of the pile length, so the pile looks the same size whatever its
// length, and the length must be above zero. The callbacks run in a set order: reaction while
// these units hold, then material_lines and results once the text area is chosen. With a length of
// 5.5 the ground lies at yg = 3.0 and the toe at yb = -2.5, which are 5.5 apart.
void draw_frame(const ShortPileInput& in, double length, const Frame& fr) {
  // A named object, so that it lives until the function returns and covers the whole drawing.
  const ProportionRule rule;  // S1, T6
  if (!select_picture(kShortPileDialog, kShortPilePicture)) return;  // S2
  const float l = services::saturated_float(length);
  // Half the drawn pile width. It follows the length and not the diameter, and it is also the unit
  // for the arrows, the dimension line and the width of the reaction blocks.
  const float u = 0.01616162f * l;
  const float yg = 0.5454546f * l;
  const float yb = -0.4545455f * l;
  const float g = 0.01818182f * l;
  // F1
  graphics::IGrArea(0.0f, 0.0f, 0.5f, 1.0f);
  graphics::IGrAreaErase();
  graphics::IGrUnits(-0.6464646f * l, -0.6464646f * l, 0.6464646f * l, 0.8080808f * l);
  // F2, F3
  rgb(236, 232, 156);
  graphics::IGrFillStyle(4);
  // The soil block reaches 0.127 of the length below the toe, so the pile is seen to end within
  // the ground.
  const float sx = 0.5656566f * l, sy = -0.5818182f * l;
  polygon4(-sx, sy, -sx, yg, sx, yg, sx, sy);
  palette(kDarkGrey);
  graphics::IGrPenWidth(1);
  graphics::IGrLineStyle(0);
  graphics::IGrFillStyle(0);
  polygon4(-sx, sy, -sx, yg, sx, yg, sx, sy);
  // F4, F5, F6
  rgb(170, 170, 255);
  graphics::IGrFillStyle(4);
  // The pile is painted over the soil block and therefore has to come after it.
  polygon4(-u, yb, -u, yg, u, yg, u, yb);
  palette(kDarkGrey);
  graphics::IGrPenWidth(1);
  graphics::IGrLineStyle(0);
  outline4(-u, yb, -u, yg, u, yg, u, yb);
  graphics::IGrLineStyle(3);
  graphics::IGrSegment(0.0f, yg, 0.0f, yb);
  // F7
  rgb(0, 0, 0);
  graphics::IGrLineStyle(0);
  graphics::IGrSegment(-6 * u, yg + g, 6 * u, yg + g);
  // The flag affects just the lateral force's arrowhead and label and the axial force's line,
  // since the same colour is set for every figure before the axial arrowhead.
  if (fr.red_after_lateral) rgb(32, 0, 0);
  graphics::IGrTriangle(6 * u, yg + 0.00909091f * l, 6 * u, yg + 0.02727273f * l, 8 * u, yg + g);
  label_font(fr.fonts);
  text(9 * u, yg + g, "Lateral Force, H");
  // F8
  graphics::IGrLineStyle(0);
  graphics::IGrSegment(0.0f, 0.7636364f * l, 0.0f, 0.6f * l);
  rgb(32, 0, 0);
  // The tip ends at 0.5636 of the length, which is g above the pile head: the height of the
  // lateral force's line.
  graphics::IGrTriangle(0.5f * u, 0.6f * l, 0.0f, 0.5636364f * l, -0.5f * u, 0.6f * l);
  text(u, 0.7636364f * l, "Axial Force");
  // F9
  graphics::IGrLineStyle(0);
  graphics::IGrFillStyle(0, 3);
  const float arc_y = yg - 0.03636364f * l;
  const float arc_r = 0.07272728f * l;
  // The upper half circle, from 0 to 180 degrees. Its arrowhead sits at the right-hand end and
  // points down, which shows the moment as clockwise.
  graphics::IGrArc(0.0f, arc_y, arc_r, 0.0f, 180.0f);
  graphics::IGrFillStyle(4);
  graphics::IGrTriangle(arc_r - 0.5f * u, arc_y, arc_r + 0.5f * u, arc_y, arc_r, yg - 0.07272728f * l);
  text(0.1090909f * l, yg - 0.04545455f * l, "Bending Moment, BM");
  // F10
  graphics::IGrLineStyle(0);
  graphics::IGrSegment(-20 * u, yg, -24 * u, yg);
  // Runs from the pile head to the toe, so the dimension line is as long as the pile in the
  // figure's units.
  graphics::IGrSegment(-22 * u, yg, -22 * u, yb);
  graphics::IGrSegment(-20 * u, yb, -24 * u, yb);
  graphics::IGrFillStyle(4);
  graphics::IGrCircle(-22 * u, yg, 0.2f * u);
  graphics::IGrCircle(-22 * u, yb, 0.2f * u);
  text(-24 * u, 0.0f, "Calculated Pile Length, L = " + f122(length) + " m", 1, 90.0f);
  // F11
  fr.reaction(l, u, yg, yb);
  // F12, F13
  rgb(0, 0, 0);
  // The caption needs the black set just before it, because the reaction callback leaves its own
  // blue behind.
  text(0.0f, -0.6181819f * l, fr.caption, 1);
  // Back to placement 0 at angle 0 before the text block, after a caption drawn with 1 and a
  // length label with 1 and 90 degrees.
  graphics::WGrTextPlacement(0, 0.0f);
  // T1, T2
  text_half();
  heading_font(fr.fonts);
  text(0.0f, 0.975f, "Lateral Capacity Calculation for Short Piles");
  arial(0, 0.0136f, fr.fonts.banner);
  // The banner is kept padded to its fixed width, so the blanks are trimmed off before drawing.
  text(0.0f, 0.945f, services::trimmed(ProgramBannerLine()));
  heading_font(fr.fonts);
  text(0.0f, 0.9f, "Input Parameters:");
  // T3
  block_font(fr.fonts);
  text(0.0f, 0.85f, method_line(fr.method));
  text(0.0f, 0.82f, "Pile Diameter, D (m) = " + f153(in.diameter));
  fr.material_lines();
  // T4
  block_font(fr.fonts);
  standard_lines(in);
  // T5
  heading_font(fr.fonts);
  text(0.0f, 0.5f, "Calculation Outputs:");
  block_font(fr.fonts);
  fr.results();
}

// The blue reaction diagram's settings (C1, P1, R1).
void reaction_colour() {
  rgb(0, 0, 255);
  graphics::IGrFillStyle(1);
}

// The callbacks capture parameters and locals by reference, so fr may be used only until this
// function returns; draw_frame calls them before that.
void sand_figure(const ShortPileInput& in, double phi, double length,
                 double zero_shear, double toe_resistance, bool printer) {
  const FontHeights f = kSoilFonts;
  // Worked out for its own printed line. The toe resistance is printed as the caller passed it and
  // is not derived from this value.
  const double kp = tools_calc::passive_coefficient(phi);
  Frame fr;
  fr.fonts = f;
  fr.red_after_lateral = true;
  fr.caption = "Broms Method for Cohesionless Soils";
  fr.reaction = [&](float l, float u, float yg, float yb) {
    reaction_colour();
    // The reaction grows in a straight line with depth: no width at the ground and 14u at the toe,
    // measured from the pile's face.
    graphics::IGrTriangle(u, yg, u, yb, 15 * u, yb);
    label_font(f);
    text(0.0f, -0.5090910f * l, "3D");
    greek(0.1232681f);
    text(0.24f, -0.5027273f * l, "g");
    label_font(f);
    text(0.35f, -0.5090910f * l, "LK");
    text(0.55f, -0.5145455f * l, "p");
    text(0.66f, -0.5090910f * l, "= " + f122(toe_resistance) + " kN/m");
  };
  fr.material_lines = [&] {
    unit_weight_line(f, in.unit_weight, printer);
    friction_line(f, in.strength, printer);
  };
  fr.results = [&] {
    // Departure: the figure places the Kp line's subscript and the resistance line's symbol, "LK"
    // and subscript at fixed points (the subscript at 0.475 on the screen, 0.525 on paper), which
    // the metric twin of the figure's face overprints or leaves a gap before: each piece is set
    // where the text before it ends (text_on), the "=" and the value at their points unless that
    // text runs past them (text_after).
    text(0.0f, 0.45f, "Rankine passive earth pressure coefficient, K");
    text_on(0.445f, "p");
    text_after(printer ? 0.555f : 0.5f, 0.45f, "=");
    text_after(printer ? 0.575f : 0.52f, 0.45f, f153(kp));
    text(0.0f, 0.42f, "Maximum soil resistance per unit length = 3D");
    greek(0.1232681f);
    text_on(0.425f, "g");
    block_font(f);
    text_on(0.42f, "LK");
    text_on(0.415f, "p");
    text(0.408f, 0.39f, "= " + f122(toe_resistance) + " kN/m");
    text(0.0f, 0.36f, "The point of zero shear (maximum moment) depth, f = " + f153(zero_shear) + " m");
    text(0.0f, 0.33f, "The minimum pile length required for the applied load, L = " + f122(length) + " m");
  };
  draw_frame(in, length, fr);
}

// Same pattern as sand_figure, with rectangular reaction blocks because the resistance is constant
// with depth. The printer flag reaches just the unit weight line.
void clay_figure(const ShortPileInput& in, double d, double length, double top_zone,
                 double zero_shear, double below_zero_shear, double resistance, bool printer) {
  const FontHeights f = kSoilFonts;
  Frame fr;
  fr.fonts = f;
  fr.method = tools_calc::kBromsCohesive;
  fr.caption = "Broms Method for Cohesive Soils";
  fr.reaction = [&](float l, float u, float yg, float yb) {
    reaction_colour();
    // No reaction is drawn over the first 1.5 diameters below the ground.
    const float top = yg - services::saturated_float(1.5 * d);
    // The reaction changes sides halfway down the length below zero shear. With d = 1, f = 2 and g
    // = 2 the pile is 5.5 long; the right-hand block runs from 1.5 to 4.5 deep and the left-hand
    // one from there to 5.5. Their heights, 3 and 1, differ by f.
    const float turn = yg - services::saturated_float(1.5 * d + zero_shear + 0.5 * below_zero_shear);
    graphics::IGrRectangle(u, top, 15 * u, turn);
    graphics::IGrRectangle(-15 * u, turn, -u, yb);
    label_font(f);
    const std::string label = "9 x Su x D = " + f122(resistance) + " kN/m";
    text(10 * u, top + 0.02727273f * l, label);
    text(-15 * u, -0.4909091f * l, label);
  };
  fr.material_lines = [&] {
    unit_weight_line(f, in.unit_weight, printer);
    text(0.0f, 0.76f, "Undrained Shear Strength, Su (kPa) = " + f153(in.strength));
  };
  fr.results = [&] {
    text(0.0f, 0.45f, "The point of zero shear (maximum moment) depth, f = " + f153(zero_shear) + " m");
    text(0.0f, 0.42f, "The length below point of zero shear (maximum moment), g = " +
                          f153(below_zero_shear) + " m");
    text(0.0f, 0.39f, "The minimum pile length required for the applied load, L = 1.5D + f + g");
    text(0.0f, 0.36f, "The minimum pile length required for the applied load, L = " + f122(length) + " m");
  };
  (void)top_zone;
  draw_frame(in, length, fr);
}

}  // namespace

// Returned by reference and written by set_program_banner. Until that is called it holds blanks,
// and the result figures show an empty banner.
std::string& ProgramBannerLine() {
  static std::string line(kBannerLength, ' ');
  return line;
}

void set_program_banner(std::string_view product, std::string_view version) {
  std::string line(product);
  line += ' ';
  line += version;
  // Pads or cuts to the fixed width: a product of 10 characters and a version of 5 make 16 with
  // the space between them, and 48 blanks follow.
  line.resize(kBannerLength, ' ');
  ProgramBannerLine() = line;
}

// Formats into a field of the format's own width and returns the text without its surrounding
// blanks. The format must contain a digit, or substr throws std::out_of_range.
std::string number_text(double value, std::string_view format) {
  // The field is as wide as the format's w: "(F15.3)" → 15.
  std::size_t width = 0;
  for (const char c : format.substr(format.find_first_of("0123456789"))) {
    // Stops at the decimal point, so the number of decimals does not get into the width: in
    // "(F15.3)" the 1 and the 5 give 15, and the 3 is never reached.
    if (c < '0' || c > '9') break;
    width = width * 10 + static_cast<std::size_t>(c - '0');
  }
  // At least one character wide, so the buffer is not empty even for a width of 0.
  std::string field(std::max<std::size_t>(width, 1), ' ');
  services::IDoubleToString(value, services::TextRef(field.data(), field.size()), format);
  const std::size_t first = field.find_first_not_of(' ');
  // A field left blank gives an empty string; without this test the substr below would start at
  // npos and throw.
  if (first == std::string::npos) return {};
  return field.substr(first, field.find_last_not_of(' ') - first + 1);
}

// The input figure, drawn before there is a calculated length: it uses the default schematic
// instead of draw_frame, which needs one.
void DRAWSHORTPILE(const ShortPileInput& in) {
  const FontHeights f = kInputFonts;
  const ProportionRule rule;
  if (!select_picture(kShortPileDialog, kShortPilePicture)) return;
  short_pile_schematic(Schematic{});
  // The text block.
  text_half();
  heading_font(f);
  text(0.0f, 0.975f, "Lateral Capacity Calculation for Short Piles");
  text(0.0f, 0.9f, "Input Parameters:");
  block_font(f);
  text(0.0f, 0.85f, method_line(in.method));
  text(0.0f, 0.82f, "Pile Diameter, D (m) = " + f153(in.diameter));
  unit_weight_line(f, in.unit_weight, false);
  // The strength member changes its meaning with the method: a friction angle in degrees, an
  // undrained shear strength or a bearing capacity in kPa. The default case matches the fallback
  // in method_line, so the two lines agree for any code.
  switch (in.method) {
    case tools_calc::kBromsCohesionless:
      friction_line(f, in.strength, false);
      break;
    case tools_calc::kBromsCohesive:
      text(0.0f, 0.76f, "Undrained Shear Strength, Su (kPa) = " + f153(in.strength));
      break;
    default:
      text(0.0f, 0.76f, "Ultimate Lateral Bearing Capacity, qu (kPa) = " + f153(in.strength));
      break;
  }
  standard_lines(in);
}

// The unnamed parameters are accepted and not used; the figure takes phi, the length, the zero
// shear depth and the toe resistance.
void DRAWSHORTPILESAND(const ShortPileInput& in, double, double, double phi, double,
                       double, double length, double zero_shear, double toe_resistance) {
  sand_figure(in, phi, length, zero_shear, toe_resistance, false);
}

// Draws the same figure as the screen version with the printer's text positions.
void DRAWSHORTPILESANDHARDCOPY(const ShortPileInput& in, double, double, double phi,
                               double, double, double length, double zero_shear,
                               double toe_resistance) {
  sand_figure(in, phi, length, zero_shear, toe_resistance, true);
}

void DRAWSHORTPILECLAY(const ShortPileInput& in, double d, double, double, double,
                       double length, double top_zone, double zero_shear, double below_zero_shear,
                       double resistance) {
  clay_figure(in, d, length, top_zone, zero_shear, below_zero_shear, resistance, false);
}

void DRAWSHORTPILECLAYHARDCOPY(const ShortPileInput& in, double d, double, double, double,
                               double length, double top_zone, double zero_shear,
                               double below_zero_shear, double resistance) {
  clay_figure(in, d, length, top_zone, zero_shear, below_zero_shear, resistance, true);
}

// This figure has no printer flag and passes false for the unit weight line's position. As in the
// other result figures, the callbacks refer to locals and must run before the return.
void DRAWSHORTPILEROCK(const ShortPileInput& in, double, double, double, double,
                       double length, double turn_depth, double resistance) {
  const FontHeights f = kRockFonts;
  Frame fr;
  fr.fonts = f;
  fr.red_after_lateral = true;
  fr.method = tools_calc::kGeoguideRock;
  fr.caption = "Hong Kong Geoguide 1 Method (Figure 51) for Rock";
  fr.reaction = [&](float l, float u, float yg, float yb) {
    reaction_colour();
    // The common edge at the turn depth, worked out as the frame's multiples are.
    const float x = services::saturated_float(turn_depth);
    // Measured down from the pile head: with a length of 5.5 and a turn depth of 4 the edge lies
    // at 3.0 - 4 = -1.0, so the right-hand block is 4 high and the left-hand one 1.5. Unlike the
    // clay figure, the reaction starts at the ground.
    const float turn = (0.5454546f - x / l) * l;
    graphics::IGrRectangle(u, yg, 15 * u, turn);
    graphics::IGrRectangle(-15 * u, turn, -u, yb);
    label_font(f);
    const std::string label = "qu x D = " + f122(resistance) + " kN/m";
    text(16 * u, 0.3636364f * l, label);
    text(-15 * u, -0.4909091f * l, label);
  };
  fr.material_lines = [&] {
    unit_weight_line(f, in.unit_weight, false);
    text(0.0f, 0.76f, "Ultimate Lateral Bearing Capacity, qu (kPa) = " + f153(in.strength));
  };
  fr.results = [&] {
    text(0.0f, 0.45f, "The minimum pile length required for the applied load, L = " + f122(length) + " m");
  };
  draw_frame(in, length, fr);
}

}  // namespace tools
