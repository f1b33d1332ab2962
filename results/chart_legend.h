#pragma once
// The column at the right of the results page: the curves' legend, the section the results
// grid tabulates and the design code with its factors.

#include "chart_text.h"
#include "model/project_model.h"
#include "results/capacity_charts.h"

namespace results {

// Draws the column in the user units of the page (0 to 1 both ways), left-justified at
// angle 0, for the first ncurves curves (at most 100).
void draw_legend_column(const model::ProjectModel& project, const CurveStyles& styles, int ncurves,
                        const ResultsDisplay& display);

}  // namespace results
