/*
 * Checks the translation between model numbers and the positions of the method lists, which
 * depends on the pile type and the soil type of the list. One table of expected items drives the
 * first two tests: the first looks up each item in both directions, the second compares the list
 * sizes, so that together they rule out a missing item and an extra one. The other tests cover
 * input that is in no list, where the two translations leave their output argument as it was but
 * the soil type lookup still writes the null type.
 */
#include "model/material_codes.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using model::GETMENUNUMFROMMODELNUM;
using model::GETMODELNUMFROMMENUNUM;
using model::GETSOILTYPEFROMMODELNUM;
using model::method_list;

// Every item of every method list: model number, pile type, the list's soil type, the item's
// position and text, and the soil type stored with such a material.
struct Item {
  // The key of an item is pile, list and index together, because a number can stand in two lists:
  // 227 is item 3 of bored list 3 and item 6 of bored list 2. index counts from 1.
  int number, pile, list, index;
  std::string_view text;
  // Not always the same as list: the SPT and CPT methods offered in list 3 are stored with soil
  // type 2, as 129 and 227 are.
  int soil;
};
// The second test counts these rows by pile and list, so an item added to a method list needs its
// row here, with the positions after it renumbered.
constexpr Item kItems[] = {
    {100, 1, 1, 1, "Null", 1},
    {101, 1, 3, 1, "1. API Clay", 3},
    {102, 1, 3, 2, "2. API COMM Clay", 3},
    {103, 1, 3, 3, "3. USACE Clay", 3},
    {104, 1, 3, 4, "4. ICP Clay", 3},
    {105, 1, 3, 5, "5. NGI Clay", 3},
    {106, 1, 3, 6, "6. UWA Clay", 3},
    {107, 1, 3, 7, "7. Alpha Clay", 3},
    {129, 1, 3, 8, "8. SPT-N Method", 2},
    {130, 1, 3, 9, "9. LCPC CPT Method", 2},
    {108, 1, 3, 10, "10. User Clay", 3},
    {121, 1, 2, 1, "1. API Sand", 2},
    {122, 1, 2, 2, "2. API RP2GEO Sand", 2},
    {123, 1, 2, 3, "3. USACE Sand", 2},
    {124, 1, 2, 4, "4. ICP Sand", 2},
    {125, 1, 2, 5, "5. Furgo Sand", 2},
    {126, 1, 2, 6, "6. UWA Sand", 2},
    {127, 1, 2, 7, "7. NGI Sand", 2},
    {129, 1, 2, 8, "8. SPT-N Method", 2},
    {130, 1, 2, 9, "9. LCPC CPT Method", 2},
    {128, 1, 2, 10, "10. User Sand", 2},
    {141, 1, 4, 1, "General Rock", 4},
    {100, 2, 1, 1, "Null", 1},
    {201, 2, 3, 1, "1. FHWA Clay", 3},
    {202, 2, 3, 2, "2. Alpha Clay", 3},
    {227, 2, 3, 3, "3. SPT-N Method", 2},
    {228, 2, 3, 4, "4. UWA CPT Method", 2},
    {229, 2, 3, 5, "5. LCPC CPT Method", 2},
    {203, 2, 3, 6, "6. User Clay", 3},
    {221, 2, 2, 1, "1. FHWA Sand", 2},
    {222, 2, 2, 2, "2. FHWA Gravelly Sand", 2},
    {223, 2, 2, 3, "3. FHWA Gravel", 2},
    {224, 2, 2, 4, "4. FHWA Sand Rational Beta", 2},
    {225, 2, 2, 5, "5. Beta Sand", 2},
    {227, 2, 2, 6, "6. SPT-N Method", 2},
    {228, 2, 2, 7, "7. UWA CPT Method", 2},
    {229, 2, 2, 8, "8. LCPC CPT Method", 2},
    {226, 2, 2, 9, "9. User Sand", 2},
    {241, 2, 4, 1, "1. Weathered Rock - Rowe and Armitage", 4},
    {242, 2, 4, 2, "2. Weathered Rock - Williams and Pells", 4},
    {243, 2, 4, 3, "3. Weathered Rock - Zhang and Einstein", 4},
    {244, 2, 4, 4, "4. Weathered Rock - Pells et al", 4},
    {245, 2, 4, 5, "5. Weathered Rock - Kulhawy and Phoon", 4},
    {246, 2, 4, 6, "6. Weathered Rock - General", 4},
    {247, 2, 4, 7, "7. Weathered Rock - User Rock", 4},
};

TEST(MaterialCodes, EveryListItemTranslatesBothWaysWithItsTextAndSoilType) {
  for (const Item& item : kItems) {
    // Pile type 3 must behave as a bored pile.
    for (int pile : {1, 2, 3}) {
      // Lets driven items run with pile type 1 only and bored items with both 2 and 3.
      if ((pile == 1) != (item.pile == 1)) continue;
      SCOPED_TRACE(testing::Message() << item.number << " pile " << pile << " list " << item.list);
      // -7 is no model number, position or soil type, so a call that leaves its output unset fails
      // the check instead of passing on an old value.
      int number = -7;
      GETMODELNUMFROMMENUNUM(item.index, number, item.list, pile);
      EXPECT_EQ(number, item.number);
      int index = -7;
      GETMENUNUMFROMMODELNUM(item.number, index, item.list, pile);
      EXPECT_EQ(index, item.index);
      const auto texts = method_list(item.list, pile);
      // Guards the subscript below, which turns the position counted from 1 into an index counted
      // from 0.
      ASSERT_GE(texts.size(), static_cast<std::size_t>(item.index));
      EXPECT_EQ(texts[item.index - 1], item.text);
      int soil = -7;
      GETSOILTYPEFROMMODELNUM(item.number, pile, soil);
      EXPECT_EQ(soil, item.soil);
    }
  }
}

TEST(MaterialCodes, ListsHoldExactlyTheTabledItems) {
  for (int pile : {1, 2}) {
    for (int list = 1; list <= 4; ++list) {
      std::size_t tabled = 0;
      for (const Item& item : kItems) tabled += (item.pile == pile && item.list == list);
      EXPECT_EQ(method_list(list, pile).size(), tabled) << "pile " << pile << " list " << list;
      // Inverse on every position of the list as the dialog shows it.
      for (int i = 1; i <= static_cast<int>(method_list(list, pile).size()); ++i) {
        // Reset for each position, so an answer left over from the position before cannot pass for
        // this one.
        int number = -1, index = -1;
        GETMODELNUMFROMMENUNUM(i, number, list, pile);
        GETMENUNUMFROMMODELNUM(number, index, list, pile);
        EXPECT_EQ(index, i) << "pile " << pile << " list " << list << " item " << i;
      }
    }
  }
  // Soil types run from 1 to 4; the types just outside them have an empty list.
  EXPECT_TRUE(method_list(0, 1).empty());
  EXPECT_TRUE(method_list(5, 2).empty());
}

// Unlike the two translations, this lookup always writes its output: 99 goes in and the null type
// 1 comes out. The rows take numbers in the gaps and just past the ends of the ranges, and numbers
// of the other pile type. Pile types 0, -1 and 3 all read the bored lists, so 221 with pile 0
// gives 2 and 101 with pile -1 gives 1.
TEST(MaterialCodes, SoilTypeOfNumbersOutsideThePileTypesListsIsNull) {
  struct Case { int number, pile, soil; };
  constexpr Case cases[] = {
      {100, 1, 1}, {100, 2, 1}, {101, 2, 1}, {130, 2, 1}, {141, 2, 1}, {201, 1, 1},
      {229, 1, 1}, {247, 1, 1}, {109, 1, 1}, {120, 1, 1}, {131, 1, 1}, {140, 1, 1},
      {142, 1, 1}, {204, 2, 1}, {230, 2, 1}, {240, 2, 1}, {248, 2, 1}, {0, 1, 1},
      {-101, 1, 1}, {247, 3, 4}, {221, 0, 2}, {101, -1, 1},
  };
  for (const Case& c : cases) {
    int soil = 99;
    GETSOILTYPEFROMMODELNUM(c.number, c.pile, soil);
    EXPECT_EQ(soil, c.soil) << c.number << " pile " << c.pile;
  }
}

TEST(MaterialCodes, MenuIndexStaysWhenNoRuleApplies) {
  struct Case { int number, soil, pile, expected; };
  // Beyond the longest list, which has ten items, so it cannot be mistaken for a position that was
  // found.
  constexpr int kKept = 42;
  constexpr Case cases[] = {
      {129, 4, 1, kKept},  // listed for cohesive and granular soil only
      {130, 1, 1, kKept},
      {227, 4, 2, kKept},
      {229, 0, 3, kKept},
      {201, 3, 1, kKept},  // a bored number in a driven project
      {101, 3, 2, kKept},
      {999, 2, 1, kKept},
      {0, 1, 2, kKept},
      {101, 2, 1, 1},      // found whatever soil type is passed
      {241, 2, 2, 1},
      {226, 3, 2, 9},
      {100, 4, 1, 1},
      {227, 2, 3, 6},      // pile type 3 is bored
  };
  for (const Case& c : cases) {
    int index = kKept;
    GETMENUNUMFROMMODELNUM(c.number, index, c.soil, c.pile);
    EXPECT_EQ(index, c.expected) << c.number << " soil " << c.soil << " pile " << c.pile;
  }
}

TEST(MaterialCodes, ModelNumberStaysWhenThePositionIsOutsideItsList) {
  struct Case { int index, soil, pile, expected; };
  // No model number, so a result of 555 means that the argument was not written. Bored list 3 has
  // six items, for example, and position 7 keeps it.
  constexpr int kKept = 555;
  constexpr Case cases[] = {
      {11, 3, 1, kKept}, {0, 3, 1, kKept}, {-1, 2, 1, kKept}, {11, 2, 1, kKept},
      {7, 3, 2, kKept},  {10, 2, 2, kKept}, {8, 4, 2, kKept}, {0, 4, 2, kKept},
      {1, 0, 1, kKept},  {1, 5, 2, kKept},
      {0, 1, 1, 100},    {99, 1, 2, 100},   // the null list answers any position
      {0, 4, 1, 141},    {-3, 4, 1, 141},   // so does the driven rock list
      {7, 4, 3, 247},
  };
  for (const Case& c : cases) {
    int number = kKept;
    GETMODELNUMFROMMENUNUM(c.index, number, c.soil, c.pile);
    EXPECT_EQ(number, c.expected) << "index " << c.index << " soil " << c.soil << " pile " << c.pile;
  }
}

}  // namespace
