// The Define menu's dialogs over a project with results, as a user works them: a change stored
// by OK, Apply, the close box or Escape, or by a button that writes the project at once, first
// asks the Unlock question; Cancel keeps the dialog and the input, OK unlocks and stores. An
// unchanged dialog closes without a word, and the open results window refuses the change.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "app_state.h"
#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dispatch/event_dispatch.h"
#include "grid/api.h"
#include "input/design_presets.h"
#include "main_window_driver.h"
#include "model_digest.h"
#include "open_window.h"
#include "platform/dialog_widgets.h"
#include "platform/message_boxes.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_toolkit_dialogs.h"
#include "platform/window_system.h"
#include "results/output_window.h"
#include "windows/events.h"

namespace {

using main_window_test::MainWindowTest;
namespace pt = platform::testing;
using platform::box_answer::cancel;
using platform::box_answer::ok;

constexpr int kSoilLayers = 186;
constexpr int kLayerGrid = 1425;
constexpr int kWaterDepth = 1433;
constexpr int kAdd = 1428;
constexpr int kApply = 1431;
constexpr int kOk = 1432;
constexpr int kMaterialSets = 208;
constexpr int kNewMaterial = 1397;
constexpr int kAnalysisOptions = 195;
constexpr int kWorkingLoadRadio = 1317;
constexpr int kAashtoRadio = 1503;
constexpr int kAnalysisOptionsOk = 1029;
constexpr int kKeyA = 65;
constexpr int kEscapeKey = 27;
constexpr int kGridRows = 3;

constexpr std::string_view kUnlockQuestion =
    "The analysis file will be unlocked and all existing results will be deleted. Please press 'OK' Button to "
    "continue or 'Cancel' button to ignore.";

class LockedInput : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, write_project("done.fdr", 1, true)));
    ASSERT_EQ(project().RESULTSFLAG, 1);
  }
  void TearDown() override {
    if (results::output_window_open()) results::CLOSEOUTPUTWINDOW();
    MainWindowTest::TearDown();
  }
  static model::ProjectModel& project() { return app::app_state().project; }
  static bool shown(int dialog) {
    const platform::Handle h = dialogs::dialog_window_by_id(dialog);
    return h != platform::Handle::none && platform::is_shown(h);
  }
  static void press(int dialog, int button) {
    pt::inject(dialog, pt::click(button));
    main_window_test::dispatch_until_event(windows::kind::push_button, button);
  }
  static void retype(int dialog, int field, const std::string& text) {
    pt::inject(dialog, pt::press_key(field, pt::KeyStroke{kKeyA, platform::Modifiers{true, false, false}}));
    main_window_test::settle();
    pt::inject(dialog, pt::type_into(field, text));
    main_window_test::settle();
  }
  // The ways a dialog is left that store what it shows.
  enum class Leave { ok, apply, close_box, escape };
  static void leave(Leave how) {
    switch (how) {
      case Leave::ok: press(kSoilLayers, kOk); return;
      case Leave::apply: press(kSoilLayers, kApply); return;
      case Leave::close_box: pt::request_close(dialogs::dialog_window_by_id(kSoilLayers)); break;
      case Leave::escape: pt::inject(kSoilLayers, pt::press_key(0, kEscapeKey)); break;
    }
    main_window_test::dispatch_until_event(windows::kind::push_button, dispatch::kCloseButton);
  }
  // The answer to the next box, noting its text and whether the dialog was on screen under it.
  struct Seen {
    std::string text;
    bool dialog_shown = false;
    int boxes = 0;
  };
  static void answer(Seen& seen, int dialog, int button) {
    pt::respond_to_message_box([&seen, dialog, button](const pt::MessageBoxSeen& box) {
      seen.text = box.text;
      seen.dialog_shown = shown(dialog);
      ++seen.boxes;
      return button;
    });
  }
  static int grid_rows() {
    dialogs::WDialogSelect(kSoilLayers);
    return grid::WInfoGrid(kLayerGrid, kGridRows);
  }
};

TEST_F(LockedInput, AChangeAsksTheUnlockQuestionWhicheverWayItIsStored) {
  for (const Leave how : {Leave::ok, Leave::apply, Leave::close_box, Leave::escape}) {
    SCOPED_TRACE(static_cast<int>(how));
    ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, write_project("done.fdr", 1, true)));
    const double water = project().SOILLAYERTABLE.WATERTABLEDEPTH;
    main_window_test::click_menu(40016);
    ASSERT_TRUE(shown(kSoilLayers));
    const std::uint64_t before = fundara_test::model_digest(project());
    retype(kSoilLayers, kWaterDepth, "7.25");

    // Cancel: nothing stored, the results kept, the dialog still up with what was typed.
    Seen refused;
    answer(refused, kSoilLayers, cancel);
    leave(how);
    EXPECT_EQ(refused.text, kUnlockQuestion);
    EXPECT_TRUE(refused.dialog_shown);
    EXPECT_EQ(project().RESULTSFLAG, 1);
    EXPECT_EQ(fundara_test::model_digest(project()), before);
    EXPECT_TRUE(shown(kSoilLayers));
    EXPECT_FALSE(main_window_test::menu_item(40026).enabled);

    // OK: unlocked, the results gone, the change stored.
    Seen taken;
    answer(taken, kSoilLayers, ok);
    leave(how);
    EXPECT_EQ(taken.text, kUnlockQuestion);
    EXPECT_EQ(project().RESULTSFLAG, 0);
    EXPECT_EQ(project().SOILLAYERTABLE.WATERTABLEDEPTH, 7.25);
    EXPECT_NE(water, 7.25);
    EXPECT_TRUE(main_window_test::menu_item(40026).enabled);
    EXPECT_EQ(shown(kSoilLayers), how == Leave::apply);
    if (shown(kSoilLayers)) press(kSoilLayers, kOk);
  }
}

TEST_F(LockedInput, AnUnchangedDialogClosesWithoutAWord) {
  const std::size_t boxes = pt::message_boxes_seen().size();
  main_window_test::click_menu(40016);
  press(kSoilLayers, kApply);
  press(kSoilLayers, kOk);
  EXPECT_FALSE(shown(kSoilLayers));
  EXPECT_EQ(pt::message_boxes_seen().size(), boxes);
  EXPECT_EQ(project().RESULTSFLAG, 1);
}

// A field whose change writes the project at once (the design standard, which presets the
// factors) is put back without a word while the input is locked; the dialog keeps the choice,
// and OK, which stores it, asks.
TEST_F(LockedInput, AFieldChangeIsPutBackSilentlyUntilThePressThatAsks) {
  main_window_test::click_menu(40005);
  ASSERT_TRUE(shown(kAnalysisOptions));
  const int standard = project().DESIGNFACTORS.STANDARD;
  const int other = standard == 1 ? kAashtoRadio : kWorkingLoadRadio;
  const model::DesignFactors factors = project().DESIGNFACTORS;
  const std::uint64_t before = fundara_test::model_digest(project());
  const std::size_t boxes = pt::message_boxes_seen().size();
  // The click checks the radio; its change is handed to the dispatch as the toolkit reports it.
  pt::inject(kAnalysisOptions, pt::click(other));
  main_window_test::settle();
  windows::ToolkitEvent change;
  change.window = kAnalysisOptions;
  change.value1 = other;
  change.value2 = other;
  change.value3 = 1;
  EXPECT_TRUE(dispatch::dispatch_event(windows::kind::field_changed, change));
  EXPECT_EQ(pt::message_boxes_seen().size(), boxes);
  EXPECT_EQ(project().DESIGNFACTORS.STANDARD, standard);
  EXPECT_EQ(fundara_test::model_digest(project()), before);
  int chosen = 0;
  dialogs::WDialogSelect(kAnalysisOptions);
  dialogs::WDialogGetRadioButton(kWorkingLoadRadio, chosen);
  EXPECT_NE(chosen, standard);

  Seen refused;
  answer(refused, kAnalysisOptions, cancel);
  press(kAnalysisOptions, kAnalysisOptionsOk);
  EXPECT_EQ(refused.text, kUnlockQuestion);
  EXPECT_EQ(project().DESIGNFACTORS.STANDARD, standard);
  EXPECT_EQ(fundara_test::model_digest(project()), before);
  EXPECT_EQ(project().RESULTSFLAG, 1);
  EXPECT_TRUE(shown(kAnalysisOptions));

  Seen taken;
  answer(taken, kAnalysisOptions, ok);
  press(kAnalysisOptions, kAnalysisOptionsOk);
  EXPECT_EQ(taken.text, kUnlockQuestion);
  EXPECT_EQ(project().RESULTSFLAG, 0);
  EXPECT_EQ(project().DESIGNFACTORS.STANDARD, chosen);
  // The factors follow the standard stored, as the unlocked click presets them.
  model::DesignFactors preset = project().DESIGNFACTORS;
  input::preset_design_factors(preset, chosen, project().ANALYSISOPTIONS.SELECTEDPILETYPE);
  EXPECT_EQ(project().DESIGNFACTORS.SHAFTFACTOR1, preset.SHAFTFACTOR1);
  EXPECT_EQ(project().DESIGNFACTORS.BASEFACTOR1, preset.BASEFACTOR1);
  EXPECT_EQ(project().DESIGNFACTORS.TOTALFACTOR1, preset.TOTALFACTOR1);
  EXPECT_EQ(project().DESIGNFACTORS.MODELFACTOR, preset.MODELFACTOR);
  // ...which differ from the old standard's, or the check above would hold either way.
  EXPECT_TRUE(preset.SHAFTFACTOR1 != factors.SHAFTFACTOR1 || preset.BASEFACTOR1 != factors.BASEFACTOR1 ||
              preset.TOTALFACTOR1 != factors.TOTALFACTOR1 || preset.MODELFACTOR != factors.MODELFACTOR);
}

// Add of Soil Layers and New of Material Sets write the project at once: refused, the dialog
// shows the stored list again.
TEST_F(LockedInput, ButtonsThatWriteAtOnceAskFirst) {
  main_window_test::click_menu(40016);
  const int layers = project().SOILLAYERTABLE.NUMLAYERS;
  ASSERT_EQ(grid_rows(), layers);
  Seen seen;
  answer(seen, kSoilLayers, cancel);
  press(kSoilLayers, kAdd);
  EXPECT_EQ(seen.text, kUnlockQuestion);
  EXPECT_EQ(project().SOILLAYERTABLE.NUMLAYERS, layers);
  EXPECT_EQ(grid_rows(), layers);
  EXPECT_TRUE(shown(kSoilLayers));
  answer(seen, kSoilLayers, ok);
  press(kSoilLayers, kAdd);
  EXPECT_EQ(project().SOILLAYERTABLE.NUMLAYERS, layers + 1);
  EXPECT_EQ(project().RESULTSFLAG, 0);
  press(kSoilLayers, kOk);

  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, write_project("done.fdr", 1, true)));
  main_window_test::click_menu(40007);
  ASSERT_TRUE(shown(kMaterialSets));
  const auto materials = [] { return model::material_set(project(), project().ANALYSISOPTIONS.SELECTEDPILETYPE).NUMMATERIALS; };
  const int before = materials();
  answer(seen, kMaterialSets, cancel);
  press(kMaterialSets, kNewMaterial);
  EXPECT_EQ(seen.text, kUnlockQuestion);
  EXPECT_EQ(materials(), before);
  EXPECT_EQ(project().RESULTSFLAG, 1);
}

// While the results window is open the change is refused with its message, as Unlock is.
TEST_F(LockedInput, TheOpenResultsWindowRefusesTheChange) {
  main_window_test::click_menu(40050);
  ASSERT_TRUE(results::output_window_open());
  main_window_test::click_menu(40016);
  const std::uint64_t before = fundara_test::model_digest(project());
  retype(kSoilLayers, kWaterDepth, "7.25");
  Seen seen;
  answer(seen, kSoilLayers, ok);
  press(kSoilLayers, kOk);
  EXPECT_EQ(seen.boxes, 1);
  EXPECT_EQ(seen.text, "Fundara Output Window is already open. Please close the output window first.");
  EXPECT_EQ(fundara_test::model_digest(project()), before);
  EXPECT_EQ(project().RESULTSFLAG, 1);
  EXPECT_TRUE(shown(kSoilLayers));
}

}  // namespace
