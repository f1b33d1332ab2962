#pragma once
// Run Analysis (TESTFUNDARAREV3): for every pile section the capacity steps, Fleming's curves,
// the load-transfer settlement of the selected pile lengths and the t-z and q-z curve tables;
// everything goes into the result store in the project's units, the input is locked, the
// project is saved with its results and the "Analyze" dialog shows how it ended.
//
// The run is one synchronous call on the GUI thread. Its progress dialog is kept painted by
// event peeks; user input is held for the whole run (dropped by the window system, and any
// toolkit event taken meanwhile is discarded), so no second command can start inside it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/project_file_write.h"
#include "model/project_model.h"
#include "settlement/summary_message.h"

namespace settlement_run {

// The progress dialog "Analyze" and its fields.
inline constexpr int kAnalyzeDialog = 105;
inline constexpr int kAnalyzeOk = 1032;
inline constexpr int kAnalyzeProgress = 1223;
inline constexpr int kAnalyzeText = 1225;
inline constexpr int kAnalyzeIcon = 2014;
// The colour of the dialog's first text, "Calculating.....": red 0, green 0, blue 230.
inline constexpr std::int32_t kCalculatingColour = 230 * 65536;

// The stages of a run, for observers that measure them.
enum class RunPhase { capacity, fleming, settlement, curves, save, finished };

// Sees every progress value and text as the dialog gets them. Called from inside the run,
// before the event peek that follows each update; it may inject input or post events (they
// are held) or call the run again (refused as busy).
class RunObserver {
 public:
  virtual ~RunObserver() = default;
  virtual void progress_value(int /*value*/) {}
  virtual void progress_text(std::string_view /*text*/) {}
  // A stage of section s begins (s = 0 for the closing save and the end).
  virtual void phase(RunPhase /*phase*/, int /*section*/) {}
};

struct RunDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

struct RunSettings {
  RunObserver* observer = nullptr;
  // Today's date; empty: the system's local date.
  std::function<RunDate()> today;
};

enum class RunOutcome {
  completed,        // saved; every load step within its curve (the completion message)
  steps_not_carried,  // saved; some load step beyond its curve (the tolerance warning)
  save_failed,      // results stored, RESULTSFLAG 1, input locked, but the file was not written
  refused,          // a check before the run failed: nothing changed
  stopped,          // a capacity step refused mid-run or the run failed: back in the user's units,
                    // RESULTSFLAG as it was, nothing saved
  busy,             // called while a run is going on: nothing done
};

struct RunReport {
  RunOutcome outcome = RunOutcome::busy;
  // The message the dialog's text field shows at the end (two lines joined by CR LF) and its
  // colour; empty for a busy call, which touches nothing.
  settlement::SummaryMessage message{services::FixedText<settlement::kSummaryTextLength>::blank(), 0};
  // The save's outcome (saved or not; not attempted unless the run reached its closing steps).
  std::optional<model::SaveOutcome> save;

  bool saved() const { return save.has_value() && save->saved(); }
};

// Runs the analysis of the project, which is saved under project_file_name at the end. The
// project's progress dialog 105 must be a resource of the program.
RunReport TESTFUNDARAREV3(model::ProjectModel& project, std::string_view project_file_name,
                          const RunSettings& settings = {});

// True while a run is going on.
[[nodiscard]] bool run_in_progress();

// The checks a run makes before it changes anything: the warning to show, or none when the
// project can be run. The project is in the user's units.
[[nodiscard]] std::optional<settlement::SummaryMessage> check_run_input(
    const model::ProjectModel& project);

// UNLOCKFUNDARAINPUT: mode 2 locks the project input while results exist, mode 1 unlocks it.
// The main window owns the input and registers the routine that does it; until then the call
// does nothing.
using InputLockRoutine = void (*)(std::int32_t mode);
void set_input_lock_routine(InputLockRoutine routine);
void UNLOCKFUNDARAINPUT(std::int32_t mode);

}  // namespace settlement_run
