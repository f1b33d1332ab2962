#pragma once
// The design capacity plot's and the multiple load case plot's own rows: the Copy Plot and Print
// commands of their pictures' pop-up menus. The results window opens and redraws the plots
// through their routines (LOADFUNDARADESIGNPLOT, UPDATEFUNDARADESIGNPLOT, LOADFUNDARAMULTIPLEPLOT,
// UPDATEFUNDARAMULTIPLEPLOT in design_dialog.h and multiple_dialog.h) and shows their tables
// through design_tables.h.

#include "dispatch/program_state.h"

namespace results_design {

void register_rows(dispatch::ProgramState& state);

}  // namespace results_design
