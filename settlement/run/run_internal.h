#pragma once
// The pieces of a run shared by the driver and its settlement stages: the progress reports and
// what the stages need of the section the capacity steps have just computed.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "capacity/section_run.h"
#include "model/project_model.h"
#include "settlement/summary_message.h"
#include "settlement_run/analysis_run.h"

namespace settlement_run::detail {

// What the run shows, passed to the observer; every progress value is followed by a
// keep-responsive call.
class RunProgress {
 public:
  explicit RunProgress(const RunSettings& settings)
      : observer_(settings.observer), keep_responsive_(settings.keep_responsive) {}

  // Opens and resets the display: blank text, progress 0 of 0..maximum.
  void open(int maximum);
  void value(int value);
  // The text of a step, shown at once.
  void text(std::string_view text);
  void phase(RunPhase phase, int section);
  void results_complete();
  void save_failed(const model::MessageBoxContent& box);
  void message(const settlement::SummaryMessage& message);
  void keep_responsive() const {
    if (keep_responsive_) keep_responsive_();
  }
  bool opened() const { return opened_; }

 private:
  RunObserver* observer_;
  const std::function<void()>& keep_responsive_;
  bool opened_ = false;
};

// One section between its capacity steps and the end of its settlement stages. Values are SI.
struct SectionRun {
  model::ProjectModel& project;
  capacity::SectionWorkspace& work;
  RunProgress& progress;
  int section = 0;                 // s, 1..10
  int progress_base = 0;           // 100 (s - 1)
  std::string label;               // "Pile Section s"
  double ea = 0.0;                 // E times the net area, kN
  double base_area = 0.0;          // m2: gross when plugged, net otherwise
  // The unit base resistance the solver takes with the toe at node n: the zone-averaged base
  // capacity over the base area (kPa).
  capacity::NodeArray<double> solver_unit_base{};
  bool all_steps_carried = true;   // every load step so far within its curve
  RunWork solver_work{};           // the solver's, over the section's pile lengths
};

// The Fleming, settlement and curve stages of the section (progress 60 to 95).
void run_settlement_stages(SectionRun& run);

}  // namespace settlement_run::detail
