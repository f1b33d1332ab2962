// The field changes of the input dialogs: dependent fields, labels, defaults and figures kept in
// step with the changed field, the design factors preset when the standard changes. One row per
// field number.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dispatch/event_dispatch.h"
#include "dispatch/steps.h"
#include "grid/api.h"
#include "input/design_approach.h"
#include "input/design_presets.h"
#include "input/lateral_inputs.h"
#include "input/material_dialog.h"
#include "input/material_sets.h"
#include "input/pile_sections.h"
#include "input/rows.h"
#include "input/single_pile_panel.h"
#include "input/soil_layer_dialog.h"
#include "input/typical_values.h"
#include "input/tzqz_model.h"
#include "model/material_models.h"
#include "profile/figures.h"
#include "rows_private.h"

namespace input::rows {
namespace {

using dispatch::ProgramState;
using dispatch::steps::menu_item;
using dispatch::steps::select;
using Row = std::function<void(const windows::ToolkitEvent&)>;

constexpr int kValueChanged = 1;

bool value_changed(const windows::ToolkitEvent& event) { return event.value3 == kValueChanged; }

// The open-ended reduction factor, the ICP groups with Rcla and the end-bearing loading
// buttons only mean something for driven piles.
void pile_type_fields() {
  // The pile-section dialog has a pile-type menu of the same number: its fields are not these.
  if (dialogs::dialog_window_by_id(195) == platform::Handle::none) return;
  select(195);
  const int state = menu_item(1124) == 1 ? 1 : 3;
  for (const int field : {1314, 1314, 1310, 1071, 1689, 1721, 1072, 1691, 1692, 1313, 1690})
    dialogs::WDialogFieldState(field, state);
}

void design_standard(model::ProjectModel& project) {
  select(195);
  int item = 0;
  dialogs::WDialogGetRadioButton(1317, item);
  if (item == project.DESIGNFACTORS.STANDARD) return;
  project.DESIGNFACTORS.STANDARD = item;
  preset_design_factors(project.DESIGNFACTORS, item, project.ANALYSISOPTIONS.SELECTEDPILETYPE);
}

void downdrag_grid(model::ProjectModel& project) {
  select(163);
  auto& layers = project.SOILLAYERTABLE;
  const int count = std::min<int>(layers.NUMLAYERS, static_cast<int>(layers.DOWNDRAGFLAG.size()));
  for (int row = 1; row <= count; ++row) {
    int flag = 0;
    grid::WGridGetCellCheckBox(1698, 1, row, flag);
    layers.DOWNDRAGFLAG[row] = flag;
    if (flag == 1) {
      grid::WGridPutCellString(1698, 5, row, "  Yes");
      grid::WGridStateCell(1698, 6, row, 1);
    } else {
      grid::WGridPutCellString(1698, 5, row, "  No");
      grid::WGridStateCell(1698, 6, row, 2);
      grid::WGridPutCellDouble(1698, 6, row, 0.0);
    }
  }
}

void pile_length_grid(const model::ProjectModel& project) {
  select(270);
  const int n = project.ANALYSISOPTIONS.NUMPILELENGTHS;
  for (int row = 1; row <= n; ++row) {
    int ticked = 0;
    grid::WGridGetCellCheckBox(1678, 1, row, ticked);
    for (const int column : {2, 3, 4}) grid::WGridStateCell(1678, column, row, ticked == 1 ? 1 : 0);
  }
}

// The current cell moved: the levels typed so far are applied. A material chosen in column 2
// becomes the layer's material and the layer column is redrawn.
void soil_layer_grid(ProgramState& s, const windows::ToolkitEvent& event) {
  if (event.value3 == 0) {
    apply_soil_layers(s);
    return;
  }
  if (event.value3 != kValueChanged || event.x != event.y) return;
  int column = 0;
  int row = 0;
  grid::GridCellFromEventValue(event.x, column, row);
  auto& layers = s.project.SOILLAYERTABLE;
  if (column != 2 || row < 1 || row > static_cast<int>(layers.LAYERMATERIAL.size())) return;
  select(186);
  int material = 0;
  grid::WGridGetCellMenu(1425, 2, row, &material);
  layers.LAYERMATERIAL[row] = material;
  // The row takes the material's colour, as the material list shows it.
  const auto& colours = model::material_set(s.project, s.project.ANALYSISOPTIONS.SELECTEDPILETYPE).MATERIALCOLOUR;
  if (material >= 1 && material <= static_cast<int>(colours.size()))
    grid::WGridColourCell(1425, 1, row, std::nullopt, colours[material]);
  profile::DRAWLAYERGEOMETRY(s.project);
}

// The loading type of the single-pile panel: 1 compression, 0 uplift.
void single_pile_loading_type(ProgramState& s) {
  select(kSinglePileDialog);
  s.project.PILEINFO.LOADDIRECTION = menu_item(1069) == 1 ? 1 : 0;
  redraw_profile(s);
  compare_with_file(s);
}

// The segment the older bending stiffness dialog's list shows (1 when the dialog is not loaded).
std::int32_t shown_segment() {
  int shown = 1;
  if (dialogs::dialog_window_by_id(kBendingDialog) != platform::Handle::none) {
    dialogs::WDialogSelect(kBendingDialog);
    dialogs::WDialogGetMenu(kSegmentList, shown);
  }
  return shown;
}

}  // namespace

void register_field_changes(ProgramState& state) {
  ProgramState& s = state;
  const auto always = [](int field, std::function<void()> action) {
    dispatch::register_field_row(field, [action = std::move(action)](const windows::ToolkitEvent&) { action(); });
  };
  // A typical-value grid: the changed cell's code goes to the routine that keeps one tick per
  // parameter. A click that ticks a box in another row reports the cell it left as x and the
  // ticked one as y: y is the cell whose value changed.
  const auto typical_value_grid = [](int field, int dialog) {
    dispatch::register_field_row(field, [dialog](const windows::ToolkitEvent& event) {
      if (value_changed(event)) choose_typical_row(dialog, event.y);
    });
  };
  always(1124, pile_type_fields);
  for (const int field : {1317, 1503, 1508, 1511, 1512, 1509, 1631}) always(field, [&s] { design_standard(s.project); });
  always(1382, [&s] { CLICKSLSCHECK(s.project, preset_design_factors); });
  always(1489, [&s] { CLICKSLSMALAYCHECK(s.project, preset_design_factors); });
  always(1308, [&s] { CLICKPILESECTIONMENUTAB(s.project); });
  always(1069, [&s] { single_pile_loading_type(s); });
  always(1361, [&s] {
    if (s.project_shown > 0) redraw_profile(s);
  });
  always(1698, [&s] { downdrag_grid(s.project); });
  dispatch::register_field_row(1678, [&s](const windows::ToolkitEvent& event) {
    if (value_changed(event)) pile_length_grid(s.project);
  });
  dispatch::register_field_row(1425, [&s](const windows::ToolkitEvent& event) { soil_layer_grid(s, event); });
  // The material dialog's menus; the material is shown again.
  const auto show_material_again = [&s](int material) { DISPLAYLAYERPYINPUT(s.project, material); };
  always(1418, [&s] { show_material_colour(s.project); });
  always(1702, [&s, show_material_again] { material_soil_type_change(s.project, show_material_again); });
  always(1373, [&s, show_material_again] { material_model_change(s.project, show_material_again); });
  always(1596, [&s] { tz_model_menu_changed(s.project, advanced_input_layer()); });
  always(1597, [&s] { qz_model_menu_changed(s.project, advanced_input_layer()); });
  always(1531, UPDATEPELLSCHECKBOXROCKTYPE);
  always(1532, UPDATEPELLSCHECKBOXROCKTYPE);
  typical_value_grid(1534, 214);
  typical_value_grid(1539, 216);
  typical_value_grid(1543, 218);
  typical_value_grid(1547, 220);
  typical_value_grid(1552, 227);
  typical_value_grid(1564, 229);
  typical_value_grid(1568, 232);
  typical_value_grid(1579, 234);
  // The older Soil Layer dialog: its list, soil class, strength input and default boxes.
  for (const int field : kSoilLayerFields) always(field, [&s, field] { soil_layer_field_row(s.project, field); });
  // The segment list of the older bending stiffness dialog.
  always(1147, [&s] { DISPLAYPILESEGMENT(s.project, shown_segment()); });
}

}  // namespace input::rows
