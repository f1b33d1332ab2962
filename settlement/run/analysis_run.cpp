#include "settlement_run/analysis_run.h"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <thread>
#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "capacity/resistance.h"
#include "capacity/section_run.h"
#include "model/result_storage.h"
#include "model/unit_conversion.h"
#include "run_internal.h"
#include "services/dates.h"

namespace settlement_run {

namespace {

bool g_running = false;

// ---- messages --------------------------------------------------------------------------------

using detail::number_text;
using detail::section_label;

settlement::SummaryMessage stop_message(const std::string& what) {
  return settlement::warning_message("The analysis stopped: " + what,
                                     "Review the input data, then run the analysis again.");
}

// Departure: a run whose settlement analysis ran for no pile length closes with this warning in
// place of the completion message, which said nothing of it; the capacities are saved all the
// same. The lengths are chosen in the dialog the message names, which Define > Pile Axial Load
// for Settlement opens through its button.
settlement::SummaryMessage no_settlement_lengths_warning() {
  return settlement::warning_message(
      "No pile length is selected for settlement: capacities are calculated, settlements are not.",
      "Select lengths in \"Define pile lengths for settlement analysis\" (Define > Pile Axial Load for Settlement).");
}

// Whether a section ran and none of the analysed pile lengths was selected for settlement.
bool no_settlement_length(const model::ProjectModel& project, int sections) {
  if (sections < 1) return false;
  const int n = std::clamp<int>(project.ANALYSISOPTIONS.NUMPILELENGTHS, 0, model::kMaxPileLengths);
  for (int i = 1; i <= n; ++i)
    if (project.SETTLEMENTPILELENGTHS.SELECTED[i] == 1) return false;
  return true;
}

settlement::SummaryMessage save_warning() {
  return settlement::warning_message("The analysis results could not be saved to the project file.",
                                     "Check that the file and its folder can be written, then save the project again.");
}

// ---- the run ---------------------------------------------------------------------------------

struct RunningFlag {
  RunningFlag() { g_running = true; }
  ~RunningFlag() { g_running = false; }
};

// A capacity step refused a section the checks had passed, or the run failed: the run stops.
struct RunStopped {
  settlement::SummaryMessage message;
};

void put_node_results_of_shaft_step(model::ProjectModel& project, const capacity::SectionWorkspace& work, int s) {
  using model::ResultQuantity;
  const capacity::SectionNodeData& nodes = *work.nodes;
  const capacity::SectionResistance& res = *work.resistance;
  const int N = work.input->N;
  const std::int32_t units = project.ANALYSISOPTIONS.UNITFLAG;
  for (int n = 1; n <= N + 1; ++n) {
    model::store_node_value(project, project.SHAFTRESISTANCERESULTS.unit_shaft, ResultQuantity::stress, s, n,
                            res.fs(n, N));
    project.RESULTNODETABLE.node_depth[n] = model::to_project_units(units, ResultQuantity::length, nodes.z[n]);
    project.RESULTNODETABLE.node_model[n] = nodes.MODELNUMBER[n];
    project.RESULTNODETABLE.node_colour[n] = nodes.colour[n];
    model::store_node_text(project.SHAFTRESISTANCERESULTS.calc_text, s, n, res.shaft_text[n].view());
  }
}

// What the run does between the capacity steps of a section: the progress of each step and
// the results it stores, in the order the steps give them.
class SectionSteps final : public capacity::SectionStepHook {
 public:
  explicit SectionSteps(detail::SectionRun& run) : run_(run) {}

  void before(capacity::SectionStep step) override {
    model::ProjectModel& project = run_.project;
    const int base = run_.progress_base;
    switch (step) {
      case capacity::SectionStep::shaft:
        run_.progress.value(base + 25);
        run_.progress.text("Calculating the ultimate shaft resistance..." + run_.label);
        project.PILEINFO.LOADDIRECTION = project.PILEHEADLOAD.SETTLEMENTLOAD >= 0.0 ? 1 : 0;
        break;
      case capacity::SectionStep::section_properties:
        run_.progress.value(base + 40);
        run_.progress.text("Calculating the ultimate end bearing resistance..." + run_.label);
        break;
      case capacity::SectionStep::totals:
        run_.progress.value(base + 55);
        run_.progress.text("Calculating the ultimate total axial resistance..." + run_.label);
        break;
      default:
        break;
    }
  }

  void after(capacity::SectionStep step) override {
    using model::ResultQuantity;
    model::ProjectModel& project = run_.project;
    const capacity::SectionWorkspace& work = run_.work;
    const capacity::SectionInput& in = *work.input;
    const capacity::SectionResistance& res = *work.resistance;
    const int base = run_.progress_base;
    const int s = run_.section;
    const int N = in.N;
    switch (step) {
      case capacity::SectionStep::input_data:
        run_.progress.value(base + 15);
        for (int n = 1; n <= N + 1; ++n) {
          project.RESULTNODETABLE.node_tz_model[n] = work.nodes->tz_model[n];
          project.RESULTNODETABLE.node_qz_model[n] = work.nodes->qz_model[n];
        }
        break;
      case capacity::SectionStep::self_weight:
        run_.progress.value(base + 20);
        break;
      case capacity::SectionStep::shaft:
        run_.progress.value(base + 35);
        put_node_results_of_shaft_step(project, work, s);
        break;
      case capacity::SectionStep::section_properties: {
        model::PileInfo& pile = project.PILEINFO;
        pile.PERIMETER = work.properties.perimeter;
        pile.CURRENTZONEABOVE = project.PILESECTIONTABLE.ZONEABOVE[s];
        pile.CURRENTZONEBELOW = project.PILESECTIONTABLE.ZONEBELOW[s];
        break;
      }
      case capacity::SectionStep::base: {
        run_.progress.value(base + 50);
        run_.base_area = detail::solver_base_area(work);
        for (int n = 1; n <= N + 1; ++n) {
          model::store_node_value(project, project.ENDBEARINGRESULTS.unit_base_plugged, ResultQuantity::stress, s, n,
                                  res.unit_base[n]);
          model::store_node_value(project, project.ENDBEARINGRESULTS.unit_base_unplugged, ResultQuantity::stress, s,
                                  n, res.unit_base_annulus[n]);
          model::store_node_text(project.ENDBEARINGRESULTS.calc_text, s, n, res.base_text[n].view());
        }
        break;
      }
      case capacity::SectionStep::totals: {
        run_.progress.value(base + 60);
        model::AxialCapacityResults& axial = project.AXIALCAPACITYRESULTS;
        for (int n = 1; n <= N + 1; ++n) {
          model::store_node_value(project, axial.effective_stress, ResultQuantity::stress, s, n,
                                  work.nodes->EFFSTRESS[n]);
          model::store_node_value(project, axial.unit_shaft, ResultQuantity::stress, s, n, res.fs(n, N));
          model::store_node_value(project, axial.shaft_capacity, ResultQuantity::force, s, n, res.Qs[n]);
          model::store_node_value(project, axial.base_capacity_plugged, ResultQuantity::force, s, n,
                                  res.plugged_force_mean[n]);
          model::store_node_value(project, axial.base_capacity_copy, ResultQuantity::force, s, n,
                                  res.plugged_force_mean[n]);
          model::store_node_value(project, axial.base_capacity_unplugged, ResultQuantity::force, s, n,
                                  res.annulus_force_mean[n]);
          model::store_node_value(project, axial.self_weight, ResultQuantity::force, s, n, res.self_weight[n]);
        }
        run_.ea = project.PILESECTIONTABLE.SECTIONPROPS[s][1] * work.properties.net_area;  // E times the net area
        break;
      }
    }
  }

 private:
  detail::SectionRun& run_;
};

void run_section(model::ProjectModel& project, detail::RunEngine& engine, detail::RunProgress& progress, int s,
                 bool& all_steps_carried, RunWork& work_done) {
  capacity::SectionWorkspace& work = engine.workspace(s);
  detail::SectionRun run{.project = project,
                         .engine = engine,
                         .work = work,
                         .progress = progress,
                         .section = s,
                         .progress_base = 100 * (s - 1),
                         .label = section_label(s)};

  // The section becomes the current pile.
  progress.phase(RunPhase::capacity, s);
  progress.value(run.progress_base + 5);
  progress.text("Calculating the input parameters for analysis..." + run.label);
  capacity::SectionInput& in = *work.input;
  if (capacity::Status st = engine.section_input(s); !st.ok())
    throw RunStopped{detail::section_refusal(st, s)};
  model::PileInfo& pile = project.PILEINFO;
  pile.CURRENTSECTIONTYPE = in.SECTIONTYPE;
  pile.PLUGGED = in.CLOSEDFLAG;
  project.CURRENTLCPCCATEGORIES.category = in.lcpc_category;
  project.CURRENTLCPCCATEGORIES.group = in.lcpc_group;

  SectionSteps steps(run);
  if (capacity::Status st = engine.section_steps(s, steps); !st.ok())
    throw RunStopped{detail::capacity_refusal(project, st, s, false)};

  detail::run_settlement_stages(run);
  // Departure: what the section stored is checked before the run goes on to its closing steps,
  // and a value that is not a finite number stops the run, named; an input at the top of its
  // range can overflow on the way, and the run would otherwise report success over it.
  if (auto unfinite =
          detail::unfinite_section_result(project, *work.nodes, s, in.N, project.PILEHEADLOAD.LOADINCREMENTS))
    throw RunStopped{*unfinite};
  if (!run.all_steps_carried) all_steps_carried = false;
  work_done.integrations += run.solver_work.integrations;
  work_done.element_integrations += run.solver_work.element_integrations;
  work_done.tz_evaluations += run.solver_work.tz_evaluations;
  progress.value(run.progress_base + 100);
}

// The records the unit conversion of an English project changes, as they were before the run:
// back from SI, their values could differ from what the user entered in the last place.
struct ConvertedRecords {
  model::AnalysisOptions options;
  model::PileHeadLoad head_load;
  model::SettlementPileLengths lengths;
  model::PileSectionTable sections;
  decltype(model::ProjectModel::MATERIALSET) materials;
  model::SoilLayerTable soil;
  model::TzQzModelTable tzqz;
  model::DesignFactors factors;
  model::CptStore cpt;
  model::SelectedCptData selected_cpt;
};

// What a run writes outside its result tables, put back when it stops. Departure: a stopped run
// leaves the project as it was before it (its date and time, the current pile, the selected CPT
// record's qt and Ic and the values its units passed through), only its results flagged as none,
// so the project is still the saved one.
struct InputBeforeRun {
  explicit InputBeforeRun(const model::ProjectModel& project)
      : date(project.PROJECTTITLE.PROJECTDATE),
        time(project.PROJECTTITLE.ANALYSISTIME),
        text_units(project.UNITCONSTANTS.TEXTUNITSYSTEM),
        pile(project.PILEINFO),
        lcpc(project.CURRENTLCPCCATEGORIES),
        analysis_max_length(project.ANALYSISOPTIONS.ANALYSISMAXLENGTH),
        fleming_ms(project.SETTLEMENTPILELENGTHS.OLDFLEMINGMS),
        fleming_ke(project.SETTLEMENTPILELENGTHS.OLDFLEMINGKE),
        cpt_derived(keep_cpt_derived(project.CPTSTORE)) {}

  // Before an English project is converted to SI.
  void keep_converted_records(const model::ProjectModel& project) {
    converted.reset(new ConvertedRecords{project.ANALYSISOPTIONS, project.PILEHEADLOAD, project.SETTLEMENTPILELENGTHS,
                                         project.PILESECTIONTABLE, project.MATERIALSET, project.SOILLAYERTABLE,
                                         project.TZQZMODELTABLE, project.DESIGNFACTORS, project.CPTSTORE,
                                         project.SELECTEDCPTDATA});
  }

  // After the conversion back to the user's units.
  void put_back(model::ProjectModel& project) const {
    if (converted) {
      const ConvertedRecords& c = *converted;
      project.ANALYSISOPTIONS = c.options;
      project.PILEHEADLOAD = c.head_load;
      project.SETTLEMENTPILELENGTHS = c.lengths;
      project.PILESECTIONTABLE = c.sections;
      project.MATERIALSET = c.materials;
      project.SOILLAYERTABLE = c.soil;
      project.TZQZMODELTABLE = c.tzqz;
      project.DESIGNFACTORS = c.factors;
      project.CPTSTORE = c.cpt;
      project.SELECTEDCPTDATA = c.selected_cpt;
    }
    project.PROJECTTITLE.PROJECTDATE = date;
    project.PROJECTTITLE.ANALYSISTIME = time;
    project.UNITCONSTANTS.TEXTUNITSYSTEM = text_units;
    project.ANALYSISOPTIONS.ANALYSISMAXLENGTH = analysis_max_length;
    project.PILEINFO = pile;
    project.CURRENTLCPCCATEGORIES = lcpc;
    project.SETTLEMENTPILELENGTHS.OLDFLEMINGMS = fleming_ms;
    project.SETTLEMENTPILELENGTHS.OLDFLEMINGKE = fleming_ke;
    if (cpt_derived) {
      project.CPTSTORE.CPTDERIVED1[cpt_derived->record] = cpt_derived->qt;
      project.CPTSTORE.CPTDERIVED2[cpt_derived->record] = cpt_derived->ic;
    }
  }

  // The selected CPT record's qt and Ic, which the run's interpretation writes back into the
  // store in any project, before a later check may stop the run.
  struct CptDerived {
    std::int32_t record;
    std::remove_cvref_t<decltype(model::CptStore::CPTDERIVED1[1])> qt, ic;
  };
  static std::unique_ptr<const CptDerived> keep_cpt_derived(const model::CptStore& store) {
    const std::int32_t c = store.SELECTEDCPT;
    if (c < 1 || c > model::kMaxCptRecords) return nullptr;
    return std::unique_ptr<const CptDerived>(new CptDerived{c, store.CPTDERIVED1[c], store.CPTDERIVED2[c]});
  }

  model::Text<model::kTitleFieldLength> date;
  model::Text<model::kTitleFieldLength> time;
  std::int32_t text_units;
  model::PileInfo pile;
  model::CurrentLcpcCategories lcpc;
  double analysis_max_length;
  double fleming_ms, fleming_ke;
  std::unique_ptr<const CptDerived> cpt_derived;      // none without a selected record
  std::unique_ptr<const ConvertedRecords> converted;  // English projects only (about 5 MB)
  // What the conversion to SI of an English project found and wrote, for the way back.
  model::UnitConversionCopy to_si;
};

// The date of the run (day/month/year) and, beside it, its time of day (hh:mm:ss), which the
// project file does not keep.
void write_run_date(model::ProjectModel& project, const RunSettings& settings) {
  RunDate today;
  if (settings.today) {
    today = settings.today();
  } else {
    services::IOsDateNow(today.year, today.month, today.day);
  }
  services::IDateAsString(project.PROJECTTITLE.PROJECTDATE.ref(), today.year, today.month, today.day);
  RunTime now;
  if (settings.time_of_day) {
    now = settings.time_of_day();
  } else {
    services::IOsTimeNow(now.hour, now.minute, now.second);
  }
  services::ITimeAsString(project.PROJECTTITLE.ANALYSISTIME.ref(), now.hour, now.minute, now.second);
}

// The save's pauses go to the caller's keep-responsive routine.
class SaveProgress final : public model::Progress {
 public:
  explicit SaveProgress(const detail::RunProgress& progress) : progress_(progress) {}
  void keep_responsive() override { progress_.keep_responsive(); }

 private:
  const detail::RunProgress& progress_;
};

}  // namespace

// ---- the progress reports ---------------------------------------------------------------------

namespace detail {

void RunProgress::open(int maximum) {
  if (observer_ != nullptr) {
    observer_->opened(maximum);
    observer_->progress_value(0);
  }
  opened_ = true;
  keep_responsive();
}

void RunProgress::value(int value) {
  if (observer_ != nullptr) observer_->progress_value(value);
  keep_responsive();
}

void RunProgress::text(std::string_view text) {
  if (observer_ != nullptr) observer_->progress_text(text);
}

void RunProgress::phase(RunPhase phase, int section) {
  if (observer_ != nullptr) observer_->phase(phase, section);
}

void RunProgress::results_complete() {
  if (observer_ != nullptr) observer_->results_complete();
}

void RunProgress::save_failed(const model::MessageBoxContent& box) {
  if (observer_ != nullptr) observer_->save_failed(box);
}

void RunProgress::message(const settlement::SummaryMessage& message) {
  if (observer_ != nullptr) observer_->closing_message(message);
}

}  // namespace detail

namespace detail {

settlement::SummaryMessage section_refusal(const capacity::Status& st, int section) {
  const std::string where = (section >= 1 ? section_label(section) : std::string("The pile")) + ": ";
  const std::string value = number_text(st.value);
  switch (st.code) {
    case capacity::StatusCode::pile_lengths:
      return settlement::warning_message(
          where + "the length increment number is " + value + ", outside 1 to 500.",
          "Set the length increment number between 1 and 500.");
    case capacity::StatusCode::max_length:
      return settlement::warning_message(where + "the maximum pile length is " + value + ", not a positive length.",
                                         "Enter a maximum pile length greater than 0.");
    case capacity::StatusCode::head_depth:
      return settlement::warning_message(where + "the pile head depth is " + value + ", not a depth.",
                                         "Enter the depth of the pile head below the ground surface.");
    case capacity::StatusCode::section_type:
      return settlement::warning_message(where + "the section type is " + value + ", not one of the types 1 to 6.",
                                         "Choose the section's type in the pile section input.");
    case capacity::StatusCode::section_dimension: {
      if (!st.label.empty())
        return settlement::warning_message(where + std::string(st.label) + " " + std::string(st.rule) + " (it is " +
                                               value + ").",
                                           "Review the dimensions of the pile section.");
      std::string field = "dimension 1";
      if (st.name == "SECTIONDIM2") field = "dimension 2";
      if (st.name == "SECTIONDIM3") field = "dimension 3";
      if (st.name == "SECTIONDIM4") field = "dimension 4";
      return settlement::warning_message(where + "the section " + field + " of " + value + " cannot make a section.",
                                         "Review the dimensions of the pile section.");
    }
    case capacity::StatusCode::layer_count:
      return settlement::warning_message(where + "there are " + value + " soil layers; the analysis needs 1 to 50.",
                                         "Review the soil layer input data.");
    case capacity::StatusCode::layer_material:
      return settlement::warning_message(where + "soil layer " + number_text(st.index) + " names material " + value +
                                             ", which is not in the material list of the pile type.",
                                         "Choose a material of the list for the soil layer.");
    case capacity::StatusCode::selected_cpt:
      return settlement::warning_message(where + "the selected CPT record " + value + " does not exist.",
                                         "Select a CPT record of the list, or none.");
    case capacity::StatusCode::cpt_point_count:
      return settlement::warning_message(where + "CPT record " + number_text(st.index) + " holds " + value +
                                             " points, outside 0 to 10000.",
                                         "Review the CPT data.");
    case capacity::StatusCode::input_value:
    case capacity::StatusCode::cpt_settings: {
      if (st.code == capacity::StatusCode::cpt_settings && st.label.empty()) break;
      // Where: the section, the layer, length or CPT record with the name of its material or
      // record, the CPT point; a project-wide option by its dialog alone, as no section holds
      // it. Then the field by its label and what it must be.
      std::string at;
      if (!st.place.empty() && st.index == 0) {
        at = std::string(st.place);
      } else {
        at = section >= 1 ? section_label(section) : std::string("The pile");
        if (!st.place.empty()) at += ", " + std::string(st.place) + " " + number_text(st.index);
      }
      if (!st.item.empty()) at += " (" + std::string(st.item) + ")";
      if (st.point > 0) at += ", point " + number_text(st.point);
      if (st.depth) at += " at depth " + number_text(*st.depth);
      const std::string rule =
          st.label.empty() ? std::string(st.rule) : std::string(st.label) + " " + std::string(st.rule);
      return settlement::warning_message(at + ": " + rule + " (it is " + value + ").",
                                         "Correct the value in its input dialog, then run the analysis again.");
    }
    default:
      break;
  }
  return settlement::warning_message(where + "the value " + std::string(st.name) + " of " + value + " cannot be used.",
                                     "Review the input data of the section, then run the analysis again.");
}

}  // namespace detail

// ---- checks ------------------------------------------------------------------------------------

std::optional<settlement::SummaryMessage> check_run_input(const model::ProjectModel& project) {
  const std::int32_t count = project.PILESECTIONTABLE.NUMSECTIONS;
  if (count < 0 || count > model::kMaxSections)
    return settlement::warning_message("The number of pile sections is " + number_text(count) + ", outside 0 to 10.",
                                       "Review the pile section input data.");
  const std::int32_t N = project.ANALYSISOPTIONS.NUMPILELENGTHS;
  if (N > model::kMaxPileLengths)
    return settlement::warning_message("The length increment number is above 500, the most the result tables hold.",
                                       "Reduce the length increment number to 500 or less.");
  const std::int32_t K = project.PILEHEADLOAD.LOADINCREMENTS;
  if (K < 1 || K > model::kMaxLoadSteps)
    return settlement::warning_message("The number of load increments is " + number_text(K) + ", outside 1 to 100.",
                                       "Set the number of load increments between 1 and 100.");
  // The run converts an English project to SI in place: a value that would turn infinite there
  // is refused before, as the unit switch refuses it.
  if (project.ANALYSISOPTIONS.UNITFLAG == model::kUnitsEnglish) {
    if (const std::optional<model::UnitSwitchOverflow> overflow = model::unit_switch_overflow(project, model::kToSI))
      return settlement::warning_message("The analysis works in SI units, and in SI units " + overflow->what + " (" +
                                             number_text(overflow->value) + ") would be infinite.",
                                         "Reduce it, then run the analysis again.");
  }
  // Checked, not built: the run builds each section's input once the model is in SI.
  auto values = capacity::make_section_input();
  for (int s = 1; s <= count; ++s) {
    if (capacity::Status st = capacity::check_project_section(project, s, *values); !st.ok())
      return detail::section_refusal(st, s);
  }
  return std::nullopt;
}

// ---- the entry point ---------------------------------------------------------------------------

bool run_in_progress() { return g_running; }

unsigned run_threads(int setting) {
  if (setting >= 1) return static_cast<unsigned>(std::min(setting, kMostRunThreads));
  // The CPUs this process may run on (as a CPU affinity mask limits them), not all the machine has.
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  if (sched_getaffinity(0, sizeof cpus, &cpus) == 0) {
    const int count = CPU_COUNT(&cpus);
    if (count >= 1) return static_cast<unsigned>(std::min(count, kMostRunThreads));
  }
  return std::clamp(std::thread::hardware_concurrency(), 1u, static_cast<unsigned>(kMostRunThreads));
}

int thread_setting(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || value < 1) return 0;
  return value;
}

RunReport TESTFUNDARAREV3(model::ProjectModel& project, std::string_view project_file_name,
                          const RunSettings& settings) {
  RunReport report;
  if (g_running) return report;  // busy: a command taken inside a run does nothing
  RunningFlag running;
  detail::RunProgress progress(settings);

  const std::int32_t count = project.PILESECTIONTABLE.NUMSECTIONS;
  if (std::optional<settlement::SummaryMessage> refusal = check_run_input(project)) {
    progress.open(0);
    progress.message(*refusal);
    report.outcome = RunOutcome::refused;
    report.message = *refusal;
    return report;
  }

  const bool english = project.ANALYSISOPTIONS.UNITFLAG == model::kUnitsEnglish;
  bool in_si = false;
  bool all_steps_carried = true;
  std::optional<settlement::SummaryMessage> stop;
  InputBeforeRun before(project);
  try {
    if (english) before.keep_converted_records(project);
    // Start of the run. From the first table written until the run completes the tables hold
    // no analysis's results: a run stopped midway leaves them flagged as none.
    project.RESULTSFLAG = 0;
    write_run_date(project, settings);
    project.UNITCONSTANTS.TEXTUNITSYSTEM = project.ANALYSISOPTIONS.UNITFLAG;
    // The run converts without what a unit switch kept: a file gives one result whether or not
    // it was reopened since, and the conversion gives back the SI values typed before a switch.
    if (english) before.to_si = model::convert_input_units(project, model::kToSI, model::UnitConversionCopy{});
    in_si = true;
    project.ANALYSISOPTIONS.ANALYSISMAXLENGTH =
        model::to_project_units(project.ANALYSISOPTIONS.UNITFLAG, model::ResultQuantity::length,
                                project.ANALYSISOPTIONS.MAXPILELENGTH);
    // Every result table starts from zero, as in a program just started: a run writes the
    // settlement records of the lengths selected alone, and a save writes every length, so the
    // lengths of an earlier run (of this project or the one before) would be saved as this one's.
    model::reset_result_records(project);
    progress.open(100 * count);

    detail::RunEngine engine(project, run_threads(settings.threads));
    for (int s = 1; s <= count; ++s) run_section(project, engine, progress, s, all_steps_carried, report.work);
  } catch (const RunStopped& stopped) {
    stop = stopped.message;
  } catch (const std::exception& failure) {
    stop = stop_message(failure.what());
  } catch (...) {
    stop = stop_message("an unexpected failure.");
  }
  if (stop) {
    if (english && in_si) model::FUNDARAINPUTUNITCONVERSION(project, model::kToEnglish);
    before.put_back(project);
    report.message = *stop;
    if (!progress.opened()) progress.open(0);
    progress.message(report.message);
    report.outcome = RunOutcome::stopped;
    return report;
  }

  // Closing steps.
  progress.phase(RunPhase::save, 0);
  progress.value(100 * count);
  progress.text("Saving analysis results...");
  progress.keep_responsive();
  progress.results_complete();
  // Departure: the way back puts back each input value that still holds what the conversion to
  // SI wrote, as the user typed it (0.03 ft came back as 0.029999999999999995), and converts
  // the rest; what the run writes on purpose (the date, the current pile, the analysed length,
  // the older Fleming values, the CPT's derived values) is not among the values converted.
  if (english) (void)model::convert_input_units(project, model::kToEnglish, before.to_si);
  project.RESULTSFLAG = 1;
  SaveProgress save_progress(progress);
  try {
    report.save = model::SAVEINPUTBINARYFILE(project, project_file_name, save_progress);
  } catch (const std::exception& failure) {
    // Out of memory on the way: the results stay in the store, unsaved, as after a refused write.
    model::SaveOutcome outcome;
    outcome.status = model::SaveStatus::failed;
    outcome.reason = failure.what();
    report.save = std::move(outcome);
  }
  progress.keep_responsive();
  if (!report.save->saved()) {
    if (report.save->message) progress.save_failed(*report.save->message);
    report.message = save_warning();
    report.outcome = RunOutcome::save_failed;
  } else {
    report.message = settlement::DISPLAYSUMMARYINFOFDR(0, all_steps_carried ? settlement::kAnalysisCompleted : 0);
    if (no_settlement_length(project, count)) report.message = no_settlement_lengths_warning();
    report.outcome = all_steps_carried ? RunOutcome::completed : RunOutcome::steps_not_carried;
  }
  progress.message(report.message);
  progress.phase(RunPhase::finished, 0);
  return report;
}

}  // namespace settlement_run
