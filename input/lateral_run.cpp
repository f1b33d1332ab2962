#include "input/lateral_run.h"

#include <string>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/show.h"
#include "dialogs/tabs.h"
#include "dialogs/text_fields.h"
#include "dispatch/event_dispatch.h"
#include "resources/names/application.h"
#include "settlement/summary_message.h"
#include "services/text_helpers.h"
#include "settlement_lateral/old_lateral_run.h"
#include "rows_private.h"

namespace input {
namespace {

// The "Analyze" dialog of the run (the main program's Analyze command shows it too).
constexpr int kAnalyzeDialog = res::application::analyze_dialog;
constexpr int kAnalyzeText = res::application::progress_text;
constexpr int kAnalyzeProgress = res::application::progress_bar;

// The step right-justified in a field of one digit below 10, two below 100, three otherwise;
// a number that does not fit fills its field with '*'.
std::string step_text(std::int32_t step) {
  const std::size_t width = step < 10 ? 1 : step < 100 ? 2 : 3;
  // A negative number needs a sign and a digit: more than its one place.
  if (step < 0) return std::string(width, '*');
  const std::string digits = services::zero_padded_digits(static_cast<unsigned long long>(step), 10, 1);
  if (digits.size() > width) return std::string(width, '*');
  return std::string(width - digits.size(), ' ') + digits;
}

constinit LateralSolve g_lateral_solve = settlement_lateral::solve_old_lateral_run;

void show_analyze_dialog() {
  dialogs::WDialogSelect(kAnalyzeDialog);
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
}

}  // namespace

void DISPLAYSTEPINFOFDR(dispatch::ProgramState& state, std::int32_t step) {
  const std::string number = step_text(step);
  show_analyze_dialog();
  state.input_step = kLoadStepDialogCode;
  dialogs::WDialogPutProgressBar(kAnalyzeProgress, step, 0);
  dialogs::WDialogPutString(kAnalyzeText, "Calculating.....Load Step " + number);
}

void STEPINFOOUTPUT(std::int32_t value) {
  // The bar lives in the Run dialog; dialog 105 has none of that number.
  dialogs::WDialogSelect(kRunDialog);
  dialogs::WDialogPutProgressBar(kRunProgress, value, 0);
}

void DISPLAYSUMMARYINFO(std::int32_t status, std::int32_t cause) {
  const settlement::SummaryMessage message = settlement::lateral_summary_message(status, cause);
  show_analyze_dialog();
  dialogs::WDialogPutString(kAnalyzeText, message.text.trimmed());
  dialogs::WDialogColour(kAnalyzeText, message.colour, -1);
}

LateralSolve& lateral_solve_routine() { return g_lateral_solve; }

void RUNANALYSIS(model::ProjectModel& project) {
  dialogs::WDialogPutProgressBar(kRunProgress, 100);
  (void)g_lateral_solve(project);
}

namespace rows {

void register_lateral_run(dispatch::ProgramState& state) {
  // "Start Analysis" of the Run dialog, whichever dialog the push comes from (no other dialog
  // has a push button of that number).
  dispatch::register_button(kStartAnalysisButton, [&state](const windows::ToolkitEvent&) { RUNANALYSIS(state.project); });
}

}  // namespace rows
}  // namespace input
