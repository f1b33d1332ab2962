// The pile cross-section figures of dialog 222: one fixed schematic per section type, its
// shape, its dimension lines and the names of its dimensions.

#include <span>
#include <string_view>

#include "figure_target.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "profile/figures.h"

namespace profile {
namespace {

using detail::rgb_colour;

// A dimension line from (x1, y1) to (x2, y2), horizontal or vertical. When tick_from differs
// from tick_to, each end carries a tick across the line spanning those two coordinates.
struct Dimension {
  float x1, y1, x2, y2;
  // The equal defaults mean no ticks, so an entry with four numbers, such as the web width {-3, 0,
  // 3, 0}, gets only its line and end dots.
  float tick_from = 0.0f, tick_to = 0.0f;
};

struct Label {
  float x, y;
  std::string_view text;
  int justification = 1;  // centred
  float angle = 0.0f;
};

// Applies to the dimension lines alone; draw_section switches to blue for the labels whichever
// value is given.
enum class DimensionColour { black, blue };

// The spans and label texts refer to data held elsewhere, which must outlive the draw_section
// call; the constexpr tables below do.
struct SectionFigure {
  // Called with the background already painted. It sets its own colours and returns with black and
  // fill style 0 in force, so later steps must choose theirs again.
  void (*shape)();
  DimensionColour colour;
  std::span<const Dimension> dimensions;
  std::span<const Label> labels;
  float char_width;
  float char_height;
};

constexpr float kCharWidth = 0.06375f;
// In user units: the figure is 50 units wide, so a dot measures 0.4 across.
constexpr float kDotRadius = 0.2f;

void light_grey() { rgb_colour(240, 240, 240); }
void black() { rgb_colour(0, 0, 0); }

// Filled in the current colour, then outlined in black.
template <class Draw>
void filled_and_outlined(Draw draw) {
  // The fill must come first, or it would cover the inner half of the outline. draw runs twice and
  // has to produce the same geometry both times.
  graphics::IGrFillStyle(4);
  draw();
  black();
  graphics::IGrFillStyle(0);
  draw();
}

void circle_shape(float y, float r) {
  light_grey();
  filled_and_outlined([&] { graphics::IGrCircle(0.0f, y, r); });
}

void polygon_shape(std::span<const float> x, std::span<const float> y) {
  light_grey();
  // The vertex count is taken from x, so y must hold at least as many values.
  filled_and_outlined(
      [&] { graphics::IGrPolygonSimple(x.data(), y.data(), static_cast<int>(x.size())); });
}

// Centred below the origin: the top lies at -2.5 + 18.5 = 16, where the ticks of the dimension
// line above begin.
void circular_shape() { circle_shape(-2.5f, 18.5f); }
void general_shape() { circle_shape(0.0f, 19.0f); }

void rectangular_shape() {
  light_grey();
  filled_and_outlined([] { graphics::IGrRectangle(-12.5f, -20.0f, 12.5f, 17.0f); });
}

void octagonal_shape() {
  // 36 across the vertical flats, 34.5 across the horizontal ones.
  constexpr float x[] = {-18.0f, -7.455844f, 7.455844f, 18.0f,
                         18.0f,  7.455844f,  -7.455844f, -18.0f};
  constexpr float y[] = {7.145185f, 17.25f,  17.25f,  7.145185f,
                         -7.145185f, -17.25f, -17.25f, -7.145185f};
  polygon_shape(x, y);
}

void h_shape() {
  // One closed outline of twelve corners: flanges 22 wide and 3.5 thick, web 6 wide. The closing
  // edge from the last corner to the first is the web's left side.
  constexpr float x[] = {-3.0f, -11.0f, -11.0f, 11.0f, 11.0f, 3.0f,
                         3.0f,  11.0f,  11.0f,  -11.0f, -11.0f, -3.0f};
  constexpr float y[] = {12.5f,  12.5f, 16.0f,  16.0f,  12.5f,  12.5f,
                         -12.5f, -12.5f, -16.0f, -16.0f, -12.5f, -12.5f};
  polygon_shape(x, y);
}

// Does not use filled_and_outlined because the two discs differ in colour. The inner disc is
// painted over the outer one in the background's light grey, so the ring looks hollow; both
// outlines follow, after the fills that would hide them.
void pipe_shape() {
  graphics::IGrFillStyle(4);
  rgb_colour(202, 202, 255);
  graphics::IGrCircle(0.0f, 0.0f, 19.0f);
  light_grey();
  graphics::IGrCircle(0.0f, 0.0f, 15.0f);
  black();
  graphics::IGrFillStyle(0);
  graphics::IGrCircle(0.0f, 0.0f, 19.0f);
  graphics::IGrCircle(0.0f, 0.0f, 15.0f);
}

constexpr Dimension kCircularDimensions[] = {{-18.5f, 18.0f, 18.5f, 18.0f, 16.0f, 20.0f}};
// Shared by the circular and octagonal figures, whose dimension lines lie at 18 and 20, both below
// this label.
constexpr Label kDiameterLabel[] = {{0.0f, 22.0f, "Diameter,D"}};

constexpr Dimension kRectangularDimensions[] = {{-12.5f, 21.0f, 12.5f, 21.0f, 19.0f, 23.0f},
                                                {-18.0f, -20.0f, -18.0f, 17.0f, -20.0f, -16.0f}};
constexpr Label kRectangularLabels[] = {{0.0f, 22.5f, "Width,B"},
                                        {-21.5f, 0.0f, "Height,H", 1, 90.0f}};

constexpr Dimension kOctagonalDimensions[] = {{-18.0f, 20.0f, 18.0f, 20.0f, 18.0f, 22.0f}};

// In order: overall width, overall height, flange thickness (16 - 12.5 = 3.5) and web thickness.
// The end points repeat the corners in h_shape, so a change to one needs the other.
constexpr Dimension kHDimensions[] = {{-11.0f, 19.0f, 11.0f, 19.0f, 17.0f, 21.0f},
                                      {-14.5f, -16.0f, -14.5f, 16.0f, -16.0f, -13.0f},
                                      {16.0f, 16.0f, 16.0f, 12.5f, 14.5f, 17.5f},
                                      {-3.0f, 0.0f, 3.0f, 0.0f}};
constexpr Label kHLabels[] = {{0.0f, 21.5f, "Width,B"},
                              {-21.0f, 0.0f, "Height,H", 1, 90.0f},
                              {17.5f, 13.0f, "T", 0},
                              {0.0f, 1.5f, "t"}};

constexpr Dimension kPipeDimensions[] = {{-19.0f, 21.0f, 19.0f, 21.0f, 19.0f, 23.0f},
                                         {-15.0f, 0.0f, 15.0f, 0.0f}};
constexpr Label kPipeLabels[] = {{0.0f, 23.0f, "Diameter,D1"}, {0.0f, 2.0f, "Diameter,D2"}};

constexpr Label kGeneralLabels[] = {{0.0f, 0.0f, "Perimeter, Ls"}, {0.0f, -5.0f, "Area, Ab"}};

void dimension_line(const Dimension& d) {
  graphics::IGrSegment(d.x1, d.y1, d.x2, d.y2);
  if (d.tick_from != d.tick_to) {
    // The line's direction decides how the tick coordinates are read: as y for a horizontal line,
    // as x otherwise. The circular figure's 16 and 20 give upright ticks at x = -18.5 and 18.5;
    // the rectangle's height line gets level ticks from x = -20 to -16.
    if (d.y1 == d.y2) {
      graphics::IGrSegment(d.x1, d.tick_from, d.x1, d.tick_to);
      graphics::IGrSegment(d.x2, d.tick_from, d.x2, d.tick_to);
    } else {
      graphics::IGrSegment(d.tick_from, d.y1, d.tick_to, d.y1);
      graphics::IGrSegment(d.tick_from, d.y2, d.tick_to, d.y2);
    }
  }
  // Set for each line, since the shape leaves fill style 0 and the dots would otherwise be hollow.
  graphics::IGrFillStyle(4);
  graphics::IGrCircle(d.x1, d.y1, kDotRadius);
  graphics::IGrCircle(d.x2, d.y2, kDotRadius);
}

void draw_section(const SectionFigure& figure) {
  // A window of 50 by 50 units, shifted up by 1.25 to leave more room above the shape for the top
  // dimension and its label.
  if (!detail::figure_begin(kPileSectionDialog, kPileSectionField, -25.0f, -23.75f, 25.0f,
                            26.25f)) {
    return;
  }
  // figure_begin sets neither line style nor pen width, so without these the figure would inherit
  // those of an earlier drawing.
  graphics::IGrLineStyle(0);
  graphics::IGrPenWidth(1);
  light_grey();
  graphics::IGrFillStyle(4);
  graphics::IGrRectangle(-25.0f, -23.75f, 25.0f, 26.25f);
  figure.shape();
  if (!figure.dimensions.empty()) {
    if (figure.colour == DimensionColour::blue) {
      rgb_colour(0, 0, 255);
    } else {
      black();
    }
    for (const Dimension& d : figure.dimensions) dimension_line(d);
  }
  // Needed even after blue dimensions, because a figure without dimensions arrives here with black
  // from its shape.
  rgb_colour(0, 0, 255);
  detail::arial(0, figure.char_width, figure.char_height);
  for (const Label& label : figure.labels) {
    detail::text_at(label.x, label.y, label.text, label.justification, label.angle);
  }
}

}  // namespace

void DRAWCIRCULARSECTION() {
  draw_section({circular_shape, DimensionColour::blue, kCircularDimensions, kDiameterLabel,
                kCharWidth, 0.12858142f});
}

void DRAWRECTANGULARSECTION() {
  draw_section({rectangular_shape, DimensionColour::black, kRectangularDimensions,
                kRectangularLabels, kCharWidth, 0.12858142f});
}

void DRAWOCTANGONALSECTION() {
  draw_section({octagonal_shape, DimensionColour::blue, kOctagonalDimensions, kDiameterLabel,
                kCharWidth, 0.12624356f});
}

void DRAWHSECTION() {
  draw_section({h_shape, DimensionColour::black, kHDimensions, kHLabels, kCharWidth,
                0.12624356f});
}

void DRAWPIPESECTION() {
  draw_section({pipe_shape, DimensionColour::black, kPipeDimensions, kPipeLabels, 0.061625f,
                0.1220354f});
}

void DRAWGENERALSECTION() {
  // The empty dimension list makes draw_section go straight from the shape to the labels, which
  // lie inside the circle.
  draw_section({general_shape, DimensionColour::black, {}, kGeneralLabels, kCharWidth,
                0.12624356f});
}

// Turns a 1-based menu entry into its drawing routine; the array order is the mapping. Entry 3
// gives the octagon for driven piles but the general section for any other type.
FigureRoutine section_figure(std::int32_t pile_type, std::int32_t menu_entry) {
  constexpr FigureRoutine driven[] = {DRAWCIRCULARSECTION, DRAWRECTANGULARSECTION,
                                      DRAWOCTANGONALSECTION, DRAWHSECTION,
                                      DRAWPIPESECTION,     DRAWGENERALSECTION};
  constexpr FigureRoutine bored[] = {DRAWCIRCULARSECTION, DRAWRECTANGULARSECTION,
                                     DRAWGENERALSECTION};
  // Both branches are converted explicitly because the arrays differ in length and so in type.
  const std::span<const FigureRoutine> menu =
      pile_type == model::kDrivenPile ? std::span<const FigureRoutine>(driven)
                                      : std::span<const FigureRoutine>(bored);
  // Entry 0 or a negative one, or entry 4 with the three-entry menu, yields nullptr, which the
  // caller must test before calling.
  if (menu_entry < 1 || menu_entry > static_cast<std::int32_t>(menu.size())) return nullptr;
  return menu[static_cast<std::size_t>(menu_entry - 1)];
}

}  // namespace profile
