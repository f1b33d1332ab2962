// The short-pile figures as they reach the screen driver, read back in user units: texts with
// their reference points, fonts and colours, the key shapes (fills, arrow heads, reaction
// diagrams), what follows the pile length and what does not, and the printer copies' moves.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/dialog_table.h"
#include "graphics/driver.h"
#include "graphics/state.h"
#include "graphics/transforms.h"
#include "main_window_driver.h"
#include "recording_driver.h"
#include "services/text_helpers.h"
#include "test_colours.h"
#include "tools/short_pile_figures.h"
#include "tools/short_pile_tool.h"
#include "tools_calc/short_pile.h"
#include "tools_calc/tool_inputs.h"
#include "windows/child_windows.h"

namespace short_pile_figures_test {

using graphics_test::Device;
using graphics_test::RecordingDrivers;
using main_window_test::MainWindowTest;
using tools_calc::ShortPileInput;

using test_colours::kBlue;
using test_colours::kWhite;
using test_colours::rgb;

constexpr int kBlack = 0;
constexpr int kLoadRed = rgb(32, 0, 0);
constexpr int kDimension = rgb(208, 0, 0);
constexpr int kGrey = rgb(60, 60, 60);
constexpr int kSoil = rgb(236, 232, 156);
constexpr int kPile = rgb(170, 170, 255);

// One operation on the screen: its points in the user units current when it was sent.
struct Piece {
  int op = 0;
  std::string routine, text;
  std::vector<float> xs, ys;  // text: start, end
  int colour = 0, fill = 0, line = 0;
  int family = 0, style = 0, justification = 0;
  std::string face;
  float width = 0, height = 0, angle = 0;
  // A text's reference point, as its justification places the text about it.
  float x() const { return justification == 0 ? xs[0] : justification == 1 ? 0.5f * (xs[0] + xs[1]) : xs[1]; }
  float y() const { return justification == 0 ? ys[0] : justification == 1 ? 0.5f * (ys[0] + ys[1]) : ys[1]; }
};

std::vector<Piece> record(const std::function<void()>& draw) {
  RecordingDrivers rec;
  // Every text a pixel wide: each piece of a line stands at its own place.
  rec.answers(Device::screen).measureCount = 1;
  rec.answers(Device::screen).measureWidth = 1.0f;
  std::vector<Piece> out;
  rec.on_op = [&](const graphics_test::Recorded& r) {
    if (r.device != Device::screen) return;
    Piece p;
    p.op = r.op;
    p.routine = r.routine;
    p.colour = r.currentColour.rgb;
    p.fill = r.fillStyle;
    p.line = r.lineType;
    const auto user = [&](float dx, float dy) {
      float ux = 0, uy = 0;
      graphics::GrDeviceToUser(dx, dy, ux, uy);
      p.xs.push_back(ux);
      p.ys.push_back(uy);
    };
    switch (r.op) {
      case graphics::op::draw_text: {
        const int n = std::clamp(r.p.ix[1], 0, static_cast<int>(r.p.text.view().size()));
        p.text = std::string(r.p.text.view().substr(0, static_cast<std::size_t>(n)));
        user(r.p.x[1], r.p.y[1]);
        user(r.p.x[4], r.p.y[4]);
        const graphics::TextState& t = graphics::text_state();
        p.family = t.windowsFamily;
        p.style = t.textStyle;
        p.face = std::string(t.faceName.trimmed());
        p.width = t.givenWidth;
        p.height = t.givenHeight;
        p.justification = t.justification;
        p.angle = t.textAngle;
        break;
      }
      case graphics::op::triangle_filled:
        for (int i = 1; i <= 3; ++i) user(static_cast<float>(r.p.ix[i]), static_cast<float>(r.p.iy[i]));
        break;
      case graphics::op::line:
        user(r.p.x[1], r.p.y[1]);
        user(r.p.x[2], r.p.y[2]);
        break;
      case graphics::op::rectangle_filled:  // the areas' erases: no points of the figure's
        break;
      default:
        for (std::size_t i = 0; i < r.xs.size(); ++i) user(r.xs[i], r.ys[i]);
        break;
    }
    out.push_back(std::move(p));
  };
  draw();
  return out;
}

// The left half: everything before the right half's area is erased (the second white fill).
std::vector<Piece> left_half(const std::vector<Piece>& all) {
  std::vector<Piece> out;
  int erases = 0;
  for (const Piece& p : all) {
    if (p.op == graphics::op::rectangle_filled && p.colour == kWhite && ++erases == 2) break;
    out.push_back(p);
  }
  return out;
}

const Piece* text_piece(const std::vector<Piece>& all, std::string_view wanted) {
  for (const Piece& p : all) {
    if (p.op == graphics::op::draw_text && p.text == wanted) return &p;
  }
  return nullptr;
}

// Of the texts that read `wanted`, the one nearest to (x, y).
const Piece* text_near(const std::vector<Piece>& all, std::string_view wanted, float x, float y) {
  const Piece* best = nullptr;
  float distance = 0;
  for (const Piece& p : all) {
    if (p.op != graphics::op::draw_text || p.text != wanted) continue;
    const float d = std::hypot(p.x() - x, p.y() - y);
    if (best == nullptr || d < distance) {
      best = &p;
      distance = d;
    }
  }
  return best;
}

std::vector<std::string> texts(const std::vector<Piece>& all) {
  std::vector<std::string> out;
  for (const Piece& p : all) {
    if (p.op == graphics::op::draw_text) out.push_back(p.text);
  }
  return out;
}

// The outlines (a polyline) that a routine drew in a colour, each as its corner box.
struct Box {
  float x1, y1, x2, y2;
};
std::vector<Box> outlines(const std::vector<Piece>& all, std::string_view routine, int colour) {
  std::vector<Box> out;
  for (const Piece& p : all) {
    if (p.op != graphics::op::polyline || p.routine != routine || p.colour != colour || p.xs.empty()) continue;
    out.push_back({*std::min_element(p.xs.begin(), p.xs.end()), *std::min_element(p.ys.begin(), p.ys.end()),
                   *std::max_element(p.xs.begin(), p.xs.end()), *std::max_element(p.ys.begin(), p.ys.end())});
  }
  return out;
}

// The box that the filled triangles of a colour cover.
Box filled_box(const std::vector<Piece>& all, int colour) {
  Box b{1e30f, 1e30f, -1e30f, -1e30f};
  for (const Piece& p : all) {
    if (p.op != graphics::op::triangle_filled || p.colour != colour) continue;
    for (std::size_t i = 0; i < p.xs.size(); ++i) {
      b = {std::min(b.x1, p.xs[i]), std::min(b.y1, p.ys[i]), std::max(b.x2, p.xs[i]), std::max(b.y2, p.ys[i])};
    }
  }
  return b;
}

void expect_box(const Box& b, const Box& want, float tol) {
  EXPECT_NEAR(b.x1, want.x1, tol);
  EXPECT_NEAR(b.y1, want.y1, tol);
  EXPECT_NEAR(b.x2, want.x2, tol);
  EXPECT_NEAR(b.y2, want.y2, tol);
}

// A filled triangle of the colour with these corners (in any order).
bool has_triangle(const std::vector<Piece>& all, int colour, std::vector<std::pair<float, float>> corners, float tol) {
  return std::any_of(all.begin(), all.end(), [&](const Piece& p) {
    if (p.op != graphics::op::triangle_filled || p.colour != colour) return false;
    return std::all_of(corners.begin(), corners.end(), [&](const std::pair<float, float>& c) {
      for (std::size_t i = 0; i < p.xs.size(); ++i) {
        if (std::abs(p.xs[i] - c.first) <= tol && std::abs(p.ys[i] - c.second) <= tol) return true;
      }
      return false;
    });
  });
}

// Fonts by what the figure uses them for: family (0 the named face, 4 the symbol family),
// style, width and height.
struct Font {
  int family, style;
  float width, height;
};
struct Fonts {
  Font label, heading, banner, block, greek;
};
constexpr Fonts kSoilFonts{{0, 0, 0.0136f, 0.0850125f}, {0, 1, 0.01564f, 0.104282f}, {0, 0, 0.0136f, 0.09068f},
                           {0, 0, 0.01564f, 0.104282f}, {4, 0, 0.01972f, 0.131486f}};
constexpr Fonts kRockFonts{{0, 0, 0.0136f, 0.0925125f}, {0, 1, 0.01564f, 0.113482f}, {0, 0, 0.0136f, 0.09868f},
                           {0, 0, 0.01564f, 0.113482f}, {4, 0, 0.01972f, 0.143086f}};
constexpr Font kFormulaGreek{4, 0, 0.01972f, 0.1232681f};

// A text as the figure should draw it.
struct Expected {
  std::string text;
  float x, y;
  Font font;
  int colour;
  int justification = 0;
  float angle = 0;
};

void expect_text(const std::vector<Piece>& all, const Expected& e, float tol) {
  SCOPED_TRACE(e.text);
  const Piece* p = text_near(all, e.text, e.x, e.y);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->justification, e.justification);
  EXPECT_EQ(p->angle, e.angle);
  EXPECT_NEAR(p->x(), e.x, tol);
  EXPECT_NEAR(p->y(), e.y, tol);
  EXPECT_EQ(p->family, e.font.family);
  if (e.font.family == 0) {
    EXPECT_EQ(p->face, "Arial");
  }
  EXPECT_EQ(p->style, e.font.style);
  EXPECT_EQ(p->width, e.font.width);
  EXPECT_EQ(p->height, e.font.height);
  EXPECT_EQ(p->colour, e.colour);
}

class ShortPileFigures : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    tools::short_pile_input() = ShortPileInput{};
    tools::LOADSHORTPILEDIALOG();
    ASSERT_GT(tools::short_pile_window(), 0);
  }
  void TearDown() override {
    if (const int w = tools::short_pile_window(); w > 0) windows::WindowCloseChild(w);
    tools::short_pile_input() = ShortPileInput{};
    MainWindowTest::TearDown();
  }
  static std::vector<Piece> input_figure(const ShortPileInput& in) {
    return record([&] { tools::DRAWSHORTPILE(in); });
  }
  static std::vector<Piece> clay(const ShortPileInput& in, double l, double f, double g, bool printer = false) {
    return record([&] {
      (printer ? tools::DRAWSHORTPILECLAYHARDCOPY : tools::DRAWSHORTPILECLAY)(
          in, in.diameter, in.strength, in.horizontal_force, in.bending_moment, l, 1.5 * in.diameter, f, g,
          9 * in.strength * in.diameter);
    });
  }
  static std::vector<Piece> sand(const ShortPileInput& in, double l, double f, double pmax, bool printer = false) {
    return record([&] {
      (printer ? tools::DRAWSHORTPILESANDHARDCOPY : tools::DRAWSHORTPILESAND)(
          in, in.diameter, in.unit_weight, in.strength, in.horizontal_force, in.bending_moment, l, f, pmax);
    });
  }
  static std::vector<Piece> rock(const ShortPileInput& in, double l, double x, double qud) {
    return record([&] {
      tools::DRAWSHORTPILEROCK(in, in.diameter, in.strength, in.horizontal_force, in.bending_moment, l, x, qud);
    });
  }
};

ShortPileInput input_with(int method, int standard) {
  ShortPileInput in;
  in.method = method;
  in.design_standard = standard;
  return in;
}

// The input figure of the start inputs: every text in order with its point, font and colour;
// the soil and pile fills, their grey outlines, the arrow heads, the dashed axis and the
// dimension's dots.
TEST_F(ShortPileFigures, InputFigureTextsFontsColoursAndShapes) {
  const std::vector<Piece> all = input_figure(ShortPileInput{});
  const Fonts& f = kSoilFonts;
  const std::vector<Expected> left_texts = {
      {"Lateral Force, H", 4.5f, 17.4375f, f.label, kBlack},
      {"Axial Force", 0.5f, 23.625f, f.label, kLoadRed},
      {"Bending Moment, BM", 3.375f, 15.46875f, f.label, kLoadRed},
      {"Pile Length, L", -12.0f, 0.0f, f.label, kDimension, 0, 90.0f},
  };
  const std::vector<Expected> right_texts = {
      {"Lateral Capacity Calculation for Short Piles", 0, 0.975f, f.heading, kBlack},
      {"Input Parameters:", 0, 0.9f, f.heading, kBlack},
      {"Lateral Capacity Calculation Method: Broms Method for Cohesionless Soils", 0, 0.85f, f.block, kBlack},
      {"Pile Diameter, D (m) = 0.600", 0, 0.82f, f.block, kBlack},
      {"Effective Unit Weight, ", 0, 0.79f, f.block, kBlack},
      {"g", 0.23f, 0.795f, f.greek, kBlack},
      {"(kN/m^3) = 18.000", 0.25f, 0.79f, f.block, kBlack},
      {"Effective Friction Angle, ", 0, 0.76f, f.block, kBlack},
      {"f", 0.25f, 0.765f, f.greek, kBlack},
      {"(Deg) = 30.000", 0.27f, 0.76f, f.block, kBlack},
      {"Design Standard: Working Load Approach", 0, 0.73f, f.block, kBlack},
      {"Horizontal Force, H (kN) = 100.000", 0, 0.70f, f.block, kBlack},
      {"Bending Moment, BM (kN.m) = 100.000", 0, 0.67f, f.block, kBlack},
      {"Factor of Safety = 3.000", 0, 0.64f, f.block, kBlack},
  };
  std::vector<std::string> order;
  for (const Expected& e : left_texts) order.push_back(e.text);
  for (const Expected& e : right_texts) order.push_back(e.text);
  EXPECT_EQ(texts(all), order);
  const float tol = 0.1f;  // about a pixel of the left half's 40 units
  for (const Expected& e : left_texts) expect_text(all, e, tol);
  for (const Expected& e : right_texts) expect_text(all, e, 0.002f);

  const std::vector<Piece> left = left_half(all);
  expect_box(filled_box(left, kSoil), {-17.5f, -18.0f, 17.5f, 16.875f}, tol);
  expect_box(filled_box(left, kPile), {-0.5f, -14.0625f, 0.5f, 16.875f}, tol);
  // The soil block's outline: one grey closed polyline round the fill.
  int grey_outlines = 0;
  for (const Piece& p : left) {
    if (p.op != graphics::op::polyline || p.colour != kGrey) continue;
    ++grey_outlines;
    expect_box({*std::min_element(p.xs.begin(), p.xs.end()), *std::min_element(p.ys.begin(), p.ys.end()),
                *std::max_element(p.xs.begin(), p.xs.end()), *std::max_element(p.ys.begin(), p.ys.end())},
               {-17.5f, -18.0f, 17.5f, 16.875f}, tol);
  }
  EXPECT_EQ(grey_outlines, 1);
  EXPECT_TRUE(has_triangle(left, kBlack, {{3.0f, 17.15625f}, {3.0f, 17.71875f}, {4.0f, 17.4375f}}, tol));
  EXPECT_TRUE(has_triangle(left, kLoadRed, {{0.25f, 18.5625f}, {0.0f, 17.4375f}, {-0.25f, 18.5625f}}, tol));
  EXPECT_TRUE(has_triangle(left, kLoadRed, {{2.0f, 15.75f}, {2.5f, 15.75f}, {2.25f, 14.625f}}, tol));
  int axis = 0, arcs = 0, dots = 0;
  for (const Piece& p : left) {
    axis += p.op == graphics::op::line && p.line == 3 && p.colour == kGrey;
    arcs += p.op == graphics::op::arc_outline && p.colour == kLoadRed;
    dots += p.op == graphics::op::ellipse_filled && p.colour == kDimension;
  }
  EXPECT_GE(axis, 1);
  EXPECT_EQ(arcs, 1);
  EXPECT_EQ(dots, 2);
}

// Only the text block follows the values: the schematic of the start inputs stays, whatever the
// diameter, strength, factor, standard or signs of the loads; the labels of the standard take the
// value that follows them; the current dialog is 279 after the call.
TEST_F(ShortPileFigures, InputFigureSchematicIgnoresTheValues) {
  const auto shapes = [](const std::vector<Piece>& all) {
    std::vector<std::string> out;
    for (const Piece& p : left_half(all)) {
      std::string line = std::to_string(p.op) + " " + std::to_string(p.colour) + " " + p.text;
      for (std::size_t i = 0; i < p.xs.size(); ++i) line += " " + std::to_string(p.xs[i]) + "," + std::to_string(p.ys[i]);
      out.push_back(line);
    }
    return out;
  };
  const std::vector<std::string> start = shapes(input_figure(ShortPileInput{}));
  struct Case {
    ShortPileInput in;
    std::vector<std::string> present;
  };
  ShortPileInput negative;
  negative.horizontal_force = -50.0;
  negative.bending_moment = -20.5;
  ShortPileInput aashto = input_with(2, 2);
  aashto.factor = 0.5;
  aashto.diameter = 4.0;
  aashto.strength = 499.0;
  ShortPileInput working = input_with(3, 1);
  working.factor = 0.5;
  const Case cases[] = {
      {negative, {"Horizontal Force, H (kN) = -50.000", "Bending Moment, BM (kN.m) = -20.500"}},
      {aashto,
       {"Resistance Reduction Factor = 0.500", "Pile Diameter, D (m) = 4.000",
        "Undrained Shear Strength, Su (kPa) = 499.000", "ULS Horizontal Force, H (kN) = 100.000"}},
      {working, {"Factor of Safety = 0.500", "Ultimate Lateral Bearing Capacity, qu (kPa) = 30.000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.present.front());
    dialogs::WDialogLoad(tools::kShortPileInputDialog);
    dialogs::WDialogSelect(tools::kShortPileInputDialog);
    const std::vector<Piece> all = input_figure(c.in);
    EXPECT_EQ(shapes(all), start);
    for (const std::string& t : c.present) EXPECT_NE(text_piece(all, t), nullptr) << t;
    const dialogs::DialogRecord* current = dialogs::current_dialog_record();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->dialogId, tools::kShortPileDialog);
  }
}

// The result figures' frame: the load labels, the dimension text centred on y = 0 reading
// upwards, the caption centred under the soil, the headings and the banner; fonts by figure
// (rock draws larger), the sand and rock figures turn the lateral force's head and label to the
// load colour while clay keeps them black.
TEST_F(ShortPileFigures, ResultFramesTextsFontsAndColours) {
  const ShortPileInput in;
  const double l = 8.0;
  const float u = 0.01616162f * 8.0f, yg = 0.5454546f * 8.0f, g = 0.01818182f * 8.0f;
  struct Case {
    std::string_view name;
    std::function<std::vector<Piece>()> draw;
    Fonts fonts;
    int lateral;
    std::string caption;
    std::vector<Expected> own_left, own_right;
  };
  const Case cases[] = {
      {"clay", [&] { return clay(in, l, 1.0, 2.0); }, kSoilFonts, kBlack, "Broms Method for Cohesive Soils",
       {{"9 x Su x D = 162.00 kN/m", -15 * u, -0.4909091f * 8, kSoilFonts.label, kBlue}},
       {{"Undrained Shear Strength, Su (kPa) = 30.000", 0, 0.76f, kSoilFonts.block, kBlack},
        {"The point of zero shear (maximum moment) depth, f = 1.000 m", 0, 0.45f, kSoilFonts.block, kBlack},
        {"The length below point of zero shear (maximum moment), g = 2.000 m", 0, 0.42f, kSoilFonts.block, kBlack},
        {"The minimum pile length required for the applied load, L = 1.5D + f + g", 0, 0.39f, kSoilFonts.block, kBlack},
        {"The minimum pile length required for the applied load, L = 8.00 m", 0, 0.36f, kSoilFonts.block, kBlack}}},
      {"sand", [&] { return sand(in, l, 1.5, 777.0); }, kSoilFonts, kLoadRed, "Broms Method for Cohesionless Soils",
       {{"3D", 0, -0.5090910f * 8, kSoilFonts.label, kBlue}},
       {{"= 777.00 kN/m", 0.408f, 0.39f, kSoilFonts.block, kBlack},
        {"The point of zero shear (maximum moment) depth, f = 1.500 m", 0, 0.36f, kSoilFonts.block, kBlack},
        {"The minimum pile length required for the applied load, L = 8.00 m", 0, 0.33f, kSoilFonts.block, kBlack}}},
      {"rock", [&] { return rock(in, l, 3.0, 18.0); }, kRockFonts, kLoadRed,
       "Hong Kong Geoguide 1 Method (Figure 51) for Rock",
       {{"qu x D = 18.00 kN/m", -15 * u, -0.4909091f * 8, kRockFonts.label, kBlue}},
       {{"Lateral Capacity Calculation Method: Hong Kong Geoguide 1 (Figure 51) Method", 0, 0.85f, kRockFonts.block, kBlack},
        {"(kN/m^3) = 18.000", 0.25f, 0.79f, kRockFonts.block, kBlack},
        {"g", 0.23f, 0.795f, kRockFonts.greek, kBlack},
        {"The minimum pile length required for the applied load, L = 8.00 m", 0, 0.45f, kRockFonts.block, kBlack}}},
  };
  const float tol = 0.02f;  // a pixel or two of the left half's 11.6 m
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Piece> all = c.draw();
    const Fonts& f = c.fonts;
    const std::vector<Expected> left = {
        {"Lateral Force, H", 9 * u, yg + g, f.label, c.lateral},
        {"Axial Force", u, 0.7636364f * 8, f.label, kLoadRed},
        {"Bending Moment, BM", 0.1090909f * 8, yg - 0.04545455f * 8, f.label, kLoadRed},
        {"Calculated Pile Length, L = 8.00 m", -24 * u, 0, f.label, kLoadRed, 1, 90.0f},
        {c.caption, 0, -0.6181819f * 8, f.label, kBlack, 1},
    };
    for (const Expected& e : left) expect_text(all, e, tol);
    for (const Expected& e : c.own_left) expect_text(all, e, tol);
    const std::vector<Expected> right = {
        {"Lateral Capacity Calculation for Short Piles", 0, 0.975f, f.heading, kBlack},
        {std::string(services::trimmed(tools::ProgramBannerLine())), 0, 0.945f, f.banner, kBlack},
        {"Input Parameters:", 0, 0.9f, f.heading, kBlack},
        {"Pile Diameter, D (m) = 0.600", 0, 0.82f, f.block, kBlack},
        {"Design Standard: Working Load Approach", 0, 0.73f, f.block, kBlack},
        {"Factor of Safety = 3.000", 0, 0.64f, f.block, kBlack},
        {"Calculation Outputs:", 0, 0.5f, f.heading, kBlack},
    };
    for (const Expected& e : right) expect_text(all, e, 0.002f);
    for (const Expected& e : c.own_right) expect_text(all, e, 0.002f);
    EXPECT_TRUE(has_triangle(all, c.lateral, {{6 * u, yg + 0.00909091f * 8}, {6 * u, yg + 0.02727273f * 8}, {8 * u, yg + g}}, 0.05f));
    // The soil reaches 0.1272727 L below the toe; the pile is 2u wide whatever its diameter.
    expect_box(filled_box(all, kSoil), {-0.5656566f * 8, -0.5818182f * 8, 0.5656566f * 8, yg}, 0.05f);
    expect_box(filled_box(all, kPile), {-u, -0.4545455f * 8, u, yg}, 0.05f);
    int dots = 0, arcs = 0;
    for (const Piece& p : all) {
      dots += p.op == graphics::op::ellipse_filled && p.colour == kLoadRed;
      arcs += p.op == graphics::op::arc_outline && p.colour == kLoadRed && p.fill == 0;
    }
    EXPECT_EQ(dots, 2);
    EXPECT_EQ(arcs, 1);
  }
}

// Clay: the right rectangle starts 1.5D below the ground, the two meet at 1.5D + f + g/2 and
// the left one ends at the toe, both 14u wide; with f = g = 0 (no load) both have no height and
// the two labels are still drawn, the upper one just above the right rectangle.
TEST_F(ShortPileFigures, ClayReactionFollowsItsDepths) {
  struct Case {
    double d, f, g;
  };
  const Case cases[] = {{0.6, 2.0, 4.0}, {0.1, 0.5, 0.0}, {2.0, 0.0, 6.0}, {1.0, 0.0, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.d << " " << c.f << " " << c.g);
    ShortPileInput in = input_with(2, 1);
    in.diameter = c.d;
    const double l = 1.5 * c.d + c.f + c.g;
    const std::vector<Piece> all = clay(in, l, c.f, c.g);
    const float lf = static_cast<float>(l);
    const float u = 0.01616162f * lf, yg = 0.5454546f * lf, yb = -0.4545455f * lf;
    const float top = yg - static_cast<float>(1.5 * c.d);
    const float turn = yg - static_cast<float>(1.5 * c.d + c.f + 0.5 * c.g);
    const float tol = 0.004f * lf;
    const std::vector<Box> boxes = outlines(all, "IGrRectangle", kBlue);
    if (c.f + c.g > 0) {
      ASSERT_EQ(boxes.size(), c.g > 0 || c.f > 0 ? 2u : 0u);
      expect_box(boxes[0], {u, turn, 15 * u, top}, tol);
      expect_box(boxes[1], {-15 * u, yb, -u, turn}, tol);
    }
    for (const Box& b : boxes) {
      EXPECT_LE(b.y2, top + tol);
      EXPECT_GE(b.y1, yb - tol);
    }
    const std::string label = "9 x Su x D = " + tools::number_text(9 * in.strength * c.d, "(F12.2)") + " kN/m";
    int labels = 0;
    for (const Piece& p : all) {
      if (p.op != graphics::op::draw_text || label.rfind(p.text, 0) != 0 || p.text.size() < 12) continue;
      ++labels;
      EXPECT_EQ(p.colour, kBlue);
      const bool upper = p.y() > yb;
      EXPECT_NEAR(p.x(), upper ? 10 * u : -15 * u, tol);
      EXPECT_NEAR(p.y(), upper ? top + 0.02727273f * lf : -0.4909091f * lf, tol);
    }
    EXPECT_EQ(labels, 2);
  }
}

// A pile of 2 m and one of 20 m draw the same picture at ten times the scale, the reaction
// diagram and its upper label apart (they follow 1.5D, f and g).
TEST_F(ShortPileFigures, ClayFrameScalesWithTheLength) {
  ShortPileInput in = input_with(2, 1);
  in.diameter = 0.4;
  const auto frame = [&](double l) {
    std::vector<std::pair<int, std::vector<float>>> out;
    for (const Piece& p : left_half(clay(in, l, 0.3, 0.8))) {
      if (p.routine == "IGrRectangle" || p.colour == kBlue) continue;
      if (p.op != graphics::op::triangle_filled && p.op != graphics::op::draw_text && p.op != graphics::op::polyline) continue;
      std::vector<float> at;
      if (p.op == graphics::op::draw_text) {
        at = {p.x() / static_cast<float>(l), p.y() / static_cast<float>(l)};
      } else {
        for (std::size_t i = 0; i < p.xs.size(); ++i) {
          at.push_back(p.xs[i] / static_cast<float>(l));
          at.push_back(p.ys[i] / static_cast<float>(l));
        }
      }
      out.emplace_back(p.op, at);
    }
    return out;
  };
  const auto small = frame(2.0);
  const auto large = frame(20.0);
  ASSERT_EQ(small.size(), large.size());
  ASSERT_GT(small.size(), 10u);
  for (std::size_t i = 0; i < small.size(); ++i) {
    EXPECT_EQ(small[i].first, large[i].first);
    ASSERT_EQ(small[i].second.size(), large[i].second.size()) << i;
    for (std::size_t k = 0; k < small[i].second.size(); ++k) EXPECT_NEAR(small[i].second[k], large[i].second[k], 0.006f) << i;
  }
}

// Rock: the right rectangle from the ground surface down to the turn depth x, the left one from
// there to the toe, both 14u wide; the upper label stays at 0.3636364 L whatever x is.
TEST_F(ShortPileFigures, RockReactionTurnsAtItsDepth) {
  const ShortPileInput in = input_with(3, 2);
  const double l = 10.0;
  const float u = 0.01616162f * 10, yg = 0.5454546f * 10, yb = -0.4545455f * 10, tol = 0.04f;
  for (const double x : {0.5, 5.0, 9.5}) {
    SCOPED_TRACE(x);
    const std::vector<Piece> all = rock(in, l, x, 30.0);
    const std::vector<Box> boxes = outlines(all, "IGrRectangle", kBlue);
    ASSERT_EQ(boxes.size(), 2u);
    const float turn = yg - static_cast<float>(x);
    expect_box(boxes[0], {u, turn, 15 * u, yg}, tol);
    expect_box(boxes[1], {-15 * u, yb, -u, turn}, tol);
    expect_text(all, {"qu x D = 30.00 kN/m", 16 * u, 0.3636364f * 10, kRockFonts.label, kBlue}, tol);
    EXPECT_NE(text_piece(all, "(kN/m^3) = 18.000"), nullptr);
    EXPECT_NE(text_piece(all, "Ultimate Lateral Bearing Capacity, qu (kPa) = 30.000"), nullptr);
  }
}

// Sand: the pressure triangle from the ground surface to 14u at the toe; the formula row under
// the toe keeps its x positions in metres for any length (apart for a short pile, closed up for a
// long one) while its heights follow L; Kp from the friction angle.
TEST_F(ShortPileFigures, SandFormulaRowKeepsItsMetres) {
  for (const double l : {2.0, 20.0}) {
    SCOPED_TRACE(l);
    const float lf = static_cast<float>(l);
    const float u = 0.01616162f * lf, yg = 0.5454546f * lf, yb = -0.4545455f * lf, tol = 0.004f * lf;
    const std::vector<Piece> all = sand(ShortPileInput{}, l, 1.0, 123.4);
    const std::vector<Box> triangle = outlines(all, "IGrTriangle", kBlue);
    ASSERT_EQ(triangle.size(), 1u);
    expect_box(triangle[0], {u, yb, 15 * u, yg}, tol);
    const Font& label = kSoilFonts.label;
    const std::vector<Expected> row = {
        {"3D", 0.0f, -0.5090910f * lf, label, kBlue},
        {"g", 0.24f, -0.5027273f * lf, kFormulaGreek, kBlue},
        {"LK", 0.35f, -0.5090910f * lf, label, kBlue},
        {"p", 0.55f, -0.5145455f * lf, label, kBlue},
        {"= 123.40 kN/m", 0.66f, -0.5090910f * lf, label, kBlue},
    };
    for (const Expected& e : row) expect_text(all, e, tol);
  }
  struct Case {
    double phi;
    std::string kp;
  };
  for (const Case& c : {Case{30.0, "3.000"}, Case{20.0, "2.040"}, Case{45.0, "5.828"}}) {
    ShortPileInput in;
    in.strength = c.phi;
    const std::vector<Piece> all = sand(in, 5.0, 1.0, 10.0);
    expect_text(all, {c.kp, 0.52f, 0.45f, kSoilFonts.block, kBlack}, 0.002f);
  }
}

// The printer copies draw every operation of the screen copy with the same colours, fonts and
// shapes; only the listed pieces stand further right (rock has none: one routine serves both).
TEST_F(ShortPileFigures, PrinterCopiesDifferOnlyAtTheirPositions) {
  struct Move {
    std::string text;
    float screen_x, printer_x, y;
  };
  const ShortPileInput in;
  const std::vector<Move> clay_moves = {{"g", 0.23f, 0.26f, 0.795f}, {"(kN/m^3) = 18.000", 0.25f, 0.28f, 0.79f}};
  const std::vector<Move> sand_moves = {
      {"g", 0.23f, 0.26f, 0.795f},     {"(kN/m^3) = 18.000", 0.25f, 0.28f, 0.79f},
      {"f", 0.25f, 0.28f, 0.765f},     {"(Deg) = 30.000", 0.27f, 0.30f, 0.76f},
      {"=", 0.5f, 0.555f, 0.45f},      {"3.000", 0.52f, 0.575f, 0.45f},
  };
  struct Case {
    std::string_view name;
    std::vector<Piece> screen, printer;
    std::vector<Move> moves;
  };
  const Case cases[] = {
      {"clay", clay(in, 6.0, 1.0, 2.0), clay(in, 6.0, 1.0, 2.0, true), clay_moves},
      {"sand", sand(in, 6.0, 1.0, 50.0), sand(in, 6.0, 1.0, 50.0, true), sand_moves},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.screen.size(), c.printer.size());
    std::vector<Move> moved;
    for (std::size_t i = 0; i < c.screen.size(); ++i) {
      const Piece& s = c.screen[i];
      const Piece& p = c.printer[i];
      EXPECT_EQ(s.op, p.op) << i;
      EXPECT_EQ(s.text, p.text) << i;
      EXPECT_EQ(s.colour, p.colour) << i;
      EXPECT_EQ(s.family, p.family) << i;
      EXPECT_EQ(s.height, p.height) << i;
      EXPECT_EQ(s.style, p.style) << i;
      EXPECT_EQ(s.ys, p.ys) << i;
      if (s.xs != p.xs) {
        moved.push_back({s.text, s.x(), p.x(), s.y()});
      }
    }
    ASSERT_EQ(moved.size(), c.moves.size());
    for (std::size_t i = 0; i < moved.size(); ++i) {
      SCOPED_TRACE(c.moves[i].text);
      EXPECT_EQ(moved[i].text, c.moves[i].text);
      EXPECT_NEAR(moved[i].screen_x, c.moves[i].screen_x, 0.002f);
      EXPECT_NEAR(moved[i].printer_x, c.moves[i].printer_x, 0.002f);
      EXPECT_NEAR(moved[i].y, c.moves[i].y, 0.002f);
    }
  }
  // Rock: the printer run draws the very operations of the screen run.
  tools::short_pile_input().method = 3;
  const std::vector<Piece> screen = record(tools::RUNSHORTPILE);
  const std::vector<Piece> printer = record(tools::RUNSHORTPILEHARDCOPY);
  ASSERT_EQ(screen.size(), printer.size());
  for (std::size_t i = 0; i < screen.size(); ++i) {
    EXPECT_EQ(screen[i].xs, printer[i].xs) << i;
    EXPECT_EQ(screen[i].text, printer[i].text) << i;
  }
}

// Sand without load (L = 0): the left half draws in the fallback box, 0 to 1 both ways, where
// every position that is a multiple of L lies on x = 0 or y = 0 (the texts there, the formula
// row's too, stand half outside the box and are cut); the text block still reads L = 0.00.
TEST_F(ShortPileFigures, SandWithoutLoadCollapsesOntoTheAxes) {
  ShortPileInput in;
  in.horizontal_force = 0;
  in.bending_moment = 0;
  const tools_calc::SandResult r =
      tools_calc::CALCULATESHORTPILEBROMSSAND(in.diameter, in.unit_weight, in.strength, 0, 0, in.factor);
  ASSERT_EQ(r.length, 0.0);
  const std::vector<Piece> all = sand(in, r.length, r.zero_shear, r.toe_resistance);
  const float tol = 0.004f;  // a pixel of the fallback box
  int points = 0;
  for (const Piece& p : left_half(all)) {
    if (p.op == graphics::op::draw_text) {
      ++points;
      EXPECT_TRUE(std::abs(p.x()) <= tol || std::abs(p.y()) <= tol) << p.text << " " << p.x() << "," << p.y();
      continue;
    }
    for (std::size_t i = 0; i < p.xs.size(); ++i) {
      ++points;
      EXPECT_TRUE(std::abs(p.xs[i]) <= tol || std::abs(p.ys[i]) <= tol) << p.op << " " << p.xs[i] << "," << p.ys[i];
    }
  }
  EXPECT_GT(points, 10);
  EXPECT_NE(text_piece(all, "The minimum pile length required for the applied load, L = 0.00 m"), nullptr);
}

// The result figures' standard lines by code: the three label sets at 0.73 to 0.64, none for
// another code, and the results at 0.5 either way.
TEST_F(ShortPileFigures, ResultStandardLinesByCode) {
  struct Case {
    int standard;
    std::vector<std::string> lines;  // at 0.73, 0.70, 0.67, 0.64
  };
  const Case cases[] = {
      {1, {"Design Standard: Working Load Approach", "Horizontal Force, H (kN) = 100.000",
           "Bending Moment, BM (kN.m) = 100.000", "Factor of Safety = 3.000"}},
      {2, {"Design Standard: Limit State Design - AASHTO", "ULS Horizontal Force, H (kN) = 100.000",
           "ULS Bending Moment, BM (kN.m) = 100.000", "Resistance Reduction Factor = 3.000"}},
      {3, {"Design Standard: Limit State Design - AUS 2159", "ULS Horizontal Force, H (kN) = 100.000",
           "ULS Bending Moment, BM (kN.m) = 100.000", "Geotechnical Strength Reduction Factor = 3.000"}},
      {0, {}},
      {4, {}},
  };
  const float heights[] = {0.73f, 0.70f, 0.67f, 0.64f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.standard);
    const ShortPileInput in = input_with(2, c.standard);
    for (const std::vector<Piece>& all : {clay(in, 5.0, 1.0, 2.0), rock(in, 5.0, 2.0, 18.0)}) {
      std::vector<std::string> between;
      for (const Piece& p : all) {
        if (p.op == graphics::op::draw_text && p.x() < 0.01f && p.y() > 0.62f && p.y() < 0.745f) between.push_back(p.text);
      }
      EXPECT_EQ(between, c.lines);
      for (std::size_t i = 0; i < c.lines.size(); ++i) {
        const Piece* p = text_piece(all, c.lines[i]);
        ASSERT_NE(p, nullptr);
        EXPECT_NEAR(p->y(), heights[i], 0.002f);
      }
      const Piece* outputs = text_piece(all, "Calculation Outputs:");
      ASSERT_NE(outputs, nullptr);
      EXPECT_NEAR(outputs->y(), 0.5f, 0.002f);
    }
  }
}

}  // namespace short_pile_figures_test
