#include "cpt_reader/store.h"

#include "model/limits.h"
#include "services/fixed_text.h"

namespace cpt {

std::int32_t store_imported_cpt(model::CptStore& store, const CptReadOutcome& outcome, std::string_view file_name) {
  if (!outcome.ok() || store.NUMCPT < 0 || store.NUMCPT >= model::kMaxCptRecords) return 0;
  if (services::trimmed_length(file_name) > static_cast<std::size_t>(model::kNameLength)) return 0;
  if (outcome.points.size() > static_cast<std::size_t>(model::kMaxCptPoints)) return 0;
  const std::int32_t n = store.NUMCPT + 1;
  store.CPTNAME[n] = outcome.short_name;
  store.CPTFILE[n] = file_name.substr(0, services::trimmed_length(file_name));
  const auto count = static_cast<std::int32_t>(outcome.points.size());
  store.CPTPOINTCOUNT[n] = count;
  for (std::int32_t i = 1; i <= count; ++i) {
    const CptPoint& p = outcome.points[static_cast<std::size_t>(i - 1)];
    store.CPTDEPTH[n][i] = p.depth;
    store.CPTQC[n][i] = p.qc;
    store.CPTFS[n][i] = p.fs;
    store.CPTU2[n][i] = p.u2;
  }
  store.NUMCPT = n;
  return n;
}

}  // namespace cpt
