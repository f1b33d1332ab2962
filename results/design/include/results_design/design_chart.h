#pragma once
// The design capacity chart (one pile section, one curve per design quantity) with its printer
// page twin, and the multiple load case chart (one result item, one curve per pile section).
// All three draw through one layout: chart area, titles, frame, axes, curves, design-load lines
// and legend at fixed places of a picture whose user units run 0 to 1 across and up; they
// differ in their titles and in when the design loads are drawn.
//
// The caller selects the target, sets the graphics area and its user units to 0 .. 1 (the
// printer twin sets the units itself) and writes the capacity axis into
// RESULTSDISPLAYSTATE.XAXISTICKVALUES before the call. Values not finite are missing points.

#include <span>
#include <string>

#include "model/project_model.h"
#include "resources/names/design_plots.h"
#include "results/capacity_charts.h"

namespace results_design {

using results::CurveName;

// The design capacity plot dialog and the multiple load case plot dialog, as the charts read
// and draw into them.
inline constexpr int kDesignPlotDialog = res::design_plots::design_plots_dialog;
inline constexpr int kDesignPlotPicture = res::design_plots::design_plots_picture;
inline constexpr int kDesignPlotSectionCombo = res::design_plots::design_plots_pile_section_menu;
inline constexpr int kMultiplePlotDialog = res::design_plots::multiple_sections_plot_dialog;
inline constexpr int kMultiplePlotPicture = res::design_plots::multiple_sections_picture;

// k curves of m points: column j (0-based) of x and y starts at j * m. Every style span holds
// k entries: RGB colour, line thickness (1 or more; 2 and more widen the pen), line type (0
// solid) and the points plotted (at most m). A count beyond what the arrays hold is cut to it.
struct ChartCurves {
  std::span<const float> x;  // capacity or item value
  std::span<const float> y;  // depth, increasing down each column
  int m = 0;
  int k = 0;
  std::span<const int> colours;
  std::span<const CurveName> legend;
  // The screen's legend texts, whole where a name is longer than a CurveName (none: the legend's).
  std::span<const std::string> wholeLegend;
  std::span<const int> thicknesses;
  std::span<const int> lineTypes;
  std::span<const int> points;
};

// The chart of the pile section chosen in combo 1602 of dialog 244, which must be loaded; on
// return dialog 244 is the current dialog. The design loads are drawn when DESIGNACTIONFLAG is
// above 0. On the screen (`screen`) the legend column is sized to its longest entry.
void DESIGNPLOTFUNDARADATA(const model::ProjectModel& project, const ChartCurves& curves, bool screen = false);

// The printer page twin: the user units set to 0 .. 1 here, no dialog read (the section 1 .. 10
// names the x-axis title), the printer's y-axis title, pen widths and dashed design loads.
void DESIGNPLOTFUNDARADATAHARDCOPY(const model::ProjectModel& project, const ChartCurves& curves,
                                   int section);

// The multiple load case chart of result item `item` (1 .. 11, 12 for Eurocode 7 UK): design
// loads only for the design capacity items 3 .. R - 1, and when MULTIPLEPLOTACTIONFLAG is
// above 0. smallest and xmax are not read (the axis comes from XAXISTICKVALUES).
void MULTIPLEPLOTFUNDARADATA(const model::ProjectModel& project, const ChartCurves& curves,
                             float smallest, float xmax, int item);

}  // namespace results_design
