// The program's row registration, as the main program runs it: every typed call a view's rows
// make up into the main program, or into a later view, is wired, and the one slot the program's
// lists mark as left empty is the older analysis dialog's pile-length figure. The slots come from
// the lists that declare them, so a slot added there without a routine fails here. Rows call their
// routines directly, so these typed slots are the only calls that could be left without a routine.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "dispatch/program_calls.h"
#include "main_program.h"
#include "main_window_driver.h"

namespace {

class RowRegistration : public main_window_test::MainWindowTest {};

TEST_F(RowRegistration, EverySlotIsFilledButTheOneLeftEmpty) {
  dispatch::reset_program_calls();
  app::register_main_program_rows();
  std::set<std::string> left_empty;
  for (const dispatch::SlotState& slot : dispatch::program_call_slots(dispatch::program_calls())) {
    EXPECT_EQ(slot.filled, !slot.left_empty) << slot.name;
    if (slot.left_empty) left_empty.insert(std::string(slot.name));
  }
  // Marking another slot as left empty is a decision, not a way round this test.
  EXPECT_EQ(left_empty, (std::set<std::string>{"later.DRAWPILELENGTH"}));
}

}  // namespace
