/*
 * Fills the entry table with the pile section, end bearing and single-pile panel routines, which
 * act on the application's project as it is when the row runs. Control also comes back the other
 * way: adding or deleting a section is handed a refresh callback, and the unit conversion is given
 * one for the single-pile panel. That way the input and model code can have the display renewed
 * without calling this layer by name.
 */
#include "input_entries_sections.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "app_state.h"
#include "entries.h"
#include "input/end_bearing.h"
#include "input/pile_sections.h"
#include "input/single_pile_panel.h"
#include "main_window.h"
#include "model/unit_conversion.h"

namespace app {
namespace {

void routine(std::string_view name, void (*body)(model::ProjectModel&)) {
  // Only the function pointer is kept in the row; the project is looked up anew on each call.
  entries().routines[std::string(name)] = [body](std::span<const std::int32_t>) {
    body(app_state().project);
    return 0;
  };
}

// Add and Delete: the input tree rebuilt and the ground profile redrawn.
void refresh_input() {
  // Both entries are read from the table when the refresh runs, so their rows may be filled after
  // these are registered.
  call_entry(entries().LOADFUNDARAINPUTTREEVIEW);
  call_entry(entries().PILEGROUNDPROFILE, std::int32_t{0});
}

// Works on the project handed in by the unit switch, not on one fetched from the application
// state.
void refresh_single_pile_panel(model::ProjectModel& project) {
  input::LOADPILEINFO(project);
  input::LOADSECTIONPROPDIALOG(project);
}

}  // namespace

void register_sections_entries() {
  Entries& e = entries();
  // The lock is asked for on each call, so the list follows an unlock made since registration.
  e.LOADPILESECTIONLIST = [] { input::LOADPILESECTIONLIST(app_state().project, project_input_locked()); };
  e.LOADPILESECTION = [] { input::LOADPILESECTION(app_state().project); };
  e.LOADENDBEARINGOPTION = [] { input::LOADENDBEARINGOPTION(app_state().project); };
  e.routines["ADDPILESECTION"] = [](std::span<const std::int32_t>) {
    // The refresh is passed, not called here: the input routine decides when it runs.
    input::ADDPILESECTION(app_state().project, refresh_input);
    return 0;
  };
  e.routines["DELETEPILESECTION"] = [](std::span<const std::int32_t>) {
    input::DELETEPILESECTION(app_state().project, refresh_input);
    return 0;
  };
  e.routines["UPDATEPILESECTIONLIST"] = [](std::span<const std::int32_t>) {
    input::UPDATEPILESECTIONLIST(app_state().project, project_input_locked());
    return 0;
  };
  e.routines["CLICKPILETYPEMENU"] = [](std::span<const std::int32_t>) {
    input::CLICKPILETYPEMENU();
    return 0;
  };
  routine("SAVEPILESECTION", input::SAVEPILESECTION);
  routine("CLICKPILESECTIONMENUTAB", input::CLICKPILESECTIONMENUTAB);
  routine("CLICKPILETYPEMENUTAB", input::CLICKPILETYPEMENUTAB);
  routine("SAVEENDBEARINGOPTION", input::SAVEENDBEARINGOPTION);
  routine("LOADPILEINFO", input::LOADPILEINFO);
  routine("SAVEPILEINFO", input::SAVEPILEINFO);
  routine("CLOSESECTIONPROPERTYDIALOG", input::CLOSESECTIONPROPERTYDIALOG);
  routine("CLICKPILESECTIONOPTION", input::CLICKPILESECTIONOPTION);
  e.routines["LOADSECTIONPROPDIALOG"] = [](std::span<const std::int32_t>) {
    input::LOADSECTIONPROPDIALOG(app_state().project);
    return 0;
  };
  // The older unit switches refill the single-pile panel with the converted pile.
  model::set_unit_switch_refresh_routine(refresh_single_pile_panel);
}

}  // namespace app
