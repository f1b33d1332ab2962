#pragma once
// The values of a new project, and the section properties they need.

#include <cstdint>

#include "model/project_model.h"

namespace model {

// Gives the model the values of a new project. Results, and the fields a new project inherits
// from the one before (water table depth, Fleming parameters per length, ...), are left alone.
// Today's date comes from the services clock.
void DEFAULTNEWINPUTFILE(ProjectModel& project);

// Perimeter, cross-section area, toe area and second moment of area of a section from its
// PILESECTIONTYPE (driven-pile codes) and dimensions 1 to 4. A type without a rule here leaves
// the outputs unchanged.
void PILESECTIONPROPERTIES(std::int32_t section_type, double dim1, double dim2, double dim3,
                           double dim4, double& perimeter, double& area, double& toe_area,
                           double& second_moment);

}  // namespace model
