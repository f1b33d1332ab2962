// The file drivers' colour lookup.

#include <gtest/gtest.h>

#include <vector>

#include "graphics/colours.h"
#include "hardcopy/cgm_elements.h"

namespace {

using graphics::RgbValue;
using hardcopy::NearestColourIndex;

TEST(CgmElements, NearestColourIndexPrefersExactThenLaterOfEqualDistance) {
  const std::vector<int> black_white_grey = {RgbValue(0, 0, 0), RgbValue(255, 255, 255), RgbValue(20, 20, 20)};
  EXPECT_EQ(NearestColourIndex(RgbValue(10, 10, 10), black_white_grey), 3);
  EXPECT_EQ(NearestColourIndex(RgbValue(0, 0, 0), black_white_grey), 1);
  EXPECT_EQ(NearestColourIndex(RgbValue(250, 240, 255), black_white_grey), 2);
  const std::vector<int> black_dark = {RgbValue(0, 0, 0), RgbValue(10, 10, 10)};
  EXPECT_EQ(NearestColourIndex(RgbValue(5, 5, 5), black_dark), 2);
  // A count limits the search; one past the table reads no further than the table.
  EXPECT_EQ(NearestColourIndex(RgbValue(10, 10, 10), black_white_grey, 2), 1);
  EXPECT_EQ(NearestColourIndex(RgbValue(10, 10, 10), black_white_grey, 9), 3);
}

}  // namespace
