#include "reports_text/results_text.h"

#include <algorithm>

#include "reports_text/report_sections.h"

namespace reports_text {

std::string text_file_name(std::string_view project_file_name) {
  const std::string_view name = services::trimmed(project_file_name);
  const std::string_view base =
      name.size() > 4 ? services::trimmed(name.substr(0, name.size() - 4)) : std::string_view{};
  return std::string(base) + ".txt";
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
