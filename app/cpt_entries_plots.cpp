#include "cpt_entries_plots.h"

#include <cstdint>
#include <span>

#include "app_state.h"
#include "cpt/import.h"
#include "cpt/plots.h"
#include "cpt_plot/plot_data.h"
#include "entries.h"
#include "dispatch/event_dispatch.h"
#include "dispatch/picture_sequences.h"
#include "windows/events.h"

namespace app {
namespace {

constexpr std::string_view kPrintJobTitle = "CPT Plots";

std::int32_t unit_argument(std::span<const std::int32_t> arguments) {
  return arguments.empty() ? app_state().project.ANALYSISOPTIONS.UNITFLAG : arguments[0];
}

void plot_all(std::int32_t units) { cpt::PLOTCPTDATASIDMORA(app_state().project, cpt::CPTWORKINGDATA(), units); }

// The printer page is drawn by the window's own routine, and the screen again afterwards
// (also after Cancel), since the drawing went to the page.
void print_plots() {
  const std::int32_t units = app_state().project.ANALYSISOPTIONS.UNITFLAG;
  const dispatch::PrintRow row{kPrintJobTitle, [units] { plot_all(units); }, {}, [units] { plot_all(units); }};
  (void)dispatch::run_print_sequence(row);
}

}  // namespace

void register_cpt_plots_entries() {
  auto& routines = entries().routines;
  routines["PLOTCPTDATASIDMORA"] = [](std::span<const std::int32_t> arguments) {
    plot_all(unit_argument(arguments));
    return 0;
  };
  routines["UPDATEPLOTCPTDATA"] = [](std::span<const std::int32_t> arguments) {
    cpt::UPDATEPLOTCPTDATA(app_state().project, cpt::CPTWORKINGDATA(), unit_argument(arguments));
    return 0;
  };
  routines["OPENPLOTSELECTION"] = [](std::span<const std::int32_t> arguments) {
    cpt::OPENPLOTSELECTION(app_state().project, unit_argument(arguments));
    return 0;
  };
  routines["CLICKPLOTSELECTIONMENU"] = [](std::span<const std::int32_t> arguments) {
    cpt::CLICKPLOTSELECTIONMENU(cpt::CPTWORKINGDATA(), unit_argument(arguments));
    return 0;
  };
  routines["CLOSEPLOTSELECTION"] = [](std::span<const std::int32_t>) {
    cpt::CLOSEPLOTSELECTION(app_state().project);
    return 0;
  };
  // Copy takes the picture as the window shows it; nothing is drawn again.
  dispatch::register_command(cpt::kCopyPlotsCommand,
                   [](const windows::ToolkitEvent&) { dispatch::copy_picture_on_screen(cpt::kPlotsDialog, cpt::kPlotsPicture); });
  dispatch::register_command(cpt::kPrintPlotsCommand, [](const windows::ToolkitEvent&) { print_plots(); });
}

}  // namespace app
