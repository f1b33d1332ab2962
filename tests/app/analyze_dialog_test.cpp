// The "Analyze" command's progress dialog: the program's resources reach the toolkit with it,
// and the dialog shows how each kind of run ended, in its colour, with the beep and the input
// lock where a run reached its results.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app_run_driver.h"
#include "main_window.h"
#include "main_window_driver.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/show.h"
#include "model/project_file.h"
#include "model_digest.h"
#include "platform/dialog_widgets.h"
#include "platform/message_boxes.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "services/errors.h"
#include "windows/resources.h"

namespace run_support {
namespace {

// The program's resources reach the toolkit through the driver: the progress dialog with its
// fields as the run finds them, the colour and range of its extension block, and the icon.
TEST(AnalyzeDialog, TheProgressDialogAndIconAreLoadedWithTheToolkit) {
  ensure_run_toolkit();
  ASSERT_NE(windows::IconResourceFind(app::kAnalyzeIcon), nullptr);
  dialogs::WDialogLoad(app::kAnalyzeDialog);
  const platform::Handle dialog = dialogs::dialog_window_by_id(app::kAnalyzeDialog);
  ASSERT_NE(dialog, platform::Handle::none);
  EXPECT_EQ(platform::dialog_title(dialog), "Analyze");

  const platform::Handle text = dialogs::dialog_field(dialog, app::kAnalyzeText);
  ASSERT_EQ(platform::control_class(text), platform::ControlClass::edit);
  const std::uint32_t style = platform::window_style(text);
  EXPECT_NE(style & platform::style::edit_multi_line, 0u);
  EXPECT_NE(style & platform::style::edit_read_only, 0u);
  EXPECT_EQ(platform::text(text), "Calculating.....");
  ASSERT_NE(dialogs::field_record(text), nullptr);
  EXPECT_EQ(dialogs::field_record(text)->textColour, app::kCalculatingColour);

  const platform::Handle bar = dialogs::dialog_field(dialog, app::kAnalyzeProgress);
  ASSERT_EQ(platform::control_class(bar), platform::ControlClass::progress);
  int low = -1, high = -1;
  platform::range(bar, low, high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 50);
  EXPECT_EQ(platform::position(bar), 0);

  const platform::Handle ok = dialogs::dialog_field(dialog, app::kAnalyzeOk);
  ASSERT_EQ(platform::control_class(ok), platform::ControlClass::button);
  EXPECT_EQ(platform::window_style(ok) & platform::style::button_kind_mask, platform::style::default_push_button);
  EXPECT_EQ(platform::text(ok), "OK");

  // The edit field 1224 is there, wholly outside the client area.
  const platform::Handle offscreen = dialogs::dialog_field(dialog, 1224);
  ASSERT_EQ(platform::control_class(offscreen), platform::ControlClass::edit);
  const platform::Rect client = platform::control_client_rect(dialog);
  const platform::Rect field = platform::window_rect(offscreen);
  ASSERT_GT(client.width, 0);
  ASSERT_GT(field.width, 0);
  EXPECT_TRUE(field.x >= client.x + client.width || field.x + field.width <= client.x ||
              field.y >= client.y + client.height || field.y + field.height <= client.y)
      << "field at " << field.x << "," << field.y << " size " << field.width << "x" << field.height
      << "; client " << client.width << "x" << client.height;
  EXPECT_EQ(platform::window_style(offscreen) & platform::style::tab_stop, 0u);
  dialogs::WDialogUnload();
}

}  // namespace
}  // namespace run_support

namespace run_test {
namespace {

// The main window's lock as the program shows it: locked, with Unlock/Lock offered on the toolbar
// and Run Analysis greyed in the menu.
bool input_locked() {
  return app::project_input_locked() && main_window_test::main_toolbar_button(40112).enabled &&
         main_window_test::menu_item(40026).found && !main_window_test::menu_item(40026).enabled;
}

// Resets the main window's lock to its state before a project is shown, counts the beeps and the
// toolkit's refusals of a command.
class CommandWatch {
 public:
  CommandWatch() {
    app::STARTLOCKFUNDARAINPUT();
    platform::testing::reset_beep_count();
    (void)services::ErrorQuery(1);
  }
  static void expect_no_refused_toolkit_call() {
    EXPECT_EQ(services::ErrorQuery(1), 0) << "a toolkit routine refused a call of the run";
  }
};

// A completed run: the beep and the lock once, the completion message in blue in the dialog, the
// bar full, and everything the dialog was given passed on to the caller's observer.
TEST(AnalyzeCommand, ACompletedRunEndsWithItsMessageTheBeepAndTheInputLocked) {
  run_support::ensure_run_toolkit();
  TempFolder folder;
  const RunProjectSpec spec = two_section_spec();
  const std::string file = folder.written("two sections.fdr", spec);
  ASSERT_FALSE(file.empty());

  RecordingObserver observer;
  auto project = model::make_project_model();
  const CommandWatch watch;
  const run_support::DriveResult run = run_support::open_and_run_command(*project, file, settings_for(&observer));
  CommandWatch::expect_no_refused_toolkit_call();

  ASSERT_TRUE(run.opened);
  EXPECT_EQ(run.report.outcome, settlement_run::RunOutcome::completed);
  EXPECT_TRUE(run.saved());
  EXPECT_EQ(platform::testing::beep_count(), 1);
  EXPECT_TRUE(input_locked());
  const settlement::SummaryMessage completed = settlement::DISPLAYSUMMARYINFOFDR(0, settlement::kAnalysisCompleted);
  expect_dialog_shows(completed, "completion message");
  EXPECT_NE(analyze_text().find("Pile axial force analysis is successfully completed."), std::string::npos);
  EXPECT_EQ(observer.values, expected_progress(2, spec.N, spec.K, spec.selected));
  EXPECT_EQ(observer.results_complete_calls, 1);
  EXPECT_EQ(observer.messages.size(), 1u);
  EXPECT_EQ(analyze_bar(), (BarState{0, 200, 200}));
}

// No pile section: the bar at 0 of 0, the beep, the completion message.
TEST(AnalyzeCommand, NoSectionLeavesTheBarAtZero) {
  run_support::ensure_run_toolkit();
  TempFolder folder;
  const std::string file = folder.file("no section.fdr");
  RunProjectSpec spec = two_section_spec();
  spec.sections.clear();
  ASSERT_TRUE(run_support::write_project(*run_support::make_run_project(spec), file));

  auto project = model::make_project_model();
  const CommandWatch watch;
  const run_support::DriveResult run = run_support::open_and_run_command(*project, file, settings_for(nullptr));
  CommandWatch::expect_no_refused_toolkit_call();
  ASSERT_TRUE(run.opened);
  EXPECT_EQ(run.report.outcome, settlement_run::RunOutcome::completed);
  // The toolkit refuses an empty range, so the bar keeps its range and stands at 0.
  EXPECT_EQ(analyze_bar().position, 0);
  EXPECT_EQ(platform::testing::beep_count(), 1);
  expect_dialog_shows(settlement::DISPLAYSUMMARYINFOFDR(0, settlement::kAnalysisCompleted), "no section");
}

// Load steps beyond the pile's curve: saved, with the beep, and the tolerance warning in red.
TEST(AnalyzeCommand, StepsBeyondTheCurveShowTheToleranceWarning) {
  run_support::ensure_run_toolkit();
  TempFolder folder;
  const std::string file = folder.written("overloaded.fdr", overloaded_spec());
  ASSERT_FALSE(file.empty());

  auto project = model::make_project_model();
  const CommandWatch watch;
  const run_support::DriveResult run = run_support::open_and_run_command(*project, file, settings_for(nullptr));
  ASSERT_TRUE(run.opened);
  EXPECT_EQ(run.report.outcome, settlement_run::RunOutcome::steps_not_carried);
  EXPECT_EQ(platform::testing::beep_count(), 1);
  const settlement::SummaryMessage warning = settlement::DISPLAYSUMMARYINFOFDR(0, 0);
  EXPECT_EQ(warning.colour, settlement::kSummaryRed);
  expect_dialog_shows(warning, "tolerance warning");
}

// A save into a folder that does not exist: the writer's box (answered while the input hold
// pauses), the save warning in red, the beep, and the input locked while the model was still in
// SI, before the results flag was set.
TEST(AnalyzeCommand, AFailedSaveShowsTheWritersBoxAndTheWarning) {
  run_support::ensure_run_toolkit();
  TempFolder folder;
  const std::string file = folder.path + "/no such folder/project.fdr";
  RunProjectSpec spec = one_section_spec();
  spec.units = model::kUnitsEnglish;
  auto project = run_support::make_run_project(spec);

  const std::size_t boxes_before = platform::testing::message_boxes_seen().size();
  platform::testing::answer_message_box(platform::box_answer::ok);
  const CommandWatch watch;
  // The lock and the project as the completion found them: the command locks before it passes
  // the completion on.
  struct AtLock {
    bool locked;
    double max_pile_length;
    std::int32_t results_flag;
  };
  std::vector<AtLock> at_lock;
  RecordingObserver observer;
  observer.on_results_complete = [&] {
    at_lock.push_back({input_locked(), project->ANALYSISOPTIONS.MAXPILELENGTH, project->RESULTSFLAG});
  };
  const settlement_run::RunReport report = app::run_analysis_command(*project, file, settings_for(&observer));

  EXPECT_EQ(report.outcome, settlement_run::RunOutcome::save_failed);
  ASSERT_EQ(at_lock.size(), 1u);
  EXPECT_TRUE(at_lock[0].locked);
  EXPECT_NEAR(at_lock[0].max_pile_length, spec.Lmax, 1e-9 * spec.Lmax);
  EXPECT_EQ(at_lock[0].results_flag, 0);
  const auto& boxes = platform::testing::message_boxes_seen();
  ASSERT_EQ(boxes.size(), boxes_before + 1);
  EXPECT_EQ(boxes.back().text.rfind("Could not save file:", 0), 0u) << boxes.back().text;
  EXPECT_EQ(platform::testing::dialog_responders_left(), 0);
  expect_dialog_shows(save_warning(), "save warning");
  EXPECT_EQ(analyze_colour(), settlement::kSummaryRed);
  EXPECT_TRUE(input_locked());
  EXPECT_EQ(platform::testing::beep_count(), 1);
  EXPECT_FALSE(std::filesystem::exists(file));
}

// Refused input: the warning in the dialog, no beep, no lock, no refused toolkit call.
TEST(AnalyzeCommand, RefusedInputShowsTheWarningWithoutBeepOrLock) {
  run_support::ensure_run_toolkit();
  TempFolder folder;
  const std::string file = folder.file("refused.fdr");
  const CommandWatch watch;
  for (const RefusalCase& c : refusal_cases()) {
    SCOPED_TRACE(c.what);
    auto project = refused_project(c);
    const std::uint64_t digest = fundara_test::model_digest(*project);
    (void)services::ErrorQuery(1);
    const settlement_run::RunReport report = app::run_analysis_command(*project, file, settings_for(nullptr));
    CommandWatch::expect_no_refused_toolkit_call();
    EXPECT_EQ(report.outcome, settlement_run::RunOutcome::refused);
    EXPECT_EQ(fundara_test::model_digest(*project), digest);
    expect_dialog_shows(report.message, c.what);
  }
  EXPECT_FALSE(app::project_input_locked());
  EXPECT_EQ(platform::testing::beep_count(), 0);
  EXPECT_FALSE(std::filesystem::exists(file));
}

// The earlier Run Analysis through its window side: the bar of 1..200, without a start value,
// moved only with each step's text to the same shares in both sections; the beep and the lock
// once the results are complete, the completion message; into a missing folder, the save's box.
TEST(AnalyzeCommand, TheEarlierAnalysisDrivesTheDialogByItsStepTexts) {
  run_support::ensure_run_toolkit();
  TempFolder folder;
  struct BarWatch final : settlement_run::EarlierRunObserver {
    std::vector<BarState> bars;
    std::vector<bool> locked_at_results;
    void progress_value(int) override { bars.push_back(analyze_bar()); }
    void results_complete() override { locked_at_results.push_back(input_locked()); }
  };
  const CommandWatch watch;
  BarWatch seen;
  auto project = run_support::make_run_project(two_section_spec());
  const settlement_run::RunReport report =
      app::run_earlier_analysis_command(*project, folder.file("earlier.fdr"), &seen);
  CommandWatch::expect_no_refused_toolkit_call();
  EXPECT_EQ(report.outcome, settlement_run::RunOutcome::completed);
  EXPECT_TRUE(report.saved());
  std::vector<BarState> expected;
  for (int section = 1; section <= 2; ++section)
    for (int value : {10, 60, 100, 140, 180, 200}) expected.push_back({1, 200, value});
  EXPECT_EQ(seen.bars, expected);
  EXPECT_EQ(seen.locked_at_results, std::vector<bool>{true});
  EXPECT_EQ(platform::testing::beep_count(), 1);
  EXPECT_TRUE(input_locked());
  expect_dialog_shows(settlement::DISPLAYSUMMARYINFOFDR(0, settlement::kAnalysisCompleted), "earlier run");

  const std::size_t boxes_before = platform::testing::message_boxes_seen().size();
  platform::testing::answer_message_box(platform::box_answer::ok);
  auto unsaved = run_support::make_run_project(one_section_spec());
  const settlement_run::RunReport failed =
      app::run_earlier_analysis_command(*unsaved, folder.path + "/no such folder/project.fdr");
  EXPECT_EQ(failed.outcome, settlement_run::RunOutcome::save_failed);
  const auto& boxes = platform::testing::message_boxes_seen();
  ASSERT_EQ(boxes.size(), boxes_before + 1);
  EXPECT_EQ(boxes.back().text.rfind("Could not save file:", 0), 0u) << boxes.back().text;
  EXPECT_EQ(platform::testing::dialog_responders_left(), 0);
  expect_dialog_shows(save_warning(), "earlier run's save warning");
}

// A run stopped inside a section: its reason in the dialog, no beep, no lock.
TEST(AnalyzeCommand, ARunStoppedInsideShowsItsReasonWithoutBeepOrLock) {
  run_support::ensure_run_toolkit();
  TempFolder folder;
  const std::string file = folder.file("stopped.fdr");
  RunProjectSpec spec = two_section_spec();
  spec.units = model::kUnitsEnglish;
  auto project = run_support::make_run_project(spec);
  select_cpt_without_atmospheric_pressure(*project);

  const CommandWatch watch;
  const settlement_run::RunReport report = app::run_analysis_command(*project, file, settings_for(nullptr));
  EXPECT_EQ(report.outcome, settlement_run::RunOutcome::stopped);
  EXPECT_FALSE(app::project_input_locked());
  EXPECT_EQ(platform::testing::beep_count(), 0);
  expect_dialog_shows(report.message, "stopped run");
}

// A unit weight at the top of its range makes the stresses infinite: the dialog names what and
// where, without beep or lock, and the saved project and its date stay as they were.
TEST(AnalyzeCommand, AResultThatIsNotANumberIsNamedInTheDialogWithoutBeepOrLock) {
  run_support::ensure_run_toolkit();
  TempFolder folder;
  auto project = run_support::make_run_project(two_section_spec());
  project->MATERIALSET[model::kDrivenSet].MATERIALPARAMS[run_support::kClay][1] = 1.79e308;
  project->PROJECTTITLE.PROJECTDATE = "01/01/2000";
  const std::string file = folder.file("top.fdr");
  ASSERT_TRUE(run_support::write_project(*project, file));
  const std::vector<char> before = file_bytes(file);

  const CommandWatch watch;
  const settlement_run::RunReport report = app::run_analysis_command(*project, file, settings_for(nullptr));
  EXPECT_EQ(report.outcome, settlement_run::RunOutcome::stopped);
  const std::string named = "Pile Section 1, soil layer 1 (API Clay): the effective stress at node 2 is infinite.";
  EXPECT_NE(std::string(report.message.text.view()).find(named), std::string::npos) << report.message.text.view();
  expect_dialog_shows(report.message, "result that is not a number");
  EXPECT_FALSE(app::project_input_locked());
  EXPECT_EQ(platform::testing::beep_count(), 0);
  EXPECT_EQ(file_bytes(file), before);
  EXPECT_EQ(project->PROJECTTITLE.PROJECTDATE.trimmed(), "01/01/2000");
}

}  // namespace
}  // namespace run_test
