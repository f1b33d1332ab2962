#pragma once
// A project with synthetic results for the result tables of the text results file: three pile
// sections (a circular section whose pipe toe field says open, an open-ended pipe and a
// closed-ended pipe), N = 2 pile lengths of 12.5 m, K = 3 load steps, and a number in every
// cell that differs from every other, so that a value read from the wrong section, node, step
// or factor shows.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "golden_file.h"
#include "model/project_model.h"
#include "reports_text/report_labels.h"
#include "reports_text/report_lines.h"
#include "reports_text/report_sections.h"

namespace reports_test {

inline constexpr int kSections = 3;
inline constexpr int kLengths = 2;  // N: nodes 1 .. 3
inline constexpr int kSteps = 3;    // K

inline std::unique_ptr<model::ProjectModel> results_project(int standard,
                                                            int units = model::kUnitsSI) {
  auto p = model::make_project_model();
  p->RESULTSFLAG = 1;
  model::AnalysisOptions& o = p->ANALYSISOPTIONS;
  o.UNITFLAG = units;
  o.NUMPILELENGTHS = kLengths;
  o.MAXPILELENGTH = 12.5;
  o.ANALYSISMAXLENGTH = 12.5;
  o.SHAFTREDUCTIONFACTOR = 0.8;

  // Every factor field a different number: a formula that reads the wrong one shows.
  model::DesignFactors& f = p->DESIGNFACTORS;
  f.STANDARD = standard;
  f.SHAFTFACTOR1 = 1.3;
  f.BASEFACTOR1 = 1.7;
  f.TOTALFACTOR1 = 2.3;
  f.TENSIONFACTOR1 = 3.1;
  f.SHAFTFACTOR2 = 1.9;
  f.BASEFACTOR2 = 1.45;
  f.TOTALFACTOR2 = 2.9;
  f.TENSIONFACTOR2 = 1.6;
  f.MODELFACTOR = 1.4;

  model::PileSectionTable& t = p->PILESECTIONTABLE;
  t.NUMSECTIONS = kSections;
  t.SECTIONTYPE[1] = model::kSectionCircular;
  t.PIPEEND[1] = model::kPipeOpen;  // not a pipe: the toe field is not read
  t.SECTIONTYPE[2] = model::kSectionPipe;
  t.PIPEEND[2] = model::kPipeOpen;
  t.SECTIONTYPE[3] = model::kSectionPipe;
  t.PIPEEND[3] = model::kPipeClosed;

  model::AxialCapacityResults& a = p->AXIALCAPACITYRESULTS;
  for (int s = 1; s <= kSections; ++s) {
    for (int n = 1; n <= kLengths + 1; ++n) {
      a.unit_shaft[s][n] = 10.0 * s + n + 0.27;
      a.shaft_capacity[s][n] = 100.0 * s + 10.0 * n + 0.53;
      a.base_capacity_plugged[s][n] = 1000.0 * s + 20.0 * n + 0.71;
      a.base_capacity_copy[s][n] = -1.0;  // never read
      a.base_capacity_unplugged[s][n] = 500.0 * s + 30.0 * n + 0.49;
      a.effective_stress[s][n] = 5.0 * s + 2.0 * n + 0.13;
    }
  }
  for (int n = 1; n <= kLengths + 1; ++n) p->RESULTNODETABLE.node_depth[n] = 6.25 * (n - 1);

  p->PILEHEADLOAD.SETTLEMENTLOAD = 900.0;
  p->PILEHEADLOAD.LOADINCREMENTS = kSteps;
  model::AxialForceDistributionResults& r = p->AXIALFORCEDISTRIBUTIONRESULTS;
  for (int s = 1; s <= kSections; ++s) {
    for (int m = 1; m <= kLengths; ++m) {
      for (int k = 1; k <= kSteps; ++k) {
        r.step_load[s][m][k] = 300.0 * k + 10.0 * s + m;
        r.step_settlement[s][m][k] = 0.001 * k + 0.0001 * m + 0.00001 * s;
      }
      for (int i = 1; i <= m + 1; ++i) r.force[s][m][i] = 900.0 - 100.0 * i - 10.0 * m - s;
    }
  }
  // Section 1: both lengths solved; section 2: length 1 solved, length 2 only at its first two
  // steps; section 3: no length selected.
  for (int k = 1; k <= kSteps; ++k) {
    r.step_status[1][1][k] = 400;
    r.step_status[1][2][k] = 400;
    r.step_status[2][1][k] = 400;
    r.step_status[2][2][k] = k < kSteps ? 400 : 0;
  }
  return p;
}

inline std::string capacity_block(const model::ProjectModel& p) {
  reports_text::ReportLines out;
  reports_text::write_capacity_results(out, p,
                                       reports_text::report_labels(p.ANALYSISOPTIONS.UNITFLAG));
  return out.take();
}

inline std::string settlement_block(const model::ProjectModel& p) {
  reports_text::ReportLines out;
  reports_text::write_settlement_results(out, p,
                                         reports_text::report_labels(p.ANALYSISOPTIONS.UNITFLAG));
  return out.take();
}

// The records of a block, without their CR LF; a last record without one is kept as it is so
// that a missing terminator shows.
inline std::vector<std::string> records(std::string_view bytes) { return golden_records(bytes); }

// The text of a record without the 5-blank indent and the trailing blanks.
inline std::string content(const std::string& record) {
  const std::size_t last = record.find_last_not_of(' ');
  if (last == std::string::npos || last < 5) return {};
  return record.substr(5, last - 4);
}

// Field f (1-based, 13 characters) of a table record written in the long form.
inline std::string field(const std::string& record, int f) {
  return record.substr(5 + 13 * static_cast<std::size_t>(f - 1), 13);
}

// The same without its trailing blanks.
inline std::string field_text(const std::string& record, int f) {
  const std::string text = field(record, f);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

}  // namespace reports_test
