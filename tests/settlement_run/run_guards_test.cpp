// Input at the top of its range that the checks pass but whose results are not finite numbers:
// the run stops with the quantity, the section and the place named (and the soil layer, its
// material and what of it to reduce, where one of the layer's values grew it), saves nothing, and
// leaves the project as it was before the run, byte for byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "analysis_run_driver.h"
#include "model/project_model.h"
#include "model/records_cpt.h"
#include "run_test_support.h"
#include "settlement/summary_message.h"
#include "settlement_run/analysis_run.h"

namespace run_test {
namespace {

using run_support::kClay;
using run_support::kSand;

struct TopOfRange {
  const char* what;
  int units;
  std::function<void(model::ProjectModel&)> change;
  std::vector<const char*> named;  // pieces of the warning's first line
  bool bored = false;
  std::string solution = {};  // the second line, where it is checked
};

// A user fs at the top of its range (and no fs-max below it) in the layer's material as model
// `number`: each node's fs is finite, the shaft capacity summed from them is not.
std::function<void(model::ProjectModel&)> user_fs(std::int32_t number, bool bored, int layer) {
  return [=](model::ProjectModel& p) {
    model::MaterialSet& set = p.MATERIALSET[bored ? model::kBoredSet : model::kDrivenSet];
    set.MODELNUMBER[layer] = number;
    set.MATERIALPARAMS[layer][3] = 1.79e308;
    set.MATERIALPARAMS[layer][4] = 1000.0;
    p.TZQZMODELTABLE.FSMAX[layer] = 1.79e308;
  };
}

TEST(RunGuards, AResultThatIsNotAFiniteNumberStopsTheRunAndLeavesTheProjectAsItWas) {
  const std::string kWeight = "Reduce the Total Unit Weight of this material or of the layers above it.";
  const std::string kUserFs = "Reduce the Ultimate Shaft Resistance, fs of this material, or the layer's fs-max.";
  const std::string kRockFs = "Reduce the Ultimate Shaft Rsistance, fs of this material, or the layer's fs-max.";
  const std::vector<TopOfRange> cases{
      {"a unit weight at the top of its range", model::kUnitsSI,
       [](auto& p) { p.MATERIALSET[model::kDrivenSet].MATERIALPARAMS[run_support::kClay][1] = 1.79e308; },
       {"Pile Section 1, soil layer 1 (API Clay): the effective stress at node 2 is infinite."}, false, kWeight},
      // In English units the stress at the head is finite in kPa but not in lbf/ft2.
      {"the same in English units", model::kUnitsEnglish,
       [](auto& p) { p.MATERIALSET[model::kDrivenSet].MATERIALPARAMS[run_support::kClay][1] = 1.79e308; },
       {"Pile Section 1, soil layer 1 (API Clay): the effective stress at node 1 is infinite."}, false, kWeight},
      {"the second section's diameter at the top of its range", model::kUnitsSI,
       [](auto& p) { p.PILESECTIONTABLE.SECTIONPROPS[2][2] = 1.79e308; }, {"Pile Section 2: the ", " at node "}},
      {"a maximum pile length of 1e300", model::kUnitsSI, [](auto& p) { p.ANALYSISOPTIONS.MAXPILELENGTH = 1e300; },
       {"Pile Section 1: the Fleming settlement of pile length 10 at point 1 is infinite."}},
      {"a head load at the top of its range", model::kUnitsSI,
       [](auto& p) { p.PILEHEADLOAD.SETTLEMENTLOAD = 1.79e308; },
       {"Pile Section 1: the head load of pile length 10 at load step 2 is infinite."}},
      // An fs the material enters: the shaft capacity names the layer whose fs it sums.
      {"user clay fs", model::kUnitsSI, user_fs(108, false, kClay),
       {"Pile Section 1, soil layer 1 (API Clay): the shaft capacity at node 2 is infinite."}, false, kUserFs},
      {"user sand fs", model::kUnitsSI, user_fs(128, false, kSand),
       {"Pile Section 1, soil layer 2 (API Sand): the shaft capacity at node 10 is infinite."}, false, kUserFs},
      {"general rock fs", model::kUnitsSI, user_fs(141, false, run_support::kRock),
       {"Pile Section 1, soil layer 3 (General Rock): the shaft capacity at node 20 is infinite."}, false, kRockFs},
      {"bored user clay fs", model::kUnitsSI, user_fs(203, true, kClay),
       {"Pile Section 1, soil layer 1 (FHWA Clay): the shaft capacity at node 2 is infinite."}, true, kUserFs},
      {"bored user sand fs", model::kUnitsSI, user_fs(226, true, kSand),
       {"Pile Section 1, soil layer 2 (FHWA Sand): the shaft capacity at node 10 is infinite."}, true, kUserFs},
      {"Pells rock fs", model::kUnitsSI, user_fs(244, true, run_support::kRock),
       {"Pile Section 1, soil layer 3 (Rowe and Armitage Rock): the shaft capacity at node 20 is infinite."}, true,
       kRockFs},
      {"user rock fs", model::kUnitsSI, user_fs(247, true, run_support::kRock),
       {"Pile Section 1, soil layer 3 (Rowe and Armitage Rock): the shaft capacity at node 20 is infinite."}, true,
       kUserFs},
  };
  for (const TopOfRange& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    RunProjectSpec spec = two_section_spec();
    spec.units = c.units;
    spec.bored = c.bored;
    auto project = run_support::make_run_project(spec);
    c.change(*project);
    project->PROJECTTITLE.PROJECTDATE = "01/01/2000";
    project->PROJECTTITLE.ANALYSISTIME = "23:59:59";
    const std::string file = folder.file("top.fdr");
    ASSERT_TRUE(run_support::write_project(*project, file));
    const std::vector<char> file_before = file_bytes(file);
    ASSERT_FALSE(settlement_run::check_run_input(*project).has_value());

    RecordingObserver observer;
    const settlement_run::RunReport report = settlement_run::TESTFUNDARAREV3(*project, file, settings_for(&observer));

    EXPECT_EQ(report.outcome, settlement_run::RunOutcome::stopped);
    const std::string text = without_cr(report.message.text.trimmed());
    const std::string first_line = text.substr(0, text.find('\n'));
    EXPECT_EQ(first_line.rfind("Warning:\t", 0), 0u) << text;
    for (const char* piece : c.named) EXPECT_NE(first_line.find(piece), std::string::npos) << piece << " in " << text;
    if (!c.solution.empty()) {
      EXPECT_EQ(text.substr(text.find('\n') + 1), "Solution:\t" + c.solution);
    }
    EXPECT_EQ(report.message.colour, settlement::kSummaryRed);
    ASSERT_EQ(observer.messages.size(), 1u);
    EXPECT_EQ(observer.messages[0].text, report.message.text);
    // Stopped before the closing steps: nothing saved, no results to show.
    EXPECT_EQ(observer.results_complete_calls, 0);
    EXPECT_EQ(std::count(observer.texts.begin(), observer.texts.end(), "Saving analysis results..."), 0);
    EXPECT_FALSE(report.save.has_value());
    EXPECT_EQ(file_bytes(file), file_before);
    EXPECT_EQ(project->RESULTSFLAG, 0);
    // The project is the saved one, its date included: saved again, it is the same file.
    EXPECT_EQ(project->PROJECTTITLE.PROJECTDATE.trimmed(), "01/01/2000");
    EXPECT_EQ(project->PROJECTTITLE.ANALYSISTIME.trimmed(), "23:59:59");
    const std::string again = folder.file("again.fdr");
    ASSERT_TRUE(run_support::write_project(*project, again));
    EXPECT_EQ(file_bytes(again), file_before);
  }
}

// ---- strengths and cone values that overflow on the way ----------------------------------------

// A cone method as the clay's or the sand's material: its number, its parameters P1..P8 (the cone
// resistance P2 in kPa, its rate P8 in kPa/m), the depth of the layer's first node whose strength
// or cone value a rate or reading near the largest double overflows, and what the stop names when
// it is a CPT reading: the cone value, or the soil behaviour type index Ic that the methods
// reading it meet first (a reading near the largest double overflows the CPT's interpretation).
struct ConeMethod {
  std::int32_t number;
  bool bored;
  int layer;
  std::vector<double> params;
  const char* material;
  const char* depth;
  const char* cpt_value;
};

constexpr const char* kCone = "cone resistance";
constexpr const char* kIc = "soil behaviour type index Ic";

std::vector<ConeMethod> cone_methods() {
  return {
      {124, false, kSand, {19.0, 8000.0, 29.0, 0.0, 0.0, 0.0, 0.0, 400.0}, "API Sand", "7 m", kCone},
      {125, false, kSand, {19.0, 8000.0, 0.0, 0.0, 0.0, 0.0, 0.0, 400.0}, "API Sand", "7 m", kCone},
      {126, false, kSand, {19.0, 8000.0, 29.0, 0.0, 0.0, 0.0, 0.0, 400.0}, "API Sand", "7 m", kCone},
      {127, false, kSand, {19.0, 8000.0, 0.0, 0.0, 0.0, 0.0, 0.0, 400.0}, "API Sand", "7 m", kCone},
      {130, false, kSand, {19.0, 8000.0, 0.01, 0.5, 120.0, 0.0, 0.0, 400.0}, "API Sand", "7 m", kIc},
      {106, false, kClay, {17.0, 1500.0, 0.0, 0.0, 25.0, 0.0, 0.0, 100.0}, "API Clay", "4 m", kCone},
      {228, true, kSand, {19.0, 8000.0, 2.0, 0.0, 0.0, 0.0, 0.0, 400.0}, "FHWA Sand", "7 m", kIc},
      {229, true, kSand, {19.0, 8000.0, 0.01, 0.5, 120.0, 0.0, 0.0, 400.0}, "FHWA Sand", "7 m", kIc},
  };
}

bool lcpc(const ConeMethod& m) { return m.number == 130 || m.number == 229; }

void use_method(model::ProjectModel& p, const ConeMethod& m) {
  model::MaterialSet& set = p.MATERIALSET[m.bored ? model::kBoredSet : model::kDrivenSet];
  set.MODELNUMBER[m.layer] = m.number;
  set.MATERIALPARAMS[m.layer].fill(0.0);
  for (std::size_t k = 0; k < m.params.size(); ++k) set.MATERIALPARAMS[m.layer][static_cast<int>(k) + 1] = m.params[k];
}

// A CPT of readings every 0.5 m from the ground to 20 m (qc 10 MPa, fs 100 kPa, u2 50 kPa),
// selected, its top at the pile head's distance 0.
void select_cpt(model::ProjectModel& p) {
  model::CptStore& cpt = p.CPTSTORE;
  cpt.NUMCPT = 1;
  cpt.SELECTEDCPT = 1;
  cpt.TOPDISTANCE = 0.0;
  cpt.CPTPOINTCOUNT[1] = 41;
  for (int i = 1; i <= 41; ++i) {
    cpt.CPTDEPTH[1][i] = 0.5 * (i - 1);
    cpt.CPTQC[1][i] = 10.0;
    cpt.CPTFS[1][i] = 100.0;
    cpt.CPTU2[1][i] = 50.0;
  }
  cpt.CPTAREARATIO[1] = 0.8;
  cpt.CPTSOILWEIGHT[1] = 18.0;
  cpt.CPTWATERWEIGHT[1] = 9.81;
  cpt.CPTWATERDEPTH[1] = 2.0;
  cpt.CPTATMPRESSURE[1] = 100.0;
  cpt.CPTNKT[1] = 14.0;
  cpt.CPTAVERAGING[1] = 1;
}

// The CPT point at a depth given in metres ("7 m").
int cpt_point_at(const char* depth) { return static_cast<int>(2.0 * std::stod(depth)) + 1; }

struct StrengthRun {
  settlement_run::RunReport report;
  std::string first_line;
  std::string solution_line;
  double capacity = 0.0;  // shaft and base of the longest pile
};

StrengthRun run_with(const ConeMethod& m, const std::function<void(model::ProjectModel&)>& change) {
  TempFolder folder;
  const RunProjectSpec spec = small_spec(m.bored);
  auto project = run_support::make_run_project(spec);
  use_method(*project, m);
  change(*project);
  StrengthRun r;
  r.report = settlement_run::TESTFUNDARAREV3(*project, folder.file("cone.fdr"), settings_for(nullptr));
  const std::string text = without_cr(r.report.message.text.trimmed());
  r.first_line = text.substr(0, text.find('\n'));
  r.solution_line = text.find('\n') == std::string::npos ? std::string() : text.substr(text.find('\n') + 1);
  const model::AxialCapacityResults& axial = project->AXIALCAPACITYRESULTS;
  r.capacity = axial.shaft_capacity[1][spec.N + 1] + axial.base_capacity_plugged[1][spec.N + 1];
  return r;
}

// What a method does with a value near the largest double and with one of 1e300: the first stops
// the run naming the layer, its material and the depth; the second runs, every stored result a
// finite number (a section storing one that is not stops the run), and the pile carries no less
// than with the ordinary value.
void expect_stop_then_finite(const ConeMethod& m, const std::string& what,
                             const std::function<void(model::ProjectModel&, double)>& set, double ordinary,
                             bool not_less = true) {
  SCOPED_TRACE(testing::Message() << "model " << m.number << ", " << what);
  const StrengthRun top = run_with(m, [&](auto& p) { set(p, 1.79e308); });
  EXPECT_EQ(top.report.outcome, settlement_run::RunOutcome::stopped) << top.first_line;
  const std::string place = "Warning:\tPile Section 1, soil layer " + std::to_string(m.layer) + " (" + m.material + "): the ";
  EXPECT_EQ(top.first_line.rfind(place, 0), 0u) << top.first_line;
  EXPECT_NE(top.first_line.find(what), std::string::npos) << top.first_line;
  EXPECT_TRUE(top.first_line.ends_with(std::string(" at a depth of ") + m.depth + " is not a finite number."))
      << top.first_line;
  EXPECT_FALSE(top.report.save.has_value());

  const StrengthRun high = run_with(m, [&](auto& p) { set(p, 1e300); });
  const StrengthRun usual = run_with(m, [&](auto& p) { set(p, ordinary); });
  for (const StrengthRun* r : {&high, &usual}) {
    EXPECT_TRUE(r->report.outcome == settlement_run::RunOutcome::completed ||
                r->report.outcome == settlement_run::RunOutcome::steps_not_carried)
        << r->first_line;
    EXPECT_TRUE(r->report.saved()) << r->first_line;
  }
  if (not_less) {
    EXPECT_GE(high.capacity, usual.capacity);
  }
  EXPECT_GT(usual.capacity, 0.0);
}

// A strength rate at the top of its field: the strength it grows to overflows below the layer's
// top, which read as 0 once made the denser ground carry less under "completed".
TEST(RunGuards, AStrengthRateThatOverflowsStopsTheRunNamingTheLayerTheMaterialAndTheDepth) {
  for (const ConeMethod& m : cone_methods()) {
    expect_stop_then_finite(
        m, "strength",
        [&](model::ProjectModel& p, double rate) {
          p.MATERIALSET[m.bored ? model::kBoredSet : model::kDrivenSet].MATERIALPARAMS[m.layer][8] = rate;
        },
        m.params[7]);
  }
}

// In English units the depth is named in feet: an ICP sand of qc and rate at the top of their
// fields (psf, psf/ft), finite in SI, overflows at the sand's last node, 13 m down.
TEST(RunGuards, AStrengthThatOverflowsInAnEnglishProjectIsNamedAtItsDepthInFeet) {
  TempFolder folder;
  RunProjectSpec spec = small_spec();
  spec.units = model::kUnitsEnglish;
  auto project = run_support::make_run_project(spec);
  use_method(*project, cone_methods()[0]);
  auto& sand = project->MATERIALSET[model::kDrivenSet].MATERIALPARAMS[kSand];
  sand[2] = 1.79e308;
  sand[8] = 1.79e308;
  const settlement_run::RunReport report = settlement_run::TESTFUNDARAREV3(*project, folder.file("ft.fdr"), settings_for(nullptr));
  EXPECT_EQ(report.outcome, settlement_run::RunOutcome::stopped);
  EXPECT_EQ(without_cr(report.message.text.trimmed()),
            "Warning:\tPile Section 1, soil layer 2 (API Sand): the strength at a depth of 42.6509 ft is not a finite "
            "number.\nSolution:\tReduce the strength, its rate of change or the CPT's readings there.");
}

// A CPT reading at the top of its range where the layer's first node reads it: the cone value
// in kPa, or Ic, overflows (the cone guard once read either as 0); 1e300 MPa runs. The LCPC
// methods take their coefficients from Ic, which grows without end with qc: a reading of 1e300
// MPa reads as a clay there and may carry less, as the method has it.
TEST(RunGuards, ACptReadingThatOverflowsStopsTheRunNamingTheLayerTheMaterialAndTheDepth) {
  for (const ConeMethod& m : cone_methods()) {
    expect_stop_then_finite(
        m, m.cpt_value,
        [&](model::ProjectModel& p, double qc) {
          select_cpt(p);
          p.CPTSTORE.CPTQC[1][cpt_point_at(m.depth)] = qc;
        },
        10.0, !lcpc(m));
  }
}

// A sleeve friction reading at the top of its range leaves qc as it is but overflows Ic, which the
// LCPC and UWA CPT methods read: the run stops there; the methods that read qc alone run on. So
// do a first depth far above the ground, whose stresses overflow, and an atmospheric pressure
// whose reciprocal does: the advice names what to change.
TEST(RunGuards, AnIcThatOverflowsStopsTheMethodsReadingIt) {
  struct Cause {
    const char* what;
    std::function<void(model::CptStore&, int point)> change;
    const char* solution;
    bool qc_methods_too = false;  // the methods reading qc alone run on it
  };
  const Cause causes[] = {
      {"fs reading", [](auto& c, int point) { c.CPTFS[1][point] = 1.79e308; },
       "Reduce the strength, its rate of change or the CPT's readings there.", true},
      {"first depth", [](auto& c, int) { c.CPTDEPTH[1][1] = -1.79e308; },
       "Correct the CPT record's depths or reduce its unit weights: the stresses they give are not finite."},
      {"atmospheric pressure", [](auto& c, int) { c.CPTATMPRESSURE[1] = 4.9e-324; },
       "Raise the CPT record's Atmosphere Pressure, Pa."},
  };
  for (const Cause& cause : causes) {
    for (const ConeMethod& m : cone_methods()) {
      if (m.cpt_value != kIc && !cause.qc_methods_too) continue;
      SCOPED_TRACE(testing::Message() << cause.what << ", model " << m.number);
      const StrengthRun r = run_with(m, [&](auto& p) {
        select_cpt(p);
        cause.change(p.CPTSTORE, cpt_point_at(m.depth));
      });
      if (m.cpt_value == kIc) {
        EXPECT_EQ(r.report.outcome, settlement_run::RunOutcome::stopped);
        EXPECT_TRUE(r.first_line.ends_with(std::string("the soil behaviour type index Ic at a depth of ") + m.depth +
                                           " is not a finite number."))
            << r.first_line;
        EXPECT_EQ(r.solution_line, std::string("Solution:\t") + cause.solution);
      } else {
        EXPECT_TRUE(r.report.saved()) << r.first_line;
      }
    }
  }
}

// A run stopped or refused on a CPT of every cone method gives the project back as it was
// opened, byte for byte, in SI and in English units: the interpretation writes the selected
// record's qt and Ic into the store before the checks that stop the run, and a Save after the
// stop once wrote them into the file. (In English units an fs of 1.79e308 psi is refused before
// the run converts it; a pressure of 4.9e-324 psf is 0 in kPa.)
TEST(RunGuards, AStoppedRunOnACptGivesTheProjectBackByteForByte) {
  struct Stop {
    const char* what;
    std::int32_t method;
    std::function<void(model::CptStore&)> change;
  };
  const auto every_point = [](auto field, double value) {
    return [=](model::CptStore& c) { (c.*field)[1].fill(value); };
  };
  const Stop stops[] = {
      {"qc 1.79e308 under ICP sand", 124, every_point(&model::CptStore::CPTQC, 1.79e308)},
      {"fs 1.79e308 under LCPC sand", 130, every_point(&model::CptStore::CPTFS, 1.79e308)},
      {"fs 1.79e308 under UWA CPT", 228, every_point(&model::CptStore::CPTFS, 1.79e308)},
      {"fs 1.79e308 under bored LCPC", 229, every_point(&model::CptStore::CPTFS, 1.79e308)},
      {"atmospheric pressure 4.9e-324 under UWA CPT", 228, [](auto& c) { c.CPTATMPRESSURE[1] = 4.9e-324; }},
      // A soil of 120 (pcf in English units) makes the stress at the depth in ft overflow too.
      {"first depth -1.79e308 under UWA CPT", 228, [](auto& c) {
         c.CPTDEPTH[1][1] = -1.79e308;
         c.CPTSOILWEIGHT[1] = 120.0;
       }},
  };
  const std::vector<ConeMethod> methods = cone_methods();
  TempFolder folder;
  for (const Stop& stop : stops) {
    const auto method = std::ranges::find(methods, stop.method, &ConeMethod::number);
    ASSERT_NE(method, methods.end());
    for (const int units : {model::kUnitsSI, model::kUnitsEnglish}) {
      SCOPED_TRACE(testing::Message() << stop.what << (units == model::kUnitsSI ? ", SI" : ", English"));
      RunProjectSpec spec = small_spec(method->bored);
      spec.units = units;
      auto written = run_support::make_run_project(spec);
      use_method(*written, *method);
      select_cpt(*written);
      stop.change(written->CPTSTORE);
      const std::string file = folder.file("cpt.fdr");
      ASSERT_TRUE(run_support::write_project(*written, file));
      const std::vector<char> bytes = file_bytes(file);

      auto project = model::make_project_model();
      const run_support::DriveResult run = run_support::open_and_run(*project, file, settings_for(nullptr));
      ASSERT_TRUE(run.opened);
      EXPECT_TRUE(run.report.outcome == settlement_run::RunOutcome::stopped ||
                  run.report.outcome == settlement_run::RunOutcome::refused)
          << without_cr(run.report.message.text.trimmed());
      const std::string again = folder.file("again.fdr");
      ASSERT_TRUE(run_support::write_project(*project, again));
      EXPECT_TRUE(file_bytes(again) == bytes);
    }
  }
}

}  // namespace
}  // namespace run_test
