/*
 * Builds the open-pipe results table, which sets the capacities of a section as a plugged pile
 * beside those as an unplugged one. pipe_output_grid first lays out the labels together with a
 * list saying where each column's value comes from, then walks the nodes and fills each row from
 * that list. The basic layout has the two sets of capacities; the extended one adds the governing
 * values, the smaller of the two sets, and a plug state. Column positions count from 1 in the name
 * tables, which must keep the order of the quantity table.
 */
#include "results/output_pipe_grid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <string_view>
#include <utility>

#include "results/output_grid.h"
#include "results_values/capacity_values.h"
#include "services/fixed_text.h"
#include "services/number_text.h"

namespace results {
namespace {

namespace rv = results_values;

constexpr std::int32_t kLastStandard = 7;
constexpr std::int32_t kEurocodeUk = 3;
constexpr std::int32_t kAs2159 = 5;

// The names of the capacity quantities of each standard, in the order of the module's table.
constexpr std::array<std::string_view, 8> kWorkingLoad = {"ULS Qs", "ULS Qb", "Qult", "Qa1",
                                                          "Qa2",    "Qa",     "Qt-ult", "Qta"};
constexpr std::array<std::string_view, 8> kAashto = {"Rsn", "Rbn", "Rn", "Rsr", "Rbr", "Rr", "Rtn", "Rtr"};
// The only list of nine: Rd1 and Rd2 stand where the other Eurocode list has Rsd and Rbd, and the
// tension resistance comes as a pair at positions 8 and 9.
constexpr std::array<std::string_view, 9> kEurocodeUkNames = {"Rsk", "Rbk", "Rk",  "Rd1", "Rd2",
                                                              "Rd",  "Rtk", "Rtd1", "Rtd2"};
constexpr std::array<std::string_view, 8> kEurocodeNames = {"Rsk", "Rbk", "Rk", "Rsd", "Rbd", "Rd", "Rtk", "Rtd"};
constexpr std::array<std::string_view, 8> kAs2159Names = {"Qs",   "Qb",   "Rd,ug", "Qs,g",
                                                          "Qb,g", "Rd,g", "Rt,ug", "Rt,g"};

// Standards 4, 6 and 7 take the default list.
std::span<const std::string_view> quantity_names(std::int32_t standard) {
  switch (standard) {
    case 1: return kWorkingLoad;
    case 2: return kAashto;
    case kEurocodeUk: return kEurocodeUkNames;
    case kAs2159: return kAs2159Names;
    default: return kEurocodeNames;
  }
}

std::string_view unit_shaft_name(std::int32_t standard) {
  switch (standard) {
    case 1: return "ULS fs";
    case 2: return "qs";
    case kAs2159: return "fs";
    default: return "qsk";
  }
}

// The governing columns of the extended layout: positions (1-based) in the quantity list;
// position 0 stands for Rtd, the smaller of Rtd1 and Rtd2.
struct Governing {
  std::string_view name;
  // Qa is the sixth name of kWorkingLoad, hence 6. Reordering a name list means changing these
  // positions too.
  int position;
};
constexpr std::array<Governing, 4> kWorkingLoadGoverning{{{"Qult", 3}, {"Qa", 6}, {"Qt-ult", 7}, {"Qta", 8}}};
constexpr std::array<Governing, 3> kAashtoGoverning{{{"Rn", 3}, {"Rr", 6}, {"Rtr", 8}}};
// This list alone may use position 0, because it needs the ninth quantity that the other standards
// do not have.
constexpr std::array<Governing, 4> kEurocodeUkGoverning{{{"Rk", 3}, {"Rd", 6}, {"Rtk", 7}, {"Rtd", 0}}};
constexpr std::array<Governing, 4> kEurocodeGoverning{{{"Rk", 3}, {"Rd", 6}, {"Rtk", 7}, {"Rtd", 8}}};
constexpr std::array<Governing, 4> kAs2159Governing{{{"Rd,ug", 3}, {"Rd,g", 6}, {"Rt,ug", 7}, {"Rt,g", 8}}};

std::span<const Governing> governing(std::int32_t standard) {
  switch (standard) {
    case 1: return kWorkingLoadGoverning;
    case 2: return kAashtoGoverning;
    case kEurocodeUk: return kEurocodeUkGoverning;
    case kAs2159: return kAs2159Governing;
    default: return kEurocodeGoverning;
  }
}

struct Units {
  std::string_view length, stress, force;
};

// For example "Depth" and "m" give "Depth (m)".
std::string label(std::string_view name, std::string_view unit) {
  std::string text(name);
  text.append(" (").append(unit).append(")");
  return text;
}

// "Name Plugged (kN)"; the AS 2159 base capacity has two blanks before the bracket.
std::string set_label(std::int32_t standard, std::string_view name, bool plugged, std::string_view force) {
  std::string text(name);
  text.append(plugged ? " Plugged" : " Unplugged");
  if (standard == kAs2159 && name == "Qb") text.push_back(' ');
  text.append(" (").append(force).append(")");
  return text;
}

// The effective stress label: lower-case "kpa" in the basic layout and in the extended one of
// the Eurocode 7 others, Singapore and Malaysia; feet-based units always "psf".
std::string stress_label(std::int32_t standard, bool extended, bool si) {
  if (!si) return "SigmaV' (psf)";
  // With SI units, the extended layout of standards 1, 2, 3 and 5 is thus the one case with "kPa".
  const bool lower = !extended || standard == 4 || standard == 6 || standard == 7;
  return lower ? "SigmaV' (kpa)" : "SigmaV' (kPa)";
}

std::string load_case_label(std::int32_t section) {
  std::array<char, 25> number{};
  number.fill(' ');
  services::IntegerToString(section, services::TextRef(number.data(), 3), "(I3)");
  const std::string_view digits = services::trimmed(std::string_view(number.data(), 3));
  // The I3 padding is removed here, so section 3 gives "Load Case 3" with a single blank.
  const std::size_t first = digits.find_first_not_of(' ');
  std::string text = "Load Case ";
  if (first != std::string_view::npos) text.append(digits.substr(first));
  return text;
}

}  // namespace

// Labels and rows must stay the same length apart from label 0. For standard 3 the extended layout
// has 28 columns: depth, stress, unit shaft, two sets of 10, four governing values and the plug
// state. Its basic layout has 21: depth, unit shaft, two sets of 9 and the stress.
PipeGrid pipe_output_grid(const model::ProjectModel& project, std::int32_t section, bool extended) {
  const std::int32_t standard = results_values::drawn_standard(project.DESIGNFACTORS);
  const bool si = project.ANALYSISOPTIONS.UNITFLAG == model::kUnitsSI;
  const Units units = si ? Units{"m", "kPa", "kN"} : Units{"ft", "psf", "kip"};
  const int count = std::clamp(project.PILESECTIONTABLE.NUMSECTIONS, 0, model::kMaxSections);
  if (section < 1 || section > count) section = 1;

  PipeGrid grid;
  grid.labels.push_back(extended ? load_case_label(section) : std::string());
  grid.labels.push_back(label("Depth", units.length));
  // Without a group the table keeps only its depth column.
  const std::optional<rv::StandardGroup> group =
      standard <= kLastStandard ? rv::standard_group(standard) : std::nullopt;

  // The columns after the depth, each a value of one node: a quantity of a set, a node value,
  // or a governing value (the smaller of the two sets).
  enum class Source { unit_shaft, stress, plugged, unplugged, governing };
  struct Column {
    Source source;
    int position;  // quantity position, or 0 for the smaller of Rtd1 and Rtd2
  };
  // Entry i describes the column labelled labels[i + 2], after the row label and the depth. Each
  // label pushed below therefore needs its entry here, in the same order; the plug state alone has
  // none and is added to the row separately.
  std::vector<Column> columns;
  if (group) {
    const std::span<const std::string_view> names = quantity_names(standard);
    const std::string unit_shaft = label(unit_shaft_name(standard), units.stress);
    if (extended) {
      grid.labels.push_back(stress_label(standard, true, si));
      columns.push_back({Source::stress, 0});
    }
    grid.labels.push_back(unit_shaft);
    columns.push_back({Source::unit_shaft, 0});
    // The whole plugged set comes first, then the whole unplugged set.
    for (const bool plugged : {true, false}) {
      for (std::size_t k = 0; k < names.size(); ++k) {
        grid.labels.push_back(set_label(standard, names[k], plugged, units.force));
        columns.push_back({plugged ? Source::plugged : Source::unplugged, static_cast<int>(k) + 1});
      }
      // Adds the combined Rtd to each set, so that the governing Rtd has its two sources in view.
      if (extended && standard == kEurocodeUk) {
        grid.labels.push_back(set_label(standard, "Rtd", plugged, units.force));
        columns.push_back({plugged ? Source::plugged : Source::unplugged, 0});
      }
    }
    if (extended) {
      for (const Governing& g : governing(standard)) {
        grid.labels.push_back(label(g.name, units.force));
        columns.push_back({Source::governing, g.position});
      }
      grid.labels.emplace_back("Plug State");
      // Taken after the label is added, so it is the number of the last column. The basic layout
      // never sets it, and later steps test for a value above 0.
      grid.plug_column = grid.columns();
    } else {
      grid.labels.push_back(stress_label(standard, false, si));
      columns.push_back({Source::stress, 0});
    }
  }
  // The labels are complete by now, so a project without sections shows headings and no rows.
  if (count == 0) return grid;

  const int n = std::min(project.ANALYSISOPTIONS.NUMPILELENGTHS, model::kMaxPileLengths);
  // A negative count gives no rows here, while a count of 0 gives one.
  if (n < 0) return grid;
  const double length = project.ANALYSISOPTIONS.ANALYSISMAXLENGTH;

  // Capacity quantities 1 .. m of the module's table: its entries 3 .. m + 2.
  std::vector<rv::PreparedQuantity> quantities;
  if (group) {
    const std::span<const rv::Quantity> table = rv::quantity_table(*group);
    const int m = rv::capacity_quantity_count(*group);
    // Skips the two unit resistances that open the table: k = 1 reads index 2, and with m = 8 the
    // last index read is 9. Position p of the name lists is then quantities[p - 1].
    for (int k = 1; k <= m; ++k)
      quantities.push_back(rv::prepare(table[static_cast<std::size_t>(k + 1)], project.DESIGNFACTORS));
  }
  // Both sets of terms describe the same section and differ only in the plugged flag.
  const rv::SectionTerms plugged_terms = rv::section_terms(project, section, true, rv::Precision::real64);
  const rv::SectionTerms unplugged_terms = rv::section_terms(project, section, false, rv::Precision::real64);

  for (int j = 0; j <= n; ++j) {
    const rv::NodeTerms plugged = rv::terms_at(plugged_terms, j + 1);
    const rv::NodeTerms unplugged = rv::terms_at(unplugged_terms, j + 1);
    // Position 0 needs nine quantities, so it may be used for standard 3 only; indexes 7 and 8 are
    // Rtd1 and Rtd2.
    auto quantity = [&](const rv::NodeTerms& terms, int position) {
      if (position == 0) {
        // Rtd: the smaller of the two combinations' tension resistances, as Rd is.
        return std::fmin(rv::value_at(quantities[7], terms, rv::Precision::real64),
                         rv::value_at(quantities[8], terms, rv::Precision::real64));
      }
      return rv::value_at(quantities[static_cast<std::size_t>(position - 1)], terms, rv::Precision::real64);
    };
    std::vector<double> row{rv::node_depth(j, length, n)};
    for (const Column& c : columns) {
      switch (c.source) {
        // The unit shaft resistance and the stress have one column each, filled from the plugged
        // terms.
        case Source::unit_shaft: row.push_back(plugged.fs); break;
        case Source::stress: row.push_back(plugged.sv); break;
        case Source::plugged: row.push_back(quantity(plugged, c.position)); break;
        case Source::unplugged: row.push_back(quantity(unplugged, c.position)); break;
        case Source::governing:
          // For position 0 this is the smallest of four values: plugged 500 and 450 with unplugged
          // 480 and 520 give 450 and 480, and so 450.
          row.push_back(std::fmin(quantity(plugged, c.position), quantity(unplugged, c.position)));
          break;
      }
    }
    if (grid.plug_column > 0) {
      // Decided on the ultimate capacity: plugged while the unplugged one is at least as large.
      const bool unplugged_governs = quantity(unplugged, 3) < quantity(plugged, 3);
      grid.plug_states.emplace_back(unplugged_governs ? "Unplugged" : "Plugged");
      // Holds the place of the text column, so that the row has a value for each column;
      // plug_states carries what is shown.
      row.push_back(std::numeric_limits<double>::quiet_NaN());
    }
    grid.values.push_back(std::move(row));
    // Row j = 0 is the first row, so even j takes the odd row colour.
    grid.row_colours.push_back(j % 2 == 0 ? kGridOddRowColour : kGridEvenRowColour);
  }
  return grid;
}

}  // namespace results
