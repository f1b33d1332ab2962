// The input view's push buttons and close requests as the event loop dispatches them, on the
// program's own dialogs over a new project: which dialog a button or a close hides, the input
// tree and the ground profile refreshed where the row asks for them, the close that falls back
// on the input step, and the saves that refuse and keep their dialogs up.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dialog_driving.h"
#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/show.h"
#include "input/design_approach.h"
#include "input/rows.h"
#include "key_codes.h"
#include "model/material_models.h"
#include "platform/message_boxes.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "resources/names/application.h"
#include "windows/events.h"

namespace input_rows_test {

namespace pt = platform::testing;
using dialog_driving::shown;

using key_codes::kEscapeKey;
constexpr int kStartupDialog = res::application::new_model_dialog;

class InputRows : public dialog_driving::NewProjectTest {
 protected:
  void SetUp() override {
    NewProjectTest::SetUp();
    project().DESIGNFACTORS.STANDARD = 3;
  }
  static void open(int dialog) {
    dialogs::WDialogLoad(dialog);
    dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
    for (int i = 0; i < 3; ++i) platform::pump(false);
  }
  static void escape(int dialog) {
    pt::inject(dialog, pt::press_key(0, kEscapeKey));
    dialog_driving::dispatch_until(windows::kind::push_button, dispatch::kCloseButton);
  }
};

// How a dialog of the table is opened: by the view's routines as its menu command opens it, or
// by its load routine where no command opens it.
std::function<void()> by_command(int id) {
  return [id] { views_test::open_by_command(id); };
}

std::function<void()> design_dialog(std::int32_t standard) {
  return [standard] { input::LOADDESIGNAPPROACHINFO(views_test::state().project, standard); };
}

struct ButtonCase {
  int dialog;
  int button;
  std::function<void()> opens;
  bool tree;     // the input tree built again
  bool profile;  // the ground profile redrawn
  bool hides;
};

// The buttons of the input dialogs with what each refreshes and whether it hides its dialog.
TEST_F(InputRows, EveryButtonRefreshesWhatItsRowAsksAndHidesItsDialog) {
  const std::vector<ButtonCase> cases{
      {101, 1347, by_command(40043), false, false, true},
      {101, 1348, by_command(40043), false, false, false},
      {195, 1029, by_command(40005), true, true, true},
      {195, 1557, by_command(40005), false, false, false},
      {168, 1305, design_dialog(1), false, false, true},
      {169, 1304, design_dialog(2), false, false, true},
      {164, 1529, design_dialog(3), false, false, true},
      {167, 1306, design_dialog(4), false, false, true},
      {170, 1303, design_dialog(5), false, false, true},
      {176, 1387, design_dialog(6), false, false, true},
      {192, 1488, design_dialog(7), false, false, true},
      {197, 1635, by_command(40064), false, false, true},
      {197, 1636, by_command(40064), false, false, false},
      {161, 1390, by_command(40116), false, true, true},
      {163, 1407, by_command(40008), false, true, true},
      {208, 1354, by_command(40007), false, true, true},
      {186, 1432, by_command(40016), true, true, true},
      {222, 1561, by_command(40052), true, true, true},
      {222, 1562, by_command(40052), false, false, false},
      {281, 1576, by_command(40169), false, false, false},
      {281, 1577, by_command(40169), false, true, true},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "dialog " << c.dialog << " button " << c.button);
    c.opens();
    dialog_driving::dispatch_pending();
    ASSERT_TRUE(shown(c.dialog));
    dialog_driving::forget_refreshes();
    dialog_driving::click(c.dialog, c.button);
    EXPECT_EQ(shown(c.dialog), !c.hides);
    EXPECT_EQ(views_test::tree_builds(), c.tree ? 1 : 0) << "the input tree built once, or not at all";
    EXPECT_EQ(profile_redrawn(), c.profile);
    dialog_driving::hide(c.dialog);
  }
}

struct CloseCase {
  int dialog;
  std::function<void()> opens;
  bool tree;
  bool profile;
};

// The close box and Escape run the dialog's own row (with INPUTSTEP 10 the step adds nothing):
// each hides its dialog.
TEST_F(InputRows, TheCloseBoxAndEscapeRunTheDialogsRow) {
  const std::vector<CloseCase> cases{
      {164, design_dialog(3), false, false},
      {192, design_dialog(7), false, false},
      {186, by_command(40016), true, true},
      {195, by_command(40005), true, true},
      {197, by_command(40064), false, false},
      {208, by_command(40007), false, true},
      {222, by_command(40052), true, true},
      {281, by_command(40169), false, true},
  };
  for (const bool by_escape : {false, true}) {
    for (const CloseCase& c : cases) {
      SCOPED_TRACE(testing::Message() << "dialog " << c.dialog << (by_escape ? " Escape" : " close box"));
      c.opens();
      dialog_driving::dispatch_pending();
      views_test::state().input_step = 10;
      ASSERT_TRUE(shown(c.dialog));
      dialog_driving::forget_refreshes();
      if (by_escape) {
        escape(c.dialog);
      } else {
        dialog_driving::close_box(c.dialog);
      }
      EXPECT_FALSE(shown(c.dialog));
      EXPECT_EQ(views_test::tree_builds(), c.tree ? 1 : 0) << "the input tree built once, or not at all";
      EXPECT_EQ(profile_redrawn(), c.profile);
    }
  }
}

struct StepCase {
  std::int32_t step;
  bool profile;  // the ground profile redrawn after a close
  int own;       // the dialog the step's action closes, opened here (0: none)
};

// Every code of the step table: the close of a dialog without a row of its own (the CPT file type
// dialog) leaves the step's dialog up and the step as it was, and the ground profile is redrawn
// where the step asks for it; the close of the step's own dialog hides that dialog.
TEST_F(InputRows, TheStepsActionRunsAtTheCloseOfItsOwnDialogAlone) {
  const std::vector<StepCase> cases{
      {10, false, 0},   {11, true, 101},  {12, true, 0},     {57, false, 108},   {58, false, 190},
      {71, false, 161},  {121, true, 163}, {25, true, 0},     {26, true, 0},      {45, true, 0},
      {46, true, 0},    {52, false, 0},   {123, true, 168},  {128, true, 176},   {1281, true, 192},
      {62, false, 0},   {999, false, 0},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "INPUTSTEP " << c.step);
    views_test::state().input_step = c.step;
    if (c.own != 0) open(c.own);
    open(255);
    dialog_driving::forget_refreshes();
    dialog_driving::close_box(255);
    EXPECT_EQ(profile_redrawn(), c.profile);
    EXPECT_EQ(views_test::state().input_step, c.step);
    dialog_driving::hide(255);
    if (c.own == 0) continue;
    EXPECT_TRUE(shown(c.own)) << "another dialog's close hid the step's";
    dialog_driving::close_box(c.own);
    EXPECT_FALSE(shown(c.own));
    EXPECT_EQ(views_test::state().input_step, c.step);
  }
}

// The Display Options' close with the panel's older run behind the profile: the profile is left
// as that run leaves it, empty.
TEST_F(InputRows, TheDisplayOptionsCloseAfterThePanelRunLeavesTheProfileEmpty) {
  views_test::state().project.PILEINFO.PROFILEWITHRESULTS = 1;
  views_test::open_by_command(40116);
  dialog_driving::dispatch_pending();
  dialog_driving::forget_refreshes();
  dialog_driving::close_box(161);
  EXPECT_FALSE(shown(161));
  EXPECT_FALSE(profile_redrawn());
}

}  // namespace input_rows_test
