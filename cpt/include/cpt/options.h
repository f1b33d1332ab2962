#pragma once
// The CPT Option Setting dialog 264: the interpretation options of one CPT (unit weights, cone
// area ratio, atmospheric pressure, Nkt, averaging of qc) with the ground level, groundwater
// depth, drill-out depth and plot-by-level flag shown but not editable. OK, Apply and its
// close box all store; it has no Cancel.

#include <cstdint>

#include "model/project_model.h"
#include "resources/names/cpt_manager.h"

namespace cpt {

inline constexpr int kOptionDialog = res::cpt_manager::cpt_options_dialog;
inline constexpr int kDrillOutField = res::cpt_manager::drill_out_depth;

// Loads or selects dialog 264, fills it for CPT k in the project's units and shows it
// semi-modeless. A k that names no stored CPT opens nothing.
void LOADCPTOPTIONDIALOG(const model::ProjectModel& project, std::int32_t k);

// Stores the dialog's values into CPT k: the groundwater depth it shows (the soil layer
// table's), the unit weights, cone area ratio, pressure, Nkt, averaging, plot-by-level flag and
// drill-out depth; the ground level is not stored. Returns false, storing nothing, when k names
// no stored CPT or the dialog was never loaded. The caller interprets the CPT again.
bool SAVECPTOPTIONDIALOG(model::ProjectModel& project, std::int32_t k);

// A new project's drill-out depth, 0, in a loaded dialog 264 (the other fields are filled
// from the CPT whenever the dialog opens).
void clear_drill_out_field();

}  // namespace cpt
