#include "analyze_command.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "dialogs/tabs.h"
#include "dialogs/text_fields.h"
#include "main_window.h"
#include "profile/ground_profile.h"
#include "windows/events.h"
#include "windows/input_hold.h"
#include "windows/menus.h"
#include "windows/window_ops.h"
#include "windows/message_boxes.h"

namespace app {
namespace {

// Lets the window system paint; whatever event it returns is dropped.
void peek() {
  int kind = 0;
  windows::ToolkitEvent event;
  windows::EventPeek(kind, event);
}

// Dialog 105 as a run opens it: loaded, shown beside the main window, its text blank in the
// calculating colour and its bar's field state set; the range is the caller's.
void open_analyze_dialog() {
  dialogs::WDialogLoad(kAnalyzeDialog);
  dialogs::WDialogSelect(kAnalyzeDialog);
  dialogs::WDialogColour(kAnalyzeText, kCalculatingColour, -1);
  dialogs::WDialogTitle(std::nullopt, kAnalyzeIcon);
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
  dialogs::WDialogPutString(kAnalyzeText, " ");
  dialogs::WDialogFieldState(kAnalyzeProgress, 0);
}

void put_progress_value(int value) {
  dialogs::WDialogSelect(kAnalyzeDialog);
  dialogs::WDialogPutProgressBar(kAnalyzeProgress, value);
}

void put_progress_text(std::string_view text) {
  dialogs::WDialogSelect(kAnalyzeDialog);
  dialogs::WDialogPutString(kAnalyzeText, text);
}

// The results are complete: the beep, and the project input locked while they exist.
void announce_results() {
  windows::WBeepMode();
  UNLOCKFUNDARAINPUT(2);
}

// The save's own box, answered while the input hold pauses.
void answer_save_box(const model::MessageBoxContent& box) {
  windows::UserInputHold::Pause answer;
  windows::WMessageBox(box.buttons, box.icon, box.default_button, box.text, box.title);
}

void show_closing_message(const settlement::SummaryMessage& message) {
  dialogs::WDialogSelect(kAnalyzeDialog);
  dialogs::WDialogColour(kAnalyzeText, message.colour, -1);
  dialogs::WDialogPutString(kAnalyzeText, message.text.trimmed());
}

// What both runs' dialogs do alike, each step shown in dialog 105 before it is passed on to
// the caller's observer (Observer: the run's observer type, also that of the next one).
template <class Observer>
class AnalyzeDialogSteps : public Observer {
 public:
  explicit AnalyzeDialogSteps(Observer* next) : next_(next) {}

  void progress_value(int value) override {
    put_progress_value(value);
    if (next_ != nullptr) next_->progress_value(value);
  }

  void progress_text(std::string_view text) override {
    put_progress_text(text);
    if (next_ != nullptr) next_->progress_text(text);
  }

  void results_complete() override {
    announce_results();
    if (next_ != nullptr) next_->results_complete();
  }

  void save_failed(const model::MessageBoxContent& box) override {
    answer_save_box(box);
    if (next_ != nullptr) next_->save_failed(box);
  }

  void closing_message(const settlement::SummaryMessage& message) override {
    show_closing_message(message);
    if (next_ != nullptr) next_->closing_message(message);
  }

 protected:
  Observer* next_;
};

// The dialog as the run drives it; everything is passed on to the caller's observer after the
// dialog has it.
class AnalyzeDialog final : public AnalyzeDialogSteps<settlement_run::RunObserver> {
 public:
  using AnalyzeDialogSteps::AnalyzeDialogSteps;

  void opened(int maximum) override {
    open_analyze_dialog();
    // With no section there is no range to give: the bar just stands at 0.
    if (maximum > 0) dialogs::WDialogRangeProgressBar(kAnalyzeProgress, 0, maximum);
    if (next_ != nullptr) next_->opened(maximum);
  }

  void phase(settlement_run::RunPhase phase, int section) override {
    if (next_ != nullptr) next_->phase(phase, section);
  }
};

// The same dialog as the earlier analysis drives it: the range it gives with no start value,
// and the bar moved only with a step's text.
class EarlierAnalyzeDialog final : public AnalyzeDialogSteps<settlement_run::EarlierRunObserver> {
 public:
  using AnalyzeDialogSteps::AnalyzeDialogSteps;

  void opened(int first, int last) override {
    open_analyze_dialog();
    if (last > first) dialogs::WDialogRangeProgressBar(kAnalyzeProgress, first, last);
    if (next_ != nullptr) next_->opened(first, last);
  }
};

// The window side of the capacity-only run.
class CapacityRunWindow final : public settlement_run::CapacityRunObserver {
 public:
  void starting() override {
    windows::WindowSetCurrent(2);
    for (const int command : kCapacityRunDisabled) (void)windows::WMenuSetState(command, 1, 0);
  }
  void closing_message(const settlement::SummaryMessage& message) override {
    dialogs::WDialogLoad(kAnalyzeDialog);
    show_closing_message(message);
  }
};

// The window side of the Run button's road.
class FundaraRunWindow final : public settlement_run::FundaraRunObserver {
 public:
  void starting() override {
    windows::WindowSetCurrent(2);
    for (const int command : kCapacityRunDisabled) (void)windows::WMenuSetState(command, 1, 0);
  }
  void closing_message(const settlement::SummaryMessage& message) override {
    // Into the dialog as an earlier run left it: not loaded here.
    if (dialogs::dialog_window_by_id(kAnalyzeDialog) == platform::Handle::none) return;
    show_closing_message(message);
  }
  void commands_restored(bool curve_view) override {
    windows::WindowSetCurrent(2);
    (void)windows::WMenuSetState(kAnalysisResultsTool, 1, 1);
    (void)windows::WMenuSetState(kTzCurveTool, 1, curve_view ? 1 : 0);
    (void)windows::WMenuSetState(kQwCurveTool, 1, curve_view ? 1 : 0);
    windows::WindowSetCurrent(0);
    (void)windows::WMenuSetState(kAnalysisResultsMenu, 1, 1);
  }
};

// A save that failed shows its own box.
void show_save_failure(const std::optional<model::SaveOutcome>& save) {
  if (!save || !save->message) return;
  const model::MessageBoxContent& box = *save->message;
  windows::WMessageBox(box.buttons, box.icon, box.default_button, box.text, box.title);
}

}  // namespace

settlement_run::FundaraRunReport run_fundara_command(model::ProjectModel& project,
                                                     std::string_view project_file_name) {
  // Whether the closing message has a dialog to go into (the road loads none).
  const bool dialog_loaded = dialogs::dialog_window_by_id(kAnalyzeDialog) != platform::Handle::none;
  FundaraRunWindow window;
  settlement_run::FundaraRunReport report = settlement_run::RUNFUNDARA(project, project_file_name, &window);
  if (report.refused()) {
    // The road stops before its dialog shows anything: the reason gets a box of its own.
    windows::WMessageBox(windows::box_buttons::ok, windows::box_icon::exclamation, 1, *report.refusal, "Run");
    return report;
  }
  if (report.capacity_refused && !dialog_loaded) {
    // The capacity step's reason would go into a dialog that is not there: without a box of its
    // own a refused run would show nothing at all.
    std::string text(report.message.text.trimmed());
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
    windows::WMessageBox(windows::box_buttons::ok, windows::box_icon::exclamation, 1, text, "Run");
  }
  show_save_failure(report.save);
  windows::WindowSetCurrent(3);
  profile::PILEGROUNDPROFILEWITHRESULTS(project, 0);
  return report;
}

settlement_run::CapacityRunReport run_capacity_command(model::ProjectModel& project,
                                                       std::string_view project_file_name) {
  CapacityRunWindow window;
  settlement_run::CapacityRunReport report = settlement_run::RUNFUNDARACAPACITY(project, project_file_name, &window);
  show_save_failure(report.save);
  return report;
}

settlement_run::RunReport run_earlier_analysis_command(model::ProjectModel& project,
                                                       std::string_view project_file_name,
                                                       settlement_run::EarlierRunObserver* observer,
                                                       std::function<settlement_run::RunDate()> today) {
  if (settlement_run::run_in_progress()) return {};  // busy, as Run Analysis
  windows::UserInputHold hold;
  EarlierAnalyzeDialog dialog(observer);
  return settlement_run::TESTFUNDARA(project, project_file_name, &dialog, std::move(today));
}

settlement_run::RunReport run_analysis_command(model::ProjectModel& project, std::string_view project_file_name,
                                               const settlement_run::RunSettings& settings) {
  if (settlement_run::run_in_progress()) return {};  // busy: a command taken inside a run does nothing
  windows::UserInputHold hold;
  AnalyzeDialog dialog(settings.observer);
  settlement_run::RunSettings run = settings;
  run.observer = &dialog;
  run.keep_responsive = peek;
  return settlement_run::TESTFUNDARAREV3(project, project_file_name, run);
}

}  // namespace app
