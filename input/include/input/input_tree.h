#pragma once
// The input tree of the main window's lower left pane: a read-only outline of every input value
// of the project, thrown away and built again from the model by every call.
//
// Identifiers are unique for up to 10 pile sections and 50 layers: the water level branch
// lives at 40000 and the Q-Z layers from 8001, so no layer block reaches another branch's
// items (a debug build asserts that no identifier is inserted twice).

#include "model/project_model.h"
#include "resources/names/application.h"

namespace input {

// The main window's two left panes: the input panel's page (the pile-section list with its
// buttons) and the pane of the tree.
inline constexpr int kInputPanel = res::application::input_panel_page;
inline constexpr int kInputTree = res::application::input_tree_pane;
inline constexpr int kInputTreeField = res::application::input_tree;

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

// Rebuilds the tree field of the tree's pane from the project; the pane is left current.
void LOADFUNDARAINPUTTREEVIEW(const model::ProjectModel& project);

// How often the tree was built since the program started: a refresh that builds it twice costs
// the user a visible flicker, which the tests count.
[[nodiscard]] int input_tree_builds();

}  // namespace input
