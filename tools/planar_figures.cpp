#include <cmath>
#include <string>
#include <string_view>

#include "figure_parts.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/text.h"
#include "tools/rock_socket_figures.h"

namespace tools {
namespace {

using namespace detail;
using tools_calc::RockSocketInput;
using tools_calc::RockSocketResult;

// Positions of the fourteen values.
enum Arg { kD, kQu, kH, kBm, kQu2, kDs, kTheta, kBeta, kCohesion, kGammaS, kGammaR, kPhiS, kPhiR, kLast };

void small(int style) { arial(style, 0.0136f, 0.02467f); }
void greek_font(float width, float height) { graphics::WGrTextFont(104, 0, width, height); }

void fill_and_outline(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                      int red, int green, int blue) {
  rgb(red, green, blue);
  graphics::IGrFillStyle(4);
  polygon4(x1, y1, x2, y2, x3, y3, x4, y4);
  palette(kDarkGrey);
  graphics::IGrFillStyle(0);
  graphics::IGrPenWidth(1);
  graphics::IGrLineStyle(0);
  polygon4(x1, y1, x2, y2, x3, y3, x4, y4);
}


// A vertical dimension line from the first level to the last, ticked between x1 and x2 at the
// ticked levels, dotted at the dotted ones.
void dimension_line(float x, float top, float bottom, float x1, float x2,
                    std::initializer_list<float> ticks, std::initializer_list<float> dots) {
  graphics::IGrSegment(x, top, x, bottom);
  for (const float y : ticks) graphics::IGrSegment(x1, y, x2, y);
  for (const float y : dots) dot(x, y, 0.075f);
}

void upright(float x, float y, std::string_view s) { text(x, y, s, 1, 90.0f); }

void upper_section(bool searched) {
  fill_and_outline(-17.5f, 11.25f, -17.5f, 19.6875f, 17.5f, 19.6875f, 17.5f, 19.125f, 236, 232, 156);
  const float rock_bottom = searched ? 0.0f : -1.125f;
  fill_and_outline(-17.5f, rock_bottom, -17.5f, 11.25f, 17.5f, 19.125f, 17.5f, rock_bottom, 97, 245, 139);
  fill_and_outline(17.5f, 23.90625f, 17.5f, 19.6875f, 5.375f, 19.6875f, 5.375f, 23.90625f, 236, 232, 156);
  rgb(170, 170, 255);
  graphics::IGrFillStyle(4);
  polygon4(4.625f, 0.28125f, 4.625f, 23.90625f, 5.375f, 23.90625f, 5.375f, 0.28125f);
  palette(kDarkGrey);
  graphics::IGrFillStyle(0);
  graphics::IGrPenWidth(1);
  graphics::IGrLineStyle(0);
  outline4(4.625f, 0.28125f, 4.625f, 23.90625f, 5.375f, 23.90625f, 5.375f, 0.28125f);
  graphics::IGrLineStyle(3);
  graphics::IGrSegment(5.0f, 23.90625f, 5.0f, 0.28125f);
  // Failure plane and the vertical through C.
  graphics::IGrPenWidth(2);
  rgb(255, 81, 81);
  graphics::IGrLineStyle(0);
  graphics::IGrPenMove(5.0f, 4.5f);
  graphics::IGrDrawTo(-7.5f, 13.5f);
  graphics::IGrDrawTo(-11.25f, 19.6875f);
  rgb(85, 85, 255);
  graphics::IGrLineStyle(2);
  graphics::IGrSegment(-7.5f, 13.5f, -7.5f, 19.6875f);
  // Dimensions.
  rgb(0, 0, 0);
  graphics::IGrLineStyle(0);
  graphics::IGrPenWidth(1);
  dimension_line(7.5f, 23.90625f, 0.28125f, 8.0f, 6.5f, {16.3125f, 4.5f, 0.28125f},
                 {23.90625f, 19.6875f, 16.3125f, 4.5f, 0.28125f});
  rgb(0, 0, 255);
  small(0);
  upright(8.25f, 21.9375f, "H");
  upright(8.25f, 18.0f, "d");
  upright(8.5f, 18.5625f, "s");
  upright(8.25f, 10.125f, "d");
  upright(8.5f, 10.6875f, "1");
  upright(8.25f, 2.390625f, "d");
  upright(8.5f, 2.953125f, "2");
  rgb(0, 0, 0);
  dimension_line(15.0f, 19.6875f, 0.28125f, 16.0f, 14.0f, {19.6875f, 0.28125f}, {19.6875f, 0.28125f});
  // Points.
  small(1);
  text(-7.5f, 20.25f, "D");
  text(3.5f, 20.25f, "E");
  text(-8.0f, 12.375f, "C");
  text(3.5f, 16.875f, "A");
  text(5.5f, 4.5f, "O");
  text(5.5f, 0.5625f, "B");
  rgb(0, 0, 255);
  small(0);
  upright(16.0f, 9.984375f, "L");
  text(-4.0f, 18.0f, "Overburden Soils");
  text(0.0f, 11.25f, "Rocks");
  // Angle arcs.
  rgb(32, 0, 0);
  graphics::IGrPenWidth(1);
  graphics::IGrLineStyle(0);
  graphics::IGrFillStyle(0);
  graphics::IGrArc(-4.625f, 13.5f, 2.5f, 0.0f, 7.0f);
  graphics::IGrArc(5.0f, 4.5f, 1.75f, 180.0f, -17.0f);
  rgb(0, 0, 255);
  graphics::StrokeFontInit();
  greek_font(0.0204f, 0.037005f);
  text(-1.5f, 13.78125f, "b");
  text(1.5f, 5.0625f, "q");
}

void free_body_diagram() {
  rgb(0, 0, 0);
  graphics::IGrLineStyle(0);
  graphics::IGrPenWidth(2);
  graphics::IGrSegment(-5.0f, -3.375f, -5.0f, -18.0f);
  // V.
  graphics::IGrPenWidth(1);
  graphics::IGrSegment(-6.0f, -3.375f, -3.0f, -3.375f);
  rgb(32, 0, 0);
  triangle(-6.0f, -3.65625f, -6.0f, -3.09375f, -7.0f, -3.375f);
  small(1);
  text(-3.0f, -3.375f, "V");
  // M.
  graphics::IGrFillStyle(0);
  graphics::IGrPenMove(-5.0f, -4.5f);
  graphics::IGrArcRel(1.40625f, 0.0f, 180.0f);
  triangle(-6.65625f, -4.5f, -6.15625f, -4.5f, -6.40625f, -5.625f);
  text(-6.40625f, -6.1875f, "M");
  // Pressure outline.
  const float cx[] = {-5.0f, -8.75f, -10.0f};
  const float cy[] = {-3.375f, -9.28125f, -15.1875f};
  graphics::IGrSmoothCurve(cx, cy, 3);
  graphics::IGrPenMove(-10.0f, -15.1875f);
  graphics::IGrDrawTo(1.0f, -15.1875f);
  graphics::IGrDrawTo(1.0f, -18.0f);
  graphics::IGrDrawTo(-5.0f, -18.0f);
  // d1, d2.
  rgb(208, 0, 0);
  graphics::IGrLineStyle(0);
  dimension_line(-15.0f, -3.375f, -18.0f, -16.0f, -14.0f, {-3.375f, -15.1875f, -18.0f},
                 {-3.375f, -15.1875f, -18.0f});
  small(0);
  upright(-16.5f, -9.28125f, "d1");
  upright(-16.5f, -16.59375f, "d2");
  // F1, F2.
  rgb(191, 0, 191);
  triangle(-7.0f, -10.6875f, -7.0f, -10.125f, -5.5f, -10.40625f);
  graphics::IGrPenWidth(1);
  graphics::IGrSegment(-7.0f, -10.40625f, -11.0f, -10.40625f);
  small(1);
  text(-7.5f, -11.53125f, "F", 1);
  text(-7.0f, -11.8125f, "1", 1);
  triangle(-3.0f, -16.875f, -3.0f, -16.3125f, -4.5f, -16.59375f);
  graphics::IGrSegment(-3.0f, -16.59375f, 2.5f, -16.59375f);
  text(-1.0f, -17.296875f, "F", 1);
  text(-0.5f, -17.578125f, "2", 1);
  // Points.
  rgb(0, 0, 191);
  text(-5.0f, -2.8125f, "A");
  text(-5.0f, -15.75f, "O");
  text(-5.0f, -18.5625f, "B");
  small(0);
  text(-0.5f, -18.5625f, "q");
  text(0.0f, -19.0125f, "u");
  // z and dr.
  rgb(208, 0, 0);
  dimension_line(-12.0f, -3.375f, -11.25f, -13.0f, -11.0f, {-3.375f, -11.25f}, {-3.375f, -11.25f});
  upright(-12.5f, -7.3125f, "z");
  dimension_line(3.0f, -3.375f, -18.0f, 2.0f, 4.0f, {-3.375f, -18.0f}, {-3.375f, -18.0f});
  upright(2.5f, -10.6875f, "dr");
}

struct Row {
  float y;
  std::string_view symbol;
  float symbol_x;
  bool greek;
  std::string_view subscript;
  Arg value;
  std::string_view unit;
};

void input_list(const PlanarValues& v, bool searched) {
  rgb(0, 0, 0);
  small(1);
  text(7.5f, -2.53125f, "Input Properties:");
  small(0);
  const float row = 1.40625f;
  const Row rows[] = {
      {-4.078125f, "D", 7.5f, false, "", kD, " m"},
      {-5.34375f, "q", 7.5f, false, "u", kQu, " kPa"},
      {-6.75f, "d", 7.5f, false, "s", kDs, " m"},
      {-8.15625f, "g", 7.575f, true, "s", kGammaS, " kN/m^3"},
      {-9.5625f, "f", 7.575f, true, "s", kPhiS, " degree"},
      {-10.96875f, "g", 7.575f, true, "r", kGammaR, " kN/m^3"},
      {-12.375f, "f", 7.575f, true, "r", kPhiR, " degree"},
      {-13.78125f, "b", 7.5f, true, "", kBeta, " degree"},
      {-15.1875f, "q", 7.5f, true, "", kTheta, " degree"},
      {-16.59375f, "V", 7.5f, false, "", kH, " kN"},
      {-18.0f, "M", 7.5f, false, "", kBm, " kN.m"},
  };
  for (const Row& r : rows) {
    if (searched && r.value == kTheta) continue;
    const float y = searched && (r.value == kH || r.value == kBm) ? r.y + row : r.y;
    if (r.greek) greek_font(0.01836f, 0.0333045f);
    text(r.symbol_x, y, r.symbol);
    if (r.greek) small(0);
    if (!r.subscript.empty()) text_after(8.125f, y - 0.421875f, r.subscript);
    text_after(8.75f, y, " = " + f122(v[r.value]) + std::string(r.unit));
  }
}

// The left half of the planar figures, drawn again by their results figures.
void planar_left_half(const PlanarValues& v, bool searched) {
  graphics::IGrArea(0.0f, 0.0f, 0.5f, 1.0f);
  graphics::IGrAreaErase();
  graphics::IGrUnits(-20.0f, -20.0f, 20.0f, 25.0f);
  upper_section(searched);
  free_body_diagram();
  input_list(v, searched);
  rgb(0, 0, 160);
  graphics::WGrTextPlacement(0, 0.0f);
  graphics::IGrTextInBox(-17.5f, 21.375f, -0.5f, 24.75f,
                         "Rock Socket against Planar Discontinuity-controlled failure - Figure 54 from Hong Kong Geoguide 1",
                         std::nullopt, 8);
  graphics::WGrTextPlacement(0, 0.0f);
}

void heading_bold() { arial(1, 0.01564f, 0.113482f); }
void heading_regular() { arial(0, 0.01564f, 0.113482f); }

// The standard line at y and the factor line below it (none for an unknown standard).
void standard_and_factor(const RockSocketInput& in, float y) {
  const StandardTexts s = standard_texts(in.design_standard);
  if (s.standard.empty()) return;
  text(0.0f, y, s.standard);
  text(0.0f, y - 0.03f, std::string(s.factor) + f153(in.factor));
}

constexpr std::string_view kMethodLine =
    "Lateral Capacity Method: Rock Socket against Planar Discontinuity-controlled Failure";

// The input figures' right half: the headings, for method 3 the method, standard and factor.
void planar_headings(const RockSocketInput& in, bool searched) {
  text_half();
  heading_bold();
  text(0.0f, 0.975f, "Lateral Capacity Calculation for Short Piles");
  text(0.0f, 0.9f, "Input Parameters:");
  if (searched) return;
  heading_regular();
  text(0.0f, 0.85f, kMethodLine);
  standard_and_factor(in, 0.82f);
}

// The results figures' right half: headings, option, standard, and the outputs.
void planar_outputs(const RockSocketInput& in, const RockSocketResult& r, bool searched) {
  text_half();
  heading_bold();
  text(0.0f, 0.975f, "Lateral Capacity Calculation for Short Piles");
  text(0.0f, 0.9f, "Input Parameters:");
  heading_regular();
  text(0.0f, 0.85f, kMethodLine);
  text(0.0f, 0.82f, searched ? "Analysis Option: Searching for Critical Dip Angle of Discontinuity"
                             : "Analysis Option: Specified Dip Angle of Discontinuity");
  standard_and_factor(in, 0.79f);
  heading_bold();
  text(0.0f, 0.525f, "Calculation Outputs:");
  heading_regular();
  // d1 = (M + F1 Z)/(F1 - V) - (F1 - V)/(2 qu)
  text(0.0f, 0.45f, "d");
  text(0.015f, 0.44f, "1");
  text(0.03f, 0.45f, "=");
  text(0.05f, 0.45f, "-----------");
  text(0.05f, 0.465f, "M + ");
  text(0.095f, 0.465f, "F");
  text(0.109f, 0.458f, "1");
  text(0.122f, 0.465f, "Z");
  text(0.05f, 0.43f, "F");
  text(0.063f, 0.423f, "1");
  text(0.08f, 0.43f, " - ");
  text(0.11f, 0.43f, "V");
  text(0.16f, 0.45f, " - ");
  text(0.195f, 0.45f, "-----------");
  text(0.205f, 0.465f, "F");
  text(0.219f, 0.458f, "1");
  text(0.236f, 0.465f, " - ");
  text(0.266f, 0.465f, "V");
  text(0.236f, 0.43f, "2");
  text(0.25f, 0.43f, "q");
  text(0.263f, 0.42f, "u");
  // A run that found no length shows none: the equations stand, the values give way to one
  // sentence.
  const bool solved = std::isfinite(r.length);
  if (solved) {
    text(0.3f, 0.45f, " = ");
    heading_regular();
    text(0.325f, 0.45f, f153(r.turn_depth) + " m");
  }
  // dr = d1 + (F1 - V)/qu
  text(0.0f, 0.37f, "d");
  text(0.015f, 0.36f, "r");
  text(0.025f, 0.37f, "=");
  text(0.043f, 0.37f, "d");
  text(0.058f, 0.36f, "1");
  text(0.08f, 0.37f, "+");
  text(0.115f, 0.37f, "-------------");
  text(0.13f, 0.385f, "F");
  text(0.143f, 0.378f, "1");
  text(0.16f, 0.385f, " - ");
  text(0.19f, 0.385f, "V");
  text(0.16f, 0.355f, "q");
  text(0.173f, 0.345f, "u");
  if (!solved) {
    heading_regular();
    no_length_text(0.3f);
    return;
  }
  text(0.24f, 0.37f, " = ");
  heading_regular();
  text(0.28f, 0.37f, f153(r.length) + " m");
  heading_regular();
  text(0.0f, 0.3f, "The required minimum rock socket length, dr = " + f153(r.length) + " m");
  if (!searched) return;
  text(0.0f, 0.27f, "The critical dip angle of discontinuity, ");
  greek_font(0.01836f, 0.0333045f);
  text_after(0.43f, 0.27f, "q");
  heading_regular();
  text_after(0.45f, 0.27f, " = " + f153(r.dip_angle) + " degree");
}

}  // namespace

PlanarValues planar_values(const RockSocketInput& in) {
  return {in.diameter,          in.rock_capacity,   in.horizontal_force,   in.bending_moment,
          in.rock_capacity,     in.soil_thickness,  in.dip_angle,          in.rock_surface_angle,
          in.soil_cohesion,     in.soil_unit_weight, in.rock_unit_weight,  in.soil_friction_angle,
          in.rock_friction_angle, in.figure_factor};
}

void DRAWSHORTPILE3(const RockSocketInput& in, const PlanarValues& v) {
  const ProportionRule rule;
  if (!select_picture(kRockSocketDialog, kRockSocketPicture)) return;
  planar_left_half(v, false);
  planar_headings(in, false);
}

void DRAWSHORTPILE4(const RockSocketInput& in, const PlanarValues& v) {
  const ProportionRule rule;
  if (!select_picture(kRockSocketDialog, kRockSocketPicture)) return;
  planar_left_half(v, true);
  planar_headings(in, true);
}

void DRAWSHORTPILE3RESULTS(const RockSocketInput& in, const RockSocketResult& r, const PlanarValues& v) {
  const ProportionRule rule;
  if (!select_picture(kRockSocketDialog, kRockSocketPicture)) return;
  planar_left_half(v, false);
  planar_outputs(in, r, false);
}

void DRAWSHORTPILE4RESULTS(const RockSocketInput& in, const RockSocketResult& r, const PlanarValues& v) {
  const ProportionRule rule;
  if (!select_picture(kRockSocketDialog, kRockSocketPicture)) return;
  planar_left_half(v, true);
  planar_outputs(in, r, true);
}

}  // namespace tools
