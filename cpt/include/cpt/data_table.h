#pragma once
// The CPT data table (dialog 262): the points of one CPT, measured and derived, in one
// read-only grid.

#include <cstdint>

#include "capacity/cpt_interpretation.h"
#include "model/project_model.h"
#include "resources/names/cpt_table.h"

namespace cpt {

inline constexpr int kDataTableDialog = res::cpt_table::cpt_table_dialog;
inline constexpr int kDataTableGrid = res::cpt_table::cpt_table_grid;
inline constexpr int kDataTableIcon = 2044;

// Interprets CPT k into `work` (ranges of the plots included) and fills dialog 262 from that
// one CPT: title, one row per point, the 30 columns with the unit system's headings (2 English,
// otherwise SI). A k the store does not hold leaves the table empty under a title without a
// name. Values without a number show as asterisks. Leaves dialog 262 loaded and current, not
// shown.
void DISPLAYGENERALCPTDATA(model::ProjectModel& project, std::int32_t k, std::int32_t unit_system,
                           capacity::CptWork& work);

}  // namespace cpt
