#pragma once
// What the results view's row files share: the slots of the calls that go up, the names the
// results page gives the project, and the dialogs loaded and shown around a view's routine.

#include "dispatch/program_calls.h"
#include "dispatch/program_state.h"
#include "results/output_window.h"

namespace results::rows {

// The calls into the views above results (design, settlement, the report).
inline dispatch::ProgramCalls::Results& up() { return dispatch::program_calls().results; }

// The program's name, notice line and the project file's name, as the page shows them.
OutputNames output_names(const dispatch::ProgramState& state);

// Loads (or selects) a dialog and makes it current; false when it could not be loaded, so
// that the steps after it never retitle or show another dialog that happens to be current.
bool load_and_select(int dialog);
// Shows a view's dialog semi-modeless once its routine has loaded it; a routine that loaded
// nothing leaves whatever dialog is current hidden or shown as it was.
void show_loaded(int dialog);

// The Plot Selection dialog's and the Plot Style dialog's routines.
void open_plot_style_selection(dispatch::ProgramState& state, int chart);
void save_plot_selection(dispatch::ProgramState& state);
void choose_plot_colour(dispatch::ProgramState& state);
void save_plot_style_selection(dispatch::ProgramState& state);
void choose_plot_style_colour(dispatch::ProgramState& state);

void register_dialog_rows(dispatch::ProgramState& state);
void register_field_rows(dispatch::ProgramState& state);
void register_command_rows(dispatch::ProgramState& state);
void register_page_commands(dispatch::ProgramState& state);
void register_window_rows(dispatch::ProgramState& state);
void reset_dialog_rows_state();

}  // namespace results::rows
