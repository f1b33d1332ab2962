#pragma once
// The design capacity plot dialog (244): its single curve set of the design standard, and the
// open-pipe form that lists every curve twice, plugged and unplugged. The LOAD routines open and
// fill it and draw the first chart; the redraw rebuilds the curve grid from the stored settings,
// reads the ticks back and draws the curves of the section chosen in its combo.
//
// The form of the redraw follows the chosen section: an open-ended pipe gets the plugged and
// unplugged rows, any other section the single set. The screen form draws into the dialog's
// picture; the bitmap form into the target its caller selected (a clipboard bitmap or a page).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/project_model.h"
#include "resources/names/design_plots.h"
#include "results_design/design_chart.h"

namespace results_design {

inline constexpr int kDesignActionBox = res::design_plots::display_design_action_information_check;
inline constexpr int kDesignCurveGrid = res::design_plots::design_plots_grid;

// Where a redraw draws.
enum class PlotForm {
  screen,  // the dialog's picture field
  bitmap,  // the target the caller selected
};

// The curve names of a standard (1 .. 7; none outside), in curve-number order: the single set
// (8, or 9 for Eurocode 7 UK) or, with open_pipe, the plugged rows then the unplugged rows.
// bitmap_names gives the copied chart's wording of AS 2159's factored shaft and base curves.
std::vector<std::string> design_curve_names(std::int32_t standard, bool open_pipe, bool bitmap_names = false);
// "Axial Pile Design Caspacity - " and the standard's short title; empty outside 1 .. 7.
std::string design_plot_title(std::int32_t standard);

// Opens dialog 244 on section 1 with the single curve set. False, and nothing opened, when the
// results guard refuses (it shows its box).
bool LOADFUNDARADESIGNPLOT(model::ProjectModel& project);
// The open-pipe form, opened on `section` (the section the results window chose; 1 when it is
// outside the sections).
bool LOADFUNDARADESIGNPLOTPIPESECTION(model::ProjectModel& project, std::int32_t section);

// The printer page twins: the chart of every curve of the standard (the single set, or the
// plugged and unplugged rows) for pile section `section`, whatever the shown flags, onto the
// current target (the caller has opened the page) through the chart's printer form; no dialog
// is loaded or read. The single set fills the whole target, the open-pipe form the target less
// a twentieth at each side. Both write the curve names and their count. A section outside 1 ..
// the number of sections, or results that are not current, draw nothing and report nothing.
void LOADFUNDARADESIGNPLOTHARDCOPY(model::ProjectModel& project, std::int32_t section);
void LOADFUNDARADESIGNPLOTPIPESECTIONHARDCOPY(model::ProjectModel& project, std::int32_t section);

// The redraw. Stores the grid's ticks as the shown flags; with none ticked shows the warning
// and draws nothing. True when it drew.
bool update_design_plot(model::ProjectModel& project, PlotForm form);
inline bool UPDATEFUNDARADESIGNPLOT(model::ProjectModel& project) {
  return update_design_plot(project, PlotForm::screen);
}
inline bool UPDATEFUNDARADESIGNPLOTBITMAP(model::ProjectModel& project) {
  return update_design_plot(project, PlotForm::bitmap);
}

// The selection steps of the redraw alone (curve list, grid, shown flags), for copy and print
// to run before they make a bitmap or start a job: false, after the warning, when no curve is
// ticked. False without a box when the dialog is not open.
bool design_plot_selection(model::ProjectModel& project);

// The dialog is loaded.
bool design_plot_open();

}  // namespace results_design
