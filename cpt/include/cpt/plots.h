#pragma once
// The CPT Plots window (dialog 259): the CPT the views show, interpreted last into the working
// arrays, drawn as five charts side by side against depth or level; and the CPT Plot Layout
// dialog (275), which sets the item and x range of the panel last right-clicked.
//
// The drawing goes to whatever target the graphics layer sends it: the window's picture on the
// screen, and the printer page as well while a hardcopy is open, so printing draws the same.

#include <cstdint>
#include <span>

#include "capacity/cpt_interpretation.h"
#include "model/project_model.h"
#include "resources/names/application.h"
#include "resources/names/cpt_plots.h"

namespace cpt {

inline constexpr int kPlotsPicture = res::cpt_plots::cpt_plots_picture;
inline constexpr int kPlotLayoutDialog = res::cpt_plots::cpt_plot_layout_dialog;
inline constexpr int kPlotItemList = res::cpt_plots::cpt_data_plot_menu;
inline constexpr int kPlotMinField = res::cpt_plots::min_value;
inline constexpr int kPlotMaxField = res::cpt_plots::max_value;
inline constexpr int kPlotsMenu = res::application::cpt_plots_menu;
inline constexpr int kCopyPlotsCommand = res::application::cpt_plots_copy;
inline constexpr int kPrintPlotsCommand = res::application::cpt_plots_print;

// The whole picture of dialog 259 from the working arrays, the five x ranges set from the data
// first. Nothing is drawn while the window has never been loaded.
void PLOTCPTDATASIDMORA(model::ProjectModel& project, const capacity::CptWork& work, std::int32_t unit_system);

// The same with the five x ranges from the stored maxima (after the layout dialog's OK).
void UPDATEPLOTCPTDATA(model::ProjectModel& project, const capacity::CptWork& work, std::int32_t unit_system);

// Panel k (1 to 5) of item `item` into the current target: x holds the item's values with the
// points not to be drawn set to 0, y the vertical coordinate of each point; n points.
void PLOTCPTDATA1(const model::ProjectModel& project, const capacity::CptWork& work, std::span<const float> x,
                  std::span<const float> y, std::int32_t n, std::int32_t item, std::int32_t k,
                  std::int32_t unit_system);

// Dialog 275, loaded and current: the 28 items in the project's units with the current panel's
// item chosen, its title, and the panel's stored minimum and maximum.
void OPENPLOTSELECTION(const model::ProjectModel& project, std::int32_t unit_system);

// Another item chosen in dialog 275: the title names it and the two fields show the smallest and
// largest of its values; the stored layout is left alone. The item shown (the focus moved onto
// the list) changes nothing.
void CLICKPLOTSELECTIONMENU(const capacity::CptWork& work, std::int32_t unit_system);

// Dialog 275 read back into the current panel's item, minimum and maximum.
void CLOSEPLOTSELECTION(model::ProjectModel& project);

// Forgets the x scale the panels keep between calls (tests start from the program's start).
void reset_plot_panels();

}  // namespace cpt
