// The rock-socket tool's lateral bearing figures as they reach the screen driver: the input
// figure's text block by method and standard, the arrows and title box by method, the results
// figure drawn over the input figure's own operations, its two formula lines with the values of
// the calculations, and the formula of the second method's fallback. The earlier short-pile
// schematics drawn into the tool's picture, against the short-pile input figure's left half.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/colours.h"
#include "graphics/driver.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "graphics/text.h"
#include "dialogs/fields.h"
#include "dialogs/dialog_table.h"
#include "platform/testing.h"
#include "main_window_driver.h"
#include "recording_driver.h"
#include "tools/rock_socket_figures.h"
#include "tools/rock_socket_tool.h"
#include "tools_calc/rock_socket.h"
#include "tools_calc/short_pile.h"
#include "tools/short_pile_figures.h"
#include "tools_calc/tool_inputs.h"
#include "windows/child_windows.h"

namespace rock_socket_figures_test {

using graphics_test::Device;
using graphics_test::RecordingDrivers;
using main_window_test::MainWindowTest;
using tools_calc::RockSocketInput;
using tools_calc::RockSocketResult;

// One screen operation, as a line of its fields; texts are kept apart for reading.
struct Op {
  std::string fields;
  std::string text;  // draw_text only
};

std::vector<Op> record(const std::function<void()>& draw) {
  // The same state before every figure: the parameter block's and the pens' leftovers of
  // whatever drew before.
  tools_calc::RockSocketInput start;
  start.method = 2;
  tools::DRAWROCKSOCKET(start);
  graphics::DriverParameters& p = graphics::driver_parameters();
  p.ix = {};
  p.iy = {};
  p.x = {};
  p.y = {};
  p.count = 0;
  p.value = 0;
  p.text = decltype(p.text){};
  RecordingDrivers rec;
  draw();
  std::vector<Op> out;
  for (const graphics_test::Recorded& r : rec.log()) {
    if (r.device != Device::screen) continue;
    std::ostringstream s;
    s << r.op << ':' << r.p.count << ',' << r.p.value;
    for (int i = 1; i <= 4; ++i) s << ',' << r.p.ix[i] << ',' << r.p.iy[i];
    for (int i = 1; i <= 6; ++i) s << ',' << r.p.x[i] << ',' << r.p.y[i];
    for (std::size_t i = 0; i < r.xs.size(); ++i) s << ';' << r.xs[i] << ',' << r.ys[i];
    s << '|' << r.currentColour.rgb << '/' << r.currentColour.colourNumber << ',' << r.lineType << ',' << r.fillStyle << ',' << r.penWidthScreen;
    Op op{s.str(), {}};
    if (r.op == graphics::op::draw_text) {
      const int n = std::clamp(r.p.ix[1], 0, static_cast<int>(r.p.text.view().size()));
      op.text = std::string(r.p.text.view().substr(0, static_cast<std::size_t>(n)));
      op.fields += op.text;
    }
    out.push_back(op);
  }
  return out;
}

std::vector<std::string> texts(const std::vector<Op>& ops) {
  std::vector<std::string> out;
  for (const Op& op : ops) {
    if (op.fields.rfind("22:", 0) == 0) out.push_back(op.text);
  }
  return out;
}

// A drawn text, or the start of a long line that the area's edge cut (at least 40 characters).
bool has(const std::vector<std::string>& t, std::string_view wanted) {
  return std::any_of(t.begin(), t.end(), [&](const std::string& d) {
    return d == wanted || (d.size() >= 40 && wanted.starts_with(d));
  });
}

// The operations of the left half: all before the right half's area is erased (a white
// rectangle, the second of the figure).
std::vector<std::string> left_half(const std::vector<Op>& ops) {
  std::vector<std::string> out;
  int erases = 0;
  for (const Op& op : ops) {
    const bool erase = op.fields.rfind("9:", 0) == 0 && op.fields.find("|16777215/") != std::string::npos;
    if (erase && ++erases == 2) break;
    out.push_back(op.fields);
  }
  return out;
}

// The methods' results as the tool's calculations give them.
RockSocketResult lateral_result(const RockSocketInput& in) {
  RockSocketResult r;
  if (in.method == 1) {
    const tools_calc::RockResult c = tools_calc::CALCULATESHORTPILEHONGKONGROCK(
        in.diameter, in.rock_capacity, in.horizontal_force, in.bending_moment, in.factor);
    r.length = c.length;
    r.turn_depth = c.turn_depth;
  } else {
    const tools_calc::SocketLength c = tools_calc::CALCULATESHORTPILEHONGKONGROCK2(
        in.diameter, in.rock_capacity, in.horizontal_force, in.bending_moment, in.factor);
    r.length = c.length;
    r.turn_depth = c.turn_depth;
    r.form = c.form;
  }
  return r;
}

class RockSocketFigures : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    windows::WindowOpenChildArgs args;
    args.dialog = tools::kRockSocketDialog;
    args.title = "Rock socket figures";
    windows::WindowOpenChild(window_, args);
    ASSERT_GT(window_, 0);
  }
  void TearDown() override {
    if (window_ > 0) windows::WindowCloseChild(window_);
    MainWindowTest::TearDown();
  }
  static std::vector<Op> input_figure(const RockSocketInput& in) {
    return record([&] { tools::DRAWROCKSOCKET(in); });
  }
  static std::vector<Op> results_figure(const RockSocketInput& in, const RockSocketResult& r) {
    return record([&] { tools::DRAWROCKSOCKETRESULTS(in, r); });
  }
  int window_ = -1;
};

RockSocketInput with(int method, int standard) {
  RockSocketInput in;
  in.method = method;
  in.design_standard = standard;
  return in;
}

// The text block: values after their labels, the standard's four lines, none past the heading
// for the wedge methods, none of the standard's lines for an unknown standard.
TEST_F(RockSocketFigures, InputTextBlockFollowsMethodAndStandard) {
  struct Case {
    int method, standard;
    std::vector<std::string_view> present, absent;
  };
  const Case cases[] = {
      {1, 2,
       {"Lateral Capacity Calculation for Rock Sockets", "Input Parameters:",
        "Lateral Capacity Calculation Method: Rock Socket Top above Point of Zero Shear",
        "Pile Diameter, D (m) = 0.600", "Ultimate Lateral Bearing Capacity, qu (kPa) = 1000.000",
        "Design Standard: Limit State Design - AASHTO", "ULS Horizontal Force, V (kN) = 100.000",
        "ULS Bending Moment, M (kN.m) = 200.000", "Resistance Reduction Factor = 0.500"},
       {}},
      {2, 1,
       {"Lateral Capacity Calculation Method: Rock Socket Top below Point of Zero Shear",
        "Design Standard: Working Load Approach", "Horizontal Force, V (kN) = 100.000",
        "Bending Moment, M (kN.m) = 200.000", "Factor of Safety = 0.500"},
       {"ULS Horizontal Force, V (kN) = 100.000"}},
      {2, 3,
       {"Design Standard: Limit State Design - AUS 2159", "Geotechnical Strength Reduction Factor = 0.500"},
       {}},
      {3, 2, {"Input Parameters:"}, {"Pile Diameter, D (m) = 0.600", "Design Standard: Limit State Design - AASHTO"}},
      {4, 1, {"Input Parameters:"}, {"Design Standard: Working Load Approach"}},
      {1, 0,
       {"Ultimate Lateral Bearing Capacity, qu (kPa) = 1000.000"},
       {"Horizontal Force, V (kN) = 100.000", "ULS Horizontal Force, V (kN) = 100.000", "Factor of Safety = 0.500"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.method << " " << c.standard);
    const std::vector<std::string> t = texts(input_figure(with(c.method, c.standard)));
    for (std::string_view p : c.present) EXPECT_TRUE(has(t, p)) << p;
    for (std::string_view a : c.absent) EXPECT_FALSE(has(t, a)) << a;
  }
  RockSocketInput in = with(1, 1);
  in.bending_moment = -77.0;
  in.horizontal_force = 1e12;
  const std::vector<std::string> t = texts(input_figure(in));
  EXPECT_TRUE(has(t, "Bending Moment, M (kN.m) = -77.000"));
  EXPECT_TRUE(has(t, "Horizontal Force, V (kN) = **********"));
}

// Only method 1 turns the two force arrows and names Figure 51; the wedge methods draw as
// method 2; no input moves the geometry.
TEST_F(RockSocketFigures, ArrowsAndTitleFollowTheMethodOnly) {
  const std::vector<std::string> two = left_half(input_figure(with(2, 2)));
  const std::vector<std::string> one = left_half(input_figure(with(1, 2)));
  EXPECT_EQ(left_half(input_figure(with(3, 1))), two);
  EXPECT_EQ(left_half(input_figure(with(4, 0))), two);
  RockSocketInput other = with(2, 3);
  other.diameter = 4.0;
  other.bending_moment = -77.0;
  other.rock_capacity = 1.0;
  EXPECT_EQ(left_half(input_figure(other)), two);
  ASSERT_EQ(one.size(), two.size());
  std::size_t differing = 0;
  for (std::size_t i = 0; i < one.size(); ++i) differing += one[i] != two[i];
  EXPECT_GT(differing, 0u);
  const auto title = [](const std::vector<Op>& ops) {
    std::string all;
    for (const std::string& s : texts(ops)) all += s + " ";
    return all;
  };
  EXPECT_NE(title(input_figure(with(1, 2))).find("Figure 51 from"), std::string::npos);
  EXPECT_NE(title(input_figure(with(4, 2))).find("Figure 52/53 from"), std::string::npos);
  EXPECT_EQ(title(input_figure(with(4, 2))).find("Figure 51"), std::string::npos);
}

// The results figure is the input figure, operation for operation, with the outputs after it.
TEST_F(RockSocketFigures, ResultsDrawTheInputFigureFirst) {
  for (int method : {1, 2, 3, 4}) {
    SCOPED_TRACE(method);
    const RockSocketInput in = with(method, 2);
    const std::vector<Op> input = input_figure(in);
    const std::vector<Op> results = results_figure(in, lateral_result(in));
    ASSERT_GT(results.size(), input.size());
    for (std::size_t i = 0; i < input.size(); ++i) ASSERT_EQ(results[i].fields, input[i].fields) << i;
    const std::vector<std::string> tail = texts({results.begin() + static_cast<std::ptrdiff_t>(input.size()), results.end()});
    ASSERT_FALSE(tail.empty());
    EXPECT_EQ(tail.front(), "Calculation Outputs:");
    if (method > 2) {
      EXPECT_EQ(tail.size(), 1u);
    }
  }
}

// The formula lines with the calculations' values; the second method's fallback prints the
// formula whose value it shows; values that are no numbers print as the edit renders them.
TEST_F(RockSocketFigures, ResultLinesShowTheFormulaOfTheValues) {
  RockSocketInput fallback = with(2, 1);
  fallback.rock_capacity = 30.0;
  fallback.bending_moment = 100.0;
  fallback.factor = 3.0;
  struct Case {
    RockSocketInput in;
    std::string dr, d1, root, closing, sign;
  };
  const Case cases[] = {
      {with(1, 2), "2.033 m", "1.183 m", "2 + ", " + 1)", "+"},
      {with(2, 2), "1.366 m", "0.517 m", "2 + ", " - 1)", "-"},
      {fallback, "38.777 m", "27.722 m", "2 - ", " + 1)", "+"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dr);
    const RockSocketResult r = lateral_result(c.in);
    const std::vector<std::string> t = texts(results_figure(c.in, r));
    EXPECT_TRUE(has(t, c.dr));
    EXPECT_TRUE(has(t, c.d1));
    EXPECT_TRUE(has(t, "The required minimum rock socket length, dr = " + c.dr));
    EXPECT_TRUE(has(t, c.root));
    EXPECT_TRUE(has(t, c.closing));
    EXPECT_TRUE(has(t, c.sign));
  }
  RockSocketResult wide;
  wide.length = 1e20;
  wide.turn_depth = 1e20;
  const std::vector<std::string> t = texts(results_figure(with(1, 2), wide));
  EXPECT_TRUE(has(t, "********** m"));
  EXPECT_FALSE(has(t, "0.000 m"));
}

// A force at the top of the field's range leaves every method without a length: the results
// figure keeps its formulas and shows the one sentence in place of the values, in the lateral
// bearing figures as in the planar ones.
TEST_F(RockSocketFigures, AForceWithoutALengthShowsTheNoLengthSentence) {
  const std::string none = "No rock socket length satisfies the equilibrium for these inputs.";
  for (const double h : {1e300, 1.79e308}) {
    for (const int method : {1, 2, 3, 4}) {
      SCOPED_TRACE(testing::Message() << "method " << method << " H " << h);
      tools::rock_socket_input() = with(method, 2);
      tools::rock_socket_input().horizontal_force = h;
      const std::vector<std::string> t = texts(record(tools::RUNROCKSOCKET));
      const std::vector<std::string> input = texts(record(tools::LOADSOCKETLAT));
      EXPECT_TRUE(std::isnan(tools::rock_socket_result().length));
      EXPECT_TRUE(has(t, none));
      EXPECT_TRUE(has(t, "d"));  // the formulas stand
      for (const std::string& s : t) {
        EXPECT_EQ(s.find("The required minimum rock socket length"), std::string::npos) << s;
        // No length or depth value: what ends in metres is the input figure's.
        if (s.ends_with(" m")) {
          EXPECT_TRUE(has(input, s)) << s;
        }
        for (const char* bad : {"NaN", "nan", "Inf", "inf"}) EXPECT_EQ(s.find(bad), std::string::npos) << s;
      }
    }
  }
  tools::rock_socket_input() = {};
}

// The planar discontinuity input figures: the list rows with their values and units, the θ row
// of method 3 only (its V and M rows one row lower), the standard and factor lines of method 3.
TEST_F(RockSocketFigures, PlanarInputFiguresListTheValues) {
  RockSocketInput in = with(3, 2);
  const auto draw = [](const RockSocketInput& i) {
    return record([&] {
      if (i.method == 3) {
        tools::DRAWSHORTPILE3(i, tools::planar_values(i));
      } else {
        tools::DRAWSHORTPILE4(i, tools::planar_values(i));
      }
    });
  };
  const std::vector<std::string> rows = {" = 0.60 m", " = 1000.00 kPa", " = 5.00 m", " = 20.00 kN/m^3",
                                         " = 20.00 degree", " = 24.00 kN/m^3", " = 30.00 degree",
                                         " = 30.00 degree", " = 20.00 degree", " = 100.00 kN", " = 200.00 kN.m"};
  const auto list = [](const std::vector<Op>& ops) {
    std::vector<std::string> out;
    for (const std::string& t : texts(ops)) {
      if (t.rfind(" = ", 0) == 0) out.push_back(t);
    }
    return out;
  };
  const std::vector<Op> three = draw(in);
  EXPECT_EQ(list(three), rows);
  const std::vector<std::string> t3 = texts(three);
  EXPECT_TRUE(has(t3, "Design Standard: Limit State Design - AASHTO"));
  EXPECT_TRUE(has(t3, "Resistance Reduction Factor = 0.500"));
  in.method = 4;
  const std::vector<Op> four = draw(in);
  std::vector<std::string> without_theta = rows;
  without_theta.erase(without_theta.begin() + 8);
  EXPECT_EQ(list(four), without_theta);
  const std::vector<std::string> t4 = texts(four);
  EXPECT_FALSE(has(t4, "Design Standard: Limit State Design - AASHTO"));
  EXPECT_FALSE(has(t4, "Resistance Reduction Factor = 0.500"));
  EXPECT_TRUE(has(t4, "Input Parameters:"));
  // Method 4's M row stands where method 3's V row does; the section differs in the rock only.
  const auto row_at = [](const std::vector<Op>& ops, std::string_view wanted) {
    for (const Op& op : ops) {
      if (op.text != wanted) continue;
      // x[1] and y[1], the reference point: the 11th and 12th fields.
      std::istringstream in(op.fields);
      std::string field, point;
      for (int i = 0; i < 12 && std::getline(in, field, ','); ++i) {
        if (i >= 10) point += field + ",";
      }
      return point;
    }
    return std::string();
  };
  EXPECT_EQ(row_at(four, " = 200.00 kN.m"), row_at(three, " = 100.00 kN"));
  EXPECT_NE(row_at(four, " = 200.00 kN.m"), row_at(three, " = 200.00 kN.m"));
  // Signs and widths; an unknown standard leaves out both lines.
  in = with(3, 0);
  in.diameter = -5.0;
  in.horizontal_force = 1e9;
  in.bending_moment = -1e8;
  const std::vector<std::string> odd = list(draw(in));
  EXPECT_EQ(odd.front(), " = -5.00 m");
  EXPECT_EQ(odd[9], " = ********** kN");
  EXPECT_EQ(odd[10], " = ********** kN.m");
  EXPECT_FALSE(has(texts(draw(in)), "Factor of Safety = 0.500"));
}

// The run of each method with the tool's start inputs: the values of the calculations in the
// results figure's texts; the planar results figures keep their input figure's left half.
TEST_F(RockSocketFigures, RunShowsEachMethodsResults) {
  struct Case {
    int method;
    std::vector<std::string> present, absent;
  };
  const Case cases[] = {
      {1, {"2.033 m", "1.183 m", "The required minimum rock socket length, dr = 2.033 m"}, {}},
      {2, {"1.366 m", "0.517 m", " - 1)"}, {}},
      {3,
       {"1.552 m", "2.548 m", "The required minimum rock socket length, dr = 2.548 m",
        "Analysis Option: Specified Dip Angle of Discontinuity", "Resistance Reduction Factor = 0.500",
        "Design Standard: Limit State Design - AASHTO"},
       {"The critical dip angle of discontinuity, "}},
      {4,
       {"1.587 m", "2.581 m", " = 11.000 degree", "The critical dip angle of discontinuity, ",
        "Analysis Option: Searching for Critical Dip Angle of Discontinuity"},
       {"1.552 m", "Analysis Option: Specified Dip Angle of Discontinuity"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    tools::rock_socket_input() = with(c.method, 2);
    const std::vector<Op> run = record(tools::RUNROCKSOCKET);
    const std::vector<std::string> t = texts(run);
    for (const std::string& p : c.present) EXPECT_TRUE(has(t, p)) << p;
    for (const std::string& a : c.absent) EXPECT_FALSE(has(t, a)) << a;
    const std::vector<Op> input = record(tools::LOADSOCKETLAT);
    EXPECT_EQ(left_half(run), left_half(input));
    EXPECT_NE(texts(input), t);
  }
  // The dr value stands in its formula line and in the closing sentence.
  tools::rock_socket_input() = with(3, 1);
  tools::rock_socket_input().factor = 2.5;
  const std::vector<std::string> t = texts(record(tools::RUNROCKSOCKET));
  EXPECT_EQ(std::count(t.begin(), t.end(), tools::number_text(tools::rock_socket_result().length, "(F15.3)") + " m"), 1);
  EXPECT_TRUE(has(t, "Factor of Safety = 2.500"));
  tools::rock_socket_input().method = 7;
  EXPECT_TRUE(texts(record(tools::RUNROCKSOCKET)).empty());
  EXPECT_TRUE(texts(record(tools::LOADSOCKETLAT)).empty());
  tools::rock_socket_input() = {};
}

// Without the tool's dialog nothing is drawn.
TEST_F(RockSocketFigures, NoDialogNoFigure) {
  windows::WindowCloseChild(window_);
  window_ = -1;
  // The proportion rule is set and put back (two font selections); nothing else is sent.
  for (const std::vector<Op>& ops : {input_figure(RockSocketInput{}), results_figure(with(1, 2), RockSocketResult{})}) {
    for (const Op& op : ops) EXPECT_EQ(op.fields.substr(0, 3), "21:");
  }
}


// A shape of a figure in the user units of its left half (x -20 to 20, y -20 to 25), with the
// colour it was drawn in.
struct Shape {
  int op;
  std::vector<float> points;
  int rgb;
  std::string text;
};

std::vector<Shape> shapes(const std::function<void()>& draw) {
  RecordingDrivers rec;
  draw();
  std::vector<Shape> out;
  for (const graphics_test::Recorded& r : rec.log()) {
    if (r.device != Device::screen) continue;
    const int corners = r.op == graphics::op::line ? 2 : r.op == graphics::op::triangle_filled ? 3 : r.op == graphics::op::draw_text ? 1 : 0;
    if (corners == 0) continue;
    const graphics::DriverParameters& p = r.p;
    const auto ux = [&](float x) { return -20.0f + (x - p.areaX1) / p.areaWidth * 40.0f; };
    const auto uy = [&](float y) { return -20.0f + (y - p.areaY1) / p.areaHeight * 45.0f; };
    Shape s{r.op, {}, r.currentColour.rgb, {}};
    if (r.op == graphics::op::draw_text) {
      s.points = {ux(p.x[1]), uy(p.y[1])};
      const int n = std::clamp(p.ix[1], 0, static_cast<int>(p.text.view().size()));
      s.text = std::string(p.text.view().substr(0, static_cast<std::size_t>(n)));
    } else {
      for (int i = 1; i <= corners; ++i) {
        s.points.push_back(ux(static_cast<float>(p.ix[i])));
        s.points.push_back(uy(static_cast<float>(p.iy[i])));
      }
    }
    out.push_back(s);
  }
  return out;
}

// Whether the figure holds the shape, its points within a pixel or so, in any order (the
// drivers get a triangle's corners sorted); a text may lose its end to the area's edge.
bool holds(const std::vector<Shape>& figure, const Shape& wanted) {
  const auto near = [](float a, float b) { return std::fabs(a - b) <= 0.15f; };
  const auto same_text = [](const std::string& got, const std::string& text) {
    return got == text || (got.size() >= 10 && text.starts_with(got));
  };
  return std::any_of(figure.begin(), figure.end(), [&](const Shape& s) {
    if (s.op != wanted.op || !same_text(s.text, wanted.text) || s.rgb != wanted.rgb ||
        s.points.size() != wanted.points.size())
      return false;
    for (std::size_t i = 0; i < wanted.points.size(); i += 2) {
      bool found = false;
      for (std::size_t j = 0; j < s.points.size() && !found; j += 2)
        found = near(s.points[j], wanted.points[i]) && near(s.points[j + 1], wanted.points[i + 1]);
      if (!found) return false;
    }
    return true;
  });
}

// The earlier schematics differ from the short-pile input figure's left half as their table
// says: a grey frame round the half, the lateral force's shaft, head and label moved (pointing
// right with its label left of the pile, or left with its label right of it), the moment higher
// up, "(+)" on the load labels, palette colours (grey 208 for the shafts and the pile length,
// dark red 32 for the heads and labels) after the pile; the ground and the pile stay. Each draws
// its left half only, under the proportion rule in force.
TEST_F(RockSocketFigures, EarlySchematicsFollowTheirDifferenceTable) {
  windows::WindowOpenChildArgs args;
  args.dialog = tools::kShortPileDialog;
  args.title = "Short pile figure";
  int short_pile = -1;
  windows::WindowOpenChild(short_pile, args);
  ASSERT_GT(short_pile, 0);
  constexpr int kLine = graphics::op::line, kTriangle = graphics::op::triangle_filled, kText = graphics::op::draw_text;
  const int black = graphics::RgbValue(0, 0, 0), action = graphics::RgbValue(32, 0, 0);
  const int dimension = graphics::RgbValue(208, 0, 0), grey = graphics::RgbValue(60, 60, 60);
  const int red = graphics::RgbValue(131, 0, 0);
  const std::vector<Shape> ground = {
      {kLine, {-0.5f, -14.0625f, -0.5f, 16.875f}, grey, {}},
      {kLine, {0.0f, 16.875f, 0.0f, -14.0625f}, grey, {}},
  };
  const std::vector<Shape> frame = {
      {kLine, {-20.0f, -20.0f, -20.0f, 25.0f}, grey, {}}, {kLine, {-20.0f, 25.0f, 20.0f, 25.0f}, grey, {}},
      {kLine, {20.0f, 25.0f, 20.0f, -20.0f}, grey, {}}, {kLine, {20.0f, -20.0f, -20.0f, -20.0f}, grey, {}},
  };
  const std::vector<Shape> current = {
      {kLine, {-3.0f, 17.4375f, 3.0f, 17.4375f}, black, {}},
      {kTriangle, {3.0f, 17.15625f, 3.0f, 17.71875f, 4.0f, 17.4375f}, black, {}},
      {kText, {4.5f, 17.4375f}, black, "Lateral Force, H"},
      {kLine, {0.0f, 23.625f, 0.0f, 18.5625f}, black, {}},
      {kTriangle, {0.25f, 18.5625f, 0.0f, 17.4375f, -0.25f, 18.5625f}, action, {}},
      {kText, {0.5f, 23.625f}, action, "Axial Force"},
      {kTriangle, {2.0f, 15.75f, 2.5f, 15.75f, 2.25f, 14.625f}, action, {}},
      {kText, {3.375f, 15.46875f}, action, "Bending Moment, BM"},
      {kLine, {-11.0f, 16.875f, -11.0f, -14.0625f}, dimension, {}},
      {kText, {-12.0f, 0.0f}, dimension, "Pile Length, L"},
  };
  const std::vector<Shape> early = {
      {kLine, {0.0f, 23.625f, 0.0f, 18.5625f}, grey, {}},
      {kTriangle, {0.25f, 18.5625f, 0.0f, 17.4375f, -0.25f, 18.5625f}, red, {}},
      {kText, {0.5f, 23.625f}, red, "Axial Force(+)"},
      {kTriangle, {2.0f, 19.125f, 2.5f, 19.125f, 2.25f, 18.0f}, red, {}},
      {kText, {3.375f, 18.84375f}, red, "Bending Moment, BM(+)"},
      {kLine, {-11.0f, 16.875f, -11.0f, -14.0625f}, grey, {}},
      {kText, {-12.0f, 0.0f}, grey, "Pile Length, L"},
  };
  const std::vector<Shape> right = {
      {kLine, {-2.5f, 17.4375f, 2.0f, 17.4375f}, grey, {}},
      {kTriangle, {2.0f, 17.15625f, 2.0f, 17.71875f, 3.0f, 17.4375f}, red, {}},
      {kText, {-9.0f, 17.4375f}, red, "Lateral Force, H(+)"},
  };
  const std::vector<Shape> left = {
      {kLine, {-1.0f, 17.4375f, 4.0f, 17.4375f}, grey, {}},
      {kTriangle, {-1.0f, 17.15625f, -1.0f, 17.71875f, -2.0f, 17.4375f}, red, {}},
      {kText, {4.0f, 17.4375f}, red, "Lateral Force, H(+)"},
  };
  struct Case {
    const char* name;
    std::function<void()> draw;
    std::vector<std::vector<Shape>> present, absent;
  };
  const Case cases[] = {
      {"input figure", [] { tools::DRAWSHORTPILE(tools_calc::ShortPileInput{}); }, {ground, current}, {frame, early}},
      {"1", tools::DRAWSHORTPILE1, {ground, frame, early, right}, {current, left}},
      {"2", tools::DRAWSHORTPILE2, {ground, frame, early, left}, {current, right}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Shape> figure = shapes(c.draw);
    for (const auto& group : c.present) {
      for (const Shape& s : group) EXPECT_TRUE(holds(figure, s)) << s.text << " " << s.points[0] << "," << s.points[1];
    }
    for (const auto& group : c.absent) {
      for (const Shape& s : group) EXPECT_FALSE(holds(figure, s)) << s.text << " " << s.points[0] << "," << s.points[1];
    }
  }
  windows::WindowCloseChild(short_pile);
}

// Drawn over the tool's results figure, the earlier schematics replace its left half only: the
// right half's pixels stay, no operation reaches past the left half, the proportion rule is
// left as it was and rules their labels, and the tool's picture stays the drawing target.
TEST_F(RockSocketFigures, EarlySchematicsDrawTheLeftHalfOnly) {
  tools::rock_socket_input() = {};
  const platform::Handle picture =
      dialogs::dialog_field(dialogs::dialog_window_by_id(tools::kRockSocketDialog), tools::kRockSocketPicture);
  const auto pixels = [&] {
    int width = 0, height = 0;
    std::vector<int> p;
    EXPECT_TRUE(platform::testing::grab_to_png(picture, at("picture.png")));
    EXPECT_TRUE(platform::testing::read_png(at("picture.png"), width, height, p));
    return std::pair{width, p};
  };
  const int rule_before = graphics::IGrStateQuery(103);
  for (void (*early)() : {tools::DRAWSHORTPILE1, tools::DRAWSHORTPILE2}) {
    tools::RUNROCKSOCKET();
    const auto [width, before] = pixels();
    ASSERT_GT(width, 0);
    graphics::IGrTextAttribute(3, 0);
    early();
    const auto [same_width, after] = pixels();
    ASSERT_EQ(after.size(), before.size());
    std::size_t left_changed = 0, right_changed = 0;
    for (std::size_t i = 0; i < after.size(); ++i) {
      const bool right_half = static_cast<int>(i % static_cast<std::size_t>(width)) >= width / 2 + 1;
      (right_half ? right_changed : left_changed) += after[i] != before[i];
    }
    EXPECT_GT(left_changed, 0u);
    EXPECT_EQ(right_changed, 0u);
    EXPECT_EQ(graphics::IGrStateQuery(103), 0);
    const graphics::GraphicsState& g = graphics::state();
    EXPECT_EQ(g.targetNumber, tools::kRockSocketPicture);
    // One erase, of the left half; every text drawn under the rule in force.
    for (const int rule : {0, 2}) {
      graphics::IGrTextAttribute(3, rule);
      RecordingDrivers rec;
      int erases = 0, texts = 0;
      rec.on_op = [&](const graphics_test::Recorded& r) {
        if (r.device != Device::screen) return;
        if (r.op == graphics::op::draw_text) {
          ++texts;
          EXPECT_EQ(graphics::IGrStateQuery(103), rule);
        }
        if (r.op != graphics::op::rectangle_filled || r.currentColour.rgb != graphics::RgbValue(255, 255, 255)) return;
        ++erases;
        EXPECT_LE(r.p.areaX2 - r.p.areaX1, static_cast<float>(width) / 2 + 1);
      };
      early();
      EXPECT_EQ(erases, 1);
      EXPECT_GT(texts, 0);
      EXPECT_EQ(graphics::IGrStateQuery(103), rule);
    }
    graphics::IGrTextAttribute(3, rule_before);
  }
  tools::rock_socket_input() = {};
}

}  // namespace rock_socket_figures_test
