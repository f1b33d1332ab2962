// The lateral pile-head curves' chart and table, from the store of load steps.

#include "results_settlement/lateral_curves.h"

#include <algorithm>

#include "dialogs/dialog_table.h"
#include "results_settlement/hy_plot.h"
#include "results_settlement/qw_plot.h"

namespace results_settlement {

// Turns the stored lateral load steps into six parallel series and feeds them to a chart or a
// results table. Both entry points rebuild the series through lateral_series at each call, so
// neither keeps state between calls. Each series opens with a zero for the unloaded pile, so m
// steps give m + 1 entries, and entry i of all six belongs to the same step.
LateralSeries lateral_series(const model::ProjectModel& project) {
  const model::LateralCurveResults& store = project.RESULTSDISPLAYSTATE.LATERALCURVERESULTS;
  const model::PileHeadLateralLoad& head = project.RESULTSDISPLAYSTATE.PILEHEADLATERALLOAD;
  // A negative count leaves the origin alone; one above the limit stops at kLateralCurveSteps.
  const int m = std::clamp(store.count, 0, model::kLateralCurveSteps);
  LateralSeries s;
  for (std::vector<double>* series : {&s.load_factor, &s.top_load, &s.top_moment, &s.top_deflection, &s.top_rotation,
                                      &s.maximum_moment}) {
    series->reserve(static_cast<std::size_t>(m) + 1);
    series->push_back(0.0);
  }
  for (int i = 1; i <= m; ++i) {
    const double factor = store.LOADFACTOR[i];
    s.load_factor.push_back(factor);
    // Load and moment come from the factor: a SHEAR of 200 at factor 0.5 gives 100.
    s.top_load.push_back(head.SHEAR * factor);
    s.top_moment.push_back(head.MOMENT * factor);
    s.top_deflection.push_back(store.TOPDEFLECTION[i]);
    s.top_rotation.push_back(store.TOPROTATION[i]);
    s.maximum_moment.push_back(store.MAXIMUMMOMENT[i]);
  }
  return s;
}

void LOADHYCURVEDIALOG(const model::ProjectModel& project) {
  const LateralSeries s = lateral_series(project);
  if (dialogs::dialog_window_by_id(kLateralPlotDialog) == platform::Handle::none) dialogs::WDialogLoad(kLateralPlotDialog);
  dialogs::WDialogSelect(kLateralPlotDialog);
  HYCURVESPLOT(s.maximum_moment, s.top_deflection, static_cast<int>(s.maximum_moment.size()), 3);
}

int SHOWHYCURVERESULTSTABLE(const model::ProjectModel& project) {
  LateralSeries s = lateral_series(project);
  // Scales the local copy to the heading's millimetres, 0.012 becoming 12; the store keeps its
  // values.
  for (double& d : s.top_deflection) d *= 1000.0;
  CurveTable table;
  table.title = "Pile Top Load Deflection Curve Results Table";
  table.height = 800;
  // Must be read before the columns below move the vectors out of s.
  table.rows = static_cast<int>(s.load_factor.size());
  table.columns = {{2, 50, "Load Factor", std::move(s.load_factor), "(F7.3)"},
                   {1, 85, "Top Lateral Load (kN)", std::move(s.top_load), {}},
                   {2, 85, "Top Bending kN.m)", std::move(s.top_moment), {}},
                   {2, 85, "Top Deflection (mm)", std::move(s.top_deflection), {}},
                   {2, 85, "Top Rotation (Rad)", std::move(s.top_rotation), "(F12.6)"},
                   {2, 95, "Maximum Bending (kN.m)", std::move(s.maximum_moment), {}}};
  return open_curve_table(table);
}

}  // namespace results_settlement
