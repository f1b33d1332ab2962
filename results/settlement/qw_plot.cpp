// The Q-W curve plot on the hand-drawn frame, and the curve tables' grid windows.

#include "results_settlement/qw_plot.h"

#include <algorithm>

#include "dialogs/dialog_table.h"
#include "dialogs/show.h"
#include "grid/api.h"
#include "grid/editor_window.h"
#include "results/window_state.h"
#include "results_settlement/hy_plot.h"
#include "results_values/node_curve_values.h"
#include "windows/child_windows.h"
#include "windows/message_boxes.h"
#include "windows/window_ops.h"

namespace results_settlement {
namespace {

constexpr int kWindowFlags = 167;      // system menu, minimise and maximise boxes, status bar,
                                       // sizing border, created hidden
constexpr int kEditorMode = 3;
constexpr int kEditorFlags = 8397088;  // none of the editor's menu or toolbar commands

}  // namespace

// The same look goes to hand_plot_ranges and to hand_single_curve_plot, so the ranges are worked
// out with the settings the curve is later drawn with. A change here reaches both.
const HandPlotLook kQwLook{kDisplacementSteps,        kLoadSteps,            "(F6.1)",
                           {},                        0.0f,                  {0.01496f, 0.024937f},
                           {0.0167552f, 0.02792944f}, {0.01496f, 0.024937f}, {0.01496f, 0.024937f},
                           0.02727273f};

// Builds the plot description without drawing it, so it needs no open window. The y values come
// before the x values in the arguments, and hand_single_points takes them in that same order; two
// spans of one type swapped by mistake would still compile.
HandPlot qw_plot(const model::ProjectModel& project, std::span<const double> y, std::span<const double> x, int n,
                 int mode) {
  const bool si = project.ANALYSISOPTIONS.UNITFLAG == 1;
  HandPlot p;
  // Under SI the factor is 1000, which goes with the "(mm)" title: a displacement of 0.025 is
  // plotted as 25.0. In other units the factor of 1 leaves the stored numbers as they are.
  hand_single_points(p, y, x, n, si ? 1000.0f : 1.0f);
  if (mode == 1) {
    p.title = "Q-W Curve Plot at Pile Toe";
    p.x_title = si ? "Toe Displacement (mm)" : "Toe Displacement (in)";
    p.y_title = si ? "Ultimate Unit End Bearing Resistance (kPa)" : "Ultimate Unit End Bearing Resistance (lbs/ft^2)";
  } else {
    // Mode 1 is the only one titled here; every other value is passed on to the shared moment
    // titles.
    hand_moment_titles(p, mode);
  }
  // The ranges come last because the points must already be in the plot.
  hand_plot_ranges(p, kQwLook);
  return p;
}

void QWCURVESPLOT(const model::ProjectModel& project, std::span<const double> y, std::span<const double> x, int n,
                  int mode) {
  const HandPlot p = qw_plot(project, y, x, n, mode);
  // Without the page's window there is nothing to select or draw into, so the call ends quietly.
  if (dialogs::dialog_window_by_id(kLateralPlotPage) == platform::Handle::none) return;
  dialogs::WDialogSelect(kLateralPlotPage);
  (void)hand_plot_into_field(results::results_window_state().QWCURVESPLOTBITMAP, kLateralPlotPage, kLateralPicture,
                             [&p] { hand_single_curve_plot(p, kQwLook); });
}

// Returns the new window's number, or -1 when it could not be opened. The grid is shaped in a
// dialog that serves as a template, handed to an editor in a child window, and filled only after
// the dialog is gone. That order matters: the rows and columns must exist before the editor takes
// the grid over.
int open_curve_table(const CurveTable& table) {
  dialogs::WDialogLoad(kCurveTableDialog);
  dialogs::WDialogSelect(kCurveTableDialog);
  grid::WGridRows(kCurveTableGrid, table.rows);
  std::vector<int> definitions, widths;
  for (const CurveTableColumn& c : table.columns) {
    definitions.push_back(c.definition);
    widths.push_back(c.width);
  }
  grid::WGridColumns(kCurveTableGrid, static_cast<int>(table.columns.size()), definitions, std::span<const int>(widths));
  for (std::size_t c = 0; c < table.columns.size(); ++c)
    grid::WGridLabelColumn(kCurveTableGrid, static_cast<int>(c + 1), table.columns[c].label);

  // Starts below 1, so an open that leaves the number untouched is caught by the same test as one
  // that reports failure.
  int window = -1;
  windows::WindowOpenChildArgs args;
  args.flags = kWindowFlags;
  args.width = kCurveTableWidth;
  args.height = table.height;
  args.title = table.title;
  windows::WindowOpenChild(window, args);
  if (window < 1) {
    // The template dialog is unloaded on this path too, or it would stay loaded behind a table
    // that never appeared.
    dialogs::WDialogSelect(kCurveTableDialog);
    dialogs::WDialogUnload();
    return -1;
  }
  grid::GridEditArgs edit;
  edit.mode = kEditorMode;
  edit.flags = kEditorFlags;
  grid::WGridEdit(kCurveTableGrid, edit);
  // WDialogUnload takes no dialog number and acts on the current dialog, so the template is
  // selected again first.
  dialogs::WDialogSelect(kCurveTableDialog);
  dialogs::WDialogUnload();

  // Beside dialog 143: its right edge, its top.
  if (dialogs::dialog_window_by_id(kLateralPlotDialog) == platform::Handle::none) dialogs::WDialogLoad(kLateralPlotDialog);
  dialogs::WDialogSelect(kLateralPlotDialog);
  const int left = windows::WDialogInfo(6);
  const int top = windows::WDialogInfo(7);
  const int width = windows::WDialogInfo(8);
  // Makes the child window current before it is moved, and keeps the later cell writes directed at
  // its grid.
  windows::WindowSetCurrent(window);
  // The arguments run width, height, then x and y. With dialog 143 at left 100 and 400 wide, the
  // table starts at x 500.
  windows::WindowMoveSize(kCurveTableWidth, table.height, left + width, top);
  windows::WindowToFront(window);

  for (std::size_t c = 0; c < table.columns.size(); ++c) {
    const CurveTableColumn& column = table.columns[c];
    // A column shorter than the table leaves its last rows unwritten, and a longer one is cut at
    // the last row.
    const int n = std::min(table.rows, static_cast<int>(column.values.size()));
    // The field is 0 rather than kCurveTableGrid because the dialog that held that field has been
    // unloaded; the values go to the current window's grid. An empty format is passed as no format
    // at all.
    grid::WGridPutDouble(0, static_cast<int>(c + 1), column.values, n,
                         column.format.empty() ? std::nullopt : std::optional<std::string_view>(column.format));
  }
  return window;
}

// The table's text is the same in every unit system: displacements x 1000 under SI headings.
// In an English project those headings name the wrong units: its results are stored in feet
// and psf, so the column shows thousandths of a foot under "(mm)" and psf under "(kPa)".
CurveTable qw_curve_table(const model::ProjectModel& project) {
  CurveTable table;
  table.title = "Q-W Curve Results Table";
  table.rows = results_values::kNodeCurvePoints;
  std::vector<double> settlement, resistance;
  // The stored curve is indexed from 1, while the vectors start at 0, so point 1 lands in the
  // first table row.
  for (int i = 1; i <= results_values::kNodeCurvePoints; ++i) {
    settlement.push_back(project.QZCURVEDATA.displacement[1][1][i] * 1000.0);
    resistance.push_back(project.QZCURVEDATA.resistance[1][1][i]);
  }
  // A stored 0.0125 shows as 12.5. F6.1 gives six characters with one decimal, so 9999.9 is the
  // largest value that fits.
  table.columns.push_back({2, 85, "Settlement (mm)", std::move(settlement), "(F6.1)"});
  table.columns.push_back({1, 150, "Mobilised End Bearing Resistance (kPa)", std::move(resistance), "(F8.1)"});
  return table;
}

int SHOWQWCURVERESULTSTABLE(const model::ProjectModel& project) { return open_curve_table(qw_curve_table(project)); }

}  // namespace results_settlement
