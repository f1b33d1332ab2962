#include "analyze_command.h"

#include <optional>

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

// The dialog as the run drives it; everything is passed on to the caller's observer after the
// dialog has it.
class AnalyzeDialog final : public settlement_run::RunObserver {
 public:
  explicit AnalyzeDialog(settlement_run::RunObserver* next) : next_(next) {}

  void opened(int maximum) override {
    dialogs::WDialogLoad(kAnalyzeDialog);
    dialogs::WDialogSelect(kAnalyzeDialog);
    dialogs::WDialogColour(kAnalyzeText, kCalculatingColour, -1);
    dialogs::WDialogTitle(std::nullopt, kAnalyzeIcon);
    dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
    dialogs::WDialogPutString(kAnalyzeText, " ");
    dialogs::WDialogFieldState(kAnalyzeProgress, 0);
    // With no section there is no range to give: the bar just stands at 0.
    if (maximum > 0) dialogs::WDialogRangeProgressBar(kAnalyzeProgress, 0, maximum);
    if (next_ != nullptr) next_->opened(maximum);
  }

  void progress_value(int value) override {
    dialogs::WDialogSelect(kAnalyzeDialog);
    dialogs::WDialogPutProgressBar(kAnalyzeProgress, value);
    if (next_ != nullptr) next_->progress_value(value);
  }

  void progress_text(std::string_view text) override {
    dialogs::WDialogSelect(kAnalyzeDialog);
    dialogs::WDialogPutString(kAnalyzeText, text);
    if (next_ != nullptr) next_->progress_text(text);
  }

  void phase(settlement_run::RunPhase phase, int section) override {
    if (next_ != nullptr) next_->phase(phase, section);
  }

  void results_complete() override {
    windows::WBeepMode();
    UNLOCKFUNDARAINPUT(2);
    if (next_ != nullptr) next_->results_complete();
  }

  void save_failed(const model::MessageBoxContent& box) override {
    {
      windows::UserInputHold::Pause answer;
      windows::WMessageBox(box.buttons, box.icon, box.default_button, box.text, box.title);
    }
    if (next_ != nullptr) next_->save_failed(box);
  }

  void closing_message(const settlement::SummaryMessage& message) override {
    dialogs::WDialogSelect(kAnalyzeDialog);
    dialogs::WDialogColour(kAnalyzeText, message.colour, -1);
    dialogs::WDialogPutString(kAnalyzeText, message.text.trimmed());
    if (next_ != nullptr) next_->closing_message(message);
  }

 private:
  settlement_run::RunObserver* next_;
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
    dialogs::WDialogSelect(kAnalyzeDialog);
    dialogs::WDialogColour(kAnalyzeText, message.colour, -1);
    dialogs::WDialogPutString(kAnalyzeText, message.text.trimmed());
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
    dialogs::WDialogSelect(kAnalyzeDialog);
    dialogs::WDialogColour(kAnalyzeText, message.colour, -1);
    dialogs::WDialogPutString(kAnalyzeText, message.text.trimmed());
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

}  // namespace

settlement_run::FundaraRunReport run_fundara_command(model::ProjectModel& project,
                                                     std::string_view project_file_name) {
  FundaraRunWindow window;
  settlement_run::FundaraRunReport report = settlement_run::RUNFUNDARA(project, project_file_name, &window);
  if (report.refused()) return report;
  if (report.save && report.save->message) {
    const model::MessageBoxContent& box = *report.save->message;
    windows::WMessageBox(box.buttons, box.icon, box.default_button, box.text, box.title);
  }
  windows::WindowSetCurrent(3);
  profile::PILEGROUNDPROFILEWITHRESULTS(project, 0);
  return report;
}

settlement_run::CapacityRunReport run_capacity_command(model::ProjectModel& project,
                                                       std::string_view project_file_name) {
  CapacityRunWindow window;
  return settlement_run::RUNFUNDARACAPACITY(project, project_file_name, &window);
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
