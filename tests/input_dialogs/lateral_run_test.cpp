// The lateral run's displays in the "Analyze" dialog and the Run dialog, and the Run dialog's
// "Start Analysis" as the event loop dispatches it. The Run dialog is a stand-in: no resource of
// the program holds it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "dispatch/event_dispatch.h"
#include "grid_column_dialog.h"
#include "input/lateral_run.h"
#include "platform/dialog_widgets.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_toolkit_dialogs.h"
#include "platform/window_system.h"
#include "resources/names/application.h"
#include "services/fixed_text.h"
#include "settlement/summary_message.h"
#include "settlement_lateral/old_lateral_run.h"
#include "settlement_lateral/ultimate_resistance.h"
#include "views_window.h"
#include "windows/events.h"

namespace {

namespace pt = platform::testing;

// The Run dialog, and a dialog of no part that also has a push button 1062.
constexpr const char* kStandIns = R"(dialog 129 popup caption sysmenu
  title "Run"
  size 200 80
  BUTTON 1062 5 5 60 14 "Start Analysis" pushbutton tabstop
  msctls_progress32 1071 5 30 180 10 "0" smooth
end
dialog 299 popup caption sysmenu
  size 200 80
  BUTTON 1062 5 5 60 14 "Other" pushbutton tabstop
end
)";

// The "Analyze" dialog the displays show (the main program's Analyze command shows it too).
constexpr int kAnalyzeDialog = res::application::analyze_dialog;
constexpr int kAnalyzeText = res::application::progress_text;
constexpr int kAnalyzeProgress = res::application::progress_bar;

// The displays are called directly and their effect is read back through the dialog functions,
// while the run is started by an injected click that goes through the event dispatch. The text,
// colour, bar and shown helpers read the state after such a call.
class LateralRun : public views_test::ViewsWindowTest {
 protected:
  void SetUp() override {
    ViewsWindowTest::SetUp();
    for (const auto& d : grid_support::resources_register(kStandIns, "lateral_stand_ins.fres"))
      ADD_FAILURE() << services::diagnostic_text(d);
    dialogs::WDialogLoad(kAnalyzeDialog);
  }

  static std::string analyze_text() {
    dialogs::WDialogSelect(kAnalyzeDialog);
    auto text = services::FixedText<settlement::kSummaryTextLength>::blank();
    dialogs::WDialogGetString(kAnalyzeText, text);
    std::string s(text.trimmed());
    return s;
  }
  static int colour() {
    const platform::Handle dialog = dialogs::dialog_window_by_id(kAnalyzeDialog);
    const dialogs::FieldRecord* record = dialogs::field_record(dialogs::dialog_field(dialog, kAnalyzeText));
    return record == nullptr ? -2 : record->textColour;
  }
  static int bar(int dialog, int field) {
    const platform::Handle h = dialogs::dialog_field(dialogs::dialog_window_by_id(dialog), field);
    return h == platform::Handle::none ? -1 : platform::position(h);
  }
  static bool shown(int dialog) {
    const platform::Handle h = dialogs::dialog_window_by_id(dialog);
    return h != platform::Handle::none && platform::is_shown(h);
  }
  static void open(int dialog) {
    dialogs::WDialogLoad(dialog);
    dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
    for (int i = 0; i < 3; ++i) platform::pump(false);
  }
  // Runs the loop's dispatch until the push button has been handled.
  static void click(int dialog, int button) {
    pt::inject(dialog, pt::click(button));
    // The limit counts events, not time. The push is looked for after its dispatch, so when click
    // returns early the handler has run and its results can be checked; a push of another button
    // is dispatched and passed over.
    for (int i = 0; i < 200; ++i) {
      int kind = 0;
      windows::ToolkitEvent event;
      windows::EventWait(kind, event);
      (void)dispatch::dispatch_event(kind, event);
      if (kind == windows::kind::push_button && event.value1 == button) return;
    }
    ADD_FAILURE() << "button " << button << " never arrived";
  }
};

TEST_F(LateralRun, LoadStepShowsItsNumberInOneTwoOrThreeDigits) {
  struct Case {
    std::int32_t step;
    const char* text;
  };
  // Steps of one to three digits get a field of their own width; 1000 fills three places with
  // stars, and -4, which needs two characters, gets a single star.
  const Case cases[] = {{9, "Calculating.....Load Step 9"},    {10, "Calculating.....Load Step 10"},
                        {99, "Calculating.....Load Step 99"},  {100, "Calculating.....Load Step 100"},
                        {1000, "Calculating.....Load Step ***"}, {-4, "Calculating.....Load Step *"}};
  dialogs::WDialogSelect(kAnalyzeDialog);
  dialogs::WDialogHide();
  for (const Case& c : cases) {
    // The step is put back to 10 on every pass, so the check below shows that this call set it and
    // not an earlier one.
    views_test::state().input_step = 10;
    input::DISPLAYSTEPINFOFDR(views_test::state(), c.step);
    EXPECT_EQ(analyze_text(), c.text);
    EXPECT_TRUE(shown(kAnalyzeDialog));
    EXPECT_EQ(views_test::state().input_step, input::kLoadStepDialogCode) << "the display sets the state's input step";
    if (c.step >= 0 && c.step <= 50) {
      EXPECT_EQ(bar(kAnalyzeDialog, kAnalyzeProgress), c.step);
    }
  }
}

TEST_F(LateralRun, SummaryTextsAndColoursInTheAnalyzeDialog) {
  struct Case {
    std::int32_t status, cause;
  };
  for (const Case c : {Case{105, 204}, Case{106, 204}, Case{107, 204}, Case{107, 3}, Case{104, 0}}) {
    dialogs::WDialogSelect(kAnalyzeDialog);
    dialogs::WDialogHide();
    input::DISPLAYSUMMARYINFO(c.status, c.cause);
    // The expected message comes from the program's own function, so the loop checks its way into
    // the field and not its wording: carriage returns are taken out, and the colour has to match.
    const settlement::SummaryMessage expected = settlement::lateral_summary_message(c.status, c.cause);
    // The field keeps its lines apart by a line feed alone.
    std::string want(expected.text.trimmed());
    want.erase(std::remove(want.begin(), want.end(), '\r'), want.end());
    EXPECT_EQ(analyze_text(), want) << c.status;
    EXPECT_EQ(colour(), expected.colour) << c.status;
    EXPECT_TRUE(shown(kAnalyzeDialog));
  }
  // The last case, status 104 with cause 0, leaves red behind; the next call has to turn the same
  // field blue.
  EXPECT_EQ(colour(), settlement::kSummaryRed);
  input::DISPLAYSUMMARYINFO(107, settlement::kLateralCauseViewResults);
  EXPECT_EQ(colour(), settlement::kSummaryBlue);
  EXPECT_NE(analyze_text().find("Click OK Button to View Analysis Results"), std::string::npos);
}

TEST_F(LateralRun, StepOutputMovesTheRunDialogsBar) {
  open(129);
  // Another dialog is made current first, so the bar moves only if the call finds the Run dialog
  // by itself.
  dialogs::WDialogSelect(kAnalyzeDialog);
  input::STEPINFOOUTPUT(37);
  EXPECT_EQ(bar(129, input::kRunProgress), 37);
}

// A small pile in linear springs, SI units, with a head load in the load vector.
void lateral_project(model::ProjectModel& p) {
  p.ANALYSISOPTIONS.UNITFLAG = model::kUnitsSI;
  // Six steps over 6.0 m are 1 m each, with seven nodes, node 7 at the pile's foot; the single
  // layer of 20 m reaches well below it.
  p.ANALYSISOPTIONS.NUMPILELENGTHS = 6;
  p.ANALYSISOPTIONS.MAXPILELENGTH = 6.0;
  p.PILEINFO.CURRENTDIMS[1] = 0.5;
  p.PILEINFO.CURRENTMODULUS = 3e7;
  p.PILEINFO.SECONDMOMENT = 0.003;
  p.SOILLAYERTABLE.NUMLAYERS = 1;
  p.SOILLAYERTABLE.LAYERTHICKNESS[1] = 20.0;
  p.SOILLAYERPROPS.OLDSOILTYPE[1] = settlement_lateral::kLayerClay;
  // The array counts from 0 and the project from 1: the 2e4 at index 3 lands in parameter 4, and
  // the model code at index 5 in parameter 6.
  const double params[] = {18.0, 0.0, 0.0, 2e4, 0.0, settlement_lateral::kPyElastic, 0.0, 0.0};
  for (int k = 1; k <= 8; ++k) p.SOILLAYERPROPS.OLDPARAMS[1][k] = params[k - 1];
  p.LATERALLOADINPUT.CYCLICOPTION = 1;
  p.LATERALLOADINPUT.PMULTIPLIER[1] = 1.0;
  // The 40 is entered twice, here and as the head shear below; change both together, as the tests
  // expect a shear of 40 at node 1.
  p.LATERALLOADINPUT.LATERALNODALLOAD[1] = 40.0;
  p.RESULTSDISPLAYSTATE.PILEHEADLATERALLOAD.SHEAR = 40.0;
}

TEST_F(LateralRun, StartAnalysisFromAnyDialogFillsTheTables) {
  model::ProjectModel& p = views_test::state().project;
  lateral_project(p);
  for (const int dialog : {129, 299}) {
    // Node 1 of each table is set to -7 before each dialog, so the positive deflection and the
    // shear of 40 have to come from this push and not from the previous dialog's run.
    for (int t = 1; t <= model::kLateralNodeTables; ++t) p.LATERALRESULTS.NODETABLES[t][1] = -7.0;
    open(dialog);
    click(dialog, input::kStartAnalysisButton);
    EXPECT_GT(p.LATERALRESULTS.NODETABLES[model::kLateralDeflection][1], 0.0) << dialog;
    EXPECT_NEAR(p.LATERALRESULTS.NODETABLES[model::kLateralShear][1], 40.0, 1e-9) << dialog;
    EXPECT_EQ(p.LATERALRESULTS.NODETABLES[model::kLateralNodeDepth][7], 6.0) << dialog;
    EXPECT_EQ(p.LATERALRESULTS.NODETABLES[model::kLateralExtra1][3], 2e4) << dialog;
  }
  // The bar of the current dialog goes to 100 before the solution.
  open(129);
  // Called directly, with no click; the Run dialog was opened again just before because dialog 299
  // was the last one opened.
  input::RUNANALYSIS(p);
  EXPECT_EQ(bar(129, input::kRunProgress), 100);
}

// A second run gives the same tables as the first, so the solutions a push starts are counted
// where RUNANALYSIS starts them: one per push, whichever dialog has the button.
int g_solves = 0;
bool counted_solve(model::ProjectModel& project) {
  ++g_solves;
  // The count is only added in front: the real solver still runs, so the tables are filled and the
  // shear can be checked.
  return settlement_lateral::solve_old_lateral_run(project);
}

TEST_F(LateralRun, EachPushSolvesOnce) {
  model::ProjectModel& p = views_test::state().project;
  lateral_project(p);
  // The reference is to the program's own routine slot, so the assignment below changes what later
  // runs call; kept is a copy and has to be put back at the end for the tests that follow.
  input::LateralSolve& routine = input::lateral_solve_routine();
  const input::LateralSolve kept = routine;
  routine = counted_solve;
  for (const int dialog : {129, 299}) {
    g_solves = 0;
    open(dialog);
    click(dialog, input::kStartAnalysisButton);
    EXPECT_EQ(g_solves, 1) << dialog;
    EXPECT_NEAR(p.LATERALRESULTS.NODETABLES[model::kLateralShear][1], 40.0, 1e-9) << dialog;
  }
  routine = kept;
}

}  // namespace
