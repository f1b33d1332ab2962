#pragma once
// The one field-change handler, UPDATEINPUTINFO: dependent fields, labels, defaults and
// figures kept in step with the changed field of a dialog, the design factors preset when the
// standard changes, charts redrawn. One row per field number; other numbers do nothing.

#include <array>
#include <cstdint>

#include "model/limits.h"
#include "windows/events.h"

namespace app {

// The rock socket tool's design approach (1 working load, 2 AASHTO, 3 AS 2159), as its combo
// last chose it.
[[nodiscard]] std::int32_t& rock_socket_design_approach();

// What a material held before a soil type or model change in the material dialog reset it:
// one copy per material of each set (1 driven, 2 bored), for the material dialog to put back.
struct MaterialEditBackup {
  std::int32_t soil_type = 0;
  std::int32_t model_number = 0;
  std::array<double, model::kMaterialParams> parameters{};
};
// The backup of material `material` (1 to 50) of set `set`; nullptr outside the sets.
[[nodiscard]] MaterialEditBackup* material_edit_backup(int set, int material);

// The soil layer whose T-Z and Q-Z models the Advanced Input dialog edits (1 at start).
[[nodiscard]] std::int32_t& advanced_input_layer();

void UPDATEINPUTINFO(const windows::ToolkitEvent& event);

// Registers UPDATEINPUTINFO as the event loop's field-change handler.
void register_field_change_rows();

}  // namespace app
