#pragma once
// The Advanced Input dialog (242) of one soil layer: its T-Z and Q-Z curve models with their
// parameters, and the limits fs-max and fb-max of its curves.

#include <cstdint>
#include <string_view>

#include "model/code_labels.h"
#include "model/project_model.h"
#include "resources/names/input_approach.h"

namespace input {

inline constexpr int kAdvancedInputDialog = res::input_approach::advanced_input_dialog;

// The menus' items; the position is the stored model index.
inline constexpr const auto& kTzModelItems = model::kTzCurveNames;
inline constexpr const auto& kQzModelItems = model::kQzCurveNames;

// The model the dialog shows for a layer: its stored index when that is a menu item, otherwise
// the one the analysis takes for the layer's material (index 0), or the first item where the
// analysis takes no curve. The shown model is the analysis's: OK stores it, or keeps the
// automatic choice that names it when the menu was left where it was.
[[nodiscard]] int shown_tz_model(const model::ProjectModel& project, int layer);
[[nodiscard]] int shown_qz_model(const model::ProjectModel& project, int layer);

// Loads (once), fills for `layer` (1..50) and shows dialog 242 semi-modeless; another layer
// number does nothing.
void LOADTZQZCURVEMODEL(const model::ProjectModel& project, int layer);

// Reads dialog 242 back into the layer's models, the parameters of the chosen models and the
// two limits. A menu still at the position it was filled with keeps a layer's automatic choice.
void SAVETZQZCURVEMODEL(model::ProjectModel& project, int layer);

// A menu of dialog 242 changed to another model: the chosen model's parameter field with the
// edited layer's value (a layer outside the table leaves the value shown), the user-curve button;
// nothing is stored. The model shown (the focus moved onto the menu) changes nothing.
void tz_model_menu_changed(const model::ProjectModel& project, int layer);
void qz_model_menu_changed(const model::ProjectModel& project, int layer);

}  // namespace input
