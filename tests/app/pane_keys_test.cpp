// The main window and its dialogs by keys alone, each key given where the keyboard is: F6 and
// Shift+F6 go round the window's panes; Tab into a radio group lands on its ticked button; a
// dialog opened by a button gives the keyboard back to that button when it closes.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "example_project.h"
#include "focus_keys.h"
#include "input_dialog_steps.h"
#include "main_window.h"
#include "open_window.h"
#include "resources/names/input_approach.h"
#include "resources/names/input_options.h"

namespace pane_keys_test {
namespace {

namespace options = res::input_options;
namespace approach = res::input_approach;
namespace steps = input_dialog_steps;

// The tab controls of the input panel's pane and of the ground profile's pane (the templates
// name neither).
constexpr int kInputTabControl = 1555;
constexpr int kProfileTabControl = 1747;

using namespace focus_keys;

class PaneKeys : public steps::ProgramWindowTest {
 protected:
  void open_example(std::int32_t standard) {
    auto example = fundara_example::example_project();
    example->DESIGNFACTORS.STANDARD = standard;
    const std::string file = at("example.fdr");
    ASSERT_TRUE(run_support::write_project(*example, file));
    ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, file));
    main_window_test::settle();
  }
};

// F6 from pane to pane and round, Shift+F6 back: the input panel's tabs, the input tree, the
// ground profile's tabs; the key gives no event besides (no command, no field's key).
TEST_F(PaneKeys, F6AndShiftF6GoRoundTheMainWindowsPanes) {
  ASSERT_NO_FATAL_FAILURE(open_example(0));
  const std::vector<At> firsts{{app::kInputTabs, kInputTabControl},
                               {app::kInputTree, input::kInputTreeField},
                               {app::kProfileTabs, kProfileTabControl}};
  key(kF6);
  std::size_t start = 0;
  while (start < firsts.size() && !(focus_at() == firsts[start])) ++start;
  ASSERT_LT(start, firsts.size()) << focus_at();
  expect_pane_round(firsts, start);
}

// In Analysis Option, Tab from the field before the design code's radios lands on the standard
// ticked (AASHTO, the second), the next Tab on the design code's button; Space there opens
// AASHTO's dialog, and its Escape gives the keyboard back to the button.
TEST_F(PaneKeys, TabLandsOnTheTickedRadioAndAClosedDialogGivesTheKeysBackToItsButton) {
  ASSERT_NO_FATAL_FAILURE(open_example(2));
  main_window_test::click_menu(res::application::analysis_option);
  ASSERT_TRUE(steps::shown(options::analysis_option_dialog));
  main_window_test::settle();
  const At ticked{options::analysis_option_dialog, options::aashto_radio};
  const At first_radio{options::analysis_option_dialog, options::working_load_design_approach_radio};
  const At button{options::analysis_option_dialog, options::define_pile_capacity_design_button};
  for (int i = 0; i < 40 && !(focus_at() == ticked) && !(focus_at() == first_radio) && !(focus_at() == button); ++i)
    key(kTab);
  EXPECT_EQ(focus_at(), ticked);
  if (!(focus_at() == button)) key(kTab);
  ASSERT_EQ(focus_at(), button);
  key(kSpace);
  ASSERT_TRUE(steps::shown(approach::aashto_dialog));
  key(kEscape);
  ASSERT_FALSE(steps::shown(approach::aashto_dialog));
  EXPECT_EQ(focus_at(), button);
  steps::hide_if_shown(options::analysis_option_dialog);
}

}  // namespace
}  // namespace pane_keys_test
