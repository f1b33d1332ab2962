// Nothing the user does while the "Analyze" command runs starts anything: clicks, keys, a close
// request, a menu command posted meanwhile and a second Run Analysis all come to nothing, during
// the run and after it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app_run_driver.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/show.h"
#include "model/project_file.h"
#include "model_digest.h"
#include "platform/testing.h"
#include "platform/window_system.h"
#include "services/errors.h"
#include "settlement_run/analysis_run.h"
#include "windows/event_queue.h"
#include "windows/events.h"
#include "windows/input_hold.h"
#include "windows/window_table.h"

namespace run_test {
namespace {

constexpr int kRunAnalysisCommand = 40026;
constexpr int kVkReturn = 13;
constexpr int kVkO = 'O';

// The kinds EventPeek gives over a few peeks (each pumps the window system).
std::vector<int> peek_kinds(int peeks) {
  std::vector<int> kinds;
  for (int i = 0; i < peeks; ++i) {
    int kind = 0;
    windows::ToolkitEvent event;
    windows::EventPeek(kind, event);
    kinds.push_back(kind);
  }
  return kinds;
}

TEST(RunHeldInput, InputDuringTheRunComesToNothing) {
  run_support::ensure_run_toolkit();
  TempFolder folder;
  const std::string file = folder.file("held.fdr");
  const RunProjectSpec spec = two_section_spec();
  ASSERT_TRUE(run_support::write_project(*run_support::make_run_project(spec), file));
  EXPECT_EQ(peek_kinds(3), std::vector<int>(3, windows::kind::none));

  auto project = model::make_project_model();
  const platform::Handle main_frame = windows::window_slot(0).frame;
  const platform::Handle main_client = windows::WindowClientHandle(0);
  ASSERT_TRUE(platform::is_live(main_frame));
  ASSERT_TRUE(platform::is_live(main_client));

  // Input of every kind at progress 25 of section 1, and again once the run has done its last
  // event peek (the finished phase), where only the end of the hold can keep it out.
  class InjectingObserver : public RecordingObserver {
   public:
    std::function<void()> at_finish;
    void phase(settlement_run::RunPhase phase, int section) override {
      RecordingObserver::phase(phase, section);
      if (phase == settlement_run::RunPhase::finished && at_finish) at_finish();
    }
  };
  InjectingObserver observer;
  const auto inject_everything = [&](bool now) {
    const platform::Handle dialog = dialogs::dialog_window_by_id(app::kAnalyzeDialog);
    const platform::Handle ok = dialogs::dialog_field(dialog, app::kAnalyzeOk);
    ASSERT_TRUE(platform::is_live(dialog));
    ASSERT_TRUE(platform::is_live(ok));
    platform::testing::mouse_click(main_client, 1, 20, 20);
    platform::testing::mouse_click(ok, 1, 5, 5);
    if (now) platform::testing::mouse_click_now(ok, 1, 5, 5);
    platform::testing::key_click(dialog, {kVkReturn, {}, false});
    platform::testing::key_click(main_frame, {kVkO, {.control = true, .shift = false, .alt = false}, false});
    platform::testing::request_close(main_frame);
    windows::EventPost(windows::kind::command, kRunAnalysisCommand, 0, 0, 0, 0, 0, 0, 0);
  };
  bool injected = false;
  bool injected_at_finish = false;
  bool held = false;
  settlement_run::RunReport nested;
  bool nested_changed_nothing = false;
  observer.on_value = [&](int value) {
    if (value != 25 || injected) return;
    injected = true;
    held = windows::user_input_held() && settlement_run::run_in_progress();
    inject_everything(true);
    const std::uint64_t digest = fundara_test::model_digest(*project);
    nested = app::run_analysis_command(*project, file, settings_for(nullptr));
    nested_changed_nothing = fundara_test::model_digest(*project) == digest;
  };
  observer.at_finish = [&] {
    injected_at_finish = true;
    inject_everything(false);
  };

  platform::testing::reset_beep_count();
  const run_support::DriveResult run = run_support::open_and_run_command(*project, file, settings_for(&observer));
  ASSERT_TRUE(run.opened);
  ASSERT_TRUE(injected);
  ASSERT_TRUE(injected_at_finish);
  EXPECT_TRUE(held);
  EXPECT_EQ(nested.outcome, settlement_run::RunOutcome::busy);
  EXPECT_TRUE(nested.message.text.is_blank());
  EXPECT_FALSE(nested.save.has_value());
  EXPECT_TRUE(nested_changed_nothing);

  // One run, whole and saved; the main window open; nothing left to arrive.
  EXPECT_EQ(run.report.outcome, settlement_run::RunOutcome::completed);
  EXPECT_TRUE(run.saved());
  EXPECT_EQ(platform::testing::beep_count(), 1);
  EXPECT_EQ(observer.values, expected_progress(2, spec.N, spec.K, spec.selected));
  EXPECT_FALSE(settlement_run::run_in_progress());
  EXPECT_FALSE(windows::user_input_held());
  EXPECT_EQ(windows::WindowExists(0), 1);
  EXPECT_TRUE(platform::is_live(main_frame));
  EXPECT_EQ(peek_kinds(5), std::vector<int>(5, windows::kind::none));
  auto reopened = model::make_project_model();
  ASSERT_TRUE(model::OPENINPUTBINARYFILE(*reopened, file).opened());
  EXPECT_EQ(reopened->RESULTSFLAG, 1);

  // The same click once the run is over does arrive: the injection above was real input.
  platform::testing::mouse_click(dialogs::dialog_field(dialogs::dialog_window_by_id(app::kAnalyzeDialog),
                                                       app::kAnalyzeOk),
                                 1, 5, 5);
  const std::vector<int> after = peek_kinds(5);
  EXPECT_NE(std::find(after.begin(), after.end(), windows::kind::push_button), after.end());
}

// Every progress update is followed by an event peek, which takes what is pending (and the run
// drops it): an event posted as the dialog gets one value is gone by the time it gets the next.
// And the run selects its dialog again before each text: another dialog made current meanwhile
// (as a repaint could) does not get the text.
TEST(RunHeldInput, EveryProgressUpdateIsFollowedByAnEventPeek) {
  run_support::ensure_run_toolkit();
  TempFolder folder;
  const std::string file = folder.file("peeks.fdr");
  RunProjectSpec spec = two_section_spec();
  spec.sections.resize(1);
  spec.N = 8;
  spec.Lmax = 8.0;
  spec.K = 7;
  spec.selected = {4, 8};
  ASSERT_TRUE(run_support::write_project(*run_support::make_run_project(spec), file));

  RecordingObserver observer;
  std::vector<int> left_pending;  // the values at which the previous value's event was still there
  bool posted = false;
  constexpr int kOtherDialog = 32112;  // one of the toolkit's own
  std::string text_at_35;
  observer.on_value = [&](int value) {
    if (value == 25) dialogs::WDialogLoad(kOtherDialog);
    if (value == 35) {
      text_at_35 = analyze_text();
      dialogs::WDialogSelect(kOtherDialog);
      dialogs::WDialogUnload();
    }
    if (windows::event_queue().pending.posted) left_pending.push_back(value);
    windows::EventPost(windows::kind::command, kRunAnalysisCommand, 0, 0, 0, 0, 0, 0, 0);
    posted = posted || windows::event_queue().pending.posted;
  };
  auto project = model::make_project_model();
  (void)services::ErrorQuery(1);
  const run_support::DriveResult run = run_support::open_and_run_command(*project, file, settings_for(&observer));
  EXPECT_EQ(services::ErrorQuery(1), 0) << "a toolkit routine refused a call of the run";
  ASSERT_TRUE(run.opened);
  EXPECT_TRUE(run.saved());
  ASSERT_TRUE(posted);
  EXPECT_EQ(text_at_35, "Calculating the ultimate shaft resistance...Pile Section 1");
  EXPECT_EQ(observer.values, expected_progress(1, spec.N, spec.K, spec.selected));
  EXPECT_EQ(left_pending, std::vector<int>{});
  EXPECT_EQ(peek_kinds(3), std::vector<int>(3, windows::kind::none));
}

}  // namespace
}  // namespace run_test
