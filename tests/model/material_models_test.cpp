#include "model/material_models.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>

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

}  // namespace
