#pragma once
// The settlement windows' own rows (the Copy Plot and Print commands of the load-settlement,
// Fleming, t-z, q-z and distributions windows, their fields' redraws, the Fleming window's
// Select buttons), and the forms of their openings, tables and
// section change that the results window's rows call. The redraws are the windows' routines
// themselves (UPDATEPSCURVEDIALOG, UPDATEPSCURVEDIALOGFLEMING, UPDATETZCURVEPLOT, ...).

#include "dispatch/program_state.h"
#include "model/project_model.h"

namespace results_settlement {

// Whether the project's results may be shown in the settlement windows; otherwise the results
// guard's box. The windows themselves check nothing, so every road that opens them asks first.
bool settlement_results_ready(const model::ProjectModel& project);

// The openings and tables as the results window's commands and tree start them: each after
// the check above.
void open_distributions(model::ProjectModel& project);          // LOADAFCURVEDIALOG
void open_load_settlement(model::ProjectModel& project);        // LOADPSCURVEDIALOG
bool open_fleming(model::ProjectModel& project);                // LOADPSCURVEDIALOGFLEMING; true when shown
void show_load_settlement_table(model::ProjectModel& project);  // SHOWPSCURVERESULTSTABLE
void show_distribution_table(model::ProjectModel& project);     // SHOWAFCURVERESULTSTABLE

// The t-z and q-z tables (SHOWTZCURVERESULTSTABLE, SHOWQZCURVERESULTSTABLE). The command shows
// the table dialog whenever it is loaded; a table that was not filled now (results no longer
// current, no window to read) is unloaded, so that a table of earlier results is not shown
// again as if it were this one. True when filled.
bool show_tz_table(model::ProjectModel& project);
bool show_qz_table(model::ProjectModel& project);

// A change of the load-settlement window's section list (PSCURVEDIALOGCLICKPILESECTION): only a
// section other than the one shown is drawn. True when drawn.
bool change_load_settlement_section(model::ProjectModel& project);

void register_rows(dispatch::ProgramState& state);

}  // namespace results_settlement
