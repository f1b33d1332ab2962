#pragma once
// The values of a new project.

#include "model/project_model.h"

namespace model {

// Gives the model the values of a new project. Results, and the fields a new project inherits
// from the one before (water table depth, Fleming parameters per length, ...), are left alone.
// Today's date comes from the services clock.
void DEFAULTNEWINPUTFILE(ProjectModel& project);

// The ground level and interpretation options a new project gives CPT position k (1 to 10), in
// the project's unit system: the groundwater depth and ground level are the soil layer table's.
// A position outside 1 to 10 is left alone.
void new_cpt_position_options(ProjectModel& project, std::int32_t k);

// What pile section slot s (1 to 10) holds when the list takes a new section into it or a
// Delete frees it: the slot's name, a circular section without dimensions, a closed toe, no
// end-bearing zones, the first LCPC classes, the ground profile's colour and line, and the
// results charts' colour, line and shown flag a new project gives the slot. A slot outside 1
// to 10 is left alone.
void new_pile_section_slot(ProjectModel& project, std::int32_t s);

}  // namespace model
