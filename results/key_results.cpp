/*
 * Composes a plain-text summary of the design capacities at the longest pile length, with the pile
 * top settlement when it applies, and puts it in a dialog field. DISPLAYKEYRESULTS picks the line
 * table of the drawn standard, compose writes the text into one shared buffer, and
 * key_results_text reads that buffer back. The buffer outlives the call, so a standard without a
 * line table leaves the former text in place.
 */
#include "results/key_results.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "dialogs/dialog_table.h"
#include "dialogs/text_fields.h"
#include "model/limits.h"
#include "results/grid_buttons.h"
#include "results_values/capacity_values.h"
#include "services/fixed_text.h"
#include "services/number_text.h"

namespace results {
namespace {

using results_values::StandardGroup;

// The composed text; zero bytes until the first standard 1 to 7.
struct KeyResultsState {
  // Fixed width: compose overwrites the full length, so nothing of an earlier, longer text can
  // remain.
  std::array<char, kKeyResultsLength> text;
};
constinit KeyResultsState state{};

// A capacity line: its label and the symbol of the design value it shows.
struct CapacityLine {
  std::string_view label;
  // Must equal a symbol of the standard's quantity table exactly. One that is not found shows as a
  // capacity of 0.0, not as an error.
  std::string_view symbol;
};

constexpr std::array<CapacityLine, 3> kWorkingLoad{{
    {"Allowable Pile Capacity - Qa1  =  ", "Qa1"},
    {"Allowable Pile Capacity - Qa2  =  ", "Qa2"},
    {"Allowable Uplift Capacity - Qt-a =  ", "Qt-a"},
}};
constexpr std::array<CapacityLine, 2> kAashto{{
    {"Factored Axial Resistance - Rr =  ", "Rr"},
    {"Factored Uplift Resistance - Rr =  ", "Rtr"},
}};
constexpr std::array<CapacityLine, 4> kEurocodeUk{{
    {"Total Design Resistance for DA1-C1 - Rd =  ", "Rd1"},
    {"Total Design Resistance for DA1-C2 - Rd =  ", "Rd2"},
    {"Design Tension Resistance for DA1-C1 - Rtd =  ", "Rtd1"},
    {"Design Tension Resistance for DA1-C2 - Rtd =  ", "Rtd2"},
}};
constexpr std::array<CapacityLine, 2> kEurocode{{
    {"Total Design Resistance for DA1 - Rd =  ", "Rd"},
    {"Design Tension Resistance for DA1 - Rtd =  ", "Rtd"},
}};
constexpr std::array<CapacityLine, 2> kAs2159{{
    {"The Design Geotechnical Strength - Rd,g =  ", "Rr"},
    {"The Design Geotechnical Strength in Uplift - Rd,g =  ", "Rtr"},
}};

// An empty span means the standard has no summary, and DISPLAYKEYRESULTS then skips compose.
std::span<const CapacityLine> capacity_lines(std::int32_t standard) {
  switch (standard) {
    case 1: return kWorkingLoad;
    case 2: return kAashto;
    case 3: return kEurocodeUk;
    case 4: case 6: case 7: return kEurocode;
    case 5: return kAs2159;
    default: return {};
  }
}

// A number written with "(F10.1)", without its blanks.
std::string number(double value) {
  std::array<char, 10> digits{};
  services::IDoubleToString(value, services::TextRef(digits.data(), digits.size()), "(F10.1)");
  std::string_view text(digits.data(), digits.size());
  // For an all-blank field the search gives npos, which the min turns into the whole size, leaving
  // an empty string. A value of 12.34 is written as six blanks and "12.3", and comes back as
  // "12.3".
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  return std::string(services::trimmed(text));
}

// The design value of a symbol of the standard's group from the longest pile's totals.
double design_value(const model::ProjectModel& project, StandardGroup group, std::string_view symbol,
                    const results_values::NodeTerms& terms) {
  for (const results_values::Quantity& q : results_values::quantity_table(group)) {
    if (q.symbol != symbol) continue;
    return results_values::value_at(results_values::prepare(q, project.DESIGNFACTORS), terms,
                                     results_values::Precision::real64);
  }
  return 0.0;
}

void compose(const model::ProjectModel& project, std::span<const CapacityLine> lines) {
  // The standard must have a group here; the caller passes only standards with a line table, 1 to
  // 7.
  const StandardGroup group = *results_values::standard_group(results_values::drawn_standard(project.DESIGNFACTORS));
  const model::CapacitySummaryResults& summary = project.CAPACITYSUMMARYRESULTS;
  // The summary columns are read from index 1 and n lengths have n + 1 nodes, so the longest pile
  // is at n + 1: 40 lengths read index 41. The clamp keeps the index within 1 to kMaxPileLengths +
  // 1.
  const int longest = std::clamp(project.ANALYSISOPTIONS.NUMPILELENGTHS, 0, model::kMaxPileLengths) + 1;
  // Only the shaft and base totals are supplied. A symbol added to the line tables must depend on
  // these alone, since the other terms are zero here.
  const results_values::NodeTerms terms{.fs = 0.0,
                                        .fb = 0.0,
                                        .S = summary.column[model::kSummaryShaft][longest],
                                        .B = summary.column[model::kSummaryBase][longest],
                                        .sv = 0.0};
  const bool si = project.ANALYSISOPTIONS.UNITFLAG == model::kUnitsSI;
  const std::string_view force = si ? "kN" : "tons";
  const std::string_view settlement_unit = si ? "mm" : "inch";
  const std::string_view length = si ? "m" : "ft";
  const std::string maximum = number(project.ANALYSISOPTIONS.MAXPILELENGTH);

  std::string text;
  for (const CapacityLine& line : lines) {
    if (!text.empty()) text += "\r\n";
    text.append(line.label);
    text += number(design_value(project, group, line.symbol, terms));
    text.append("  ").append(force).append("  for the maximum pile length of ");
    text.append(maximum).append("  ").append(length);
  }
  if (project.RESULTSFLAG == 1) {
    const bool aashto = results_values::drawn_standard(project.DESIGNFACTORS) == 2;
    // In SI the stored settlement is scaled by 1000 to show millimetres, so 0.0123 appears as
    // 12.3; otherwise it is shown unscaled as inches.
    const double settlement = summary.pile_top_settlement * (si ? 1000.0 : 1.0);
    text += "\r\n";
    text.append(aashto ? "Pile top settlement = " : "Pile top settlement =  ");
    text.append(number(settlement)).append("  ").append(settlement_unit);
    text.append(aashto ? " for the pile length of " : "  for the pile length of ");
    text.append(number(project.PILEINFO.PILELENGTH)).append("  ").append(length);
    text.append(" under the axial load of ").append(number(project.PILEHEADLOAD.SETTLEMENTLOAD));
    text.append("  ").append(force);
  }
  // Pads a short text with blanks and cuts a long one, so the copy below fills the buffer exactly.
  text.resize(kKeyResultsLength, ' ');
  std::copy(text.begin(), text.end(), state.text.begin());
}

}  // namespace

void DISPLAYKEYRESULTS(const model::ProjectModel& project) {
  dialogs::WDialogSelect(kCalcTextDialog);
  const std::span<const CapacityLine> lines = capacity_lines(results_values::drawn_standard(project.DESIGNFACTORS));
  // Runs before the PROFILEWITHRESULTS test, so the buffer is brought up to date even when the
  // dialog is given an empty string.
  if (!lines.empty()) compose(project, lines);
  const std::string_view shown = project.PILEINFO.PROFILEWITHRESULTS == 1 ? key_results_text() : std::string_view();
  dialogs::WDialogPutString(kCalcTextField, shown);
}

// The view points into the shared buffer: the next composition or reset changes the characters
// under it, so a caller that keeps the text must copy it.
std::string_view key_results_text() {
  return services::up_to_zero(std::string_view(state.text.data(), state.text.size()));
}

void key_results_state_reset() { state = KeyResultsState{}; }

}  // namespace results
