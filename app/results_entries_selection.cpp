/*
 * Fills the entry table with the plot selection routines, so that rows can call them by name. The
 * plain ones go through one adapter that drops the arguments and returns 0. Opening and colour
 * choice are written out, since the first reads an argument and the second acts on a result. The
 * project is taken from app_state() at each call, not at registration.
 */
#include "results_entries_selection.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "app_state.h"
#include "entries.h"
#include "results/plot_selection.h"

namespace app {
namespace {

template <class Routine>
void add(std::string_view name, Routine routine) {
  // The routine is copied into the stored lambda, so it outlives this call.
  entries().routines[std::string(name)] = [routine](std::span<const std::int32_t>) {
    routine(app_state().project);
    return std::int32_t{0};
  };
}

}  // namespace

void register_results_selection_entries() {
  Entries& e = entries();
  // A double click on the charts passes the chart it picked, which the dialog opens on.
  e.routines["LOADFUNDARAPLOTSTYLESELECTION"] = [](std::span<const std::int32_t> chart) {
    model::ProjectModel& p = app_state().project;
    // A 2 makes chart 2 current; 0, 4 or no argument keeps the current chart, and the dialog still
    // loads.
    if (!chart.empty() && chart[0] >= 1 && chart[0] <= 3) p.RESULTSDISPLAYSTATE.CHARTSELECTION.CURRENTCHART = chart[0];
    results::LOADFUNDARAPLOTSTYLESELECTION(p);
    return std::int32_t{0};
  };
  add("SELECTCHARTNUMMENU", [](const model::ProjectModel& p) { results::SELECTCHARTNUMMENU(p); });
  add("SELECTCHARTITEMMENU", [](model::ProjectModel& p) { results::SELECTCHARTITEMMENU(p); });
  add("SELECTPILESECTIONPLOTMENU", [](const model::ProjectModel& p) { results::SELECTPILESECTIONPLOTMENU(p); });
  add("SAVEPLOTSELECTION", [](model::ProjectModel& p) { results::SAVEPLOTSELECTION(p); });
  add("STOREPLOTLINETYPE", [](model::ProjectModel& p) { results::store_plot_line_type(p); });
  add("STOREPLOTLINETHICKNESS", [](model::ProjectModel& p) { results::store_plot_line_thickness(p); });
  // A confirmed colour redraws the page at once, the dialog staying open.
  e.routines["CHOOSEPLOTCOLOUR"] = [](std::span<const std::int32_t>) {
    // A colour choice that returns false skips the redraw.
    if (results::choose_plot_colour(app_state().project)) call_routine("UPDATEOUTPUTWINDOW");
    return std::int32_t{0};
  };
}

}  // namespace app
