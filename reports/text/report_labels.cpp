/*
 * Chooses a report's unit texts from the project's unit flag and finds method and curve names by
 * number. The lookups share one bounds check, so a number outside its table gives empty text.
 */
#include "reports_text/report_labels.h"

#include "model/code_labels.h"

namespace reports_text {

namespace {

// Both tables must keep the same order, as one entry number serves either: entry 3 is (kPa) or
// (kip/ft^2).
constexpr std::array<std::string_view, 13> kSiUnits = {
    "(m^4)", "(m^2)",  "(kPa)",     "(kN/m)", "(m)",  "(kPa/m)", "(kN.m^2)",
    "(kN/m^3)", "(kN.m)", "(kN)", "(kPa)", "(m)", "(m)"};
constexpr std::array<std::string_view, 13> kEnglishUnits = {
    "(ft^4)", "(ft^2)", "(kip/ft^2)", "(lbf/ft)", "(ft)", "(pcf)", "(lbf.ft^2)",
    "(pcf)",  "(lbf.ft)", "(lbf)", "(psf)", "(ft)", "(ft)"};

// Entries count from 1: in a table of 13, entry 13 reads index 12, while 0 and 14 give an empty
// view.
template <std::size_t N>
std::string_view entry_of(const std::array<std::string_view, N>& table, int entry) {
  if (entry < 1 || entry > static_cast<int>(N)) return {};
  return table[static_cast<std::size_t>(entry - 1)];
}

}  // namespace

std::string_view ReportLabels::unit(int entry) const { return entry_of(units, entry); }

// Every flag other than 1 means English units.
ReportLabels report_labels(std::int32_t unit_flag) {
  ReportLabels labels;
  labels.si = unit_flag == 1;
  labels.units = labels.si ? kSiUnits : kEnglishUnits;
  return labels;
}

std::string_view lcpc_group_name(int entry) { return entry_of(model::kLcpcGroupNames, entry); }
std::string_view lcpc_class_name(int entry) { return entry_of(model::kLcpcClassNames, entry); }
std::string_view tz_curve_name(int entry) { return entry_of(model::kTzCurveNames, entry); }
std::string_view qz_curve_name(int entry) { return entry_of(model::kQzCurveNames, entry); }

}  // namespace reports_text
