#pragma once
// The Fleming load-settlement curves window (dialog 288): the curves of the pile lengths
// selected for settlement, one pile section at a time, with a grid that ticks the lengths to
// plot, the section list and the "Exchange axes" box; its redraws for the screen and for the
// copy bitmap, and the data table of its ticked curves (dialog 247, which the load-transfer
// window's table shares). The ticks, the axes, the grid's row count and the section shown are
// the run's, in the project's display state.

#include <string_view>

#include "model/project_model.h"
#include "resources/names/application.h"
#include "resources/names/fleming_window.h"
#include "results_settlement/settlement_curves.h"  // the dialog, its picture and its list

namespace results_settlement {

inline constexpr int kFlemingGrid = res::fleming_window::fleming_curves_grid;
inline constexpr int kFlemingAxesBox = res::fleming_window::exchange_axes_check;
inline constexpr int kFlemingSelectAll = res::fleming_window::select_all_button;
inline constexpr int kFlemingSelectNone = res::fleming_window::select_none_button;
inline constexpr int kFlemingOk = res::fleming_window::ok_button;
inline constexpr int kFlemingMenu = res::application::fleming_menu;
inline constexpr int kFlemingGridLines = 16185078;  // RGB (246, 246, 246)

// The window's messages, as the opening and section change, the redraws and the table show
// them (blanks included).
inline constexpr std::string_view kFlemingNoLengths =
    "No valid pile lengths have been found from the pile settlement analysis. ";
inline constexpr std::string_view kFlemingRedrawNoLengths =
    "               No valid pile lengths have been found from the pile settlement analysis. ";
inline constexpr std::string_view kFlemingNoTicks =
    "At least one pile length shall be selected for the load settlement curve plot. ";
inline constexpr std::string_view kFlemingTableNoLengths =
    "               No valid pile lengths have been found from the pile settlement analysis.";
inline constexpr std::string_view kFlemingTableNoTicks =
    "At least one pile length shall be selected for the load settlement curve plot.";

// Opens the window on pile section 1: the section names into the list, the axes box from the
// run, the lengths selected for settlement into the grid with the section's ticks, their curves
// drawn. A section whose every row was unticked earlier in the run gets all its ticks back.
// With no length offered it shows the message and leaves the dialog hidden; true when shown.
bool LOADPSCURVEDIALOGFLEMING(model::ProjectModel& project);

// Shows the section chosen in the list: its curves and its ticks in the grid (all of them back
// when none was left), and remembers it as the section shown. When it has nothing to show, the
// message, and the list goes back to the section still drawn. True when drawn.
bool PSCURVEDIALOGCLICKPILESECTIONFLEMING(model::ProjectModel& project);

// Redraws from the window's fields: the axes box and the grid's boxes go into the run state,
// then the ticked curves of the chosen section are drawn, on the screen (and the printer page
// while a job is open) or, in the bitmap form, into the target the caller selected. With no
// length offered or none ticked it shows the message and draws nothing; true when drawn.
bool UPDATEPSCURVEDIALOGFLEMING(model::ProjectModel& project);
bool UPDATEPSCURVEDIALOGFLEMINGBITMAP(model::ProjectModel& project);

// The redraw's checks alone (fields read and stored, the message when it would refuse), for
// Copy Plot and Print to run before they make a bitmap or start a job. False without a box
// when the window is not loaded.
bool fleming_plot_selection(model::ProjectModel& project);

// The window is loaded.
bool fleming_window_open();

// The data table of the ticked curves of the chosen section in dialog 247: 51 rows, a
// settlement and a load column per curve. Warns and opens nothing when no length is offered or
// none is ticked; true when shown.
bool SHOWPSCURVERESULTSTABLEFLEMING(model::ProjectModel& project);

}  // namespace results_settlement
