#pragma once
// The CPT views' working arrays as the CPT tests read them: emptied before an action, then the
// CPT the action interpreted, told by its first qc (k + 0.25 for CPT k of the tests' stores).

#include <cmath>

#include "capacity/cpt_interpretation.h"
#include "cpt_plot/plot_data.h"

namespace cpt_test {

inline void forget_interpretation() {
  capacity::CptWork& work = cpt::CPTWORKINGDATA();
  work.settings.n = 0;
  work.raw_qc[1] = 0.0;
}

// 0 when nothing was interpreted since forget_interpretation.
inline int interpreted() {
  const capacity::CptWork& work = cpt::CPTWORKINGDATA();
  return work.settings.n > 0 ? static_cast<int>(std::lround(work.raw_qc[1] - 0.25)) : 0;
}

}  // namespace cpt_test
