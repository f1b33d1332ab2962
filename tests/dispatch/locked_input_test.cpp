// The input lock's put-back: a refused change of locked input gives back every record the
// project file holds, the results window's plot settings and the older files' LCPC pair among
// them, and the view fills its dialog again.

#include <gtest/gtest.h>

#include "dispatch/locked_input.h"
#include "dispatch/program_calls.h"
#include "model/project_model.h"

namespace {

constexpr int kDialog = 9001;

class LockedInputPutBack : public ::testing::Test {
 protected:
  void SetUp() override {
    dispatch::clear_locked_input_dialogs();
    dispatch::program_calls().project_input_locked = [] { return true; };
    dispatch::program_calls().unlock_project_input = [this] {
      ++asked;
      return false;
    };
  }
  void TearDown() override {
    dispatch::clear_locked_input_dialogs();
    dispatch::reset_program_calls();
  }
  int asked = 0;
};

TEST_F(LockedInputPutBack, ARefusedChangeGivesBackThePlotSettingsAndTheLcpcPair) {
  auto project = model::make_project_model();
  project->PLOTSETTINGS.SECTIONLINETYPE[2] = 3;
  project->CURRENTLCPCCATEGORIES.category = 2;
  int refilled = 0;
  dispatch::register_locked_input_dialog(kDialog, *project, [&refilled](int) { ++refilled; });
  // Button 1 (OK) of a dialog shown other than by an event: an end after an edit.
  (void)dispatch::run_input_row(kDialog, 1, [&] {
    project->PLOTSETTINGS.SECTIONLINETYPE[2] = 1;
    project->CURRENTLCPCCATEGORIES.category = 5;
  }, true);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(refilled, 1);
  EXPECT_EQ(project->PLOTSETTINGS.SECTIONLINETYPE[2], 3);
  EXPECT_EQ(project->CURRENTLCPCCATEGORIES.category, 2);
}

}  // namespace
