#include "input/menu_commands.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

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
#include "resources/names/application.h"
#include "resources/names/input_layers.h"
#include "resources/names/input_materials.h"
#include "resources/names/input_options.h"
#include "resources/names/input_summaries.h"
#include "windows/menus.h"
#include "windows/message_boxes.h"
#include "windows/window_ops.h"

namespace input {
namespace {

namespace app = res::application;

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

std::string overflow_text(const model::UnitSwitchOverflow& overflow, std::int32_t unit_system) {
  std::array<char, 32> digits{};
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), overflow.value);
  std::string text = "The unit system cannot be changed: in ";
  text += unit_system == 1 ? "SI" : "English";
  text += " units ";
  text += overflow.what;
  text += " (";
  text += error == std::errc() ? std::string(digits.data(), end) : std::string("?");
  text += ") would be infinite. Please reduce it before changing the unit system.";
  return text;
}

// The unit commands: the check marks follow the choice; the input is converted when it is in the
// other system. With results the input alone cannot change units (the results would stay in the
// old ones), so the switch is refused until the file is unlocked; a switch that would turn a
// value infinite is refused as well, and the marks stay.
void choose_units(dispatch::ProgramState& s, std::int32_t unit_system) {
  windows::WindowSetCurrent(0);
  const bool converts = s.project.ANALYSISOPTIONS.UNITFLAG != unit_system;
  if (converts && s.project.RESULTSFLAG == 1) {
    windows::WMessageBox(0, windows::box_icon::information, 1,
                         "The analysis results are kept in the units they were calculated in. Please unlock the "
                         "analysis file with the Unlock/Lock button of the toolbar before changing the unit "
                         "system.",
                         model::kProductName);
    return;
  }
  // A value too large for the other units would turn infinite: the switch is refused, naming it,
  // and the units stay as they are. The switch puts back what the last one found wherever it
  // still holds what that switch wrote, so that there and back gives back the values typed.
  if (converts) {
    if (const std::optional<model::UnitSwitchOverflow> overflow = model::switch_project_units(s.project, unit_system)) {
      windows::WMessageBox(0, windows::box_icon::exclamation, 1, overflow_text(*overflow, unit_system),
                           model::kProductName);
      return;
    }
  }
  (void)windows::WMenuSetState(unit_system == 1 ? app::si_units : app::english_units, 2, 1);
  (void)windows::WMenuSetState(unit_system == 1 ? app::english_units : app::si_units, 2, 0);
  if (!converts) return;
  rebuild_tree(s);
  redraw_profile(s);
}

}  // namespace

void register_define_commands(dispatch::ProgramState& state) {
  dispatch::ProgramState& s = state;
  on({app::analysis_option, app::analysis_option_button}, [&s] { LOADOPTIONINFO(s.project); });
  on({app::si_units}, [&s] { choose_units(s, 1); });
  on({app::english_units}, [&s] { choose_units(s, 2); });
  on({app::pile_sections, app::pile_sections_button}, [&s] { LOADPILESECTION(s.project); });
  on({app::pile_input_summary, app::pile_summary_button}, [&s] {
    s.input_step = 58;
    SHOWPILEINPUTSUMMARY(s.project);
    show_dialog(res::input_summaries::pile_summary_dialog);
  });
  on({app::soil_materials, app::soil_materials_button}, [&s] {
    LOADLAYERINPUTDIALOG(s.project);
    show_dialog(res::input_materials::material_sets_dialog);
  });
  on({app::soil_layers, app::soil_layers_button}, [&s] {
    LOADLAYERGEOMETRY(s.project);
    show_dialog(res::input_layers::soil_layers_dialog);
    profile::DRAWLAYERGEOMETRY(s.project);
  });
  on({app::soil_layer_input_summary, app::soil_layer_summary_button}, [&s] {
    s.input_step = 57;
    SHOWSOILLAYERINPUTSUMMARY(s.project);
    show_dialog(res::input_summaries::soil_summary_dialog);
  });
  on({app::pile_axial_load, app::pile_axial_load_button}, [&s] { LOADPILELOAD(s.project); });
  on({app::end_bearing_option, app::end_bearing_option_button}, [&s] { LOADENDBEARINGOPTION(s.project); });
  on({app::downdrag_option, app::downdrag_option_button}, [&s] {
    s.input_step = 121;
    dialogs::WDialogLoad(res::input_layers::downdrag_option_dialog);
    dialogs::WDialogTitle(std::nullopt, 2030);
    show_semi_modeless();
    LOADNSFOPTION(s.project);
  });
  on({app::design_approach, app::design_approach_button}, [&s] { LOADDESIGNAPPROACHINFO(s.project, s.project.DESIGNFACTORS.STANDARD); });
  on({app::project_properties, app::project_properties_button}, [&s] {
    show_dialog(res::input_options::project_properties_dialog);
    s.input_step = 11;
    LOADTITLEINFO(s.project, s.current_project_file);
  });
  on({app::display_settings_button, app::profile_display_options}, [&s] {
    s.input_step = 71;
    LOADDISPLAYSETTINGDIALOG(s.display, s.project);
  });
}

}  // namespace input
