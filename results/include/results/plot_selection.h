#pragma once
// The Plot Selection dialog (283): the number of charts of the results page, the result item of
// each chart, the pile section the grid tabulates, and each section's curve style. The dialog is
// semi-modeless and has no cancel: the item, line type and thickness are stored as they are
// chosen, the rest when it closes. Its events reach these routines through the entry table; the
// redraw of the page after a colour choice or the close is the caller's.

#include <cstdint>
#include <string>
#include <vector>

#include "model/project_model.h"
#include "resources/names/results_plot_selection.h"
#include "results/window_state.h"

namespace results {

inline constexpr int kPlotSelectionDialog = res::results_plot_selection::plot_selection_dialog;

// Line types the dialog stores: "Solid Line" 0, "Dash Line" 2 (the dash the Edit Plot Setting
// dialogs store too). A stored 1, from older files, still draws its own pattern.
inline constexpr std::int32_t kSolidLine = 0;
inline constexpr std::int32_t kDashLine = 2;
inline constexpr std::int32_t kLastLineType = 7;  // the charts draw types 0 .. 7

// The curve style fields this dialog shares with the Edit Plot Setting dialogs.
// The line type combo's item as a type over the `stored` one: item 1 ("Solid Line") 0; any
// other ("Dash Line") the stored type while it is not 0, else the type `filled` the combo was
// filled from while that is not 0, else 2.
[[nodiscard]] std::int32_t line_type_of_item(int item, std::int32_t stored, std::int32_t filled);
// A curve style combo filled with curve `curve`'s line type `type` (kept in the results window's
// state, one per curve, until the combo's dialog is filled with that curve again).
void line_type_filled(LineTypeCombo combo, std::int32_t curve, std::int32_t type);
// line_type_of_item for the combo's item over curve `curve`'s stored type, with the type the
// combo's dialog was filled with for this curve (the stored type stands for one never filled).
[[nodiscard]] std::int32_t line_type_chosen(LineTypeCombo combo, std::int32_t curve, int item, std::int32_t stored);

// A curve's thickness read from `field` of the current dialog into `thickness`: the number the
// fill put (put_integer_any_value) while the user left the field as it was, else the number typed;
// an unreadable field keeps `thickness`.
void read_thickness(int field, std::int32_t& thickness);

// The entries of the result item list for a design standard (1 to 7; none for another): the
// item number in a field of five ("1    ", "10  ") and the item's text.
std::vector<std::string> plot_item_list(std::int32_t standard);
// "Plot results selection - " and the standard's name.
std::string plot_selection_title(std::int32_t standard);

// Loads dialog 283 (once; later only made current) and fills every field.
void LOADFUNDARAPLOTSTYLESELECTION(const model::ProjectModel& project);
// List 1720 changed: the item list shows the stored item of the chart chosen there.
void SELECTCHARTNUMMENU(const model::ProjectModel& project);
// List 1649 changed: the chosen item becomes the result item of the chart chosen in 1720.
void SELECTCHARTITEMMENU(model::ProjectModel& project);
// List 1650 changed: the line type, colour and thickness of the section chosen there.
void SELECTPILESECTIONPLOTMENU(model::ProjectModel& project);
// The close (OK or the close box): the chart choice and the chosen section's style read back.
void SAVEPLOTSELECTION(model::ProjectModel& project);

// Combo 1614 changed: the chosen section's line type: 0 solid; a dash keeps any non-zero type
// stored and is 2 over a solid line.
void store_plot_line_type(model::ProjectModel& project);
// Spin 1613 changed: the chosen section's line thickness (kept while the field shows what
// the fill left in it).
void store_plot_line_thickness(model::ProjectModel& project);
// Button 1610: the colour chooser on the chosen section's colour. True when a colour was
// confirmed (stored and shown in the swatch); the caller then redraws the page.
[[nodiscard]] bool choose_plot_colour(model::ProjectModel& project);

// A section's curve as the charts draw it: a colour held to its 24 RGB bits, a line type
// outside 0 .. 7 drawn solid, a thickness below 1 drawn 1. Section outside 1 .. 10: solid
// black, thickness 1.
struct CurveStyle {
  std::int32_t line_type;
  std::int32_t colour;
  std::int32_t thickness;
};
CurveStyle section_curve_style(const model::PlotSettings& settings, std::int32_t section);

}  // namespace results
