#include "model/material_models.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <utility>

#include "model/records_project.h"

namespace {

using model::material_model;
using model::material_models;
using model::MaterialSetKind;

// The lookup finds every row by its number, and a number without a row, between the rows or
// outside them, gets the unknown material: no set, no soil type, no units.
TEST(MaterialModels, EveryRowIsFoundAndOtherNumbersAreUnknown) {
  std::set<std::int32_t> numbers;
  for (const model::MaterialModel& row : material_models()) {
    EXPECT_TRUE(numbers.insert(row.number).second) << "listed twice: " << row.number;
    EXPECT_EQ(&material_model(row.number), &row) << row.number;
  }
  for (std::int32_t n : {0, 1, 99, 109, 120, 131, 140, 142, 204, 230, 248, 399, 401, 1000, -1,
                         std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
    ASSERT_EQ(numbers.count(n), 0u) << n;
    const model::MaterialModel& row = material_model(n);
    EXPECT_EQ(row.number, 0) << n;
    EXPECT_EQ(row.set, MaterialSetKind::none) << n;
    EXPECT_EQ(row.soil_type, model::kSoilNull) << n;
    for (model::ParamUnit unit : row.units) EXPECT_EQ(unit, model::ParamUnit::none) << n;
  }
}

// The method lists of the material dialog and the rows of the material sets hold the same numbers:
// every listed method has a row in its pile type's set, and every row of a set is listed there.
TEST(MaterialModels, RowsOfEachSetAreTheMethodsListedForItsPileType) {
  for (std::int32_t pile : {model::kDrivenPile, model::kBoredPile}) {
    std::set<std::int32_t> listed;
    for (std::int32_t soil : {model::kSoilNull, model::kSoilGranular, model::kSoilCohesive, model::kSoilRock}) {
      const auto items = model::method_list(soil, pile);
      for (std::size_t i = 1; i <= items.size(); ++i) {
        std::int32_t number = -1;
        model::GETMODELNUMFROMMENUNUM(static_cast<std::int32_t>(i), number, soil, pile);
        listed.insert(number);
        EXPECT_EQ(material_model(number).number, number) << "pile " << pile << " soil " << soil << " item " << i;
        EXPECT_TRUE(model::in_material_set(material_model(number), pile)) << number << " pile " << pile;
      }
    }
    for (const model::MaterialModel& row : material_models()) {
      if (!model::in_material_set(row, pile)) continue;
      EXPECT_EQ(listed.count(row.number), 1u) << row.number << " pile " << pile;
    }
  }
}

// Which table each "..." button of the material dialog opens, by the model its menus show; every
// other model and button opens nothing, as does a number without a row.
TEST(MaterialModels, TypicalValueButtonsOpenTheirModelsTables) {
  using model::TypicalButton;
  using T = model::TypicalTable;
  struct Case {
    std::int32_t number;
    T first, second, third;
  };
  const Case cases[] = {
      {121, T::none, T::api_sand, T::none},
      {122, T::api_rp2geo_sand, T::api_rp2geo_sand, T::none},
      {241, T::rowe_armitage, T::none, T::none},
      {242, T::williams_pells_alpha, T::williams_pells_beta, T::none},
      {243, T::general_rock, T::general_rock, T::none},
      {244, T::pells_sydney, T::pells_sydney, T::pells_sydney},
      {245, T::kulhawy_phoon, T::none, T::none},
      {246, T::general_rock, T::general_rock, T::none},
  };
  std::map<std::int32_t, Case> expected;
  for (const Case& c : cases) expected.emplace(c.number, c);
  std::set<std::int32_t> numbers{0, 99, 401, -1};
  for (const model::MaterialModel& row : material_models()) numbers.insert(row.number);
  for (std::int32_t n : numbers) {
    const auto it = expected.find(n);
    const Case want = it != expected.end() ? it->second : Case{n, T::none, T::none, T::none};
    EXPECT_EQ(model::typical_table(n, TypicalButton::first), want.first) << n;
    EXPECT_EQ(model::typical_table(n, TypicalButton::second), want.second) << n;
    EXPECT_EQ(model::typical_table(n, TypicalButton::third), want.third) << n;
  }
}

// The input tree's automatic T-Z and Q-Z choices are a table of the tree's own: the LCPC and UWA
// CPT methods and the older codes show nothing, and where the tree's choice and the run's differ
// (the null material's Q-Z, the API sand methods' Q-Z, the bored SPT method's Q-Z, the CPT
// methods) the tree keeps its own.
TEST(MaterialModels, InputTreeChoicesFollowTheTreesOwnTable) {
  using namespace model;
  struct Range {
    std::int32_t from, to, tz, qz;
  };
  const Range ranges[] = {
      {100, 102, kTzApiClay, kQzApiClay},
      {103, 106, kTzCoyleReeseClay, kQzVijayvergiya},
      {107, 107, kTzApiClay, kQzApiClay},
      {108, 108, kTzCoyleReeseClay, kQzVijayvergiya},
      {121, 121, kTzApiSand, kQzApiSand},
      {122, 122, kTzApiRp2GeoSand, kQzApiSand},
      {123, 127, kTzApiSand, kQzVijayvergiya},
      {128, 128, kTzMosherSand, kQzVijayvergiya},
      {129, 129, kTzCoyleReeseClay, kQzApiClay},
      {141, 141, kTzMosherSand, kQzVijayvergiya},
      {201, 203, kTzReeseONeillClay, kQzReeseONeillClay},
      {221, 227, kTzReeseONeillSand, kQzReeseONeillSand},
      {241, 247, kTzONeillHassanRock, kQzElasticPlastic},
  };
  std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> expected;
  for (const Range& r : ranges)
    for (std::int32_t n = r.from; n <= r.to; ++n) expected[n] = {r.tz, r.qz};
  std::set<std::int32_t> numbers{0, 99, 401, -1};
  for (const MaterialModel& row : material_models()) numbers.insert(row.number);
  for (std::int32_t n : numbers) {
    const auto it = expected.find(n);
    const auto want = it != expected.end() ? it->second : std::pair{kTreeShowsNone, kTreeShowsNone};
    EXPECT_EQ(tree_tz_model(n), want.first) << n;
    EXPECT_EQ(tree_qz_model(n), want.second) << n;
  }
  // The text results name the API sand methods' Q-Z curve for the sand; every other number keeps
  // the run's name.
  for (const MaterialModel& row : material_models())
    EXPECT_EQ(row.qz_title, row.number == 121 || row.number == 122 ? kQzApiSand : row.qz_model) << row.number;
}

}  // namespace
