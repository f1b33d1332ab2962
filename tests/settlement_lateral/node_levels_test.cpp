// A lateral node on a layer boundary or a pile segment's joint that rounding moved a hair: the
// node takes the layer or segment below, as on the level itself, whichever way the hair goes;
// a move a user could type takes it across.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "lateral_fixtures.h"
#include "settlement_lateral/pile_elements.h"
#include "settlement_lateral/py_curves.h"
#include "settlement_lateral/py_tables.h"

namespace settlement_lateral {
namespace {

// The p-y code of node 3 (2 m down a 6 m pile of 6 elements) in clay `clay` m thick over sand.
double layered_code(double clay) {
  fixtures::Pile pile;
  pile.n = 6;
  pile.length = 6.0;
  pile.layers = {fixtures::clay(clay), fixtures::sand(10.0)};
  EXPECT_TRUE(pile.run());
  return pile.param(3, 6);
}

// The second displacement of node 3's p-y curve (2 m down a 4 m pile of 4 elements) in soft clay
// `clay` m thick over massive rock.
double py_table_displacement(double clay) {
  auto p = fixtures::lateral_project();
  p->SOILLAYERTABLE.LAYERTHICKNESS[1] = clay;
  CALCULATEPYDISPPU(*p);
  return p->LATERALRESULTS.PYDISPLACEMENT[3][2];
}

// The bending stiffness of node 3 (2 m down a 4 m pile of 4 elements) with a segment of EI 10
// `joint` m long over one of EI 20.
double segment_stiffness(double joint) {
  const std::vector<double> lengths{joint, 1.0}, values{10.0, 20.0}, rest(10, 0.0);
  std::vector<double> ei(5);
  EXPECT_TRUE(CALCULATEEI(4, 4.0, 2.0, 50.0, 0, 2, lengths, values, rest, ei));
  return ei[2];
}

struct LevelCase {
  const char* what;
  std::function<double(double)> record;  // what the node takes with the level (2 m) there
  double on_level;                       // its rule's side: the layer or segment below
};

TEST(LateralNodeLevels, ANodeOnALevelARoundingOffTakesTheLayerBelow) {
  const double level = 2.0;
  const LevelCase cases[] = {
      {"layered pile: the sand's p-y code", layered_code, kPyApiSand},
      {"p-y curve tables: the massive rock's curve", py_table_displacement, 0.005 * 0.5},
      {"bending stiffness: the lower segment's", segment_stiffness, 20.0},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.what);
    const double on = c.record(level);
    EXPECT_EQ(on, c.on_level);
    double hair_up = level, hair_down = level;
    for (int ulp = 1; ulp <= 4; ++ulp) {
      hair_up = std::nextafter(hair_up, 0.0);
      hair_down = std::nextafter(hair_down, 10.0);
      EXPECT_EQ(c.record(hair_up), on) << ulp << " ulp shallower";
      EXPECT_EQ(c.record(hair_down), on) << ulp << " ulp deeper";
    }
    for (const double hair : {-1e-12, 1e-12}) EXPECT_EQ(c.record(level + hair), on) << hair << " m";
    EXPECT_NE(c.record(level + 1e-6), on) << "a boundary 1e-6 m deeper leaves the node above it";
  }
}

}  // namespace
}  // namespace settlement_lateral
