#pragma once
// The Q-W curve plot and table of dialog 143 ("Load Deflection Curve for Pile Base"): one curve
// at the pile toe (or one of two lateral pile-head quantities) on the hand-drawn frame, drawn
// into QWCURVESPLOTBITMAP and put into field 1221 of its page 182; and the table of the first
// q-z curve in a grid window beside the dialog. No command opens either.

#include <span>
#include <string_view>
#include <vector>

#include "model/project_model.h"
#include "resources/names/pile_plots.h"
#include "results_settlement/hand_plot.h"

namespace results_settlement {

extern const HandPlotLook kQwLook;

// Mode 1 the Q-W curve at the toe, 2 top bending moment against top rotation, any other the
// largest bending moment against top deflection; |x| (x 1000 in SI) across.
HandPlot qw_plot(const model::ProjectModel& project, std::span<const double> y, std::span<const double> x, int n,
                 int mode);

// Page 182 must be loaded (it comes with dialog 143); it is made current and the plot drawn
// into its field 1221 through the bitmap. With n < 1 the picture is erased only.
void QWCURVESPLOT(const model::ProjectModel& project, std::span<const double> y, std::span<const double> x, int n,
                  int mode);

// A grid window of dialog 142's grid 1201 beside dialog 143: its columns, their labels and
// values, formats (empty: the grid's own) and the window's height and title.
struct CurveTableColumn {
  int definition;
  int width;
  std::string_view label;
  std::vector<double> values;
  std::string_view format;
};
struct CurveTable {
  std::string_view title;
  int height = 600;
  int rows = 0;
  std::vector<CurveTableColumn> columns;
};
inline constexpr int kCurveTableDialog = res::pile_plots::curve_results_dialog;
inline constexpr int kCurveTableGrid = res::pile_plots::curve_results_grid;
inline constexpr int kCurveTableWidth = 640;
// Opens the window (it stays open) and returns its number, -1 when it could not be opened.
int open_curve_table(const CurveTable& table);

// The Q-W table: the first q-z curve (node 1, section 1), displacement x 1000 and resistance,
// under SI headings in every unit system.
CurveTable qw_curve_table(const model::ProjectModel& project);
int SHOWQWCURVERESULTSTABLE(const model::ProjectModel& project);

}  // namespace results_settlement
