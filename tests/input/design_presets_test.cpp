// The design factors a newly chosen design standard starts from, by pile type and the SLS check.

#include "input/design_presets.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "model/records_project.h"

namespace {

struct PresetCase {
  std::int32_t standard;
  std::int32_t pile_type;
  std::int32_t sls;
  std::array<double, 5> first;   // shaft, base, total, tension, model
  std::array<double, 4> second;  // the UK annex's combination 2 (others keep theirs)
};

TEST(DesignPresets, EachStandardPresetsItsFactorsAndClearsTheLoads) {
  constexpr double k = 9.0;  // a value no preset writes
  const std::vector<PresetCase> cases{
      {1, 1, 0, {1.5, 3.0, 2.5, 2.5, k}, {k, k, k, k}},
      {2, 2, 0, {0.5, 0.5, 0.5, 0.5, k}, {k, k, k, k}},
      {5, 1, 1, {0.5, 0.5, 0.5, 0.5, k}, {k, k, k, k}},
      {3, 1, 0, {1.0, 1.0, 1.0, 1.25, 1.4}, {1.3, 1.3, 1.3, 1.6}},
      {3, 2, 0, {1.0, 1.25, 1.15, 1.25, 1.4}, {1.3, 1.6, 1.5, 1.6}},
      {3, 3, 0, {1.0, 1.1, 1.1, 1.25, 1.4}, {1.3, 1.45, 1.4, 1.6}},
      {4, 2, 0, {1.3, 1.3, 1.3, 1.6, 1.4}, {k, k, k, k}},
      {6, 1, 0, {1.5, 1.7, 1.7, 2.0, 1.4}, {k, k, k, k}},
      {6, 1, 1, {1.3, 1.5, 1.5, 1.7, 1.4}, {k, k, k, k}},
      {6, 2, 0, {1.6, 2.0, 2.0, 2.0, 1.4}, {k, k, k, k}},
      {6, 2, 1, {1.4, 1.7, 1.7, 1.7, 1.4}, {k, k, k, k}},
      {7, 1, 0, {1.65, 1.87, 1.87, 2.2, 1.4}, {k, k, k, k}},
      {7, 1, 1, {1.43, 1.65, 1.65, 1.87, 1.4}, {k, k, k, k}},
      {7, 2, 0, {1.76, 2.2, 2.2, 2.2, 1.4}, {k, k, k, k}},
      {7, 2, 1, {1.54, 1.87, 1.87, 1.87, 1.4}, {k, k, k, k}},
      // A pile type no preset knows keeps the factors; the loads are still cleared.
      {7, 4, 0, {k, k, k, k, 1.4}, {k, k, k, k}},
      {3, 0, 0, {k, k, k, k, 1.4}, {k, k, k, k}},
  };
  for (const PresetCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "standard " << c.standard << " pile " << c.pile_type << " sls " << c.sls);
    model::DesignFactors f{};
    f.SLSCHECK = c.sls;
    f.SHAFTFACTOR1 = f.BASEFACTOR1 = f.TOTALFACTOR1 = f.TENSIONFACTOR1 = f.MODELFACTOR = k;
    f.SHAFTFACTOR2 = f.BASEFACTOR2 = f.TOTALFACTOR2 = f.TENSIONFACTOR2 = k;
    f.COMPRESSIONLOAD1 = f.TENSIONLOAD1 = f.COMPRESSIONLOAD2 = f.TENSIONLOAD2 = 100.0;
    input::preset_design_factors(f, c.standard, c.pile_type);
    // Exact: the table's literals, not products.
    EXPECT_EQ((std::array<double, 5>{f.SHAFTFACTOR1, f.BASEFACTOR1, f.TOTALFACTOR1, f.TENSIONFACTOR1, f.MODELFACTOR}),
              c.first);
    EXPECT_EQ((std::array<double, 4>{f.SHAFTFACTOR2, f.BASEFACTOR2, f.TOTALFACTOR2, f.TENSIONFACTOR2}), c.second);
    EXPECT_EQ(f.COMPRESSIONLOAD1, 0.0);
    EXPECT_EQ(f.TENSIONLOAD1, 0.0);
    EXPECT_EQ(f.COMPRESSIONLOAD2, c.standard == 3 ? 0.0 : 100.0);
  }
}

}  // namespace
