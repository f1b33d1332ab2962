// The analysis options, the project properties, the display options, the pile head load and the
// pile lengths for settlement: their load rows and the routines their buttons call by name.

#include <cstdint>
#include <span>
#include <string>

#include "app_state.h"
#include "entries.h"
#include "input/analysis_options.h"
#include "input/project_dialogs.h"
#include "input/settlement_lengths.h"
#include "main_program.h"

namespace app {

void register_options_entries() {
  Entries& e = entries();
  e.LOADOPTIONINFO = [] { input::LOADOPTIONINFO(app_state().project); };
  e.LOADTITLEINFO = [] { input::LOADTITLEINFO(app_state().project, PROJECTFILENAME()); };
  e.LOADDISPLAYSETTINGDIALOG = [] { input::LOADDISPLAYSETTINGDIALOG(app_state().display, app_state().project); };
  e.LOADPILELOAD = [] { input::LOADPILELOAD(app_state().project); };
  auto& routines = e.routines;
  const auto on_project = [&routines](const char* name, void (*routine)(model::ProjectModel&)) {
    routines[std::string(name)] = [routine](std::span<const std::int32_t>) {
      routine(app_state().project);
      return 0;
    };
  };
  on_project("SAVEOPTIONINFO", input::SAVEOPTIONINFO);
  on_project("SAVETITLEINFO", input::SAVETITLEINFO);
  on_project("SAVEPILELOAD", input::SAVEPILELOAD);
  on_project("SAVEPILEHEADDEPTH", input::SAVEPILEHEADDEPTH);
  on_project("SAVEPILELENGTH", input::SAVEPILELENGTH);
  routines["SAVEDISPLAYSETTINGDIALOG"] = [](std::span<const std::int32_t>) {
    input::SAVEDISPLAYSETTINGDIALOG(app_state().display, app_state().project);
    return 0;
  };
  routines["LOADPILEHEADDEPTH"] = [](std::span<const std::int32_t>) {
    input::LOADPILEHEADDEPTH(app_state().project);
    return 0;
  };
  routines["LOADPILELENGTHSETTLEMENT"] = [](std::span<const std::int32_t>) {
    input::LOADPILELENGTHSETTLEMENT(app_state().project);
    return 0;
  };
  // The result: whether the dialog may close (0) or the selection was refused.
  routines["SAVEPILELENGTHSETTLEMENT"] = [](std::span<const std::int32_t>) {
    return input::SAVEPILELENGTHSETTLEMENT(app_state().project);
  };
}

}  // namespace app
