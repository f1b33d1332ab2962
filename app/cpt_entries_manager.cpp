#include "cpt_entries_manager.h"

#include <cstdint>
#include <span>

#include "app_state.h"
#include "button_rows.h"
#include "dispatch/event_dispatch.h"
#include "cpt/editor.h"
#include "cpt/manager.h"
#include "cpt/options.h"
#include "cpt_reader/store.h"
#include "dispatch_steps.h"
#include "entries.h"
#include "main_window.h"
#include "windows/window_ops.h"

namespace app {
namespace {

std::int32_t argument(std::span<const std::int32_t> arguments, std::size_t i, std::int32_t otherwise) {
  return i < arguments.size() ? arguments[i] : otherwise;
}

std::int32_t units() { return app_state().project.ANALYSISOPTIONS.UNITFLAG; }

// The CPT the manager's list chose becomes the one the CPT dialogs show; a choice that names
// no stored CPT (the hint of an empty list) leaves the shown one as it was.
void display(std::int32_t k) {
  model::CptStore& store = app_state().project.CPTSTORE;
  if (cpt::cpt_stored(store, k)) store.DISPLAYEDCPT = k;
}

void interpret(std::int32_t k) { (void)call_routine("CALCULATEDISPLAYCPTDATASIDMORA", {k, units()}); }

std::int32_t save_manager() {
  const std::int32_t k = cpt::SAVECPTFILEMANAGER(app_state().project);
  windows::WindowSetCurrent(ground_profile_pane());
  steps::redraw_profile();
  windows::WindowSetCurrent(0);
  if (k > 0) interpret(k);
  return 0;
}

}  // namespace

void register_cpt_manager_entries() {
  Entries& e = entries();
  e.LOADCPTFILEMANAGER = [] { cpt::LOADCPTFILEMANAGER(app_state().project); };
  e.new_project_dialogs = [] { cpt::clear_drill_out_field(); };
  auto& routines = e.routines;
  routines["SAVECPTFILEMANAGER"] = [](std::span<const std::int32_t>) { return save_manager(); };
  routines["DELETECPTFILE"] = [](std::span<const std::int32_t>) {
    std::int32_t item = 0;
    (void)cpt::DELETECPTFILE(app_state().project, item);
    return item;
  };
  routines["LOADCPTTOOLDIALOG"] = [](std::span<const std::int32_t>) {
    cpt::LOADCPTTOOLDIALOG();
    return 0;
  };
  routines["LOADCPTDATAEDITDIALOG"] = [](std::span<const std::int32_t> arguments) {
    const std::int32_t k = argument(arguments, 0, 0);
    display(k);
    cpt::LOADCPTDATAEDITDIALOG(app_state().project.CPTSTORE, units(), k);
    return 0;
  };
  routines["CLOSECPTDATAEDITDIALOG"] = [](std::span<const std::int32_t>) {
    cpt::CLOSECPTDATAEDITDIALOG(app_state().project.CPTSTORE);
    return 0;
  };
  routines["LOADCPTOPTIONDIALOG"] = [](std::span<const std::int32_t> arguments) {
    const std::int32_t k = argument(arguments, 0, 0);
    display(k);
    cpt::LOADCPTOPTIONDIALOG(app_state().project, k);
    return 0;
  };
  routines["SAVECPTOPTIONDIALOG"] = [](std::span<const std::int32_t> arguments) {
    const std::int32_t k = argument(arguments, 0, 0);
    display(k);
    if (cpt::SAVECPTOPTIONDIALOG(app_state().project, k)) interpret(k);
    return 0;
  };
  dispatch::register_close_row(cpt::kToolDialog, [] { steps::hide(cpt::kToolDialog); });
}

}  // namespace app
