#pragma once
// Run Analysis (TESTFUNDARAREV3): for every pile section the capacity steps, Fleming's curves,
// the load-transfer settlement of the selected pile lengths and the t-z and q-z curve tables;
// everything goes into the result store in the project's units and the project is saved with
// its results.
//
// The run is one synchronous call and shows nothing itself: every progress value, text and stage,
// the moment the input is to be locked, the save's failure and the closing message go to an
// observer, and the caller's keep-responsive routine runs wherever the run pauses for it. The
// application's "Analyze" command is that observer (its progress dialog, the held input); a test
// or a benchmark runs the same road with an observer of its own, or none.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/project_file_write.h"
#include "model/project_model.h"
#include "settlement/summary_message.h"

namespace settlement_run {

// The stages of a run, for observers that measure them.
enum class RunPhase { capacity, fleming, settlement, curves, save, finished };

// Sees what the run shows, in order. Called from inside the run: each progress value before
// the keep-responsive call that follows it. An observer may call the run again (refused as
// busy).
class RunObserver {
 public:
  virtual ~RunObserver() = default;
  // The progress display is opened and reset: a blank text, progress 0 of 0..maximum (no range
  // when maximum is 0: a run without sections, or one that ended before it began). The value 0
  // follows.
  virtual void opened(int /*maximum*/) {}
  virtual void progress_value(int /*value*/) {}
  virtual void progress_text(std::string_view /*text*/) {}
  // A stage of section s begins (s = 0 for the closing save and the end).
  virtual void phase(RunPhase /*phase*/, int /*section*/) {}
  // Every result is stored and the project is about to be saved with them (the model still in
  // SI, RESULTSFLAG not yet set): the project's input is locked now.
  virtual void results_complete() {}
  // The save failed and its writer has a box for the user; shown before the closing message.
  virtual void save_failed(const model::MessageBoxContent& /*box*/) {}
  // How the run ended (a refusal, a stop, the save's warning or the summary), in its colour.
  virtual void closing_message(const settlement::SummaryMessage& /*message*/) {}
};

struct RunDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

struct RunTime {
  int hour = 0;
  int minute = 0;
  int second = 0;
};

struct RunSettings {
  RunObserver* observer = nullptr;
  // Today's date; empty: the system's local date.
  std::function<RunDate()> today;
  // The time of day the run stamps beside the date; empty: the system's local time.
  std::function<RunTime()> time_of_day;
  // Lets the caller's windows stay painted: after every progress value and wherever else the
  // run pauses (during the save too). Empty: nothing.
  std::function<void()> keep_responsive;
  // The threads the run computes on, the calling thread included; 0 or below: the default,
  // one per CPU the process may run on. Results and reports are the same for every count.
  int threads = 0;
};

// The threads a run uses for a thread setting: the setting when it is 1 or more (at most
// kMostRunThreads), otherwise the number of CPUs the process may run on.
inline constexpr int kMostRunThreads = 256;
[[nodiscard]] unsigned run_threads(int setting);

// A thread setting from text, such as an environment variable: a whole number of 1 or more;
// anything else (empty, 0, negative, not a number) gives 0, the default.
[[nodiscard]] int thread_setting(std::string_view text);

enum class RunOutcome {
  completed,        // saved; every load step within its curve (the completion message, or the
                    // warning that no pile length was selected for settlement)
  steps_not_carried,  // saved; some load step beyond its curve (the tolerance warning)
  save_failed,      // results stored, RESULTSFLAG 1, input locked, but the file was not written
  refused,          // a check before the run failed: nothing changed
  stopped,          // a capacity step refused mid-run, a section stored a value that is not a
                    // finite number, or the run failed: back in the user's units, the project as
                    // before the run but RESULTSFLAG 0 (the tables are partly rewritten), nothing
                    // saved
  busy,             // called while a run is going on: nothing done
};

// The work of the load-transfer solver over a run, for measurements.
struct RunWork {
  std::int64_t integrations = 0;          // walks up a pile (CALCULATEPILEHEADFORCEFUNDARA)
  std::int64_t element_integrations = 0;  // elements integrated on those walks
  std::int64_t tz_evaluations = 0;        // T-Z curve evaluations within them
};

struct RunReport {
  RunOutcome outcome = RunOutcome::busy;
  // The closing message (two lines joined by CR LF) and its colour; empty for a busy call,
  // which touches nothing.
  settlement::SummaryMessage message{services::FixedText<settlement::kSummaryTextLength>::blank(), 0};
  // The save's outcome (saved or not; not attempted unless the run reached its closing steps).
  std::optional<model::SaveOutcome> save;
  RunWork work;  // of the sections that ran

  bool saved() const { return save.has_value() && save->saved(); }
};

// Runs the analysis of the project, which is saved under project_file_name at the end.
RunReport TESTFUNDARAREV3(model::ProjectModel& project, std::string_view project_file_name,
                          const RunSettings& settings = {});

// True while a run is going on.
[[nodiscard]] bool run_in_progress();

// The checks a run makes before it changes anything: the warning to show, or none when the
// project can be run. The project is in the user's units.
[[nodiscard]] std::optional<settlement::SummaryMessage> check_run_input(
    const model::ProjectModel& project);

}  // namespace settlement_run
