// Properties every driven-pile sand case keeps over a sweep of valid inputs: the limits, the
// independence of what a method does not read, tension against compression, the fall-off
// towards the head, the floors at and below the toe, the annulus values and the unit systems.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "method_case_support.h"

namespace capacity {
namespace {

using method_test::base;
using method_test::params;
using method_test::shaft;

// Carries what both argument builders need: shaft_in reads R and Ar, base_in reads d2 and the two
// areas. The values are stored rather than derived here, so a new row must have them consistent
// with its dimensions.
struct SandSweepSection {
  const char* name;
  std::int32_t type;
  double d1, d2, R, Ar, gross, net;
  std::int32_t end;
};

// One section of each type as the node preparation delivers them (R*, Ar, areas).
const std::vector<SandSweepSection>& sections() {
  // Built once and returned by reference, so the sweeps can hold references to its rows. The
  // closed and open 0.9 m pipes differ only in the end code, which isolates its effect. The
  // user-defined row gives 1.5708 = pi x 0.5 as its second dimension and the area of a 0.5 m
  // circle.
  static const std::vector<SandSweepSection> all = {
      {"circular", 1, 0.6, 0, 0.3, 1, 0.28274333882308139, 0.28274333882308139, 1},
      {"rectangular", 2, 0.5, 0.4, 0.25231325220201604, 1, 0.2, 0.2, 1},
      {"octagonal", 3, 0.6, 0, 0.3, 1, 0.29823376490862, 0.29823376490862, 1},
      {"H", 4, 0.3, 0.3, 0.16925687506432688, 1, 0.0441, 0.0112, 1},
      {"closed pipe", 5, 0.9, 0.85, 0.1479019945774905, 0.10802469135802473, 0.6361725123519332,
       0.06872233929727665, 1},
      {"open pipe", 5, 0.9, 0.85, 0.1479019945774905, 0.10802469135802473, 0.6361725123519332,
       0.06872233929727665, 2},
      {"wide open pipe", 5, 2.0, 1.9, 0.31224989991991997, 0.09750000000000003, 3.141592653589793,
       0.3063052837250049, 2},
      {"user-defined", 6, 0.5, 1.5707963267948966, 0.25, 1, 0.19634954084936207, 0.19634954084936207, 1},
  };
  return all;
}

// Material parameters of each model over a small sweep: angle or qc, coefficient, Nq and limits.
std::vector<MaterialParams> materials(std::int32_t model) {
  // Yields 6 sets for models 121 and 122 (three angles, two sets of limits), 3 for 123 and 12 for
  // 124 to 126 (three angles, four qc). Parameters are read back from index 1, so params({20, qc,
  // ...}) has qc at MATERIALPARAMS[2].
  std::vector<MaterialParams> out;
  for (double a : {20.0, 32.0, 40.0}) {
    for (double qc : {0.0, 2000.0, 15000.0, 40000.0}) {
      switch (model) {
        case 121:
          // The fifth and sixth parameters are the material's own limits for shaft and base. 67
          // lies between the two fs-max values of the sweep and the 2000 of the next set lies
          // below the larger fb-max, so either kind of limit gets to govern.
          out.push_back(params({20, a, 0.8, 40, 67, 9600}));
          out.push_back(params({20, a, 1.0, 50, 200, 2000}));
          break;
        case 122:
          out.push_back(params({20, a, 0.37, 40, 67, 9600}));
          out.push_back(params({20, a, 0.6, 50, 200, 2000}));
          break;
        case 123:
          out.push_back(params({20, a, 0, 40}));
          break;
        default:  // 124..126: qc and the interface angle
          out.push_back(params({20, qc, a - 5.0}));
          break;
      }
      // The first three models take no qc, so one pass of the inner loop is enough; without this
      // exit each of their sets would be listed four times. The breaks above leave only the
      // switch, not the loop.
      if (model <= 123) break;
    }
  }
  return out;
}

const std::int32_t kSandModels[] = {121, 122, 123, 124, 125, 126};
// Zero and 1e-6 kPa are in the sweep because the ICP modulus fit divides by the root of the
// stress, which is where a result could stop being finite.
const double kStresses[] = {0.0, 1e-6, 2.0, 50.0, 300.0};
// For the 0.6 m circular section these heights give h/R = 0, 1, 2, 4, 8, 20 and 66.7. They meet
// Fugro's floor at 4 and ICP's at 8 exactly, and 1.2 m is also UWA's h/D = 2.
const double kSandHeights[] = {0.0, 0.3, 0.6, 1.2, 2.4, 6.0, 20.0};  // increasing
// The order matters: the thinned sweep further down picks the higher limit by its index 1.
const double kShaftLimits[] = {40.0, 3000.0};
const double kBaseLimits[] = {2000.0, 900000.0};

ShaftPointArgs shaft_in(std::int32_t model, const SandSweepSection& s, const MaterialParams& p, double sigma_v, double h,
                        double fs_max, std::int32_t compression) {
  ShaftPointArgs in;
  in.MODELNUMBER = model;
  in.CALCDEPTH = 7.0;
  in.SECTIONDIAMETER = s.d1;
  in.SECTIONTYPE = s.type;
  in.HEIGHTABOVETOE = h;
  in.EQUIVRADIUS = s.R;
  in.AREARATIO = s.Ar;
  in.EFFSTRESS = sigma_v;
  // Kept different from the effective stress at each swept value (0 gives 10, 50 gives 40, 300
  // gives 190), so a method that read the wrong one of the two stresses would give another result.
  in.CRITDEPTHSTRESS = 0.6 * sigma_v + 10.0;
  in.MATERIALPARAMS = p;
  in.FSMAX = fs_max;
  in.PIPEENDCODE = s.end;
  // Only an open pipe counts as open here; the other section types get 1 whatever their end code,
  // which keeps flag and code consistent for the sweep.
  in.CLOSEDFLAG = (s.type == 5 && s.end == 2) ? 0 : 1;
  in.COMPRESSIONFLAG = compression;
  in.ROUGHNESSRCLA = 1e-5;
  return in;
}

// The counterpart of shaft_in for the toe, with the same depth and the same rule for the
// critical-depth stress. The end bearing loading is not set and keeps its default.
BasePointArgs base_in(std::int32_t model, const SandSweepSection& s, const MaterialParams& p, double sigma_v,
                      double fb_max) {
  BasePointArgs in;
  in.MODELNUMBER = model;
  in.CALCDEPTH = 7.0;
  in.SECTIONDIAMETER = s.d1;
  in.SECTIONDIM2 = s.d2;
  in.SECTIONTYPE = s.type;
  in.GROSSAREA = s.gross;
  in.NETAREA = s.net;
  in.EFFSTRESS = sigma_v;
  in.CRITDEPTHSTRESS = 0.6 * sigma_v + 10.0;
  in.MATERIALPARAMS = p;
  in.FBMAX = fb_max;
  in.PIPEENDCODE = s.end;
  return in;
}

// Runs f over every shaft input of the sweep for one model.
template <typename F>
void for_each_shaft(std::int32_t model, F f) {
  // The full product is 8 sections x 5 stresses x 7 heights x 2 limits x 2 loadings = 1120 inputs
  // for each material set, so 13440 for a qc model. An ASSERT inside f leaves only that call of f,
  // so the sweep goes on and may report many failures for one cause.
  for (const SandSweepSection& s : sections())
    for (const MaterialParams& p : materials(model))
      for (double sv : kStresses)
        for (double h : kSandHeights)
          for (double lim : kShaftLimits)
            for (std::int32_t comp : {0, 1}) f(shaft_in(model, s, p, sv, h, lim, comp), s);
}

// Base inputs have no height or loading direction to vary, which leaves 80 for each material set:
// 480 for models 121 and 122, 240 for 123 and 960 for a qc model.
template <typename F>
void for_each_base(std::int32_t model, F f) {
  for (const SandSweepSection& s : sections())
    for (const MaterialParams& p : materials(model))
      for (double sv : kStresses)
        for (double lim : kBaseLimits) f(base_in(model, s, p, sv, lim), s);
}

TEST(DrivenSandInvariants, ResistancesStayWithinTheirLimitsAndAreFinite) {
  for (std::int32_t model : kSandModels) {
    for_each_shaft(model, [&](const ShaftPointArgs& in, const SandSweepSection& s) {
      const double fs = shaft(in);
      ASSERT_TRUE(std::isfinite(fs) && fs >= 0.0) << model << " " << s.name;
      ASSERT_LE(fs, in.FSMAX) << model << " " << s.name;
      // These two models carry limits of their own among the material parameters, so fs must
      // respect both: with fs-max 3000 and a material limit of 67 the result may not exceed 67.
      if (model == 121 || model == 122) {
        ASSERT_LE(fs, in.MATERIALPARAMS[5]) << model << " " << s.name;
      }
    });
    for_each_base(model, [&](const BasePointArgs& in, const SandSweepSection& s) {
      const BasePointResult r = base(in);
      ASSERT_TRUE(std::isfinite(r.UNITBASERES) && r.UNITBASERES >= 0.0) << model << " " << s.name;
      ASSERT_LE(r.UNITBASERES, in.FBMAX) << model << " " << s.name;
      // The annulus value is limited separately, since for an open pipe it comes from qc itself
      // and can be far above the plugged value.
      ASSERT_LE(r.UNITBASERESANNULUS, in.FBMAX) << model << " " << s.name;
      if (model == 121 || model == 122) {
        ASSERT_LE(r.UNITBASERES, in.MATERIALPARAMS[6]) << model << " " << s.name;
      }
    });
  }
}

TEST(DrivenSandInvariants, EffectiveStressMethodsIgnoreLoadingSectionAndHeight) {
  for (std::int32_t model : {121, 122, 123}) {
    for_each_shaft(model, [&](const ShaftPointArgs& in, const SandSweepSection& s) {
      // The changes are made together and the results compared for exact equality: an argument
      // that is not read cannot alter even the last digit. A failure therefore does not tell which
      // of the four arguments was read.
      ShaftPointArgs other = in;
      other.COMPRESSIONFLAG = 1 - in.COMPRESSIONFLAG;
      other.HEIGHTABOVETOE = in.HEIGHTABOVETOE + 5.0;
      other.SECTIONTYPE = 1;
      other.PIPEENDCODE = 1;
      ASSERT_EQ(shaft(in), shaft(other)) << model << " " << s.name;
    });
  }
}

// Arguments a method does not read change neither its numbers nor its text. A pipe whose
// CLOSEDFLAG disagrees with its end code shows that ICP and Fugro take the radius and the open
// pipe's tension factor from the end code.
TEST(DrivenSandInvariants, ArgumentsAMethodDoesNotReadChangeNothing) {
  using ShaftChange = std::function<void(ShaftPointArgs&)>;
  using BaseChange = std::function<void(BasePointArgs&)>;
  // Flips the flag but leaves the end code alone, which makes the two contradict each other on
  // purpose.
  const ShaftChange closed_flag = [](ShaftPointArgs& a) { a.CLOSEDFLAG = 1 - a.CLOSEDFLAG; };
  // 3x + 7 differs from x for any stress of 0 or more, so the change cannot vanish at zero stress
  // as a plain factor would.
  const ShaftChange critical = [](ShaftPointArgs& a) { a.CRITDEPTHSTRESS = 3.0 * a.CRITDEPTHSTRESS + 7.0; };
  const ShaftChange area_ratio = [](ShaftPointArgs& a) { a.AREARATIO = 0.5 * a.AREARATIO; };
  const ShaftChange roughness = [](ShaftPointArgs& a) { a.ROUGHNESSRCLA = 4e-5; };
  // Turns a pipe into a circular section and anything else into a pipe; 3 - code swaps the end
  // codes 1 and 2. Doubling the radius as well makes a method that uses it show up.
  const ShaftChange section = [](ShaftPointArgs& a) {
    a.SECTIONTYPE = a.SECTIONTYPE == 5 ? 1 : 5;
    a.PIPEENDCODE = 3 - a.PIPEENDCODE;
    a.EQUIVRADIUS = 2.0 * a.EQUIVRADIUS;
  };
  // The factors differ, 2 and 3, so the ratio of radius to diameter changes too and a method that
  // used only that ratio would not pass unnoticed.
  const ShaftChange dimensions = [](ShaftPointArgs& a) {
    a.SECTIONDIAMETER = 2.0 * a.SECTIONDIAMETER;
    a.EQUIVRADIUS = 3.0 * a.EQUIVRADIUS;
  };
  struct ShaftCase {
    std::int32_t model;
    const char* what;
    ShaftChange change;
  };
  // A row claims that the model does not read the argument. An argument a model does use has no
  // row: ICP (124) has none for roughness, as its dilation term is 4 G Rcla / R. When a method
  // starts to read another argument, its row has to go.
  const ShaftCase shaft_cases[] = {
      {121, "CLOSEDFLAG", closed_flag},
      {121, "critical-depth stress", critical},
      {121, "area ratio", area_ratio},
      {121, "roughness", roughness},
      {121, "dimensions", dimensions},
      {122, "CLOSEDFLAG", closed_flag},
      {122, "critical-depth stress", critical},
      {122, "area ratio", area_ratio},
      {122, "roughness", roughness},
      {122, "dimensions", dimensions},
      {123, "CLOSEDFLAG", closed_flag},
      {123, "area ratio", area_ratio},
      {123, "roughness", roughness},
      {123, "dimensions", dimensions},
      {124, "CLOSEDFLAG", closed_flag},
      {124, "critical-depth stress", critical},
      {124, "area ratio", area_ratio},
      {125, "CLOSEDFLAG", closed_flag},
      {125, "critical-depth stress", critical},
      {125, "area ratio", area_ratio},
      {125, "roughness", roughness},
      {126, "CLOSEDFLAG", closed_flag},
      {126, "critical-depth stress", critical},
      {126, "section, end code and R*", section},
  };
  // Three heights (at the toe, near it, well above) and the higher limit are enough here.
  const auto thinned = [](const ShaftPointArgs& in) {
    const double h = in.HEIGHTABOVETOE;
    // True means skip. What remains is one limit of two and three heights of seven, 3/14 of the
    // sweep. Comparing the doubles with == is sound because they are copied unchanged from the
    // tables above.
    return in.FSMAX != kShaftLimits[1] || !(h == 0.0 || h == 1.2 || h == 6.0);
  };
  for (const ShaftCase& c : shaft_cases) {
    for_each_shaft(c.model, [&](const ShaftPointArgs& in, const SandSweepSection& s) {
      if (thinned(in)) return;
      ShaftPointArgs changed = in;
      c.change(changed);
      std::string text, changed_text;
      // Comparing the texts as well catches an argument that leaves fs alone but is printed or
      // used for an intermediate line.
      ASSERT_EQ(shaft(in, &text), shaft(changed, &changed_text)) << c.model << " " << c.what << " " << s.name;
      ASSERT_EQ(text, changed_text) << c.model << " " << c.what << " " << s.name;
    });
  }

  // ICP and Fugro on a section other than a pipe: the end code changes the text's word only.
  for (std::int32_t model : {124, 125}) {
    for_each_shaft(model, [&](const ShaftPointArgs& in, const SandSweepSection& s) {
      // Pipes are left out because their end code selects the radius, D/2 or R*, and so does
      // change fs.
      if (s.type == 5 || thinned(in)) return;
      ShaftPointArgs open = in;
      open.PIPEENDCODE = 2;
      std::string text, open_text;
      ASSERT_EQ(shaft(in, &text), shaft(open, &open_text)) << model << " " << s.name;
      ASSERT_NE(text.find("Section Type = Closed-ended Section\r\n"), std::string::npos) << model << " " << s.name;
      ASSERT_NE(open_text.find("Section Type = Open-ended Section\r\n"), std::string::npos) << model << " " << s.name;
    });
  }

  const BaseChange loading = [](BasePointArgs& a) { a.ENDBEARINGLOADING = 3 - a.ENDBEARINGLOADING; };
  const BaseChange base_critical = [](BasePointArgs& a) { a.CRITDEPTHSTRESS = 3.0 * a.CRITDEPTHSTRESS + 7.0; };
  // Applied to the three qc models only, whose base resistance comes from qc and the section. The
  // added 5 keeps the change effective at zero stress.
  const BaseChange stress = [](BasePointArgs& a) { a.EFFSTRESS = 2.0 * a.EFFSTRESS + 5.0; };
  const BaseChange base_section = [](BasePointArgs& a) {
    a.SECTIONTYPE = a.SECTIONTYPE == 5 ? 1 : 5;
    // A section turned into a pipe needs a bore smaller than its diameter, and circular rows have
    // 0 here. The gross and net areas stay as they were, so the forces remain comparable.
    a.SECTIONDIM2 = 0.5 * a.SECTIONDIAMETER;
    a.PIPEENDCODE = 3 - a.PIPEENDCODE;
  };
  struct BaseCase {
    std::int32_t model;
    const char* what;
    BaseChange change;
  };
  const BaseCase base_cases[] = {
      {121, "loading", loading},
      {121, "critical-depth stress", base_critical},
      {121, "section", base_section},
      {122, "loading", loading},
      {122, "critical-depth stress", base_critical},
      {122, "section", base_section},
      {123, "loading", loading},
      {123, "section", base_section},
      {124, "loading", loading},
      {124, "critical-depth stress", base_critical},
      {124, "stress", stress},
      {125, "loading", loading},
      {125, "critical-depth stress", base_critical},
      {125, "stress", stress},
      {126, "loading", loading},
      {126, "critical-depth stress", base_critical},
      {126, "stress", stress},
  };
  for (const BaseCase& c : base_cases) {
    for_each_base(c.model, [&](const BasePointArgs& in, const SandSweepSection& s) {
      BasePointArgs changed = in;
      c.change(changed);
      std::string text, changed_text;
      const BasePointResult a = base(in, &text);
      const BasePointResult b = base(changed, &changed_text);
      // Unit values and forces are checked one by one, since a force can change while its unit
      // value does not: the ICP plugged force is raised to the annulus force without touching fb.
      ASSERT_EQ(a.UNITBASERES, b.UNITBASERES) << c.model << " " << c.what << " " << s.name;
      ASSERT_EQ(a.UNITBASERESANNULUS, b.UNITBASERESANNULUS) << c.model << " " << c.what << " " << s.name;
      ASSERT_EQ(a.PLUGGEDBASEFORCE, b.PLUGGEDBASEFORCE) << c.model << " " << c.what << " " << s.name;
      ASSERT_EQ(a.ANNULUSBASEFORCE, b.ANNULUSBASEFORCE) << c.model << " " << c.what << " " << s.name;
      ASSERT_EQ(text, changed_text) << c.model << " " << c.what << " " << s.name;
    });
  }
}

TEST(DrivenSandInvariants, TensionNeverExceedsCompression) {
  // ICP: 0.8 on sigma'rc (and 0.9 more for open pipes); UWA: 0.75 before the limit.
  for (std::int32_t model : {124, 126}) {
    for_each_shaft(model, [&](const ShaftPointArgs& in, const SandSweepSection& s) {
      // The sweep delivers both loadings, so starting from the tension inputs alone visits each
      // pair once.
      if (in.COMPRESSIONFLAG != 0) return;
      ShaftPointArgs compression = in;
      compression.COMPRESSIONFLAG = 1;
      // Equality is allowed because both loadings can end at the same limit, or at 0 without
      // stress.
      ASSERT_LE(shaft(in), shaft(compression)) << model << " " << s.name;
    });
  }
}

TEST(DrivenSandInvariants, AtAFixedNodeFsNeverGrowsWhenTheToeMovesDeeper) {
  for (std::int32_t model : {124, 125, 126}) {
    for (const SandSweepSection& s : sections())
      for (const MaterialParams& p : materials(model))
        for (double sv : kStresses)
          for (std::int32_t comp : {0, 1}) {
            // The limit of 1e9 keeps fs-max out of play; with a real limit a stretch of equal
            // capped values could hide a rise.
            double previous = shaft(shaft_in(model, s, p, sv, 0.0, 1e9, comp));
            // Steps of 30 % give 26 heights from 0.05 to about 35 m, dense near the toe where the
            // floors end. Each is compared with its neighbour, so a local rise is caught too.
            // Equal values are accepted, as fs is constant below the floor.
            for (double h = 0.05; h <= 40.0; h *= 1.3) {
              const double fs = shaft(shaft_in(model, s, p, sv, h, 1e9, comp));
              ASSERT_LE(fs, previous) << model << " " << s.name << " h " << h;
              previous = fs;
            }
          }
  }
}

TEST(DrivenSandInvariants, NodesAtAndBelowTheToeGetTheFloorValues) {
  // ICP h/R 8, Fugro h/R 4 (compression and tension), UWA h/D 2.
  for (std::int32_t model : {124, 125, 126}) {
    for (const SandSweepSection& s : sections()) {
      const MaterialParams p = params({20, 15000, 30});
      // ICP and Fugro take a closed pipe by its outer radius, UWA's floor goes by the diameter.
      // For the 0.9 m closed pipe R is thus 0.45 and not 0.1479; using R* would put the ICP floor
      // at 1.18 m instead of 3.6 m.
      const bool outer = model != 126 && s.type == 5 && s.end == 1;
      const double R = outer ? 0.5 * s.d1 : s.R;
      const double floor_height = model == 124 ? 8.0 * R : model == 125 ? 4.0 * R : 2.0 * s.d1;
      for (std::int32_t comp : {0, 1}) {
        const double at_toe = shaft(shaft_in(model, s, p, 50.0, 0.0, 1e9, comp));
        const double at_floor = shaft(shaft_in(model, s, p, 50.0, floor_height, 1e9, comp));
        // Without this check two zeros would satisfy the comparisons below.
        EXPECT_GT(at_toe, 0.0) << model << " " << s.name;
        // Fugro's near-toe constant is 0.08 x 4^-0.9 to eight digits.
        EXPECT_NEAR(at_toe, at_floor, 1e-7 * at_floor) << model << " " << s.name << " " << comp;
        // Multiplying by 8 or 2 is exact in binary floating point, so dividing the floor height by
        // the same length gives exactly the floor ratio, and ICP and UWA must agree to the last
        // bit. Fugro's constant is off by about 3e-8 of the value, which only the tolerance above
        // admits.
        if (model != 125) {
          EXPECT_EQ(at_toe, at_floor) << model << " " << s.name << " " << comp;
        }
      }
    }
  }
}

TEST(DrivenSandInvariants, AnnulusValuesWhereTheMethodsGiveThem) {
  for (std::int32_t model : kSandModels) {
    for_each_base(model, [&](const BasePointArgs& in, const SandSweepSection& s) {
      const BasePointResult r = base(in);
      // The order of the branches matters: the effective stress models repeat their unit value as
      // the annulus value for each section, so they must be taken out before the section type is
      // looked at.
      if (model <= 123) {
        ASSERT_EQ(r.UNITBASERESANNULUS, r.UNITBASERES) << model << " " << s.name;
      } else if (s.type != 5) {
        ASSERT_EQ(r.UNITBASERESANNULUS, 0.0) << model << " " << s.name;
      } else if (model == 124 && s.end == 1) {
        ASSERT_EQ(r.UNITBASERESANNULUS, 0.0) << model << " " << s.name;  // ICP: open pipes only
      } else {
        // Fugro and UWA give closed pipes an annulus value as well.
        ASSERT_EQ(r.UNITBASERESANNULUS, std::min(in.MATERIALPARAMS[2], in.FBMAX)) << model << " " << s.name;
      }
    });
  }
}

TEST(DrivenSandInvariants, AnEnglishProjectGetsTheSameNumbersOnlyItsTextsDiffer) {
  for (std::int32_t model : kSandModels) {
    for_each_shaft(model, [&](const ShaftPointArgs& in, const SandSweepSection& s) {
      ShaftPointArgs english = in;
      english.TEXTUNITSYSTEM = kTextEnglish;
      std::string si_text, english_text;
      // Exact equality rules out a calculation done in English units and converted back, which
      // would differ in the last digits.
      ASSERT_EQ(shaft(in, &si_text), shaft(english, &english_text)) << model << " " << s.name;
      ASSERT_NE(si_text, english_text);
      ASSERT_NE(english_text.find("Calculation Depth (ft) = "), std::string::npos);
    });
    for_each_base(model, [&](const BasePointArgs& in, const SandSweepSection& s) {
      BasePointArgs english = in;
      english.TEXTUNITSYSTEM = kTextEnglish;
      // No text is requested here, so this half covers the four numbers only, and also shows that
      // the unit system is harmless when there is nothing to print.
      const BasePointResult a = base(in);
      const BasePointResult b = base(english);
      ASSERT_EQ(a.UNITBASERES, b.UNITBASERES) << model << " " << s.name;
      ASSERT_EQ(a.UNITBASERESANNULUS, b.UNITBASERESANNULUS) << model << " " << s.name;
      ASSERT_EQ(a.PLUGGEDBASEFORCE, b.PLUGGEDBASEFORCE) << model << " " << s.name;
      ASSERT_EQ(a.ANNULUSBASEFORCE, b.ANNULUSBASEFORCE) << model << " " << s.name;
    });
  }
}

}  // namespace
}  // namespace capacity
