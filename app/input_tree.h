#pragma once
// The input tree of the main window's lower left pane: a read-only outline of every input value
// of the project, thrown away and built again from the model by every call.
//
// Identifiers are unique for up to 10 pile sections and 50 layers: the water level branch
// lives at 40000 and the Q-Z layers from 8001, so no layer block reaches another branch's
// items (a debug build asserts that no identifier is inserted twice).

#include "model/project_model.h"

namespace app {

inline constexpr int kInputTreeField = 1556;

// Tree identifiers of the top-level branches.
namespace tree_branch {
inline constexpr int pile_sections = 1000;
inline constexpr int soil_layers = 2000;
inline constexpr int analysis_options = 30000;
inline constexpr int water_level = 40000;
inline constexpr int tz_models = 5000;
inline constexpr int qz_models = 6000;
}  // namespace tree_branch

// The first identifier of each layer's block in the T-Z and Q-Z branches (layer n from 1).
[[nodiscard]] constexpr int tz_layer_item(int n) { return 5001 + 50 * (n - 1); }
[[nodiscard]] constexpr int qz_layer_item(int n) { return 8001 + 50 * (n - 1); }

// Rebuilds tree field 1556 of dialog 225 from the project; dialog 225 is left current.
void LOADFUNDARAINPUTTREEVIEW(const model::ProjectModel& project);

// Fills the entry table's tree row with the rebuild from the program's project.
void register_input_tree_entries();

}  // namespace app
