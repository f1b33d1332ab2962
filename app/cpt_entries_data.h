#pragma once
// The CPT views' interpretation and the CPT data table in the entry table.

namespace app {

// CALCULATEDISPLAYCPTDATASIDMORA (CPT number, unit system): the CPT interpreted into the
// program's working arrays, then the plots' five ranges from its values. DISPLAYGENERALCPTDATA
// (CPT number, unit system): the data table of that CPT.
void register_cpt_data_entries();

}  // namespace app
