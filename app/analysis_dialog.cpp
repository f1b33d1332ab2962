#include "analysis_dialog.h"

#include <array>
#include <cstdint>

#include "app_state.h"
#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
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

namespace app {
namespace {

using namespace steps;
namespace state = dialogs::field_state;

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
  select(133);
  const model::ProjectModel& project = app_state().project;
  dialogs::WDialogPutDouble(1048, project.ANALYSISOPTIONS.MAXPILELENGTH);
  dialogs::WDialogPutDouble(1049, project.SOILLAYERTABLE.GROUNDELEVATION);
}

// The radio button of the head connection code; the spring only for a partially restrained
// head. A code outside 0..2 ticks no button.
void fill_top_connection() {
  select(135);
  constexpr std::array<int, 3> kButtons{1142, 1143, 1144};
  const std::int32_t code = lateral().HEADCONNECTION;
  if (code >= 0 && code <= 2) dialogs::WDialogPutRadioButton(kButtons[static_cast<std::size_t>(code)]);
  if (code == 2) {
    dialogs::WDialogFieldState(1054, state::enabled);
    dialogs::WDialogFieldState(1050, state::enabled);
    dialogs::WDialogPutDouble(1050, lateral().ROTATIONALSPRING);
  } else {
    dialogs::WDialogFieldState(1054, state::hidden);
    dialogs::WDialogFieldState(1050, state::hidden);
  }
}

void fill_cyclic_loads() {
  select(125);
  if (lateral().CYCLICOPTION == 1) {
    dialogs::WDialogPutRadioButton(1013);
    dialogs::WDialogFieldState(1036, state::enabled);
    dialogs::WDialogFieldState(1002, state::hidden);
    dialogs::WDialogFieldState(1035, state::hidden);
  } else {
    dialogs::WDialogPutRadioButton(1036);
    for (const int field : {1013, 1036, 1002, 1035}) dialogs::WDialogFieldState(field, state::enabled);
    dialogs::WDialogPutInteger(1035, lateral().CYCLECOUNT);
  }
}

// The option's two radio buttons and its "Define..." button, shown only for manual settings.
void fill_option_page(int page, std::int32_t option, int none_button, int manual_button, int define_button) {
  select(page);
  dialogs::WDialogPutRadioButton(option == 1 ? none_button : manual_button);
  dialogs::WDialogFieldState(define_button, option == 1 ? state::hidden : state::enabled);
}

void fill_distributed_loads() {
  fill_option_page(112, lateral().DISTRIBUTEDOPTION, 1119, 1120, 1112);
  input::LOADDISTRIBUTEDLOADSTABLE(app_state().project);
}

void fill_group_effects() { fill_option_page(123, lateral().GROUPOPTION, 1113, 1114, 1111); }

const std::array<StepItem, 10>& step_items() {
  static const std::array<StepItem, 10> items{{
      {40022, 11, 101, 0, 0, [] { input::LOADTITLEINFO(app_state().project, app_state().current_project_file); }},
      // It also loads, fills and shows the Analysis Option dialog.
      {40023, 12, 104, 0, 0, [] { input::LOADOPTIONINFO(app_state().project); }},
      {1122, 21, 124, 0, 0, [] { input::LOADPILEINFO(app_state().project); }},
      {1048, 22, 133, 0, 0, fill_pile_length},
      {40027, 24, 135, 0, 0, fill_top_connection},
      {40019, 31, 120, 1001, 121, [] { input::INITIALSOILINPUT(app_state().project); }},
      {40021, kStepUnchanged, 108, 0, 0, [] { input::SHOWSOILLAYERINPUTSUMMARY(app_state().project); }},
      {40033, 42, 110, 1110, 125, fill_cyclic_loads},
      {40034, 43, 110, 1110, 112, fill_distributed_loads},
      {40035, 44, 110, 1110, 123, fill_group_effects},
  }};
  return items;
}

}  // namespace

void SHOWANALYSISDIALOG() {
  // Selecting a dialog that is not loaded leaves another current, whose field 1033 is no item.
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
