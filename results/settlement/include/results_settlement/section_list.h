#pragma once
// The pile-section list of the settlement windows.

#include "model/project_model.h"

namespace results_settlement {

// Fills list field `field` of the current dialog with the names of the project's pile sections
// (at most 10, none for a count below 1), item `chosen` selected.
void put_section_list(const model::ProjectModel& project, int field, int chosen);

}  // namespace results_settlement
