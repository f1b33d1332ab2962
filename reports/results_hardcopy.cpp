/*
 * Builds one page of the pile capacity table as texts and draws it as a value table on the current
 * graphics target. The three entry points differ only in the table kind they pass: as computed,
 * plugged or unplugged. Each asks capacity_table_texts for headings and cells, and that function
 * picks the columns from the project's design standard, checks the node range and lets fill_cells
 * compute the values. The finished texts then go to draw_table, which computes nothing itself.
 * Input that fails a check gives blank cells rather than an error.
 */
#include "reports/results_hardcopy.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <span>
#include <string_view>

#include "graphics/charts.h"
#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "graphics/text.h"
#include "results_values/capacity_values.h"
#include "services/number_text.h"

namespace reports {
namespace {

using Headings = std::span<const std::string_view>;

// Headings of the table as computed, by standard. The unit in parentheses ends each one.
constexpr std::string_view kWorkingLoad[] = {
    "Depth (m)", "ULS fs (kPa)", "ULS Qs (kN)", "ULS Qb (kN)", "Qult (kN)",
    "Qa1 (kN)",  "Qa2 (kN)",     "Qa (kN)",     "Qt-ult (kN)", "Qta (kN)"};
constexpr std::string_view kAashto[] = {
    "Depth (m)", "qs (kPa)", "Rsn (kN)", "Rbn (kN)", "Rn (kN)",
    "Rsr (kN)",  "Rbr (kN)", "Rr (kN)",  "Rtn (kN)", "Rtr (kN)"};
// This set has eleven entries where the others have ten, because it shows two design tension
// resistances, Rtd1 and Rtd2. The length of the chosen set becomes the table's column count.
constexpr std::string_view kEurocodeUk[] = {
    "Depth (m)", "qsk (kPa)", "Rsk (kN)", "Rbk (kN)",  "Rk (kN)",  "Rd1 (kN)",
    "Rd2 (kN)",  "Rd (kN)",   "Rtk (kN)", "Rtd1 (kN)", "Rtd2 (kN)"};
constexpr std::string_view kEurocode[] = {
    "Depth (m)", "qsk (kPa)", "Rsk (kN)", "Rbk (kN)", "Rk (kN)",
    "Rsd (kN)",  "Rbd (kN)",  "Rd (kN)",  "Rtk (kN)", "Rtd (kN)"};
constexpr std::string_view kAs2159[] = {
    "Depth (m)", "fs (kPa)",  "Qs (kN)",   "Qb (kN)",    "Rd,ug (kN)",
    "Qs,g (kN)", "Qb,g (kN)", "Rd,g (kN)", "Rt,ug (kN)", "Rt,g (kN)"};

// Headings of the unplugged table; the plugged table's are these with "Plugged" in place of
// "Unplugged", cut to the cell length (the AS 2159 base heading keeps its two blanks).
constexpr std::string_view kWorkingLoadUnplugged[] = {
    "Depth (m)",          "ULS fs (kPa)",       "ULS Qs Unplugged (kN)", "ULS Qb Unplugged (kN)",
    "Qult Unplugged (kN)", "Qa1 Unplugged (kN)", "Qa2 Unplugged (kN)",    "Qa Unplugged (kN)",
    "Qt-ult Unplugged (kN)", "Qta Unplugged (kN)"};
constexpr std::string_view kAashtoUnplugged[] = {
    "Depth (m)",          "qs (kPa)",           "Rsn Unplugged (kN)", "Rbn Unplugged (kN)",
    "Rn Unplugged (kN)",  "Rsr Unplugged (kN)", "Rbr Unplugged (kN)", "Rr Unplugged (kN)",
    "Rtn Unplugged (kN)", "Rtr Unplugged (kN)"};
// Order and length must match kEurocodeUk, since column c shows the same quantity whichever of the
// two sets heads it. The other pairs of sets follow the same rule.
constexpr std::string_view kEurocodeUkUnplugged[] = {
    "Depth (m)",          "qsk (kPa)",          "Rsk Unplugged (kN)",  "Rbk Unplugged (kN)",
    "Rk Unplugged (kN)",  "Rd1 Unplugged (kN)", "Rd2 Unplugged (kN)",  "Rd Unplugged (kN)",
    "Rtk Unplugged (kN)", "Rtd1 Unplugged (kN)", "Rtd2 Unplugged (kN)"};
constexpr std::string_view kEurocodeUnplugged[] = {
    "Depth (m)",          "qsk (kPa)",          "Rsk Unplugged (kN)", "Rbk Unplugged (kN)",
    "Rk Unplugged (kN)",  "Rsd Unplugged (kN)", "Rbd Unplugged (kN)", "Rd Unplugged (kN)",
    "Rtk Unplugged (kN)", "Rtd Unplugged (kN)"};
constexpr std::string_view kAs2159Unplugged[] = {
    "Depth (m)",           "fs (kPa)",            "Qs Unplugged (kN)",   "Qb Unplugged  (kN)",
    "Rd,ug Unplugged (kN)", "Qs,g Unplugged (kN)", "Qb,g Unplugged (kN)", "Rd,g Unplugged (kN)",
    "Rt,ug Unplugged (kN)", "Rt,g Unplugged (kN)"};

// The smallest width of an unplugged heading. "Qt-ult Unplugged (kN)" is exactly 21 characters
// long.
constexpr std::size_t kUnpluggedHeadingLength = 21;
constexpr std::string_view kCellFormat = "(F15.5)";

// Standards 4, 6 and 7 share one set. An unknown standard gives nullopt, which the caller must
// test before it uses the headings.
std::optional<Headings> heading_set(std::int32_t standard, bool unplugged_texts) {
  switch (standard) {
    case 1: return unplugged_texts ? Headings(kWorkingLoadUnplugged) : Headings(kWorkingLoad);
    case 2: return unplugged_texts ? Headings(kAashtoUnplugged) : Headings(kAashto);
    case 3: return unplugged_texts ? Headings(kEurocodeUkUnplugged) : Headings(kEurocodeUk);
    case 4: case 6: case 7:
      return unplugged_texts ? Headings(kEurocodeUnplugged) : Headings(kEurocode);
    case 5: return unplugged_texts ? Headings(kAs2159Unplugged) : Headings(kAs2159);
    default: return std::nullopt;
  }
}

// A heading with the project's units in place of the SI ones.
// Departure: the rule keeps the SI headings whatever the unit system while the values are printed
// in the project's units; an English table would then show feet, psf and kip under m, kPa and kN,
// so its headings name the units its values are in.
std::string in_units(std::string_view heading, bool si) {
  std::string text(heading);
  if (si) return text;
  constexpr std::pair<std::string_view, std::string_view> kUnits[] = {
      {"(m)", "(ft)"}, {"(kPa)", "(psf)"}, {"(kN)", "(kip)"}};
  for (const auto& [from, to] : kUnits) {
    // The search runs from the end because the unit closes the heading. At most one unit is
    // replaced: "Depth (m)" becomes "Depth (ft)", one character longer, while "(kPa)" to "(psf)"
    // keeps the length.
    const std::size_t at = text.rfind(from);
    if (at != std::string::npos) return text.replace(at, from.size(), to);
  }
  // A heading without a known unit comes back unchanged.
  return text;
}

// Turns "Qa1 Unplugged (kN)" into "Qa1 Plugged (kN)". Depth and unit shaft resistance do not carry
// the word, so their headings pass through as they are.
std::string plugged_text(std::string_view unplugged) {
  std::string text(unplugged);
  constexpr std::string_view kUnplugged = "Unplugged";
  const std::size_t at = text.find(kUnplugged);
  if (at != std::string::npos) text.replace(at, kUnplugged.size(), "Plugged");
  return text;
}

// Fills up with blanks, but would also cut a text longer than the length, so the caller passes a
// length no shorter than the text.
std::string padded(std::string text, std::size_t length) {
  text.resize(length, ' ');
  return text;
}

// The quantity-table entry of column c (2 .. 11): column 2 is the unit shaft resistance,
// entry 1; entry 2, the unit base resistance, is not a column.
int entry_of_column(int column) { return column == 2 ? 1 : column; }

// Fills the cells for nodes first to last, both included, with the first node in row 0. The caller
// must already have checked that the range fits the rows and that the nodes and the section exist,
// because nothing is checked again here.
void fill_cells(CapacityTableTexts& t, const model::ProjectModel& project,
                results_values::StandardGroup group, CapacityTable table, std::int32_t section,
                int first, int last) {
  using results_values::Precision;
  const std::span<const results_values::Quantity> quantities =
      results_values::quantity_table(group);
  // Slot c - 1 belongs to column c. Slot 0 stays unused, since the depth in column 1 comes from
  // the node number and not from a quantity.
  std::array<results_values::PreparedQuantity, kCapacityTableColumns> prepared{};
  for (int c = 2; c <= t.columns; ++c) {
    // Each quantity is combined with the design factors once per column, ahead of the node loop,
    // so the loop only has to evaluate it. Column 2 reads quantities[0] and column 3 reads
    // quantities[2].
    prepared[static_cast<std::size_t>(c - 1)] = results_values::prepare(
        quantities[static_cast<std::size_t>(entry_of_column(c) - 1)], project.DESIGNFACTORS);
  }
  // The unplugged table takes (1 + eta) Qs and the unplugged base; the other two the section's
  // shaft and plugged base.
  const results_values::SectionTerms terms = results_values::section_terms(
      project, section, table != CapacityTable::unplugged, Precision::real64);
  // The same clamp as in capacity_table_texts, so the depths are worked out with the same number
  // of steps that the node check used.
  const int n = std::clamp(project.ANALYSISOPTIONS.NUMPILELENGTHS, 0, model::kMaxPileLengths);
  const double length = project.ANALYSISOPTIONS.ANALYSISMAXLENGTH;
  for (int node = first; node <= last; ++node) {
    const auto row = static_cast<std::size_t>(node - first);
    const results_values::NodeTerms values = results_values::terms_at(terms, node);
    // Nodes count from 1 in the store but from 0 for the depth, hence node - 1 here and plain node
    // for the terms above.
    services::IDoubleToString(results_values::node_depth(node - 1, length, n),
                              t.cells[0][row].ref(), kCellFormat);
    for (int c = 2; c <= t.columns; ++c) {
      const auto k = static_cast<std::size_t>(c - 1);
      services::IDoubleToString(results_values::value_at(prepared[k], values, Precision::real64),
                                t.cells[k][row].ref(), kCellFormat);
    }
  }
}

// Needs cells that are already blank or filled and headings that match t.columns. The calls set
// graphics state as they go, so each colour and font applies to what is drawn after it and their
// order matters.
void draw_table(const CapacityTableTexts& t) {
  // The table keeps a margin of 0.05 on each side, and the units set next make the coordinates
  // inside it run from 0 to 1.
  graphics::IGrArea(0.05f, 0.05f, 0.95f, 0.95f);
  graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrColourNumbering(24);
  graphics::IGrColourN(graphics::RgbValue(0, 0, 160));
  graphics::IGrPenWidth(std::nullopt, 1);
  graphics::IPgChartStart(9, t.columns, t.rows, 8, 1);
  for (int k = 1; k <= t.columns; ++k) graphics::IPgDataSetStyle(k, 0, 1, std::nullopt, 0);
  graphics::IPgChartArea(0.025f, 0.025f, 0.975f, 0.95f);
  graphics::IGrColourN(graphics::RgbValue(255, 255, 255));
  graphics::WGrTextFont(100, 0, 0.007616f, 0.0126952f, "Arial");
  std::array<std::string_view, kCapacityTableRows> column{};
  for (int k = 0; k < t.columns; ++k) {
    const auto& cells = t.cells[static_cast<std::size_t>(k)];
    // The views point into t, so no cell text is copied. The full column is passed even when
    // t.rows is smaller, which is why unused cells must hold blanks.
    for (std::size_t r = 0; r < column.size(); ++r) column[r] = cells[r].view();
    graphics::IPgValueTableColumn(column);
  }
  graphics::WGrTextFont(100, 0, 0.00816f, 0.013602f, "Arial");
  graphics::IGrColourN(graphics::RgbValue(220, 220, 220));
  graphics::IGrColourN(graphics::RgbValue(0, 0, 255));
  std::vector<std::string_view> labels(t.headings.begin(), t.headings.end());
  graphics::IPgValueTableLabels(labels, t.columns);
}

}  // namespace

// Returns the complete texts of one page without drawing them. The headings depend on standard,
// table kind and unit system, and the cells are filled only if the node range and section pass the
// checks at the end.
CapacityTableTexts capacity_table_texts(const model::ProjectModel& project, CapacityTable table,
                                        std::int32_t section, std::int32_t first_node,
                                        std::int32_t last_node, std::int32_t rows) {
  CapacityTableTexts t;
  for (auto& column : t.cells)
    for (CapacityCell& cell : column) cell.fill_blank();
  // The texts hold 50 rows: a longer table would write past them.
  t.rows = std::clamp(rows, 1, kCapacityTableRows);

  const std::int32_t standard = results_values::drawn_standard(project.DESIGNFACTORS);
  const bool si = project.ANALYSISOPTIONS.UNITFLAG == model::kUnitsSI;
  // The plugged table asks for the unplugged headings too, and plugged_text rewrites them below.
  const std::optional<Headings> set = heading_set(standard, table != CapacityTable::as_computed);
  const auto group = results_values::standard_group(standard);
  // Both lookups must know the standard: one supplies the headings, the other the quantities
  // behind them.
  if (!set || !group) {
    // A standard the program does not know: ten blank columns under blank headings.
    t.columns = 10;
    t.heading_length = kCapacityCellLength;
    t.headings.assign(10, std::string(kCapacityCellLength, ' '));
    return t;
  }

  t.columns = static_cast<int>(set->size());
  t.heading_length = kCapacityCellLength;
  for (const std::string_view heading : *set) {
    std::string text = table == CapacityTable::plugged ? plugged_text(heading) : std::string(heading);
    text = in_units(text, si);  // the project's units, not the SI headings: see in_units
    // The unplugged headings are never cut: with English units a few run past the SI length.
    if (table == CapacityTable::unplugged) {
      // The width grows to the longest heading. In English units "Qt-ult Unplugged (kip)" has 22
      // characters, so the width becomes at least 22 for the whole row.
      t.heading_length = std::max(t.heading_length,
                                  static_cast<int>(std::max(text.size(), kUnpluggedHeadingLength)));
    } else {
      // The minimum keeps resize from lengthening a short text, which would append null
      // characters. Blanks are added by the padding below.
      text.resize(std::min(text.size(), static_cast<std::size_t>(kCapacityCellLength)));
    }
    t.headings.push_back(std::move(text));
  }
  // Padding waits until the loop above has ended because only then is the final heading_length
  // known.
  for (std::string& heading : t.headings)
    heading = padded(std::move(heading), static_cast<std::size_t>(t.heading_length));

  // Nodes the analysis did not reach are never read.
  const int n = std::clamp(project.ANALYSISOPTIONS.NUMPILELENGTHS, 0, model::kMaxPileLengths);
  // The subtraction is done in 64 bits because two extreme 32-bit node numbers could overflow it.
  const std::int64_t span = static_cast<std::int64_t>(last_node) - first_node;  // any two int32s
  // Both ends count, so nodes 1 to 50 give a span of 49 and just fit 50 rows. A reversed range
  // gives a negative span and is refused.
  const bool range_fits = span >= 0 && span < t.rows;
  // An analysis with n pile lengths has n + 1 nodes, so n = 20 allows nodes 1 to 21.
  const bool nodes_exist = first_node >= 1 && last_node <= n + 1;
  const bool section_exists = section >= 1 && section <= model::kMaxSections;
  // If a check fails, the page keeps its headings over an empty body.
  if (range_fits && nodes_exist && section_exists)
    fill_cells(t, project, *group, table, section, first_node, last_node);
  return t;
}

void FUNDARARESULTSHARDCOPY(const model::ProjectModel& project, std::int32_t section,
                            std::int32_t first_node, std::int32_t last_node, std::int32_t rows) {
  draw_table(capacity_table_texts(project, CapacityTable::as_computed, section, first_node,
                                  last_node, rows));
}

void FUNDARAPLUGGEDRESULTSHARDCOPY(const model::ProjectModel& project, std::int32_t section,
                                   std::int32_t first_node, std::int32_t last_node,
                                   std::int32_t rows) {
  draw_table(capacity_table_texts(project, CapacityTable::plugged, section, first_node, last_node,
                                  rows));
}

void FUNDARAUNPLUGGEDRESULTSHARDCOPY(const model::ProjectModel& project, std::int32_t section,
                                     std::int32_t first_node, std::int32_t last_node,
                                     std::int32_t rows) {
  draw_table(capacity_table_texts(project, CapacityTable::unplugged, section, first_node,
                                  last_node, rows));
}

}  // namespace reports
