#include "input/material_state.h"

#include <cstddef>

namespace input {
namespace {

struct MaterialState {
  std::int32_t list_count = 0;
  std::int32_t check_status = 0;
  std::int32_t zero_thickness = 0;
  std::array<std::array<MaterialEditBackup, model::kMaxMaterials>, model::kMaterialSets> backups{};
};

MaterialState& state() {
  static MaterialState s;
  return s;
}

}  // namespace

std::int32_t& MATERIALLISTCOUNT() { return state().list_count; }
std::int32_t& MATERIALCHECKSTATUS() { return state().check_status; }
std::int32_t& ZEROTHICKNESSFLAG() { return state().zero_thickness; }

MaterialEditBackup* MATERIALEDITBACKUP(int set, int material) {
  if (set < model::kDrivenSet || set > model::kBoredSet) return nullptr;
  if (material < 1 || material > model::kMaxMaterials) return nullptr;
  return &state().backups[static_cast<std::size_t>(set - 1)][static_cast<std::size_t>(material - 1)];
}

void back_up_material(const model::MaterialSet& materials, int set, int material) {
  MaterialEditBackup* backup = MATERIALEDITBACKUP(set, material);
  if (backup == nullptr) return;
  backup->SOILTYPE = materials.MATERIALSOILTYPE[material];
  backup->MODEL = materials.MODELNUMBER[material];
  for (int k = 1; k <= model::kMaterialParams; ++k)
    backup->PARAMETERS[static_cast<std::size_t>(k - 1)] = materials.MATERIALPARAMS[material][k];
}

void reset_material_state() { state() = MaterialState{}; }

}  // namespace input
