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
#include "results_settlement/distribution_window.h"
#include "results_settlement/distributions.h"
#include "results_settlement/load_transfer.h"
#include "results_settlement/section_list.h"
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
  put_section_list(project, kDistributionSectionList, s);

  dialogs::WDialogPutCheckBox(kDistributionAxesBox, state.DISTRIBUTIONAXESMODE == 1 ? 0 : 1);

  const std::vector<std::string> items = distribution_plot_items();
  const std::vector<std::string_view> views(items.begin(), items.end());
  const int plot = state.DISTRIBUTIONPLOTTYPE >= 1 && state.DISTRIBUTIONPLOTTYPE <= 5 ? state.DISTRIBUTIONPLOTTYPE : 1;
  dialogs::WDialogPutMenu(kDistributionPlotList, views, static_cast<int>(views.size()), plot);

  // A length count outside 1 .. 500 lists nothing.
  const std::vector<int> lengths = distribution_lengths(project, s);
  const int m = project.ANALYSISOPTIONS.NUMPILELENGTHS;
  if (m >= 1 && m <= model::kMaxPileLengths) {
    auto& marks = state.DISTRIBUTIONLENGTHLIST[s];
    for (int l = 1; l <= m; ++l) marks[l] = std::binary_search(lengths.begin(), lengths.end(), l) ? 1 : 0;
  }
  const int k = static_cast<int>(lengths.size());
  state.DISTRIBUTIONGRIDROWS = k;
  if (k == 0) {
    chart_message_box(kNoDistributionLengths);
    return;
  }

  // The section drawn: a redraw refused on another section shows it again.
  state.DISTRIBUTIONSECTION = s;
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
  // Select ALL and Select None go over the rows the grid could hold.
  state.DISTRIBUTIONGRIDROWS = fill_distribution_grid(project, lengths);
}

}  // namespace results_settlement
