#include "analysis_dialog.h"

#include <array>
#include <cstdint>

#include "app_state.h"
#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/shown_choices.h"
#include "dialogs/tabs.h"
#include "dialogs/text_fields.h"
#include "dialogs/trees.h"
#include "dispatch_steps.h"
#include "dispatch/program_calls.h"
#include "input/analysis_options.h"
#include "input/input_summaries.h"
#include "input/lateral_inputs.h"
#include "input/project_dialogs.h"
#include "input/single_pile_panel.h"
#include "input/soil_layer_dialog.h"
#include "dispatch/event_dispatch.h"
#include "resources/names/application.h"
#include "resources/names/input_lateral.h"
#include "resources/names/input_options.h"
#include "resources/names/input_sections.h"
#include "resources/names/input_soil120.h"
#include "resources/names/input_summaries.h"

namespace app {
namespace {

using namespace steps;
namespace state = dialogs::field_state;
namespace app_names = res::application;
namespace lateral_names = res::input_lateral;
namespace options = res::input_options;
namespace soil = res::input_soil120;

constexpr std::int32_t kStepUnchanged = 0;

// One item of the step tree: the step code it sets (kStepUnchanged: none), its dialog, the
// tab and page to bring forward (0: none) and how the dialog is filled.
struct StepItem {
  int item;
  std::int32_t step;
  int dialog;
  int tab;
  int page;
  void (*fill)();
};

model::LateralLoadInput& lateral() { return app_state().project.LATERALLOADINPUT; }

void fill_pile_length() {
  dispatch::call_slot(dispatch::program_calls().later.DRAWPILELENGTH);
  select(options::pile_length_dialog);
  const model::ProjectModel& project = app_state().project;
  dialogs::WDialogPutDouble(options::pile_length_l, project.ANALYSISOPTIONS.MAXPILELENGTH);
  dialogs::WDialogPutDouble(options::pile_top_level, project.SOILLAYERTABLE.GROUNDELEVATION);
}

// The radio button of the head connection code; the spring only for a partially restrained
// head. A code outside 0..2 ticks no button: each is cleared, so that no earlier showing's tick
// stays. The step tree's dialog this fill serves is opened by no command.
void fill_top_connection() {
  select(lateral_names::pile_top_connection_dialog);
  constexpr std::array<int, 3> kButtons{lateral_names::free_pile_head_radio, lateral_names::rigid_pile_head_radio,
                                         lateral_names::partially_restrained_pile_head_radio};
  const std::int32_t code = lateral().HEADCONNECTION;
  dialogs::PutChoiceRadios(kButtons, code + 1);
  if (code == 2) {
    dialogs::WDialogFieldState(lateral_names::rotational_spring_label, state::enabled);
    dialogs::WDialogFieldState(lateral_names::rotational_spring, state::enabled);
    dialogs::WDialogPutDouble(lateral_names::rotational_spring, lateral().ROTATIONALSPRING);
  } else {
    dialogs::WDialogFieldState(lateral_names::rotational_spring_label, state::hidden);
    dialogs::WDialogFieldState(lateral_names::rotational_spring, state::hidden);
  }
}

void fill_cyclic_loads() {
  select(lateral_names::cyclic_loads_page);
  if (lateral().CYCLICOPTION == 1) {
    dialogs::WDialogPutRadioButton(lateral_names::static_load_radio);
    dialogs::WDialogFieldState(lateral_names::cyclic_load_radio, state::enabled);
    dialogs::WDialogFieldState(lateral_names::cycle_numbers_label, state::hidden);
    dialogs::WDialogFieldState(lateral_names::cycle_numbers, state::hidden);
  } else {
    dialogs::WDialogPutRadioButton(lateral_names::cyclic_load_radio);
    for (const int field : {lateral_names::static_load_radio, lateral_names::cyclic_load_radio,
                            lateral_names::cycle_numbers_label, lateral_names::cycle_numbers}) dialogs::WDialogFieldState(field, state::enabled);
    dialogs::WDialogPutInteger(lateral_names::cycle_numbers, lateral().CYCLECOUNT);
  }
}

// The option's two radio buttons and its "Define..." button, shown only for manual settings.
void fill_option_page(int page, std::int32_t option, int none_button, int manual_button, int define_button) {
  select(page);
  dialogs::WDialogPutRadioButton(option == 1 ? none_button : manual_button);
  dialogs::WDialogFieldState(define_button, option == 1 ? state::hidden : state::enabled);
}

void fill_distributed_loads() {
  fill_option_page(lateral_names::distributed_loads_page, lateral().DISTRIBUTEDOPTION,
                   lateral_names::no_distributed_loads_radio, lateral_names::manual_settings_radio,
                   lateral_names::distributed_loads_define_button);
  input::LOADDISTRIBUTEDLOADSTABLE(app_state().project);
}

void fill_group_effects() {
  fill_option_page(lateral_names::group_effects_page, lateral().GROUPOPTION, lateral_names::no_group_effects_radio,
                   lateral_names::group_effects_manual_settings_radio, lateral_names::group_effects_define_button);
}

const std::array<StepItem, 10>& step_items() {
  static const std::array<StepItem, 10> items{{
      {app_names::step_project_title, 11, options::project_properties_dialog, 0, 0, [] { input::LOADTITLEINFO(app_state().project, app_state().current_project_file); }},
      // It also loads, fills and shows the Analysis Option dialog.
      {app_names::step_analysis_settings, 12, app_names::option_dialog, 0, 0, [] { input::LOADOPTIONINFO(app_state().project); }},
      {app_names::step_pile_section, 21, res::input_sections::single_pile_dialog, 0, 0, [] { input::LOADPILEINFO(app_state().project); }},
      {app_names::step_pile_length, 22, options::pile_length_dialog, 0, 0, fill_pile_length},
      {app_names::step_top_connections, 24, lateral_names::pile_top_connection_dialog, 0, 0, fill_top_connection},
      {app_names::step_soil_layer_input, 31, soil::soil_layer_dialog, soil::soil_layer_tabs, soil::soil_layer_basic_page, [] { input::INITIALSOILINPUT(app_state().project); }},
      {app_names::step_input_summary, kStepUnchanged, res::input_summaries::soil_summary_dialog, 0, 0, [] { input::SHOWSOILLAYERINPUTSUMMARY(app_state().project); }},
      {app_names::step_cyclic_loads, 42, app_names::loads_dialog, app_names::loads_tabs, lateral_names::cyclic_loads_page, fill_cyclic_loads},
      {app_names::step_distributed_loads, 43, app_names::loads_dialog, app_names::loads_tabs, lateral_names::distributed_loads_page, fill_distributed_loads},
      {app_names::step_group_effects, 44, app_names::loads_dialog, app_names::loads_tabs, lateral_names::group_effects_page, fill_group_effects},
  }};
  return items;
}

}  // namespace

void SHOWANALYSISDIALOG() {
  // Selecting a dialog that is not loaded leaves another current, whose tree field is no item.
  if (dialogs::dialog_window_by_id(kAnalysisTreeDialog) == platform::Handle::none) return;
  select(kAnalysisTreeDialog);
  int item = 0;
  dialogs::WDialogGetTreeview(kAnalysisTreeField, item);
  for (const StepItem& row : step_items()) {
    if (row.item != item) continue;
    dialogs::WDialogLoad(row.dialog);
    if (row.tab != 0) {
      select(row.dialog);
      dialogs::WDialogSetTab(row.tab, row.page);
    }
    show(row.dialog);
    if (row.step != kStepUnchanged) app_state().input_step = row.step;
    row.fill();
    return;
  }
}

void register_analysis_dialog_rows() {
  dispatch::register_dialog_buttons_first(kAnalysisTreeDialog, [](const windows::ToolkitEvent&) { SHOWANALYSISDIALOG(); });
}

}  // namespace app
