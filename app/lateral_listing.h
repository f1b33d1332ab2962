#pragma once
// INPUTFILEEDITOR: the lateral-pile input of the project model listed as formatted text lines
// in a view-only editor window. Nothing of the application calls it yet.

#include "model/project_model.h"

namespace app {

void INPUTFILEEDITOR(const model::ProjectModel& project);

}  // namespace app
