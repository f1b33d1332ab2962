#pragma once
// The older project-wide parameters of Fleming's method (dialog 191): the flexibility factor Ms,
// the effective length coefficient Ke and the soil stiffness at the base Eb, read by the Run
// button's road.

#include "model/project_model.h"
#include "resources/names/input_sections.h"

namespace input {

inline constexpr int kFlemingDialog = res::input_sections::fleming_parameters_dialog;

// Loads the dialog (or makes a loaded one current) and fills it from the model, the Eb label in
// the project's units; the dialog is not shown.
void LOADFLEMING(const model::ProjectModel& project);
// Loads the dialog (or makes a loaded one current) and reads the three values back as they
// stand: no check, no conversion.
void SAVEFLEMING(model::ProjectModel& project);

}  // namespace input
