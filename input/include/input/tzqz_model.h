#pragma once
// The Advanced Input dialog (242) of one soil layer: its T-Z and Q-Z curve models with their
// parameters, and the limits fs-max and fb-max of its curves.

#include <cstdint>
#include <string_view>

#include "model/project_model.h"

namespace input {

inline constexpr int kAdvancedInputDialog = 242;

// The menus' items; the position is the stored model index.
inline constexpr std::string_view kTzModelItems[] = {
    "TZ Curve - API Clay",
    "TZ Curve - API Sand",
    "TZ Curve - API RP2GEO Sand",
    "TZ Curve - Coyle and Reese Clay (1966)",
    "TZ Curve - Mosher Sand (1984)",
    "TZ Curve - Reese and O'Neill Clay (1989)",
    "TZ Curve - Reese and O'Neill Sand (1989)",
    "TZ Curve - O'Neill and Hassan Rock (1994)",
    "TZ Curve - User-defined"};
inline constexpr std::string_view kQzModelItems[] = {
    "QZ Curve - API Clay",
    "QZ Curve - API Sand",
    "QZ Curve - Skempton (1951)",
    "QZ Curve - Vijayvergiya (1977)",
    "QZ Curve - Reese and O'Neill Clay (1989)",
    "QZ Curve - Reese and O'Neill Sand (1989)",
    "QZ Curve - Elastic-Plastic Model",
    "QZ Curve - User-defined"};

// The model the dialog shows for a layer: its stored index when that is a menu item, otherwise
// the one the analysis takes for the layer's material (index 0), or the first item where the
// analysis takes no curve. The shown model is the one OK stores, so it never differs from the
// analysis's.
[[nodiscard]] int shown_tz_model(const model::ProjectModel& project, int layer);
[[nodiscard]] int shown_qz_model(const model::ProjectModel& project, int layer);

// Loads (once), fills for `layer` (1..50) and shows dialog 242 semi-modeless; another layer
// number does nothing.
void LOADTZQZCURVEMODEL(const model::ProjectModel& project, int layer);

// Reads dialog 242 back into the layer's models, the parameters of the chosen models and the
// two limits.
void SAVETZQZCURVEMODEL(model::ProjectModel& project, int layer);

// A menu of dialog 242 changed: the chosen model's parameter field with the edited layer's
// value (a layer outside the table leaves the value shown), the user-curve button; nothing is
// stored.
void tz_model_menu_changed(const model::ProjectModel& project, int layer);
void qz_model_menu_changed(const model::ProjectModel& project, int layer);

}  // namespace input
