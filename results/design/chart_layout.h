#pragma once
// The one layout of the design capacity chart, its printer page twin and the multiple load
// case chart: chart area at the left of the picture, titles, frame, axes, curves, the factored
// design loads and the legend at the right. The charts differ only in what they pass here.

#include <string>
#include <string_view>

#include "model/project_model.h"
#include "results_design/design_chart.h"

namespace results_design {

struct ChartLayout {
  std::string_view title;     // the chart title (empty: none)
  std::string xTitle;         // the x-axis title (empty: none)
  std::string_view yTitle;    // the y-axis title
  bool printerPage = false;   // the printer twin's units, pens and dashed design loads
  bool chartOptionG = false;  // the multiple load case chart's option letter
  bool designLoads = false;   // the factored design loads are drawn
  bool legendWhole = false;   // the screen's: the legend column sized to its longest entry
};

void draw_chart_layout(const model::ProjectModel& project, const ChartCurves& curves,
                       const ChartLayout& layout);

// Texts of the layouts.
std::string_view design_chart_title(int standard);
// The design chart's x-axis title: the unit's prefix and the section's name without its
// trailing blanks (the prefix alone for a section outside 1 .. 10).
std::string design_x_title(const model::ProjectModel& project, int section);
// The multiple load case chart's x-axis title of result item `item`; empty when the standard
// has no such item.
std::string_view multiple_x_title(int standard, int item, int unitSystem);

}  // namespace results_design
