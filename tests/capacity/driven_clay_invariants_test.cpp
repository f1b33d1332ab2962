// Driven clay 101..108 over a sweep of valid inputs: the limits, what the shaft does not depend
// on, friction fatigue with the toe position, and English texts giving the same numbers.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "capacity/cases_driven_clay.h"
#include "method_case_support.h"

namespace capacity {
namespace {

using namespace clay_test;

// Builds a grid of shaft and base inputs and runs it through each clay model, checking relations
// between results rather than fixed numbers. shaft_sweep turns the sections below into argument
// sets; the shaft tests add the height above the toe from kClayHeights, while the base test loops
// over the same sections itself. Each run in SI text units is the reference that the tension and
// English runs must equal exactly. The checks inside the sweeps are ASSERTs, so the first broken
// combination ends its test instead of flooding the log with thousands of failures.
struct ClaySweepSection {
  std::int32_t type, end_code, closed;
  double d, d2, equiv_radius;
};

const ClaySweepSection kSections[] = {
    {1, 1, 1, 0.6, 0.0, 0.3},
    {5, 1, 1, 0.8, 0.7, 0.19364916731037085},
    {5, 2, 0, 0.8, 0.7, 0.19364916731037085},
    {4, 1, 1, 0.3, 0.3, 0.16925687506432688},
};

// The shaft inputs of the sweep for one model, every height above the toe in increasing order.
std::vector<ShaftPointArgs> shaft_sweep(std::int32_t model) {
  // 4 sections x 6 p2 x 5 sigma_v x 3 fs_max x 2 extra = 720 inputs per model. The height above
  // the toe is not set here; the caller has to fill it in before running an input.
  std::vector<ShaftPointArgs> all;
  for (const ClaySweepSection& s : kSections)
    for (double p2 : {0.0, 5.0, 30.0, 80.0, 200.0, 2000.0})
      for (double sigma_v : {0.0, 0.3, 20.0, 150.0, 600.0})
        for (double fs_max : {10.0, 100.0, 1.0e5})
          for (double extra : {0.0, 1.0}) {
            ShaftPointArgs in = shaft_args(model, p2, sigma_v, fs_max);
            in.SECTIONTYPE = s.type;
            in.PIPEENDCODE = s.end_code;
            in.CLOSEDFLAG = s.closed;
            in.SECTIONDIAMETER = s.d;
            in.EQUIVRADIUS = s.equiv_radius;
            // A reference into in, so the writes below land in the copy that is pushed.
            MaterialParams& p = in.MATERIALPARAMS;
            switch (model) {
              case 104:
                // extra is 0 or 1 and picks the low or high end of a model's own parameters: here
                // 1 or 4, and 1 or 3 on the next line.
                p[3] = 1.0 + 3.0 * extra;  // YSR
                p[4] = 1.0 + 2.0 * extra;  // St
                p[5] = 25.0;
                break;
              case 105:
                p[3] = 5.0 + 25.0 * extra;  // Ip, below 10 % as well
                break;
              case 106:
                p[5] = 20.0 + 8.0 * extra;
                break;
              case 107:
                p[3] = 0.4 + 0.5 * extra;
                break;
              case 108:
                // 108 reads its resistance from P3, so the p2 sweep is routed there; 2000 against
                // an fs_max of 10 then shows that no limit is applied.
                p[3] = p2;
                break;
              default:
                // 101 to 103 have no further parameter to vary, so both values of extra give them
                // the same input.
                break;
            }
            all.push_back(in);
          }
  return all;
}

// Must stay in increasing order, because the friction fatigue test compares each height with the
// one before it. 0.3 and 2.4 are R and 8 R of the 0.6 m circular section.
const double kClayHeights[] = {0.0, 0.1, 0.3, 1.0, 2.4, 5.0, 20.0, 60.0};

TEST(DrivenClayInvariants, ShaftLimitsLoadTypeAndUnitsOfTheText) {
  for (std::int32_t model = 101; model <= 108; ++model) {
    for (ShaftPointArgs in : shaft_sweep(model)) {
      for (double h : kClayHeights) {
        in.HEIGHTABOVETOE = h;
        in.COMPRESSIONFLAG = 1;
        in.TEXTUNITSYSTEM = kTextSi;
        const ShaftRun si = run(shaft_case(model), in);
        // The sweep contains p2 = 0 and sigma_v = 0, where a ratio of the two could turn into
        // infinity or NaN.
        ASSERT_TRUE(std::isfinite(si.fs)) << model;
        if (model == 108) {
          ASSERT_EQ(si.fs, in.MATERIALPARAMS[3]);
        } else {
          ASSERT_LE(si.fs, in.FSMAX) << model;
        }
        in.COMPRESSIONFLAG = 0;
        ASSERT_EQ(run(shaft_case(model), in).fs, si.fs) << model << ": tension";
        // The compression flag is still 0 here, so the English run differs from the reference in
        // both load type and units, and must still match to the last bit.
        in.TEXTUNITSYSTEM = kTextEnglish;
        const ShaftRun english = run(shaft_case(model), in);
        ASSERT_EQ(english.fs, si.fs) << model << ": English";
        // Shows that the unit switch reached the text; without it the equality above could pass on
        // two identical runs.
        ASSERT_NE(english.text, si.text) << model;
      }
    }
  }
}

// Raising the height above the toe for a fixed node is the same as driving the toe deeper past it.
// Equal neighbours are allowed, since heights within the floor, or values cut to fs-max, give the
// same fs.
TEST(DrivenClayInvariants, FrictionFatigueNeverRaisesFsAsTheToeGoesDeeper) {
  for (std::int32_t model : {104, 106}) {
    for (ShaftPointArgs in : shaft_sweep(model)) {
      double previous = 0.0;
      // Height 0 has no predecessor, so it only supplies the first value to compare with.
      bool first = true;
      for (double h : kClayHeights) {
        in.HEIGHTABOVETOE = h;
        const double fs = run(shaft_case(model), in).fs;
        if (!first) {
          ASSERT_LE(fs, previous) << model << " h " << h;
        }
        previous = fs;
        first = false;
      }
    }
  }
}

TEST(DrivenClayInvariants, NodesAtAndNearTheToeTakeTheFloorRatioNotZero) {
  struct Case {
    std::int32_t model;
    double floor_height;  // the largest height that still takes the floor: 8 R or R*
  };
  // Circular section, R = R* = 0.3 m.
  for (const Case& c : {Case{104, 8 * 0.3}, Case{106, 0.3}}) {
    // The limit of 1.0e5 is kept far away: if it cut both values, the decrease at twice the floor
    // height could not show.
    ShaftPointArgs in = shaft_args(c.model, 1000.0, 100.0, 1.0e5);
    in.MATERIALPARAMS[3] = 2.0;
    in.MATERIALPARAMS[4] = 1.0;
    in.MATERIALPARAMS[5] = 25.0;
    in.HEIGHTABOVETOE = 0.0;
    const double at_toe = run(shaft_case(c.model), in).fs;
    EXPECT_GT(at_toe, 0.0) << c.model;
    in.HEIGHTABOVETOE = c.floor_height;
    EXPECT_NEAR(run(shaft_case(c.model), in).fs, at_toe, 1e-9 * at_toe) << c.model;
    // 4.8 m for 104 and 0.6 m for 106, past the floor, so fatigue has to lower fs.
    in.HEIGHTABOVETOE = 2.0 * c.floor_height;
    EXPECT_LT(run(shaft_case(c.model), in).fs, at_toe) << c.model;
  }
}

TEST(DrivenClayInvariants, BaseLimitsAndUnitsOfTheText) {
  for (std::int32_t model = 101; model <= 108; ++model) {
    for (const ClaySweepSection& s : kSections)
      for (std::int32_t loading : {1, 2})
        for (double p2 : {0.0, 30.0, 900.0, 20000.0})
          for (double fb_max : {100.0, 5000.0, 1.0e6}) {
            BasePointArgs in = base_args(model, p2, fb_max);
            in.SECTIONTYPE = s.type;
            in.PIPEENDCODE = s.end_code;
            in.SECTIONDIAMETER = s.d;
            in.SECTIONDIM2 = s.d2;
            in.ENDBEARINGLOADING = loading;
            // 108 takes its end bearing from P4, so p2 is passed there; the other models get 9,
            // which 107 multiplies by Su: 9 x 900 = 8100, cut to 5000 by the middle fb_max.
            in.MATERIALPARAMS[4] = model == 108 ? p2 : 9.0;
            const BaseRun si = run(base_case(model), in);
            ASSERT_LE(si.out.UNITBASERES, fb_max) << model;
            ASSERT_LE(si.out.UNITBASERESANNULUS, fb_max) << model;
            ASSERT_GE(si.out.UNITBASERES, 0.0) << model;
            // One value over gross and annulus area, except the cone base: 0 over the annulus
            // unless the pipe is open, and then the annulus takes the larger multiple of qc.
            if (model != 104 && model != 106) {
              ASSERT_EQ(si.out.UNITBASERESANNULUS, si.out.UNITBASERES) << model;
            } else if (s.type == 5 && s.end_code == 2) {
              // Not strictly greater, because both values may be cut to the same fb_max, and both
              // are 0 when p2 is 0.
              ASSERT_GE(si.out.UNITBASERESANNULUS, si.out.UNITBASERES) << model;
              if (p2 > 0.0) {
                ASSERT_GT(si.out.UNITBASERESANNULUS, 0.0) << model;
              }
            } else {
              ASSERT_EQ(si.out.UNITBASERESANNULUS, 0.0) << model << " type " << s.type;
            }
            in.TEXTUNITSYSTEM = kTextEnglish;
            const BaseRun english = run(base_case(model), in);
            ASSERT_EQ(english.out.UNITBASERES, si.out.UNITBASERES) << model;
            ASSERT_EQ(english.out.UNITBASERESANNULUS, si.out.UNITBASERESANNULUS) << model;
            ASSERT_NE(english.text, si.text) << model;
          }
  }
}

}  // namespace
}  // namespace capacity
