#include "settlement/curve_models.h"

#include <gtest/gtest.h>

namespace settlement {
namespace {

TEST(CurveModels, ZeroDisplacementCarriesNothing) {
  TzModelArgs tz;
  tz.diameter = 1.0;
  tz.tmax = 50.0;
  QzModelArgs qz;
  qz.diameter = 1.0;
  qz.qmax = 500.0;
  for (std::int32_t index = 1; index <= 8; ++index) {
    tz.model_index = index;
    qz.model_index = index;
    EXPECT_EQ(TZCALCULATION(tz, 0.0), 0.0) << index;
    EXPECT_EQ(QZCALCULATION(qz, 0.0), 0.0) << index;
  }
}

}  // namespace
}  // namespace settlement
