// The working copy of the CPT record selected for the analysis.

#include <algorithm>
#include <limits>

#include "model/project_file.h"

namespace model {

void prepare_selected_cpt(ProjectModel& project) {
  const CptStore& store = project.CPTSTORE;
  SelectedCptData& sel = project.SELECTEDCPTDATA;
  const std::int32_t c = store.SELECTEDCPT;
  // A number beyond the store's ten records selects nothing, as 0 does.
  if (c <= 0 || c > kMaxCptRecords) {
    sel.SELPOINTCOUNT = 2;
    sel.SELDEPTH.fill(0.0);
    sel.SELQC.fill(0.0);
    sel.SELDERIVED1.fill(0.0);
    sel.SELDERIVED2.fill(0.0);
    return;  // SELQCMAX keeps its value
  }
  const std::int32_t n = store.CPTPOINTCOUNT[c];
  sel.SELPOINTCOUNT = n;
  if (n <= 0) {
    sel.SELQCMAX = kNoCptPointsQcMax;
    return;  // the arrays keep their contents
  }
  // Points beyond n keep what an earlier selection put there.
  const int copied = std::min<std::int32_t>(n, kMaxCptPoints);
  double qc_max = -std::numeric_limits<double>::infinity();
  for (int p = 1; p <= copied; ++p) {
    sel.SELDEPTH[p] = store.CPTDEPTH[c][p];
    sel.SELQC[p] = store.CPTQC[c][p];
    sel.SELDERIVED1[p] = store.CPTDERIVED1[c][p];
    sel.SELDERIVED2[p] = store.CPTDERIVED2[c][p];
    if (sel.SELQC[p] > qc_max) qc_max = sel.SELQC[p];
  }
  sel.SELQCMAX = qc_max;
}

}  // namespace model
