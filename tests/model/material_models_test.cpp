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

// An automatic T-Z choice is named by the curve the run applies, the CPT methods' included. An
// automatic Q-Z choice has one name wherever it is named: the run's curve, the API sand methods'
// (121, 122 and the LCPC method 130) under the sand's name, the API clay curve for the null
// material, which the run gives none, and the API curve for the bored SPT method.
TEST(MaterialModels, AutomaticChoicesAreNamedByTheirTables) {
  using namespace model;
  struct Range {
    std::int32_t from, to, tz;
  };
  const Range ranges[] = {
      {100, 102, kTzApiClay},          {103, 106, kTzCoyleReeseClay},  {107, 107, kTzApiClay},
      {108, 108, kTzCoyleReeseClay},   {121, 121, kTzApiSand},         {122, 122, kTzApiRp2GeoSand},
      {123, 127, kTzApiSand},          {128, 128, kTzMosherSand},      {129, 129, kTzCoyleReeseClay},
      {130, 130, kTzApiSand},          {141, 141, kTzMosherSand},      {150, 150, kNoCurve},
      {200, 200, kTzApiClay},          {201, 203, kTzReeseONeillClay}, {221, 227, kTzReeseONeillSand},
      {228, 229, kTzReeseONeillClay},  {240, 240, kTzApiClay},         {241, 247, kTzONeillHassanRock},
      {400, 400, kTzApiClay},
  };
  std::map<std::int32_t, std::int32_t> expected;
  for (const Range& r : ranges)
    for (std::int32_t n = r.from; n <= r.to; ++n) expected[n] = r.tz;
  std::set<std::int32_t> numbers{0, 99, 401, -1};
  for (const MaterialModel& row : material_models()) numbers.insert(row.number);
  for (std::int32_t n : numbers) {
    const auto it = expected.find(n);
    // A number without a row takes the unknown material's API curve.
    EXPECT_EQ(automatic_tz_name(n), it != expected.end() ? it->second : kTzApiClay) << n;
  }
  const std::map<std::int32_t, std::int32_t> qz_names{
      {100, kQzApiClay}, {121, kQzApiSand}, {122, kQzApiSand}, {129, kQzApiClay},
      {130, kQzApiSand}, {227, kQzApiClay}, {229, kQzReeseONeillClay}};
  for (const MaterialModel& row : material_models()) {
    const auto it = qz_names.find(row.number);
    EXPECT_EQ(automatic_qz_name(row.number), it != qz_names.end() ? it->second : row.qz_model) << row.number;
  }
}

}  // namespace
