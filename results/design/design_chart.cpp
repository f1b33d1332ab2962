#include "results_design/design_chart.h"

#include "chart_layout.h"
#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "results_design/design_curves.h"
#include "results_values/capacity_values.h"

namespace results_design {
namespace {

std::string_view y_title(const model::ProjectModel& project, bool printer) {
  const bool si = project.ANALYSISOPTIONS.UNITFLAG == 1;
  if (printer) return si ? "Pile Toe Depth (m)" : "Pile Toe Depth (ft)";
  return si ? "Depth below Pile Top (m)" : "Depth below Pile Top (ft)";
}

ChartLayout design_layout(const model::ProjectModel& project, int section, bool printer) {
  return {.title = design_chart_title(results_values::drawn_standard(project.DESIGNFACTORS)),
          .xTitle = design_x_title(project, section),
          .yTitle = y_title(project, printer),
          .printerPage = printer,
          .chartOptionG = false,
          .designLoads = project.RESULTSDISPLAYSTATE.DESIGNACTIONFLAG > 0};
}

// The position chosen in the pile section combo of the design capacity plot dialog, which is
// the section number; none (0) while that dialog is not loaded.
int chosen_section() {
  if (dialogs::dialog_window_by_id(kDesignPlotDialog) == platform::Handle::none) return 0;
  dialogs::WDialogSelect(kDesignPlotDialog);
  int section = 0;
  dialogs::WDialogGetMenu(kDesignPlotSectionCombo, section);
  return section;
}

}  // namespace

void DESIGNPLOTFUNDARADATA(const model::ProjectModel& project, const ChartCurves& curves, bool screen) {
  ChartLayout layout = design_layout(project, chosen_section(), false);
  layout.legendWhole = screen;
  draw_chart_layout(project, curves, layout);
}

void DESIGNPLOTFUNDARADATAHARDCOPY(const model::ProjectModel& project, const ChartCurves& curves,
                                   int section) {
  draw_chart_layout(project, curves, design_layout(project, section, true));
}

void MULTIPLEPLOTFUNDARADATA(const model::ProjectModel& project, const ChartCurves& curves,
                             float /*smallest*/, float /*xmax*/, int item) {
  const int standard = results_values::drawn_standard(project.DESIGNFACTORS);
  const bool si = project.ANALYSISOPTIONS.UNITFLAG == 1;
  // Design loads are forces: drawn over the design capacity items, never over the unit
  // resistances (1, 2) or the effective vertical stress (the last item).
  const bool force_item = item > 2 && item < multiple_item_count(standard);
  const ChartLayout layout{
      .title = design_chart_title(standard),
      .xTitle = std::string(multiple_x_title(standard, item, project.ANALYSISOPTIONS.UNITFLAG)),
      .yTitle = si ? "Pile Toe Depth (m)" : "Pile Toe Depth (ft)",
      .printerPage = false,
      .chartOptionG = true,
      .designLoads = project.RESULTSDISPLAYSTATE.MULTIPLEPLOTACTIONFLAG > 0 && force_item};
  draw_chart_layout(project, curves, layout);
}

}  // namespace results_design
