#pragma once
// What a design view hands its chart and table: the curves of one pile section (or one result
// item of several sections), their styles from PLOTSETTINGS and their legend texts, and the
// capacity axis written into RESULTSDISPLAYSTATE.XAXISTICKVALUES.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/project_model.h"
#include "results_design/design_chart.h"
#include "results_values/design_curves.h"

namespace results_design {

using results_values::CurveFamily;

struct DesignChartData {
  // Columns of `points` values, one per curve in the order drawn.
  results_values::DesignCurves curves;
  std::vector<int> colours;
  std::vector<int> thicknesses;
  std::vector<int> lineTypes;
  std::vector<int> points;
  std::vector<CurveName> legend;
  std::vector<std::string> wholeLegend;  // the design curves' names uncut (the screen's legend)
  // The smallest and the largest finite value drawn (0 and minus infinity with none).
  float smallest = 0.0f;
  float largest = 0.0f;

  // The chart's view of these arrays; valid while this object lives unchanged.
  ChartCurves chart() const;
};

// The curve numbers among rows 1 .. rows (at most 20) whose shown flag
// (PLOTSETTINGS.CURVESHOWN) is 1, in row order.
std::vector<int> shown_design_curves(const model::ProjectModel& project, int rows);

// The curves `curves` of section 1 .. 10 in the family's numbering, styled by the design curve
// settings of their numbers, the legend the first 60 characters of DESIGNCURVENAMES; writes the
// ticks of 1.2 times the largest capacity into XAXISTICKVALUES (0 to 1 with none).
DesignChartData design_chart_data(model::ProjectModel& project, int section, CurveFamily family,
                                  std::span<const int> curves);

// The multiple load case chart's data: result item `item` (CALCULATEFUNDARAPLOTDATA's numbering)
// of each section in `sections`, each in its own plugged state; item 2 divided by 1000. Styles
// from the section curve settings, the legend the section's name; the ticks written as above.
// An item outside the standard's list leaves every column 0.
DesignChartData multiple_chart_data(model::ProjectModel& project, int item,
                                    std::span<const int> sections);

// R, the result items of the multiple load case plot: 11, 12 for Eurocode 7 UK; 0 when the
// standard is not 1 .. 7.
int multiple_item_count(std::int32_t standard);
// MULTIPLEPLOTITEM held to 1 .. R: an item above R (left by Eurocode 7 UK's twelfth) is R,
// one below 1 is 1.
int multiple_plot_item(const model::ProjectModel& project);

// The same behind the results guard: the views' LOAD routines start here. When the results
// are not current (or there is no section, or the standard is above 7) the guard's box is
// shown and nothing is computed or written.
std::optional<DesignChartData> load_design_chart_data(model::ProjectModel& project, int section,
                                                      CurveFamily family,
                                                      std::span<const int> curves);
std::optional<DesignChartData> load_multiple_chart_data(model::ProjectModel& project, int item,
                                                        std::span<const int> sections);

}  // namespace results_design
