/*
 * Keeps the editing state of materials in view_state(), handing out references and pointers into
 * it so that callers read and write the stored values directly. Back-ups are found by set and
 * material numbers counted from 1.
 */
#include "input/material_state.h"

#include <cstddef>

#include "input/view_state.h"

namespace input {

std::int32_t& MATERIALLISTCOUNT() { return view_state().material_list_count; }
std::int32_t& MATERIALCHECKSTATUS() { return view_state().material_check_status; }
std::int32_t& ZEROTHICKNESSFLAG() { return view_state().zero_thickness; }

MaterialEditBackup* MATERIALEDITBACKUP(int set, int material) {
  if (set < model::kDrivenSet || set > model::kBoredSet) return nullptr;
  // Material numbers start at 1 but the array at 0, so material 3 is at index 2.
  if (material < 1 || material > model::kMaxMaterials) return nullptr;
  return &view_state().material_backups[static_cast<std::size_t>(set - 1)][static_cast<std::size_t>(material - 1)];
}

void back_up_material(const model::MaterialSet& materials, int set, int material, std::int32_t soil_type_line,
                      std::int32_t model_line) {
  MaterialEditBackup* backup = MATERIALEDITBACKUP(set, material);
  // Numbers out of range leave every back-up as it was.
  if (backup == nullptr) return;
  backup->SOILTYPE = materials.MATERIALSOILTYPE[material];
  backup->MODEL = materials.MODELNUMBER[material];
  for (int k = 1; k <= model::kMaterialParams; ++k)
    backup->PARAMETERS[static_cast<std::size_t>(k - 1)] = materials.MATERIALPARAMS[material][k];
  backup->SOILTYPELINE = soil_type_line;
  backup->MODELLINE = model_line;
  // Field contents recorded before this back-up must not outlive it.
  backup->FIELDSWHENLEFT.clear();
}

void reset_material_state() {
  ViewState& s = view_state();
  s.material_list_count = 0;
  s.material_check_status = 0;
  s.zero_thickness = 0;
  s.material_backups = {};
}

}  // namespace input
