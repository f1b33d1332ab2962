// The older single-pile road on the program's window: dialog 124's Run clicked runs the road with
// its toolbar and menu states, the untitled project's Save As box; dialog 191's OK and Apply
// clicked on the shown dialog, its label after a unit switch; the input listing's window.
// The road's own cases (no layers, a head load of 0, downdrag beyond the layers, the curve view
// off) clicked the same way, each with what it stores, saves and says; the capacity step's
// refusal shown in the analysis dialog or, without it, in a box.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "analyze_command.h"
#include "app_state.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "dispatch/event_dispatch.h"
#include "editor/window.h"
#include "input/fleming_parameters.h"
#include "main_program.h"
#include "main_window_driver.h"
#include "model/input_check.h"
#include "model/project_file.h"
#include "model/unit_conversion.h"
#include "older_project_fixture.h"
#include "platform/testing.h"
#include "platform/testing_toolkit_dialogs.h"
#include "services/fixed_text.h"
#include "settlement/summary_message.h"
#include "windows/child_windows.h"
#include "windows/events.h"
#include "windows/window_ops.h"
#include "windows/window_units.h"
#include "windows/window_table.h"
#include "windows/menus.h"
#include "main_window.h"
#include "platform/window_system.h"
#include "platform/testing_dialogs.h"
#include "platform/dialog_widgets.h"

namespace single_pile_road_test {

namespace pt = platform::testing;
using main_window_test::MainWindowTest;

constexpr int kSinglePileDialog = 124;
constexpr int kRun = 1075;

void dispatch_until_button(int button) {
  for (int i = 0; i < 200; ++i) {
    int kind = 0;
    windows::ToolkitEvent event;
    windows::EventWait(kind, event);
    (void)dispatch::dispatch_event(kind, event);
    if (kind == windows::kind::push_button && event.value1 == button) return;
  }
  ADD_FAILURE() << "button " << button << " never arrived";
}

void click(int dialog, int button) {
  pt::inject(dialog, pt::click(button));
  dispatch_until_button(button);
}

void show(int dialog) {
  dialogs::WDialogSelect(dialog);
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::modeless);
  for (int i = 0; i < 3; ++i) platform::pump(false);
}

double field_value(int dialog, int field) {
  dialogs::WDialogSelect(dialog);
  double value = -1.0;
  dialogs::WDialogGetDouble(field, value);
  return value;
}

std::string field_text(int dialog, int field) {
  dialogs::WDialogSelect(dialog);
  services::FixedText<64> text = services::FixedText<64>::blank();
  dialogs::WDialogGetString(field, text.ref());
  return std::string(text.trimmed());
}

class SinglePileRoad : public MainWindowTest {
 protected:
  // The older single pile as the project, saved to a file of its name.
  std::string single_pile_project(const std::string& name) {
    const std::string path = write_project(name);
    app::app_state().project = *older_fixture::single_pile();
    app::app_state().current_project_file = path;
    return path;
  }
  void open_single_pile_dialog() {
    dialogs::WDialogLoad(kSinglePileDialog);
    show(kSinglePileDialog);
  }
};

TEST_F(SinglePileRoad, TheRunButtonOfTheSinglePileDialogRunsTheRoadWithItsCommandStates) {
  const std::string path = single_pile_project("single.fdr");
  // The views as after a run with everything.
  windows::WindowSetCurrent(2);
  for (const int command : app::kCapacityRunDisabled) (void)windows::WMenuSetState(command, 1, 1);
  windows::WindowSetCurrent(0);
  std::filesystem::remove(path);
  ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(path).parent_path()));
  // The road needs the file to exist: write it first as the user's Save would.
  ASSERT_TRUE(model::SAVEINPUTBINARYFILE(app::app_state().project, path).saved());
  const auto before = std::filesystem::last_write_time(path);

  open_single_pile_dialog();
  click(kSinglePileDialog, kRun);

  const model::ProjectModel& p = app::app_state().project;
  EXPECT_EQ(p.PILEINFO.PROFILEWITHRESULTS, 1);
  EXPECT_GT(p.CAPACITYSUMMARYRESULTS.column[model::kSummaryShaft][7], 0.0);
  EXPECT_GT(p.CAPACITYSUMMARYRESULTS.column[model::kSummaryBase][7], 0.0);
  EXPECT_GE(std::filesystem::last_write_time(path), before);
  auto reopened = model::make_project_model();
  EXPECT_TRUE(model::OPENINPUTBINARYFILE(*reopened, path).opened());
  // After the run: Analysis Results on, the curve views as the curve-view flag (1), the other two off.
  EXPECT_TRUE(main_window_test::pane_toolbar_button(40103).enabled);
  for (const int curves : {40102, 40114}) {
    const auto shown = main_window_test::pane_toolbar_button(curves);
    EXPECT_TRUE(!shown.found || shown.enabled) << curves;
  }
  EXPECT_FALSE(main_window_test::pane_toolbar_button(40105).enabled);
  EXPECT_FALSE(main_window_test::pane_toolbar_button(40109).enabled);
  EXPECT_TRUE(main_window_test::menu_item(40050).enabled);
  EXPECT_EQ(windows::current_window().number, 3);
}

TEST_F(SinglePileRoad, AnUntitledProjectIsAskedForSaveAsAndNothingChanges) {
  app::app_state().project = *older_fixture::single_pile();
  app::app_state().current_project_file.clear();
  app::app_state().project.PILEINFO.PROFILEWITHRESULTS = 0;
  pt::answer_message_box(1);
  open_single_pile_dialog();
  click(kSinglePileDialog, kRun);
  ASSERT_FALSE(pt::message_boxes_seen().empty());
  EXPECT_EQ(pt::message_boxes_seen().back().title, "Run Fundara Analysis");
  EXPECT_EQ(app::app_state().project.PILEINFO.PROFILEWITHRESULTS, 0);
  EXPECT_EQ(app::app_state().project.CAPACITYSUMMARYRESULTS.column[1][7], 0.0);
}

TEST_F(SinglePileRoad, TheRoadsCasesClickedOnTheRunButton) {
  constexpr int kN = 6;  // the fixture's load increments: the summary fills nodes 1..N+1
  struct Case {
    const char* what;
    std::function<void(model::ProjectModel&)> change;
    std::int32_t code;    // the input check's
    std::int32_t status;  // 100: computed and settled, or no head load
    bool computed;        // the capacity summary was filled
  };
  const std::vector<Case> cases{
      {"no layers", [](auto& p) { p.SOILLAYERTABLE.NUMLAYERS = 0; }, model::kOnlyNullLayers, 0, false},
      // 300 kN less the fixture's 50 kN of downdrag: a total of exactly 0.
      {"head load exactly 0", [](auto& p) { p.PILEHEADLOAD.SETTLEMENTLOAD = -50.0; }, 0,
       settlement::kAnalysisCompleted, true},
      // Slot 40 lies beyond the two layers; counted, it takes the load past the curve.
      {"downdrag beyond the layers", [](auto& p) { p.SOILLAYERTABLE.DOWNDRAGLOAD[40] = 1e7; }, 0, 0, true},
      {"curve view off", [](auto& p) { p.PILEINFO.ADVANCEDINPUT = 0; }, 0, settlement::kAnalysisCompleted, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = single_pile_project("cases.fdr");
    model::ProjectModel& p = app::app_state().project;
    p.PILEINFO.PROFILEWITHRESULTS = 0;
    c.change(p);
    const bool curve_view = p.PILEINFO.ADVANCEDINPUT == 1;
    // Left from an earlier run: cleared in columns 1 to 6, kept beyond node N+1 in the others.
    p.CAPACITYSUMMARYRESULTS.column[model::kSummaryShaft][3] = 5.0;
    p.CAPACITYSUMMARYRESULTS.column[model::kSummarySelfWeight][kN + 2] = 9.0;
    // The file as the user's Save left it, with an analysed length the road replaces.
    p.ANALYSISOPTIONS.ANALYSISMAXLENGTH = p.ANALYSISOPTIONS.MAXPILELENGTH + 1.0;
    ASSERT_TRUE(model::SAVEINPUTBINARYFILE(p, path).saved());
    // The message goes into the analysis dialog as an earlier run left it loaded.
    dialogs::WDialogLoad(app::kAnalyzeDialog);

    open_single_pile_dialog();
    click(kSinglePileDialog, kRun);

    const model::CapacitySummaryResults& summary = p.CAPACITYSUMMARYRESULTS;
    EXPECT_EQ(p.PILEINFO.PROFILEWITHRESULTS, c.computed ? 1 : 0);
    EXPECT_EQ(summary.column[model::kSummaryShaft][3] > 0.0, c.computed);
    EXPECT_EQ(summary.column[model::kSummarySelfWeight][kN + 1] > 0.0, c.computed);
    EXPECT_EQ(summary.column[model::kSummarySelfWeight][kN + 2], 9.0);
    EXPECT_EQ(summary.column[model::kSummaryShaft][kN + 2], 0.0);

    dialogs::WDialogSelect(app::kAnalyzeDialog);
    services::FixedText<settlement::kSummaryTextLength> shown =
        services::FixedText<settlement::kSummaryTextLength>::blank();
    dialogs::WDialogGetString(app::kAnalyzeText, shown.ref());
    // The field shows the message's two lines with a plain line end.
    std::string said(settlement::DISPLAYSUMMARYINFOFDR(c.code, c.status).text.trimmed());
    said.replace(said.find("\r\n"), 2, "\n");
    EXPECT_EQ(shown.trimmed(), said);
    dialogs::WDialogUnload();

    // Saved in every case, the failed check's too (the summary itself is never saved).
    auto reopened = model::make_project_model();
    ASSERT_TRUE(model::OPENINPUTBINARYFILE(*reopened, path).opened());
    EXPECT_EQ(reopened->ANALYSISOPTIONS.ANALYSISMAXLENGTH, p.ANALYSISOPTIONS.MAXPILELENGTH);

    EXPECT_TRUE(main_window_test::pane_toolbar_button(40103).enabled);
    for (const int curves : {40102, 40114}) {
      const auto tool = main_window_test::pane_toolbar_button(curves);
      EXPECT_TRUE(!tool.found || tool.enabled == curve_view) << curves;
    }
    EXPECT_FALSE(main_window_test::pane_toolbar_button(40105).enabled);
    EXPECT_FALSE(main_window_test::pane_toolbar_button(40109).enabled);
    EXPECT_TRUE(main_window_test::menu_item(40050).enabled);
    dialogs::WDialogSelect(kSinglePileDialog);
    dialogs::WDialogUnload();
  }
}

// A pile the capacity step refuses although the check passed (no diameter): its reason goes into
// the analysis dialog when an earlier run left it loaded, and into a box of its own when not, so
// that a refused run never shows nothing. The project is saved either way.
TEST_F(SinglePileRoad, TheCapacityStepsRefusalShowsWithOrWithoutTheAnalysisDialog) {
  const settlement::SummaryMessage reason = settlement::warning_message(
      "The pile: Diameter, D must be greater than zero (it is 0).", "Review the dimensions of the pile section.");
  std::string said(reason.text.trimmed());
  said.replace(said.find("\r\n"), 2, "\n");
  for (const bool loaded : {false, true}) {
    SCOPED_TRACE(loaded ? "dialog 105 loaded" : "dialog 105 not loaded");
    const std::string path = single_pile_project("refused.fdr");
    model::ProjectModel& p = app::app_state().project;
    p.PILEINFO.CURRENTDIMS[1] = 0.0;
    p.ANALYSISOPTIONS.ANALYSISMAXLENGTH = p.ANALYSISOPTIONS.MAXPILELENGTH + 1.0;
    ASSERT_TRUE(model::SAVEINPUTBINARYFILE(p, path).saved());
    if (loaded) dialogs::WDialogLoad(app::kAnalyzeDialog);
    const std::size_t boxes = pt::message_boxes_seen().size();
    if (!loaded) pt::answer_message_box(1);

    open_single_pile_dialog();
    click(kSinglePileDialog, kRun);

    if (loaded) {
      EXPECT_EQ(pt::message_boxes_seen().size(), boxes);
      dialogs::WDialogSelect(app::kAnalyzeDialog);
      services::FixedText<settlement::kSummaryTextLength> shown =
          services::FixedText<settlement::kSummaryTextLength>::blank();
      dialogs::WDialogGetString(app::kAnalyzeText, shown.ref());
      EXPECT_EQ(shown.trimmed(), said);
      dialogs::WDialogUnload();
    } else {
      ASSERT_EQ(pt::message_boxes_seen().size(), boxes + 1);
      EXPECT_EQ(pt::message_boxes_seen().back().text, said);
      EXPECT_EQ(pt::message_boxes_seen().back().title, "Run");
      EXPECT_EQ(dialogs::dialog_window_by_id(app::kAnalyzeDialog), platform::Handle::none);
    }
    EXPECT_EQ(p.PILEINFO.PROFILEWITHRESULTS, 0);
    auto reopened = model::make_project_model();
    ASSERT_TRUE(model::OPENINPUTBINARYFILE(*reopened, path).opened());
    EXPECT_EQ(reopened->ANALYSISOPTIONS.ANALYSISMAXLENGTH, p.ANALYSISOPTIONS.MAXPILELENGTH);
    dialogs::WDialogSelect(kSinglePileDialog);
    dialogs::WDialogUnload();
  }
}

TEST_F(SinglePileRoad, ThePanelRunButtonIsHidden) {
  const platform::Handle run = dialogs::dialog_field(dialogs::dialog_window_by_id(app::kInputPanel), kRun);
  ASSERT_NE(run, platform::Handle::none);
  EXPECT_FALSE(platform::is_shown(run));
}

TEST_F(SinglePileRoad, TheFlemingDialogsOkAndApplyStoreWhatIsTyped) {
  for (const int units : {model::kUnitsSI, model::kUnitsEnglish}) {
    SCOPED_TRACE(units);
    model::ProjectModel& p = app::app_state().project;
    p.ANALYSISOPTIONS.UNITFLAG = units;
    p.SETTLEMENTPILELENGTHS.OLDFLEMINGMS = 0.002;
    p.SETTLEMENTPILELENGTHS.OLDFLEMINGKE = 0.7;
    p.SETTLEMENTPILELENGTHS.OLDFLEMINGEB = 40000.0;
    input::LOADFLEMING(p);
    EXPECT_EQ(field_text(input::kFlemingDialog, 1017), units == model::kUnitsSI
                                                           ? "Soil stiffness at pile base, Eb (kPa)"
                                                           : "Soil stiffness at pile base, Eb (lbs/ft^2)");
    EXPECT_DOUBLE_EQ(field_value(input::kFlemingDialog, 1484), 0.7);
    show(input::kFlemingDialog);

    // Apply stores as typed, unconverted, and leaves the dialog open.
    dialogs::WDialogSelect(input::kFlemingDialog);
    dialogs::WDialogClearField(1485);
    pt::inject(input::kFlemingDialog, pt::type_into(1485, "25000"));
    click(input::kFlemingDialog, 1487);
    EXPECT_DOUBLE_EQ(p.SETTLEMENTPILELENGTHS.OLDFLEMINGEB, 25000.0);
    EXPECT_TRUE(platform::is_shown(dialogs::dialog_window_by_id(input::kFlemingDialog)));

    // OK stores and hides it.
    dialogs::WDialogSelect(input::kFlemingDialog);
    dialogs::WDialogClearField(1484);
    pt::inject(input::kFlemingDialog, pt::type_into(1484, "0.55"));
    click(input::kFlemingDialog, 1486);
    EXPECT_DOUBLE_EQ(p.SETTLEMENTPILELENGTHS.OLDFLEMINGKE, 0.55);
    EXPECT_DOUBLE_EQ(p.SETTLEMENTPILELENGTHS.OLDFLEMINGMS, 0.002);
    EXPECT_FALSE(platform::is_shown(dialogs::dialog_window_by_id(input::kFlemingDialog)));
    dialogs::WDialogSelect(input::kFlemingDialog);
    dialogs::WDialogUnload();
  }
}

TEST_F(SinglePileRoad, TheFlemingDialogNeverLoadedGivesItsTemplateValues) {
  model::ProjectModel& p = app::app_state().project;
  input::SAVEFLEMING(p);
  EXPECT_DOUBLE_EQ(p.SETTLEMENTPILELENGTHS.OLDFLEMINGMS, 0.001);
  EXPECT_DOUBLE_EQ(p.SETTLEMENTPILELENGTHS.OLDFLEMINGKE, 0.45);
  EXPECT_DOUBLE_EQ(p.SETTLEMENTPILELENGTHS.OLDFLEMINGEB, 15000.0);
  dialogs::WDialogUnload();
}

TEST_F(SinglePileRoad, AnOlderUnitSwitchRefillsALoadedFlemingDialog) {
  model::ProjectModel& p = app::app_state().project;
  p.ANALYSISOPTIONS.UNITFLAG = model::kUnitsSI;
  p.SETTLEMENTPILELENGTHS.OLDFLEMINGEB = 20000.0;  // within the field's range, as the dialog keeps it
  input::LOADFLEMING(p);
  model::CLICKUSUNITMENU(p);
  EXPECT_EQ(field_text(input::kFlemingDialog, 1017), "Soil stiffness at pile base, Eb (lbs/ft^2)");
  EXPECT_DOUBLE_EQ(field_value(input::kFlemingDialog, 1485), p.SETTLEMENTPILELENGTHS.OLDFLEMINGEB);
  dialogs::WDialogSelect(input::kFlemingDialog);
  dialogs::WDialogUnload();
}

}  // namespace single_pile_road_test
