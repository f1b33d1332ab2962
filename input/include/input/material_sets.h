#pragma once
// The Material Sets dialog (208): the materials of the set of the project's pile type, New,
// Delete, the colour of a material, and Apply of the material dialog, which stores the
// material being edited without closing it.

#include <cstdint>
#include <string>

#include "model/project_model.h"
#include "resources/names/input_materials.h"

namespace input {

inline constexpr int kMaterialSetsDialog = res::input_materials::material_sets_dialog;

// The set's number (model::kDrivenSet or model::kBoredSet) for a pile type: 1 is driven.
[[nodiscard]] int material_set_number(std::int32_t pile_type);

// The line the material list shows for material `number` with name `name`, cut to 128 bytes.
[[nodiscard]] std::string material_list_line(int number, std::string_view name);

// Loads (once) and fills dialog 208 for the current set; the caller shows it.
void LOADLAYERINPUTDIALOG(model::ProjectModel& project);

// New: a material after the last, with the next preset colour and the null model.
void ADDPYMAT(model::ProjectModel& project);

// Delete: the selected material leaves the set; layers keep their materials (those after the
// deleted one move down with them), and layers of the deleted one take its neighbour.
void DELETEPYMAT(model::ProjectModel& project);

// Color: the colour dialog on the selected material's colour; a cancelled choice keeps it.
void choose_material_colour(model::ProjectModel& project);

// The list's selection changed: the swatch shows the selected material's colour.
void show_material_colour(const model::ProjectModel& project);

// Apply of dialog 207: the name, soil type, model and the fields read into the slots, with no
// check. The caller shows the material again.
void APPLYPYMAT(model::ProjectModel& project);

// The soil type and model the material dialog's menus show (the current dialog) stored into
// material `material` of `set`, unless both menus show the lines their fill showed: a soil type
// or model the lists do not know, shown as the null material or its soil type's first model, is
// kept (dialogs/shown_choices.h).
void store_shown_model(model::MaterialSet& set, int material, std::int32_t soil_type, std::int32_t model_number);

// The material chosen in the list of dialog 208: 0 when none or outside the current set.
[[nodiscard]] int selected_material(const model::ProjectModel& project);

// Puts the list lines of the current set into list 1418 with `selected` chosen, the swatch's
// colour and the button states.
void fill_material_list(const model::ProjectModel& project, int selected);

// The name of `name` made unique against the other materials of `set` (all but `material`):
// the first equal one makes it that name followed by " Copy", cut at 256 bytes between
// characters. One step only.
[[nodiscard]] std::string unique_material_name(const model::MaterialSet& set, int material, std::string_view name);

}  // namespace input
