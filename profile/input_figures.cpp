// The two fixed schematics of the input dialogs: the end-bearing zones around the pile toe
// (dialog 197) and the load on the pile head (dialog 281).

#include "figure_target.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "profile/figures.h"

namespace profile {
namespace {

using detail::arial;
using detail::palette_colour;
using detail::rgb_colour;
using detail::text_at;

constexpr int kDarkGrey = 208;  // default-palette entry, RGB (60, 60, 60)

// Sets fill style 4 itself but paints in the colour in force, so the caller picks the colour
// first. The style stays set afterwards.
void filled_rectangle(float x1, float y1, float x2, float y2) {
  graphics::IGrFillStyle(4);
  graphics::IGrRectangle(x1, y1, x2, y2);
}

// A solid arrowhead with its apex at (x, y), its base corners at the two offsets.
void arrowhead(float x, float y, float dx2, float dy2, float dx3, float dy3) {
  // The triangle's offsets count from the pen position, so the move must come first. Colour and
  // fill style are taken as the caller left them.
  graphics::IGrPenMove(x, y);
  graphics::IGrTriangleRel(dx2, dy2, dx3, dy3);
}

}  // namespace

// The picture spans -20 to 20 units both ways and is painted from back to front: ground bands,
// their outlines, the pile, then the dimensions. Moving a fill later would hide the lines beneath
// it.
void DRAWENDBEARINGFIGURE() {
  if (!detail::figure_begin(kEndBearingDialog, kEndBearingField, -20.0f, -20.0f, 20.0f, 20.0f)) {
    return;
  }
  graphics::IGrLineStyle(0);
  graphics::IGrPenWidth(1);
  palette_colour(kDarkGrey);
  const float frame_x[] = {-20.0f, -20.0f, 20.0f, 20.0f, -20.0f};
  const float frame_y[] = {-20.0f, 20.0f, 20.0f, -20.0f, -20.0f};
  graphics::IGrPolylineDraw(frame_x, frame_y, 5);

  rgb_colour(224, 244, 246);
  filled_rectangle(-15.0f, 7.5f, 15.0f, 18.5f);
  rgb_colour(236, 232, 156);
  filled_rectangle(-15.0f, -10.0f, 15.0f, 7.5f);
  rgb_colour(97, 245, 139);
  filled_rectangle(-15.0f, -18.5f, 15.0f, -10.0f);

  palette_colour(kDarkGrey);
  const float box_x[] = {-15.0f, 15.0f, 15.0f, -15.0f, -15.0f};
  const float box_y[] = {18.5f, 18.5f, -18.5f, -18.5f, 18.5f};
  graphics::IGrPolylineDraw(box_x, box_y, 5);
  graphics::IGrSegment(-15.0f, 7.5f, 15.0f, 7.5f);
  graphics::IGrSegment(-15.0f, -10.0f, 15.0f, -10.0f);

  // The pile comes after the layer boundaries, so its body hides the stretch of the line at 7.5
  // that runs behind it. Its toe, at -2.5, ends inside the middle band.
  rgb_colour(132, 132, 255);
  filled_rectangle(-5.5f, -2.5f, -5.0f, 18.5f);
  filled_rectangle(5.0f, -2.5f, 5.5f, 18.5f);
  rgb_colour(125, 125, 125);
  filled_rectangle(-5.0f, -2.5f, 5.0f, 18.5f);

  // Three ticks mark the zone limits around the toe at -2.5: 12.5 units above it (10.0) and 10
  // below it (-12.5). The arrows and captions further down repeat these heights and must move with
  // them.
  palette_colour(kDarkGrey);
  for (const float y : {10.0f, -2.5f, -12.5f}) graphics::IGrSegment(6.5f, y, 10.5f, y);
  graphics::IGrSegment(7.5f, 10.0f, 7.5f, -2.5f);
  graphics::IGrSegment(7.5f, -2.5f, 7.5f, -12.5f);
  graphics::IGrSegment(-6.0f, -2.5f, -8.0f, -2.5f);

  arial(1, 0.01837836f, 0.03643720f);
  text_at(8.0f, 3.5f, "Distance above", 0);
  text_at(8.0f, -7.5f, "Distance below", 0);
  text_at(-14.0f, -2.5f, "Pile toe", 0);

  rgb_colour(0, 0, 0);
  graphics::IGrFillStyle(4);
  // Base corners 1.5 below the apex make a head that points up, and 1.5 above it one that points
  // down. Two heads meet at the toe line, one for either distance.
  arrowhead(7.5f, 10.0f, -0.35f, -1.5f, 0.35f, -1.5f);
  arrowhead(7.5f, -2.5f, -0.35f, 1.5f, 0.35f, 1.5f);
  arrowhead(7.5f, -2.5f, -0.35f, -1.5f, 0.35f, -1.5f);
  arrowhead(7.5f, -12.5f, -0.35f, 1.5f, 0.35f, 1.5f);
}

void DRAWFORCEPICTURE() {
  if (!detail::figure_begin(kPileLoadDialog, kPileLoadField, -20.0f, -20.0f, 20.0f, 20.0f)) return;
  graphics::IGrLineStyle(0);
  graphics::IGrPenWidth(1);
  rgb_colour(240, 240, 240);
  filled_rectangle(-20.0f, -20.0f, 20.0f, 20.0f);
  rgb_colour(212, 212, 212);
  filled_rectangle(-7.5f, -17.5f, 7.5f, 0.0f);

  palette_colour(kDarkGrey);
  const float pile_x[] = {-7.5f, -7.5f, 7.5f, 7.5f};
  const float pile_y[] = {-17.5f, 0.0f, 0.0f, -17.5f};
  // Four points leave the foot of the outline open; the curves below close it.
  graphics::IGrPolylineDraw(pile_x, pile_y, 4);

  rgb_colour(191, 0, 191);
  graphics::IGrPenWidth(2);
  // The thick shaft stops at 4.5, inside the head that spans 6.5 to 2.5, so no gap shows between
  // them. The pen goes back to width 1 before the head is drawn.
  graphics::IGrSegment(0.0f, 17.0f, 0.0f, 4.5f);
  graphics::IGrPenWidth(1);
  graphics::IGrFillStyle(4);
  // The head's base runs from -2.5 to 2: it is drawn as it always was, off its shaft.
  graphics::IGrTriangle(0.0f, 2.5f, 2.0f, 6.5f, -2.5f, 6.5f);

  rgb_colour(208, 0, 0);
  const float wave_x[] = {-7.5f, -2.75f, 0.0f, 2.75f, 7.5f};
  const float wave_y[] = {-17.5f, -16.5f, -17.5f, -18.5f, -17.5f};
  // One full wave across the pile's width, starting and ending at the open corners of the outline
  // (-17.5), shows the pile as cut off there.
  graphics::IGrSmoothCurve(wave_x, wave_y, 5, 100);
  const float half_x[] = {-7.5f, -2.75f, 0.0f};
  const float half_y[] = {-17.5f, -18.5f, -17.5f};
  // The left half is drawn again with its bend turned down, closing a loop with the first curve
  // between -7.5 and 0.
  graphics::IGrSmoothCurve(half_x, half_y, 3, 60);

  arial(0, 0.06647f, 0.1107996f);
  rgb_colour(0, 0, 255);
  text_at(0.0f, 17.75f, "Axial Force (+)", 1);
  rgb_colour(160, 0, 0);
  text_at(0.0f, -2.5f, "Pile Head", 1);
}

}  // namespace profile
