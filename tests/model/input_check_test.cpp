/*
 * Runs the input check on small projects and pins both its return code and its one visible side
 * effect. Each row of a shared table becomes a fresh project, so no case sees another's state. One
 * test compares the code and a second walks the same rows to see whether the pile width was
 * written. The last test starts from a passing project and spoils its layer count or soil types.
 */
#include "model/input_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

struct Layer {
  std::int32_t type;  // 1 null, 2 clay, 3 sand, 4 rock
  std::int32_t wet;   // 1 below the water table
  double thickness;
};

// The diameter goes into CURRENTDIMS[1], not PILEWIDTH; code is 0 for a pass, otherwise the first
// check that fails.
struct CheckCase {
  const char* name;
  std::vector<Layer> layers;
  double max_length;
  double diameter;
  std::int32_t units;
  std::int32_t code;
};

std::unique_ptr<model::ProjectModel> project_of(const CheckCase& c) {
  auto p = std::make_unique<model::ProjectModel>();
  p->SOILLAYERTABLE.NUMLAYERS = static_cast<std::int32_t>(c.layers.size());
  for (std::size_t i = 0; i < c.layers.size(); ++i) {
    // The model's layer arrays count from 1, so layers[0] lands in slot 1.
    const int l = static_cast<int>(i) + 1;
    p->SOILLAYERPROPS.OLDSOILTYPE[l] = c.layers[i].type;
    p->SOILLAYERPROPS.BELOWWATERTABLE[l] = c.layers[i].wet;
    p->SOILLAYERTABLE.LAYERTHICKNESS[l] = c.layers[i].thickness;
  }
  p->ANALYSISOPTIONS.MAXPILELENGTH = c.max_length;
  p->ANALYSISOPTIONS.UNITFLAG = c.units;
  p->PILEINFO.CURRENTDIMS[1] = c.diameter;
  // A marker no row uses as a diameter, so a width left alone can be told from one copied.
  p->PILEINFO.PILEWIDTH = -7.0;
  return p;
}

constexpr std::int32_t SI = model::kUnitsSI;
constexpr std::int32_t US = model::kUnitsEnglish;

// Limits come in pairs. Layers of 5 and 7 carry a length of 12 but not 12.001; a length of 10
// fails at diameter 2.0 (5 x 2.0 = 10) and passes at 1.999 (9.995).
const CheckCase kCases[] = {
    {"no layers", {}, 10, 0.5, SI, 21},
    {"only null layers", {{1, 0, 5}, {1, 1, 10}}, 10, 0.5, SI, 21},
    {"null layers exactly the pile length", {{1, 0, 4}, {2, 1, 20}}, 4, 0.5, SI, 22},
    {"null layers just short of the pile length", {{1, 0, 4}, {2, 1, 20}}, 4.01, 0.5, SI, 0},
    {"null layers on top pass", {{1, 0, 1}, {1, 0, 1}, {2, 1, 10}, {3, 1, 10}}, 15, 0.5, SI, 0},
    {"null layer between layers with strength", {{2, 0, 5}, {1, 0, 1}, {3, 1, 10}}, 12, 0.5, SI, 23},
    // Fails 23 and 24: the first check in order wins.
    {"null below strength before length", {{2, 0, 5}, {1, 0, 1}}, 30, 0.5, SI, 23},
    {"pile length equal to the layers passes", {{2, 0, 5}, {3, 1, 7}}, 12, 0.5, SI, 0},
    {"pile length beyond the layers", {{2, 0, 5}, {3, 1, 7}}, 12.001, 0.5, SI, 24},
    {"dry below wet", {{2, 1, 5}, {3, 0, 7}}, 12, 0.5, SI, 25},
    {"wet below dry passes", {{2, 0, 5}, {3, 1, 7}}, 12, 0.5, SI, 0},
    {"pile of five diameters", {{2, 0, 5}, {3, 1, 7}}, 10, 2.0, SI, 28},
    {"pile just over five diameters", {{2, 0, 5}, {3, 1, 7}}, 10, 1.999, SI, 0},
    // English units: the diameter is in feet as the pile panel stores it.
    {"English 10 ft with 23 in passes", {{2, 0, 5}, {3, 1, 7}}, 10, 23.0 / 12.0, US, 0},
    {"English 10 ft with 24 in", {{2, 0, 5}, {3, 1, 7}}, 10, 2.0, US, 28},
};

TEST(InputCheck, CodesInOrder) {
  for (const CheckCase& c : kCases) {
    SCOPED_TRACE(c.name);
    auto p = project_of(c);
    EXPECT_EQ(model::VERIFYINPUTFILEFDR(*p), c.code);
  }
}

TEST(InputCheck, LastCheckCopiesTheDiameterWhetherOrNotItPasses) {
  for (const CheckCase& c : kCases) {
    SCOPED_TRACE(c.name);
    auto p = project_of(c);
    const std::int32_t code = model::VERIFYINPUTFILEFDR(*p);
    const bool reached = code == 0 || code == model::kPileShorterThanFiveDiameters;
    // Exact equality holds because the value is copied, not computed; codes 21 to 25 must leave
    // the marker.
    EXPECT_EQ(p->PILEINFO.PILEWIDTH, reached ? c.diameter : -7.0);
  }
}

// A damaged file: the layer count beyond the record's room or negative, soil types far out of
// range. Nothing past layer 50 is read and the type sum cannot overflow.
TEST(InputCheck, DamagedCountsAndTypes) {
  CheckCase c{"", {{2, 0, 5}, {3, 1, 7}}, 12, 0.5, SI, 0};
  auto p = project_of(c);
  p->SOILLAYERTABLE.NUMLAYERS = -4;
  EXPECT_EQ(model::VERIFYINPUTFILEFDR(*p), model::kOnlyNullLayers);

  p = project_of(c);
  // Layer 2 is wet, so the dry, zeroed layer 3 beneath it gives the code.
  p->SOILLAYERTABLE.NUMLAYERS = 1000;  // layers 3..50 are zero: thin, type 0, dry
  EXPECT_EQ(model::VERIFYINPUTFILEFDR(*p), model::kDryBelowWet);

  p = project_of(c);
  p->SOILLAYERPROPS.OLDSOILTYPE[1] = 2147483647;
  p->SOILLAYERPROPS.OLDSOILTYPE[2] = 2147483647;
  // Neither type is the null type 1, and lengths and water are untouched, so the project still
  // passes.
  EXPECT_EQ(model::VERIFYINPUTFILEFDR(*p), 0);
}

}  // namespace
