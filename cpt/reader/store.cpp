#include "cpt_reader/store.h"

#include <algorithm>

#include "model/limits.h"
#include "model/new_project.h"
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

namespace cpt {

bool cpt_stored(const model::CptStore& store, std::int32_t k) {
  return k >= 1 && k <= store.NUMCPT && k <= model::kMaxCptRecords;
}

namespace {

// Position `to` takes everything position `from` holds for its CPT: its interpretation options
// and derived arrays too, which are the CPT's own, so that a CPT that moves down is not
// interpreted with the options of the position it moves into.
void move_cpt(model::CptStore& s, std::int32_t to, std::int32_t from) {
  s.CPTNAME[to] = s.CPTNAME[from];
  s.CPTFILE[to] = s.CPTFILE[from];
  s.CPTPOINTCOUNT[to] = s.CPTPOINTCOUNT[from];
  s.CPTDEPTH[to] = s.CPTDEPTH[from];
  s.CPTQC[to] = s.CPTQC[from];
  s.CPTFS[to] = s.CPTFS[from];
  s.CPTU2[to] = s.CPTU2[from];
  s.CPTDERIVED1[to] = s.CPTDERIVED1[from];
  s.CPTDERIVED2[to] = s.CPTDERIVED2[from];
  s.CPTGROUNDLEVEL[to] = s.CPTGROUNDLEVEL[from];
  s.CPTAREARATIO[to] = s.CPTAREARATIO[from];
  s.CPTSOILWEIGHT[to] = s.CPTSOILWEIGHT[from];
  s.CPTWATERWEIGHT[to] = s.CPTWATERWEIGHT[from];
  s.CPTWATERDEPTH[to] = s.CPTWATERDEPTH[from];
  s.CPTATMPRESSURE[to] = s.CPTATMPRESSURE[from];
  s.CPTNKT[to] = s.CPTNKT[from];
  s.CPTAVERAGING[to] = s.CPTAVERAGING[from];
  s.CPTUSELEVELS[to] = s.CPTUSELEVELS[from];
  s.CPTDRILLOUT[to] = s.CPTDRILLOUT[from];
}

void free_position(model::ProjectModel& project, std::int32_t k) {
  model::CptStore& s = project.CPTSTORE;
  s.CPTNAME[k].fill_blank();
  s.CPTFILE[k].fill_blank();
  s.CPTPOINTCOUNT[k] = 1;
  s.CPTDEPTH[k].fill(0.0);
  s.CPTQC[k].fill(0.0);
  s.CPTFS[k].fill(0.0);
  s.CPTU2[k].fill(0.0);
  s.CPTDERIVED1[k].fill(0.0);
  s.CPTDERIVED2[k].fill(0.0);
  model::new_cpt_position_options(project, k);
}

}  // namespace

bool remove_cpt(model::ProjectModel& project, std::int32_t i) {
  model::CptStore& s = project.CPTSTORE;
  if (!cpt_stored(s, i)) return false;
  const std::int32_t c = s.NUMCPT;
  for (std::int32_t j = i; j < c; ++j) move_cpt(s, j, j + 1);
  free_position(project, c);
  s.NUMCPT = c - 1;
  // The CPT the plots, the editor and the options show stays the one they show at its new
  // number; in place of a deleted one, the CPT the manager's list selects next (the one that
  // moved into its place, or the one before when the last went).
  if (s.DISPLAYEDCPT > i && s.DISPLAYEDCPT <= c) {
    --s.DISPLAYEDCPT;
  } else if (s.DISPLAYEDCPT == i) {
    s.DISPLAYEDCPT = std::max(i == c ? i - 1 : i, 1);
  }
  return true;
}

}  // namespace cpt
