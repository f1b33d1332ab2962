// The distributions window's data table: the curves the redraw would draw, written into the
// grid of dialog 252 instead.

#include "results_settlement/distribution_table.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "grid/api.h"
#include "results_settlement/distribution_window.h"
#include "results_settlement/load_transfer.h"
#include "results_values/distribution_values.h"

namespace results_settlement {
namespace {

constexpr int kFirstKind = 1;
constexpr int kSecondKind = 2;
constexpr int kDefaultText = -1;

struct Heading {
  std::string_view si, english;
};
constexpr std::array<Heading, 5> kValueHeadings{{
    {"Axial Load (kN) - ", "Axial Load (kip) - "},
    {"Node Settlement (m) - ", "Node Settlement (ft) - "},
    {"Mobilised fs (kPa) - ", "Mobilised fs (psf) - "},
    {"Mobilised fs Ratio - ", "Mobilised fs Ratio - "},
    {"Mobilised Ks (kPa/m) - ", "Mobilised Ks (psf/ft) - "},
}};

bool si(int unitSystem) { return unitSystem == model::kUnitsSI; }

}  // namespace

std::string distribution_depth_heading(int unitSystem) { return si(unitSystem) ? "Depth (m) - " : "Depth (ft) - "; }

std::string distribution_value_heading(int type, int unitSystem) {
  if (type < 1 || type > static_cast<int>(kValueHeadings.size())) return {};
  const Heading& h = kValueHeadings[static_cast<std::size_t>(type - 1)];
  return std::string(si(unitSystem) ? h.si : h.english);
}

std::string_view distribution_value_format(int type) {
  return type == results_values::kSettlementPlot || type == results_values::kSoilSpringPlot ? "(ES15.3)" : "(F15.2)";
}

void SHOWAFCURVERESULTSTABLE(model::ProjectModel& project) {
  DistributionChoice choice;
  if (read_distribution_choice(project, Warnings::shown, false, choice) != DistributionOutcome::drawn) return;
  const results_values::DistributionCurves curves =
      results_values::distribution_curves(project, choice.section, choice.type, choice.lengths);
  const int k = static_cast<int>(curves.counts.size());
  if (k == 0) return;
  const int rows = *std::max_element(curves.counts.begin(), curves.counts.end());

  // A table left open is replaced: it is a snapshot of the window as it is now.
  if (dialogs::dialog_window_by_id(kDistributionTableDialog) != platform::Handle::none) {
    dialogs::WDialogSelect(kDistributionTableDialog);
    dialogs::WDialogUnload();
  }
  dialogs::WDialogLoad(kDistributionTableDialog);
  if (dialogs::dialog_window_by_id(kDistributionTableDialog) == platform::Handle::none) return;
  dialogs::WDialogSelect(kDistributionTableDialog);
  dialogs::WDialogTitle(std::nullopt, kSettlementChartIcon);

  grid::WGridRows(kDistributionTableGrid, rows);
  std::vector<int> kinds(static_cast<std::size_t>(2 * k), kSecondKind);
  kinds[std::min<std::size_t>(1, kinds.size() - 1)] = kFirstKind;
  const std::vector<int> widths(static_cast<std::size_t>(2 * k), kDistributionTableWidth);
  grid::WGridColumns(kDistributionTableGrid, 2 * k, kinds, std::span<const int>(widths));
  grid::WGridColourLines(kDistributionTableGrid, kDistributionTableLines);

  const int units = project.ANALYSISOPTIONS.UNITFLAG;
  const std::string depth_heading = distribution_depth_heading(units);
  const std::string value_heading = distribution_value_heading(choice.type, units);
  const std::string_view value_format = distribution_value_format(choice.type);
  for (int i = 1; i <= k; ++i) {
    const std::size_t at = static_cast<std::size_t>(i - 1);
    const int depth_column = 2 * i - 1, value_column = 2 * i;
    grid::WGridColourColumn(kDistributionTableGrid, depth_column, kDefaultText, kDistributionDepthColour);
    grid::WGridColourColumn(kDistributionTableGrid, value_column, kDefaultText, kDistributionValueColour);
    grid::WGridLabelColumn(kDistributionTableGrid, depth_column, depth_heading + curves.labels[at]);
    grid::WGridLabelColumn(kDistributionTableGrid, value_column, value_heading + curves.labels[at]);
    const std::size_t start = at * static_cast<std::size_t>(curves.rows);
    for (int n = 1; n <= curves.counts[at]; ++n) {
      const std::size_t cell = start + static_cast<std::size_t>(n - 1);
      grid::WGridPutCellDouble(kDistributionTableGrid, depth_column, n, curves.depth[cell], kDistributionDepthFormat);
      grid::WGridPutCellDouble(kDistributionTableGrid, value_column, n, curves.value[cell], value_format);
    }
  }
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
}

}  // namespace results_settlement
