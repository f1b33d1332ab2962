// The two earlier analysis roads.

#include "settlement_run/earlier_run.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "capacity/earlier_path.h"
#include "earlier_inputs.h"
#include "capacity/resistance.h"
#include "model/input_check.h"
#include "model/input_ranges.h"
#include "model/unit_constants.h"
#include "model/unit_conversion.h"
#include "run_internal.h"

namespace settlement_run {
namespace {

// ---- TESTFUNDARA ------------------------------------------------------------------------------

// The earlier progress over the run's own reports: the bar moves only with a step's text, to a
// fixed share of the whole range; the run's other values and its saving step are not shown.
class EarlierProgress final : public RunObserver {
 public:
  EarlierProgress(EarlierRunObserver* observer, int sections) : observer_(observer), sections_(sections) {}

  void opened(int maximum) override {
    if (observer_ != nullptr) observer_->opened(maximum > 0 ? 1 : 0, maximum);
  }
  void progress_value(int /*value*/) override {}
  void progress_text(std::string_view text) override {
    struct Share {
      std::string_view text;
      int share;
    };
    static constexpr std::array<Share, 6> shares{{
        {"Calculating the input parameters for analysis...", 5},
        {"Calculating the ultimate shaft resistance...", 30},
        {"Calculating the ultimate end bearing resistance...", 50},
        {"Calculating the ultimate total axial resistance...", 70},
        {"Calculating the pile settlement...", 90},
        {"Calculating T-Z and Q-Z Curves...", 100},
    }};
    if (observer_ == nullptr) return;
    for (const Share& s : shares) {
      if (text.starts_with(s.text)) {
        observer_->progress_value(s.share * sections_);
        observer_->progress_text(text);
        return;
      }
    }
  }
  void results_complete() override {
    if (observer_ != nullptr) observer_->results_complete();
  }
  void save_failed(const model::MessageBoxContent& box) override {
    if (observer_ != nullptr) observer_->save_failed(box);
  }
  void closing_message(const settlement::SummaryMessage& message) override {
    if (observer_ != nullptr) observer_->closing_message(message);
  }

 private:
  EarlierRunObserver* observer_;
  int sections_;
};

// ---- RUNFUNDARA -------------------------------------------------------------------------------

// kPa to lbf/ft2 and kN to short tons, for the summary of an English project.
constexpr double kPsfPerKpa = 20.885434210897078;
constexpr double kTonsPerKn = 0.112404472;

// PILEINFO's pile and the project's lengths in SI: an English project's lengths in ft, the
// user-defined toe area in ft2, the modulus in ksf and the older Eb in lbf/ft2.
struct PileValues : detail::EarlierPileLengths {
  double pile_length = 0.0, modulus = 0.0, eb = 0.0;
};

PileValues pile_values(const model::ProjectModel& project) {
  PileValues v;
  const model::PileInfo& pile = project.PILEINFO;
  for (int k = 1; k <= 4; ++k) v.d[k] = pile.CURRENTDIMS[k];
  v.max_length = project.ANALYSISOPTIONS.MAXPILELENGTH;
  v.head_depth = project.ANALYSISOPTIONS.PILEHEADDEPTH;
  v.zone_above = pile.CURRENTZONEABOVE;
  v.zone_below = pile.CURRENTZONEBELOW;
  v.water_table = project.SOILLAYERTABLE.WATERTABLEDEPTH;
  v.pile_length = pile.PILELENGTH;
  v.modulus = pile.CURRENTMODULUS;
  v.eb = project.SETTLEMENTPILELENGTHS.OLDFLEMINGEB;
  if (project.ANALYSISOPTIONS.UNITFLAG != model::kUnitsEnglish) return v;
  constexpr double ft = model::UnitConstants::m_per_ft;
  const bool user_defined = pile.CURRENTSECTIONTYPE == model::kSectionUserDefined;
  for (int k = 1; k <= 4; ++k) v.d[k] *= (user_defined && k == 3) ? model::UnitConstants::m2_per_ft2 : ft;
  for (double* x : {&v.max_length, &v.head_depth, &v.zone_above, &v.zone_below, &v.water_table, &v.pile_length})
    *x *= ft;
  v.modulus *= model::UnitConstants::kpa_per_ksf;
  v.eb *= model::UnitConstants::kpa_per_psf;
  return v;
}

// The first value the road stored at nodes 1..N+1, or Fleming's settlement, that is not a finite
// number, named.
std::optional<settlement::SummaryMessage> unfinite_summary(const model::ProjectModel& project, std::int32_t N,
                                                           const std::optional<settlement::FlemingLookup>& fleming) {
  const model::CapacitySummaryResults& summary = project.CAPACITYSUMMARYRESULTS;
  const auto& effective_stress = project.LATERALRESULTS.NODETABLES[model::kLateralExtra2];
  for (int node = 1; node <= N + 1; ++node) {
    const std::pair<const char*, double> stored[] = {
        {"effective stress", effective_stress[node]},
        {"unit shaft resistance", summary.unit_shaft[node]},
        {"shaft capacity", summary.column[model::kSummaryShaft][node]},
        {"base capacity", summary.column[model::kSummaryBase][node]},
        {"pile self weight", summary.column[model::kSummarySelfWeight][node]},
    };
    for (const auto& [what, value] : stored)
      if (!std::isfinite(value))
        return detail::unfinite_result_message(0, std::string(what) + " at node " + detail::number_text(node), value);
  }
  if (fleming && !std::isfinite(fleming->settlement))
    return detail::unfinite_result_message(0, "settlement under the head load", fleming->settlement);
  return std::nullopt;
}

}  // namespace

RunReport TESTFUNDARA(model::ProjectModel& project, std::string_view project_file_name,
                      EarlierRunObserver* observer, std::function<RunDate()> today) {
  EarlierProgress progress(observer, project.PILESECTIONTABLE.NUMSECTIONS);
  RunSettings settings;
  settings.observer = &progress;
  settings.today = std::move(today);
  return TESTFUNDARAREV3(project, project_file_name, settings);
}

void FUNDARASOLVERV2(std::int32_t load_increments, std::int32_t fleming_points) {
  const auto n = static_cast<std::size_t>(std::clamp(load_increments, 0, model::kMaxPileLengths));
  const auto points = static_cast<std::size_t>(std::clamp(fleming_points, 0, settlement::kFlemingPoints));
  std::vector<std::vector<double>> work;
  work.reserve(22);
  for (int k = 0; k < 13; ++k) work.emplace_back(n + 1);
  for (int k = 0; k < 6 && n >= 1; ++k) work.emplace_back(n);
  work.emplace_back(points);
  std::vector<std::int32_t> codes(n + 1);
  std::vector<double> table((n + 1) * 8);
}

FundaraRunReport RUNFUNDARA(model::ProjectModel& project, std::string_view project_file_name,
                            FundaraRunObserver* observer) {
  FundaraRunReport report;
  if (detail::no_file_name(project_file_name)) {
    report.refusal = "The project has no file name.";
    return report;
  }
  const std::int32_t N = project.ANALYSISOPTIONS.NUMPILELENGTHS;
  if (N < 1 || N > model::kMaxPileLengths) {
    char number[16];
    char* end = std::to_chars(number, number + sizeof number, N).ptr;
    report.refusal = "The length increment number is " +
                     std::string(number, static_cast<std::size_t>(end - number)) + ", outside 1 to 500.";
    return report;
  }
  const bool english = project.ANALYSISOPTIONS.UNITFLAG == model::kUnitsEnglish;

  // The head load: the axial load and every downdrag slot, whatever the layer count.
  double head_load = project.PILEHEADLOAD.SETTLEMENTLOAD;
  for (int l = 1; l <= model::kMaxLayers; ++l) head_load += project.SOILLAYERTABLE.DOWNDRAGLOAD[l];
  if (english) head_load *= model::UnitConstants::kn_per_kip;
  report.head_load = head_load;
  // Fleming's values as the older dialog takes them: outside its ranges the settlement under a
  // head load is negative, infinite or not a number.
  if (head_load > 0.0) {
    if (const std::optional<model::RefusedValue> refused = model::refused_older_fleming_value(project)) {
      report.refusal = std::string(refused->rule) + " (it is " + detail::number_text(refused->value) + ").";
      return report;
    }
  }

  const auto copies = std::make_unique<model::OlderLayerCopies>();
  model::older_layer_copies_in_si(project, *copies);
  project.ANALYSISOPTIONS.ANALYSISMAXLENGTH = project.ANALYSISOPTIONS.MAXPILELENGTH;

  model::CapacitySummaryResults& summary = project.CAPACITYSUMMARYRESULTS;
  for (int c = 1; c <= 6; ++c)
    for (int i = 1; i <= model::kMaxNodes; ++i) summary.column[c][i] = 0.0;

  if (observer) observer->starting();
  report.check_code = model::VERIFYINPUTFILEFDR(project);
  std::optional<settlement::SummaryMessage> refusal;  // the capacity step's reason for not computing

  if (report.check_code == model::kInputCheckPassed) {
    const PileValues v = pile_values(project);
    const std::int32_t type = project.PILEINFO.CURRENTSECTIONTYPE;
    const auto layers = std::make_unique<capacity::EarlierLayerData>();
    capacity::translate_older_layers(*copies, project.ANALYSISOPTIONS.SELECTEDPILETYPE, v.water_table, *layers);

    const capacity::EarlierSectionInput in = detail::earlier_section_input(project, v, type, N, *layers);
    const auto results = std::make_unique<capacity::EarlierSectionResults>();
    const capacity::Status totals = capacity::CALCULATETOTALULSFSFB(in, *results);
    if (!totals.ok()) refusal = detail::capacity_refusal(project, totals, 0, true);
    if (totals.ok()) {
      report.capacity_ran = true;
      const capacity::SectionInput pile = detail::self_weight_input(in, *layers, v.water_table);
      const auto weight = std::make_unique<capacity::SectionResistance>();
      const bool weighed = capacity::CALCULATEPILESELFWEIGHT(pile, *weight).ok();
      auto self_weight = [&](int node) { return weighed ? weight->self_weight[node] : 0.0; };

      if (head_load > 0.0) {
        FUNDARASOLVERV2(project.PILEHEADLOAD.LOADINCREMENTS, kFundaraFlemingPoints);
        // The toe's capacities and the pile's weight down to it, node N + 1.
        settlement::FlemingLoadInput& f = report.fleming_input;
        std::array<std::int32_t, model::kMaxLayers> nulls{};
        std::array<double, model::kMaxLayers> thickness{};
        for (int l = 0; l < copies->count; ++l) {
          nulls[static_cast<std::size_t>(l)] = copies->soil_type[l + 1] == 1 ? 1 : 0;
          thickness[static_cast<std::size_t>(l)] = copies->thickness[l + 1];
        }
        f.points = kFundaraFlemingPoints;
        f.Ms = project.SETTLEMENTPILELENGTHS.OLDFLEMINGMS;
        f.Ke = project.SETTLEMENTPILELENGTHS.OLDFLEMINGKE;
        f.Eb = v.eb;
        f.D = v.d[1];
        f.L = v.pile_length;
        f.Ec = v.modulus;
        f.Us = results->shaft[static_cast<std::size_t>(N)];
        f.Ub = results->base[static_cast<std::size_t>(N)];
        f.deducted_force = self_weight(N + 1);
        f.layer_count = copies->count;
        f.layer_flags = nulls;
        f.load_direction = project.PILEINFO.LOADDIRECTION;
        f.layer_thickness = thickness;
        f.applied_load = head_load;
        std::array<double, kFundaraFlemingPoints> loads{}, settlements{};
        report.fleming = settlement::FUNDARASETTLEFLEMING(f, loads, settlements);
        f.layer_flags = {};
        f.layer_thickness = {};
      }
      const double stress = english ? kPsfPerKpa : 1.0;
      const double force = english ? kTonsPerKn : 1.0;
      auto& effective_stress = project.LATERALRESULTS.NODETABLES[model::kLateralExtra2];
      for (int node = 1; node <= N + 1; ++node) {
        const auto k = static_cast<std::size_t>(node - 1);
        // Departure: the effective stress stays in kPa in an English project too, unlike the
        // unit shaft resistance below: every lateral result table is held in SI units, and the
        // older lateral road writes its effective stress into this same table in kPa, so the
        // table never holds one unit after one road and another after the other.
        effective_stress[node] = results->eff_stress[k];
        summary.unit_shaft[node] = results->fs[k] * stress;
        summary.column[model::kSummaryShaft][node] = results->shaft[k] * force;
        summary.column[model::kSummaryBase][node] = results->base[k] * force;
        summary.column[model::kSummarySelfWeight][node] = self_weight(node) * force;
      }
      // Departure: what was stored is checked before the closing message; a result that is not
      // a finite number ends the road as a capacity step that could not compute does, named, with
      // nothing left stored.
      refusal = unfinite_summary(project, N, report.fleming);
      if (refusal) {
        report.capacity_ran = false;
        for (int node = 1; node <= N + 1; ++node) {
          effective_stress[node] = 0.0;
          summary.unit_shaft[node] = 0.0;
          for (int c : {model::kSummaryShaft, model::kSummaryBase, model::kSummarySelfWeight})
            summary.column[c][node] = 0.0;
        }
      } else {
        project.PILEINFO.PROFILEWITHRESULTS = 1;
        const bool settled = !report.fleming || report.fleming->status == settlement::kFlemingFound;
        report.run_status = settled ? settlement::kAnalysisCompleted : 0;
      }
    }
  }

  report.capacity_refused = refusal.has_value();
  report.message = refusal ? *refusal : settlement::DISPLAYSUMMARYINFOFDR(report.check_code, report.run_status);
  if (observer) {
    observer->closing_message(report.message);
    observer->commands_restored(project.PILEINFO.ADVANCEDINPUT == 1);
  }
  report.save = model::SAVEINPUTBINARYFILE(project, project_file_name);
  return report;
}

}  // namespace settlement_run
