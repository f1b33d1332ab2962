#include "tools/rock_socket_figures.h"

#include <cmath>
#include <string>
#include <string_view>

#include "figure_parts.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/text.h"

namespace tools {
namespace {

using namespace detail;
using tools_calc::RockSocketInput;
using tools_calc::RockSocketResult;

constexpr std::int32_t kTopAbove = 1;  // method 1: socket top above the point of zero shear
constexpr std::int32_t kTopBelow = 2;

void action() { rgb(32, 0, 0); }
void dimension() { rgb(208, 0, 0); }
void symbol_font() { arial(1, 0.0136f, 0.02267f); }
void dimension_font() { arial(0, 0.0136f, 0.02267f); }


// A vertical dimension line at x from y1 down to y2, ticked and dotted at each given level.
void depth_line(float x, std::initializer_list<float> levels, float dot_radius) {
  graphics::IGrSegment(x, *levels.begin(), x, *(levels.end() - 1));
  for (const float y : levels) graphics::IGrSegment(x - 1.0f, y, x + 1.0f, y);
  for (const float y : levels) dot(x, y, dot_radius);
}

// Steps 2 to 17: the pile in the ground and the socket with its reaction diagram.
void left_half(std::int32_t method) {
  const bool reversed = method == kTopAbove;
  graphics::IGrArea(0.0f, 0.0f, 0.5f, 1.0f);
  graphics::IGrAreaErase();
  graphics::IGrUnits(-20.0f, -20.0f, 20.0f, 25.0f);
  // Ground block.
  rgb(236, 232, 156);
  graphics::IGrFillStyle(4);
  polygon4(-17.5f, -1.125f, -17.5f, 16.875f, 17.5f, 16.875f, 17.5f, -1.125f);
  palette(kDarkGrey);
  graphics::IGrPenWidth(1);
  graphics::IGrLineStyle(0);
  graphics::IGrFillStyle(0);
  polygon4(-17.5f, -1.125f, -17.5f, 16.875f, 17.5f, 16.875f, 17.5f, -1.125f);
  // Pile.
  rgb(170, 170, 255);
  graphics::IGrFillStyle(4);
  polygon4(-0.375f, 0.0f, -0.375f, 16.875f, 0.375f, 16.875f, 0.375f, 0.0f);
  palette(kDarkGrey);
  outline4(-0.375f, 0.0f, -0.375f, 16.875f, 0.375f, 16.875f, 0.375f, 0.0f);
  graphics::IGrLineStyle(3);
  graphics::IGrSegment(0.0f, 16.875f, 0.0f, 0.0f);
  // Lateral force, all black.
  rgb(0, 0, 0);
  graphics::IGrLineStyle(0);
  graphics::IGrSegment(-3.0f, 17.4375f, 3.0f, 17.4375f);
  if (reversed) {
    triangle(-3.0f, 17.15625f, -3.0f, 17.71875f, -4.0f, 17.4375f);
  } else {
    triangle(3.0f, 17.15625f, 3.0f, 17.71875f, 4.0f, 17.4375f);
  }
  label_font(kInputFonts);
  text(4.5f, 17.4375f, "Lateral Force, V");
  // Axial force.
  graphics::IGrSegment(0.0f, 23.625f, 0.0f, 18.5625f);
  action();
  triangle(0.25f, 18.5625f, 0.0f, 17.4375f, -0.25f, 18.5625f);
  text(0.5f, 23.625f, "Axial Force");
  // Bending moment.
  graphics::IGrFillStyle(0, 3);
  graphics::IGrArc(0.0f, 15.75f, 2.25f, 0.0f, 180.0f);
  triangle(-2.5f, 15.75f, -2.0f, 15.75f, -2.25f, 14.625f);
  text(3.375f, 15.46875f, "Bending Moment, M");
  // Pile length.
  dimension();
  graphics::IGrSegment(-10.0f, 16.875f, -12.0f, 16.875f);
  graphics::IGrSegment(-10.0f, 0.0f, -12.0f, 0.0f);
  graphics::IGrSegment(-11.0f, 16.875f, -11.0f, 0.0f);
  dot(-11.0f, 16.875f, 0.1f);
  dot(-11.0f, 0.0f, 0.1f);
  text(-12.0f, 5.625f, "Pile Length, L", 0, 90.0f);
  // Socket.
  rgb(0, 0, 0);
  graphics::IGrPenWidth(2);
  graphics::IGrSegment(-5.0f, -3.375f, -5.0f, -18.0f);
  graphics::IGrPenWidth(1);
  // Horizontal force at the socket top.
  graphics::IGrSegment(-7.5f, -2.8125f, -3.0f, -2.8125f);
  action();
  if (reversed) {
    triangle(-7.5f, -3.09375f, -7.5f, -2.53125f, -8.5f, -2.8125f);
  } else {
    triangle(-3.0f, -3.09375f, -3.0f, -2.53125f, -2.0f, -2.8125f);
  }
  symbol_font();
  text(-3.0f, -3.9375f, "V");
  // Moment at the socket top.
  graphics::IGrFillStyle(0, 3);
  graphics::IGrPenMove(-5.0f, -4.5f);
  graphics::IGrArcRel(1.40625f, 0.0f, 180.0f);
  triangle(-6.65625f, -4.5f, -6.15625f, -4.5f, -6.40625f, -5.625f);
  text(-6.40625f, -6.1875f, "M");
  // Reaction diagram.
  graphics::IGrPenMove(-5.0f, -3.375f);
  graphics::IGrDrawTo(-10.0f, -3.375f);
  graphics::IGrDrawTo(-10.0f, -15.1875f);
  graphics::IGrDrawTo(1.0f, -15.1875f);
  graphics::IGrDrawTo(1.0f, -18.0f);
  graphics::IGrDrawTo(-5.0f, -18.0f);
  // Depths d1 and d2.
  dimension();
  depth_line(-15.0f, {-3.375f, -15.1875f, -18.0f}, 0.075f);
  dimension_font();
  text(-16.5f, -9.28125f, "d1", 1, 90.0f);
  text(-16.5f, -16.59375f, "d2", 1, 90.0f);
  // Resultants.
  rgb(191, 0, 191);
  graphics::IGrPenWidth(1);
  triangle(-7.0f, -10.6875f, -7.0f, -10.125f, -5.5f, -10.40625f);
  graphics::IGrSegment(-7.0f, -10.40625f, -11.0f, -10.40625f);
  triangle(-3.0f, -16.875f, -3.0f, -16.3125f, -4.5f, -16.59375f);
  graphics::IGrSegment(-3.0f, -16.59375f, 2.5f, -16.59375f);
  symbol_font();
  text(-7.5f, -11.53125f, "F", 1, 0.0f);
  text(-7.0f, -11.8125f, "1", 1, 0.0f);
  text(-1.0f, -17.296875f, "F", 1, 0.0f);
  text(-0.5f, -17.578125f, "2", 1, 0.0f);
  // Points.
  rgb(0, 0, 191);
  text(-5.0f, -2.8125f, "A");
  text(-5.0f, -15.75f, "O");
  text(-5.0f, -18.5625f, "B");
  dimension_font();
  text(-0.5f, -18.5625f, "q");
  text(0.0f, -19.0125f, "u");
  // Socket length.
  dimension();
  depth_line(3.0f, {-3.375f, -18.0f}, 0.075f);
  text(2.5f, -10.6875f, "dr", 1, 90.0f);
  // Title box.
  rgb(0, 0, 160);
  graphics::WGrTextPlacement(0, 0.0f);
  graphics::IGrTextInBox(-17.5f, 21.375f, -5.0f, 24.75f,
                         reversed ? "Rock Socket against Bearing Failure - Figure 51 from Hong Kong Geoguide 1"
                                  : "Rock Socket against Bearing Failure - Figure 52/53 from Hong Kong Geoguide 1",
                         std::nullopt, 8);
}

// Step 18: the inputs.
void text_block(const RockSocketInput& in) {
  const FontHeights& f = kInputFonts;
  text_half();
  heading_font(f);
  text(0.0f, 0.975f, "Lateral Capacity Calculation for Rock Sockets");
  text(0.0f, 0.9f, "Input Parameters:");
  if (in.method != kTopAbove && in.method != kTopBelow) return;
  block_font(f);
  text(0.0f, 0.85f, in.method == kTopAbove
                        ? "Lateral Capacity Calculation Method: Rock Socket Top above Point of Zero Shear"
                        : "Lateral Capacity Calculation Method: Rock Socket Top below Point of Zero Shear");
  text(0.0f, 0.82f, "Pile Diameter, D (m) = " + f153(in.diameter));
  text(0.0f, 0.79f, "Ultimate Lateral Bearing Capacity, qu (kPa) = " + f153(in.rock_capacity));
  const StandardTexts s = standard_texts(in.design_standard);
  if (s.standard.empty()) return;
  const std::string uls = in.design_standard == tools_calc::kWorkingLoad ? "" : "ULS ";
  text(0.0f, 0.73f, s.standard);
  text(0.0f, 0.70f, uls + "Horizontal Force, V (kN) = " + f153(in.horizontal_force));
  text(0.0f, 0.67f, uls + "Bending Moment, M (kN.m) = " + f153(in.bending_moment));
  text(0.0f, 0.64f, std::string(s.factor) + f153(in.factor));
}

void draw_input(const RockSocketInput& in) {
  left_half(in.method);
  text_block(in);
}

// "V over qu" as a fraction whose bar is the text "---".
void v_over_qu(float x, float y, float vx, float vy, float qy, float uy) {
  text(x, y, "---");
  text(vx, vy, "V");
  text(vx, qy, "q");
  text(vx + 0.013f, uy, "u");
}

void results_block(const RockSocketInput& in, const RockSocketResult& r) {
  const FontHeights& f = kInputFonts;
  heading_font(f);
  text(0.0f, 0.525f, "Calculation Outputs:");
  if (in.method != kTopAbove && in.method != kTopBelow) return;
  block_font(f);
  // Method 2's fallback is method 1's pattern with the moment acting against the shear: its
  // formula, not method 2's, gives the values shown.
  const bool against = in.method == kTopBelow && r.form == tools_calc::SocketForm::against_shear;
  const bool plus = in.method == kTopAbove || against;
  // dr
  text(0.0f, 0.45f, "d");
  text(0.015f, 0.44f, "r");
  text(0.025f, 0.45f, "=");
  v_over_qu(0.045f, 0.45f, 0.045f, 0.46f, 0.44f, 0.43f);
  text(0.075f, 0.45f, "(");
  graphics::IGrSegment(0.1f, 0.43f, 0.09f, 0.44f);
  graphics::IGrPenMove(0.1f, 0.43f);
  graphics::IGrDrawTo(0.115f, 0.48f);
  graphics::IGrDrawTo(0.3f, 0.48f);
  text(0.115f, 0.45f, against ? "2 - " : "2 + ");
  graphics::IGrSegment(0.165f, 0.45f, 0.3f, 0.45f);
  text(0.2f, 0.465f, "4");
  text(0.215f, 0.47f, "q");
  text(0.228f, 0.46f, "u");
  text(0.245f, 0.465f, "M");
  text(0.215f, 0.425f, "V");
  text(0.235f, 0.435f, "2");
  text(0.315f, 0.45f, plus ? " + 1)" : " - 1)");
  // A run that found no length shows none, as the planar figures do: the formulas stand, the
  // values give way to one sentence.
  const bool solved = std::isfinite(r.length) && std::isfinite(r.turn_depth);
  if (solved) {
    text(0.37f, 0.45f, "=");
    text(0.385f, 0.45f, f153(r.length) + " m");
  }
  // d1
  text(0.0f, 0.37f, "d");
  text(0.015f, 0.36f, "1");
  text(0.025f, 0.37f, "=");
  text(0.043f, 0.37f, "---");
  text(0.045f, 0.38f, "1");
  text(0.045f, 0.355f, "2");
  text(0.075f, 0.37f, "(");
  text(0.09f, 0.37f, "d");
  text(0.105f, 0.36f, "r");
  text(0.12f, 0.37f, plus ? "+" : "-");
  v_over_qu(0.138f, 0.37f, 0.14f, 0.38f, 0.355f, 0.345f);
  text(0.168f, 0.37f, ")");
  if (!solved) {
    no_length_text(0.30f);
    return;
  }
  text(0.188f, 0.37f, "=");
  text(0.208f, 0.37f, f153(r.turn_depth) + " m");
  text(0.0f, 0.30f, "The required minimum rock socket length, dr = " + f153(r.length) + " m");
}

}  // namespace

void DRAWROCKSOCKET(const RockSocketInput& in) {
  const ProportionRule rule;
  if (!select_picture(kRockSocketDialog, kRockSocketPicture)) return;
  draw_input(in);
}

void DRAWROCKSOCKETRESULTS(const RockSocketInput& in, const RockSocketResult& result) {
  const ProportionRule rule;
  if (!select_picture(kRockSocketDialog, kRockSocketPicture)) return;
  draw_input(in);
  results_block(in, result);
}

}  // namespace tools
