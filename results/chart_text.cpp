#include "chart_text.h"

#include <algorithm>

#include "results/output_grid.h"
#include "services/fixed_text.h"
#include "services/number_text.h"

namespace results {

namespace {

std::string trimmed_copy(const services::FixedText<60>& text) { return std::string(trimmed_both(text.view())); }

}  // namespace

std::string number_text(double value, std::string_view format) {
  auto text = services::FixedText<60>::blank();
  services::IDoubleToString(value, text, format);
  return trimmed_copy(text);
}

std::string number_text(float value, std::string_view format) {
  auto text = services::FixedText<60>::blank();
  services::IRealToString(value, text, format);
  return trimmed_copy(text);
}

std::string number_text(int value, std::string_view format) {
  auto text = services::FixedText<60>::blank();
  services::IntegerToString(value, text, format);
  return trimmed_copy(text);
}

std::string_view trimmed_both(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string_view section_name(const model::ProjectModel& project, int s) {
  if (s < 1 || s > model::kMaxSections) return {};
  return trimmed_both(project.PILESECTIONTABLE.SECTIONNAME[s].view());
}

ResultsDisplay results_display(const model::ProjectModel& project) {
  const auto& state = project.RESULTSDISPLAYSTATE;
  ResultsDisplay d;
  d.chartCount = std::clamp(state.CHARTSELECTION.CHARTCOUNT, 1, 3);
  d.selectedSection = selected_section(project);
  d.designAction = state.CHARTSELECTION.DESIGNACTION;
  d.textScale = state.OUTPUTTEXTSCALE;
  return d;
}

}  // namespace results
