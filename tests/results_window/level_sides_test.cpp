// The places beside the run that put a node, a length or a toe against a level, on the typed
// profile (clay 0 to 0.8, sand to 2.9, rock to 50, 29 m in 10 increments) in SI and in English
// units: each takes the side its own rule names for a depth on the level, whichever way rounding
// moved it, and a move a user could type takes it across.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "capacity/earlier_path.h"
#include "earlier_layer_rows.h"
#include "model/input_check.h"
#include "model/new_project.h"
#include "model/project_model.h"
#include "model/records_pile.h"
#include "model/unit_constants.h"
#include "results/results_views.h"
#include "results_settlement/load_transfer.h"
#include "results_settlement/settlement_curves.h"
#include "settlement_lateral/ultimate_resistance.h"

namespace results_window_test {
namespace {

constexpr std::int32_t kClayColour = 0x4A6E96, kSandColour = 0x78CCE8, kRockColour = 0x888080;

// The typed profile's levels in the unit system: `f` project units per metre.
struct Profile {
  double f;
  double sand_top() const { return 0.8 * f; }
  double rock_top() const { return 2.9 * f; }
  double ground_bottom() const { return 50.0 * f; }
  double max_length() const { return 29.0 * f; }
};

// The older path's layer table of the profile, its thicknesses from the levels as the program
// forms them (top minus bottom), the sand's bottom at `rock_top`.
std::unique_ptr<model::ProjectModel> older_layers(const Profile& u, double rock_top) {
  auto p = model::make_project_model();
  model::DEFAULTNEWINPUTFILE(*p);
  model::SoilLayerTable& soil = p->SOILLAYERTABLE;
  soil.NUMLAYERS = 3;
  const std::array<double, 4> levels{0.0, -u.sand_top(), -rock_top, -u.ground_bottom()};
  const std::array<std::int32_t, 3> colours{kClayColour, kSandColour, kRockColour};
  for (int l = 1; l <= 3; ++l) {
    soil.LAYERTHICKNESS[l] = levels[static_cast<std::size_t>(l - 1)] - levels[static_cast<std::size_t>(l)];
    p->SOILLAYERPROPS.OLDCOLOUR[l] = colours[static_cast<std::size_t>(l - 1)];
    p->SOILLAYERPROPS.OLDSOILTYPE[l] = l + 1;  // clay, sand, rock
  }
  p->ANALYSISOPTIONS.NUMPILELENGTHS = 10;
  p->ANALYSISOPTIONS.MAXPILELENGTH = u.max_length();
  p->ANALYSISOPTIONS.ANALYSISMAXLENGTH = u.max_length();
  p->ANALYSISOPTIONS.PILEHEADDEPTH = 0.0;
  return p;
}

// The T-Z and Q-Z grids' value of node `node` (1 at the head), the layers' values 1, 2, 3.
double grid_value(const Profile& u, double head, double rock_top, int node) {
  const std::vector<double> thickness{u.sand_top(), rock_top - u.sand_top(), u.ground_bottom() - rock_top};
  const std::vector<int> values{1, 2, 3};
  std::vector<int> nodes(11, -1);
  results_settlement::GETFUNDARANODECOLOR(10, u.max_length(), head, 3, thickness, values, nodes);
  return nodes[static_cast<std::size_t>(node - 1)];
}

// The load transfer plot's bands of a pile from `head` to `toe`: the layer of the first band
// (head) or of the last (toe).
double band_layer(const Profile& u, double head, double toe, bool last) {
  auto p = older_layers(u, u.rock_top());
  p->ANALYSISOPTIONS.PILEHEADDEPTH = head;
  p->ANALYSISOPTIONS.ANALYSISMAXLENGTH = toe - head;
  const results_settlement::LoadTransferPlot plot =
      results_settlement::load_transfer_plot(*p, results_settlement::AXIALLOADTRANSFERTABLE());
  if (plot.bands.empty()) return 0.0;
  return last ? plot.bands.back().layer : plot.bands.front().layer;
}

// The summary table's colour of its row 2 (length 2.9 m), the sand's bottom at `rock_top`.
double summary_colour(const Profile& u, double rock_top) {
  const results::SummaryTable t = results::summary_table(*older_layers(u, rock_top));
  return t.row_colours.at(1);
}

// The earlier input check of a pile of `length` in the layers (soil type, thickness) from the
// ground down.
double input_check(double length, std::initializer_list<std::pair<std::int32_t, double>> layers, double width) {
  auto p = model::make_project_model();
  model::DEFAULTNEWINPUTFILE(*p);
  p->SOILLAYERTABLE.NUMLAYERS = static_cast<std::int32_t>(layers.size());
  int l = 0;
  for (const auto& [type, thickness] : layers) {
    ++l;
    p->SOILLAYERPROPS.OLDSOILTYPE[l] = type;
    p->SOILLAYERTABLE.LAYERTHICKNESS[l] = thickness;
    p->SOILLAYERPROPS.BELOWWATERTABLE[l] = 0;
  }
  p->ANALYSISOPTIONS.MAXPILELENGTH = length;
  p->PILEINFO.CURRENTDIMS[1] = width;
  return model::VERIFYINPUTFILEFDR(*p);
}

// The earlier path's base force (the transition towards the layer above) of a toe at 2 m in the
// sand of the profile (its thickness from the levels), clay below it, the zone reaching `zone`
// above the toe.
double earlier_upper(double zone) {
  constexpr double kArea = 0.19634954084936207;  // m2, D = 0.5 m
  const test_support::EarlierLayerRows rows{
      {2, 101, 0.8, {18.0, 50.0}}, {3, 121, 2.9 - 0.8, {18.0, 30.0, 0.8, 20.0}}, {2, 101, 47.1, {18.0, 50.0}}};
  const capacity::EarlierBaseSection section{0.5, 0.0, model::kSectionCircular, kArea, kArea, zone, 0.0};
  return capacity::CALCULATEPILEULTIMATEENDBEARINGUPPERLAYER(2.0, section, rows.layers()).gross;
}

// The lateral engine's weak rock (RQD 0, 1 MPa) at depth z beside a pile of 0.6 m under a
// ground sloping 10 degrees down in the load's direction.
double weak_rock(double z) {
  settlement_lateral::NodeModelInputs node;
  node.code = settlement_lateral::kPyWeakRock;
  node.layer_type = settlement_lateral::kLayerWeakRock;
  node.unit_weight = 22.0;
  node.strength = 1.0;
  node.slope_angle = 10.0;
  node.head_load = 100.0;
  node.width = 0.6;
  double pu = 0.0, pr = 0.0, reference = 0.0;
  settlement_lateral::CALCULATEPILENODEPUSINGLELAYER(node, z, pu, pr, reference);
  return pu;
}

struct SideCase {
  std::string what;                      // the place and the side its rule names
  double level;                          // the level as typed, in the project's unit
  std::function<double(double)> record;  // what the place gives with the depth or level there
  double on_level;                       // what its rule gives on the level
  double across;                         // a typed move that takes it to the other side
};

std::vector<SideCase> cases(const std::string& system, const Profile& u) {
  const double um = 1e-6 * u.f;  // a typed move of a micrometre, in the project's unit
  std::vector<SideCase> out{
      {"T-Z/Q-Z grid: node 2 on the sand's bottom takes the layer above (sand)", u.rock_top(),
       [u](double level) { return grid_value(u, 0.0, level, 2); }, 2.0, -um},
      {"T-Z/Q-Z grid: the head node on the ground is in the first layer", 0.0,
       [u](double head) { return grid_value(u, head, u.rock_top(), 1); }, 1.0, -um},
      {"load transfer: a head on the sand's bottom starts in the layer below (rock)", u.rock_top(),
       [u](double head) { return band_layer(u, head, u.ground_bottom() - u.f, false); }, 3.0, -um},
      {"load transfer: a toe on the sand's bottom ends in the layer above (sand)", u.rock_top(),
       [u](double toe) { return band_layer(u, 0.0, toe, true); }, 2.0, um},
      {"summary table: length 2.9 m on the sand's bottom takes the layer below (rock)", u.rock_top(),
       [u](double level) { return summary_colour(u, level); }, kRockColour, um},
      {"input check: a pile ending on the last layer's bottom passes (not code 24)", u.rock_top(),
       [u](double level) {
         return input_check(u.rock_top(), {{2, u.sand_top()}, {3, level - u.sand_top()}}, 0.1 * u.f);
       },
       static_cast<double>(model::kInputCheckPassed), -um},
      {"input check: a pile ending on the null layers' bottom lies within them (code 22)", u.sand_top(),
       [u](double level) { return input_check(u.sand_top(), {{1, level}, {2, 2.1 * u.f}}, 0.1 * u.f); },
       static_cast<double>(model::kPileWithinNullLayers), -um},
  };
  if (system == "SI") {
    // The earlier path and the lateral engine work in metres.
    out.push_back({"earlier end bearing: a zone as thick as the layer takes the whole-layer branch", 2.1,
                   earlier_upper, earlier_upper(2.2), -1e-6});
    out.push_back({"lateral weak rock: at z = 3 D the shallow formula", 1.8, weak_rock,
                   1000.0 * 0.6 * (1.0 + 1.4 * 3.0) / (1.0 + std::tan(10.0 * std::numbers::pi / 180.0)), 1e-6});
  }
  return out;
}

TEST(LevelSides, EachPlaceBesideTheRunTakesItsOwnSideOfALevelWhicheverWayRoundingMovedIt) {
  for (const auto& [system, f] : {std::pair<std::string, double>{"SI", 1.0},
                                  std::pair<std::string, double>{"English", 1.0 / model::UnitConstants::m_per_ft}}) {
    for (const SideCase& c : cases(system, Profile{f})) {
      SCOPED_TRACE(system + ": " + c.what);
      const auto near = [](double value) { return 1e-9 * std::max(1.0, std::fabs(value)); };
      const double on = c.record(c.level);
      EXPECT_NEAR(on, c.on_level, near(c.on_level));
      double shallower = c.level, deeper = c.level;
      for (int ulp = 1; ulp <= 4; ++ulp) {
        shallower = std::nextafter(shallower, -1e300);
        deeper = std::nextafter(deeper, 1e300);
        EXPECT_NEAR(c.record(shallower), on, near(on)) << ulp << " ulp shallower";
        EXPECT_NEAR(c.record(deeper), on, near(on)) << ulp << " ulp deeper";
      }
      for (const double hair : {-1e-12, 1e-12})
        EXPECT_NEAR(c.record(c.level + hair * f), on, near(on)) << hair << " m";
      EXPECT_GT(std::fabs(c.record(c.level + c.across) - on), 1e-3) << "moved " << c.across;
    }
  }
}

}  // namespace
}  // namespace results_window_test
