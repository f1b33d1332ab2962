#pragma once
// The older per-layer Soil Layer dialog 120 with its pages 121 ("Basic") and 122 ("Advanced"):
// opening, the layer list with Add, Insert, Delete and Color, showing a layer and reading it
// back into the per-layer record. The dialog edits the record in place; there is no cancel.

#include <cstdint>

#include "model/project_model.h"
#include "resources/names/input_soil120.h"

namespace input {

inline constexpr int kSoilLayerDialog = res::input_soil120::soil_layer_dialog;
inline constexpr int kSoilBasicPage = res::input_soil120::soil_layer_basic_page;
inline constexpr int kSoilAdvancedPage = res::input_soil120::soil_layer_advanced_page;

// What page 121 shows of a layer.
struct BasicInput {
  std::int32_t pile_type = 1;
  std::int32_t soil_class = 2;
  std::int32_t strength_input = 1;
  std::int32_t strength_default = 1;
  std::int32_t below_water = 1;
  double thickness = 0.0;
  double unit_weight = 0.0;
  double strength = 0.0;
  double increment = 0.0;
  std::int32_t unit_flag = 1;
  std::int32_t spt_n = 0;
  double spt_a = 0.0;
  double spt_b = 0.0;
  double spt_kb = 0.0;
  double max_fs = 0.0;
  double max_fb = 0.0;
};

// Prepares the dialog once it is loaded and shown: the layer on display (CURRENTSOILLAYER cut
// to the count, else 1), its name, colour and pages, the list and the Delete button.
void INITIALSOILINPUT(model::ProjectModel& project);
// Shows layer `layer` in the dialog.
void DISPLAYSOILLAYER(model::ProjectModel& project, std::int32_t layer);
// Reads the dialog back into layer `layer` and makes it CURRENTSOILLAYER.
void SAVESOILPROPS(model::ProjectModel& project, std::int32_t layer);
// The list's items rebuilt with layer `layer` selected (Add, Insert, a click); Delete selects
// the last layer when `layer` is past the new count.
void UPDATELAYERLISTADD(const model::ProjectModel& project, std::int32_t layer);
void UPDATELAYERLISTINSERT(const model::ProjectModel& project, std::int32_t layer);
void UPDATELAYERLISTDELETE(const model::ProjectModel& project, std::int32_t layer);
void UPDATELAYERLISTCLICKMENU(const model::ProjectModel& project, std::int32_t layer);
// Fills page 121 and the soil-class menu.
void UPDATEBASICINPUTTAB(const BasicInput& input);
// Lays out page 122 for the layer selected in the list.
void UPDATEADVANCEINPUTTAB(model::ProjectModel& project);

// Empty and uncalled: the routines above already show, redraw and select the layer.
void DISPLAYLAYEROPTIONFORINPUT();
void UPDATELAYERDIALOG();
void UPDATELAYERSELECTION();

// The layer selected in the list (0 when none).
[[nodiscard]] std::int32_t soil_layer_on_list();

// The dialog's buttons and list, as the event loop routes them.
void soil_layer_add(model::ProjectModel& project);
void soil_layer_insert(model::ProjectModel& project);
void soil_layer_delete(model::ProjectModel& project);
void soil_layer_colour(model::ProjectModel& project);
void soil_layer_list_changed(model::ProjectModel& project);
// OK, Apply and the close box: the shown layer saved and shown again.
void soil_layer_save_shown(model::ProjectModel& project);

// The soil-class menu changed: a class other than the layer's resets the layer to the new
// class's defaults (CLICKSOILTYPEMENU) and saves it.
void soil_layer_class_changed(model::ProjectModel& project);
void CLICKSOILTYPEMENU(model::ProjectModel& project);
// The strength-input radio buttons and the strength default box of page 121.
void soil_layer_strength_input_rule(const model::ProjectModel& project);
void soil_layer_strength_default_rule();
// Page 122: another model chosen, the resistance default box, the stiffness default box and
// the maximum-resistance default box.
void CLICKPYMODELMENU(model::ProjectModel& project);
void CLICKPYDEFAULTOPTION(model::ProjectModel& project);
void soil_layer_stiffness_default_rule();
void soil_layer_max_default_rule(model::ProjectModel& project);

}  // namespace input
