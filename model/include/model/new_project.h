#pragma once
// The values of a new project.

#include "model/project_model.h"

namespace model {

// Gives the model the values of a new project. Results, and the fields a new project inherits
// from the one before (water table depth, Fleming parameters per length, ...), are left alone.
// Today's date comes from the services clock.
void DEFAULTNEWINPUTFILE(ProjectModel& project);

}  // namespace model
