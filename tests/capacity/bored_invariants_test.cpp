// Properties every bored-pile case keeps over a sweep of valid inputs.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "capacity/cases_bored.h"
#include "method_case_support.h"

namespace capacity {
namespace {

using namespace bored_test;

// Runs the bored-pile models over grids of inputs and checks properties instead of single expected
// values: limits hold, factors and resistances move in one direction, and text units leave the
// numbers alone. sweep returns the parameter sets for a model, and the nested loops combine them
// with depths and limits before calling run_shaft and run_base. entered_shaft separates the models
// whose shaft is P3 itself, which no limit cuts, from the computed ones. The last two tests leave
// the grid, one for exact English texts of entered resistances and one for NaN, infinite and
// negative inputs.
struct Params {
  double p2, p3, p4, p5;
};

// Valid parameters of each model: P2..P5 over small ranges of what the material dialogs accept.
std::vector<Params> sweep(std::int32_t model) {
  // P5 starts with one value because only the rock branch replaces it. An empty list would make
  // the product below empty, and the tests over that model would pass without checking anything.
  std::vector<double> p2s, p3s, p4s, p5s{0.0};
  if (model == 201 || model == 202) {
    // 151.95 and 303.9 are 1.5 and 3 times 101.3, the two bends of the 201 alpha.
    p2s = {0.0, 20.0, 151.95, 250.0, 303.9, 400.0};  // su
    p3s = {0.3, 0.55, 1.0};                          // 202 alpha
    p4s = {6.0, 9.0};                                // 202 Nc
  } else if (model >= 221 && model <= 225) {
    p2s = {25.0, 30.0, 33.0, 38.0, 41.0, 45.0};  // phi'
    p3s = {0.25, 0.5, 1.0};                      // K0 or beta
    p4s = {0.7, 1.0};                            // K/K0
  } else if (model >= 241 && model <= 246) {
    // 244 comes through here as well, but it reads P3 and P4 as entered shaft and base
    // resistances, not as Alpha and Beta.
    p2s = {0.0, 100.0, 1000.0, 10000.0, 50000.0};  // UCS
    p3s = {0.2, 0.45, 1.0};                        // Alpha
    p4s = {0.0, 0.5, 1.0};                         // Beta
    p5s = {1.0, 2.5};                              // Ncr
  } else {  // entered resistances
    // Reached by 203, 226 and 247. P2 varies to show that it has no effect on them, and the
    // largest P3 and P4 lie above every limit used below.
    p2s = {0.0, 10000.0};
    p3s = {0.0, 80.0, 5000.0};
    p4s = {0.0, 1500.0, 2.0e6};
  }
  // Full product of the four lists, so a rock model gets 5 x 3 x 3 x 2 = 90 sets and a clay model
  // with computed resistance 6 x 3 x 2 x 1 = 36.
  std::vector<Params> all;
  for (double p2 : p2s)
    for (double p3 : p3s)
      for (double p4 : p4s)
        for (double p5 : p5s) all.push_back({p2, p3, p4, p5});
  return all;
}

// The loops below cover exactly these numbers. A new model has to be added here, and to a branch
// of sweep if the entered-resistance values do not suit it.
constexpr std::int32_t kBoredModels[] = {201, 202, 203, 221, 222, 223, 224, 225, 226,
                                    241, 242, 243, 244, 245, 246, 247};

// This holds for the shaft only: the bases of these four models are still cut by fb-max.
bool entered_shaft(std::int32_t model) { return model == 203 || model == 226 || model == 244 || model == 247; }

constexpr double kDepths[] = {0.0, 0.5, 3.0, 10.0, 25.0, 31.7, 37.5, 40.0, 60.0};
// The low limit cuts many computed values and the high one lets them through: 201 with su = 400
// gives 0.4 x 400 = 160 kPa, above 50 and below 3000.
constexpr double kFsMax[] = {50.0, 3000.0};
constexpr double kFbMax[] = {1000.0, 900000.0};

TEST(BoredInvariants, LimitsAndTheTwoBaseResistances) {
  for (std::int32_t model : kBoredModels) {
    for (const Params& p : sweep(model)) {
      for (double z : kDepths) {
        for (double fs_max : kFsMax) {
          // The added 5 keeps the stress above zero at depth 0.
          ShaftPointArgs s = shaft_args(model, z, 10.0 * z + 5.0, fs_max, p.p2, p.p3, p.p4, p.p5);
          const ShaftRun r = run_shaft(s);
          // Exact equality, since an entered value must pass through without arithmetic. P3 = 5000
          // exceeds both limits and still has to come back unchanged.
          if (entered_shaft(model))
            ASSERT_EQ(r.fs, p.p3) << model << " z " << z;
          else
            ASSERT_LE(r.fs, fs_max) << model << " z " << z << " p2 " << p.p2;
          // A NaN fails this comparison too, so valid input must give a real number.
          ASSERT_GE(r.fs, 0.0) << model << " z " << z << " p2 " << p.p2;
          if (model == 221) {
            // 221 has a ceiling of its own at 200 kPa. Raising fs-max out of reach shows that the
            // ceiling does not depend on the layer's limit.
            s.FSMAX = 1.0e9;
            ASSERT_LE(run_shaft(s).fs, 200.0) << z;
          }
        }
        for (double fb_max : kFbMax) {
          const BaseRun b = run_base(base_args(model, z, fb_max, p.p2, p.p3, p.p4, p.p5));
          ASSERT_LE(b.out.UNITBASERES, fb_max) << model << " z " << z;
          ASSERT_EQ(b.out.UNITBASERES, b.out.UNITBASERESANNULUS) << model;
          // Multiplying by 0.5 or 0.25 is exact in binary floating point, so no tolerance is
          // needed: fb = 1000 gives 500 and 250.
          ASSERT_EQ(b.out.PLUGGEDBASEFORCE, 0.5 * b.out.UNITBASERES) << model;
          ASSERT_EQ(b.out.ANNULUSBASEFORCE, 0.25 * b.out.UNITBASERES) << model;
        }
      }
    }
  }
}

// Neither the load direction nor the units of the texts change a number; nor does the section.
TEST(BoredInvariants, LoadDirectionUnitsAndSectionChangeNoNumber) {
  for (std::int32_t model : kBoredModels) {
    for (const Params& p : sweep(model)) {
      for (double z : {0.0, 10.0, 40.0}) {
        const ShaftPointArgs si = shaft_args(model, z, 10.0 * z + 5.0, 3000.0, p.p2, p.p3, p.p4, p.p5);
        const double fs = run_shaft(si).fs;
        ShaftPointArgs other = si;
        // Six fields change at once in a copy, leaving the soil inputs equal. A failure therefore
        // says that one of them matters, not which.
        other.COMPRESSIONFLAG = 0;
        other.TEXTUNITSYSTEM = kTextEnglish;
        other.SECTIONTYPE = 5;
        other.CLOSEDFLAG = 0;
        other.PIPEENDCODE = 2;
        other.HEIGHTABOVETOE = 7.0;
        ASSERT_EQ(run_shaft(other).fs, fs) << model << " z " << z;

        const BasePointArgs base = base_args(model, z, 900000.0, p.p2, p.p3, p.p4, p.p5);
        BasePointArgs english = base;
        english.TEXTUNITSYSTEM = kTextEnglish;
        english.SECTIONTYPE = 5;
        english.PIPEENDCODE = 2;
        const BaseRun a = run_base(base), b = run_base(english);
        ASSERT_EQ(a.out.UNITBASERES, b.out.UNITBASERES) << model << " z " << z;
        // An open pipe gets the same fb over its annulus as over its plugged toe.
        ASSERT_EQ(b.out.UNITBASERESANNULUS, b.out.UNITBASERES) << model << " z " << z;
        // Guards the test itself: were the unit switch ignored, the equal numbers above would
        // prove nothing.
        ASSERT_NE(a.text, b.text) << model;
      }
    }
  }
}

TEST(BoredInvariants, ShaftFactorsNeverGrowWithDepthAndStayAtLeastZero) {
  double last[3] = {1e9, 1e9, 1e9};
  for (int step = 0; step <= 1000; ++step) {
    const double z = 0.1 * step;  // to 100 m
    // The order matters, because the messages name the model as 221 + m.
    const double beta[3] = {fhwa_sand_beta(z), rollins_gravelly_sand_beta(z), rollins_gravel_beta(z)};
    for (int m = 0; m < 3; ++m) {
      ASSERT_LE(beta[m], last[m]) << 221 + m << " z " << z;
      ASSERT_GE(beta[m], 0.0) << 221 + m << " z " << z;
      last[m] = beta[m];
    }
  }
}

TEST(BoredInvariants, FhwaClayFactors) {
  // alpha never grows with su (within rounding where the slope meets the flat parts).
  double last = 1.0;
  // Runs su to 600 kPa, x = 5.9, well past the second bend.
  for (int step = 0; step <= 6000; ++step) {
    const double alpha = fhwa_clay_alpha(0.1 * step);
    ASSERT_LE(alpha, last + 1e-15) << 0.1 * step;
    last = alpha;
  }
  // Nc never falls with depth and never exceeds 9.
  for (double d : {0.3, 1.0, 2.5}) {
    double previous = 0.0;
    // 60 m is deep enough to pass the cut for each diameter: Nc reaches 9 at 2.5 d, so at 0.75 m
    // for the smallest and 6.25 m for the largest.
    for (int step = 0; step <= 600; ++step) {
      const double nc = fhwa_clay_nc(0.1 * step, d);
      ASSERT_GE(nc, previous) << d << " " << 0.1 * step;
      ASSERT_LE(nc, 9.0);
      previous = nc;
    }
  }
}

TEST(BoredInvariants, BasesNeverFallAsTheStrengthGrows) {
  // 226 is left out because its base is entered and does not follow phi.
  for (std::int32_t model = 221; model <= 225; ++model) {
    double previous = 0.0;
    for (int step = 0; step <= 600; ++step) {
      const double fb = run_base(base_args(model, 5.0, 900000.0, 0.1 * step)).out.UNITBASERES;
      ASSERT_GE(fb, previous) << model << " phi " << 0.1 * step;
      previous = fb;
    }
  }
  // Rock: fsc and fbc never fall as UCS grows, for any Beta >= 0.
  for (std::int32_t model : {241, 242, 243, 245, 246}) {
    for (double beta : {0.0, 0.3, 0.5, 1.0, 1.5}) {
      double previous_fs = 0.0, previous_fb = 0.0;
      for (int step = 0; step <= 400; ++step) {
        const double ucs = 250.0 * step;  // to 100 MPa
        // The limit of 1.0e12 keeps the cut out of the way, as a clamped curve is flat and would
        // hide a fall. With Beta 1.5, 241 reaches 450 x 100^1.5 = 450000 kPa at 100 MPa.
        const double fs = run_shaft(shaft_args(model, 5.0, 50.0, 1.0e12, ucs, 0.45, beta)).fs;
        const double fb = run_base(base_args(model, 5.0, 1.0e12, ucs, 0.45, beta, 2.5)).out.UNITBASERES;
        ASSERT_GE(fs, previous_fs) << model << " beta " << beta << " ucs " << ucs;
        ASSERT_GE(fb, previous_fb) << model << " beta " << beta << " ucs " << ucs;
        previous_fs = fs;
        previous_fb = fb;
      }
    }
  }
}


// The entered resistances are stresses like any other: English texts show them in lbf/ft^2.
TEST(BoredInvariants, EnteredResistancesInEnglishTexts) {
  constexpr double psf = 0.04788025903135139;  // kPa
  // 10 ft; UCS 200000, fs 2000, fb 60000 and fb-max 50000 lbf/ft^2.
  const std::string head = "\r\r\n \r\r\nCalculation Depth (ft) = 10.0000\r\n";
  const std::string fs_line = "Ultimate Shaft Resistance, fs (lbf/ft^2) = 2000.0000\r ";
  const std::string fbc_line = "Calculated End Bearing Resistance, fbc (lbf/ft^2) = 60000.0000\r\n";
  const std::string fb_line = "Ultimate End Bearing Resistance, fb (lbf/ft^2) = min(fbc,fb-max) = 50000.0000\r ";
  // The models differ in the lines they print: 244 adds the UCS to its shaft and fb-max to its
  // base, and 247 leaves out fbc.
  struct Case {
    std::int32_t model;
    std::string shaft, base;
  };
  const Case cases[] = {
      {203, "User-defined Clay for Bored Pile - Ultimate Shaft Resistance Calculation" + head + fs_line,
       "User-defined Clay - Ultimate End Bearing Resistance (Bored Pile)" + head + fbc_line + fb_line},
      {226, "User-defined Sand for Bored Pile - Ultimate Shaft Resistance Calculation" + head + fs_line,
       "User-defined Sand - Ultimate End Bearing Resistance (Bored Pile)" + head + fbc_line + fb_line},
      {244,
       "Pells Rock for Bored Pile - Ultimate Shaft Resistance Calculation" + head +
           "UCS (lbf/ft^2) = 200000.0000\r\n" + fs_line,
       "Pells et al 1998 - Ultimate End Bearing Resistance (Bored Pile)" + head + fbc_line +
           "Maximum Ultimate End Bearing Resistance, fb-max (lbf/ft^2) = 50000.0000\r\n" + fb_line},
      {247, "User-defined Rock for Bored Pile - Ultimate Shaft Resistance Calculation" + head + fs_line,
       "Weathered Rock - User Rock - Ultimate End Bearing Resistance (Bored Pile)" + head + fb_line},
  };
  for (const Case& c : cases) {
    // Only 244 prints P2, so the others get 0.
    const double p2 = c.model == 244 ? 200000.0 * psf : 0.0;
    // fs-max is 1000 lbf/ft^2, half the entered 2000, yet the text must show 2000. The base below
    // is the opposite case: 60000 is cut to 50000.
    ShaftPointArgs s = shaft_args(c.model, 3.048, 50.0, 1000.0 * psf, p2, 2000.0 * psf);
    s.TEXTUNITSYSTEM = kTextEnglish;
    EXPECT_EQ(run_shaft(s).text, padded(c.shaft)) << c.model;
    BasePointArgs b = base_args(c.model, 3.048, 50000.0 * psf, p2, 2000.0 * psf, 60000.0 * psf);
    b.TEXTUNITSYSTEM = kTextEnglish;
    EXPECT_EQ(run_base(b).text, padded(c.base)) << c.model;
  }
}

// Values no dialog accepts, from a project file: nothing crashes, and a computed value never
// passes its limit (a value that is not a number gives the limit).
TEST(BoredInvariants, NonFiniteInputsKeepTheLimits) {
  const double values[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(), -1.0, 0.0};
  for (std::int32_t model : kBoredModels) {
    for (int slot = 0; slot <= 5; ++slot) {  // 0 the depth, 1 the stress, 2..5 P2..P5
      for (double v : values) {
        // Fresh, valid records for every combination, so exactly one slot is disturbed at a time.
        // MATERIALPARAMS is indexed by the P number, which lets slot serve as its index.
        ShaftPointArgs s = shaft_args(model, 10.0, 100.0, 3000.0, 1000.0, 0.5, 0.5, 2.5);
        BasePointArgs b = base_args(model, 10.0, 900000.0, 1000.0, 0.5, 0.5, 2.5);
        if (slot == 0) s.CALCDEPTH = b.CALCDEPTH = v;
        if (slot == 1) s.EFFSTRESS = b.EFFSTRESS = v;
        if (slot >= 2) s.MATERIALPARAMS[slot] = b.MATERIALPARAMS[slot] = v;
        const ShaftRun r = run_shaft(s);
        // An entered shaft returns P3 as it is, so an infinite P3 would rightly exceed 3000.
        if (!entered_shaft(model)) {
          EXPECT_FALSE(r.fs > 3000.0) << model << " slot " << slot << " " << v;
        }
        const BaseRun f = run_base(b);
        EXPECT_FALSE(f.out.UNITBASERES > 900000.0) << model << " slot " << slot << " " << v;
        // The length must hold even when a printed number is not finite, since the text is a
        // fixed-size field.
        EXPECT_EQ(r.text.size(), kCalcTextLength);
        EXPECT_EQ(f.text.size(), kCalcTextLength);
      }
    }
  }
}

}  // namespace
}  // namespace capacity
