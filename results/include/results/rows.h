#pragma once
// The results view's rows: the buttons and close requests of the result dialogs and tables,
// the commands of the results window's menu, toolbar and the pictures' pop-up menus, the Plot
// Selection dialog, and the results window's own events (its tab change,
// a double click on its charts, a grid's button cell, the repaints, resizes and right clicks of
// the results views' pictures, its close box). They work on the program's state record;
// the calls into the views above results go through the results slots of dispatch's
// ProgramCalls.

#include <functional>
#include <string>
#include <string_view>

#include "dispatch/program_state.h"
#include "model/records_cpt.h"
#include "windows/events.h"

namespace results {

void register_rows(dispatch::ProgramState& state);

// A field row of a results view's list, combo, check box or style field: `action` runs when the
// field's value changed, or when the focus comes to it from an Edit Plot Setting dialog's
// thickness spin (the toolkit's only report of a typed thickness); never when the focus merely
// arrives.
void register_change_row(int field, std::function<void()> action);
// The rows' own state (the last CSV export's name, the settlement table shown, the chart
// picked) back to its start.
void reset_rows_state();

// The results window opened from the program's menu (it names the project by the state's
// file), and redrawn.
void load_output_window(dispatch::ProgramState& state);
void update_output_window(dispatch::ProgramState& state);

// The design charts' pipe end taken from the section chosen in the design plot's combo.
void design_section_from_combo(model::ProjectModel& project);

// The chart under the pointer in the results window's chart field, kept as the chart the
// following command (and the Plot Style dialog) works on.
void pick_chart(model::ProjectModel& project, const windows::ToolkitEvent& event);
// The chart picked last (1 before any pick).
[[nodiscard]] int picked_chart();
// A repaint or resize of a results picture drawn again; false for a picture of another view.
bool picture_event(dispatch::ProgramState& state, const windows::ToolkitEvent& event, bool resized);

// The chart under pixel x of a field `width` pixels wide showing `charts` charts side by side.
[[nodiscard]] int chart_pick(int charts, int x, int width);
// The results charts' text size for a chart field of w x h pixels, filled at w0 x h0 (the
// results window's picture size at its load) with size 10; a field without area keeps
// `current`. Every repaint and resize of the field sets OUTPUTTEXTSCALE by it.
[[nodiscard]] int chart_text_size(int w0, int h0, int w, int h, int current);

// The title of the CPT plots showing record `record`: "CPT Plots - " and the record's name
// without its blanks; a record the project does not hold names nothing (a new project keeps
// the names of the records before it).
[[nodiscard]] std::string cpt_plots_title(const model::CptStore& store, int record);

// The name of the last CSV export (blank at start), where the next export's dialog starts.
[[nodiscard]] const std::string& export_file_name();
// Writes a table dialog's grid to a CSV file the user names and opens it; a file that could not
// be written is reported, and nothing is opened.
void export_table(int dialog, int grid);
// Prints a table dialog's grid under the title after the grid print options.
void print_table(int dialog, int grid, std::string_view title);

}  // namespace results
