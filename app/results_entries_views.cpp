/*
 * Puts the results views into the entry table as small adapters between integer arguments and
 * typed calls on the project in app_state(). Missing arguments fall back to 1, and the results are
 * 0 except for the tabulated results. The style routines share one helper that settles which chart
 * they edit, so loading, saving and colouring agree as long as the current chart stays the same
 * between them.
 */
#include "results_entries_views.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "app_state.h"
#include "entries.h"
#include "results/output_window.h"
#include "results/results_views.h"

namespace app {
namespace {

// The chart the Plot Style dialog edits: CHARTSELECTION's current chart, which a click on the
// charts sets (1 before any click).
std::int32_t plot_style_chart() {
  const std::int32_t chart = app_state().project.RESULTSDISPLAYSTATE.CHARTSELECTION.CURRENTCHART;
  // A stored 0 or 4 is read as chart 1, and the stored value itself is left alone.
  return chart >= 1 && chart <= 3 ? chart : 1;
}

}  // namespace

void register_results_views_entries() {
  auto& table = entries().routines;
  table["LOADPLOTSTYLESELECTION"] = [](std::span<const std::int32_t>) {
    // The routine gets a local variable, so nothing it does to this argument reaches the project's
    // current chart.
    std::int32_t chart = plot_style_chart();
    results::LOADPLOTSTYLESELECTION(app_state().project, chart);
    return std::int32_t{0};
  };
  // Reading the dialog back redraws the results page.
  table["SAVEPLOTSTYLESELECTION"] = [](std::span<const std::int32_t>) {
    std::int32_t chart = plot_style_chart();
    results::SAVEPLOTSTYLESELECTION(app_state().project, chart);
    // The redraw comes after the save, so that the page is drawn from the settings just read back.
    call_routine("UPDATEOUTPUTWINDOW");
    return std::int32_t{0};
  };
  table["CHOOSEPLOTSTYLECOLOUR"] = [](std::span<const std::int32_t>) {
    (void)results::choose_plot_style_colour(app_state().project, plot_style_chart());
    return std::int32_t{0};
  };
  // The form: 1 load, 2 redraw, 3 picture.
  table["LOADDATAOUTPUTWINDOWPIPESECTION"] = [](std::span<const std::int32_t> form) {
    const std::int32_t f = form.empty() ? 1 : form[0];
    // This check keeps the index below inside the array: form 3 takes kForms[2], while 0 or 4
    // returns before any lookup.
    if (f < 1 || f > 3) return std::int32_t{0};
    constexpr results::PageForm kForms[] = {results::PageForm::load, results::PageForm::redraw,
                                            results::PageForm::picture};
    results::LOADDATAOUTPUTWINDOWPIPESECTION(app_state().project, kForms[f - 1]);
    return std::int32_t{0};
  };
  table["SHOWTABULATEDRESULTS"] = [](std::span<const std::int32_t>) {
    // The routine's own result goes back to the caller here, instead of a fixed 0.
    return results::SHOWTABULATEDRESULTS(app_state().project);
  };
  table["OPENRESULTSPLOT"] = [](std::span<const std::int32_t>) {
    results::OPENRESULTSPLOT(app_state().project);
    return std::int32_t{0};
  };
  table["LOADRESULTSDIALOG"] = [](std::span<const std::int32_t> item) {
    // A call without an argument asks for item 1.
    results::LOADRESULTSDIALOG(app_state().project, item.empty() ? 1 : item[0]);
    return std::int32_t{0};
  };
  table["UPDATERESULTSPLOT"] = [](std::span<const std::int32_t>) {
    results::UPDATERESULTSPLOT(app_state().project);
    return std::int32_t{0};
  };
  table["CHANGERESULTSPLOTITEM"] = [](std::span<const std::int32_t>) {
    results::results_plot_item_changed(app_state().project);
    return std::int32_t{0};
  };
  table["LOADRESULTSTABLE"] = [](std::span<const std::int32_t>) {
    results::LOADRESULTSTABLE();
    return std::int32_t{0};
  };
}

}  // namespace app
