// The rock-socket tool's input dialog 276: filled from the record with the rows of the method
// shown, read back within the fields' ranges, and the design standard list's relabelling.

#include <array>
#include <string_view>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "dispatch/steps.h"
#include "resources/names/tools.h"
#include "tools/rock_socket_tool.h"

namespace tools {
namespace {
// The short-pile tool's dialog has helpers of these names; the library compiles in batches.
namespace socket_inputs {

using tools_calc::RockSocketInput;

constexpr int kHidden = 3;
constexpr int kShown = 1;
constexpr int kSemiModeless = 3;
constexpr double kLargest = 1.79e308;


// A number row of the dialog: its field, its range, where it lands in the record, and the
// controls shown and hidden with it (label, symbol labels, unit).
struct InputRow {
  int field;
  double minimum, maximum;
  double RockSocketInput::*value;
  std::array<int, 4> controls;  // 0: none
};

// The rows every method shows, the factor last (it is read into both of its copies).
constexpr std::array<InputRow, 4> kCommonRows{{
    {res::tools::rock_socket_diameter, 0.1, 5.0, &RockSocketInput::diameter, {res::tools::rock_socket_diameter_label, res::tools::rock_socket_diameter_unit, 0, 0}},
    {res::tools::rock_socket_capacity, 0.001, kLargest, &RockSocketInput::rock_capacity, {res::tools::rock_socket_capacity_label, res::tools::rock_socket_capacity_symbol, res::tools::rock_socket_capacity_subscript, res::tools::rock_socket_capacity_unit}},
    {res::tools::rock_socket_force, 0.0, kLargest, &RockSocketInput::horizontal_force, {res::tools::rock_socket_force_label, res::tools::rock_socket_force_unit, 0, 0}},
    {res::tools::rock_socket_moment, 0.0, kLargest, &RockSocketInput::bending_moment, {res::tools::rock_socket_moment_label, res::tools::rock_socket_moment_unit, 0, 0}},
}};
constexpr InputRow kFactorRow{res::tools::rock_socket_factor, 0.01, kLargest, &RockSocketInput::figure_factor, {}};

// Departure: the friction angles end at 89.9 degrees, as their fields do (at 90 the soil's
// passive coefficient divides by zero).
constexpr double kLargestFrictionAngle = 89.9;

// The overburden and rock rows of the wedge methods, the dip angle last (method 3's only).
constexpr std::array<InputRow, 8> kWedgeRows{{
    {res::tools::rock_socket_soil_weight, 0.1, 100.0, &RockSocketInput::soil_unit_weight, {res::tools::rock_socket_soil_weight_label, res::tools::rock_socket_soil_weight_symbol, res::tools::rock_socket_soil_weight_subscript, res::tools::rock_socket_soil_weight_unit}},
    {res::tools::rock_socket_soil_cohesion, 0.0, 100.0, &RockSocketInput::soil_cohesion, {res::tools::rock_socket_soil_cohesion_label, res::tools::rock_socket_cohesion_symbol, res::tools::rock_socket_soil_cohesion_unit, 0}},
    {res::tools::rock_socket_soil_friction, 0.1, kLargestFrictionAngle, &RockSocketInput::soil_friction_angle, {res::tools::rock_socket_soil_friction_label, res::tools::rock_socket_soil_friction_symbol, res::tools::rock_socket_soil_friction_subscript, res::tools::rock_socket_soil_friction_unit}},
    {res::tools::rock_socket_soil_thickness, 0.0, 100.0, &RockSocketInput::soil_thickness, {res::tools::rock_socket_soil_thickness_label, res::tools::rock_socket_soil_thickness_symbol, res::tools::rock_socket_soil_thickness_subscript, res::tools::rock_socket_soil_thickness_unit}},
    {res::tools::rock_socket_rock_weight, 0.1, 100.0, &RockSocketInput::rock_unit_weight, {res::tools::rock_socket_rock_weight_label, res::tools::rock_socket_rock_weight_symbol, res::tools::rock_socket_rock_weight_subscript, res::tools::rock_socket_rock_weight_unit}},
    {res::tools::rock_socket_rock_friction, 0.1, kLargestFrictionAngle, &RockSocketInput::rock_friction_angle, {res::tools::rock_socket_rock_friction_label, res::tools::rock_socket_rock_friction_symbol, res::tools::rock_socket_rock_friction_subscript, res::tools::rock_socket_rock_friction_unit}},
    {res::tools::rock_socket_rock_surface, 0.0, 60.0, &RockSocketInput::rock_surface_angle, {res::tools::rock_socket_rock_surface_label, res::tools::rock_socket_rock_surface_symbol, res::tools::rock_socket_rock_surface_unit, 0}},
    {res::tools::rock_socket_dip_angle, 0.1, 100.0, &RockSocketInput::dip_angle, {res::tools::rock_socket_dip_angle_label, res::tools::rock_socket_dip_angle_symbol, res::tools::rock_socket_dip_angle_unit, 0}},
}};

// How many of the wedge rows a method shows (the others are hidden); -1 for an unknown method,
// which neither fills nor reads any row.
int wedge_rows_shown(std::int32_t method) {
  switch (method) {
    case 1:
    case 2:
      return 0;
    case 3:
      return static_cast<int>(kWedgeRows.size());
    case 4:
      return static_cast<int>(kWedgeRows.size()) - 1;
    default:
      return -1;
  }
}

void row_state(const InputRow& row, int state) {
  dialogs::WDialogFieldState(row.field, state);
  for (const int control : row.controls) {
    if (control != 0) dialogs::WDialogFieldState(control, state);
  }
}

// A value read back only inside its field's range: an emptied field reads 0 after a close,
// which below its range would leave the calculations dividing by zero.
void read_within(const InputRow& row, RockSocketInput& in) {
  double value = in.*row.value;
  dialogs::WDialogGetDouble(row.field, value);
  if (value >= row.minimum && value <= row.maximum) in.*row.value = value;
}

struct StandardLabels {
  std::string_view force_group, standard_group, factor_label;
  bool symbol;
  double factor;  // the factor a change of the list puts into its field
};

// False for a code outside the table (the labels stay as they are).
bool standard_labels(std::int32_t standard, StandardLabels& out) {
  switch (standard) {
    case tools_calc::kWorkingLoad:
      out = {"Applied Forces at the Pile Head (working)", "Working Load Approach", "Factor of Safety, FOS", false,
             3.0};
      return true;
    case tools_calc::kLimitStateAashto:
      out = {"Applied Forces at the Pile Head (ULS)", "Limit State Design - AASHTO",
             "Geotechnical Resistance Reduction Factor,", true, 0.5};
      return true;
    case tools_calc::kLimitStateAs2159:
      out = {"Applied Forces at the Pile Head (ULS)", "Limit State Design - AUS 2159",
             "Geotechnical Strength Reduction Factor,", true, 0.5};
      return true;
    default:
      return false;
  }
}

// The labels of the standard and the state of the factor's symbol; false for an unknown code.
bool put_standard_labels(std::int32_t standard, StandardLabels& labels) {
  if (!standard_labels(standard, labels)) return false;
  dialogs::WDialogPutString(res::tools::rock_socket_force_group, labels.force_group);
  dialogs::WDialogPutString(res::tools::rock_socket_factor_group, labels.standard_group);
  dialogs::WDialogPutString(res::tools::rock_socket_factor_label, labels.factor_label);
  dialogs::WDialogFieldState(res::tools::rock_socket_factor_symbol, labels.symbol ? kShown : kHidden);
  return true;
}

bool input_dialog_current() {
  dialogs::WDialogSelect(kRockSocketInputDialog);
  const dialogs::DialogRecord* current = dialogs::current_dialog_record();
  return current != nullptr && current->dialogId == kRockSocketInputDialog;
}

// The design standard the dialog's labels and factor were last set for.
dispatch::steps::ShownEntry& shown_socket_standard() {
  static dispatch::steps::ShownEntry entry;
  return entry;
}

}  // namespace socket_inputs
}  // namespace

void LOADROCKSOCKETLATINPUTS() {
  using namespace socket_inputs;
  dialogs::WDialogLoad(kRockSocketInputDialog);
  if (!input_dialog_current()) return;
  const RockSocketInput& in = rock_socket_input();
  const std::array<std::string_view, 3> standards = {"Working Load Approach", "Limit State Design - AASHTO",
                                                     "Limit State Design - AUS 2159"};
  dialogs::WDialogPutMenu(res::tools::rock_socket_standard_list, standards, static_cast<int>(standards.size()), in.design_standard);
  shown_socket_standard().shown(dispatch::steps::menu_item(res::tools::rock_socket_standard_list));
  if (const int shown = wedge_rows_shown(in.method); shown >= 0) {
    for (const InputRow& row : kCommonRows) dialogs::WDialogPutDouble(row.field, in.*row.value);
    dialogs::WDialogPutDouble(res::tools::rock_socket_factor, in.factor);
    // The wedge methods fill every wedge row, the one they hide included.
    if (shown > 0) {
      for (const InputRow& row : kWedgeRows) dialogs::WDialogPutDouble(row.field, in.*row.value);
    }
    for (std::size_t i = 0; i < kWedgeRows.size(); ++i)
      row_state(kWedgeRows[i], static_cast<int>(i) < shown ? kShown : kHidden);
  }
  StandardLabels labels;
  (void)put_standard_labels(in.design_standard, labels);
  // The factor again, with two decimals.
  dialogs::WDialogPutDouble(res::tools::rock_socket_factor, in.factor, "(F9.2)");
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, kSemiModeless);
}

void SAVEROCKSOCKETLATINPUTS() {
  using namespace socket_inputs;
  if (!input_dialog_current()) return;
  RockSocketInput& in = rock_socket_input();
  // Hidden rows are not read: they keep what was entered for the method that showed them.
  if (const int shown = wedge_rows_shown(in.method); shown >= 0) {
    for (const InputRow& row : kCommonRows) read_within(row, in);
    read_within(kFactorRow, in);
    for (int i = 0; i < shown; ++i) read_within(kWedgeRows[static_cast<std::size_t>(i)], in);
  }
  InputRow run_copy = kFactorRow;
  run_copy.value = &RockSocketInput::factor;
  read_within(run_copy, in);
  in.design_standard = dispatch::steps::menu_item(res::tools::rock_socket_standard_list);
  LOADSOCKETLAT();
}

// As the short-pile tool's lists, the standard list presets the factor (and writes the tool's
// own record) at every change, as documented, outside the rule of a choice moved back
// (input/choice_memory.h): the tool's inputs are kept out of the project, its file and its
// results, so a look at another standard asks no question, unlocks nothing and leaves nothing to
// save.
void rock_socket_standard_changed() {
  using namespace socket_inputs;
  if (!input_dialog_current()) return;
  const int standard = dispatch::steps::menu_item(res::tools::rock_socket_standard_list);
  if (!shown_socket_standard().changes_to(standard)) return;
  // Unlike every other field, the standard reaches the record at once.
  RockSocketInput& in = rock_socket_input();
  in.design_standard = standard;
  StandardLabels labels;
  if (put_standard_labels(in.design_standard, labels)) dialogs::WDialogPutDouble(res::tools::rock_socket_factor, labels.factor, "(F9.2)");
  // Departure: the picture shows the chosen method's input figure with the new standard, as
  // the method dialog draws it. The lateral bearing figure alone, drawn for every method, put
  // the bearing failure's title and an empty input block over the planar methods' figures.
  LOADSOCKETLAT();
}

}  // namespace tools
