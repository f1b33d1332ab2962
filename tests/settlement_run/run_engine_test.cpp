// What a run stores against the engine's routines called directly with the arguments the run
// should build: the capacity steps of each section on the same project, then Fleming's curve,
// the load-transfer steps, the curve and profiles of the last step, and the t-z and q-z tables.
// The arithmetic is the same, so the values are equal to the bit.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis_run_driver.h"
#include "engine_reference.h"
#include "model/material_codes.h"
#include "model/project_file.h"
#include "run_test_support.h"

namespace run_test {
namespace {

bool same_bits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

#define EXPECT_SAME(a, b, what) EXPECT_PRED_FORMAT2(same_value, a, b) << what

testing::AssertionResult same_value(const char* a_text, const char* b_text, double a, double b) {
  if (same_bits(a, b)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << a_text << " = " << a << " but " << b_text << " = " << b;
}

// Each length gets its own Fleming parameters, so a run that reads another length's shows.
void vary_fleming_parameters(model::ProjectModel& p) {
  auto& lengths = p.SETTLEMENTPILELENGTHS;
  for (int i = 1; i <= p.ANALYSISOPTIONS.NUMPILELENGTHS; ++i) {
    lengths.FLEMINGMS[i] = 0.0004 + 0.00001 * i;
    lengths.FLEMINGKE[i] = 0.40 + 0.01 * i;
    lengths.FLEMINGEB[i] = 50000.0 + 1000.0 * i;
  }
}

struct RunAndInput {
  std::unique_ptr<model::ProjectModel> input;  // the project as the run opened it
  std::unique_ptr<model::ProjectModel> after;  // the project after the run
  run_support::DriveResult run;
};

RunAndInput run_project(model::ProjectModel& project, const std::string& file,
                        settlement_run::RunObserver* observer = nullptr) {
  RunAndInput r;
  EXPECT_TRUE(run_support::write_project(project, file));
  r.input = model::make_project_model();
  EXPECT_TRUE(model::OPENINPUTBINARYFILE(*r.input, file).opened());
  r.after = model::make_project_model();
  r.run = run_support::open_and_run(*r.after, file, settings_for(observer));
  EXPECT_TRUE(r.run.opened);
  EXPECT_TRUE(r.run.saved());
  return r;
}

// Every stored result of section s that the engine gives directly.
void expect_section_matches_engine(const model::ProjectModel& input, const model::ProjectModel& after, int s,
                                   const std::vector<int>& selected) {
  SCOPED_TRACE(named("section", {s}));
  const auto e = engine_section(input, s);
  const int N = e->N;
  const auto& nd = e->nodes();
  const auto& rs = e->res();

  // Capacity steps: node tables, the capacities as the run keeps them (plugged zone mean in
  // columns 4 and 5, unplugged zone mean in column 6) and the texts.
  const auto& cap = after.AXIALCAPACITYRESULTS;
  for (int n = 1; n <= N + 1; ++n) {
    const std::string at = named("node", {n});
    EXPECT_SAME(after.RESULTNODETABLE.node_depth[n], nd.z[n], at);
    EXPECT_EQ(after.RESULTNODETABLE.node_model[n], nd.MODELNUMBER[n]) << at;
    EXPECT_EQ(after.RESULTNODETABLE.node_tz_model[n], nd.tz_model[n]) << at;
    EXPECT_EQ(after.RESULTNODETABLE.node_qz_model[n], nd.qz_model[n]) << at;
    EXPECT_SAME(after.SHAFTRESISTANCERESULTS.unit_shaft[s][n], rs.fs(n, N), at);
    EXPECT_SAME(after.ENDBEARINGRESULTS.unit_base_plugged[s][n], rs.unit_base[n], at);
    EXPECT_SAME(after.ENDBEARINGRESULTS.unit_base_unplugged[s][n], rs.unit_base_annulus[n], at);
    EXPECT_SAME(cap.effective_stress[s][n], nd.EFFSTRESS[n], at);
    EXPECT_SAME(cap.unit_shaft[s][n], rs.fs(n, N), at);
    EXPECT_SAME(cap.shaft_capacity[s][n], rs.Qs[n], at);
    EXPECT_SAME(cap.base_capacity_plugged[s][n], rs.plugged_force_mean[n], at);
    EXPECT_SAME(cap.base_capacity_copy[s][n], rs.plugged_force_mean[n], at);
    EXPECT_SAME(cap.base_capacity_unplugged[s][n], rs.annulus_force_mean[n], at);
    EXPECT_SAME(cap.self_weight[s][n], rs.self_weight[n], at);
    EXPECT_EQ(model::node_text(after.SHAFTRESISTANCERESULTS.calc_text, s, n), rs.shaft_text[n]) << at;
    EXPECT_EQ(model::node_text(after.ENDBEARINGRESULTS.calc_text, s, n), rs.base_text[n]) << at;
  }

  const auto& dist = after.AXIALFORCEDISTRIBUTIONRESULTS;
  const auto& curve = after.LOADTRANSFERSETTLEMENTRESULTS;
  const auto& fleming = after.FLEMINGSETTLEMENTRESULTS;
  for (const int v : selected) {
    SCOPED_TRACE(named("pile length", {v}));
    // Fleming's curve with the base and shaft resistances of the toe node.
    const FlemingCurve f = fleming_curve(*e, v);
    for (int p = 1; p <= settlement::kFlemingPoints; ++p) {
      EXPECT_SAME(fleming.load[s][v][p], f.load[static_cast<std::size_t>(p - 1)], "Fleming load " << p);
      EXPECT_SAME(fleming.settlement[s][v][p], f.settlement[static_cast<std::size_t>(p - 1)],
                  "Fleming settlement " << p);
    }
    // The load steps, then the curve and profiles of the last one.
    const std::vector<StepResult> steps = load_steps(*e, v);
    for (int k = 1; k <= e->K; ++k) {
      const StepResult& st = steps[static_cast<std::size_t>(k - 1)];
      EXPECT_SAME(dist.step_load[s][v][k], st.load, "step load " << k);
      EXPECT_SAME(dist.step_settlement[s][v][k], st.result.head_settlement, "step settlement " << k);
      EXPECT_EQ(dist.step_status[s][v][k], st.result.status) << "step status " << k;
    }
    const StepResult& last = steps.back();
    for (int p = 1; p <= settlement::kTrialPoints; ++p) {
      EXPECT_SAME(curve.head_force[s][v][p], last.result.curve_force[static_cast<std::size_t>(p - 1)],
                  "curve force " << p);
      EXPECT_SAME(curve.head_settlement[s][v][p], last.result.curve_settlement[static_cast<std::size_t>(p - 1)],
                  "curve settlement " << p);
    }
    for (int n = 1; n <= v + 1; ++n) {
      const auto i = static_cast<std::size_t>(n - 1);
      EXPECT_SAME(dist.force[s][v][n], last.force[i], "force profile " << n);
      EXPECT_SAME(dist.displacement[s][v][n], last.displacement[i], "displacement profile " << n);
      EXPECT_SAME(dist.mobilised_shaft[s][v][n], last.mobilised[i], "mobilised shaft profile " << n);
    }
  }

  // The t-z and q-z curves of every node.
  const auto tables = curve_tables(*e);
  int differing = 0;
  for (int n = 1; n <= N + 1; ++n) {
    for (int p = 1; p <= settlement::kCurveGridPoints; ++p) {
      const bool same = same_bits(after.TZCURVEDATA.displacement[s][n][p], tables->tz_displacement[n][p]) &&
                        same_bits(after.TZCURVEDATA.resistance[s][n][p], tables->tz_resistance[n][p]) &&
                        same_bits(after.QZCURVEDATA.displacement[s][n][p], tables->qz_displacement[n][p]) &&
                        same_bits(after.QZCURVEDATA.resistance[s][n][p], tables->qz_resistance[n][p]);
      if (!same && ++differing <= 5)
        ADD_FAILURE() << "t-z/q-z point " << p << " of node " << n << ": stored "
                      << after.TZCURVEDATA.resistance[s][n][p] << ", " << after.QZCURVEDATA.resistance[s][n][p]
                      << " direct " << tables->tz_resistance[n][p] << ", " << tables->qz_resistance[n][p];
    }
  }
}

TEST(RunAgainstEngine, StoresWhatTheRoutinesGiveForBothSections) {
  TempFolder folder;
  const RunProjectSpec spec = two_section_spec();
  auto project = run_support::make_run_project(spec);
  vary_fleming_parameters(*project);
  const RunAndInput r = run_project(*project, folder.file("engine.fdr"));
  ASSERT_TRUE(r.run.opened);
  EXPECT_EQ(r.run.report.outcome, settlement_run::RunOutcome::completed);
  for (int s = 1; s <= 2; ++s) expect_section_matches_engine(*r.input, *r.after, s, spec.selected);

  // The open-ended pipe: Fleming's resistances are the unplugged base and (1 + reduction) Qs;
  // the circular section's the plugged base and Qs.
  const auto pipe = engine_section(*r.input, 2);
  EXPECT_EQ(pipe->plugged, 0);
  const FlemingCurve f = fleming_curve(*pipe, 20);
  EXPECT_EQ(f.Ub, pipe->res().annulus_force_mean[21]);
  EXPECT_EQ(f.Us, (1.0 + r.input->ANALYSISOPTIONS.SHAFTREDUCTIONFACTOR) * pipe->res().Qs[21]);
  EXPECT_NE(f.Ub, pipe->res().plugged_force_mean[21]);

  // The current pile is the last section: its type, plugged flag, perimeter and zone.
  const model::PileInfo& pile = r.after->PILEINFO;
  EXPECT_EQ(pile.CURRENTSECTIONTYPE, model::kSectionPipe);
  EXPECT_EQ(pile.PLUGGED, 0);
  EXPECT_EQ(pile.PERIMETER, pipe->work->properties.perimeter);
  EXPECT_EQ(pile.CURRENTZONEABOVE, spec.sections[1].zone_above);
  EXPECT_EQ(pile.CURRENTZONEBELOW, spec.sections[1].zone_below);

  // After the run the single Fleming values are those of the highest selected length.
  EXPECT_EQ(r.after->SETTLEMENTPILELENGTHS.OLDFLEMINGMS, r.input->SETTLEMENTPILELENGTHS.FLEMINGMS[20]);
  EXPECT_EQ(r.after->SETTLEMENTPILELENGTHS.OLDFLEMINGKE, r.input->SETTLEMENTPILELENGTHS.FLEMINGKE[20]);
  EXPECT_EQ(r.after->PILEINFO.LOADDIRECTION, 1);
}

// A tension load in ground whose top layer is the null material: tension steps, negated Fleming
// loads, the load direction 0, and Fleming's length less the null layer.
TEST(RunAgainstEngine, TensionLoadAndANullTopLayer) {
  TempFolder folder;
  RunProjectSpec spec = two_section_spec();
  spec.P = -300.0;
  auto project = run_support::make_run_project(spec);
  vary_fleming_parameters(*project);
  auto& driven = project->MATERIALSET[model::kDrivenSet];
  driven.MODELNUMBER[run_support::kClay] = model::kNullMaterial;
  driven.MATERIALSOILTYPE[run_support::kClay] = model::kSoilNull;
  const RunAndInput r = run_project(*project, folder.file("tension.fdr"));
  ASSERT_TRUE(r.run.opened);
  for (int s = 1; s <= 2; ++s) expect_section_matches_engine(*r.input, *r.after, s, spec.selected);

  const auto section = engine_section(*r.input, 1);
  EXPECT_GT(section->nodes().null_thickness, 0.0);
  EXPECT_EQ(r.after->PILEINFO.LOADDIRECTION, 0);
  const auto& dist = r.after->AXIALFORCEDISTRIBUTIONRESULTS;
  for (int s = 1; s <= 2; ++s) {
    for (const int v : spec.selected) {
      for (int k = 1; k <= spec.K; ++k) EXPECT_LT(dist.step_load[s][v][k], 0.0) << s << ", " << v << ", " << k;
      double lowest = 0.0;
      for (int p = 1; p <= settlement::kFlemingPoints; ++p) {
        EXPECT_LE(r.after->FLEMINGSETTLEMENTRESULTS.load[s][v][p], 0.0) << s << ", " << v << ", " << p;
        lowest = std::min(lowest, r.after->FLEMINGSETTLEMENTRESULTS.load[s][v][p]);
      }
      EXPECT_LT(lowest, 0.0);
    }
  }
}

// End-bearing zones far beyond the pile, up to the top of the dialog's range, are counted within
// 0..N, as the capacity steps count them. (Zones the dialog refuses, below zero or not numbers,
// the run refuses before it starts.)
TEST(RunAgainstEngine, ZonesBeyondReasonCountWithinTheNodes) {
  TempFolder folder;
  const RunProjectSpec spec = two_section_spec();
  auto project = run_support::make_run_project(spec);
  auto& sections = project->PILESECTIONTABLE;
  sections.ZONEABOVE[1] = 1.79e308;
  sections.ZONEBELOW[1] = 1e300;
  sections.ZONEABOVE[2] = 1e300;
  sections.ZONEBELOW[2] = 1.79e308;
  const RunAndInput r = run_project(*project, folder.file("zones.fdr"));
  ASSERT_TRUE(r.run.opened);
  EXPECT_EQ(r.run.report.outcome, settlement_run::RunOutcome::completed);
  for (int s = 1; s <= 2; ++s) expect_section_matches_engine(*r.input, *r.after, s, spec.selected);
}

// Sections whose shaft and base equivalent diameters differ (rectangular, H, octagonal), a
// closed pipe whose net area is not its gross area, and the open pipe, in sand whose shaft
// resistance depends on the height above the toe (ICP), so that the column of the shaft table
// matters: the solver's is that of the pile length, the curve tables' that of the longest pile.
// Seven load steps: the progress is updated at steps 1, 5 and 7.
TEST(RunAgainstEngine, SectionsOfEveryShapeInLengthDependentSandWithSevenSteps) {
  TempFolder folder;
  RunProjectSpec spec = two_section_spec();
  SectionSpec rectangular;
  rectangular.type = model::kSectionRectangular;
  rectangular.d1 = 0.4;
  rectangular.d2 = 0.5;
  SectionSpec h;
  h.type = model::kSectionH;
  h.d1 = 0.31, h.d2 = 0.31, h.d3 = 0.011, h.d4 = 0.017, h.E = 2.0e8, h.zone_below = 1.0;
  SectionSpec octagonal;
  octagonal.type = model::kSectionOctagonal;
  octagonal.d1 = 0.5;
  octagonal.zone_below = 1.5;
  SectionSpec closed_pipe;
  closed_pipe.type = model::kSectionPipe;
  closed_pipe.d1 = 0.61, closed_pipe.d2 = 0.57, closed_pipe.E = 2.0e8;
  spec.sections = {rectangular, h, octagonal, closed_pipe, spec.sections[1]};
  spec.K = 7;
  spec.P = 300.0;
  auto project = run_support::make_run_project(spec);
  vary_fleming_parameters(*project);
  model::MaterialSet& driven = project->MATERIALSET[model::kDrivenSet];
  driven.MODELNUMBER[run_support::kSand] = 124;  // ICP sand: qc from P2, growing by P8 per m
  driven.MATERIALPARAMS[run_support::kSand].fill(0.0);
  driven.MATERIALPARAMS[run_support::kSand][1] = 19.0;
  driven.MATERIALPARAMS[run_support::kSand][2] = 8000.0;
  driven.MATERIALPARAMS[run_support::kSand][3] = 29.0;
  driven.MATERIALPARAMS[run_support::kSand][8] = 400.0;
  // The clay's curves chosen by name rather than left to its material: the node tables then hold
  // model numbers other than the 0 of a new store.
  project->TZQZMODELTABLE.TZMODEL[run_support::kClay] = 1;  // API clay
  project->TZQZMODELTABLE.QZMODEL[run_support::kClay] = 1;

  RecordingObserver observer;
  const RunAndInput r = run_project(*project, folder.file("shapes.fdr"), &observer);
  ASSERT_TRUE(r.run.opened);
  EXPECT_EQ(observer.values, expected_progress(5, spec.N, spec.K, spec.selected));
  for (int s = 1; s <= 5; ++s) expect_section_matches_engine(*r.input, *r.after, s, spec.selected);

  // The fixture shows what it is meant to: diameters that differ, and a shaft resistance that
  // differs between the selected length's column and the longest pile's.
  const auto rect = engine_section(*r.input, 1);
  double shaft_diameter = 0.0, base_diameter = 0.0;
  capacity::GETPILESECTIONEQUIVALENTDIAMETER(rect->type, rect->d[1], rect->d[2], rect->d[3], rect->d[4], shaft_diameter,
                                             base_diameter);
  EXPECT_NE(shaft_diameter, base_diameter);
  const auto pipe = engine_section(*r.input, 4);
  EXPECT_NE(pipe->work->properties.gross_area, pipe->work->properties.net_area);
  bool column_matters = false;
  for (int n = 1; n <= 11; ++n) column_matters = column_matters || rect->res().fs(n, 10) != rect->res().fs(n, spec.N);
  EXPECT_TRUE(column_matters);
  EXPECT_EQ(rect->nodes().tz_model[1], 1);
  EXPECT_EQ(rect->nodes().qz_model[1], 1);
}

// Every one of 40 lengths selected, more than the cores of most machines, so that the lengths of
// a section are solved side by side and some by the thread that stores them: each is still stored
// as the engine gives it, and the progress comes in the order of the lengths.
TEST(RunAgainstEngine, EveryLengthSelected) {
  TempFolder folder;
  RunProjectSpec spec = two_section_spec();
  spec.N = 40;
  spec.K = 12;
  spec.selected.clear();
  for (int v = 1; v <= spec.N; ++v) spec.selected.push_back(v);
  auto project = run_support::make_run_project(spec);
  vary_fleming_parameters(*project);
  RecordingObserver observer;
  const RunAndInput r = run_project(*project, folder.file("every.fdr"), &observer);
  ASSERT_TRUE(r.run.opened);
  EXPECT_EQ(observer.values, expected_progress(2, spec.N, spec.K, spec.selected));
  for (int s = 1; s <= 2; ++s) expect_section_matches_engine(*r.input, *r.after, s, spec.selected);
}

}  // namespace
}  // namespace run_test
