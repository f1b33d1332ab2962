/*
 * Draws a pile in the ground with its lateral force, axial force, bending moment and length, layer
 * over layer, so later shapes cover earlier ones. One routine serves two forms, switched by the
 * early flag, and takes the lateral arrow's position and label from the caller. Two entry points
 * fill in the early form with the arrow pointing right or left, and draw only once the rock-socket
 * picture has been selected.
 */
#include "short_pile_schematic.h"

#include "figure_parts.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/targets.h"
#include "graphics/text.h"
#include "tools/rock_socket_figures.h"

namespace tools::detail {
namespace {

constexpr int kDarkRed = 32;  // default-palette entry, RGB (131, 0, 0)

}  // namespace

void short_pile_schematic(const Schematic& s) {
  // The moment arrow's tip lies 1.125 below this: at 18.0 in the early form, above the ground line
  // at 16.875, and at 14.625 in the other, below it.
  const float moment_y = s.early ? 19.125f : 15.75f;
  graphics::IGrArea(0.0f, 0.0f, 0.5f, 1.0f);
  graphics::IGrAreaErase();
  graphics::IGrUnits(-20.0f, -20.0f, 20.0f, 25.0f);
  rgb(236, 232, 156);
  graphics::IGrFillStyle(4);
  polygon4(-17.5f, -18.0f, -17.5f, 16.875f, 17.5f, 16.875f, 17.5f, -18.0f);
  palette(kDarkGrey);
  graphics::IGrPenWidth(1);
  graphics::IGrLineStyle(0);
  graphics::IGrFillStyle(0);
  // The same corners as the filled ground, drawn again after it so that the fill does not cover
  // the edge.
  polygon4(-17.5f, -18.0f, -17.5f, 16.875f, 17.5f, 16.875f, 17.5f, -18.0f);
  if (s.early) outline4(-20.0f, -20.0f, -20.0f, 25.0f, 20.0f, 25.0f, 20.0f, -20.0f);
  rgb(170, 170, 255);
  graphics::IGrFillStyle(4);
  // The pile's head at 16.875 and toe at -14.0625 are repeated in its outline, axis and length
  // dimension, so they must change together.
  polygon4(-0.5f, -14.0625f, -0.5f, 16.875f, 0.5f, 16.875f, 0.5f, -14.0625f);
  palette(kDarkGrey);
  graphics::IGrPenWidth(1);
  graphics::IGrLineStyle(0);
  outline4(-0.5f, -14.0625f, -0.5f, 16.875f, 0.5f, 16.875f, 0.5f, -14.0625f);
  graphics::IGrLineStyle(3);
  graphics::IGrSegment(0.0f, 16.875f, 0.0f, -14.0625f);
  // Lateral force: black, or a grey shaft and a dark red head.
  if (!s.early) rgb(0, 0, 0);
  graphics::IGrLineStyle(0);
  graphics::IGrSegment(s.shaft_from, 17.4375f, s.shaft_to, 17.4375f);
  if (s.early) palette(kDarkRed);
  // The tip's side of the base sets the direction: base 3 and tip 4 point right.
  graphics::IGrTriangle(s.head_base, 17.15625f, s.head_base, 17.71875f, s.head_tip, 17.4375f);
  label_font(kInputFonts);
  text(s.label_x, 17.4375f, s.lateral_label);
  // Axial force.
  if (s.early) palette(kDarkGrey);
  graphics::IGrSegment(0.0f, 23.625f, 0.0f, 18.5625f);
  if (s.early) {
    palette(kDarkRed);
  } else {
    // No colour is set again before the pile length, so this one also serves the moment.
    rgb(32, 0, 0);
  }
  graphics::IGrTriangle(0.25f, 18.5625f, 0.0f, 17.4375f, -0.25f, 18.5625f);
  text(0.5f, 23.625f, s.early ? "Axial Force(+)" : "Axial Force");
  // Bending moment.
  graphics::IGrFillStyle(0);
  graphics::IGrArc(0.0f, moment_y, 2.25f, 0.0f, 180.0f);
  graphics::IGrFillStyle(4);
  // Centred on x 2.25, the arc's radius, so the head sits on its right end and points down.
  graphics::IGrTriangle(2.0f, moment_y, 2.5f, moment_y, 2.25f, moment_y - 1.125f);
  text(3.375f, moment_y - 0.28125f, s.early ? "Bending Moment, BM(+)" : "Bending Moment, BM");
  // Pile length.
  if (s.early) {
    palette(kDarkGrey);
  } else {
    rgb(208, 0, 0);
  }
  graphics::IGrLineStyle(0);
  graphics::IGrSegment(-10.0f, 16.875f, -12.0f, 16.875f);
  graphics::IGrSegment(-11.0f, 16.875f, -11.0f, -14.0625f);
  graphics::IGrSegment(-10.0f, -14.0625f, -12.0f, -14.0625f);
  graphics::IGrCircle(-11.0f, 16.875f, 0.1f);
  graphics::IGrCircle(-11.0f, -14.0625f, 0.1f);
  text(-12.0f, 0.0f, "Pile Length, L", 0, 90.0f);
  // Undoes the length label's 90 degree turn for text drawn later.
  graphics::WGrTextPlacement(0, 0.0f);
}

}  // namespace tools::detail

namespace tools {
namespace {

// The earlier schematic in the rock-socket tool's picture: its left half only, under the
// proportion rule in force.
void early_schematic(const detail::Schematic& s) {
  if (!detail::select_picture(kRockSocketDialog, kRockSocketPicture)) return;
  detail::short_pile_schematic(s);
}

}  // namespace

void DRAWSHORTPILE1() {
  detail::Schematic s;
  s.early = true;
  s.shaft_from = -2.5f;
  s.shaft_to = 2.0f;
  s.head_base = 2.0f;
  s.head_tip = 3.0f;
  s.label_x = -9.0f;
  s.lateral_label = "Lateral Force, H(+)";
  early_schematic(s);
}

// Base -1 and tip -2 put the head at the shaft's left end, so here H(+) points left.
void DRAWSHORTPILE2() {
  detail::Schematic s;
  s.early = true;
  s.shaft_from = -1.0f;
  s.shaft_to = 4.0f;
  s.head_base = -1.0f;
  s.head_tip = -2.0f;
  s.label_x = 4.0f;
  s.lateral_label = "Lateral Force, H(+)";
  early_schematic(s);
}

}  // namespace tools
