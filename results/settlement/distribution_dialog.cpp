// The distributions dialog's opening: the remembered choices into its fields, the pile lengths
// solved at the full load into its grid, all of them drawn.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "grid/api.h"
#include "results_settlement/chart_message.h"
#include "results_settlement/distributions.h"
#include "results_settlement/load_transfer.h"
#include "results_values/distribution_values.h"

namespace results_settlement {

void LOADAFCURVEDIALOG(model::ProjectModel& project) {
  model::ResultsDisplayState& state = project.RESULTSDISPLAYSTATE;
  dialogs::WDialogLoad(kDistributionDialog);
  if (dialogs::dialog_window_by_id(kDistributionDialog) == platform::Handle::none) return;
  dialogs::WDialogSelect(kDistributionDialog);
  dialogs::WDialogTitle(std::nullopt, kSettlementChartIcon);

  // A section remembered from a project with more sections shows the first.
  const int sections = std::clamp(project.PILESECTIONTABLE.NUMSECTIONS, 0, model::kMaxSections);
  const int s = state.DISTRIBUTIONSECTION >= 1 && state.DISTRIBUTIONSECTION <= sections ? state.DISTRIBUTIONSECTION : 1;
  std::vector<std::string_view> names;
  for (int k = 1; k <= sections; ++k) names.push_back(project.PILESECTIONTABLE.SECTIONNAME[k].view());
  dialogs::WDialogPutMenu(kDistributionSectionList, names, static_cast<int>(names.size()), s);

  dialogs::WDialogPutCheckBox(kDistributionAxesBox, state.DISTRIBUTIONAXESMODE == 1 ? 0 : 1);

  const std::vector<std::string> items = distribution_plot_items();
  const std::vector<std::string_view> views(items.begin(), items.end());
  const int plot = state.DISTRIBUTIONPLOTTYPE >= 1 && state.DISTRIBUTIONPLOTTYPE <= 5 ? state.DISTRIBUTIONPLOTTYPE : 1;
  dialogs::WDialogPutMenu(kDistributionPlotList, views, static_cast<int>(views.size()), plot);

  const std::vector<int> lengths = results_values::qualifying_lengths(project, s);
  const int k = static_cast<int>(lengths.size());
  state.DISTRIBUTIONGRIDROWS = k;
  if (k == 0) {
    chart_message_box(kNoDistributionLengths);
    return;
  }

  dialogs::WDialogSelect(kDistributionDialog);
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);

  const results_values::DistributionCurves curves = results_values::distribution_curves(project, s, plot, lengths);
  std::vector<LegendText> labels;
  for (const std::string& label : curves.labels) labels.push_back(LegendText::from(label));
  const int unit_system = project.ANALYSISOPTIONS.UNITFLAG;
  if (state.DISTRIBUTIONAXESMODE == 1) {
    DRAWAFCURVE(project, curves.depth, curves.value, k, curves.rows, curves.counts, labels, unit_system);
  } else {
    DRAWAFCURVE(project, curves.value, curves.depth, k, curves.rows, curves.counts, labels, unit_system);
  }

  dialogs::WDialogSelect(kDistributionDialog);
  grid::WGridRows(kDistributionGrid, k);
  grid::WGridColourLines(kDistributionGrid, kDistributionGridLines);
  for (int j = 1; j <= k; ++j) {
    grid::WGridPutCellCheckBox(kDistributionGrid, 2, j, 1);
    grid::WGridPutCellString(kDistributionGrid, 2, j, "Select");
    grid::WGridPutCellString(kDistributionGrid, 1, j, curves.labels[static_cast<std::size_t>(j - 1)]);
  }
}

}  // namespace results_settlement
