#pragma once
// The rows of the CPT dialogs: the CPT Manager's buttons with the import they start, the data
// editor, the options and the plots they open, the close of each CPT dialog, the CPT Plot
// Layout dialog, and the CPT Plots window's copy and print commands. Each row works on the
// program's state it was registered with; what follows a change (the CPT interpreted again, the
// plots drawn, the ground profile redrawn) is done by the row.

#include <cstdint>

#include "dispatch/program_state.h"
#include "model/project_model.h"

namespace cpt {

// Registers the CPT dialogs' rows with the event loop's tables; they keep `state`.
void register_rows(dispatch::ProgramState& state);

// CPT k of the project's store interpreted into the working arrays the CPT views share, then
// the plots' five ranges set from its values (unit system 2 English, otherwise SI). The record
// is left as it is: only a change to the CPT's points or options, and the run, write its qt and
// Ic.
void CALCULATEDISPLAYCPTDATASIDMORA(model::ProjectModel& project, std::int32_t k, std::int32_t unit_system);

// The CPT Plots window's picture drawn again (its repaint and resize): the displayed CPT
// interpreted again in the project's units, then the five panels.
void redraw_plots(model::ProjectModel& project);

// The panel (1 to 5) under pixel x of the plots' picture, `width` pixels wide.
[[nodiscard]] int plot_panel_pick(int x, int width);

// A right click on the plots' picture at pixel x: the panel under it becomes the one the layout
// dialog works on.
void pick_plot_panel(model::ProjectModel& project, int x);

}  // namespace cpt
