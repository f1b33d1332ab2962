#pragma once
// The tables behind the design capacity views, shown in the table dialog 254 "Pile Axial
// Capacity Design Table": one row per analysed pile length, the length (or toe depth) first,
// then one column per ticked curve or pile section, every value written "(F15.5)". The dialog
// is loaded afresh and shown semi-modeless at each call; its Export and Print buttons are the
// main program's (they do not depend on which table filled the grid).
//
// Each routine first runs the results guard; when it fails nothing opens. Each reads the plot
// dialog it belongs to, which must be loaded: without it, or with no section chosen in it,
// nothing is read, written or shown.

#include <cstdint>
#include <span>
#include <string_view>

#include "model/project_model.h"
#include "resources/names/design_tables.h"

namespace results_design {

inline constexpr int kDesignTableDialog = res::design_tables::design_table_dialog;
inline constexpr int kDesignTableGrid = res::design_tables::design_table_grid;
inline constexpr int kDesignTableColumns = res::design_tables::design_table_columns;  // the grid's column kinds
inline constexpr int kDesignTableExport = res::design_tables::export_csv_file_button;
inline constexpr int kDesignTablePrint = res::design_tables::print_button;

// The Table item of the design capacity plot's pop-up menu (dialog 244): the ticked curves of
// the section chosen in the plot, one column each. An open-ended pipe section gets the plugged
// and unplugged table when the plot shows it in that form; a plot still in its single-set form
// (opened on the first section) gets the single-set table of the curves it draws. Writes the
// short curve names into DESIGNCURVENAMES and the grid's ticks into the curves' shown flags.
// With no curve ticked it shows the plot's "Warning" and no table.
void SHOWDESIGNCURVERESULTSTABLE(model::ProjectModel& project);
// The plugged and unplugged curves (16, or 18 under Eurocode 7 UK) of the chosen section.
void SHOWDESIGNCURVERESULTSTABLEPIPESECTION(model::ProjectModel& project);

// The table those two show once they have read the plot: the curves listed (numbers of the
// family, in the order given; numbers outside it are left out) of pile section `section`,
// with the family's short names written into DESIGNCURVENAMES. Shows nothing without a listed
// curve, a section of the project or a design standard of 1 to 7. No results guard: for
// callers that have run it, and for the benchmarks.
void show_design_table(model::ProjectModel& project, int section, bool pipe_family, std::span<const int> curves);

// The Table item of the multiple load case plot's pop-up menu (dialog 194): the chosen result
// item of every ticked pile section, one column each. Writes the short names and "Sigma-V'"
// into DESIGNCURVENAMES and the grid's ticks into the sections' shown flags; with no section
// ticked it shows its "Warning" and no table.
void SHOWSINGLEDESIGNCURVERESULTSTABLE(model::ProjectModel& project);

// The short curve names of a design standard's single curve set (8, or 9 for standard 3);
// empty outside 1 to 7.
std::span<const std::string_view> design_table_names(std::int32_t standard);
// The standard's text in the design table's title; empty outside 1 to 7.
std::string_view design_table_standard_text(std::int32_t standard);

}  // namespace results_design
