#pragma once
// The plot of one result item for several pile sections (dialog 194): the item chosen in its
// combo, one curve per pile section, the sections ticked in its grid. The first chart shows every
// section; from the first redraw on only the ticked ones.

#include <cstdint>
#include <string>
#include <vector>

#include "model/project_model.h"
#include "resources/names/design_plots.h"
#include "results_design/design_dialog.h"

namespace results_design {

inline constexpr int kMultipleItemCombo = res::design_plots::multiple_sections_menu;
inline constexpr int kSectionGrid = res::design_plots::multiple_sections_grid;
inline constexpr int kCustomerData = res::design_plots::customer_data_button;
inline constexpr int kMinValueField = res::design_plots::multiple_sections_min_text;
inline constexpr int kMaxValueField = res::design_plots::multiple_sections_max_text;
inline constexpr int kMultipleActionBox = res::design_plots::multiple_sections_design_action_check;

// The result item names of a standard (1 .. 7; none outside): the unit shaft and base
// resistances, the design curves and the effective vertical stress, 11 (12 for Eurocode 7 UK).
std::vector<std::string> result_item_names(std::int32_t standard);
// The combo's entries: the number, blanks to column 6 ("10  " for two digits), the name; at
// most 128 characters.
std::vector<std::string> result_item_entries(std::int32_t standard);

// Opens dialog 194 with the item of MULTIPLEPLOTITEM (taken as the last item when it is beyond
// the standard's list). False, and nothing opened, when the results guard refuses.
bool LOADFUNDARAMULTIPLEPLOT(model::ProjectModel& project);

// The redraw: the ticks stored as the sections' shown flags, the chosen item as
// MULTIPLEPLOTITEM; with no section ticked the warning and nothing drawn. True when it drew.
bool update_multiple_plot(model::ProjectModel& project, PlotForm form);
inline bool UPDATEFUNDARAMULTIPLEPLOT(model::ProjectModel& project) {
  return update_multiple_plot(project, PlotForm::screen);
}
inline bool UPDATEFUNDARAMULTIPLEPLOTBITMAP(model::ProjectModel& project) {
  return update_multiple_plot(project, PlotForm::bitmap);
}

// The selection steps alone, for copy and print: false, after the warning, when no section is
// ticked; false without a box when the dialog is not open.
bool multiple_plot_selection(model::ProjectModel& project);

bool multiple_plot_open();

}  // namespace results_design
