#pragma once
// The pieces of a run shared by the driver and its settlement stages: the progress reports and
// what the stages need of the section the capacity steps have just computed.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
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

class RunEngine;

// One section between its capacity steps and the end of its settlement stages. Values are SI.
struct SectionRun {
  model::ProjectModel& project;
  RunEngine& engine;
  capacity::SectionWorkspace& work;
  RunProgress& progress;
  int section = 0;                 // s, 1..10
  int progress_base = 0;           // 100 (s - 1)
  std::string label;               // "Pile Section s"
  double ea = 0.0;                 // E times the net area, kN
  double base_area = 0.0;          // m2: gross when plugged, net otherwise
  bool all_steps_carried = true;   // every load step so far within its curve
  RunWork solver_work{};           // the solver's, over the section's pile lengths
};

// What a refused section says, in the user's words, on every road that computes a section:
// "Pile Section s: " leads the reason, or "The pile: " for the single pile of a road without
// sections (section 0).
settlement::SummaryMessage section_refusal(const capacity::Status& st, int section);

// ---- the check of what a run stored: a value that is not a finite number stops the run ---------

// A node table of the result store, as a message names what it holds.
struct NamedNodeTable {
  const model::NodeValues* table;
  std::string_view name;
};

// A number in a message, in its shortest form ("2", "1.5", "1e+300"); "?" when it has none.
std::string number_text(double value);
// "Pile Section s".
std::string section_label(int section);

// The warning a run stops with when section s (0: the single pile of a road without sections)
// stored `what` (its place included) as `value`.
settlement::SummaryMessage unfinite_result_message(int section, const std::string& what, double value);
// The first value of nodes 1..node_count of section s in the tables that is not finite, named.
std::optional<settlement::SummaryMessage> unfinite_node_value(std::span<const NamedNodeTable> tables, int section,
                                                              int node_count);
// The same over everything Run Analysis stores for section s with N pile lengths and K load
// steps: the node tables of the capacity steps and the node depths, the Fleming curves, load
// steps, load-transfer curves and distributions of the selected lengths, and the t-z and q-z
// curves of the nodes.
// A node value names the soil layer it comes from (node_data's) with its material and the input
// of the layer behind it, where one of the layer's own grows it.
std::optional<settlement::SummaryMessage> unfinite_section_result(const model::ProjectModel& project,
                                                                  const capacity::SectionNodeData& node_data, int s,
                                                                  int N, int K);

// What a section's capacity step that did not compute says: section_refusal's words, or for a
// value that finite input made infinite or not a number (capacity::StatusCode::unfinite_value)
// what it is, its soil layer with the layer's material (of the older layer list on the earlier
// roads) and the depth, in the project's length unit.
settlement::SummaryMessage capacity_refusal(const model::ProjectModel& project, const capacity::Status& st,
                                            int section, bool older_layers);

// The base area the solver takes: gross when plugged, net otherwise (m2).
double solver_base_area(const capacity::SectionWorkspace& work);
// The solver's unit base resistance at node n: the zone-averaged base capacity over the base area.
double solver_unit_base(const capacity::SectionWorkspace& work, double base_area, int n);

// The threads and buffers of one run, started once: helper threads solve the selected pile
// lengths of the sections, and run a section's capacity steps ahead in a second workspace
// while the calling thread reports the section before; the calling thread reports and stores
// everything in the order of a run on one thread, solving whatever no helper has taken. The
// buffers (workspaces, length solutions, solvers, curve tables) outlive the run: the next run
// takes them, cleared of any section.
class RunEngine {
 public:
  // `threads` counts the calling thread; 1: no helper.
  RunEngine(model::ProjectModel& project, unsigned threads);
  ~RunEngine();
  RunEngine(const RunEngine&) = delete;
  RunEngine& operator=(const RunEngine&) = delete;

  // The workspace of section s.
  capacity::SectionWorkspace& workspace(int s);
  // Section s's input from the project (or the status it had when it was read ahead).
  [[nodiscard]] capacity::Status section_input(int s);
  // Section s's capacity steps, seen by the hook step by step; steps run ahead are shown now in
  // their order.
  [[nodiscard]] capacity::Status section_steps(int s, capacity::SectionStepHook& hook);

  struct Impl;
  Impl* impl() { return impl_.get(); }

 private:
  std::unique_ptr<Impl> impl_;
};

// The Fleming, settlement and curve stages of the section (progress 60 to 95).
void run_settlement_stages(SectionRun& run);

}  // namespace settlement_run::detail
