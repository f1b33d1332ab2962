// The user's input to a dialog given after its OK, its Apply or a toolbar command, in the round
// of the window system that took that press (the program was busy a moment), waits for its
// turn: the OK stores what the dialog showed when it was pressed, a command's dialog drops what
// waits behind it, and what waits behind Apply reaches the dialog still up, unstored.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/text_fields.h"
#include "dispatch/event_dispatch.h"
#include "event_driving.h"
#include "example_project.h"
#include "input_dialog_steps.h"
#include "main_window.h"
#include "main_window_driver.h"
#include "open_window.h"
#include "platform/dialog_widgets.h"
#include "platform/testing.h"
#include "platform/testing_menus.h"
#include "platform/testing_toolkit_dialogs.h"
#include "resources/names/application.h"
#include "grid/api.h"
#include "resources/names/input_layers.h"
#include "resources/names/input_options.h"
#include "resources/names/input_summaries.h"
#include "run_project_fixture.h"
#include "services/fixed_text.h"
#include "windows/events.h"
#include "windows/window_table.h"

namespace held_dialog_input_test {
namespace {

namespace pt = platform::testing;
namespace options = res::input_options;
namespace steps = input_dialog_steps;

constexpr int kDialog = options::analysis_option_dialog;

// What presses first: the dialog's OK or Apply, or the profile toolbar's Pile summary (a
// command that brings up a dialog of its own).
enum class First { ok, apply, toolbar };

struct Press {
  const char* what;
  First first;
};

struct Input {
  const char* what;
  pt::FieldInput input;
};

// Everything the window system holds taken in one round (event_driving::take_the_round). The
// kinds in the order the rows were handed them; the project as the first press or command left
// it, when asked for.
std::vector<int> take_the_round(std::vector<std::byte>* after_press = nullptr) {
  std::vector<int> kinds;
  event_driving::take_the_round([&kinds, after_press](int kind, const windows::ToolkitEvent&) {
    kinds.push_back(kind);
    if (after_press != nullptr && after_press->empty() &&
        (kind == windows::kind::push_button || kind == windows::kind::command))
      *after_press = steps::project_bytes();
  });
  return kinds;
}

void queue(First first) {
  switch (first) {
    case First::ok: pt::inject(kDialog, pt::click(options::analysis_option_ok_button)); break;
    case First::apply: pt::inject(kDialog, pt::click(options::analysis_option_apply_button)); break;
    case First::toolbar:
      pt::toolbar_click(windows::window_slot(app::ground_profile_pane()).frame, 1,
                        res::application::pile_summary_button);
      break;
  }
}

class HeldDialogInput : public steps::ProgramWindowTest {
 protected:
  void SetUp() override {
    ProgramWindowTest::SetUp();
    file_ = at("example.fdr");
    ASSERT_TRUE(run_support::write_project(*fundara_example::example_project(), file_));
  }

  void open_fresh() {
    for (const int dialog : {kDialog, res::input_summaries::pile_summary_dialog}) steps::hide_if_shown(dialog);
    ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, file_));
    main_window_test::settle();
    main_window_test::click_menu(res::application::analysis_option);
    ASSERT_TRUE(steps::shown(kDialog));
    main_window_test::settle();
  }

  std::string file_;
};

// A typed key, a paste, a wheel step on the pile type's menu and a standard's radio, each typed
// into Analysis Option, change what its OK stores when given before it (the control); given in
// the same round after the OK, the Apply or a command, they leave the project as that press alone
// leaves it.
TEST_F(HeldDialogInput, InputGivenAfterAPressInItsRoundIsNotStoredByIt) {
  const Input inputs[] = {
      {"a typed key", pt::type_into(options::pile_head_depth, "7")},
      {"Ctrl+V", pt::paste_into(options::pile_head_depth, "5")},
      {"a wheel step on the pile type's menu", pt::wheel_over(options::pile_type_menu, -1)},
      {"a click on the AASHTO radio", pt::click(options::aashto_radio)},
  };
  const Press presses[] = {
      {"OK", First::ok},
      {"Apply", First::apply},
      {"the profile toolbar's Pile summary", First::toolbar},
  };
  for (const Input& input : inputs) {
    SCOPED_TRACE(input.what);
    // The control: the input before the OK is stored.
    ASSERT_NO_FATAL_FAILURE(open_fresh());
    const std::vector<std::byte> untouched = steps::project_bytes();
    pt::inject(kDialog, input.input);
    main_window_test::settle();
    steps::press(kDialog, options::analysis_option_ok_button);
    main_window_test::settle();
    EXPECT_FALSE(steps::project_bytes() == untouched) << "the input before the OK was not stored";
    for (const Press& press : presses) {
      SCOPED_TRACE(press.what);
      ASSERT_NO_FATAL_FAILURE(open_fresh());
      const std::vector<std::byte> before = steps::project_bytes();
      queue(press.first);
      pt::inject(kDialog, input.input);
      std::vector<std::byte> after_press;
      (void)take_the_round(&after_press);
      main_window_test::settle();
      if (press.first == First::toolbar) {
        EXPECT_TRUE(steps::shown(res::input_summaries::pile_summary_dialog)) << "the command's dialog is not up";
      }
      EXPECT_TRUE(after_press == before) << "the press stored the input given after it";
      // Behind Apply the input reaches the dialog still up, as input given after it does.
      if (press.first != First::apply) {
        EXPECT_TRUE(steps::project_bytes() == before) << "the input was stored";
      }
    }
  }
  for (const int dialog : {kDialog, res::input_summaries::pile_summary_dialog}) steps::hide_if_shown(dialog);
}

// Soil Layers' Insert, then a click on layer 3's Bottom in the same round: the layer goes in before
// the layer current when Insert was pressed (the first), and then the click makes the cell at the
// place clicked current.
TEST_F(HeldDialogInput, InsertThenACellClickInsertsWhereTheInsertWasAimed) {
  namespace layers = res::input_layers;
  constexpr int grid_field = layers::soil_layers_grid;
  const auto cell = [](int column, int row) {
    double value = 0.0;
    grid::WGridGetCellDouble(grid_field, column, row, value);
    return value;
  };
  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, file_));
  main_window_test::settle();
  main_window_test::click_menu(res::application::soil_layers);
  ASSERT_TRUE(steps::shown(layers::soil_layers_dialog));
  main_window_test::settle();
  constexpr int kCurrentRow = 5;
  constexpr int kRows = 3;
  ASSERT_EQ(grid::WInfoGrid(grid_field, kCurrentRow), 1);
  ASSERT_GE(grid::WInfoGrid(grid_field, kRows), 3);
  const double first = cell(4, 1);
  ASSERT_NE(cell(3, 1) - first, 1.0);
  pt::inject(layers::soil_layers_dialog, pt::click(layers::soil_layers_insert_button));
  pt::inject(layers::soil_layers_dialog, pt::at_cell(pt::click(grid_field), 4, 3));
  (void)take_the_round();
  main_window_test::settle();
  // The new layer, 1.0 thick, on top; the first below it, moved down by its 1.0.
  EXPECT_DOUBLE_EQ(cell(3, 1) - cell(4, 1), 1.0) << "the layer went in elsewhere than before the first";
  EXPECT_DOUBLE_EQ(cell(4, 2), first - 1.0);
  EXPECT_EQ(grid::WInfoGrid(grid_field, kCurrentRow), 3) << "the click did not make its cell current";
  steps::hide_if_shown(layers::soil_layers_dialog);
}

}  // namespace
}  // namespace held_dialog_input_test
