// The values at the edges of what the dialogs take, through whole runs of a small project: a
// value a dialog refuses is refused by the run's input check, with a message naming it and the
// layer or pile length it belongs to, and a value the dialog takes gives results that are all
// numbers, none infinite and none negative. A project file may carry what no dialog lets in:
// opening it keeps the values, the run refuses them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis_run_driver.h"
#include "model/input_ranges.h"
#include "model/material_models.h"
#include "model/project_file.h"
#include "model_digest.h"
#include "run_test_support.h"
#include "settlement/summary_message.h"
#include "settlement_run/analysis_run.h"

namespace run_test {
namespace {

using run_support::kClay;
using run_support::kRock;
using run_support::kSand;

model::MaterialSet& driven(model::ProjectModel& p) { return p.MATERIALSET[model::kDrivenSet]; }

// The driven clay as ICP clay: yield stress ratio 2, sensitivity `st`, interface angle `delta`.
void icp_clay(model::ProjectModel& p, double st, double delta) {
  model::MaterialSet& set = driven(p);
  set.MODELNUMBER[kClay] = 104;
  set.MATERIALPARAMS[kClay][2] = 800.0;  // qc, no CPT selected
  set.MATERIALPARAMS[kClay][3] = 2.0;
  set.MATERIALPARAMS[kClay][4] = st;
  set.MATERIALPARAMS[kClay][5] = delta;
}

// The driven sand as USACE sand with the friction angle `phi`.
void usace_sand(model::ProjectModel& p, double phi) {
  model::MaterialSet& set = driven(p);
  set.MODELNUMBER[kSand] = 123;
  set.MATERIALPARAMS[kSand][2] = phi;
}

// The driven sand as ICP sand: qc 8000 kPa without a CPT, constant-volume interface angle 28.
void icp_sand(model::ProjectModel& p) {
  model::MaterialSet& set = driven(p);
  set.MODELNUMBER[kSand] = 124;
  set.MATERIALNAME[kSand] = "ICP Sand";
  set.MATERIALPARAMS[kSand] = {19.0, 8000.0, 28.0, 0.0, 0.0, 0.0, 0.0, 0.0};
}

// The rock's base on the elastic-plastic curve with Poisson's ratio `nu`.
void elastic_plastic_rock(model::ProjectModel& p, double nu) {
  p.TZQZMODELTABLE.QZMODEL[kRock] = model::kQzElasticPlastic;
  p.TZQZMODELTABLE.QZPOISSON[kRock] = nu;
}

struct Extreme {
  const char* what;
  bool bored;
  std::function<void(model::ProjectModel&)> change;
  // Refused: the pieces the warning line names (empty: the run takes the value).
  std::vector<const char*> named;
};

std::vector<Extreme> extremes() {
  const double top_angle = model::kLargestAngle;
  const char* api_angle = "API friction angle must be less than 90 degrees";
  const char* icp_angle = "Phi-f for ICP clay must be less than 90 degrees";
  const char* fhwa_angle = "Effective Friction Angle Phi must be less than 90 degrees";
  const auto sand_angle = [](double phi) { return [phi](model::ProjectModel& p) { driven(p).MATERIALPARAMS[kSand][2] = phi; }; };
  const auto bored_angle = [](double phi) {
    return [phi](model::ProjectModel& p) { p.MATERIALSET[model::kBoredSet].MATERIALPARAMS[kSand][2] = phi; };
  };
  const auto ke = [](double v) { return [v](model::ProjectModel& p) { p.SETTLEMENTPILELENGTHS.FLEMINGKE[4] = v; }; };
  const auto eb = [](double v) { return [v](model::ProjectModel& p) { p.SETTLEMENTPILELENGTHS.FLEMINGEB[4] = v; }; };
  return {
      // Friction and interface angles: 90, 91 and 135 refused, the largest below 90 taken.
      {"API sand at 90 degrees", false, sand_angle(90.0), {"soil layer 2", api_angle, "90"}},
      {"API sand at 91 degrees", false, sand_angle(91.0), {"soil layer 2", api_angle, "91"}},
      {"API sand at 135 degrees", false, sand_angle(135.0), {"soil layer 2", api_angle, "135"}},
      {"API sand just below 90 degrees", false, sand_angle(top_angle), {}},
      {"USACE sand at 91 degrees", false, [](auto& p) { usace_sand(p, 91.0); }, {"soil layer 2", api_angle}},
      {"USACE sand just below 90 degrees", false, [=](auto& p) { usace_sand(p, top_angle); }, {}},
      {"ICP clay at 90 degrees", false, [](auto& p) { icp_clay(p, 5.0, 90.0); }, {"soil layer 1", icp_angle}},
      {"ICP clay at 135 degrees", false, [](auto& p) { icp_clay(p, 5.0, 135.0); }, {"soil layer 1", icp_angle}},
      {"ICP clay just below 90 degrees", false, [=](auto& p) { icp_clay(p, 5.0, top_angle); }, {}},
      {"FHWA sand at 91 degrees", true, bored_angle(91.0), {"soil layer 2", fhwa_angle}},
      {"FHWA sand just below 90 degrees", true, bored_angle(top_angle), {}},
      // A quick clay: Kc would turn negative above a sensitivity of about 400.
      {"ICP clay of sensitivity 500", false, [](auto& p) { icp_clay(p, 500.0, 25.0); }, {}},
      // Poisson's ratio of the elastic-plastic base: 1 and 2 refused, 0.5 taken.
      {"Poisson's ratio 1", false, [](auto& p) { elastic_plastic_rock(p, 1.0); }, {"soil layer 3", "Poisson", "1"}},
      {"Poisson's ratio 2", false, [](auto& p) { elastic_plastic_rock(p, 2.0); }, {"soil layer 3", "Poisson", "2"}},
      {"Poisson's ratio 0.5", false, [](auto& p) { elastic_plastic_rock(p, 0.5); }, {}},
      // Fleming's Ke and Eb of the selected length.
      {"Ke -5", false, ke(-5.0), {"pile length 4", "Ke", "-5"}},
      {"Ke 0", false, ke(0.0), {}},
      {"Ke 1", false, ke(1.0), {}},
      {"Ke 1.79e308", false, ke(1.79e308), {"pile length 4", "Ke", "1.79e+308"}},
      {"Eb -5", false, eb(-5.0), {"pile length 4", "Eb", "-5"}},
      {"Eb 0", false, eb(0.0), {"pile length 4", "Eb", " 0)"}},
      {"Eb 1e-8", false, eb(1e-8), {}},
      {"Eb 1e12", false, eb(1e12), {}},
      {"Eb 1.79e308", false, eb(1.79e308), {"pile length 4", "Eb", "1.79e+308"}},
      {"Ms 1e300", false, [](auto& p) { p.SETTLEMENTPILELENGTHS.FLEMINGMS[4] = 1e300; }, {}},
      // A length that is not selected is not analysed: its values are not looked at.
      {"Ke -5 of a length not selected", false, [](auto& p) { p.SETTLEMENTPILELENGTHS.FLEMINGKE[2] = -5.0; }, {}},
  };
}

// Every result of the run is a number, not infinite and not below 0 (the project is loaded in
// compression).
void expect_finite_and_not_negative(const model::ProjectModel& p, int N) {
  MismatchLog log;
  visit_results(p, p, 1, N, [&](const char* table, Quantity q, const std::string& where, double value, double) {
    if (q == Quantity::code) return;
    if (!std::isfinite(value) || value < 0.0) log.fail(table, where, value, 0.0);
  });
  EXPECT_EQ(log.count(), 0);
}

TEST(RunInputRanges, ValuesAtTheEdgesAreRefusedOrGiveFiniteResults) {
  TempFolder folder;
  for (const Extreme& e : extremes()) {
    SCOPED_TRACE(e.what);
    const RunProjectSpec spec = small_spec(e.bored);
    auto project = run_support::make_run_project(spec);
    e.change(*project);
    const std::string file = folder.file("edge.fdr");
    const settlement_run::RunReport report = settlement_run::TESTFUNDARAREV3(*project, file, settings_for(nullptr));
    const std::string text(report.message.text.trimmed());
    if (!e.named.empty()) {
      EXPECT_EQ(report.outcome, settlement_run::RunOutcome::refused) << text;
      const std::string warning = text.substr(0, text.find("\r\n"));
      EXPECT_EQ(warning.rfind("Warning:\tPile Section 1, ", 0), 0u) << warning;
      for (const char* piece : e.named) EXPECT_NE(warning.find(piece), std::string::npos) << piece << " in " << warning;
      continue;
    }
    EXPECT_TRUE(report.outcome == settlement_run::RunOutcome::completed ||
                report.outcome == settlement_run::RunOutcome::steps_not_carried)
        << text;
    ASSERT_TRUE(report.saved()) << text;
    expect_finite_and_not_negative(*project, spec.N);
    // The pile carries something: the shaft and the base do not all come out 0.
    EXPECT_GT(project->AXIALCAPACITYRESULTS.shaft_capacity[1][spec.N + 1] +
                  project->AXIALCAPACITYRESULTS.base_capacity_plugged[1][spec.N + 1],
              0.0);
  }
}

// A sensitivity of 500 gives no shaft resistance in the clay rather than a negative one.
TEST(RunInputRanges, AQuickClayBearsNothingOnItsShaft) {
  TempFolder folder;
  const RunProjectSpec spec = small_spec();
  auto project = run_support::make_run_project(spec);
  icp_clay(*project, 500.0, 25.0);
  ASSERT_TRUE(settlement_run::TESTFUNDARAREV3(*project, folder.file("quick.fdr"), settings_for(nullptr)).saved());
  // Nodes 1 and 2 (1 and 4 m deep) lie in the clay, which ends at 5.5 m; node 3 in the sand.
  for (const int node : {1, 2}) EXPECT_EQ(project->SHAFTRESISTANCERESULTS.unit_shaft[1][node], 0.0) << node;
  EXPECT_GT(project->SHAFTRESISTANCERESULTS.unit_shaft[1][3], 0.0);
}

// A project file with a fs-max that is not a number and a pile head 5 m above the ground, which
// no dialog lets in (written by the program's writer from the small project). Opening it keeps
// both; the run refuses the head depth first, then, the depth mended, the limit of its layer,
// each with its message, and changes neither the model nor the file.
TEST(RunInputRanges, AFileWithANanLimitAndANegativeHeadDepthIsRefusedByTheRun) {
  TempFolder folder;
  const std::string fixture = std::string(FUNDARA_FIXTURES_DIR) + "/run_refusals/nan_fs_max_negative_head.fdr";
  const std::string file = folder.file("refused.fdr");
  const std::vector<char> bytes = file_bytes(fixture);
  ASSERT_FALSE(bytes.empty()) << fixture;
  {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), out), bytes.size());
    std::fclose(out);
  }

  auto project = model::make_project_model();
  RecordingObserver observer;
  const run_support::DriveResult run = run_support::open_and_run(*project, file, settings_for(&observer));
  ASSERT_TRUE(run.opened) << "opening a file refuses none of its values";
  EXPECT_TRUE(std::isnan(project->TZQZMODELTABLE.FSMAX[kSand]));
  EXPECT_EQ(project->ANALYSISOPTIONS.PILEHEADDEPTH, -5.0);
  EXPECT_EQ(run.report.outcome, settlement_run::RunOutcome::refused);
  EXPECT_EQ(std::string(run.report.message.text.trimmed()),
            "Warning:\tAnalysis Option: The pile head depth must be 0 to 1E+300 (it is -5).\r\n"
            "Solution:\tCorrect the value in its input dialog, then run the analysis again.");
  ASSERT_EQ(observer.messages.size(), 1u);
  EXPECT_EQ(observer.messages[0].text, run.report.message.text);
  EXPECT_EQ(file_bytes(file), bytes);

  project->ANALYSISOPTIONS.PILEHEADDEPTH = 1.0;
  const std::uint64_t digest = fundara_test::model_digest(*project);
  const settlement_run::RunReport second = settlement_run::TESTFUNDARAREV3(*project, file, settings_for(nullptr));
  EXPECT_EQ(second.outcome, settlement_run::RunOutcome::refused);
  EXPECT_EQ(std::string(second.message.text.trimmed()),
            "Warning:\tPile Section 1, soil layer 2: The maximum ultimate shaft resistance fs-max must be 0 or "
            "more (it is nan).\r\n"
            "Solution:\tCorrect the value in its input dialog, then run the analysis again.");
  EXPECT_EQ(fundara_test::model_digest(*project), digest);
  EXPECT_EQ(file_bytes(file), bytes);
}

// The run converts an English project to SI in place: a value within its dialog's range that
// would turn infinite there (a load in kip is 4.4 times as many kN) is refused before anything
// changes, as the unit switch refuses it, and the project keeps its value.
TEST(RunInputRanges, AValueTheConversionToSiWouldMakeInfiniteIsRefused) {
  TempFolder folder;
  RunProjectSpec spec = small_spec();
  spec.units = model::kUnitsEnglish;
  auto project = run_support::make_run_project(spec);
  project->PILEHEADLOAD.SETTLEMENTLOAD = 1e308;
  const std::uint64_t digest = fundara_test::model_digest(*project);
  const settlement_run::RunReport report =
      settlement_run::TESTFUNDARAREV3(*project, folder.file("english.fdr"), settings_for(nullptr));
  EXPECT_EQ(report.outcome, settlement_run::RunOutcome::refused);
  EXPECT_EQ(std::string(report.message.text.trimmed()),
            "Warning:\tThe analysis works in SI units, and in SI units the axial load for settlement (1e+308) would "
            "be infinite.\r\nSolution:\tReduce it, then run the analysis again.");
  EXPECT_EQ(fundara_test::model_digest(*project), digest);
}

}  // namespace
}  // namespace run_test

namespace run_test {
namespace {

// A CPT record of 30 points every 0.5 m from 0.5 m, as the CPT Option dialog's defaults leave
// it, selected for the analysis; the driven sand turned into ICP sand, which reads its qc.
void select_named_cpt(model::ProjectModel& p) {
  model::CptStore& cpt = p.CPTSTORE;
  cpt.NUMCPT = 1;
  cpt.SELECTEDCPT = 1;
  cpt.CPTNAME[1] = "CPT-A";
  cpt.CPTPOINTCOUNT[1] = 30;
  for (int i = 1; i <= 30; ++i) {
    cpt.CPTDEPTH[1][i] = 0.5 * i;
    cpt.CPTQC[1][i] = 4.0 + 0.5 * i;
    cpt.CPTFS[1][i] = 40.0 + 2.0 * i;
    cpt.CPTU2[1][i] = 10.0 * i;
  }
  cpt.CPTAREARATIO[1] = 0.8;
  cpt.CPTSOILWEIGHT[1] = 19.0;
  cpt.CPTWATERWEIGHT[1] = 9.81;
  cpt.CPTWATERDEPTH[1] = 2.0;
  cpt.CPTATMPRESSURE[1] = 100.0;
  cpt.CPTNKT[1] = 14.0;
  cpt.CPTAVERAGING[1] = 1;
  icp_sand(p);
}

struct FileValue {
  const char* what;
  std::function<void(model::ProjectModel&)> change;
  // The warning line of the refusal; empty: the run takes the file and its results are finite.
  std::string warning;
  settlement_run::RunOutcome refused_as = settlement_run::RunOutcome::refused;
  bool bored = false;
  std::int32_t units = model::kUnitsSI;
};

// Files the program's writer wrote, each with one value no dialog gives, opened and run: every
// one is either refused, named as its dialog labels it, or runs to finite results.
TEST(RunInputRanges, FileCarriedValuesAreRefusedByNameOrGiveFiniteResults) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const auto cpt = [](std::function<void(model::CptStore&)> change) {
    return [change](model::ProjectModel& p) {
      select_named_cpt(p);
      change(p.CPTSTORE);
    };
  };
  const auto param = [](int m, int slot, double value, std::int32_t number = 0) {
    return [=](model::ProjectModel& p) {
      if (number != 0) driven(p).MODELNUMBER[m] = number;
      driven(p).MATERIALPARAMS[m][slot] = value;
    };
  };
  const auto section = [](std::int32_t type, double d1, double d2, double d3, double d4) {
    return [=](model::ProjectModel& p) {
      model::PileSectionTable& t = p.PILESECTIONTABLE;
      t.SECTIONTYPE[1] = type;
      t.SECTIONPROPS[1][2] = d1;
      t.SECTIONPROPS[1][3] = d2;
      t.SECTIONPROPS[1][4] = d3;
      t.SECTIONPROPS[1][5] = d4;
    };
  };
  const std::string cpt_a = "Warning:\tPile Section 1, CPT record 1 (CPT-A)";
  // The bored rock as Kulhawy and Phoon's with the exponent `beta` in slot 4.
  const auto kulhawy = [](double beta) {
    return [=](model::ProjectModel& p) {
      model::MaterialSet& set = p.MATERIALSET[model::kBoredSet];
      set.MODELNUMBER[kRock] = 245;
      set.MATERIALPARAMS[kRock][4] = beta;
    };
  };
  const std::string beta = "Warning:\tPile Section 1, soil layer 3 (Rowe and Armitage Rock): The shaft resistance "
                           "exponent must be 0.5: open the material and press OK to set it";
  const auto loading = [](std::int32_t code, std::int32_t clay) {
    return [=](model::ProjectModel& p) {
      if (clay == 104) icp_clay(p, 5.0, 25.0);
      if (clay == 106) {
        driven(p).MODELNUMBER[kClay] = 106;
        driven(p).MATERIALPARAMS[kClay] = {17.0, 1500.0, 0.0, 0.0, 25.0, 0.0, 0.0, 100.0};
      }
      p.ANALYSISOPTIONS.ENDBEARINGLOADING = code;
    };
  };
  const std::string icp_group =
      "Warning:\tAnalysis Option: Advanced Parameters of ICP Method for Clay must be 1 (undrained loading) or 2 "
      "(drained loading)";
  // A material of model 0, which a file can carry, with the unit weight `weight`.
  const auto model_zero = [](double weight) {
    return [=](model::ProjectModel& p) {
      driven(p).MODELNUMBER[kClay] = 0;
      driven(p).MATERIALPARAMS[kClay][1] = weight;
    };
  };
  const std::string null_weight =
      "Warning:\tPile Section 1, soil layer 1 (API Clay): The unit weight of a null material must be a finite number";
  const auto max_length = [](double metres) {
    return [=](model::ProjectModel& p) { p.ANALYSISOPTIONS.MAXPILELENGTH = metres; };
  };
  // A material whose model number no method list has, with the unit weight `weight`.
  const auto unknown_model = [](std::int32_t number, double weight) {
    return [=](model::ProjectModel& p) {
      driven(p).MODELNUMBER[kClay] = number;
      driven(p).MATERIALPARAMS[kClay][1] = weight;
    };
  };
  const std::string unknown =
      "Warning:\tPile Section 1, soil layer 1 (API Clay): The material model must be one the program has";
  // Material `m` of the driven or the bored set given the model `number`.
  const auto other_list = [](bool bored, int m, std::int32_t number) {
    return [=](model::ProjectModel& p) { p.MATERIALSET[bored ? model::kBoredSet : model::kDrivenSet].MODELNUMBER[m] = number; };
  };
  // A fourth material, which no layer uses, of the model `number`.
  const auto unused_material = [](bool bored, std::int32_t number) {
    return [=](model::ProjectModel& p) {
      model::MaterialSet& set = p.MATERIALSET[bored ? model::kBoredSet : model::kDrivenSet];
      set.NUMMATERIALS = 4;
      set.MATERIALNAME[4] = "Carried";
      set.MODELNUMBER[4] = number;
      set.MATERIALPARAMS[4] = {19.0, 32.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    };
  };
  const auto other_type = [](const std::string& layer, std::int32_t number) {
    return "Warning:\tPile Section 1, soil layer " + layer +
           ": The material model must be one of the pile type's methods (it is " + std::to_string(number) + ").";
  };
  const std::string max_length_refused =
      "Warning:\tAnalysis Option: The maximum pile length must be greater than zero and at most 1E+300";
  const FileValue rows[] = {
      // The selected CPT record: its options as the CPT Option dialog takes them.
      {"CPT soil unit weight -5", cpt([](auto& c) { c.CPTSOILWEIGHT[1] = -5.0; }),
       cpt_a + ": Soil Unit Weight must be greater than zero (it is -5)."},
      {"CPT soil unit weight NaN", cpt([nan](auto& c) { c.CPTSOILWEIGHT[1] = nan; }),
       cpt_a + ": Soil Unit Weight must be greater than zero (it is nan)."},
      {"CPT water unit weight 0", cpt([](auto& c) { c.CPTWATERWEIGHT[1] = 0.0; }),
       cpt_a + ": Water Unit Weight must be greater than zero (it is 0)."},
      {"cone area ratio NaN", cpt([nan](auto& c) { c.CPTAREARATIO[1] = nan; }),
       cpt_a + ": Cone Area Ratio must be greater than zero and at most 1 (it is nan)."},
      {"cone area ratio 1.5", cpt([](auto& c) { c.CPTAREARATIO[1] = 1.5; }),
       cpt_a + ": Cone Area Ratio must be greater than zero and at most 1 (it is 1.5)."},
      {"CPT water depth -5", cpt([](auto& c) { c.CPTWATERDEPTH[1] = -5.0; }),
       cpt_a + ": Groundwater Depth must be 0 or more (it is -5)."},
      {"CPT water depth NaN", cpt([nan](auto& c) { c.CPTWATERDEPTH[1] = nan; }),
       cpt_a + ": Groundwater Depth must be 0 or more (it is nan)."},
      // Nkt changes no result; the atmospheric pressure has no dialog range and the
      // interpretation stops the run on one that cannot be used.
      {"Nkt 0", cpt([](auto& c) { c.CPTNKT[1] = 0.0; }), ""},
      {"atmospheric pressure 0", cpt([](auto& c) { c.CPTATMPRESSURE[1] = 0.0; }),
       cpt_a + ": Atmosphere Pressure, Pa must be greater than zero (it is 0).", settlement_run::RunOutcome::stopped},
      // Its points: depths in order (a repeated one taken), readings that are numbers.
      {"CPT listed bottom-up", cpt([](auto& c) { for (int i = 1; i <= 30; ++i) c.CPTDEPTH[1][i] = 15.5 - 0.5 * i; }),
       cpt_a + ", point 2: Depth must not be less than the depth of the point before it (it is 14.5)."},
      {"CPT depth NaN at point 7", cpt([nan](auto& c) { c.CPTDEPTH[1][7] = nan; }),
       cpt_a + ", point 7: Depth must be a finite number (it is nan)."},
      {"CPT depth repeated", cpt([](auto& c) { c.CPTDEPTH[1][8] = c.CPTDEPTH[1][7]; }), ""},
      {"qc NaN at point 3", cpt([nan](auto& c) { c.CPTQC[1][3] = nan; }),
       cpt_a + ", point 3 at depth 1.5: qc must be a finite number (it is nan)."},
      {"fs infinite at point 30", cpt([inf](auto& c) { c.CPTFS[1][30] = inf; }),
       cpt_a + ", point 30 at depth 15: fs must be a finite number (it is inf)."},
      {"u2 NaN at point 1", cpt([nan](auto& c) { c.CPTU2[1][1] = nan; }),
       cpt_a + ", point 1 at depth 0.5: u2 must be a finite number (it is nan)."},
      {"qc -1 at point 3", cpt([](auto& c) { c.CPTQC[1][3] = -1.0; }), ""},
      {"qc NaN past the point count", cpt([nan](auto& c) { c.CPTQC[1][31] = nan; }), ""},
      // Every material field the layout shows, held to the field's range.
      {"ICP sand qc -5", [](auto& p) { icp_sand(p); driven(p).MATERIALPARAMS[kSand][2] = -5.0; },
       "Warning:\tPile Section 1, soil layer 2 (ICP Sand): CPT, qc must be 0 or more (it is -5)."},
      {"ICP sand qc and its rate -5 with a CPT selected (the run reads the CPT)", [](auto& p) { select_named_cpt(p);
         driven(p).MATERIALPARAMS[kSand][2] = -5.0;
         driven(p).MATERIALPARAMS[kSand][8] = -5.0; }, ""},
      {"API clay su rate -1e-9", param(kClay, 8, -1e-9),
       "Warning:\tPile Section 1, soil layer 1 (API Clay): Su - Rate of Change must be 0 or more (it is -1e-09)."},
      {"alpha clay su -5", param(kClay, 2, -5.0, 107),
       "Warning:\tPile Section 1, soil layer 1 (API Clay): Undrained Shear Strength, Su must be 0 or more (it is -5)."},
      {"SPT alpha -5", [](auto& p) { driven(p).MODELNUMBER[kSand] = 129;
         driven(p).MATERIALPARAMS[kSand] = {19.0, 20.0, -5.0, 1.0, 1.0, 0.0, 0.0, 0.0}; },
       "Warning:\tPile Section 1, soil layer 2 (API Sand): SPT-N constant, Aplha must be 0 or more (it is -5)."},
      {"user soil fs rate -5", [](auto& p) { driven(p).MODELNUMBER[kClay] = 108;
         driven(p).MATERIALPARAMS[kClay] = {17.0, 0.0, 50.0, 100.0, -5.0, 0.0, 0.0, 0.0}; },
       "Warning:\tPile Section 1, soil layer 1 (API Clay): Ultimate fs - Rate of Change must be 0 or more (it is -5)."},
      {"rock slot 7 -5 (no field shows it)", param(kRock, 7, -5.0), ""},
      // A slot the run does not read may hold anything; one it reads is refused by its label.
      {"rock slot 7 NaN (no field shows it)", param(kRock, 7, nan), ""},
      {"API clay slot 5 NaN (no field shows it)", param(kClay, 5, nan), ""},
      {"ICP sand qc and its rate NaN with a CPT selected (the run reads the CPT)", [nan](auto& p) {
         select_named_cpt(p);
         driven(p).MATERIALPARAMS[kSand][2] = nan;
         driven(p).MATERIALPARAMS[kSand][8] = nan; }, ""},
      {"LCPC sand alpha, Kc and fs NaN with a CPT selected (the run reads the CPT)", [nan](auto& p) {
         select_named_cpt(p);
         driven(p).MODELNUMBER[kSand] = 130;
         driven(p).MATERIALPARAMS[kSand] = {19.0, 8000.0, nan, nan, nan, 0.0, 0.0, 400.0}; }, ""},
      {"API clay su rate NaN", param(kClay, 8, nan),
       "Warning:\tPile Section 1, soil layer 1 (API Clay): Su - Rate of Change must be 0 or more (it is nan)."},
      {"null material unit weight NaN", param(kClay, 1, nan, 100), null_weight + " (it is nan)."},
      {"null material unit weight -inf", param(kClay, 1, -inf, 100), null_weight + " (it is -inf)."},
      {"null material slot 2 NaN", param(kClay, 2, nan, 100), ""},
      // Model 0 is a null material as well; the run reads its slot 1 as the unit weight.
      {"model 0 unit weight NaN", model_zero(nan), null_weight + " (it is nan)."},
      {"model 0 unit weight -inf", model_zero(-inf), null_weight + " (it is -inf)."},
      {"model 0 unit weight inf", model_zero(inf), null_weight + " (it is inf)."},
      {"model 0 unit weight 0", model_zero(0.0), ""},
      {"model 0 unit weight 17", model_zero(17.0), ""},
      // A model number no method list has ran with no resistance: refused by the material's name.
      {"model 55", unknown_model(55, 17.0), unknown + " (it is 55)."},
      {"model 55 unit weight NaN", unknown_model(55, nan), unknown + " (it is 55)."},
      {"model -1", unknown_model(-1, 17.0), unknown + " (it is -1)."},
      {"model -1 unit weight NaN", unknown_model(-1, nan), unknown + " (it is -1)."},
      {"model 999", unknown_model(999, 17.0), unknown + " (it is 999)."},
      {"model 999 unit weight NaN", unknown_model(999, nan), unknown + " (it is 999)."},
      // A model number of the other pile type's list, refused by the material's name; one in a
      // material no layer uses, and the null material of both lists, run.
      {"driven sand as FHWA sand (221)", other_list(false, kSand, 221), other_type("2 (API Sand)", 221)},
      {"driven rock as weathered rock (246)", other_list(false, kRock, 246),
       other_type("3 (General Rock)", 246)},
      {"bored sand as API sand (121)", other_list(true, kSand, 121), other_type("2 (FHWA Sand)", 121),
       settlement_run::RunOutcome::refused, true},
      {"bored rock as driven rock (141)", other_list(true, kRock, 141), other_type("3 (Rowe and Armitage Rock)", 141),
       settlement_run::RunOutcome::refused, true},
      {"driven material 4 of no layer as FHWA sand (221)", unused_material(false, 221), ""},
      {"bored material 4 of no layer as API sand (121)", unused_material(true, 121), "",
       settlement_run::RunOutcome::refused, true},
      {"driven sand as the null material (100)", other_list(false, kSand, 100), ""},
      {"bored sand as the null material (100)", other_list(true, kSand, 100), "", settlement_run::RunOutcome::refused,
       true},
      // The Kulhawy and Phoon rock's exponent, which the dialog sets to 0.5 and never shows.
      {"Kulhawy and Phoon exponent 0", kulhawy(0.0), beta + " (it is 0).", settlement_run::RunOutcome::refused, true},
      {"Kulhawy and Phoon exponent -5", kulhawy(-5.0), beta + " (it is -5).", settlement_run::RunOutcome::refused, true},
      {"Kulhawy and Phoon exponent NaN", kulhawy(nan), beta + " (it is nan).", settlement_run::RunOutcome::refused,
       true},
      {"Kulhawy and Phoon exponent 0.5", kulhawy(0.5), "", settlement_run::RunOutcome::refused, true},
      // The ICP end-bearing loading, read by the ICP and UWA clays alone.
      {"end-bearing loading 0 under ICP clay", loading(0, 104), icp_group + " (it is 0)."},
      {"end-bearing loading 1000 under ICP clay", loading(1000, 104), icp_group + " (it is 1000)."},
      {"end-bearing loading -1 under UWA clay", loading(-1, 106), icp_group + " (it is -1)."},
      {"end-bearing loading 3 under UWA clay", loading(3, 106), icp_group + " (it is 3)."},
      {"end-bearing loading 2 under UWA clay", loading(2, 106), ""},
      {"end-bearing loading 3 without a clay that reads it", loading(3, 101), ""},
      // The maximum pile length, held to its field's range in the unit system of the file.
      {"maximum pile length 1.79e308", max_length(1.79e308), max_length_refused + " (it is 1.79e+308)."},
      {"maximum pile length 1e306", max_length(1e306), max_length_refused + " (it is 1e+306)."},
      {"maximum pile length 1.79e308 ft", max_length(1.79e308), max_length_refused + " (it is 1.79e+308).",
       settlement_run::RunOutcome::refused, false, model::kUnitsEnglish},
      // The pile's modulus and the menu codes.
      {"E 1e-300", [](auto& p) { p.PILESECTIONTABLE.SECTIONPROPS[1][1] = 1e-300; },
       "Warning:\tPile Section 1: Young's Modulus, E must be 0.1 or more (it is 1e-300)."},
      {"LCPC category 19", [](auto& p) { p.PILESECTIONTABLE.LCPCCATEGORY[1] = 19; },
       "Warning:\tPile Section 1: Category Selection for Friction Coefficient, Alpha must be an entry of its list, 1 to "
       "18 (it is 19)."},
      {"LCPC group 0", [](auto& p) { p.PILESECTIONTABLE.LCPCGROUP[1] = 0; },
       "Warning:\tPile Section 1: Group Selection for Bearing Capacity Factor, Kc must be an entry of its list, 1 to 18 "
       "(it is 0)."},
      {"T-Z model 10", [](auto& p) { p.TZQZMODELTABLE.TZMODEL[kClay] = 10; },
       "Warning:\tPile Section 1, soil layer 1: T-Z Curve Model must be a model of its list, 0 to 9 (it is 10)."},
      {"Q-Z model -1", [](auto& p) { p.TZQZMODELTABLE.QZMODEL[kRock] = -1; },
       "Warning:\tPile Section 1, soil layer 3: Q-Z Curve Model must be a model of its list, 0 to 8 (it is -1)."},
      {"pipe end 3 of a pipe", [section](auto& p) { section(model::kSectionPipe, 0.6, 0.5, 0.0, 0.0)(p);
         p.PILESECTIONTABLE.PIPEEND[1] = 3; },
       "Warning:\tPile Section 1: Advanced Option for Pipe Section must be 1 (closed-ended) or 2 (open-ended) (it is "
       "3)."},
      {"pipe end 3 of a circle", [](auto& p) { p.PILESECTIONTABLE.PIPEEND[1] = 3; }, ""},
      // The section's dimensions by their labels and the rule they break.
      {"H section of flange 1e300", section(model::kSectionH, 0.5, 0.6, 0.05, 1e300),
       "Warning:\tPile Section 1: Height, H must be more than twice the Flange Thcikness, T (it is 0.6)."},
      {"pipe inside above outside", section(model::kSectionPipe, 0.6, 0.7, 0.0, 0.0),
       "Warning:\tPile Section 1: Inside Diameter, D2 must be less than the Outside Diameter, D1 (it is 0.7)."},
      // A strength or a reading that finite input makes infinite stops the run where it is
      // computed; just below that it runs, and the capacity does not fall as the strength rises.
      {"ICP sand qc rate 1.79e308", [](auto& p) { icp_sand(p); driven(p).MATERIALPARAMS[kSand][8] = 1.79e308; },
       "Warning:\tPile Section 1, soil layer 2 (ICP Sand): the strength at a depth of 7 m is not a finite number.", settlement_run::RunOutcome::stopped},
      {"ICP sand qc rate 1e300", [](auto& p) { icp_sand(p); driven(p).MATERIALPARAMS[kSand][8] = 1e300; }, ""},
      {"CPT qc 1.79e308 under ICP sand", [](auto& p) { select_named_cpt(p); icp_sand(p);
         for (int i = 1; i <= 30; ++i) p.CPTSTORE.CPTQC[1][i] = 1.79e308; },
       "Warning:\tPile Section 1, soil layer 2 (ICP Sand): the averaged cone resistance qca at a depth of 7 m is not a "
       "finite number.", settlement_run::RunOutcome::stopped},
  };
  TempFolder folder;
  for (const FileValue& row : rows) {
    SCOPED_TRACE(row.what);
    RunProjectSpec spec = small_spec(row.bored);
    spec.units = row.units;
    auto written = run_support::make_run_project(spec);
    row.change(*written);
    const std::string file = folder.file("carried.fdr");
    ASSERT_TRUE(run_support::write_project(*written, file));

    auto project = model::make_project_model();
    const run_support::DriveResult run = run_support::open_and_run(*project, file, settings_for(nullptr));
    ASSERT_TRUE(run.opened) << "opening a file refuses none of its values";
    const std::string text(run.report.message.text.trimmed());
    if (!row.warning.empty()) {
      EXPECT_EQ(run.report.outcome, row.refused_as) << text;
      EXPECT_EQ(text.substr(0, text.find("\r\n")), row.warning);
      EXPECT_FALSE(run.report.saved());
      EXPECT_NE(project->RESULTSFLAG, 1) << "results stored";
      continue;
    }
    EXPECT_TRUE(run.report.outcome == settlement_run::RunOutcome::completed ||
                run.report.outcome == settlement_run::RunOutcome::steps_not_carried)
        << text;
    if (!run.report.saved()) {
      ADD_FAILURE() << "not saved: " << text;  // the rows after it are still run
      continue;
    }
    expect_finite_and_not_negative(*project, spec.N);
  }
}

// A value a file cannot carry: the distance of the CPT testing top, which the CPT Manager
// takes from 0 up, is held by the run as well.
TEST(RunInputRanges, TheCptTestingTopAboveThePileHeadIsRefused) {
  TempFolder folder;
  auto project = run_support::make_run_project(small_spec());
  select_named_cpt(*project);
  project->CPTSTORE.TOPDISTANCE = -5.0;
  const settlement_run::RunReport report =
      settlement_run::TESTFUNDARAREV3(*project, folder.file("top.fdr"), settings_for(nullptr));
  EXPECT_EQ(report.outcome, settlement_run::RunOutcome::refused);
  const std::string text(report.message.text.trimmed());
  EXPECT_EQ(text.substr(0, text.find("\r\n")),
            "Warning:\tPile Section 1: Distance of CPT testing top from pile head must be 0 to 1E+300 (it is -5).");
}

}  // namespace
}  // namespace run_test
