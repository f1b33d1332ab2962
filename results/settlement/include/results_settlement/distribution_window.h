#pragma once
// The distributions window's redraws: the chart built again from the window's section list,
// plot type list, "Exchange axes" box and grid ticks, for the screen, for the clipboard bitmap
// and (reached by no command) for a printer page. Dialog 250 must be loaded; without it nothing
// is read, stored or drawn.
//
// The grid always lists the pile lengths of the section the list shows: when the chosen
// section's lengths with results differ from the grid's rows, the grid is filled again as the
// opening fills it (every row ticked) before a box is read. A section without results is
// refused with the warning and the list goes back to the section still drawn, which
// DISTRIBUTIONSECTION keeps.

#include <span>
#include <string_view>
#include <vector>

#include "model/project_model.h"
#include "resources/names/application.h"
#include "resources/names/settlement_charts.h"

namespace results_settlement {

inline constexpr int kDistributionSelectAll = res::settlement_charts::distributions_select_all_button;
inline constexpr int kDistributionSelectNone = res::settlement_charts::distributions_select_none_button;
inline constexpr int kDistributionOk = res::settlement_charts::distributions_ok_button;
inline constexpr int kDistributionMenu = res::application::distributions_menu;
inline constexpr int kDistributionTableCommand = res::application::distributions_table;
inline constexpr int kDistributionCopyCommand = res::application::distributions_copy;
inline constexpr int kDistributionPrintCommand = res::application::distributions_print;
inline constexpr int kDistributionBitmapHeight = 900;
inline constexpr std::string_view kDistributionJobTitle = "Fundara Axial Force Distribution Results";

// The redraw's and the table's warnings, blanks included.
inline constexpr std::string_view kNoDistributionResults =
    "               No valid pile lengths have been found from the pile load distribution analysis. ";
inline constexpr std::string_view kNoDistributionTick =
    "At least one pile length shall be selected for the load distribution curve plot. ";

enum class RedrawForm { screen, bitmap };
// A redraw started by a repaint shows no box.
enum class Warnings { shown, quiet };

enum class DistributionOutcome {
  drawn,       // the chart was (or, for a check, would be) drawn
  not_loaded,  // no dialog 250
  no_lengths,  // no pile length with results in the chosen section (or M outside 1 .. 500)
  no_tick,     // no grid row ticked
};

// What the window's fields choose, once checked: the section, the plot type and the ticked pile
// lengths in row order.
struct DistributionChoice {
  int section = 0;
  int type = 1;
  std::vector<int> lengths;
};

// Reads the window's fields as the redraw does, with the list's return and the grid's refill
// above, and shows the warning that applies. `store` writes DISTRIBUTIONSECTION,
// DISTRIBUTIONPLOTTYPE and DISTRIBUTIONAXESMODE (the table leaves them alone). Always writes
// DISTRIBUTIONGRIDROWS (the grid's rows) and the scratch list of the section scanned.
DistributionOutcome read_distribution_choice(model::ProjectModel& project, Warnings warnings, bool store,
                                             DistributionChoice& choice);

// The redraw in either form; what happened.
DistributionOutcome update_distribution_chart(model::ProjectModel& project, RedrawForm form, Warnings warnings);

void UPDATEAFCURVEDIALOG(model::ProjectModel& project);
void UPDATEAFCURVEDIALOGBITMAP(model::ProjectModel& project);

// The printer-page form: the pile lengths with results of `section` (a section of the project)
// drawn in the area 0.05 .. 0.95 of the target, plot type DISTRIBUTIONPLOTTYPE, the arrays in
// the order DISTRIBUTIONAXESMODE gives so that the axis titles name what is drawn. Marks the
// lengths 0/1 in the section's scratch list. Shows no box. The axis title names the section
// the window's list shows, which callers pass.
void LOADAFCURVEDIALOGHARDCOPY(model::ProjectModel& project, const int& section);

// The lengths of the section the grid lists (the first `rows` of `lengths`, as many as the grid
// holds), each labelled and ticked, the grid lines light grey, the column headed in the
// project's unit; the rows listed. Dialog 250 must be current.
int fill_distribution_grid(const model::ProjectModel& project, std::span<const int> lengths);

// Pile lengths with results of a section, none when M is outside 1 .. 500.
std::vector<int> distribution_lengths(const model::ProjectModel& project, int section);

}  // namespace results_settlement
