#pragma once
// What the input view keeps between events outside the project file, in one record: the
// material and layer dialogs' counts, flags and backups, the layer the older Soil Layer dialog
// shows with the layers' descriptions, the texts the Project Properties and pile section dialogs
// showed when filled, the material shown last and the layer the T-Z and Q-Z model dialog edits
// (the section colour dialog keeps nothing here: it starts from the chosen section's own colour,
// blue for none). One instance for the program's life.

#include <array>
#include <cstdint>
#include <string>

#include "input/material_state.h"
#include "input/soil_layer_record.h"
#include "model/limits.h"

namespace input {

struct ViewState {
  // The material and soil layer dialogs (material_state.h).
  std::int32_t material_list_count = 0;
  std::int32_t material_check_status = 0;
  std::int32_t zero_thickness = 0;
  std::array<std::array<MaterialEditBackup, model::kMaxMaterials>, model::kMaterialSets> material_backups{};
  // The material dialog's material shown last (set, material; 0 none), whose backup a display of
  // another one takes.
  int shown_material_set = 0;
  int shown_material = 0;
  // The older Soil Layer dialog (soil_layer_record.h).
  std::int32_t current_soil_layer = 0;
  model::Array<model::Text<model::kNameLength>, kMaxSoilLayers> soil_layer_descriptions = blank_descriptions();
  // Its strength field holds the friction angle's range (the last display showed an angle).
  bool strength_holds_angle_range = false;
  // What the Project Properties' six text fields and the pile section's name field showed when
  // their dialogs were filled: an unedited field keeps its stored text byte for byte.
  std::array<std::string, 6> title_texts_shown;
  std::string section_name_shown;
  // The layer whose T-Z and Q-Z models the model dialog edits.
  std::int32_t advanced_input_layer = 1;

  static model::Array<model::Text<model::kNameLength>, kMaxSoilLayers> blank_descriptions() {
    model::Array<model::Text<model::kNameLength>, kMaxSoilLayers> blank{};
    for (int k = 1; k <= kMaxSoilLayers; ++k) blank[k].fill_blank();
    return blank;
  }
};

ViewState& view_state();
// Every value as at program start.
void reset_view_state();

}  // namespace input
