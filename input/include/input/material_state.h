#pragma once
// What the soil material and soil layer dialogs keep between their events, outside the project
// file: the length of the material list as last shown, the outcome of the last material check,
// the zero-thickness outcome of the last Soil Layers OK, and the copy of a material taken
// before its edit changes it.

#include <array>
#include <cstdint>
#include <vector>

#include "dialogs/kept_fields.h"

#include "model/limits.h"
#include "model/records_soil.h"

namespace input {

// The number of materials the material list showed last (the current set's count when the
// material sets or the soil layer dialog was loaded, then following New and Delete).
[[nodiscard]] std::int32_t& MATERIALLISTCOUNT();

// 0 when the last reading back of the material dialog passed its checks, otherwise the status
// code of the refused value; the material dialog closes only at 0.
[[nodiscard]] std::int32_t& MATERIALCHECKSTATUS();

// 1 when the last Soil Layers OK found a layer of zero thickness, else 0.
[[nodiscard]] std::int32_t& ZEROTHICKNESSFLAG();

// A material's soil type, model and eight parameter slots as they were before an edit changed
// them, for Cancel after a refused value to put back, with the lines of the soil-type and model
// menus the material dialog showed them on (0: none), to which the menus' way back gives them,
// and the value fields as they stood when a menu left those lines (a value typed included),
// which the way back shows again over the material given back.
struct MaterialEditBackup {
  std::int32_t SOILTYPE = 0;
  std::int32_t MODEL = 0;
  std::array<double, model::kMaterialParams> PARAMETERS{};  // slot k at [k - 1]
  std::int32_t SOILTYPELINE = 0;
  std::int32_t MODELLINE = 0;
  std::vector<dialogs::KeptField> FIELDSWHENLEFT;  // empty while the menus are at those lines
};

// The backup of material `material` (1 to 50) of set `set` (model::kDrivenSet or
// model::kBoredSet); nullptr outside them.
[[nodiscard]] MaterialEditBackup* MATERIALEDITBACKUP(int set, int material);

// Takes the backup of material `material` of `materials`, which is set `set`, shown on the
// menus' lines `soil_type_line` and `model_line`; nothing outside the sets and materials.
void back_up_material(const model::MaterialSet& materials, int set, int material, std::int32_t soil_type_line,
                      std::int32_t model_line);

// Every value as at program start: counts and flags 0, backups empty.
void reset_material_state();

}  // namespace input
