// The CPT Option Setting dialog.

#include "cpt/options.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "cpt/import.h"
#include "cpt_reader/store.h"
#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "dialogs/shown_choices.h"
#include "dialogs/text_fields.h"
#include "model/records_project.h"
#include "resources/names/cpt_manager.h"

namespace cpt {
namespace {


struct Label {
  int field;
  std::string_view si;
  std::string_view english;
};

constexpr std::array<Label, 6> kLabels{{
    {res::cpt_manager::ground_surface_level_label, "Ground Surface Level (m)", "Ground Surface Level (ft)"},
    {res::cpt_manager::groundwater_depth_label, "Groundwater Depth (m)", "Groundwater Depth (ft)"},
    {res::cpt_manager::water_unit_weight_label, "Water Unit Weight (kN/m^3)", "Water Unit Weight (lbf/ft^3)"},
    {res::cpt_manager::soil_unit_weight_label, "Soil Unit Weight (kN/m^3)", "Soil Unit Weight (lbf/ft^3)"},
    {res::cpt_manager::atmosphere_pressure_pa_label, "Atmosphere Pressure, Pa (kPa)", "Atmosphere Pressure, Pa (lbf/ft^2)"},
    {res::cpt_manager::drill_out_depth_label, "Drill Out Depth (m)", "Drill Out Depth (ft)"},
}};

bool loaded() { return dialogs::dialog_window_by_id(kOptionDialog) != platform::Handle::none; }

double get(int field) {
  double value = 0.0;
  dialogs::WDialogGetDouble(field, value);
  return value;
}

// What the dialog's fields read back, in the order the CPT stores them.
struct OptionFields {
  double water_depth = 0.0;
  double water_weight = 0.0;
  double soil_weight = 0.0;
  double area_ratio = 0.0;
  double pressure = 0.0;
  double nkt = 0.0;
  double drill_out = 0.0;
};

OptionFields read_fields() {
  OptionFields f;
  f.water_depth = get(res::cpt_manager::groundwater_depth);
  f.water_weight = get(res::cpt_manager::water_unit_weight);
  f.soil_weight = get(res::cpt_manager::soil_unit_weight);
  f.area_ratio = get(res::cpt_manager::cone_area_ratio);
  f.pressure = get(res::cpt_manager::atmosphere_pressure_pa);
  f.nkt = get(res::cpt_manager::cone_factor_nkt);
  f.drill_out = get(kDrillOutField);
  return f;
}

}  // namespace

void LOADCPTOPTIONDIALOG(const model::ProjectModel& project, std::int32_t k) {
  const model::CptStore& store = project.CPTSTORE;
  if (!cpt_stored(store, k)) return;
  dialogs::WDialogLoad(kOptionDialog);
  dialogs::WDialogSelect(kOptionDialog);
  dialogs::WDialogTitle(std::nullopt, kCptIcon);
  dialogs::WDialogPutDouble(res::cpt_manager::ground_surface_level, project.SOILLAYERTABLE.GROUNDELEVATION);
  dialogs::WDialogPutDouble(res::cpt_manager::groundwater_depth, project.SOILLAYERTABLE.WATERTABLEDEPTH);
  dialogs::WDialogPutDouble(res::cpt_manager::water_unit_weight, store.CPTWATERWEIGHT[k]);
  dialogs::WDialogPutDouble(res::cpt_manager::soil_unit_weight, store.CPTSOILWEIGHT[k]);
  dialogs::WDialogPutDouble(res::cpt_manager::cone_area_ratio, store.CPTAREARATIO[k]);
  dialogs::WDialogPutDouble(res::cpt_manager::atmosphere_pressure_pa, store.CPTATMPRESSURE[k]);
  dialogs::WDialogPutDouble(res::cpt_manager::cone_factor_nkt, store.CPTNKT[k]);
  dialogs::WDialogPutDouble(kDrillOutField, store.CPTDRILLOUT[k]);
  for (const int field : {res::cpt_manager::ground_surface_level, res::cpt_manager::groundwater_depth, kDrillOutField})
    dialogs::WDialogFieldState(field, dialogs::field_state::disabled);
  dialogs::PutChoiceTick(res::cpt_manager::using_levels_graphic_plots_check, store.CPTUSELEVELS[k]);
  dialogs::WDialogFieldState(res::cpt_manager::using_levels_graphic_plots_check, dialogs::field_state::disabled);
  const std::array<std::string_view, 3> averaging{"1 Point", "3 Points", "5 Points"};
  dialogs::PutChoiceMenu(res::cpt_manager::averaging_interval_qc_value_menu, averaging, store.CPTAVERAGING[k]);
  const bool si = project.ANALYSISOPTIONS.UNITFLAG == model::kUnitsSI;
  for (const Label& label : kLabels) dialogs::WDialogPutString(label.field, si ? label.si : label.english);
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
}

bool SAVECPTOPTIONDIALOG(model::ProjectModel& project, std::int32_t k) {
  model::CptStore& store = project.CPTSTORE;
  if (!cpt_stored(store, k) || !loaded()) return false;
  dialogs::WDialogSelect(kOptionDialog);
  // The groundwater depth field shows the soil table's water table and cannot be edited: a
  // changed option stores them all, the water table with them. An end that changed no field
  // stores nothing, by the rule every input dialog's end follows (a CPT holding a depth of its
  // own keeps it through a mere look).
  const OptionFields f = read_fields();
  // The groundwater depth, the unit weights and the area ratio come back within their fields'
  // ranges (a departure, with its reason beside the form).
  store.CPTWATERDEPTH[k] = f.water_depth;
  store.CPTWATERWEIGHT[k] = f.water_weight;
  store.CPTSOILWEIGHT[k] = f.soil_weight;
  store.CPTAREARATIO[k] = f.area_ratio;
  store.CPTATMPRESSURE[k] = f.pressure;
  store.CPTNKT[k] = f.nkt;
  store.CPTDRILLOUT[k] = f.drill_out;
  // An averaging or levels flag the controls cannot show is kept (dialogs/shown_choices.h).
  dialogs::StoreMovedChoice(res::cpt_manager::averaging_interval_qc_value_menu, store.CPTAVERAGING[k]);
  dialogs::StoreMovedChoice(res::cpt_manager::using_levels_graphic_plots_check, store.CPTUSELEVELS[k]);
  return true;
}

void clear_drill_out_field() {
  if (!loaded()) return;
  dialogs::WDialogSelect(kOptionDialog);
  dialogs::WDialogPutDouble(kDrillOutField, 0.0);
}

}  // namespace cpt
