/*
 * Registers the distributions dialog and the axial load transfer plot and dialog by name, each
 * working on the current project and returning 0. The bridge in view_names_bridge.cpp assigns two
 * of the same names, so for those the later registration stands.
 */
#include "settlement_entries.h"

#include <cstdint>
#include <span>

#include "app_state.h"
#include "entries.h"
#include "main_commands.h"
#include "results_design/results_guard.h"
#include "results_settlement/chart_message.h"
#include "results_settlement/distributions.h"
#include "results_settlement/load_transfer.h"

namespace app {

void register_settlement_entries() {
  // The chart windows' boxes end with the product's web address, where the build names one.
  results_settlement::set_chart_web_address(web_host());
  auto& table = entries().routines;
  table["LOADAFCURVEDIALOG"] = [](std::span<const std::int32_t>) {
    model::ProjectModel& project = app_state().project;
    // Without results the dialog is not loaded. The caller gets 0 either way and cannot tell the
    // two cases apart.
    if (!results_design::results_available(project, results_design::ViewKind::results)) return 0;
    results_settlement::LOADAFCURVEDIALOG(project);
    return 0;
  };
  table["AXIALLOADTRANSFERRESULTSPLOT"] = [](std::span<const std::int32_t>) {
    results_settlement::AXIALLOADTRANSFERRESULTSPLOT(app_state().project);
    return 0;
  };
  table["LOADAXIALLOADTRANSFERCURVEDIALOG"] = [](std::span<const std::int32_t>) {
    results_settlement::LOADAXIALLOADTRANSFERCURVEDIALOG(app_state().project);
    return 0;
  };
}

}  // namespace app
