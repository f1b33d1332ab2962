#include "reports_text/results_text.h"

#include <algorithm>

#include "reports_text/report_sections.h"

namespace reports_text {

std::string text_file_name(std::string_view project_file_name) {
  const std::string_view name = services::trimmed(project_file_name);
  const std::size_t slash = name.rfind('/');
  const std::size_t own_start = slash == std::string_view::npos ? 0 : slash + 1;
  const std::string_view own = name.substr(own_start);
  if (own.size() >= 4 && own[own.size() - 4] == '.')
    return std::string(services::trimmed(name.substr(0, name.size() - 4))) + ".txt";
  // Departure: the rule takes the last four characters off whatever they are, which for a name
  // without such an extension ("p.b", "noext", "x.data") cut into the name or into its folder and
  // wrote beside the folder, over a file of the user's ("sub/p.b" gave "sub.txt"). Such a name
  // has its own extension replaced instead (".txt" added where it has none), in its own folder.
  const std::size_t dot = own.rfind('.');
  const std::string_view stem = dot == std::string_view::npos || dot == 0 ? own : own.substr(0, dot);
  return std::string(name.substr(0, own_start)) + std::string(services::trimmed(stem)) + ".txt";
}

void write_file_head(ReportLines& out) {
  out.rule('=');
  out.indented("Program: Fundara");
  out.empty_indented();
  out.rule('=');
  out.empty_plain();
}

namespace {

// The file's size is set by its long tables: the CPT records, the capacity tables and the
// settlement tables. Reserving for them (and a margin for the rest) builds the text in one
// allocation; growing it by doubling copies it and touches about twice its pages, which costs
// more than composing it.
std::size_t expected_size(const model::ProjectModel& project) {
  constexpr std::size_t kIndented = kIndent + kShortLength + 2;
  constexpr std::size_t kLong = kIndent + kLineLength + 2;
  const model::CptStore& cpt = project.CPTSTORE;
  std::size_t cpt_rows = 0;
  for (int r = 1; r <= std::clamp<std::int32_t>(cpt.NUMCPT, 0, model::kMaxCptRecords); ++r) {
    cpt_rows += static_cast<std::size_t>(std::clamp<std::int32_t>(cpt.CPTPOINTCOUNT[r], 0, model::kMaxCptPoints));
  }
  std::size_t capacity_rows = 0;
  if (project.RESULTSFLAG == 1) {
    const auto sections = static_cast<std::size_t>(std::clamp(project.PILESECTIONTABLE.NUMSECTIONS, 0, model::kMaxSections));
    const auto nodes = static_cast<std::size_t>(std::clamp(project.ANALYSISOPTIONS.NUMPILELENGTHS, 0, model::kMaxPileLengths)) + 1;
    capacity_rows = 2 * sections * nodes;  // an open pipe's plugged and unplugged tables
  }
  constexpr std::size_t kRest = std::size_t{1} << 20;
  return kRest + (cpt_rows + settlement_table_rows(project)) * kIndented + capacity_rows * kLong;
}

}  // namespace

std::string results_text(const model::ProjectModel& project, std::string_view project_file_name) {
  (void)project_file_name;
  const ReportLabels labels = report_labels(project.ANALYSISOPTIONS.UNITFLAG);
  ReportLines out;
  out.reserve(expected_size(project));
  write_file_head(out);
  write_project_sections(out, project, labels);
  write_layer_models(out, project, labels);
  write_cpt_and_sections(out, project, labels);
  write_capacity_results(out, project, labels);
  write_settlement_results(out, project, labels);
  return out.take();
}

}  // namespace reports_text
