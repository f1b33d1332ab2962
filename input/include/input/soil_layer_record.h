#pragma once
// The older per-layer soil record as the Soil Layer dialog edits it: the model code a layer is
// saved with, the layer list's items and colours, new, inserted and deleted layers, and the
// correlations that preset the parameters of its advanced page.

#include <cstdint>
#include <string>
#include <string_view>

#include "model/limits.h"
#include "model/project_model.h"
#include "model/tables.h"

namespace input {

// Soil classes of the per-layer record: positions in the dialog's soil-class menu (not the
// material sets' soil type order).
inline constexpr std::int32_t kClassNull = 1;
inline constexpr std::int32_t kClassCohesive = 2;
inline constexpr std::int32_t kClassGranular = 3;
inline constexpr std::int32_t kClassRock = 4;

// Strength input kinds of a layer.
inline constexpr std::int32_t kStrengthValue = 1;
inline constexpr std::int32_t kStrengthSptN = 2;
inline constexpr std::int32_t kStrengthCpt = 3;

// The layers the list holds at most.
inline constexpr std::int32_t kMaxSoilLayers = model::kMaxLayers;

// The model code a layer of class `soil_class` is saved with for pile type `pile_type`
// (1 driven, 2 bored) and model-menu position `position` (0 for SPT-N input); a Null layer
// takes 100, or 150 below the water table, whatever the position. 0 where the table has no
// entry (a driven pile with class Rock, a position past the menu's end).
[[nodiscard]] std::int32_t layer_model_code(std::int32_t pile_type, std::int32_t soil_class, std::int32_t position,
                                            std::int32_t below_water);

// The colour (red + 256 green + 65536 blue) that Add gives layer `layer`: the ten presets in
// turn, from the first.
[[nodiscard]] std::int32_t layer_colour_preset(std::int32_t layer);

// The list's item for layer `layer` named `name`: the number, blanks up to a common column,
// then the name, cut at `width` bytes (never inside a character) and without trailing blanks.
[[nodiscard]] std::string soil_layer_list_item(std::int32_t layer, std::string_view name, std::size_t width);

// The layer the Soil Layer dialog shows, and the second text of each layer that only Insert
// and Delete move; neither is saved with the project.
[[nodiscard]] std::int32_t& CURRENTSOILLAYER();
[[nodiscard]] model::Array<model::Text<model::kNameLength>, kMaxSoilLayers>& soil_layer_descriptions();
void reset_soil_layer_state();

// The defaults of layer NUMLAYERS (already raised by the caller) in the project's units.
void NEWSOILLAYER(model::ProjectModel& project);

// A new layer at position `layer` (cut to 1 .. count + 1), the layers from there moved one
// place down with every field; nothing when the list is full.
void INSERTLAYERLIST(model::ProjectModel& project, std::int32_t layer);

// Removes layer `layer`, the later ones moving up one place; nothing outside 1 .. count.
void DELETELAYERLIST(model::ProjectModel& project, std::int32_t layer);

// Correlations presetting the advanced page. `kind` is the strength input kind, `s` the
// strength field in the project's units (`unit_flag`), `n` an SPT-N count.

// Effective friction angle (degrees) from the strength, the SPT-N count or the cone resistance.
[[nodiscard]] double friction_angle_from_strength(std::int32_t kind, double s, std::int32_t unit_flag);
// Shaft friction factor beta = tan(phi - 5 degrees) of driven piles in sand, 0.1 below 5.1.
[[nodiscard]] double beta_driven_sand(double phi);
// Bearing factor Nq of driven piles in sand by the API rule.
[[nodiscard]] double nq_api_driven(double phi);
// Undrained shear strength in kPa from the strength input.
[[nodiscard]] double undrained_strength_kpa(std::int32_t kind, double s, std::int32_t unit_flag);
// Adhesion factor alpha of bored piles in clay from the undrained shear strength (kPa).
[[nodiscard]] double alpha_bored_clay(double su_kpa);
// Friction factor beta of bored piles in sand (231), gravelly sand (232) or gravel (233) at
// depth `z` in the project's length unit; 0 for other codes.
[[nodiscard]] double beta_bored_sand(std::int32_t code, double z);
// In-situ stress coefficient K0 of the rational beta method, at most the passive coefficient.
[[nodiscard]] double k0_rational_beta(std::int32_t kind, double s, std::int32_t unit_flag);
// Unconfined compressive strength of rock in MPa from the strength input.
[[nodiscard]] double rock_strength_mpa(std::int32_t kind, double s, std::int32_t unit_flag);
// Rock mass modulus Er-m from qu (MPa), in kPa or lbs/in^2.
[[nodiscard]] double rock_mass_modulus(double qu_mpa, std::int32_t unit_flag);

}  // namespace input
