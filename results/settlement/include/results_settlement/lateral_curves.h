#pragma once
// The load-deflection curves of a laterally loaded pile head from the store of load steps
// LATERALCURVERESULTS: the chart of dialog 143 and the table of all six series. No command
// opens either, and nothing fills the store, so both show the origin alone unless a caller
// has filled it.

#include <vector>

#include "model/project_model.h"

namespace results_settlement {

// The six series, m + 1 points each (m the store's count held to 0 .. 500): the origin, then
// one point per load step.
struct LateralSeries {
  std::vector<double> load_factor, top_load, top_moment, top_deflection, top_rotation, maximum_moment;
};
LateralSeries lateral_series(const model::ProjectModel& project);

// Loads dialog 143 and draws the largest bending moment against the top deflection into it.
void LOADHYCURVEDIALOG(const model::ProjectModel& project);
// The table window "Pile Top Load Deflection Curve Results Table" beside dialog 143; its
// number, -1 when it could not be opened.
int SHOWHYCURVERESULTSTABLE(const model::ProjectModel& project);

}  // namespace results_settlement
