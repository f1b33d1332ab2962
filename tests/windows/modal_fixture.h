#pragma once
// The toolkit with its main window open, for tests that answer message boxes and common
// dialogs through the test facility's responders.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "services/hooks.h"
#include "toolkit_fixture.h"
#include "windows/message_boxes.h"

namespace toolkit_test {

// Watchdog reports land here instead of ending the program, for tests that leave a modal
// unanswered on purpose.
inline std::vector<std::string>& watchdog_reports() {
  static std::vector<std::string> list;
  return list;
}
inline void record_watchdog(const char* description) { watchdog_reports().emplace_back(description); }

class Modal : public Toolkit {
 protected:
  void SetUp() override {
    Toolkit::SetUp();
    platform::testing::reset_dialog_responders();
    watchdog_reports().clear();
    windows::ModalAnswer() = 0;
    open_main(800, 500);
  }

  void TearDown() override {
    EXPECT_EQ(platform::testing::dialog_responders_left(), 0) << "a responder was not used";
    platform::testing::reset_dialog_responders();
    platform::testing::arm_watchdog(10000);
    Toolkit::TearDown();
  }

  // Reports of a modal left unanswered are recorded, not fatal.
  static void expect_unanswered_modals() {
    platform::testing::arm_watchdog(10000, record_watchdog);
  }

  static const platform::testing::MessageBoxSeen& last_box() {
    return platform::testing::message_boxes_seen().back();
  }
};

}  // namespace toolkit_test
