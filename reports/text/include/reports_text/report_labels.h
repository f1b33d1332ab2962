#pragma once
// The label tables the sections of the text results file share, filled for the project's unit
// system (1 SI, any other value English).

#include <array>
#include <cstdint>
#include <string_view>

namespace reports_text {

struct ReportLabels {
  // UNITLABELS, entries 1..13 at [0..12].
  std::array<std::string_view, 13> units{};
  bool si = true;

  // Entry k (1-based) of a table; an empty text outside it.
  std::string_view unit(int entry) const;
};

ReportLabels report_labels(std::int32_t unit_flag);

// LCPCGROUPNAMES, LCPCCLASSNAMES (1..18), TZCURVENAMES (1..9), QZCURVENAMES (1..8): entry k,
// an empty text outside the table.
std::string_view lcpc_group_name(int entry);
std::string_view lcpc_class_name(int entry);
std::string_view tz_curve_name(int entry);
std::string_view qz_curve_name(int entry);

}  // namespace reports_text
