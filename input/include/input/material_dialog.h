#pragma once
// The material dialog (207): one material of the current set shown with the layout of its
// model, the soil-type and model menus that change the model at once, and OK, which checks
// every value before it stores any.

#include <cstdint>
#include <functional>
#include <string_view>

#include "model/project_model.h"
#include "resources/names/input_materials.h"

namespace input {

inline constexpr int kMaterialDialog = res::input_materials::soil_material_dialog;

// Loads (once) and fills dialog 207 for material `material` of the current set; the caller
// shows it. Opening another material, or this one while the dialog is hidden, backs it up
// for Cancel after a refused value.
void DISPLAYLAYERPYINPUT(model::ProjectModel& project, int material);

// Fills dialog 207 again from the project after a refused change to locked input, backing the
// material up anew: Cancel and the menus' way back then give the material the project still
// holds, not what the refused Apply had backed up.
void refill_material_as_stored(model::ProjectModel& project, int material);

// How a menu change shows the material again (the loop's DISPLAYLAYERPYINPUT).
using Redisplay = std::function<void(int material)>;

// The model menu changed: the chosen model is stored at once with zero slots and the material
// shown again through `display`; the menus back at the lines the fill showed (at Edit or the last
// Apply) give the material back as it was then.
void material_model_change(model::ProjectModel& project, const Redisplay& display);

// The soil-type menu changed: the first model of the new soil type, as a model change does; the
// soil type the fill showed gives the material back as it was then.
void material_soil_type_change(model::ProjectModel& project, const Redisplay& display);

// OK and the close box: every value is checked first; the material is stored only when all
// pass. Returns MATERIALCHECKSTATUS (0: stored, the dialog may close).
std::int32_t SAVEPYMAT(model::ProjectModel& project);

// The refusal of a value: the message with OK (back to `field`) or Cancel (the dialog hidden,
// the material as backed up).
void SAVEPYMATMESSAGE(model::ProjectModel& project, int material, int field, std::int32_t status,
                      std::string_view message);

}  // namespace input
