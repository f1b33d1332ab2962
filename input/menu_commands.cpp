#include "input/menu_commands.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "dialogs/dialog_table.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "dispatch/event_dispatch.h"
#include "input/analysis_options.h"
#include "input/design_approach.h"
#include "input/end_bearing.h"
#include "input/input_summaries.h"
#include "input/material_sets.h"
#include "input/pile_sections.h"
#include "input/project_dialogs.h"
#include "input/rows.h"
#include "input/soil_layers.h"
#include "model/maker_notice.h"
#include "model/unit_conversion.h"
#include "profile/figures.h"
#include "windows/menus.h"
#include "windows/message_boxes.h"
#include "windows/window_ops.h"

namespace input {
namespace {

constexpr int kSiUnits = 40047;
constexpr int kEnglishUnits = 40048;

void show_semi_modeless() {
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
}

// Loads (or selects) a dialog and shows it.
void show_dialog(int dialog) {
  dialogs::WDialogLoad(dialog);
  show_semi_modeless();
}

void on(std::initializer_list<int> ids, const std::function<void()>& action) {
  for (const int id : ids) dispatch::register_command(id, [action](const windows::ToolkitEvent&) { action(); });
}

// The unit commands: the check marks always follow the choice; the input is converted when it
// is in the other system. With results the input alone cannot change units (the results would
// stay in the old ones), so the switch is refused until the file is unlocked.
void choose_units(dispatch::ProgramState& s, std::int32_t unit_system) {
  windows::WindowSetCurrent(0);
  const bool converts = s.project.ANALYSISOPTIONS.UNITFLAG != unit_system;
  if (converts && s.project.RESULTSFLAG == 1) {
    windows::WMessageBox(0, windows::box_icon::information, 1,
                         "The analysis results are kept in the units they were calculated in. Please unlock the "
                         "analysis file (Unlock/Lock) before changing the unit system.",
                         model::kProductName);
    return;
  }
  (void)windows::WMenuSetState(unit_system == 1 ? kSiUnits : kEnglishUnits, 2, 1);
  (void)windows::WMenuSetState(unit_system == 1 ? kEnglishUnits : kSiUnits, 2, 0);
  if (!converts) return;
  model::FUNDARAINPUTUNITCONVERSION(s.project, unit_system == 1 ? 2 : 1);
  s.project.ANALYSISOPTIONS.UNITFLAG = unit_system;
  rebuild_tree(s);
  redraw_profile(s);
}

}  // namespace

void register_define_commands(dispatch::ProgramState& state) {
  dispatch::ProgramState& s = state;
  on({40005, 40113}, [&s] { LOADOPTIONINFO(s.project); });
  on({kSiUnits}, [&s] { choose_units(s, 1); });
  on({kEnglishUnits}, [&s] { choose_units(s, 2); });
  on({40052, 40130}, [&s] { LOADPILESECTION(s.project); });
  on({40037, 40104}, [&s] {
    s.input_step = 58;
    SHOWPILEINPUTSUMMARY(s.project);
    show_dialog(190);
  });
  on({40007, 40111}, [&s] {
    LOADLAYERINPUTDIALOG(s.project);
    show_dialog(208);
  });
  on({40016, 40135}, [&s] {
    LOADLAYERGEOMETRY(s.project);
    show_dialog(186);
    profile::DRAWLAYERGEOMETRY(s.project);
  });
  on({40038, 40101}, [&s] {
    s.input_step = 57;
    SHOWSOILLAYERINPUTSUMMARY(s.project);
    show_dialog(108);
  });
  on({40169, 40168}, [&s] { LOADPILELOAD(s.project); });
  on({40064, 40124}, [&s] { LOADENDBEARINGOPTION(s.project); });
  on({40008, 40120}, [&s] {
    s.input_step = 121;
    dialogs::WDialogLoad(163);
    dialogs::WDialogTitle(std::nullopt, 2030);
    show_semi_modeless();
    LOADNSFOPTION(s.project);
  });
  on({40018, 40139}, [&s] { LOADDESIGNAPPROACHINFO(s.project, s.project.DESIGNFACTORS.STANDARD); });
  on({40043, 40142}, [&s] {
    show_dialog(101);
    s.input_step = 11;
    LOADTITLEINFO(s.project, s.current_project_file);
  });
  on({40116, 40178}, [&s] {
    s.input_step = 71;
    LOADDISPLAYSETTINGDIALOG(s.display, s.project);
  });
}

}  // namespace input
