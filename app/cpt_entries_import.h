#pragma once
// The rows of the CPT import: the file type's Next, the preview and the import with what
// follows it (the manager refilled, the new CPT interpreted and shown in the CPT Plots window).

namespace app {

void register_cpt_import_entries();

}  // namespace app
