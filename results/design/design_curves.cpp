/*
 * Builds the data behind the capacity charts, either several quantities of one pile section or one
 * quantity across several sections. Values, colours, line styles and legend names are gathered in
 * parallel lists, one entry per requested curve, and chart() hands them to the drawing code. The
 * builders also write to the project: the current pipe end and the six x-axis ticks, so the chart
 * built last determines both. The load functions put a results check in front of the builders.
 */
#include "results_design/design_curves.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/limits.h"
#include "results/shown_flags.h"
#include "results_design/results_guard.h"
#include "results_values/capacity_values.h"

namespace results_design {
namespace {

bool within(int value, int low, int high) { return value >= low && value <= high; }

// The smallest and largest finite value of all columns, and the axis they give.
void finish(model::ProjectModel& project, DesignChartData& data) {
  // With no finite value at all, smallest stays 0 and largest stays minus infinity, and that is
  // what the tick calculation receives.
  data.smallest = 0.0f;
  data.largest = -std::numeric_limits<float>::infinity();
  bool any = false;
  for (float v : data.curves.capacity) {
    // A NaN taken as the first value would stick, since comparisons with it are false, and an
    // infinity would become the largest value and ruin the axis.
    if (!std::isfinite(v)) continue;
    data.smallest = any ? std::min(data.smallest, v) : v;
    data.largest = std::max(data.largest, v);
    any = true;
  }
  const results_values::Ticks ticks = results_values::design_axis_ticks(data.largest);
  // The stored ticks count from 1 and the calculated ones from 0, hence the shift.
  for (int i = 1; i <= 6; ++i) {
    project.RESULTSDISPLAYSTATE.XAXISTICKVALUES[i] = ticks[static_cast<std::size_t>(i - 1)];
  }
  data.points.assign(data.curves.curves.size(), data.curves.points);
}

}  // namespace

ChartCurves DesignChartData::chart() const {
  return {.x = curves.capacity,
          .y = curves.depth,
          .m = curves.points,
          .k = curves.count(),
          .colours = colours,
          .legend = legend,
          .wholeLegend = wholeLegend,
          .thicknesses = thicknesses,
          .lineTypes = lineTypes,
          .points = points};
}

// Returns curve numbers counted from 1, in ascending order. The cap at kDesignCurves keeps a
// larger row count from reading beyond the flags.
std::vector<int> shown_design_curves(const model::ProjectModel& project, int rows) {
  std::vector<int> shown;
  for (int c = 1; c <= std::min(rows, model::kDesignCurves); ++c) {
    if (results::design_curve_shown(project.PLOTSETTINGS.CURVESHOWN[c])) shown.push_back(c);
  }
  return shown;
}

// The legends come from DESIGNCURVENAMES, so the caller must have stored the names of the same
// curve family first.
DesignChartData design_chart_data(model::ProjectModel& project, int section, CurveFamily family,
                                  std::span<const int> curves) {
  DesignChartData data;
  if (within(section, 1, model::kMaxSections)) {
    // Departure: documented only for the single family, the open-pipe family leaving the
    // stored pipe end alone; both families store the charted section's here, so that the pipe
    // end read next is always that of the section on the chart.
    project.RESULTSDISPLAYSTATE.CURRENTPIPEEND = project.PILESECTIONTABLE.PIPEEND[section];
    data.curves = results_values::design_curves(project, section, family, curves);
  } else {
    // Nothing is calculated for a section out of range, but the curve numbers are kept so that the
    // curve count still matches the style lists filled below.
    data.curves.curves.assign(curves.begin(), curves.end());
  }
  const model::PlotSettings& settings = project.PLOTSETTINGS;
  for (int c : curves) {
    if (within(c, 1, model::kDesignCurves)) {
      data.colours.push_back(settings.CURVECOLOUR[c]);
      data.thicknesses.push_back(settings.CURVELINETHICKNESS[c]);
      data.lineTypes.push_back(settings.CURVELINETYPE[c]);
      data.legend.push_back(CurveName::from(project.RESULTSDISPLAYSTATE.DESIGNCURVENAMES[c].view()));
      data.wholeLegend.emplace_back(project.RESULTSDISPLAYSTATE.DESIGNCURVENAMES[c].trimmed());
    } else {
      // A curve number out of range still gets an entry, because skipping it would shift the
      // styles and names of the curves after it.
      data.colours.push_back(0);
      data.thicknesses.push_back(1);
      data.lineTypes.push_back(0);
      data.legend.push_back(CurveName::blank());
      data.wholeLegend.emplace_back();
    }
  }
  finish(project, data);
  return data;
}

DesignChartData multiple_chart_data(model::ProjectModel& project, int item,
                                    std::span<const int> sections) {
  DesignChartData data;
  results_values::DesignCurves& curves = data.curves;
  curves.curves.assign(sections.begin(), sections.end());
  const std::int32_t n = project.ANALYSISOPTIONS.NUMPILELENGTHS;
  if (within(n, 0, model::kMaxPileLengths)) {
    // One point more than the number of pile lengths: 20 lengths and 3 sections give 21 points a
    // curve and 63 values.
    curves.points = n + 1;
    const auto size = static_cast<std::size_t>(curves.points) * sections.size();
    curves.capacity.assign(size, 0.0f);
    curves.depth.assign(size, 0.0f);
  }
  const model::PileSectionTable& table = project.PILESECTIONTABLE;
  const model::PlotSettings& settings = project.PLOTSETTINGS;
  for (std::size_t c = 0; c < sections.size(); ++c) {
    const int s = sections[c];
    // The column of a section out of range keeps its zeros, which still count towards the smallest
    // and largest values.
    if (!within(s, 1, model::kMaxSections)) {
      data.colours.push_back(0);
      data.thicknesses.push_back(1);
      data.lineTypes.push_back(0);
      data.legend.push_back(CurveName::blank());
      continue;
    }
    if (curves.points > 0) {
      project.RESULTSDISPLAYSTATE.CURRENTPIPEEND = table.PIPEEND[s];
      // Curves lie one after another: with 21 points each, the third curve (c = 2) starts at index
      // 42.
      const std::size_t start = c * static_cast<std::size_t>(curves.points);
      const std::span<float> x = std::span<float>(curves.capacity).subspan(start, static_cast<std::size_t>(curves.points));
      const std::span<float> y = std::span<float>(curves.depth).subspan(start, static_cast<std::size_t>(curves.points));
      results_values::CALCULATEFUNDARAPLOTDATA(project, x, y, n, s, item,
                                               results_values::plugged_flag(table, s));
      // The unit end bearing is drawn in thousands, as its axis title says.
      if (item == 2) {
        // Scaling before finish() puts the axis ticks in thousands too: 2500 is drawn as 2.5.
        for (float& v : x) v *= 0.001f;
      }
    }
    data.colours.push_back(settings.SECTIONCOLOUR[s]);
    data.thicknesses.push_back(settings.SECTIONLINETHICKNESS[s]);
    data.lineTypes.push_back(settings.SECTIONLINETYPE[s]);
    data.legend.push_back(CurveName::from(table.SECTIONNAME[s].view()));
  }
  finish(project, data);
  return data;
}

// A standard without a group counts 0 items.
int multiple_item_count(std::int32_t standard) {
  const auto group = results_values::standard_group(standard);
  return group ? static_cast<int>(results_values::quantity_table(*group).size()) : 0;
}

int multiple_plot_item(const model::ProjectModel& project) {
  const int r = multiple_item_count(results_values::drawn_standard(project.DESIGNFACTORS));
  // std::clamp needs an upper bound not below the lower one, so a count of 0 is raised to 1. With
  // 9 items a stored 12 becomes 9; with none the answer is 1.
  return std::clamp(project.RESULTSDISPLAYSTATE.MULTIPLEPLOTITEM, 1, std::max(r, 1));
}

std::optional<DesignChartData> load_design_chart_data(model::ProjectModel& project, int section,
                                                      CurveFamily family,
                                                      std::span<const int> curves) {
  // Checked first, so that without results the builder leaves the stored pipe end and ticks alone.
  if (!results_available(project, ViewKind::capacity)) return std::nullopt;
  return design_chart_data(project, section, family, curves);
}

std::optional<DesignChartData> load_multiple_chart_data(model::ProjectModel& project, int item,
                                                        std::span<const int> sections) {
  if (!results_available(project, ViewKind::capacity)) return std::nullopt;
  return multiple_chart_data(project, item, sections);
}

}  // namespace results_design
