// The capacity-only run of the earlier path.

#include "settlement_run/capacity_run.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "capacity/earlier_path.h"
#include "earlier_inputs.h"
#include "capacity/resistance.h"
#include "model/input_check.h"
#include "model/result_storage.h"
#include "model/unit_constants.h"
#include "model/unit_conversion.h"
#include "run_internal.h"

namespace settlement_run {
namespace {

using model::ResultQuantity;

// The section's single values in SI: lengths in ft become m, a user-defined section's toe area
// (d3) in ft2 becomes m2.
using SectionValues = detail::EarlierPileLengths;

SectionValues section_values(const model::ProjectModel& project, int s) {
  SectionValues v;
  const auto& props = project.PILESECTIONTABLE.SECTIONPROPS[s];
  for (int k = 1; k <= 4; ++k) v.d[k] = props[k + 1];
  v.max_length = project.ANALYSISOPTIONS.MAXPILELENGTH;
  v.head_depth = project.ANALYSISOPTIONS.PILEHEADDEPTH;
  v.zone_above = project.PILEINFO.CURRENTZONEABOVE;
  v.zone_below = project.PILEINFO.CURRENTZONEBELOW;
  v.water_table = project.SOILLAYERTABLE.WATERTABLEDEPTH;
  if (project.ANALYSISOPTIONS.UNITFLAG != model::kUnitsEnglish) return v;
  constexpr double ft = model::UnitConstants::m_per_ft;
  const bool user_defined = project.PILESECTIONTABLE.SECTIONTYPE[s] == model::kSectionUserDefined;
  for (int k = 1; k <= 4; ++k) v.d[k] *= (user_defined && k == 3) ? ft * ft : ft;
  for (double* x : {&v.max_length, &v.head_depth, &v.zone_above, &v.zone_below, &v.water_table}) *x *= ft;
  return v;
}

}  // namespace

CapacityRunReport RUNFUNDARACAPACITY(model::ProjectModel& project, std::string_view project_file_name,
                                     CapacityRunObserver* observer) {
  CapacityRunReport report;
  if (detail::no_file_name(project_file_name)) {
    report.refused = true;
    return report;
  }
  // What the run writes outside its result tables, put back if a result is not a number.
  const double analysis_max_length = project.ANALYSISOPTIONS.ANALYSISMAXLENGTH;
  const model::PileInfo pile_before = project.PILEINFO;
  project.ANALYSISOPTIONS.ANALYSISMAXLENGTH = project.ANALYSISOPTIONS.MAXPILELENGTH;

  // The layer copies, in SI once for every section, translated to current methods.
  const auto copies = std::make_unique<model::OlderLayerCopies>();
  model::older_layer_copies_in_si(project, *copies);
  const auto layers = std::make_unique<capacity::EarlierLayerData>();
  if (observer) observer->starting();
  report.check_code = model::VERIFYINPUTFILEFDR(project);

  const auto results = std::make_unique<capacity::EarlierSectionResults>();
  const auto weight = std::make_unique<capacity::SectionResistance>();
  model::results_written(project);
  auto& store = project.AXIALCAPACITYRESULTS;
  const int sections = std::clamp(project.PILESECTIONTABLE.NUMSECTIONS, 0, model::kMaxSections);
  std::optional<settlement::SummaryMessage> refusal;  // the first refused section's
  std::optional<settlement::SummaryMessage> unfinite;  // a stored value that is not a finite number
  const detail::NamedNodeTable stored[] = {
      {&store.effective_stress, "effective stress"}, {&store.self_weight, "pile self weight"},
      {&store.base_capacity_plugged, "base capacity"}, {&store.shaft_capacity, "shaft capacity"},
      {&store.unit_shaft, "unit shaft resistance"},
  };
  for (int s = 1; s <= sections && !unfinite; ++s) {
    const std::int32_t type = project.PILESECTIONTABLE.SECTIONTYPE[s];
    project.PILEINFO.CURRENTSECTIONTYPE = type;
    const SectionValues v = section_values(project, s);
    capacity::translate_older_layers(*copies, project.ANALYSISOPTIONS.SELECTEDPILETYPE, v.water_table, *layers);

    const capacity::EarlierSectionInput in =
        detail::earlier_section_input(project, v, type, project.ANALYSISOPTIONS.NUMPILELENGTHS, *layers);
    if (const capacity::Status st = capacity::CALCULATETOTALULSFSFB(in, *results); !st.ok()) {
      ++report.sections_refused;
      if (!refusal) refusal = detail::capacity_refusal(project, st, s, true);
      continue;
    }

    const capacity::SectionInput pile = detail::self_weight_input(in, *layers, v.water_table);
    const bool weighed = capacity::CALCULATEPILESELFWEIGHT(pile, *weight).ok();

    project.PILEINFO.PROFILEWITHRESULTS = 1;
    // Departure: an English project's forces are stored in kip, as Run Analysis stores them, not
    // in short tons: these are Run Analysis's own tables, and every view that reads them shows
    // and converts their forces as kip.
    for (int k = 0; k <= results->n; ++k) {
      const auto i = static_cast<std::size_t>(k);
      const int node = k + 1;
      model::store_node_value(project, store.effective_stress, ResultQuantity::stress, s, node, results->eff_stress[i]);
      model::store_node_value(project, store.self_weight, ResultQuantity::force, s, node,
                              weighed ? weight->self_weight[node] : 0.0);
      model::store_node_value(project, store.base_capacity_plugged, ResultQuantity::force, s, node, results->base[i]);
      model::store_node_value(project, store.base_capacity_copy, ResultQuantity::force, s, node, results->base[i]);
      model::store_node_value(project, store.shaft_capacity, ResultQuantity::force, s, node, results->shaft[i]);
      model::store_node_value(project, store.unit_shaft, ResultQuantity::stress, s, node, results->fs[i]);
    }
    unfinite = detail::unfinite_node_value(stored, s, results->n + 1);
    if (!unfinite) ++report.sections_run;
  }

  // A refused section ends the run as Run Analysis ends it: its reason shown, nothing saved.
  // Departure: so does a stored result that is not a finite number, which also leaves the tables
  // flagged as holding none and the project as it was before the run.
  if (unfinite) {
    report.stopped = true;
    report.message = *unfinite;
    project.RESULTSFLAG = 0;
    project.ANALYSISOPTIONS.ANALYSISMAXLENGTH = analysis_max_length;
    project.PILEINFO = pile_before;
  } else if (refusal) {
    report.message = *refusal;
  } else {
    report.message = settlement::DISPLAYSUMMARYINFOFDR(report.check_code, settlement::kAnalysisCompleted);
    report.save = model::SAVEINPUTBINARYFILE(project, project_file_name);
  }
  if (observer) observer->closing_message(report.message);
  return report;
}

}  // namespace settlement_run
