#include "capacity/lcpc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>

namespace {

using capacity::GETCPTPILEALPHA;
using capacity::GETCPTPILEKC;

struct AlphaCase {
  std::int32_t category;
  double ic, qc;
  double alpha, limit;
};

void PrintTo(const AlphaCase& c, std::ostream* os) {
  *os << "category " << c.category << ", Ic " << c.ic << ", qc " << c.qc;
}

class LcpcAlpha : public testing::TestWithParam<AlphaCase> {};

TEST_P(LcpcAlpha, LooksUpCoefficientAndLimit) {
  const AlphaCase& c = GetParam();
  double alpha = -1.0, limit = -1.0;
  GETCPTPILEALPHA(c.category, c.ic, c.qc, alpha, limit);
  EXPECT_EQ(alpha, c.alpha);
  EXPECT_EQ(limit, c.limit);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LcpcAlpha,
    testing::Values(
        // Sand, 5 < qc <= 12, category 8.
        AlphaCase{8, 2.0, 8.0, 200, 35},
        // Soft clay: 30 and 15 whatever the category, also outside the table.
        AlphaCase{1, 3.0, 0.5, 30, 15}, AlphaCase{14, 3.0, 0.5, 30, 15},
        AlphaCase{0, 3.0, 0.5, 30, 15}, AlphaCase{99, 3.0, 1.0, 30, 15},
        // Dense sand, category outside the table.
        AlphaCase{0, 2.0, 20.0, 200, 120}, AlphaCase{19, 2.0, 20.0, 200, 120},
        // Boundaries belong to the lower band: qc = 5 in sand, Ic = 2.6 is clay, qc = 12.
        AlphaCase{8, 2.0, 5.0, 150, 35}, AlphaCase{8, 2.0, 5.0000001, 200, 35},
        AlphaCase{9, 2.6, 3.0, 80, 35}, AlphaCase{9, 2.5999, 3.0, 150, 35},
        AlphaCase{15, 1.0, 12.0, 100, 120}, AlphaCase{15, 1.0, 12.5, 150, 150},
        // Clay rows hold 17 categories: 18 takes their outside value.
        AlphaCase{17, 3.0, 3.0, 40, 35}, AlphaCase{18, 3.0, 3.0, 80, 35},
        AlphaCase{18, 3.0, 6.0, 120, 35}, AlphaCase{14, 3.0, 6.0, 120, 35},
        AlphaCase{7, 3.0, 6.0, 60, 35},
        // Sand rows hold 18.
        AlphaCase{18, 2.0, 3.0, 60, 35}, AlphaCase{13, 2.0, 3.0, 120, 35},
        AlphaCase{13, 2.0, 8.0, 200, 80}, AlphaCase{16, 2.0, 8.0, 100, 120},
        AlphaCase{13, 2.0, 20.0, 200, 120}, AlphaCase{18, 2.0, 20.0, 150, 150},
        AlphaCase{9, 2.0, 20.0, 300, 80}, AlphaCase{1, 2.0, 20.0, 150, 120}));

struct KcCase {
  std::int32_t group;
  double ic, qc;
  double kc;
};

void PrintTo(const KcCase& c, std::ostream* os) {
  *os << "group " << c.group << ", Ic " << c.ic << ", qc " << c.qc;
}

class LcpcKc : public testing::TestWithParam<KcCase> {};

TEST_P(LcpcKc, LooksUpBearingFactor) {
  const KcCase& c = GetParam();
  double kc = -1.0;
  GETCPTPILEKC(c.group, c.ic, c.qc, kc);
  EXPECT_EQ(kc, c.kc);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LcpcKc,
    testing::Values(KcCase{3, 2.0, 15.0, 0.30}, KcCase{8, 2.0, 15.0, 0.40},
                    // Groups 1..7 are bored, every other value driven.
                    KcCase{1, 3.0, 1.0, 0.40}, KcCase{7, 3.0, 1.0, 0.40},
                    KcCase{0, 3.0, 1.0, 0.50}, KcCase{-3, 3.0, 1.0, 0.50},
                    KcCase{1, 3.0, 5.0, 0.35}, KcCase{8, 3.0, 5.0, 0.45},
                    KcCase{1, 3.0, 5.5, 0.45}, KcCase{8, 3.0, 5.5, 0.55},
                    KcCase{1, 2.6, 12.5, 0.45}, KcCase{1, 2.0, 12.0, 0.40},
                    KcCase{9, 2.0, 12.0, 0.50}, KcCase{9, 2.0, -1.0, 0.50}));

TEST(LcpcNotANumber, ReadsTheSandRowsAtTheBandOfQc0) {
  // An Ic that is not a number fails its comparison and reads the sand rows; a qc that is not a
  // number bears what a reading of 0 bears, the lowest band, never the highest.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  double alpha = -1.0, limit = -1.0, kc = -1.0;
  GETCPTPILEALPHA(1, nan, nan, alpha, limit);
  EXPECT_EQ(alpha, 60);
  EXPECT_EQ(limit, 35);
  GETCPTPILEKC(1, nan, nan, kc);
  EXPECT_EQ(kc, 0.40);
}

}  // namespace
