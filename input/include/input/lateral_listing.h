#pragma once
// INPUTFILEEDITOR: the lateral-pile input of the project model listed as formatted text lines
// in a view-only editor window, beside the lateral input dialogs. Nothing of the program calls it
// yet.

#include "model/project_model.h"

namespace input {

void INPUTFILEEDITOR(const model::ProjectModel& project);

}  // namespace input
