#include "reports_text/results_text.h"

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

std::string results_text(const model::ProjectModel& project, std::string_view project_file_name) {
  (void)project_file_name;
  const ReportLabels labels = report_labels(project.ANALYSISOPTIONS.UNITFLAG);
  ReportLines out;
  write_file_head(out);
  write_project_sections(out, project, labels);
  write_layer_models(out, project, labels);
  write_cpt_and_sections(out, project, labels);
  write_capacity_results(out, project, labels);
  write_settlement_results(out, project, labels);
  return out.take();
}

}  // namespace reports_text
