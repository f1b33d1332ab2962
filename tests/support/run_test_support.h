#pragma once
// Shared pieces of the Run Analysis tests (the run's own and the "Analyze" command's): the
// two-section project, an observer that records what the run shows, the file's bytes, and a
// walk over every result table in the ranges a project file carries.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/project_file.h"
#include "model/project_file_write.h"
#include "model/project_model.h"
#include "run_project_fixture.h"
#include "settlement/summary_message.h"
#include "settlement_run/analysis_run.h"

namespace run_test {

using run_support::RunProjectSpec;
using run_support::SectionSpec;

// Two sections, a solid circular pile and an open-ended pipe, in clay over sand over rock;
// 20 pile lengths to 20 m, lengths 10 and 20 selected, 10 load increments.
inline RunProjectSpec two_section_spec() {
  RunProjectSpec spec;
  SectionSpec circular;
  circular.type = model::kSectionCircular;
  circular.d1 = 0.6;
  circular.zone_above = 1.0;
  circular.zone_below = 2.0;
  SectionSpec pipe;
  pipe.type = model::kSectionPipe;
  pipe.d1 = 0.9;
  pipe.d2 = 0.85;
  pipe.E = 2.0e8;
  pipe.pipe_end = model::kPipeOpen;
  pipe.zone_above = 2.0;
  pipe.zone_below = 3.0;
  spec.sections = {circular, pipe};
  spec.N = 20;
  spec.Lmax = 20.0;
  spec.head_depth = 1.0;
  spec.K = 10;
  spec.P = 600.0;
  spec.selected = {10, 20};
  return spec;
}

// The first section of the two alone, with length 20 selected.
inline RunProjectSpec one_section_spec() {
  RunProjectSpec spec = two_section_spec();
  spec.sections.resize(1);
  spec.selected = {20};
  return spec;
}

// One circular section, four pile lengths to 12 m from 1 m down (nodes at 1, 4, 7, 10 and 13 m,
// clay to 5.5 m, sand to 14.5 m, rock below), the longest one settled in two load steps.
inline RunProjectSpec small_spec(bool bored = false) {
  RunProjectSpec spec = one_section_spec();
  spec.N = 4;
  spec.Lmax = 12.0;
  spec.K = 2;
  spec.selected = {4};
  spec.bored = bored;
  return spec;
}

// Length 2 is far too short for the fixture's load: its last steps lie beyond its curve.
inline RunProjectSpec overloaded_spec() {
  RunProjectSpec spec = one_section_spec();
  spec.selected = {2, 20};
  return spec;
}

// The warning of a run whose save failed.
inline settlement::SummaryMessage save_warning() {
  return settlement::warning_message("The analysis results could not be saved to the project file.",
                                     "Check that the file and its folder can be written, then save the project again.");
}

// Input a run refuses before it changes anything: a change to the two-section project (cut to
// `sections` sections) and the pieces of the warning that name the value.
struct RefusalCase {
  const char* what;
  int sections;
  std::function<void(model::ProjectModel&)> change;
  std::vector<const char*> named;
};

// The project of a case: the two-section project cut to its sections, with its change.
inline std::unique_ptr<model::ProjectModel> refused_project(const RefusalCase& c) {
  RunProjectSpec spec = two_section_spec();
  spec.sections.resize(static_cast<std::size_t>(c.sections));
  auto project = run_support::make_run_project(spec);
  c.change(*project);
  return project;
}

inline std::vector<RefusalCase> refusal_cases() {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  return {
      {"N 501", 1, [](auto& p) { p.ANALYSISOPTIONS.NUMPILELENGTHS = 501; }, {"above 500"}},
      {"N 0 with a section", 1, [](auto& p) { p.ANALYSISOPTIONS.NUMPILELENGTHS = 0; }, {"Pile Section 1:", " 0"}},
      {"Lmax 0", 1, [](auto& p) { p.ANALYSISOPTIONS.MAXPILELENGTH = 0.0; }, {"Pile Section 1:", " 0"}},
      {"diameter 0", 1, [](auto& p) { p.PILESECTIONTABLE.SECTIONPROPS[1][2] = 0.0; }, {"Pile Section 1:", " 0"}},
      {"second section's bore as wide as the pipe", 2,
       [](auto& p) { p.PILESECTIONTABLE.SECTIONPROPS[2][3] = p.PILESECTIONTABLE.SECTIONPROPS[2][2]; }, {"Pile Section 2:", "0.9"}},
      {"no layers", 1, [](auto& p) { p.SOILLAYERTABLE.NUMLAYERS = 0; }, {"Pile Section 1:", " 0"}},
      {"CPT selection without records", 1, [](auto& p) { p.CPTSTORE.SELECTEDCPT = 3; }, {"Pile Section 1:", " 3"}},
      {"E 0", 1, [](auto& p) { p.PILESECTIONTABLE.SECTIONPROPS[1][1] = 0.0; }, {"Pile Section 1:", " 0"}},
      {"E NaN", 1, [nan](auto& p) { p.PILESECTIONTABLE.SECTIONPROPS[1][1] = nan; }, {"Pile Section 1:", "nan"}},
      {"second section's E infinite", 2, [inf](auto& p) { p.PILESECTIONTABLE.SECTIONPROPS[2][1] = inf; }, {"Pile Section 2:", "inf"}},
      {"K 0", 1, [](auto& p) { p.PILEHEADLOAD.LOADINCREMENTS = 0; }, {" 0"}},
      {"K 101", 1, [](auto& p) { p.PILEHEADLOAD.LOADINCREMENTS = 101; }, {"101"}},
      {"11 sections", 1, [](auto& p) { p.PILESECTIONTABLE.NUMSECTIONS = 11; }, {"11"}},
      {"-1 sections", 1, [](auto& p) { p.PILESECTIONTABLE.NUMSECTIONS = -1; }, {"-1"}},
      // Values the dialogs refuse, or that are not numbers, named with their layer or length.
      {"fs-max NaN", 1, [nan](auto& p) { p.TZQZMODELTABLE.FSMAX[2] = nan; }, {"Pile Section 1, soil layer 2:", "fs-max", "nan"}},
      {"head depth -5", 1, [](auto& p) { p.ANALYSISOPTIONS.PILEHEADDEPTH = -5.0; }, {"Analysis Option:", "head depth", "-5"}},
      {"sand at 91 degrees", 2, [](auto& p) { p.MATERIALSET[model::kDrivenSet].MATERIALPARAMS[2][2] = 91.0; },
       {"Pile Section 1, soil layer 2 (API Sand):", "API friction angle must be less than 90 degrees", "91"}},
      {"Ke of a selected length infinite", 1, [inf](auto& p) { p.SETTLEMENTPILELENGTHS.FLEMINGKE[10] = inf; },
       {"Pile Section 1, pile length 10:", "Ke", "inf"}},
  };
}

// A CPT record of three points selected, whose atmospheric pressure of 0 only the capacity
// steps refuse: the run's checks pass it and the run stops inside section 1.
inline void select_cpt_without_atmospheric_pressure(model::ProjectModel& project) {
  model::CptStore& cpt = project.CPTSTORE;
  cpt.NUMCPT = 1;
  cpt.SELECTEDCPT = 1;
  cpt.CPTPOINTCOUNT[1] = 3;
  for (int i = 1; i <= 3; ++i) {
    cpt.CPTDEPTH[1][i] = 0.5 * i;
    cpt.CPTQC[1][i] = 5.0;
    cpt.CPTFS[1][i] = 50.0;
    cpt.CPTU2[1][i] = 10.0;
  }
  cpt.CPTATMPRESSURE[1] = 0.0;
}

// Run date and time of the tests: 5 March 2026 at 09:04:05.
inline settlement_run::RunSettings settings_for(settlement_run::RunObserver* observer) {
  settlement_run::RunSettings settings;
  settings.observer = observer;
  settings.today = [] { return settlement_run::RunDate{2026, 3, 5}; };
  settings.time_of_day = [] { return settlement_run::RunTime{9, 4, 5}; };
  return settings;
}

// Everything the run shows, in order.
class RecordingObserver : public settlement_run::RunObserver {
 public:
  std::vector<int> opened_with;  // the maximum of each opening
  std::vector<int> values;
  std::vector<std::string> texts;
  std::vector<std::pair<settlement_run::RunPhase, int>> phases;
  int results_complete_calls = 0;
  std::vector<model::MessageBoxContent> save_boxes;
  std::vector<settlement::SummaryMessage> messages;
  std::function<void(int)> on_value;        // called after each value is recorded
  std::function<void()> on_results_complete;  // called after the call is counted

  void opened(int maximum) override { opened_with.push_back(maximum); }
  void progress_value(int value) override {
    values.push_back(value);
    if (on_value) on_value(value);
  }
  void progress_text(std::string_view text) override { texts.emplace_back(text); }
  void phase(settlement_run::RunPhase phase, int section) override { phases.emplace_back(phase, section); }
  void results_complete() override {
    ++results_complete_calls;
    if (on_results_complete) on_results_complete();
  }
  void save_failed(const model::MessageBoxContent& box) override { save_boxes.push_back(box); }
  void closing_message(const settlement::SummaryMessage& message) override { messages.push_back(message); }
};

// The field keeps CR LF or shows LF alone; either way the lines are the same.
inline std::string without_cr(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '\r') out.push_back(c);
  return out;
}

inline std::vector<char> file_bytes(const std::string& path) {
  std::vector<char> bytes;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return bytes;
  char buffer[65536];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
  std::fclose(f);
  return bytes;
}

// A temporary folder removed at the end of the test.
struct TempFolder {
  std::string path = run_support::make_temp_folder();
  ~TempFolder() { run_support::remove_temp_folder(path); }
  std::string file(const char* name) const { return path + "/" + name; }
  // Writes the described project under `name`: its path, or empty when it could not be written.
  std::string written(const char* name, const RunProjectSpec& spec) const {
    const std::string where = file(name);
    return run_support::write_project(*run_support::make_run_project(spec), where) ? where : std::string();
  }
};

// The bytes after the results flag of a saved project with results (S sections, N pile
// lengths).
inline std::size_t results_block_size(std::size_t S, std::size_t N) {
  return 3780 * S * (N + 1) + S * (2000 * N + 12 * N * (N + 3)) + 2416 * S * N + 512;
}

// The progress values of a run of S sections, N pile lengths, K load steps and the selected
// lengths: the start, then per section the capacity steps, one value per pile length of the
// Fleming stage, the settlement stage at steps 1, K and every fifth, the curve stage and the
// section's end; then the closing save.
inline std::vector<int> expected_progress(int S, int N, int K, const std::vector<int>& selected) {
  std::vector<int> v{0};
  const int n = N > 1 ? N : 1;
  for (int s = 1; s <= S; ++s) {
    const int base = 100 * (s - 1);
    for (int step : {5, 15, 20, 25, 35, 40, 50, 55, 60}) v.push_back(base + step);
    for (int i = 1; i <= N; ++i) v.push_back(base + 60 + static_cast<int>(10.0 * i / n));
    v.push_back(base + 70);
    for (int length = 1; length <= N; ++length) {
      bool chosen = false;
      for (int c : selected) chosen = chosen || c == length;
      if (!chosen) continue;
      for (int k = 1; k <= K; ++k) {
        if (k != 1 && k != K && k % 5 != 0) continue;
        const double fraction = static_cast<double>(k) / K;
        v.push_back(base + 70 + static_cast<int>(18.0 * ((length - 1) + fraction) / n));
      }
    }
    for (int step : {90, 95, 100}) v.push_back(base + step);
  }
  v.push_back(100 * S);
  return v;
}

// ---- the walk over the result tables --------------------------------------------------------

enum class Quantity { length, stress, force, code };

inline double unit_of(Quantity q) {
  switch (q) {
    case Quantity::length: return 0.3048;
    case Quantity::stress: return 0.04788025903135139;
    case Quantity::force: return 4.4482216152605;
    case Quantity::code: return 1.0;
  }
  return 1.0;
}

// Called with a table's name, the quantity, a place and the values of both models there.
using ResultVisitor =
    std::function<void(const char* table, Quantity q, const std::string& where, double a, double b)>;

inline std::string place(int s, int i, int k) {
  std::string out("(");
  out.append(std::to_string(s)).append(", ").append(std::to_string(i)).append(", ").append(std::to_string(k));
  out.push_back(')');
  return out;
}

// A name followed by numbers: "SECTIONPROPS 1,2".
inline std::string named(std::string_view name, std::initializer_list<int> numbers) {
  std::string out(name);
  char separator = ' ';
  for (int n : numbers) {
    out.push_back(separator);
    out.append(std::to_string(n));
    separator = ',';
  }
  return out;
}

// Every numeric result that a saved file carries for S sections and N lengths: node tables at
// nodes 1..N+1, step tables of every length and all 100 steps, profiles at nodes 1..m+1,
// load-transfer curves at 51 points, Fleming curves at 100, t-z and q-z curves at 51.
inline void visit_results(const model::ProjectModel& a, const model::ProjectModel& b, int S, int N,
                          const ResultVisitor& visit) {
  auto node_table = [&](const char* name, Quantity q, const model::NodeValues& ta, const model::NodeValues& tb) {
    for (int s = 1; s <= S; ++s)
      for (int n = 1; n <= N + 1; ++n) visit(name, q, place(s, n, 0), ta[s][n], tb[s][n]);
  };
  const auto& na = a.RESULTNODETABLE;
  const auto& nb = b.RESULTNODETABLE;
  for (int n = 1; n <= N + 1; ++n) {
    visit("node depth", Quantity::length, place(0, n, 0), na.node_depth[n], nb.node_depth[n]);
    visit("node model", Quantity::code, place(0, n, 0), na.node_model[n], nb.node_model[n]);
    visit("node t-z model", Quantity::code, place(0, n, 0), na.node_tz_model[n], nb.node_tz_model[n]);
    visit("node q-z model", Quantity::code, place(0, n, 0), na.node_qz_model[n], nb.node_qz_model[n]);
  }
  node_table("unit shaft", Quantity::stress, a.SHAFTRESISTANCERESULTS.unit_shaft, b.SHAFTRESISTANCERESULTS.unit_shaft);
  node_table("unit base plugged", Quantity::stress, a.ENDBEARINGRESULTS.unit_base_plugged,
             b.ENDBEARINGRESULTS.unit_base_plugged);
  node_table("unit base unplugged", Quantity::stress, a.ENDBEARINGRESULTS.unit_base_unplugged,
             b.ENDBEARINGRESULTS.unit_base_unplugged);
  const auto& ca = a.AXIALCAPACITYRESULTS;
  const auto& cb = b.AXIALCAPACITYRESULTS;
  node_table("effective stress", Quantity::stress, ca.effective_stress, cb.effective_stress);
  node_table("unit shaft copy", Quantity::stress, ca.unit_shaft, cb.unit_shaft);
  node_table("shaft capacity", Quantity::force, ca.shaft_capacity, cb.shaft_capacity);
  node_table("base capacity plugged", Quantity::force, ca.base_capacity_plugged, cb.base_capacity_plugged);
  node_table("base capacity copy", Quantity::force, ca.base_capacity_copy, cb.base_capacity_copy);
  node_table("base capacity unplugged", Quantity::force, ca.base_capacity_unplugged, cb.base_capacity_unplugged);
  node_table("self weight", Quantity::force, ca.self_weight, cb.self_weight);

  const auto& da = a.AXIALFORCEDISTRIBUTIONRESULTS;
  const auto& db = b.AXIALFORCEDISTRIBUTIONRESULTS;
  const auto& la = a.LOADTRANSFERSETTLEMENTRESULTS;
  const auto& lb = b.LOADTRANSFERSETTLEMENTRESULTS;
  const auto& fa = a.FLEMINGSETTLEMENTRESULTS;
  const auto& fb = b.FLEMINGSETTLEMENTRESULTS;
  for (int s = 1; s <= S; ++s) {
    for (int m = 1; m <= N; ++m) {
      for (int k = 1; k <= model::kMaxLoadSteps; ++k) {
        visit("step load", Quantity::force, place(s, m, k), da.step_load[s][m][k], db.step_load[s][m][k]);
        visit("step settlement", Quantity::length, place(s, m, k), da.step_settlement[s][m][k],
              db.step_settlement[s][m][k]);
        visit("step status", Quantity::code, place(s, m, k), da.step_status[s][m][k], db.step_status[s][m][k]);
      }
      for (int n = 1; n <= m + 1; ++n) {
        visit("force profile", Quantity::force, place(s, m, n), da.force[s][m][n], db.force[s][m][n]);
        visit("displacement profile", Quantity::length, place(s, m, n), da.displacement[s][m][n],
              db.displacement[s][m][n]);
        visit("mobilised shaft profile", Quantity::stress, place(s, m, n), da.mobilised_shaft[s][m][n],
              db.mobilised_shaft[s][m][n]);
      }
      for (int p = 1; p <= model::kLoadTransferPoints; ++p) {
        visit("curve head force", Quantity::force, place(s, m, p), la.head_force[s][m][p], lb.head_force[s][m][p]);
        visit("curve head settlement", Quantity::length, place(s, m, p), la.head_settlement[s][m][p],
              lb.head_settlement[s][m][p]);
      }
      for (int p = 1; p <= model::kCurveTablePoints; ++p) {
        visit("Fleming load", Quantity::force, place(s, m, p), fa.load[s][m][p], fb.load[s][m][p]);
        visit("Fleming settlement", Quantity::length, place(s, m, p), fa.settlement[s][m][p],
              fb.settlement[s][m][p]);
      }
    }
    for (int n = 1; n <= N + 1; ++n) {
      for (int p = 1; p <= model::kCurvePointsUsed; ++p) {
        visit("t-z displacement", Quantity::length, place(s, n, p), a.TZCURVEDATA.displacement[s][n][p],
              b.TZCURVEDATA.displacement[s][n][p]);
        visit("t-z resistance", Quantity::stress, place(s, n, p), a.TZCURVEDATA.resistance[s][n][p],
              b.TZCURVEDATA.resistance[s][n][p]);
        visit("q-z displacement", Quantity::length, place(s, n, p), a.QZCURVEDATA.displacement[s][n][p],
              b.QZCURVEDATA.displacement[s][n][p]);
        visit("q-z resistance", Quantity::stress, place(s, n, p), a.QZCURVEDATA.resistance[s][n][p],
              b.QZCURVEDATA.resistance[s][n][p]);
      }
    }
  }
}

// Counts the places where a visitor's check failed, reporting only the first few of them.
class MismatchLog {
 public:
  void fail(const char* table, const std::string& where, double a, double b) {
    if (++count_ <= 10) ADD_FAILURE() << table << " at " << where << ": " << a << " vs " << b;
  }
  int count() const { return count_; }

 private:
  int count_ = 0;
};

// The two sections in clay over sand with the boundary at -14.0 m, on the node 14 m down
// (nodes every metre below the head at 1 m): a level a hair above it puts the node in the sand.
inline std::unique_ptr<model::ProjectModel> boundary_on_a_node() {
  RunProjectSpec spec = two_section_spec();
  spec.in_si = [](model::ProjectModel& p) {
    model::SoilLayerTable& soil = p.SOILLAYERTABLE;
    soil.LAYERBOTTOM[run_support::kClay] = soil.LAYERTOP[run_support::kSand] = -14.0;
    soil.LAYERTHICKNESS[run_support::kClay] = 14.0;
    soil.LAYERTHICKNESS[run_support::kSand] = soil.LAYERTOP[run_support::kSand] - soil.LAYERBOTTOM[run_support::kSand];
  };
  return run_support::make_run_project(spec);
}

// Places where the results of two runs differ (the first few reported when `report`).
inline int differing_results(const model::ProjectModel& a, const model::ProjectModel& b, bool report) {
  MismatchLog log;
  int count = 0;
  visit_results(a, b, a.PILESECTIONTABLE.NUMSECTIONS, a.ANALYSISOPTIONS.NUMPILELENGTHS,
                [&](const char* table, Quantity, const std::string& where, double x, double y) {
                  if (x == y) return;
                  ++count;
                  if (report) log.fail(table, where, x, y);
                });
  return count;
}

}  // namespace run_test
