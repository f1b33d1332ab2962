#pragma once
// The rows of the CPT Manager, the CPT data editor, the CPT options and the CPT Tool dialog:
// each reads or fills its dialog through cpt/, and what follows a change (the ground profile
// redrawn, the CPT interpreted again) is done here.

namespace app {

void register_cpt_manager_entries();

}  // namespace app
