#include "reports_text/report_sections.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace reports_text {

namespace {

constexpr std::size_t kColumn = 13;

// The pile lengths of a section whose last load step was solved, shortest first. A length
// solved only at earlier steps has no full-load distribution and is left out; with no length
// increments or no load steps (a file may hold zero) nothing is listed.
std::vector<int> listed_lengths(const model::ProjectModel& project, std::int32_t section) {
  std::vector<int> lengths;
  const int n = project.ANALYSISOPTIONS.NUMPILELENGTHS;
  const int steps = project.PILEHEADLOAD.LOADINCREMENTS;
  if (n < 1 || steps < 1 || steps > model::kMaxLoadSteps) return lengths;
  const auto& status = project.AXIALFORCEDISTRIBUTIONRESULTS.step_status[section];
  for (int m = 1; m <= std::min(n, model::kMaxPileLengths); ++m) {
    if (status[m][steps] > 0) lengths.push_back(m);
  }
  return lengths;
}

void heading(ReportLines& out, std::string_view title) {
  out.rule('*');
  out.indented(title);
  out.rule('*');
  out.empty_indented();
}

void section_number(ReportLines& out, std::int32_t section) {
  out.clear();
  out.text("Pile Section No: ").integer(section, "(I4)");
  out.write_indented();
  out.empty_indented();
}

void length_title(ReportLines& out, const model::ProjectModel& project, const ReportLabels& labels,
                  int length) {
  out.clear();
  out.text("Pile Length for Settlement Calculation = ")
      .number(project.RESULTNODETABLE.node_depth[length + 1], "(F10.3)")
      .text(labels.si ? " m" : " ft");
  out.write_indented();
  out.empty_indented();
}

void row(ReportLines& out, std::string_view first, std::string_view second) {
  out.clear();
  out.column(first, kColumn).column(second, kColumn);
  out.write_indented();
}

void number_row(ReportLines& out, double first, double second) {
  out.clear();
  out.number_column(first, "(F13.2)", kColumn).number_column(second, "(F13.5)", kColumn);
  out.write_indented();
}

}  // namespace

std::size_t settlement_table_rows(const model::ProjectModel& project) {
  if (project.RESULTSFLAG != 1) return 0;
  const int sections = std::clamp(project.PILESECTIONTABLE.NUMSECTIONS, 0, model::kMaxSections);
  const std::size_t steps = static_cast<std::size_t>(std::max(project.PILEHEADLOAD.LOADINCREMENTS, 0));
  std::size_t rows = 0;
  for (std::int32_t s = 1; s <= sections; ++s) {
    for (int m : listed_lengths(project, s)) rows += steps + static_cast<std::size_t>(m) + 2;
  }
  return rows;
}

void write_settlement_results(ReportLines& out, const model::ProjectModel& project, const ReportLabels& labels) {
  // Departure: the documented text writes both settlement sections whatever the results flag;
  // here they are left out without results, for tables left from an earlier run under input
  // changed since belong to no current input.
  if (project.RESULTSFLAG != 1) return;

  const int sections = std::clamp(project.PILESECTIONTABLE.NUMSECTIONS, 0, model::kMaxSections);
  const std::string_view force_unit = labels.si ? "(kN)" : "(kip)";
  const std::string_view length_unit = labels.si ? "(m)" : "(ft)";
  const auto& results = project.AXIALFORCEDISTRIBUTIONRESULTS;

  out.empty_indented();
  heading(out, "Pile Settlement Analysis Results");
  for (std::int32_t s = 1; s <= sections; ++s) {
    section_number(out, s);
    const std::vector<int> lengths = listed_lengths(project, s);
    if (lengths.empty()) {
      out.indented("No settlement results for this pile section");
      out.empty_indented();
      continue;
    }
    const int steps = project.PILEHEADLOAD.LOADINCREMENTS;
    for (int m : lengths) {
      length_title(out, project, labels, m);
      out.indented("Pile Load Settlement Curve for the Pile Length");
      out.empty_indented();
      row(out, "Axial Load", "Settlement");
      row(out, force_unit, length_unit);
      number_row(out, 0.0, 0.0);  // the curve's origin
      for (int k = 1; k <= steps; ++k) {
        number_row(out, results.step_load[s][m][k], results.step_settlement[s][m][k]);
      }
      out.empty_indented();
    }
  }

  heading(out, "Axial Load Distribution Results");
  for (std::int32_t s = 1; s <= sections; ++s) {
    section_number(out, s);
    const std::vector<int> lengths = listed_lengths(project, s);
    if (lengths.empty()) {
      out.indented("No results for this pile section");
      out.empty_indented();
      continue;
    }
    for (int m : lengths) {
      length_title(out, project, labels, m);
      out.indented("Axial Load Distribution Curve for the Pile Length");
      out.empty_indented();
      row(out, "Axial Load", "Depth");
      row(out, force_unit, length_unit);
      // Head to toe: node m + 1 is the toe of length m.
      for (int i = 1; i <= m + 1; ++i) {
        number_row(out, results.force[s][m][i], project.RESULTNODETABLE.node_depth[i]);
      }
      out.empty_indented();
    }
  }
}

}  // namespace reports_text
